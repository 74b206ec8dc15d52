// The Domino free mode: the task offer, the task window in front of an empty table and the
// choice, over the real game connection.
#include <gtest/gtest.h>

#include "assets/config/config_conter.h"
#include "engine/anim/legacy_animation.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/domino_fixture.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace dominotest {
namespace {

using namespace Game::Hall;

// Drives the free mode from both ends: answers are built here and pushed as hall messages, and the
// results are read from the open window, the recording table's log and the requests the server
// received.
class DominoFreeTaskTest : public DominoTest {
 protected:
  static T::GameTaskInfo Task(int32_t id, int32_t type, const std::string& text, int64_t reward) {
    T::GameTaskInfo t;
    t.set_id(id);
    t.set_type(type);
    auto* name = t.add_displayname();
    // The name carries the current language's id, so the tests can expect its text in the window
    // whatever language is set.
    name->set_languageid(static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
    name->set_content(text);
    auto* r = t.add_reward();
    r->set_goodsid(1);
    r->set_count(reward);
    return t;
  }
  // Task i gets id 40 + i, type i + 1 and reward 100 * (i + 1), so the three default tasks are 40,
  // 41 and 42 with rewards 100, 200 and 300. The two flags and the selected id decide what the
  // client does with the answer.
  T::FindGameTaskRsp Found(bool checkSelected, bool forceRefresh, int32_t selected, int tasks = 3) {
    T::FindGameTaskRsp rsp;
    rsp.set_command(Dic::FindGameTask);
    rsp.set_result(Dic::Success);
    rsp.set_checkselected(checkSelected);
    rsp.set_forcerefresh(forceRefresh);
    rsp.set_selectedtaskid(selected);
    for (int i = 0; i < tasks; ++i)
      *rsp.add_selectabletaskinfos() = Task(40 + i, i + 1, "task " + std::to_string(40 + i), 100 * (i + 1));
    return rsp;
  }
  void PushHall(int32_t command, const google::protobuf::MessageLite& m) {
    Push(kHallMsg, command, m.SerializeAsString());
  }
  // The visible task window.
  DominoFreeTaskWindow* window() { return ui().GetWindw<DominoFreeTaskWindow>(); }
  // The window must be open: window() is null once it has hidden, and the result is used
  // unchecked.
  engine::Button* Button(const char* name) { return window()->FindButton(name); }
  // The entry clips of the content, of the given lengths.
  engine::Animation* GiveAnimation(float enter, float refresh) {
    engine::Transform* content = window()->WindowTransform->Find("UIContent");
    auto* anim = content->gameObject()->AddComponent<engine::Animation>();
    // The clips must start when the window plays them, not by themselves when the content becomes
    // active.
    anim->playAutomatically = false;
    // Each clip is registered under the window's own constant, and the given length sets how long
    // the buttons stay blocked.
    anim->AddClip(std::make_shared<engine::AnimationClip>(DominoFreeTaskWindow::kEnterClip, enter),
                  DominoFreeTaskWindow::kEnterClip);
    anim->AddClip(std::make_shared<engine::AnimationClip>(DominoFreeTaskWindow::kRefreshClip, refresh),
                  DominoFreeTaskWindow::kRefreshClip);
    return anim;
  }
};

TEST_F(DominoFreeTaskTest, TheFreeGradeAsksWhetherATaskRunsAndWithoutOneOpensTheWindowOnAnEmptyTable) {
  ModeSelectData free;
  free.GameID = 10021;
  free.UID = 5;
  logic()->JoinRoomByData(free);
  // Field 2 is the GameID chosen above. Field 3 is set only in this kind of request; the change
  // button's request leaves it out and carries fields 4 and 5 instead.
  EXPECT_EQ(Raw(Requests(kHallMsg, Dic::FindGameTask, 1).back()), "1: 21001\n2: 10021\n3: 1\n");

  // A check that names no running task (0) puts up the Domino world and the window at once, with
  // no room entered.
  PushHall(Dic::FindGameTask, Found(true, false, 0));
  EXPECT_TRUE(InDomino());
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->gameId, 10021);
  EXPECT_EQ(window()->items[2]->gameTaskInfo->id(), 42);
  EXPECT_EQ(window()->items[1]->lang_des, "task 41");
  EXPECT_EQ(window()->items[1]->rewardCount, 200);
  auto* data = World::GetExitsDataCtrl<DominoFreeTaskDataMgr>();
  EXPECT_EQ(data->selectableTaskInfos.size(), 3u);
  // The content hides, then enters after 0.2 s.
  engine::Transform* content = window()->WindowTransform->Find("UIContent");
  EXPECT_FALSE(content->gameObject()->activeSelf());
  Run(0.25f);
  EXPECT_TRUE(content->gameObject()->activeSelf());
}

TEST_F(DominoFreeTaskTest, ARunningTaskGoesStraightToAFreeRoomAndOtherAnswersRefreshOrQueueTheWindow) {
  // The same check with task 41 running skips the window. The client has only asked for a room so
  // far, so there is no Domino world yet.
  PushHall(Dic::FindGameTask, Found(true, false, 41));
  EXPECT_FALSE(InDomino());
  const auto enter = Requests(kDominoMsg, KorvelDomino::Domino::EnterRoom, 1);
  D::EnterRoomReq req;
  ASSERT_TRUE(req.ParseFromString(enter.back()));
  // No mode was selected in this test, yet the grade is 5, the UID under which the first test
  // selects the free mode.
  EXPECT_EQ(req.grade(), 5);
  EXPECT_EQ(req.roomid(), 0);

  // Neither a check nor a refresh: the window through the pop-up queue.
  PushHall(Dic::FindGameTask, Found(false, false, 0));
  // The queue needs frames to bring the window up, whereas after a check it is there right after
  // the push.
  Run(0.1f);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->gameId, 10021);
  // A refresh raises the list event; the open window takes the new tasks.
  Listen(UIEventEnum::FreeTaskList);
  T::FindGameTaskRsp refresh = Found(false, true, 0);
  // 77 lies outside the 40 to 42 that Found gives out, so seeing it proves that the window took
  // the new list.
  refresh.mutable_selectabletaskinfos(0)->set_id(77);
  PushHall(Dic::FindGameTask, refresh);
  EXPECT_EQ(Heard(UIEventEnum::FreeTaskList).size(), 1u);
  EXPECT_EQ(window()->items[0]->gameTaskInfo->id(), 77);
  // With fewer than three tasks the items keep what they show.
  PushHall(Dic::FindGameTask, Found(false, true, 0, 2));
  // The short list carried task 40 in first place, so 77 here shows that the items were not even
  // partly replaced.
  EXPECT_EQ(window()->items[0]->gameTaskInfo->id(), 77);
  // A failure only says so.
  T::FindGameTaskRsp failed;
  failed.set_result(Dic::Failed);
  // The code selects the fixture's socket error entry whose text is expected in the toast below.
  failed.set_code(static_cast<Dic::ErrorCode>(31006));
  PushHall(Dic::FindGameTask, failed);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Too few coins");
  EXPECT_EQ(window()->items[0]->gameTaskInfo->id(), 77);
}

TEST_F(DominoFreeTaskTest, TaskButtonsAndTheChangeButtonWaitForTheEntryAnimationAndReport) {
  PushHall(Dic::FindGameTask, Found(true, false, 0));
  ASSERT_NE(window(), nullptr);
  // The clips have to be in place before the 0.2 s entry delay ends. The 1 s entry then plays from
  // about 0.2 s to 1.2 s: the first clicks come at 0.25 s, inside it, and the later ones at 1.45
  // s, after it.
  GiveAnimation(1.0f, 0.5f);
  Run(0.25f);
  // While "room_chuxian" plays, clicks do nothing.
  Button("task1Button")->onClick.Invoke();
  Button("ChangeRoomButton")->onClick.Invoke();
  // A frame that must not come cannot be waited for, so some time passes before the counts are
  // checked.
  Run(0.2f);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ChooseGameTask), 0u);
  EXPECT_EQ(FramesOf(kHallMsg, Dic::FindGameTask), 0u);
  Run(1.0f);
  Button("task1Button")->onClick.Invoke();
  // 41 is the id of the task shown by item 1, not the button's index.
  EXPECT_EQ(Raw(Requests(kHallMsg, Dic::ChooseGameTask, 1).back()), "1: 21002\n2: 10021\n3: 41\n");
  Button("ChangeRoomButton")->onClick.Invoke();
  EXPECT_EQ(Raw(Requests(kHallMsg, Dic::FindGameTask, 1).back()), "1: 21001\n2: 10021\n4: 1\n5: \"()*\"\n");
  // Two reports are expected, one for the choice and one for the change, and both must be answered
  // before they are read.
  ASSERT_TRUE(Answered(HallMsgMgr::kBuryingPointPath, 2));
  const auto chose = Report(10083);
  ASSERT_FALSE(chose.is_null());
  EXPECT_EQ(chose["ext"]["taskId"], "41");
  EXPECT_EQ(chose["ext"]["difficulty"], "2");
  EXPECT_EQ(chose["ext"]["des"], "task 41");
  EXPECT_FALSE(Report(10086).is_null());
  // A button whose item has no task does nothing.
  window()->items[2]->gameTaskInfo.reset();
  Button("task2Button")->onClick.Invoke();
  EXPECT_TRUE(log.Contains("任务未配置"));
  Run(0.1f);
  // The one frame is the earlier choice of task 41; the click on the empty item added none.
  EXPECT_EQ(FramesOf(kHallMsg, Dic::ChooseGameTask), 1u);
}

// One answer is pushed repeatedly while a single condition changes each time: the mode selection,
// the game id, then the stored preference. The order matters, because the accepted choice hides
// the window that the earlier steps check is still open.
TEST_F(DominoFreeTaskTest, AChoiceCountsOnlyForDominoAfterAModeSelectionAndShowsTheBarOrEnters) {
  PushHall(Dic::FindGameTask, Found(true, false, 0));
  ASSERT_NE(window(), nullptr);
  T::ChooseGameTaskRsp chosen;
  chosen.set_result(Dic::Success);
  chosen.set_gameid(10021);
  chosen.set_taskid(41);
  chosen.mutable_taskinfo()->set_id(41);
  chosen.set_completeprogress(1);
  chosen.set_thresholdcount(6);
  // No mode selection yet: nothing.
  PushHall(Dic::ChooseGameTask, chosen);
  EXPECT_NE(window(), nullptr);
  EXPECT_TRUE(table.With("ShowFreeTaskBar").empty());
  logic()->lastModeData.UID = 5;
  logic()->lastModeData.GameID = 10021;
  // With a mode selected, the other game id is now the only reason for the answer to be ignored.
  chosen.set_gameid(10023);
  PushHall(Dic::ChooseGameTask, chosen);
  EXPECT_NE(window(), nullptr);
  // Domino: the window hides and the bar shows the task.
  chosen.set_gameid(10021);
  PushHall(Dic::ChooseGameTask, chosen);
  EXPECT_EQ(window(), nullptr);
  // The numbers are the task id, the completed progress 1 and the threshold 6 from the answer.
  EXPECT_TRUE(table.Has("SetFreeTaskInfo 41 1 6"));
  EXPECT_TRUE(table.Has("ShowFreeTaskBar 1 41"));
  EXPECT_EQ(FramesOf(kDominoMsg, KorvelDomino::Domino::EnterRoom), 0u);
  // Once the bar was introduced, the choice enters a free room.
  engine::PlayerPrefs::SetInt(DominoFreeTaskLogicCtrl::kBarPlayedKey, 1);
  PushHall(Dic::ChooseGameTask, chosen);
  D::EnterRoomReq req;
  // The count was still zero before this push, so the one frame found belongs to it.
  ASSERT_TRUE(req.ParseFromString(Requests(kDominoMsg, KorvelDomino::Domino::EnterRoom, 1).back()));
  EXPECT_EQ(req.grade(), 5);
  // A refused choice only says so.
  T::ChooseGameTaskRsp refused;
  refused.set_result(Dic::Failed);
  refused.set_code(static_cast<Dic::ErrorCode>(31006));
  PushHall(Dic::ChooseGameTask, refused);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Too few coins");
}

TEST_F(DominoFreeTaskTest, ClosingTheWindowLeavesTheEmptyTableToPlayAgain) {
  PushHall(Dic::FindGameTask, Found(true, false, 0));
  ASSERT_TRUE(InDomino());
  Button("CloseButton")->onClick.Invoke();
  Frame();
  EXPECT_FALSE(InDomino());
  // Both flags are set: closing the window asks to play again and to go back to the hall.
  EXPECT_EQ(returns, std::vector<std::string>{"again hall"});
}

TEST_F(DominoFreeTaskTest, TheStatusBroadcastOpensAndClosesTheFreeMode) {
  Listen(UIEventEnum::GameTaskFreeGradeStatusPub);
  // The check must be installed before it can be called; a missing one ends the test here instead
  // of failing inside the call.
  ASSERT_TRUE(ConfigConter::FreeModeIsOpen);
  EXPECT_FALSE(ConfigConter::FreeModeIsOpen(10021));
  T::GameTaskFreeGradeStatusPub pub;
  // The pointer stays valid as long as pub lives, so the same entry is switched to closed further
  // down and sent again.
  auto* s = pub.add_freegradestatuses();
  s->set_gameid(10021);
  s->set_opened(true);
  engine::PlayerPrefs::SetInt(DominoFreeTaskMsgMgr::kFreeModePlayedKey, 1);
  PushHall(Dic::GameTaskFreeGradeStatusPub, pub);
  EXPECT_TRUE(ConfigConter::FreeModeIsOpen(10021));
  EXPECT_FALSE(ConfigConter::FreeModeIsOpen(10023));
  // The default 9 is neither of the stored values, so a missing key could not pass for a 1 or a 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DominoFreeTaskMsgMgr::kFreeModePlayedKey, 9), 1);
  s->set_opened(false);
  PushHall(Dic::GameTaskFreeGradeStatusPub, pub);
  EXPECT_FALSE(ConfigConter::FreeModeIsOpen(10021));
  // Closing the mode resets the preference to 0, while opening it above left the 1 in place.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DominoFreeTaskMsgMgr::kFreeModePlayedKey, 9), 0);
  // An empty list: stored, raised, the preference left alone.
  engine::PlayerPrefs::SetInt(DominoFreeTaskMsgMgr::kFreeModePlayedKey, 1);
  PushHall(Dic::GameTaskFreeGradeStatusPub, T::GameTaskFreeGradeStatusPub());
  EXPECT_TRUE(World::GetExitsDataCtrl<DominoFreeTaskDataMgr>()->FreeStatusList.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DominoFreeTaskMsgMgr::kFreeModePlayedKey, 9), 1);
  // Each of the three broadcasts raised the event, the empty one included.
  EXPECT_EQ(Heard(UIEventEnum::GameTaskFreeGradeStatusPub).size(), 3u);
}

}  // namespace
}  // namespace dominotest
