/*
 * Runs the BaseT and TimerManager timers on simulated frames and checks when, how often and with
 * what argument their callbacks fire. Timers hang on a game object, mostly the fixture's owner,
 * and nothing fires later until Seconds steps the frames. Cancelling and destroying are checked by
 * stepping further and seeing that nothing more arrives. The button test adds a canvas and an
 * event system, so that its clicks go through the event system rather than straight to onClick.
 */
#include "core/base_t.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "support/engine_fixture.h"

namespace {

class BaseTTest : public testsupport::EngineTest {
 protected:
  // Quarter-second frames keep the tween clock exact.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.25f), 0.25f); }

  engine::GameObject* owner = engine::GameObject::Create("Window");
  std::vector<std::string> calls;
};

TEST_F(BaseTTest, DelayedCallsRunWhatAndHowOftenTheySay) {
  // Exactly 0 seconds: at once, no tween.
  engine::Tween none = BaseT::DelayCall(owner, 0.0f, [&] { calls.push_back("now"); });
  EXPECT_FALSE(none);
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
  calls.clear();

  BaseT::DelayCall(owner, 1.0f, [&] { calls.push_back("once"); });
  TimerManager::DelayCallLoop(owner, 1.0f, 3, [&](int32_t n) { calls.push_back("loop " + std::to_string(n)); });
  // The counting form is called with 3 at once and then with 2, 1 and 0 a second apart, four calls
  // in all; the plain form below with the same 3 runs three times.
  BaseT::DelayCallRepeat(owner, 1.0f, 3, [&](int32_t n) { calls.push_back("count " + std::to_string(n)); });
  EXPECT_EQ(calls, std::vector<std::string>{"count 3"});  // the first call is at once
  int repeats = 0, endless = 0, loops = 0;
  BaseT::DelayCallRepeat(owner, 1.0f, 3, [&] { ++repeats; });
  // -1 repeats without end: one call at once and ten more in ten seconds make the 11 expected
  // below.
  TimerManager::DelayCallRepeat(owner, 1.0f, -1, [&] { ++endless; });
  BaseT::DelayCallLoop(owner, 1.0f, 2, [&] { ++loops; });
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(endless, 1);

  Seconds(10.0f);
  // Timers due in the same frame fire in the order they were made: after one second that is once,
  // loop 3, count 2.
  EXPECT_EQ(calls, (std::vector<std::string>{"count 3", "once", "loop 3", "count 2", "loop 2", "count 1", "loop 1",
                                             "count 0"}));
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(endless, 11);
  TimerManager::CancelTweens(owner);
  Seconds(2.0f);
  EXPECT_EQ(endless, 11);
}

TEST_F(BaseTTest, CountDownAndValueTweensReachTheirEnd) {
  std::vector<float> values;
  BaseT::CountDown(owner, 1.0f, [&](float v) { values.push_back(v); });
  Seconds(2.0f);
  // Stops the test here if nothing was recorded, since front and back on an empty vector are
  // undefined.
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.front(), 0.75f);  // evenly: a quarter gone after the first frame
  EXPECT_FLOAT_EQ(values.back(), 0.0f);

  float last = -1;
  // Half of the 0.5 seconds gives 15, halfway from 10 to 20. The clock then runs well past the
  // end, and the last value must be exactly 20.
  TimerManager::TweenValue(owner, 10.0f, 20.0f, 0.5f, [&](float v) { last = v; });
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(last, 15.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(last, 20.0f);
}

TEST_F(BaseTTest, CancellingOrDestroyingTheOwnerStopsItsCalls) {
  auto* other = engine::GameObject::Create("Other");
  engine::Tween kept = TimerManager::DelayInvoke(owner, 1.0f, [&] { calls.push_back("owner"); });
  engine::Tween single = BaseT::DelayCallShort(owner, [&] { calls.push_back("short"); });
  TimerManager::DelayCall(other, 1.0f, [&] { calls.push_back("other"); });
  BaseT::CancelTween(single);
  EXPECT_FALSE(single.IsActive());
  engine::Object::Destroy(other);
  Seconds(2.0f);
  // Of the three timers only the owner's is left: the short one was cancelled through its handle,
  // and the other died with its object.
  EXPECT_EQ(calls, std::vector<std::string>{"owner"});

  BaseT::DelayCall(owner, 1.0f, [&] { calls.push_back("late"); });
  TimerManager::CancelAll();
  Seconds(2.0f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BaseTTest, ButtonsAreHeldOffForAWhile) {
  // A button on an overlay canvas, clicked through the event system at its centre.
  auto* canvas = engine::GameObject::CreateUI("Canvas", owner->transform());
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* go = engine::GameObject::CreateUI("Confirm", canvas->transform());
  go->rectTransform()->SetSizeDelta({200, 80});
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vector2 centre(engine::Screen::width / 2.0f, engine::Screen::height / 2.0f);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  es->InjectClick(centre);
  // Proves that the click really lands on the button; without this, the unchanged counts below
  // would show nothing.
  ASSERT_EQ(clicks, 1);

  BaseT::Disabled(button, 1.0f);
  EXPECT_FALSE(button->interactable());
  es->InjectClick(centre);
  // The two holds use separate flags and overlap: enabled returns after 0.5 seconds while
  // interactable stays off until 1.0, and a click in between must still not count.
  BaseT::DisableButtonComponentFor(button, 0.5f);
  EXPECT_FALSE(button->enabled());
  Seconds(0.5f);
  EXPECT_TRUE(button->enabled());
  EXPECT_FALSE(button->interactable());
  es->InjectClick(centre);
  EXPECT_EQ(clicks, 1) << "no click gets through while held off";
  Seconds(0.5f);
  EXPECT_TRUE(button->interactable());
  es->InjectClick(centre);
  EXPECT_EQ(clicks, 2);

  // A button destroyed meanwhile is left alone: its call dies with it.
  BaseT::DisableButtonFor(button, 1.0f);
  EXPECT_EQ(engine::Tweens::TotalActive(), 1);
  // The button sits under owner by way of the canvas, so destroying owner takes the button and its
  // pending call along.
  engine::Object::Destroy(owner);
  Seconds(2.0f);
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
  BaseT::Disabled(nullptr, 1.0f);
  EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

}  // namespace
