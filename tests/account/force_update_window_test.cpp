// The force-update window: its two ways out, and how it looks.
#include <gmock/gmock.h>

#include <filesystem>

#include "accounttest_includes.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "support/packed_content.h"
#include "ui/framework/net_gate.h"

namespace {

using namespace accounttest;

class ForceUpdateWindowTest : public AccountTest {
 protected:
  // Half a second of frames runs before the window is handed back, so clicks and screenshots meet
  // it at rest. The pointer is passed on as it came, so a caller has to check it for null before
  // use.
  ForceUpdateWindow* Open() {
    auto* w = ui().PopUpWindow<ForceUpdateWindow>();
    Run(0.5f);  // past the show animation
    return w;
  }
};

TEST_F(ForceUpdateWindowTest, UpdateOpensTheStoreAppWhenItIsInstalledAndTheStorePageOtherwise) {
  ForceUpdateWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->dataComponent(), nullptr);
  engine::Button* update = w->dataComponent()->UpdateButton.Get();
  ASSERT_NE(update, nullptr);

  platform::AndroidBridge::installedPackages = {"com.whatsapp", "com.android.vending"};
  update->onClick.Invoke();
  ASSERT_EQ(platform::AndroidBridge::startedActivities.size(), 1u);
  EXPECT_EQ(platform::AndroidBridge::startedActivities[0].uri, "market://details?id=com.korvel.domino");
  EXPECT_EQ(platform::AndroidBridge::startedActivities[0].packageName, "com.android.vending");
  EXPECT_TRUE(engine::Application::openedURLs.empty());

  // The store app is now missing, so the same button falls back to the web page. Started
  // activities accumulate, so a count that stays at 1 shows the second click started none.
  platform::AndroidBridge::installedPackages = {"com.whatsapp"};
  update->onClick.Invoke();
  EXPECT_EQ(platform::AndroidBridge::startedActivities.size(), 1u);
  EXPECT_THAT(engine::Application::openedURLs,
              ::testing::ElementsAre("https://play.google.com/store/apps/details?id=com.korvel.domino"));
  // It stays open after either button.
  EXPECT_THAT(VisibleNames(), ::testing::Contains("ForceUpdateWindow"));
}

TEST_F(ForceUpdateWindowTest, ExitQuitsTheApp) {
  ForceUpdateWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The flag is read before the click too, so that the true value below can only come from the
  // Exit button.
  EXPECT_FALSE(runtime->quitRequested());
  w->dataComponent()->ExitButton->onClick.Invoke();
  EXPECT_TRUE(runtime->quitRequested());
}

// The buttons work without a connection: the click gate lets this window through.
TEST_F(ForceUpdateWindowTest, TheButtonsWorkWithoutTheGameConnection) {
  // The connection is marked as lost and the hall world made current before the window opens, so
  // the click below runs under both conditions.
  Trelm::UIFramwork::GameConnectionState::SetConnected(false);
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  ForceUpdateWindow* w = Open();
  platform::AndroidBridge::installedPackages = {"com.android.vending"};
  w->dataComponent()->UpdateButton->onClick.Invoke();
  EXPECT_EQ(platform::AndroidBridge::startedActivities.size(), 1u);
}

TEST_F(ForceUpdateWindowTest, TheWindowShowsItsTitleTextAndTwoButtons) {
  // The screen size is static state shared with other tests, so it is saved here and put back at
  // the end. The pixel positions below hold for 960 by 540 and must be worked out again if the
  // size changes.
  const int savedW = engine::Screen::width, savedH = engine::Screen::height;
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  ForceUpdateWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(d->textProTextPro->text(), "New version");
  EXPECT_FALSE(d->ContentTextPro->text().empty());

  std::filesystem::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/force_update_window.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
  const auto bytes = testsupport::ReadFileBytes(file);
  auto png = engine::Texture2D::Decode("shot", bytes);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(png->width(), 960);
  // The panel (light) in the middle, the dimmed background at the corner, a green Update
  // button right of centre and a grey Exit button left of it, both with white labels.
  auto at = [&](int x, int y) { return png->GetPixel32(x, y); };
  const auto centre = at(480, 300);
  EXPECT_GT(centre.r, 200);
  const auto corner = at(10, 10);
  EXPECT_LT(corner.r, 120);
  int green = 0, grey = 0, white = 0;
  // The scanned strip is 360 by 40, or 14400 pixels, so the limit of 1000 asks for about seven
  // percent of it in each button colour. That leaves room for small layout changes.
  for (int y = 150; y < 190; ++y)
    for (int x = 300; x < 660; ++x) {
      const auto c = at(x, y);
      if (c.g > 130 && c.r < 90 && c.b < 120) ++green;
      // The differences must stay under 20, so red passes from 121 to 159. The label needs far
      // fewer pixels than the buttons because its strokes are thin.
      if (std::abs(c.r - 140) < 20 && std::abs(c.g - 143) < 20 && std::abs(c.b - 158) < 20) ++grey;
      if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
    }
  EXPECT_GT(green, 1000);
  EXPECT_GT(grey, 1000);
  EXPECT_GT(white, 50);
  engine::Screen::width = savedW;
  engine::Screen::height = savedH;
}

}  // namespace
