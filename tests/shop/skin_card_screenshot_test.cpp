// The business-card tab with a theme previewed over the worn pendant and stickers, and the
// shell guide, rendered to PNG from the real templates and pictures and checked by pixels and
// glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "hall/hall_window_hooks.h"
#include "skin_window_fixture.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/text/text_pro.h"

namespace shoptest {
namespace {

using Game::Hall::HallWindowHooks;
using Game::Hall::PassRedPoint;

class SkinCardScreenshotTest : public SkinWindowTest {
 protected:
  void TearDown() override {
    HallWindowHooks::passRedPoint = savedPass_;
    SkinWindowTest::TearDown();
  }
  static engine::Color32 MiddleOf(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    return engine::ScreenCapture::ReadScreenPixels({r.x + r.width / 2, r.y + r.height / 2, 1, 1}).front();
  }
  static ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want) {
    if (std::abs(got.r - want.r) <= 12 && std::abs(got.g - want.g) <= 12 && std::abs(got.b - want.b) <= 12)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") instead of (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ")";
  }
  std::function<std::optional<PassRedPoint>()> savedPass_ = HallWindowHooks::passRedPoint;
};

// The cards tab: its sub-tab bar with the theme sub-tab on, the sea theme previewed with its
// title and close pictures, and the player's worn pendant and stickers on it.
TEST_F(SkinCardScreenshotTest, TheBusinessCardTabOnScreen) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // What the player wears on the card (the loopback currency refresh at show carries no worn
  // goods, so the account record is set after it).
  user()->SetThemeID(2301);
  user()->SetPendantID(2501);
  user()->SetStickerLeftID(2601);
  user()->SetStickerRightID(2701);
  for (auto* t : w->tabItems)
    if (t->mType == SkinTabelEnum::ThemeBusinessCard) Click(t->mButton.Get());
  ASSERT_TRUE(Settled());
  auto* d = w->dataComponent();
  ASSERT_TRUE(On(d->BusinessCardObj));
  ASSERT_NE(w->lastSelectSubTab, nullptr);
  EXPECT_EQ(w->lastSelectSubTab->mType, SkinTabelEnum::Theme);
  SkinItem* sea = CellOf(2302);
  ASSERT_NE(sea, nullptr);
  Click(sea->button.Get());
  ASSERT_TRUE(Settled());
  ASSERT_EQ(w->curItemData.id, 2302);
  Run(0.3f);
  auto shot = testsupport::Screenshot("skin_window_business_card");
  ASSERT_NE(shot, nullptr);

  // The sub-tab bar: only the theme sub-tab marked.
  for (size_t i = 0; i < w->subTabItems.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(On(w->subTabItems[i]->onObj), i == 0);
    EXPECT_TRUE(w->subTabItems[i]->gameObject()->activeInHierarchy());
  }
  // The theme's own pictures: its card (the inner blue), its title and close pictures.
  EXPECT_TRUE(Near(MiddleOf(d->IconImage.Get()), engine::Color32(40, 110, 170, 255)));
  EXPECT_TRUE(Near(MiddleOf(d->SkinTitleImage.Get()), engine::Color32(240, 200, 80, 255)));
  ASSERT_TRUE(d->CloseImage.Get()->gameObject()->activeInHierarchy());
  ASSERT_NE(d->CloseImage.Get()->sprite(), nullptr);
  EXPECT_EQ(d->CloseImage.Get()->sprite()->name(), "2302_Close");
  // The worn parts drawn over it.
  EXPECT_TRUE(Near(MiddleOf(d->SkinPendantImage.Get()), engine::Color32(240, 240, 250, 255))) << "pendant";
  EXPECT_TRUE(Near(MiddleOf(d->SkinStickerLeftImage.Get()), engine::Color32(90, 220, 120, 255))) << "left sticker";
  EXPECT_TRUE(Near(MiddleOf(d->SkinStickerRightImage.Get()), engine::Color32(240, 110, 180, 255))) << "right sticker";
  // Its name under the card; the cells' names on their plates.
  EXPECT_TRUE(testsupport::DrawsText(d->EmojiNameTextPro.Get(), "Sea theme", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(sea->nameText.Get(), "Sea theme", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(sea->IsSelected());
}

// The shell guide over the skin window: the purple shell, its tip, and both ways to shells
// while the pass shows.
TEST_F(SkinCardScreenshotTest, TheShellGuideOnScreen) {
  UsePlayer(WindowPlayer());
  SkinWindow* w = Open();
  ASSERT_NE(w, nullptr);
  HallWindowHooks::passRedPoint = [] { return std::optional<PassRedPoint>(PassRedPoint{true, 1, true, 0}); };
  Click(w->dataComponent()->PurpleShellButton.Get());
  Frame();
  auto* guide = UIManager::Instance().GetWindw<ShellGuideWindow>();
  ASSERT_TRUE(guide && guide->Visible);
  Run(0.3f);
  auto shot = testsupport::Screenshot("skin_shell_guide");
  ASSERT_NE(shot, nullptr);
  engine::Transform* panel = guide->WindowObject.Get()->transform()->Find("UIContent/Panel");
  ASSERT_NE(panel, nullptr);
  auto part = [&](const char* name) { return panel->Find(name); };
  EXPECT_TRUE(Near(MiddleOf(part("Board")), engine::Color32(77, 41, 112, 255))) << "board";
  EXPECT_TRUE(Near(MiddleOf(part("Shell")), engine::Color32(170, 80, 230, 255))) << "shell";
  EXPECT_TRUE(Near(MiddleOf(guide->dataComponent()->BattlePassButton.Get()), engine::Color32(242, 158, 41, 255)))
      << "pass button";
  EXPECT_TRUE(Near(MiddleOf(guide->dataComponent()->GoTaskButton.Get()), engine::Color32(51, 140, 230, 255)))
      << "ranks button";
  auto* tip = part("Tip")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(testsupport::DrawsText(tip, "Purple shells come from the pass and the ranks", testsupport::Ink::LighterThan(200)));
  auto* ranks = part("GoTaskButton/GoTaskButtonLabel")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(testsupport::DrawsText(ranks, "Ranks", testsupport::Ink::LighterThan(200)));
}

}  // namespace
}  // namespace shoptest
