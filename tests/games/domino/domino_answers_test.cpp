// The room answers and broadcasts of the Domino message manager, and every way out of the
// table, over the real game connection.
#include <gtest/gtest.h>

#include "chat/gm_msg_ctrl.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/player_prefs.h"
#include "competition/championship/champ_game_windows.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/domino_handle.h"
#include "hall/game_settle_window.h"
#include "hall/handle_manager.h"
#include "hall/game_worlds.h"
#include "hall/items_get_window.h"
#include "net/net_event_ctrl.h"
#include "net/protocol/hall.pb.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/install_shop.h"
#include "support/drawn_text.h"
#include "net/network_manager.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace dominotest {
namespace {

using namespace Game::Domino;
using Game::Hall::BankruptFacade;
using Game::Hall::BankruptWindow;
using Trelm::UIFramwork::SelectWindow;
using Trelm::UIFramwork::UIManager;
constexpr int32_t kGameMsg = halltest::kGameMsg;

// Fixture for tests that push one answer or broadcast and look at what it caused. Each test starts
// seated in a room in Prepare with 2002 at the other seat, and judges by the recorded table calls,
// the toast and dialog texts, the raised events and the requests that went out.
class DominoAnswerTest : public DominoTest {
 protected:
  // The order matters. The window prefabs and the extra text are put in place before the base
  // set-up, while the shop is installed after it, because hooks installed earlier would be reset.
  void SetUp() override {
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ItemsGetWindow.prefab");
    // The shop's bankrupt help as the client installs it (the hall fixture reset its hooks).
    CopyWindows({"BankruptWindow"});
    moreTexts = R"({"Key": "CollectBtn", "value": "Collect"})";
    DominoTest::SetUp();
    // A failed ASSERT in the base set-up only returns from that function, so without this check
    // the rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare));
    // Entering the room leaves its own calls in the table's record. They are dropped so that a
    // later Has() can only match what the test itself caused.
    table.Clear();
  }
  // The service's bankrupt counts (push 32) and its answer to the next help request (31).
  void BankruptCounts(int32_t recCnt, int32_t max, int64_t reward, int32_t trigger) {
    namespace H = KorvelDomino::Hall;
    H::BankruptProtectInfoPub pub;
    pub.set_command(Dic::BankruptProtectInfoPub);
    pub.set_idx(kUserId);
    pub.set_receivecount(recCnt);
    pub.mutable_config()->set_receivemaxcount(max);
    pub.mutable_config()->set_rewardgold(reward);
    // This threshold decides whether help is asked for. With the player's 50000, a trigger of
    // 100000 leads to a request and a trigger of 50000 does not.
    pub.mutable_config()->set_protecttriggercoin(trigger);
    Push(kHallMsg, Dic::BankruptProtectInfoPub, pub);
  }
  // Only scripts the reply and sends nothing by itself, so it has to be called before the push
  // that makes the client ask for help.
  void BankruptAnswer(Dic::OperateResult result) {
    namespace H = KorvelDomino::Hall;
    H::BankruptProtectResponse rsp;
    rsp.set_command(Dic::BankruptProtect);
    rsp.set_result(result);
    rsp.set_receivecount(1);
    rsp.mutable_config()->set_receivemaxcount(3);
    rsp.mutable_config()->set_rewardgold(20000);
    rsp.mutable_config()->set_protecttriggercoin(100000);
    script->hall().ScriptAnswer(Dic::BankruptProtect, rsp.SerializeAsString());
  }
  BankruptWindow* BankruptPopUp() const {
    auto* w = UIManager::Instance().GetWindw<BankruptWindow>();
    // A window that exists but is hidden counts as no pop-up, so callers need just the null check.
    return w && w->Visible ? w : nullptr;
  }
  // A click injected at the middle of the control on screen.
  void Press(const engine::Component* c) {
    // In a helper this ASSERT ends only Press. The test is marked as failed and goes on, but the
    // missing control is never dereferenced.
    ASSERT_NE(c, nullptr);
    // The layout is brought up to date before the rectangle is read, otherwise the click could
    // land where the control used to be. A control at x 100 with width 50 is clicked at x 125.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    Frame();
  }
  // Set in SetUp after the room's base fixture is ready. Press needs it, so no click can be
  // injected before that.
  engine::EventSystem* es = nullptr;
  void Stand() {
    // Applies the same room again with player 0 on seat 10. The self player then holds no seat,
    // which is what turns the manager to standing. The assertion confirms it, since the tests
    // built on this would prove nothing for a seated player.
    mgr()->SetRoomInfo(Room({{10, 2, 0}, {11, 3, 2002}}, D::Prepare), false);
    ASSERT_TRUE(mgr()->isMe_Stand);
  }
  // Works for each response type that has a result and a code field. The code is what selects the
  // toast or dialog, so both are set together.
  template <class M>
  static M Failed(Dic::ErrorCode code) {
    M m;
    m.set_result(Dic::Failed);
    m.set_code(code);
    return m;
  }
  // With no current toast this gives an empty string instead of failing, so expectations can
  // compare texts directly.
  std::string Toast() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
  // The text of the visible select dialog, empty when none shows.
  SelectWindow* Dialog() { return ui().GetWindw<SelectWindow>(); }
  // Unlike BankruptPopUp this does not look at Visible. It relies on the lookup, which is why
  // tests hide the dialog and run a frame before they expect no text.
  std::string DialogText() {
    SelectWindow* d = Dialog();
    return d ? d->dataComponent()->ConentTextPro->text() : std::string();
  }
};

// A too-low or too-high failure opens the coin dialog under three conditions together: the player
// stands, no bankrupt check is pending and no bankrupt window is open. Each case after the two
// plain standing ones breaks one of the last two.
TEST_F(DominoAnswerTest, ChangeRoomCoinFailuresShowTheDialogOnlyToAStandingViewerWithNoBankruptCheck) {
  struct Case {
    const char* name;
    bool standing, pending, bankruptOpen;
    Dic::ErrorCode code;
    const char* dialog;
  } cases[] = {
      {"seated", false, false, false, Dic::ChangeRoomCoinTooLowFail, ""},
      {"standing, too few", true, false, false, Dic::ChangeRoomCoinTooLowFail, "Coins below the room"},
      {"standing, too many", true, false, false, Dic::ChangeRoomCoinTooHighFail, "Coins above the room"},
      {"standing, check pending", true, true, false, Dic::ChangeRoomCoinTooLowFail, ""},
      {"standing, bankrupt window open", true, false, true, Dic::ChangeRoomCoinTooLowFail, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog left by the case before would be read as this case's result, so it is hidden and
    // given a frame to go.
    if (Dialog()) Dialog()->Hide();
    Frame();
    // Both branches apply the seating anew, because the manager keeps the standing state of an
    // earlier case.
    if (c.standing) Stand();
    else mgr()->SetRoomInfo(Room({{10, 2, kUserId}, {11, 3, 2002}}), false);
    // Written in every case, also with false, so that the pending mark of the fourth case does not
    // suppress anything in the fifth.
    dmsg()->bankruptCheckPending = c.pending;
    if (c.bankruptOpen) {
      BankruptFacade::PopUpBankruptWindow(1, 3, 20000, 100000, {}, 0);
      // The window may need several frames to appear. The failure must not be pushed before it is
      // visible, or the case would test a plain standing viewer.
      ASSERT_TRUE(Until([&] { return BankruptPopUp() != nullptr; }));
    }
    PushDomino(D::ChangeRoom, Failed<D::ChangeRoomRsp>(c.code));
    EXPECT_EQ(DialogText(), c.dialog);
    // Closed through its own button before the next push. A window still open here would keep the
    // dialog away in the confirm step after the loop.
    if (BankruptWindow* w = BankruptPopUp()) Press(w->dataComponent()->CloseButton.Get());
    ASSERT_EQ(BankruptPopUp(), nullptr);
  }
  // The last two cases both carry the too-low code and both expect no dialog, so this text shows
  // that the toast does not depend on the dialog's conditions.
  EXPECT_EQ(Toast(), "Too few coins");
  // The dialog's confirm quits the room.
  PushDomino(D::ChangeRoom, Failed<D::ChangeRoomRsp>(Dic::ChangeRoomCoinTooLowFail));
  // The dialog opens because the last case left the player standing, with no check pending and its
  // bankrupt window closed.
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnSureClick();
  EXPECT_TRUE(dmsg()->quitRequested);
  // The whole body is compared, so a further field in the quit request would fail the test as well
  // as a wrong value.
  EXPECT_EQ(Raw(Requests(kDominoMsg, D::QuitRoom, 1).back()), "1: 15\n");
}

// The player is still seated from the set-up here, and the coin dialogs show nevertheless. The
// condition of standing belongs to the change-room answer alone, not to this one.
TEST_F(DominoAnswerTest, SitDownFailuresShowTheCoinDialogsOrChangeRoomWithoutTheToast) {
  PushDomino(D::StandUpSitDown, Failed<D::StandUpSitDownRsp>(Dic::StandUpSitDownCoinTooLowFail));
  EXPECT_EQ(DialogText(), "Coins below the room");
  Dialog()->Hide();
  Frame();
  PushDomino(D::StandUpSitDown, Failed<D::StandUpSitDownRsp>(Dic::StandUpSitDownCoinTooHighFail));
  EXPECT_EQ(DialogText(), "Coins above the room");
  PushDomino(D::StandUpSitDown, Failed<D::StandUpSitDownRsp>(Dic::StandUpSitDownRoomFrozenFail));
  // A frozen room is not reported to the player. The client asks for another room by itself.
  EXPECT_EQ(Raw(Requests(kDominoMsg, D::ChangeRoom, 1).back()), "1: 16\n");
  EXPECT_NE(Toast(), "Changing room");
  // The log is checked besides the current toast, because a toast that was already replaced would
  // no longer be found by its text.
  EXPECT_FALSE(log.Contains("QQChanging"));
}

TEST_F(DominoAnswerTest, AFailedIntentClearsItAndSuccessLeavesItAlone) {
  auto* data = World::GetExitsDataCtrl<DominoDataMgr>();
  Listen(UIEventEnum::DominoAutoDone);
  struct Case {
    int32_t command;
    std::string body;
  };
  // The four response types share no common setter interface, so a generic lambda fills them.
  // Serializing lets one table hold them all as strings.
  auto fail = [](auto m) {
    m.set_result(Dic::Failed);
    m.set_code(Dic::IntendManipulationRoomStatusForbidden);
    return m.SerializeAsString();
  };
  const Case cases[] = {{D::IntendQuitRoom, fail(D::IntendQuitRoomRsp())},
                        {D::IntendChangeRoom, fail(D::IntendChangeRoomRsp())},
                        {D::IntendStandUp, fail(D::IntendStandUpRsp())},
                        {D::IntendOperate, fail(D::IntendOperateRsp())}};
  // Heard keeps collecting over the whole test, so the loop compares against a running count. Each
  // failure must add exactly one event.
  size_t heard = Heard(UIEventEnum::DominoAutoDone).size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The intent is held twice, in the data manager and in the room info. Both are set again for
    // each case, otherwise the first case's clearing would let the other three pass without doing
    // anything.
    data->intendType = D::IntendQuitRoomType;
    mgr()->gameRoomInfo->set_intendmanipulationtype(D::IntendQuitRoomType);
    Push(kDominoMsg, c.command, c.body);
    EXPECT_EQ(data->intendType, D::IntendNone);
    EXPECT_EQ(mgr()->gameRoomInfo->intendmanipulationtype(), D::IntendNone);
    EXPECT_EQ(Heard(UIEventEnum::DominoAutoDone).size(), ++heard);
  }
  data->intendType = D::IntendStandUpType;
  D::IntendStandUpRsp ok;
  ok.set_result(Dic::Success);
  PushDomino(D::IntendStandUp, ok);
  // Success keeps the intent, because the answer only accepts it. The type is the one set before
  // the push, so an answer that reset it to none would be seen.
  EXPECT_EQ(data->intendType, D::IntendStandUpType);
}

// Walks one stand-up reason through its outcomes: ignored after a quit intent, help granted, gold
// not below the trigger, and help refused. The request and refresh counts add up over the whole
// test, so later numbers include the earlier steps.
TEST_F(DominoAnswerTest, ABankruptStandUpAsksForHelpUnlessAQuitWasAnnounced) {
  auto* data = World::GetExitsDataCtrl<DominoDataMgr>();
  D::SystemStandUpPub pub;
  pub.set_idx(kUserId);
  pub.set_reason(D::CoinTooLowNeedBankruptProtect);
  // The self player's 50000 is below the service's trigger with help left.
  BankruptCounts(1, 3, 20000, 100000);
  // The help decision uses the counts stored on the user. Without them the next step would send no
  // request for the wrong reason.
  ASSERT_TRUE(user()->bankrupt().has_value());
  // After a quit intent: nothing.
  data->intendType = D::IntendQuitRoomType;
  PushDomino(D::SystemStandUp, pub);
  EXPECT_FALSE(dmsg()->bankruptCheckPending);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::BankruptProtect), 0u);
  // Otherwise the help is asked for with the self player's gold; the granted help's pop-up
  // collects, which refreshes the currencies.
  data->intendType = D::IntendNone;
  // The reply is scripted first, since the push below sends the request at once and the reply has
  // to be waiting.
  BankruptAnswer(Dic::Success);
  PushDomino(D::SystemStandUp, pub);
  EXPECT_TRUE(dmsg()->bankruptCheckPending);
  ASSERT_TRUE(Until([&] { return BankruptPopUp() != nullptr; }));
  const auto asked = Sent<KorvelDomino::Hall::BankruptProtectRequest>(kHallMsg, Dic::BankruptProtect);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].idx(), kUserId);
  EXPECT_TRUE(DialogText().empty());
  // The check stays pending while the pop-up is open, not just until the answer arrives. That
  // keeps the coin dialog away until the player has collected.
  EXPECT_TRUE(dmsg()->bankruptCheckPending);
  EXPECT_EQ(FramesOf(kGameMsg, Dic::GameFlushCurrency), 0u);
  Press(BankruptPopUp()->dataComponent()->SureButton.Get());
  EXPECT_EQ(BankruptPopUp(), nullptr);
  EXPECT_FALSE(dmsg()->bankruptCheckPending);
  EXPECT_EQ(Requests(kGameMsg, Dic::GameFlushCurrency, 1).size(), 1u);
  // Gold above the trigger: no request, the coin dialog at once.
  BankruptCounts(1, 3, 20000, 50000);
  PushDomino(D::SystemStandUp, pub);
  EXPECT_FALSE(dmsg()->bankruptCheckPending);
  EXPECT_EQ(DialogText(), "Coins below the room");
  Dialog()->Hide();
  Frame();
  // Help refused by the service: the coin dialog once the answer is in, no pop-up.
  BankruptCounts(1, 3, 20000, 100000);
  BankruptAnswer(Dic::Failed);
  PushDomino(D::SystemStandUp, pub);
  EXPECT_TRUE(dmsg()->bankruptCheckPending);
  ASSERT_TRUE(Until([&] { return !dmsg()->bankruptCheckPending; }));
  // One request came from the granted help and one from this refusal. The quit intent and the
  // boundary step added none.
  EXPECT_EQ(FramesOf(kHallMsg, Dic::BankruptProtect), 2u);
  EXPECT_EQ(DialogText(), "Coins below the room");
  EXPECT_EQ(BankruptPopUp(), nullptr);
  // Still the single refresh from the granted help, as a refusal changes no currency.
  EXPECT_EQ(FramesOf(kGameMsg, Dic::GameFlushCurrency), 1u);
  // Another player's stand-up changes nothing.
  Dialog()->Hide();
  Frame();
  pub.set_idx(2002);
  pub.set_reason(D::CoinTooLow);
  PushDomino(D::SystemStandUp, pub);
  EXPECT_TRUE(DialogText().empty());
  // Too many coins: the dialog through the pop-up queue.
  pub.set_idx(kUserId);
  pub.set_reason(D::CoinTooHigh);
  PushDomino(D::SystemStandUp, pub);
  // The queue needs frames before it shows its entry, while the too-low dialog above could be read
  // right after the push.
  Run(0.1f);
  EXPECT_EQ(DialogText(), "Coins above the room");
}

TEST_F(DominoAnswerTest, AFetchPausesTheAnimationsAndAppliesTheRoomNotAsAnEntry) {
  // Entering already asked for a token. The count taken here is the baseline that shows whether
  // the fetch is treated as another entry.
  const size_t tokens = Requests(kDominoMsg, D::GetAgoraToken, 1).size();
  D::FetchRoomInfoRsp rsp;
  rsp.set_result(Dic::Success);
  *rsp.mutable_roominfo() = Room({{10, 2, kUserId}, {11, 3, 2002}, {12, 4, 2004}}, D::Gaming);
  // Shifted from the base time so that the fetched value can be told from one already held.
  rsp.set_ts(kTs + 777);
  rsp.set_bantalkdata("false");
  PushDomino(D::FetchRoomInfo, rsp);
  EXPECT_TRUE(net()->m_gamePause);
  EXPECT_EQ(mgr()->serverTime, kTs + 777);
  // The set-up seated two players, so three shows that the fetched room replaced the old one.
  EXPECT_EQ(mgr()->m_playerInfo.size(), 3u);
  EXPECT_FALSE(table.Has("ClearAllHeads"));
  Run(0.1f);
  EXPECT_EQ(FramesOf(kDominoMsg, D::GetAgoraToken), tokens);
  // A failed fetch only says so.
  PushDomino(D::FetchRoomInfo, Failed<D::FetchRoomInfoRsp>(Dic::GamePlayCardTimeout));
  EXPECT_EQ(Toast(), "Too slow");
  // A failed answer carries no room. Applying it anyway would empty the list, so the three players
  // have to be still there.
  EXPECT_EQ(mgr()->m_playerInfo.size(), 3u);
}

// Follows one round through its broadcasts: countdown, start, game over and back to Prepare. Each
// step builds on the status the step before it left.
TEST_F(DominoAnswerTest, RoomStatusBroadcastsMoveTheRoomAndTheOwnStatus) {
  Listen(UIEventEnum::ClearPlayerDic);
  D::RoomStatusPub pub;
  pub.set_type(D::PubCountdownStart);
  pub.set_gameepochstarttime(kTs + 3000);
  PushDomino(D::DominoCommand_RoomStatusPub, pub);
  EXPECT_TRUE(table.Has("ShowStartCountdown " + std::to_string(kTs + 3000)));
  EXPECT_EQ(mgr()->m_gameStatus, D::WaitStartCountdown);
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerPrepare);
  pub.set_type(D::PubCountdownEndAndGameStart);
  PushDomino(D::DominoCommand_RoomStatusPub, pub);
  EXPECT_EQ(mgr()->m_gameStatus, D::Gaming);
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerGaming);
  // The games are counted per user id. The start of the game raises the count from the default 0
  // to 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NewUserGameCount" + std::to_string(kUserId), 0), 1);
  pub.set_type(D::PubGameOver);
  // The game-over broadcast brings the epoch id of the next round in its own field, and the room
  // has to take it over as its epoch id.
  pub.set_rotateepochid(4242);
  // An intent is set beforehand, so that the check for none shows the game over clearing it.
  World::GetExitsDataCtrl<DominoDataMgr>()->intendType = D::IntendChangeRoomType;
  PushDomino(D::DominoCommand_RoomStatusPub, pub);
  EXPECT_EQ(mgr()->gameRoomInfo->epochid(), 4242);
  EXPECT_EQ(World::GetExitsDataCtrl<DominoDataMgr>()->intendType, D::IntendNone);
  EXPECT_EQ(Heard(UIEventEnum::ClearPlayerDic).size(), 1u);
  EXPECT_TRUE(table.Has("ClearLine"));
  pub.set_type(D::PubRoomPrepare);
  PushDomino(D::DominoCommand_RoomStatusPub, pub);
  EXPECT_EQ(mgr()->m_gameStatus, D::Prepare);
  EXPECT_EQ(mgr()->m_playerInfo.at(2002).showInfo->subsiststatus(), D::PlayerPrepare);
  // A standing viewer keeps standing through a countdown start.
  Stand();
  pub.set_type(D::PubCountdownStart);
  PushDomino(D::DominoCommand_RoomStatusPub, pub);
  // For a seated player the same broadcast gave PlayerPrepare. A viewer moved to that status would
  // be treated as taking part.
  EXPECT_EQ(mgr()->SelfStatus(), D::PlayerStandUp);
}

TEST_F(DominoAnswerTest, TaskBroadcastsRaiseTheirEventsAndShowTheRewards) {
  Listen(UIEventEnum::GameTaskDetailPub);
  Listen(UIEventEnum::PromoteGameTaskProgressPub);
  T::GameTaskDetailPub detail;
  detail.mutable_taskinfo()->set_id(31);
  detail.set_completeprogress(2);
  detail.set_thresholdcount(5);
  PushDomino(Dic::GameTaskDetailPub, detail);
  T::PromoteGameTaskProgressPub promote;
  promote.set_completeprogress(3);
  promote.set_thresholdcount(5);
  PushDomino(Dic::PromoteGameTaskProgressPub, promote);
  T::CompleteGameTaskPub complete;
  complete.set_completeprogress(5);
  complete.set_thresholdcount(5);
  PushDomino(Dic::CompleteGameTaskPub, complete);
  const auto details = Heard(UIEventEnum::GameTaskDetailPub);
  ASSERT_EQ(details.size(), 1u);
  // The cast needs the exact type put into the event, here a shared pointer to const. Any other
  // type throws and fails the test.
  const auto d = std::any_cast<std::shared_ptr<const T::GameTaskDetailPub>>(details[0]);
  EXPECT_EQ(d->taskinfo().id(), 31);
  EXPECT_EQ(d->thresholdcount(), 5);
  const auto progress = Heard(UIEventEnum::PromoteGameTaskProgressPub);
  // Completing a task raises the same progress event as promoting it, so there are two entries,
  // {3, 5} and then {5, 5}.
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(std::any_cast<std::vector<int64_t>>(progress[0]), (std::vector<int64_t>{3, 5}));
  EXPECT_EQ(std::any_cast<std::vector<int64_t>>(progress[1]), (std::vector<int64_t>{5, 5}));

  T::ReceiveGameTaskRewardPub reward;
  auto* r = reward.add_reward();
  r->set_goodsid(1004);
  r->set_count(20);
  reward.add_reward()->set_goodsid(3);
  PushDomino(Dic::ReceiveGameTaskRewardPub, reward);
  // The task reward opens the hall's items-received window with the goods in order.
  auto* shown = UIManager::Instance().GetWindw<Game::Hall::ItemsGetWindow>();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->items().Count(), 2u);
  EXPECT_EQ(shown->items()[0]->id, 1004);
  EXPECT_EQ(shown->items()[0]->num, 20);
  EXPECT_EQ(shown->items()[1]->id, 3);
}

TEST_F(DominoAnswerTest, AReselectionLeavesTheTableAndAsksForTasks) {
  // The entry may have asked for tasks already, so the requests are counted from here.
  const size_t finds = FramesOf(kHallMsg, Dic::FindGameTask);
  // The table's chat list is the current room chat list, emptied with the room view.
  ASSERT_EQ(GMMsgCtrl::GetRoomChats(), &mgr()->m_userChats);
  // One line is added first, so that the empty list below shows the clearing and not a list that
  // never held anything.
  mgr()->m_userChats.emplace_back(D::GameRoomPlayerChatToAllPub(), "P2002");
  T::SystemReselectGameTaskPub pub;
  pub.set_reason(2);
  PushDomino(Dic::SystemReselectGameTaskPub, pub);
  EXPECT_TRUE(table.Has("ClearAllSeats"));
  EXPECT_TRUE(table.Has("HideChatBadge"));
  EXPECT_TRUE(mgr()->m_userChats.empty());
  EXPECT_EQ(Raw(Requests(kHallMsg, Dic::FindGameTask, finds + 1).back()), "1: 21001\n2: 10021\n");
  T::ReselectGameTaskRsp ok;
  ok.set_result(Dic::Success);
  PushDomino(Dic::ReselectGameTask, ok);
  D::SystemKickOutAroundRoomPub around;
  PushDomino(D::SystemKickOutAroundRoom, around);
  // The three triggers, which are the system reselection, the successful reselect answer and the
  // kick-out around the room, add one request each.
  EXPECT_EQ(Requests(kHallMsg, Dic::FindGameTask, finds + 3).size(), finds + 3);
  // Only the room view is emptied. The Domino world itself stays, unlike in the ways out tested
  // further down.
  EXPECT_TRUE(InDomino());
}

TEST_F(DominoAnswerTest, RechoiceSettlementsReadinessAndTheExperienceLimit) {
  D::RechooseRoomPub other;
  // The same broadcast is sent twice and only the player id differs. For 2002 the room stays, for
  // the self player it moves to kRoomId + 9.
  other.set_idx(2002);
  *other.mutable_roominfo() = Room({{10, 2, kUserId}}, D::Prepare, Dic::RoomGold, kRoomId + 9);
  PushDomino(D::RechooseRoom, other);
  EXPECT_EQ(mgr()->m_roomId, kRoomId);
  other.set_idx(kUserId);
  PushDomino(D::RechooseRoom, other);
  EXPECT_EQ(mgr()->m_roomId, kRoomId + 9);

  D::FriendRoomSettlementPanelPub settle;
  settle.set_winneridx(2002);
  // The hall's settlement window shows it, read by Domino's handle.
  Game::Domino::RegisterDominoHandle();
  Game::Hall::HandleManager::RegisterHandles();
  PushDomino(D::DominoCommand_FriendRoomSettlementPanelPub, settle);
  auto* settleWindow = ui().GetWindw<Game::Hall::GameSettleWindow>();
  ASSERT_NE(settleWindow, nullptr);
  EXPECT_EQ(settleWindow->gameId(), GameID::DOMINO);
  ASSERT_NE(settleWindow->settle(), nullptr);
  EXPECT_EQ(settleWindow->settle()->winnerIdx, 2002);
  KorvelDomino::ChampionshipDominoGame::ChampionshipSettlementPanelPub champ;
  champ.set_championshipid("c1");
  champ.set_winneridx(2002);
  PushDomino(D::ChampionshipSettlementPanelPub, champ);
  auto* champWindow = ui().GetWindw<Game::Hall::ChampionshipResultWindow>();
  ASSERT_NE(champWindow, nullptr);
  EXPECT_TRUE(champWindow->Visible);
  EXPECT_EQ(champWindow->gameId(), GameID::DOMINO);
  ASSERT_NE(champWindow->settle(), nullptr);
  EXPECT_EQ(champWindow->settle()->championshipId, "c1");
  EXPECT_EQ(champWindow->settle()->winnerIdx, 2002);

  D::RoomPlayerStatusPub ready;
  ready.add_idxes(2002);
  ready.add_idxes(kUserId);
  ready.set_type(D::PubPlayerPrepare);
  PushDomino(D::DominoCommand_RoomPlayerStatusPub, ready);
  // The ids arrive at the table in the order of the broadcast, with 2002 before the self player's
  // 1001.
  EXPECT_TRUE(table.Has("UpdateReadyStates 2002 1001 type1"));

  D::AwardReachUpperLimitPub limit;
  limit.set_idx(2002);
  limit.set_awardtype(1);
  PushDomino(D::AwardReachUpperLimit, limit);
  // The limit broadcast names a player, and only the self player's own limit is worth a toast.
  EXPECT_NE(Toast(), "Experience limit");
  limit.set_idx(kUserId);
  PushDomino(D::AwardReachUpperLimit, limit);
  EXPECT_EQ(Toast(), "Experience limit");

  Listen(UIEventEnum::DominoStandUP);
  D::StandUpRsp stood;
  stood.set_result(Dic::Success);
  PushDomino(D::StandUp, stood);
  EXPECT_EQ(Heard(UIEventEnum::DominoStandUP).size(), 1u);
}

// ---- leaving ----

struct LeaveCase {
  const char* name;
  std::function<void(DominoAnswerTest&)> trigger;
  const char* expected;  // the hall's return: "again|- hall|-"
};

// The wrappers are public because the trigger lambdas reach the fixture through a DominoLeaveTest
// reference. C++ does not let a test body use protected members of its base that way.
class DominoLeaveTest : public DominoAnswerTest {
 public:
  void PushPublic(int32_t command, const google::protobuf::MessageLite& m) { PushDomino(command, m); }
  void AskPlayAgainQuit() { dmsg()->SendQuitRoomReq(true, true); }
  void Confirm() {
    // Does nothing when no dialog shows. The caller then still finds itself in Domino, and its own
    // check fails.
    if (auto* d = ui().GetWindw<SelectWindow>()) d->OnSureClick();
  }
};

// Runs seven triggers in a gold room and again in a friend room, 14 rounds in all. Each has to end
// in the hall with exactly one return, and only the gold room offers to play again.
TEST_F(DominoLeaveTest, EveryWayOutReturnsToTheHallWithItsPlayAgain) {
  auto ok = [](auto m) {
    m.set_result(Dic::Success);
    return m;
  };
  const std::vector<std::pair<const char*, std::function<void(DominoLeaveTest&)>>> triggers = {
      {"play-again quit",
       [&](DominoLeaveTest& t) {
         // The play-again wish goes out with the request, before the server's success ends the
         // stay.
         t.AskPlayAgainQuit();
         t.PushPublic(D::QuitRoom, ok(D::QuitRoomRsp()));
       }},
      {"stand-up quit", [&](DominoLeaveTest& t) { t.PushPublic(D::StandUpQuit, ok(D::StandUpQuitRsp())); }},
      {"stand-up kick", [](DominoLeaveTest& t) { t.PushPublic(D::StandUpKick, D::StandUpKickPub()); }},
      {"system kick-out", [](DominoLeaveTest& t) { t.PushPublic(D::SystemKickOut, D::SystemKickOutPub()); }},
      {"dismissed",
       [](DominoLeaveTest& t) {
         D::RoomStatusPub p;
         p.set_type(D::PubDismiss);
         t.PushPublic(D::DominoCommand_RoomStatusPub, p);
       }},
      {"maintenance now",
       [](DominoLeaveTest& t) {
         D::ServerNodeMaintenancePub p;
         p.set_type(1);
         t.PushPublic(D::ServerNodeMaintenance, p);
       }},
      {"maintenance confirmed",
       [](DominoLeaveTest& t) {
         D::ServerNodeMaintenancePub p;
         p.set_type(2);
         t.PushPublic(D::ServerNodeMaintenance, p);
         // Type 2 only asks. The player stays in Domino until the dialog is confirmed, while type
         // 1 leaves at once.
         EXPECT_TRUE(t.InDomino());
         t.Confirm();
       }},
  };
  for (bool friendRoom : {false, true}) {
    for (const auto& [name, trigger] : triggers) {
      SCOPED_TRACE(std::string(name) + (friendRoom ? " (friend room)" : " (gold room)"));
      returns.clear();
      // The first round uses the room from the set-up. Each later one has to enter again, because
      // the trigger before it left Domino.
      if (!InDomino()) Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Prepare, friendRoom ? Dic::RoomFriend : Dic::RoomGold));
      ASSERT_TRUE(InDomino());
      trigger(*this);
      Frame();
      EXPECT_FALSE(InDomino());
      EXPECT_EQ(returns, std::vector<std::string>{friendRoom ? "- hall" : "again hall"});
      EXPECT_TRUE(WorldManager::IsHallWorld());
    }
  }
  // Maintenance of another type changes nothing.
  Enter(Room({{10, 2, kUserId}}));
  D::ServerNodeMaintenancePub p;
  p.set_type(3);
  PushDomino(D::ServerNodeMaintenance, p);
  EXPECT_TRUE(InDomino());
}

TEST_F(DominoLeaveTest, TheGameEndedDialogTheFailedEntryAndOtherSubsystemsLeaveWithoutPlayingAgain) {
  DominoNet::Instance()->ShowGameEnd1();
  EXPECT_EQ(DialogText(), "The game has ended");
  Confirm();
  Frame();
  EXPECT_EQ(returns, std::vector<std::string>{"- hall"});

  Enter(Room({{10, 2, kUserId}}));
  // A refused entry ends the stay even though the player is already in a room.
  D::EnterRoomRsp refused;
  refused.set_result(Dic::Failed);
  refused.set_code(Dic::EnterRoomCoinTooLowFail);
  PushDomino(D::EnterRoom, refused);
  Frame();
  EXPECT_FALSE(InDomino());
  EXPECT_EQ(returns.back(), "- hall");

  Enter(Room({{10, 2, kUserId}}));
  WorldManager::DestroyGameWorld();
  EXPECT_EQ(returns.back(), "- hall");
  // Three ways out and three returns, so none of them reports the hall twice.
  EXPECT_EQ(returns.size(), 3u);
}

TEST_F(DominoLeaveTest, AfterLeavingTheRoomIsForgottenAndTheConnectionObjectIsMadeAnew) {
  // The ban text of the room is cleared by the quit.
  engine::PlayerPrefs::SetString("b_isInGameRoomkey", "{}");
  // Existing only looks the object up, while Instance creates it when it is missing. The checks
  // for its absence have to use Existing, or they would make the object themselves.
  DominoNet* before = DominoNet::Existing();
  ASSERT_NE(before, nullptr);
  // The pointer is kept to look at the manager in the frame of the leave. It must not be used
  // after the Frame() below, when the manager is gone.
  DominoManager* m = mgr();
  dmsg()->DestroyDominoWorld(true);
  // In the frame of the leave the manager is still there, without its room.
  EXPECT_EQ(m->gameRoomInfo, nullptr);
  EXPECT_EQ(m->GetBaseReportDic(), (std::map<std::string, std::string>{{"gid", "Domino"}}));
  EXPECT_EQ(DominoNet::Existing(), nullptr);
  Frame();
  EXPECT_EQ(mgr(), nullptr);
  EXPECT_EQ(GMMsgCtrl::GetRoomChats(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("DominoWorld"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("DominoNet"), nullptr);
  EXPECT_FALSE(DominoNetEventCtrl::HasListener(D::DominoCommand_RoomDataPub));
  // A late frame finds no listener; the next use makes the connection object again.
  D::RoomDataPub late;
  late.set_type(D::PubPlayerJoin);
  *late.mutable_player()->mutable_playershowinfo() = Player(2002, 11);
  PushDomino(D::DominoCommand_RoomDataPub, late);
  EXPECT_FALSE(InDomino());
  // A late broadcast must not bring the connection object back by itself. Only the call to
  // Instance on the next line of the test does that.
  EXPECT_EQ(DominoNet::Existing(), nullptr);
  EXPECT_NE(DominoNet::Instance(), nullptr);
  EXPECT_NE(engine::GameObject::Find("DominoNet"), nullptr);
  // A successful quit raises the quit event: the saved ban text is cleared.
  Enter(Room({{10, 2, kUserId}}));
  engine::PlayerPrefs::SetString("b_isInGameRoomkey", "{}");
  D::QuitRoomRsp quit;
  quit.set_result(Dic::Success);
  // Set by hand, because the answer is pushed without a request from the client before it.
  dmsg()->quitRequested = true;
  PushDomino(D::QuitRoom, quit);
  EXPECT_EQ(engine::PlayerPrefs::GetString("b_isInGameRoomkey", "x"), "");
  // A failed quit clears the request and stays.
  Enter(Room({{10, 2, kUserId}}));
  dmsg()->quitRequested = true;
  PushDomino(D::QuitRoom, Failed<D::QuitRoomRsp>(Dic::QuitRoomGamingFail));
  EXPECT_FALSE(dmsg()->quitRequested);
  EXPECT_TRUE(InDomino());
}

TEST_F(DominoLeaveTest, KickOutsSayWhyOnlyWhenTheOwnerActed) {
  struct Case {
    D::SystemKickOutReason reason;
    const char* toast;
  } cases[] = {{D::RoomDissolvedByOwner, "OwnerDisbandRoom"}, {D::KickOutByOwner, "KickOutRoom"}, {D::General, ""}};
  // Counts the toast lines in the log. The log grows over all cases, so each case compares with
  // the count taken just before its push.
  auto toasts = [&] {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.message.find("Tost key:") != std::string::npos ? 1 : 0;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    if (!InDomino()) Enter(Room({{10, 2, kUserId}}));
    const size_t before = toasts();
    D::SystemKickOutPub pub;
    pub.set_reason(c.reason);
    PushDomino(D::SystemKickOut, pub);
    EXPECT_FALSE(InDomino());
    if (*c.toast) {
      EXPECT_TRUE(log.Contains(std::string("Tost key:") + c.toast));
      EXPECT_EQ(toasts(), before + 1);
    } else {
      EXPECT_EQ(toasts(), before);
    }
  }
  // The text is still that of the second case, since the general kick-out after it raised no
  // toast.
  EXPECT_EQ(Toast(), "Kicked out");
}

}  // namespace
}  // namespace dominotest
