/*
 * Checks how service and page addresses are chosen from the version type, the pre-release switch
 * and the language. The fixture writes enciphered API bases and plain site hosts to a settings
 * file, and Use() then replaces the context hooks that the getters consult. InitServerAddresses()
 * has to run after the version type is set, since it deciphers the addresses of that type into
 * static strings. Those strings, the HttpHead cache and the hooks outlive a test, so they are
 * reset around each fixture test.
 */
#include "net/url_define.h"

#include <gtest/gtest.h>

#include "core/crypto/primitives.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "net/net_context.h"
#include "support/command_line.h"

namespace {

using testsupport::ScratchDir;

const char* kKey = "0123456789abcdef";

// Produces the stored form of an address: AES in ECB mode, then Base64. The 16-byte key selects
// AES-128, and ECB takes no initialisation vector, hence the empty third argument. SetUp writes
// the same key into the file as AddressKey, so the two must stay in step.
std::string Encipher(const std::string& text) {
  namespace c = core::crypto;
  return c::Base64Encode(c::AesEncrypt(c::AesMode::Ecb, core::ToBytes(kKey), {}, core::ToBytes(text)));
}

// A settings file of our own, so the tests do not depend on the shipped test values.
class UrlDefineTest : public ::testing::Test {
 protected:
  // The file is selected before the resets, so whatever is read afterwards comes from it and not
  // from values an earlier test left in the static strings or the cache.
  void SetUp() override {
    dir_.Write("settings.json", R"({"URLDefine": {
      "AddressKey": ")" + std::string(kKey) + R"(",
      "ReleaseApiBase": ")" + Encipher("https://api.rel") + R"(",
      "ReleaseSecondAddress": ")" + Encipher("https://two.rel") + R"(",
      "TestApiBase": ")" + Encipher("https://api.tst") + R"(",
      "TestSecondAddress": ")" + Encipher("https://two.tst") + R"(",
      "DevApiBase": ")" + Encipher("https://api.dev") + R"(",
      "DevSecondAddress": ")" + Encipher("https://two.dev") + R"(",
      "SiteHostDev": "https://site.dev", "SiteHostTest": "https://site.tst",
      "SiteHostPreRelease": "https://site.pre", "SiteHostRelease": "https://site.rel",
      "ActivityHostDev": "https://act.dev", "ActivityHostTest": "https://act.tst",
      "ActivityHostPreRelease": "https://act.pre", "ActivityHostRelease": "https://act.rel"}})");
    core::Settings::UseFile(dir_.File("settings.json"));
    URLDefine::Reset();
    HttpHead::ResetCache();
  }
  // Puts back the process-wide hooks as well as the settings, because a later test in this program
  // would otherwise run with the last version type, switch or language chosen here.
  void TearDown() override {
    core::Settings::UseFile("");
    URLDefine::Reset();
    HttpHead::ResetCache();
    core::HelperContext::versionType = [] { return VersionType::RELEASE; };
    net::NetContext::preRelease = [] { return net::PreRelease{}; };
    net::NetContext::languageId = [] { return std::optional<int>(); };
  }
  // Takes a plain int so that a test can pass values outside the known types 0 (test), 1 (dev) and
  // 2 (release). The lambdas capture by value because the hooks are called after this function has
  // returned.
  static void Use(int type, bool preRelease = false, std::optional<int> language = 1) {
    core::HelperContext::versionType = [type] { return static_cast<VersionType>(type); };
    net::NetContext::preRelease = [preRelease] { return net::PreRelease{preRelease, "k", "v"}; };
    net::NetContext::languageId = [language] { return language; };
  }

  ScratchDir dir_;
};

TEST_F(UrlDefineTest, StartUpDeciphersOnlyTheCurrentVersionTypesAddresses) {
  Use(0);
  URLDefine::InitServerAddresses();
  EXPECT_EQ(URLDefine::testApiBase, "https://api.tst");
  EXPECT_EQ(URLDefine::testSecondAddress, "https://two.tst");
  EXPECT_EQ(URLDefine::releaseApiBase, "");
  EXPECT_EQ(URLDefine::devApiBase, "");

  Use(7);  // not a known type: nothing
  URLDefine::Reset();
  URLDefine::InitServerAddresses();
  EXPECT_EQ(URLDefine::testApiBase + URLDefine::devApiBase + URLDefine::releaseApiBase, "");
}

TEST_F(UrlDefineTest, ApiBasesFollowTheVersionTypeAndTwoOfThemKeepTheirFirstAnswer) {
  struct Case { int type; const char* base; };
  // There is no URLDefine::Reset() between rounds, so the deciphered bases add up. After the last
  // round all three are filled and the cache holds the release base, which the checks after the
  // loop rely on.
  for (const Case& c : {Case{0, "https://api.tst"}, Case{1, "https://api.dev"}, Case{2, "https://api.rel"}}) {
    SCOPED_TRACE(c.type);
    Use(c.type);
    URLDefine::InitServerAddresses();
    // Without this, ServerUrl() would still give the first round's test base in the second round.
    HttpHead::ResetCache();
    EXPECT_EQ(HttpHead::ServerUrl(), c.base);
    EXPECT_EQ(HttpHead::ActivityServerUrl(), c.base);
    EXPECT_EQ(HttpHead::DecorationServerUrl(), c.base);
    EXPECT_EQ(HttpHead::TaskServerUrl(), c.base);
  }
  // The caching getters keep the release base; the others follow the new type.
  Use(0);
  EXPECT_EQ(HttpHead::ServerUrl(), "https://api.rel");
  EXPECT_EQ(HttpHead::TaskServerUrl(), "https://api.tst");
  // An unknown type: the uncached getters answer the release base, the cached ones store nothing.
  HttpHead::ResetCache();
  Use(9);
  EXPECT_EQ(HttpHead::ServerUrl(), "");
  EXPECT_EQ(HttpHead::DecorationServerUrl(), "https://api.rel");
  Use(1);
  // Had the empty answer for type 9 been cached, this would still be empty.
  EXPECT_EQ(HttpHead::ServerUrl(), "https://api.dev");
}

// Language 1 gives the "en" pages, while 2 and an unset language both give "in". The getters
// differ on the rest: with the switch on, type 0 sends FaqUrl to the pre-release host but leaves
// RpShoppingUrl on the test host. For the unknown type 5 some answer an empty string, while
// PrivacyPolicyUrl falls back to the release site.
TEST_F(UrlDefineTest, PageAddressesByVersionTypePreReleaseSwitchAndLanguage) {
  struct Case {
    int type;
    bool pre;
    std::optional<int> language;
    std::string (*getter)();
    const char* expected;
  };
  const Case cases[] = {
      {0, false, 1, URLDefine::ShareInviteUrl, "https://site.rel/shareen/"},
      {0, false, 1, URLDefine::ShareUrl, "https://site.tst/share/en"},
      {1, false, 2, URLDefine::ShareUrl, "https://site.dev/share/in"},
      {2, false, std::nullopt, URLDefine::ShareUrl, "https://site.rel/share/in"},
      {5, false, 1, URLDefine::ShareUrl, ""},
      {1, true, 1, URLDefine::RpShoppingUrl, "https://act.dev/dev/rpShopping/"},
      {1, false, 1, URLDefine::RpShoppingUrl, "https://act.dev/dev/rpShopping/"},
      {0, true, 1, URLDefine::FaqUrl, "https://act.pre/plovFAQ3/"},
      {0, true, 1, URLDefine::RpShoppingUrl, "https://act.tst/test/rpShopping/"},
      {2, false, 1, URLDefine::FaqUrl, "https://act.rel/plovFAQ3/"},
      {2, true, 1, URLDefine::RpShoppingUrl, "https://act.pre/rpShopping/"},
      {5, true, 1, URLDefine::RpShoppingUrl, "https://act.pre/rpShopping/"},
      {5, false, 1, URLDefine::FaqUrl, ""},
      {1, false, 1, URLDefine::PullNewUrl, "https://site.dev/pullnewen"},
      {0, false, 2, URLDefine::PullNewUrl, "https://site.tst/pullnewin"},
      {0, false, std::nullopt, URLDefine::PullNewUrl, "https://site.tst/pullnewin"},
      {5, false, 1, URLDefine::PrivacyPolicyUrl, "https://site.rel/Privacy/privacyPolicy.html"},
      {0, false, 1, URLDefine::TermsOfServiceUrl, "https://site.tst/Privacy/termsofService.html"},
      {2, false, 1, URLDefine::ListPageUrl, "https://act.rel/plovList/"},
      {1, false, 1, URLDefine::RankRulesUrl, "https://act.dev/plovRankRules/"},
      {5, false, 1, URLDefine::RankRulesUrl, ""},
  };
  for (const auto& c : cases) {
    Use(c.type, c.pre, c.language);
    EXPECT_EQ(c.getter(), c.expected) << "type " << c.type << " pre " << c.pre;
  }
}

TEST(UrlDefineShippedSettings, EveryServiceAddressDeciphersToAnHttpsAddress) {
  core::Settings::UseFile("");
  for (int type : {0, 1, 2}) {
    core::HelperContext::versionType = [type] { return static_cast<VersionType>(type); };
    URLDefine::Reset();
    URLDefine::InitServerAddresses();
    for (const std::string* s : {&URLDefine::testApiBase, &URLDefine::devApiBase, &URLDefine::releaseApiBase,
                                 &URLDefine::testSecondAddress, &URLDefine::devSecondAddress,
                                 &URLDefine::releaseSecondAddress}) {
      if (!s->empty()) {
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(s->rfind("https://", 0), 0u) << *s;
      }
    }
    // The loop above skips empty strings and would pass if nothing had been deciphered, so the
    // current type's own base must be filled.
    EXPECT_FALSE((type == 0 ? URLDefine::testApiBase : type == 1 ? URLDefine::devApiBase : URLDefine::releaseApiBase).empty());
  }
  // This test has no fixture to clean up after it, so it restores the hook and the static strings
  // itself.
  core::HelperContext::versionType = [] { return VersionType::RELEASE; };
  URLDefine::Reset();
}

}  // namespace
