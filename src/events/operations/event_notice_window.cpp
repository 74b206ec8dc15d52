/*
 * Shows notices as web pages, keeping one view per address in a map. ShowNotice builds the
 * address, and OpenPage hides the other views, then shows a kept view again or has MakeView create
 * one. A new view stays transparent until OnPageFinished sees that it is still the wanted page.
 * Hiding the window keeps the map for reuse; the destroy event clears it and closes the window.
 */
#include "events/operations/event_notice_window.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/net/url.h"
#include "engine/transform.h"
#include "events/operations/page_address.h"
#include "platform/web_view.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {


void EventNoticeWindowDataComponent::GeneratorListener() {
  viewPosRectTrans = Bound<engine::RectTransform>("viewPosRectTrans");
  viewRootTrans = BoundTransform("viewRootTrans");
}

// Dots in the version become the letter d, so 1.2.10 is sent as 1d2d10.
std::string EventNoticeWindow::NoticeAddress(const std::string& url) {
  std::string version = AppConfig::Instance().appVersion;
  std::replace(version.begin(), version.end(), '.', 'd');
  return AppendQuery(url, {{"lang", std::to_string(CurrentLanguageOrDefault())}, {"version", version}});
}

void EventNoticeWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventNoticeWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener();
    } else {
      Debuger::Error("EventNoticeWindow: the template has no EventNoticeWindowDataComponent");
    }
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
  // Listened to from awake until destroy, not only while shown, because views outlive a hide and
  // the event must still reach a hidden window.
  UIEventControl::AddListener(UIEventEnum::EventNoticeDestroyWebView, this, &EventNoticeWindow::OnDestroyWebView);
  listeningDestroy_ = true;
}

void EventNoticeWindow::OnShow() {
  WindowBase::OnShow();
  // The flag keeps a repeated show from adding the listener twice, and tells OnHide and OnDestroy
  // whether there is one to remove.
  if (!listeningTip_) {
    UIEventControl::AddListener(UIEventEnum::AddFriendTip, this, &EventNoticeWindow::OnAddFriendTip);
    listeningTip_ = true;
  }
  currentUrl.clear();
}

void EventNoticeWindow::ShowNotice(const std::string& url, int64_t id) {
  const std::string address = NoticeAddress(url);
  currentUrl = address;
  OpenPage(address, id);
}

platform::WebView* EventNoticeWindow::MakeView(int64_t id) {
  EventNoticeWindowDataComponent* d = data_.Get();
  engine::Transform* parent = d ? d->viewRootTrans.Get() : nullptr;
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(kWebViewTemplate, parent, true, true, false);
  platform::WebView* view = obj ? obj->GetComponentInChildren<platform::WebView>(true) : nullptr;
  if (!view) {
    Debuger::Error("EventNoticeWindow: the web view template {0} does not load; notice {1} is not shown",
                   kWebViewTemplate, id);
    // The template loaded but holds no WebView, so the instance is destroyed instead of being left
    // under the parent.
    if (obj) engine::Object::Destroy(obj);
    return nullptr;
  }
  obj->SetName(std::to_string(id));
  // Invisible until OnPageFinished raises the alpha, so a half-loaded page is not seen.
  view->SetAlpha(0);
  view->SetReferenceRectTransform(d ? d->viewPosRectTrans.Get() : nullptr);
  view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
  view->SetBackButtonEnabled(false);
  view->SetBouncesEnabled(false);
  view->SetShowToolbar(false);
  view->OnMessageReceived += [](platform::WebView* v, const platform::WebViewMessage& message) {
    WebViewTool::Instance().HandleWebMessage(v, message);
  };
  // The callback can fire late: the token covers the loss of the window, the weak handle the loss
  // of the view.
  engine::Weak<platform::WebView> weak(view);
  view->OnPageFinished += [this, weak, life = LifeToken()](int status, const std::string& url) {
    if (!life.expired()) OnPageFinished(weak.Get(), status, url);
  };
  view->OnShouldClose = [](platform::WebView* v) { return WebViewTool::Instance().OnWebViewShouldClose(v); };
  return view;
}

// Hides the other pages first, so that at most the requested one is visible whichever path
// follows.
void EventNoticeWindow::OpenPage(const std::string& address, int64_t id) {
  for (auto& [key, page] : pages) {
    if (key == address) continue;
    if (platform::WebView* v = page.webView.Get()) {
      v->SetAlpha(0);
      v->Hide(false, platform::WebView::Edge::None, 0);
    }
  }
  auto it = pages.find(address);
  if (it != pages.end()) {
    if (platform::WebView* v = it->second.webView.Get()) {
      // A kept view is not loaded again, so the page itself is told to refresh, and the scroll
      // position goes back to the top.
      WebViewTool::Instance().SendDataToHtml(v, PageFunction::ReFreshPage);
      v->Show(false, platform::WebView::Edge::None, 0);
      v->SetAlpha(1);
      v->ScrollTo(0, 0, false);
      currentView = v;
      return;
    }
    // Its view went with an earlier close: made again below.
    pages.erase(it);
  }
  platform::WebView* view = MakeView(id);
  if (!view) return;
  // Load returns the url that OnPageFinished is compared with, and it may differ in form from the
  // address. The map key stays the address, so that the next request for the same notice finds the
  // view.
  currentUrl = view->Load(address);
  pages[address] = NoticePage{engine::Weak<platform::WebView>(view), id};
  currentView = view;
}

void EventNoticeWindow::OnPageFinished(platform::WebView* view, int, const std::string& url) {
  // A page that finishes after another was opened, or after a hide cleared currentUrl, must not
  // come up over what is shown now.
  if (!view || url != currentUrl) return;
  WebViewTool::Instance().SendDataToHtml(view, PageFunction::ReFreshPage);
  view->Show(false, platform::WebView::Edge::None, 0);
  view->SetAlpha(1);
}

void EventNoticeWindow::OnAddFriendTip(const std::any& arg) {
  // Matches only a payload stored as std::string; a string literal put into the std::any would
  // give null here.
  const std::string* text = std::any_cast<std::string>(&arg);
  if (!text) {
    Debuger::Warn("EventNoticeWindow: AddFriendTip came without a text");
    return;
  }
  // The bridge writes the argument itself, so the text reaches the page only as a string value.
  const nlohmann::json argument = {{"content", *text}};
  WebViewTool::Instance().SendDataToHtml(currentView.Get(), PageFunction::ShowToastTip, &argument);
}

void EventNoticeWindow::OnDestroyWebView(const std::any&) {
  // The entries are weak handles, so clearing the map destroys no view; it only forgets them
  // before the window closes.
  pages.clear();
  currentView = nullptr;
  CloseWindow(false);
}

void EventNoticeWindow::OnHide() {
  WindowBase::OnHide();
  if (listeningTip_) {
    UIEventControl::RemoveListener(UIEventEnum::AddFriendTip, this, &EventNoticeWindow::OnAddFriendTip);
    listeningTip_ = false;
  }
  currentUrl.clear();
  // Views are hidden but stay in the map, so a later show can reuse them without loading.
  for (auto& [key, page] : pages)
    if (platform::WebView* v = page.webView.Get()) {
      v->SetAlpha(0);
      v->Hide(false, platform::WebView::Edge::None, 0);
    }
}

void EventNoticeWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // The flags make this correct whether or not OnHide ran before.
  if (listeningTip_) {
    UIEventControl::RemoveListener(UIEventEnum::AddFriendTip, this, &EventNoticeWindow::OnAddFriendTip);
    listeningTip_ = false;
  }
  if (listeningDestroy_) {
    UIEventControl::RemoveListener(UIEventEnum::EventNoticeDestroyWebView, this, &EventNoticeWindow::OnDestroyWebView);
    listeningDestroy_ = false;
  }
  pages.clear();
}

void RegisterEventNoticeWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventNoticeWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventNoticeWindowDataComponent>("EventNoticeWindowDataComponent");
}

}  // namespace Game::Hall
