#pragma once
// The hall world's championship messages: the HTTPS JSON requests (answers with a code other
// than 200 are dropped silently, a transport failure too), the join request of a championship
// game on the game connection, and the pushes of matching, game start and ranking, stored in the
// data manager and announced on the window event bus. While it lives it also answers every
// successful hall login: the first creates the championship updater (which asks for the list),
// the later ones ask for the list again. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/championship/champ_records.h"
#include "core/world.h"

namespace Game::Hall {

class ChampionshipDataMgr;

class ChampionshipMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kListPath = "/championship/list";
  static constexpr const char* kApplyPath = "/championship/apply";
  static constexpr const char* kCancelApplyPath = "/championship/cancelApply";
  static constexpr const char* kRewardsPath = "/championship/rewards";
  static constexpr const char* kGameHistoryPath = "/championship/gameHistory";
  static constexpr const char* kCurrentRankListPath = "/championship/currentRankList";
  static constexpr const char* kItemListPath = "/championship/item/list";
  static constexpr const char* kItemHistoryPath = "/championship/item/history";
  static constexpr const char* kItemExchangePath = "/championship/item/exchange";
  static constexpr const char* kMatchWindow = "ChampionshipMatchWindow";

  ChampionshipDataMgr* dataMgr = nullptr;

  void OnCreate() override;
  void OnDestroy() override;

  void ChampionshipList();
  // The requests below name the data manager's TargetId; when it does not resolve nothing is sent
  // (logged).
  void ChampionshipApply();
  void ChampionshipCancelApply();
  void ChampionshipRewards();
  void ChampionshipGameHistory();
  // Names OpenId itself.
  void ChampionshipCurrentRanList();
  void ChampionshipItemList();
  void ChampionshipItemHistory();
  void ChampionshipItemExchange(int32_t goodId, const ChampPlayerInfo& info);
  void JoinChampionshipGameReq(const std::string& cid);

  // Answer texts.
  void OnChampionshipList(const std::string& text);
  void OnChampionshipApply(const std::string& text);
  void OnChampionshipCancelApply(const std::string& text);
  void OnChampionshipRewards(const std::string& text);
  void OnChampionshipGameHistory(const std::string& text);
  void OnChampionshipCurrentRanList(const std::string& text);
  void OnChampionshipItemList(const std::string& text);
  void OnChampionshipItemHistory(const std::string& text);
  void OnChampionshipItemExchange(const std::string& text);

  // Socket bodies.
  void JoinChampionshipGameRsp(const std::vector<uint8_t>& body);
  void OnMatchChampionshipGameCompletePub(const std::vector<uint8_t>& body);
  void OnChampionshipRoomEnterRsp(const std::vector<uint8_t>& body);
  void OnChampionshipRankPub(const std::vector<uint8_t>& body);
  void OnChampionshipGameStartPub(const std::vector<uint8_t>& body);

 private:
  using Handler = void (ChampionshipMsgMgr::*)(const std::string&);
  void Get(const char* path, Handler onAnswer);
  void Post(const char* path, const nlohmann::ordered_json& body, Handler onAnswer);
  // The answer's "data" when its code is 200 (null when it has none); false otherwise.
  static bool Accepted(const std::string& text, const char* path, nlohmann::json& data, bool* hasData = nullptr);
  void ShowJoinFailure(int32_t code);
};

}  // namespace Game::Hall
