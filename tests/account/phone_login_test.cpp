// The phone login window, the country picker and the privacy/terms page, driven by injected
// pointer events over their real templates, with screenshots of the first two.
#include <gmock/gmock.h>

#include <filesystem>

#include "account/area_code_window.h"
#include "account/login_window.h"
#include "account/privacy_and_service_window.h"
#include "account/start_window.h"
#include "core/util/value_extensions.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "login_fixture.h"
#include "net/url_define.h"
#include "platform/web_view.h"

namespace {

using namespace accounttest;
using Game::Hall::LoginMsgMgr;
using testsupport::DrawsText;
using testsupport::Ink;

class PhoneLoginTest : public LoginTest {
 protected:
  PhoneLoginTest() {
    engine::Screen::width = 960;
    engine::Screen::height = 540;
  }
  ~PhoneLoginTest() override {
    engine::Screen::width = savedW_;
    engine::Screen::height = savedH_;
  }

  LoginWindow* OpenLogin() {
    auto* w = ui().PopUpWindow<LoginWindow>();
    EXPECT_NE(w, nullptr);
    Run(0.3f);
    return w;
  }
  LoginWindowDataComponent* D(LoginWindow* w) { return w->dataComponent(); }
  // Typing into an input as the keyboard does: focus, then characters.
  void Type(engine::InputField* f, const std::string& text) {
    f->ActivateInputField();
    f->ProcessTypedText(text);
  }
  void Backspace(engine::InputField* f) {
    f->ActivateInputField();
    f->ProcessBackspace();
  }
  std::vector<AreaCodeItem*> ShownRows(AreaCodeWindow* w) {
    std::vector<AreaCodeItem*> rows;
    engine::LoopListView2* list = w->dataComponent()->AreaCodeLoopList.Get();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      rows.push_back(list->GetShownItemByIndex(i)->gameObject()->GetComponent<AreaCodeItem>());
    return rows;
  }
  static std::string SpriteName(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : std::string();
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

 private:
  int savedW_ = engine::Screen::width, savedH_ = engine::Screen::height;
};

// ---- the phone login window ----

TEST_F(PhoneLoginTest, WithoutASavedChoiceTheToggleIsOnAndTheLastPhonesPasswordIsFilled) {
  logic->LocalAccountSave("0812001", "secret-1");
  engine::PlayerPrefs::SetString("LastInputPhone", "0812001");
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("IsSaveLoginPass"));
  LoginWindow* w = OpenLogin();
  EXPECT_TRUE(D(w)->SavePassToggle->isOn());
  EXPECT_EQ(engine::PlayerPrefs::GetString("IsSaveLoginPass"), "Yes") << "written again by the toggle";
  EXPECT_TRUE(HallWorldUser()->IsSavePass);
  EXPECT_EQ(D(w)->AccountInput->text(), "0812001");
  EXPECT_EQ(D(w)->PassInput->text(), "secret-1");
}

TEST_F(PhoneLoginTest, TypingARememberedPhoneFillsItsPasswordAChangedDigitClearsItAndHidingClearsIt) {
  logic->LocalAccountSave("0812001", "secret-1");
  logic->LocalAccountSave("0812002", "secret-2");
  LoginWindow* w = OpenLogin();
  engine::InputField* account = D(w)->AccountInput.Get();
  engine::InputField* pass = D(w)->PassInput.Get();
  EXPECT_EQ(pass->text(), "");
  Type(account, "0812002");
  EXPECT_EQ(pass->text(), "secret-2");
  Backspace(account);
  EXPECT_EQ(pass->text(), "") << "0812 00 is no remembered phone";
  Type(account, "1");
  EXPECT_EQ(pass->text(), "secret-1");
  ui().HideWindow(w);
  EXPECT_EQ(pass->text(), "") << "hiding clears even a remembered password";

  // With the toggle off nothing is filled.
  ui().PopUpWindow<LoginWindow>();
  Run(0.3f);
  Click(D(w)->SavePassToggle.Get());
  EXPECT_EQ(engine::PlayerPrefs::GetString("IsSaveLoginPass"), "No");
  EXPECT_FALSE(HallWorldUser()->IsSavePass);
  account->SetText("");
  Type(account, "0812002");
  EXPECT_EQ(pass->text(), "");
}

TEST_F(PhoneLoginTest, TheLoginButtonsToastsAndAClickThatSignsIn) {
  LoginWindow* w = OpenLogin();
  struct Case {
    std::string phone, pass;
    int privacy;
    std::string toast;
  } cases[] = {{"", "pw", 1, "Phone missing"}, {"0812", "", 1, "Password missing"}, {"0812", "pw", 0, "Agree first"}};
  for (const auto& c : cases) {
    engine::PlayerPrefs::SetInt("privacyState", c.privacy);
    D(w)->AccountInput->SetText(c.phone);
    D(w)->PassInput->SetText(c.pass);
    Click(D(w)->LoginButton.Get());
    EXPECT_EQ(ToastText(), c.toast) << c.phone << "/" << c.pass;
  }
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(peer->service.HttpRequests().empty());

  engine::PlayerPrefs::SetInt("privacyState", 1);
  D(w)->AccountInput->SetText("0812555");
  D(w)->PassInput->SetText("pw-555");
  Click(D(w)->LoginButton.Get());
  ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
  EXPECT_EQ(LoginRequests(LoginMsgMgr::kMobileLoginPath).at(0).body["mobile"], "812555");
}

TEST_F(PhoneLoginTest, TheFormsOtherButtons) {
  std::vector<int> signUps;
  account::AccountContext::openSignUp = [&](int mode) { signUps.push_back(mode); };
  LoginWindow* w = OpenLogin();
  Click(D(w)->ForgetButton.Get());
  Click(D(w)->SignupButton.Get());
  EXPECT_THAT(signUps, ::testing::ElementsAre(2, 1));
  Click(D(w)->ChangeLoginButton.Get());
  EXPECT_THAT(signUps, ::testing::ElementsAre(2, 1, 1));
  EXPECT_FALSE(w->Visible) << "the SMS login replaces this window";
  ui().PopUpWindow<LoginWindow>();
  Run(0.3f);
  Click(D(w)->LoginCloseButton.Get());
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(feedBackShows, 1);
  ui().PopUpWindow<LoginWindow>();
  Run(0.3f);
  Click(D(w)->CountryButton.Get());
  EXPECT_NE(ui().GetWindw<AreaCodeWindow>(), nullptr);
}

TEST_F(PhoneLoginTest, TheStartScreensPhoneButtonOpensTheFormWhenAPasswordIsRemembered) {
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  logic->LocalAccountSave("0812001", "secret-1");
  engine::PlayerPrefs::SetString("LastInputPhone", "0812001");
  auto* start = ui().PopUpWindow<StartWindow>();
  Run(0.3f);
  Click(start->dataComponent()->LoginButton.Get());
  LoginWindow* w = ui().GetWindw<LoginWindow>();
  ASSERT_NE(w, nullptr);
  Run(0.3f);
  EXPECT_EQ(D(w)->PassInput->text(), "secret-1");
}

TEST_F(PhoneLoginTest, ACountryThatNamesNoRowShowsNoFlagWithALogLine) {
  engine::PlayerPrefs::SetInt("lasetLoginCountry", 999);
  LoginWindow* w = OpenLogin();
  EXPECT_EQ(D(w)->CountryImage->sprite(), nullptr);
  EXPECT_TRUE(log.Contains("lasetLoginCountry names no country row"));
  EXPECT_EQ(HallWorldUser()->country(), 999);
}

TEST_F(PhoneLoginTest, TheLoginWindowOnScreen) {
  logic->LocalAccountSave("0812001", "secret-1");
  engine::PlayerPrefs::SetString("LastInputPhone", "0812001");
  LoginWindow* w = OpenLogin();
  EXPECT_EQ(SpriteName(D(w)->CountryImage.Get()), "flag_id") << "no saved country: 18, Indonesia";
  EXPECT_EQ(D(w)->AreacodeTextPro->text(), "+62");

  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/login_window.png"));
  EXPECT_TRUE(DrawsText(D(w)->AreacodeTextPro.Get(), "+62", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(D(w)->AccountInput->textComponent.Get(), "0812001", Ink::DarkerThan(120)));
  // The password shows as stars, not as itself.
  EXPECT_TRUE(DrawsText(D(w)->PassInput->textComponent.Get(), "********", Ink::DarkerThan(120)));
  // The flag: Indonesia's red over white.
  auto shot = engine::Texture2D::Decode("shot", testsupport::ReadFileBytes("ui_screenshots/login_window.png"));
  ASSERT_NE(shot, nullptr);
  const auto flag = testsupport::ScreenRectOf(D(w)->CountryImage.Get());
  const engine::Color32 top = shot->GetPixel32(flag.x + flag.width / 2, flag.y + flag.height * 3 / 4);
  const engine::Color32 bottom = shot->GetPixel32(flag.x + flag.width / 2, flag.y + flag.height / 4);
  EXPECT_GT(top.r, 180);
  EXPECT_LT(top.g, 60);
  EXPECT_GT(bottom.g, 230);
}

// ---- the country picker ----

TEST_F(PhoneLoginTest, ConfirmingACountryWritesTheRecordAndThePreferenceAndUpdatesTheOpenWindows) {
  std::vector<int> signUpCountries, bindCountries;
  account::AccountContext::refreshSignUpCountry = [&](const CountryConfig& c) { signUpCountries.push_back(c.id); };
  account::AccountContext::refreshBindPhoneCountry = [&](const CountryConfig& c) { bindCountries.push_back(c.id); };
  LoginWindow* login = OpenLogin();
  auto* picker = ui().PopUpWindow<AreaCodeWindow>();
  ASSERT_NE(picker, nullptr);
  Run(0.5f);
  auto* data = picker->dataComponent();
  EXPECT_FALSE(Shown(data->ConfirmButton.Get()));
  EXPECT_TRUE(Shown(data->NoSelectButton.Get()));
  Click(data->NoSelectButton.Get());
  EXPECT_TRUE(picker->Visible) << "nothing to confirm";

  auto rows = ShownRows(picker);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0]->areaNameText->text(), "Malaysia");
  EXPECT_EQ(rows[1]->areaCodeText->text(), "+91");
  EXPECT_EQ(SpriteName(rows[1]->iconImage.Get()), "flag_in");
  EXPECT_EQ(SpriteName(rows[1]->selectImage.Get()), "guojia_weixuanzhong");
  Click(rows[0]->selectImage.Get());
  Click(rows[1]->selectImage.Get());
  EXPECT_EQ(SpriteName(rows[0]->selectImage.Get()), "guojia_weixuanzhong") << "the earlier pick is unmarked";
  EXPECT_EQ(SpriteName(rows[1]->selectImage.Get()), "guojia_xuanzhong");
  EXPECT_TRUE(Shown(data->ConfirmButton.Get()));
  EXPECT_FALSE(Shown(data->NoSelectButton.Get()));

  Click(data->ConfirmButton.Get());
  EXPECT_FALSE(picker->Visible);
  EXPECT_EQ(HallWorldUser()->country(), 2);
  EXPECT_EQ(HallWorldUser()->countryAreaCode(), 91);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginCountry"), 2);
  EXPECT_EQ(login->dataComponent()->AreacodeTextPro->text(), "+91");
  EXPECT_EQ(SpriteName(login->dataComponent()->CountryImage.Get()), "flag_in");
  EXPECT_THAT(signUpCountries, ::testing::ElementsAre(2));
  EXPECT_THAT(bindCountries, ::testing::ElementsAre(2));
}

TEST_F(PhoneLoginTest, ThePickerReopensAtTheTopWithNothingSelected) {
  auto* picker = ui().PopUpWindow<AreaCodeWindow>();
  Run(0.5f);
  engine::LoopListView2* list = picker->dataComponent()->AreaCodeLoopList.Get();
  EXPECT_EQ(list->ItemTotalCount(), 24);
  list->MovePanelToItemIndex(15);
  Run(0.1f);
  auto rows = ShownRows(picker);
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(list->GetShownItemByIndex(0)->ItemIndex(), 0);
  Click(rows[rows.size() / 2]->selectImage.Get());
  ASSERT_NE(picker->selectedCountry(), nullptr);
  Click(picker->dataComponent()->CloseButton.Get());
  EXPECT_FALSE(picker->Visible);
  EXPECT_EQ(engine::PlayerPrefs::HasKey("lasetLoginCountry"), false) << "closing confirms nothing";

  ui().PopUpWindow<AreaCodeWindow>();
  Run(0.5f);
  EXPECT_EQ(picker->selectedCountry(), nullptr);
  EXPECT_EQ(list->GetShownItemByIndex(0)->ItemIndex(), 0);
  for (AreaCodeItem* row : ShownRows(picker))
    EXPECT_EQ(SpriteName(row->selectImage.Get()), "guojia_weixuanzhong") << row->areaNameText->text();
  EXPECT_FALSE(Shown(picker->dataComponent()->ConfirmButton.Get()));
}

TEST_F(PhoneLoginTest, ThePickerOnScreen) {
  auto* picker = ui().PopUpWindow<AreaCodeWindow>();
  Run(0.5f);
  auto rows = ShownRows(picker);
  ASSERT_GE(rows.size(), 2u);
  Click(rows[1]->selectImage.Get());
  Run(0.1f);
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/area_code_window.png"));
  EXPECT_TRUE(DrawsText(rows[0]->areaNameText.Get(), "Malaysia", Ink::DarkerThan(120)));
  EXPECT_TRUE(DrawsText(rows[1]->areaCodeText.Get(), "+91", Ink::DarkerThan(160)));
  auto shot = engine::Texture2D::Decode("shot", testsupport::ReadFileBytes("ui_screenshots/area_code_window.png"));
  ASSERT_NE(shot, nullptr);
  // The picked row's mark is the green one.
  const auto mark = testsupport::ScreenRectOf(rows[1]->selectImage.Get());
  const engine::Color32 c = shot->GetPixel32(mark.x + mark.width / 2 + 4, mark.y + mark.height / 2 - 6);
  EXPECT_GT(c.g, c.r + 40);
}

// ---- the privacy policy and terms ----

class PrivacyPageTest : public PhoneLoginTest {
 protected:
  PrivacyAndServiceWindow* OpenPage(int page) {
    auto* w = ui().PopUpWindow<PrivacyAndServiceWindow>();
    EXPECT_NE(w, nullptr);
    if (w) w->ShowPage(page);
    return w;
  }
  platform::WebView* View(PrivacyAndServiceWindow* w) { return w->dataComponent()->webView.Get(); }
};

TEST_F(PrivacyPageTest, TheViewIsSetUpHiddenAndLoadsTheAskedPage) {
  PrivacyAndServiceWindow* w = OpenPage(1);
  platform::WebView* view = View(w);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->bouncesEnabled());
  EXPECT_FALSE(view->backButtonEnabled());
  EXPECT_FALSE(view->toolbarShown());
  EXPECT_EQ(view->BackgroundColor().a, 0.0f);
  EXPECT_EQ(view->Alpha(), 0.0f);
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(view->url(), URLDefine::PrivacyPolicyUrl());
  EXPECT_NE(view->url().find("/Privacy/privacyPolicy.html"), std::string::npos);
  EXPECT_TRUE(w->dataComponent()->titlePolicyObj->activeSelf());
  EXPECT_FALSE(w->dataComponent()->titleServiceObj->activeSelf());
  w->ShowPage(2);
  EXPECT_NE(view->url().find("/Privacy/termsofService.html"), std::string::npos);
  EXPECT_FALSE(w->dataComponent()->titlePolicyObj->activeSelf());
  EXPECT_TRUE(w->dataComponent()->titleServiceObj->activeSelf());
}

TEST_F(PrivacyPageTest, APageOfAnotherSiteStaysHiddenAndAPageOfTheSameSiteFadesIn) {
  PrivacyAndServiceWindow* w = OpenPage(1);
  platform::WebView* view = View(w);
  const std::string asked = view->url();
  view->FinishPage(200, "https://elsewhere.other-host.example/login");
  Run(0.5f);
  EXPECT_FALSE(view->Visible());
  EXPECT_EQ(view->Alpha(), 0.0f);
  EXPECT_TRUE(w->loading());

  view->FinishPage(200, asked);
  EXPECT_TRUE(view->Visible());
  EXPECT_FLOAT_EQ(view->lastTransitionSeconds(), 0.4f);
  EXPECT_EQ(view->calls().back().detail.rfind("fade None", 0), 0u) << "a fade without an edge";
  Run(0.12f);
  EXPECT_EQ(view->Alpha(), 0.0f);
  Run(0.05f);
  EXPECT_EQ(view->Alpha(), 1.0f);
  EXPECT_FALSE(w->loading());
}

TEST_F(PrivacyPageTest, TheStartScreensLinksOpenTheirPagesAndCloseClearsTheCache) {
  engine::PlayerPrefs::SetInt("lasetLoginType", 2);
  auto* start = ui().PopUpWindow<StartWindow>();
  Run(0.3f);
  Click(start->dataComponent()->EnghisTermsButton.Get());
  auto* w = ui().GetWindw<PrivacyAndServiceWindow>();
  ASSERT_NE(w, nullptr);
  platform::WebView* view = View(w);
  EXPECT_NE(view->url().find("/Privacy/termsofService.html"), std::string::npos);
  view->FinishPage(200, view->url());
  Run(0.3f);
  Click(w->dataComponent()->CloseWebPageButton.Get());
  EXPECT_EQ(view->cacheCleared(), 1);
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(w->loadingUrl().empty());
  Frame(0.0f);
  EXPECT_EQ(ui().GetWindw("PrivacyAndServiceWindow"), nullptr) << "closed, not kept hidden";

  Click(start->dataComponent()->EnghisPolicyButton.Get());
  w = ui().GetWindw<PrivacyAndServiceWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(View(w)->url().find("/Privacy/privacyPolicy.html"), std::string::npos);
}

}  // namespace
