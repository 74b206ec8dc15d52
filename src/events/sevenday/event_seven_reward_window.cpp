/*
 * Shows the seven-reward event as a list of recycled day rows and runs claims, jumps and reward
 * hints from them. RefreshList copies the days from the data manager; the list then asks
 * OnGetItemByIndex for rows, and SetItemData refills each one with texts, state, icons and
 * listeners. Icons arrive later, so a refill renews the token fill_, and a callback holding the
 * old one releases its icon instead of placing it. A row enters itself in the window's hide and
 * drag actions and leaves them through Release. The window remembers the last opened hint in
 * openIntro, shared by the rows.
 */
#include "events/sevenday/event_seven_reward_window.h"

#include <algorithm>
#include <cctype>

#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "device/effects/particle_effects.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/tasks/task_goto_manager.h"
#include "shop/skin/skin.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/input/vant_event_listener.h"
#include "ui/widgets/item_icon.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

// "#685dbd" gives 0x68 = 104 and 104 / 255, about 0.41, for red, then 93 and 189 for green and
// blue; alpha is 1. The length is not checked, so six digits must follow the optional '#'; a
// character that is no hex digit counts as 0.
engine::Color SevenHexColor(const char* hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0;
  };
  const char* p = hex[0] == '#' ? hex + 1 : hex;
  auto byte = [&](int i) { return (nibble(p[2 * i]) * 16 + nibble(p[2 * i + 1])) / 255.0f; };
  return engine::Color(byte(0), byte(1), byte(2), 1.0f);
}

namespace {

constexpr const char* kRootWindow = "EventRootWindow";
constexpr const char* kDescribeColor = "#685dbd";
constexpr const char* kCollectColor = "#9f5010";

std::string Localized(const char* key) { return LocalizationManager::Instance().GetText(key); }

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
template <class C>
void Show(const engine::Weak<C>& c, bool on) {
  if (C* p = c.Get()) p->gameObject()->SetActive(on);
}
void Show(const engine::Weak<engine::GameObject>& go, bool on) { Show(go.Get(), on); }

bool Shown(const engine::Weak<engine::GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }

void SetText(const engine::Weak<engine::Text>& t, const std::string& s) {
  if (engine::Text* p = t.Get()) p->SetText(s);
}
void SetColor(const engine::Weak<engine::Text>& t, const char* hex) {
  if (engine::Text* p = t.Get()) p->SetColor(SevenHexColor(hex));
}
void SetX(engine::Transform* t, float x) {
  if (!t) return;
  if (engine::RectTransform* r = t->gameObject()->rectTransform())
    r->SetAnchoredPosition({x, r->anchoredPosition.y});
}
void SetPos(const engine::Weak<engine::Text>& t, float x, float y) {
  if (engine::Text* p = t.Get())
    if (engine::RectTransform* r = p->gameObject()->rectTransform()) r->SetAnchoredPosition({x, y});
}
void SetSprite(const engine::Weak<engine::Image>& image, const char* name) {
  engine::Image* img = image.Get();
  if (!img) return;
  auto sprite = AssetsManager::Instance().LoadAtlasSprite(EventSevenRewardItem::kAtlas, name);
  if (sprite) img->SetSprite(sprite);
}
void Toast(const char* key) { UIManager::Instance().MakeSpecifyToast(key); }

bool Passed(std::int64_t time) { return TimeHelper::GetLeftTime(time) <= 0; }

// Release comes first as it needs the pointer; clearing it makes a second call do nothing, so a
// hide followed by a destroy releases an icon once.
void ReleaseSkin(engine::Weak<SkinComponentBase>& skin) {
  if (SkinComponentBase* s = skin.Get()) s->Release();
  skin = nullptr;
}

}  // namespace

// ---- the day item ----

void EventSevenRewardItem::Bind() {
  // The bubble listeners below are added, not replaced, so this flag lets SetItemData run Bind
  // once per item and not at each refill.
  bound_ = true;
  auto image = [this](const char* f) { return engine::Weak<engine::Image>(Bound<engine::Image>(f)); };
  auto text = [this](const char* f) { return engine::Weak<engine::Text>(Bound<engine::Text>(f)); };
  auto button = [this](const char* f) { return engine::Weak<engine::Button>(Bound<engine::Button>(f)); };
  auto object = [this](const char* f) { return engine::Weak<engine::GameObject>(BoundObject(f)); };
  itemBg = image("itemBg");
  describeBg = image("describeBg");
  dayText = text("dayText");
  describeText = text("describeText");
  completeText = text("completeText");
  leftNum = text("leftNum");
  rightNum = text("rightNum");
  leftGoodIntro = text("leftGoodIntro");
  rightGoodIntro = text("rightGoodIntro");
  leftBtn = button("leftBtn");
  rightBtn = button("rightBtn");
  leftGoods = button("leftGoods");
  rightGoods = button("rightGoods");
  collectBtn = button("collectBtn");
  goBtn = button("goBtn");
  lockBtn = button("lockBtn");
  leftRoot = BoundTransform("leftRoot");
  rightRoot = BoundTransform("rightRoot");
  mask = object("mask");
  completeImage = object("completeImage");
  lockIcon = object("lockIcon");
  completeEffect = object("completeEffect");
  // A tap on an open bubble closes it.
  for (engine::Weak<engine::Button>* bubble : {&leftGoods, &rightGoods})
    if (engine::Button* b = bubble->Get()) {
      engine::Weak<engine::Button> self = b;
      b->onClick.AddListener([self] { Show(self, false); });
    }
}

// "Play 1 games" becomes "Play 1 game". "21 games" also contains "1 games", so a digit in front
// means the match is the tail of a larger number and is left alone.
std::string EventSevenRewardItem::SingularGames(std::string text) {
  static const std::string from = "1 games", to = "1 game";
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    const bool partOfNumber = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
    if (partOfNumber) {
      at += from.size();
      continue;
    }
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::string EventSevenRewardItem::WithoutDigits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Empty means there is nothing to explain, and OnSkinLoaded then keeps the reward's button off.
// Ids 1003 and 1004 have fixed texts and need no preview; other ids below 2001 give nothing; from
// 2001 on the text comes from the loaded Skin, and only when its item row has the same id.
std::string EventSevenRewardItem::GetRewardIntro(const PassItem& reward, const SkinComponentBase* preview) {
  if (reward.id == 1004) return Localized("SevenRewardPurpleTip");
  if (reward.id == 1003) return Localized("SevenRewardBlueTip");
  if (reward.id < 2001) return {};
  const auto* skin = dynamic_cast<const Skin*>(preview);
  if (!skin || skin->ItemData().id != reward.id) return {};
  const GlobalItemData& row = skin->ItemData();
  const bool english = LocalizationManager::Instance().CurrentLanguage() == LanguageType::English;
  // The table's texts are arguments, never the format.
  return core::Format("{0} : {1}", english ? row.englishTypeDes : row.indonesiaTypeDes,
                      english ? row.englishName : row.indonesiaName);
}

void EventSevenRewardItem::SetItemData(EventSevenRewardWindow* owner, const SevenRewardTaskInfo& d) {
  if (!bound_) Bind();
  // Must run before `window` changes: Release takes the item out of the lists of the window it
  // still points to.
  if (LiveWindow() && window != owner) Release();
  window = owner;
  windowLife_ = owner ? owner->LifeToken() : std::weak_ptr<const void>();
  day = d;
  if (window) {
    // Keyed by the item: a recycled item joins each list once.
    window->onHideAction[this] = [this] { Release(); };
    // Both lambdas hold a bare `this`, so the entries have to go before the item does; OnDestroy
    // sees to it through Release.
    window->onDragAction[this] = [this] { DisableIntro(); };
  }
  DisableIntro();
  SetText(dayText, EventSevenDayLogicCtrl::ReplaceN(Localized("SevenRewardDay"), std::to_string(day.days)));
  const std::string text = EventRootLogicCtrl::SelectCurrentLanguage(day.content);
  SetText(describeText, SingularGames(text));
  // The plain colour is set each time, because ShowState changes it only for state 1 and a
  // recycled row would otherwise keep the collect colour.
  SetColor(completeText, kDescribeColor);
  SetColor(describeText, kDescribeColor);
  // This condition shows no numbers: the digits are stripped from the text, the counter is hidden
  // and the description sits at y 0 instead of 18.53.
  if (day.conditionId == kDigitFreeCondition) {
    SetText(describeText, WithoutDigits(text));
    Show(completeText, false);
    SetPos(describeText, -1.39f, 0.0f);
  } else {
    Show(completeText, true);
    SetPos(describeText, -1.39f, 18.53f);
  }
  SetText(completeText, std::to_string(day.completeCount) + "/" + std::to_string(day.targetCount));
  SetSprite(itemBg, day.state == 1 ? "aCollect" : "aNormal");
  SetSprite(describeBg, day.state == 1 ? "bCollect" : "bNormal");
  ShowState();
  AddBtnListener();
}

// Switches all the state objects off, then some on again: state 1 offers the claim, state 0 is
// decided by the day's times, and any other value shows the completed look. OnLockClick later
// reads the case back from what is visible, so a change here affects its toasts.
void EventSevenRewardItem::ShowState() {
  for (auto* go : {&mask, &completeImage, &lockIcon, &completeEffect}) Show(*go, false);
  Show(goBtn, false);
  Show(collectBtn, false);
  Show(lockBtn, false);
  if (day.state == 1) {
    Show(collectBtn, true);
    Show(completeEffect, true);
    SetColor(completeText, kCollectColor);
    SetColor(describeText, kCollectColor);
  } else if (day.state == 0) {
    // Expiry is tested before unlock, because a day that has run out has normally been unlocked
    // too and would otherwise get the go button.
    if (Passed(day.expireTime)) {
      Show(mask, true);
      Show(lockBtn, true);
    } else if (Passed(day.unlockTime)) {
      Show(goBtn, true);
    } else {
      Show(mask, true);
      Show(lockIcon, true);
      Show(lockBtn, true);
    }
  } else {
    Show(mask, true);
    Show(completeImage, true);
  }
  ReleaseSkin(leftSkin);
  ReleaseSkin(rightSkin);
  // Replacing the token destroys the old one, so icon loads still under way for the former day
  // find theirs expired. It must happen before ShowReward, which hands the new token out.
  fill_ = std::make_shared<int>(0);
  rewards = day.rewards;
  leftIntro.clear();
  rightIntro.clear();
  if (rewards.empty()) {
    Debuger::Warn("seven-reward day {0}: no reward to show", day.days);
    Show(leftBtn, false);
    Show(rightBtn, false);
    return;
  }
  Show(leftBtn, true);
  ShowReward(true);
  engine::Transform* leftBubble = leftGoods.Get() ? leftGoods.Get()->transform() : nullptr;
  engine::Transform* leftImage = leftBubble ? leftBubble->Find("Image") : nullptr;
  // A single reward has its bubble at x 0; with two, the left bubble and its picture shift to
  // their own offsets. Rewards after the second are not shown.
  if (rewards.size() == 1) {
    Show(rightBtn, false);
    SetX(leftBubble, 0.0f);
    SetX(leftImage, 0.0f);
  } else {
    SetX(leftBubble, kTwoRewardBubbleX);
    SetX(leftImage, kTwoRewardImageX);
    Show(rightBtn, true);
    ShowReward(false);
  }
}

void EventSevenRewardItem::ShowReward(bool left) {
  const PassItem& r = rewards[left ? 0 : 1];
  // A negative expireTime shows the amount; otherwise whole days are shown, rounded down: 10080 /
  // 1440 = 7, and 1439 gives 0.
  const std::string count = r.expireTime < 0
                                ? VantHelper::OptimizeMoney(r.count)
                                : core::Format("{0} {1}", std::to_string(r.expireTime / 1440), Localized("PassNDays"));
  SetText(left ? leftNum : rightNum, count);
  // Off until OnSkinLoaded has a text for the bubble; it stays off when the icon never comes.
  if (engine::Button* b = (left ? leftBtn : rightBtn).Get()) b->SetInteractable(false);
  engine::Transform* root = (left ? leftRoot : rightRoot).Get();
  if (!root) return;
  // Both are held weakly: `self` covers a destroyed item, `fill` one that lives on but has been
  // refilled or released.
  std::weak_ptr<int> fill = fill_;
  engine::Weak<EventSevenRewardItem> self = this;
  AssetsManager::Instance().LoadSkinIcon(
      r.id, root,
      [self, fill, left](SkinComponentBase* skin) {
        EventSevenRewardItem* item = self.Get();
        if (!item || fill.expired()) {
          // The item moved on (or went) before the icon arrived.
          if (skin) skin->Release();
          return;
        }
        item->OnSkinLoaded(left, skin);
      },
      ItemIcon::kSkinSize, ItemIcon::kSkinSize);
}

// Takes over the icon: it is either released here or stored in leftSkin or rightSkin, where
// ReleaseSkin finds it later. `preview` may be null or no Skin at all; a Skin carrying another
// item's id is turned away.
void EventSevenRewardItem::OnSkinLoaded(bool left, SkinComponentBase* preview) {
  const size_t side = left ? 0 : 1;
  if (side >= rewards.size()) {
    if (preview) preview->Release();
    return;
  }
  const auto* skin = dynamic_cast<const Skin*>(preview);
  if (preview && skin && skin->itemId() != rewards[side].id) {
    preview->Release();
    return;
  }
  (left ? leftSkin : rightSkin) = preview;
  if (skin && skin->ItemData().id != rewards[side].id) {
    // No item row for the reward: no picture to show and nothing to explain.
    Debuger::Warn("seven-reward day {0}: item {1} has no item row; its icon is hidden", day.days, rewards[side].id);
    skin->gameObject()->SetActive(false);
  }
  std::string& intro = left ? leftIntro : rightIntro;
  intro = GetRewardIntro(rewards[side], preview);
  if (engine::Button* b = (left ? leftBtn : rightBtn).Get()) b->SetInteractable(!intro.empty());
}

// A missing window, data manager or record counts as ended, so a claim is then refused with the
// time-out toast.
bool EventSevenRewardItem::EventEnded() const {
  const EventSevenRewardWindow* w = LiveWindow();
  const EventSevenDayDataMgr* data = w ? w->dataMgr : nullptr;
  return !data || !data->sevenRewardTaskAllInfo || Passed(data->sevenRewardTaskAllInfo->expireTime);
}

void EventSevenRewardItem::AddBtnListener() {
  // Each refill adds listeners anew, so the old ones go first; otherwise a row filled twice would
  // send two claims per tap. leftGoods and rightGoods are left out, as Bind gives them their
  // listener just once.
  for (auto* b : {&collectBtn, &goBtn, &lockBtn, &leftBtn, &rightBtn})
    if (engine::Button* p = b->Get()) p->onClick.RemoveAllListeners();
  engine::Weak<EventSevenRewardItem> self = this;
  auto on = [self](void (EventSevenRewardItem::*f)()) {
    return [self, f] {
      if (EventSevenRewardItem* item = self.Get()) (item->*f)();
    };
  };
  // The day is read at the tap, not captured, so the claim names the day the row shows now. The
  // row itself is not changed here.
  if (engine::Button* b = collectBtn.Get())
    b->onClick.AddListener([self] {
      EventSevenRewardItem* item = self.Get();
      if (!item) return;
      if (item->EventEnded()) return Toast("SevenTimeOut");
      if (EventSevenRewardWindow* w = item->LiveWindow(); w && w->logicCtrl)
        w->logicCtrl->SevenRewardCollectRewardRequest(item->day.id, item->day.date);
    });
  if (engine::Button* b = goBtn.Get())
    b->onClick.AddListener([self] {
      EventSevenRewardItem* item = self.Get();
      EventSevenRewardWindow* w = item ? item->LiveWindow() : nullptr;
      if (!w || !w->dataMgr || !w->dataMgr->sevenRewardTaskAllInfo) return;
      if (item->EventEnded()) return Toast("SevenTimeOut");
      if (TaskGotoManager* jump = TaskGotoManager::Instance()) jump->GotoTask(item->day.conditionId, kRootWindow);
    });
  if (engine::Button* b = lockBtn.Get()) b->onClick.AddListener(on(&EventSevenRewardItem::OnLockClick));
  if (engine::Button* b = leftBtn.Get())
    b->onClick.AddListener([self] {
      if (EventSevenRewardItem* item = self.Get()) item->OnRewardClick(true);
    });
  if (engine::Button* b = rightBtn.Get())
    b->onClick.AddListener([self] {
      if (EventSevenRewardItem* item = self.Get()) item->OnRewardClick(false);
    });
}

// Works from what ShowState left visible: the lock icon means the day is not open yet. With
// neither icon shown the day itself has run out, and the toast tells whether the whole event is
// over too.
void EventSevenRewardItem::OnLockClick() {
  if (Shown(lockIcon)) return Toast("SevenRewardLock");
  if (Shown(completeImage)) return;
  Toast(EventEnded() ? "SevenTimeOut" : "SevenRewardTimeOut");
}

void EventSevenRewardItem::OnRewardClick(bool left) {
  if (EventEnded()) return Toast("SevenTimeOut");
  const size_t side = left ? 0 : 1;
  if (side >= rewards.size() || !HasIntro(rewards[side].id)) return;
  engine::Button* bubble = (left ? leftGoods : rightGoods).Get();
  // Read before the open bubble is closed, since that may be this very bubble. A tap on a reward
  // whose hint is open therefore only closes it, while a tap on another reward closes the old hint
  // and opens the new one.
  const bool wasShown = bubble && bubble->gameObject()->activeSelf();
  EventSevenRewardWindow* w = LiveWindow();
  if (w)
    if (engine::Button* open = w->openIntro.Get()) open->gameObject()->SetActive(false);
  if (wasShown || !bubble) return;
  bubble->gameObject()->SetActive(true);
  if (w) w->openIntro = bubble;
  SetText(left ? leftGoodIntro : rightGoodIntro, left ? leftIntro : rightIntro);
}

void EventSevenRewardItem::DisableIntro() {
  Show(leftGoods, false);
  Show(rightGoods, false);
}

// Reached on hide, on a change of window and on destruction, so it has to bear being called twice.
// Dropping fill_ makes the callbacks of icons still loading release them on arrival.
void EventSevenRewardItem::Release() {
  ReleaseSkin(leftSkin);
  ReleaseSkin(rightSkin);
  fill_.reset();
  if (EventSevenRewardWindow* w = LiveWindow()) {
    w->onHideAction.erase(this);
    w->onDragAction.erase(this);
  }
}

void EventSevenRewardItem::OnDestroy() {
  // Release needs `window` to find the lists, so the pointer is cleared after it.
  Release();
  window = nullptr;
}

// ---- the window ----

void EventSevenRewardWindowDataComponent::Bind() {
  TextTimeTextPro = Bound<engine::Text>("TextTimeTextPro");
  SevenRewardLoopListView2 = Bound<engine::LoopListView2>("SevenRewardLoopListView2");
}

void EventSevenRewardWindow::OnAwake() {
  mDisableAnim = true;
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventSevenRewardWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("EventSevenRewardWindow: the template has no EventSevenRewardWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  logicCtrl = FindEventSevenDayLogic();
  dataMgr = FindEventSevenDayData();
  if (auto* d = data_.Get())
    if (engine::LoopListView2* list = d->SevenRewardLoopListView2.Get()) {
      auto life = LifeToken();
      EventTriggerListener::Get(list->gameObject())->onDrag = [this, life](engine::GameObject*) {
        if (!life.expired()) OnListDrag();
      };
    }
}

void EventSevenRewardWindow::OnShow() {
  WindowBase::OnShow();
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenRewardWindow::OnSevenRewardRefresh);
    listening_ = true;
  }
  // Showing the open window again does not refill the list or move it; only a fresh show does. The
  // lock day is saved both times.
  if (mShowCount == 1) RefreshList(true);
  SaveLockDay();
}

void EventSevenRewardWindow::RefreshList(bool scroll) {
  if (!dataMgr || !dataMgr->sevenRewardTaskAllInfo || !logicCtrl) return;
  EventSevenRewardWindowDataComponent* d = data_.Get();
  if (!d) return;
  const SevenRewardTaskAllInfo& info = *dataMgr->sevenRewardTaskAllInfo;
  // A row index from 0 to 6: -1 becomes 0 and 9 becomes 6. The size test below lets only lists of
  // seven or more days through, so the index is within the list.
  const std::int32_t target = std::clamp(logicCtrl->DisplayDayNumber(), 0, 6);
  if (engine::Text* t = d->TextTimeTextPro.Get()) t->SetText(TimeHelper::FormatLeftTimeDhm(info.expireTime));
  // Copied before the list is touched, since the list fetches its rows through OnGetItemByIndex,
  // which reads dayList.
  dayList = info.tasks;
  engine::LoopListView2* list = d->SevenRewardLoopListView2.Get();
  if (dayList.size() <= 6) {
    // Rows of an earlier record must not stay on screen.
    if (list && list->ListViewInited()) list->SetListItemCount(0, true);
    return;
  }
  if (!list) return;
  const auto count = static_cast<std::int32_t>(dayList.size());
  // InitListView is for the first use only; afterwards the count is set anew and the shown rows
  // are refilled, because a row can keep its index while its data changes. The position then moves
  // only if `scroll` asks for it.
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    list->RefreshAllShownItem();
    if (scroll) list->MovePanelToItemIndex(target);
  } else {
    list->InitListView(count, [this](engine::LoopListView2* l, std::int32_t i) { return OnGetItemByIndex(l, i); });
    list->MovePanelToItemIndex(target);
  }
  if (list->transform()->childCount() > 0)
    if (auto* clip = list->transform()->GetChild(0)->gameObject()->GetComponent<VFXClip>()) clip->InitParticle();
}

engine::LoopListViewItem2* EventSevenRewardWindow::OnGetItemByIndex(engine::LoopListView2* list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(dayList.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<EventSevenRewardItem>();
  if (!row) {
    Debuger::Error("EventSevenRewardWindow: the row template has no EventSevenRewardItem");
    return item;
  }
  row->SetItemData(this, dayList[static_cast<size_t>(index)]);
  return item;
}

void EventSevenRewardWindow::SaveLockDay() {
  if (!logicCtrl) return;
  // A negative lock day or an unknown user stores nothing and leaves the badge as it was. The
  // value is written before the refresh, so a badge check made there can read it.
  const std::int32_t lockDay = logicCtrl->CaculateLockDay();
  if (lockDay < 0) return;
  auto uid = RedDotKeys::UserId();
  if (!uid) return;
  engine::PlayerPrefs::SetInt(RedDotKeys::SevenRewardRedPoint(*uid), lockDay);
  RedDotManager::Instance().RefreshRedDot(RedDotType::EventLocalBase);
}

void EventSevenRewardWindow::OnListDrag() {
  auto actions = onDragAction;
  for (auto& [item, action] : actions) action();
}

void EventSevenRewardWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenRewardWindow::OnSevenRewardRefresh);
    listening_ = false;
  }
  // Release erases the row's own entry from onHideAction while its action runs; walking a copy
  // keeps the loop and the running lambda valid.
  auto actions = onHideAction;
  for (auto& [item, action] : actions) action();
}

void EventSevenRewardWindow::OnDestroy() {
  WindowBase::OnDestroy();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenRewardWindow::OnSevenRewardRefresh);
    listening_ = false;
  }
  // Dropped without being run: a row still alive lets go of its icons through its own OnDestroy.
  onHideAction.clear();
  onDragAction.clear();
}

// The row type gets a reader of its own beside the window's data component, as both bind their
// fields by name.
void RegisterEventSevenRewardWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventSevenRewardWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventSevenRewardWindowDataComponent>("EventSevenRewardWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<EventSevenRewardItem>("EventSevenRewardItem");
}

}  // namespace Game::Hall
