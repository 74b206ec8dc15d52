#pragma once
// Service and page addresses by the build's version type. Every host is a setting: the six
// service addresses (API base and second service address for release, test and development)
// are stored enciphered under the address key and deciphered once at start-up; the page hosts
// are stored as they are. Setting names are listed in url_define.cpp.
#include <string>
#include <vector>

class URLDefine {
 public:
  // Deciphers the two service addresses of the current version type (TEST, DEV or RELEASE;
  // any other type: nothing). The hot update calls it once, before the first request.
  static void InitServerAddresses();

  // The deciphered addresses; empty until InitServerAddresses has run for that type.
  static inline std::string releaseApiBase, releaseSecondAddress;
  static inline std::string testApiBase, testSecondAddress;
  static inline std::string devApiBase, devSecondAddress;

  // Set: the API base of whatever version type is built, in place of the deciphered one (the
  // client's --server option, to reach another service).
  static inline std::string apiBaseOverride;

  static constexpr const char* rpShoppingPath = "rpShopping";

  // Page addresses; see the table of hosts and paths in url_define.cpp.
  static std::string ShareUrl();
  static std::string ShareInviteUrl();
  static std::string PullNewUrl();
  static std::string PrivacyPolicyUrl();
  static std::string TermsOfServiceUrl();
  static std::string ListPageUrl();
  static std::string RankRulesUrl();
  static std::string FaqUrl();
  static std::string RpShoppingUrl();
  // The addresses ("https://host") of the site and activity pages of the current version type,
  // and of the pre-release pages while the pre-release switch is on: the pages this build may
  // show. Empty for an unknown type.
  static std::vector<std::string> PageOrigins();

  // Forgets the deciphered addresses (tests, or a change of settings file).
  static void Reset();
};

// The API base of the current version type: TEST the test base, DEV the development base,
// any other value the release base. A request URL is the base followed directly by the path.
class HttpHead {
 public:
  // Cache their first non-empty result while the version type is TEST, DEV or RELEASE.
  static std::string ServerUrl();
  static std::string ActivityServerUrl();
  // Not cached.
  static std::string DecorationServerUrl();
  static std::string TaskServerUrl();

  static void ResetCache();

  // Whether `url` is an https address under one of the API bases above for the current
  // version type: same scheme, host and port, and a path inside the base's path (no "." or
  // ".." segments). What a web page may have the client fetch for it must pass this.
  static bool IsUnderApiBase(const std::string& url);

 private:
  static inline std::string serverUrlCache_, activityServerUrlCache_;
};
