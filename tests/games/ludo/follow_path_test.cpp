// The path follower on a piece object, on the fake frame clock: timing at its speed, the step
// sound at each point it goes on from, the three ends of a walk and the stop on the Ludo back
// event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "games/ludo/follow_path.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_hooks.h"

namespace ludoboardtest {
namespace {

using engine::Vector2;
using Game::Ludo::FollowPath;
using Trelm::UIFramwork::UIHooks;

class FollowPathTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    saved_ = UIHooks::playSound;
    UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
    auto* go = engine::GameObject::Create("piece");
    follow = go->AddComponent<FollowPath>();
    Frame();
  }
  void TearDown() override { UIHooks::playSound = saved_; }

  float X() const { return follow->transform()->localPosition().x; }
  float Y() const { return follow->transform()->localPosition().y; }

  FollowPath* follow = nullptr;
  std::vector<std::string> sounds;
  int ends = 0;

 private:
  decltype(UIHooks::playSound) saved_;
};

// Three points 100 apart from the origin: 300 units, 0.6 s at 500 a second.
const std::vector<Vector2> kLine{{100, 0}, {200, 0}, {300, 0}};

TEST_F(FollowPathTest, ASingleWalkStopsOnTheLastPointWithOneEndAndNoSoundForIt) {
  follow->StartMove(kLine, [this] { ++ends; }, false);
  EXPECT_TRUE(follow->isMove);
  EXPECT_FLOAT_EQ(follow->m_speed, 500.0f);
  Frames(35);  // 0.547 s
  EXPECT_EQ(ends, 0);
  EXPECT_LT(X(), 300.0f);
  Frames(5);  // 0.625 s
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(X(), 300.0f);
  EXPECT_FALSE(follow->isMove);
  EXPECT_EQ(follow->m_index, 0);
  EXPECT_EQ(follow->m_direction, 1);
  // One step sound for each point it went on from: the first two, not the last.
  EXPECT_EQ(sounds, (std::vector<std::string>{FollowPath::kStepSound, FollowPath::kStepSound}));
  Frames(64);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(X(), 300.0f);
  EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(FollowPathTest, AFastWalkTakesSevenHundredUnitsASecond) {
  follow->StartMove(kLine, [this] { ++ends; }, true);
  EXPECT_FLOAT_EQ(follow->m_speed, 700.0f);
  Frames(24);  // 0.375 s: at most 262 units
  EXPECT_EQ(ends, 0);
  Frames(8);  // 0.5 s: 350 units (a walk at 500 would be at 250 at most)
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(X(), 300.0f);
}

TEST_F(FollowPathTest, APingPongWalkTurnsAtTheLastPointAndWalksBackThenOnAgain) {
  follow->repeatType = FollowPath::RepeatType::PingPong;
  std::vector<size_t> endFrames;
  std::vector<float> trace;
  follow->StartMove(kLine, [&] { endFrames.push_back(trace.size()); }, false);
  for (int i = 0; i < 200; ++i) {  // 3.1 s: out (0.6 s), back to 100 (0.4 s), out again (0.4 s), back ...
    Frame();
    trace.push_back(X());
  }
  ASSERT_GE(endFrames.size(), 2u);
  // Out to 300, the first turn there; back down to 100 (never past it); out to 300, the second turn.
  const size_t firstTurn = endFrames[0], secondTurn = endFrames[1];
  EXPECT_FLOAT_EQ(trace[firstTurn], 300.0f);
  EXPECT_FLOAT_EQ(trace[secondTurn], 300.0f);
  const auto low = std::min_element(trace.begin() + static_cast<ptrdiff_t>(firstTurn),
                                    trace.begin() + static_cast<ptrdiff_t>(secondTurn));
  EXPECT_FLOAT_EQ(*low, 100.0f);
  for (auto it = trace.begin() + static_cast<ptrdiff_t>(firstTurn); it < low; ++it) EXPECT_LE(*(it + 1), *it);
  for (auto it = low; it + 1 < trace.begin() + static_cast<ptrdiff_t>(secondTurn); ++it) EXPECT_GE(*(it + 1), *it);
  // Each leg of 200 units takes about 0.4 s.
  EXPECT_NEAR(static_cast<double>(secondTurn - firstTurn), 52.0, 6.0);
  EXPECT_TRUE(follow->isMove);
}

TEST_F(FollowPathTest, ASimpleRepeatWalkStartsOverAtTheFirstPoint) {
  follow->repeatType = FollowPath::RepeatType::SimpleRepeat;
  follow->StartMove(kLine, [this] { ++ends; }, false);
  Frames(40);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(follow->m_index, 0);
  EXPECT_TRUE(follow->isMove);
  Frames(4);
  EXPECT_LT(X(), 300.0f);  // on its way back to the first point
}

TEST_F(FollowPathTest, TheLudoBackEventStopsAWalkWhereItIsAndResumingGoesOnToTheSameTarget) {
  follow->StartMove({{0, 200}}, [this] { ++ends; }, false);
  Frames(16);  // 0.25 s: 125 units up
  EventManager::Instance().LudoBackEvent.Invoke();
  EXPECT_FALSE(follow->isMove);
  const float stoppedAt = Y();
  EXPECT_GT(stoppedAt, 100.0f);
  EXPECT_LT(stoppedAt, 200.0f);
  Frames(64);
  EXPECT_FLOAT_EQ(Y(), stoppedAt);
  EXPECT_EQ(ends, 0);
  follow->Resume();
  EXPECT_FLOAT_EQ(follow->m_target.y, 200.0f);
  Frames(12);
  EXPECT_FLOAT_EQ(Y(), 200.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(FollowPathTest, ADisabledFollowerNoLongerHearsTheBackEvent) {
  follow->StartMove({{0, 200}}, [this] { ++ends; }, false);
  follow->SetEnabled(false);
  follow->SetEnabled(true);
  Frames(4);
  follow->gameObject()->SetActive(false);
  EventManager::Instance().LudoBackEvent.Invoke();
  follow->gameObject()->SetActive(true);
  EXPECT_TRUE(follow->isMove);
}

}  // namespace
}  // namespace ludoboardtest
