// The device features that show windows and toasts: the permission window (rendered and
// checked by pixels, clicked by injected pointer events), the microphone explanation flow, the
// Facebook page, the share toast, and picking and saving photos.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/localization.h"
#include "core/pref_keys.h"
#include "device/mobile_native_api.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "device_fixture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/render/frame_buffer.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_hooks.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using platform::AndroidBridge;
using platform::MediaGallery;
using Trelm::UIFramwork::UIHooks;

// The first three colours identify the permission rows and are counted in rendered pixels, so a
// change to the window's art has to be repeated here.
constexpr engine::Color32 kRowWrite{51, 140, 217, 255};
constexpr engine::Color32 kRowRead{242, 153, 38, 255};
constexpr engine::Color32 kRowVideo{51, 179, 89, 255};
constexpr engine::Color32 kLine{140, 143, 158, 255};
constexpr engine::Color32 kCenterBg{217, 224, 237, 255};

// The vector's bytes are viewed as text without a copy; the view lives just for this call.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  testsupport::WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Channels may differ by up to 2, so a red of 53 still matches kRowWrite's 51 and 54 does not.
// Alpha is ignored.
bool Near(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class DeviceWindows : public DeviceWindowTest {
 protected:
  // Sounds are recorded by path instead of being played, and the other two arguments are dropped.
  // The hook captures this fixture, so it must not be called once the fixture is gone.
  void SetUp() override {
    StartWindows();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
  }
  // Looks the window up by name on each call, so the result follows what is open now. It is null
  // while no such window exists, which the refused microphone test relies on.
  PermissionWindow* Permission() {
    return dynamic_cast<PermissionWindow*>(ui().GetWindw("PermissionWindow"));
  }
  // Lets half a second of frames pass before drawing, so a Click that follows a Render also meets
  // a window that has had that time to settle.
  engine::FrameBuffer Render(const std::string& name) {
    Run(0.5f);
    engine::FrameBuffer fb;
    engine::UIRenderer::RenderScreen(fb);
    // Beside the test program, to be looked at.
    fs::create_directories("device_screenshots");
    WriteBytes(fs::path("device_screenshots") / (name + ".png"), fb.EncodeToPNG());
    return fb;
  }
  // The counts are compared with a lower bound or with zero, because text and edges inside a
  // coloured area take away an amount of pixels that is not fixed.
  int CountColour(const engine::FrameBuffer& fb, const engine::RectInt& r, engine::Color32 c) {
    int n = 0;
    for (const auto& p : fb.ReadPixels(r)) n += Near(p, c) ? 1 : 0;
    return n;
  }
  // The event goes to the middle of the component's place on the screen, through the event system.
  // A button that is covered or placed wrongly therefore fails the test, which calling its handler
  // directly would not show.
  void Click(const engine::Component* c) {
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    events->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
  }
  engine::EventSystem* events = nullptr;
  std::vector<std::string> sounds;
};

// The microphone permission is shown by the row named Video, so kRowVideo is the colour to expect
// here and the other two must be absent.
TEST_F(DeviceWindows, OnePermissionShowsOneRowInTheSmallPanel) {
  ui().PopUpWindow<PermissionWindow>()->SetPermissionInfo({"android.permission.RECORD_AUDIO"}, "VideoPermissionTitle",
                                                          "VideoPermissionExplain", {});
  const auto fb = Render("permission_one");
  auto* d = Permission()->dataComponent();
  ASSERT_NE(d, nullptr);
  const engine::RectInt panel = testsupport::ScreenRectOf(d->CenterBg.Get());
  EXPECT_EQ(panel.height, 183);
  // The middle belongs at 456. A height of 183 puts the lower edge at 364.5, so a whole-pixel edge
  // of 364 or 365 gives 455.5 or 456.5, and the tolerance of 1 accepts both.
  EXPECT_NEAR(panel.y + panel.height / 2.0, 540 - 84, 1.0);
  // Four pixels in from the corner keeps the sample off the panel's outermost edge.
  EXPECT_TRUE(Near(fb.GetPixel(panel.x + 4, panel.y + 4), kCenterBg));
  // The bound is 2800 pixels, enough to prove that a real patch of the row is drawn and not a few
  // stray pixels of a similar colour.
  EXPECT_GT(CountColour(fb, panel, kRowVideo), 56 * 50);
  EXPECT_EQ(CountColour(fb, panel, kRowWrite), 0);
  EXPECT_EQ(CountColour(fb, panel, kRowRead), 0);
  // A single row has nothing to be separated from, so no separator pixel may appear.
  EXPECT_EQ(CountColour(fb, panel, kLine), 0);
  // English and the microphone title: the smaller title.
  EXPECT_FLOAT_EQ(d->nameTextPro->transform()->localScale().x, 0.65f);
  EXPECT_FLOAT_EQ(d->nameTextPro->transform()->localScale().y, 0.65f);
  EXPECT_TRUE(testsupport::DrawsText(d->ExplainTextPro.Get(), "Voice chat needs the microphone",
                                     testsupport::Ink::DarkerThan(120)));
}

TEST_F(DeviceWindows, ThreePermissionsShowEveryRowAndTheSeparatorInTheLargePanel) {
  ui().PopUpWindow<PermissionWindow>()->SetPermissionInfo(
      {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE",
       "android.permission.RECORD_AUDIO"},
      "StoragePermissionTitle", "VideoPermissionExplain", {});
  const auto fb = Render("permission_three");
  auto* d = Permission()->dataComponent();
  const engine::RectInt panel = testsupport::ScreenRectOf(d->CenterBg.Get());
  EXPECT_EQ(panel.height, 363);
  // The larger panel has its middle at 412, so it is moved as well as made taller: the small one
  // has its middle at 456.
  EXPECT_NEAR(panel.y + panel.height / 2.0, 540 - 128, 1.0);
  for (auto colour : {kRowWrite, kRowRead, kRowVideo}) EXPECT_GT(CountColour(fb, panel, colour), 56 * 50);
  EXPECT_GT(CountColour(fb, panel, kLine), 800 * 3);
  // Each row lies inside the panel.
  for (auto* row : {d->WriteObj.Get(), d->ReadObj.Get(), d->VideoObj.Get()}) {
    const engine::RectInt r = testsupport::ScreenRectOf(row->transform());
    // The check covers the vertical extent, which is what grows with the number of rows.
    EXPECT_GE(r.y, panel.y);
    EXPECT_LE(r.y + r.height, panel.y + panel.height);
  }
  EXPECT_FLOAT_EQ(d->nameTextPro->transform()->localScale().x, 0.8f);
  EXPECT_TRUE(testsupport::DrawsText(d->nameTextPro.Get(), "Allow photo access", testsupport::Ink::DarkerThan(120)));

  // The microphone title in Indonesian is not made smaller.
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  // The open window is filled again in place, so d still points at its parts. The title scale
  // depends on the language and the title together: this same title gives 0.65 in English.
  Permission()->SetPermissionInfo({"android.permission.RECORD_AUDIO"}, "VideoPermissionTitle", "", {});
  EXPECT_FLOAT_EQ(d->nameTextPro->transform()->localScale().x, 0.8f);
}

// Accept and close both hide the window and play the click sound; they differ in whether the
// action runs. The action is checked right after the click with no frame between, so it has to run
// inside the event.
TEST_F(DeviceWindows, AcceptHidesThenRunsTheActionCloseOnlyHides) {
  std::vector<std::string> seen;
  auto* window = ui().PopUpWindow<PermissionWindow>();
  // The action reads Visible at the moment it runs, so the recorded text itself proves the order.
  // Running the action before hiding would record the other text.
  window->SetPermissionInfo({"android.permission.RECORD_AUDIO"}, "VideoPermissionTitle", "VideoPermissionExplain",
                            [&] { seen.push_back(Permission()->Visible ? "accept while shown" : "accept after hiding"); });
  Render("permission_accept");
  Click(window->dataComponent()->AcceptButton.Get());
  EXPECT_EQ(seen, std::vector<std::string>{"accept after hiding"});
  EXPECT_FALSE(Permission()->Visible);

  // Opening again after the hide brings back the same window object, which is why the pointer
  // taken above is still used for the close button.
  ui().PopUpWindow<PermissionWindow>()->SetPermissionInfo({"android.permission.RECORD_AUDIO"}, "VideoPermissionTitle",
                                                          "VideoPermissionExplain", [&] { seen.push_back("again"); });
  Render("permission_close");
  Click(window->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(Permission()->Visible);
  // The size is still 1, so the second action was dropped with the close.
  EXPECT_EQ(seen.size(), 1u);
  // One click sound per button press. The exact list also shows that opening the window twice
  // sends no sound through this hook.
  EXPECT_EQ(sounds, (std::vector<std::string>{"Assets/GameData/Sounds/click", "Assets/GameData/Sounds/click"}));
}

TEST_F(DeviceWindows, ARefusedMicrophoneOpensTheExplanationWhoseAcceptAsksAgain) {
  AndroidBridge::script.requestPermissionAnswer = 5;
  // With true the status is reported and no window opens; with false the same refusal opens the
  // explanation and the answer becomes PopView.
  EXPECT_EQ(OSUtils::GetMicroAuthorityStatus(true), VoiceStatus::Forbid);
  EXPECT_EQ(Permission(), nullptr);

  EXPECT_EQ(OSUtils::GetMicroAuthorityStatus(false), VoiceStatus::PopView);
  // Stops the test here if there is no window, because the lines below dereference it.
  ASSERT_NE(Permission(), nullptr);
  EXPECT_TRUE(Permission()->Visible);
  auto* d = Permission()->dataComponent();
  EXPECT_TRUE(d->VideoObj->activeSelf());
  EXPECT_FALSE(d->WriteObj->activeSelf());
  EXPECT_EQ(d->nameTextPro->text(), "Allow microphone access");
  Render("permission_microphone");

  // The refusal is read again when the player accepts.
  engine::PlayerPrefs::SetInt(PPDefine::UserVoiceForbid, 1);
  // Drops the calls made by the two status queries, so the exact comparison below sees what the
  // accept button alone sent to the bridge.
  AndroidBridge::ClearCalls();
  Click(d->AcceptButton.Get());
  EXPECT_FALSE(Permission()->Visible);
  EXPECT_EQ(AndroidBridge::CallTexts(),
            std::vector<std::string>{
                "I com.plovlib.CustomActivity.vantRequestPermission([android.permission.RECORD_AUDIO], true, false)"});
}

// The outcome depends on the installed packages: without the app a toast appears and no address is
// opened, with it the page opens through the app's own address scheme.
TEST_F(DeviceWindows, TheFacebookPageOpensInTheAppOrAToastAsksForIt) {
  OSUtils::GoToFacebookHomepage("1234567");
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Please install Facebook first");
  EXPECT_TRUE(engine::Application::openedURLs.empty());

  AndroidBridge::installedPackages = {"com.facebook.katana"};
  OSUtils::GoToFacebookHomepage("1234567");
  EXPECT_EQ(engine::Application::openedURLs, std::vector<std::string>{"fb://page/1234567"});
  // The list is static and outlives this test. Clearing it keeps the entry from reaching a later
  // check that expects it to be empty, like the one above.
  engine::Application::openedURLs.clear();
}

TEST_F(DeviceWindows, ASharedResultShowsItsToastBeforeTheEvents) {
  // The bridge addresses its receiver by object name, so an object with exactly this name has to
  // exist before the message is sent.
  engine::GameObject::Create(AndroidBridge::kNativeCallBackObject)->AddComponent<NativeCallBackRecvConter>();
  std::vector<std::string> seen;
  // Builds a handler that notes which event arrived and what toast was showing then. It keeps the
  // pointer to its label, which is fine for the string literals passed here.
  auto record = [&](const char* what) {
    return NativeEventCtrl::EventHandler([&seen, what](const std::any&) {
      auto* toast = Trelm::UIFramwork::ToastManager::Current();
      seen.push_back(std::string(what) + (toast ? " / " + toast->CurrentText() : ""));
    });
  };
  auto back = record("99"), success = record("100");
  NativeEventCtrl::AddListener(NativeEventEnum::ShareCallBack, back);
  NativeEventCtrl::AddListener(NativeEventEnum::ShareSuccess, success);
  // One message with code 100 raises two events, the general callback first and the success event
  // second. Both entries carry the toast text, so the toast was already up before the first of
  // them.
  AndroidBridge::SendToGame(AndroidBridge::kNativeCallBackObject, "OnRecvNativeCallBack", "100");
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"99 / Shared successfully", "100 / Shared successfully"}));
}

// ---- photos ----

class PhotoTest : public DeviceWindows {
 protected:
  // Writes a PNG of one flat colour into the data folder and returns its full path, which the
  // tests also expect back in the pick callback. The cast makes the pixel count a size_t product,
  // not an int one.
  std::string WritePicture(const std::string& name, int w, int h) {
    engine::Texture2D t(w, h);
    std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32(10, 200, 30, 255));
    t.SetPixels32(px);
    t.Apply();
    const fs::path path = fs::path(engine::Application::persistentDataPath) / name;
    WriteBytes(path, t.EncodeToPNG());
    return path.string();
  }
  // Sets the path the gallery will answer with and then asks for a photo with cropping. The
  // callback uses the texture unchecked, so it depends on failed picks not calling it.
  void Pick(const std::string& path) {
    MediaGallery::script.pickPath = path;
    MobileNativeAPI::Instance().OpenMobilePhoto(true, [this](std::shared_ptr<engine::Texture2D> t, const std::string& p) {
      picked.push_back(std::to_string(t->width()) + "x" + std::to_string(t->height()) + " " + p);
    });
  }
  std::vector<std::string> picked;
};

TEST_F(PhotoTest, APickArrivesResizedOneSecondAfterTheLoadingHint) {
  int loadingHints = 0;
  // The handler is kept in a variable so that the same one can be removed at the end. It refers to
  // a local counter and must not stay registered after the test returns.
  UIEventControl::EventHandler hint([&](const std::any&) { ++loadingHints; });
  UIEventControl::AddListener(UIEventEnum::ShowPhotoLoading, hint);
  const std::string path = WritePicture("pick.png", 1000, 800);
  Pick(path);
  EXPECT_TRUE(MobileNativeAPI::Instance().cropRequested);
  EXPECT_EQ(MediaGallery::calls[0], "PickImage(image/*, 是否允许 KorvelDomino 需要获取相册权限？)");
  Frame();  // the plug-in answers
  EXPECT_EQ(loadingHints, 1);
  // 0.9 s and then 0.15 s more lie on either side of the one-second wait that follows the hint.
  Run(0.9f);
  EXPECT_TRUE(picked.empty());
  Run(0.15f);
  // Both sides are scaled by 0.8: 1000 x 800 becomes 800 x 640.
  EXPECT_EQ(picked, std::vector<std::string>{"800x640 " + path});
  // The stored callback is released once it has run, so one pick cannot be answered twice.
  EXPECT_FALSE(MobileNativeAPI::Instance().pickCallback);
  EXPECT_TRUE(log.Contains("1. Load MobilePhoto Finish... path:" + path));
  EXPECT_TRUE(log.Contains("permission:Granted"));
  UIEventControl::RemoveListener(UIEventEnum::ShowPhotoLoading, hint);
}

TEST_F(PhotoTest, ALaterPickReplacesTheEarlierCallback) {
  const std::string path = WritePicture("pick.png", 100, 50);
  MediaGallery::script.pickPath = path;
  // This request is still open when Pick makes the next one. There is one callback slot, so the
  // second request takes it over and "first" is not recorded.
  MobileNativeAPI::Instance().OpenMobilePhoto(false, [&](auto, const std::string&) { picked.push_back("first"); });
  Pick(path);
  Run(1.5f);
  EXPECT_EQ(picked, std::vector<std::string>{"80x40 " + path});
}

TEST_F(PhotoTest, BadPicksEndWithoutTheCallback) {
  // Three kinds of failure follow: an empty path, a path with no file, and a file that is no
  // picture. Each wait of 1.5 s outlasts the one-second delay, so a late callback would be
  // noticed.
  Pick("");
  Run(1.5f);
  EXPECT_TRUE(log.Contains("path is empty,load MobilePhoto fialed!"));
  Pick((fs::path(engine::Application::persistentDataPath) / "missing.png").string());
  Run(1.5f);
  const fs::path notPicture = fs::path(engine::Application::persistentDataPath) / "notes.png";
  // The name ends in .png but the content is plain text, so the refusal has to come from the bytes
  // and not from the extension.
  testsupport::WriteFileBytes(notPicture, "notes");
  Pick(notPicture.string());
  Run(1.5f);
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(log.Contains("Couldn't load image: file not found"));
  EXPECT_TRUE(log.Contains("Couldn't load image: not a picture"));
}

// A picked photo past 4096 a side is a photo all the same: a JPG is decoded scaled down (never
// at its full size), top side up; a PNG that large, or a JPG too large even at an eighth, is
// refused with one line.
TEST_F(PhotoTest, ALargePhotoIsDecodedScaledDownAndTooLargeOnesAreRefused) {
  // The two colours lie far apart in red (220 and 20) and blue (40 and 210), so an upside-down
  // picture cannot pass within the tolerance of 24 used below.
  const engine::Color32 top(220, 30, 40, 255), bottom(20, 40, 210, 255);
  auto write = [&](const std::string& name, int w, int h, bool jpeg, int claimWidth) {
    engine::Texture2D t(w, h, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> px(static_cast<size_t>(w) * h);
    // Row 0 is the bottom of the picture, so the rows from h / 2 upward form its top half.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = y >= h / 2 ? top : bottom;
    t.SetPixels32(px);
    t.Apply(false);
    auto bytes = jpeg ? t.EncodeToJPG(95) : t.EncodeToPNG();
    // Changing the width in the header tests the size limit without making a huge picture: the
    // file still holds 64 x 16 pixels.
    if (claimWidth > 0) {
      // The baseline frame header (FF C0): length, precision, height, then width.
      for (size_t i = 0; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
          // The width is stored high byte first: 40000 is 0x9C40, so 0x9C goes in first and 0x40
          // after it. The loop's bound keeps both positions inside the file.
          bytes[i + 7] = static_cast<uint8_t>(claimWidth >> 8);
          bytes[i + 8] = static_cast<uint8_t>(claimWidth & 0xFF);
          break;
        }
    }
    const fs::path path = fs::path(engine::Application::persistentDataPath) / name;
    WriteBytes(path, bytes);
    return path.string();
  };
  struct Case {
    const char* name;
    int w, h;
    bool jpeg;
    const char* picked;  // "" when refused
    int claimWidth = 0;  // set: the header is made to claim this width
  };
  // The first step that brings both sides to 4096 or less is used, and then the usual 0.8 applies
  // with fractions cut off. 8200 is still 4100 at a half, so a quarter gives 2050 x 10 and the
  // result is 1640 x 8; 4096 x 32 gives 3276.8 x 25.6, so 3276 x 25.
  const Case cases[] = {
      {"edge.jpg", 4096, 32, true, "3276x25"},   // within the limits: as it is
      {"wide.jpg", 4100, 32, true, "1640x12"},   // at a half: 2050 x 16
      {"wider.jpg", 8200, 40, true, "1640x8"},   // at a quarter: 2050 x 10
      {"widest.jpg", 64, 16, true, "", 40000},   // 5000 wide even at an eighth
      {"wide.png", 4100, 32, false, ""},         // no PNG is decoded scaled down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The picks and the log are emptied for each case, so the count of refusal lines below belongs
    // to this picture alone.
    picked.clear();
    log.Clear();
    const std::string path = write(c.name, c.w, c.h, c.jpeg, c.claimWidth);
    // Holds the texture after the callback has returned, so its pixels can be read below.
    std::shared_ptr<engine::Texture2D> got;
    MediaGallery::script.pickPath = path;
    MobileNativeAPI::Instance().OpenMobilePhoto(false, [&](std::shared_ptr<engine::Texture2D> t, const std::string&) {
      got = t;
      picked.push_back(std::to_string(t->width()) + "x" + std::to_string(t->height()));
    });
    Run(1.5f);
    if (*c.picked == '\0') {
      EXPECT_TRUE(picked.empty());
      EXPECT_EQ(log.Count("Couldn't load image: picture refused: its header claims"), 1u);
      continue;
    }
    // This has to stop the test on failure: without a pick, got is null and the pixel reads below
    // would dereference it.
    ASSERT_EQ(picked, std::vector<std::string>{c.picked});
    // Rows are kept bottom first: the picture's top half is the top colour.
    const engine::Color32 high = got->GetPixel32(got->width() / 2, got->height() - 2);
    // Row 1 and the second row from the top stay clear of the colour border. In the smallest
    // result, 8 rows high, they are rows 1 and 6 with the border at 4.
    const engine::Color32 low = got->GetPixel32(got->width() / 2, 1);
    // The tolerance leaves room for JPG loss and for the blending done by scaling.
    EXPECT_NEAR(high.r, top.r, 24);
    EXPECT_NEAR(high.b, top.b, 24);
    EXPECT_NEAR(low.r, bottom.r, 24);
    EXPECT_NEAR(low.b, bottom.b, 24);
  }
}

// The dialog is looked up with no frame run after Pick, so the refusal has to open it within the
// request itself.
TEST_F(PhotoTest, ARefusedGalleryOffersTheSettings) {
  MediaGallery::script.permission = platform::GalleryPermission::Denied;
  Pick(WritePicture("pick.png", 10, 10));
  auto* dialog = dynamic_cast<Trelm::UIFramwork::SelectWindow*>(ui().GetWindw("SelectWindow"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Visible);
  EXPECT_EQ(dialog->dataComponent()->ConentTextPro->text(), "Open the settings?");
  EXPECT_EQ(dialog->dataComponent()->TitleTextPro->text(), "Notice");
  // The button's event is invoked directly, because this test is about what the answer does and
  // not about where the button lies.
  dialog->dataComponent()->SureButton->onClick.Invoke();
  EXPECT_EQ(MediaGallery::calls.back(), "OpenSettings");
  Run(1.5f);
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(log.Contains("permission:Denied"));
}

TEST_F(PhotoTest, SavedPhotosGoToTheProductAlbumNamedByFileTime) {
  std::vector<std::pair<bool, std::string>> answers;
  auto answer = [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); };
  const std::string source = WritePicture("share.png", 64, 32);
  // The fake clock's 2023-11-14 22:13:20 UTC as a file time (100-ns ticks since 1601).
  const std::string stem = "133444736000000000";
  // Saving by path copies the file: the extension stays .png and the bytes are compared for
  // equality, so encoding it again would fail.
  MobileNativeAPI::Instance().SavePhoto(source, answer);
  Frame();
  const fs::path album = fs::path(MediaGallery::GalleryRoot()) / "Korvel";
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].first);
  EXPECT_EQ(fs::path(answers[0].second).parent_path(), album);
  // The clock reads 1700000000 s since 1970. Adding the 11644473600 s between 1601 and 1970 gives
  // 13344473600 s, and ten million ticks a second make the number above.
  EXPECT_EQ(fs::path(answers[0].second).stem().string(), stem);
  EXPECT_EQ(fs::path(answers[0].second).extension(), ".png");
  EXPECT_EQ(testsupport::ReadFileBytes(answers[0].second), testsupport::ReadFileBytes(source));

  auto texture = engine::Texture2D::Decode("t", testsupport::ReadFileBytes(source));
  MobileNativeAPI::Instance().SavePhoto(texture, answer);
  MobileNativeAPI::Instance().SavePhoto(texture->EncodeToJPG(), answer);
  Frame();
  ASSERT_EQ(answers.size(), 3u);
  // Starts at 1 because answer 0 belongs to the copy by path. A texture and raw bytes are both
  // saved as .jpg.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(answers[i].first);
    EXPECT_EQ(fs::path(answers[i].second).extension(), ".jpg");
    // JPG does not keep exact pixels, so the check is that the file decodes and has the source's
    // width.
    auto saved = engine::Texture2D::Decode("s", testsupport::ReadFileBytes(answers[i].second));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width(), 64);
  }
}

TEST_F(PhotoTest, SavingWithoutPermissionOrSourceAnswersFalse) {
  std::vector<std::pair<bool, std::string>> answers;
  auto answer = [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); };
  MediaGallery::script.permission = platform::GalleryPermission::Denied;
  // The refusal is answered inside the call, with no frame run before the count is checked. The
  // settings are opened straight away here, without the question that a refused pick asks first.
  MobileNativeAPI::Instance().SavePhoto(std::vector<uint8_t>{1, 2, 3}, answer);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(false, std::string("No permission")));
  EXPECT_EQ(MediaGallery::calls.back(), "OpenSettings");

  MediaGallery::script.permission = platform::GalleryPermission::Granted;
  const std::string missing = (fs::path(engine::Application::persistentDataPath) / "gone.png").string();
  MobileNativeAPI::Instance().SavePhoto(missing, answer);
  MobileNativeAPI::Instance().SavePhoto(std::shared_ptr<engine::Texture2D>(), answer);
  // A save with no callback must be tolerated. It adds no answer, so the total below is 3 after
  // four calls.
  MobileNativeAPI::Instance().SavePhoto(missing, {});
  Frame();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1], std::make_pair(false, "File not found: " + missing));
  EXPECT_EQ(answers[2], std::make_pair(false, std::string("The texture is missing")));
  // The album folder is not created by a save that fails, whichever way it failed.
  EXPECT_FALSE(fs::exists(fs::path(MediaGallery::GalleryRoot()) / "Korvel"));
}

}  // namespace
}  // namespace devicetest
