// The segment share card on the player's path: the segment window opened from the hall's
// segment button and filled from the page the loopback service answers, the card opened with
// an injected tap on its share button, the card's buttons tapped the same way; captures read
// back from their PNG files, the screen checked by its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/segment_screen_fixture.h"
#include "competition/segments/segment_share_window.h"
#include "competition/segments/segment_window.h"
#include "competition/segments/set_segment_icon.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "device/permission_window.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "hall/face_pictures.h"
#include "hall/hall_msg_mgr.h"
#include "platform/android_bridge.h"
#include "platform/media_gallery.h"
#include "shop/screen_pixels.h"
#include "support/packed_content.h"
#include "support/protected_http_peer.h"
#include "support/screenshot.h"
#include "ui/framework/select_window.h"

namespace segmenttest {
namespace {

namespace fs = std::filesystem;
using Game::Hall::HeadCtrl;
using Game::Hall::HeadFrameCtrl;
using Game::Hall::SegmentShareWindow;
using Game::Hall::SegmentShareWindowDataComponent;
using Game::Hall::SegmentWindow;

// The colours the content generator gives the tier pictures and the QR codes' corner marks.
const engine::Color32 kLegend{217, 64, 217, 255};
const engine::Color32 kDiamond{115, 153, 255, 255};
const engine::Color32 kQrIndonesian{200, 30, 30, 255};
const engine::Color32 kQrEnglish{30, 60, 200, 255};
const engine::Color32 kFace{40, 200, 90, 255};

// The captured cards in the persistent folder: "<milliseconds>.png".
std::set<std::string> Captures() {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(engine::Application::persistentDataPath)) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".png" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      out.insert(e.path().string());
  }
  return out;
}

class SegmentShareTest : public SegmentScreenTest {
 protected:
  void SetUp() override {
    segmentWindows.insert(segmentWindows.end(), {"SegmentWindow", "SegmentShareWindow", "PermissionWindow"});
    segmentFolders.push_back("Assets/GameData/GameHall/Texture/SegmentLoad");
    moreTexts = R"({"Key": "SegmentShare", "value": "My segment"}, {"Key": "OpenPhotoTips", "value": "Allow photos in settings"},
      {"Key": "PhotoPermissionTitle", "value": "Photos"}, {"Key": "PhotoPermissionExplain", "value": "To save your card"})";
    moreToasts = R"({"key": "SaveImageSuccess", "value": "Saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "SaveImageFail", "value": "Not saved", "toastEnum": 0, "showErrorCode": false},
      {"key": "InstallFacebook", "value": "Install Facebook", "toastEnum": 0, "showErrorCode": false},
      {"key": "InstallWhatsApp", "value": "Install WhatsApp", "toastEnum": 0, "showErrorCode": false})";
    // The permission window, as the device services register it in the running client.
    device::RegisterDeviceWindows();
    SegmentScreenTest::SetUp();
    if (HasFatalFailure()) return;
    platform::AndroidBridge::installedPackages = {ShareDefine::FacebookPackage, ShareDefine::WhatsAppPackage};
    face = halltest::ServeFace(peer->service, "/faces/1001.png", kFace);
    UIEventControl::EventHandler h([this](const std::any& a) {
      marquee.push_back(std::any_cast<bool>(a));
      capturesAtMarquee.push_back(Captures().size());
    });
    UIEventControl::AddListener(UIEventEnum::CloseMarquee, h);
    marqueeHandler_ = h;
  }
  void TearDown() override {
    UIEventControl::RemoveListener(UIEventEnum::CloseMarquee, marqueeHandler_);
    SegmentScreenTest::TearDown();
  }

  // The own entry of the segment ranking, as the service sends it, with a face it serves.
  json Own(int tier, int stars, int ranking = 12) const {
    json r = Row(ranking, kUserId, "Tester", 4200, tier, stars);
    r["headImg"] = face;
    r["ornamentID"] = 2401;
    return r;
  }
  static json Page(json self) {
    json p{{"hasNext", false}, {"sysTime", kNowMs}, {"settlementTime", kNowMs + 2 * kDayMs},
           {"nextSegmentBeginTime", kNowMs + 3 * kDayMs}, {"rankList", ranktest::RankTest::Rows(1, 6)}};
    if (!self.is_null()) p["userRank"] = std::move(self);
    return p;
  }
  SegmentWindow* segmentWindow() const {
    auto* w = UIManager::Instance().GetWindw<SegmentWindow>();
    return w && w->Visible ? w : nullptr;
  }
  SegmentShareWindow* card() const {
    auto* w = UIManager::Instance().GetWindw<SegmentShareWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // The hall's segment button with the page `self` answers, then the window's share button.
  SegmentShareWindow* OpenCard(json self) {
    const size_t before = Requests(RankServer::kSegmentListPath);
    ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(std::move(self))));
    Click(hall()->dataComponent()->SegmentButton.Get());
    if (!Answered(RankServer::kSegmentListPath, before + 1)) return nullptr;
    Frame();
    SegmentWindow* w = segmentWindow();
    if (!w) return nullptr;
    Click(w->dataComponent()->ShareButton.Get());
    Run(0.5f);  // the pop-up's scale-in
    return card();
  }
  // Closes the card and the segment window with their close buttons; the summary the closing
  // asks for is answered and then replaced by the test's running season again.
  void CloseAll() {
    if (SegmentShareWindow* c = card()) Click(c->dataComponent()->CloseButton.Get());
    const size_t asked = Requests(Game::Hall::HallMsgMgr::kSegmentHomePath);
    if (SegmentWindow* w = segmentWindow()) Click(w->dataComponent()->CloseButton.Get());
    EXPECT_TRUE(Answered(Game::Hall::HallMsgMgr::kSegmentHomePath, asked + 1));
    Frame();
    Summary();
  }
  std::vector<platform::JavaCall> ShareCalls() const {
    std::vector<platform::JavaCall> out;
    for (const auto& c : platform::AndroidBridge::Calls())
      if (c.method == "NativeSystemShareImage") out.push_back(c);
    return out;
  }
  static std::string Arg(const platform::JavaCall& c, size_t i) {
    const std::string* text = i < c.args.size() ? std::get_if<std::string>(&c.args[i]) : nullptr;
    return text ? *text : "<none>";
  }
  // Waits until every request sent so far is answered.
  bool Quiet() { return Until([] { return testsupport::NoRequestInFlight(); }); }

  std::string face;
  std::vector<bool> marquee;
  // How many captured cards existed at each marquee event.
  std::vector<size_t> capturesAtMarquee;

 private:
  UIEventControl::EventHandler marqueeHandler_;
};

// The card from the own entry: tier name picture, place, stars only for a legend with stars,
// emblem, head and frame of the entry; without an entry the placeholder head, frame 0 and no
// rank, tier or stars, but still the name and id. Each case opens both windows again.
TEST_F(SegmentShareTest, TheCardShowsTheOwnEntryOrThePlaceholder) {
  Summary();
  struct Case {
    const char* what;
    json self;
    bool stars;
    engine::Color32 tierColour;
  };
  const Case cases[] = {{"legend with stars", Own(6, 3), true, kLegend},
                        {"diamond with stars", Own(5, 3, 40), false, kDiamond},
                        {"legend without stars", Own(6, 0), false, kLegend},
                        {"no entry", nullptr, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SegmentShareWindow* w = OpenCard(c.self);
    ASSERT_NE(w, nullptr);
    SegmentShareWindowDataComponent* d = w->dataComponent();
    const bool ranked = !c.self.is_null();
    EXPECT_EQ(w->hasRank(), ranked);
    EXPECT_EQ(Active(d->IconTxtImage->gameObject()), ranked);
    EXPECT_EQ(Active(d->RankBgObj.Get()), ranked);
    EXPECT_EQ(Active(d->StartBgObj.Get()), c.stars);
    EXPECT_EQ(TextOf(d->NameTextPro.Get()), "Tester\nID:201001");
    HeadCtrl* head = HeadCtrl::Of(d->HeadHeadCtrl.Get());
    HeadFrameCtrl* frame = HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get());
    Game::Hall::SetSegmentIcon* icon = d->RootSetSegmentIcon.Get();
    auto shot = testsupport::Screenshot(std::string("segment_share_") + (ranked ? "rank_" : "none_") +
                                        std::to_string(&c - cases));
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(testsupport::DrawsText(d->NameTextPro.Get(), "Tester\nID:201001", testsupport::Ink::DarkerThan(120)));
    if (ranked) {
      const int tier = c.self["rankNo"];
      EXPECT_EQ(TextOf(d->RankNumTextPro.Get()), "No." + std::to_string(c.self["ranking"].get<int>()));
      EXPECT_EQ(SpriteOf(d->IconTxtImage.Get()), "Segment_" + std::to_string(tier));
      ASSERT_NE(icon->iconObject.Get(), nullptr);
      EXPECT_EQ(icon->iconObject->name(), "Segment_" + std::to_string(tier) + "(Clone)");
      EXPECT_EQ(head->headUrl(), face);
      EXPECT_TRUE(Until([&] { return halltest::ShowsFace(head->headImage(), kFace); }));
      EXPECT_EQ(frame->frameId(), 2401);
      // The tier name picture (left of its letters) and the emblem in the tier's colour.
      EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, d->IconTxtImage.Get(), 0.04f, 0.5f), c.tierColour))
          << int(shoptest::PixelOf(*shot, d->IconTxtImage.Get(), 0.04f, 0.5f).r);
      EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, icon->iconObject->GetComponent<engine::Image>(), 0.5f, 0.5f),
                                       c.tierColour));
      EXPECT_TRUE(testsupport::DrawsText(d->RankNumTextPro.Get(), TextOf(d->RankNumTextPro.Get()),
                                         testsupport::Ink::LighterThan(160)));
      if (c.stars) {
        EXPECT_EQ(TextOf(d->StartNumTextPro.Get()), "3");
        EXPECT_TRUE(testsupport::DrawsText(d->StartNumTextPro.Get(), "3", testsupport::Ink::DarkerThan(120)));
      }
    } else {
      EXPECT_EQ(head->headUrl(), SegmentShareWindow::kNoRankHead);
      EXPECT_EQ(head->dynamicId(), 0);
      // Frame 0: the frame control's default frame.
      EXPECT_EQ(frame->frameId(), 2100);
      EXPECT_EQ(icon->iconObject.Get(), nullptr);
    }
    // Closing releases the emblem.
    CloseAll();
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(icon->iconObject.Get(), nullptr);
  }
}

// While the card shows, every segment list answer fills it again; once hidden it listens no more.
TEST_F(SegmentShareTest, TheCardFollowsTheSegmentListsWhileItShows) {
  Summary();
  SegmentShareWindow* w = OpenCard(Own(6, 3));
  ASSERT_NE(w, nullptr);
  auto* data = World::GetExitsDataCtrl<Game::Hall::SegmentDataMgr>();
  auto ask = [&](json self) {
    const size_t before = Requests(RankServer::kSegmentListPath);
    ranks->Queue(RankServer::kSegmentListPath, RankServer::Envelope(Page(std::move(self))));
    data->ResetPaging();
    data->SegmentListRequest(data->Page(), data->PageSize());
    return Answered(RankServer::kSegmentListPath, before + 1) && (Frame(), true);
  };
  ASSERT_TRUE(ask(Own(5, 0, 7)));
  EXPECT_EQ(TextOf(w->dataComponent()->RankNumTextPro.Get()), "No.7");
  EXPECT_EQ(SpriteOf(w->dataComponent()->IconTxtImage.Get()), "Segment_5");
  EXPECT_FALSE(Active(w->dataComponent()->StartBgObj.Get()));
  Click(w->dataComponent()->CloseButton.Get());
  ASSERT_EQ(card(), nullptr);
  ASSERT_TRUE(ask(Own(2, 0, 99)));
  EXPECT_EQ(TextOf(w->dataComponent()->RankNumTextPro.Get()), "No.7");
  EXPECT_EQ(w->dataComponent()->RootSetSegmentIcon->iconObject.Get(), nullptr);
}

// The QR code is chosen when the card is made: Indonesian for language 2 and for none chosen
// yet (0), English for 1. The running client always has a language once its table is loaded,
// so 0 is read through the rule alone.
TEST_F(SegmentShareTest, TheQrCodeFollowsTheLanguageTheCardIsMadeIn) {
  for (const auto& [language, card] : std::vector<std::pair<LanguageType, int>>{
           {LanguageType::None, 2}, {LanguageType::English, 1}, {LanguageType::Indonesia, 2}, {LanguageType::Chinese, 3}})
    EXPECT_EQ(SegmentShareWindow::CardLanguage(language), card) << static_cast<int>(language);
  Summary();
  auto& lang = Trelm::UGUIPro::LocalizationManager::Instance();
  // India keeps English; the language cases need the other region.
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  struct Case {
    LanguageType language;
    engine::Color32 mark;
  };
  for (const Case& c : {Case{LanguageType::Indonesia, kQrIndonesian}, Case{LanguageType::English, kQrEnglish}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    lang.SetLanguage(c.language);
    UIManager::Instance().DestroyWindow<SegmentShareWindow>();
    SegmentShareWindow* w = OpenCard(Own(6, 3));
    ASSERT_NE(w, nullptr);
    const bool indonesian = c.language == LanguageType::Indonesia;
    EXPECT_EQ(w->language(), static_cast<int>(c.language));
    SegmentShareWindowDataComponent* d = w->dataComponent();
    EXPECT_EQ(Active(d->QRCodeObj.Get()), indonesian);
    EXPECT_EQ(Active(d->QRCodeEngObj.Get()), !indonesian);
    engine::GameObject* shown = indonesian ? d->QRCodeObj.Get() : d->QRCodeEngObj.Get();
    auto shot = testsupport::Screenshot(std::string("segment_share_qr_") + (indonesian ? "in" : "en"));
    ASSERT_NE(shot, nullptr);
    // The corner mark of the code, at its left edge.
    EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, shown->GetComponent<engine::Image>(), 0.03f, 0.03f), c.mark));
    CloseAll();
  }
  AppConfig::Instance().AppRegion = AppRegion::India;
  lang.SetLanguage(LanguageType::English);
}

// Every button hides the marquee, captures the card's picture element into a file named by the
// local time in milliseconds, shows the marquee again, and only then saves or shares that file.
TEST_F(SegmentShareTest, EachButtonCapturesTheCardBetweenTheMarqueesHideAndShow) {
  Summary();
  SegmentShareWindow* w = OpenCard(Own(6, 3));
  ASSERT_NE(w, nullptr);
  SegmentShareWindowDataComponent* d = w->dataComponent();
  Frame();
  const engine::RectInt area = testsupport::ScreenRectOf(d->BaseMapImage.Get());
  struct Case {
    engine::Button* button;
    int report;
    const char* package;  // null: saved to the gallery
    const char* activity;
  };
  const Case cases[] = {
      {d->DownButton.Get(), SegmentShareWindow::kReportSave, nullptr, nullptr},
      {d->FaceBookButton.Get(), SegmentShareWindow::kReportFacebook, ShareDefine::FacebookPackage,
       ShareDefine::FacebookShareTarget},
      {d->WhatsappButton.Get(), SegmentShareWindow::kReportWhatsApp, ShareDefine::WhatsAppPackage,
       ShareDefine::WhatsAppShareTarget},
      {d->ShareButton.Get(), SegmentShareWindow::kReportSystemShare, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    marquee.clear();
    capturesAtMarquee.clear();
    platform::AndroidBridge::ClearCalls();
    platform::MediaGallery::calls.clear();
    // The screen as the player sees it (the toast of an earlier case gone).
    Run(4.0f);
    auto screen = testsupport::Screenshot("segment_share_card");
    ASSERT_NE(screen, nullptr);
    const std::set<std::string> before = Captures();
    const int64_t from = TimeHelper::GetLocalTimestampMs();
    Click(c.button);
    Frames(2);
    const int64_t to = TimeHelper::GetLocalTimestampMs();
    // Hidden with nothing captured yet, shown again once the file is there.
    ASSERT_EQ(marquee, (std::vector<bool>{true, false}));
    EXPECT_EQ(capturesAtMarquee, (std::vector<size_t>{before.size(), before.size() + 1}));
    std::vector<std::string> made;
    for (const auto& p : Captures())
      if (!before.count(p)) made.push_back(p);
    ASSERT_EQ(made.size(), 1u);
    const fs::path file(made[0]);
    EXPECT_EQ(file.parent_path(), fs::path(engine::Application::persistentDataPath));
    const int64_t stamp = std::stoll(file.stem().string());
    EXPECT_GE(stamp, from);
    EXPECT_LE(stamp, to);
    // The file is the card's rectangle of the screen, pixel for pixel.
    auto picture = engine::Texture2D::Decode("card", testsupport::ReadFileBytes(file));
    ASSERT_NE(picture, nullptr);
    ASSERT_NEAR(picture->width(), area.width, 1);
    ASSERT_NEAR(picture->height(), area.height, 1);
    int differ = 0;
    for (int y = 2; y < picture->height() - 2; y += 7)
      for (int x = 2; x < picture->width() - 2; x += 7)
        differ += shoptest::NearColour(picture->GetPixel32(x, y), screen->GetPixel32(area.x + x, area.y + y), 6) ? 0 : 1;
    EXPECT_EQ(differ, 0);
    if (!c.package) {
      ASSERT_EQ(platform::MediaGallery::calls.size(), 1u);
      EXPECT_NE(platform::MediaGallery::calls[0].find("SaveImageFile(" + file.string()), std::string::npos);
      EXPECT_TRUE(Until([&] { return log.Contains("Tost key:SaveImageSuccess"); }));
    } else {
      const auto shares = ShareCalls();
      ASSERT_EQ(shares.size(), 1u);
      EXPECT_EQ(Arg(shares[0], 0), file.string());
      EXPECT_EQ(Arg(shares[0], 1), c.package);
      EXPECT_EQ(Arg(shares[0], 2), c.activity);
      EXPECT_EQ(Arg(shares[0], 3), "My segment");
      EXPECT_TRUE(platform::MediaGallery::calls.empty());
    }
    EXPECT_TRUE(Until([&] { return !Report(c.report).is_null(); }));
    log.Clear();
  }
}

// Saving asks the device for both storage permissions: granted saves with its toast; refused for
// good offers the settings page; otherwise the explanation window asks for them, and nothing is
// saved in that pass. Once granted, the next tap saves.
TEST_F(SegmentShareTest, SavingFollowsThePermissionState) {
  Summary();
  SegmentShareWindow* w = OpenCard(Own(6, 3));
  ASSERT_NE(w, nullptr);
  enum class Then { Saved, SettingsDialog, PermissionWindow };
  struct Case {
    const char* what;
    bool granted;
    int forbid;  // "UserPhotoForbid"; -1: never written
    Then then;
  };
  const Case cases[] = {{"never asked", false, -1, Then::PermissionWindow},
                        {"refused once", false, 0, Then::PermissionWindow},
                        {"refused for good", false, 1, Then::SettingsDialog},
                        {"granted", true, 1, Then::Saved}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.granted)
      platform::AndroidBridge::script.checkPermissionAnswer.reset();
    else
      platform::AndroidBridge::script.checkPermissionAnswer = -1;
    if (c.forbid < 0)
      engine::PlayerPrefs::DeleteKey("UserPhotoForbid");
    else
      engine::PlayerPrefs::SetInt("UserPhotoForbid", c.forbid);
    platform::MediaGallery::calls.clear();
    platform::AndroidBridge::ClearCalls();
    log.Clear();
    Click(w->dataComponent()->DownButton.Get());
    Frames(3);
    EXPECT_EQ(!platform::MediaGallery::calls.empty(), c.then == Then::Saved);
    EXPECT_EQ(log.Contains("Tost key:SaveImageSuccess"), c.then == Then::Saved);
    auto* select = UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
    auto* permission = UIManager::Instance().GetWindw<PermissionWindow>();
    const bool selectShown = select && select->Visible, permissionShown = permission && permission->Visible;
    EXPECT_EQ(selectShown, c.then == Then::SettingsDialog);
    EXPECT_EQ(permissionShown, c.then == Then::PermissionWindow);
    if (selectShown) {
      EXPECT_EQ(TextOf(select->dataComponent()->ConentTextPro.Get()), "Allow photos in settings");
      Click(select->dataComponent()->SureButton.Get());
      bool settings = false;
      for (const auto& call : platform::AndroidBridge::CallTexts()) settings |= call.find("gotoSetView") != std::string::npos;
      EXPECT_TRUE(settings);
    }
    if (permissionShown) {
      EXPECT_TRUE(permission->dataComponent()->WriteObj->activeSelf());
      EXPECT_TRUE(permission->dataComponent()->ReadObj->activeSelf());
      EXPECT_FALSE(permission->dataComponent()->VideoObj->activeSelf());
      EXPECT_EQ(TextOf(permission->dataComponent()->nameTextPro.Get()), "Photos");
      Click(permission->dataComponent()->AcceptButton.Get());
      bool asked = false;
      for (const auto& call : platform::AndroidBridge::CallTexts()) asked |= call.find("RequestPermission") != std::string::npos;
      EXPECT_TRUE(asked);
      if (permission->Visible) UIManager::Instance().HideWindow(permission);
    }
    Frame();
  }
}

// The share result: 1 (the app is missing) shows its install toast and reports nothing; 2 (the
// share starts) reports the target's event.
TEST_F(SegmentShareTest, ShareResultsShowTheInstallToastOrReport) {
  Summary();
  SegmentShareWindow* w = OpenCard(Own(6, 3));
  ASSERT_NE(w, nullptr);
  SegmentShareWindowDataComponent* d = w->dataComponent();
  struct Case {
    engine::Button* button;
    bool installed;
    const char* toast;  // null: none
    int report;
  };
  // The missing cases come first: their report must not be there yet.
  const Case cases[] = {
      {d->FaceBookButton.Get(), false, "InstallFacebook", SegmentShareWindow::kReportFacebook},
      {d->WhatsappButton.Get(), false, "InstallWhatsApp", SegmentShareWindow::kReportWhatsApp},
      {d->FaceBookButton.Get(), true, nullptr, SegmentShareWindow::kReportFacebook},
      {d->WhatsappButton.Get(), true, nullptr, SegmentShareWindow::kReportWhatsApp},
      {d->ShareButton.Get(), false, nullptr, SegmentShareWindow::kReportSystemShare},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.report) + (c.installed ? " installed" : " missing"));
    platform::AndroidBridge::installedPackages.clear();
    if (c.installed)
      platform::AndroidBridge::installedPackages = {ShareDefine::FacebookPackage, ShareDefine::WhatsAppPackage};
    platform::AndroidBridge::ClearCalls();
    log.Clear();
    Click(c.button);
    Frames(2);
    EXPECT_EQ(log.Contains("Tost key:"), c.toast != nullptr);
    if (c.toast) {
      EXPECT_TRUE(log.Contains(std::string("Tost key:") + c.toast));
      EXPECT_TRUE(ShareCalls().empty());
      ASSERT_TRUE(Quiet());
      EXPECT_TRUE(Report(c.report).is_null());
    } else {
      EXPECT_EQ(ShareCalls().size(), 1u);
      EXPECT_TRUE(Until([&] { return !Report(c.report).is_null(); }));
    }
  }
}

// A capture that fails (the card off the screen, or no picture element at all) neither saves
// nor shares, and the marquee comes back.
TEST_F(SegmentShareTest, AFailedCaptureNeitherSavesNorShares) {
  Summary();
  SegmentShareWindow* w = OpenCard(Own(6, 3));
  ASSERT_NE(w, nullptr);
  SegmentShareWindowDataComponent* d = w->dataComponent();
  auto* area = dynamic_cast<engine::RectTransform*>(d->BaseMapImage->transform());
  ASSERT_NE(area, nullptr);
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* line;
  };
  const Case cases[] = {
      {"off the screen", [&] { area->SetAnchoredPosition(engine::Vector2(100000.0f, 100000.0f)); },
       "lies outside the screen"},
      {"no picture element", [&] { engine::Object::DestroyImmediate(d->BaseMapImage.Get()); },
       "no picture element to capture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    for (engine::Button* b : {d->DownButton.Get(), d->FaceBookButton.Get(), d->WhatsappButton.Get(), d->ShareButton.Get()}) {
      marquee.clear();
      platform::AndroidBridge::ClearCalls();
      platform::MediaGallery::calls.clear();
      log.Clear();
      const std::set<std::string> before = Captures();
      Click(b);
      Frames(2);
      EXPECT_EQ(marquee, (std::vector<bool>{true, false}));
      EXPECT_EQ(Captures(), before);
      EXPECT_TRUE(ShareCalls().empty());
      EXPECT_TRUE(platform::MediaGallery::calls.empty());
      EXPECT_EQ(UIManager::Instance().GetWindw<PermissionWindow>(), nullptr);
      EXPECT_EQ(log.Count(engine::LogType::Error, c.line), 1u);
    }
  }
}

}  // namespace
}  // namespace segmenttest
