/*
 * Drives the FAQ page's web view from show to hide. OnAwake binds the parts and styles the view,
 * OnShow subscribes to it and loads the address from PageUrl, and OnPageFinished reveals the page
 * after a short delay. OnMessage handles what the page sends, and OnHide undoes the subscriptions.
 * The flag loaded_ ties these together: it is true from show to hide, and the delayed reveal reads
 * it to learn whether the window is still up.
 */
#include "hall/faq_window.h"

#include "core/localization.h"
#include "core/timer_manager.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/net/url.h"
#include "engine/ui/selectable.h"
#include "hall/feed_back.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {
constexpr const char* kConversationWindow = "LoginFeedBackWindow";
}

void FAQWindowDataComponent::GeneratorListener(FAQWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  if (engine::Transform* t = BoundTransform("MaoObj")) MaoObj = t->gameObject();
  webView = Bound<platform::WebView>("webView");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

// Null when the data component was not found or the view is gone, so callers test the result.
platform::WebView* FAQWindow::View() const {
  FAQWindowDataComponent* d = mDataComponent.Get();
  return d ? d->webView.Get() : nullptr;
}

// With true, 0 and "a b" the query reads "?redDotStatus=1&lang=2&filename=a%20b".
std::string FAQWindow::PageUrl(bool hasNewMsg, int language, const std::string& fileName) {
  return URLDefine::FaqUrl() + "?redDotStatus=" + (hasNewMsg ? "1" : "0") +
         "&lang=" + engine::PercentEncode(std::to_string(language == 0 ? 2 : language)) +
         "&filename=" + engine::PercentEncode(fileName);
}

void FAQWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<FAQWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  // View() goes through mDataComponent, so this has to come after the binding above.
  if (platform::WebView* view = View()) {
    view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
    view->SetBackButtonEnabled(false);
    view->SetBouncesEnabled(false);
    view->SetShowToolbar(false);
  }
}

void FAQWindow::OnShow() {
  WindowBase::OnShow();
  platform::WebView* view = View();
  if (view) {
    // Dropping earlier subscriptions first keeps a second show without a hide from handling every
    // event twice.
    Unsubscribe();
    view->OnMessageReceived += engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>(
        this, &FAQWindow::OnMessage);
    view->OnPageFinished += engine::Delegate<void(int, const std::string&)>(this, &FAQWindow::OnPageFinished);
  }
  // Set before the page has loaded: it marks the window as shown, not the page as finished.
  loaded_ = true;
  auto* data = World::FindData("FeedBackDataMgr") ? World::GetExitsDataCtrl<FeedBackDataMgr>() : nullptr;
  const int language = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // Without the data manager the page is told of no new message and gets an empty document name.
  const std::string url = PageUrl(data && data->HasNewMsg, language, data ? data->faqFileName : std::string());
  if (view) {
    view->Load(url);
    // An earlier show left the alpha at 1, so it goes back to 0 until this load has finished.
    view->SetAlpha(0);
  }
  if (FAQWindowDataComponent* d = mDataComponent.Get())
    if (engine::GameObject* mao = d->MaoObj.Get()) mao->SetActive(true);
}

void FAQWindow::OnPageFinished(int, const std::string&) {
  TimerManager::DelayCall(WindowObject.Get(), kShowDelaySeconds, [this, life = LifeToken()] {
    // The window may be destroyed or hidden during the delay. The token is tested first because
    // loaded_ belongs to the window.
    if (life.expired() || !loaded_) return;
    if (FAQWindowDataComponent* d = mDataComponent.Get())
      if (engine::GameObject* mao = d->MaoObj.Get()) mao->SetActive(false);
    if (platform::WebView* view = View()) {
      view->SetAlpha(1);
      view->Show(false, platform::WebView::Edge::None, kFadeSeconds);
    }
  });
}

void FAQWindow::OnMessage(platform::WebView* view, const platform::WebViewMessage& message) {
  // The same origin check as every page message of the bridge.
  if (!WebViewTool::FromServicePage(view, message)) return;
  if (message.Path == "OnFaceBookButtonClick") {
    Trelm::UIFramwork::UIManager::Instance().VisibleWindow(kConversationWindow);
    // The conversation opens first and this window hides 0.03 seconds later; the token covers a
    // window destroyed in between.
    TimerManager::DelayCall(WindowObject.Get(), kCloseDelaySeconds, [this, life = LifeToken()] {
      if (!life.expired()) Hide();
    });
  } else if (message.Path == "PlaySound") {
    WindowBase::PlayClickSound(true);
  }
}

void FAQWindow::Unsubscribe() {
  if (platform::WebView* view = View()) {
    // The delegates must name the same object and methods as those added in OnShow, or nothing
    // would be removed.
    view->OnMessageReceived -= engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>(
        this, &FAQWindow::OnMessage);
    view->OnPageFinished -= engine::Delegate<void(int, const std::string&)>(this, &FAQWindow::OnPageFinished);
  }
}

void FAQWindow::OnHide() {
  WindowBase::OnHide();
  // Cleared so that a reveal still waiting on its timer does not bring the view back.
  loaded_ = false;
  if (platform::WebView* view = View()) {
    view->CleanCache();
    view->Hide(false, platform::WebView::Edge::None, 0);
  }
  Unsubscribe();
}

}  // namespace Game::Hall
