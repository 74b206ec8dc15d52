#pragma once
// The game's calls into a web page, run as the page would run them: each script (what the game
// evaluated in the web view) runs in Node.js beside recording stand-ins of the page's functions
// (GetUserInfo, RequestServeInfo, ShowToastTip, ReFreshPage, SavePhotoTip, alert). A script that
// throws records an "error" call with the message.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct PageCallSeen {
  std::string function;
  nlohmann::json args;  // array of the arguments
};

// A text as a page's encodeURIComponent writes it into a message address (every byte but
// letters, digits and "-_.~" as %XX).
std::string PageEncode(const std::string& text);

// The calls each script made, in order; a failure to run Node.js is a test failure.
std::vector<std::vector<PageCallSeen>> RunPageScripts(const std::vector<std::string>& scripts);

}  // namespace testsupport
