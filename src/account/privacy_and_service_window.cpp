/*
 * Shows the privacy policy or the terms of service in a web view that stays transparent until a
 * page of the requested site has loaded. OnShow sets the alpha to 0, ShowPage picks the title and
 * address and starts the load, and OnPageFinished fades the view in. loading_ lets one matching
 * finish through for each ShowPage call, and closing_ lets the closing steps in OnHide run once
 * for each OnShow.
 */
#include "account/privacy_and_service_window.h"

#include <vector>

#include "core/timer_manager.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "ui/framework/ui_manager.h"

namespace {

std::vector<std::string> SplitAtDots(const std::string& text) {
  // Starts with one empty part, so back() is valid from the first character. "a..b" gives "a", ""
  // and "b", and empty text gives one empty part.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

void PrivacyAndServiceWindowDataComponent::GeneratorListener(PrivacyAndServiceWindow* window) {
  CloseWebPageButton = Bound<engine::Button>("CloseWebPageButton");
  if (engine::Transform* t = BoundTransform("titlePolicyObj")) titlePolicyObj = t->gameObject();
  if (engine::Transform* t = BoundTransform("titleServiceObj")) titleServiceObj = t->gameObject();
  webView = Bound<platform::WebView>("webView");
  window->AddButtonClickListener(CloseWebPageButton.Get(), [window] { window->OnCloseButtonClick(); });
}

platform::WebView* PrivacyAndServiceWindow::View() const {
  PrivacyAndServiceWindowDataComponent* data = mDataComponent.Get();
  return data ? data->webView.Get() : nullptr;
}

void PrivacyAndServiceWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<PrivacyAndServiceWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  mDisableAnim = true;
  WindowBase::OnAwake();
  if (platform::WebView* view = View()) {
    view->SetBouncesEnabled(false);
    view->SetBackButtonEnabled(false);
    view->SetShowToolbar(false);
    view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
    // OnDestroy removes this with an equal delegate, so object and method must stay the same in
    // both places.
    view->OnPageFinished += engine::Delegate<void(int, const std::string&)>(this, &PrivacyAndServiceWindow::OnPageFinished);
  }
}

void PrivacyAndServiceWindow::OnShow() {
  WindowBase::OnShow();
  closing_ = false;
  if (platform::WebView* view = View()) view->SetAlpha(0);
}

void PrivacyAndServiceWindow::ShowPage(int page) {
  PrivacyAndServiceWindowDataComponent* data = mDataComponent.Get();
  // Page 1 is the privacy policy; any other number shows the terms of service.
  const bool policy = page == 1;
  if (data) {
    if (engine::GameObject* o = data->titlePolicyObj.Get()) o->SetActive(policy);
    if (engine::GameObject* o = data->titleServiceObj.Get()) o->SetActive(!policy);
  }
  url_ = policy ? URLDefine::PrivacyPolicyUrl() : URLDefine::TermsOfServiceUrl();
  // Set before Load, so that a finish reported during the call is not ignored.
  loading_ = true;
  if (platform::WebView* view = View()) view->Load(url_);
}

void PrivacyAndServiceWindow::OnPageFinished(int, const std::string& url) {
  if (!loading_) return;
  // For a finished address of the form "x.site.y/z" the parts are "x", "site" and "y/z", so "site"
  // has to occur in url_. A mismatch leaves loading_ set, and a later finish can still match.
  const std::vector<std::string> parts = SplitAtDots(url);
  // The finished page belongs to the site asked for only when the stored address holds its
  // second part (the site's name between the first two dots).
  if (parts.size() <= 1 || url_.find(parts[1]) == std::string::npos) return;
  loading_ = false;
  platform::WebView* view = View();
  if (!view) return;
  view->Show(true, platform::WebView::Edge::None, kFadeSeconds);
  // The view may be destroyed during the delay, so the callback holds it weakly and checks it
  // again.
  engine::Weak<platform::WebView> weak(view);
  TimerManager::DelayCall(WindowObject.Get(), kAlphaDelaySeconds, [weak] {
    if (platform::WebView* v = weak.Get()) v->SetAlpha(1);
  });
}

void PrivacyAndServiceWindow::OnCloseButtonClick() {
  // Cleared first, so a page that finishes after the close cannot show the view again.
  loading_ = false;
  url_.clear();
  if (platform::WebView* view = View()) {
    view->CleanCache();
    view->Hide(true, platform::WebView::Edge::None, kFadeSeconds);
  }
  Trelm::UIFramwork::UIManager::Instance().HideWindow(this);
}

void PrivacyAndServiceWindow::OnHide() {
  WindowBase::OnHide();
  if (closing_) return;
  // Set before CloseWindow, so that a further OnHide caused by it returns at the check above.
  closing_ = true;
  if (platform::WebView* view = View()) view->Hide(true, platform::WebView::Edge::None, kFadeSeconds);
  CloseWindow(false);
}

void PrivacyAndServiceWindow::OnDestroy() {
  // Removed before the window goes away, because the view would otherwise keep a delegate to a
  // destroyed object.
  if (platform::WebView* view = View())
    view->OnPageFinished -= engine::Delegate<void(int, const std::string&)>(this, &PrivacyAndServiceWindow::OnPageFinished);
  WindowBase::OnDestroy();
}
