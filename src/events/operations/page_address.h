#pragma once
// Addresses of the service's pages with the game's query values added. A value is added once,
// after "?" when the address has no query yet and after "&" when it has one (before any
// fragment), its name and value percent-encoded. Main thread or any: no state.
#include <string>
#include <utility>
#include <vector>

#include "core/localization.h"

namespace Game::Hall {

using QueryValues = std::vector<std::pair<std::string, std::string>>;

std::string AppendQuery(const std::string& url, const QueryValues& values);

// The language id a notice or operations page is asked in: the language's own id, 2 for none
// (id 0). The running client always has a language once its table is loaded, so none is met
// only through this rule.
int PageLanguageId(LanguageType language);
// The language id the web store is asked in: the raw id, 0 included.
int StoreLanguageId(LanguageType language);
// The current language id of the localisation manager, 2 when none is set (id 0).
int CurrentLanguageOrDefault();
// The current language id for the web store (0 when none is set).
int CurrentLanguageRaw();

// Whether an access token may travel in the address: https on a host of the page-host
// setting (WebViewTool::IsAllowedPage). Logs once per refusal, by the address without query.
bool MayCarryToken(const std::string& url);

}  // namespace Game::Hall
