// Notice pages in the activity root and the page request relay: the root's notice tabs open the
// real notice window, the web-view stand-in plays the pages, the game's calls into a page run in
// Node.js, and relayed requests reach the loopback HTTPS service.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/url.h"
#include "engine/ui/selectable.h"
#include "events/operations/event_notice_msg_mgr.h"
#include "events/operations/event_notice_window.h"
#include "events/operations/operations_fixture.h"
#include "events/root/event_root_window.h"
#include "hall/hall_window_hooks.h"
#include "loopback/game_servers_account.h"
#include "net/url_define.h"
#include "ui/framework/ui_event_control.h"

namespace operationstest {
namespace {

using Game::Hall::EventNoticeWindow;
using Game::Hall::EventRootWindow;
using Game::Hall::HallWindowLinks;
using Game::Hall::PageOpen;
using Trelm::UIFramwork::UIManager;

class NoticeTest : public OperationsTest {
 protected:
  static Json Notice(int64_t id, const std::string& url) {
    Json a = Activity(id, 5, "Notice " + std::to_string(id));
    a["webUrl"] = url;
    return a;
  }
  EventRootWindow* OpenRoot(const Json& list) {
    List(ListAnswer(list));
    TimeHelper::ClearCooldowns();
    HallWindowLinks::Push(Game::Hall::HallWindowNames::EventRoot, PageOpen{5});
    Frame();
    return Window<EventRootWindow>("EventRootWindow");
  }
  EventNoticeWindow* Notices() const { return Window<EventNoticeWindow>("EventNoticeWindow"); }
  platform::WebView* ViewOf(const std::string& address) const {
    EventNoticeWindow* w = Notices();
    if (!w) return nullptr;
    auto it = w->pages.find(address);
    return it == w->pages.end() ? nullptr : it->second.webView.Get();
  }
  static std::string Lang() {
    const int l = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
    return std::to_string(l == 0 ? 2 : l);
  }
  static std::string Region() { return std::to_string(platform::WebView::appRegion); }
};

TEST_F(NoticeTest, NoticePagesAreMadeOnceShownAgainAndHiddenAtOnce) {
  AppConfig::Instance().appVersion = "2.3.1";
  const std::string a = std::string(kServicePage) + "a";
  const std::string b = std::string(kServicePage) + "b?a=1";
  EventRootWindow* root = OpenRoot(Json::array({Notice(701, a), Notice(702, b)}));
  ASSERT_NE(root, nullptr);
  ASSERT_NE(Notices(), nullptr);
  const std::string addressA = a + "?lang=" + Lang() + "&version=2d3d1";
  // The address already has a query: the game's values follow it with "&".
  const std::string addressB = std::string(kServicePage) + "b?a=1&lang=" + Lang() + "&version=2d3d1";
  platform::WebView* viewA = ViewOf(addressA);
  ASSERT_NE(viewA, nullptr);
  EXPECT_EQ(Loads(viewA), std::vector<std::string>{addressA + "&region=" + Region()});
  EXPECT_EQ(viewA->gameObject()->name(), "701");
  EXPECT_EQ(Notices()->currentUrl, addressA + "&region=" + Region());
  EXPECT_FALSE(viewA->bouncesEnabled());
  EXPECT_FALSE(viewA->backButtonEnabled());
  EXPECT_FALSE(viewA->toolbarShown());
  EXPECT_FALSE(viewA->AskShouldClose());
  EXPECT_EQ(viewA->Alpha(), 0.0f);
  viewA->FinishPage(200, viewA->url());
  EXPECT_EQ(viewA->Alpha(), 1.0f);
  EXPECT_TRUE(viewA->Visible());
  EXPECT_EQ(Functions(PageCalls(viewA)), std::vector<std::string>{"ReFreshPage"});

  // The second notice: the first page hides at once and keeps its page.
  Click(root->tabs.at(702).toggle.Get());
  platform::WebView* viewB = ViewOf(addressB);
  ASSERT_NE(viewB, nullptr);
  EXPECT_EQ(Loads(viewB), std::vector<std::string>{addressB + "&region=" + Region()});
  EXPECT_FALSE(viewA->Visible());
  EXPECT_EQ(viewA->Alpha(), 0.0f);
  EXPECT_EQ(viewA->lastTransitionSeconds(), 0.0f);
  EXPECT_EQ(Loads(viewA).size(), 1u);
  // The first page finishing late is no longer current: it stays invisible.
  viewA->FinishPage(200, viewA->url());
  EXPECT_EQ(viewA->Alpha(), 0.0f);
  EXPECT_EQ(viewB->Alpha(), 0.0f);

  // Back to the first: the same view, refreshed and scrolled to the top-left, not loaded again.
  Click(root->tabs.at(701).toggle.Get());
  EXPECT_EQ(ViewOf(addressA), viewA);
  EXPECT_EQ(Notices()->pages.size(), 2u);
  EXPECT_EQ(Loads(viewA).size(), 1u);
  EXPECT_TRUE(viewA->Visible());
  EXPECT_EQ(viewA->Alpha(), 1.0f);
  EXPECT_EQ(viewA->calls().back().what, "ScrollTo");
  EXPECT_EQ(viewA->calls().back().detail.rfind("0 0", 0), 0u) << viewA->calls().back().detail;
  EXPECT_EQ(Functions(PageCalls(viewA)), (std::vector<std::string>{"ReFreshPage", "ReFreshPage"}));
  EXPECT_FALSE(viewB->Visible());

  // The root hides: the notice window goes with its views.
  engine::Weak<platform::WebView> weakA(viewA), weakB(viewB);
  root->Hide();
  Frame();
  EXPECT_EQ(UIManager::Instance().GetWindw("EventNoticeWindow"), nullptr);
  EXPECT_EQ(weakA.Get(), nullptr);
  EXPECT_EQ(weakB.Get(), nullptr);
}

TEST_F(NoticeTest, AFriendRequestAnswerReachesThePageAsOneStringValue) {
  const std::string a = std::string(kServicePage) + "friends";
  ASSERT_NE(OpenRoot(Json::array({Notice(705, a)})), nullptr);
  platform::WebView* view = Notices() ? Notices()->currentView.Get() : nullptr;
  ASSERT_NE(view, nullptr);
  view->FinishPage(200, view->url());
  const std::vector<std::string> texts = {"plain", "a \"quoted\" 'word'", "</script><script>alert(1)</script>",
                                          "line\nbreak\\n", "sep\u2028arator\u2029", "});alert(2);//"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    view->scripts.clear();
    UIEventControl::Dispatch(UIEventEnum::AddFriendTip, text);
    const auto calls = PageCalls(view);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "ShowToastTip");
    EXPECT_EQ(calls[0].args, Json::array({Json{{"content", text}}}));
  }
  // Not while hidden.
  Notices()->Hide();
  view->scripts.clear();
  UIEventControl::Dispatch(UIEventEnum::AddFriendTip, std::string("late"));
  EXPECT_TRUE(view->scripts.empty());
}

// The relay as the running client wires it: the page asks through the bridge, the notice
// message manager sends under the service's API, the answer goes back to the asking page.
class RelayTest : public NoticeTest {
 protected:
  void SetUp() override {
    NoticeTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(OpenRoot(Json::array({Notice(711, std::string(kServicePage) + "relay")})), nullptr);
    // The service's API under a path of its own, so addresses beside it exist on the same host.
    URLDefine::testApiBase += "/base";
    HttpHead::ResetCache();
    const auto base = engine::ParseUrl(HttpHead::ActivityServerUrl());
    ASSERT_TRUE(base);
    host = base->host;
    port = base->port;
    basePath = base->target;
    if (basePath.empty() || basePath.back() != '/') basePath += '/';
    peer->service.OnHttp(basePath + "relay/info", [](const loopback::HttpRequestRecord&) {
      return loopback::HttpReply::Json(R"({"resultCode":200,"data":{"level":7,"name":"</script>"}})");
    });
    peer->service.OnHttp(basePath + "relay/html", [](const loopback::HttpRequestRecord&) {
      return loopback::HttpReply::Text("<html>not json</html>");
    });
    peer->service.OnHttp(basePath + "relay/slow", [](const loopback::HttpRequestRecord&) {
      auto r = loopback::HttpReply::Json(R"({"resultCode":200})");
      r.delay = std::chrono::milliseconds(300);
      return r;
    });
    peer->service.OnHttp(basePath + "relay/moved", [this](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r = loopback::HttpReply::Text("", 302);
      r.headers.push_back({"Location", Origin() + "/outside/x"});
      return r;
    });
    view = Notices() ? Notices()->currentView.Get() : nullptr;
    ASSERT_NE(view, nullptr);
    view->FinishPage(200, view->url());
    view->scripts.clear();
    peer->service.ClearRecord();
  }
  std::string Origin() const { return "https://" + host + ":" + std::to_string(port); }
  std::string Api(const std::string& rest) const { return Origin() + basePath + rest; }
  bool Ask(const std::string& url, const std::string& rest) {
    return Page(view, "RequestServeInfo?requestUrl=" + Enc(url) + rest);
  }
  // What the service received for the pages (the hall's own activity requests left out).
  std::vector<loopback::HttpRequestRecord> Requests() const {
    std::vector<loopback::HttpRequestRecord> out;
    for (const auto& r : peer->service.HttpRequests())
      if (r.path.find("/activity/") == std::string::npos && r.path.find("/task/") == std::string::npos) out.push_back(r);
    return out;
  }

  platform::WebView* view = nullptr;
  std::string host, basePath;
  uint16_t port = 0;
};

TEST_F(RelayTest, PostsAndGetsGoOutUnderTheApiAndTheAnswerComesBackToThePage) {
  // POST: the page's JSON plus "param1".
  ASSERT_TRUE(Ask(Api("relay/info"), "&requestType=1&onlyKey=season&requestParam=" + Enc(R"({"season":3,"tag":"a b"})")));
  ASSERT_TRUE(Until([&] { return !view->scripts.empty(); }));
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  const auto opened = loopback::OpenProtectedRequest(requests[0], loopback::TestRsaKey::Shared());
  EXPECT_EQ(opened.body, (Json{{"season", 3}, {"tag", "a b"}, {"param1", "1"}}));
  auto calls = PageCalls(view);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "RequestServeInfo");
  EXPECT_EQ(calls[0].args, Json::array({Json{{"serveInfo", {{"resultCode", 200}, {"data", {{"level", 7}, {"name", "</script>"}}}}},
                                             {"requestUrl", Api("relay/info")},
                                             {"onlyKey", "season"}}}));

  // Any other type: a GET of the address alone; no key: "empty".
  for (const char* type : {"0", "2", "post"}) {
    SCOPED_TRACE(type);
    view->scripts.clear();
    peer->service.ClearRecord();
    ASSERT_TRUE(Ask(Api("relay/info"), std::string("&requestType=") + type));
    ASSERT_TRUE(Until([&] { return !view->scripts.empty(); }));
    requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    calls = PageCalls(view);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0]["onlyKey"], "empty");
  }

  // A non-JSON answer gives the page nothing.
  view->scripts.clear();
  peer->service.ClearRecord();
  ASSERT_TRUE(Ask(Api("relay/html"), "&requestType=0"));
  ASSERT_TRUE(Until([&] { return Requests().size() == 1 && testsupport::NoRequestInFlight(); }));
  Frames(4);
  EXPECT_TRUE(view->scripts.empty());
}

TEST_F(RelayTest, AnAnswerForADestroyedViewIsDropped) {
  ASSERT_TRUE(Ask(Api("relay/slow"), "&requestType=0&onlyKey=k"));
  ASSERT_TRUE(Until([&] { return Requests().size() == 1; }));
  engine::Weak<platform::WebView> weak(view);
  UIEventControl::Dispatch(UIEventEnum::EventNoticeDestroyWebView);
  Frame();
  ASSERT_EQ(weak.Get(), nullptr);
  ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
  Frames(4);
  ASSERT_TRUE(Until([&] { return log.Contains("that asked is no longer shown"); }));
  EXPECT_EQ(Notices(), nullptr);
}

TEST_F(RelayTest, HostileAddressesReachNothingAtTheService) {
  struct Row {
    const char* what;
    std::string url;
    // How libcurl reads the address: its host and path (empty when curl refuses it).
    std::string curlHost, curlPath;
  };
  const std::string h = host, p = std::to_string(port), b = basePath;
  const std::vector<Row> rows = {
      {"plain http", "http://" + h + ":" + p + b + "relay/info", h, b + "relay/info"},
      {"another host", "https://other.example:" + p + b + "relay/info", "other.example", b + "relay/info"},
      {"another port", "https://" + h + ":" + std::to_string(port + 1) + b + "relay/info", h, b + "relay/info"},
      {"user info", "https://" + h + ":" + p + "@evil.example" + b + "relay/info", "evil.example", b + "relay/info"},
      {"a host below", "https://" + h + ".evil.example:" + p + b + "relay/info", h + ".evil.example", b + "relay/info"},
      {"outside the base", Origin() + "/outside/x", h, "/outside/x"},
      {"dot segments", Api("../outside/x"), h, b + "../outside/x"},
      {"encoded dots", Api("%2e%2e/outside/x"), h, b + "%2e%2e/outside/x"},
      {"backslash", Api("relay\\..\\..\\outside"), h, b + "relay\\..\\..\\outside"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The table means what it says: curl reads the host and path given.
    CURLU* u = curl_url();
    ASSERT_EQ(curl_url_set(u, CURLUPART_URL, row.url.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS), CURLUE_OK);
    char* part = nullptr;
    ASSERT_EQ(curl_url_get(u, CURLUPART_HOST, &part, 0), CURLUE_OK);
    EXPECT_EQ(std::string(part), row.curlHost);
    curl_free(part);
    ASSERT_EQ(curl_url_get(u, CURLUPART_PATH, &part, 0), CURLUE_OK);
    EXPECT_EQ(std::string(part), row.curlPath);
    curl_free(part);
    curl_url_cleanup(u);

    for (const char* type : {"1", "0"}) {
      peer->service.ClearRecord();
      view->scripts.clear();
      Game::Hall::EventNoticeMsgMgr* relay = World::GetExitsMsg<Game::Hall::EventNoticeMsgMgr>();
      ASSERT_NE(relay, nullptr);
      // Through the page, and straight at the manager (its own check holds behind the bridge's).
      Ask(row.url, std::string("&requestType=") + type);
      const bool sent = std::string(type) == "1" ? relay->SendHtmlPostRequest(row.url, view->CurrentPage(), Json::object(), "k")
                                                 : relay->SendHtmlGetRequest(row.url, view->CurrentPage(), "k");
      EXPECT_FALSE(sent);
      Frames(3);
      ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
      for (const auto& r : Requests()) ADD_FAILURE() << r.method << " " << r.target << " tls " << r.tls;
      EXPECT_TRUE(view->scripts.empty());
    }
  }
  // A redirect from the base away from it is not followed: the service sees only the first ask.
  peer->service.ClearRecord();
  ASSERT_TRUE(Ask(Api("relay/moved"), "&requestType=0"));
  ASSERT_TRUE(Until([&] { return Requests().size() >= 1 && testsupport::NoRequestInFlight(); }));
  Frames(4);
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, b + "relay/moved");
  EXPECT_TRUE(view->scripts.empty());
}

}  // namespace
}  // namespace operationstest
