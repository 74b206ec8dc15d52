#pragma once
// The hall world's championship state: the listed championships and their window ids, the tips,
// the applied window ids, the reward table, ranking and history of the open championship, the
// prize goods and exchange records, and the last game messages the server pushed. It applies the
// championship answers, ticks every championship once per frame, and reports what changed
// through EventManager::ChampDataRefreshed. Main thread only.
//
// An answer element that does not read (a missing key, a championship without time windows) is
// skipped with a log line and the others are kept; a "data" of the wrong kind drops the whole
// answer (no event, the old data kept).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/championship/champ_records.h"
#include "core/world.h"
#include "ui/framework/ui_hooks.h"

namespace KorvelDomino::ChampionshipGame {
class ChampionshipGameStartPub;
class ChampionshipRankPub;
}  // namespace KorvelDomino::ChampionshipGame

namespace Game::Hall {

class ChampionshipMsgMgr;

class ChampionshipDataMgr : public IDataBehaviour {
 public:
  std::vector<std::shared_ptr<ChampInfo>> infos;
  // Every window id of every listed championship -> its championship.
  std::unordered_map<std::string, std::shared_ptr<ChampInfo>> dics;
  std::vector<std::vector<LanStr>> tips;
  std::vector<std::string> applyIds;
  int32_t ticketCnt = 0;
  std::vector<ChampRewards> rewards;
  std::vector<ChampRewardsHistory> historys;
  std::vector<ChampRank> ranks;
  std::optional<ChampRank> myRank;
  std::vector<std::shared_ptr<ChampGoods>> goods;
  std::map<int32_t, std::shared_ptr<ChampGoods>> goodsDic;
  std::vector<ChampRecord> records;
  std::shared_ptr<const KorvelDomino::ChampionshipGame::ChampionshipGameStartPub> champGameStartPub;
  std::shared_ptr<const KorvelDomino::ChampionshipGame::ChampionshipRankPub> champGameRankPub;
  ChampionshipMsgMgr* msgMgr = nullptr;
  std::string OpenId;
  Trelm::UIFramwork::SelectWindowTheme popTheme = Trelm::UIFramwork::SelectWindowTheme::NORMAL;

  void OnCreate() override;
  // Also runs at every new sign-in while the manager lives on: empties what Clear empties.
  void OnDestroy() override;

  int32_t InfosCnt() const { return static_cast<int32_t>(infos.size()); }
  int32_t TipsCnt() const { return static_cast<int32_t>(tips.size()); }
  int32_t GoodsCnt() const { return static_cast<int32_t>(goods.size()); }
  int32_t RecordsCnt() const { return static_cast<int32_t>(records.size()); }
  int32_t RewardsCnt() const { return static_cast<int32_t>(rewards.size()); }
  int32_t HistorysCnt() const { return static_cast<int32_t>(historys.size()); }
  int32_t RankCnt() const { return static_cast<int32_t>(ranks.size()); }

  // The championship `OpenId` maps to, or null.
  std::shared_ptr<ChampInfo> OpenInfo() const;
  // The current window id of the open championship (it may have moved on since it was opened);
  // none, with a log line, when OpenId is not listed or its championship has ended.
  std::optional<std::string> TargetId() const;
  // The category of the open championship; none when it is not listed.
  std::optional<ChampType> OpenType() const;
  // The championship that lists window `id`, or null.
  std::shared_ptr<ChampInfo> Find(const std::string& id) const;
  bool HasApplied(const std::string& id) const;

  void SetChampList(const nlohmann::json& data);
  void SetChampRewards(const nlohmann::json& data);
  void SetChampGameHistory(const nlohmann::json& data);
  // Null: the answer had no "data".
  void SetChampRankList(const nlohmann::json* data);
  void SetChampItemList(const nlohmann::json& data);
  void SetChampItemHistory(const nlohmann::json& data);
  void ChampApply(const nlohmann::json& data);
  void ChampCancelApply(const nlohmann::json& data);
  void ChampExchange(const nlohmann::json& data);
  // Evaluates every championship against the server clock. Allocates nothing.
  void Update();
  void Clear();

  // {"content", "languageId"} objects; an element that is not one is skipped.
  static std::vector<LanStr> GetLan(const nlohmann::json& array);

 private:
  // Reads "championshipId" and "weekTicketCount" of an apply or cancel answer; none when it does
  // not read.
  std::optional<std::string> ReadSignAnswer(const nlohmann::json& data, const char* what);
  void AskBalances();
};

}  // namespace Game::Hall
