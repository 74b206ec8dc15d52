// Screenshots of a window whose picture elements have known colours, through the window
// manager's UI camera and the software renderer: the file, its size and pixels, when it
// appears, and the clipping and name rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "device/permission_window.h"
#include "device/screen_shot_mgr.h"
#include "device_fixture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"
#include "support/packed_content.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using uiframeworktest::TemplateSpec;

class ShotWindow : public Trelm::UIFramwork::WindowBase {};

std::string Block(const std::string& name, float x, float y, const std::string& colour) {
  return R"({"name": ")" + name +
         R"(", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "sizeDelta": [400, 200], "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(]}, {"type": "Image", "color": )" + colour + "}]}";
}

class ScreenShotTest : public DeviceWindowTest {
 protected:
  void SetUp() override {
    Trelm::UIFramwork::WindowRegistry::Register<ShotWindow>();
    // The canvas is scaled by 0.5: a 3840 x 2160 layout on the 1920 x 1080 screen.
    TemplateSpec spec("ShotWindow", 170);
    spec.Root(R"({"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [3840, 2160],
                  "matchWidthOrHeight": 1})")
        .Panel(Block("Shot", 0, 0, "[1, 0, 0, 1]") + ", " + Block("Edge", 1920, 0, "[0, 0, 1, 1]") + ", " +
               Block("Away", 5000, 0, "[0, 1, 0, 1]"));
    StartWindows({spec});
    window = ui().PopUpWindow<ShotWindow>();
    ASSERT_NE(window, nullptr);
    Run(0.5f);
    mgr = ScreenShotMgr::Instance();
  }
  engine::Image* Element(const std::string& name) {
    return window->FindControl<engine::Image>(name);
  }
  ScreenShotMgr::Callback Record() {
    return [this](const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
      paths.push_back(path);
      pictures.push_back(picture);
    };
  }
  std::shared_ptr<engine::Texture2D> FileAt(const std::string& path) {
    return engine::Texture2D::Decode("file", testsupport::ReadFileBytes(path));
  }
  std::string PathOf(const std::string& name) {
    return (fs::path(engine::Application::persistentDataPath) / (name + ".png")).string();
  }
  ShotWindow* window = nullptr;
  ScreenShotMgr* mgr = nullptr;
  std::vector<std::string> paths;
  std::vector<std::shared_ptr<engine::Texture2D>> pictures;
};

TEST_F(ScreenShotTest, AnAreaIsCapturedAtItsOnScreenSizeAfterTheFrame) {
  mgr->ScreenShotArea(Element("Shot"), "settle_share", Record());
  const std::string path = PathOf("settle_share");
  EXPECT_FALSE(fs::exists(path));
  Frame();
  ASSERT_EQ(paths, std::vector<std::string>{path}) << log.All();
  auto file = FileAt(path);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::make_pair(file->width(), file->height()), std::make_pair(200, 100));
  EXPECT_EQ(std::vector<float>({mgr->areaMinX, mgr->areaMinY, mgr->areaMaxX, mgr->areaMaxY}),
            std::vector<float>({860, 490, 1060, 590}));
  // The framebuffer's pixels of that rectangle, bottom row first, in the file and the picture.
  const auto screen = engine::ScreenCapture::ReadScreenPixels({860, 490, 200, 100});
  int wrong = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const auto want = screen[static_cast<size_t>(y) * 200 + x];
      const auto got = file->GetPixel32(x, y);
      if (want.r != got.r || want.g != got.g || want.b != got.b) ++wrong;
      if (!(pictures[0]->GetPixel32(x, y) == want)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(screen[0], engine::Color32(255, 0, 0, 255));
  EXPECT_TRUE(pictures[0]->isReadable());
  EXPECT_TRUE(log.Contains("Screenshot SavePath: " + path));
}

TEST_F(ScreenShotTest, TheSameNameTwiceReplacesTheFile) {
  mgr->ScreenShotArea(Element("Shot"), "again", Record());
  Frame();
  Element("Shot")->SetColor(engine::Color(0, 0, 1, 1));
  mgr->ScreenShotArea(Element("Shot"), "again", Record());
  Frame();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], paths[1]);
  EXPECT_EQ(FileAt(paths[1])->GetPixel32(10, 10), engine::Color32(0, 0, 255, 255));
  EXPECT_EQ(std::distance(fs::directory_iterator(engine::Application::persistentDataPath), fs::directory_iterator()),
            std::count_if(fs::directory_iterator(engine::Application::persistentDataPath), fs::directory_iterator(),
                          [](const fs::directory_entry& e) { return e.path().extension() != ".tmp"; }));
}

TEST_F(ScreenShotTest, AreasAreClippedToTheScreen) {
  mgr->ScreenShotArea(Element("Edge"), "edge", Record());
  Frame();
  ASSERT_EQ(paths.size(), 1u);
  auto file = FileAt(paths[0]);
  EXPECT_EQ(std::make_pair(file->width(), file->height()), std::make_pair(100, 100));
  EXPECT_EQ(file->GetPixel32(99, 50), engine::Color32(0, 0, 255, 255));

  mgr->ScreenShotArea(Element("Away"), "away", Record());
  Frame();
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_FALSE(fs::exists(PathOf("away")));
  EXPECT_TRUE(log.Contains("lies outside the screen; nothing captured"));

  // A zero-size element leaves nothing to capture either.
  Element("Shot")->rectTransform()->SetSizeDelta(engine::Vector2(0, 0));
  log.Clear();
  mgr->ScreenShotArea(Element("Shot"), "empty", Record());
  Frame();
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_FALSE(fs::exists(PathOf("empty")));
  EXPECT_EQ(log.Count(engine::LogType::Error, "lies outside the screen"), 1u);
}

TEST_F(ScreenShotTest, WithoutCallbackTheFileIsStillWritten) {
  mgr->ScreenShotArea(Element("Shot"), "quiet", {});
  mgr->ScreenShotFull("whole", {});
  Frame();
  EXPECT_EQ(FileAt(PathOf("quiet"))->width(), 200);
  EXPECT_EQ(FileAt(PathOf("whole"))->width(), 1920);
}

TEST_F(ScreenShotTest, AFullCaptureOnAPortraitScreenHasTheScreensSize) {
  engine::Screen::width = 1080;
  engine::Screen::height = 2340;
  mgr->ScreenShotFull("portrait", Record());
  Frame();
  ASSERT_EQ(paths.size(), 1u);
  auto file = FileAt(paths[0]);
  EXPECT_EQ(std::make_pair(file->width(), file->height()), std::make_pair(1080, 2340));
  EXPECT_EQ(std::make_pair(pictures[0]->width(), pictures[0]->height()), std::make_pair(1080, 2340));
  engine::Screen::ResetToDefaults();
}

TEST_F(ScreenShotTest, NamesThatAreNotPlainFileNamesAreRefused) {
  for (const std::string name : {"../x", "a/b", "", ".", "..", "shot one", "x\\y"}) {
    SCOPED_TRACE(name);
    log.Clear();
    mgr->ScreenShotArea(Element("Shot"), name, Record());
    mgr->ScreenShotFull(name, Record());
    Frame();
    EXPECT_EQ(log.Count(engine::LogType::Error, "is not a plain file name"), 2u);
  }
  EXPECT_TRUE(paths.empty());
  EXPECT_FALSE(fs::exists(fs::path(engine::Application::persistentDataPath).parent_path() / "x.png"));
  EXPECT_TRUE(ScreenShotMgr::IsPlainName("Share_2024-01.v2"));
}

TEST_F(ScreenShotTest, ACameraCanvasIsMappedThroughTheUiCamera) {
  // The permission window draws through the UI camera.
  auto* permission = ui().PopUpWindow<PermissionWindow>();
  permission->SetPermissionInfo({"android.permission.RECORD_AUDIO"}, "VideoPermissionTitle", "", {});
  Run(0.5f);
  auto* panel = permission->dataComponent()->CenterBg->gameObject()->GetComponent<engine::Image>();
  mgr->ScreenShotArea(panel, "panel", Record());
  Frame();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(std::make_pair(pictures[0]->width(), pictures[0]->height()), std::make_pair(900, 183));

  engine::Object::DestroyImmediate(uiCamera);
  mgr->ScreenShotArea(panel, "nocam", Record());
  mgr->ScreenShotArea(nullptr, "noelement", Record());
  Frame();
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_TRUE(log.Contains("Screenshot of \"nocam\": the window manager has no UI camera"));
  EXPECT_TRUE(log.Contains("Screenshot of \"noelement\": no picture element to capture"));
}

}  // namespace
}  // namespace devicetest
