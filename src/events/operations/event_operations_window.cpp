/*
 * Runs two windows: one that loads an activity web page, and a picture tab whose button opens that
 * page. OpenOperationsPage brings up the page window and calls LoadPage, which builds the address,
 * starts loading and shows the view after a short delay. From OnShow on, a finished page and a
 * timeout compete: isWaitingPage tells the timeout whether it still matters, and isShowing tells a
 * late finish whether it may change the controls. Delayed calls are tied to engine objects, so
 * cancelling by object ends them.
 */
#include "events/operations/event_operations_window.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/helper_context.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/net/url.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "assets/files/picture_manager.h"
#include "events/operations/page_address.h"
#include "events/root/event_root_data_mgr.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/root/event_root_msg_mgr.h"
#include "platform/web_view.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/widgets/screen_adaptation.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIManager;

namespace {

void SetActive(const engine::Weak<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(on);
}
// A button is switched through its game object, so it disappears rather than just being disabled.
void SetActive(const engine::Weak<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(on);
}

// The shortest decimal text that reads back as the same float ("0", "24.5").
std::string FloatText(float value) {
  char buffer[32];
  // Without a precision argument to_chars writes the shortest round-trip form and ignores the
  // locale, so the decimal mark is a dot. 32 characters hold any float. The text is not
  // null-terminated, hence the end pointer below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Null when there is no root data manager or it holds no operations info. Callers fetch the
// pointer anew for each use and do not store it.
const OperationsAllInfo* CurrentOperations() {
  EventRootDataMgr* data = FindEventRootData();
  return data ? data->GetOperationsInfo(OperationsType::Operations) : nullptr;
}

void ReportActivityClick(Trelm::UIFramwork::WindowBase* window, int32_t eventId, int32_t activityId) {
  const std::map<std::string, std::string> extra{{"activityId", std::to_string(activityId)}};
  // The report type is CLICK for every id passed in, kShowReport included.
  window->ReportEvent(static_cast<ReportEventID>(eventId), ReportEventType::CLICK, &extra);
}

// ---- the page window ----

void EventOperationsWindowDataComponent::GeneratorListener(EventOperationsWindow* window) {
  webView = Bound<platform::WebView>("webView");
  loadingObj = BoundObject("loadingObj");
  closeButtonPro = Bound<engine::Button>("closeButtonPro");
  TipsObj = BoundObject("TipsObj");
  window->AddButtonClickListener(closeButtonPro.Get(), [window] { window->OnCloseClick(); });
}

// Looked up through weak handles on each call, so callers must expect null when the template lacks
// the component or the view is gone.
platform::WebView* EventOperationsWindow::View() const {
  EventOperationsWindowDataComponent* d = data_.Get();
  return d ? d->webView.Get() : nullptr;
}

void EventOperationsWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventOperationsWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventOperationsWindow: the template has no EventOperationsWindowDataComponent");
    }
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
  if (platform::WebView* view = View()) {
    view->SetBackButtonEnabled(false);
    view->SetBouncesEnabled(false);
    view->SetShowToolbar(false);
    view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
  }
}

void EventOperationsWindow::Subscribe(bool on) {
  platform::WebView* view = View();
  // Makes repeated calls harmless: OnHide and OnDestroy both unsubscribe, and only the first does
  // any work.
  if (on == listening_) return;
  listening_ = on;
  using MessageHandler = engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>;
  using FinishHandler = engine::Delegate<void(int, const std::string&)>;
  if (on) {
    UIEventControl::AddListener(UIEventEnum::AddFriendTip, this, &EventOperationsWindow::OnAddFriendTip);
    if (view) {
      view->OnMessageReceived += MessageHandler(this, &EventOperationsWindow::OnWebMessage);
      view->OnPageFinished += FinishHandler(this, &EventOperationsWindow::OnPageFinished);
    }
  } else {
    UIEventControl::RemoveListener(UIEventEnum::AddFriendTip, this, &EventOperationsWindow::OnAddFriendTip);
    if (view) {
      // Removal builds a new delegate, so it depends on delegates with the same object and method
      // comparing equal. A capturing lambda would have no such identity.
      view->OnMessageReceived -= MessageHandler(this, &EventOperationsWindow::OnWebMessage);
      view->OnPageFinished -= FinishHandler(this, &EventOperationsWindow::OnPageFinished);
    }
  }
}

void EventOperationsWindow::OnShow() {
  WindowBase::OnShow();
  Subscribe(true);
  if (platform::WebView* view = View()) view->SetAlpha(0);
  isShowing = true;
  // Set before the timer starts; OnPageFinished clears it, and TimeOut does nothing once it is
  // false.
  isWaitingPage = true;
  EventOperationsWindowDataComponent* d = data_.Get();
  if (!d) return;
  SetActive(d->loadingObj, true);
  // The close button stays hidden while a page loads and after it finishes, since a page closes
  // the window by its own message. Only TimeOut shows the button.
  SetActive(d->closeButtonPro, false);
  SetActive(d->TipsObj, false);
  // The wait is counted from the show, not from the load, so time spent before LoadPage counts
  // too.
  TimerManager::DelayCall(WindowObject.Get(), kTimeOutSeconds, [this, life = LifeToken()] {
    if (!life.expired()) TimeOut();
  });
  // Tied to the loading indicator: a finished page cancels it with the indicator's calls.
  TimerManager::DelayCall(d->loadingObj.Get(), kSlowTipSeconds,
                          [] { UIManager::Instance().MakeSpecifyToast("LoadH5Tips"); });
}

// The values are appended in a fixed order. With language 2, a bar height of 24.5 and friend 7, an
// operations page gets lang=2, barHeight=24.5, friendId=7 and then perhaps the token; other pages
// get no bar height and no friend, even if an id is passed.
std::string EventOperationsWindow::PageAddress(const std::string& url, bool operationsPage, int64_t friendId) {
  QueryValues values{{"lang", std::to_string(CurrentLanguageOrDefault())}};
  if (operationsPage) {
    values.emplace_back("barHeight", FloatText(AdaptationBangs::statusBarHeight));
    if (friendId != 0) values.emplace_back("friendId", std::to_string(friendId));
  }
  // MayCarryToken judges the url as given, before the values are added; for a url it refuses, the
  // token is left out altogether.
  if (MayCarryToken(url)) values.emplace_back("token", core::HelperContext::accountToken());
  return AppendQuery(url, values);
}

void EventOperationsWindow::LoadPage(const std::string& url, bool operationsPage, int64_t friendId) {
  // Kept for OnCloseClick, which reports the close only for an operations page.
  isOperationsPage = operationsPage;
  const std::string address = PageAddress(url, operationsPage, friendId);
  // The address without its query: the token travels there.
  Debuger::Log("EventOperationsWindow: loading {0}", engine::LoggableUrl(address));
  platform::WebView* view = View();
  if (!view) {
    Debuger::Error("EventOperationsWindow: no web view; the page {0} is not loaded", engine::LoggableUrl(address));
    return;
  }
  view->Load(address);
  // Loading starts at once, but the view is shown only after this delay. The alpha set below
  // undoes the zero from OnShow, so the fade starts from a view that can be seen.
  TimerManager::DelayCall(WindowObject.Get(), kOpenDelaySeconds, [this, life = LifeToken()] {
    if (!life.expired()) OpenUrl();
  });
  view->SetAlpha(1);
}

void EventOperationsWindow::OpenUrl() {
  if (platform::WebView* view = View())
    view->Show(true, platform::WebView::Edge::None, kFadeSeconds,
               [] { Debuger::Log("EventOperationsWindow: the page is shown"); });
}

void EventOperationsWindow::OnPageFinished(int statusCode, const std::string& url) {
  Debuger::Log("EventOperationsWindow: page finished ({0}) {1}", statusCode, engine::LoggableUrl(url));
  EventOperationsWindowDataComponent* d = data_.Get();
  if (!d) return;
  // Done before the isShowing test, so that a late page also ends the loading indicator.
  if (engine::GameObject* loading = d->loadingObj.Get()) {
    loading->SetActive(false);
    TimerManager::CancelTweens(loading);
  }
  // False after a timeout or a hide. The close button and tip put up by TimeOut then stay, because
  // the view was hidden and the player needs a way out.
  if (!isShowing) return;
  isWaitingPage = false;
  SetActive(d->closeButtonPro, false);
  SetActive(d->TipsObj, false);
}

void EventOperationsWindow::TimeOut() {
  if (!isWaitingPage) return;
  EventOperationsWindowDataComponent* d = data_.Get();
  if (d) SetActive(d->loadingObj, false);
  // From here on a late OnPageFinished leaves the controls alone.
  isShowing = false;
  if (platform::WebView* view = View()) view->Hide(false, platform::WebView::Edge::None, kHideSeconds);
  if (d) {
    SetActive(d->closeButtonPro, true);
    SetActive(d->TipsObj, true);
  }
}

void EventOperationsWindow::OnWebMessage(platform::WebView* view, const platform::WebViewMessage& message) {
  // The bridge sees every message first, since the close below may end this window.
  WebViewTool::Instance().HandleWebMessage(view, message);
  // Closing is accepted only from a page that FromServicePage confirms; the same message from
  // another page has no further effect here.
  if (message.Path != "CloseWindow" || !WebViewTool::FromServicePage(view, message)) return;
  UIManager& ui = UIManager::Instance();
  if (Trelm::UIFramwork::WindowBase* intro = ui.GetWindw("OperationsIntroduceWindow"); intro && intro->Visible)
    ui.HideWindow(intro);
  Hide();
}

void EventOperationsWindow::OnAddFriendTip(const std::any& arg) {
  const std::string* text = std::any_cast<std::string>(&arg);
  if (!text) {
    Debuger::Warn("EventOperationsWindow: AddFriendTip came without a text");
    return;
  }
  const nlohmann::json argument = {{"content", *text}};
  WebViewTool::Instance().SendDataToHtml(View(), PageFunction::ShowToastTip, &argument);
}

void EventOperationsWindow::OnCloseClick() {
  // Without held operations info there is no id to report, but the window still closes.
  if (isOperationsPage)
    if (const OperationsAllInfo* info = CurrentOperations()) ReportActivityClick(this, kCloseReport, info->id);
  Hide();
}

void EventOperationsWindow::OnHide() {
  WindowBase::OnHide();
  Subscribe(false);
  isShowing = false;
  if (EventOperationsWindowDataComponent* d = data_.Get()) SetActive(d->loadingObj, false);
  // Made on demand: hiding ends it (the destroy step hides once more, hence the guard).
  if (!closing_) {
    // Set before CloseWindow, because the second OnHide runs inside that call and would otherwise
    // start closing again.
    closing_ = true;
    CloseWindow(false);
  }
}

void EventOperationsWindow::OnDestroy() {
  WindowBase::OnDestroy();
  Subscribe(false);
  // Two cancels are needed: the slow-loading tip is tied to the indicator, while the timeout and
  // the delayed show are tied to the window object.
  if (EventOperationsWindowDataComponent* d = data_.Get()) TimerManager::CancelTweens(d->loadingObj.Get());
  TimerManager::CancelTweens(WindowObject.Get());
}

EventOperationsWindow* OpenOperationsPage(const std::string& url, bool operationsPage, int64_t friendId) {
  // The cast gives null both when no window comes back and when the name belongs to another class.
  auto* window = dynamic_cast<EventOperationsWindow*>(UIManager::Instance().VisibleWindow("EventOperationsWindow"));
  if (!window) {
    Debuger::Error("EventOperationsWindow does not open; the page {0} is not loaded", engine::LoggableUrl(url));
    return nullptr;
  }
  // Called once the window is up, because OnShow resets the alpha and the waiting flags, which
  // would undo a load started earlier.
  window->LoadPage(url, operationsPage, friendId);
  return window;
}

// ---- the picture tab ----

void EventOperationsIntroduceWindowDataComponent::GeneratorListener(EventOperationsIntroduceWindow* window) {
  eventContentRawImage = Bound<engine::RawImage>("eventContentRawImage");
  goButton = Bound<engine::Button>("goButton");
  TipsObj = BoundObject("TipsObj");
  window->AddButtonClickListener(goButton.Get(), [window] { window->OnGoClick(); });
}

void EventOperationsIntroduceWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventOperationsIntroduceWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventOperationsIntroduceWindow: the template has no EventOperationsIntroduceWindowDataComponent");
    }
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
}

// With info at hand the show is reported; otherwise the info is requested and this show goes
// unreported here.
void EventOperationsIntroduceWindow::OnShow() {
  WindowBase::OnShow();
  if (const OperationsAllInfo* info = CurrentOperations()) {
    ReportActivityClick(this, kShowReport, info->id);
  } else if (auto* logic = FindEventRootLogic()) {
    logic->OperationsRequest();
  }
}

void EventOperationsIntroduceWindow::InitPage(const std::vector<DailyTaskDescribe>& imageUrl, int64_t endTime) {
  EventOperationsIntroduceWindowDataComponent* d = data_.Get();
  if (!d) return;
  engine::RawImage* image = d->eventContentRawImage.Get();
  // Hidden until the new picture arrives, so that an earlier one is not shown in its place.
  if (image) image->gameObject()->SetActive(false);
  // Only a negative remainder counts as ended: -1 shows the tip and loads no picture, while 0
  // still loads it.
  if (TimeHelper::GetLeftTime(endTime) < 0) {
    SetActive(d->TipsObj, true);
    return;
  }
  SetActive(d->TipsObj, false);
  if (!image) return;
  // The load may finish after the image is destroyed, so the callback holds a weak handle, not the
  // pointer.
  engine::Weak<engine::RawImage> weak(image);
  PictureManager::Instance().LoadPictureAsync(EventRootLogicCtrl::SelectCurrentLanguage(imageUrl), image,
                                              [weak](PictureManager::Texture, bool) {
                                                if (engine::RawImage* i = weak.Get()) i->gameObject()->SetActive(true);
                                              });
}

void EventOperationsIntroduceWindow::OnGoClick() {
  const OperationsAllInfo* info = CurrentOperations();
  if (!info) return;
  ReportActivityClick(this, kGoReport, info->id);
  // Passing true adds the bar height to the address and makes the close button report; friend id 0
  // leaves the friend out.
  OpenOperationsPage(info->webUrl, true, 0);
}

void RegisterEventOperationsWindows() {
  Trelm::UIFramwork::WindowRegistry::Register<EventOperationsWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventOperationsWindowDataComponent>("EventOperationsWindowDataComponent");
  Trelm::UIFramwork::WindowRegistry::Register<EventOperationsIntroduceWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventOperationsIntroduceWindowDataComponent>(
      "EventOperationsIntroduceWindowDataComponent");
}

}  // namespace Game::Hall
