/*
 * Runs the Ludo table window: it finds the template's elements, passes seat changes on to up to
 * four LudoHead components, places props, marks and effects on the board, and handles the
 * microphone switch, the start countdown and the chat's red point. Wake does the setup once,
 * either from OnAwake or from the first head that has to be shown, and the instance published as
 * Inst then listens to game and room events until OnDestroy. Game state is not kept here but read
 * from LDGameManager, GameData and LudoDefine when needed, and the manager may be null. Elements
 * may be missing too, so a method whose element is absent skips that step.
 */
#include "games/ludo/ui_ludo.h"

#include <algorithm>
#include <charconv>
#include <any>
#include <cmath>
#include <limits>

#include "assets/assets_manager.h"
#include "engine/ui/input_field.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world_manager.h"
#include "device/os_utils.h"
#include "device/voice/voice_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "games/ludo/ld_result_windows.h"
#include "social/friendroom/friend_room_logic.h"
#include "games/ludo/combo_ctrl.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/magic_effect_manager.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/dice.h"
#include "games/ludo/step_select_ctrl.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_data.h"
#include "hall/hall_hooks.h"
#include "events/root/event_root_logic_ctrl.h"
#include "hall/hall_window_hooks.h"
#include "shop/profile/game_player_info_window.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/ludo.pb.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/world/world_chat_window.h"
#include "social/friends/spectator_window.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;
namespace FR = KorvelDomino::FriendRoom;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIHooks;
using Trelm::UIFramwork::UIManager;

namespace {

// These ids are cast to ReportEventID unchanged, by Report and, for kReportQuit, by QuitAndReport.
constexpr int32_t kReportSet = 10105;
constexpr int32_t kReportQuit = 10106;
constexpr int32_t kReportRoomChat = 10112;
constexpr int32_t kReportQuickChat = 10114;
constexpr int32_t kReportMic = 10117;
constexpr int32_t kReportMvp = 10120;
constexpr int32_t kReportSpectator = 10121;
// Compared with the room's gameType in CheckAllFinished, where one finished piece is then enough.
constexpr int32_t kQuickGame = 2;
// The one type of FriendRoomProgressPub that OnFriendRoomState acts on.
constexpr int32_t kFriendRoomConfirmed = 1;

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Passes null through, so a path that Element could not find ends as an empty handle instead of a
// crash during Bind.
template <class T>
T* ComponentOf(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

LDGameManager* Gm() { return LDGameManager::Inst; }
bool Watching() { return LudoDefine::GetWatchMode(); }
// False while there is no game manager, so callers need no check of their own.
bool FriendRoom() { return Gm() && Gm()->roomType == 1; }
bool BannedFromChat() { return GameData::Inst() && GameData::Inst()->isBanTalk; }
bool TeamGame() { return GameData::Inst() && GameData::Inst()->m_ldRoomInfo.isTeam; }

// A window event's message, sent as the message or as a shared pointer to it.
template <class M>
const M* EventMessage(const std::any& arg) {
  // any_cast matches the exact type, so the const and the non-const shared pointer each need a
  // test. A mismatch gives null and falls to the next form, and the last one gives null for a
  // foreign message. The result is borrowed from arg: use it only during the event.
  if (const auto* p = std::any_cast<std::shared_ptr<const M>>(&arg)) return p->get();
  if (const auto* p = std::any_cast<std::shared_ptr<M>>(&arg)) return p->get();
  if (const auto* p = std::any_cast<const M*>(&arg)) return *p;
  return std::any_cast<M>(&arg);
}

const char* VoiceStatusName(VoiceStatus s) {
  switch (s) {
    case VoiceStatus::UnAuthority: return "UnAuthority";
    case VoiceStatus::Authority: return "Authority";
    case VoiceStatus::Denied: return "Denied";
    case VoiceStatus::None: return "None";
    case VoiceStatus::Unknow: return "Unknow";
    case VoiceStatus::Forbid: return "Forbid";
    case VoiceStatus::PopView: return "PopView";
  }
  // Reached only by a value outside the listed enumerators.
  return "?";
}

// Call it after anything that may change IsReady: here a player's ready state, a vacated seat and
// a seat reset do so.
void StartButton() {
  if (auto* logic = Game::Hall::FindFriendRoomLogic(); logic && Gm()) logic->FriendroomStartBtn(Gm()->IsReady());
}

// The board's touches arrive here with their screen point (a button's click carries none).
class BoardTouch : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  std::function<void(const engine::Vector2&)> onTouch;
  void OnPointerClick(engine::PointerEventData& e) override {
    if (onTouch) onTouch(e.position);
  }
};

}  // namespace

UILudo::~UILudo() {
  // DiceManager::Inst may point at this window's own member, so it has to be cleared before the
  // member's memory goes. OnDestroy does the same, and the comparison makes the second run
  // harmless and spares a manager installed by someone else.
  if (DiceManager::Inst == &ownDice) DiceManager::Inst = nullptr;
  if (Inst == this) Inst = nullptr;
}

// ---- life cycle ----

void UILudo::OnAwake() {
  // Wake may already have run from ShowPlayerHead or ShowLocalPlayerHead.
  if (awakeDone) return;
  // The table fills the screen: no pop-up scale-in or fade.
  mDisableAnim = true;
  WindowBase::OnAwake();
  Wake();
}

// One-time setup. Bind comes first because the later steps work on the heads and buttons it finds;
// awakeDone is set near the end and turns further calls into no-ops.
void UILudo::Wake() {
  if (awakeDone) return;
  // A second instance does not take over: it binds its elements, but it neither listens to events
  // nor runs the rest of OnShow.
  if (!Inst) Inst = this;
  Bind();
  LDGameManager* gm = Gm();
  // A cost of -1 is not passed on, which leaves the head's own display as it was.
  if (gm && gm->m_startRethrowDia != -1) SetRethrowDiamond(gm->m_startRethrowDia);
  // Read once and kept, so later methods go by the kind of game that was set when the window woke.
  isLocalGame = GameData::Inst() && GameData::Inst()->m_ldRoomInfo.isLocal;
  if (isLocalGame) {
    if (auto* b = betButton.Get()) b->gameObject()->SetActive(false);
    if (auto* b = spectatorButton.Get()) b->gameObject()->SetActive(false);
    SetActive(bottomBar.Get(), false);
  } else if (!Watching()) {
    // A spectator takes neither branch, so the bar and its buttons keep the state the template
    // gives them.
    SetActive(bottomBar.Get(), true);
    if (auto* b = voiceButton.Get()) b->gameObject()->SetActive(true);
    if (auto* b = emojiButton.Get()) b->gameObject()->SetActive(true);
  }
  const int32_t me = gm ? gm->m_mePlayerId : 0;
  // The flag is stored per player: id 42 reads "gameChatOff42". With nothing stored the default 0
  // counts as not off, which leaves the spectator button visible.
  OnGameChatOff(engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(me), 0) == 1);
  awakeDone = true;
  if (Inst == this) AddListeners();
}

void UILudo::OnShow() {
  WindowBase::OnShow();
  if (Inst != this) return;
  // Opening the table forces the microphone off, whatever choice was saved; it takes a tap or
  // OpenMicro to turn it on.
  UpdateMicro(true);
  // The timers may fire after the window is gone. The token is captured beside the raw this and
  // tested first, so an expired window is not touched.
  auto life = LifeToken();
  TimerManager::DelayCall(WindowObject.Get(), 0.5f, [this, life] {
    if (!life.expired()) ShowOwnHead();
  });
  TimerManager::DelayCall(WindowObject.Get(), 2.0f, [this, life] {
    if (!life.expired()) CheckAllFinished();
  });
  // Friend rooms hide the spectator button. This runs after Wake and so replaces what the stored
  // chat flag chose there.
  if (auto* b = spectatorButton.Get(); b && !isLocalGame) b->gameObject()->SetActive(!FriendRoom());
  BindOperationsEnter();
}

void UILudo::BindOperationsEnter() {
  if (auto* events = Game::Hall::FindEventRootLogic())
    events->InitOperationsEnter(Game::Hall::EntranceType::GameEnter, operationsButton.Get(),
                                Game::Hall::OperationsType::Operations);
}

void UILudo::OnDestroy() {
  WindowBase::OnDestroy();
  // The function captures this, so it must be dropped before the window dies, or the next local
  // throw would call into freed memory.
  Dice::localValue = nullptr;
  RemoveListeners();
  // The ring's tween loops without end and does not stop by itself.
  startCountdownTween.Kill();
  startRingTween.Kill();
  propImages.clear();
  for (auto& h : headObjects)
    if (engine::GameObject* go = h.Get()) engine::Object::Destroy(go);
  // Emptied along with the destroyed objects, so GetHead answers null from here on.
  heads = {};
  if (DiceManager::Inst == &ownDice) DiceManager::Inst = nullptr;
  if (Inst == this) Inst = nullptr;
}

// ---- elements ----

engine::Transform* UILudo::Element(const std::string& path) {
  engine::Transform* r = root.Get();
  engine::Transform* t = r ? r->Find(path) : nullptr;
  // insert reports whether the path is new, so a missing element is logged at its first lookup
  // only, even if SetNoEntry asks for it again and again.
  if (!t && missingElements.insert(path).second) Debuger::Error("UILudo: the template has no '{0}'", path);
  return t;
}

engine::GameObject* UILudo::Object(const std::string& path) {
  engine::Transform* t = Element(path);
  return t ? t->gameObject() : nullptr;
}

void UILudo::Bind() {
  engine::Transform* win = WindowTransform.Get();
  root = win ? win->Find(kRoot) : nullptr;
  // Without the root nothing further is bound, so the elements stay empty and the methods that use
  // them do nothing.
  if (!root) {
    Debuger::Error("UILudo: the template has no '{0}'", kRoot);
    return;
  }
  // Installs the window's own dice manager only where none exists; OnDestroy and the destructor
  // compare addresses to tell the two cases apart.
  if (!DiceManager::Inst) DiceManager::Inst = &ownDice;
  if (DiceManager* dice = DiceManager::Inst) dice->InitDiceCtrls(root.Get());
  auto button = [this](const std::string& path) { return ComponentOf<engine::Button>(Element(path)); };
  setButton = button("Panel/Top/Set");
  operationsButton = button("Panel/Top/EventOperations");
  betButton = button("Panel/Top/Bet");
  spectatorButton = button("Panel/Top/Spectator");
  spectatorNum = ComponentOf<Trelm::UGUIPro::TextPro>(Element("Panel/Top/Spectator/Num"));
  bottomBar = Object("Panel/Bottom");
  voiceButton = button("Panel/Bottom/Voice");
  micOffMark = Object("Panel/Bottom/Voice/Image");
  emojiButton = button("Panel/Bottom/Emoji");
  msgButton = button("Panel/Bottom/Msg");
  redPoint = Object("Panel/Bottom/Msg/RedPoint");
  redText = ComponentOf<Trelm::UGUIPro::TextPro>(Element("Panel/Bottom/Msg/RedPoint/redText"));
  chessBase = Object("Game/ChessBase");
  board = ComponentOf<engine::Image>(Element("Game/ChessBoard"));
  boardButton = button("Game/ChessBoard");
  autoButton = button("Auto");
  testSix = ComponentOf<engine::Toggle>(Element("Panel/test/Tog6"));
  testAny = ComponentOf<engine::Toggle>(Element("Panel/test/TogAny"));
  testInput = ComponentOf<engine::InputField>(Element("Panel/test/Text/Input"));
  // A local game's dice read their faces from the test controls.
  Dice::localValue = [this] { return LocalTestValue(); };
  noEntrys = Object("Game/NoEntrys");
  propTemplateObject = Object("Panel/Prop5");
  propTemplate = ComponentOf<engine::Image>(Element("Panel/Prop5"));
  props = Object("Game/Props");
  pieces = Object("Game/Pieces");
  startTime = Object("startTime");
  startTimeText = ComponentOf<Trelm::UGUIPro::TextPro>(Element("startTime/Bg/time"));
  startRing = ComponentOf<engine::Image>(Element("startTime/Bg/downSpr"));
  hitMark = Object("Game/hit");
  // The index is the seat: seat 2 is "Game/Heads/2", and its no-entry mark is "Game/NoEntrys/2". A
  // missing head leaves null in its slot, so the other seats keep their numbers.
  for (int32_t i = 0; i < 4; ++i) {
    engine::GameObject* go = Object("Game/Heads/" + std::to_string(i));
    headObjects[static_cast<size_t>(i)] = go;
    LudoHead* head = go ? go->GetComponent<LudoHead>() : nullptr;
    if (go && !head) Debuger::Error("UILudo: the head {0} of the template has no LudoHead", i);
    heads[static_cast<size_t>(i)] = head;
    // Heads start hidden and appear through ShowPlayerHead, ShowLocalPlayerHead or, for seat 0,
    // ShowOwnHead.
    SetActive(go, false);
    noEntryMarks[static_cast<size_t>(i)] = Object("Game/NoEntrys/" + std::to_string(i));
  }
  if (engine::Image* b = board.Get()) {
    auto* touch = b->gameObject()->AddComponent<BoardTouch>();
    touch->onTouch = [this](const engine::Vector2& p) { OnBoardClick(p); };
  }
  BindButtons();
}

void UILudo::BindButtons() {
  AddButtonClickListener(setButton.Get(), [this] {
    UIManager::Instance().VisibleWindow("UILDSetting");
    Report(kReportSet, true);
  });
  AddButtonClickListener(betButton.Get(), [this] {
    Report(kReportMvp, false);
    UIManager::Instance().VisibleWindow("LDMVPWindow");
  });
  AddButtonClickListener(emojiButton.Get(), [this] {
    UIManager::Instance().VisibleWindow("LDQChatWindow");
    Report(kReportQuickChat, true);
  });
  AddButtonClickListener(msgButton.Get(), [this] {
    UIManager::Instance().VisibleWindow("UILDMsg");
    // Has to be set before the refresh, which zeroes the message count and hides the red point
    // only while this flag is on.
    chatOpened = true;
    RefreshMsgRedPoint();
    Report(kReportRoomChat, true);
  });
  AddButtonClickListener(voiceButton.Get(), [this] { OnVoiceValueChanged(); });
  AddButtonClickListener(autoButton.Get(), [] {
    if (LudoNet* net = LudoNet::Existing()) net->SendCancelSystemTrust();
  });
  AddButtonClickListener(spectatorButton.Get(), [this] {
    Report(kReportSpectator, false);
    auto* w = dynamic_cast<Game::Hall::SpectatorWindow*>(UIManager::Instance().VisibleWindow("SpectatorWindow"));
    if (!w || !Gm()) return;
    // Holds whoever in m_playerSitted has a showInfo, spectators (sitId -1) included. The pointers
    // are borrowed from the manager's entries and must not outlive them.
    std::vector<const L::PlayerShowInfo*> seated;
    for (const auto& [id, p] : Gm()->m_playerSitted)
      if (p.showInfo) seated.push_back(p.showInfo.get());
    w->AddWatchers(seated);
  });
}

void UILudo::AddListeners() {
  // The guard keeps a second call from registering each handler twice, which would run it twice
  // per event.
  if (listening_) return;
  listening_ = true;
  EventManager& ev = EventManager::Instance();
  ev.LudoPieceMoveFinished.AddListener(this, &UILudo::OnPieceMoveFinished);
  ev.LudoRoomPlayersChanged.AddListener(this, &UILudo::RefreshWatchers);
  ev.HeadsFlagChanged.AddListener(this, &UILudo::OnGameChatOff);
  ev.LudoRoomInfoValue.AddListener(this, &UILudo::OnFinishCheckNotice);
  UIEventControl::AddListener(UIEventEnum::FriendRoomPlayerState, this, &UILudo::OnFriendRoomPlayerState);
  UIEventControl::AddListener(UIEventEnum::FriendRoomState, this, &UILudo::OnFriendRoomState);
  UIEventControl::AddListener(UIEventEnum::HallOperationsEnter, this, &UILudo::OnOperationsAnswer);
}

// Mirrors AddListeners entry by entry. A listener added there without its counterpart here would
// still be called after the window is destroyed.
void UILudo::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  EventManager& ev = EventManager::Instance();
  ev.LudoPieceMoveFinished.RemoveListener(this, &UILudo::OnPieceMoveFinished);
  ev.LudoRoomPlayersChanged.RemoveListener(this, &UILudo::RefreshWatchers);
  ev.HeadsFlagChanged.RemoveListener(this, &UILudo::OnGameChatOff);
  ev.LudoRoomInfoValue.RemoveListener(this, &UILudo::OnFinishCheckNotice);
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomPlayerState, this, &UILudo::OnFriendRoomPlayerState);
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomState, this, &UILudo::OnFriendRoomState);
  UIEventControl::RemoveListener(UIEventEnum::HallOperationsEnter, this, &UILudo::OnOperationsAnswer);
}

void UILudo::Report(int32_t eventId, bool withGame, std::map<std::string, std::string> extra) {
  std::map<std::string, std::string> dic = Gm() ? Gm()->GetBaseReportDic(withGame) : std::map<std::string, std::string>{};
  // Extra values are written last and win over a base entry with the same key.
  for (auto& [k, v] : extra) dic[k] = v;
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK, &dic);
}

// ---- events ----

void UILudo::OnPieceMoveFinished(int32_t, int32_t) {
  // A prop change that arrived while a piece was moving waits in pendingPropChange, so the props
  // switch only once the move has ended.
  if (!pendingPropChange) return;
  Debuger::Log("刷新道具");
  // Taken out and cleared before it is shown, so another finished move raised meanwhile cannot
  // apply the same change twice.
  auto change = std::move(pendingPropChange);
  pendingPropChange.reset();
  ShowMapProps(*change);
}

void UILudo::OnGameChatOff(bool off) {
  if (isLocalGame) return;
  if (auto* b = spectatorButton.Get()) b->gameObject()->SetActive(!off);
}

void UILudo::OnFinishCheckNotice(int32_t) {
  auto life = LifeToken();
  // Same two-second delay as in OnShow before the pieces are counted.
  TimerManager::DelayCall(WindowObject.Get(), 2.0f, [this, life] {
    if (!life.expired()) CheckAllFinished();
  });
}

void UILudo::OnFriendRoomPlayerState(const std::any& arg) {
  const auto* pub = EventMessage<FR::FriendRoomPlayerProgressPub>(arg);
  if (!pub) return;
  for (int32_t id : pub->idxes())
    for (LudoHead* head : heads)
      if (head) head->ReadyAct(id, pub->type());
  // Comes after the heads have taken the new state, since the ready answer may have changed with
  // it.
  StartButton();
}

void UILudo::OnFriendRoomState(const std::any& arg) {
  const auto* pub = EventMessage<FR::FriendRoomProgressPub>(arg);
  if (!pub || pub->type() != kFriendRoomConfirmed) return;
  // Opens the table for the countdown without going through SetPlayingLayout: pieces, props and
  // no-entry marks are not switched here, and no seat is reset.
  StartCountdown();
  SetActive(chessBase.Get(), true);
  if (auto* b = board.Get()) b->gameObject()->SetActive(true);
  for (LudoHead* head : heads)
    if (head) head->FriRoomStart();
  if (Game::Hall::FriendRoomHooks::controlBtnsShow) Game::Hall::FriendRoomHooks::controlBtnsShow(false);
}

// ---- seats and heads ----

LudoHead* UILudo::GetHead(int32_t seat) {
  // Null stands both for a seat outside 0-3 and for a head the template lacks, so the small
  // forwarding methods below quietly ignore either.
  if (seat < 0 || seat > 3) return nullptr;
  return heads[static_cast<size_t>(seat)];
}

void UILudo::SetPlayerLeft(int32_t seat, int32_t playerId, bool keepHead) {
  if (seat < 0 || seat > 3) {
    Debuger::Error("UILudo::SetPlayerLeft: no seat {0}", seat);
    return;
  }
  LDGameManager* gm = Gm();
  if (!gm) return;
  LudoHead* head = GetHead(seat);
  // In a friend room that is not playing, the seat is really given up: the head is cleared, the
  // player's MVP entry goes, and the start button is judged again.
  if (gm->roomType == 1 && !gm->isFriendRoomGaming) {
    if (head) head->SetRoomLeft();
    else SetActive(headObjects[static_cast<size_t>(seat)].Get(), false);
    gm->HeadLeaveShow(playerId);
    gm->RemoveLDMvp(seat);
    StartButton();
  } else if (!gm->leftSit.count(seat)) {
    if (!keepHead && head) head->PlayerLeft();
    if (gm->roomType == 1) gm->leftSit[seat] = playerId;
  }
  // Done in both cases, even for a seat already noted as left.
  if (DiceManager* dice = DiceManager::Inst) dice->HideGold(seat);
}

void UILudo::ResetSeats(bool started) {
  LDGameManager* gm = Gm();
  if (!gm) return;
  // Seats left during play are vacated when the table returns to waiting. isFriendRoomGaming must
  // be false by then: while it is true, SetPlayerLeft finds the seat still in leftSit and skips
  // it. Example: seat 2 leaves mid-game and is noted; ResetSeats(false) then sends it through the
  // branch that clears the head.
  if (!started && !gm->leftSit.empty()) {
    // Loops over a copy, because the calls inside work on the same manager and could change
    // leftSit under the iterator.
    const auto left = gm->leftSit;
    for (const auto& [seat, id] : left) {
      SetPlayerLeft(seat, id, false);
      gm->RemoveLDMvp(seat);
    }
    gm->leftSit.clear();
  }
  // Entries of vacated seats were removed above, so only the remaining seats get default dice and
  // a reset head. Their counts are cleared only on the way back to waiting; at a start they are
  // kept.
  for (auto& [colour, mvp] : gm->m_mvpInfos) {
    if (!started) mvp.ResetCounts();
    if (DiceManager* dice = DiceManager::Inst) dice->SetDefault(mvp.sitId);
    if (LudoHead* head = GetHead(mvp.sitId)) head->ResetCurrent();
  }
  StartButton();
}

void UILudo::SetPlayingLayout(bool started) {
  for (engine::GameObject* go : {chessBase.Get(), pieces.Get(), props.Get(), noEntrys.Get()}) SetActive(go, started);
  if (auto* b = board.Get()) b->gameObject()->SetActive(started);
  if (!started) {
    // Hiding the containers alone would leave these children active, and the old props and
    // no-entry marks would reappear as soon as the next game shows the containers.
    for (auto& img : propImages)
      if (engine::Image* i = img.Get()) i->gameObject()->SetActive(false);
    for (auto& mark : noEntryMarks) SetActive(mark.Get(), false);
  }
  if (!isLocalGame) {
    if (LudoHead* head = GetHead(0)) head->RefreshAct(started);
    if (started && Game::Hall::ChatStaticData::IsFriendMode) {
      UIManager& ui = UIManager::Instance();
      auto* w = dynamic_cast<Game::Hall::WorldChatWindow*>(ui.GetWindw("WorldChatWindow"));
      // Opens the chat window only if it does not exist yet; either way it ends with
      // ShowAbbreviatedChat(false).
      if (!w) w = dynamic_cast<Game::Hall::WorldChatWindow*>(ui.VisibleWindow("WorldChatWindow"));
      if (w) w->ShowAbbreviatedChat(false);
    }
    // Only shown here, at a start; going back to waiting leaves the button as it is.
    if (auto* b = betButton.Get(); b && started) b->gameObject()->SetActive(true);
  }
  for (LudoHead* head : heads) {
    if (!head) continue;
    if (started) {
      head->FriRoomStart();
    } else {
      head->SetHost();
      head->HideCrown();
    }
  }
  // Runs after the loop over the heads, so SetHost and HideCrown are not applied on top of a head
  // that is vacated in this step.
  ResetSeats(started);
}

void UILudo::ShowPlayerHead(int32_t seat, const L::PlayerShowInfo& info, int32_t colour, bool resetHead) {
  if (seat < 0 || seat > 3) {
    Debuger::Error("UILudo::ShowPlayerHead: no seat {0}", seat);
    return;
  }
  // Player data can arrive before OnAwake, when no head is bound yet. With the window object
  // present, Wake binds them now; otherwise GetHead would give null and the data would be lost.
  if (!awakeDone && WindowObject) Wake();
  SetActive(headObjects[static_cast<size_t>(seat)].Get(), true);
  if (LudoHead* head = GetHead(seat)) head->SetBasicInfo(info, colour, resetHead);
}

void UILudo::ShowLocalPlayerHead(int32_t seat, int32_t playerId, const std::string& name) {
  if (seat < 0 || seat > 3) {
    Debuger::Error("UILudo::ShowLocalPlayerHead: no seat {0}", seat);
    return;
  }
  if (!awakeDone && WindowObject) Wake();
  SetActive(headObjects[static_cast<size_t>(seat)].Get(), true);
  if (LudoHead* head = GetHead(seat)) head->SetBasicInfo(playerId, name);
}

void UILudo::ShowOwnHead() {
  SetActive(headObjects[0].Get(), true);
  // A spectator has no own player data to fill in here, so seat 0 only loses its reroll control
  // and the watch mode is recorded.
  if (Watching()) HideRefresh();
  else if (LudoHead* head = GetHead(0)) head->SetBasicInfo();
  RefreshWatchers();
  RefreshMsgRedPoint();
}

void UILudo::StartCount(int32_t seat) {
  if (LudoHead* head = GetHead(seat)) head->StartCount();
}

void UILudo::CancelCount(int32_t seat) {
  if (LudoHead* head = GetHead(seat)) head->CancelCount();
}

void UILudo::CancelTurnCount() { CancelCount(0); }

void UILudo::SetRethrowCount(bool on) {
  LudoHead* head = GetHead(0);
  if (!head) return;
  if (on) head->StartRethrowCount();
  else head->StopRethrowCount();
}

void UILudo::SetRethrowEnabled(bool on) {
  // Kept in the window as well, so the state is right even when seat 0 has no head.
  rethrowEnabled = on;
  if (LudoHead* head = GetHead(0)) {
    if (on) head->SetRethowNormal();
    else head->SetRethowGray();
  }
}

void UILudo::SetRethowRemainStatus() {
  if (LudoHead* head = GetHead(0)) head->SetRethowRemainStatus();
}

void UILudo::SetRethrowDiamond(int32_t cost) {
  if (LudoHead* head = GetHead(0)) head->SetRethrowDiamond(cost);
}

void UILudo::RefreshLackDiamond() {
  if (LudoHead* head = GetHead(0)) head->RefreshLack();
}

void UILudo::HideRefresh() {
  if (LudoHead* head = GetHead(0)) head->HideRefresh();
  // Also writes the manager's m_isWatching into LudoDefine; without a manager it records false.
  LudoDefine::RecordWatchMode(Gm() && Gm()->m_isWatching);
}

void UILudo::SetAutoMark(int32_t seat, bool show) {
  Debuger::Log("UILudo  SetAutoStatus :{0}", show ? "True" : "False");
  // The Auto button, which sends the cancel request, goes with seat 0; other seats only get the
  // mark on their head.
  if (seat == 0)
    if (auto* b = autoButton.Get()) b->gameObject()->SetActive(show);
  if (LudoHead* head = GetHead(seat)) head->SetAutoStatus(show);
}

void UILudo::OnSetWinStatus(int32_t seat, int32_t place) {
  Debuger::Log("SetAutoStatus");
  if (LudoHead* head = GetHead(seat)) head->OnSetWinStatus(place);
}

void UILudo::SetOtherVoice(int32_t seat, bool allowed) {
  if (LudoHead* head = GetHead(seat)) head->SetOtherVoice(allowed);
}

void UILudo::InitSeatVoice(int32_t seat, bool on) {
  LudoHead* head = GetHead(seat);
  if (!head) return;
  // Wakes the head before voiceToggle is read, as the handle may still be empty until then.
  head->Wake();
  if (engine::Toggle* t = head->voiceToggle.Get()) t->SetInteractable(on);
  head->InitVoiceToggle(on);
}

void UILudo::ChangeChatOff(int32_t seat, bool on) {
  if (LudoHead* head = GetHead(seat)) head->ChangeChatOff(on);
}

void UILudo::SetBubble(int32_t seat, int32_t skin) {
  if (LudoHead* head = GetHead(seat)) head->SetBubbleSkin(skin);
}

void UILudo::ShowChat(int32_t seat, const std::string& text) {
  if (LudoHead* head = GetHead(seat)) head->ShowChat(text);
}

void UILudo::ShowTeamTags(const LDTeamInfo& team) {
  for (LudoHead* head : heads)
    if (head) head->ShowTeamTag(&team);
}

void UILudo::ShowPieceIamge(int32_t playerId) {
  Debuger::Log("UILudo    ShowPieceIamge>>>>>>>>>>>>>>>>>>>");
  // Looks the head up by player id, not by seat; an id that no head carries changes nothing.
  for (LudoHead* head : heads)
    if (head && head->m_playerId == playerId) head->ShowPieceIamge();
}

// Without a head the answer is the zero vector, which a caller cannot tell from a real position.
engine::Vector3 UILudo::GetHeadPos(int32_t seat) {
  if (LudoHead* head = GetHead(seat)) return head->GetHeadPos();
  return {};
}

LudoHead* UILudo::GetOwnHead() {
  const int32_t me = Gm() ? Gm()->m_mePlayerId : 0;
  // Searches by player id first and settles for seat 0 when no head carries the own id.
  for (LudoHead* head : heads)
    if (head && head->m_playerId == me) return head;
  return GetHead(0);
}

void UILudo::ShowUndoDice(bool open) {
  if (open) UIManager::Instance().VisibleWindow("UIUndoDice");
}

// Keyed by player id, not seat. Heads without a toggle or with an id of 0 or less are left out, so
// a missing key means unknown rather than muted.
std::map<int32_t, bool> UILudo::GetVoiceStatuses() {
  std::map<int32_t, bool> out;
  for (LudoHead* head : heads)
    if (head && head->voiceToggle && head->m_playerId > 0) out[head->m_playerId] = head->GetVoiceStatus();
  return out;
}

void UILudo::ShowGameResult(bool won, const L::GameResultResponse& result) { ShowLudoGameResult(won, result); }

// ---- board ----

void UILudo::TurnBoard(int32_t colour) {
  engine::Image* b = board.Get();
  if (!b) return;
  float angle = 0;
  // The angles are absolute, not added to the last one, so repeated calls are harmless. Green
  // gives 90 and blue -90; a value outside the four colours leaves the board as it stands.
  switch (colour) {
    case kRed: angle = 0; break;
    case kGreen: angle = 90; break;
    case kYellow: angle = 180; break;
    case kBlue: angle = -90; break;
    default: return;
  }
  b->transform()->SetLocalEulerAngles({0, 0, angle});
}

void UILudo::SetNoEntry(int32_t seat, bool show) {
  if (seat < 0 || seat > 3) {
    Debuger::Error("UILudo::SetNoEntry: no seat {0}", seat);
    return;
  }
  // Looks the mark up again if Bind did not find it or the handle has since gone empty.
  if (!noEntryMarks[static_cast<size_t>(seat)])
    noEntryMarks[static_cast<size_t>(seat)] = Object("Game/NoEntrys/" + std::to_string(seat));
  SetActive(noEntryMarks[static_cast<size_t>(seat)].Get(), show);
}

void UILudo::ShowMapProps(const L::GameMapPropChangeResponse& change) {
  // The message replaces the whole set. Images are reused by index: with five on the board and
  // three in the message, images 0 to 2 are shown again and 3 and 4 stay hidden.
  for (auto& img : propImages)
    if (engine::Image* i = img.Get()) i->gameObject()->SetActive(false);
  for (int32_t i = 0; i < change.propgrid_size(); ++i) {
    const L::PropGrid& g = change.propgrid(i);
    ShowMapProp(i, g.prop(), g.gridposition(), g.area());
  }
}

void UILudo::ShowMapProp(int32_t index, int32_t prop, int32_t gridPosition, int32_t area) {
  std::string sprite;
  switch (prop) {
    case L::PropLuckDice: sprite = "prop_5"; break;
    case L::PropRocket: sprite = "prop_6"; break;
    case L::PropFlare: sprite = "prop_7"; break;
    // An unknown kind shows nothing; its image was already hidden by ShowMapProps.
    default: return;
  }
  engine::Image* tpl = propTemplate.Get();
  if (!tpl || !props) return;
  auto loaded = AssetsManager::Instance().LoadAtlasSprite(kPropAtlas, sprite);
  if (!loaded) {
    Debuger::Error("UILudo: the prop atlas has no '{0}'", sprite);
    return;
  }
  tpl->SetSprite(loaded);
  engine::Image* mark = nullptr;
  // If an earlier prop was skipped, the index can lie beyond the list, and the new image is
  // appended at the end. Starting from an empty list with prop 0 skipped, prop 1 lands in slot 0
  // and prop 2 in slot 1, so one message never uses an image twice.
  if (index < static_cast<int32_t>(propImages.size())) mark = propImages[static_cast<size_t>(index)].Get();
  if (!mark) {
    engine::GameObject* copy = engine::Object::Instantiate(tpl->gameObject());
    // Turned once, at creation; a reused image keeps this rotation.
    copy->transform()->SetLocalEulerAngles({0, 0, -90});
    mark = copy->GetComponent<engine::Image>();
    if (index < static_cast<int32_t>(propImages.size())) propImages[static_cast<size_t>(index)] = mark;
    else propImages.emplace_back(mark);
  }
  engine::GameObject* go = mark->gameObject();
  go->SetActive(true);
  mark->SetSprite(tpl->sprite());
  // With false the local values are kept rather than the world placement, so rotation and scale
  // now count relative to props. The position is set afterwards because it is relative to the
  // parent as well.
  go->transform()->SetParent(props->transform(), false);
  if (auto* rt = go->rectTransform()) rt->SetSizeDelta({kPropSize, kPropSize});
  go->transform()->SetLocalPosition(LDConfig::CellPosition(LDConfig::GetCellIndex(gridPosition, area)));
}

void UILudo::ShowFinalEffect(int32_t position) {
  // The same position number means a different cell in each area, so the own area picks the cell;
  // red is assumed without a manager.
  PlayFinalEffect(LDConfig::CellPosition(LDConfig::GetCellIndex(position, Gm() ? Gm()->m_meArea : kRed)));
}

void UILudo::PlayFinalEffect(const engine::Vector3& localPosition) {
  engine::Transform* r = root.Get();
  if (!r) return;
  if (!finalEffect) {
    // Created on first use and kept. If loading fails the handle stays empty, and the next call
    // tries again.
    finalEffect = AssetsManager::Instance().InstansObj(kFinalEffect, r, true, true, false);
    if (!finalEffect) return;
  }
  engine::GameObject* fx = finalEffect.Get();
  // Switched off before it is moved and on again afterwards, so each call is a fresh activation
  // even if the last effect is still active.
  fx->SetActive(false);
  fx->transform()->SetLocalPosition(localPosition);
  fx->SetActive(true);
}

void UILudo::ShowHitMark(const engine::Vector3& p) {
  engine::GameObject* hit = hitMark.Get();
  if (!hit) return;
  // The mark shares the pieces' frame (neither is turned against the window), so it stands at
  // the captured piece's own place.
  hit->transform()->SetLocalPosition(p);
  hit->SetActive(true);
}

void UILudo::ShowCombo(int32_t count) {
  if (!combo) {
    engine::Transform* r = root.Get();
    if (!r) return;
    engine::GameObject* go = AssetsManager::Instance().InstansObj(kCombo, r, true, true, false);
    if (go) combo = go->GetComponent<ComboCtrl>();
    if (!combo) return;
  }
  combo->ShowCombo(count);
}

void UILudo::ShowExpOn(int32_t seat, int32_t amount) {
  LudoHead* head = GetHead(seat);
  if (!head) return;
  // The burst is optional; without an effect manager the amount is still shown.
  if (MagicEffectManager* fx = MagicEffectManager::Inst) fx->ShowHeadBang(head->GetHeadPos());
  head->ShowExp(amount);
}

void UILudo::ShowFightExp(int32_t value, int32_t chessId, bool teammate) {
  (void)chessId;
  Debuger::Log("isTeamChess:{0}", teammate ? "True" : "False");
  const GameData* data = GameData::Inst();
  // Shown in non-public rooms and in team games. With isPublic 1 and isTeam false nothing appears;
  // with isPublic 1 and isTeam true it does.
  if (!data || (data->m_ldRoomInfo.isPublic != 0 && !data->m_ldRoomInfo.isTeam)) return;
  // The grid event's queue step is released by the game manager, once; a second release here
  // would start the next queued message under the running one.
  ShowExpOn(teammate ? 2 : 0, value);
}

void UILudo::ShowFinishExp(int32_t exp) {
  const GameData* data = GameData::Inst();
  if (!data || (data->m_ldRoomInfo.isPublic != 0 && !data->m_ldRoomInfo.isTeam)) return;
  ShowExpOn(0, exp);
}

// Reuses the hit mark, so a home flight and a capture cannot be marked at the same time.
void UILudo::ShowHomeFly(float x, float y) { ShowHitMark({x, y, 0}); }

void UILudo::OnBoardClick(const engine::Vector2& screenPoint) {
  engine::Image* b = board.Get();
  PieceManager* pm = PieceManager::Inst;
  if (!b || !pm) return;
  engine::Vector3 world;
  // Projects the touch onto the board's plane through the UI camera, because the pieces are
  // compared in world coordinates below.
  if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(b->rectTransform(), screenPoint,
                                                                         UIManager::Instance().UICamera(), world))
    return;
  Piece* best = nullptr;
  // Starting at the limit rather than at infinity does two jobs: a touch far from the own pieces
  // picks none, and among those in reach the nearest wins. On a tie the first piece in the list
  // stays.
  float bestDistance = kPickDistance;
  for (Piece* p : pm->GetMyPieces()) {
    if (!p) continue;
    const engine::Vector3 at = p->transform()->position();
    const float d = std::hypot(at.x - world.x, at.y - world.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  if (!best) return;
  engine::Button* btn = best->m_btnPiece.Get();
  // Only the nearest piece is considered. If its button is locked the touch does nothing; it does
  // not pass to the next nearest one.
  if (btn && btn->IsInteractable()) best->OnPieceDown();
}

void UILudo::RefreshWatchers() {
  LDGameManager* gm = Gm();
  if (!gm) return;
  Debuger::Log(" Sit Players:{0}", gm->m_playerSitted.size());
  int32_t count = 0;
  for (const auto& [id, p] : gm->m_playerSitted) {
    // A sitId of -1 marks a spectator. Besides being counted for the button, each one's audio
    // stream is muted again at each refresh.
    if (p.sitId != -1) continue;
    VoiceManager::Instance().MuteWatchingAudioStream(std::to_string(id));
    ++count;
  }
  if (auto* t = spectatorNum.Get()) t->SetText(std::to_string(count));
}

// The argument is ignored; the number shown comes from the manager's msgCount.
void UILudo::RefreshMsgCount(int32_t) { RefreshMsgRedPoint(); }

void UILudo::RefreshMsgRedPoint() {
  LDGameManager* gm = Gm();
  if (chatOpened || !gm) {
    if (gm) gm->msgCount = 0;
    SetActive(redPoint.Get(), false);
    return;
  }
  const int32_t n = gm->msgCount;
  SetActive(redPoint.Get(), n > 0);
  // 99 is shown as "99", 100 and above as "99+". The text is left alone at 0, since the point is
  // hidden then.
  if (n > 0)
    if (auto* t = redText.Get()) t->SetText(n >= 100 ? "99+" : std::to_string(n));
}

void UILudo::StartCountdown() {
  if (auto* t = startTimeText.Get()) t->SetText("");
  // Forgotten so that a restarted countdown sounds its first number even if the same number was
  // showing before.
  shownCountdown.clear();
  // Two countdowns running together would write different numbers into the same text.
  startCountdownTween.Kill();
  SetActive(startTime.Get(), false);
  startRingTween.Kill();
  if (engine::Image* ring = startRing.Get()) {
    ring->transform()->SetLocalEulerAngles({0, 0, 0});
    // One turn takes 1.5 seconds, so the ring turns twice in the three-second countdown. It loops
    // without end and relies on OnCountdownStep to kill it at 0.
    startRingTween = engine::TweenLocalRotate(ring->transform(), {0, 0, -360}, 1.5f, engine::RotateMode::FastBeyond360)
                         .SetRelative(true)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1);
  }
  auto life = LifeToken();
  // Falls linearly from 3 to 0 in three seconds, so the value is the seconds left.
  startCountdownTween = engine::Tweens::Value<float>(3.0f, 0.0f, 3.0f, [this, life](float v) {
                          if (!life.expired()) OnCountdownStep(v);
                        }).SetEase(engine::Ease::Linear);
}

void UILudo::OnCountdownStep(float v) {
  // Rounding up holds each number for a full second: 2.4 shows "3", and 2.0 down to just above 1
  // shows "2".
  const std::string text = std::to_string(static_cast<int32_t>(std::ceil(v)));
  // This runs at each tween step, so the sound plays only when the number changes, and not at 0,
  // when the display is hidden.
  if (v > 0 && text != shownCountdown && UIHooks::playSound) UIHooks::playSound(kStartCountdownSound, 5, 1.0f);
  shownCountdown = text;
  if (auto* t = startTimeText.Get()) t->SetText(text);
  SetActive(startTime.Get(), v > 0);
  if (v <= 0) startRingTween.Kill();
}

void UILudo::CheckAllPieceFinish() { CheckAllFinished(); }

void UILudo::CheckAllFinished() {
  LDGameManager* gm = Gm();
  PieceManager* pm = PieceManager::Inst;
  // Spectators have no own pieces to count, and team games are left out of this check.
  if (!gm || !pm || Watching() || TeamGame()) return;
  const std::vector<Piece*> mine = pm->GetMyPieces();
  int32_t finished = 0;
  for (Piece* p : mine)
    if (p && p->m_status == PieceStatus::FINISH) ++finished;
  const bool quick = GameData::Inst() && GameData::Inst()->m_ldRoomInfo.gameType == kQuickGame;
  // A quick game is met by one finished piece, another game only by all of them: with four pieces,
  // three finished are not enough. The empty test matters, since 0 of 0 would otherwise count as
  // done.
  const bool goOn = quick ? finished >= 1 : !mine.empty() && finished == static_cast<int32_t>(mine.size());
  if (goOn && GameData::Inst() && GameData::Inst()->m_ldRoomInfo.playerNum == 4)
    Debuger::Log("所有棋子全部走完，显示退出提示");
}

// ---- the microphone ----

bool UILudo::IsMicroRefused(VoiceStatus status) { return status == VoiceStatus::Denied || status == VoiceStatus::Forbid; }

// Keeps the flag, the crossed-out mark and the local audio in step; change the microphone through
// here, because OnVoiceValueChanged reads the mark as the current state.
void UILudo::SetMicro(bool on) {
  micOn = on;
  SetActive(micOffMark.Get(), !on);
  VoiceManager::Instance().EnableLocalAudio(on, true);
}

void UILudo::UpdateMicro(bool forceOff) {
  if (isLocalGame) return;
  // A spectator does not send sound: local audio goes off, and the toggle at seat 0 follows
  // whether the watched player is in the muted list.
  if (Watching()) {
    SetActive(micOffMark.Get(), false);
    const int32_t watched = Gm() ? Gm()->m_watchplayerId : -1;
    // The two branches differ in value category, so the result is a temporary copy whose life the
    // reference extends. It is a snapshot of the muted list, not a view of it.
    const std::vector<int32_t>& muted = Gm() ? Gm()->m_mutePlayers : std::vector<int32_t>{};
    InitSeatVoice(0, std::find(muted.begin(), muted.end(), watched) == muted.end());
    micOn = false;
    VoiceManager::Instance().EnableLocalAudio(false, true);
    Report(kReportMic, true, {{"open", "false"}});
    return;
  }
  const VoiceStatus status = OSUtils::GetMicroAuthorityStatus(true);
  // On needs each condition: permission granted, no forceOff, the saved choice not 1 and no chat
  // ban. With nothing saved, the choice counts as on.
  const bool on = status == VoiceStatus::Authority && !forceOff && engine::PlayerPrefs::GetInt(kVoicePref, 0) != 1 &&
                  !BannedFromChat();
  if (LudoHead* head = GetHead(0)) head->InitVoiceToggle(on);
  SetMicro(on);
  Report(kReportMic, true, {{"open", on ? "true" : "false"}});
}

void UILudo::OnVoiceValueChanged() {
  if (BannedFromChat()) return;
  Debuger::Log("UILudo OnVoiceValueChanged >>>>>调用声网调起权限");
  // The visible mark decides what the tap means; micOn is the fallback if the template lacks it.
  const bool off = micOffMark ? micOffMark->activeSelf() : !micOn;
  bool on = false;
  if (off) {
    const VoiceStatus status = OSUtils::GetMicroAuthorityStatus(false);
    Debuger::Log("麦克风权限状态：{0}", VoiceStatusName(status));
    // After a refusal the game cannot turn the microphone on itself, so it offers the system
    // settings and leaves switch and saved choice unchanged.
    if (IsMicroRefused(status)) {
      UIManager::Instance().ShowUISelect(SelectType::NORMAL, "OpenMicro", [] { OSUtils::GoToSetting(); }, {},
                                         "confirm", "cancel");
      return;
    }
    // Leaves everything as it is for this tap. The remaining statuses go on and switch the
    // microphone on.
    if (status == VoiceStatus::PopView) return;
    on = true;
  }
  if (LudoHead* head = GetHead(0)) head->SetVoiceToggle(on);
  SetMicro(on);
  Report(kReportMic, true, {{"open", on ? "true" : "false"}});
  // Stored inverted, 1 for off, so that a missing entry reads as on in UpdateMicro. OpenMicro and
  // CloseMicro do not write it; only the player's own tap does.
  engine::PlayerPrefs::SetInt(kVoicePref, on ? 0 : 1);
}

void UILudo::OpenMicro() {
  // Checks the chat ban only, not the system permission, so a caller should have settled the
  // permission beforehand.
  const bool on = !BannedFromChat();
  if (LudoHead* head = GetHead(0)) head->InitVoiceToggle(on);
  SetMicro(on);
  Report(kReportMic, true, {{"open", on ? "true" : "false"}});
}

// Turns the microphone off without a report and without touching the saved choice.
void UILudo::CloseMicro() {
  if (LudoHead* head = GetHead(0)) head->SetVoiceToggle(false);
  SetMicro(false);
}

// ---- the settings window's exit question ----

void UILudo::QuitAndReport() {
  if (LudoNet* net = LudoNet::Existing()) net->SendQuitRoom();
  std::map<std::string, std::string> dic = Gm() ? Gm()->GetBaseReportDic(true) : std::map<std::string, std::string>{};
  // The hook may be unset, in which case the player still leaves but no report goes out.
  if (UIHooks::reportEvent)
    UIHooks::reportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kReportQuit),
                         Trelm::UIFramwork::ReportEventType::CLICK, &dic);
}

void UILudo::QuitRoom() {
  if (LudoNet* net = LudoNet::Existing()) net->SendQuitRoom();
}

void UILudo::QuitDominoRoom() {
  // Goes through a hook, so this window needs nothing from the Domino side; while the hook is
  // unset the call does nothing.
  if (Game::Hall::HallHooks::dominoQuitRoom) Game::Hall::HallHooks::dominoQuitRoom();
}

}  // namespace Game::Ludo

namespace Game::Ludo {

int32_t UILudo::LocalTestValue() const {
  // The typed face (TogAny), else a six (Tog6), else 0: the die throws at random.
  if (const engine::Toggle* any = testAny.Get(); any && any->isOn()) {
    const std::string text = testInput.Get() ? testInput->text() : std::string();
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number of at least 1: an empty text fails in ec, "6a" is caught by
    // end, and "0" by the range test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
      Debuger::Warn("UILudo: the test face '{0}' is no face 1-6; the die throws at random", text);
      return 0;
    }
    // A number of 7 or more also falls back to a random throw, without the warning.
    return value >= 7 ? 0 : value;
  }
  if (const engine::Toggle* six = testSix.Get(); six && six->isOn()) return 6;
  return 0;
}

void UILudo::ShowStepSelect(int32_t colour, const std::vector<int32_t>& steps, engine::Vector2 position,
                            engine::Vector2 offset, std::function<void(int32_t)> choose) {
  // Built on first use and reused for later choices; a failed load is tried again at the next
  // call.
  if (!stepSelect) {
    // Beside the pieces, in the board's own coordinates (the positions given are the pieces').
    PieceManager* pm = PieceManager::Inst;
    // Falls back to the window's root when there are no pieces to stand beside.
    engine::Transform* parent = pm && pm->m_pieceRoot.Get() ? pm->m_pieceRoot->parent() : root.Get();
    if (!parent) return;
    if (engine::GameObject* go = AssetsManager::Instance().InstansObj(kStepSelect, parent, true, true, false))
      stepSelect = go->GetComponent<StepSelectCtrl>();
    if (!stepSelect) {
      Debuger::Error("UILudo: no step selector ('{0}'); the values of piece colour {1} are not offered", kStepSelect, colour);
      // Returning here means choose is never called, so the player gets no selection for this
      // throw.
      return;
    }
  }
  // Siblings are drawn in order, so being last puts the selector above the pieces, also after
  // other objects were added since it was created.
  stepSelect->transform()->SetAsLastSibling();
  stepSelect->SetBasicInfo(colour, steps, position, offset, std::move(choose));
}

}  // namespace Game::Ludo
