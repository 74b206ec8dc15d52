// The HTTP client over real sockets: protected requests as the account service reads them with
// its own RSA private key (OpenSSL, not the client's helpers), plain requests, error texts,
// time-outs, the picture queue and the log lines.
#include "net/http_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <thread>

#include "core/app_config.h"
#include "core/core_wiring.h"
#include "core/log_to_engine.h"
#include "core/util/helper_context.h"
#include "engine/application.h"
#include "engine/outside_text.h"
#include "engine/net/web_request.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "loopback/main_thread_wait.h"
#include "net/http_helper.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/url_define.h"
#include "net/vant_web_request_manager.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/protected_http_peer.h"

namespace {

using loopback::HttpReply;
using nlohmann::json;

// Paints a w by h picture in one opaque colour and returns its PNG bytes as a string, the form a
// reply body takes.
std::string Png(int w, int h) {
  engine::Texture2D t(w, h);
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32(10, 200, 30, 255));
  t.SetPixels32(px);
  t.Apply();
  auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// Gives each test a fresh configuration, a known account token, a local peer that answers over
// real sockets, and a capture of the log. Requests go out through the shared HttpManager, and
// tests run frames with Until or Settle to let the answers reach their callbacks.
class HttpManagerTest : public testsupport::EngineTest {
 protected:
  // The order matters: the token hook is set after WireCoreServices, so the wiring cannot replace
  // it, and the peer is built last, once the configuration exists.
  HttpManagerTest() {
    coretest::LogToEngine();
    // The app wires the core hooks at start; so does this fixture, for the version type and device id.
    core::WireCoreServices();
    // Releasing the instance before asking for it again keeps settings made by an earlier test out
    // of this one.
    AppConfig::appCfg.reset();
    AppConfig::Instance();
    core::HelperContext::accountToken = [] { return std::string("tok-7f3e9"); };
    peer = std::make_unique<testsupport::ProtectedHttpPeer>(dataDir.path());
  }
  // The body runs before the members are destroyed, so the captured lines can still be printed for
  // a failed test. Afterwards the token hook returns an empty string and the configuration is
  // released, leaving neither to the next test.
  ~HttpManagerTest() override {
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    peer.reset();
    core::HelperContext::accountToken = [] { return std::string(); };
    AppConfig::appCfg.reset();
  }

  // Runs frames until the condition holds or the time is used up. Tests wrap it in ASSERT_TRUE, so
  // an answer that does not come ends the test instead of letting later checks index empty
  // results.
  bool Until(const std::function<bool()>& c, std::chrono::milliseconds t = loopback::kAnswerCeiling) {
    return testsupport::FramesUntil([this] { Frame(); }, c, t);
  }
  // Runs frames for a while, to show that nothing more arrives.
  void Settle(int frames = 30) {
    // The pause gives the socket threads real time between frames: 30 frames take at least 60 ms,
    // long enough for a stray second callback on the local connection to show.
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::string Api(const std::string& path) { return HttpHead::ServerUrl() + path; }
  VantWebRequestManager& queue() { return *VantWebRequestManager::Instance(); }
  // Returns copies of the recorded requests whose path matches exactly. The list is empty when
  // none arrived, so callers assert its size before indexing.
  std::vector<loopback::HttpRequestRecord> At(const std::string& path) {
    std::vector<loopback::HttpRequestRecord> out;
    for (auto& r : peer->service.HttpRequests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  // Declared before the peer and therefore destroyed after it, so the capture outlives the peer's
  // shutdown.
  testsupport::LogCapture log;
  std::unique_ptr<testsupport::ProtectedHttpPeer> peer;
  HttpManager& http = HttpManager::Instance();
};

constexpr const char* kForce = "/account/common/forceUpdate";
constexpr const char* kTime = "/account/common/currentTime";

TEST_F(HttpManagerTest, AProtectedPostCarriesTheKeyTheDeviceParametersTheTokenAndTheBodyEncrypted) {
  // In milliseconds: 60 x 60 x 1000. It is set before the expectation is built and the request is
  // sent, so both work with the same offset.
  NetConfig::serverTimeDiff = 3'600'000;  // the server is an hour ahead
  peer->account->SetExpectation(peer->Expectation());
  std::string answer, error;
  http.StartRequestScrect(Api(kForce), json{{"phone", "0812"}, {"n", 5}}, [&](const std::string& t) { answer = t; },
                          [&](const std::string& e) { error = e; });
  // Waiting for either callback ends the wait at once on a failure, and the check on the error
  // below then shows its text.
  ASSERT_TRUE(Until([&] { return !answer.empty() || !error.empty(); }));

  const auto opened = peer->account->Requests();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_THAT(opened[0].problems, ::testing::IsEmpty());
  EXPECT_EQ(error, "");
  EXPECT_EQ(opened[0].body, (json{{"phone", "0812"}, {"n", 5}}));
  EXPECT_EQ(opened[0].accessToken, "tok-7f3e9");
  EXPECT_EQ(opened[0].aesKey.size(), 32u);
  EXPECT_EQ(json::parse(answer)["resultCode"], 200);

  const auto sent = At(kForce);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(sent[0].Header("User-Agent"), "KorvelDomino " + AppConfig::Instance().appVersion + " " +
                                              engine::SystemInfo::operatingSystem);
  // The game connection sends the same text.
  EXPECT_EQ(net::NetContext::userAgent(), sent[0].Header("User-Agent"));
  // Only the encrypted member travels.
  const json outer = json::parse(sent[0].body);
  EXPECT_EQ(outer.size(), 1u);
  EXPECT_TRUE(outer.contains("paramJsonString"));
}

// An empty object and a null value are two different JSON values, yet both must arrive as the same
// one-member body. No error callback is given, so a failed request shows up as the wait running
// out.
TEST_F(HttpManagerTest, APostWithoutMembersSendsNoneNone) {
  int answers = 0;
  http.StartRequestScrect(Api(kForce), json::object(), [&](const std::string&) { ++answers; }, {});
  http.StartRequestScrect(Api(kForce), json(), [&](const std::string&) { ++answers; }, {});
  ASSERT_TRUE(Until([&] { return answers == 2; }));
  const auto opened = peer->account->Requests();
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& o : opened) EXPECT_EQ(o.body, (json{{"None", "none"}}));
}

// Both requests are issued before any frame runs, so neither has been answered when the other is
// prepared. A key kept from one request to the next would make the two keys equal.
TEST_F(HttpManagerTest, TwoRequestsIssuedTogetherUseTwoKeys) {
  int answers = 0;
  http.StartRequestScrect(Api(kForce), json::object(), [&](const std::string&) { ++answers; }, {});
  http.SendHttpGet(Api(kTime), [&](const std::string&) { ++answers; }, {});
  ASSERT_TRUE(Until([&] { return answers == 2; }));
  const auto opened = peer->account->Requests();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_THAT(opened[0].problems, ::testing::IsEmpty());
  EXPECT_THAT(opened[1].problems, ::testing::IsEmpty());
  EXPECT_NE(opened[0].aesKey, opened[1].aesKey);
  EXPECT_FALSE(opened[1].hasBody);  // a GET has none
}

TEST_F(HttpManagerTest, PlainRequestsCarryNoneOfTheProtectedHeaders) {
  // The pre-release switch is on here, so a missing header cannot be put down to the switch being
  // off.
  engine::PlayerPrefs::SetInt("localPrePublic", 1);
  AppConfig::Instance().Init();
  peer->service.SetJson("/plain", R"({"ok":1})");
  peer->service.SetJson("/form", R"({"ok":2})");
  int answers = 0;
  auto get = std::make_shared<VantWebRequestTask>();
  get->url = peer->service.HttpsUrl("/plain");
  get->downLoadType = DownLoadType::GET;
  // The comparison adds 1 for the right body and 0 for a wrong one, so a wrong answer leaves the
  // count below 2 and the wait fails.
  get->onFinish = [&](engine::WebRequest& r) { answers += r.text() == R"({"ok":1})"; };
  queue().AddTask(get);
  http.SendHttpPost(peer->service.HttpsUrl("/form"), {{"name", "Ana B"}, {"k", "a&b=c"}},
                    [&](const std::string& t) { answers += t == R"({"ok":2})"; }, {});
  ASSERT_TRUE(Until([&] { return answers == 2; }));
  for (const char* path : {"/plain", "/form"}) {
    const auto r = At(path);
    ASSERT_EQ(r.size(), 1u) << path;
    for (const char* h : {"BlowFishString", "BaseParamString", "access-token", "canary"})
      EXPECT_FALSE(r[0].Header(h).has_value()) << path << " " << h;
  }
  // A space becomes %20 and not a plus sign, while & and = inside a value become %26 and %3D.
  // Without that, "a&b=c" would be read as two members. The members keep the order in which they
  // were passed.
  EXPECT_EQ(At("/form")[0].body, "name=Ana%20B&k=a%26b%3Dc");
}

TEST_F(HttpManagerTest, ThePreReleaseHeaderIsSentOnlyWhileTheSwitchIsOn) {
  int answers = 0;
  // Both sends use this one lambda, so the preferences are the only thing that differs between the
  // two requests.
  auto send = [&] { http.SendHttpGet(Api(kTime), [&](const std::string&) { ++answers; }, {}); };
  send();
  ASSERT_TRUE(Until([&] { return answers == 1; }));
  engine::PlayerPrefs::SetInt("localPrePublic", 1);
  engine::PlayerPrefs::SetString("localPrePublic_key", "x-pre-env");
  engine::PlayerPrefs::SetString("localPrePublic_value", "gray-2");
  // Init comes after the three writes because the configuration takes the preferences up there.
  // The second send must follow it.
  AppConfig::Instance().Init();
  send();
  ASSERT_TRUE(Until([&] { return answers == 2; }));
  // The second request was sent after the first was answered, so r[0] is the one made with the
  // switch off and r[1] the one made with it on.
  const auto r = At(kTime);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].Header("x-pre-env").has_value());
  EXPECT_FALSE(r[0].Header("canary").has_value());
  EXPECT_EQ(r[1].Header("x-pre-env"), "gray-2");
  EXPECT_TRUE(log.Contains("Add Http HeadKey:x-pre-env URL:"));
  // The log may name the header, but not the value sent in it.
  EXPECT_FALSE(log.Contains("gray-2"));
}

// Which text reaches the error callback, by kind of request, for an answer of status 500.
TEST_F(HttpManagerTest, ErrorTextsAreTheTransportTextForProtectedPostsAndTheBodyOtherwise) {
  peer->service.OnHttp("/broken", [](const loopback::HttpRequestRecord&) { return HttpReply::Text("boom-body", 500); });
  const std::string url = peer->service.HttpsUrl("/broken");
  // One slot for each kind of request: 0 the protected post, 1 the get, 2 the plain post. The
  // errors may then arrive in any order.
  std::vector<std::string> errors(3);
  int finished = 0, failed = 0;
  auto fin = [&](const std::string&) { ++finished; };
  http.StartRequestScrect(url, json::object(), fin, [&](const std::string& e) { errors[0] = e, ++failed; });
  http.SendHttpGet(url, fin, [&](const std::string& e) { errors[1] = e, ++failed; });
  http.SendHttpPost(url, {{"a", "1"}}, fin, [&](const std::string& e) { errors[2] = e, ++failed; });
  ASSERT_TRUE(Until([&] { return failed == 3; }));
  // All three errors are in by now; the extra frames give a wrongly called finish the chance to be
  // counted.
  Settle();
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(errors[0].empty());
  // The body of a protected post's failed answer is not handed on; the feature gets the
  // transport's own text instead.
  EXPECT_NE(errors[0], "boom-body");
  EXPECT_EQ(errors[1], "boom-body");
  EXPECT_EQ(errors[2], "boom-body");
  EXPECT_TRUE(log.Contains("webRequest Error url : " + url));
}

TEST_F(HttpManagerTest, ATimeOutCallsTheErrorOnceAndNeverTheFinish) {
  // Lowered before the request is made, so that the time-out falls well inside the wait below.
  queue().mTimeout = 1;
  peer->service.OnHttp("/silent", [](const loopback::HttpRequestRecord&) {
    HttpReply r;
    r.silent = true;
    return r;
  });
  int finished = 0, failed = 0;
  std::string error;
  http.StartRequestScrect(peer->service.HttpsUrl("/silent"), json::object(), [&](const std::string&) { ++finished; },
                          [&](const std::string& e) { error = e, ++failed; });
  // Waits for the first error and not for an exact count; a second call made while settling would
  // then be caught by the check for 1.
  ASSERT_TRUE(Until([&] { return failed > 0; }));
  Settle();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(error.empty());
}

// These overloads take an opaque view and a key and hand both back with the address, so that a
// page can match an answer to its request without keeping a table of its own.
TEST_F(HttpManagerTest, AWebPagesRequestComesBackWithItsAddressViewAndKey) {
  struct Back {
    std::string answer, url, key;
    int view = 0;
  };
  std::vector<Back> got;
  auto finish = [&](const std::string& a, const std::string& u, const std::any& v, const std::string& k) {
    // any_cast throws if the view comes back as another type, so this also checks that the stored
    // int passes through unchanged.
    got.push_back({a, u, k, std::any_cast<int>(v)});
  };
  http.StartRequestScrect(Api(kForce), std::any(7), json{{"page", 1}}, finish, "key-post", {});
  http.SendHttpGet(Api(kTime), std::any(9), finish, "key-get", {});
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  // The two answers may arrive in either order. Sorting by view puts the post, sent with 7, at
  // index 0 and the get, sent with 9, at index 1.
  std::sort(got.begin(), got.end(), [](const Back& a, const Back& b) { return a.view < b.view; });
  EXPECT_EQ(got[0].url, Api(kForce));
  EXPECT_EQ(got[0].key, "key-post");
  EXPECT_EQ(got[1].url, Api(kTime));
  EXPECT_EQ(got[1].key, "key-get");
  EXPECT_EQ(json::parse(got[1].answer)["resultCode"], 200);
  const auto opened = peer->account->Requests();
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& o : opened) EXPECT_THAT(o.problems, ::testing::IsEmpty());
}

// Success is decided by the HTTP status alone. A resultCode such as 201 is left for the feature to
// judge, so the finish callback must receive it and the error callback must stay unused.
TEST_F(HttpManagerTest, AnyAnswerOfStatus200IsASuccessWhateverItsResultCode) {
  peer->service.SetJson("/c201", R"({"resultCode":201,"resultMsg":"later","data":null})");
  std::string answer;
  http.SendHttpGet(peer->service.HttpsUrl("/c201"), [&](const std::string& t) { answer = t; },
                   [](const std::string&) { FAIL(); });
  ASSERT_TRUE(Until([&] { return !answer.empty(); }));
  EXPECT_EQ(json::parse(answer)["resultCode"], 201);
}

TEST_F(HttpManagerTest, AnswersOfTheWrongShapeAreLoggedWithTheirAddressAndPassedOn) {
  peer->service.SetJson("/notjson", "<html>oops</html>");
  peer->service.SetJson("/nocode", R"({"data":{"x":1}})");
  // A redirect from the service to a local file must end on the error callback. The log line then
  // carries the address first asked for, not the redirect's target.
  peer->service.OnHttp("/tofile", [](const loopback::HttpRequestRecord&) {
    HttpReply r;
    r.status = 302;
    r.headers = {{"Location", "file:///etc/passwd"}};
    return r;
  });
  std::vector<std::string> answers;
  // The marker tells "not called yet" from "called with an empty text", so the wait ends in both
  // cases and the later check can report an empty one.
  std::string redirectError = "unset";
  http.SendHttpGet(peer->service.HttpsUrl("/notjson"), [&](const std::string& t) { answers.push_back(t); }, {});
  http.SendHttpGet(peer->service.HttpsUrl("/nocode"), [&](const std::string& t) { answers.push_back(t); }, {});
  http.StartRequestScrect(peer->service.HttpsUrl("/tofile"), json::object(), [&](const std::string& t) { answers.push_back(t); },
                          [&](const std::string& e) { redirectError = e; });
  ASSERT_TRUE(Until([&] { return answers.size() == 2 && redirectError != "unset"; }));
  // Both texts reach the finish callback unchanged although each was logged as malformed: a wrong
  // shape is reported but is no failure. The order is open, as the requests run side by side.
  EXPECT_THAT(answers, ::testing::UnorderedElementsAre("<html>oops</html>", R"({"data":{"x":1}})"));
  EXPECT_TRUE(log.Contains("HttpResponse is not JSON, url:" + peer->service.HttpsUrl("/notjson")));
  EXPECT_TRUE(log.Contains("HttpResponse has no integer resultCode, url:" + peer->service.HttpsUrl("/nocode")));
  EXPECT_FALSE(redirectError.empty());
  EXPECT_TRUE(log.Contains("webRequest Error url : " + peer->service.HttpsUrl("/tofile")));
}

// The task's downLoadType is left at its default, which names no kind of request. The queue logs
// this and drops the task without calling either callback, so a caller that forgets the type waits
// in vain.
TEST_F(HttpManagerTest, ATaskOfTypeNoneSendsNothing) {
  auto task = std::make_shared<VantWebRequestTask>();
  task->url = Api(kForce);
  bool called = false;
  task->onFinish = [&](engine::WebRequest&) { called = true; };
  task->onError = [&](engine::WebRequest&, VantWebRequestTask&) { called = true; };
  queue().AddTask(task);
  Settle();
  EXPECT_TRUE(log.Contains("VantWebRequestTask DownLoadType Not find ..."));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
  EXPECT_FALSE(called);
}

// Masking has to cover both directions: the members of the request, including nested ones, and
// those of the answer, including objects inside a list. The account token travels in a header and
// must not show up either.
TEST_F(HttpManagerTest, SecretValuesAreRedactedInTheLogAndHeadersNeverAppear) {
  peer->service.SetJson("/who", R"({"resultCode":200,"data":{"name":"Sita","mobile":"0812555","list":[{"token":"srv-tok"}],"level":3}})");
  std::string answer;
  http.StartRequestScrect(peer->service.HttpsUrl("/who"),
                          json{{"password", "hunter2"}, {"inner", {{"smsCode", "4711"}, {"keep", "visible"}}}},
                          [&](const std::string& t) { answer = t; }, {});
  ASSERT_TRUE(Until([&] { return !answer.empty(); }));
  // All lines are joined, so a secret is found whichever line it landed in.
  std::string all;
  for (const auto& l : log.lines()) all += l.message + "\n";
  for (const char* secret : {"hunter2", "4711", "Sita", "0812555", "srv-tok", "tok-7f3e9"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  // The two harmless values prove that the request and the answer were in fact logged. Without
  // them the checks above would also pass on an empty log.
  EXPECT_NE(all.find("visible"), std::string::npos);
  EXPECT_NE(all.find("\"level\":3"), std::string::npos);
  // Looking for the first 24 characters also catches a log line that cut the header's value short.
  const std::string blowfish = *At("/who")[0].Header("BlowFishString");
  EXPECT_EQ(all.find(blowfish.substr(0, 24)), std::string::npos);
  // The answer itself reaches the feature whole.
  EXPECT_EQ(json::parse(answer)["data"]["name"], "Sita");
}

// Answers at and past the JSON limits, through the real client for each kind of text request:
// within them the feature gets the text; past them one line names the address and the
// feature's error callback runs, while its finish never does (a broken proxy's 200 KB of
// nested arrays once took the client down in the answer log).
TEST_F(HttpManagerTest, AnswersPastTheJsonLimitsAreOneLineAndTheErrorPath) {
  // Wraps one object in the given number of arrays, so the text has depth + 1 levels: nested(63)
  // has 64 and is still accepted, nested(64) has 65 and is refused.
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') + "{\"resultCode\":200}" + std::string(static_cast<size_t>(depth), ']');
  };
  struct Case {
    const char* what;
    std::string body;
    bool refused;
    std::string words;
  };
  // The padding alone is as long as the limit and the members around it add 27 bytes, so the body
  // is 8388608 + 27 = 8388635 bytes and is refused for its size, not its depth.
  const std::string big = "{\"resultCode\":200,\"pad\":\"" + std::string(engine::kMaxJsonBytes, 'p') + "\"}";
  const Case cases[] = {
      {"64 levels", nested(63), false, ""},
      {"65 levels", nested(64), true, "nested deeper than 64 levels"},
      {"100000 levels", nested(100000), true, "nested deeper than 64 levels"},
      {"past the size", big, true, std::to_string(big.size()) + " bytes, more than 8388608"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts below are exact, so lines from the previous case have to go first.
    log.Clear();
    peer->service.SetJson("/odd", c.body);
    const std::string url = peer->service.HttpsUrl("/odd");
    std::vector<std::string> answers, errors;
    auto fin = [&](const std::string& t) { answers.push_back(t); };
    auto err = [&](const std::string& e) { errors.push_back(e); };
    http.StartRequestScrect(url, json::object(), fin, err);
    http.SendHttpGet(url, fin, err);
    http.SendHttpPost(url, {{"a", "1"}}, fin, err);
    // Each of the three requests must end in exactly one callback, whichever it is, so the sum
    // works for accepted and refused cases alike.
    ASSERT_TRUE(Until([&] { return answers.size() + errors.size() == 3; }));
    Settle(5);
    if (!c.refused) {
      // Each() also holds for an empty list. It is the wait for three results, together with the
      // empty error list, that makes this mean three whole answers.
      EXPECT_THAT(answers, ::testing::Each(c.body));
      EXPECT_THAT(errors, ::testing::IsEmpty());
      EXPECT_EQ(log.Count("JSON text refused"), 0u);
      continue;
    }
    EXPECT_THAT(answers, ::testing::IsEmpty());
    EXPECT_THAT(errors, ::testing::Each("answer refused: " + c.words));
    EXPECT_EQ(log.Count("JSON text refused (HttpResponse URL:" + url + "): " + c.words), 3u);
    EXPECT_EQ(log.Count("HttpResponse URL:"), 3u);  // the refusal lines, and no answer line
    for (const auto& l : log.lines()) EXPECT_LT(l.message.size(), 6000u);
  }
}

// The signed upload address, and any address whose query may carry a signature or a token,
// never reaches the answer log; answers and texts are logged cut and on one line.
TEST_F(HttpManagerTest, AnswerLogsHideSignedAddressesAndStayShortAndOnOneLine) {
  // Three kinds of address in one answer: one under a key that is masked whole, one without a
  // query that stays readable, and one whose query is hidden while the rest stays.
  peer->service.SetJson("/upload", R"({"resultCode":200,"data":{"uploadUrl":"https://oss.example/o/k1?X-Signature=sig-93af&X-Expires=60",)"
                                   R"("fileUrl":"https://cdn.example/o/k1.png","page":"https://act.example/p?ticket=tk-5521#top"}})");
  // The members around the 60000 letters take 28 bytes, which gives the 60028 bytes named in the
  // cut log line.
  peer->service.SetJson("/long", R"({"resultCode":200,"data":")" + std::string(60'000, 'z') + "\"}");
  // A line break in an answer would make its second half look like a log line of its own, so it
  // must be written as \x0a and \x0d.
  peer->service.SetJson("/text", "line one\n[E] forged line\r\n");
  std::vector<std::string> answers;
  for (const char* path : {"/upload", "/long", "/text"})
    http.SendHttpGet(peer->service.HttpsUrl(path), [&](const std::string& t) { answers.push_back(t); }, {});
  ASSERT_TRUE(Until([&] { return answers.size() == 3; }));
  const std::string all = log.All();
  for (const char* secret : {"sig-93af", "X-Expires", "tk-5521", "X-Signature"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  EXPECT_NE(all.find(R"("uploadUrl":"***")"), std::string::npos);
  EXPECT_NE(all.find(R"("fileUrl":"https://cdn.example/o/k1.png")"), std::string::npos);
  // Everything after the question mark is replaced, the fragment "#top" included.
  EXPECT_NE(all.find(R"("page":"https://act.example/p?***")"), std::string::npos);
  EXPECT_NE(all.find("...(60028 bytes)"), std::string::npos);
  EXPECT_NE(all.find("jsonData:line one\\x0a[E] forged line\\x0d\\x0a"), std::string::npos);
  for (const auto& l : log.lines()) {
    EXPECT_LT(l.message.size(), 6000u);
    EXPECT_EQ(l.message.find('\n'), std::string::npos) << l.message;
  }
  // The features still get the answers whole.
  EXPECT_THAT(answers, ::testing::Contains(::testing::HasSubstr("X-Signature=sig-93af")));
}

// A failed request to a signed address logs the address without its query.
TEST_F(HttpManagerTest, AFailedRequestLogsItsAddressWithoutTheQuery) {
  // An error status is needed here, because the address is then logged by the failure path and not
  // by the answer log of the test above.
  peer->service.OnHttp("/signed", [](const loopback::HttpRequestRecord&) { return HttpReply::Text("no", 403); });
  std::string error = "unset";
  http.SendHttpGet(peer->service.HttpsUrl("/signed") + "?X-Signature=sig-7c1d&X-Expires=60", [](const std::string&) {},
                   [&](const std::string& e) { error = e; });
  ASSERT_TRUE(Until([&] { return error != "unset"; }));
  EXPECT_TRUE(log.Contains("webRequest Error url : " + peer->service.HttpsUrl("/signed")));
  // The check above would also pass with the query still attached, as it looks for a part of the
  // line. This one shows that the query is gone.
  EXPECT_FALSE(log.Contains("sig-7c1d"));
}

// The text is parsed and written again, so members come back in sorted order, upper case before
// lower. A secret key masks its whole value, be it an object or a number. In other strings a query
// is cut at the first question mark, provided an address with a scheme and a host stands before
// it. Text that is not JSON comes back unchanged, and text nested too deep is replaced by a note.
TEST(HttpHelperRedaction, KeysAreFoundAtAnyDepthWithoutLetterCase) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"token":"a"})", R"({"token":"***"})"},
      {R"({"a":{"B":[{"Access-Token":"x","n":1}]}})", R"({"a":{"B":[{"Access-Token":"***","n":1}]}})"},
      {R"({"thirdPartyToken":{"deep":"x"},"email":"e","address":"h","pushDevId":"p"})",
       R"({"address":"***","email":"***","pushDevId":"***","thirdPartyToken":"***"})"},
      {R"([1,{"NAME":"z"}])", R"([1,{"NAME":"***"}])"},
      {"not json token=x", "not json token=x"},
      {R"({"uploadUrl":"https://h/p?X-Signature=s","UPLOADURL":1})", R"({"UPLOADURL":"***","uploadUrl":"***"})"},
      {R"({"a":["https://h/p?k=v","https://h/q","wss://h/s?t=1","no://","?x=1","text ? mark"]})",
       R"({"a":["https://h/p?***","https://h/q","wss://h/s?***","no://","?x=1","text ? mark"]})"},
      {R"({"u":"https://h/p/?a=1?b=2"})", R"({"u":"https://h/p/?***"})"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "(not logged: nested deeper than 64 levels)"},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpHelper::RedactForLog(c.in), c.out) << c.in;
}

TEST_F(HttpManagerTest, WithoutTheRsaKeySettingProtectedRequestsFailOnTheErrorPath) {
  // The first peer is destroyed before the second is built. A plain assignment would construct the
  // new one while the old one was still alive.
  peer.reset();
  peer = std::make_unique<testsupport::ProtectedHttpPeer>(dataDir.path(), /*withKey=*/false);
  std::string postError, getError = "unset";
  http.StartRequestScrect(Api(kForce), json::object(), [](const std::string&) { FAIL(); },
                          [&](const std::string& e) { postError = e; });
  http.SendHttpGet(Api(kTime), [](const std::string&) { FAIL(); }, [&](const std::string& e) { getError = e; });
  ASSERT_TRUE(Until([&] { return !postError.empty() && getError != "unset"; }));
  // The post's error names the missing part, and the empty request list below shows that both
  // requests stopped before anything was sent.
  EXPECT_THAT(postError, ::testing::HasSubstr("RSA"));
  EXPECT_TRUE(log.Contains("webRequest Error : request not sent"));
  EXPECT_TRUE(peer->service.HttpRequests().empty());
}

// ---- pictures ----

TEST_F(HttpManagerTest, SpritesAreScaledToALongSideOf256WithTheirPivotAtTheCentre) {
  // The longer side becomes 256 and the other follows in proportion, rounded down: 1024 x 512
  // gives 256 x 128, and 100 x 30, scaled by 2.56, gives 256 x 76 from 76.8. Smaller pictures are
  // thus enlarged, and a tall one is treated the same way on its height.
  peer->service.OnHttp("/wide", [](const loopback::HttpRequestRecord&) { return HttpReply{200, "image/png", {}, Png(1024, 512)}; });
  peer->service.OnHttp("/small", [](const loopback::HttpRequestRecord&) { return HttpReply{200, "image/png", {}, Png(100, 30)}; });
  peer->service.OnHttp("/tall", [](const loopback::HttpRequestRecord&) { return HttpReply{200, "image/png", {}, Png(30, 100)}; });
  std::map<std::string, std::shared_ptr<engine::Sprite>> got;
  for (const char* p : {"/wide", "/small", "/tall"})
    http.SendHttpDownSprite(peer->service.HttpsUrl(p), [&got, p](std::shared_ptr<engine::Sprite> s) { got[p] = s; }, {});
  ASSERT_TRUE(Until([&] { return got.size() == 3; }));
  // Used after the wait for three entries; a path without a sprite would be dereferenced as null
  // here.
  auto size = [&](const char* p) { return std::pair(got[p]->texture()->width(), got[p]->texture()->height()); };
  EXPECT_EQ(size("/wide"), std::pair(256, 128));
  EXPECT_EQ(size("/small"), std::pair(256, 76));
  EXPECT_EQ(size("/tall"), std::pair(76, 256));
  for (auto& [p, s] : got) {
    EXPECT_EQ(s->normalizedPivot(), engine::Vector2(0.5f, 0.5f)) << p;
    EXPECT_EQ(s->rect().width, static_cast<float>(s->texture()->width())) << p;
  }
}

// Unlike the other downloads, a failed texture calls neither callback, not even the error one it
// was given. A caller cannot learn of the failure this way; it is found in the log alone.
TEST_F(HttpManagerTest, ATextureArrivesWholeAndATextureFailureCallsNothing) {
  peer->service.OnHttp("/tex", [](const loopback::HttpRequestRecord&) { return HttpReply{200, "image/png", {}, Png(40, 20)}; });
  std::shared_ptr<engine::Texture2D> tex;
  int calls = 0;
  http.SendHttpDownTexture(peer->service.HttpsUrl("/tex"), [&](std::shared_ptr<engine::Texture2D> t) { tex = t; }, {});
  http.SendHttpDownTexture(peer->service.HttpsUrl("/missing"), [&](std::shared_ptr<engine::Texture2D>) { ++calls; },
                           [&](const std::string&) { ++calls; });
  // As the failed download calls nothing back, its end is read from the queue: no load running and
  // the queue idle.
  ASSERT_TRUE(Until([&] { return tex && queue().mTextureLoading == 0 && queue().mTextureIdle; }));
  Settle();
  EXPECT_EQ(tex->width(), 40);
  EXPECT_EQ(tex->height(), 20);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("DownData"));
}

// Places in the queue are limited to ten, and a load must give its place back however it ends. If
// a failure kept one, fewer downloads could run from then on.
TEST_F(HttpManagerTest, FifteenSpritesStartOnePerFrameAtMostTenAtOnceAndFailuresFreeTheirPlace) {
  for (int i = 0; i < 15; ++i) {
    const std::string path = "/head/" + std::to_string(i);
    peer->service.OnHttp(path, [i](const loopback::HttpRequestRecord&) {
      HttpReply r{200, "image/png", {}, Png(64, 64)};
      // Two ways to fail: number 3 by its status, number 5 by a body that cannot be decoded
      // despite status 200.
      if (i == 3) r = HttpReply::Text("gone", 404);
      if (i == 5) r = HttpReply{200, "image/png", {}, "not a picture"};
      // The delay is meant to keep the first ten loads open while the frames below are counted; an
      // answer during that time would free a place and upset the exact numbers.
      r.delay = std::chrono::milliseconds(300);
      return r;
    });
  }
  int sprites = 0;
  std::vector<std::string> errors;
  for (int i = 0; i < 15; ++i)
    http.SendHttpDownSprite(peer->service.HttpsUrl("/head/" + std::to_string(i)), [&](std::shared_ptr<engine::Sprite> s) { sprites += s != nullptr; },
                            [&](const std::string& e) { errors.push_back(e); });
  // One starts at once, then one more on each frame up to ten.
  EXPECT_EQ(queue().mTextureLoading, 1);
  // Frame 1 brings the count to 2 and frame 9 to 10; frames 10 to 12 show that it stays there. The
  // other five of the fifteen are still waiting afterwards.
  for (int frame = 1; frame <= 12; ++frame) {
    Frame();
    EXPECT_EQ(queue().mTextureLoading, std::min(frame + 1, 10)) << "frame " << frame;
  }
  EXPECT_EQ(queue().mTextureQueue.size(), 5u);
  int most = 0;
  ASSERT_TRUE(Until([&] {
    // The running count is sampled between frames while the waiting sprites move up, so the limit
    // is also checked during refilling.
    most = std::max(most, queue().mTextureLoading);
    return sprites + static_cast<int>(errors.size()) == 15;
  }));
  EXPECT_LE(most, 10);
  // Fifteen requests less the two failures.
  EXPECT_EQ(sprites, 13);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(queue().mTextureLoading, 0);
  EXPECT_TRUE(queue().mTextureQueue.empty());
  // The idle flag is read after one more frame, which lets the queue notice that nothing is left.
  Frame();
  EXPECT_TRUE(queue().mTextureIdle);
}

}  // namespace
