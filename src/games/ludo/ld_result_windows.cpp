/*
 * Fills and drives the windows shown at the end of a Ludo game, and the MVP table.
 * ShowLudoGameResult opens the win or loss window, where ShowFirst fills the top row and starts
 * the auto-close timer and SetOtherInfos fills the rest. Both windows share LDResultWindow: going
 * back leaves at once, while playing again asks for a fresh balance and continues in OnBalance
 * when the currency event arrives. m_chosen records that a choice was made and keeps the timer
 * from acting after it. Template parts are checked at each use, so a missing one leaves a gap
 * instead of stopping the window.
 */
#include "games/ludo/ld_result_windows.h"

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/user_msg_mgr.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/ld_game_manager.h"
#include "hall/game_data.h"
#include "hall/match_logic_ctrl.h"
#include "net/net_context.h"
#include "net/protocol/ludo.pb.h"
#include "social/chat/private/chat_static_data.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
using Trelm::UIFramwork::UIManager;

namespace {

// Calls SetActive only on a real change, so repeating the current state does not trigger the
// engine's activation again. Null is ignored, which the rows rely on when a template part is
// missing.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(const engine::Weak<engine::GameObject>& go, bool shown) { SetShown(go.Get(), shown); }
void SetText(const engine::Weak<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// A missing path is logged only when its base exists. If Stay is absent from a row, that is
// reported once and the lookups beneath it return null quietly.
engine::GameObject* Child(engine::Transform* base, const std::string& path) {
  engine::Transform* t = base ? base->Find(path) : nullptr;
  if (!t && base) Debuger::Error("{0}: the template has no '{1}'; left out", base->gameObject()->name(), path);
  return t ? t->gameObject() : nullptr;
}
template <class C>
C* ChildComp(engine::Transform* base, const std::string& path) {
  engine::GameObject* go = Child(base, path);
  return go ? go->GetComponent<C>() : nullptr;
}
engine::Text* PlayerText(engine::Transform* base, const std::string& path) {
  engine::Text* t = ChildComp<engine::Text>(base, path);
  // Names come from other players: their markup shows as typed.
  if (t) t->SetSupportRichText(false);
  return t;
}

std::string ShortName(const std::string& name) { return VantHelper::OptimizeName(name, 9, 1, true); }

// The quit event goes out first, while the world still exists and its listeners can react. If the
// current world is no longer the Ludo one, the event is all that happens.
void QuitAndLeave(bool playAgain) {
  EventManager::Instance().QuitRoomEvent.Invoke();
  if (WorldManager::IsLudoWorld()) WorldManager::DestroyWorld(World::mWorld(), "Game::Ludo", playAgain, true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// rows and cells

void EndInfoItem::Bind(engine::Transform* row) {
  m_row = row ? row->gameObject() : nullptr;
  m_stay = Child(row, "Stay");
  m_leave = Child(row, "Leave");
  m_isMe = Child(row, "IsMe");
  // Head, name, money, rank and counts all hang under Stay, so switching Stay off hides them
  // together and leaves room for Leave.
  engine::Transform* stay = m_stay ? m_stay->transform() : nullptr;
  m_rank = Child(stay, "Rank");
  m_headImage = Game::Hall::HeadCtrl::Of(Child(stay, "Head"));
  m_headFrame = Game::Hall::HeadFrameCtrl::Of(Child(stay, "headBg"));
  m_nameText = PlayerText(stay, "proName");
  m_winMoney = Child(stay, "WinMoney");
  m_winMoneyText = ChildComp<engine::Text>(stay, "WinMoney/Text");
  m_killText = ChildComp<engine::Text>(stay, "Kill/Text");
  m_beKillText = ChildComp<engine::Text>(stay, "BeKill/Text");
}

void EndInfoItem::Show(bool shown) { SetShown(m_row, shown); }

// Called for each row when the window is destroyed; the head controls are looked up again because
// they may already be gone.
void EndInfoItem::Release() {
  if (auto* h = m_headImage.Get()) h->Release(false);
  if (auto* f = m_headFrame.Get()) f->Release(false);
}

void EndInfoItem::ShowPlayer(const L::PlayerShowInfo& info, int64_t amount) {
  const auto& fp = info.fplayerinfo();
  SetText(m_nameText, ShortName(fp.nikename()));
  if (auto* h = m_headImage.Get()) h->LoadHead(fp.faceurl(), fp.facedynamicid(), true, false);
  if (auto* f = m_headFrame.Get()) f->PlaySpine(fp.ornamentidnew(), Game::Hall::DefaultHeadFrameType::Common, true, false);
  SetShown(m_isMe, fp.idx() == net::NetContext::userId());
  SetText(m_winMoneyText, "+" + VantHelper::OptimizeMoney(amount));
}

// The records are keyed by colour while a result row knows only the player id, so the map is
// searched. Without a match both texts stay as they are.
void EndInfoItem::SetMvpCounts(int32_t playerId) {
  LDGameManager* gm = LDGameManager::Inst;
  if (!gm) return;
  for (const auto& [colour, record] : gm->m_mvpInfos) {
    if (record.playerId != playerId) continue;
    SetText(m_killText, std::to_string(record.fightCnt));
    SetText(m_beKillText, std::to_string(record.beFightCnt));
    return;
  }
}

// Unlike SetOtherInfo this does not touch Stay, Leave or the money and rank marks; the top row
// keeps the state they already have.
void EndInfoItem::SetFirstInfo(const L::PlayerShowInfo& info, int64_t amount) {
  m_amount = amount;
  ShowPlayer(info, amount);
  SetMvpCounts(info.fplayerinfo().idx());
}

void EndInfoItem::SetOtherInfo(const L::PlayerShowInfo& info, int64_t amount) {
  // Either flag counts as gone. Such a row shows Leave and skips name, head and money, but its
  // fight counts are still set.
  const bool left = info.isquit() == 1 || info.isleft() == 1;
  SetShown(m_leave, left);
  SetShown(m_stay, !left);
  if (!left) {
    m_amount = amount;
    ShowPlayer(info, amount);
    // SetOtherInfos passes -1 for a place without a prize. ShowPlayer has already written that
    // number as text, and hiding the parent object keeps it out of sight.
    SetShown(m_winMoney, amount > 0);
    SetShown(m_rank, amount > 0);
  }
  SetMvpCounts(info.fplayerinfo().idx());
}

// A local player is only a name, so the row gets the default head and frame and no IsMe mark.
void EndInfoItem::SetLocalInfo(const std::string& name, int32_t) {
  SetShown(m_stay, true);
  SetShown(m_leave, false);
  SetShown(m_isMe, false);
  if (auto* h = m_headImage.Get())
    if (auto* img = h->headImage()) img->SetSprite(Game::Hall::HeadManager::Instance().GetDefaultHeadSprite());
  if (auto* f = m_headFrame.Get()) f->PlaySpine(0, Game::Hall::DefaultHeadFrameType::Common);
  SetText(m_nameText, ShortName(name));
}

void MvpCell::Bind(engine::Transform* cell) {
  m_cell = cell ? cell->gameObject() : nullptr;
  m_nameText = PlayerText(cell, "Name");
  m_killText = ChildComp<engine::Text>(cell, "Kill");
  m_beKillText = ChildComp<engine::Text>(cell, "BeKill");
  m_sixText = ChildComp<engine::Text>(cell, "Six");
}

void MvpCell::SetData(const LDMvpInfo& record) {
  // The record holds no name, so it is taken from the seated players by id. If the player is not
  // found there, the name text is left alone and the counts are still written.
  if (LDGameManager* gm = LDGameManager::Inst)
    if (auto it = gm->m_playerSitted.find(record.playerId); it != gm->m_playerSitted.end() && it->second.showInfo)
      SetText(m_nameText, ShortName(it->second.showInfo->fplayerinfo().nikename()));
  SetText(m_killText, std::to_string(record.fightCnt));
  SetText(m_beKillText, std::to_string(record.beFightCnt));
  SetText(m_sixText, std::to_string(record.sixCnt));
}

// ---------------------------------------------------------------------------------------------
// the win and loss windows

void LDResultWindowDataComponent::GeneratorListener(LDResultWindow* window) {
  BgSkeletonGraphic = Bound<engine::SkeletonGraphic>("BgSkeletonGraphic");
  TitleSkeletonGraphic = Bound<engine::SkeletonGraphic>("TitleSkeletonGraphic");
  InfosTrans = BoundTransform("InfosTrans");
  BtnsTrans = BoundTransform("BtnsTrans");
  BackButton = Bound<engine::Button>("BackButton");
  PlayAgainButton = Bound<engine::Button>("PlayAgainButton");
  // The callbacks hold the window as a plain pointer, so they must not run after it is destroyed.
  window->AddButtonClickListener(BackButton.Get(), [window] { window->OnBack(); });
  window->AddButtonClickListener(PlayAgainButton.Get(), [window] { window->OnPlayAgain(); });
}

void LDResultWindow::OnAwake() {
  mShowScale = 0.3f;
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<LDResultWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    engine::Transform* infos = data->InfosTrans.Get();
    // Rows are found by name, "0", "1" and so on. Bind also runs for a missing row and stores
    // null, so the later calls on that row have no effect.
    for (size_t i = 0; i < m_rows.size(); ++i) {
      engine::Transform* row = infos ? infos->Find(std::to_string(i)) : nullptr;
      if (!row) Debuger::Error("{0}: no result row {1}", Name, i);
      m_rows[i].Bind(row);
    }
  } else {
    Debuger::Error("{0}: the template has no element binding", Name);
  }
  // Added even when the binding is missing. mListening tells OnDestroy whether there is a listener
  // to remove.
  UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, this, &LDResultWindow::RefressData);
  mListening = true;
}

void LDResultWindow::OnShow() {
  WindowBase::OnShow();
  LDResultWindowDataComponent* d = mData.Get();
  if (!d) return;
  engine::SkeletonGraphic* title = d->TitleSkeletonGraphic.Get();
  engine::SkeletonGraphic* bg = d->BgSkeletonGraphic.Get();
  for (engine::SkeletonGraphic* g : {title, bg})
    if (g && g->animationState()) g->animationState()->SetAnimation(0, "start", false);
  if (title && title->animationState()) {
    // The animation can complete after the window is gone, so the callback tests this token before
    // it touches a member. The end of the title animation switches both graphics to their loop,
    // which starts them together.
    std::weak_ptr<const void> life = LifeToken();
    // Must follow SetAnimation above: it returns the entry on track 0, which is now the start
    // animation.
    auto entry = title->animationState()->GetCurrent(0);
    if (entry)
      entry->Complete.Add([this, life](engine::TrackEntry*) {
        if (life.expired()) return;
        LDResultWindowDataComponent* dc = mData.Get();
        if (!dc) return;
        for (engine::SkeletonGraphic* g : {dc->TitleSkeletonGraphic.Get(), dc->BgSkeletonGraphic.Get()})
          if (g && g->animationState()) g->animationState()->SetAnimation(0, "loop", true);
      });
  }
}

void LDResultWindow::OnDestroy() {
  if (mListening)
    UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency,
                                   UIEventControl::EventHandler(this, &LDResultWindow::RefressData));
  mListening = false;
  for (auto& row : m_rows) row.Release();
  WindowBase::OnDestroy();
}

// The opening steps common to winning and losing: other windows are closed except the game board
// and this one, the sound plays, and the top row is filled.
void LDResultWindow::ShowFirst(const L::PlayerShowInfo& first, int64_t amount, const char* sound) {
  GameData::Instance().ClearLocalBankTalkData();
  UIManager::Instance().CloseAllWindowExcept({"UILudo", Name});
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(sound, 5, 1.0f);
  m_rows[0].SetFirstInfo(first, amount);
  // The delayed call is not cancelled when the window closes early, so the token is tested before
  // AutoClose runs.
  std::weak_ptr<const void> life = LifeToken();
  TimerManager::DelayCall(WindowObject.Get(), kAutoCloseSeconds, [this, life] {
    if (!life.expired()) AutoClose();
  });
}

void LDResultWindow::SetOtherInfos(const std::vector<const L::PlayerShowInfo*>& given, int64_t amount) {
  // Copied so that the swap below changes the order of display and not the caller's list.
  std::vector<const L::PlayerShowInfo*> players = given;
  // A losing user listed last of four is shown third.
  if (IsLoss() && players.size() == 4 && players[3] && players[3]->fplayerinfo().idx() == net::NetContext::userId())
    std::swap(players[2], players[3]);
  const size_t n = players.size();
  for (size_t i = 1; i < m_rows.size(); ++i) {
    if (i < n && players[i]) {
      m_rows[i].Show(true);
      // Only places in the upper half of the list are paid. With four players row 1 gets the
      // amount and rows 2 and 3 get -1; with two, n / 2 is 1 and no row here is paid. The swap
      // above stays within rows 2 and 3, so it does not change who gets a prize.
      m_rows[i].SetOtherInfo(*players[i], i < n / 2 ? amount : -1);
    } else {
      m_rows[i].Show(false);
    }
  }
}

void LDResultWindow::Leave(bool playAgain) { QuitAndLeave(playAgain); }

void LDResultWindow::OnBack() {
  // Set before hiding and leaving, so the timer finds the choice already made.
  m_chosen = true;
  Hide();
  Leave(false);
}

// Only asks for the balance; the window stays open until RefressData gets the currency event.
// m_chosen keeps a second click from sending the request again.
void LDResultWindow::OnPlayAgain() {
  if (!m_chosen)
    if (auto* user = World::GetExitsMsg<Game::Hall::UserMsgMgr>()) user->SendRefershFlushCurrency();
  m_chosen = true;
}

void LDResultWindow::RefressData(const std::any&) {
  // A currency event that comes before any button was used does not answer a request from here, so
  // it is ignored.
  if (!m_chosen) return;
  Hide();
  OnBalance();
}

void LDResultWindow::AutoClose() {
  if (!m_chosen) OnBack();
}

void LDWinWindow::OnShow() {
  // A window that is shown again starts without a choice, or its timer and the play-again request
  // would be skipped.
  m_chosen = false;
  LDResultWindow::OnShow();
}

void LDWinWindow::ShowWin(const L::PlayerShowInfo& first, int64_t amount) {
  ShowFirst(first, amount, "Assets/GameData/Ludo/Sounds/ludo_win");
}

// Rows follow the order of the names and surplus rows are hidden. No timer is started here, and
// m_isLocalResult makes AutoClose do nothing, so a local result stays until a button is pressed.
void LDWinWindow::ShowLocalResult(const std::vector<std::string>& names) {
  m_isLocalResult = true;
  if (Trelm::UIFramwork::UIHooks::playSound)
    Trelm::UIFramwork::UIHooks::playSound("Assets/GameData/Ludo/Sounds/ludo_win", 5, 1.0f);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i].Show(i < names.size());
    if (i < names.size()) m_rows[i].SetLocalInfo(names[i], static_cast<int32_t>(i));
  }
}

void LDWinWindow::AutoClose() {
  if (!m_chosen && !m_isLocalResult) OnBack();
}

// A winner goes straight on to the next game; the gold check is made only for a loser.
void LDWinWindow::OnBalance() { Leave(true); }

void LDLossWindow::ShowLoss(const L::PlayerShowInfo& first, int64_t amount) {
  ShowFirst(first, amount, "Assets/GameData/Ludo/Sounds/ludo_lose");
}

// Goes on to another game only if CheckGold agrees. A missing match controller counts as a refusal
// and leads to the dialog.
void LDLossWindow::OnBalance() {
  auto* match = World::GetExitsLogicCtrl<Game::Hall::MatchLogicCtrl>();
  if (match && match->CheckGold()) {
    Leave(true);
    return;
  }
  // The confirm callback captures nothing: RefressData has already hidden this window, and the
  // dialog may outlive it.
  UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::ONLYCONFRIM, "NoGold", [] { QuitAndLeave(false); }, {},
                                     "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

// ---------------------------------------------------------------------------------------------
// the MVP window

void LDMVPWindowDataComponent::GeneratorListener(LDMVPWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  win1Text = Bound<engine::Text>("win1Text");
  win2Text = Bound<engine::Text>("win2Text");
  win2Trans = BoundTransform("win2Trans");
  RectTrans = BoundTransform("RectTrans");
  GreenImage = BoundObject("GreenImage");
  YellowImage = BoundObject("YellowImage");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void LDMVPWindow::OnAwake() {
  mDisableAnim = true;
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<LDMVPWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    engine::Transform* rect = data->RectTrans.Get();
    // Cell i stands for colour i, the key that RefreshCells looks up.
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i].Bind(rect ? rect->Find(std::to_string(i)) : nullptr);
  } else {
    Debuger::Error("LDMVPWindow: the template has no element binding");
  }
  EventManager::Instance().MvpChangeEvent.AddListener(this, &LDMVPWindow::RefreshCells);
  mListening = true;
}

void LDMVPWindow::OnShow() {
  WindowBase::OnShow();
  LDGameManager* gm = LDGameManager::Inst;
  const LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
  std::vector<int64_t> prizes;
  // A friend room counts the players that have an MVP record and passes the plain room cost. Other
  // rooms use the room's player count and pass the whole pot: four players at a cost of 100 make
  // 400.
  if (Game::Hall::ChatStaticData::IsFriendMode) {
    m_playerCount = gm ? static_cast<int32_t>(gm->m_mvpInfos.size()) : 0;
    prizes = GameData::Instance().GetFriendRoomRankInfo(m_playerCount, room.cost, 0.0);
  } else {
    m_playerCount = room.playerNum;
    prizes = GameData::Instance().GetRankInfo(LDGameManager::kLudoGameId, m_playerCount, m_playerCount * room.cost);
  }
  if (LDMVPWindowDataComponent* d = mData.Get()) {
    if (!prizes.empty()) {
      SetText(d->win1Text, VantHelper::OptimizeMoney(prizes[0]));
      // A second prize is shown only with more than two players. The size is tested as well,
      // because the prize list may hold fewer entries than there are players.
      if (m_playerCount > 2 && prizes.size() > 1) SetText(d->win2Text, VantHelper::OptimizeMoney(prizes[1]));
    }
    if (engine::Transform* t = d->win2Trans.Get()) SetShown(t->gameObject(), m_playerCount > 2);
  }
  RefreshCells();
}

// Runs on show and again on each MvpChangeEvent. A colour without a record has its cell hidden, so
// the cells follow the records as they come and go.
void LDMVPWindow::RefreshCells() {
  LDGameManager* gm = LDGameManager::Inst;
  for (int32_t colour = 0; colour < 4; ++colour) {
    MvpCell& cell = m_cells[static_cast<size_t>(colour)];
    const auto it = gm ? gm->m_mvpInfos.find(colour) : decltype(gm->m_mvpInfos.end()){};
    // The manager is tested first, so without one the empty iterator is never compared.
    const bool has = gm && it != gm->m_mvpInfos.end();
    SetShown(cell.m_cell, has);
    if (has) cell.SetData(it->second);
  }
}

void LDMVPWindow::OnDestroy() {
  if (mListening) EventManager::Instance().MvpChangeEvent.RemoveListener(this, &LDMVPWindow::RefreshCells);
  mListening = false;
  WindowBase::OnDestroy();
}

// ---------------------------------------------------------------------------------------------

void ShowLudoGameResult(bool won, const L::GameResultResponse& result) {
  // The windows read player(0) without a check of their own, so an empty result has to stop here.
  if (result.player_size() == 0) {
    Debuger::Error("ludo game result without players: no result window");
    return;
  }
  std::vector<const L::PlayerShowInfo*> players;
  // These pointers refer into the result and are used only during this call, so the players need
  // not be copied.
  for (const auto& p : result.player()) players.push_back(&p);
  UIManager& ui = UIManager::Instance();
  if (won) {
    if (auto* w = ui.PopUpWindow<LDWinWindow>()) {
      // winmoney1 belongs to the top row; winmoney2 is the amount SetOtherInfos gives to the other
      // paid places.
      w->ShowWin(result.player(0), result.winmoney1());
      w->SetOtherInfos(players, result.winmoney2());
    }
  } else if (auto* w = ui.PopUpWindow<LDLossWindow>()) {
    w->ShowLoss(result.player(0), result.winmoney1());
    w->SetOtherInfos(players, result.winmoney2());
  }
}

void RegisterLudoResultWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  // LDResultWindow is only the common base and is not registered. Each concrete window is entered
  // together with the reader for its data component, and a new window needs both.
  WindowRegistry::Register<LDWinWindow>();
  WindowRegistry::Register<LDLossWindow>();
  WindowRegistry::Register<LDMVPWindow>();
  RegisterBindingReader<LDWinWindowDataComponent>("LDWinWindowDataComponent");
  RegisterBindingReader<LDLossWindowDataComponent>("LDLossWindowDataComponent");
  RegisterBindingReader<LDMVPWindowDataComponent>("LDMVPWindowDataComponent");
}

}  // namespace Game::Ludo
