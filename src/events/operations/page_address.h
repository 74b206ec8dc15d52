#pragma once
// Addresses of the service's pages with the game's query values added. A value is added once,
// after "?" when the address has no query yet and after "&" when it has one (before any
// fragment), its name and value percent-encoded. Main thread or any: no state.
#include <string>
#include <utility>
#include <vector>

namespace Game::Hall {

using QueryValues = std::vector<std::pair<std::string, std::string>>;

std::string AppendQuery(const std::string& url, const QueryValues& values);

// The current language id of the localisation manager, 2 when none is set (id 0).
int CurrentLanguageOrDefault();
// The raw current language id (0 when none is set).
int CurrentLanguageRaw();

// Whether an access token may travel in the address: https on a host of the page-host
// setting (WebViewTool::IsAllowedPage). Logs once per refusal, by the address without query.
bool MayCarryToken(const std::string& url);

}  // namespace Game::Hall
