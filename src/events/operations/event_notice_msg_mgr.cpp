/*
 * Relays requests made by web pages. OnCreate points two device-layer hooks at this manager; a
 * hook call goes through the address check and then out over HTTP together with the page and its
 * key. The answer returns through Back to a static callback, which hands it to WebViewTool for
 * that page. The manager keeps nothing about a request: page, url and key travel with it.
 */
#include "events/operations/event_notice_msg_mgr.h"

#include <any>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "device/device_context.h"
#include "device/web_view_tool.h"
#include "engine/net/url.h"
#include "hall/hall_world.h"
#include "net/http_manager.h"
#include "net/url_define.h"
#include "platform/web_view.h"

namespace Game::Hall {

namespace {

using Page = platform::WebViewPage;

// Unpacks the page that was sent along as std::any. The pointer form of any_cast gives null on
// another type instead of throwing, and the answer is then dropped without a log line.
void Back(const std::string& answer, const std::string& url, const std::any& view, const std::string& key,
          void (*callBack)(const std::string&, const std::string&, const Page&, const std::string&)) {
  const auto* page = std::any_cast<Page>(&view);
  if (!page) return;
  callBack(answer, url, *page, key);
}

}  // namespace

void EventNoticeMsgMgr::OnCreate() {
  // The hooks hold a bare this, so the token is tested at each call before a member is used.
  auto life = LifeToken();
  device::DeviceContext::htmlGetRequest = [this, life](const std::string& url, const Page& page, const std::string& key) {
    if (!life.expired()) SendHtmlGetRequest(url, page, key);
  };
  device::DeviceContext::htmlPostRequest = [this, life](const std::string& url, const Page& page,
                                                        const nlohmann::json& body, const std::string& key) {
    if (!life.expired()) SendHtmlPostRequest(url, page, body, key);
  };
}

// Puts named placeholders back, so that the hooks no longer hold lambdas that refer to this
// manager.
void EventNoticeMsgMgr::OnDestroy() {
  device::DeviceContext::htmlGetRequest =
      device::MissingCall<const std::string&, const Page&, const std::string&>("htmlGetRequest");
  device::DeviceContext::htmlPostRequest =
      device::MissingCall<const std::string&, const Page&, const nlohmann::json&, const std::string&>(
          "htmlPostRequest");
}

bool EventNoticeMsgMgr::Allowed(const std::string& requestUrl) {
  if (HttpHead::IsUnderApiBase(requestUrl)) return true;
  Debuger::Warn("EventNoticeMsgMgr: a page's request to {0} is not under the service's API; dropped",
                engine::LoggableUrl(requestUrl));
  return false;
}

bool EventNoticeMsgMgr::SendHtmlGetRequest(const std::string& requestUrl, const Page& page,
                                           const std::string& onlyKey) {
  if (!Allowed(requestUrl)) return false;
  Debuger::Log("EventNoticeMsgMgr: GET {0} for the page's key {1}", engine::LoggableUrl(requestUrl),
               WebViewTool::Cut(onlyKey));
  // The lambda captures nothing and ends in a static method, so an answer that arrives after this
  // manager is gone can still be passed to its page.
  HttpManager::Instance().SendHttpGet(
      requestUrl, std::any(page),
      [](const std::string& answer, const std::string& url, const std::any& view, const std::string& key) {
        Back(answer, url, view, key, &EventNoticeMsgMgr::HtmlGetRequestCallBack);
      },
      onlyKey, {});
  return true;
}

bool EventNoticeMsgMgr::SendHtmlPostRequest(const std::string& requestUrl, const Page& page,
                                            const nlohmann::json& body, const std::string& onlyKey) {
  if (!Allowed(requestUrl)) return false;
  Debuger::Log("EventNoticeMsgMgr: POST {0} for the page's key {1}", engine::LoggableUrl(requestUrl),
               WebViewTool::Cut(onlyKey));
  // The client takes ordered_json, so the body is converted through text. A plain json object
  // keeps its keys sorted, and that order is what gets sent: a page's {"b":1,"a":2} goes out as a,
  // then b. A string that is not valid UTF-8 makes dump throw.
  nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(body.dump());
  HttpManager::Instance().StartRequestScrect(
      requestUrl, std::any(page), ordered,
      [](const std::string& answer, const std::string& url, const std::any& view, const std::string& key) {
        Back(answer, url, view, key, &EventNoticeMsgMgr::HtmlPostRequestCallBack);
      },
      onlyKey, {});
  return true;
}

void EventNoticeMsgMgr::HtmlGetRequestCallBack(const std::string& serveInfo, const std::string& requestUrl,
                                               const Page& page, const std::string& onlyKey) {
  // Logs the size of the answer, not its text.
  Debuger::Log("EventNoticeMsgMgr: the answer of {0} ({1} bytes)", engine::LoggableUrl(requestUrl), serveInfo.size());
  WebViewTool::Instance().SendServeInfoToHtml(serveInfo, requestUrl, page, onlyKey);
}

void EventNoticeMsgMgr::HtmlPostRequestCallBack(const std::string& serveInfo, const std::string& requestUrl,
                                                const Page& page, const std::string& onlyKey) {
  Debuger::Log("EventNoticeMsgMgr: the answer of {0} ({1} bytes)", engine::LoggableUrl(requestUrl), serveInfo.size());
  WebViewTool::Instance().SendServeInfoToHtml(serveInfo, requestUrl, page, onlyKey);
}

void LinkEventNotice() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::EventNoticeMsgMgr);
