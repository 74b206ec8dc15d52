/*
 * Carries the Domino table's traffic between the game connection and the table: it sends the
 * player's requests and applies the server's answers and broadcasts. Handlers registered when the
 * manager is created first decode the body, then change the room state in DominoManager, the table
 * UI or the open windows. Moving to another room always clears the old view before the new room is
 * applied, while leaving destroys the Domino world. Two flags outlive a single message: the quit's
 * play-again choice, read when its answer arrives, and the pending bankruptcy check, which holds
 * back coin dialogs. Callbacks that may run later test a life token before touching the manager.
 */
#include "games/domino/domino_msg_mgr.h"

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "net/decode_body.h"
#include "core/util/time_helper.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "device/voice/voice_manager.h"
#include "core/localization.h"
#include "engine/player_prefs.h"
#include "net/net_context.h"
#include "chat/emoji_define.h"
#include "chat/gm_msg_ctrl.h"
#include "competition/championship/champ_game_windows.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "hall/game_data.h"
#include "hall/game_settle_window.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_net.h"
#include "games/domino/domino_world.h"
#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/ui_domino.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "hall/game_common.h"
#include "hall/items_get_window.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/commands.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/task.pb.h"
#include "engine/ui/text_generator.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
namespace T = KorvelDomino::Task;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

// Passed to the task search in ExitForTaskReselect so that it looks for tasks of this game.
constexpr int32_t kDominoGameId = 10021;

// Used for log lines only. Table and hall commands share one number space here, split at 20000:
// 19999 is looked up in the Domino set, 20000 in the Hall set.
std::string NameOf(int32_t command) {
  return command >= 20000 ? protocol::CommandName(protocol::CommandSet::Hall, command)
                          : protocol::CommandName(protocol::CommandSet::Domino, command);
}

// A body that does not decode is logged with its command and changes nothing.
template <class M>
bool Parse(const std::vector<uint8_t>& body, M& out, int32_t command) {
  // The name is resolved here so that every handler passes just its command number; a false result
  // means the handler must return without using the message.
  return net::DecodeBody(body, out, NameOf(command));
}

// The raw number is cast to the enum just to log its name; the toast itself is chosen by the
// number, so a code the enum lacks still reaches MakeSpecifyToast.
void ErrorToast(int32_t code) {
  Debuger::Log("{0}", Dic::ErrorCode_Name(static_cast<Dic::ErrorCode>(code)));
  UIManager::Instance().MakeSpecifyToast(code);
}

// The manager exists only while the Domino world does, and messages can arrive outside that time,
// so callers test both of these pointers before each use.
DominoManager* Mgr() { return DominoManager::Inst; }
UIDomino* Table() { return UIDomino::Inst; }

// Own user id for comparing with the idx in broadcasts. The table's id wins; with no manager, or
// while its id is still 0, the id of the network login is used.
int32_t MyId() {
  if (DominoManager* m = Mgr(); m && m->m_mePlayerId) return m->m_mePlayerId;
  return net::NetContext::userId();
}

}  // namespace

// Registers one handler for one command. Only commands that were free are remembered in
// registered_, because OnDestroy removes exactly that list.
void DominoMsgMgr::Listen(int32_t command, void (DominoMsgMgr::*handler)(const std::vector<uint8_t>&)) {
  if (DominoNetEventCtrl::HasListener(static_cast<D::DominoCommand>(command))) {
    // The table refuses it with its own line; this manager must not remove the other's.
    DominoNetEventCtrl::AddListener(static_cast<D::DominoCommand>(command), nullptr);
    // Returning before the push_back keeps the command out of registered_, so OnDestroy leaves the
    // earlier listener in place.
    return;
  }
  // The lambda holds a plain `this`, so the token is what tells a late message that the manager is
  // gone. Any new callback stored outside this object needs the same check.
  auto life = LifeToken();
  DominoNetEventCtrl::AddListener(static_cast<D::DominoCommand>(command), [this, life, handler](const auto& body) {
    if (!life.expired()) (this->*handler)(body);
  });
  registered_.push_back(command);
}

// The data manager is looked up before any handler is registered, so no message is handled ahead
// of it. A new server message needs a Listen line here as well as its handler.
void DominoMsgMgr::OnCreate() {
  dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  auto life = LifeToken();
  // Leaving a championship table from its result window follows this manager's play-again flag.
  Game::Hall::ChampTableHooks::dominoPlayAgain = [this, life] { return !life.expired() && playAgainOnExit; };
  Listen(D::QuitRoom, &DominoMsgMgr::OnQuitRoomRsp);
  Listen(D::ChangeRoom, &DominoMsgMgr::OnChangeRoomRsp);
  Listen(D::UpdatePlayerCoin, &DominoMsgMgr::OnUpdateCoinRsp);
  Listen(D::StandUp, &DominoMsgMgr::OnStandUpRsp);
  Listen(D::StandUpQuit, &DominoMsgMgr::OnStandUpQuitRsp);
  Listen(D::StandUpSitDown, &DominoMsgMgr::OnStandUpSitDownRsp);
  Listen(D::StandUpKick, &DominoMsgMgr::OnStandUpKickPub);
  Listen(D::DominoCommand_RoomDataPub, &DominoMsgMgr::OnRoomDataPub);
  Listen(D::DominoCommand_RoomStatusPub, &DominoMsgMgr::OnRoomStatusPub);
  Listen(D::PlayerChatAllPub, &DominoMsgMgr::OnPlayerChatAllPub);
  Listen(D::SystemStandUp, &DominoMsgMgr::OnSystemStandUpPub);
  Listen(D::SystemKickOut, &DominoMsgMgr::OnSystemKickOutPub);
  Listen(D::RechooseRoom, &DominoMsgMgr::OnRechooseRoomPub);
  Listen(D::FetchRoomInfo, &DominoMsgMgr::OnFetchRoomInfoRsp);
  Listen(D::IntendChangeRoom, &DominoMsgMgr::OnIntendChangeRoomRsp);
  Listen(D::IntendQuitRoom, &DominoMsgMgr::OnIntendQuitRoomRsp);
  Listen(D::IntendStandUp, &DominoMsgMgr::OnIntendStandUpRsp);
  Listen(D::SystemChangeRoom, &DominoMsgMgr::OnSystemChangeRoomPub);
  Listen(D::AwardReachUpperLimit, &DominoMsgMgr::OnAwardReachUpperLimitPub);
  Listen(D::ServerNodeMaintenance, &DominoMsgMgr::OnServerNodeMaintenancePub);
  Listen(D::IntendOperate, &DominoMsgMgr::OnIntendOperateRsp);
  Listen(D::SystemKickOutAroundRoom, &DominoMsgMgr::OnSystemKickOutAroundRoomPub);
  Listen(Dic::GameTaskDetailPub, &DominoMsgMgr::OnGameTaskDetailPub);
  Listen(Dic::CompleteGameTaskPub, &DominoMsgMgr::OnCompleteGameTaskPub);
  Listen(Dic::ReceiveGameTaskRewardPub, &DominoMsgMgr::ReceiveGameTaskRewardPub);
  Listen(Dic::ReselectGameTask, &DominoMsgMgr::OnReselectGameTaskRsp);
  Listen(Dic::SystemReselectGameTaskPub, &DominoMsgMgr::OnSystemReselectGameTaskPub);
  Listen(Dic::PromoteGameTaskProgressPub, &DominoMsgMgr::OnPromoteGameTaskProgressPub);
  Listen(D::DominoCommand_FriendRoomSettlementPanelPub, &DominoMsgMgr::OnFriendRoomSettlementPanelPub);
  Listen(D::DominoCommand_RoomPlayerStatusPub, &DominoMsgMgr::OnRoomPlayerStatusPub);
  Listen(D::ChampionshipSettlementPanelPub, &DominoMsgMgr::OnChampionshipSettlementPanelPub);
}

// Clearing the list after the removals makes a second call harmless.
void DominoMsgMgr::OnDestroy() {
  for (int32_t c : registered_) DominoNetEventCtrl::RemoveListener(static_cast<D::DominoCommand>(c));
  registered_.clear();
}

// The single way out for all requests. Without a connection the message is logged and dropped, not
// queued, and the caller is not told.
void DominoMsgMgr::Send(int32_t command, const std::vector<uint8_t>& body) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Log("DominoMsgMgr: no game connection, {0} not sent", NameOf(command));
    return;
  }
  net->SendMsg(SocketMsgType::dominoMsg, command, body);
}

// ---- requests ----

void DominoMsgMgr::SendQuitRoomReq(bool flag, bool playAgain) {
  // Both flags are stored before sending, since OnQuitRoomRsp reads the play-again choice and the
  // answer itself does not carry it.
  quitRequested = flag;
  quitPlaysAgain = playAgain;
  D::QuitRoomReq req;
  req.set_command(D::QuitRoom);
  Send(D::QuitRoom, Utils::Serialize(req));
}

// The toast is optional because OnStandUpSitDownRsp also asks for a change by itself, silently,
// when the chosen room is frozen.
void DominoMsgMgr::SendChangeRoomReq(bool showToast) {
  if (showToast) Trelm::UIFramwork::ToastManager::ShowToast("QQChanging", "", "", true);
  D::ChangeRoomReq req;
  req.set_command(D::ChangeRoom);
  Send(D::ChangeRoom, Utils::Serialize(req));
}

void DominoMsgMgr::SendStandUpReq() {
  D::StandUpReq req;
  req.set_command(D::StandUp);
  Send(D::StandUp, Utils::Serialize(req));
}

// seatId goes out unchanged, so it has to be the server's seat number, not the position on screen;
// DominoManager keeps the maps between the two.
void DominoMsgMgr::SendStandUpSitDownReq(int32_t seatId) {
  D::StandUpSitDownReq req;
  req.set_command(D::StandUpSitDown);
  req.set_seatid(seatId);
  Send(D::StandUpSitDown, Utils::Serialize(req));
}

// The intent requests share one pattern: `revoked` is passed through as given, and a refusal comes
// back to the matching answer handler, which resets the stored intent through OnIntentFailed.
void DominoMsgMgr::SendIntendQuitRoomReq(bool revoked) {
  D::IntendQuitRoomReq req;
  req.set_command(D::IntendQuitRoom);
  req.set_revoked(revoked);
  Send(D::IntendQuitRoom, Utils::Serialize(req));
}

void DominoMsgMgr::SendIntendChangeRoomReq(bool revoked) {
  D::IntendChangeRoomReq req;
  req.set_command(D::IntendChangeRoom);
  req.set_revoked(revoked);
  Send(D::IntendChangeRoom, Utils::Serialize(req));
}

void DominoMsgMgr::SendIntendStandUpReq(bool revoked) {
  D::IntendStandUpReq req;
  req.set_command(D::IntendStandUp);
  req.set_revoked(revoked);
  Send(D::IntendStandUp, Utils::Serialize(req));
}

// Follows the same pattern as the other intents, but the type is always 1 and the caller cannot
// choose it.
void DominoMsgMgr::SendIntendOperateReq(bool revoked) {
  D::IntendOperateReq req;
  req.set_command(D::IntendOperate);
  req.set_type(1);
  req.set_revoked(revoked);
  Send(D::IntendOperate, Utils::Serialize(req));
}

// Asks for the whole current room. OnFetchRoomInfoRsp applies it without resetting the view first,
// unlike a move to another room.
void DominoMsgMgr::SendFetchRoomInfoReq() {
  D::FetchRoomInfoReq req;
  req.set_command(D::FetchRoomInfo);
  Send(D::FetchRoomInfo, Utils::Serialize(req));
}

// The message comes from the task protocol but travels over the same Domino socket type as the
// table's own commands.
void DominoMsgMgr::SendReselectGameTaskReq() {
  T::ReselectGameTaskReq req;
  req.set_command(Dic::ReselectGameTask);
  Send(Dic::ReselectGameTask, Utils::Serialize(req));
}

// ---- shared steps ----

void DominoMsgMgr::ClearTableState() {
  if (DominoManager* m = Mgr()) {
    m->localTempDomino.reset();
    m->curTurnPlayerId = 0;
  }
  if (DoCardManager::Inst) DoCardManager::Inst->ClearListAndDicData(false);
  if (FillCardArea::Inst) FillCardArea::Inst->ClearData();
  if (UIDomino* ui = Table()) {
    ui->HideAllPromptBoxes();
    ui->ClearAllHeads();
    ui->ResumeTableAnimations();
  }
  UIEventControl::Dispatch(UIEventEnum::KillJackPotTween);
}

// Has to run before SetRoomInfo: it empties chat, message count and voice settings, and would wipe
// what the new room had just filled in.
void DominoMsgMgr::ResetRoomView() {
  if (UIDomino* ui = Table()) ui->StopStartCountdown();
  ClearTableState();
  if (UIDomino* ui = Table()) ui->ClearAllPointDice();
  // The table itself must survive a room change, and so must the reward window, which a task
  // reward may have opened just before the move.
  UIManager::Instance().CloseAllWindowExcept({"UIDomino", "ItemsGetWindow"});
  if (auto* chats = GMMsgCtrl::GetRoomChats()) chats->clear();
  if (DominoManager* m = Mgr()) {
    m->msgCount = 0;
    m->roomVoiceOffDict.clear();
  }
  if (UIDomino* ui = Table()) ui->HideChatBadge();
  // Goes together with clearing roomVoiceOffDict above: mutes belong to the old room, and leaving
  // either one would carry them over to the next table.
  VoiceManager::Instance().mutedUserIds.clear();
}

// Leaves the seats and the voice room but does not destroy the Domino world, so the table stays
// open while a new task is searched. With findTasks false only the clearing is done.
void DominoMsgMgr::ExitForTaskReselect(bool findTasks) {
  if (UIDomino* ui = Table()) ui->ClearAllSeats();
  VoiceManager::Instance().LeaveRoom();
  ResetRoomView();
  if (findTasks) {
    if (auto* tasks = World::GetExitsMsg<Game::Hall::DominoFreeTaskMsgMgr>())
      tasks->FindGameTaskReq(false, false, {}, kDominoGameId);
  }
}

// The intent is held twice, in the data manager and in the room info. Both are reset before the
// event goes out, so its listeners never see one cleared and the other still set.
void DominoMsgMgr::ClearIntent() {
  if (dataMgr) dataMgr->intendType = D::IntendNone;
  if (DominoManager* m = Mgr(); m && m->gameRoomInfo) m->gameRoomInfo->set_intendmanipulationtype(D::IntendNone);
  UIEventControl::Dispatch(UIEventEnum::DominoAutoDone);
}

// Requests a fresh currency balance, then lifts the flag that keeps OnChangeRoomRsp from showing a
// coin dialog.
void DominoMsgMgr::OnBankruptHelped() {
  if (auto* common = World::GetExitsMsg<Game::Hall::GameCommonMsgMgr>()) common->FlushCurrencyReq();
  bankruptCheckPending = false;
}

// Several messages can each ask to leave, for example a dismissal followed by a kick. The check
// lets the first one act and turns the later ones into no-ops once the world has changed.
void DominoMsgMgr::DestroyDominoWorld(bool playAgain) {
  if (!WorldManager::IsDominoWorld()) return;
  WorldManager::DestroyWorld(World::mWorld(), "Game::Domino", playAgain, true);
}

// `key` is a localization key, not display text. There is just a confirm button, and confirming
// only sends the quit request; the world is left when OnQuitRoomRsp reports success.
void DominoMsgMgr::ShowCoinDialog(const char* key) {
  const std::string text = Trelm::UGUIPro::LocalizationManager::Instance().GetText(key);
  auto life = LifeToken();
  UIManager::Instance().ShowUISelect(
      SelectType::ONLYCONFRIM, text,
      [this, life] {
        // Sent away by the coin limits: the player picks another table.
        if (!life.expired()) SendQuitRoomReq(true, true);
      },
      {}, "confirm", "cancel", false, "CommonTip");
}

// ---- answers and broadcasts ----

void DominoMsgMgr::OnQuitRoomRsp(const std::vector<uint8_t>& body) {
  // A refused quit keeps the player at the table and drops both flags, so a later quit starts
  // afresh.
  D::QuitRoomRsp rsp;
  if (!Parse(body, rsp, D::QuitRoom)) return;
  if (rsp.result() == Dic::Success) {
    if (UIDomino* ui = Table()) ui->StopStartCountdown();
    quitRequested = false;
    // A plain exit goes back to the hall; only a play-again quit opens the mode selection.
    const bool again = playAgainOnExit && quitPlaysAgain;
    // Reset only after `again` is computed. Both flags must agree: a coin dialog sets
    // quitPlaysAgain to true, but with playAgainOnExit false the result is false and the player
    // lands in the hall.
    quitPlaysAgain = false;
    DestroyDominoWorld(again);
    EventManager::Instance().DominoQuitRoomEvent.Invoke();
    return;
  }
  quitRequested = false;
  quitPlaysAgain = false;
  ErrorToast(rsp.code());
}

void DominoMsgMgr::OnChangeRoomRsp(const std::vector<uint8_t>& body) {
  D::ChangeRoomRsp rsp;
  if (!Parse(body, rsp, D::ChangeRoom)) return;
  if (rsp.result() == Dic::Success) {
    // Checked before ResetRoomView, so an answer without a room leaves the current table as it was
    // instead of emptying it.
    if (!rsp.has_targetroominfo()) {
      Debuger::Error("ChangeRoomRsp without targetRoomInfo; ignored");
      return;
    }
    ResetRoomView();
    if (DominoManager* m = Mgr()) m->SetRoomInfo(rsp.targetroominfo(), true);
    return;
  }
  ErrorToast(rsp.code());
  // Counts as not standing when there is no manager. The coin dialog leads away from the table, so
  // it is shown only to a standing player, and never on top of a bankruptcy check or its window;
  // the toast above appears in every case.
  const bool standing = Mgr() && Mgr()->isMe_Stand;
  if (bankruptCheckPending || Game::Hall::BankruptFacade::IsWindowOpen() || !standing) return;
  if (rsp.code() == Dic::ChangeRoomCoinTooLowFail) ShowCoinDialog("CoinsLowerLimit");
  else if (rsp.code() == Dic::ChangeRoomCoinTooHighFail) ShowCoinDialog("CoinsOverLimit");
}

// Success needs no work here; only a refusal is shown.
void DominoMsgMgr::OnUpdateCoinRsp(const std::vector<uint8_t>& body) {
  D::UpdateCoinRsp rsp;
  if (!Parse(body, rsp, D::UpdatePlayerCoin)) return;
  if (rsp.result() != Dic::Success) ErrorToast(rsp.code());
}

// Success is passed on as an event and no state is changed here.
void DominoMsgMgr::OnStandUpRsp(const std::vector<uint8_t>& body) {
  D::StandUpRsp rsp;
  if (!Parse(body, rsp, D::StandUp)) return;
  if (rsp.result() == Dic::Success)
    UIEventControl::Dispatch(UIEventEnum::DominoStandUP);
  else
    ErrorToast(rsp.code());
}

// Unlike OnStandUpRsp, success leaves the table altogether, with play-again left at its default.
void DominoMsgMgr::OnStandUpQuitRsp(const std::vector<uint8_t>& body) {
  D::StandUpQuitRsp rsp;
  if (!Parse(body, rsp, D::StandUpQuit)) return;
  if (rsp.result() == Dic::Success)
    DestroyDominoWorld();
  else
    ErrorToast(rsp.code());
}

void DominoMsgMgr::OnStandUpSitDownRsp(const std::vector<uint8_t>& body) {
  D::StandUpSitDownRsp rsp;
  if (!Parse(body, rsp, D::StandUpSitDown)) return;
  // Nothing is seated here on success; joins are applied from the room data broadcast in
  // OnRoomDataPub.
  if (rsp.result() == Dic::Success) return;
  ErrorToast(rsp.code());
  // Runs after the toast, for the refusals that need a next step: the coin limits lead to the quit
  // dialog, a frozen room to a change of room. Other codes end with the toast.
  switch (rsp.code()) {
    case Dic::StandUpSitDownCoinTooLowFail: ShowCoinDialog("CoinsLowerLimit"); break;
    case Dic::StandUpSitDownCoinTooHighFail: ShowCoinDialog("CoinsOverLimit"); break;
    case Dic::StandUpSitDownRoomFrozenFail: SendChangeRoomReq(false); break;
    default: break;
  }
}

void DominoMsgMgr::OnStandUpKickPub(const std::vector<uint8_t>& body) {
  D::StandUpKickPub pub;
  if (!Parse(body, pub, D::StandUpKick)) return;
  DestroyDominoWorld();
}

// Keeps the seated players current, one join or leave per message. The leave reason is only
// logged, and other types are ignored.
void DominoMsgMgr::OnRoomDataPub(const std::vector<uint8_t>& body) {
  D::RoomDataPub pub;
  if (!Parse(body, pub, D::DominoCommand_RoomDataPub)) return;
  DominoManager* m = Mgr();
  if (!m) return;
  if (pub.type() == D::PubPlayerJoin) {
    m->PlayerEnter(pub.player());
  } else if (pub.type() == D::PubPlayerLeave) {
    Debuger::Log("RoomDataPub leave reason:{0}", D::LeaveReason_Name(pub.leavereason()));
    m->PlayerLeave(pub.player());
  }
}

// Drives the room through its phases. The manager's status is set before the heads are refreshed,
// so that they are redrawn from the new phase. Manager and table are tested separately, as either
// can be missing.
void DominoMsgMgr::OnRoomStatusPub(const std::vector<uint8_t>& body) {
  D::RoomStatusPub pub;
  if (!Parse(body, pub, D::DominoCommand_RoomStatusPub)) return;
  DominoManager* m = Mgr();
  UIDomino* ui = Table();
  switch (pub.type()) {
    case D::PubCountdownStart:
      if (ui) ui->ShowStartCountdown(pub.gameepochstarttime());
      if (m) {
        m->ChangeGameStatus(D::WaitStartCountdown);
        m->ChangeSelfPlayerStatus(D::PlayerPrepare);
      }
      if (ui) ui->RefreshAllHeadStates();
      break;
    case D::PubCountdownEndAndGameStart:
      if (m) {
        m->ChangeGameStatus(D::Gaming);
        m->ChangeSelfPlayerStatus(D::PlayerGaming);
      }
      if (ui) {
        ui->StopStartCountdown();
        ui->RefreshAllHeadStates();
        ui->ClearAllPointDice();
      }
      // A per-user marker, not a counter: user 42 gets the key NewUserGameCount42 with the value
      // 1, however many games start. Watching a game does not set it.
      if (m && !m->isMe_Stand) engine::PlayerPrefs::SetInt("NewUserGameCount" + std::to_string(MyId()), 1);
      break;
    case D::PubCountdownCancel:
      if (ui) ui->StopStartCountdown();
      if (m) {
        m->ChangeGameStatus(D::Prepare);
        m->ChangeSelfPlayerStatus(D::PlayerPrepare);
      }
      break;
    case D::PubGameOver:
      // The next round's id is taken over at game over. The game status is not changed in this
      // branch; PubRoomPrepare sets it back to Prepare.
      if (m && m->gameRoomInfo) m->gameRoomInfo->set_epochid(pub.rotateepochid());
      ClearTableState();
      if (ui) ui->ClearAllPointDice();
      // An intent applies to the game just finished, so it must not carry over into the next one.
      ClearIntent();
      UIEventControl::Dispatch(UIEventEnum::ClearPlayerDic);
      break;
    case D::PubDismiss: DestroyDominoWorld(); break;
    case D::PubRoomPrepare:
      if (m) {
        m->ChangeGameStatus(D::Prepare);
        // Sets everyone back to prepared, where the countdown branches change only the player's
        // own status.
        m->SetAllPlayerPrepare();
      }
      if (ui) {
        ui->RefreshAllHeadStates();
        ui->ClearAllPointDice();
      }
      break;
    default: break;
  }
}

void DominoMsgMgr::OnPlayerChatAllPub(const std::vector<uint8_t>& body) {
  // The body is handed on undecoded; DominoNet does the reading.
  DominoNet::Instance()->OnPlayerChatAll(body, false);
}

void DominoMsgMgr::OnSystemStandUpPub(const std::vector<uint8_t>& body) {
  D::SystemStandUpPub pub;
  if (!Parse(body, pub, D::SystemStandUp)) return;
  // The message names the player concerned, so one about somebody else must not open dialogs here.
  if (pub.idx() != MyId()) return;
  switch (pub.reason()) {
    case D::CoinTooLow: ShowCoinDialog("CoinsLowerLimit"); break;
    case D::CoinTooLowNeedBankruptProtect: {
      // A player who has already asked to quit is leaving anyway, so no bankruptcy help is
      // offered.
      if (dataMgr && dataMgr->intendType == D::IntendQuitRoomType) return;
      // Set before TryBankruptProtect, so that a callback running at once still has the last word
      // and leaves the flag false.
      bankruptCheckPending = true;
      int64_t gold = 0;
      // The player's money as the applied room knows it; 0 is passed when no room is applied.
      if (DominoManager* m = Mgr(); m && m->gameRoomInfo) gold = m->gameRoomInfo->selfplayer().money();
      auto life = LifeToken();
      Game::Hall::BankruptFacade::TryBankruptProtect(
          gold,
          [this, life] {
            if (!life.expired()) OnBankruptHelped();
          },
          [this, life] {
            if (life.expired()) return;
            bankruptCheckPending = false;
            ShowCoinDialog("CoinsLowerLimit");
          });
      break;
    }
    case D::CoinTooHigh: {
      // The token is tested twice because there are two delays: the window may be built after this
      // handler returns, and the confirm comes later still.
      auto life = LifeToken();
      UIManager::Instance().PushAndPopStackWindow<Trelm::UIFramwork::SelectWindow>(
          [this, life](Trelm::UIFramwork::WindowBase* w) {
            auto* select = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(w);
            if (life.expired() || !select) return;
            select->SetContent(SelectType::ONLYCONFRIM, Trelm::UGUIPro::LocalizationManager::Instance().GetText("CoinsOverLimit"),
                               [this, life] {
                                 if (!life.expired()) SendQuitRoomReq(true, true);
                               },
                               {}, "confirm", "cancel", false, "CommonTip", engine::TextAnchor::MiddleCenter);
          });
      break;
    }
    default: break;
  }
}

void DominoMsgMgr::OnSystemKickOutPub(const std::vector<uint8_t>& body) {
  D::SystemKickOutPub pub;
  if (!Parse(body, pub, D::SystemKickOut)) return;
  // Only the owner's two actions are explained to the player; for any other reason the table
  // closes without a toast.
  if (pub.reason() == D::RoomDissolvedByOwner)
    UIManager::Instance().MakeSpecifyToast("OwnerDisbandRoom", true);
  else if (pub.reason() == D::KickOutByOwner)
    UIManager::Instance().MakeSpecifyToast("KickOutRoom", true);
  DestroyDominoWorld();
}

void DominoMsgMgr::OnRechooseRoomPub(const std::vector<uint8_t>& body) {
  D::RechooseRoomPub pub;
  if (!Parse(body, pub, D::RechooseRoom)) return;
  // Only the named player moves; for everyone else the table must stay untouched, so this comes
  // before the reset.
  if (pub.idx() != MyId()) return;
  if (!pub.has_roominfo()) {
    Debuger::Error("RechooseRoomPub without roomInfo; ignored");
    return;
  }
  ResetRoomView();
  if (DominoManager* m = Mgr()) m->SetRoomInfo(pub.roominfo(), true);
}

void DominoMsgMgr::OnFetchRoomInfoRsp(const std::vector<uint8_t>& body) {
  D::FetchRoomInfoRsp rsp;
  if (!Parse(body, rsp, D::FetchRoomInfo)) return;
  // Both checks come before any state is written, so a failed or empty answer changes neither the
  // clock, the chat ban nor the room.
  if (rsp.result() != Dic::Success) {
    ErrorToast(rsp.code());
    return;
  }
  if (!rsp.has_roominfo()) {
    Debuger::Error("FetchRoomInfoRsp without roomInfo; ignored");
    return;
  }
  if (NetWorkManager* net = NetWorkManager::Existing()) net->m_gamePause = true;
  // Ban data saved on the device takes precedence; the server's copy is used only when nothing is
  // saved.
  std::string ban = engine::PlayerPrefs::GetString(GameData::kBanTalkKey, "");
  if (ban.empty()) ban = rsp.bantalkdata();
  if (GameData* data = GameData::Inst()) data->SetGameBankTalkDataStaus(ban);
  // The server time is stored before SetRoomInfo, so that the room is applied with the clock of
  // the same answer.
  TimeHelper::SetRoomServerTime(rsp.ts());
  DominoManager* m = Mgr();
  if (m) {
    m->serverTime = rsp.ts();
    m->SetRoomInfo(rsp.roominfo(), false);
  }
  EmojiDefine::SetUsingEmojiIds({rsp.emojis().begin(), rsp.emojis().end()});
}

// The server did not accept the intent, so the stored one is reset and the UI hears of it through
// the event in ClearIntent.
void DominoMsgMgr::OnIntentFailed(int32_t code) {
  ErrorToast(code);
  ClearIntent();
}

// Success changes nothing: the intent stays set until game over clears it. The && also keeps an
// undecodable body from counting as a refusal, since its code would mean nothing.
void DominoMsgMgr::OnIntendChangeRoomRsp(const std::vector<uint8_t>& body) {
  D::IntendChangeRoomRsp rsp;
  if (Parse(body, rsp, D::IntendChangeRoom) && rsp.result() != Dic::Success) OnIntentFailed(rsp.code());
}

void DominoMsgMgr::OnIntendQuitRoomRsp(const std::vector<uint8_t>& body) {
  D::IntendQuitRoomRsp rsp;
  if (Parse(body, rsp, D::IntendQuitRoom) && rsp.result() != Dic::Success) OnIntentFailed(rsp.code());
}

void DominoMsgMgr::OnIntendStandUpRsp(const std::vector<uint8_t>& body) {
  D::IntendStandUpRsp rsp;
  if (Parse(body, rsp, D::IntendStandUp) && rsp.result() != Dic::Success) OnIntentFailed(rsp.code());
}

void DominoMsgMgr::OnIntendOperateRsp(const std::vector<uint8_t>& body) {
  D::IntendOperateRsp rsp;
  if (Parse(body, rsp, D::IntendOperate) && rsp.result() != Dic::Success) OnIntentFailed(rsp.code());
}

// Carries no player check, unlike OnRechooseRoomPub: whoever receives it moves. The toast waits
// until the room is known to be present, so no change is announced that does not happen.
void DominoMsgMgr::OnSystemChangeRoomPub(const std::vector<uint8_t>& body) {
  D::SystemChangeRoomPub pub;
  if (!Parse(body, pub, D::SystemChangeRoom)) return;
  if (!pub.has_roominfo()) {
    Debuger::Error("SystemChangeRoomPub without roomInfo; ignored");
    return;
  }
  Trelm::UIFramwork::ToastManager::ShowToast("QQChanging", "", "", true);
  ResetRoomView();
  if (DominoManager* m = Mgr()) m->SetRoomInfo(pub.roominfo(), true);
}

void DominoMsgMgr::OnAwardReachUpperLimitPub(const std::vector<uint8_t>& body) {
  D::AwardReachUpperLimitPub pub;
  if (!Parse(body, pub, D::AwardReachUpperLimit)) return;
  // Shown only for the player's own limit and only for award type 1; other types pass silently.
  if (pub.idx() == MyId() && pub.awardtype() == 1) UIManager::Instance().MakeSpecifyToast("d_ExpLimit", true);
}

// Type 1 leaves at once, type 2 waits for the player to confirm, and other types do nothing. Both
// leave directly, without sending a quit request.
void DominoMsgMgr::OnServerNodeMaintenancePub(const std::vector<uint8_t>& body) {
  D::ServerNodeMaintenancePub pub;
  if (!Parse(body, pub, D::ServerNodeMaintenance)) return;
  if (pub.type() == 1) {
    DestroyDominoWorld();
  } else if (pub.type() == 2) {
    auto life = LifeToken();
    UIManager::Instance().ShowUISelect(
        SelectType::ONLYCONFRIM, "SeverClose",
        [this, life] {
          if (!life.expired()) DestroyDominoWorld();
        },
        {}, "d_exit", "cancel", true, "Common_attention");
  }
}

// Despite the likeness to OnSystemKickOutPub, the player stays in the Domino world and a new task
// search begins.
void DominoMsgMgr::OnSystemKickOutAroundRoomPub(const std::vector<uint8_t>& body) {
  D::SystemKickOutAroundRoomPub pub;
  if (!Parse(body, pub, D::SystemKickOutAroundRoom)) return;
  Debuger::Log("SystemKickOutAroundRoomPub reason:{0}", D::SystemKickOutReason_Name(pub.reason()));
  ExitForTaskReselect(true);
}

void DominoMsgMgr::OnGameTaskDetailPub(const std::vector<uint8_t>& body) {
  // Held by shared pointer so that listeners can keep the details after this handler returns; they
  // receive it as const because they all share one copy.
  auto pub = std::make_shared<T::GameTaskDetailPub>();
  if (!Parse(body, *pub, Dic::GameTaskDetailPub)) return;
  UIEventControl::Dispatch(UIEventEnum::GameTaskDetailPub, std::shared_ptr<const T::GameTaskDetailPub>(pub));
}

void DominoMsgMgr::OnPromoteGameTaskProgressPub(const std::vector<uint8_t>& body) {
  T::PromoteGameTaskProgressPub pub;
  if (!Parse(body, pub, Dic::PromoteGameTaskProgressPub)) return;
  // Listeners rely on the order: progress first, threshold second, so 3 of 5 arrives as {3, 5}.
  UIEventControl::Dispatch(UIEventEnum::PromoteGameTaskProgressPub,
                           std::vector<int64_t>{pub.completeprogress(), pub.thresholdcount()});
}

void DominoMsgMgr::OnCompleteGameTaskPub(const std::vector<uint8_t>& body) {
  T::CompleteGameTaskPub pub;
  if (!Parse(body, pub, Dic::CompleteGameTaskPub)) return;
  // Sent as the same event as ordinary progress, so the display needs no separate path for a
  // completed task.
  UIEventControl::Dispatch(UIEventEnum::PromoteGameTaskProgressPub,
                           std::vector<int64_t>{pub.completeprogress(), pub.thresholdcount()});
}

void DominoMsgMgr::ReceiveGameTaskRewardPub(const std::vector<uint8_t>& body) {
  T::ReceiveGameTaskRewardPub pub;
  if (!Parse(body, pub, Dic::ReceiveGameTaskRewardPub)) return;
  Items items;
  // Each reward becomes an Item of goods id and count, the form the window shows.
  for (const auto& r : pub.reward()) items.Add(r, [](const auto& g) { return Item(g.goodsid(), g.count()); }, false);
  if (auto* window = UIManager::Instance().PopUpWindow<Game::Hall::ItemsGetWindow>()) window->ShowItems(items);
}

void DominoMsgMgr::OnReselectGameTaskRsp(const std::vector<uint8_t>& body) {
  T::ReselectGameTaskRsp rsp;
  if (!Parse(body, rsp, Dic::ReselectGameTask)) return;
  // The table is left only once the server agrees; a refusal shows the error and leaves the player
  // seated.
  if (rsp.result() == Dic::Success)
    ExitForTaskReselect(true);
  else
    ErrorToast(rsp.code());
}

// The server's own version of the same step: there is no result to test, and the reason is only
// logged.
void DominoMsgMgr::OnSystemReselectGameTaskPub(const std::vector<uint8_t>& body) {
  T::SystemReselectGameTaskPub pub;
  if (!Parse(body, pub, Dic::SystemReselectGameTaskPub)) return;
  Debuger::Log("SystemReselectGameTaskPub reason:{0}", pub.reason());
  ExitForTaskReselect(true);
}

void DominoMsgMgr::OnFriendRoomSettlementPanelPub(const std::vector<uint8_t>& body) {
  D::FriendRoomSettlementPanelPub pub;
  // The decoded message serves only as a gate: the window gets the raw body, and one that does not
  // decode opens no window.
  if (!Parse(body, pub, D::DominoCommand_FriendRoomSettlementPanelPub)) return;
  // The hall's settlement window reads the body through Domino's handle.
  if (auto* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<Game::Hall::GameSettleWindow>())
    window->ShowSettle(body, GameID::DOMINO);
}

void DominoMsgMgr::OnRoomPlayerStatusPub(const std::vector<uint8_t>& body) {
  D::RoomPlayerStatusPub pub;
  if (!Parse(body, pub, D::DominoCommand_RoomPlayerStatusPub)) return;
  // Passes the listed players and their common status straight to the table; nothing is stored, so
  // without a table the message has no effect.
  if (UIDomino* ui = Table()) ui->UpdateReadyStates({pub.idxes().begin(), pub.idxes().end()}, pub.type());
}

void DominoMsgMgr::OnChampionshipSettlementPanelPub(const std::vector<uint8_t>& body) {
  // A settlement that does not read is dropped here, and a result window still open goes with it.
  KorvelDomino::ChampionshipDominoGame::ChampionshipSettlementPanelPub pub;
  if (!Parse(body, pub, D::ChampionshipSettlementPanelPub)) {
    UIManager::Instance().HideWindow<Game::Hall::ChampionshipResultWindow>();
    return;
  }
  // As with the friend room, the window receives the raw body and the game id, not the message
  // decoded above.
  if (auto* window = UIManager::Instance().PopUpWindow<Game::Hall::ChampionshipResultWindow>())
    window->InitShow(body, GameID::DOMINO);
}

}  // namespace Game::Domino
