#pragma once
// The web pages' request relay in the hall world: a page's "RequestServeInfo" reaches the
// service through the game's signed HTTP client and its answer goes back to the page that
// asked. Only addresses under the service's own API bases are sent (HttpHead::IsUnderApiBase,
// the one check); the request never follows a redirect. It installs the device layer's relay
// hooks while it lives. No state. Main thread only.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/world.h"

namespace platform {
struct WebViewPage;
}

namespace Game::Hall {

class EventNoticeMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  // False (one line, by path only) when the address is not under an API base.
  bool SendHtmlGetRequest(const std::string& requestUrl, const platform::WebViewPage& page, const std::string& onlyKey);
  bool SendHtmlPostRequest(const std::string& requestUrl, const platform::WebViewPage& page, const nlohmann::json& body,
                           const std::string& onlyKey);

  static void HtmlGetRequestCallBack(const std::string& serveInfo, const std::string& requestUrl,
                                     const platform::WebViewPage& page, const std::string& onlyKey);
  static void HtmlPostRequestCallBack(const std::string& serveInfo, const std::string& requestUrl,
                                      const platform::WebViewPage& page, const std::string& onlyKey);

 private:
  static bool Allowed(const std::string& requestUrl);
};

// Keeps the manager in the hall world's class table.
void LinkEventNotice();

}  // namespace Game::Hall
