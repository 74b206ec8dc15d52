/*
 * Runs the matching screen from the search to the entry into the Ludo world. Showing it resets the
 * slots, sets the layout and prizes from the stored request and starts a timeout; progress pushes
 * then fill the slots with players. A match start plays the "out" animation while coins fly from
 * the players to the pot, and the world is entered after a delay. Cancelling only sends a request:
 * the window closes when the server confirms. MatchDataMgr is the shared state, so the request
 * must be stored before the window is shown.
 */
#include "hall/matching_window.h"

#include <algorithm>

#include "account/heads/head_ctrl.h"
#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "engine/anim/skeleton.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/hall_world.h"
#include "hall/match_data_mgr.h"
#include "hall/match_logic_ctrl.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {

constexpr int32_t kMatchCancelClick = 10078;
constexpr int32_t kClick = 1;
// Delays and durations are in seconds. A coin rests 0.9 s and flies 0.7 s, so it lands 1.6 s after
// the start. The pot begins counting at 1.08 s, and with four players its steps fall at 1.08,
// 1.20, 1.32 and 1.44 s, all before the coins land.
constexpr float kInDelay = 0.3f;
constexpr float kEnterDelay = 2.5f;
constexpr float kCoinWait = 0.9f;
constexpr float kCoinFlight = 0.7f;
constexpr float kGetCoinDelay = 1.08f;
constexpr float kPotStep = 0.12f;
constexpr float kBack = 1.5f;

// These helpers ignore null, so a part missing from the prefab is skipped and the rest of the
// window still works.
void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// A position moved back along the transform's forward axis.
engine::Vector3 Back(engine::Transform* t) {
  return t->position() - t->forward() * kBack;
}

}  // namespace

// ---- MatchUserItem ----

void MatchUserItem::Awake() {
  if (auto* t = BoundTransform("headCtrl")) headCtrl = t->gameObject();
  if (auto* t = BoundTransform("frameCtrl")) frameCtrl = t->gameObject();
  nameText = Bound<engine::Text>("nameText");
  if (auto* t = BoundTransform("anima")) anima = t->gameObject();
  if (auto* t = BoundTransform("pipie")) pipie = t->gameObject();
}

// Shows a found player. Slots are refilled on each progress push, so the previous head and frame
// are released before new ones load.
void MatchUserItem::SetData(const KorvelDomino::User::PlayerShowInfo& info) {
  ReleaseHead();
  gameObject()->SetActive(true);
  SetActive(headCtrl.Get(), true);
  // A player without worn goods gets the plain face (dynamic id 0) and the default frame, which
  // also clears a frame left by an earlier player.
  if (info.has_weargoods()) {
    if (HeadCtrl* h = HeadCtrl::Of(headCtrl.Get())) h->LoadHead(info.faceurl(), info.weargoods().facedynamicid());
    if (HeadFrameCtrl* f = HeadFrameCtrl::Of(frameCtrl.Get())) f->PlaySpine(info.weargoods().ornamentid());
  } else {
    if (HeadCtrl* h = HeadCtrl::Of(headCtrl.Get())) h->LoadHead(info.faceurl(), 0);
    if (HeadFrameCtrl* f = HeadFrameCtrl::Of(frameCtrl.Get())) f->RestDefaulte();
  }
  SetText(nameText.Get(), VantHelper::OptimizeName(info.nickname(), kNameLength));
  SetActive(anima.Get(), false);
  SetActive(pipie.Get(), true);
}

void MatchUserItem::ReleaseHead() {
  if (HeadCtrl* h = headCtrl ? headCtrl->GetComponent<HeadCtrl>() : nullptr) h->Release(false);
  if (HeadFrameCtrl* f = HeadFrameCtrl::Of(frameCtrl.Get())) f->RestDefaulte();
}

// The searching state, the reverse of SetData: no name or head, with anima on and pipie off. It
// also activates the slot, so a caller that wants the slot hidden must hide it afterwards.
void MatchUserItem::SetDefuteData() {
  ReleaseHead();
  SetText(nameText.Get(), "");
  SetActive(headCtrl.Get(), false);
  gameObject()->SetActive(true);
  SetActive(anima.Get(), true);
  SetActive(pipie.Get(), false);
}

// The player's own slot is filled from the local user data and not from a push. Without user data
// the name, head and frame stay as they are.
void MatchUserItem::InitSelfData() {
  UserDataMgr* user = HallWorld::UserData;
  SetActive(headCtrl.Get(), true);
  if (user) {
    SetText(nameText.Get(), VantHelper::OptimizeName(user->nickName(), kNameLength));
    if (HeadCtrl* h = HeadCtrl::Of(headCtrl.Get())) h->LoadHead(user->faceUrl(), user->faceDynamicID());
    if (HeadFrameCtrl* f = HeadFrameCtrl::Of(frameCtrl.Get())) f->PlaySpine(user->frameid());
  }
  SetActive(anima.Get(), false);
}

// Where this slot's coin starts: the head, or the slot itself when no head is bound.
engine::Transform* MatchUserItem::GetPos() const {
  engine::GameObject* head = headCtrl.Get();
  return head ? head->transform() : transform();
}

// ---- data component ----

void MatchingWindowDataComponent::GeneratorListener(MatchingWindow* window) {
  pipeiTrans = BoundTransform("pipeiTrans");
  pipei_coinTrans = BoundTransform("pipei_coinTrans");
  doAniTrans = BoundTransform("doAniTrans");
  coinAniText = Bound<engine::Text>("coinAniText");
  CloseButton = Bound<engine::Button>("CloseButton");
  VSSkeletonGraphic = Bound<engine::SkeletonGraphic>("VSSkeletonGraphic");
  BetsText = Bound<engine::Text>("BetsText");
  rank1Text = Bound<engine::Text>("rank1Text");
  Bet1Text = Bound<engine::Text>("Bet1Text");
  Rank2Trans = BoundTransform("Rank2Trans");
  Bet2Text = Bound<engine::Text>("Bet2Text");
  PlayerRootTrans = BoundTransform("PlayerRootTrans");
  _0RectTrans = BoundTransform("_0RectTrans");
  _1RectTrans = BoundTransform("_1RectTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseButtonClick(); });
}

// ---- MatchingWindow ----

void MatchingWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<MatchingWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  mMatchData = World::GetExitsDataCtrl<MatchDataMgr>();
  WindowBase::OnAwake();
  MatchingWindowDataComponent* d = mData.Get();
  if (engine::Transform* root = d ? d->PlayerRootTrans.Get() : nullptr) {
    // Child 0 of the player root is the player's own slot, and children 1 to 3 become mItems 0 to
    // 2. With fewer children the remaining entries stay empty, which is why later code checks each
    // one.
    if (root->childCount() > 0) mSelfItem = root->GetChild(0)->gameObject()->GetComponent<MatchUserItem>();
    for (int i = 0; i < 3 && i + 1 < root->childCount(); ++i)
      mItems[static_cast<size_t>(i)] = root->GetChild(i + 1)->gameObject()->GetComponent<MatchUserItem>();
  }
  // The template stays inactive and is only cloned, so a fresh coin is hidden until FlyCoin has
  // placed it.
  if (engine::GameObject* coin = AssetsManager::Instance().InstansObj(kCoinTemplate, mUIContent.Get(), true, true, false)) {
    coin->SetActive(false);
    mCoinTemplate = coin;
  }
}

int64_t MatchingWindow::Bet() const {
  return mMatchData && mMatchData->GameMatchData ? mMatchData->GameMatchData->gamepay() : 0;
}

void MatchingWindow::OnShow() {
  WindowBase::OnShow();
  EventManager::Instance().MatchingWindowShown.Invoke(true);
  MatchingWindowDataComponent* d = mData.Get();
  const int32_t players = mMatchData ? mMatchData->PlayerNum : 0;
  for (size_t i = 0; i < mItems.size(); ++i) {
    MatchUserItem* item = mItems[i].Get();
    if (!item) continue;
    // The reset activates the slot, so hiding has to follow it. In a two-player match only slot 0
    // stays visible for the one opponent.
    item->SetDefuteData();
    if (i > 0) item->gameObject()->SetActive(players != 2);
  }
  mShown.clear();
  if (d) {
    const bool two = players == 2;
    if (auto* t = d->_0RectTrans.Get()) t->SetLocalPosition(two ? engine::Vector3(310, 57, 0) : engine::Vector3(475, 57, 0));
    if (auto* t = d->_1RectTrans.Get())
      t->SetLocalPosition(two ? engine::Vector3(-415, 57, 0) : engine::Vector3(-605, 57, 0));
    SetActive(d->Rank2Trans.Get(), !two);
    // The prizes are worked out from the whole pot: a bet of 500 with four players passes 2000. An
    // empty prize list leaves the bet and prize texts unchanged.
    const int64_t bet = Bet();
    const std::vector<int64_t> prizes =
        HallHooks::ludoPrizeList(static_cast<int32_t>(GameID::LUDO), players, bet * players);
    if (!prizes.empty()) {
      SetText(d->BetsText.Get(), VantHelper::OptimizeMoney(bet));
      SetText(d->Bet1Text.Get(), VantHelper::OptimizeMoney(prizes[0]));
      if (players > 2 && prizes.size() > 1) SetText(d->Bet2Text.Get(), VantHelper::OptimizeBest(prizes[1]));
    }
  }
  if (MatchUserItem* self = mSelfItem.Get()) self->InitSelfData();

  // The flag keeps a second OnShow without an OnHide between from registering the handlers twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::MatchInfoNotify, this, &MatchingWindow::OnMatchInfoNotify);
    UIEventControl::AddListener(UIEventEnum::CancelMatchSuccess, this, &MatchingWindow::OnCancelMatchSuccess);
    UIEventControl::AddListener(UIEventEnum::MatchEndStartGame, this, &MatchingWindow::OnMatchEndStartGame);
    mListening = true;
  }
  if (d) SetActive(d->CloseButton.Get() ? d->CloseButton->gameObject() : nullptr, true);
  engine::GameObject* host = Host();
  // Has to come before the delays below, which are set on the same host and must not be cancelled
  // by it.
  TimerManager::CancelTweens(host);
  // Cancels a search that is still short of players. A four-player match needs three others: with
  // two known it cancels, with three it does nothing. The window stays open until the cancel is
  // confirmed, so the close button is shown again to allow another try.
  TimerManager::DelayCall(host, kTimeOutSeconds, [this] {
    const size_t known = mMatchData ? mMatchData->OntherUserInfoList.size() : 0;
    const int32_t need = mMatchData ? mMatchData->PlayerNum - 1 : 0;
    if (static_cast<int32_t>(known) < need) {
      Debuger::Log("Matching timed out after {0} s; cancelling", kTimeOutSeconds);
      OnCloseButtonClick();
      if (MatchingWindowDataComponent* dc = mData.Get())
        if (auto* b = dc->CloseButton.Get()) b->gameObject()->SetActive(true);
    }
  });

  mPotCounter = 0;
  if (d) {
    SetActive(d->pipeiTrans.Get(), false);
    SetActive(d->pipei_coinTrans.Get(), false);
    // The skeleton stays disabled until the short delay below has passed, then appears together
    // with the panel.
    if (auto* vs = d->VSSkeletonGraphic.Get()) vs->SetEnabled(false);
  }
  TimerManager::DelayCall(host, kInDelay, [this] {
    MatchingWindowDataComponent* dc = mData.Get();
    if (!dc) return;
    engine::SkeletonGraphic* vs = dc->VSSkeletonGraphic.Get();
    if (vs) vs->SetEnabled(true);
    SetActive(dc->pipeiTrans.Get(), true);
    // If the match start arrives within that delay, "in" would replace "out" on track 0, and the
    // completion of "out" is what leads into the match.
    if (!mStarting && vs && vs->animationState()) vs->animationState()->SetAnimation(0, "in", false);
  });
}

void MatchingWindow::OnHide() {
  WindowBase::OnHide();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::MatchInfoNotify, this, &MatchingWindow::OnMatchInfoNotify);
    UIEventControl::RemoveListener(UIEventEnum::CancelMatchSuccess, this, &MatchingWindow::OnCancelMatchSuccess);
    UIEventControl::RemoveListener(UIEventEnum::MatchEndStartGame, this, &MatchingWindow::OnMatchEndStartGame);
    mListening = false;
  }
  if (MatchingWindowDataComponent* d = mData.Get()) {
    SetActive(d->pipeiTrans.Get(), false);
    SetActive(d->pipei_coinTrans.Get(), false);
  }
}

// Coins are re-parented to the players' heads while in use, so they are destroyed one by one from
// the pool, followed by the template. Weak handles skip those already gone.
void MatchingWindow::OnDestroy() {
  WindowBase::OnDestroy();
  for (auto& coin : mCoins)
    if (engine::GameObject* c = coin.Get()) engine::Object::Destroy(c);
  mCoins.clear();
  if (engine::GameObject* t = mCoinTemplate.Get()) engine::Object::Destroy(t);
  mCoinTemplate = nullptr;
}

// Reports the click with the stored request and the waiting period in server milliseconds, then
// asks for the cancel. Hiding is left to OnCancelMatchSuccess, so the window stays when no
// confirmation comes. The timeout uses this path too and is therefore reported in the same way.
void MatchingWindow::OnCloseButtonClick() {
  if (mMatchData && mMatchData->GameMatchData) {
    const auto& r = *mMatchData->GameMatchData;
    const HallMsgMgr::ExtraPairs extra{{"gameid", std::to_string(r.gameid())},
                                       {"mode", std::to_string(r.gametype())},
                                       {"group", std::to_string(r.gamegroup())},
                                       {"bet", std::to_string(r.gamepay())},
                                       {"startTime", std::to_string(mMatchData->StartTime)},
                                       {"endTime", std::to_string(TimeHelper::GetServerTimeMs())}};
    if (auto* msg = World::GetExitsMsg<HallMsgMgr>()) msg->ReportEvent(kMatchCancelClick, kClick, &extra);
  }
  if (auto* logic = World::GetExitsLogicCtrl<MatchLogicCtrl>()) logic->CancelMatch();
}

void MatchingWindow::OnMatchInfoNotify(const std::any&) {
  if (!mMatchData) return;
  // A copy of the list, kept so that the coins at match start leave from the players last shown
  // here.
  mShown = mMatchData->OntherUserInfoList;
  const int32_t players = mMatchData->PlayerNum;
  MatchingWindowDataComponent* d = mData.Get();
  // Once all seats are filled the player can no longer cancel: in a four-player match the button
  // goes when three others are known.
  if (d && static_cast<int32_t>(mShown.size()) >= players - 1)
    if (auto* b = d->CloseButton.Get()) b->gameObject()->SetActive(false);
  // Capped by the slots the window has. Seats without a player yet go back to searching, so
  // someone who left between two pushes disappears. With no stored seat count the result is
  // negative and the loop does not run.
  const int32_t slots = std::min<int32_t>(players - 1, static_cast<int32_t>(mItems.size()));
  for (int32_t i = 0; i < slots; ++i) {
    MatchUserItem* item = mItems[static_cast<size_t>(i)].Get();
    if (!item) continue;
    if (i < static_cast<int32_t>(mShown.size()))
      item->SetData(*mShown[static_cast<size_t>(i)]);
    else
      item->SetDefuteData();
  }
}

void MatchingWindow::OnCancelMatchSuccess(const std::any& arg) {
  // The pointer form of any_cast gives null for another type or an empty argument, which then
  // counts as game 0 instead of throwing.
  const int32_t* id = std::any_cast<int32_t>(&arg);
  const int32_t gameId = id ? *id : 0;
  UIManager& ui = UIManager::Instance();
  // Returns to the hall: this window goes first, then a Ludo world if one is up, and after that
  // the hall and chat windows are opened unless already there. The selection window comes last, so
  // it is requested after the windows it belongs over.
  ui.HideWindow(this);
  EventManager::Instance().MatchingWindowShown.Invoke(false);
  if (WorldManager::IsLudoWorld()) WorldManager::DestroyGameWorld();
  if (!ui.GetWindw<HallWindow>()) ui.PopUpWindow<HallWindow>();
  if (!ui.GetWindw("WorldChatWindow") || !ui.GetWindw("WorldChatWindow")->Visible) HallHooks::openWorldChatWindow();
  if (gameId == static_cast<int32_t>(GameID::DOMINO))
    HallHooks::openDominoSelectWindow();
  else if (gameId == static_cast<int32_t>(GameID::LUDO))
    HallHooks::openLudoSelectWindow();
}

// Takes an idle coin from the pool or clones a new one. Idle coins stand at the front and flying
// ones at the back, so looking at the front alone is enough. With A idle and B flying the pool is
// A, B; taking A makes it B, A, and the next call clones a third coin because B is active.
engine::GameObject* MatchingWindow::TakeCoin() {
  mCoins.erase(std::remove_if(mCoins.begin(), mCoins.end(), [](const auto& c) { return !c.Get(); }), mCoins.end());
  if (!mCoins.empty() && !mCoins.front()->activeSelf()) {
    engine::GameObject* coin = mCoins.front().Get();
    mCoins.erase(mCoins.begin());
    mCoins.push_back(coin);
    return coin;
  }
  engine::GameObject* templ = mCoinTemplate.Get();
  if (!templ) return nullptr;
  engine::GameObject* coin = engine::Object::Instantiate(templ, templ->transform()->parent());
  mCoins.push_back(coin);
  return coin;
}

// Sends one coin from a slot to the pot. Exactly one call per start passes own as true, since that
// coin also triggers the pot effect and the counting for all players.
void MatchingWindow::FlyCoin(MatchUserItem* slot, const engine::Vector3& pot, bool own) {
  engine::GameObject* coin = slot ? TakeCoin() : nullptr;
  if (!coin) return;
  engine::Transform* head = slot->GetPos();
  coin->transform()->SetParent(head, true);
  // Pulled back along the head's forward axis by the same distance as the pot position.
  coin->transform()->SetPosition(Back(head));
  coin->SetActive(true);
  engine::Weak<engine::GameObject> weak(coin);
  // The coin can be destroyed during the wait or the flight, so both callbacks go through a weak
  // handle and stop when it is empty.
  TimerManager::DelayCall(coin, kCoinWait, [this, weak, pot] {
    engine::GameObject* c = weak.Get();
    if (!c) return;
    engine::TweenMove(c->transform(), pot, kCoinFlight).OnComplete([this, weak] {
      engine::GameObject* done = weak.Get();
      if (!done) return;
      done->SetActive(false);
      // A landed coin moves from its place to the front, which keeps the idle-first order TakeCoin
      // relies on.
      auto it = std::find_if(mCoins.begin(), mCoins.end(), [done](const auto& c) { return c.Get() == done; });
      if (it != mCoins.end()) mCoins.erase(it);
      mCoins.insert(mCoins.begin(), engine::Weak<engine::GameObject>(done));
    });
  });
  if (!own) return;
  TimerManager::DelayCall(Host(), kGetCoinDelay, [this, pot] {
    MatchingWindowDataComponent* d = mData.Get();
    if (engine::GameObject* got = AssetsManager::Instance().InstansObj(kGetCoinTemplate, mUIContent.Get(), true, true, false))
      got->transform()->SetPosition(pot);
    CountPot();
    if (d) SetActive(d->doAniTrans.Get(), true);
  });
}

// Raises the shown pot by one bet per step and schedules itself until each player is counted. With
// a bet of 500 and four players it shows 500, 1000, 1500 and 2000. OnShow sets the counter back to
// 0.
void MatchingWindow::CountPot() {
  ++mPotCounter;
  if (MatchingWindowDataComponent* d = mData.Get())
    SetText(d->coinAniText.Get(), std::to_string(static_cast<int64_t>(mPotCounter) * Bet()));
  const int32_t players = mMatchData ? mMatchData->PlayerNum : 0;
  if (mPotCounter < players) TimerManager::DelayCall(Host(), kPotStep, [this] { CountPot(); });
}

void MatchingWindow::OnMatchEndStartGame(const std::any&) {
  MatchingWindowDataComponent* d = mData.Get();
  if (!d) return;
  // Set before any animation starts, so the delayed "in" of OnShow sees it and leaves "out" alone.
  mStarting = true;
  auto enter = [this] {
    if (MatchingWindowDataComponent* dc = mData.Get()) SetActive(dc->pipei_coinTrans.Get(), true);
    // Leaves time for the coins and the counting before the world changes. The flag is cleared
    // even if EnterLudoWorld refuses, so a later show can play "in" again.
    TimerManager::DelayCall(Host(), kEnterDelay, [this] {
      if (auto* logic = World::GetExitsLogicCtrl<MatchLogicCtrl>()) logic->EnterLudoWorld();
      if (MatchingWindowDataComponent* dc = mData.Get())
        if (auto* vs = dc->VSSkeletonGraphic.Get(); vs && vs->animationState()) vs->animationState()->ClearTracks();
      mStarting = false;
    });
  };
  engine::SkeletonGraphic* vs = d->VSSkeletonGraphic.Get();
  std::shared_ptr<engine::TrackEntry> out;
  if (vs && vs->animationState()) out = vs->animationState()->SetAnimation(0, "out", false);
  if (out) {
    // The animation may complete after the window is gone; the token is checked before enter
    // touches this.
    std::weak_ptr<const void> life = LifeToken();
    out->Complete.Add(engine::Delegate<void(engine::TrackEntry*)>([life, enter](engine::TrackEntry*) {
      if (!life.expired()) enter();
    }));
  } else {
    // Without the animation the match is entered all the same.
    enter();
  }
  // The coins start now, while "out" is still playing, and do not wait for enter. Without a pot
  // transform no coin flies, but the entry arranged above still goes ahead.
  engine::Transform* potTrans = d->pipei_coinTrans.Get();
  if (!potTrans) return;
  const engine::Vector3 pot = Back(potTrans);
  FlyCoin(mSelfItem.Get(), pot, true);
  // Only slots with a known player send a coin, so the number of coins can be lower than the seats
  // CountPot counts.
  for (size_t i = 0; i < mShown.size() && i < mItems.size(); ++i) FlyCoin(mItems[i].Get(), pot, false);
}

}  // namespace Game::Hall
