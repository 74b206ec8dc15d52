/*
 * Holds the player's championship state and rebuilds it from the server's JSON answers. The list
 * answer creates shared records, which are indexed by the id of each time window, so sign-up
 * answers and the open window can find their championship. Rewards, history, ranking and exchange
 * records each replace their own container, and an answer of the wrong kind leaves the old data in
 * place. Where a refresh event is raised, it comes after the new data is stored. Update moves the
 * listed records along with the clock.
 */
#include "competition/championship/championship_data_mgr.h"

#include <algorithm>

#include "account/user_msg_mgr.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "net/protocol/championship_game.pb.h"

namespace Game::Hall {

using nlohmann::json;

namespace {

void Raise(ChampRefressType kind) { EventManager::Instance().ChampDataRefreshed.Invoke(kind); }

// One record per element of `data` when it is an array; an element that does not read is skipped
// with a line naming `what`. False (nothing read) when `data` is neither an array nor null.
template <class Row, class Out, class Make>
bool ReadRows(const json& data, const char* what, Out& out, Make make) {
  // Null counts as an empty list: true with `out` untouched, so the callers go on and replace
  // their old rows with none.
  if (data.is_null()) return true;
  if (!data.is_array()) {
    Debuger::Error("{0}: \"data\" is not an array; the answer is dropped", what);
    return false;
  }
  for (const json& e : data) {
    try {
      // The record is built before it is appended, so a constructor that throws leaves no partial
      // row behind.
      out.push_back(make(e));
    } catch (const json::exception& ex) {
      Debuger::Warn("{0}: a row does not read ({1}); skipped", what, ex.what());
    }
  }
  return true;
}

}  // namespace

void ChampionshipDataMgr::OnCreate() { popTheme = Trelm::UIFramwork::SelectWindowTheme::NORMAL; }

void ChampionshipDataMgr::OnDestroy() { Clear(); }

std::shared_ptr<ChampInfo> ChampionshipDataMgr::Find(const std::string& id) const {
  // The keys are window ids, not championship ids; several keys can lead to the same record.
  auto it = dics.find(id);
  return it == dics.end() ? nullptr : it->second;
}

std::shared_ptr<ChampInfo> ChampionshipDataMgr::OpenInfo() const { return Find(OpenId); }

std::optional<std::string> ChampionshipDataMgr::TargetId() const {
  const std::shared_ptr<ChampInfo> info = OpenInfo();
  if (!info) {
    Debuger::Warn("championship: the open window \"{0}\" is not listed; no target", OpenId);
    return std::nullopt;
  }
  if (!info->Target()) {
    Debuger::Warn("championship: the open championship of \"{0}\" has no current window; no target", OpenId);
    return std::nullopt;
  }
  // The record may have moved on to a later window since it was opened, so this can differ from
  // OpenId. If OpenId is "a" and the record now stands at "b", the result is "b".
  return info->Target()->ID;
}

std::optional<ChampType> ChampionshipDataMgr::OpenType() const {
  const std::shared_ptr<ChampInfo> info = OpenInfo();
  if (!info) return std::nullopt;
  return info->Type();
}

bool ChampionshipDataMgr::HasApplied(const std::string& id) const {
  return std::find(applyIds.begin(), applyIds.end(), id) != applyIds.end();
}

std::vector<LanStr> ChampionshipDataMgr::GetLan(const json& array) {
  std::vector<LanStr> out;
  // Anything but an array gives an empty list, and elements that are not objects are passed over
  // without a log line.
  if (!array.is_array()) return out;
  for (const json& e : array) {
    if (!e.is_object()) continue;
    LanStr s;
    try {
      core::ReadField(e, "content", s.content);
      core::ReadField(e, "languageId", s.languageId);
    } catch (const json::exception& ex) {
      Debuger::Warn("championship: a language text does not read ({0}); skipped", ex.what());
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

void ChampionshipDataMgr::SetChampList(const json& data) {
  if (!data.is_object()) {
    Debuger::Error("championship list: \"data\" is not an object; the answer is dropped");
    return;
  }
  // The applied ids are read before the records are built, because the ChampInfo constructor
  // receives this manager and reads them from it.
  applyIds.clear();
  if (auto it = data.find("hasApplyChampionshipIds"); it != data.end() && it->is_array()) {
    for (const json& id : *it) {
      // Ids may arrive as strings or integers and are kept as strings, so 1024 becomes "1024" and
      // matches a window id of that text. Other kinds are ignored.
      if (id.is_string())
        applyIds.push_back(id.get<std::string>());
      else if (id.is_number_integer())
        applyIds.push_back(id.dump());
    }
  }
  infos.clear();
  dics.clear();
  if (auto it = data.find("championships"); it != data.end() && it->is_array()) {
    for (const json& e : *it) {
      std::shared_ptr<ChampInfo> info;
      try {
        info = std::make_shared<ChampInfo>(e, this);
      } catch (const json::exception& ex) {
        Debuger::Warn("championship list: a championship does not read ({0}); skipped", ex.what());
        continue;
      }
      // One entry here for each championship, but one in dics for each of its windows: a record
      // with three distinct, new window ids adds one element to infos and three keys to dics.
      infos.push_back(info);
      for (const ChampTime& w : info->times) {
        // emplace does not overwrite, so a repeated window id stays with the record that came
        // first.
        if (!dics.emplace(w.ID, info).second)
          Debuger::Warn("championship list: window \"{0}\" is listed twice; the first keeps it", w.ID);
      }
    }
  }
  tips.clear();
  if (auto it = data.find("tips"); it != data.end() && it->is_array()) {
    for (const json& t : *it) {
      if (!t.is_object() || !t.contains("displayName")) {
        Debuger::Warn("championship list: a tip without \"displayName\"; skipped");
        continue;
      }
      tips.push_back(GetLan(t["displayName"]));
    }
  }
  // The only part of the list answer that keeps its old value when it is missing; ids, records and
  // tips were emptied above.
  if (auto n = core::ReadNumber<int32_t>(data, "weekTicketCount"))
    ticketCnt = *n;
  else
    Debuger::Warn("championship list: \"weekTicketCount\" does not read; kept at {0}", ticketCnt);
  // Raised last, so that listeners find the ids, records, tips and ticket count of the same
  // answer.
  Raise(ChampRefressType::Base);
}

void ChampionshipDataMgr::SetChampRewards(const json& data) {
  // Rows are collected aside and moved in once the answer is accepted, so a dropped answer neither
  // empties the table nor raises an event.
  std::vector<ChampRewards> rows;
  if (!ReadRows<ChampRewards>(data, "championship rewards", rows, [](const json& e) { return ChampRewards(e); })) return;
  rewards = std::move(rows);
  Raise(ChampRefressType::Rewards);
}

void ChampionshipDataMgr::SetChampGameHistory(const json& data) {
  std::vector<ChampRewardsHistory> rows;
  if (!ReadRows<ChampRewardsHistory>(data, "championship history", rows,
                                     [](const json& e) { return ChampRewardsHistory(e); }))
    return;
  historys = std::move(rows);
  Raise(ChampRefressType::History);
}

void ChampionshipDataMgr::SetChampRankList(const json* data) {
  // A null pointer and a JSON null both mean "no ranking": they pass this check, clear the rows
  // and still raise the event. Another non-object value is dropped and the old ranking stays.
  if (data && !data->is_object() && !data->is_null()) {
    Debuger::Error("championship ranking: \"data\" is not an object; the answer is dropped");
    return;
  }
  ranks.clear();
  myRank.reset();
  if (data && data->is_object()) {
    // The result of ReadRows is not needed: a "rankList" of the wrong kind leaves ranks empty, and
    // the own row is still read.
    if (auto it = data->find("rankList"); it != data->end())
      ReadRows<ChampRank>(*it, "championship ranking", ranks, [](const json& e) { return ChampRank(e); });
    if (auto it = data->find("selfRank"); it != data->end() && !it->is_null()) {
      try {
        myRank.emplace(*it);
      } catch (const json::exception& ex) {
        Debuger::Warn("championship ranking: the own row does not read ({0}); none", ex.what());
      }
    }
  }
  Raise(ChampRefressType::Rank);
}

void ChampionshipDataMgr::SetChampItemList(const json& data) {
  if (!data.is_object()) {
    Debuger::Error("championship items: \"data\" is not an object; the answer is dropped");
    return;
  }
  // Points into `data`, so it is valid for this call only. If a goods id appears twice, emplace
  // keeps the first entry.
  std::map<int32_t, const json*> exchangeable;
  if (auto it = data.find("exchangeableGoods"); it != data.end() && it->is_array()) {
    for (const json& e : *it) {
      if (auto id = core::ReadNumber<int32_t>(e, "goodsId"))
        exchangeable.emplace(*id, &e);
      else
        Debuger::Warn("championship items: an exchangeable entry without a goods id; skipped");
    }
  }
  goods.clear();
  goodsDic.clear();
  auto items = data.find("items");
  // Without an "items" array the goods end up empty, since they were cleared just before.
  if (items == data.end() || !items->is_array()) return;
  for (const json& e : *items) {
    std::shared_ptr<ChampGoods> g;
    try {
      g = std::make_shared<ChampGoods>(e);
    } catch (const json::exception& ex) {
      Debuger::Warn("championship items: an item does not read ({0}); skipped", ex.what());
      continue;
    }
    goods.push_back(g);
    // The list and the index share one object, so a later exchange answer found by id also changes
    // the prize in the list.
    goodsDic[g->id] = g;
    // The item's own JSON does not set the exchange data; a prize without a matching entry keeps
    // count 0 and canExchange false.
    if (auto x = exchangeable.find(g->id); x != exchangeable.end()) g->SetExchange(*x->second);
  }
}

void ChampionshipDataMgr::SetChampItemHistory(const json& data) {
  std::vector<ChampRecord> rows;
  if (!ReadRows<ChampRecord>(data, "championship exchange records", rows, [](const json& e) { return ChampRecord(e); }))
    return;
  // No event is raised for the exchange records, nor for the prize list above.
  records = std::move(rows);
}

std::optional<std::string> ChampionshipDataMgr::ReadSignAnswer(const json& data, const char* what) {
  if (!data.is_object()) {
    Debuger::Error("{0}: \"data\" is not an object; the answer is dropped", what);
    return std::nullopt;
  }
  // Taken before the id is checked, so the ticket count is updated even if the answer then fails
  // for want of a window id.
  if (auto n = core::ReadNumber<int32_t>(data, "weekTicketCount")) ticketCnt = *n;
  auto it = data.find("championshipId");
  if (it == data.end() || !it->is_string()) {
    Debuger::Error("{0}: the answer names no window id", what);
    return std::nullopt;
  }
  return it->get<std::string>();
}

void ChampionshipDataMgr::AskBalances() {
  // Without an existing user message manager nothing is sent.
  if (UserMsgMgr* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

void ChampionshipDataMgr::ChampApply(const json& data) {
  const auto id = ReadSignAnswer(data, "championship apply");
  // A repeated answer for a window already signed up ends here, so its id is not stored twice and
  // no second balance request goes out.
  if (!id || HasApplied(*id)) return;
  const std::shared_ptr<ChampInfo> info = Find(*id);
  if (!info) {
    Debuger::Warn("championship apply: window \"{0}\" is not listed; nothing recomputed", *id);
    return;
  }
  // The id has to be in the list before CulApply, which works out the sign-up state from the
  // applied ids.
  applyIds.push_back(*id);
  info->CulApply();
  AskBalances();
}

void ChampionshipDataMgr::ChampCancelApply(const json& data) {
  const auto id = ReadSignAnswer(data, "championship cancel");
  if (!id) return;
  auto it = std::find(applyIds.begin(), applyIds.end(), *id);
  if (it == applyIds.end()) return;
  // Find only reads dics, so the iterator into applyIds stays valid until the erase. For an
  // unlisted window the id stays applied.
  const std::shared_ptr<ChampInfo> info = Find(*id);
  if (!info) {
    Debuger::Warn("championship cancel: window \"{0}\" is not listed; nothing recomputed", *id);
    return;
  }
  // Erased before CulApply for the same reason as in ChampApply: the state is computed from what
  // the list holds at that moment.
  applyIds.erase(it);
  info->CulApply();
  AskBalances();
}

void ChampionshipDataMgr::ChampExchange(const json& data) {
  const auto id = core::ReadNumber<int32_t>(data, "goodsId");
  if (!id) {
    Debuger::Warn("championship exchange: the answer names no goods id");
    return;
  }
  // An id that is not among the listed prizes is ignored without a log line.
  if (auto it = goodsDic.find(*id); it != goodsDic.end()) it->second->SetExchange(data);
}

void ChampionshipDataMgr::Update() {
  // Goes through infos rather than dics, so a championship with several windows is updated once
  // per call.
  for (const std::shared_ptr<ChampInfo>& info : infos) info->Update();
}

void ChampionshipDataMgr::Clear() {
  infos.clear();
  dics.clear();
  tips.clear();
  applyIds.clear();
  records.clear();
  goods.clear();
  rewards.clear();
  historys.clear();
  ranks.clear();
  ticketCnt = 0;
  myRank.reset();
  champGameStartPub.reset();
}

}  // namespace Game::Hall
