// Leaving, changing table, standing up and sitting down from the QiuQiu table window: what goes
// out at once, what asks first, what waits for the table's animations, the queued choice and its
// cancel, the coin-range answers, the ended game, and the refusal and cancel toasts.
#include <gtest/gtest.h>

#include "core/util/vant_helper.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "account/user_data_mgr.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/install_shop.h"

namespace qiuqiutest {
namespace {

namespace D = KorvelDomino::Dictionary;
using Game::Hall::BankruptFacade;
using Game::Hall::BankruptWindow;

// Two fields hold a choice that cannot be carried out yet. pendingExitOp is held by the table
// itself until its animations end: 3 stands up, 4 sits down, 5 changes the carried coins.
// beforeExitCode is the exit code queued after the server's refusal, which is cancelled by a
// request to the server: 1 leaves, 2 changes table, 3 stands up. In both, 0 means nothing waits.
// requestPending is the separate lock on a request not answered yet.
class TableSeatChangesTest : public TableWindowTest {
 protected:
  void SetUp() override {
    // The shop's bankrupt help as the client installs it (the hall fixture reset its hooks).
    CopyWindows({"BankruptWindow"});
    // Set before the base SetUp runs, like the window copied above.
    moreTexts = R"({"Key": "CollectBtn", "value": "Collect"})";
    TableWindowTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before the shop is installed on a half-built fixture.
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
  }
  void TearDown() override {
    BankruptFacade::Reset();
    TableWindowTest::TearDown();
  }
  // The service's bankrupt counts (push 32) and its answer to the next help request (31).
  void BankruptCounts(int32_t recCnt, int32_t max, int64_t reward, int32_t trigger) {
    KorvelDomino::Hall::BankruptProtectInfoPub pub;
    pub.set_command(D::BankruptProtectInfoPub);
    pub.set_idx(kSelf);
    pub.set_receivecount(recCnt);
    pub.mutable_config()->set_receivemaxcount(max);
    pub.mutable_config()->set_rewardgold(reward);
    pub.mutable_config()->set_protecttriggercoin(trigger);
    Push(halltest::kHallMsg, D::BankruptProtectInfoPub, pub);
  }
  // Scripts the answer ahead of time, so call it before the step that makes the client ask. Only
  // the result varies; the counts stay at one of three helps used.
  void BankruptAnswer(D::OperateResult result) {
    KorvelDomino::Hall::BankruptProtectResponse rsp;
    rsp.set_command(D::BankruptProtect);
    rsp.set_result(result);
    rsp.set_receivecount(1);
    rsp.mutable_config()->set_receivemaxcount(3);
    rsp.mutable_config()->set_rewardgold(20000);
    rsp.mutable_config()->set_protecttriggercoin(5000);
    script->hall().ScriptAnswer(D::BankruptProtect, rsp.SerializeAsString());
  }
  // The manager can still return a window that has been closed, so a hidden one counts as no
  // pop-up.
  BankruptWindow* BankruptPopUp() const {
    auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<BankruptWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // Tiles in the own hand, as the start of a hand leaves them once its deal has played out.
  void Deal() {
    pb::GameStartNotify start;
    for (auto [id, seat] : {std::pair{kSelf, 3}, {2001, 2}, {2002, 4}}) *start.add_joinedplayer() = Player(id, seat);
    start.set_bankerid(3);
    for (auto& c : {Card(7, 2, 2), Card(8, 3, 3), Card(9, 1, 1)}) *start.add_cards() = c;
    start.set_totalbets(300);
    start.set_roomid(kRoom);
    start.set_roomstate(pb::Playing);
    Server(pb::QQMsgId_GameStartNotify, start);
    // An ASSERT in a helper returns from the helper only; the calling test goes on, with the
    // failure recorded.
    ASSERT_EQ(data()->handCards.size(), 3u);
    // The deal's end runs a seat request that waits for it; let it end here, not during a
    // later wait whose length would depend on the machine's speed.
    ASSERT_TRUE(Until([&] { return !data()->dealing; }));
  }
  // Codes match the exit codes on the wire: 1 leave, 2 change table, and any other value taps
  // stand up. The menu must close on the tap itself, whatever the choice leads to.
  void OpenMenuAndTap(int code) {
    Tap(ui()->SetButton);
    ASSERT_TRUE(Shown(ui()->SetBtnsPar));
    Tap(code == 1 ? ui()->exitBtn : code == 2 ? ui()->switchBtn : ui()->standUpBtn);
    EXPECT_FALSE(Shown(ui()->SetBtnsPar));
  }
  // The list covers the whole test so far, not just the latest step, so tests that loop keep a
  // running total to compare with.
  std::vector<pb::OperateExitRequest> Exits(size_t atLeast = 1) {
    return Requests<pb::OperateExitRequest>(pb::QQMsgId_OperateExitRequest, atLeast);
  }
  // A missing image or sprite gives an empty name, so the comparison fails instead of crashing.
  static std::string SpriteName(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : std::string();
  }
  size_t Toasts(const std::string& key) const { return log.Count("Tost key:" + key); }
};

TEST_F(TableSeatChangesTest, ChoicesWithoutTilesGoOutAtOnceAndStandingUpWhileWatchingOnlyReports) {
  struct Case {
    const char* name;
    // The second argument of Join is the own seat: 0 joins as a watcher, 3 sits the player down.
    pb::JoinRoomSelfNotify join;
    bool animating;
    int code;
    int sent;  // the exit code sent, 0 none
    const char* toast;
  };
  const Case cases[] = {
      {"leave while watching, during the payout", Join({2}, 0), true, 1, 1, nullptr},
      {"change table seated without tiles", Join({2}, 3), false, 2, 2, "QQChanging"},
      {"stand up seated without tiles", Join({2}, 3), false, 3, 3, nullptr},
      {"stand up while watching", Join({2}, 0), false, 3, 0, nullptr},
  };
  size_t exits = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.join);
    // Set in the first case only: a watcher's leave goes out even while the table animates,
    // instead of being queued.
    data()->tweenRunning = c.animating;
    OpenMenuAndTap(c.code);
    EXPECT_EQ(Dialog() && Dialog()->Visible, false);
    if (c.sent) {
      // The total is raised only for cases that send. Its size is asserted before back() is used,
      // which would be undefined on an empty list.
      const auto sent = Exits(++exits);
      ASSERT_EQ(sent.size(), exits);
      EXPECT_EQ(sent.back().exitcode(), c.sent);
      EXPECT_FALSE(sent.back().isbefore());
      EXPECT_EQ(data()->pendingExitOp, 0);
    } else {
      // The log line says the player is already standing. No request follows, so the report is the
      // other trace to wait for.
      EXPECT_TRUE(log.Contains("已经是站起状态"));
      ASSERT_TRUE(Until([&] { return !Report(10108).is_null(); }));
    }
    // The log runs on through all cases, so the count of one also relies on no other case raising
    // the same toast.
    if (c.toast) EXPECT_EQ(Toasts(c.toast), 1u);
  }
  // Three of the four cases send, so the total stays at 3.
  EXPECT_EQ(Exits(exits).size(), exits);  // nothing more went out
  ASSERT_TRUE(Until([&] { return !Report(10106).is_null() && !Report(10107).is_null(); }));
}

TEST_F(TableSeatChangesTest, HoldingTilesAsksFirstAndDuringAnimationsTheChoiceWaitsUntilThePayoutEnds) {
  Enter(Join({2, 4}, 3));
  Deal();
  OpenMenuAndTap(3);
  EXPECT_EQ(DialogText(), "Stand up?");
  EXPECT_TRUE(NoneSent(pb::QQMsgId_OperateExitRequest));
  // Confirmed while the result animates: queued as pending 3, with its marks.
  data()->tweenRunning = true;
  // Set by hand so that the check below proves something: queueing an exit choice must release the
  // lock, or the player could not act while it waits.
  data()->requestPending = true;
  ConfirmDialog();
  EXPECT_EQ(data()->pendingExitOp, 3);
  EXPECT_FALSE(data()->requestPending);
  EXPECT_EQ(Toasts("QQTweenExit"), 1u);
  EXPECT_TRUE(ui()->StandUpAuto->activeSelf());
  EXPECT_FALSE(ui()->ExitAuto->activeSelf());
  EXPECT_TRUE(Shown(ui()->AutoIcon));
  EXPECT_EQ(SpriteName(ui()->standUpBtnSpr.Get()), "StandUp_Auto");
  // Only the chosen button changes its picture; the leave button keeps its plain one. The icon's
  // name ends in the queued code.
  EXPECT_EQ(SpriteName(ui()->exitBtnSpr.Get()), "Leave");
  EXPECT_EQ(SpriteName(ui()->AutoIcon.Get()), "Icon_3");
  EXPECT_TRUE(NoneSent(pb::QQMsgId_OperateExitRequest));
  // The payout's end sends it.
  table()->FlushPendingSeatRequest();
  // The flush turns pending code 3 into exit code 3, then clears both the code and the animation
  // flag, so a second flush has nothing left to send.
  const auto sent = Exits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].exitcode(), 3);
  EXPECT_EQ(data()->pendingExitOp, 0);
  EXPECT_FALSE(data()->tweenRunning);
}

TEST_F(TableSeatChangesTest, TheServerRefusesDuringAHandAndASecondTapOnTheQueuedButtonCancelsIt) {
  Enter(Join({2, 4}, 3));
  Deal();
  OpenMenuAndTap(1);
  EXPECT_EQ(DialogText(), "Leave now?");
  ConfirmDialog();
  ASSERT_EQ(Exits().size(), 1u);
  // The mark is already up after the confirmation, before the server has answered.
  EXPECT_TRUE(ui()->ExitAuto->activeSelf());
  // The refusal queues the choice with its toast.
  struct Refusal {
    D::ErrorCode error;
    int code;
    const char* toast;
  };
  // The toast depends on both values: the all-in error has its own three texts, one for each exit
  // code, and the other error used here gets the general ones.
  const Refusal refusals[] = {{D::AllInNotAllowExit, 1, "AllInExit"},   {D::AllInNotAllowExit, 2, "AllInChange"},
                              {D::AllInNotAllowExit, 3, "AllInStandUp"}, {D::ErrorCode(32001), 1, "CantExit"},
                              {D::ErrorCode(32001), 2, "CantChange"},    {D::ErrorCode(32001), 3, "CantStandUp"}};
  for (const auto& r : refusals) {
    pb::OperateExitResponse no;
    no.set_errmsg(r.error);
    no.set_exitcode(r.code);
    no.set_roomid(kRoom);
    Server(pb::QQMsgId_OperateExitResponse, no);
    // Each refusal overwrites the code before it. The last row leaves 3, which the stand-up tap
    // below depends on.
    EXPECT_EQ(data()->beforeExitCode, r.code);
    EXPECT_EQ(Toasts(r.toast), 1u) << r.toast;
  }
  // The queued code is 3 now: tapping stand up again asks to cancel it, not a second exit.
  OpenMenuAndTap(3);
  const auto cancels = Requests<pb::CancelBeforeExitRequest>(pb::QQMsgId_CancelBeforeExitRequest);
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].cancelcode(), 3);
  EXPECT_EQ(cancels[0].roomid(), kRoom);
  EXPECT_FALSE(Dialog() && Dialog()->Visible);
  // Still the one exit sent by the first confirmation.
  EXPECT_EQ(Exits().size(), 1u);
  // The cancel answers show their toasts and clear the marks.
  for (auto [code, toast] : {std::pair{1, "ExitCancel"}, {2, "ChangeCancel"}, {3, "StandUpCancel"}}) {
    // The previous answer reset the code to 0, so each round queues its own and lights the marks
    // again; otherwise the checks that they are off would pass without testing anything.
    data()->beforeExitCode = code;
    table()->ShowQueuedExitMarks(0);
    pb::CancelBeforeExitResponse ok;
    ok.set_cancelcode(code);
    Server(pb::QQMsgId_CancelBeforeExitResponse, ok);
    EXPECT_EQ(Toasts(toast), 1u) << toast;
    EXPECT_EQ(data()->beforeExitCode, 0);
    EXPECT_FALSE(ui()->ExitAuto->activeSelf() || ui()->SwitchAuto->activeSelf() || ui()->StandUpAuto->activeSelf());
    EXPECT_FALSE(Shown(ui()->AutoIcon));
  }
  // A refused cancel changes nothing.
  data()->beforeExitCode = 2;
  pb::CancelBeforeExitResponse refused;
  refused.set_errmsg(D::ErrorCode(32001));
  refused.set_cancelcode(2);
  Server(pb::QQMsgId_CancelBeforeExitResponse, refused);
  // A granted cancel would have left 0 here.
  EXPECT_EQ(data()->beforeExitCode, 2);
}

TEST_F(TableSeatChangesTest, SittingDownIsLockedUntilAnsweredAndWaitsAsPendingFourWhileTheTableAnimates) {
  Enter(Join({2}, 0));
  EXPECT_TRUE(Shown(SeatView(3).sitButton));
  table()->ShowSitDownBar(true);
  EXPECT_EQ(TextIn(ui()->BawaText->gameObject()), "Sit " + VantHelper::OptimizeMoney(5000));
  data()->tweenRunning = true;
  Tap(ui()->Bawa);
  EXPECT_EQ(data()->pendingExitOp, 4);
  EXPECT_EQ(Toasts("QQTweenExit"), 1u);
  // Unlike a queued exit, a waiting sit-down keeps the lock, which is what stops the second tap.
  EXPECT_TRUE(data()->requestPending);
  Tap(ui()->Bawa);  // locked
  EXPECT_TRUE(log.Contains("BawaClick:True"));
  EXPECT_TRUE(NoneSent(pb::QQMsgId_SitDownRequest));
  // The end of the deal sends the waiting sit-down: the server picks the seat.
  table()->FlushPendingSeatRequest();
  auto sits = Requests<pb::SitDownRequest>(pb::QQMsgId_SitDownRequest);
  // Two taps, one request: the locked tap left nothing behind to send.
  ASSERT_EQ(sits.size(), 1u);
  EXPECT_EQ(sits[0].sitseat(), 0);
  EXPECT_EQ(data()->pendingExitOp, 0);
  // The answer unlocks; during a hand the toast tells the player the seat comes next hand.
  Server(pb::QQMsgId_SitDownResponse, pb::SitDownResponse());
  EXPECT_FALSE(data()->requestPending);
  data()->roomState = pb::Playing;
  Tap(ui()->Bawa);
  EXPECT_EQ(Toasts("QQStandUp"), 1u);
  // The answer had released the lock and no animation runs, so this tap sends directly and brings
  // the total to two.
  EXPECT_EQ(Requests<pb::SitDownRequest>(pb::QQMsgId_SitDownRequest, 2).size(), 2u);
  // A pending carry change goes out the same way.
  data()->requestPending = false;
  data()->pendingExitOp = 5;
  // Code 5 takes its amount and its automatic top-up choice from these two fields, so they must be
  // set before the flush.
  data()->pendingCarryBets = 8000;
  data()->pendingAutoAdd = true;
  table()->FlushPendingSeatRequest();
  const auto carry = Requests<pb::ChangeCarryBetsRequest>(pb::QQMsgId_ChangeCarryBetsRequest);
  ASSERT_EQ(carry.size(), 1u);
  EXPECT_EQ(carry[0].carrybets(), 8000);
  EXPECT_TRUE(carry[0].autoaddbets());
}

TEST_F(TableSeatChangesTest, StandingUpTurnsTheTableIntoTheWatchersLayout) {
  Enter(Join({2, 4}, 3));
  data()->beforeExitCode = 3;
  data()->requestPending = true;
  table()->ShowQueuedExitMarks(0);
  ASSERT_TRUE(Shown(ui()->AutoIcon));
  // An answer without an error message means the exit was granted; its code 3 is what selects the
  // watcher's layout.
  pb::OperateExitResponse ok;
  ok.set_exitcode(3);
  ok.set_roomid(kRoom);
  Server(pb::QQMsgId_OperateExitResponse, ok);
  EXPECT_FALSE(Shown(ui()->AutoIcon));
  EXPECT_FALSE(ui()->StandUpAuto->activeSelf());
  EXPECT_EQ(SpriteName(ui()->standUpBtnSpr.Get()), "StandUp");
  EXPECT_EQ(data()->beforeExitCode, 0);
  EXPECT_FALSE(data()->requestPending);
  EXPECT_TRUE(Shown(ui()->SwitchBets));
  EXPECT_FALSE(Shown(ui()->EmojiChat));
  EXPECT_EQ(SeatView(0).root->localPosition(), engine::Vector3(0, -229, 0));
  // The players at seats 2 and 4 are the neighbours of the old own seat 3. The views away from
  // them are free, and so is view 0, which the player has just left.
  for (int32_t s : {0, 2, 3, 4, 5}) EXPECT_TRUE(Shown(SeatView(s).sitButton)) << s;
  EXPECT_FALSE(Shown(SeatView(1).sitButton));
}

TEST_F(TableSeatChangesTest, CoinLimitsOfferBankruptHelpOrSendThePlayerOut) {
  struct Case {
    const char* name;
    D::ErrorCode error;
    // The hall's balance and the service's trigger: the help weighs the table's own 4321.
    int64_t hallGold;
    int32_t trigger;
    D::OperateResult answer;
    bool asked;
    const char* dialog;  // null: the help's pop-up and refresh instead
  };
  // The balances are chosen so that weighing the wrong one fails. In the first case the table's
  // 4321 is below the trigger 5000 while the hall's 987654 is not, so help is asked for. In the
  // second, 4321 equals the trigger, which is not bankrupt, though the hall's 10 would be. In the
  // last, 4321 is below 5000 again, but a balance over the limit does not ask for help.
  const Case cases[] = {
      {"below, help granted", D::CoinBelowLimit, 987654, 5000, D::Success, true, nullptr},
      {"below, not bankrupt at the table's balance", D::CoinBelowLimit, 10, 4321, D::Success, false, "Too few coins"},
      {"below, help refused", D::CoinBelowLimit, 987654, 5000, D::Failed, true, "Too few coins"},
      {"above", D::CoinOverLimit, 10, 5000, D::Success, false, "Too many coins"},
  };
  size_t exits = 0, asks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(Join({2}, 3));
    ASSERT_TRUE(WorldManager::IsQiuQiuWorld());
    data()->totalCoins = 4321;
    user()->SetGold(c.hallGold);
    // One of three helps is used, so the allowance does not stand in the way and the balance
    // decides.
    BankruptCounts(1, 3, 20000, c.trigger);
    BankruptAnswer(c.answer);
    // A queued table change is set up first, to show that the failed sit-down drops it along with
    // its marks and the lock.
    data()->beforeExitCode = 2;
    data()->requestPending = true;
    table()->ShowQueuedExitMarks(0);
    pb::SitDownResponse answer;
    answer.set_errmsg(c.error);
    Server(pb::QQMsgId_SitDownResponse, answer);
    EXPECT_EQ(data()->beforeExitCode, 0);
    EXPECT_FALSE(data()->requestPending);
    EXPECT_FALSE(ui()->SwitchAuto->activeSelf());
    EXPECT_FALSE(Shown(ui()->AutoIcon));
    EXPECT_EQ(SpriteName(ui()->switchBtnSpr.Get()), "Change");
    if (c.asked) {
      ++asks;
      // Frames are counted over all cases, hence the running total.
      ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, D::BankruptProtect) >= asks; }));
      EXPECT_EQ(Sent<KorvelDomino::Hall::BankruptProtectRequest>(halltest::kHallMsg, D::BankruptProtect).back().idx(),
                kSelf);
    }
    if (!c.dialog) {
      ASSERT_TRUE(Until([&] { return BankruptPopUp() != nullptr; }));
      EXPECT_TRUE(DialogText().empty());
      // The refresh must wait for the pop-up's button. This check and the count of one below hold
      // for a single granted case; a second one would find the first one's request.
      EXPECT_TRUE(NoneSent(pb::QQMsgId_RefreshCoinsRequest));
      Tap(BankruptPopUp()->dataComponent()->SureButton);
      EXPECT_EQ(BankruptPopUp(), nullptr);
      EXPECT_EQ(Requests<pb::RefreshCoinsRequest>(pb::QQMsgId_RefreshCoinsRequest).size(), 1u);
      EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
      // The granted player stays at the table, so the dialog and exit checks below do not apply.
      continue;
    }
    ASSERT_TRUE(Until([&] { return !DialogText().empty(); }));
    EXPECT_EQ(DialogText(), c.dialog);
    EXPECT_EQ(BankruptPopUp(), nullptr);
    ConfirmDialog();
    const auto sent = Exits(++exits);
    ASSERT_EQ(sent.size(), exits);
    EXPECT_EQ(sent.back().exitcode(), 1);
    // The world is left on the confirmation; no exit answer is scripted here.
    EXPECT_FALSE(WorldManager::IsQiuQiuWorld());
  }
  // Two in all, from the granted and the refused case; the other two must not ask.
  EXPECT_EQ(FramesOf(halltest::kHallMsg, D::BankruptProtect), asks);
}

TEST_F(TableSeatChangesTest, AnEndedGameOnJoiningClosesTheTableAndOtherErrorsOnlyShowTheirToast) {
  Enter(Join({2}, 3));
  pb::OperateActionResponse refused;
  // An error on an ordinary action shows its toast and keeps the player at the table.
  refused.set_errmsg(D::ErrorCode(1001));
  Server(pb::QQMsgId_OperateActionResponse, refused);
  EXPECT_TRUE(log.Contains("ShowToast:1001"));
  EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
  // The same kind of error field on a join answer is final: the dialog comes first, and the world
  // is left only once it is confirmed.
  pb::JoinRoomResponse ended;
  ended.set_errmsg(D::GameHasEnd);
  Server(pb::QQMsgId_JoinRoomResponse, ended);
  EXPECT_EQ(DialogText(), "The game has ended");
  ConfirmDialog();
  EXPECT_FALSE(WorldManager::IsQiuQiuWorld());
}

}  // namespace
}  // namespace qiuqiutest
