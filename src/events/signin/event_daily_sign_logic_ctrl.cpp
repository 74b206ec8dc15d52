/*
 * Sends the sign-in requests and handles their answers for the seven-day and the thirty-day sign.
 * List answers arrive through the root's hooks, are parsed in full, stored in the data manager and
 * then announced by UI events. Answers to a sign or make-up show the rewards, update the stored
 * state and announce SignInSuccess. When the server refuses one, the list is requested again and
 * the code is toasted. Both manager pointers are fetched in OnCreate and checked before use.
 */
#include "events/signin/event_daily_sign_logic_ctrl.h"

#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/world_manager.h"
#include "events/common/event_record_fields.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_msg_mgr.h"
#include "hall/items_get_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace Game::Hall {

using namespace eventfields;

namespace {

constexpr int32_t kSuccess = 200;
constexpr int32_t kMinutesPerDay = 1440;

// The confirm of a rewards pop-up: the activity root, when open, shows its mask again.
void RestoreRootMask() {
  auto* root = Trelm::UIFramwork::UIManager::Instance().GetWindw("EventRootWindow");
  if (root && root->Visible) root->SetMaskVisible(true);
}

// An answer can come in after the player has left the hall; then no pop-up is opened. The confirm
// callback is a free function, so it holds no reference to this controller.
void ShowReceived(const Items& items, const std::string& titleKey) {
  if (!WorldManager::IsHallWorld()) return;
  if (auto* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<ItemsGetWindow>())
    window->ShowItems(items, &RestoreRootMask, titleKey, "", nullptr, true);
}

// `add` is signed: the sign handlers pass a negative value to lower the badge. Without a root data
// manager the call does nothing.
void AddRedPoint(int32_t kind, int32_t add) {
  if (EventRootDataMgr* root = FindEventRootData()) root->SetRedPointInfoByTypeId(kind, add);
}

// The rewards of a sign answer's data; none (one line) when they do not read.
template <class R>
std::optional<std::vector<R>> RewardsOf(const EventAnswer& answer, const char* what) {
  const nlohmann::json& data = answer.data();
  std::vector<R> rewards;
  // A reward that does not read must not stop the sign itself, so the exception ends here and
  // becomes none, which the pop-up step skips.
  try {
    ListField(data, "rewards", rewards);
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("{0}: the rewards do not read ({1}); none shown", std::string(what), std::string(e.what()));
    return std::nullopt;
  }
  if (!data.is_object()) {
    Debuger::Error("{0}: the answer has no data object; no rewards shown", std::string(what));
    return std::nullopt;
  }
  return rewards;
}

}  // namespace

void EventDailySignLogicCtrl::OnCreate() {
  // These come first, so the managers are already in place when a hook delivers an answer.
  dataMgr = World::GetExitsDataCtrl<EventDailySignDataMgr>();
  msgMgr = World::GetExitsMsg<EventDailySignMsgMgr>();
  // The hooks are static and may be called after this controller is gone; the expired token then
  // drops the answer.
  auto life = LifeToken();
  EventRootHooks::dailySignListAnswer = [this, life](const std::string& answer) {
    if (!life.expired()) SignListInfoCallBack(answer);
  };
  EventRootHooks::thirtySignListAnswer = [this, life](const std::string& answer) {
    if (!life.expired()) ThirtySignListInfoCallBack(answer);
  };
}

void EventDailySignLogicCtrl::OnDestroy() {}

void EventDailySignLogicCtrl::SendSignInfoRequest() {
  if (msgMgr) msgMgr->DailySignInfoRequest();
}
void EventDailySignLogicCtrl::SendThirtySignRequest() {
  if (msgMgr) msgMgr->ThirtySignRequest();
}
void EventDailySignLogicCtrl::SendThirtyMakesUpRequest(int32_t day) {
  if (msgMgr) msgMgr->ThirtyMakesUpSignRequest(day);
}

// Everything is read into locals before the data manager is touched, so a failure halfway leaves
// the old days and the old player state together. A code other than 200 ends quietly, without a
// toast.
void EventDailySignLogicCtrl::SignListInfoCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "seven-day sign list");
  if (!answer || answer->code != kSuccess) return;
  const nlohmann::json& data = answer->data();
  if (!data.is_object()) {
    Debuger::Error("seven-day sign list: the answer has no data object; the old list stays");
    return;
  }
  std::vector<SignListInfo> days;
  std::optional<UserSignInfo> user;
  try {
    ListField(data, "activityDetails", days);
    auto it = core::FindMemberNoCase(data, "userSignInfo");
    if (it != data.end() && !it->is_null()) {
      user = UserSignInfo::Read(*it);
      // Thrown so that an unreadable player state takes the same path as an unreadable day list. A
      // missing or null member is no error: `user` stays none and replaces the stored state.
      if (!user) throw nlohmann::json::type_error::create(302, "member \"userSignInfo\" does not read", &*it);
    }
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("seven-day sign list: {0}; the old list stays", std::string(e.what()));
    return;
  }
  if (dataMgr) {
    // Stored before the dispatches below, so a listener that reads the data manager finds the new
    // list.
    dataMgr->signListInfo = std::move(days);
    dataMgr->userSignInfo = user;
  }
  Debuger::Log("seven-day sign list stored");
  UIEventControl::Dispatch(UIEventEnum::ShowEventWindow, kDailySignKind);
  Debuger::Log("seven-day sign list: SignInSuccess");
  UIEventControl::Dispatch(UIEventEnum::SignInSuccess);
}

// Success is applied locally, without loading the list again. Any other code reloads the list,
// since the local state may differ from the server's.
void EventDailySignLogicCtrl::SignInfoCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "seven-day sign");
  if (!answer) return;
  if (answer->code == kSuccess) {
    // Rewards that do not read only cost the pop-up; the badge and the stored sign flag are still
    // updated.
    HandleRewardInfo(RewardsOf<EventRewardInfo>(*answer, "seven-day sign"));
    HandleRedPointData();
    UIEventControl::Dispatch(UIEventEnum::SignInSuccess);
    return;
  }
  // Already signed means the day is done on the server, so the badge drops and the flag is set
  // just as after a success.
  if (answer->code == kAlreadySigned) HandleRedPointData();
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->SendSignListInfoRequest();
  Trelm::UIFramwork::ToastManager::ShowToast(answer->code);
}

void EventDailySignLogicCtrl::ThirtySignListInfoCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "thirty-day sign list");
  if (!answer || answer->code != kSuccess) return;
  // The totals sit directly in the data object and use the same record type as a day. The days are
  // the entries of its "taskResps" list, read separately below.
  auto totals = ReadData<ThirtySignListInfo>(*answer, "thirty-day sign list");
  if (!totals) return;
  std::vector<ThirtySignListInfo> days;
  try {
    ListField(answer->data(), "taskResps", days);
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("thirty-day sign list: {0}; the old list stays", std::string(e.what()));
    return;
  }
  // Reached only when totals and days have both been read, so the two always come from the same
  // answer.
  if (dataMgr) {
    dataMgr->thirtySignListInfo = std::move(days);
    dataMgr->thirtyOherInfo = std::move(*totals);
  }
  UIEventControl::Dispatch(UIEventEnum::ShowEventWindow, kThirtySignKind);
  UIEventControl::Dispatch(UIEventEnum::SignInSuccess);
}

// Unlike the seven-day sign, a success whose data does not read stops at once: without the day
// number there is no day to mark. No pop-up, badge change or event follows then.
void EventDailySignLogicCtrl::ThirtySignCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "thirty-day sign");
  if (!answer) return;
  if (answer->code == kSuccess) {
    auto day = ReadData<ThirtySignListInfo>(*answer, "thirty-day sign");
    if (!day) return;
    // Marks the day in the stored list before SignInSuccess goes out, so listeners find it signed.
    if (dataMgr) dataMgr->SetThirtyDayState(day->days, true);
    HandleThirtyRewardInfo(day->rewards);
    HandleThirtyRedPointData();
    UIEventControl::Dispatch(UIEventEnum::SignInSuccess);
    return;
  }
  // Only the badge is lowered here, because a refusal gives no day to mark; the list requested
  // next brings the day's state.
  if (answer->code == kAlreadySigned) HandleThirtyRedPointData();
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->SendThirtySignListInfoRequest();
  Trelm::UIFramwork::ToastManager::ShowToast(answer->code);
}

// Follows the thirty-day sign, but leaves the badge alone, on success and on refusal alike.
void EventDailySignLogicCtrl::ThirtyMakesUpCallBack(const std::string& text) {
  auto answer = ReadEventAnswer(text, "thirty-day make-up");
  if (!answer) return;
  if (answer->code == kSuccess) {
    auto day = ReadData<ThirtySignListInfo>(*answer, "thirty-day make-up");
    if (!day) return;
    if (dataMgr) {
      dataMgr->SetThirtyDayState(day->days, true);
      // The new count of used make-ups decides whether the next one is free and which price
      // applies. Left at the old value, IsFreeMakeUp would go on offering the step just used.
      if (dataMgr->thirtyOherInfo) dataMgr->thirtyOherInfo->makeUpSign = day->makeUpSign;
    }
    HandleThirtyRewardInfo(day->rewards);
    UIEventControl::Dispatch(UIEventEnum::SignInSuccess);
    return;
  }
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->SendThirtySignListInfoRequest();
  Trelm::UIFramwork::ToastManager::ShowToast(answer->code);
}

void EventDailySignLogicCtrl::HandleRewardInfo(const std::optional<std::vector<EventRewardInfo>>& rewardInfos) {
  // None means the rewards could not be read; an empty list is a value and passes on to the
  // pop-up.
  if (!rewardInfos) return;
  ShowReceived(Items::FromList(*rewardInfos, [](const EventRewardInfo& r) { return Item(r.id, r.count); }, false), "");
}

void EventDailySignLogicCtrl::HandleThirtyRewardInfo(const std::optional<std::vector<EventRewardThirty>>& rewardInfos) {
  if (!rewardInfos) return;
  ShowReceived(Items::FromList(
                   *rewardInfos,
                   [](const EventRewardThirty& r) {
                     // Despite its name the field is divided as minutes: 2880 / 1440 gives 2 days.
                     // The division is whole, so 4000 also gives 2. Zero and negative values pass
                     // through unchanged, which keeps a negative "no limit" mark intact.
                     return LimitItem(r.id, r.count, r.hours > 0 ? r.hours / kMinutesPerDay : r.hours);
                   },
                   false),
               "SignTip");
}

// Setting the flag here spares a reload after a successful sign. Without a stored player state
// only the badge changes.
void EventDailySignLogicCtrl::HandleRedPointData() {
  if (dataMgr && dataMgr->userSignInfo) dataMgr->userSignInfo->hasSign = true;
  AddRedPoint(kDailySignKind, -kSignRedPointDrop);
}

// No flag is set here, as the signed state of this event is kept per day and SetThirtyDayState has
// handled it on success.
void EventDailySignLogicCtrl::HandleThirtyRedPointData() { AddRedPoint(kThirtySignKind, -kSignRedPointDrop); }

// Null when no such controller is registered or the found object has another type, so callers must
// check the result.
EventDailySignLogicCtrl* FindEventDailySignLogic() {
  return dynamic_cast<EventDailySignLogicCtrl*>(World::FindLogic("EventDailySignLogicCtrl"));
}

}  // namespace Game::Hall
