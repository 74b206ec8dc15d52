// The app region at start-up from the device's locale (compiled with localedef into a
// temporary folder) and the saved storefront currency code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/util/helper_context.h"
#include "core/util/vant_helper.h"
#include "engine/player_prefs.h"
#include "support/command_line.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using testsupport::RunCommand;
using testsupport::ShellQuote;

// glibc's newlocale keeps the LOCPATH folder list it parses (allocated by __argz_add_sep)
// and never frees it; only these tests set LOCPATH. The leak checker of the sanitizer
// build is told so here rather than for every binary.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

class AppRegionTest : public testsupport::EngineTest {
 protected:
  static void SetUpTestSuite() {
    locales_ = new testsupport::ScratchDir();
    for (const char* name : {"en_IN", "id_ID"}) {
      auto r = RunCommand("localedef -i " + std::string(name) + " -f UTF-8 " +
                          ShellQuote(locales_->File(std::string(name) + ".UTF-8")) + " 2>/dev/null");
      ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "localedef " << name;  // 1: warnings only
    }
  }
  static void TearDownTestSuite() {
    delete locales_;
    locales_ = nullptr;
  }
  void SetUp() override {
    for (const char* v : {"LOCPATH", "LC_ALL"})
      if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
    setenv("LOCPATH", locales_->Path().c_str(), 1);
    core::HelperContext::setAppRegion = [this](AppRegion r) { config.push_back(r); };
    core::HelperContext::webViewRegion = [this](AppRegion r) { webView.push_back(r); };
  }
  void TearDown() override {
    unsetenv("LOCPATH");
    unsetenv("LC_ALL");
    for (auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    core::HelperContext::setAppRegion = [](AppRegion) {};
    core::HelperContext::webViewRegion = [](AppRegion) {};
  }
  static void UseLocale(const char* name) { setenv("LC_ALL", name, 1); }

  std::vector<AppRegion> config, webView;
  static inline testsupport::ScratchDir* locales_ = nullptr;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace

TEST_F(AppRegionTest, DeviceRegionThenSavedCurrencyCode) {
  using R = AppRegion;
  struct Case {
    const char* locale;
    std::optional<std::string> saved;
    std::vector<R> config;
    R webView;
  } cases[] = {
      {"en_IN.UTF-8", std::nullopt, {R::India}, R::India},
      {"id_ID.UTF-8", std::nullopt, {R::Indonesia}, R::Indonesia},
      {"C", std::nullopt, {R::Indonesia}, R::Indonesia},        // no country known
      {"en_IN.UTF-8", "IDR", {R::India, R::Indonesia}, R::Indonesia},
      {"id_ID.UTF-8", "INR", {R::Indonesia, R::India}, R::India},
      {"en_IN.UTF-8", "", {R::India}, R::India},                // an empty saved code waits for the store
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " / " + c.saved.value_or("(none)"));
    UseLocale(c.locale);
    engine::PlayerPrefs::DeleteAll();
    if (c.saved) engine::PlayerPrefs::SetString("ISOCodeKey", *c.saved);
    config.clear();
    webView.clear();
    testsupport::LogCapture log;
    VantHelper::CacluAppRegion();
    EXPECT_EQ(config, c.config);
    EXPECT_EQ(webView, std::vector<R>{c.webView});
    EXPECT_EQ(log.Count(engine::LogType::Log, "Region: "), 1u);
  }
  UseLocale("en_IN.UTF-8");
  auto d = VantHelper::CurrentDeviceRegion();
  EXPECT_EQ(d.threeLetterISO, "IND");
  EXPECT_EQ(d.twoLetterISO, "IN");
  EXPECT_EQ(d.currencyIsoCode, "INR");
  EXPECT_EQ(d.geoId, 356);
  EXPECT_TRUE(d.isMetric);
}

TEST_F(AppRegionTest, StorefrontCodeIsSavedForTheNextStart) {
  using R = AppRegion;
  UseLocale("en_IN.UTF-8");
  engine::PlayerPrefs::DeleteAll();
  VantHelper::CacluAppRegion();
  VantHelper::OnStoreCurrencyCode("IDR");
  EXPECT_EQ(config, (std::vector<R>{R::India, R::Indonesia}));
  EXPECT_EQ(webView, (std::vector<R>{R::India, R::Indonesia}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("ISOCodeKey"), "IDR");
  VantHelper::OnStoreCurrencyCode("");  // an empty code changes the region but is not saved
  EXPECT_EQ(engine::PlayerPrefs::GetString("ISOCodeKey"), "IDR");

  Restart();  // the saved code wins over the device region on the next start
  config.clear();
  webView.clear();
  VantHelper::CacluAppRegion();
  EXPECT_EQ(config, (std::vector<R>{R::India, R::Indonesia}));
  EXPECT_EQ(webView, std::vector<R>{R::Indonesia});
}
