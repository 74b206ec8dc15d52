#pragma once
// The decoration service as a stateful script on a LoopbackService: per player (by access
// token) the decorations with their ownership, worn marks and red dots, the quick-emoji bar,
// the exchange shop with its period and counts, and the balances. It answers the ten paths of
// the decoration API and carries out purchases and exchanges itself, priced from its own
// catalogue, so a list read afterwards shows what it did. Tests script refusals and faults per
// path; what they change takes effect for the next request. Safe from any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/game_servers_hall.h"
#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

struct DecorationItem {
  std::int32_t decorationId = 0;
  std::int32_t goodsId = 0;
  std::int32_t oneCategoryId = 0;
  std::int32_t twoCategoryId = 0;
  // (currency goods id, price) in the order the service lists them.
  std::vector<std::pair<std::int32_t, std::int32_t>> prices;
  bool canPurchase = true;
  bool possessed = false;
  bool equipped = false;
  bool permanentValidity = false;
  std::int64_t possessExpireTime = 0;
  bool hasRedDot = false;
  // The corner tag and a discount on every price: (price before the discount, rate text as
  // the service writes it, its window in ms); no discount while the rate is empty.
  std::int32_t tagType = 0;
  std::int32_t discountOrigin = 0;
  std::string discountRate;
  std::int64_t discountEffectiveTime = 0;
  std::int64_t discountExpireTime = 0;
  std::int64_t possessEffectiveTime = 0;
};

struct ExchangeEntry {
  std::int32_t goodsId = 0;
  std::int32_t itemId = 0;
  std::int32_t goodsType = 0;  // 1 gold, 2 diamonds, 900001/900002 skins
  std::int64_t goodsCount = 0;
  std::int32_t goodsPrice = 0;  // purple shells
  std::int32_t singleExchangeLimit = 1;
  std::int32_t singleExchangeCount = 0;
  std::int32_t globalExchangeLimit = 100;
  std::int32_t globalExchangeCount = 0;
  // What the player holds of the good, and an exchange-finished flag the service sets by other
  // rules than the player's own count (-1: by the own count).
  bool possessed = false;
  bool equipped = false;
  bool permanentValidity = false;
  std::int32_t finished = -1;
  // The decoration category of a skin good (0 for currencies).
  std::int32_t oneCategoryId = 0;
  std::int32_t twoCategoryId = 0;
};

struct MallPeriod {
  std::int64_t effectiveTime = 0;
  std::int64_t expireTime = 0;
  std::int32_t id = 0;
  bool opened = false;
};

struct DecorationPlayer {
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  std::int64_t shells = 0;
  std::vector<DecorationItem> items;
  std::vector<ExchangeEntry> exchange;
  MallPeriod period;
  // Emoji bar: slot -> decoration id.
  std::map<std::int32_t, std::int32_t> emojiSlots;
};

// What a path does with its next requests besides its normal answer.
struct DecorationFault {
  std::optional<std::int32_t> code;   // answer with this code, change nothing
  std::optional<std::string> raw;     // answer with this text, change nothing
  bool applyThenDrop = false;         // carry the request out, then drop the connection
  bool refuseConnection = false;      // drop the connection before reading (nothing changes)
  int delayMs = 0;                    // the answer waits this long
};

class DecorationServer {
 public:
  // Refusal codes the service answers with.
  static constexpr std::int32_t kNotEnough = 1201;
  static constexpr std::int32_t kNotForSale = 1202;
  static constexpr std::int32_t kNotOwned = 1203;
  static constexpr std::int32_t kUnknown = 1204;
  static constexpr std::int32_t kPeriodClosed = 1205;
  static constexpr std::int32_t kLimitReached = 1206;

  DecorationServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // The state a player (access token) starts with when first seen.
  void SetNewPlayer(DecorationPlayer player);
  // The state of a player; a player not yet seen gets the new-player state.
  DecorationPlayer Player(const std::string& token) const;
  void SetPlayer(const std::string& token, DecorationPlayer player);
  // The hall's currency refresh answers with this service's balances of the player (gold,
  // diamonds, shells), the ones its purchases and exchanges change.
  void AnswerCurrencyRefresh(HallServer& hall) const;
  void SetFault(const std::string& path, DecorationFault fault);
  void ClearFaults();
  // Requests of a path carried out (purchases and exchanges the service applied).
  std::int32_t Applied(const std::string& path) const;
  std::vector<std::string> Problems() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback
