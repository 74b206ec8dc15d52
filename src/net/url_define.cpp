#include "net/url_define.h"

#include <cctype>

#include "core/app_enums.h"
#include "core/crypto/asset_aes.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "engine/net/url.h"
#include "net/net_context.h"

namespace {

// Settings read here. The service addresses are Base64 AES texts under URLDefine.AddressKey.
constexpr const char* kAddressKey = "URLDefine.AddressKey";
struct ServiceSettings {
  const char* apiBase;
  const char* secondAddress;
};
constexpr ServiceSettings kRelease{"URLDefine.ReleaseApiBase", "URLDefine.ReleaseSecondAddress"};
constexpr ServiceSettings kTest{"URLDefine.TestApiBase", "URLDefine.TestSecondAddress"};
constexpr ServiceSettings kDev{"URLDefine.DevApiBase", "URLDefine.DevSecondAddress"};

enum class Host { Dev, Test, PreRelease, Release };
std::string SiteHost(Host h) {
  static constexpr const char* kNames[] = {"URLDefine.SiteHostDev", "URLDefine.SiteHostTest",
                                           "URLDefine.SiteHostPreRelease", "URLDefine.SiteHostRelease"};
  return core::Settings::Shared()->Get(kNames[static_cast<int>(h)]).value_or("");
}
std::string ActivityHost(Host h) {
  static constexpr const char* kNames[] = {"URLDefine.ActivityHostDev", "URLDefine.ActivityHostTest",
                                           "URLDefine.ActivityHostPreRelease", "URLDefine.ActivityHostRelease"};
  return core::Settings::Shared()->Get(kNames[static_cast<int>(h)]).value_or("");
}

VersionType CurrentType() { return core::HelperContext::versionType(); }
bool PreReleaseOn() { return net::NetContext::preRelease().on; }
// Language 2, or no language chosen yet.
bool IndonesianPages() {
  auto id = net::NetContext::languageId();
  return !id || *id == 2;
}

void Decipher(const ServiceSettings& s, std::string& apiBase, std::string& second) {
  auto settings = core::Settings::Shared();
  const std::string key = settings->Get(kAddressKey).value_or("");
  apiBase = Trelm::AssetFramework::AES::Decrypt(settings->Get(s.apiBase).value_or(""), key);
  second = Trelm::AssetFramework::AES::Decrypt(settings->Get(s.secondAddress).value_or(""), key);
}

std::string ApiBase() {
  if (!URLDefine::apiBaseOverride.empty()) return URLDefine::apiBaseOverride;
  switch (CurrentType()) {
    case VersionType::TEST: return URLDefine::testApiBase;
    case VersionType::DEV: return URLDefine::devApiBase;
    default: return URLDefine::releaseApiBase;
  }
}

bool KnownType() {
  const auto t = CurrentType();
  return t == VersionType::TEST || t == VersionType::DEV || t == VersionType::RELEASE;
}

std::string Cached(std::string& cache) {
  if (cache.empty() && KnownType()) cache = ApiBase();
  return cache;
}

}  // namespace

void URLDefine::InitServerAddresses() {
  switch (CurrentType()) {
    case VersionType::TEST: Decipher(kTest, testApiBase, testSecondAddress); break;
    case VersionType::DEV: Decipher(kDev, devApiBase, devSecondAddress); break;
    case VersionType::RELEASE: Decipher(kRelease, releaseApiBase, releaseSecondAddress); break;
    default: break;
  }
}

void URLDefine::Reset() {
  for (std::string* s : {&releaseApiBase, &releaseSecondAddress, &testApiBase, &testSecondAddress, &devApiBase,
                         &devSecondAddress})
    s->clear();
}

// Page hosts by version type:
//
//   getter             DEV            TEST                        RELEASE                    other
//   ShareUrl           site dev       site test                   site release               ""
//   ShareInviteUrl     site dev       site release                site release               ""
//   PullNewUrl         site dev       site test                   site release               ""
//   PrivacyPolicyUrl   site dev       site test                   site release               site release
//   TermsOfServiceUrl  site dev       site test                   site release               site release
//   ListPageUrl        activity dev   activity test               activity release           ""
//   RankRulesUrl       activity dev   activity test               activity release           ""
//   FaqUrl             activity dev   pre ? act. pre : act. test  pre ? act. pre : act. rel.  pre ? act. pre : ""
//   RpShoppingUrl      act. dev       act. test                   pre ? act. pre : act. rel.  pre ? act. pre : ""
//                      + /dev/rpShopping/, /test/rpShopping/, otherwise /rpShopping/
namespace {
// A page on the host of the current type, for the three known types; nothing for any other.
std::string PageOfKnownType(std::string (*host)(Host), const std::string& path) {
  switch (CurrentType()) {
    case VersionType::DEV: return host(Host::Dev) + path;
    case VersionType::TEST: return host(Host::Test) + path;
    case VersionType::RELEASE: return host(Host::Release) + path;
    default: return "";
  }
}
std::string SitePage(const std::string& path) { return PageOfKnownType(SiteHost, path); }
}  // namespace

std::string URLDefine::ShareUrl() { return SitePage(IndonesianPages() ? "/share/in" : "/share/en"); }

std::string URLDefine::ShareInviteUrl() {
  const std::string path = IndonesianPages() ? "/sharein/" : "/shareen/";
  switch (CurrentType()) {
    case VersionType::DEV: return SiteHost(Host::Dev) + path;
    case VersionType::TEST:
    case VersionType::RELEASE: return SiteHost(Host::Release) + path;
    default: return "";
  }
}

std::string URLDefine::PullNewUrl() { return SitePage(IndonesianPages() ? "/pullnewin" : "/pullnewen"); }

namespace {
std::string PolicyPage(const char* path) {
  switch (CurrentType()) {
    case VersionType::DEV: return SiteHost(Host::Dev) + path;
    case VersionType::TEST: return SiteHost(Host::Test) + path;
    default: return SiteHost(Host::Release) + path;
  }
}
std::string ActivityPage(const char* path) { return PageOfKnownType(ActivityHost, path); }
}  // namespace

std::string URLDefine::PrivacyPolicyUrl() { return PolicyPage("/Privacy/privacyPolicy.html"); }
std::string URLDefine::TermsOfServiceUrl() { return PolicyPage("/Privacy/termsofService.html"); }
std::string URLDefine::ListPageUrl() { return ActivityPage("/plovList/"); }
std::string URLDefine::RankRulesUrl() { return ActivityPage("/plovRankRules/"); }

std::string URLDefine::FaqUrl() {
  const char* path = "/plovFAQ3/";
  const bool pre = PreReleaseOn();
  switch (CurrentType()) {
    case VersionType::DEV: return ActivityHost(Host::Dev) + path;
    case VersionType::TEST: return ActivityHost(pre ? Host::PreRelease : Host::Test) + path;
    case VersionType::RELEASE: return ActivityHost(pre ? Host::PreRelease : Host::Release) + path;
    default: return pre ? ActivityHost(Host::PreRelease) + path : "";
  }
}

std::vector<std::string> URLDefine::PageOrigins() {
  std::vector<Host> hosts;
  switch (CurrentType()) {
    case VersionType::DEV: hosts = {Host::Dev}; break;
    case VersionType::TEST: hosts = {Host::Test}; break;
    case VersionType::RELEASE: hosts = {Host::Release}; break;
    default: break;
  }
  if (PreReleaseOn()) hosts.push_back(Host::PreRelease);
  std::vector<std::string> out;
  for (Host h : hosts)
    for (std::string origin : {SiteHost(h), ActivityHost(h)})
      if (!origin.empty()) out.push_back(std::move(origin));
  return out;
}

std::string URLDefine::RpShoppingUrl() {
  const std::string page = std::string("/") + rpShoppingPath + "/";
  const bool pre = PreReleaseOn();
  switch (CurrentType()) {
    case VersionType::DEV: return ActivityHost(Host::Dev) + "/dev" + page;
    case VersionType::TEST: return ActivityHost(Host::Test) + "/test" + page;
    case VersionType::RELEASE: return ActivityHost(pre ? Host::PreRelease : Host::Release) + page;
    default: return pre ? ActivityHost(Host::PreRelease) + page : "";
  }
}

std::string HttpHead::ServerUrl() { return Cached(serverUrlCache_); }
std::string HttpHead::ActivityServerUrl() { return Cached(activityServerUrlCache_); }
std::string HttpHead::DecorationServerUrl() { return ApiBase(); }
std::string HttpHead::TaskServerUrl() { return ApiBase(); }

void HttpHead::ResetCache() {
  serverUrlCache_.clear();
  activityServerUrlCache_.clear();
}

namespace {

std::string PathOf(const std::string& target) { return target.substr(0, target.find_first_of("?#")); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One round of percent-decoding; a '%' not followed by two hex digits stays as it is.
std::string PercentDecodeOnce(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A path that could leave its base once a server resolves it: after decoding fully (escapes of
// escapes too), any "." or ".." segment, any backslash (a separator to some servers) and any
// ';' (path parameters, which some servers strip before resolving dots).
bool HasDotSegment(const std::string& path) {
  std::string decoded = path;
  for (int round = 0;; ++round) {
    std::string next = PercentDecodeOnce(decoded);
    if (next == decoded) break;
    // Escapes nested this deep are no address a page has reason to send.
    if (round == 8) return true;
    decoded = std::move(next);
  }
  if (decoded.find_first_of("\\;") != std::string::npos) return true;
  size_t start = 0;
  while (start <= decoded.size()) {
    const size_t end = decoded.find('/', start);
    const std::string segment = decoded.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment == "." || segment == "..") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool HttpHead::IsUnderApiBase(const std::string& url) {
  const auto request = engine::ParseUrl(url);
  if (!request || request->scheme != "https") return false;
  const std::string path = PathOf(request->target);
  if (HasDotSegment(path)) return false;
  for (const std::string& baseText : {ServerUrl(), ActivityServerUrl(), DecorationServerUrl(), TaskServerUrl()}) {
    const auto base = engine::ParseUrl(baseText);
    if (!base || base->scheme != request->scheme || base->port != request->port ||
        Lower(base->host) != Lower(request->host))
      continue;
    std::string basePath = PathOf(base->target);
    if (basePath.empty() || basePath.back() != '/') basePath += '/';
    if (path == basePath.substr(0, basePath.size() - 1) || path.compare(0, basePath.size(), basePath) == 0) return true;
  }
  return false;
}
