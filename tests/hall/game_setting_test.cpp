// The settings window in the signed-in hall: the switches and their reports, the language
// (Indonesia region only), deletion and its cooling time, logout and its outcome; on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "account/account_security_types.h"
#include "account/delete_account_window.h"
#include "account/privacy_and_service_window.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "device/music_manager.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"
#include "hall/cus_ser_window.h"
#include "hall/feedback_fixture.h"
#include "hall/game_setting_logic_ctrl.h"
#include "hall/game_setting_window.h"
#include "hall/hall_hooks.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_hooks.h"
#include "ui/input/d_button.h"

namespace halltest {
namespace {

using namespace Game::Hall;
using Trelm::UIFramwork::UIManager;
using Trelm::UGUIPro::LocalizationManager;

// Opens the real settings window over the hall set-up inherited from FeedbackTest and drives its
// controls by invoking their handlers. Results are read back from four places: the report bodies
// posted, the saved preferences, the recorded hook calls and the window's own components.
class GameSettingTest : public FeedbackTest {
 protected:
  void SetUp() override {
    // The window list and the extra texts and toasts are filled in before the base SetUp runs.
    // Later expectations such as "English", "Bahasa" and "Wait until ..." rest on these entries,
    // so a changed value here needs the same change in the tests.
    CopyWindows({"GameSettingWindow", "CusSerWindow", "PrivacyAndServiceWindow", "DeleteAccountWindow"});
    moreTexts = R"({"Key": "IndonesiaKey", "value": "Bahasa"}, {"Key": "EnglishKey", "value": "English"})";
    moreToasts = R"({"key": "AccountCooling", "value": "Wait until {0}", "toastEnum": 0, "showErrorCode": false})";
    FeedbackTest::SetUp();
    // The hooks write into this fixture through a captured pointer, so they are valid only while
    // the test object lives. The sound hook keeps just the path; its other two arguments are
    // ignored.
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
    HallHooks::markActivityLoggedOut = [this] { calls.push_back("markActivityLoggedOut"); };
    HallHooks::openSocialMail = [this] { calls.push_back("openSocialMail"); };
    // Zero is the "on" value for both switches. Setting it here gives each test the same start,
    // whatever an earlier test saved; a test that wants a switch off stores 1 before calling Open.
    engine::PlayerPrefs::SetInt(MusicManager::MusicTag, 0);
    engine::PlayerPrefs::SetInt(MusicManager::SoundTag, 0);
    WorldManager::RestSetWorld(WorldEnum::HallWorld);
  }
  // Runs one frame after the pop-up, so callers see the window after its first update. The 0.3 s
  // in which the switches stay silent is not waited for.
  GameSettingWindow* Open() {
    auto* w = UIManager::Instance().PopUpWindow<GameSettingWindow>();
    Frame();
    return w;
  }
  // Counts the posted bodies whose eventId equals id by adding each comparison as 0 or 1. A body
  // without an eventId reads as 0, so this must not be asked about id 0.
  size_t ReportsOf(int id) const {
    size_t n = 0;
    for (const auto& b : Bodies(HallMsgMgr::kBuryingPointPath)) n += b.value("eventId", 0) == id;
    return n;
  }
  // Waits until at least count reports with this id have been posted. The count is a running total
  // and not the number since the last call, so a second switch of the same control has to ask for
  // 2.
  bool Reported(int id, size_t count = 1) {
    return Until([&] { return ReportsOf(id) >= count; });
  }
  std::vector<std::string> sounds;
};

TEST_F(GameSettingTest, ShowingSetsTheSwitchesSilentlyAndSwitchingReportsAndSaves) {
  // Saves the sound as off while the music stays on from SetUp, so the two switches must show
  // opposite positions and a mix-up of their keys would be noticed.
  engine::PlayerPrefs::SetInt(MusicManager::SoundTag, 1);
  GameSettingWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->BGMDToggle->isOn());
  EXPECT_FALSE(d->SoundEffectDToggle->isOn());
  EXPECT_EQ(d->textVersionText->text(), "V" + AppConfig::Instance().appVersion);
  // A click in the first 0.3 s makes no sound.
  d->SoundEffectDToggle->SetIsOn(true);
  // Going on and off again brings the switch back to its saved position. Both changes still post a
  // report, which counts further down.
  d->SoundEffectDToggle->SetIsOn(false);
  EXPECT_TRUE(sounds.empty());
  // Just past the 0.3 s limit; from here on switching off makes a click.
  Run(0.31f);
  EXPECT_TRUE(w->ready());

  d->BGMDToggle->SetIsOn(false);
  ASSERT_TRUE(Reported(GameSettingWindow::kSetMusicClick));
  // The report carries the saved value, not the position of the switch: off stores 1 and sends
  // "1", on stores 0 and sends "0".
  EXPECT_EQ(Report(GameSettingWindow::kSetMusicClick)["ext"], (nlohmann::json{{"isOpen", "1"}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MusicTag, -1), 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"Assets/GameData/Sounds/click"});
  // The switch's own image is opaque when off and fully transparent when on.
  EXPECT_EQ(d->BGMDToggle->targetGraphic->color().a, 1.0f);
  d->BGMDToggle->SetIsOn(true);
  ASSERT_TRUE(Reported(GameSettingWindow::kSetMusicClick, 2));
  // The first report said "1", so this also relies on Report giving the newest body with that id.
  EXPECT_EQ(Report(GameSettingWindow::kSetMusicClick)["ext"], (nlohmann::json{{"isOpen", "0"}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::MusicTag, -1), 0);
  EXPECT_EQ(d->BGMDToggle->targetGraphic->color().a, 0.0f);
  EXPECT_EQ(sounds.size(), 1u);  // switching on makes no click

  d->SoundEffectDToggle->SetIsOn(true);
  // Three, because the two changes made in the silent first 0.3 s were reported as well; only
  // their sound was held back.
  ASSERT_TRUE(Reported(GameSettingWindow::kSetSoundClick, 3));
  EXPECT_EQ(Report(GameSettingWindow::kSetSoundClick)["ext"], (nlohmann::json{{"isOpen", "0"}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicManager::SoundTag, -1), 0);
}

TEST_F(GameSettingTest, TheLanguageIsOfferedOnlyInTheIndonesiaRegion) {
  GameSettingWindow* w = Open();
  auto* d = w->dataComponent();
  EXPECT_FALSE(d->LanguageAllowObj->activeSelf());
  EXPECT_FALSE(d->LanguageButton->enabled());
  EXPECT_FLOAT_EQ(d->LanguageText->rectTransform()->localPosition().x, GameSettingWindow::kLanguageTextX);
  // Calls the handler directly, past the disabled button, to show that the handler itself refuses
  // to open the language panel outside the region.
  w->OnLanguageButtonClick();
  EXPECT_FALSE(d->SetLanguageObj->activeSelf());
  // The region is read when the window is shown, so it is hidden here and opened again after the
  // change.
  w->Hide();
  Frame();

  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
  // d still points at the components of the first opening. The checks below therefore need the
  // manager to hand back the same window object after Hide.
  w = Open();
  EXPECT_TRUE(d->LanguageAllowObj->activeSelf());
  EXPECT_TRUE(d->LanguageButton->enabled());
  EXPECT_FLOAT_EQ(d->LanguageText->rectTransform()->localPosition().x, GameSettingWindow::kLanguageTextXIndonesia);
  EXPECT_FLOAT_EQ(d->LanguageText->rectTransform()->localPosition().y, GameSettingWindow::kLanguageTextY);
  EXPECT_EQ(d->LanguageText->text(), "English");
  d->LanguageButton->onClick.Invoke();
  EXPECT_TRUE(d->SetLanguageObj->activeSelf());
  // The panel opens with the current language already chosen, so picking Indonesian below is a
  // real change of the switch.
  EXPECT_TRUE(d->EnglishDToggle->isOn());
  // The hall window sends its own language when it opens; the choice adds one more.
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, KorvelDomino::Dictionary::PlayerSet) > 0; }));
  // Taken only after the hall window's own message has arrived. Counted earlier, that message
  // could come in later and pass for the one sent by the choice.
  const size_t before = FramesOf(kHallMsg, KorvelDomino::Dictionary::PlayerSet);
  d->IndonesianDToggle->SetIsOn(true);
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, KorvelDomino::Dictionary::PlayerSet) > before; }));
  const auto sent = Sent<KorvelDomino::Hall::PlayerInfoSetRequest>(kHallMsg, KorvelDomino::Dictionary::PlayerSet);
  // Exactly one more message: turning the English switch off as a result of the choice must not
  // send its own.
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back().op(), KorvelDomino::Hall::SetLanguage);
  EXPECT_EQ(sent.back().language(), 2);
  EXPECT_EQ(LocalizationManager::Instance().CurrentLanguage(), LanguageType::Indonesia);
  EXPECT_EQ(d->LanguageText->text(), "Bahasa");
  d->CloseLanguageButton->onClick.Invoke();
  EXPECT_FALSE(d->SetLanguageObj->activeSelf());
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
}

// Tries 14 and 16 days, one on each side of the limit. The server clock is fixed first, so the
// result does not depend on the machine's date.
TEST_F(GameSettingTest, DeletionWaitsFifteenDaysAfterTheLastActivation) {
  // One day in milliseconds: 24 x 60 x 60 x 1000 = 86,400,000, the unit of the server time and of
  // lastActiveTime.
  constexpr int64_t kDay = 86'400'000;
  const int64_t now = 1'790'000'000'000;
  TimeHelper::SetServerTime(now);
  LoginDataModel account;
  account.id = kAccountId;
  account.token = kAccessToken;
  account.loginType = 1;
  account.deviceId = AppConfig::Instance().DeviceId;
  account.lastActiveTime = now - 14 * kDay;
  user()->SetAccountData(account);
  GameSettingWindow* w = Open();
  w->dataComponent()->DeleteAccountBtnButton->onClick.Invoke();
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(),
            "Wait until " + TimeHelper::FormatTimestamp(now - 14 * kDay, false, "dd/MM/yyyy"));
  // A refused deletion shows only the toast; the window is not opened behind it.
  EXPECT_EQ(UIManager::Instance().GetWindw("DeleteAccountWindow"), nullptr);

  account.lastActiveTime = now - 16 * kDay;
  user()->SetAccountData(account);
  // The settings window was not reopened in between, so the waiting time is worked out at each
  // click from the account data of that moment.
  w->dataComponent()->DeleteAccountBtnButton->onClick.Invoke();
  EXPECT_THAT(VisibleNames(), ::testing::Contains("DeleteAccountWindow"));
  ASSERT_TRUE(Reported(GameSettingWindow::kDeleteAccountExposure));
  const auto r = Report(GameSettingWindow::kDeleteAccountExposure);
  EXPECT_EQ(r["eventType"], 3);
  EXPECT_EQ(r["ext"], (nlohmann::json{{"deviceid", AppConfig::Instance().DeviceId}}));
}

// A visit that got as far as the summary page with a mobile proof, then was cancelled: the next
// opening from the settings starts again at the agreement with no proof kind.
TEST_F(GameSettingTest, TheDeletionWindowAlwaysOpensOnItsAgreementWithoutAProof) {
  const char* pages[] = {"AgreementRootTrans", "DeleteResonRootTrans", "DeleteTipsRootTrans", "DeleteSureRootTrans"};
  // Returns every page that is shown, not just the first. Comparing the result with a list of one
  // name therefore also proves that the other three pages are hidden.
  auto shownPages = [&](DeleteAccountWindow* del) {
    std::vector<std::string> out;
    for (const char* p : pages)
      if (del->dataComponent()->Shown(p)) out.push_back(p);
    return out;
  };
  GameSettingWindow* w = Open();
  w->dataComponent()->DeleteAccountBtnButton->onClick.Invoke();
  Frame();
  auto* del = UIManager::Instance().GetWindw<DeleteAccountWindow>();
  ASSERT_NE(del, nullptr);
  ASSERT_NE(del->dataComponent(), nullptr);
  EXPECT_EQ(shownPages(del), std::vector<std::string>{"AgreementRootTrans"});
  EXPECT_EQ(del->verifyType(), static_cast<int>(VerifyType::None));

  // Jumps straight to the summary page with a proof kind, without walking through the pages before
  // it. This leaves both the page and the proof kind in a state that the next opening has to
  // clear.
  account::OpenDeletionTips(static_cast<int>(VerifyType::Mobile));
  Frame();
  EXPECT_EQ(shownPages(del), std::vector<std::string>{"DeleteTipsRootTrans"});
  EXPECT_EQ(del->verifyType(), static_cast<int>(VerifyType::Mobile));
  del->dataComponent()->Button("TipsCancelButton")->onClick.Invoke();
  Frame();
  ASSERT_EQ(UIManager::Instance().GetWindw<DeleteAccountWindow>(), nullptr);

  w->dataComponent()->DeleteAccountBtnButton->onClick.Invoke();
  Frame();
  // The same object comes back after the cancel, so its old state is still there unless opening
  // resets it. A freshly built window would make the next two checks pass without proving
  // anything.
  ASSERT_EQ(UIManager::Instance().GetWindw<DeleteAccountWindow>(), del);
  EXPECT_EQ(shownPages(del), std::vector<std::string>{"AgreementRootTrans"});
  EXPECT_EQ(del->verifyType(), static_cast<int>(VerifyType::None));
}

TEST_F(GameSettingTest, LogoutLocksItsButtonReportsAndReturnsToTheLoginWorld) {
  // Listening starts before the click so that the outcome event cannot be missed.
  Listen(UIEventEnum::LoginOutCallBack);
  GameSettingWindow* w = Open();
  auto* quit = w->dataComponent()->QuitBtnButton.Get();
  quit->onClick.Invoke();
  // Checked with no frame in between: the lock is set inside the click handler, which keeps a
  // quick second click from logging out twice.
  EXPECT_FALSE(quit->interactable());
  EXPECT_TRUE(Called("markActivityLoggedOut"));
  ASSERT_TRUE(Reported(GameSettingWindow::kLogoutClick));
  ASSERT_TRUE(Until([&] { return !Heard(UIEventEnum::LoginOutCallBack).empty(); }));
  // The event carries a list of numbers: 1 alone for success, or 2 followed by the error code, as
  // the next test shows.
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(Heard(UIEventEnum::LoginOutCallBack)[0]), std::vector<int32_t>{1});
  EXPECT_TRUE(WorldManager::IsLoginWorld());
  EXPECT_FALSE(log.Contains("登出失败"));
  Run(2.1f);
  // After 2.1 s the button is either usable again or gone along with the hall. The order of the
  // conditions matters: interactable is read only once the object is known to be alive.
  EXPECT_TRUE(quit == nullptr || !engine::Object::IsAlive(quit) || quit->interactable());
}

TEST_F(GameSettingTest, AFailedLogoutIsLoggedAndTheWindowStays) {
  Listen(UIEventEnum::LoginOutCallBack);
  Open();
  // Calls the controller's error callback directly instead of letting a server refuse. The event
  // is sent within the call, so the next line can read it without waiting.
  World::GetExitsLogicCtrl<GameSettingLogicCtrl>()->OnLoginOutErrorCallBack(3511);
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(Heard(UIEventEnum::LoginOutCallBack)[0]),
            (std::vector<int32_t>{2, 3511}));
  EXPECT_TRUE(log.Contains("登出失败"));
  EXPECT_THAT(VisibleNames(), ::testing::Contains("GameSettingWindow"));
  EXPECT_TRUE(WorldManager::IsHallWorld());
}

TEST_F(GameSettingTest, TheEntriesOpenTheirWindowsAndRequests) {
  GameSettingWindow* w = Open();
  auto* d = w->dataComponent();
  d->FeedbackBtnButton->onClick.Invoke();
  // The button is locked by its own click, before the request for the file address has been
  // answered.
  EXPECT_FALSE(d->FeedbackBtnButton->interactable());
  ASSERT_TRUE(Answered("/account/faq/fileUrl"));
  ASSERT_TRUE(Reported(GameSettingWindow::kSetFAQClick));
  d->CusSerBtnButton->onClick.Invoke();
  EXPECT_THAT(VisibleNames(), ::testing::Contains("CusSerWindow"));
  ASSERT_TRUE(Reported(GameSettingWindow::kCusSerClick));
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, KorvelDomino::Dictionary::FindCustomerService) > 0; }));
  d->PolicyBtnButton->onClick.Invoke();
  auto* privacy = UIManager::Instance().GetWindw<PrivacyAndServiceWindow>();
  ASSERT_NE(privacy, nullptr);
  // The window is reached through the policy button, so it has to open with the policy title
  // showing.
  EXPECT_TRUE(privacy->dataComponent()->titlePolicyObj->activeSelf());
  d->MaiilBtnButton->onClick.Invoke();
  EXPECT_TRUE(Called("openSocialMail"));
  // The settings window leaves the screen only with the next frame after the mail entry was used.
  Frame();
  EXPECT_THAT(VisibleNames(), ::testing::Not(::testing::Contains("GameSettingWindow")));
}

TEST_F(GameSettingTest, TheWindowOnScreen) {
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
  engine::PlayerPrefs::SetInt(MusicManager::SoundTag, 1);
  GameSettingWindow* w = Open();
  Run(0.6f);
  std::filesystem::create_directories("ui_screenshots");
  const std::string file = "ui_screenshots/game_setting_window.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file));
  using testsupport::DrawsText;
  using testsupport::Ink;
  auto* d = w->dataComponent();
  EXPECT_TRUE(DrawsText(d->textVersionText.Get(), "V" + AppConfig::Instance().appVersion, Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(d->LanguageText.Get(), "English", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(d->QuitBtnButton->GetComponentInChildren<engine::Text>(), "Log out", Ink::LighterThan(200)));
  // Music on: its own image is see-through and the green mark shows; sound off: the opaque
  // grey image without the mark.
  const auto greenMostly = [](const std::vector<engine::Color32>& px) {
    size_t green = 0;
    for (const auto& c : px) green += c.g > c.r + 60 && c.g > c.b + 60;
    return green * 2 > px.size();
  };
  const auto music = engine::ScreenCapture::ReadScreenPixels(testsupport::ScreenRectOf(d->BGMDToggle.Get()));
  const auto sound = engine::ScreenCapture::ReadScreenPixels(testsupport::ScreenRectOf(d->SoundEffectDToggle.Get()));
  ASSERT_FALSE(music.empty());
  // Without this, an empty read would pass the "not green" check and the pixel count below, 0
  // against 0.
  ASSERT_FALSE(sound.empty());
  EXPECT_TRUE(greenMostly(music));
  EXPECT_FALSE(greenMostly(sound));
  // Every pixel in the rectangle has to be dark, which shows that the grey image covers the switch
  // without a gap or a lighter mark.
  EXPECT_EQ(testsupport::CountInk(sound, Ink::DarkerThan(200)), static_cast<int>(sound.size()));
}

}  // namespace
}  // namespace halltest
