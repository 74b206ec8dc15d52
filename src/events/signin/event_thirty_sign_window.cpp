/*
 * Shows the thirty-day sign-in as a recycling list of rows and lets the player sign today or make
 * up a missed day. RefreshList sets the row count, the list calls GetRowItem for each row it
 * needs, the row hands each of its items one day, and the item picks its look and click from that
 * day's state. Clicks send requests through the window's logic, and SignInSuccess refreshes the
 * list from the shared data. Items join the window's closeItems_ when filled, so that OnHide can
 * make them give back their pictures.
 */
#include "events/signin/event_thirty_sign_window.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "device/effects/particle_effects.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "events/common/click_target.h"
#include "events/signin/event_daily_sign_data_mgr.h"
#include "events/signin/event_daily_sign_logic_ctrl.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"
#include "ui/widgets/list_items.h"

namespace Game::Hall {

namespace {

const engine::Color kNormalDay(171 / 255.0f, 101 / 255.0f, 41 / 255.0f, 1.0f);
const engine::Color kMakeUpDay(254 / 255.0f, 244 / 255.0f, 63 / 255.0f, 1.0f);
const engine::Color kToday(1, 1, 1, 1);
constexpr int32_t kDayFrame = 0;
// Added to the day's world y position, so that the intro bubble sits above the day rather than on
// it.
constexpr float kIntroLift = 0.8f;

std::string Localised(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// Replaces every {0}, {1} and so on with the value of that index: "{0} : {1}" with "Frame" and
// "Gold" gives "Frame : Gold". A mark without a value stays in the text.
std::string Format(std::string text, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted value, so a value that contains its own mark cannot
    // loop forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- a day ----

void EventThirtyItem::Bind() {
  bg = Bound<engine::Image>("bg");
  dayText = Bound<Trelm::UGUIPro::TextPro>("dayText");
  number = Bound<Trelm::UGUIPro::TextPro>("number");
  mask = BoundObject("mask");
  complete = BoundObject("complete");
  effect = BoundObject("effect");
  // Bound once only: Bind runs on every fill, and an existing skinRoot is kept.
  if (!skinRoot.Get()) BindIcon(transform(), nullptr, "root");
}

engine::Button* EventThirtyItem::Click(std::function<void()> action) { return clicktarget::Set(bg.Get(), std::move(action)); }

void EventThirtyItem::RemoveClick() { clicktarget::Remove(bg.Get()); }

bool EventThirtyItem::Clickable() const { return clicktarget::Live(bg.Get()); }

// Fills the item for one day and may run many times on the same item as rows are reused, so
// everything an earlier fill set is set again or cleared. The state comes from hasSign first, then
// from the time left: below 0 is a missed day, 0 to kDayMs - 1 is today, and kDayMs or more is a
// day to come.
void EventThirtyItem::SetItemData(EventThirtySignWindow* window, const ThirtySignListInfo& day) {
  Bind();
  EventDailySignDataMgr* data = window ? window->dataMgr() : nullptr;
  if (engine::Image* plate = bg.Get())
    if (auto* click = plate->gameObject()->GetComponent<engine::Button>()) click->onClick.RemoveAllListeners();
  if (window) {
    // Leaving first also clears out entries of destroyed items; joining then adds this one exactly
    // once.
    window->LeaveClose(this);
    window->JoinClose(this);
  }
  window_ = window;
  // The liveness test for window_: the click handlers use the window only while this object still
  // resolves.
  windowObject_ = window ? window->WindowObject.Get() : nullptr;
  // A copy, since the clicks run later and need the day after the caller's list may have been
  // replaced.
  day_ = day;
  if (auto* t = dayText.Get()) {
    std::string label = Localised("SevenRewardDay");
    // Only the first capital N becomes the day number, so a text like "Day N" shows "Day 5"; a
    // text without one is shown as it is.
    if (const size_t at = label.find('N'); at != std::string::npos) label.replace(at, 1, std::to_string(day.days));
    t->SetText(label);
    t->SetColor(kNormalDay);
  }
  SetActive(effect.Get(), false);
  const EventRewardThirty* reward = day.rewards.empty() ? nullptr : &day.rewards.front();
  // reward stays null for such a day and is tested before each use below.
  if (!reward) Debuger::Warn("thirty-day sign: day {0} has no reward; no picture and no amount", day.days);
  std::string sprite = "bg_30riqiandao_bukelingqu";
  if (day.hasSign) {
    SetActive(complete.Get(), true);
    SetActive(mask.Get(), true);
    RemoveClick();
  } else {
    SetActive(complete.Get(), false);
    SetActive(mask.Get(), false);
    const int64_t left = TimeHelper::GetLeftTime(day.signInExpireTimestamp);
    if (left < 0) {
      // A make-up needs one left and, once the free ones are used, a price.
      if (data && data->CanMakeUp()) {
        if (auto* t = dayText.Get()) {
          t->SetColor(kMakeUpDay);
          t->SetText(Localised("ReSignKey"));
        }
        Click([this] { MakeUpSign(); });
        sprite = "bg_30riqiandao_buqian";
      } else {
        // No make-up is possible: the day is masked like a signed one, but keeps a click that
        // explains why with a toast.
        SetActive(mask.Get(), true);
        Click([] { Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("MakeUpOutLimit"); });
      }
    } else if (left < kDayMs) {
      SetActive(effect.Get(), true);
      if (auto* t = dayText.Get()) t->SetColor(kToday);
      Click([this] {
        // Together with RemoveClick below this lets one tap send one request; the next fill of the
        // item decides anew whether it can be clicked.
        if (!Clickable()) return;
        if (window_ && windowObject_.Get() && window_->logic()) window_->logic()->SendThirtySignRequest();
        RemoveClick();
      });
      sprite = "bg_30riqiandao_kelingqu";
    } else {
      // A day without a reward counts as id 0, which matches no case below and ends without a
      // click.
      const int32_t id = reward ? reward->id : 0;
      // The ids that TryGetGoodsIntro can explain; a new one has to be added in both places.
      if (id == 3 || id == 1003 || id == 1004 || id >= 2001) {
        Click([this] {
          std::string text;
          if (window_ && windowObject_.Get() && !day_.rewards.empty() && TryGetGoodsIntro(day_.rewards.front().id, text))
            window_->ShowGoodsIntro(transform(), text);
        });
      } else if (id == 1 || id == 2) {
        Click(nullptr);
      } else {
        RemoveClick();
      }
    }
  }
  // The picture of an earlier fill goes back first; one that arrives for it later is given back.
  ReleaseIcon();
  if (auto* t = number.Get()) {
    std::string amount;
    if (reward) {
      // Without a lifetime the count is shown, except that a head frame shows its localised name
      // instead. With one, minutes become whole days: 10080 gives 7, and 2000 gives 1, as the rest
      // is dropped.
      if (reward->hours < 1) {
        amount = VantHelper::OptimizeMoney(reward->count);
        auto config = ConfigConter::GetGlobalItemData(reward->id);
        if (config && config->type == ItemType::HeadFrame) amount = Localised("HeadFrame");
      } else {
        amount = DaysText(reward->hours / 1440);
      }
    }
    // Set even when empty, so that a reused item loses the amount of its former day.
    t->SetText(amount);
  }
  if (reward) ShowItemSkin(reward->id);
  if (engine::Image* plate = bg.Get()) plate->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, sprite));
}

// Called by the window's OnHide. LeaveClose changes closeItems_, so a caller must not be looping
// over that list itself.
void EventThirtyItem::Release() {
  ReleaseIcon();
  if (window_ && windowObject_.Get()) window_->LeaveClose(this);
}

// Does not leave the window's list: the entry there is weak, so it simply stops resolving and is
// skipped or pruned later.
void EventThirtyItem::OnDestroy() {
  ReleaseIcon();
  window_ = nullptr;
}

// True with text filled when there is something to show; on false the caller opens no bubble.
bool EventThirtyItem::TryGetGoodsIntro(int32_t id, std::string& text) const {
  switch (id) {
    case 3: text = Localised("ThirtyRPKey"); return true;
    case 1004: text = Localised("ThirtyPurpleKey"); return true;
    case 1003: text = Localised("ThirtyBlueKey"); return true;
    default: break;
  }
  if (id < 2001) return false;
  // A decoration explains itself once its picture is here.
  if (!skin.Get() || itemId != id) return false;
  auto config = ConfigConter::GetGlobalItemData(id);
  if (!config) return false;
  // Language 1 takes the English texts and every other language the Indonesian ones. The result
  // reads as type, colon, name.
  const bool english = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()) == 1;
  text = Format("{0} : {1}", {english ? config->englishTypeDes : config->indonesiaTypeDes,
                              english ? config->englishName : config->indonesiaName});
  return true;
}

void EventThirtyItem::MakeUpSign() {
  EventDailySignDataMgr* data = window_ && windowObject_.Get() ? window_->dataMgr() : nullptr;
  if (!data) return;
  // Has two meanings after IsFreeMakeUp: on true the number shown in the free prompt, on false the
  // price in diamonds, negative when there is none.
  int32_t residue = 0;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  if (data->IsFreeMakeUp(residue)) {
    // The -1 tells ClickOk that this make-up is free and needs no balance.
    ui.ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, Format(Localised("FreeCountersign"), {std::to_string(residue)}),
                    [this] { ClickOk(-1); }, {}, "confirm", "cancel", false, "Re-sign", engine::TextAnchor::MiddleCenter);
    return;
  }
  if (residue < 0) {
    // No price configured: no paid make-up, and nothing is sent.
    ui.MakeSpecifyToast("MakeUpOutLimit");
    return;
  }
  // Fixed here so that the price the player confirms is the same one ClickOk checks.
  const int32_t price = residue;
  ui.ShowReFreshUI(price, [this, price] { ClickOk(price); }, {}, "Re-sign",
                   Format(Localised("PayCountersign"), {std::to_string(price), std::to_string(day_.days)}), false);
}

// Runs after the player confirms and sends the make-up for day_. cost is -1 for a free make-up,
// else the price. The balance is only compared here, not reduced.
void EventThirtyItem::ClickOk(int32_t cost) {
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  // The network is tested only outside the login world.
  if (!WorldManager::IsLoginWorld() && !Trelm::UIFramwork::UINetGate::HasNetwork()) {
    ui.MakeSpecifyToast("NoNet");
    return;
  }
  auto* user = World::GetExitsDataCtrl<UserDataMgr>();
  // An exact balance is enough: 50 diamonds pay a price of 50. Without user data a paid make-up
  // ends in the prompt below, while a free one still goes out.
  if (cost == -1 || (user && user->diamond() >= cost)) {
    if (window_ && windowObject_.Get() && window_->logic()) window_->logic()->SendThirtyMakesUpRequest(day_.days);
    return;
  }
  // Confirming this prompt opens the shop at the diamonds instead of sending the make-up.
  ui.ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, "NoDiamondCanBuy",
                  [] { Game::Shop::ShopWindow::Open(Game::Shop::GoodsType::Jewel, Game::Shop::EnterShopEventType::EnterType_5, {}); },
                  {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

// ---- a row ----

void EventThirtyRoot::SetItemData(EventThirtySignWindow* window, const std::vector<ThirtySignListInfo>& days, int32_t row) {
  // The row's items are collected on its first fill and kept, as a reused row has the same
  // children.
  if (thirtyItems.empty()) {
    for (int32_t i = 0; i < transform()->childCount(); ++i)
      if (auto* item = transform()->GetChild(i)->gameObject()->GetComponent<EventThirtyItem>()) thirtyItems.emplace_back(item);
  }
  const int32_t perRow = window ? window->perRow : 6;
  for (size_t i = 0; i < thirtyItems.size(); ++i) {
    EventThirtyItem* item = thirtyItems[i].Get();
    if (!item) continue;
    // With six per row, row 2 and item 3 give index 15, the sixteenth day. In a 31-day list row 5
    // shows only index 30; its items for 31 to 35 are hidden.
    const int64_t index = static_cast<int64_t>(row) * perRow + static_cast<int64_t>(i);
    const bool inside = index >= 0 && index < static_cast<int64_t>(days.size());
    // Set both ways, since an item hidden in a short last row may be needed again when the row is
    // reused higher up.
    item->gameObject()->SetActive(inside);
    if (inside) item->SetItemData(window, days[static_cast<size_t>(index)]);
  }
}

// ---- the page ----

void EventThirtySignWindowDataComponent::GeneratorListener(EventThirtySignWindow* window) {
  ScrollViewRootLoopListView2 = Bound<engine::LoopListView2>("ScrollViewRootLoopListView2");
  GoodsIntroButton = Bound<engine::Button>("GoodsIntroButton");
  GoodsIntroText = Bound<Trelm::UGUIPro::TextPro>("GoodsIntroText");
  TipsText = Bound<Trelm::UGUIPro::TextPro>("TipsText");
  Reward31RootTrans = BoundTransform("Reward31RootTrans");
  Reward31CountText = Bound<Trelm::UGUIPro::TextPro>("Reward31CountText");
  JumpTo31Button = Bound<engine::Button>("JumpTo31Button");
  // The listeners come after the bindings because they take their buttons from them.
  window->AddButtonClickListener(GoodsIntroButton.Get(), [window] { window->HideGoodsIntro(); });
  window->AddButtonClickListener(JumpTo31Button.Get(), [window] { window->JumpToLastDay(); });
}

void EventThirtySignWindow::OnAwake() {
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventThirtySignWindowDataComponent>()) {
      data_ = d;
      d->GeneratorListener(this);
    } else {
      Debuger::Error("EventThirtySignWindow: the template has no EventThirtySignWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  logic_ = World::GetExitsLogicCtrl<EventDailySignLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailySignDataMgr>();
  // The bubble is placed once at a fixed position and does not follow the scrolling list, so it is
  // hidden as soon as a drag begins.
  if (EventThirtySignWindowDataComponent* d = data_.Get())
    if (engine::LoopListView2* list = d->ScrollViewRootLoopListView2.Get()) list->mOnBeginDragAction = [this] { HideGoodsIntro(); };
}

void EventThirtySignWindow::OnShow() {
  WindowBase::OnShow();
  // Looked up again on every show, as the hall world and its objects may have changed since
  // OnAwake.
  logic_ = World::GetExitsLogicCtrl<EventDailySignLogicCtrl>();
  dataMgr_ = World::GetExitsDataCtrl<EventDailySignDataMgr>();
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::SignInSuccess, this, &EventThirtySignWindow::OnSignInSuccess);
    listening_ = true;
  }
  if (dataMgr_)
    if (UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>())
      engine::PlayerPrefs::SetString("lastPopActivityTime" + std::to_string(user->id()), dataMgr_->netTime);
  // Opening the page scrolls to today; the refresh after a sign does not, so the player stays at
  // the row just tapped.
  RefreshList(false, true);
}

void EventThirtySignWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SignInSuccess, this, &EventThirtySignWindow::OnSignInSuccess);
    listening_ = false;
  }
  // A copy, because each Release calls LeaveClose, which erases from closeItems_ during the loop.
  const auto items = closeItems_;
  for (const auto& w : items)
    if (EventThirtyItem* item = w.Get()) item->Release();
  closeItems_.clear();
}

void EventThirtySignWindow::OnDestroy() {
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SignInSuccess, this, &EventThirtySignWindow::OnSignInSuccess);
    listening_ = false;
  }
  WindowBase::OnDestroy();
}

void EventThirtySignWindow::OnSignInSuccess(const std::any&) { RefreshList(false, false); }

int32_t EventThirtySignWindow::RowCount() const {
  if (!dataMgr_ || !dataMgr_->thirtySignListInfo) return 0;
  const auto n = static_cast<int32_t>(dataMgr_->thirtySignListInfo->size());
  // Rounds up so that a partly filled row counts: with six per row, 30 days give 5 rows and 31
  // give 6.
  return (n + perRow - 1) / perRow;
}

// The row that holds today, counted from 0. Past days and today all pass the time test and the
// last match wins, which is today when the list is in day order. With no match it is row 0.
int32_t EventThirtySignWindow::TodayRow() const {
  int32_t target = 0;
  if (!dataMgr_ || !dataMgr_->thirtySignListInfo) return target;
  for (const ThirtySignListInfo& d : *dataMgr_->thirtySignListInfo)
    if (TimeHelper::GetLeftTime(d.signInExpireTimestamp) <= EventThirtyItem::kDayMs - 1)
      target = std::max(0, (d.days + perRow - 1) / perRow - 1);
  return target;
}

// Redraws the whole page from the shared data and does nothing until the list has arrived. If both
// flags are set, reset wins in an initialised list, as its move to the top comes last.
void EventThirtySignWindow::RefreshList(bool reset, bool scrollToToday) {
  if (!dataMgr_ || !dataMgr_->thirtySignListInfo) return;
  EventThirtySignWindowDataComponent* d = data_.Get();
  if (!d) return;
  const int32_t target = scrollToToday ? TodayRow() : 0;
  if (auto* tips = d->TipsText.Get()) {
    // Without totals the line reads 0/0.
    const ThirtySignListInfo totals = dataMgr_->thirtyOherInfo.value_or(ThirtySignListInfo{});
    tips->SetText(Localised("ReSignCountKey") + ": " + std::to_string(totals.makeUpSign) + "/" +
                  std::to_string(totals.totalMakeUpSign));
  }
  const int32_t rows = RowCount();
  if (engine::LoopListView2* list = d->ScrollViewRootLoopListView2.Get()) {
    // InitListView belongs to the first refresh only; later ones change the count and refill the
    // rows already on screen, so that new day states show even when the count is unchanged.
    if (list->ListViewInited()) {
      list->SetListItemCount(rows, false);
      if (scrollToToday) list->MovePanelToItemIndex(target, 0);
      list->RefreshAllShownItem();
      if (reset) list->MovePanelToItemIndex(0, 0);
    } else {
      list->InitListView(rows, [this](engine::LoopListView2* l, int32_t index) { return GetRowItem(l, index); });
      if (scrollToToday) list->MovePanelToItemIndex(target, 0);
    }
    if (engine::ScrollRect* scroll = list->scrollRect())
      if (engine::RectTransform* view = scroll->viewport.Get())
        if (auto* clip = view->gameObject()->GetComponent<VFXClip>()) clip->InitParticle();
  }
  const auto& days = *dataMgr_->thirtySignListInfo;
  // Takes the first reward of the list's last entry, so the panel relies on the list ending with
  // the last day. Without such a reward the text is cleared.
  if (auto* count = d->Reward31CountText.Get())
    count->SetText(!days.empty() && !days.back().rewards.empty() ? std::to_string(days.back().rewards.front().count) : "");
  // Done at once, after the count text has changed, so that the panel is laid out for the new
  // text.
  if (engine::Transform* root = d->Reward31RootTrans.Get())
    if (auto* rt = root->gameObject()->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

engine::LoopListViewItem2* EventThirtySignWindow::GetRowItem(engine::LoopListView2* list, int32_t index) {
  // RowCount is 0 without data or a list, so passing this test also proves that the dereference
  // below is valid.
  if (index < 0 || index >= RowCount()) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<EventThirtyRoot>()) row->SetItemData(this, *dataMgr_->thirtySignListInfo, index);
  return item;
}

// Places the single shared bubble over the tapped day; a second tap elsewhere moves it and
// replaces its text.
void EventThirtySignWindow::ShowGoodsIntro(engine::Transform* anchor, const std::string& text) {
  EventThirtySignWindowDataComponent* d = data_.Get();
  if (!d || !anchor) return;
  if (auto* t = d->GoodsIntroText.Get()) t->SetText(text);
  engine::Button* intro = d->GoodsIntroButton.Get();
  if (!intro) return;
  engine::Vector3 at = anchor->position();
  at.y += kIntroLift;
  intro->transform()->SetPosition(at);
  intro->gameObject()->SetActive(true);
  // Started after the bubble is active, and started again on every show.
  if (auto* timer = intro->gameObject()->GetComponent<SetVisibleTime>()) timer->StartTime();
}

void EventThirtySignWindow::HideGoodsIntro() {
  if (EventThirtySignWindowDataComponent* d = data_.Get())
    if (engine::Button* intro = d->GoodsIntroButton.Get()) intro->gameObject()->SetActive(false);
}

void EventThirtySignWindow::JumpToLastDay() {
  EventThirtySignWindowDataComponent* d = data_.Get();
  engine::LoopListView2* list = d ? d->ScrollViewRootLoopListView2.Get() : nullptr;
  if (!list) return;
  // kLastRow is a constant, not worked out from the day count or perRow, so a change of perRow has
  // to be matched there.
  list->MovePanelToItemIndex(kLastRow, 0);
  list->RefreshAllShownItem();
}

// Adds an item once, so that OnHide releases it once even after many fills.
void EventThirtySignWindow::JoinClose(EventThirtyItem* item) {
  for (const auto& w : closeItems_)
    if (w.Get() == item) return;
  closeItems_.emplace_back(item);
}

// Also drops entries whose item is gone, which keeps the list from growing with dead ones.
void EventThirtySignWindow::LeaveClose(EventThirtyItem* item) {
  closeItems_.erase(std::remove_if(closeItems_.begin(), closeItems_.end(),
                                   [item](const engine::Weak<EventThirtyItem>& w) { return w.Get() == item || !w.Get(); }),
                    closeItems_.end());
}

void RegisterEventThirtySignWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventThirtySignWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventThirtySignWindowDataComponent>("EventThirtySignWindowDataComponent");
  // Rows and days need their own registration beside the page's component, under the names given
  // here.
  Trelm::UIFramwork::RegisterBindingReader<EventThirtyRoot>("EventThirtyRoot");
  Trelm::UIFramwork::RegisterBindingReader<EventThirtyItem>("EventThirtyItem");
}

}  // namespace Game::Hall
