// The invite-new share card as the player reaches it: the page's share button tapped, the card
// built from the real packed template and the task list the loopback service answered; the
// save button captures the card into a real PNG file that is read back by pixels, the gallery
// and the Android side are the device stand-ins, the reports are read where the service got them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <variant>

#include "account/heads/head_ctrl.h"
#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "device/permission_window.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/invite/draw_new_share_window.h"
#include "events/invite/draw_new_window_fixture.h"
#include "hall/hall_msg_mgr.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "social/friendroom/friend_room_windows.h"
#include "social/install_social.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "support/screenshot.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace drawnewtest {
namespace {

namespace fs = std::filesystem;
using Game::Hall::DrawNewShareWindow;
using Game::Hall::DrawNewShareWindowDataComponent;
using platform::AndroidBridge;
using platform::MediaGallery;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

// The card's colour and the band behind the code, as the template paints them.
constexpr engine::Color32 kCard{250, 219, 107, 255};
constexpr engine::Color32 kCodeBand{107, 51, 158, 255};
// The local clock's milliseconds since 1970: 2026-12-30 19:00:00.123 in the fixture's UTC+7.
constexpr std::int64_t kNowMs = 1798632000123LL;

::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int slack = 12) {
  if (std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack && std::abs(got.b - want.b) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ")";
}

class DrawNewShareTest : public DrawNewWindowTest {
 protected:
  void SetUp() override {
    CopyWindows({"DrawNewShareWindow", "PermissionWindow", "FriendRoomRuleWindow"});
    moreToasts = R"({"key": "SaveDrawNewSuccess", "value": "Card saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "SaveImageFail", "value": "Not saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "InstallWhatsApp", "value": "Install WhatsApp", "toastEnum": 0, "showErrorCode": false},
      {"key": "FBMsgNotInstall", "value": "Install Messenger", "toastEnum": 0, "showErrorCode": false})";
    moreTexts = R"({"Key": "OpenPhotoTips", "value": "Allow photos in the settings"},
      {"Key": "PhotoPermissionTitle", "value": "Photos"}, {"Key": "PhotoPermissionExplain", "value": "To save"})";
    // The device layer's and the social layer's windows (the rules window), registered as the
    // client registers them before the events.
    device::RegisterDeviceWindows();
    Game::Hall::InstallSocial();
    DrawNewWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // India keeps English; the language cases need the other region.
    AppConfig::Instance().AppRegion = AppRegion::Indonesia;
    MediaGallery::Reset();
    MediaGallery::script.galleryRoot = (dataDir.path() / "gallery").string();
    Listen(UIEventEnum::CloseMarquee);
  }
  void TearDown() override {
    MediaGallery::Reset();
    LocalizationManager::Instance().SetLanguage(LanguageType::English);
    AppConfig::Instance().AppRegion = AppRegion::India;
    DrawNewWindowTest::TearDown();
  }

  // The page on its invite side, its share button tapped: the card once its opening is over.
  DrawNewShareWindow* OpenCard(const Json& info = Info(Steps({{1, 0}}), Json())) {
    engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
    page = Open(info);
    if (!page) return nullptr;
    Click(page->dataComponent()->ShareButton.Get());
    auto* card = UIManager::Instance().GetWindw<DrawNewShareWindow>();
    if (!card || !card->Visible) return nullptr;
    RunLive(0.5f);
    return card;
  }
  // The report bodies of this id the service received, waited for until there are `n`.
  std::vector<Json> Reports(int id, size_t n) {
    std::vector<Json> out;
    Until([&] {
      out.clear();
      for (const auto& b : Bodies(Game::Hall::HallMsgMgr::kBuryingPointPath))
        if (b.body.value("eventId", 0) == id) out.push_back(b.body);
      return out.size() >= n;
    });
    return out;
  }
  std::vector<bool> Marquee() const {
    std::vector<bool> out;
    for (const auto& a : Heard(UIEventEnum::CloseMarquee)) out.push_back(std::any_cast<bool>(a));
    return out;
  }
  // The pictures the gallery holds.
  static std::vector<fs::path> GalleryFiles() {
    std::vector<fs::path> out;
    const fs::path root(MediaGallery::script.galleryRoot);
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file()) out.push_back(e.path());
    return out;
  }
  void FixTheClock() {
    TimeHelper::Clock clock;
    clock.utcNowTicks = [] { return kNowMs * 10'000; };
    clock.utcOffsetSeconds = [](int64_t) { return int64_t{7 * 3600}; };
    TimeHelper::SetClock(clock);
  }
  // The address, package and target of every link handed to the Android side.
  static std::vector<std::vector<std::string>> SharedLinks() {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : AndroidBridge::Calls()) {
      if (call.method != "ShareLink") continue;
      std::vector<std::string> args;
      for (const auto& a : call.args)
        args.push_back(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string("<not text>"));
      out.push_back(args);
    }
    return out;
  }
  bool Shown(const std::string& window) const {
    const auto names = VisibleNames();
    return std::find(names.begin(), names.end(), window) != names.end();
  }
  bool SawCall(const std::string& part) const {
    for (const auto& call : AndroidBridge::CallTexts())
      if (call.find(part) != std::string::npos) return true;
    return false;
  }

  EventDrawNewWindow* page = nullptr;
};

TEST_F(DrawNewShareTest, ThePageShareButtonOpensTheCardOfThePlayerAndTheOwnCode) {
  user()->SetFrameid(9);
  user()->SetFaceDynamicID(4);
  DrawNewShareWindow* card = OpenCard();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(Reports(EventDrawNewWindow::kReportShare, 1).empty());
  DrawNewShareWindowDataComponent* d = card->dataComponent();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CodeNumTextPro->text(), "123456789");
  EXPECT_EQ(d->NameTrelm_EmojiTextPro->text(), "Tester\nID:201001");
  const auto* head = Game::Hall::HeadCtrl::Of(d->HeadHeadCtrl.Get());
  const auto* frame = Game::Hall::HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get());
  ASSERT_TRUE(head && frame);
  EXPECT_EQ(head->headUrl(), user()->faceUrl());
  EXPECT_EQ(head->dynamicId(), 4);
  EXPECT_EQ(frame->frameId(), 9);

  ASSERT_NE(testsupport::Screenshot("draw_new_share_card"), nullptr);
  const engine::RectInt r = testsupport::ScreenRectOf(d->BaseMapImage.Get());
  EXPECT_NEAR(r.width, 450, 1);
  EXPECT_NEAR(r.height, 300, 1);
  EXPECT_TRUE(Near(engine::ScreenCapture::ReadScreenPixels({r.x + 4, r.y + r.height / 2, 1, 1}).front(), kCard));
  EXPECT_TRUE(testsupport::DrawsText(d->CodeNumTextPro.Get(), "123456789", testsupport::Ink::LighterThan(200)));

  // The landing address follows the language, rebuilt at every show.
  struct Case {
    LanguageType language;
    const char* path;
  } cases[] = {{LanguageType::Indonesia, "/pullnewin?inviteCode=123456789"},
               {LanguageType::English, "/pullnewen?inviteCode=123456789"}};
  for (const Case& c : cases) {
    card->Hide();
    Frame();
    LocalizationManager::Instance().SetLanguage(c.language);
    Click(page->dataComponent()->ShareButton.Get());
    card = UIManager::Instance().GetWindw<DrawNewShareWindow>();
    ASSERT_TRUE(card && card->Visible) << c.path;
    const std::string url = card->shareUrl();
    EXPECT_EQ(url, URLDefine::PullNewUrl() + "?inviteCode=123456789") << c.path;
    ASSERT_GT(url.size(), std::string(c.path).size()) << url;
    EXPECT_EQ(url.substr(url.size() - std::string(c.path).size()), c.path) << url;
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  }
  // Closing hides it.
  Click(card->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(card->Visible);
}

TEST_F(DrawNewShareTest, SavingCapturesTheCardIntoAPictureNamedByTheLocalClockAndPutsItInTheGallery) {
  DrawNewShareWindow* card = OpenCard();
  ASSERT_NE(card, nullptr);
  FixTheClock();
  Click(card->dataComponent()->DownButton.Get());
  // The marquee hides for the capture, which waits for the frame's end.
  EXPECT_EQ(Marquee().front(), true);
  ASSERT_TRUE(Until([&] { return !card->picturePath().empty(); }));
  EXPECT_EQ(Marquee(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(Reports(DrawNewShareWindow::kReportSaved, 1).empty());

  const fs::path path(card->picturePath());
  EXPECT_EQ(path.parent_path(), fs::path(engine::Application::persistentDataPath));
  EXPECT_EQ(path.filename().string(), std::to_string(kNowMs) + ".png");
  auto picture = engine::Texture2D::Decode("card", testsupport::ReadFileBytes(path));
  ASSERT_NE(picture, nullptr);
  // The card's on-screen size: 900 x 600 of the 1920 x 1080 layout on the 960 x 540 screen.
  EXPECT_NEAR(picture->width(), 450, 1);
  EXPECT_NEAR(picture->height(), 300, 1);
  // Bottom row first: the card's own colour at its left edge, the code's band near its bottom.
  EXPECT_TRUE(Near(picture->GetPixel32(4, 150), kCard));
  EXPECT_TRUE(Near(picture->GetPixel32(42, 60), kCodeBand));
  // The code is drawn light on the band.
  int light = 0;
  for (int x = 150; x < 300; ++x)
    for (int y = 30; y < 60; ++y) light += picture->GetPixel32(x, y).g > 200 ? 1 : 0;
  EXPECT_GT(light, 40);

  // Granted: the gallery holds the same picture, and the player is told.
  ASSERT_TRUE(Until([&] { return !GalleryFiles().empty(); }));
  EXPECT_EQ(testsupport::ReadFileBytes(GalleryFiles().front()), testsupport::ReadFileBytes(path));
  EXPECT_TRUE(Until([&] { return ToastText() == "Card saved"; }));
}

TEST_F(DrawNewShareTest, TheStoragePermissionDecidesWhatSavingDoes) {
  DrawNewShareWindow* card = OpenCard();
  ASSERT_NE(card, nullptr);
  enum class Then { Saved, SaveFailed, Settings, Explained };
  struct Case {
    const char* what;
    int apiLevel;
    std::optional<std::set<std::string>> granted;  // unset: all
    int forbid;                                    // "UserPhotoForbid"; -1 never written
    std::string galleryError;
    Then then;
  };
  const std::set<std::string> none;
  const std::set<std::string> images{"android.permission.READ_MEDIA_IMAGES"};
  const Case cases[] = {
      {"granted", 30, std::nullopt, -1, "", Then::Saved},
      {"the gallery fails", 30, std::nullopt, -1, "disk full", Then::SaveFailed},
      {"refused for good", 30, none, 1, "", Then::Settings},
      {"never asked", 30, none, -1, "", Then::Explained},
      {"refused once", 30, none, 0, "", Then::Explained},
      {"API 33 with the images permission", 33, images, 1, "", Then::Saved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AndroidBridge::script.apiLevel = c.apiLevel;
    AndroidBridge::script.grantedPermissions = c.granted;
    MediaGallery::script.saveError = c.galleryError;
    if (c.forbid < 0)
      engine::PlayerPrefs::DeleteKey("UserPhotoForbid");
    else
      engine::PlayerPrefs::SetInt("UserPhotoForbid", c.forbid);
    fs::remove_all(MediaGallery::script.galleryRoot);
    AndroidBridge::ClearCalls();
    log.Clear();
    const std::string before = card->picturePath();
    Click(card->dataComponent()->DownButton.Get());
    ASSERT_TRUE(Until([&] { return card->picturePath() != before && log.Contains("state:"); }));
    RunLive(0.2f);
    EXPECT_EQ(log.Contains("state:0"), c.then == Then::Saved || c.then == Then::SaveFailed);
    const bool dialog = Shown("SelectWindow");
    const bool explained = Shown("PermissionWindow");
    EXPECT_EQ(dialog, c.then == Then::Settings);
    EXPECT_EQ(explained, c.then == Then::Explained);
    switch (c.then) {
      case Then::Saved:
        EXPECT_EQ(GalleryFiles().size(), 1u);
        EXPECT_EQ(ToastText(), "Card saved");
        break;
      case Then::SaveFailed:
        EXPECT_TRUE(GalleryFiles().empty());
        EXPECT_EQ(ToastText(), "Not saved");
        EXPECT_TRUE(log.Contains("disk full"));
        break;
      case Then::Settings: {
        EXPECT_TRUE(GalleryFiles().empty());
        auto* select = UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
        ASSERT_TRUE(dialog && select);
        EXPECT_EQ(select->dataComponent()->ConentTextPro->text(), "Allow photos in the settings");
        // Its confirm leads to the app's settings page.
        Click(select->dataComponent()->SureButton.Get());
        EXPECT_TRUE(SawCall("gotoSetView"));
        EXPECT_FALSE(Shown("SelectWindow"));
        break;
      }
      case Then::Explained: {
        EXPECT_TRUE(GalleryFiles().empty());
        auto* permission = UIManager::Instance().GetWindw<PermissionWindow>();
        ASSERT_TRUE(explained && permission && permission->dataComponent());
        EXPECT_TRUE(permission->dataComponent()->WriteObj->activeSelf());
        EXPECT_TRUE(permission->dataComponent()->ReadObj->activeSelf());
        EXPECT_EQ(permission->dataComponent()->nameTextPro->text(), "Photos");
        // Its confirm asks for the two permissions.
        Click(permission->dataComponent()->AcceptButton.Get());
        EXPECT_TRUE(SawCall("vantRequestPermission"));
        EXPECT_TRUE(SawCall("android.permission.WRITE_EXTERNAL_STORAGE"));
        EXPECT_TRUE(SawCall("android.permission.READ_EXTERNAL_STORAGE"));
        EXPECT_FALSE(Shown("PermissionWindow"));
        break;
      }
    }
    if (c.then != Then::Saved && c.then != Then::SaveFailed) EXPECT_NE(ToastText(), "Card saved");
    // The toast of this case runs out before the next.
    Run(3.0f);
  }
}

TEST_F(DrawNewShareTest, EachShareButtonReportsItsSourceAndHandsTheAddressToItsApp) {
  DrawNewShareWindow* card = OpenCard();
  ASSERT_NE(card, nullptr);
  const std::string url = card->shareUrl();
  ASSERT_FALSE(url.empty());
  DrawNewShareWindowDataComponent* d = card->dataComponent();
  struct Case {
    engine::Button* button;
    const char* from;
    std::string package, target;
    bool installed;
    const char* toast;  // shown when the app is missing
  };
  const Case cases[] = {
      {d->ShareButton.Get(), "0", "", "", true, nullptr},
      {d->WhatsappButton.Get(), "1", "com.whatsapp", "com.whatsapp.contact.picker.ContactPicker", true, nullptr},
      {d->FBMsgButton.Get(), "2", "com.facebook.orca", "com.facebook.messenger.intents.ShareIntentHandler", true,
       nullptr},
      {d->WhatsappButton.Get(), "1", "com.whatsapp", "", false, "Install WhatsApp"},
      {d->FBMsgButton.Get(), "2", "com.facebook.orca", "", false, "Install Messenger"},
  };
  size_t reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.installed ? " installed" : " missing"));
    AndroidBridge::installedPackages.clear();
    if (c.installed && !c.package.empty()) AndroidBridge::installedPackages.push_back(c.package);
    AndroidBridge::ClearCalls();
    log.Clear();
    Click(c.button);
    // Reported before the attempt, whatever it gives.
    const auto sent = Reports(DrawNewShareWindow::kReportShared, ++reports);
    ASSERT_EQ(sent.size(), reports);
    EXPECT_EQ(sent.back()["ext"], (Json{{"from", c.from}}));
    if (c.installed) {
      EXPECT_EQ(SharedLinks(), (std::vector<std::vector<std::string>>{{url, c.package, c.target}}));
      EXPECT_TRUE(log.Contains("share result 2"));
      EXPECT_NE(ToastText().rfind("Install", 0), 0u) << ToastText();
    } else {
      EXPECT_TRUE(SharedLinks().empty());
      EXPECT_TRUE(log.Contains("share result 1"));
      EXPECT_EQ(ToastText(), c.toast);
    }
    Run(3.0f);
  }
  // An Android side that gives no answer to the install check: read as not installed, told once.
  AndroidBridge::Remove(AndroidBridge::kCustomActivity, "VerifyTargetAppIsAlreayInstalled");
  AndroidBridge::installedPackages = {"com.whatsapp"};
  AndroidBridge::ClearCalls();
  log.Clear();
  Click(d->WhatsappButton.Get());
  EXPECT_EQ(Reports(DrawNewShareWindow::kReportShared, ++reports).size(), reports);
  EXPECT_TRUE(SharedLinks().empty());
  EXPECT_EQ(log.Count("share result 1"), 1u);
  EXPECT_EQ(ToastText(), "Install WhatsApp");
}

TEST_F(DrawNewShareTest, ACaptureThatFailsSavesNothingAndACardWithoutACodeSharesNothing) {
  DrawNewShareWindow* card = OpenCard();
  ASSERT_NE(card, nullptr);
  // The card moved off the screen: nothing captured, the marquee back, no save and no toast.
  auto* area = dynamic_cast<engine::RectTransform*>(card->dataComponent()->BaseMapImage->transform());
  ASSERT_NE(area, nullptr);
  const engine::Vector2 home = area->anchoredPosition;
  area->SetAnchoredPosition(engine::Vector2(100000.0f, 100000.0f));
  Click(card->dataComponent()->DownButton.Get());
  RunLive(0.3f);
  EXPECT_EQ(Marquee(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Contains("lies outside the screen"));
  EXPECT_FALSE(log.Contains("state:"));
  EXPECT_TRUE(card->picturePath().empty());
  EXPECT_TRUE(GalleryFiles().empty());
  EXPECT_EQ(ToastText(), "");
  area->SetAnchoredPosition(home);
  card->Hide();
  CloseRoot();

  // No task list held (the list answer was refused): no code of the player's own to hand out.
  page = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(page, nullptr);
  invite()->OnDestroy();
  Click(page->dataComponent()->ShareButton.Get());
  card = UIManager::Instance().GetWindw<DrawNewShareWindow>();
  ASSERT_TRUE(card && card->Visible);
  EXPECT_EQ(card->dataComponent()->CodeNumTextPro->text(), "");
  EXPECT_EQ(card->shareUrl(), "");
  AndroidBridge::installedPackages = {"com.whatsapp"};
  AndroidBridge::ClearCalls();
  log.Clear();
  Click(card->dataComponent()->WhatsappButton.Get());
  EXPECT_TRUE(SharedLinks().empty());
  EXPECT_EQ(log.Count("no invitation code of the player's own"), 1u);
}

TEST_F(DrawNewShareTest, TheExplainButtonOpensTheInviteRules) {
  // The rule table as the hot update loads it.
  ConfigConter::ReloadRuleConfig();
  engine::PlayerPrefs::SetInt(EventDrawNewWindow::kLastViewKey, 1);
  page = Open(Info(Steps({{1, 0}}), Json()));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UIManager::Instance().GetWindw<Game::Hall::FriendRoomRuleWindow>(), nullptr);
  Click(page->dataComponent()->ExplainButton.Get());
  auto* rules = UIManager::Instance().GetWindw<Game::Hall::FriendRoomRuleWindow>();
  ASSERT_TRUE(rules && rules->Visible);
  ASSERT_NE(rules->dataComponent(), nullptr);
  EXPECT_EQ(rules->dataComponent()->titleTextPro->text(), "Invite friends");
  ASSERT_NE(rules->content(), nullptr);
  engine::Text* body = rules->content()->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->text().rfind("Share your invitation code.", 0), 0u) << body->text();
}

}  // namespace
}  // namespace drawnewtest
