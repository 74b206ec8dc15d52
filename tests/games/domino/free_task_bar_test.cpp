// The free-task bar on the real Domino table: task frames from the game server reach it through
// the table, the refresh button sends its requests as Domino frames (read back by protoc), the
// entrance animations and the bubble run on the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/anim/animator.h"
#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "games/domino/free_task/free_task_bar.h"
#include "games/domino/domino_world.h"
#include "games/domino/table_window_fixture.h"
#include "net/protocol/task.pb.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/ui_event_control.h"

namespace dominotest {
namespace {

using Game::Domino::FreeTaskBar;
namespace T = KorvelDomino::Task;

class FreeTaskBarTest : public TableWindowTest {
 public:
  // The steps a table of cases takes on the table.
  void ShowAgain(int32_t state, int32_t taskId) { table()->ShowFreeTaskBar(state, taskId); }
  void RunFor(float seconds) { Run(seconds); }
  void TapOn(const engine::Component* c) { Tap(c); }
  void AwaitFrames(int32_t type, int32_t command, size_t count) { Requests(type, command, count); }

 protected:
  void SetUp() override {
    TableWindowTest::SetUp();
    if (HasFatalFailure()) return;
    engine::PlayerPrefs::DeleteKey(FreeTaskBar::kBarPlayedKey);
    engine::PlayerPrefs::DeleteKey(FreeTaskBar::kBubblePlayedKey);
  }
  void EnterFree(D::GameStatus status) {
    D::RoomInfo room = Room({{10, 2, kUserId}, {11, 3, 2002}}, status, Dic::RoomGold);
    room.set_activitytype(2);
    Enter(room);
    Frame();
  }
  FreeTaskBar* Bar() const { return table() ? table()->freeTaskBar.Get() : nullptr; }
  static int32_t Language() {
    return static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  }
  static T::GameTaskInfo Task(int32_t id, bool ownLanguage, bool reward) {
    T::GameTaskInfo info;
    info.set_id(id);
    info.set_type(2);
    auto* other = info.add_displayname();
    other->set_languageid(99);
    other->set_content("not this one");
    if (ownLanguage) {
      auto* own = info.add_displayname();
      own->set_languageid(Language());
      own->set_content("Win 10 games");
    }
    if (reward) {
      auto* r = info.add_reward();
      r->set_goodsid(1);
      r->set_count(12500);
    }
    return info;
  }
  void Detail(const T::GameTaskInfo& info, int64_t progress, int64_t target) {
    T::GameTaskDetailPub pub;
    *pub.mutable_taskinfo() = info;
    pub.set_completeprogress(progress);
    pub.set_thresholdcount(target);
    PushDomino(Dic::GameTaskDetailPub, pub);
    Frame();
  }
  void Promote(int64_t progress, int64_t target) {
    T::PromoteGameTaskProgressPub pub;
    pub.set_completeprogress(progress);
    pub.set_thresholdcount(target);
    PushDomino(Dic::PromoteGameTaskProgressPub, pub);
    Frame();
  }
  int32_t Intent() const { return World::GetExitsDataCtrl<Game::Domino::DominoDataMgr>()->intendType; }
  size_t RefreshReports() const {
    size_t n = 0;
    for (const auto& b : Bodies("/track/pushBuryingPoint")) n += b.value("eventId", 0) == FreeTaskBar::kRefreshReport ? 1 : 0;
    return n;
  }
  static std::string Progress(int64_t p, int64_t t) {
    return "<color=#54eb49ff> (" + std::to_string(p) + "/" + std::to_string(t) + ")</color>";
  }
};

TEST_F(FreeTaskBarTest, TaskFramesReachTheBarThroughTheTable) {
  EnterFree(D::Prepare);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  Detail(Task(41, true, true), 3, 10);
  EXPECT_EQ(bar->desText->text(), "Win 10 games" + Progress(3, 10));
  EXPECT_EQ(bar->numText->text(), VantHelper::OptimizeMoney(12500));
  Promote(4, 10);
  EXPECT_EQ(bar->desText->text(), "Win 10 games" + Progress(4, 10));
  // No text in the current language and no rewards: the description and the reward are kept.
  Detail(Task(42, false, false), 0, 5);
  EXPECT_EQ(bar->desText->text(), "Win 10 games" + Progress(0, 5));
  EXPECT_EQ(bar->numText->text(), VantHelper::OptimizeMoney(12500));
  EXPECT_EQ(bar->taskInfo->id(), 42);
}

TEST_F(FreeTaskBarTest, RefreshAnnouncesDuringAGameAndReselectsBetweenGames) {
  EnterFree(D::Gaming);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  Detail(Task(41, true, true), 3, 10);
  Run(1.5f);  // the entrance is over
  engine::Button* refresh = bar->refreshButton.Get();
  ASSERT_NE(refresh, nullptr);
  engine::GameObject* bubble = bar->bubbleButton->gameObject();
  Tap(refresh);
  EXPECT_EQ(Intent(), FreeTaskBar::kIntendReselectGameTask);
  EXPECT_EQ(Raw(Requests(kDominoMsg, D::IntendOperate, 1).back()), "1: 30\n2: 1\n");
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(bar->refreshImage->sprite()->name(), FreeTaskBar::kRefreshOn);
  // The wait moves no game time: the bubble's 3 s below are timed from the tap.
  ASSERT_TRUE(Until([&] { return RefreshReports() == 1; }, loopback::kAnswerCeiling, 0));
  EXPECT_EQ(Report(FreeTaskBar::kRefreshReport)["ext"],
            (nlohmann::json{{"taskId", "41"}, {"difficulty", "2"}, {"des", "Win 10 games"}}));
  // The bubble hides by itself after 3 s.
  Run(2.9f);
  EXPECT_TRUE(bubble->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(bubble->activeSelf());
  // Again: the intent is withdrawn, without a report.
  Tap(refresh);
  EXPECT_EQ(Intent(), FreeTaskBar::kIntendNone);
  EXPECT_EQ(Raw(Requests(kDominoMsg, D::IntendOperate, 2).back()), "1: 30\n2: 1\n3: 1\n");
  EXPECT_EQ(bar->refreshImage->sprite()->name(), FreeTaskBar::kRefreshOff);
  // A third time: announced again, the bubble only the first time.
  Tap(refresh);
  EXPECT_EQ(Intent(), FreeTaskBar::kIntendReselectGameTask);
  EXPECT_FALSE(bubble->activeSelf());
  ASSERT_TRUE(Until([&] { return RefreshReports() == 2; }));
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  EXPECT_EQ(RefreshReports(), 2u);
}

TEST_F(FreeTaskBarTest, BetweenGamesRefreshReselectsAtOnce) {
  EnterFree(D::Prepare);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  Run(1.5f);
  Tap(bar->refreshButton.Get());
  EXPECT_EQ(Raw(Requests(kDominoMsg, Dic::ReselectGameTask, 1).back()), "1: 21007\n");
  EXPECT_EQ(Intent(), FreeTaskBar::kIntendNone);
  // Without a task the report carries no extras.
  ASSERT_TRUE(Until([&] { return RefreshReports() == 1; }));
  EXPECT_TRUE(Report(FreeTaskBar::kRefreshReport)["ext"].is_null());
}

// A standing viewer plays no game of his own: in the middle of a game (and at its result)
// refresh asks for the reselection at once, every time, and announces no intent.
TEST_F(FreeTaskBarTest, WatchingRefreshReselectsAtOnceAndAnnouncesNoIntent) {
  for (const D::GameStatus status : {D::Gaming, D::SettlementResult}) {
    SCOPED_TRACE(static_cast<int>(status));
    engine::PlayerPrefs::DeleteKey(FreeTaskBar::kBubblePlayedKey);
    // The signed-in player holds no seat: he watches.
    D::RoomInfo room = Room({{10, 2, 2003}, {11, 3, 2002}}, status, Dic::RoomGold);
    room.set_activitytype(2);
    Enter(room);
    Frame();
    ASSERT_NE(mgr(), nullptr);
    ASSERT_TRUE(mgr()->isMe_Stand);
    ASSERT_EQ(mgr()->m_gameStatus, static_cast<int32_t>(status));
    FreeTaskBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    Detail(Task(41, true, true), 3, 10);
    Run(1.5f);
    const size_t reselects = FramesOf(kDominoMsg, Dic::ReselectGameTask);
    const size_t reports = RefreshReports();
    for (size_t tap = 1; tap <= 2; ++tap) {
      SCOPED_TRACE(tap);
      Tap(bar->refreshButton.Get());
      EXPECT_EQ(Raw(Requests(kDominoMsg, Dic::ReselectGameTask, reselects + tap).back()), "1: 21007\n");
      EXPECT_EQ(Intent(), FreeTaskBar::kIntendNone);
      EXPECT_FALSE(bar->bubbleButton->gameObject()->activeSelf());
      EXPECT_EQ(bar->refreshImage->sprite()->name(), FreeTaskBar::kRefreshOff);
      ASSERT_TRUE(Until([&] { return RefreshReports() == reports + tap; }));
      EXPECT_EQ(Report(FreeTaskBar::kRefreshReport)["ext"],
                (nlohmann::json{{"taskId", "41"}, {"difficulty", "2"}, {"des", "Win 10 games"}}));
    }
    // No intent was announced and the first-time bubble is still to come.
    EXPECT_EQ(FramesOf(kDominoMsg, D::IntendOperate), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FreeTaskBar::kBubblePlayedKey, 0), 0);
  }
}

TEST_F(FreeTaskBarTest, TheEntrancesPlayOnTheClock) {
  EnterFree(D::Prepare);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  engine::RectTransform* body = bar->body.Get();
  ASSERT_NE(body, nullptr);
  const engine::Vector2 home = bar->home;
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FreeTaskBar::kBarPlayedKey, 0), 1);
  // The room's own show played already; shown afresh, timed from here.
  Run(1.5f);
  bar->Hide();
  table()->ShowFreeTaskBar(0, 0);
  // The normal entrance starts after 0.6 s: down 15 in 0.5 s, back in 0.1 s, then the guide.
  Run(0.58f);
  EXPECT_EQ(body->anchoredPosition.y, home.y);
  Run(0.07f);
  EXPECT_FALSE(bar->animator->GetBool(FreeTaskBar::kGuideBool));
  EXPECT_GT(body->anchoredPosition.y, home.y);
  EXPECT_LE(body->anchoredPosition.y, 31.0f);
  Run(0.4f);  // near the bottom of the dip
  EXPECT_LT(body->anchoredPosition.y, home.y - 10.0f);
  EXPECT_GE(body->anchoredPosition.y, home.y - 15.0f);
  EXPECT_FALSE(bar->animator->GetBool(FreeTaskBar::kGuideBool));
  Run(0.2f);
  EXPECT_NEAR(body->anchoredPosition.y, home.y, 0.01f);
  EXPECT_TRUE(bar->animator->GetBool(FreeTaskBar::kGuideBool));
  // Shown again while active: nothing plays, the preference is left alone.
  engine::PlayerPrefs::DeleteKey(FreeTaskBar::kBarPlayedKey);
  table()->ShowFreeTaskBar(0, 0);
  Run(0.7f);
  EXPECT_EQ(body->anchoredPosition.y, home.y);
  EXPECT_TRUE(bar->animator->GetBool(FreeTaskBar::kGuideBool));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(FreeTaskBar::kBarPlayedKey, 0), 0);

  // The centre entrance: refresh disabled for 1.6 s, then the free room is asked for.
  bar->Hide();
  const size_t entered = FramesOf(kDominoMsg, D::EnterRoom);
  table()->ShowFreeTaskBar(1, 41);
  EXPECT_FALSE(bar->refreshButton->interactable());
  EXPECT_FLOAT_EQ(bar->mask->alpha, 0.7f);
  Run(1.55f);
  EXPECT_EQ(FramesOf(kDominoMsg, D::EnterRoom), entered);
  Run(0.1f);
  const std::string enter = Raw(Requests(kDominoMsg, D::EnterRoom, entered + 1).back());
  // Grade 5, room 0 (a zero field is not written).
  EXPECT_EQ(enter.rfind("1: 13\n2: 5\n", 0), 0u) << enter;
  EXPECT_EQ(enter.find("\n3: "), std::string::npos) << enter;
  EXPECT_TRUE(bar->refreshButton->interactable());
  EXPECT_TRUE(bar->animator->GetBool(FreeTaskBar::kGuideBool));
  EXPECT_NEAR(body->anchoredPosition.x, home.x, 0.01f);
  EXPECT_NEAR(bar->mask->alpha, 0.0f, 0.01f);
}


// The table goes away while the bar is still playing: destroying it kills its sequence and the
// delayed calls on it and on its bubble, leaves the window events alone and sends nothing.
struct DestroyMoment {
  const char* what;
  D::GameStatus status;
  std::function<void(FreeTaskBarTest& t, FreeTaskBar* bar)> reach;
};

void PrintTo(const DestroyMoment& m, std::ostream* os) { *os << m.what; }

class FreeTaskBarDestroyTest : public FreeTaskBarTest, public ::testing::WithParamInterface<DestroyMoment> {};

TEST_P(FreeTaskBarDestroyTest, DestroyingTheBarEndsWhatItStarted) {
  const DestroyMoment& moment = GetParam();
  EnterFree(moment.status);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  Detail(Task(41, true, true), 3, 10);
  Run(1.5f);  // the room's own entrance is over
  const size_t listeners = UIEventControl::ListenerCount(UIEventEnum::DominoAutoChange);
  moment.reach(*this, bar);
  if (HasFatalFailure()) return;
  engine::GameObject* barObject = bar->gameObject();
  engine::GameObject* bubble = bar->bubbleButton->gameObject();
  engine::RectTransform* body = bar->body.Get();
  engine::Sequence sequence = bar->sequence;
  // Something of the bar is under way at this moment.
  ASSERT_TRUE(sequence.IsPlaying() || engine::Tweens::IsTweening(barObject) || engine::Tweens::IsTweening(bubble));
  const size_t entered = FramesOf(kDominoMsg, D::EnterRoom);
  const size_t intents = FramesOf(kDominoMsg, D::IntendOperate);
  const size_t reselects = FramesOf(kDominoMsg, Dic::ReselectGameTask);

  engine::Weak<FreeTaskBar> weak(bar);
  engine::Object::Destroy(barObject);
  Frame();
  ASSERT_EQ(weak.Get(), nullptr);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_FALSE(sequence.IsActive());
  // Only addresses are compared: the objects are gone.
  EXPECT_FALSE(engine::Tweens::IsTweening(barObject));
  EXPECT_FALSE(engine::Tweens::IsTweening(bubble));
  EXPECT_FALSE(engine::Tweens::IsTweening(body));
  EXPECT_EQ(UIEventControl::ListenerCount(UIEventEnum::DominoAutoChange), listeners - 1);

  // Time runs past every step it had planned; the table goes on with its task frames.
  Run(2.5f);
  UIEventControl::Dispatch(UIEventEnum::DominoAutoChange);
  Promote(4, 10);
  Detail(Task(42, true, true), 0, 5);
  table()->ShowFreeTaskBar(1, 42);
  Run(2.0f);
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(FramesOf(kDominoMsg, D::EnterRoom), entered);
  EXPECT_EQ(FramesOf(kDominoMsg, D::IntendOperate), intents);
  EXPECT_EQ(FramesOf(kDominoMsg, Dic::ReselectGameTask), reselects);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, FreeTaskBarDestroyTest,
    ::testing::Values(
        DestroyMoment{"DuringTheEntranceDelay", D::Prepare,
                      [](FreeTaskBarTest& t, FreeTaskBar* bar) {
                        bar->Hide();
                        t.ShowAgain(0, 0);
                        t.RunFor(0.3f);
                      }},
        DestroyMoment{"DuringTheDip", D::Prepare,
                      [](FreeTaskBarTest& t, FreeTaskBar* bar) {
                        bar->Hide();
                        t.ShowAgain(0, 0);
                        t.RunFor(0.8f);
                      }},
        DestroyMoment{"DuringTheCentreEntrance", D::Prepare,
                      [](FreeTaskBarTest& t, FreeTaskBar* bar) {
                        bar->Hide();
                        t.ShowAgain(1, 41);
                        t.RunFor(0.9f);
                      }},
        DestroyMoment{"WhileTheBubbleShows", D::Gaming,
                      [](FreeTaskBarTest& t, FreeTaskBar* bar) {
                        t.TapOn(bar->refreshButton.Get());
                        ASSERT_TRUE(bar->bubbleButton->gameObject()->activeSelf());
                        t.AwaitFrames(kDominoMsg, D::IntendOperate, 1);
                        t.RunFor(1.0f);
                      }}),
    [](const ::testing::TestParamInfo<DestroyMoment>& info) { return std::string(info.param.what); });

// The bar as drawn: the reward in its money form, the refresh picture of the atlas swapped
// by the announced intent.
TEST_F(FreeTaskBarTest, TheBarIsDrawnWithItsRewardAndTheRefreshPictureOfTheIntent) {
  EnterFree(D::Gaming);
  FreeTaskBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  Detail(Task(41, true, true), 3, 10);
  Run(1.5f);
  auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
  };
  auto refreshPixel = [&](const std::string& name) {
    auto shot = testsupport::Screenshot(name);
    EXPECT_NE(shot, nullptr);
    if (!shot) return engine::Color32();
    const engine::RectInt r = testsupport::ScreenRectOf(bar->refreshImage.Get());
    return shot->GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
  };
  const engine::Color32 off = refreshPixel("domino_free_task_bar");
  EXPECT_TRUE(near(off, engine::Color32(70, 140, 230, 255))) << int(off.r) << "," << int(off.g) << "," << int(off.b);
  EXPECT_TRUE(testsupport::DrawsText(bar->numText.Get(), VantHelper::OptimizeMoney(12500),
                                     testsupport::Ink::LighterThan(150)));
  Tap(bar->refreshButton.Get());
  Run(3.2f);  // the bubble is gone again
  const engine::Color32 on = refreshPixel("domino_free_task_bar_announced");
  EXPECT_TRUE(near(on, engine::Color32(240, 170, 40, 255))) << int(on.r) << "," << int(on.g) << "," << int(on.b);
}

}  // namespace
}  // namespace dominotest
