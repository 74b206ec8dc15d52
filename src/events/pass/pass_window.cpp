/*
 * Runs the season pass window over a skin that is loaded afresh each time the window is shown.
 * LoadSkin picks the template and InitComponent looks up its elements by path and hooks the
 * buttons; the view methods then draw from the shared PassDataMgr. Taps mostly send requests
 * through PassMsgMgr, and results come back as the UI events registered in Listen, whose handlers
 * refresh the lists, top bar and red dots. Two flags steer those refreshes: rewardViewShown says
 * which main view is up, and reloadPending makes the next data event redraw the whole view.
 */
#include "events/pass/pass_window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "core/util/time_helper.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/anim/particle_system.h"
#include "events/pass/pass_items.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_logic_ctrl.h"
#include "events/pass/pass_msg_mgr.h"
#include "events/pass/pass_view_helpers.h"
#include "hall/hall_window.h"
#include "hall/items_get_window.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "hall/hall_window_hooks.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "core/localization.h"

namespace Trelm::UIFramwork {

namespace {
// Each lookup that finds nothing adds its path to `missing`.
template <class T>
engine::Weak<T> Comp(std::vector<std::string>& missing, engine::Transform* root, const char* path) {
  // A node that is absent and a node that lacks the wanted component are treated alike: both give
  // an empty handle and add the path to the list.
  engine::Transform* t = root ? root->Find(path) : nullptr;
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) missing.emplace_back(path);
  return engine::Weak<T>(c);
}
engine::Weak<engine::GameObject> Obj(std::vector<std::string>& missing, engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) missing.emplace_back(path);
  return engine::Weak<engine::GameObject>(t ? t->gameObject() : nullptr);
}
}  // namespace

// Paths must match the skin's node names exactly, brackets included. A null window is allowed and
// yields the lookups without any listeners.
void PassWindowUIComponent::InitComponent(engine::Transform* root, Game::Hall::PassWindow* window) {
  std::vector<std::string> missing;
  baseMap = Comp<engine::Button>(missing, root, "[Button]BaseMap");
  close = Comp<engine::Button>(missing, root, "UIContent/[Button]Close");
  countdown = Comp<engine::Text>(missing, root, "UIContent/[RectTransform]TopTime/[TextPro]Time");
  explain = Comp<engine::Button>(missing, root, "UIContent/[Button]Explain");
  rewardTab = Comp<engine::Button>(missing, root, "UIContent/Togs/[Button]Reward");
  rewardCheck = Obj(missing, root, "UIContent/Togs/[Button]Reward/[GameObject]RewardCheck");
  rewardLabel = Comp<engine::Text>(missing, root, "UIContent/Togs/[Button]Reward/[TextPro]RwdLabel");
  rewardRed = Obj(missing, root, "UIContent/Togs/[Button]Reward/[GameObject]RewardRed");
  taskTab = Comp<engine::Button>(missing, root, "UIContent/Togs/[Button]Task");
  taskCheck = Obj(missing, root, "UIContent/Togs/[Button]Task/[GameObject]TaskCheck");
  taskLabel = Comp<engine::Text>(missing, root, "UIContent/Togs/[Button]Task/[TextPro]TaskLabel");
  taskRed = Obj(missing, root, "UIContent/Togs/[Button]Task/[GameObject]TaskRed");
  rewardList = Obj(missing, root, "UIContent/[LoopListView2]Reward");
  taskView = Obj(missing, root, "UIContent/[GameObject]Task");
  slider = Comp<engine::Image>(missing, root, "UIContent/TopCnt/LevelBg/[Image]Slider");
  // The experience bar fills from the left whatever the skin's filled image says.
  if (engine::Image* bar = slider.Get()) {
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
  }
  speedNum = Comp<engine::Text>(missing, root, "UIContent/TopCnt/LevelBg/[TextPro]SpeedNum");
  levelNum = Comp<engine::Text>(missing, root, "UIContent/TopCnt/LevelBg/Level/[TextPro]LevelNum");
  getPay = Obj(missing, root, "UIContent/TopCnt/Upgrade/[GameObject]GetPay");
  ticket = Obj(missing, root, "UIContent/TopCnt/Upgrade/[GameObject]Ticket");
  saoGuang = Obj(missing, root, "UIContent/TopCnt/Upgrade/[GameObject]SaoGuang");
  rightPao = Comp<engine::Button>(missing, root, "UIContent/[Button]RightPao");
  arrow = Obj(missing, root, "UIContent/[GameObject]Arrow");
  oneKey = Comp<engine::Button>(missing, root, "UIContent/[Button]OneKeyBtn");
  oneKeyGrey = Comp<engine::Button>(missing, root, "UIContent/[Button]OneKeyGrey");
  levelGroup = Obj(missing, root, "UIContent/TopCnt/LevelBg");
  trackGroup = Obj(missing, root, "UIContent/TopCnt/Upgrade");
  topCnt = Obj(missing, root, "UIContent/TopCnt");
  // The same node as rewardList above, held here as its list component: SwitchMainView toggles the
  // object, while SetLevelListCount works on the list. If the node is absent its path is listed
  // twice.
  levelList = Comp<engine::LoopListView2>(missing, root, "UIContent/[LoopListView2]Reward");
  bgEffect = Obj(missing, root, "UIContent/[LoopListView2]Reward/[GameObject]BgEffect");
  viewport = Comp<engine::Button>(missing, root, "UIContent/[LoopListView2]Reward/[Button]Viewport");
  bubble = Comp<engine::RectTransform>(missing, root, "UIContent/[RectTransform]ItemExplain");
  bubbleBody = Comp<engine::RectTransform>(missing, root, "UIContent/[RectTransform]ItemExplain/[RectTransform]ItemPao");
  bubbleText = Comp<engine::Text>(missing, root, "UIContent/[RectTransform]ItemExplain/[RectTransform]ItemPao/[TextPro]ItemPaoCnt");
  // The arrow is wanted as a plain Transform, which Find returns directly, so a miss is recorded
  // by hand.
  if (engine::Transform* t = root ? root->Find("UIContent/[RectTransform]ItemExplain/[Transform]ItemPaoArrow") : nullptr)
    bubbleArrow = t;
  else
    missing.emplace_back("UIContent/[RectTransform]ItemExplain/[Transform]ItemPaoArrow");
  weekTab = Comp<engine::Button>(missing, root, "UIContent/[GameObject]Task/[Button]Week");
  weekCircle = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Week/[GameObject]WeekCircle");
  weCheck = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Week/[GameObject]WeCheck");
  weekLabel = Comp<engine::Text>(missing, root, "UIContent/[GameObject]Task/[Button]Week/[TextPro]WeekLabel");
  weekRed = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Week/[GameObject]WeekRed");
  dailyTab = Comp<engine::Button>(missing, root, "UIContent/[GameObject]Task/[Button]Daily");
  dailyCircle = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Daily/[GameObject]DailyCircle");
  daCheck = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Daily/[GameObject]DaCheck");
  dayLabel = Comp<engine::Text>(missing, root, "UIContent/[GameObject]Task/[Button]Daily/[TextPro]DayLabel");
  dayRed = Obj(missing, root, "UIContent/[GameObject]Task/[Button]Daily/[GameObject]DayRed");
  taskList = Comp<engine::LoopListView2>(missing, root, "UIContent/[GameObject]Task/[LoopListView2]Task");
  // A skin made for an older window may lack elements: the window runs without them, and one
  // line names them so the skin can be mended.
  if (root && !missing.empty()) {
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Debuger::Warn("pass skin {0} lacks {1}; those parts stay inert", root->name(), list);
  }
  if (!window) return;
  // A tap on the base map or on the list's viewport closes the item bubble and the first-open hint
  // together, whereas scrolling closes only the bubble.
  window->AddButtonClickListener(baseMap.Get(), [window] { window->HideItemExplain(true); }, false);
  window->AddButtonClickListener(viewport.Get(), [window] { window->HideItemExplain(true); }, false);
  window->AddButtonClickListener(close.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(explain.Get(), [] { Game::Hall::HallWindowLinks::Open("PassRuleWindow"); });
  window->AddButtonClickListener(rewardTab.Get(), [window] { window->ShowRewardView(false, true); });
  // Unlike the reward tab, this tap does not switch the view at once: with the first argument
  // false, OnTaskTabClick asks for the server time first.
  window->AddButtonClickListener(taskTab.Get(), [window] { window->OnTaskTabClick(false, true); });
  window->AddButtonClickListener(dailyTab.Get(), [window] { window->ShowDailyTasks(false, true); });
  window->AddButtonClickListener(weekTab.Get(), [window] { window->ShowWeeklyTasks(false, true); });
  window->AddButtonClickListener(oneKey.Get(), [window] { window->OnOneKeyClick(); });
  // The grey button stands in when nothing can be claimed, so its tap does nothing.
  window->AddButtonClickListener(oneKeyGrey.Get(), [] {});
  window->AddButtonClickListener(rightPao.Get(), [window] { window->HideFirstOpenHint(); });
  if (engine::LoopListView2* list = levelList.Get())
    if (engine::ScrollRect* scroll = list->gameObject()->GetComponent<engine::ScrollRect>()) {
      // The list listens to its scroll rect too: only the window's own handler is replaced.
      scroll->onValueChanged.RemoveListener(window->levelScrollHandler);
      // Removing before adding means that a skin instance which comes back from the pool with the
      // handler still attached does not end up calling it twice.
      scroll->onValueChanged.AddListener(window->levelScrollHandler);
    }
}

}  // namespace Trelm::UIFramwork

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;

namespace {
constexpr std::int32_t kCloseReport = 10020;
constexpr std::int32_t kAwardPageReport = 10023;
constexpr std::int32_t kTaskPageReport = 10024;
constexpr std::int32_t kCollectAllReport = 10025;
constexpr std::int32_t kTaskCollectAllReport = 10026;
constexpr std::int32_t kDailyTabReport = 10027;
constexpr std::int32_t kWeeklyTabReport = 10028;

using PassView::Show;
using PassView::SetText;
std::string Local(const char* key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }
}  // namespace

// Theme ids below kFirstPassSkinId have no pass skin of their own and use the default one.
std::string PassWindow::SkinPath(std::int32_t themeId) {
  const std::int32_t id = themeId < AssetPathConfig::kFirstPassSkinId ? kDefaultSkinId : themeId;
  return AssetPathConfig::GetSkinTemplatePath(id);
}

// Gives the bar's fill between 0 and 1: 30 of 120 gives 0.25, and 150 of 120 is clamped to 1. A
// limit of zero or less would make the division meaningless, so the bar is then full for any
// positive experience and empty otherwise.
float PassWindow::BarTarget(std::int32_t exp, std::int32_t expLimit) {
  if (expLimit <= 0) return exp > 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(exp) / static_cast<float>(expLimit), 0.0f, 1.0f);
}

void PassWindow::OnAwake() {
  WindowBase::OnAwake();
  mDisableAnim = true;
  msgMgr = World::GetExitsMsg<PassMsgMgr>();
  dataMgr = World::GetExitsDataCtrl<PassDataMgr>();
  // Built once and kept, so that InitComponent can remove this very delegate from a scroll rect
  // before adding it again.
  levelScrollHandler = engine::Delegate<void(engine::Vector2)>::Owned(this, [this](engine::Vector2) { HideItemExplain(false); });
}

// Replaces the current skin with the one for the present theme. Handles are cleared before
// loading, so if both the themed and the default template fail, the getters give null and the view
// methods pass over the missing elements.
void PassWindow::LoadSkin() {
  if (auto* old = skin.Get()) AssetsManager::Instance().ReleaseObj(old, false, 1, false);
  skin = engine::Weak<engine::GameObject>();
  ui = {};
  engine::Transform* parent = mUIContent.Get() ? mUIContent.Get() : WindowTransform.Get();
  // The theme is read from RedPoint and not from Info, since OnShow requests Info only after the
  // skin is in place.
  const std::int32_t theme = dataMgr && dataMgr->RedPoint ? dataMgr->RedPoint->themeId : kDefaultSkinId;
  std::string path = SkinPath(theme);
  engine::GameObject* go = AssetsManager::Instance().InstansObj(path, parent, true, true, false);
  if (!go) {
    // The themed template could not be created, so the default skin is tried once before giving
    // up.
    path = AssetPathConfig::GetDefaultSkinPath(kDefaultSkinId);
    go = AssetsManager::Instance().InstansObj(path, parent, true, true, false);
  }
  if (!go) {
    Debuger::Error("{0}{1}", kSkinError, path);
    return;
  }
  // Anchors at the parent's corners with zero offsets make the skin fill its parent at any screen
  // size. A root that is not a RectTransform keeps its own placement.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  // A pooled instance comes back as it was released.
  go->SetActive(true);
  skin = engine::Weak<engine::GameObject>(go);
  ui.InitComponent(go->transform(), this);
}

// The skin must be loaded first, because everything after it works on the handles in `ui`. A show
// with no hide in between finds `initialised` still true, so it keeps the current view and sends
// no new request.
void PassWindow::OnShow() {
  WindowBase::OnShow();
  LoadSkin();
  // Needs to run before ShowItemExplain moves the bubble, because the limits are derived from
  // where the bubble stands now.
  ComputeExplainBounds();
  reloadPending = false;
  const std::int32_t userId = [] {
    auto* user = World::GetExitsDataCtrl<UserDataMgr>();
    return user ? user->id() : 0;
  }();
  // The key carries the user id, so each account on a device has its own first opening. With no
  // user data the id is 0.
  const std::string openedKey = std::string(kOpenedKey) + std::to_string(userId);
  const bool firstOpen = engine::PlayerPrefs::GetInt(openedKey, 0) == 0;
  const bool holdsTrack = dataMgr && dataMgr->RedPoint && dataMgr->RedPoint->hasBuy;
  Show(ui.rightPao.Get(), firstOpen && !holdsTrack);
  Show(ui.arrow.Get(), firstOpen && !holdsTrack);
  // Marked as opened even when the hint was held back because the player already has the paid
  // track, so it will not appear on a later opening either.
  if (firstOpen) engine::PlayerPrefs::SetInt(openedKey, 1);
  // SyncLevelEffects walks this map, so entries left from an earlier showing are dropped before
  // new rows are built.
  if (dataMgr) dataMgr->LevelItems.clear();
  Show(ui.saoGuang.Get(), true);
  Show(ui.bgEffect.Get(), true);
  Show(ui.viewport.Get(), true);
  Show(ui.bubble.Get(), false);
  Show(ui.weekTab.Get(), false);
  Show(ui.dailyTab.Get(), false);
  Listen(true);
  if (!initialised) {
    if (dataMgr && dataMgr->RedPoint) {
      const auto& rp = *dataMgr->RedPoint;
      // The opening view goes by priority: a claimable level reward, then a claimable task outside
      // award time, then the view remembered in kLastViewKey, where 0 means rewards. With only a
      // weekly task claimable the task view opens, but in award time the reward view does.
      if (rp.levelRewardReceive)
        ShowRewardView(false, false);
      else if ((rp.cycleTaskRewardReceive || rp.weekTaskRewardReceive) && !AwardTime())
        OnTaskTabClick(true, false);
      else if (engine::PlayerPrefs::GetInt(kLastViewKey, 0) == 0 || AwardTime())
        ShowRewardView(false, false);
      else
        OnTaskTabClick(true, false);
      RefreshRedDots();
      RefreshCountdown(rp.endTime, rp.closeTime);
    }
    // The views above were switched without filling their lists. This call fills them from the
    // data already held, if there is any, and the request below asks for fresh data.
    OnPassDataInfo();
    if (msgMgr) msgMgr->SendPassInfoRequest();
  }
  initialised = true;
}

void PassWindow::OnHide() {
  WindowBase::OnHide();
  // Cleared so that the next show chooses its view and requests data again.
  initialised = false;
  // The tween drives the bar of the current skin, which the next show releases.
  barTween.Kill();
  Show(ui.saoGuang.Get(), false);
  Show(ui.bgEffect.Get(), false);
  Show(ui.viewport.Get(), false);
  Show(ui.bubble.Get(), false);
  Listen(false);
  closeCallbacks.Invoke();
  // Cleared after running, so a callback belongs to one closing only and does not run again on the
  // next.
  closeCallbacks.Clear();
  if (auto* hall = UIManager::Instance().GetWindw<HallWindow>()) hall->SetCanvasAlpha(1);
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

void PassWindow::Listen(bool on) {
  using Handler = void (PassWindow::*)(const std::any&);
  // One table serves both adding and removing, so the two stay in step; a new event needs only a
  // new row.
  const std::pair<UIEventEnum, Handler> table[] = {
      {UIEventEnum::PassDataInfo, &PassWindow::OnPassDataInfo},
      {UIEventEnum::PassGetRewards, &PassWindow::OnPassGetRewards},
      {UIEventEnum::PassHandleTimeOut, &PassWindow::OnPassHandleTimeOut},
      {UIEventEnum::PassRedpoint, &PassWindow::OnPassRedpoint},
      {UIEventEnum::PassLockAnimator, &PassWindow::OnPassLockAnimator},
      {UIEventEnum::PassShowReward, &PassWindow::OnPassShowReward},
  };
  for (const auto& [id, h] : table) {
    if (on)
      UIEventControl::AddListener(id, this, h);
    else
      UIEventControl::RemoveListener(id, this, h);
  }
}

bool PassWindow::AwardTime() const { return dataMgr && dataMgr->IsAwardTime; }

void PassWindow::RefreshTopBar() {
  // A running tween is stopped first, or it would go on writing to the bar after the new value is
  // set.
  barTween.Kill();
  if (!dataMgr || !dataMgr->Info) return;
  const PassDataClass& info = *dataMgr->Info;
  Show(ui.getPay.Get(), info.hasBuy);
  Show(ui.ticket.Get(), !info.hasBuy);
  SetText(ui.levelNum.Get(), std::to_string(info.level));
  SetText(ui.speedNum.Get(), "EXP " + std::to_string(info.exp) + " / " + std::to_string(info.expLimit));
  engine::Image* bar = ui.slider.Get();
  if (!bar) return;
  const float target = BarTarget(info.exp, info.expLimit);
  const float current = bar->fillAmount();
  // The bar is animated only when it grows. From 0.25 to 0.75 the tween gets the gap, 0.5, as its
  // last argument; a drop, such as 0.9 to 0.1 after a new level, is set at once.
  if (current < target)
    barTween = engine::TweenFillAmount(bar, target, target - current);
  else
    bar->SetFillAmount(target);
}

void PassWindow::RefreshCountdown(std::int64_t endTime, std::int64_t closeTime) {
  if (!dataMgr) return;
  const bool award = AwardTime();
  const std::string label = Local(award ? "PassAwardTime" : "PassEventTime");
  // Time is measured from the stored SysTime, not the device clock. With SysTime 900, endTime 1000
  // and closeTime 1600, this gives 100 before award time and 700 during it. The text changes only
  // when this method is called, and a moment already past gives a negative value.
  const std::int64_t left = (award ? closeTime : endTime) - dataMgr->SysTime;
  SetText(ui.countdown.Get(), label + "\xEF\xBC\x9A" + TimeHelper::FormatLeftDuration(left));
}

// Task dots are held back in award time even if the flags are still set, while the level reward
// dot stays. The claim-all button depends on the same flags, so it is refreshed along with them.
void PassWindow::RefreshRedDots() {
  if (!dataMgr || !dataMgr->RedPoint) return;
  const auto& rp = *dataMgr->RedPoint;
  Show(ui.rewardRed.Get(), rp.levelRewardReceive);
  Show(ui.taskRed.Get(), (rp.cycleTaskRewardReceive || rp.weekTaskRewardReceive) && !AwardTime());
  Show(ui.dayRed.Get(), rp.cycleTaskRewardReceive && !AwardTime());
  Show(ui.weekRed.Get(), rp.weekTaskRewardReceive && !AwardTime());
  RefreshOneKeyButton();
}

void PassWindow::RefreshOneKeyButton() {
  bool claimable = false;
  if (dataMgr && dataMgr->RedPoint)
    claimable = (rewardViewShown || AwardTime()) ? dataMgr->RedPoint->levelRewardReceive
                                                 : dataMgr->RedPoint->weekTaskRewardReceive;
  Show(ui.oneKey.Get(), claimable);
  Show(ui.oneKeyGrey.Get(), !claimable);
}

void PassWindow::OnOneKeyClick() {
  // The requests need the activity id from Info, so a tap before the data has arrived sends and
  // reports nothing.
  if (!dataMgr || !dataMgr->Info || !msgMgr) return;
  if (rewardViewShown) {
    msgMgr->SendPassAllLevelRequest(dataMgr->Info->activityId);
    ReportEvent(static_cast<ReportEventID>(kCollectAllReport), ReportEventType::CLICK);
  } else {
    msgMgr->SendPassAllTaskRequest(dataMgr->Info->activityId, 3);
    ReportEvent(static_cast<ReportEventID>(kTaskCollectAllReport), ReportEventType::CLICK);
  }
}

void PassWindow::SwitchMainView(bool reward) {
  // Set before anything else because RefreshOneKeyButton, called below, reads it.
  rewardViewShown = reward;
  // A tab's own graphic is off while its view is shown.
  if (auto* b = ui.rewardTab.Get())
    if (auto* g = b->gameObject()->GetComponent<engine::Image>()) g->SetEnabled(!reward);
  if (auto* b = ui.taskTab.Get())
    if (auto* g = b->gameObject()->GetComponent<engine::Image>()) g->SetEnabled(reward);
  // On each tab the check and the label are opposites: the selected tab shows its check, the other
  // its label.
  Show(ui.rewardCheck.Get(), reward);
  Show(ui.rewardLabel.Get(), !reward);
  Show(ui.taskCheck.Get(), !reward);
  Show(ui.taskLabel.Get(), reward);
  Show(ui.topCnt.Get(), reward);
  Show(ui.levelGroup.Get(), reward);
  Show(ui.trackGroup.Get(), reward);
  Show(ui.rewardList.Get(), reward);
  Show(ui.taskView.Get(), !reward);
  RefreshOneKeyButton();
  // Sent on every switch, including those the window makes by itself on opening, not just on taps.
  ReportEvent(static_cast<ReportEventID>(reward ? kAwardPageReport : kTaskPageReport), ReportEventType::CLICK);
}

// With dataOnly the list is refilled and the visible view left as it is, and withList has no
// effect. Without it the view is switched and remembered, and withList decides whether the list is
// filled as well: (false, false) switches only, (false, true) does both.
void PassWindow::ShowRewardView(bool dataOnly, bool withList) {
  if (!dataOnly) {
    engine::PlayerPrefs::SetInt(kLastViewKey, 0);
    SwitchMainView(true);
    if (!withList) return;
  }
  SetLevelListCount(dataMgr && dataMgr->Info ? static_cast<std::int32_t>(dataMgr->Info->levelRewards.size()) : 0);
}

void PassWindow::ShowDailyTasks(bool dataOnly, bool withList) {
  // GetTaskListItem reads its rows from currentTasks, so this comes before the count is set.
  // Without Info the previous tasks stay.
  if (dataMgr && dataMgr->Info) currentTasks = dataMgr->TaskInfo;
  if (!dataOnly) {
    SelectTaskTab(true);
    if (!withList) return;
  }
  SetTaskListCount(static_cast<std::int32_t>(currentTasks.size()));
}

// Takes the same TaskInfo rows as ShowDailyTasks; the two differ only in the tab they select and
// remember.
void PassWindow::ShowWeeklyTasks(bool dataOnly, bool withList) {
  if (dataMgr && dataMgr->Info) currentTasks = dataMgr->TaskInfo;
  if (!dataOnly) {
    SelectTaskTab(false);
    if (!withList) return;
  }
  SetTaskListCount(static_cast<std::int32_t>(currentTasks.size()));
}

void PassWindow::SelectTaskTab(bool daily) {
  dailyTabSelected = daily;
  // Completes the values of kLastViewKey: 0 is written by ShowRewardView, 1 stands for weekly and
  // 2 for daily. OnShow and ShowTaskView read them back.
  engine::PlayerPrefs::SetInt(kLastViewKey, daily ? 2 : 1);
  if (auto* b = ui.dailyTab.Get())
    if (auto* g = b->gameObject()->GetComponent<engine::Image>()) g->SetEnabled(!daily);
  if (auto* b = ui.weekTab.Get())
    if (auto* g = b->gameObject()->GetComponent<engine::Image>()) g->SetEnabled(daily);
  Show(ui.dailyCircle.Get(), !daily);
  Show(ui.dayLabel.Get(), !daily);
  Show(ui.daCheck.Get(), daily);
  Show(ui.weekCircle.Get(), daily);
  Show(ui.weekLabel.Get(), daily);
  Show(ui.weCheck.Get(), !daily);
  RefreshOneKeyButton();
  ReportEvent(static_cast<ReportEventID>(daily ? kDailyTabReport : kWeeklyTabReport), ReportEventType::CLICK);
}

void PassWindow::RefreshView(bool dataOnly, bool withList) {
  // Award time leads to the reward view even when the task view is up, since tasks no longer count
  // then.
  if (rewardViewShown || AwardTime())
    ShowRewardView(dataOnly, withList);
  else if (dailyTabSelected)
    ShowDailyTasks(dataOnly, withList);
  else
    ShowWeeklyTasks(dataOnly, withList);
}

// Picks the tab by what can be claimed, daily before weekly. With neither claimable the remembered
// tab is used: 2 opens daily, and anything else, including 0 from the reward view, opens weekly.
void PassWindow::ShowTaskView() {
  const bool cycle = dataMgr && dataMgr->RedPoint && dataMgr->RedPoint->cycleTaskRewardReceive;
  const bool week = dataMgr && dataMgr->RedPoint && dataMgr->RedPoint->weekTaskRewardReceive;
  if (cycle)
    ShowDailyTasks(false, taskListRefresh);
  else if (week)
    ShowWeeklyTasks(false, taskListRefresh);
  else if (engine::PlayerPrefs::GetInt(kLastViewKey, 0) == 2)
    ShowDailyTasks(false, taskListRefresh);
  else
    ShowWeeklyTasks(false, taskListRefresh);
  // Comes after the tab is chosen. SelectTaskTab refreshed the claim-all button while
  // rewardViewShown could still be true, and this call sets the flag and refreshes the button
  // again.
  SwitchMainView(false);
}

void PassWindow::SetLevelListCount(std::int32_t count) {
  engine::LoopListView2* list = ui.levelList.Get();
  if (!list) return;
  // The row callback is given once, at initialisation; afterwards only the count changes. The
  // callback reads the data current at the time, so new data needs no new callback.
  if (!list->ListViewInited())
    list->InitListView(count, [this](engine::LoopListView2* l, std::int32_t i) { return GetLevelListItem(l, i); });
  else
    list->SetListItemCount(count, true);
  auto* logic = World::GetExitsLogicCtrl<PassLogicCtrl>();
  // Runs on every refill, so a data refresh also moves the list back to the index that
  // PassLogicCtrl gives, or to the top without it.
  list->MovePanelToItemIndex(logic ? logic->GetCanGetIndex() : 0);
}

void PassWindow::SetTaskListCount(std::int32_t count) {
  engine::LoopListView2* list = ui.taskList.Get();
  if (!list) return;
  if (!list->ListViewInited())
    list->InitListView(count, [this](engine::LoopListView2* l, std::int32_t i) { return GetTaskListItem(l, i); });
  else
    list->SetListItemCount(count, true);
  list->MovePanelToItemIndex(0);
}

engine::LoopListViewItem2* PassWindow::GetLevelListItem(engine::LoopListView2* list, std::int32_t index) {
  if (!list || !dataMgr || !dataMgr->Info) return nullptr;
  const PassDataClass& info = *dataMgr->Info;
  if (index < 0 || index >= static_cast<std::int32_t>(info.levelRewards.size())) return nullptr;
  const LevelRewards& row = info.levelRewards[index];
  // The row's level decides its template. With MinLevel 1 and MaxLevel 30, level 0 gives the icon
  // row, 1 to 30 give ordinary level rows and 31 gives the box.
  if (row.level + 1 == dataMgr->MinLevel) return list->NewListViewItem("IconItem");
  if (row.level == dataMgr->MaxLevel + 1) {
    engine::LoopListViewItem2* item = list->NewListViewItem("Box");
    if (auto* box = item ? item->gameObject()->GetComponent<PassBoxItem>() : nullptr)
      box->SetItemData(this, info.boxGold, info.activityId);
    return item;
  }
  engine::LoopListViewItem2* item = list->NewListViewItem("Item");
  if (auto* level = item ? item->gameObject()->GetComponent<PassLevelItem>() : nullptr) {
    level->SetItemData(this, row, info, dataMgr->IsBuying);
    // The row just filled may have started its glow at a different moment from the others, so all
    // of them are aligned again.
    SyncLevelEffects();
  }
  return item;
}

engine::LoopListViewItem2* PassWindow::GetTaskListItem(engine::LoopListView2* list, std::int32_t index) {
  if (!list || index < 0 || index >= static_cast<std::int32_t>(currentTasks.size())) return nullptr;
  const Tasks& group = currentTasks[index];
  // Group ids below 1 are heading rows without tasks to fill in: -1 takes the weekly heading and
  // the others the cycle heading.
  if (group.groupId < 1) return list->NewListViewItem(group.groupId == -1 ? "Weekly" : "Cycle");
  engine::LoopListViewItem2* item = list->NewListViewItem(group.tasks.size() > 1 ? "TwoItem" : "OneItem");
  const std::int32_t weekly = dataMgr && dataMgr->Info ? static_cast<std::int32_t>(dataMgr->Info->weeklyTasks.size()) : 0;
  if (auto* row = item ? item->gameObject()->GetComponent<PassTaskItem>() : nullptr)
    row->SetItemData(this, group, index >= weekly + 2);
  return item;
}

// Brings the glow effects of the visible rows into step. Each half first finds the playback time
// shared by the most rows, then moves every active row to it. With times 1.2, 1.2 and 0.4 all rows
// go to 1.2, so the fewest effects jump. Free and paid effects are handled apart.
void PassWindow::SyncLevelEffects() {
  if (!dataMgr) return;
  auto active = [](const engine::Weak<engine::GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); };
  // The playback time most of the glowing rows share; a later time needs strictly more rows.
  auto& count = dataMgr->TimeCount;
  count.clear();
  float freeTime = 0;
  std::int32_t best = 0;
  for (const auto& [row, e] : dataMgr->LevelItems) {
    // Rows whose effect is inactive or has no edge particles take no part, neither in the count
    // nor in the alignment below.
    if (!active(e.FreeEffect) || !e.FreeEdge.Get()) continue;
    const float t = e.FreeEdge.Get()->time();
    if (++count[t] > best) {
      best = count[t];
      freeTime = t;
    }
  }
  for (const auto& [row, e] : dataMgr->LevelItems) {
    if (!active(e.FreeEffect) || !e.FreeEdge.Get()) continue;
    // Simulate moves the effect to the common time and Play lets it run on from there.
    e.FreeEdge.Get()->Simulate(freeTime, false, true);
    e.FreeEdge.Get()->Play(false);
  }
  // The map is scratch space kept in the data manager; without this the free rows' times would add
  // to the paid rows' count.
  count.clear();
  best = 0;
  float edgeTime = 0, starTime = 0, sweepTime = 0;
  for (const auto& [row, e] : dataMgr->LevelItems) {
    if (!active(e.PayEffect) || !e.PayEdge.Get()) continue;
    const float t = e.PayEdge.Get()->time();
    if (++count[t] > best) {
      best = count[t];
      edgeTime = t;
      // Star and sweep times are taken from the same row that set the winning edge time, so the
      // three parts keep the phase they have in one real row. A missing part gives 0.
      starTime = e.PayStar.Get() ? e.PayStar.Get()->time() : 0;
      sweepTime = e.PaySweep.Get() ? e.PaySweep.Get()->time() : 0;
    }
  }
  for (const auto& [row, e] : dataMgr->LevelItems) {
    if (!active(e.PayEffect) || !e.PayEdge.Get()) continue;
    for (auto [ps, t] : {std::pair{e.PayStar.Get(), starTime}, std::pair{e.PaySweep.Get(), sweepTime},
                         std::pair{e.PayEdge.Get(), edgeTime}}) {
      // Star and sweep are optional in a row; the edge was checked above.
      if (!ps) continue;
      ps->Simulate(t, false, true);
      ps->Play(false);
    }
  }
}

// Turns the bubble root's width into left and right limits for ShowItemExplain. Rect widths are
// divided by 100 to compare with positions, and halved: a root 600 wide at x = 0 gives limits of
// -3 and 3.
void PassWindow::ComputeExplainBounds() {
  engine::RectTransform* root = ui.bubble.Get();
  if (!root) return;
  const float x = root->position().x;
  const float half = root->rect().width / 200.0f;
  bubbleRightLimit = x + half;
  bubbleLeftLimit = x - half;
}

// Places the bubble above the tapped element and keeps it within the limits from
// ComputeExplainBounds. The body is centred on the anchor where it fits and pushed inwards near an
// edge, while the arrow stays as close to the anchor as it can.
void PassWindow::ShowItemExplain(const std::string& text, engine::Transform* anchor) {
  engine::RectTransform* root = ui.bubble.Get();
  if (!root || !anchor) return;
  root->gameObject()->SetActive(true);
  if (engine::Text* t = ui.bubbleText.Get()) {
    // Names and descriptions come from the item table: never markup.
    t->SetSupportRichText(false);
    t->SetText(text);
  }
  float half = 0;
  if (engine::RectTransform* body = ui.bubbleBody.Get()) {
    // The text has just changed, and the body's width would still be that of the previous text
    // without an immediate rebuild.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(body);
    half = body->rect().width / 100.0f * 0.5f;
  }
  const engine::Vector3 a = anchor->position();
  float bubbleX = a.x, arrowX = a.x;
  // With limits of -3 and 3 and a body 200 wide, half is 1. An anchor at 2.8 puts the bubble at 2
  // and the arrow at 2.3, the limit less 0.7; an anchor at 2.1 also puts the bubble at 2 but
  // leaves the arrow at 2.1. The left side mirrors this.
  if (a.x > bubbleRightLimit - half) {
    bubbleX = bubbleRightLimit - half;
    arrowX = std::min(a.x, bubbleRightLimit - 0.7f);
  } else if (a.x < bubbleLeftLimit + half) {
    bubbleX = bubbleLeftLimit + half;
    arrowX = std::max(a.x, bubbleLeftLimit + 0.7f);
  }
  root->SetPosition(engine::Vector3(bubbleX, a.y + 0.72f, root->position().z));
  if (engine::Transform* arrow = ui.bubbleArrow.Get())
    arrow->SetPosition(engine::Vector3(arrowX, a.y + 0.78f, arrow->position().z));
}

void PassWindow::HideItemExplain(bool withHint) {
  Show(ui.bubble.Get(), false);
  if (withHint) HideFirstOpenHint();
}

void PassWindow::HideFirstOpenHint() {
  Show(ui.rightPao.Get(), false);
  Show(ui.arrow.Get(), false);
}

void PassWindow::OnTaskTabClick(bool direct, bool refresh) {
  HideItemExplain(true);
  // Stored rather than passed on, because for a tap the switch happens later: OnPassHandleTimeOut
  // calls ShowTaskView, which reads this flag.
  taskListRefresh = refresh;
  if (direct)
    ShowTaskView();
  else if (msgMgr)
    msgMgr->SendGetServerTime(false, 0, 0, 1);
}

void PassWindow::OnCloseClick() {
  Hide();
  ReportEvent(static_cast<ReportEventID>(kCloseReport), ReportEventType::CLICK);
  // Only the skin windows the pass jump made invisible come back; asking the window manager for
  // them by name would open them.
  for (const char* name : {"SkinWindow", "EmojiSkinWindow"})
    for (const auto& w : UIManager::Instance().VisibleWindows())
      if (w && w->Name == name) w->SetVisible(true);
}

// Runs both on the data event and directly from OnShow. Normally it refills the current list
// without switching views; after a task reset, reloadPending makes it switch, refill and redraw
// the red dots once.
void PassWindow::OnPassDataInfo(const std::any&) {
  if (!dataMgr || !dataMgr->Info) return;
  RefreshCountdown(dataMgr->Info->endTime, dataMgr->Info->closeTime);
  RefreshTopBar();
  RefreshView(!reloadPending, reloadPending);
  if (reloadPending) RefreshRedDots();
  reloadPending = false;
}

void PassWindow::OnPassGetRewards(const std::any& arg) {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing. The refreshes below run either way.
  const std::int32_t* value = std::any_cast<std::int32_t>(&arg);
  RefreshView(true, false);
  RefreshTopBar();
  RefreshRedDots();
  if (!value) return;
  // Values 0 and 1 need only a toast. Value 2 goes on to show what was gained, and any other value
  // ends here with the refresh alone.
  if (*value == 0 || *value == 1) {
    ToastManager::ShowToast("PassTaskGetSuccess", true);
    return;
  }
  if (*value != 2 || !dataMgr || !dataMgr->Info) return;
  // A holder of the paid track sees the plain list of gained items; without it the window named by
  // kRewardWindowName opens instead.
  if (dataMgr->Info->hasBuy) {
    const std::vector<PassItem> got = dataMgr->GetItems.value_or(std::vector<PassItem>{});
    Items items = Items::FromList(got, [](const PassItem& i) { return LimitItem(i.id, i.count, i.expireTime); }, false);
    if (auto* window = UIManager::Instance().PopUpWindow<ItemsGetWindow>()) window->ShowItems(items, nullptr, "", "", nullptr, true);
  } else {
    HallWindowLinks::Open(kRewardWindowName);
  }
  // The gained items may include skins, so the skin list is renewed before the event asks its
  // listeners to redraw.
  if (auto* skins = World::GetExitsLogicCtrl<SkinLogicCtrl>()) skins->RefershSkinList();
  UIEventControl::Dispatch(UIEventEnum::RefreshShowSkinList);
}

// Carries on an action that waited for the time check, with the value saying which one. Two gates
// come first: a pass no longer shown gives only a toast, and award time leads back to the reward
// view. Only past both does the value choose what happens.
void PassWindow::OnPassHandleTimeOut(const std::any& arg) {
  const std::int32_t* value = std::any_cast<std::int32_t>(&arg);
  if (!value || !dataMgr) return;
  if (dataMgr->RedPoint && !dataMgr->RedPoint->show) {
    ToastManager::ShowToast("PassOutLine", true);
    return;
  }
  if (AwardTime()) {
    // Value 2 counts as a task action only while the task view is up; on the reward view it gives
    // no toast.
    if (*value == 1 || *value == 3 || (*value == 2 && !rewardViewShown))
      ToastManager::ShowToast("PassGetTaskEnd", true);
    if (!rewardViewShown) ShowRewardView(false, true);
    return;
  }
  switch (*value) {
    case 1: ShowTaskView(); break;
    case 2: ToastManager::ShowToast("PassNoReceive", true); break;
    case 3:
      // Set before the request goes out, so that the answer finds it in OnPassDataInfo and redraws
      // the whole view.
      reloadPending = true;
      ToastManager::ShowToast("PassTaskRefresh", true);
      if (msgMgr) msgMgr->SendPassInfoRequest();
      break;
    default: break;
  }
}

void PassWindow::OnPassRedpoint(const std::any&) {
  // Without RedPoint data the state is unknown and the window stays open.
  if (dataMgr && dataMgr->RedPoint && !dataMgr->RedPoint->show) Hide();
}

void PassWindow::OnPassLockAnimator(const std::any& arg) {
  // The cast matches only an argument stored as exactly engine::Transform*. With anything else the
  // method returns early, leaving IsBuying unchanged and the callbacks uncalled.
  engine::Transform* const* t = std::any_cast<engine::Transform*>(&arg);
  if (!t) return;
  // Cleared before the callbacks run, so they, and level rows built from then on, see the purchase
  // as finished.
  if (dataMgr) dataMgr->IsBuying = false;
  lockAnimationActions.Invoke(*t);
}

void PassWindow::OnPassShowReward(const std::any&) {
  // Skipped when the rewards are already up, which avoids scrolling the list and sending the page
  // report again.
  if (!rewardViewShown) ShowRewardView(false, true);
}

void RegisterPassWindow() { Trelm::UIFramwork::WindowRegistry::Register<PassWindow>(); }

}  // namespace Game::Hall
