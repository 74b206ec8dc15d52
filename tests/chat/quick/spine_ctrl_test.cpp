// The dice and emoji skeleton player on the fake clock.
#include <gtest/gtest.h>

#include "chat/quick/spine_ctrl.h"
#include "core/log_to_engine.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using Trelm::Chat::SpineCtrl;

// Puts a dice skeleton at the bottom of a three-level tree, drives SpineCtrl through its calls and
// reads back the animation on track 0, its loop flag and the time scale. Sixty-four frames make
// one second, which lets the tests step to either side of the five-second spin time-out. All tests
// but the first clear isHide before anything else, or the first frame would hide the tree.
class SpineCtrlTest : public testsupport::EngineTest {
 protected:
  SpineCtrlTest() {
    coretest::LogToEngine();
    root = engine::GameObject::CreateUI("Head");
    auto* mid = engine::GameObject::CreateUI("BG", root->transform());
    auto* go = engine::GameObject::CreateUI("Dice", mid->transform());
    graphic = go->AddComponent<engine::SkeletonGraphic>();
    // The data is set before Initialize, which builds the skeleton from it; the emoji test repeats
    // both steps when it swaps the data.
    graphic->skeletonDataAsset = Load("Spine/dice");
    graphic->Initialize(true);
    spine = go->AddComponent<SpineCtrl>();
  }
  static std::shared_ptr<engine::SkeletonData> Load(const std::string& path) {
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    return text ? engine::SkeletonData::FromJson(text->text()) : nullptr;
  }
  std::string Current() {
    auto e = graphic->animationState()->GetCurrent(0);
    return e ? e->AnimationName() : std::string();
  }
  // Needs an animation on track 0, as the entry is not checked for null the way Current does.
  bool Looping() { return graphic->animationState()->GetCurrent(0)->loop; }

  engine::GameObject* root = nullptr;
  engine::SkeletonGraphic* graphic = nullptr;
  SpineCtrl* spine = nullptr;
};

TEST_F(SpineCtrlTest, StartHidesTheNodeTwoLevelsUpUnlessTold) {
  ASSERT_NE(graphic->skeletonDataAsset, nullptr);
  Frame();
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(SpineCtrlTest, AFaceEndsTheSpinAndOnlyTheSixPlays) {
  spine->isHide = false;
  spine->ShowDiceRotate(false);
  EXPECT_TRUE(spine->IsRotate());
  EXPECT_EQ(Current(), "n0");
  EXPECT_TRUE(Looping());
  EXPECT_FLOAT_EQ(graphic->timeScale, 1.3f);
  Frames(64);  // 1 s
  spine->ShowDice(3);
  EXPECT_FALSE(spine->IsRotate());
  EXPECT_EQ(Current(), "n3");
  EXPECT_FLOAT_EQ(graphic->timeScale, 0.0f);
  testsupport::LogCapture log;
  // Ends 7 s after the spin began, well past its 5 s limit.
  Frames(64 * 6);  // the cancelled time-out never fires
  EXPECT_EQ(Current(), "n3");
  EXPECT_EQ(log.Count("dice rotation over time!!!!"), 0u);
  EXPECT_NEAR(graphic->transform()->localScale().x, 1.4f, 1e-4f);  // tweened to m_scale

  spine->ShowDiceRotate(false);
  spine->ShowDice(6);
  EXPECT_EQ(Current(), "n6");
  EXPECT_FLOAT_EQ(graphic->timeScale, 1.3f);
}

TEST_F(SpineCtrlTest, ASpinLeftAloneEndsIdleAfterFiveSecondsAndASecondSpinRestartsTheCount) {
  spine->isHide = false;
  testsupport::LogCapture log;
  spine->ShowDiceRotate(false);
  Frames(64 * 4);  // 4 s
  spine->ShowDiceRotate(false);
  // That is 8 s after the first spin, whose own time-out would have struck at 5 s.
  Frames(64 * 4);  // 4 s after the second spin: still spinning
  EXPECT_TRUE(spine->IsRotate());
  EXPECT_EQ(Current(), "n0");
  // 72 frames are 1.125 s, which brings the second spin to 5.125 s, just over the limit.
  Frames(64 * 1 + 8);
  EXPECT_FALSE(spine->IsRotate());
  EXPECT_EQ(Current(), "n7");
  EXPECT_FALSE(Looping());
  EXPECT_EQ(log.Count("dice rotation over time!!!!"), 1u);
}

// The idle face ends a spin; when the graphic went while the dice spun, the spin still ends
// (a later roll must not find it spinning) and the cancelled time-out never fires.
TEST_F(SpineCtrlTest, TheDefaultFaceEndsTheSpinWithOrWithoutItsGraphic) {
  spine->isHide = false;
  spine->ShowDiceRotate(false);
  spine->ShowDefaultDice();
  EXPECT_FALSE(spine->IsRotate());
  EXPECT_EQ(Current(), "n7");
  EXPECT_FALSE(Looping());

  spine->ShowDiceRotate(false);
  ASSERT_TRUE(spine->IsRotate());
  ASSERT_TRUE(engine::Object::DestroyImmediate(graphic));
  // Current and Looping go through this pointer, so neither may be called from here on.
  graphic = nullptr;
  ASSERT_EQ(spine->skeleton(), nullptr);
  testsupport::LogCapture log;
  spine->ShowDefaultDice();
  EXPECT_FALSE(spine->IsRotate());
  Frames(64 * 6);
  EXPECT_EQ(log.Count("dice rotation over time!!!!"), 0u);
}

TEST_F(SpineCtrlTest, EmojisLoopAndAnUnknownNameLeavesTheSkeleton) {
  spine->isHide = false;
  graphic->skeletonDataAsset = Load("Spine/emoji");
  graphic->Initialize(true);
  spine->ShowEmoji("common_phiz_like");
  EXPECT_EQ(Current(), "xihuan");
  EXPECT_TRUE(Looping());
  testsupport::LogCapture log;
  spine->ShowEmoji("common_phiz_none");
  EXPECT_EQ(Current(), "xihuan");
  EXPECT_EQ(log.Count("common_phiz_none"), 1u);
  spine->LoadAsset(10002);
  EXPECT_EQ(spine->m_skinId, 10002);
  // No frame has run in this test, so the scale is set at once, not tweened as for the dice.
  EXPECT_FLOAT_EQ(graphic->transform()->localScale().x, 1.4f);
}

}  // namespace
