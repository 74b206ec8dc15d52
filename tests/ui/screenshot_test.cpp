// Renders an opened confirm dialog with the software renderer and checks what is on screen:
// its texts are drawn where their labels are, and the PNG of the screen is written to
// "ui_screenshots/" in the build folder so it can be looked at.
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
#include "support/packed_content.h"
#include "ui/window_fixture.h"

namespace {

using namespace Trelm::UIFramwork;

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

  // The screen pixels an object's rectangle covers.
  engine::RectInt ScreenRect(engine::Component* c) {
    engine::Vector3 corners[4];
    c->gameObject()->rectTransform()->GetWorldCorners(corners);
    engine::Camera* cam = engine::Canvas::CanvasOf(c->gameObject())->eventCamera();
    engine::Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const auto& w : corners) {
      engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, w);
      lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
      hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const int x = static_cast<int>(lo.x + 0.5f), y = static_cast<int>(lo.y + 0.5f);
    return {x, y, static_cast<int>(hi.x + 0.5f) - x, static_cast<int>(hi.y + 0.5f) - y};
  }
  // Pixels of the rectangle that are clearly darker (or lighter) than `threshold` luminance.
  static int Count(const std::vector<engine::Color32>& px, bool dark, int threshold) {
    return static_cast<int>(std::count_if(px.begin(), px.end(), [&](const engine::Color32& c) {
      const int lum = (c.r * 3 + c.g * 6 + c.b) / 10;
      return dark ? lum < threshold : lum > threshold;
    }));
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

  // Dark ink on the light panel where the title and the content are.
  const auto title = engine::ScreenCapture::ReadScreenPixels(ScreenRect(d->TitleTextPro.Get()));
  const auto body = engine::ScreenCapture::ReadScreenPixels(ScreenRect(d->ConentTextPro.Get()));
  EXPECT_GT(Count(title, true, 120), 40);
  EXPECT_GT(Count(body, true, 120), 100);
  // Light ink on both buttons.
  const auto sure = engine::ScreenCapture::ReadScreenPixels(ScreenRect(d->SureButton.Get()));
  const auto cancel = engine::ScreenCapture::ReadScreenPixels(ScreenRect(d->CancelButton.Get()));
  EXPECT_GT(Count(sure, false, 230), 20);
  EXPECT_GT(Count(cancel, false, 230), 20);
  EXPECT_GT(ScreenRect(d->SureButton.Get()).x, ScreenRect(d->CancelButton.Get()).x);

  // The same dialog with an empty content draws no ink there.
  ui().ShowUISelect(SelectType::NORMAL, "", {}, {}, "confirm", "cancel", false);
  Run(0.5f);
  EXPECT_EQ(Count(engine::ScreenCapture::ReadScreenPixels(ScreenRect(d->ConentTextPro.Get())), true, 120), 0);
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
  const auto ink = engine::ScreenCapture::ReadScreenPixels(ScreenRect(t->ConentTextPro.Get()));
  // Light letters on the toast's dark ground.
  EXPECT_GT(Count(ink, false, 200), 40);
  EXPECT_GT(Count(ink, true, 60), static_cast<int>(ink.size()) / 2);
  // Hidden after its time: the dark ground is gone.
  Run(2.0f);
  const auto after = engine::ScreenCapture::ReadScreenPixels(ScreenRect(t->ConentTextPro.Get()));
  EXPECT_EQ(Count(after, true, 60), 0);
}

}  // namespace
