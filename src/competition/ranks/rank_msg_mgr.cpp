/*
 * Sends the rank requests and turns the replies into models for RankLogicCtrl. Requests go out
 * through Post; a reply passes OpenRankAnswer, which lets only code 200 through, before the list
 * or reward handler reads its data. A refused reply ends there without reaching the logic, so the
 * cache stays as it was.
 */
#include "competition/ranks/rank_msg_mgr.h"

#include <nlohmann/json.hpp>

#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "hall/hall_world.h"
#include "account/user_data_mgr.h"
#include "net/http_manager.h"
#include "net/url_define.h"
#include "ui/framework/toast.h"

namespace Game::Hall {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

void Ignore(const std::string&) {}

}  // namespace

// The answer's "data" when its code is 200; none otherwise (a refusal shows its toast, an
// unreadable answer is logged).
std::optional<json> OpenRankAnswer(const std::string& text, const char* what) {
  json j = engine::ParseOutsideJson(text, what);
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Error("{0}: the answer is not a JSON object; nothing changed", std::string(what));
    return std::nullopt;
  }
  // A reply without a code counts as 0 and is refused like any code other than 200.
  const int32_t code = core::ResultCode(j).value_or(0);
  if (code != 200) {
    Trelm::UIFramwork::ToastManager::ShowToast(code);
    return std::nullopt;
  }
  auto it = j.find("data");
  // A 200 without data gives a JSON null, not none: the list handler refuses it, while the reward
  // handler takes it as an empty table.
  return it == j.end() ? json() : *it;
}

void RankMsgMgr::OnCreate() { mData = World::GetExitsDataCtrl<RankDataMgr>(); }

// Exp has no path here because SendGetExpListRequest sends its request. The last-season types have
// none either: the season travels as preSeason in the body.
const char* RankMsgMgr::ListPath(RankType type) {
  switch (type) {
    case RankType::Global: return kGlobalPath;
    case RankType::Friend: return kFriendsPath;
    case RankType::NewStart: return kNewStarPath;
    default: return nullptr;
  }
}

void RankMsgMgr::Post(const char* path, const std::string& bodyText, HttpManager::TextAction done) {
  auto life = LifeToken();
  // Parsing into an ordered object keeps the members in the order they were written. The text must
  // be valid JSON, or parse throws.
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + path, ordered_json::parse(bodyText),
                                             [life, done = std::move(done)](const std::string& t) {
                                               if (!life.expired()) done(t);
                                             },
                                             Ignore);
}

HttpManager::TextAction RankMsgMgr::ListAnswer(bool isLastSeason) {
  // The closure holds a bare this and relies on Post testing the life token first, so it must not
  // go to a sender without that test.
  return [this, isLastSeason](const std::string& t) { OnRankListAnswer(t, isLastSeason); };
}

HttpManager::TextAction RankMsgMgr::RewardAnswer(RankType type) {
  return [this, type](const std::string& t) { OnRewardListAnswer(t, type); };
}

void RankMsgMgr::SendGetRankListRequest(RankType rankType, int32_t page, bool isLastSeason, bool delay) {
  const char* path = ListPath(rankType);
  if (!path) {
    Debuger::Warn("SendGetRankListRequest: no list path for rank type {0}; nothing sent", static_cast<int32_t>(rankType));
    return;
  }
  ordered_json body;
  body["accountId"] = HallWorld::UserData ? HallWorld::UserData->id() : 0;
  body["page"] = page;
  body["size"] = RankDataMgr::PageSize;
  body["preSeason"] = isLastSeason;
  // The text is fixed before any delay, so account and page are those of the moment of the call.
  const std::string text = body.dump();
  if (!delay) {
    Post(path, text, ListAnswer(isLastSeason));
    return;
  }
  auto life = LifeToken();
  TimerManager::DelayCall(kDelaySeconds, [this, life, path, text, isLastSeason](int32_t) {
    // This test covers the wait for the timer; Post takes its own token for the wait for the
    // reply.
    if (!life.expired()) Post(path, text, ListAnswer(isLastSeason));
  });
}

void RankMsgMgr::SendGetExpListRequest() { Post(kExpPath, "{}", ListAnswer(false)); }
void RankMsgMgr::SendGetRankGloablRewardListRequest() { Post(kGlobalRewardPath, "{}", RewardAnswer(RankType::Global)); }
void RankMsgMgr::SendGetExpRewardListRequest() { Post(kExpRewardPath, "{}", RewardAnswer(RankType::Exp)); }

void RankMsgMgr::OnRankListAnswer(const std::string& text, bool isLastSeason) {
  auto data = OpenRankAnswer(text, "the rank list");
  if (!data) return;
  if (!data->is_object()) {
    Debuger::Error("the rank list: data is not an object; nothing changed");
    return;
  }
  RankRecordReader reader;
  RankDataHttpModel model = RankDataHttpModel::Read(*data, reader);
  // Wrong members don't stop the reply: the model goes on with defaults in their place.
  if (reader.damaged) Debuger::Warn("the rank list: members of the wrong kind were read as their defaults");
  if (auto* logic = World::GetExitsLogicCtrl<RankLogicCtrl>()) logic->OnGetRankListSuccess(std::move(model), isLastSeason);
}

void RankMsgMgr::OnRewardListAnswer(const std::string& text, RankType type) {
  auto data = OpenRankAnswer(text, "the rank reward table");
  if (!data) return;
  std::vector<RankReward> list;
  RankRecordReader reader;
  // Null leaves the list empty and is still handed on, while another kind, such as an object, is
  // refused and the cached table stays.
  if (data->is_array()) {
    for (const json& row : *data) list.push_back(RankReward::Read(row, reader));
  } else if (!data->is_null()) {
    Debuger::Error("the rank reward table: data is not a list; nothing changed");
    return;
  }
  if (reader.damaged) Debuger::Warn("the rank reward table: members of the wrong kind were read as their defaults");
  if (auto* logic = World::GetExitsLogicCtrl<RankLogicCtrl>()) logic->OnGetRankRewardListSuccess(type, std::move(list));
}

}  // namespace Game::Hall
