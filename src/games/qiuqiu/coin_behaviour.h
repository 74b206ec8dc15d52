#pragma once
// The chip layer of the QiuQiu table: chips that fly from the seats into the pot, lie in the pot,
// gather into one labelled side pool per bet pool at the showdown, and fly from each pool to its
// winners. No game logic: the table window says what to throw and where, and the chips time
// its later steps through their callbacks and QQCreatePoolFinish. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_records.h"

namespace Game::QiuQiu {

struct CoinStyle {
  int32_t tier = 1;
  engine::Color32 outline;
};

class CoinBehaviour {
 public:
  using Callback = std::function<void()>;
  using WinnerCallback = std::function<void(int32_t)>;

  static constexpr float kPoolSpacing = 230;

  std::vector<CoinItem> deskCoins;
  // The pot's chip values at the split, largest first. Kept exact: whole units of 100,000 would
  // turn every chip below 100,000 into 0.
  std::vector<int64_t> deskCoinBases;
  std::vector<engine::Transform*> poolItems;
  std::map<int32_t, std::vector<CoinItem>> poolCoins;
  int32_t poolItemCount = 0;
  std::vector<QiuQiuPool> sortedPools;

  static CoinBehaviour* Instance();
  static CoinBehaviour* Existing();
  // Clears the chips and drops the instance (the world's end).
  static void Release();

  void HandleCoinsToDesk(const std::vector<ChipThrow>& throws, engine::Transform* parent, Callback callback);
  void CoinsToDeskAtOnce(const std::vector<pb::BetsInfo>& bets, engine::Transform* parent);
  void CoinsToSlidePools(const std::vector<QiuQiuPool>& pools, const std::vector<pb::BetPools>& betPools,
                         engine::Transform* poolParent, engine::Transform* coinParent);
  // `winners` by winner index: the seat position, or none for a winner no longer seated.
  void CoinsDiffuse(int32_t pool, const std::vector<std::optional<engine::Vector3>>& winners,
                    WinnerCallback onGroupArrived, WinnerCallback onPoolDone, WinnerCallback onGroupStarted);
  void ClearCoins();

  std::vector<CoinItem>& GetPoolCoins(int32_t pool);
  int64_t GetPoolCoinValue(int32_t pool, int64_t amount) const;
  static int64_t GetRandomCoinValue(int64_t limit);
  static CoinStyle GetCoinStyle(int64_t value);
  static engine::Vector3 RandomDeskPoint(const engine::Vector3& p);
  // Chips of a pool with w winners: w is held to 1-7 so every count has an entry.
  static int32_t ChipsForWinners(int32_t w);

 private:
  static std::unique_ptr<CoinBehaviour>& Slot();
  CoinItem CreateCoin(int64_t value, engine::Transform* parent);
  static void ReturnObject(engine::Transform* t);
  void handleSlidePool(const std::vector<pb::BetPools>& betPools, engine::Transform* poolParent,
                       engine::Transform* coinParent);
  void CreatePoolItems(int32_t count, float y, const std::vector<pb::BetPools>& betPools, engine::Transform* parent);
  void CoinsToWinner(int32_t pool, const std::vector<std::optional<engine::Vector3>>& winners,
                     WinnerCallback onGroupArrived, WinnerCallback onPoolDone, WinnerCallback onGroupStarted);
};

}  // namespace Game::QiuQiu
