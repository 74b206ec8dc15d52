/*
 * Fills and releases the rows of the two reward tables and drives the web view of the rules page.
 * A table window draws from the lists held by RankDataMgr: on showing it starts to listen for its
 * event and draws what is already there, and the event draws it again. Rows come from a pool, so
 * they are reset when filled and handed back on redraw or hide. The rules page hears its view only
 * while shown, loads an address on request and fades the view in once the page has finished.
 */
#include "competition/ranks/rank_reward_windows.h"

#include "assets/assets_manager.h"
#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_item.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "device/web_view_tool.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/web_view.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace {

// Divisor for a reward's duration, which is therefore read as minutes: 10080 makes 7 days.
constexpr int32_t kMinutesPerDay = 1440;

// A field the template does not bind is skipped, so a row or window with fewer elements still
// works.
void ShowField(const Trelm::UIFramwork::BindingComponent& c, const char* field, bool on) {
  if (engine::GameObject* go = c.BoundObject(field)) go->SetActive(on);
}

void SetText(const Trelm::UIFramwork::BindingComponent& c, const char* field, const std::string& text) {
  if (auto* t = c.Bound<engine::Text>(field)) t->SetText(text);
}

}  // namespace

// ---- rows ----

void RankRewardItemBase::LoadPicture(const Reward& reward) {
  // The picture hangs under skinRoot; a template without that node gets no picture and starts no
  // load.
  engine::Transform* root = BoundTransform("skinRoot");
  if (!root) return;
  // The load may finish after the row is gone, so the callback holds the row weakly and does
  // nothing once it no longer exists.
  engine::Weak<RankRewardItemBase> self(this);
  engine::GameObject* obj = AssetsManager::Instance().LoadSkinIcon(
      reward.goodsId, root,
      SkinComponentBase::Callback([self](SkinComponentBase* skin) {
        if (RankRewardItemBase* row = self.Get()) row->LoadSkinSuccess(skin);
      }),
      kPictureSize, kPictureSize);
  // Kept apart from mSkin, which is set only by the callback: Release can then find the picture's
  // object from here even if the callback has not run.
  mSkinObject = obj;
}

void RankRewardItemBase::LoadSkinSuccess(SkinComponentBase* skin) { mSkin = skin; }

// Lets go of the picture first and the row last, since after ReleaseObj the row belongs to the
// pool. Both picture references are cleared so that a reused row does not release the old picture
// again.
void RankRewardItemBase::Release() {
  if (engine::GameObject* obj = mSkinObject.Get()) {
    if (auto* skin = obj->GetComponent<SkinComponentBase>()) skin->Release();
  }
  mSkin = nullptr;
  mSkinObject = nullptr;
  AssetsManager::Instance().ReleaseObj(gameObject(), false, -1, true);
}

// Shows the band either as text or as a medal. A top of "4-10" contains a dash and becomes
// "NO.4-10"; a top of "1" looks up the sprite "Ranking1". An empty top shows neither. Only the
// first reward is drawn, with its duration in days.
void RankGloablRewardItem::SetData(const RankReward& row) {
  // A pooled row may still show what its last use left, so all three fields start hidden and only
  // the ones filled below are turned on.
  ShowField(*this, "rankNum", false);
  ShowField(*this, "rankIcon", false);
  ShowField(*this, "goodNum", false);
  if (!row.top.empty()) {
    if (row.top.find('-') != std::string::npos) {
      SetText(*this, "rankNum", "NO." + row.top);
      ShowField(*this, "rankNum", true);
    } else if (auto* image = Bound<engine::Image>("rankIcon")) {
      // A band from the wire names a sprite only by lookup; none found leaves the medal hidden.
      if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(RankItem::kCommonAtlas, "Ranking" + row.top)) {
        image->SetSprite(sprite);
        image->gameObject()->SetActive(true);
      }
    }
  }
  // A band without rewards keeps its place text but has no picture and no duration; front() below
  // needs this check.
  if (row.rewards.empty()) return;
  const Reward& first = row.rewards.front();
  LoadPicture(first);
  SetText(*this, "goodNum",
          std::to_string(first.hours / kMinutesPerDay) + " " +
              Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays"));
  ShowField(*this, "goodNum", true);
}

// Differs from the global row in two ways: the band text is shown as it came, without a medal, and
// the number is the reward's count instead of its days.
void RankExpRewardItem::SetData(const RankReward& row) {
  SetText(*this, "topText", row.top);
  ShowField(*this, "goodNum", false);
  if (row.rewards.empty()) return;
  const Reward& first = row.rewards.front();
  LoadPicture(first);
  SetText(*this, "goodNum", std::to_string(first.count));
  ShowField(*this, "goodNum", true);
}

// ---- table windows ----

engine::Button* RankRewardWindowDataComponent::CloseButton() const { return Bound<engine::Button>("CloseButton"); }

// The shared part of both windows' OnAwake. It sets mType, which later picks the table to draw, so
// it has to run before the first OnShow.
void RankRewardWindowBase::Create(RankType type) {
  mType = type;
  engine::GameObject* obj = WindowObject.Get();
  auto* binding = obj ? obj->GetComponent<RankRewardWindowDataComponent>() : nullptr;
  if (binding) {
    mBinding = binding;
    AddButtonClickListener(binding->CloseButton(), [this] { Hide(); });
  } else {
    // The window goes on without a binding: it has no close listener, and ShowRewardList finds no
    // content node and draws nothing.
    Debuger::Error("{0}: the template has no data component", Name);
  }
  WindowBase::OnAwake();
  mData = World::GetExitsDataCtrl<RankDataMgr>();
  // Opening the table counts as seeing it, once per creation of the window.
  if (auto* logic = World::GetExitsLogicCtrl<RankLogicCtrl>()) logic->WriteRewardReadState(type);
}

void RankGlobalRewardWindow::OnAwake() {
  // Create writes the read state first; the red dot is refreshed only after that, so the new state
  // is already in place.
  Create(RankType::Global);
  RedDotManager::Instance().RefreshRedDot(RedDotType::GlobalRankReward);
}

void RankExpRewardWindow::OnAwake() { Create(RankType::Exp); }

// Listens before drawing, so a table that arrives from here on is drawn too. The mListening flag
// keeps a second OnShow without a hide from adding the listener twice.
void RankRewardWindowBase::OnShow() {
  WindowBase::OnShow();
  if (!mListening) {
    UIEventControl::AddListener(Event(), this, &RankRewardWindowBase::ShowRewardList);
    mListening = true;
  }
  ShowRewardList();
}

// Stops listening before the rows are released, so a late table answer cannot fill a hidden
// window.
void RankRewardWindowBase::OnHide() {
  WindowBase::OnHide();
  if (mListening) {
    UIEventControl::RemoveListener(Event(), this, &RankRewardWindowBase::ShowRewardList);
    mListening = false;
  }
  ReleaseRows();
}

// Rows are held weakly: one already destroyed with its parent is skipped, and the list is emptied
// in either case.
void RankRewardWindowBase::ReleaseRows() {
  for (auto& weak : mRows)
    if (RankRewardItemBase* row = weak.Get()) row->Release();
  mRows.clear();
}

// Serves as the event's listener and as the direct call from OnShow; the argument is not read. If
// the table has not arrived yet the window stays empty until the event calls this again.
void RankRewardWindowBase::ShowRewardList(const std::any&) {
  // A table that arrives while the window is shown replaces the rows it shows.
  ReleaseRows();
  RankRewardWindowDataComponent* binding = mBinding.Get();
  engine::Transform* content = binding ? binding->ContentTrans() : nullptr;
  const auto& table = mType == RankType::Global ? mData->RankGlobalRewardList : mData->RankExpRewardList;
  if (!content || !mData || !table) return;
  for (const RankReward& row : *table) {
    engine::GameObject* obj = AssetsManager::Instance().InstansObj(Template(), content, true, true, true);
    auto* item = obj ? obj->GetComponent<RankRewardItemBase>() : nullptr;
    // Later rows would use the same template and fail the same way, so the build stops here. An
    // object without the row component goes back to the pool at once, because mRows would not know
    // of it; rows already made stay.
    if (!item) {
      Debuger::Error("{0}: the row template {1} made no row", Name, std::string(Template()));
      if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
      return;
    }
    item->SetData(row);
    mRows.emplace_back(item);
  }
  // Only the global table returns to its top after a redraw; the experience table keeps its scroll
  // position.
  if (MovesToTop())
    if (engine::RectTransform* r = content->gameObject()->rectTransform()) r->SetAnchoredPosition({0, 0});
}

// ---- rules page ----

platform::WebView* RankRuleWindow::View() const {
  // Looked up anew on each call and null when the window object, its component or the view is
  // missing, so callers test the result each time.
  engine::GameObject* obj = WindowObject.Get();
  auto* d = obj ? obj->GetComponent<RankRuleWindowDataComponent>() : nullptr;
  return d ? d->Bound<platform::WebView>("webView") : nullptr;
}

void RankRuleWindow::OnAwake() {
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<RankRuleWindowDataComponent>() : nullptr)
    AddButtonClickListener(d->Bound<engine::Button>("CloseButton"), [this] { CloseWindow(false); });
  if (platform::WebView* view = View()) {
    // The page is shown as part of the window: no back button, bouncing or toolbar, and a
    // background of alpha 0 so that the window shows through.
    view->SetBackButtonEnabled(false);
    view->SetBouncesEnabled(false);
    view->SetShowToolbar(false);
    view->SetBackgroundColor(engine::Color(1, 1, 1, 0));
  }
}

void RankRuleWindow::OnShow() {
  WindowBase::OnShow();
  if (platform::WebView* view = View()) {
    // Removing first leaves exactly one subscription of each kind, even if OnShow runs twice
    // without a hide.
    Unsubscribe();
    view->OnPageFinished += engine::Delegate<void(int, const std::string&)>(this, &RankRuleWindow::OnPageFinished);
    view->OnMessageReceived += engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>(
        this, &RankRuleWindow::OnMessage);
  }
}

void RankRuleWindow::OpenPage(const std::string& address) {
  // Set before Load so that a finish reported during the call already counts as wanted.
  mPageRequested = true;
  if (platform::WebView* view = View()) view->Load(address);
}

void RankRuleWindow::OnPageFinished(int, const std::string&) {
  // A page that finishes before OpenPage was called, or after OnHide reset the flag, must not
  // bring the view up.
  if (!mPageRequested) return;
  if (platform::WebView* view = View()) {
    view->Show(false, platform::WebView::Edge::None, kFadeSeconds);
    view->SetAlpha(1);
  }
}

void RankRuleWindow::OnMessage(platform::WebView* view, const platform::WebViewMessage& message) {
  // Only pages of the service's own hosts are heard.
  if (!WebViewTool::FromServicePage(view, message)) return;
  // The path comes from the page, so it is cut before it goes to the log.
  Debuger::Log("RankRuleWindow page message: {0}", WebViewTool::Cut(message.Path));
  if (message.Path == "PlaySound") WindowBase::PlayClickSound(true);
}

// Also called by OnShow before it subscribes. The delegates must name the same object and methods
// as there, or the removal finds no match.
void RankRuleWindow::Unsubscribe() {
  if (platform::WebView* view = View()) {
    view->OnPageFinished -= engine::Delegate<void(int, const std::string&)>(this, &RankRuleWindow::OnPageFinished);
    view->OnMessageReceived -= engine::Delegate<void(platform::WebView*, const platform::WebViewMessage&)>(
        this, &RankRuleWindow::OnMessage);
  }
}

void RankRuleWindow::OnHide() {
  WindowBase::OnHide();
  // Reset first, so that a finish coming in during the hide is ignored. The cache is cleaned on
  // each hide, and the subscriptions go last.
  mPageRequested = false;
  if (platform::WebView* view = View()) {
    view->CleanCache();
    view->Hide(false, platform::WebView::Edge::None, kFadeSeconds);
  }
  Unsubscribe();
}

// Called by RegisterRankWindows. A window or bound row class added here needs its own line, under
// the name its component is looked up by.
void RegisterRankRewardWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<RankGlobalRewardWindow>();
  Trelm::UIFramwork::WindowRegistry::Register<RankExpRewardWindow>();
  Trelm::UIFramwork::WindowRegistry::Register<RankRuleWindow>();
  RegisterBindingReader<RankGlobalRewardWindowDataComponent>("RankGlobalRewardWindowDataComponent");
  RegisterBindingReader<RankExpRewardWindowDataComponent>("RankExpRewardWindowDataComponent");
  RegisterBindingReader<RankRuleWindowDataComponent>("RankRuleWindowDataComponent");
  RegisterBindingReader<RankGloablRewardItem>("RankGloablRewardItem");
  RegisterBindingReader<RankExpRewardItem>("RankExpRewardItem");
}

}  // namespace Game::Hall
