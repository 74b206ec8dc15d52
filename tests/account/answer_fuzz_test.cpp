// The JSON answer readers against a hostile service: random and mutated answers (deep, huge,
// cut, numbers out of every range, members of the wrong kind) for every HTTP answer handler of
// the account and hall managers, through the real HTTP client over loopback HTTPS, and then many
// more straight into the same handlers and the saved-record readers. The seed is fixed, so a run
// is the same run everywhere; KORVEL_FUZZ_ROUNDS scales it (CI runs the default, a modest size).
// It holds when nothing crashes, nothing trips the address or undefined-behaviour sanitizers,
// every answer is logged on one short line and the client keeps answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "account/account_security_msg_mgr.h"
#include "account/login_logic_ctrl.h"
#include "account/login_store.h"
#include "account/signup_msg_mgr.h"
#include "account/user_msg_mgr.h"
#include "engine/outside_text.h"
#include "hall/feed_back.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/record_last_game_info.h"
#include "login_fixture.h"
#include "net/http_helper.h"

namespace accounttest {
namespace {

using nlohmann::json;
using namespace Game::Hall;

constexpr std::uint64_t kSeed = 45;

// Scales the run: KORVEL_FUZZ_ROUNDS=n gives n rounds over HTTP and ten times as many bodies
// straight into the handlers.
int Rounds() {
  if (const char* v = std::getenv("KORVEL_FUZZ_ROUNDS")) {
    const int n = std::atoi(v);
    if (n > 0) return n;
  }
  return 24;
}

// Answer bodies: well-formed answers with random members, their mutations, deep and huge
// texts, numbers at and past every range, and plain noise.
class Bodies {
 public:
  explicit Bodies(std::uint64_t seed) : rng_(seed) {}

  std::string Next(int i) {
    switch (i % 8) {
      case 0: return Answer().dump();
      case 1:
      case 2: return Mutate(Answer().dump());
      case 3: return Deep();
      case 4: return ExtremeNumbers();
      case 5: return i % 32 == 5 ? Huge() : Mutate(Mutate(Answer().dump()));
      case 6: return Noise();
      default: return Answer(/*wrongKinds=*/true).dump();
    }
  }

 private:
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  bool Coin(int percent) { return static_cast<int>(Pick(100)) < percent; }

  json Number() {
    static const char* const extremes[] = {"0", "-1", "200", "1", "2147483647", "2147483648", "-2147483649",
                                           "4294967296", "4294967496", "4294967297", "9223372036854775807",
                                           "-9223372036854775808", "18446744073709551615", "1e39", "-1e39",
                                           "1e308", "5e-324", "0.5", "200.0", "1767225600000", "253402300800000"};
    if (Coin(60)) return json::parse(extremes[Pick(std::size(extremes))]);
    return static_cast<std::int64_t>(rng_());
  }
  std::string Text() {
    static const char* const texts[] = {"", "x", "{}", "{{0}}", "%s%n%d", "\n[E] forged", "https://h.example/p?sig=1",
                                        "1767225600000", "99999999999999999999", "true", "null", "é☃"};
    if (Coin(70)) return texts[Pick(std::size(texts))];
    std::string s(Pick(40), ' ');
    for (auto& c : s) c = static_cast<char>(0x20 + Pick(0x5f));
    return s;
  }
  const char* Key() {
    static const char* const keys[] = {
        "resultCode", "resultMsg", "data", "currentTimestamp", "forceUpdate", "preEnvHeader", "key", "value",
        "token", "accessToken", "refreshToken", "id", "registerTime", "currentDayFirstLogin", "loginType",
        "uploadUrl", "fileUrl", "friendNum", "decorationNum", "sendPlatform", "messages", "lastMessageId",
        "content", "feedbackTime", "isReply", "imageUrl", "hasBindMobile", "hasBindFaceBook", "hasBindApple",
        "gameRatePercentList", "isVisitor", "languageId", "level", "name", "avatar", "showNumId", "nationalId",
        "gender", "signature", "loginAward", "awardType", "awardNum", "zkModel", "lastActiveTime", "registerType",
        "isAddDiamond", "nationalName", "nationalIcon", "time", "type", "count", "bindAward"};
    return keys[Pick(std::size(keys))];
  }
  json Value(int depth, bool wrongKinds) {
    const size_t kind = Pick(depth > 5 ? 5 : 7);
    switch (kind) {
      case 0: return Number();
      case 1: return Text();
      case 2: return Coin(50);
      case 3: return nullptr;
      case 4: return wrongKinds ? json(Text()) : Number();
      case 5: {
        json a = json::array();
        for (size_t n = Pick(5); n > 0; --n) a.push_back(Value(depth + 1, wrongKinds));
        return a;
      }
      default: {
        json o = json::object();
        for (size_t n = Pick(8); n > 0; --n) o[Key()] = Value(depth + 1, wrongKinds);
        return o;
      }
    }
  }
  json Answer(bool wrongKinds = false) {
    json j = json::object();
    j["resultCode"] = Coin(70) ? json(200) : Number();
    if (Coin(50)) j["resultMsg"] = Text();
    if (Coin(60)) j["currentTimestamp"] = Coin(50) ? json(1767225600000) : Number();
    json data = json::object();
    for (size_t n = Pick(10); n > 0; --n) data[Key()] = Value(1, wrongKinds);
    j["data"] = Coin(85) ? data : Value(1, wrongKinds);
    return j;
  }
  std::string Mutate(std::string s) {
    if (s.empty()) return s;
    switch (Pick(6)) {
      case 0: s[Pick(s.size())] = static_cast<char>(Pick(256)); break;
      case 1: s.insert(Pick(s.size()), 1, "{}[]\",:\\0-e"[Pick(12)]); break;
      case 2: s.erase(Pick(s.size()), 1 + Pick(8)); break;
      case 3: s.resize(Pick(s.size())); break;
      case 4: {
        const size_t at = Pick(s.size());
        s.insert(at, s.substr(at, Pick(64)));
        break;
      }
      default: {
        // A value swapped for a deep one.
        const size_t at = s.find(':');
        if (at != std::string::npos) s.insert(at + 1, Deep());
      }
    }
    return s;
  }
  std::string Deep() {
    static const int depths[] = {10, 63, 64, 65, 200, 5000, 100000};
    const int d = depths[Pick(std::size(depths))];
    std::string open, close;
    for (int k = 0; k < d; ++k) {
      if (Coin(50)) {
        open += "[";
        close.insert(0, "]");
      } else {
        open += "{\"data\":";
        close.insert(0, "}");
      }
    }
    return "{\"resultCode\":200,\"data\":" + open + "1" + close + (Coin(20) ? "" : "}");
  }
  std::string ExtremeNumbers() {
    json j = Answer();
    for (const char* key : {"resultCode", "currentTimestamp"}) j[key] = Number();
    return j.dump();
  }
  std::string Huge() {
    // Just past the size limit, or a long answer within it.
    const size_t size = Coin(50) ? engine::kMaxJsonBytes + 1 : (size_t{1} << 20);
    std::string s = "{\"resultCode\":200,\"data\":{\"content\":\"";
    s.append(size - s.size() - 3, 'h');
    return s + "\"}}";
  }
  std::string Noise() {
    std::string s(Pick(300), '\0');
    for (auto& c : s) c = static_cast<char>(Pick(256));
    return s;
  }

  std::mt19937_64 rng_;
};

class AnswerFuzzTest : public LoginTest {
 protected:
  // Every request the managers make in one round, through the HTTP client.
  void SendEveryRequest() {
    login.SendGetForceUpdateRequest();
    login.SendLoginOutRequest();
    login.SendGetServerTimeHttpRequest();
    login.SendLoginPointRequest();
    login.SendGetFAQInfoRequest();
    login.SendGuestLoginRequest(false);
    login.SendMobileLoginRequest("0812555", "pw-1", false);
    if (auto* m = World::GetExitsMsg<UserMsgMgr>()) {
      m->SendRefershTokenRequest();
      m->SendGetPlayerInfoRequest(kAccountId);
    }
    if (auto* m = World::GetExitsMsg<AccountSecurityMsgMgr>()) {
      m->SendGetAccountAttributeRequest();
      m->SendVerifyAccountIsBindRequest(1, "u-1", "t-1");
      m->SendBindMobileRequest("0812555", "pw-1", "1234", false);
      m->SendBindAppleRequest("u-1", "t-1", false);
      m->SendDeleteAccountRequest(1, "fuzz");
    }
    if (auto* m = World::GetExitsMsg<SignupMsgMgr>()) {
      m->SendGetSMSCodeRequest("0812555", 1, 1, "62");
      m->SendSMSCodeVerifyRequest("0812555", "1234", 1);
      m->SendRegisterMobileRequest("0812555", "pw-1", "1234");
      m->SendModifyMobilePassRequest("0812555", "pw-1", "1234", 62);
    }
    if (auto* m = World::GetExitsMsg<FeedBackMsgMgr>()) {
      m->SendGetLoginFeelBackMsgListRequest(0, 10);
      m->SendLoginFeedBackMsgRequest("hello", "");
      m->SendHasNewReplayRequest();
      m->SendGetFileUploadSignURLRequest([](const std::string&, const std::string&) {});
    }
    if (auto* m = World::GetExitsMsg<HallMsgMgr>()) {
      m->SegmentRankRequest();
      m->SavePushToken("push-1");
    }
  }

  // The same handlers, and the saved-record readers, given the body straight.
  void FeedEveryHandler(const std::string& body) {
    login.OnGetForceUpdate(body);
    login.OnLoginOut(body);
    login.OnGetServerTime(body);
    login.OnLoginPoint(body);
    login.OnGetFAQInfo(body);
    login.OnLoginResponse(body, false);
    if (auto* m = World::GetExitsMsg<UserMsgMgr>()) {
      m->OnRefershTokenResponse(body);
      m->OnGetPlayerInfoResponse(body);
    }
    if (auto* m = World::GetExitsMsg<AccountSecurityMsgMgr>()) {
      m->OnGetAccountAttributeResponse(body);
      m->OnVerifyAccountIsBindResponse(body, 1);
      m->OnBindMobileResponse(body, false);
      m->OnBindFaceBookResponse(body, false);
      m->OnBindAppleResponse(body, false);
      m->OnDeleteAccountResponse(body);
    }
    if (auto* m = World::GetExitsMsg<SignupMsgMgr>()) {
      m->OnGetSMSCodeResponse(body);
      m->OnVerifySMSCodeResponse(body);
      m->ModifyMobilePassResponse(body);
    }
    if (auto* m = World::GetExitsMsg<FeedBackMsgMgr>()) {
      m->OnMessageList(body);
      m->OnSave(body);
      m->OnHasNewReplay(body);
    }
    if (auto* m = World::GetExitsMsg<HallMsgMgr>()) m->OnSavePushToken(body);
    if (auto* l = World::GetExitsLogicCtrl<HallLogicCtrl>()) l->HandleSegmentRank(body);
    if (body.size() < (size_t{2} << 20)) {  // a saved list that big is the store's own concern
      account::LoginStore::Set(account::LoginStore::kLocalAccountList, body);
      if (auto* l = World::GetExitsLogicCtrl<LoginLogicCtrl>()) (void)l->GetLocalAccountList();
    }
    (void)RecordLastGameInfo::FromJson(body);
    (void)HttpHelper::RedactForLog(body);
  }

  // Every ended request leaves one of these lines: its answer (or the answer's refusal), or its
  // failure.
  size_t Ended() const { return log.Count("HttpResponse URL:") + log.Count("webRequest Error url : "); }
  // Every request logs its line as it is queued.
  bool AllEnded() const {
    const size_t asked = log.Count("Request URL:");
    return asked > 0 && Ended() >= asked;
  }

  // No line is longer than a cut text and a little framing, and none holds a line break.
  void ExpectShortLines() {
    for (const auto& l : log.lines()) {
      ASSERT_LT(l.message.size(), 3 * engine::kLogTextBytes) << l.message.substr(0, 200);
    }
  }
};

TEST_F(AnswerFuzzTest, EveryAnswerHandlerSurvivesRandomAndMutatedAnswers) {
  Bodies bodies(kSeed);
  const int rounds = Rounds();
  std::vector<std::string> paths;
  // Every address the managers ask, learnt from one round against the scripted service.
  SendEveryRequest();
  ASSERT_TRUE(Until([&] { return AllEnded(); }, std::chrono::seconds(60)));
  for (const auto& r : peer->service.HttpRequests())
    if (std::find(paths.begin(), paths.end(), r.path) == paths.end()) paths.push_back(r.path);
  for (const char* p : {LoginMsgMgr::kForceUpdatePath, LoginMsgMgr::kGuestLoginPath, "/account/feedback/messageList",
                        "/rank/season/home", "/account/accountRelation/savePushToken"})
    ASSERT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;

  size_t refused = 0, answered = 0;
  auto current = std::make_shared<std::string>();
  for (const auto& path : paths)
    peer->service.OnHttp(path, [current](const loopback::HttpRequestRecord&) { return loopback::HttpReply::Json(*current); });
  for (int i = 0; i < rounds; ++i) {
    *current = bodies.Next(i);
    SCOPED_TRACE("HTTP round " + std::to_string(i) + ", body of " + std::to_string(current->size()) + " bytes");
    log.Clear();
    peer->service.ClearRecord();
    SendEveryRequest();
    // Handlers may ask again, so the wait is for every request asked so far to have ended.
    ASSERT_TRUE(Until([&] { return AllEnded(); }, std::chrono::seconds(60)));
    Run(0.05f);
    refused += log.Count("JSON text refused (HttpResponse URL:");
    answered += log.Count("HttpResponse URL:");
    ExpectShortLines();
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < rounds * 10; ++i) {
    const std::string body = bodies.Next(i);
    SCOPED_TRACE("direct body " + std::to_string(i) + " of " + std::to_string(body.size()) + " bytes");
    log.Clear();
    FeedEveryHandler(body);
    ExpectShortLines();
    if (HasFatalFailure()) return;
  }
  // The mix held answers past the limits, and answers within them.
  EXPECT_GT(refused, 0u);
  EXPECT_GT(answered, refused);
  std::cout << "answer fuzz: seed " << kSeed << ", " << rounds << " HTTP rounds (" << answered << " answers, "
            << refused << " refused), " << rounds * 10 << " bodies straight into " << paths.size()
            << " addresses' handlers\n";

  // The client still works: a good answer is taken as before.
  peer->service.SetJson(LoginMsgMgr::kCurrentTimePath, R"({"resultCode":200,"data":1767225600000})");
  TimeHelper::serverTimeMs = 0;
  login.SendGetServerTimeHttpRequest();
  EXPECT_TRUE(Until([&] { return TimeHelper::serverTimeMs == 1767225600000; }, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace accounttest
