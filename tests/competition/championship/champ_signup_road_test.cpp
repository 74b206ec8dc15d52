// The player's road from the hall's championship button: the list window, a cell's details
// window, apply and cancel over loopback, and the start button once the games have begun.
#include <gtest/gtest.h>

#include "competition/championship/champ_window_fixture.h"
#include "hall/hall_window.h"

namespace champtest {
namespace {

using Game::Hall::ChampBtnControl;
using Game::Hall::ChampCell;
using Game::Hall::ChampDetailsWindow;
using Game::Hall::ChampionshipWindow;
using Game::Hall::ChampRoot;

class ChampSignUpRoadTest : public ChampWindowTest {};

TEST_F(ChampSignUpRoadTest, FromTheHallButtonToApplyCancelAndStart) {
  // 1. The hall's button opens the list; the daily cell opens its details.
  Game::Hall::HallWindow* hall = ui().GetWindw<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  engine::GameObject* hallObject = hall->WindowObject.Get();
  ASSERT_NE(hallObject, nullptr);
  auto roots = hallObject->GetComponentsInChildren<ChampRoot>(true);
  ASSERT_EQ(roots.size(), 1u);
  Click(roots[0]);
  ChampionshipWindow* list = Shown<ChampionshipWindow>();
  ASSERT_NE(list, nullptr);
  std::vector<ChampCell*> cells = list->ShownCells();
  ASSERT_GE(cells.size(), 1u);
  ASSERT_EQ(cells[0]->info()->ChampId(), "c1");
  Click(cells[0]);
  ChampDetailsWindow* details = Shown<ChampDetailsWindow>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(data()->OpenId, "c1");
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kRewardsPath, 1));
  EXPECT_EQ(RequestsOf(ChampionshipMsgMgr::kRewardsPath), 1u);
  ChampBtnControl* btn = details->dataComponent()->CompChampBtnControl.Get();
  ASSERT_NE(btn, nullptr);
  EXPECT_TRUE(Active(btn->apply()));
  EXPECT_FALSE(Active(btn->cancel()));

  // 2. Apply, then its answer: "Cancel" on the next frame. Cancel, then its answer: "Apply".
  Click(btn->applyBtn());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kApplyPath, 1));
  Frame();
  EXPECT_TRUE(Active(btn->cancel()));
  EXPECT_FALSE(Active(btn->apply()));
  EXPECT_EQ(BodyTexts(ChampionshipMsgMgr::kApplyPath).back(), R"({"championshipId":"c1","applyGoodsId":1})");
  Click(btn->cancel());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kCancelApplyPath, 1));
  Frame();
  EXPECT_TRUE(Active(btn->apply()));
  EXPECT_FALSE(Active(btn->cancel()));

  // 3. Applied again; once the server clock passes the start, "Start" hands the window to the
  // match window.
  Click(btn->applyBtn());
  ASSERT_TRUE(Answered(ChampionshipMsgMgr::kApplyPath, 2));
  Frame();
  ASSERT_TRUE(Active(btn->cancel()));
  EXPECT_FALSE(Active(btn->start()));
  TimeHelper::SetServerTime(kNow + kHour + 1000);
  Frame();
  ASSERT_TRUE(Active(btn->start()));
  EXPECT_FALSE(Active(btn->cancel()));
  EXPECT_FALSE(Active(btn->apply()));
  Click(btn->start());
  EXPECT_EQ(RecordingMatchWindow::started, std::vector<std::string>{"c1"});
  EXPECT_NE(ui().GetWindw(Game::Hall::IChampionshipMatchWindow::kWindowName), nullptr);
  EXPECT_TRUE(ui().GetWindw(Game::Hall::IChampionshipMatchWindow::kWindowName)->Visible);
}

}  // namespace
}  // namespace champtest
