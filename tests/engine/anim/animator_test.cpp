/*
 * Drives the animation components frame by frame on the engine fixture's clock and checks which
 * state or clip is current and what the callbacks reported. A shared card controller moves from
 * idle through a timed flip to shown; its clip events and its state hook write strings through one
 * global pointer into the fixture's log, so a test can compare the exact order of calls.
 * Parameters must be set before the frame that is to act on them, because transitions are taken
 * while a frame runs. Further tests cover the legacy clip player, the skeleton graphic and
 * materials with their shaders.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/legacy_animation.h"
#include "engine/render/material.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Points at the running fixture's log from its constructor to its destructor. The callbacks write
// through it without a null check, so they may run only while an AnimTest exists.
std::vector<std::string>* gLog = nullptr;

// Receives animation events by method name, as the game's relay components do.
class Relay : public MonoBehaviour {
 public:
  // Clip events name their target as text and C++ cannot look a method up by its name, so the
  // names are bound to the methods here. They must match the strings in the clips' AddEvent calls
  // exactly.
  Relay() {
    RegisterMethod("OnAniFinish", &Relay::OnAniFinish);
    RegisterMethod("OnStatusChanged", &Relay::OnStatusChanged);
  }
  void OnAniFinish() { gLog->push_back("finish"); }
  void OnStatusChanged(const std::string& s) { gLog->push_back("status " + s); }
};

// A hook on the flip state, as the card-flip and unlock behaviours are.
class ExitHook : public StateMachineBehaviour {
 public:
  explicit ExitHook(std::string n) : name(std::move(n)) {}
  // Enter logs the name of the state, while exit logs the name given to the hook. The controller
  // calls both "flip", which makes the log lines look alike.
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { gLog->push_back("enter " + info.name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    // The cast drops the fraction: leaving after the full clip gives 100, leaving one frame of 32
    // earlier would give 96.
    gLog->push_back(name + " exit at " + std::to_string(static_cast<int>(info.normalizedTime * 100)));
  }
  std::string name;
};

// The event log and the game object are made anew for each test. gtest builds the fixture before
// SetUp, and the EngineTest base before these members, so the object exists when a test body
// begins.
class AnimTest : public testsupport::EngineTest {
 protected:
  AnimTest() { gLog = &log; }
  ~AnimTest() override { gLog = nullptr; }
  // Turns seconds into whole frames of 1/64 s, rounding to the nearest: 0.25 s is 16 frames, and
  // 0.1 s is 6.4 and so 6 frames.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

  // Builds the graph the animator tests share: "rotation" starts the flip, the end of the flip
  // leads to "shown", and "shown" lasts only while isShow is true. A test that wants to stay in
  // "shown" must set that bool first.
  std::shared_ptr<AnimatorController> CardController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("rotation", AnimatorControllerParameterType::Trigger);
    c->AddParameter("isShow", AnimatorControllerParameterType::Bool);
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop);
    auto flip = std::make_shared<AnimationClip>("flip", 0.5f);
    flip->AddEvent({0.25f, "OnStatusChanged", "Showed"});
    // This event sits on the very end of the clip, the moment at which the exit transition is also
    // due. It must still be raised, and before the exit hook.
    flip->AddEvent({0.5f, "OnAniFinish"});
    c->AddState("idle", idle);
    c->AddState("flip", flip);
    // Shares its clip with "idle", so the two can be told apart only by state name, not by clip or
    // length.
    c->AddState("shown", idle);
    c->AddTransition("", "flip").When("rotation");
    // Exit time is a share of the clip, not seconds: 1.0 of the 0.5 s flip is reached after 32
    // frames.
    c->AddTransition("flip", "shown").ExitTime(1.0f);
    c->AddTransition("shown", "idle").When("isShow", AnimatorConditionMode::IfNot);
    c->AddBehaviour<ExitHook>("flip", std::string("flip"));
    return c;
  }

  std::vector<std::string> log;
  GameObject* go = GameObject::Create("Card");
};

TEST_F(AnimTest, TriggerStartsTheStateEventsCallMethodsAndTheExitHookFires) {
  go->AddComponent<Relay>();
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(CardController());
  // Without this the animator would go on from "shown" to "idle" and the check for "shown" at the
  // end would fail.
  animator->SetBool("isShow", true);
  Run(0.25);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  animator->SetTrigger("rotation");
  // The frame that takes the transition leaves the flip at time 0. The count of 31 below relies on
  // it: 30/32 is 0.9375, still under 0.95, and 31/32 is 0.969.
  Frame();
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("flip"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FALSE(animator->GetBool("rotation")) << "the trigger was used up";
  // Frame by frame until the flip is nearly done, as the card view watches it.
  int frames = 0;
  while (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.95f && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 31) << "0.95 of 0.5 s at 1/64 s a frame";
  // Six frames: the first brings the flip to its end and raises the last event and the exit, the
  // rest run in "shown".
  Run(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("shown"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter flip", "status Showed", "finish", "flip exit at 100"}));
}

TEST_F(AnimTest, BoolConditionsPlayByNameAndNormalisedTimeOfLoops) {
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(CardController());
  animator->Play("shown");
  Frame();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "isShow false: straight back to idle";
  // Starts the loop again from time 0, so the 160 frames that follow give 2.5 rounds of the
  // one-second clip, without the time spent before.
  animator->Play("idle", 0, 0.0f);
  Run(2.5);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f) << "loops count on";
  animator->speed = 0;
  Run(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f);
}

TEST_F(AnimTest, DisablingResetsToTheDefaultStateUnlessKept) {
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(CardController());
  // Holds the animator in "shown", so finding "idle" after re-enabling can come only from the
  // reset and not from the ordinary transition.
  animator->SetBool("isShow", true);
  animator->Play("shown");
  Run(0.5);
  animator->SetEnabled(false);
  Run(0.5);
  animator->SetEnabled(true);
  // Read without a frame in between: the reset must already be visible when SetEnabled returns.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FALSE(animator->GetBool("isShow"));
}

TEST_F(AnimTest, UnknownParametersAndStatesAreWarnedAbout) {
  std::vector<std::string> warnings;
  auto old = Debug::SetSink([&](LogType t, std::string_view m) {
    if (t == LogType::Warning) warnings.emplace_back(m);
  });
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(CardController());
  animator->SetBool("guideFreeBar", true);
  animator->Play("nowhere");
  // The sink writes into a local vector, so the old one goes back before the ASSERT, which may
  // leave the test early.
  Debug::SetSink(old);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "Parameter 'guideFreeBar' does not exist.");
  EXPECT_FALSE(animator->GetBool("guideFreeBar"));
}

TEST_F(AnimTest, LegacyAnimationPlaysAClipUntilItsEndAndStops) {
  go->AddComponent<Relay>();
  auto* ani = go->AddComponent<Animation>();
  auto show = std::make_shared<AnimationClip>("show", 0.5f);
  auto hide = std::make_shared<AnimationClip>("hide", 1.0f);
  hide->AddEvent({1.0f, "OnAniFinish"});
  ani->AddClip(show);
  ani->AddClip(hide);
  EXPECT_TRUE(ani->Play("show"));
  // A failed Play must leave the running clip alone; the check after the next 16 frames finds
  // "show" still playing.
  EXPECT_FALSE(ani->Play("missing"));
  Run(0.25);
  EXPECT_TRUE(ani->IsPlaying("show"));
  Run(0.25);
  EXPECT_FALSE(ani->isPlaying());
  ani->Play("hide");
  Run(0.5);
  // Stopped at 0.5 s of 1 s, before the event at the clip's end. The log therefore holds a single
  // "finish", from the second run of "hide".
  ani->Stop();
  EXPECT_FALSE(ani->isPlaying());
  ani->Play("hide");
  Run(1);
  EXPECT_FALSE(ani->isPlaying());
  EXPECT_EQ(log, (std::vector<std::string>{"finish"}));
}

TEST_F(AnimTest, SkeletonGraphicPlaysItsStartingAnimationOnTheFrameAndCanFreeze) {
  auto data = std::make_shared<SkeletonData>();
  data->AddAnimation("start", 1.0f);
  data->AddAnimation("loop", 0.5f);
  auto* g = go->AddComponent<SkeletonGraphic>();
  g->skeletonDataAsset = data;
  g->startingAnimation = "start";
  g->Initialize(true);
  ASSERT_TRUE(g->IsValid());
  int completes = 0;
  // Subscribed on the "start" entry, not on the whole state, so rounds of the "loop" entry that
  // replaces it are not counted.
  g->animationState()->GetCurrent(0)->Complete += [&](TrackEntry*) {
    ++completes;
    g->animationState()->SetAnimation(0, "loop", true);
  };
  g->timeScale = 2;
  // 32 frames at double speed add up to exactly the 1 s of "start", so the handler swaps the
  // animation on the last of them.
  Run(0.5);
  EXPECT_EQ(completes, 1) << "twice as fast: one second of animation in half a second";
  EXPECT_EQ(g->animationState()->GetCurrent(0)->AnimationName(), "loop");
  g->freeze = true;
  float held = g->animationState()->GetCurrent(0)->trackTime;
  Run(1);
  EXPECT_FLOAT_EQ(g->animationState()->GetCurrent(0)->trackTime, held);
  // The data has no skin of this name: the call reports failure and the current skin stays.
  EXPECT_FALSE(g->SetSkin("gold"));
  EXPECT_EQ(g->skinName(), "default");
}

TEST_F(AnimTest, MaterialsKeepTheirPropertiesAndShadersAreFoundByName) {
  auto grey = std::make_shared<Material>(Shader::Find(Shader::kUIGrey));
  EXPECT_TRUE(grey->IsGrey());
  Material m(Shader::Find(Shader::kSkeletonGraphic));
  m.SetColor(Color(0, 1, 1, 1));
  m.SetFloat("_Speed", 2.5f);
  m.SetInt("_IsClip", 1);
  m.EnableKeyword("CLIP_ON");
  Material copy(m);
  copy.SetColor(Color::white());
  EXPECT_EQ(m.color(), Color(0, 1, 1, 1)) << "a copy is a material of its own";
  EXPECT_FLOAT_EQ(copy.GetFloat("_Speed"), 2.5f);
  EXPECT_EQ(copy.GetInt("_IsClip"), 1);
  EXPECT_TRUE(copy.IsKeywordEnabled("CLIP_ON"));
  EXPECT_FALSE(m.HasProperty("_Area"));
  // Reading a property that was never set gives zero instead of failing; HasProperty tells the two
  // apart.
  EXPECT_EQ(m.GetVector("_Area"), Vector4::zero());
  EXPECT_FALSE(m.IsGrey());
  std::vector<std::string> warnings;
  auto old = Debug::SetSink([&](LogType, std::string_view msg) { warnings.emplace_back(msg); });
  EXPECT_FALSE(Shader::Find("Custom/Nowhere"));
  Debug::SetSink(old);
  EXPECT_EQ(warnings.size(), 1u);
  auto burst = Shader::Register("Custom/Burst");
  EXPECT_EQ(Shader::Find("Custom/Burst"), burst);
  EXPECT_FALSE(Material(burst).IsGrey());

  // The engine knows no game shader by itself; a game's grey shader is an alias of its grey.
  old = Debug::SetSink([&](LogType, std::string_view msg) { warnings.emplace_back(msg); });
  EXPECT_FALSE(Shader::Find("UI/UIGrey"));
  EXPECT_FALSE(Shader::Find("TextPro/Text"));
  auto greyed = Shader::Register("Custom/Greyed", Shader::kUIGrey);
  EXPECT_TRUE(Material(greyed).IsGrey());
  EXPECT_EQ(greyed->drawnAs(), Shader::kUIGrey);
  EXPECT_EQ(Shader::Register("Custom/Greyed"), greyed) << "registering again keeps the alias";
  // An alias is fixed by the first registration that names one: asking for another target warns
  // and the shader stays grey.
  EXPECT_TRUE(Material(Shader::Register("Custom/Greyed", Shader::kUIDefault)).IsGrey());
  EXPECT_FALSE(Material(Shader::Register("Custom/Lost", "Custom/Nowhere")).IsGrey());
  Debug::SetSink(old);
  EXPECT_EQ(warnings.size(), 5u) << "the two look-ups, the changed alias and the unknown target";
}

}  // namespace
}  // namespace engine
