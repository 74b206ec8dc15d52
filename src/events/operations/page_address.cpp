/*
 * Builds page addresses with query values, maps the current language to the id a page expects, and
 * decides whether an address may carry the token.
 */
#include "events/operations/page_address.h"

#include "core/localization.h"
#include "core/log/debuger.h"
#include "device/web_view_tool.h"
#include "engine/net/url.h"

namespace Game::Hall {

std::string AppendQuery(const std::string& url, const QueryValues& values) {
  if (values.empty()) return url;
  const size_t hash = url.find('#');
  std::string head = url.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
  const size_t mark = head.find('?');
  bool first = mark == std::string::npos;
  // "https://h/p?" and "https://h/p?a=1&" already end where a value starts.
  bool open = !first && (head.back() == '?' || head.back() == '&');
  for (const auto& [name, value] : values) {
    if (first) {
      head += '?';
      first = false;
    } else if (!open) {
      head += '&';
    }
    // An existing trailing '?' or '&' replaces just the first separator; later values need their
    // own '&'.
    open = false;
    head += engine::PercentEncode(name);
    head += '=';
    head += engine::PercentEncode(value);
  }
  return head + fragment;
}

int StoreLanguageId(LanguageType language) { return static_cast<int>(language); }

int CurrentLanguageRaw() { return StoreLanguageId(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()); }

int PageLanguageId(LanguageType language) {
  const int id = static_cast<int>(language);
  return id == 0 ? 2 : id;
}

int CurrentLanguageOrDefault() {
  return PageLanguageId(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
}

bool MayCarryToken(const std::string& url) {
  if (WebViewTool::IsAllowedPage(url)) return true;
  Debuger::Warn("page {0} is not a page host of the service: it is loaded without the access token",
                engine::LoggableUrl(url));
  return false;
}

}  // namespace Game::Hall
