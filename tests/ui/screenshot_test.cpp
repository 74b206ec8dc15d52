// Renders an opened confirm dialog with the software renderer and checks what is on screen:
// each label draws the glyphs of its expected text (not a key, not another text), and the PNG
// of the screen is written to "ui_screenshots/" in the build folder so it can be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/window_fixture.h"

namespace {

using namespace Trelm::UIFramwork;
using testsupport::DrawsText;
using testsupport::Ink;
using testsupport::ScreenRectOf;

class ScreenshotTest : public uiframeworktest::WindowTest {
 protected:
  ScreenshotTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~ScreenshotTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

 private:
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

TEST_F(ScreenshotTest, AnOpenedDialogShowsItsTexts) {
  Start();
  WindowBase* w = ui().ShowUISelect(SelectType::NORMAL, "AskQuit");
  ASSERT_NE(w, nullptr);
  Run(0.5f);  // past the show animation
  auto* d = dynamic_cast<SelectWindow*>(w)->dataComponent();

  std::filesystem::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/select_window.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
  const auto bytes = testsupport::ReadFileBytes(file);
  auto png = engine::Texture2D::Decode("shot", bytes);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);
  EXPECT_EQ(png->height(), 540);

  // Dark letters on the light panel, light ones on the buttons: the texts of the tables.
  EXPECT_TRUE(DrawsText(d->TitleTextPro.Get(), "Notice", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(d->ConentTextPro.Get(), "Leave the table?", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(d->SureTextPro.Get(), "OK", Ink::LighterThan(230)));
  EXPECT_TRUE(DrawsText(d->CancelTextPro.Get(), "Cancel", Ink::LighterThan(230)));
  EXPECT_GT(ScreenRectOf(d->SureButton.Get()).x, ScreenRectOf(d->CancelButton.Get()).x);

  // The same dialog with a plain content and an empty one.
  ui().ShowUISelect(SelectType::NORMAL, "Two words", {}, {}, "confirm", "cancel", false);
  Run(0.5f);
  EXPECT_TRUE(DrawsText(d->ConentTextPro.Get(), "Two words", Ink::DarkerThan(120)));
  ui().ShowUISelect(SelectType::NORMAL, "", {}, {}, "confirm", "cancel", false);
  Run(0.5f);
  EXPECT_TRUE(DrawsText(d->ConentTextPro.Get(), "", Ink::DarkerThan(120)));
}

// The check itself: what a wrong text on screen looks like to it.
TEST_F(ScreenshotTest, TheTextCheckRefusesKeysAndOtherTexts) {
  Start();
  auto* w = dynamic_cast<SelectWindow*>(ui().ShowUISelect(SelectType::NORMAL, "AskQuit"));
  ASSERT_NE(w, nullptr);
  Run(0.5f);
  engine::Text* body = w->dataComponent()->ConentTextPro.Get();
  ASSERT_TRUE(DrawsText(body, "Leave the table?", Ink::DarkerThan(120)));
  for (const char* wrong : {"AskQuit", "noConfig", "Leave the table", "Leave the tables?", "leave the table?", ""})
    EXPECT_FALSE(DrawsText(body, wrong, Ink::DarkerThan(120))) << wrong;
  // Figures share one advance: only their shapes tell them apart.
  ui().ShowUISelect(SelectType::NORMAL, "Won 1,250 coins", {}, {}, "confirm", "cancel", false);
  Run(0.5f);
  EXPECT_TRUE(DrawsText(body, "Won 1,250 coins", Ink::DarkerThan(120)));
  for (const char* wrong : {"Won 1,280 coins", "Won 7,250 coins", "Won xxx coins"})
    EXPECT_FALSE(DrawsText(body, wrong, Ink::DarkerThan(120))) << wrong;
  // Another alignment moves every glyph: the text is checked where it is drawn.
  body->SetAlignment(engine::TextAnchor::MiddleLeft);
  Run(0.1f);
  EXPECT_TRUE(DrawsText(body, "Won 1,250 coins", Ink::DarkerThan(120)));
}

TEST_F(ScreenshotTest, AToastDrawsOverTheWindows) {
  Start();
  ui().ShowUISelect(SelectType::ONLYCONFRIM, "AskQuit");
  ToastManager::ShowToast("NoNet", true);
  Run(0.5f);
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/toast.png"));
  Toast* t = ToastManager::Current();
  ASSERT_NE(t, nullptr);
  // Light letters of the toast table's text on the toast's dark ground.
  EXPECT_TRUE(DrawsText(t->ConentTextPro.Get(), "No network", Ink::LighterThan(200)));
  const auto ink = engine::ScreenCapture::ReadScreenPixels(ScreenRectOf(t->ConentTextPro.Get()));
  EXPECT_GT(testsupport::CountInk(ink, Ink::DarkerThan(60)), static_cast<int>(ink.size()) / 2);
  // Hidden after its time: the dark ground is gone.
  Run(2.0f);
  const auto after = engine::ScreenCapture::ReadScreenPixels(ScreenRectOf(t->ConentTextPro.Get()));
  EXPECT_EQ(testsupport::CountInk(after, Ink::DarkerThan(60)), 0);
}

}  // namespace
