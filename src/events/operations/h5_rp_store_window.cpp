/*
 * Shows the shop page in a web view and acts on the codes the page sends back. OnAwake binds the
 * controls and picks the gold figure for the address; OnShow subscribes to the view's events and
 * loads the page unseen; OnPageFinished reveals it. Messages from the page can start a game or
 * lead to the coin shop. OnHide undoes the subscription, cleans the page cache and asks for the
 * balances again, so each show starts with a new load.
 */
#include "events/operations/h5_rp_store_window.h"

#include <algorithm>

#include "account/user_msg_mgr.h"
#include "assets/config/config_conter.h"
#include "core/log/debuger.h"
#include "core/util/helper_context.h"
#include "core/world.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/net/url.h"
#include "engine/ui/selectable.h"
#include "events/operations/page_address.h"
#include "hall/hall_logic_ctrl.h"
#include "net/url_define.h"
#include "platform/web_view.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

// The names given here must match those bound in the template. OnAwake calls this before anything
// uses View().
void H5RPStoreWindowDataComponent::GeneratorListener(H5RPStoreWindow* window) {
  LoadingRootObj = BoundObject("LoadingRootObj");
  TipsText = Bound<Trelm::UGUIPro::TextPro>("TipsText");
  WebRect = Bound<platform::WebView>("WebRect");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
}

// Null when the template has no data component or the web view is gone, so callers check the
// result.
platform::WebView* H5RPStoreWindow::View() const {
  H5RPStoreWindowDataComponent* d = data_.Get();
  return d ? d->WebRect.Get() : nullptr;
}

// The binding step comes first because View() reads data_.
void H5RPStoreWindow::OnAwake() {
  mDisableAnim = true;
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<H5RPStoreWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("H5RPStoreWindow: the template has no H5RPStoreWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  platform::WebView* view = View();
  if (view) view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
  hallLogic_ = World::FindLogic("HallLogicCtrl") ? World::GetExitsLogicCtrl<HallLogicCtrl>() : nullptr;
  userMsg_ = World::FindMsg("UserMsgMgr") ? World::GetExitsMsg<UserMsgMgr>() : nullptr;
  // The last game id must be settled before the mode list is asked for, as it selects that list.
  // The first mode's MinClampRange then becomes minGoldClamp; with an empty list minGoldClamp
  // keeps its value.
  if (hallLogic_) lastGameId = static_cast<int32_t>(hallLogic_->GetLastGameIDExcludeLudo());
  const auto modes = ConfigConter::GetModeSelectDataList(lastGameId, true);
  if (!modes.empty() && modes.front()) minGoldClamp = modes.front()->MinClampRange;
  if (view) {
    view->SetShowToolbar(false);
    view->SetBouncesEnabled(false);
    view->SetBackButtonEnabled(false);
  }
}

void H5RPStoreWindow::Subscribe(bool on) {
  platform::WebView* view = View();
  // Repeated calls with the same value do nothing, so OnHide and OnDestroy can both unsubscribe.
  // Without a view the flag stays as it is, since nothing was attached or removed.
  if (on == listening_ || !view) return;
  listening_ = on;
  using MessageHandler = engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>;
  using PageHandler = engine::Delegate<void(int, const std::string&)>;
  if (on) {
    view->OnMessageReceived += MessageHandler(this, &H5RPStoreWindow::OnWebMessage);
    view->OnPageFinished += PageHandler(this, &H5RPStoreWindow::OnPageFinished);
    view->OnPageErrorReceived += PageHandler(this, &H5RPStoreWindow::OnPageError);
  } else {
    // Removal builds new delegates and relies on them comparing equal to those added, so object
    // and method must match the += lines exactly.
    view->OnMessageReceived -= MessageHandler(this, &H5RPStoreWindow::OnWebMessage);
    view->OnPageFinished -= PageHandler(this, &H5RPStoreWindow::OnPageFinished);
    view->OnPageErrorReceived -= PageHandler(this, &H5RPStoreWindow::OnPageError);
  }
}

std::string H5RPStoreWindow::PageAddress() const {
  const std::string page = URLDefine::RpShoppingUrl();
  QueryValues values;
  // The token is added only for a page MayCarryToken accepts; other pages get just the two values
  // below. With a clamp of 500 and language 2 those are minGoldClamp=500 and lang=2.
  if (MayCarryToken(page)) values.emplace_back("token", core::HelperContext::accountToken());
  values.emplace_back("minGoldClamp", std::to_string(minGoldClamp));
  values.emplace_back("lang", std::to_string(CurrentLanguageRaw()));
  return AppendQuery(page, values);
}

void H5RPStoreWindow::OnShow() {
  WindowBase::OnShow();
  if (H5RPStoreWindowDataComponent* d = data_.Get())
    if (engine::GameObject* loading = d->LoadingRootObj.Get()) loading->SetActive(true);
  // Subscribed before Load, so that a page that finishes quickly still reaches OnPageFinished.
  Subscribe(true);
  platform::WebView* view = View();
  if (!view) return;
  // Fully transparent while loading; OnPageFinished sets it back to 1. Until then the loading
  // object is what the player sees.
  view->SetAlpha(0);
  const std::string address = PageAddress();
  view->Load(address);
  // The token travels in the query: the log line shows the address without it.
  Debuger::Log("<color=cyan>H5RPStoreWindow url: {0}?minGoldClamp={1}&lang={2}</color>", engine::LoggableUrl(address),
               minGoldClamp, CurrentLanguageRaw());
}

void H5RPStoreWindow::OnPageFinished(int, const std::string&) {
  Debuger::Log("<color=green>Load PageFinish!</color>");
  if (H5RPStoreWindowDataComponent* d = data_.Get())
    if (engine::GameObject* loading = d->LoadingRootObj.Get()) loading->SetActive(false);
  if (platform::WebView* view = View()) {
    view->Show(false, platform::WebView::Edge::None, kShowSeconds);
    view->SetAlpha(1);
  }
}

void H5RPStoreWindow::OnPageError(int code, const std::string& message) {
  Debuger::Error("Load Web View ErrorCode:{0} errorMsg:{1}", code, WebViewTool::Cut(message));
}

void H5RPStoreWindow::OnWebMessage(platform::WebView* view, const platform::WebViewMessage& message) {
  // The same origin check as every page message of the bridge, before the action codes too.
  if (!WebViewTool::FromServicePage(view, message)) return;
  Debuger::Log("message.Path:{0}", WebViewTool::Cut(message.Path));
  // These two paths go to the shared bridge, but the method does not return here: their arguments
  // are still searched for action codes below.
  if (message.Path == "PlaySound" || message.Path == "DoBuriedPoint")
    WebViewTool::Instance().HandleWebMessage(view, message);
  if (message.Args.empty()) {
    Debuger::Log("message。args: none");
    return;
  }
  std::string all;
  for (const auto& [key, value] : message.Args) all += key + "=" + value + " ";
  Debuger::Log("message。args:{0}", WebViewTool::Cut(all));
  // In the page's order of values (the bridge keeps its arguments by key).
  std::vector<std::pair<size_t, std::string>> codes;
  // Matching codes are copied out first and carried out afterwards, in the order of the raw
  // message. If it holds z before a, the code under z runs first although the loop may meet a
  // earlier.
  for (const auto& [key, value] : message.Args) {
    Debuger::Log("args:{0}", WebViewTool::Cut(value));
    if (value != kPlayAgain && value != kCoinShop) continue;
    size_t at = message.RawMessage.size();
    // Searching with the leading "?" or "&" stops a key such as "id" from matching inside
    // "orderid=". The key is percent-encoded to match its form in the raw message. A key not found
    // keeps the message's length as its position and sorts last.
    for (const char* lead : {"?", "&"})
      at = std::min(at, message.RawMessage.find(lead + engine::PercentEncode(key) + "="));
    codes.emplace_back(at, value);
  }
  std::stable_sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, value] : codes) {
    if (value == kPlayAgain) {
      if (auto* hall = World::FindLogic("HallLogicCtrl") ? World::GetExitsLogicCtrl<HallLogicCtrl>() : nullptr)
        hall->EnterGameByLastGameInfo(true);
    } else {
      // This window hides before the shop is asked for, so OnHide's balance request goes out
      // whether or not the shop window is there.
      Hide();
      if (auto* shop = dynamic_cast<Game::Shop::ShopWindow*>(UIManager::Instance().VisibleWindow("ShopWindow")))
        shop->ShowGoodsTab(Game::Shop::GoodsType::Coin, static_cast<Game::Shop::EnterShopEventType>(kShopEnterType), {});
    }
  }
}

void H5RPStoreWindow::OnCloseClick() { Hide(); }

void H5RPStoreWindow::OnHide() {
  WindowBase::OnHide();
  platform::WebView* view = View();
  if (view) view->Hide(false, platform::WebView::Edge::None, kShowSeconds);
  // Listeners go before the cache is cleaned, so nothing the view reports from then on reaches a
  // hidden window. The next OnShow attaches them again.
  Subscribe(false);
  if (view) view->CleanCache();
  Debuger::Log("H5RPStoreWindow hidden: the page cache is cleaned and the balances asked for again");
  // The page may have changed the balances.
  if (auto* user = World::FindMsg("UserMsgMgr") ? World::GetExitsMsg<UserMsgMgr>() : nullptr)
    user->SendRefershFlushCurrency();
}

// Covers a window destroyed without being hidden; after OnHide the call does nothing.
void H5RPStoreWindow::OnDestroy() {
  Subscribe(false);
  WindowBase::OnDestroy();
}

// Both registrations are needed: the window itself, and the reader for the data component that
// OnAwake looks for on the template.
void RegisterH5RPStoreWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<H5RPStoreWindow>();
  Trelm::UIFramwork::RegisterBindingReader<H5RPStoreWindowDataComponent>("H5RPStoreWindowDataComponent");
}

}  // namespace Game::Hall
