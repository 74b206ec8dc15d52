/*
 * Runs the activity window: a column of tabs built from the data manager's activity list, and the
 * event pages, which are separate windows opened beside it. OnShow builds the tabs through
 * InitEventRootList, Select turns one on, and its toggle leads through OnTabChanged to
 * OnShowEventWindow, which shows the page, requests its data, or both. The ShowEventWindow event
 * enters that same routine, so a page whose data was absent at the tap can open later. The tabs
 * are kept by activity id and reused across list refreshes, while currentWindow and currentInfo
 * say which page and activity are chosen. OnHide closes the pages and resets the choice for the
 * next opening.
 */
#include "events/root/event_root_window.h"

#include <algorithm>
#include <chrono>

#include "account/heads/head_manager.h"
#include "assets/assets_manager.h"
#include "assets/files/picture_manager.h"
#include "core/localization.h"
#include "events/operations/event_notice_window.h"
#include "events/operations/event_operations_window.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "account/user_msg_mgr.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_registry.h"
#include "ui/input/d_button.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;
using Trelm::UIFramwork::WindowBase;

namespace {

constexpr int32_t kNotice = static_cast<int32_t>(EventWindowName::EventNoticeWindow);
constexpr int32_t kDailySign = static_cast<int32_t>(EventWindowName::EventDailySignWindow);
constexpr int32_t kThirtySign = static_cast<int32_t>(EventWindowName::EventThirtySignWindow);
constexpr int32_t kReportThirtySign = 10201;
constexpr int32_t kReportDrawNew = 10202;
constexpr int32_t kReportHomePage = 10200;
constexpr int32_t kClick = 1;

// Gives the day of the month by the server's clock, not the device's: 23:59 on the 15th gives 15
// and a minute later 16. It is only compared for being different from lastDay.
int32_t ServerDay() {
  const auto day = std::chrono::floor<std::chrono::days>(TimeHelper::GetServerDateTime());
  return static_cast<int32_t>(static_cast<unsigned>(std::chrono::year_month_day{day}.day()));
}

int32_t Language() {
  return static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
}

// The manager is looked up once in OnAwake and may be null; the report is then skipped.
void Report(HallMsgMgr* hall, int32_t id) {
  if (hall) hall->ReportEvent(id, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// A template without this child, or a child without a text component, is passed over silently, so
// the tab still works without that label.
void SetText(engine::GameObject* tab, const char* child, const std::string& value) {
  engine::Transform* t = tab->transform()->Find(child);
  if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

}  // namespace

// Has to run before the window uses the component's fields. The click handler holds a plain
// pointer, so the window must outlive the button's listener.
void EventRootWindowDataComponent::GeneratorListener(EventRootWindow* window) {
  barScrollbar = Bound<engine::ScrollRect>("barScrollbar");
  TogParTrans = BoundTransform("TogParTrans");
  CloseButton = Bound<engine::Button>("CloseButton");
  TipsObj = BoundObject("TipsObj");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
}

void EventRootWindow::OnAwake() {
  mDisableAnim = true;
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventRootWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
      // Select turns a toggle off and on again to raise a fresh change, so the group has to accept
      // a moment with no toggle on.
      if (engine::Transform* parent = d->TogParTrans.Get())
        if (auto* group = parent->gameObject()->GetComponent<engine::ToggleGroup>()) group->SetAllowSwitchOff(true);
    } else {
      Debuger::Error("EventRootWindow: the template has no EventRootWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  // Each of these lookups can come back null, so later uses check first. Delayed and deferred work
  // looks the logic controller up again instead of relying on this pointer.
  logicCtrl = FindEventRootLogic();
  dataMgr = FindEventRootData();
  hallMsgMgr = dynamic_cast<HallMsgMgr*>(World::FindMsg("HallMsgMgr"));
}

void EventRootWindow::OnShow() {
  WindowBase::OnShow();
  UIManager& ui = UIManager::Instance();
  for (const char* name : {"LudoSelectWindow", "ModeSelectWindow", "SelectWindow"}) {
    WindowBase* w = ui.GetWindw(name);
    if (w && w->Visible) ui.HideWindow(name);
  }
  // Guards against registering twice when the window is shown again without a hide in between; a
  // double registration would handle each event twice.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::InitActivityView, this, &EventRootWindow::OnInitActivityView);
    UIEventControl::AddListener(UIEventEnum::ShowEventWindow, this, &EventRootWindow::OnShowEventWindowEvent);
    listening_ = true;
  }
  // 0 means that no page is open, so the first tab chosen has no earlier page to hide.
  currentWindow = 0;
  if (auto* d = data_.Get())
    if (engine::ScrollRect* scroll = d->barScrollbar.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  lastDay = ServerDay();
  // The window can be gone before the delay ends. The callback therefore captures only the life
  // token, not the window, and gives up once the token has expired.
  auto life = LifeToken();
  TimerManager::DelayCall(WindowObject.Get(), kListDelay, [life] {
    if (life.expired()) return;
    if (auto* logic = FindEventRootLogic()) logic->SendActivityListRequest();
  });
  // Lets every opening request its page data afresh. It must come before InitEventRootList, which
  // may select a tab and send a request at once.
  requestedWindows.clear();
  InitEventRootList();
  if (dataMgr) dataMgr->isLogOut = false;
}

void EventRootWindow::OnInitActivityView(const std::any&) { InitEventRootList(); }

// any_cast matches the exact type only, so the number and the enum need separate attempts. An
// argument of any other type is ignored.
void EventRootWindow::OnShowEventWindowEvent(const std::any& arg) {
  if (const auto* kind = std::any_cast<int32_t>(&arg)) OnShowEventWindow(*kind);
  else if (const auto* name = std::any_cast<EventWindowName>(&arg)) OnShowEventWindow(static_cast<int32_t>(*name));
}

bool EventRootWindow::IsHtml(int32_t kind) const {
  return std::find(htmlKinds.begin(), htmlKinds.end(), kind) != htmlKinds.end();
}

// The pointer leads into the data manager's list and is good only until that list changes, so
// OnTabChanged copies the entry instead of keeping the pointer.
const ActivityListInfo* EventRootWindow::InfoOf(int64_t id) const {
  if (!dataMgr || !dataMgr->activityListInfo) return nullptr;
  for (const auto& a : *dataMgr->activityListInfo)
    if (a.id == id) return &a;
  return nullptr;
}

// Both labels take the first text in the current language. Without one the title stays empty, and
// there is no fallback to another language.
void EventRootWindow::SetTabTexts(engine::GameObject* tab, const ActivityListInfo& info) {
  std::string title;
  const int32_t language = Language();
  for (const auto& d : info.displayName)
    if (d.languageId == language) {
      title = d.content;
      break;
    }
  SetText(tab, "name", VantHelper::HandleTextMiddleShow(title, 16, 4, 1.2f));
  SetText(tab, "nameBig", VantHelper::HandleTextMiddleShow(title, 13, 1, 1.2f));
}

// Builds a new tab and records it in tabs under the activity's id. Null means that nothing was
// recorded, either because the tab parent is missing or because the template did not load. The
// caller attaches the toggle's listener afterwards.
engine::GameObject* EventRootWindow::MakeTab(const ActivityListInfo& info) {
  EventRootWindowDataComponent* d = data_.Get();
  engine::Transform* parent = d ? d->TogParTrans.Get() : nullptr;
  if (!parent) return nullptr;
  const bool html = IsHtml(info.typeId);
  const std::string path = std::string(kTabTemplateRoot) + (html ? "html" : "local");
  engine::GameObject* tab = AssetsManager::Instance().InstansObj(path, parent, true, true, false);
  if (!tab) {
    Debuger::Error("EventRootWindow: the tab template {0} does not load; activity {1} gets no tab", path, info.id);
    return nullptr;
  }
  // Web activities have a red dot each, the others share one per kind. With id 4711 and kind 2 the
  // tag is "4711" for a web activity and "2" otherwise.
  if (auto* dot = tab->GetComponentInChildren<RedDotItem>(true))
    dot->tag = html ? std::to_string(info.id) : std::to_string(info.typeId);
  tab->SetName(std::to_string(info.id));
  tab->transform()->SetAsLastSibling();
  // Only the first canvas below the tab itself is raised. Its 601 lies between the 600 and 602
  // that SetSorting gives the window and the close button while the notice page is chosen.
  if (info.typeId == kNotice)
    for (engine::Canvas* c : tab->GetComponentsInChildren<engine::Canvas>(true))
      if (c->gameObject() != tab) {
        c->overrideSorting = true;
        c->sortingOrder = 601;
        break;
      }
  auto* image = tab->GetComponent<engine::Image>();
  if (std::find(downloadedTabKinds.begin(), downloadedTabKinds.end(), info.typeId) != downloadedTabKinds.end()) {
    if (!HeadManager::IsWebAddress(info.tabBackground)) {
      Debuger::Warn("EventRootWindow: the tab picture of activity {0} is not an http or https address; not loaded",
                    info.id);
    } else {
      // The download may finish after the tab has been destroyed, so the callback holds the image
      // weakly and does nothing when the image is gone or no texture came.
      engine::Weak<engine::Image> weak(image);
      PictureManager::Instance().LoadPictureAsync(info.tabBackground, nullptr,
                                                  [weak](PictureManager::Texture texture, bool) {
                                                    engine::Image* img = weak.Get();
                                                    if (!img || !texture) return;
                                                    const engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                                                                             static_cast<float>(texture->height()));
                                                    img->SetSprite(engine::Sprite::Create(texture, whole, {0.5f, 0.5f}));
                                                  });
    }
  } else if (image) {
    SetAtlasSprite(kAtlas, std::to_string(info.typeId), image);
  }
  SetTabTexts(tab, info);
  auto* toggle = tab->GetComponent<engine::Toggle>();
  // Filled from the child named "other" only when the template has not set it. OnTabChanged shows
  // this object while the tab is off.
  if (auto* dtoggle = dynamic_cast<DToggle*>(toggle); dtoggle && !dtoggle->other.Get())
    if (engine::Transform* other = tab->transform()->Find("other")) dtoggle->other = other->gameObject();
  // The toggle joins the group before InitEventRootList attaches its listener, so a change caused
  // by joining does not reach OnTabChanged.
  if (toggle)
    if (auto* group = parent->gameObject()->GetComponent<engine::ToggleGroup>()) toggle->SetGroup(group);
  tabs[info.id] = EventTab{info.typeId, toggle};
  return tab;
}

// Brings the tab column in line with the activity list and then selects a tab. It runs at opening
// and again on each InitActivityView event, so it has to cope with tabs that already exist.
// Without a list the column is left as it is.
void EventRootWindow::InitEventRootList() {
  if (!dataMgr || !dataMgr->activityListInfo) return;
  clickSoundOn = true;
  tabOrder.clear();
  for (const ActivityListInfo& info : *dataMgr->activityListInfo) {
    auto it = tabs.find(info.id);
    engine::Toggle* toggle = nullptr;
    // An entry can outlast its toggle, so a dead one counts as missing and its tab is made anew.
    if (it != tabs.end() && it->second.toggle.Get()) {
      toggle = it->second.toggle.Get();
      engine::GameObject* tab = toggle->gameObject();
      SetTabTexts(tab, info);
      tab->SetActive(true);
      // Every reused or new tab is moved to the end in its turn, which leaves the column in the
      // order of the list.
      tab->transform()->SetAsLastSibling();
    } else {
      // A skipped kind also stays out of tabOrder, so Select cannot choose it and it takes no part
      // in the scroll position.
      if (!IsEventWindowName(info.typeId) || info.typeId == 0) continue;
      engine::GameObject* tab = MakeTab(info);
      if (!tab) continue;
      toggle = tabs[info.id].toggle.Get();
    }
    if (toggle) {
      const int64_t id = info.id;
      // A reused toggle still carries the listener of the previous run; without the removal one
      // tap would call OnTabChanged several times.
      toggle->onValueChanged.RemoveAllListeners();
      toggle->onValueChanged.AddListener([this, id](bool isOn) { OnTabChanged(id, isOn); });
    }
    tabOrder.push_back(info.id);
  }
  // Silences the selection that Select makes in code. Sound comes back after the delay, when
  // changes are expected to come from taps.
  clickSoundOn = false;
  auto life = LifeToken();
  TimerManager::DelayCall(WindowObject.Get(), kSoundDelay, [this, life] {
    if (!life.expired()) clickSoundOn = true;
  });
  // Tabs of activities that left the list are hidden, not destroyed, so they can be reused if the
  // activity returns.
  for (auto& [id, tab] : tabs)
    if (std::find(tabOrder.begin(), tabOrder.end(), id) == tabOrder.end())
      if (engine::Toggle* t = tab.toggle.Get()) t->gameObject()->SetActive(false);
  Select();
}

// Prefers the first tab of the kind named by dataMgr->showWindow and falls back to the first tab
// when that is 0 or no live tab has the kind. The data manager is used unchecked because
// InitEventRootList, which calls this, has already verified it and its list.
void EventRootWindow::Select() {
  if (tabOrder.empty()) return;
  if (dataMgr->showWindow == kDailySign) {
    const bool hasSign = std::any_of(dataMgr->activityListInfo->begin(), dataMgr->activityListInfo->end(),
                                     [](const ActivityListInfo& a) { return a.typeId == kDailySign; });
    // A wish for the daily sign page turns into the thirty day one when no daily sign activity is
    // running. The change is stored, so it also holds for later selections.
    if (!hasSign) dataMgr->showWindow = kThirtySign;
  }
  if (dataMgr->showWindow != 0) {
    for (size_t i = 0; i < tabOrder.size(); ++i) {
      const EventTab& tab = tabs[tabOrder[i]];
      engine::Toggle* toggle = tab.toggle.Get();
      if (tab.type != dataMgr->showWindow || !toggle) continue;
      // A toggle that is already on while another page is current has to go off first, so that
      // turning it on counts as a change and opens its page.
      if (toggle->isOn() && currentWindow != 0 && currentWindow != tab.type) toggle->SetIsOn(false);
      toggle->SetIsOn(true);
      EventRootWindowDataComponent* d = data_.Get();
      // Tabs may just have been added, so the layout is rebuilt first; otherwise the scroll
      // position would apply to the old column height.
      if (engine::Transform* parent = d ? d->TogParTrans.Get() : nullptr)
        if (auto* rt = parent->gameObject()->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
      const float count = static_cast<float>(tabOrder.size());
      // 1 is the top and 0 the bottom. With five tabs the second one (i = 1) gives 1 - 2/5 = 0.6
      // and the last gives 0.
      const float position = std::clamp(1.0f - static_cast<float>(i + 1) / count, 0.0f, 1.0f);
      if (engine::ScrollRect* scroll = d ? d->barScrollbar.Get() : nullptr) scroll->SetVerticalNormalizedPosition(position);
      return;
    }
  }
  if (engine::Toggle* first = tabs[tabOrder.front()].toggle.Get()) {
    if (first->isOn()) first->SetIsOn(false);
    first->SetIsOn(true);
  }
}

// Called for the tab that goes off as well as for the one that goes on; the first only gets its
// "other" object shown again.
void EventRootWindow::OnTabChanged(int64_t id, bool isOn) {
  auto it = tabs.find(id);
  if (it == tabs.end()) return;
  engine::Toggle* toggle = it->second.toggle.Get();
  if (auto* dtoggle = dynamic_cast<DToggle*>(toggle))
    if (engine::GameObject* other = dtoggle->other.Get()) other->SetActive(!isOn);
  if (!isOn) return;
  const int32_t kind = it->second.type;
  // Turning the current activity's tab on again, as a list refresh can do, neither reopens the
  // page nor plays the sound, but a web activity is still marked as seen.
  if (!currentInfo || currentInfo->id != id) {
    const ActivityListInfo* info = InfoOf(id);
    if (!info) return;
    currentInfo = *info;
    // Two activities of the same kind share one page window, so it is hidden only when the kind
    // changes.
    if (currentWindow != 0 && currentWindow != kind) {
      const char* name = EventWindowClassName(currentWindow);
      if (*name) UIManager::Instance().HideWindow(name);
    }
    // Must be set before OnShowEventWindow, which opens a page only if its kind equals
    // currentWindow.
    currentWindow = kind;
    if (clickSoundOn) PlayClickSound(true);
    OnShowEventWindow(kind);
  }
  if (IsHtml(kind)) MarkHtmlEventSeen(id);
}

// The close button stays two levels above the window, leaving the level between them for the
// raised canvas of the notice tab.
void EventRootWindow::SetSorting(int32_t kind) {
  const bool notice = kind == kNotice;
  if (engine::Canvas* canvas = Canvas.Get()) canvas->sortingOrder = notice ? 600 : 100;
  EventRootWindowDataComponent* d = data_.Get();
  if (engine::Button* close = d ? d->CloseButton.Get() : nullptr)
    if (auto* c = close->gameObject()->GetComponent<engine::Canvas>()) {
      c->overrideSorting = true;
      c->sortingOrder = notice ? 602 : 102;
    }
}

void EventRootWindow::OnShowEventWindow(int32_t kind) {
  const int32_t day = ServerDay();
  // The day's data is dropped before any DataPresent check below, so yesterday's sign, task or
  // seven day data is not taken for today's.
  if (day != lastDay) {
    lastDay = day;
    Debuger::Log("EventRootWindow: the server day changed; the day's event data is dropped");
    EventRootHooks::dropDailySignDay();
    EventRootHooks::dropDailyTaskDay();
    EventRootHooks::dropSevenDayDay();
  }
  // Follows the chosen page, not the kind passed in, because an event may name a page that is not
  // the current one.
  SetSorting(currentWindow);
  // Three outcomes: data present for another page does nothing; data present for the current page
  // shows it and may refresh it; absent data is only requested. For example, a tap on kind 2
  // without data sends the request and opens nothing. A later ShowEventWindow event with 2 finds
  // the data, opens the page and sends no second request unless the kind is in
  // alwaysRequestWindows.
  const auto detail = [&](std::function<void(EventRootLogicCtrl&)> request) {
    const bool present = EventRootHooks::DataPresent(kind);
    if (present && kind != currentWindow) return;
    if (present) ShowEventChildWindow(kind);
    RequestEventDataOnce(kind, [request] {
      if (auto* l = FindEventRootLogic()) request(*l);
    });
  };
  switch (static_cast<EventWindowName>(kind)) {
    case EventWindowName::EventDailySignWindow: detail([](EventRootLogicCtrl& l) { l.SendSignListInfoRequest(); }); break;
    case EventWindowName::EventDailyTaskWindow: detail([](EventRootLogicCtrl& l) { l.DailyTaskDetailRequest(); }); break;
    case EventWindowName::EventSevenDayWindow: detail([](EventRootLogicCtrl& l) { l.SevenDayDetailRequest(); }); break;
    case EventWindowName::EventLevelRewardWindow: detail([](EventRootLogicCtrl& l) { l.LevelRewardDetailRequest(); }); break;
    case EventWindowName::EventSevenRewardWindow: detail([](EventRootLogicCtrl& l) { l.SevenRewardDetailRequest(); }); break;
    case EventWindowName::EventThirtySignWindow:
      // Asked before detail runs, so the report goes out only while the data is still absent and
      // not again when the page is shown with it.
      if (!EventRootHooks::DataPresent(kind)) Report(hallMsgMgr, kReportThirtySign);
      detail([](EventRootLogicCtrl& l) { l.SendThirtySignListInfoRequest(); });
      break;
    case EventWindowName::EventDrawNewWindow:
      Report(hallMsgMgr, kReportDrawNew);
      detail([](EventRootLogicCtrl& l) { l.SendDrawNewRequest(); });
      break;
    case EventWindowName::EventNoticeWindow:
    case EventWindowName::EventOperationsIntroduceWindow:
    case EventWindowName::EventGameTaskWindow:
    case EventWindowName::EventFBHomePageWindow:
      // These pages open without a data request and take what they need from currentInfo, so they
      // make sense only for the current tab.
      if (kind != currentWindow) break;
      if (kind == static_cast<int32_t>(EventWindowName::EventFBHomePageWindow)) Report(hallMsgMgr, kReportHomePage);
      // The page is null when its class is not registered. The casts pick the two page types that
      // take content from the activity; the others open as they are.
      if (WindowBase* page = PopUpEventChildWindow(EventWindowClassName(kind)); page && currentInfo) {
        if (auto* notice = dynamic_cast<EventNoticeWindow*>(page)) notice->ShowNotice(currentInfo->webUrl, currentInfo->id);
        if (auto* intro = dynamic_cast<EventOperationsIntroduceWindow*>(page))
          intro->InitPage(currentInfo->imageUrl, currentInfo->endTime);
      }
      break;
    case EventWindowName::EventDiscountIntroduceWindow:
      if (kind == currentWindow) Debuger::Warn("EventRootWindow: the discount introduce page is not part of the client");
      break;
    default:
      break;
  }
}

// Drops a show that follows the last one of the same kind within kShowInterval. A dropped call
// does not renew the time, so a run of quick calls cannot hold the page back indefinitely.
void EventRootWindow::ShowEventChildWindow(int32_t kind) {
  const float now = engine::Time::realtimeSinceStartup();
  auto it = lastShowTime.find(kind);
  if (it != lastShowTime.end() && now - it->second < kShowInterval) return;
  lastShowTime[kind] = now;
  const char* name = EventWindowClassName(kind);
  if (*name) UIManager::Instance().VisibleWindow(name);
}

// Checks the registry first, so a kind without a registered page ends in a warning and null, which
// the caller has to handle.
WindowBase* EventRootWindow::PopUpEventChildWindow(const std::string& windowName) {
  if (!Trelm::UIFramwork::WindowRegistry::IsRegistered(windowName)) {
    Debuger::Warn("EventRootWindow: the page {0} is not part of the client; nothing opened", windowName);
    return nullptr;
  }
  WindowBase* window = UIManager::Instance().VisibleWindow(windowName);
  SetMaskVisible(true);
  return window;
}

// The kind is noted before the request runs, so a nested call for the same kind finds it and
// stops. Kinds in alwaysRequestWindows are not noted and go out each time.
void EventRootWindow::RequestEventDataOnce(int32_t kind, const std::function<void()>& request) {
  if (std::find(requestedWindows.begin(), requestedWindows.end(), kind) != requestedWindows.end()) return;
  if (std::find(alwaysRequestWindows.begin(), alwaysRequestWindows.end(), kind) == alwaysRequestWindows.end())
    requestedWindows.push_back(kind);
  request();
}

void EventRootWindow::MarkHtmlEventSeen(int64_t id) {
  // The seen ids are stored per user; without a user id nothing is stored. The refresh comes after
  // the store so that it can take the new id into account.
  if (auto uid = RedDotKeys::UserId()) RedDotKeys::AddToIdArray(RedDotKeys::EventHtmlRedPoint(*uid), id);
  RedDotManager::Instance().RefreshRedDot(RedDotType::EventHtmlBase);
}

void EventRootWindow::OnCloseClick() { Hide(); }

void EventRootWindow::OnHide() {
  WindowBase::OnHide();
  // Undoes the registration made in OnShow; the flag keeps OnDestroy from removing the listeners a
  // second time.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::InitActivityView, this, &EventRootWindow::OnInitActivityView);
    UIEventControl::RemoveListener(UIEventEnum::ShowEventWindow, this, &EventRootWindow::OnShowEventWindowEvent);
    listening_ = false;
  }
  // Without this, choosing the same activity at the next opening would look like no change and its
  // page would stay closed.
  currentInfo.reset();
  // Lets a page show at once when the window is reopened within kShowInterval.
  lastShowTime.clear();
  for (auto& [id, tab] : tabs)
    if (engine::Toggle* t = tab.toggle.Get()) {
      // Switched off without notice, so that OnTabChanged does not run during closing. The tabs
      // stay hidden until InitEventRootList activates those still in the list.
      t->SetIsOnWithoutNotify(false);
      t->gameObject()->SetActive(false);
    }
  UIManager& ui = UIManager::Instance();
  for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14}) {
    WindowBase* w = ui.GetWindw(EventWindowClassName(kind));
    if (w && w->Visible) ui.HideWindow(w);
  }
  // After a logout neither the activity list nor the currency is requested. OnShow clears the flag
  // again.
  if (dataMgr && !dataMgr->isLogOut) {
    if (auto* logic = FindEventRootLogic()) logic->SendActivityListRequest();
    if (auto* user = dynamic_cast<UserMsgMgr*>(World::FindMsg("UserMsgMgr"))) user->SendRefershFlushCurrency();
  }
  WindowBase* intro = ui.GetWindw("OperationsIntroduceWindow");
  if (intro && intro->Visible) ui.HideWindow(intro);
  UIEventControl::Dispatch(UIEventEnum::EventNoticeDestroyWebView);
}

void EventRootWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Covers a window destroyed without having been hidden, whose listeners would otherwise still
  // point to it.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::InitActivityView, this, &EventRootWindow::OnInitActivityView);
    UIEventControl::RemoveListener(UIEventEnum::ShowEventWindow, this, &EventRootWindow::OnShowEventWindowEvent);
    listening_ = false;
  }
  tabs.clear();
}

// Has to run before the window is first opened, since it registers the window class, the layout
// component and the reader for the template's bindings.
void RegisterEventRootWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventRootWindow>();
  // The tab column grows with its tabs, so the list scrolls over exactly them.
  engine::ComponentRegistry::RegisterIfAbsent("ContentSizeFitter", [](const engine::ComponentSettings& s) {
    // Only the exact text "PreferredSize" switches an axis on; a missing member reads as empty
    // text and leaves that axis alone.
    const bool vertical = s.json().value("verticalFit", std::string()) == "PreferredSize";
    const bool horizontal = s.json().value("horizontalFit", std::string()) == "PreferredSize";
    // The settings are read once and only the two flags are captured by value, so the setup does
    // not depend on the settings object when it is applied to a game object.
    return engine::ComponentSetup([vertical, horizontal](engine::GameObject& go) {
      auto* fitter = go.AddComponent<engine::ContentSizeFitter>();
      if (!fitter) return;
      if (vertical) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
      if (horizontal) fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    });
  });
  Trelm::UIFramwork::RegisterBindingReader<EventRootWindowDataComponent>("EventRootWindowDataComponent");
}

}  // namespace Game::Hall
