/*
 * Runs the rank window: its tabs, the switch between this and the last season, the scrolling list
 * with the player's own row, pull to refresh, and the countdown. Choosing a tab or season asks
 * RankLogicCtrl for a list; the RefershRankList event then leads to OnRefreshRankList, which
 * copies the rows from RankDataMgr into mRankList and redraws. mRefreshMode tells that handler how
 * to redraw: 1 rebuilds from the top, 2 keeps the position, 3 scrolls to a target. mSeasonType and
 * the current tab together pick the data, so they are set before a list is asked for.
 */
#include "competition/ranks/rank_window.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "competition/ranks/rank_data_mgr.h"
#include "competition/ranks/rank_item.h"
#include "competition/ranks/rank_logic_ctrl.h"
#include "competition/ranks/rank_msg_mgr.h"
#include "competition/ranks/rank_reward_windows.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "hall/items_get_window.h"
#include "hall/rule_windows.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_components.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

namespace {

// The type of each tab by its place under TabelRootTrans: 0 is Exp, 1 Global, 2 Friend.
// ShowExpTab, OnShow and SelectTab count on this order, so the template's children and this table
// must change together.
constexpr RankType kTabTypes[] = {RankType::Exp, RankType::Global, RankType::Friend};
constexpr int32_t kClick = 1;

// A missing object is skipped, so callers can pass template elements without testing them.
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetActive(const engine::Weak<engine::GameObject>& go, bool on) { SetActive(go.Get(), on); }

void SetInteractable(const engine::Weak<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->SetInteractable(on);
}

std::string Text(const char* key) { return LocalizationManager::Instance().GetText(key); }

// Finds a node by its path below a list item; null when the item or the node is missing.
engine::Transform* Child(engine::LoopListViewItem2* item, const char* path) {
  return item ? item->gameObject()->transform()->Find(path) : nullptr;
}

}  // namespace

// ---- tabs ----

void RankTabelItem::SetItemData(RankType type, RankWindow* window) {
  // Type and window are set even when the button is missing, because SelectTab and OnShow reach
  // the tab through OnButtonClick without its button.
  mRankType = type;
  mWindow = window;
  engine::Button* b = button();
  if (!b) {
    Debuger::Error("RankTabelItem: the tab has no button");
    return;
  }
  b->SetInteractable(true);
  // The listener is added once per tab. A second SetItemData only changes the type and window;
  // adding again would run each click twice.
  if (!mBound) {
    mBound = true;
    engine::Weak<RankTabelItem> self(this);
    // The window plays the tab's click sound itself (see RankWindow::OnTabClicked).
    window->AddButtonClickListener(
        b, [self] {
          if (RankTabelItem* t = self.Get()) t->OnButtonClick();
        },
        false);
  }
}

engine::Button* RankTabelItem::button() const { return Bound<engine::Button>("mButton"); }

// The two objects are opposites, so exactly one of them shows when both are bound.
void RankTabelItem::SetSelectState(bool selected) {
  if (engine::GameObject* s = BoundObject("selectObj")) s->SetActive(selected);
  if (engine::GameObject* n = BoundObject("noSelectObj")) n->SetActive(!selected);
}

// The entry for real clicks and for selections made by code, so both take the same path through
// the window.
void RankTabelItem::OnButtonClick() {
  if (mWindow) mWindow->OnTabClicked(this);
}

// ---- the window's elements ----

void RankWindowDataComponent::GeneratorListener(RankWindow* w) {
  // Resolves the template's elements once and keeps them, then connects the buttons. RankWindow
  // calls it in OnAwake, before it reads fields such as List() or TabelRootTrans. An element the
  // template lacks stays null, and the window tests for that on use.
  CloseButton = Bound<engine::Button>("CloseButton");
  HelpButton = Bound<engine::Button>("HelpButton");
  HelpCloseButton = Bound<engine::Button>("HelpCloseButton");
  NewUserRankHelpButton = Bound<engine::Button>("NewUserRankHelpButton");
  ThisPeriodButton = Bound<engine::Button>("ThisPeriodButton");
  LastPeriodButton = Bound<engine::Button>("LastPeriodButton");
  // Pairs each binding name with the member it fills. The names must match those bound in the
  // template, odd spellings included, or the slot ends up null.
  for (auto [field, slot] : {std::pair{"HelpBubbleObj", &HelpBubbleObj}, std::pair{"PageButtonRootObj", &PageButtonRootObj},
                             std::pair{"EarningObj", &EarningObj}, std::pair{"ExpObj", &ExpObj},
                             std::pair{"RewardingObj", &RewardingObj}, std::pair{"NoRankObj", &NoRankObj},
                             std::pair{"NoLevelObj", &NoLevelObj}, std::pair{"LockObj", &LockObj},
                             std::pair{"RnakTimeTrans", &RnakTimeTrans}})
    *slot = BoundObject(field);
  ThisPeriodFontColorChange = Bound<FontColorChange>("ThisPeriodFontColorChange");
  LastPeriodFontColorChange = Bound<FontColorChange>("LastPeriodFontColorChange");
  TabelRootTrans = BoundTransform("TabelRootTrans");
  LoopListView = Bound<engine::LoopListView2>("LoopListView");
  SlefInfoRankItem = Bound<RankItem>("SlefInfoRankItem");
  RankTimeTextPro = Bound<engine::Text>("RankTimeTextPro");
  NewStartIDTextPro = Bound<engine::Text>("NewStartIDTextPro");
  UnLockRankText = Bound<engine::Text>("UnLockRankText");
  w->AddButtonClickListener(CloseButton.Get(), [w] { w->OnCloseClick(); });
  w->AddButtonClickListener(HelpButton.Get(), [w] { w->OnHelpClick(); });
  w->AddButtonClickListener(ThisPeriodButton.Get(), [w] { w->ShowThisSeason(); });
  w->AddButtonClickListener(LastPeriodButton.Get(), [w] { w->ShowLastSeason(); });
  // This button toggles the bubble: a first click opens it, a second closes it. ShowThisSeason
  // closes it as well, which covers a change of tab.
  w->AddButtonClickListener(NewUserRankHelpButton.Get(), [this] {
    if (engine::GameObject* b = HelpBubbleObj.Get()) b->SetActive(!b->activeSelf());
  });
  w->AddButtonClickListener(HelpCloseButton.Get(), [this] { SetActive(HelpBubbleObj, false); });
}

// ---- lifecycle ----

void RankWindow::OnAwake() {
  // Sets up what lasts for the life of the window: elements, drag handlers, managers and tabs.
  // What can change between two showings, such as the unlock level, is read again in OnShow.
  engine::GameObject* obj = WindowObject.Get();
  RankWindowDataComponent* d = obj ? obj->GetComponent<RankWindowDataComponent>() : nullptr;
  if (d) {
    mData = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("RankWindow: the template has no RankWindowDataComponent");
  }
  WindowBase::OnAwake();
  AllowUpdate = true;
  // The drag handlers go on now, while the list itself is initialised by the first
  // RebuildRankList, when the number of rows is known.
  if (engine::LoopListView2* list = List()) {
    list->mOnDragingAction = engine::Delegate<void()>(this, &RankWindow::OnDragging);
    list->mOnEndDragAction = engine::Delegate<void()>(this, &RankWindow::OnEndDrag);
  }
  mRankData = World::GetExitsDataCtrl<RankDataMgr>();
  mRankLogic = World::GetExitsLogicCtrl<RankLogicCtrl>();
  mHallData = World::GetExitsDataCtrl<HallDataMgr>();
  mHallMsg = World::GetExitsMsg<HallMsgMgr>();
  // Without hall data the default level stands in, so the unlock text has a number to show.
  mUnlockLevel = mHallData ? mHallData->RankUnLockLevel() : HallDataMgr::kDefaultRankUnLockLevel;
  if (engine::Transform* root = d ? d->TabelRootTrans.Get() : nullptr) {
    // Stops at the shorter of the two, children or types, so an extra child gets no type and a
    // missing one is not touched.
    for (int i = 0; i < root->childCount() && i < static_cast<int>(std::size(kTabTypes)); ++i) {
      auto* tab = root->GetChild(i)->gameObject()->GetComponent<RankTabelItem>();
      if (!tab) {
        Debuger::Error("RankWindow: tab {0} has no RankTabelItem", i);
        continue;
      }
      tab->SetItemData(kTabTypes[i], this);
      tab->SetSelectState(false);
      mTabs.emplace_back(tab);
    }
  }
  ShowExpTab();
}

// The experience tab shows only while the hall's segment data carries an experience rank. OnShow
// calls this before it picks a tab, because that choice depends on whether this tab is active.
void RankWindow::ShowExpTab() {
  const bool exp = mHallData && mHallData->SegmentRankData && mHallData->SegmentRankData->exp;
  if (!mTabs.empty())
    if (RankTabelItem* t = mTabs[0].Get()) t->gameObject()->SetActive(exp);
}

void RankWindow::OnShow() {
  WindowBase::OnShow();
  ShowExpTab();
  // Listening starts before a tab is selected below, so a list event raised by that selection is
  // already heard.
  if (!mListenersOn) {
    UIEventControl::AddListener(UIEventEnum::RefershRankList, this, &RankWindow::OnRefreshRankList);
    UIEventControl::AddListener(UIEventEnum::RefershRankTime, this, &RankWindow::OnRefreshRankTime);
    mListenersOn = true;
  }
  mUnlockLevel = mHallData ? mHallData->RankUnLockLevel() : HallDataMgr::kDefaultRankUnLockLevel;
  if (RankWindowDataComponent* d = mData.Get())
    if (engine::Text* t = d->UnLockRankText.Get()) t->SetText(Text("UnLockRank") + std::to_string(mUnlockLevel));
  mRefreshMode = 0;
  mIsFirstShow = true;
  // The show selects a tab itself; only selections from kTabSoundDelay on make the click sound.
  mTabSoundReady = false;
  // Numbers the showings so that a timer from an earlier one cannot turn the sound on. If the
  // window is hidden and shown again before the delay ends, the first timer carries 1, finds 2 and
  // does nothing; the second timer then sets the flag.
  const int32_t show = ++mTabSoundShow;
  TimerManager::DelayCall(WindowObject.Get(), kTabSoundDelay, [this, show] {
    if (show == mTabSoundShow) mTabSoundReady = true;
  });
  RankTabelItem* exp = mTabs.size() > 0 ? mTabs[0].Get() : nullptr;
  RankTabelItem* global = mTabs.size() > 1 ? mTabs[1].Get() : nullptr;
  // Starts on the experience tab if it is active, otherwise on Global. Going through OnButtonClick
  // also loads the list and updates the highlights.
  if (exp && exp->gameObject()->activeSelf()) exp->OnButtonClick();
  else if (global) global->OnButtonClick();
  // Both reward tables are requested on each showing, whichever tab is selected.
  if (auto* msg = World::GetExitsMsg<RankMsgMgr>()) {
    msg->SendGetExpRewardListRequest();
    msg->SendGetRankGloablRewardListRequest();
  }
}

void RankWindow::OnHide() {
  WindowBase::OnHide();
  if (mListenersOn) {
    UIEventControl::RemoveListener(UIEventEnum::RefershRankList, this, &RankWindow::OnRefreshRankList);
    UIEventControl::RemoveListener(UIEventEnum::RefershRankTime, this, &RankWindow::OnRefreshRankTime);
    mListenersOn = false;
  }
  // The hall hid the rewards window when it opened this one from a season reward.
  // Open means in the window manager's shown list, even while its canvas is made invisible.
  ItemsGetWindow* rewards = nullptr;
  for (const auto& w : UIManager::Instance().VisibleWindows())
    if (auto* r = dynamic_cast<ItemsGetWindow*>(w.get())) rewards = r;
  if (rewards) {
    // The window gets its visibility back before it is hidden, so that the invisible state does
    // not stay on it after the close.
    rewards->SetVisible(true);
    UIManager::Instance().HideWindow(rewards);
  }
  RefreshRedDots({static_cast<int32_t>(RedDotType::GlobalRank), static_cast<int32_t>(RedDotType::NewStartRank)});
}

void RankWindow::OnDestroy() {
  // Covers a window destroyed without OnHide; after a normal hide the flag is already false and
  // nothing is removed twice.
  if (mListenersOn) {
    UIEventControl::RemoveListener(UIEventEnum::RefershRankList, this, &RankWindow::OnRefreshRankList);
    UIEventControl::RemoveListener(UIEventEnum::RefershRankTime, this, &RankWindow::OnRefreshRankTime);
    mListenersOn = false;
  }
  WindowBase::OnDestroy();
}

// Records where the current press began. OnDragging and OnEndDrag compare against this height to
// tell a pull at the top from one at the bottom.
void RankWindow::OnUpdate() {
  engine::EventSystem* es = engine::EventSystem::current();
  engine::PointerEventData* p = es ? es->GetPointerData(0) : nullptr;
  // A press made since the last frame (each press stamps its time).
  if (p && p->clickTime != mLastPressTime) {
    mLastPressTime = p->clickTime;
    mPointerDownY = p->pressPosition.y;
  }
}

// The height of pointer 0 now, or 0 when there is no event system or pointer.
float RankWindow::PointerY() const {
  engine::EventSystem* es = engine::EventSystem::current();
  engine::PointerEventData* p = es ? es->GetPointerData(0) : nullptr;
  return p ? p->position.y : 0.0f;
}

engine::LoopListView2* RankWindow::List() const {
  RankWindowDataComponent* d = mData.Get();
  return d ? d->LoopListView.Get() : nullptr;
}

void RankWindow::RefreshRedDots(const std::vector<int32_t>& types) {
  for (int32_t t : types) RedDotManager::Instance().RefreshRedDot(static_cast<RedDotType>(t));
}

// ---- tabs and seasons ----

void RankWindow::SelectTab(int32_t index) {
  // An index outside the tabs is ignored, so a page number handed in by the hall needs no check of
  // its own.
  if (index < 0 || index >= static_cast<int32_t>(mTabs.size())) return;
  if (RankTabelItem* t = mTabs[static_cast<size_t>(index)].Get()) t->OnButtonClick();
}

// Answers Global until a tab has been chosen, so early callers get a usable type.
RankType RankWindow::GetCurTabRankType() const { return mCurTab ? mCurTab->rankType() : RankType::Global; }

// Turns tab and season into the key under which the data is stored: Friend with the last season
// gives LastFriend. Exp has no key for a last season and stays Exp. Requests and list events use
// the tab's plain type, so the two must not be mixed up.
RankType RankWindow::GetDataRankType() const {
  const bool last = mSeasonType == RankSeasonType::LastSeason;
  switch (GetCurTabRankType()) {
    case RankType::Friend: return last ? RankType::LastFriend : RankType::Friend;
    case RankType::Global: return last ? RankType::LastGlobal : RankType::Global;
    case RankType::Exp: return RankType::Exp;
    default: return RankType::Global;
  }
}

// Only the current Global season is held back by level; the last season, Friend and Exp are never
// locked here. The answer depends on mSeasonType, so set that first.
bool RankWindow::Locked() const {
  return GetCurTabRankType() == RankType::Global && mSeasonType == RankSeasonType::NowSeason && mRankLogic &&
         mRankLogic->BelowUnlockLevel();
}

void RankWindow::OnTabClicked(RankTabelItem* tab) {
  if (!tab) return;
  if (mTabSoundReady) PlayClickSound(true);
  // The chosen tab's button is disabled so it cannot be pressed again while selected; the tab left
  // behind gets its button back. Choosing the current tab again, as a new showing may do, skips
  // that second step.
  if (engine::Button* b = tab->button()) b->SetInteractable(false);
  if (mCurTab && mCurTab != tab) {
    mCurTab->SetSelectState(false);
    if (engine::Button* b = mCurTab->button()) b->SetInteractable(true);
  }
  tab->SetSelectState(true);
  // Has to be set before OnTabSelected, which finds its type through GetCurTabRankType.
  mCurTab = tab;
  mRefreshMode = 1;
  OnTabSelected();
  const RankType type = tab->rankType();
  const int32_t id = type == RankType::Global ? kReportGlobal : type == RankType::Exp ? kReportExp : kReportFriend;
  if (mHallMsg) mHallMsg->ReportEvent(id, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// Brings the window to the chosen tab: always this season first, then the elements for the tab,
// then the red dots and read states.
void RankWindow::OnTabSelected() {
  RankWindowDataComponent* d = mData.Get();
  // Lets the first list event after this selection run the season check once more.
  mIsSeasonCalculated = false;
  const RankType tab = GetCurTabRankType();
  // Set before Locked() is asked; a last season left over from the previous tab would make a
  // locked Global tab look open.
  mSeasonType = RankSeasonType::NowSeason;
  if (Locked()) {
    if (d) SetActive(d->NoLevelObj, true);
    if (engine::LoopListView2* list = List()) list->gameObject()->SetActive(false);
    // While locked there is no list, and the own row is filled from a row that has only the
    // account id -1.
    RankData placeholder;
    placeholder.accountId = -1;
    SetSelfRow(placeholder);
  } else if (d) {
    SetActive(d->NoLevelObj, false);
  }
  ShowThisSeason();
  if (mRankLogic) mRankLogic->RestSeasonState();
  if (d) {
    // The season id, its help button and two further objects belong to the experience tab; the
    // season buttons and EarningObj belong to the other two.
    const bool exp = tab == RankType::Exp;
    if (engine::Text* t = d->NewStartIDTextPro.Get()) t->gameObject()->SetActive(exp);
    if (engine::Button* b = d->NewUserRankHelpButton.Get()) b->gameObject()->SetActive(exp);
    SetActive(d->ExpObj, exp);
    SetActive(d->RewardingObj, exp);
    SetActive(d->EarningObj, !exp);
    SetActive(d->PageButtonRootObj, !exp);
  }
  // Without segment data from the hall no dot is refreshed and no read state is written.
  if (mHallData && mHallData->SegmentRankData) {
    const float delay = mIsFirstShow ? kFirstShowDelay : 0.0f;
    // The delayed steps below can outlive the window, so they hold this token and leave at once
    // when it has expired.
    auto life = LifeToken();
    RankLogicCtrl* logic = mRankLogic;
    // Exp and Global get a step because they also write a read state. The step does not look at
    // the tab again: a tab left before the delay ends is still written as read. Friend writes
    // nothing and refreshes its dots directly.
    std::function<void()> step;
    if (tab == RankType::Exp) {
      step = [this, life, logic] {
        if (life.expired()) return;
        RefreshRedDots({static_cast<int32_t>(RedDotType::GlobalRank), static_cast<int32_t>(RedDotType::GlobalRankReward)});
        if (logic) {
          logic->WriteRewardReadState(RankType::Exp);
          logic->WriteRedRotReadState(RankType::Exp);
        }
      };
    } else if (tab == RankType::Global) {
      step = [this, life, logic] {
        if (life.expired()) return;
        RefreshRedDots({static_cast<int32_t>(RedDotType::ExpRank), static_cast<int32_t>(RedDotType::GlobalRankReward),
                        static_cast<int32_t>(RedDotType::ExpRankReward)});
        if (logic) logic->WriteRedRotReadState(RankType::Global);
      };
    } else {
      RefreshRedDots({static_cast<int32_t>(RedDotType::GlobalRank), static_cast<int32_t>(RedDotType::ExpRank),
                      static_cast<int32_t>(RedDotType::GlobalRankReward), static_cast<int32_t>(RedDotType::ExpRankReward)});
    }
    if (step) {
      // Only selections made during the first moments of a showing wait; later ones run the step
      // at once.
      if (delay > 0) TimerManager::DelayCall(WindowObject.Get(), delay, step);
      else step();
    }
  }
  // Ends the first moments of this showing. Several selections in that time start several timers,
  // which does no harm since each only clears the same flag.
  if (mIsFirstShow) {
    auto life = LifeToken();
    TimerManager::DelayCall(WindowObject.Get(), kFirstShowClear, [this, life] {
      if (!life.expired()) mIsFirstShow = false;
    });
  }
  // The friend list shows no countdown.
  if (d) SetActive(d->RnakTimeTrans, tab != RankType::Friend);
}

// Called by its button and by OnTabSelected. It does not turn the list on itself;
// OnRefreshRankList does that when the rows are there.
void RankWindow::ShowThisSeason() {
  RankWindowDataComponent* d = mData.Get();
  if (d) {
    if (auto* c = d->LastPeriodFontColorChange.Get()) c->ChangeColor(true);
    if (auto* c = d->ThisPeriodFontColorChange.Get()) c->ChangeColor(false);
    // The season on show has its button disabled and the other enabled, so a click always means a
    // change.
    SetInteractable(d->ThisPeriodButton, false);
    SetInteractable(d->LastPeriodButton, true);
    SetActive(d->HelpBubbleObj, false);
    SetActive(d->NoRankObj, false);
  }
  // Season and mode are set before the list is asked for, so that a list event raised from that
  // call on reads the right data and rebuilds from the top.
  mSeasonType = RankSeasonType::NowSeason;
  mRefreshMode = 1;
  // A result of 1 shows the level notice and hides the own row, which OnTabSelected may just have
  // filled. Other results leave the rest to the list event.
  const int32_t r = mRankLogic ? mRankLogic->GetNowSeasonList(GetCurTabRankType()) : 0;
  if (d) {
    SetActive(d->NoLevelObj, r == 1);
    if (r == 1)
      if (RankItem* own = d->SlefInfoRankItem.Get()) own->gameObject()->SetActive(false);
  }
  if (mHallMsg) mHallMsg->ReportEvent(kReportThis, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

void RankWindow::ShowLastSeason() {
  RankWindowDataComponent* d = mData.Get();
  if (d) {
    if (auto* c = d->LastPeriodFontColorChange.Get()) c->ChangeColor(false);
    if (auto* c = d->ThisPeriodFontColorChange.Get()) c->ChangeColor(true);
    SetInteractable(d->ThisPeriodButton, true);
    SetInteractable(d->LastPeriodButton, false);
  }
  mSeasonType = RankSeasonType::LastSeason;
  // The result picks what is seen: 0 the list, 1 the level notice, 2 the notice that there is no
  // ranking. Without a logic controller it counts as 2.
  const int32_t r = mRankLogic ? mRankLogic->GetLastSeasonList(GetCurTabRankType()) : 2;
  if (r == 2) {
    // With no ranking the own row is still shown, filled from a row that has only the account id
    // -1.
    RankData placeholder;
    placeholder.accountId = -1;
    SetSelfRow(placeholder);
  }
  if (r == 0) mRefreshMode = 1;
  if (d) {
    SetActive(d->NoLevelObj, r == 1);
    SetActive(d->NoRankObj, r == 2);
    if (engine::LoopListView2* list = List()) list->gameObject()->SetActive(r == 0);
  }
  if (mHallMsg) mHallMsg->ReportEvent(kReportLast, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// The segment request belongs to this button and not to OnHide, so hiding the window another way
// does not send it from here.
void RankWindow::OnCloseClick() {
  Hide();
  if (mHallMsg) mHallMsg->SegmentRankRequest();
}

void RankWindow::OnHelpClick() {
  // The season check runs before the rules open; its result is not used here.
  if (mRankLogic) mRankLogic->CaculationNewSeasonIsStart(GetCurTabRankType(), true, mSeasonType);
  if (RuleWindow* rules = UIManager::Instance().PopUpWindow<RuleWindow>())
    rules->ShowRules(static_cast<RuleType>(kRuleTypeRank), 0);
}

// Turns the own row on and fills it. A caller that wants it hidden must do so after this call, as
// OnRefreshRankList does when there are no rows. The last argument tells the own row from the
// list's rows, which pass false.
void RankWindow::SetSelfRow(const RankData& row) {
  RankWindowDataComponent* d = mData.Get();
  RankItem* own = d ? d->SlefInfoRankItem.Get() : nullptr;
  if (!own) return;
  own->gameObject()->SetActive(true);
  own->SetItemData(row, this, true);
}

// ---- list events ----

void RankWindow::OnRefreshRankList(const std::any& arg) {
  // The event carries the type of the list that arrived. An argument of another kind becomes None,
  // which no tab has, so then only the countdown and the season check run.
  const RankType* announced = std::any_cast<RankType>(&arg);
  const RankType type = announced ? *announced : RankType::None;
  OnRefreshRankTime();
  const RankType tab = GetCurTabRankType();
  // Runs on the first list event after a tab was selected and is skipped for later ones, such as
  // those that follow a pull.
  if (!mIsSeasonCalculated) {
    if (mRankLogic) mRankLogic->CaculationNewSeasonIsStart(tab, false, mSeasonType);
    mIsSeasonCalculated = true;
  }
  // A list for another tab must not replace the rows on show. The event names the tab's type only;
  // the season is added below by GetDataRankType.
  if (type != tab || !mRankData) return;
  RankWindowDataComponent* d = mData.Get();
  RankItem* own = d ? d->SlefInfoRankItem.Get() : nullptr;
  // Rows may arrive for a locked Global tab, but they are not drawn.
  if (Locked()) {
    if (own) own->gameObject()->SetActive(false);
    return;
  }
  const RankType key = GetDataRankType();
  // Mode 3 follows a page request or a jump to the own place. The rows are copied first because
  // the scroll target is worked out from them. Without a logic controller it is 1, the first row,
  // since item 0 is the top tip.
  if (mRefreshMode == 3) {
    SetSelfRow(mRankData->GetSelfRankDataByType(key));
    mRankList = mRankData->GetRankDataList(key);
    OnDataSourceRefreshFinished(true, mRankLogic ? mRankLogic->GetAlredScrollToIndex(mRankList, key) : 1);
  } else if (mRefreshMode == 2) {
    // After a plain pull the rows are renewed but the list stays where it was, which is what -1
    // asks for.
    OnDataSourceRefreshFinished(true, -1);
  } else {
    RebuildRankList();
  }
  // One test decides all three: with rows the list and own row show, without them only the notice
  // does.
  const bool rows = !mRankList.empty();
  if (engine::LoopListView2* list = List()) list->gameObject()->SetActive(rows);
  if (own) own->gameObject()->SetActive(rows);
  if (d) SetActive(d->NoRankObj, !rows);
  if (tab == RankType::Exp && d)
    if (engine::Text* t = d->NewStartIDTextPro.Get()) {
      // A missing model leaves just the prefix, so the date of an earlier season does not stay on
      // screen.
      const RankDataHttpModel* m = mRankData->GetRankDataModel(RankType::Exp);
      t->SetText("N0." + (m ? m->seasonDate : std::string()));
    }
}

// Draws the list anew from its top. mRankList is filled first, because the list asks
// OnGetItemByIndex for items as soon as its count is set.
void RankWindow::RebuildRankList() {
  const RankType key = GetDataRankType();
  mRankList = mRankData ? mRankData->GetRankDataList(key) : std::vector<RankData>{};
  if (mRankData) SetSelfRow(mRankData->GetSelfRankDataByType(key));
  engine::LoopListView2* list = List();
  if (!list) return;
  // Two items more than rows, for the loading tips at both ends. With 50 rows there are 52 items:
  // 0 is the top tip, 1 to 50 are the rows and 51 is the bottom tip.
  const int32_t count = static_cast<int32_t>(mRankList.size()) + 2;
  // The list is initialised once; later calls only change its count, move it to the top and
  // refresh the items on show.
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    list->MovePanelToItemIndex(0);
    list->RefreshAllShownItem();
  } else {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return OnGetItemByIndex(l, i); });
  }
  // A pull still open belongs to the old rows, so its tip is closed here. The top item may not be
  // shown, and UpdateLoadingTip accepts null for that.
  if (mLoadingTipStatus != LoadingTipStatus::None) {
    mLoadingTipStatus = LoadingTipStatus::None;
    UpdateLoadingTip(list->GetShownItemByItemIndex(0));
  }
  list->RefreshAllShownItem();
}

// Ends a waiting loading tip and, if reload is set, takes over the stored rows. A target of 0 or
// more scrolls to that item; -1 keeps the position. A list with no items on show is left alone.
void RankWindow::OnDataSourceRefreshFinished(bool reload, int32_t target) {
  engine::LoopListView2* list = List();
  if (!list || list->ShownItemCount() == 0) return;
  if (mLoadingTipStatus == LoadingTipStatus::WaitLoad) {
    // Works out again which end was pulled from the press and release heights, as OnEndDrag did.
    // Pressed at 300 and released at 520 means the bottom, which with 50 rows is item 51.
    const bool bottom = mPointerDownY < mEndDragY;
    engine::LoopListViewItem2* item =
        list->GetShownItemByItemIndex(bottom ? static_cast<int32_t>(mRankList.size()) + 1 : 0);
    if (!item) {
      Debuger::Error("RankWindow: the {0} loading item is not shown at the end of a load", bottom ? "bottom" : "top");
      // The state is reset even though no item can be redrawn; if it stayed at WaitLoad, both drag
      // handlers would ignore later pulls.
      mLoadingTipStatus = LoadingTipStatus::None;
      return;
    }
    mLoadingTipStatus = LoadingTipStatus::None;
    UpdateLoadingTip(item);
  }
  // A bottom pull passes false: its tip closes and the rows stay as they are.
  if (!reload) return;
  const RankType key = GetDataRankType();
  mRankList = mRankData ? mRankData->GetRankDataList(key) : std::vector<RankData>{};
  // The count is set without resetting the position, so only the target below moves the list.
  list->SetListItemCount(static_cast<int32_t>(mRankList.size()) + 2, false);
  if (mRankData) SetSelfRow(mRankData->GetSelfRankDataByType(key));
  if (target >= 0) list->MovePanelToItemIndex(target);
  list->RefreshAllShownItem();
}

// Gives the list the item for one index. The first and last are the tips, and the row for index i
// is mRankList[i - 1]: index 1 shows the first entry. An index outside 0 to count + 1 gives null.
engine::LoopListViewItem2* RankWindow::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  const int32_t count = static_cast<int32_t>(mRankList.size());
  if (index < 0 || index > count + 1) return nullptr;
  if (index == 0 || index == count + 1) {
    engine::LoopListViewItem2* item = list->NewListViewItem(index == 0 ? kLoadingUp : kLoadingDown);
    UpdateLoadingTip(item);
    return item;
  }
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemPrefab);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<RankItem>();
  if (!row) {
    // Reported once per window, as the list asks for items again and again while scrolling. The
    // unfilled item is still returned.
    if (!mRowTemplateReported) Debuger::Error("RankWindow: the row template {0} has no RankItem", kItemPrefab);
    mRowTemplateReported = true;
    return item;
  }
  item->IsInitHandlerCalled = true;
  row->SetItemData(mRankList[static_cast<size_t>(index - 1)], this, false);
  return item;
}

// Makes a tip item match mLoadingTipStatus, its height included. None folds it to height 0,
// WaitRelease opens an empty gap, and WaitLoad shows the waiting sign and its text. The item
// changes only its own size here; the list learns of it through OnItemSizeChanged.
void RankWindow::UpdateLoadingTip(engine::LoopListViewItem2* item) {
  if (!item) return;
  engine::Transform* root = Child(item, "Root");
  auto show = [&](const char* path, bool on) {
    if (engine::Transform* t = Child(item, path)) t->gameObject()->SetActive(on);
  };
  float height = kTipHeight;
  switch (mLoadingTipStatus) {
    case LoadingTipStatus::None:
      if (root) root->gameObject()->SetActive(false);
      height = 0;
      break;
    case LoadingTipStatus::WaitRelease:
      if (root) root->gameObject()->SetActive(false);
      break;
    case LoadingTipStatus::WaitLoad:
    case LoadingTipStatus::Loaded: {
      const bool loading = mLoadingTipStatus == LoadingTipStatus::WaitLoad;
      if (root) root->gameObject()->SetActive(true);
      show("Root/Arrow", false);
      show("Root/Waiting", loading);
      if (engine::Transform* t = Child(item, "Root/Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>())
          text->SetText(Text(loading ? "Loading" : "Refreshed successfully"));
      break;
    }
  }
  engine::RectTransform* r = item->CachedRectTransform();
  r->SetSizeDelta(engine::Vector2(r->sizeDelta.x, height));
}

// ---- pulling ----

void RankWindow::OnDragging() {
  // While a load is pending the drag changes nothing, so a second pull cannot overwrite its state.
  engine::LoopListView2* list = List();
  if (!list || list->ShownItemCount() == 0 || mLoadingTipStatus == LoadingTipStatus::WaitLoad ||
      mLoadingTipStatus == LoadingTipStatus::Loaded)
    return;
  const int32_t count = static_cast<int32_t>(mRankList.size());
  // A pointer above its press point drags the content up and so concerns the bottom tip; anything
  // else concerns the top one.
  if (PointerY() > mPointerDownY) {
    engine::LoopListViewItem2* bottom = list->GetShownItemByItemIndex(count + 1);
    engine::LoopListViewItem2* last = list->GetShownItemByItemIndex(count);
    // The bottom can only be pulled when the last row and the tip after it are both on show, that
    // is, at the end of the list.
    if (!bottom || !last) return;
    const engine::Vector3 corner = list->GetItemCornerPosInViewPort(last, engine::ItemCornerEnum::LeftBottom);
    // The sum is the gap between the last row's lower edge and the bottom of the viewport. With a
    // viewport of 800 and a corner at -700 the gap is 100; the tip arms once the gap reaches
    // kTipHeight and disarms below it.
    if (corner.y + list->ViewPortSize() >= kTipHeight) {
      if (mLoadingTipStatus == LoadingTipStatus::WaitRelease) return;
      mLoadingTipStatus = LoadingTipStatus::WaitRelease;
    } else {
      mLoadingTipStatus = LoadingTipStatus::None;
    }
    UpdateLoadingTip(bottom);
    return;
  }
  engine::LoopListViewItem2* top = list->GetShownItemByItemIndex(0);
  if (!top) return;
  engine::RectTransform* content = list->ContainerTrans();
  const float y = content ? content->anchoredPosition.y : 0.0f;
  // The content has been pulled down past the top by more than the tip's height. The tip arms
  // once, and the list is told that item 0 has grown.
  if (y < -kTipHeight) {
    if (mLoadingTipStatus != LoadingTipStatus::None) return;
    mLoadingTipStatus = LoadingTipStatus::WaitRelease;
    UpdateLoadingTip(top);
    list->OnItemSizeChanged(0);
  } else if (mLoadingTipStatus == LoadingTipStatus::WaitRelease) {
    // Pulled back before the release: the tip folds again, so letting go here starts no load.
    mLoadingTipStatus = LoadingTipStatus::None;
    UpdateLoadingTip(top);
    list->OnItemSizeChanged(0);
  }
}

void RankWindow::OnEndDrag() {
  // Stored before the early returns, because OnDataSourceRefreshFinished compares it with the
  // press height later.
  mEndDragY = PointerY();
  engine::LoopListView2* list = List();
  if (!list || list->ShownItemCount() == 0 || mLoadingTipStatus == LoadingTipStatus::WaitLoad ||
      mLoadingTipStatus == LoadingTipStatus::Loaded)
    return;
  const int32_t count = static_cast<int32_t>(mRankList.size());
  const bool bottom = mEndDragY > mPointerDownY;
  const int32_t index = bottom ? count + 1 : 0;
  engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(index);
  if (!item) return;
  list->OnItemSizeChanged(index);
  // Only a pull that OnDragging armed goes on to load; a release after ordinary scrolling ends
  // here.
  if (mLoadingTipStatus != LoadingTipStatus::WaitRelease) {
    Debuger::Error("RankWindow: released without a pulled tip");
    return;
  }
  // From here the drag handlers ignore the list until something sets the state back to None.
  mLoadingTipStatus = LoadingTipStatus::WaitLoad;
  UpdateLoadingTip(item);
  list->OnItemSizeChanged(index);
  if (!mRankList.empty()) {
    // The next list event is to renew the rows without moving the list, unless a page is requested
    // below.
    mRefreshMode = 2;
    // A pull at the bottom sends no request; its tip is closed at once.
    if (bottom) {
      OnDataSourceRefreshFinished(false, -1);
      return;
    }
    // Integer division gives 0 for places 1 to PageSize. With a page size of 50, for example, a
    // first row at place 101 gives (101 - 1) / 50 = 2. On page 0 nothing is requested and the tip
    // is closed below.
    const int32_t page = (mRankList.front().ranking - 1) / RankDataMgr::PageSize;
    if (page > 0) {
      // The rows of a requested page come with a scroll target, so the event handler has to use
      // mode 3.
      mRefreshMode = 3;
      const RankType tab = GetCurTabRankType();
      // The experience list has no paged path: a top pull there only ends its tip.
      if (tab == RankType::Exp) {
        mLoadingTipStatus = LoadingTipStatus::None;
        UpdateLoadingTip(item);
        list->OnItemSizeChanged(index);
        list->RefreshAllShownItem();
        return;
      }
      // The request goes out when the season check answers false or there is no logic controller.
      // It is sent with the delay flag, and its answer closes the tip through the list event.
      if (!mRankLogic || !mRankLogic->CaculationNewSeasonIsStart(tab, true, RankSeasonType::NowSeason))
        if (auto* msg = World::GetExitsMsg<RankMsgMgr>()) msg->SendGetRankListRequest(tab, page, false, true);
      return;
    }
  }
  // Reached with no rows or with the first page already on show: the tip folds again at once.
  mLoadingTipStatus = LoadingTipStatus::None;
  UpdateLoadingTip(item);
  list->OnItemSizeChanged(index);
  list->RefreshAllShownItem();
}

void RankWindow::JumpToSelfRanking() {
  // A result other than 0 from the logic controller leaves the list alone. On 0 the list handler
  // is called directly in mode 3, with no request from here, and scrolls to the target.
  if (!mRankLogic || mRankLogic->JumpSelfRankingTrans(GetCurTabRankType(), mSeasonType) != 0) return;
  mRefreshMode = 3;
  OnRefreshRankList(GetCurTabRankType());
}

// ---- countdown ----

void RankWindow::OnRefreshRankTime(const std::any&) {
  // Called as an event listener and at the start of each OnRefreshRankList. The times come from
  // the model of the tab and season on show; without one the old text stays.
  RankWindowDataComponent* d = mData.Get();
  engine::Text* text = d ? d->RankTimeTextPro.Get() : nullptr;
  const RankDataHttpModel* m = mRankData ? mRankData->GetRankDataModel(GetDataRankType()) : nullptr;
  if (!text || !m) return;
  if (GetCurTabRankType() == RankType::Exp) {
    // The experience season has two phases. With a settlement time of 200, a system time of 100
    // shows the "RankingEnd" label, and 200 or later shows "RewardEnd".
    const char* label = m->sysTime < m->settlementTime ? "RankingEnd" : "RewardEnd";
    text->SetText(Text(label) + TimeHelper::FormatSeasonLeftTime(m->sysTime, m->settlementTime, m->endTime, false));
  } else {
    // The other tabs have no label of their own and count on to the start of the next segment
    // instead of an end time.
    text->SetText(TimeHelper::FormatSeasonLeftTime(m->sysTime, m->settlementTime, m->nextSegmentBeginTime, true));
  }
}

}  // namespace Game::Hall

namespace Game::Hall {

// Registers the rank window with its tabs and rows, the reward and rules windows, and the link by
// which the hall opens a given tab.
void RegisterRankWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<RankWindow>();
  RegisterBindingReader<RankWindowDataComponent>("RankWindowDataComponent");
  RegisterBindingReader<RankTabelItem>("RankTabelItem");
  RegisterBindingReader<RankItem>("RankItem");
  RegisterBindingReader<HallRankItem>("HallRankItem");
  RegisterRankRewardWindows();
  // The hall's rank button asks for page 0 (the window picks its tab); the Global season
  // reward asks for the Global tab.
  HallWindowLinks::SetHandOver(HallWindowNames::Rank, [](Trelm::UIFramwork::WindowBase* window, const std::any& arg) {
    // The page is used as a tab index: 1 selects Global and 2 Friend. Page 0, an argument of
    // another kind or another window leaves the tab as OnShow chose it.
    auto* rank = dynamic_cast<RankWindow*>(window);
    const auto* open = std::any_cast<PageOpen>(&arg);
    if (rank && open && open->page > 0) rank->SelectTab(open->page);
  });
}

}  // namespace Game::Hall
