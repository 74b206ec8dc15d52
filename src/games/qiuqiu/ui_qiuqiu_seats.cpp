// Taking a seat, standing up, changing table and leaving, on the table window: requests that
// would disturb a running animation wait as the pending seat request; a leave, change or
// stand-up asked during a hand becomes a queued choice the player can cancel.
#include <string>

#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_logic_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "games/qiuqiu/ui_qiuqiu_add_bet_view.h"
#include "hall/hall_world.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::QiuQiu {

namespace {

using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

// A waiting request is one number in pendingExitOp, where 1 to 3 are the exit codes; a waiting sit
// needs a value outside that range so FlushPendingSeatRequest can tell which request to send.
constexpr int32_t kPendingSit = 4;
constexpr int32_t kPendingCarry = UIQiuQiuAddBetView::kPendingCarry;

// The confirmation key of an exit code; empty for another code.
const char* ConfirmKey(int32_t code) {
  switch (code) {
    case 1: return "QQExitRoom";
    case 2: return "QQChangeRoom";
    case 3: return "QQStandUpRoom";
    default: return "";
  }
}

// The dialog localises the key.
void ShowSelect(SelectType type, const std::string& key, std::function<void()> confirm) {
  UIManager::Instance().ShowUISelect(type, key, std::move(confirm), {}, "confirm", "cancel", true, "CommonTip",
                                     engine::TextAnchor::MiddleCenter);
}

QiuQiuLogicMgr* Logic() { return World::GetExitsLogicCtrl<QiuQiuLogicMgr>(); }

// Sends the own leave and ends the table.
void ExitAndClose() {
  if (QiuQiuMsgMgr* m = UIQiuQiu::Msg()) m->SendExitReq(1, false);
  QiuQiuWorld::Leave(true, true);
}

}  // namespace

// Choosing the code that is already queued cancels it: with beforeExitCode 2, another code 2 sends
// the cancel request and nothing else. Any other choice is confirmed in a dialog when the player
// is seated with cards in hand, and goes straight to SendExitChoice otherwise.
void UIQiuQiu::HandleExit(int32_t code) {
  CloseSettingsMenu();
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  // The code > 0 test keeps 0, which stands for nothing queued, from matching an empty
  // beforeExitCode and sending a cancel.
  if (code > 0 && code == d->beforeExitCode) {
    if (QiuQiuMsgMgr* m = Msg()) m->SendCancelBeforeExitReq(code);
    return;
  }
  const bool seated = IsSelfInGame();
  const int32_t cardCount = static_cast<int32_t>(d->handCards.size());
  if (cardCount == 0 || !seated) {
    SendExitChoice(code, seated, cardCount);
    return;
  }
  // The dialog's answer can come after the window is gone. The lambda holds a bare this, so the
  // token has to be tested before it is used; seated and cardCount are the values from the moment
  // of the click.
  std::weak_ptr<const void> life = LifeToken();
  ShowSelect(SelectType::NORMAL, ConfirmKey(code), [this, life, code, seated, cardCount] {
    if (!life.expired()) SendExitChoice(code, seated, cardCount);
  });
}

void UIQiuQiu::SendExitChoice(int32_t code, bool seated, int32_t cardCount) {
  QiuQiuDataMgr* d = Data();
  QiuQiuMsgMgr* m = Msg();
  if (!d || !m) return;
  // Codes 1, 2 and 3 are reported as 10106, 10107 and 10108.
  if (code >= 1 && code <= 3) m->ReportClickEvent(10105 + code);
  if (code == 3 && !seated) {
    Debuger::Log("已经是站起状态");
    return;
  }
  // The marks go up before anything is sent, because in both cases the choice takes effect later:
  // after the hand, or after the running animation.
  if ((cardCount > 0 && seated) || d->tweenRunning) ShowQueuedExitMarks(code);
  // A spectator's leave, like the change without cards below, goes out even while an animation
  // runs. A seated leave, a stand-up and a change with cards in hand go on to the tweenRunning
  // test.
  if (code == 1 && !seated) {
    m->SendExitReq(1, false);
    return;
  }
  if (code == 2 && cardCount == 0) {
    UIManager::Instance().MakeSpecifyToast("QQChanging", true);
    m->SendExitReq(2, false);
    return;
  }
  if (!d->tweenRunning) {
    m->SendExitReq(code, false);
    return;
  }
  // There is one slot, so this choice replaces a sit or carry change that was waiting in it.
  // Clearing requestPending lets the sit buttons react again, since their handlers return while it
  // is set.
  d->pendingExitOp = code;
  d->requestPending = false;
  UIManager::Instance().MakeSpecifyToast("QQTweenExit", true);
}

void UIQiuQiu::ShowQueuedExitMarks(int32_t code) {
  QiuQiuDataMgr* d = Data();
  // A code below 1 means "draw what is stored", so a caller passing 0 gets the marks of
  // beforeExitCode. Code 2, for example, gives Change_Auto beside the plain Leave and StandUp
  // sprites, and Icon_2 for a seated player.
  if (code < 1) code = d ? d->beforeExitCode : 0;
  UIQiuQiuDataComponent* ui = mData.Get();
  if (!ui) return;
  SetAtlasSprite(kLoadAtlas, code == 1 ? "Leave_Auto" : "Leave", ui->exitBtnSpr.Get(), true);
  SetAtlasSprite(kLoadAtlas, code == 2 ? "Change_Auto" : "Change", ui->switchBtnSpr.Get(), true);
  SetAtlasSprite(kLoadAtlas, code == 3 ? "StandUp_Auto" : "StandUp", ui->standUpBtnSpr.Get(), true);
  SetActive(ui->ExitAuto, code == 1);
  SetActive(ui->SwitchAuto, code == 2);
  SetActive(ui->StandUpAuto, code == 3);
  if (IsSelfInGame() && code > 0) {
    SetAtlasSprite(kBattleAtlas, "Icon_" + std::to_string(code), ui->AutoIcon.Get());
    SetActive(ui->AutoIcon, true);
  } else {
    SetActive(ui->AutoIcon, false);
  }
}

void UIQiuQiu::OnExitRefused(const pb::OperateExitResponse& response) {
  if (QiuQiuDataMgr* d = Data()) d->beforeExitCode = response.exitcode();
  static constexpr const char* kAllIn[] = {"AllInExit", "AllInChange", "AllInStandUp"};
  static constexpr const char* kOther[] = {"CantExit", "CantChange", "CantStandUp"};
  // The code picks the text by position: 2 reads index 1, giving AllInChange for the all-in
  // refusal and CantChange for another one.
  const int32_t code = response.exitcode();
  std::string key;
  if (code >= 1 && code <= 3)
    key = response.errmsg() == KorvelDomino::Dictionary::ErrorCode::AllInNotAllowExit ? kAllIn[code - 1] : kOther[code - 1];
  UIManager::Instance().MakeSpecifyToast(key, true);
}

void UIQiuQiu::OnQueuedExitCancelled(int32_t cancelCode) {
  UIManager::Instance().MakeSpecifyToast(cancelCode == 1   ? "ExitCancel"
                                         : cancelCode == 2 ? "ChangeCancel"
                                                           : "StandUpCancel",
                                         true);
  // This has to be zero before the redraw: ShowQueuedExitMarks(0) falls back to beforeExitCode and
  // would draw the cancelled choice again.
  if (QiuQiuDataMgr* d = Data()) d->beforeExitCode = 0;
  ShowQueuedExitMarks(0);
}

void UIQiuQiu::OnBawaClick() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  Debuger::Log("BawaClick:{0}    isDowteen:{1}", d->requestPending, d->tweenRunning);
  if (d->requestPending) return;
  d->requestPending = true;
  // Seat 0 names no particular seat; table seats count from 1. It is stored as well as sent,
  // because a sit that waits for an animation is sent later from pendingSitSeat.
  pendingSitSeat = 0;
  if (d->tweenRunning) {
    d->pendingExitOp = kPendingSit;
    UIManager::Instance().MakeSpecifyToast("QQTweenExit", true);
    return;
  }
  if (d->roomState == pb::WaitingReady || d->roomState == pb::Playing) UIManager::Instance().MakeSpecifyToast("QQStandUp", true);
  if (QiuQiuMsgMgr* m = Msg()) m->SendSitDownReq(RoomId(), 0);
}

void UIQiuQiu::OnSeatSitClick(int32_t localSeat) {
  QiuQiuDataMgr* d = Data();
  if (!d || localSeat < 0 || localSeat >= kSeatCount) return;
  Debuger::Log("SitDownClick:{0}", d->requestPending);
  if (d->requestPending) return;
  // Set before the animation test, so further sit clicks are ignored both while the request waits
  // and after it was sent.
  d->requestPending = true;
  // Turns the seat as drawn on screen into the table's seat number, counting back from mySeat and
  // wrapping into 1 to kSeatCount. With mySeat 2, local seat 0 gives 2, local seat 1 gives 1, and
  // local seat 2 gives 0, which wraps to kSeatCount.
  pendingSitSeat = d->mySeat - localSeat;
  if (pendingSitSeat < 1) pendingSitSeat += kSeatCount;
  if (d->tweenRunning) {
    d->pendingExitOp = kPendingSit;
    UIManager::Instance().MakeSpecifyToast("QQTweenExit", true);
    return;
  }
  if (d->roomState == pb::WaitingReady || d->roomState == pb::Playing) UIManager::Instance().MakeSpecifyToast("QQStandUp", true);
  if (QiuQiuMsgMgr* m = Msg()) m->SendSitDownReq(RoomId(), pendingSitSeat);
}

void UIQiuQiu::ShowSitDownBar(bool show) {
  UIQiuQiuDataComponent* ui = mData.Get();
  if (!ui) return;
  SlideInGroup(show, ui->SwitchBets.Get());
  QiuQiuDataMgr* d = Data();
  const int64_t carry = d && d->roomInfo ? d->roomInfo->defaultBets : 0;
  if (auto* t = ui->BawaText.Get())
    t->SetText(core::Format("{0} {1}", Trelm::UGUIPro::LocalizationManager::Instance().GetText("QQSitDown"),
                            VantHelper::OptimizeMoney(carry)));
  SetActive(ui->SwitchBets, show);
}

// Seats with a player are skipped, so this can be called at any time without wiping them. Without
// table data each seat counts as free.
void UIQiuQiu::ShowSitButtons(bool show) {
  QiuQiuDataMgr* d = Data();
  for (int32_t i = 0; i < kSeatCount; ++i)
    if (!d || !d->HasLocalSeat(i)) ResetSeat(i, show);
}

void UIQiuQiu::OnOpenCarryPanelClick() { UIManager::Instance().PopUpWindow<UIQiuQiuAddBetView>(); }

// Ends the animation state and sends the one request that waited for it. A pending 3 becomes a
// stand-up request, kPendingCarry sends the stored carry amount and auto-add choice, and
// kPendingSit sends the seat kept in pendingSitSeat.
void UIQiuQiu::FlushPendingSeatRequest() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  d->tweenRunning = false;
  QiuQiuMsgMgr* m = Msg();
  const int32_t pending = d->pendingExitOp;
  if (m) {
    if (pending >= 1 && pending <= 3)
      m->SendExitReq(pending, false);
    else if (pending == kPendingCarry)
      m->SendChangeCarryBetsReq(RoomId(), d->pendingCarryBets, d->pendingAutoAdd);
    else if (pending == kPendingSit)
      m->SendSitDownReq(RoomId(), pendingSitSeat);
  }
  // The exit request may have ended the table already.
  if (QiuQiuDataMgr* still = Data()) still->pendingExitOp = 0;
  // Runs last, so seats listed in exitedSeats are emptied once the animation no longer needs them.
  OnPlayersLeft();
}

void UIQiuQiu::ReplayDeferredExits() {
  if (QiuQiuLogicMgr* logic = Logic()) logic->ReleaseHeldExits();
}

void UIQiuQiu::OnPlayersLeft() {
  QiuQiuDataMgr* d = Data();
  if (!d || d->exitedSeats.empty()) return;
  const bool seated = d->IsSelfSeated();
  for (int32_t seat : d->exitedSeats) {
    // A seat may have been taken again since it was listed; resetting it then would wipe the new
    // player.
    if (seat < 0 || seat >= kSeatCount || d->HasLocalSeat(seat)) continue;
    // The sit button appears on the emptied seat only for a viewer who is not seated.
    ResetSeat(seat, !seated);
    if (CardBehaviour* cards = CardBehaviour::Existing()) cards->CoverSeatCards(seat, true);
    if (turnCountdownSeat == seat) StopTurnCountdown();
  }
  d->exitedSeats.clear();
  CloseStalePlayerInfo();
}

void UIQiuQiu::OnSelfStandUp(int32_t formerLocalSeat) {
  UIQiuQiuDataComponent* ui = mData.Get();
  QiuQiuDataMgr* d = Data();
  if (ui) {
    SetActive(ui->AutoIcon, false);
    SetAtlasSprite(kLoadAtlas, "StandUp", ui->standUpBtnSpr.Get(), true);
    SetActive(ui->StandUpAuto, false);
  }
  if (d) {
    d->requestPending = false;
    d->beforeExitCode = 0;
  }
  // A negative seat means the player held none, so only the marks and flags above are reset and
  // the table layout stays as it is.
  if (formerLocalSeat < 0) return;
  ShowSitDownBar(true);
  ShowSitButtons(true);
  LayoutOwnSeat(false);
  HideActionGroups();
  CloseRaisePanel();
  if (ui) {
    SetActive(ui->EmojiChat, false);
    SetActive(ui->SwitchIcon, false);
  }
  // Local seat 0 is the player's own place on screen, which is why 0 is used here and for the
  // cards below instead of formerLocalSeat.
  if (turnCountdownSeat == 0) StopTurnCountdown();
  if (CardBehaviour* cards = CardBehaviour::Existing()) cards->CoverSeatCards(0, true);
  CloseStalePlayerInfo();
}

// Undoes a request that failed over the player's coins: the flags are cleared so a new sit or
// change can be asked, and the change marks are removed. Kind 1 goes through the bankrupt
// protection first; kind 2 shows a notice whose confirmation leaves the table.
void UIQiuQiu::QQTotalCoinsErrCallBack(int32_t kind) {
  QiuQiuDataMgr* d = Data();
  if (d) {
    d->requestPending = false;
    d->beforeExitCode = 0;
  }
  if (UIQiuQiuDataComponent* ui = mData.Get()) {
    SetAtlasSprite(kLoadAtlas, "Change", ui->switchBtnSpr.Get(), true);
    SetActive(ui->SwitchAuto, false);
    SetActive(ui->AutoIcon, false);
  }
  if (kind == 1) {
    Game::Hall::BankruptFacade::TryBankruptProtect(
        d ? d->totalCoins : 0,
        [] {
          if (QiuQiuMsgMgr* m = Msg()) m->SendRefreshCoinsReq();
        },
        [] { ShowSelect(SelectType::ONLYCONFRIM, "CoinsLowerLimit", ExitAndClose); });
  } else if (kind == 2) {
    ShowSelect(SelectType::ONLYCONFRIM, "CoinsOverLimit", ExitAndClose);
  }
  CloseStalePlayerInfo();
}

void UIQiuQiu::JoinRoomResponseCallBack() {
  // Unlike ExitAndClose, confirming this notice leaves without sending an exit request.
  ShowSelect(SelectType::ONLYCONFRIM, "GameHasEnd", [] { QiuQiuWorld::Leave(true, true); });
}

void UIQiuQiu::OnResponseError(int32_t errorCode) { UIManager::Instance().MakeSpecifyToast(errorCode); }

}  // namespace Game::QiuQiu
