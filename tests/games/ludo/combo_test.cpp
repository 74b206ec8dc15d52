// The kill-combo display from its packed template, on the fake frame clock: one number at a
// time, the next shown when the animation reports "Showed", later ones waiting in turn.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "assets/assets_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/ludo/board_fixture.h"
#include "games/ludo/combo_ctrl.h"

namespace ludoboardtest {
namespace {

using Game::Ludo::ComboCtrl;

class ComboTest : public LudoBoardTest {
 protected:
  void SetUp() override {
    CopyContent(std::string(ComboCtrl::kTemplate) + ".prefab");
    CopyContent("Assets/GameData/Ludo/Texture/Ludo/_Ludo.spriteatlas");
    for (int n = 2; n <= 9; ++n) CopyContent("Assets/GameData/Ludo/Texture/Ludo/x" + std::to_string(n) + ".png");
    LudoBoardTest::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject* go = AssetsManager::Instance().InstansObj(ComboCtrl::kTemplate, canvas->transform(), true, true, false);
    ASSERT_NE(go, nullptr);
    combo = go->GetComponent<ComboCtrl>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(ComboCtrl::m_inst, combo);
    Frame(0.001f);
  }
  std::string Sprite() const {
    engine::Transform* zi = combo->transform()->Find("combo/zi");
    auto* image = zi ? zi->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name() : "<none>";
  }
  bool Showing() const { return combo->transform()->Find("combo")->gameObject()->activeSelf(); }

  ComboCtrl* combo = nullptr;
};

TEST_F(ComboTest, ANumberAskedForDuringTheAnimationFollowsOnShowedAndAThirdWaitsItsTurn) {
  EXPECT_FALSE(Showing());
  const float start = engine::Time::time();
  combo->ShowCombo(2);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(combo->Shown(), 2);
  EXPECT_EQ(Sprite(), "x2");
  combo->ShowCombo(3);
  EXPECT_EQ(combo->Shown(), 2);
  EXPECT_EQ(combo->Queued(), std::deque<int32_t>{3});
  ASSERT_TRUE(RunUntil([&] { return combo->Shown() == 3; }, 2.0f, 0.01f));
  const float second = engine::Time::time();
  EXPECT_NEAR(second - start, combo->showedAt, 0.03f);
  EXPECT_EQ(Sprite(), "x3");
  EXPECT_TRUE(Showing());
  // A third during "x3" waits for it.
  Frames(5, 0.01f);
  combo->ShowCombo(4);
  EXPECT_EQ(combo->Shown(), 3);
  EXPECT_EQ(combo->Queued(), std::deque<int32_t>{4});
  ASSERT_TRUE(RunUntil([&] { return combo->Shown() == 4; }, 2.0f, 0.01f));
  EXPECT_NEAR(engine::Time::time() - second, combo->showedAt, 0.03f);
  EXPECT_EQ(Sprite(), "x4");
  EXPECT_TRUE(combo->Queued().empty());
  // With nothing waiting the last one plays to its end and the display hides.
  ASSERT_TRUE(RunUntil([&] { return !Showing(); }, 2.0f, 0.01f));
  EXPECT_EQ(combo->Shown(), 4);
  // Shown again afterwards.
  combo->ShowCombo(5);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Sprite(), "x5");
}

}  // namespace
}  // namespace ludoboardtest
