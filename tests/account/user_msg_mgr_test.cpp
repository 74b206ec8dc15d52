// The player's own profile and money traffic against a signed-in hall world over the loopback
// service: the token refresh through the protected HTTPS peer, every hall request as the game
// server receives it, and answers pushed back as real frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "account/user_logic_ctrl.h"
#include "account/user_msg_mgr.h"
#include "core/localization.h"
#include "core/util/time_helper.h"
#include "login_fixture.h"
#include "net/net_event_ctrl.h"
#include "net/protocol/user.pb.h"

namespace accounttest {
namespace {

using ::testing::ElementsAre;
using nlohmann::json;
using Game::Hall::UserLogicCtrl;
using Game::Hall::UserMsgMgr;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

// The command of a marker frame that the test itself sends. The server side of the fixture reacts
// to it by sending the queued answers, and Flush uses it to learn that earlier frames have
// arrived.
constexpr std::int32_t kPushTrigger = 9999;
constexpr const char* kRefreshPath = UserMsgMgr::kTokenRefreshPath;

struct Event {
  UIEventEnum id;
  std::any arg;
};

// A test signs in, then either calls a request method and reads what the server received, or
// queues an answer with Push and looks at the record, the toast and the recorded events. The
// refresh and player detail tests go over HTTP and need no SignIn; `user` stays null until SignIn
// has run.
class UserTest : public LoginTest {
 protected:
  void SetUp() override {
    // The extra toast and error rows are filled in before the base SetUp runs. Tests below look
    // for their texts, \"Saved\" and \"Code 10001\", to see which row was chosen.
    moreToasts = R"({"key": "SaveSuccess", "value": "Saved", "toastEnum": 0, "showErrorCode": false})";
    moreSocketErrors = R"({"Key": 10001, "value": "Code 10001", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10104, "value": "Code 10104", "toastEnum": 0, "showErrorCode": false})";
    LoginTest::SetUp();
    account::AccountContext::setDailySignNetTime = [this](const std::string& d) { netDates.push_back(d); };
    account::AccountContext::bankruptProtect = [this](const H::BankruptProtectResponse& r) { bankruptAnswers.push_back(r); };
    account::AccountContext::bankruptCache = [this](const H::BankruptProtectInfoPub& p) { bankruptPushes.push_back(p); };
    // Only these eight events are recorded. An empty `events` therefore says that none of the
    // eight was raised, not that nothing was dispatched.
    for (UIEventEnum id : {UIEventEnum::GetUserTokenCallBack, UIEventEnum::ModifyUserAllInfoSuccess, UIEventEnum::UserInfoChange,
                           UIEventEnum::HeadChange, UIEventEnum::RefershFlushCurrency, UIEventEnum::RefershWinRateInfo,
                           UIEventEnum::ModifyUserInfoFialed, UIEventEnum::GetPlayerDetailCallBack})
      Listen(id, [this, id](const std::any& a) { events.push_back({id, a}); });
    // The server pushes what the test queued when the client sends the trigger frame.
    server->OnFrame([this](const loopback::ReceivedGameFrame& f, loopback::WsPeer& p) {
      if (f.frame.command != kPushTrigger) return;
      // `pushes` is filled by the test and emptied here in the server's callback, so both sides
      // take the lock. The queue is cleared after sending, which keeps a later marker from
      // delivering the same answers twice.
      std::lock_guard lock(mu);
      for (auto& bytes : pushes) p.SendBinary(std::string(bytes.begin(), bytes.end()));
      pushes.clear();
    });
    userLogic = World::GetExitsLogicCtrl<UserLogicCtrl>();
    userMsg = World::GetExitsMsg<UserMsgMgr>();
    ASSERT_NE(userLogic, nullptr);
    ASSERT_NE(userMsg, nullptr);
  }

  // Waits for three things in turn: the account login, the client's frame at the game server, and
  // the hall's answer handled by the client. Returning earlier would let the hall's answer
  // overwrite the values set below.
  void SignIn() {
    ASSERT_EQ(logic->LoginWithGuest(), 0);
    ASSERT_TRUE(Pump([&] { return LoggedIn(); }));
    ASSERT_TRUE(Pump([&] { return server->Count(2) == 1; }));
    // The hall's answer fills the record (received frames are handled on fixed steps, so these
    // frames carry game time): the test's values go in after it.
    ASSERT_TRUE(testsupport::FramesUntil([this] { Frame(0.02f); }, [&] { return log.Contains("登陆大厅服务器成功"); }));
    user = HallWorldUser();
    // Tests rely on these values as \"unchanged\": the name Rina, gender 1 and country 18 decide
    // which fields an edit sends and what a refused edit must leave alone.
    user->SetId(kAccountId);
    user->SetNickName("Rina");
    user->SetGender(1);
    user->SetCountry(18);
    user->SetLevel(4);
    // Signing in may raise some of the recorded events itself, so the list starts empty for the
    // part under test.
    events.clear();
  }

  size_t HallFrames() const {
    size_t n = 0;
    for (const auto& f : server->Frames()) n += f.frame.type == static_cast<std::int32_t>(SocketMsgType::hallMsg) ? 1 : 0;
    return n;
  }
  // Sends a marker frame and waits until the server has it: whatever the client sent before
  // has arrived by then.
  void Flush() {
    auto markers = [this] {
      size_t n = 0;
      for (const auto& f : server->Frames()) n += f.frame.command == kPushTrigger ? 1 : 0;
      return n;
    };
    // Earlier flushes left markers of their own in the server's list, so the wait is for one more
    // than before and not for the first.
    const size_t before = markers();
    net->SendMsg(SocketMsgType::hallMsg, kPushTrigger, net::Bytes{});
    // The marker itself, not just any frame sent before it.
    ASSERT_TRUE(Pump([&] { return markers() > before; }));
  }
  // Serialises a protobuf message and hands it to the overload for raw bytes, which tests also
  // call directly to push a body that does not decode.
  template <class M>
  void Push(D::Command command, const M& message, std::function<bool()> arrived) {
    Push(command, Utils::Serialize(message), std::move(arrived));
  }
  // Queues one server answer, triggers its delivery with a marker and runs game frames until
  // `arrived` is true. The predicate must describe something the answer changes and still be false
  // beforehand; one that already holds ends the wait before the answer is handled.
  void Push(D::Command command, const net::Bytes& body, std::function<bool()> arrived) {
    {
      // The inner scope releases the lock before Flush. The server's callback takes the same lock
      // when the marker arrives, so holding it any longer would keep the answers from being sent.
      std::lock_guard lock(mu);
      pushes.push_back(net::BuildGameFrame(static_cast<std::int32_t>(SocketMsgType::hallMsg), command, body, 0, kAccountId));
    }
    Flush();
    // Received frames are handled one per fixed step, so these frames carry game time.
    if (!testsupport::FramesUntil([this] { Frame(0.02f); }, arrived)) {
      // A predicate that never comes true says little by itself, so the client's log is printed
      // before the test fails.
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
      FAIL() << "the pushed answer had no visible effect";
    }
  }
  std::vector<UIEventEnum> EventIds() const {
    std::vector<UIEventEnum> out;
    for (const auto& e : events) out.push_back(e.id);
    return out;
  }
  // Searches from the end, so the newest event of the kind is found, and returns null if there is
  // none. The pointer refers into `events` and is no longer valid after the list is cleared or
  // grows.
  const Event* LastEvent(UIEventEnum id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }

  // ---- token refresh ----
  static json SavedRecord() {
    return {{"id", kAccountId}, {"token", "old-token"}, {"showNumId", 880001}, {"name", "Rina"},
            {"zkModel", {{"host", "ws://10.0.0.1"}, {"port", 7000}}}};
  }
  // Stores the old record, prepares the reply, starts the refresh through the same hook the start
  // screen uses and waits for its callback event. The wait accepts a callback event that is
  // already in the list, so a test that refreshes several times clears `events` before each call.
  void Refresh(loopback::HttpReply reply) {
    account::LoginStore::Set(account::LoginStore::kLastLoginAccountData, SavedRecord().dump());
    peer->account->SetPathReply(kRefreshPath, std::move(reply));
    const size_t before = LoginRequests(kRefreshPath).size();
    account::AccountContext::getUserToken(SavedRecord().dump());
    ASSERT_TRUE(Pump([&] { return LastEvent(UIEventEnum::GetUserTokenCallBack) != nullptr; }));
    // Holds for failed replies too: one refresh sends one request and is not retried.
    ASSERT_EQ(LoginRequests(kRefreshPath).size(), before + 1);
  }
  // The event carries true for a failed refresh. It must already have been raised, since the
  // pointer is used without a check, and Refresh guarantees that.
  bool RefreshFailed() const { return std::any_cast<bool>(LastEvent(UIEventEnum::GetUserTokenCallBack)->arg); }
  static json StoredRecord() { return json::parse(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData)); }

  UserLogicCtrl* userLogic = nullptr;
  UserMsgMgr* userMsg = nullptr;
  Game::Hall::UserDataMgr* user = nullptr;
  std::vector<Event> events;
  std::vector<std::string> netDates;
  std::vector<H::BankruptProtectResponse> bankruptAnswers;
  std::vector<H::BankruptProtectInfoPub> bankruptPushes;
  std::mutex mu;
  std::vector<net::Bytes> pushes;
};

// ---------------------------------------------------------------------------------------------
// Token refresh

TEST_F(UserTest, AnAcceptedRefreshReplacesTokenAndAddressesInTheProtectedRecordAndSetsTheServerClock) {
  const std::int64_t ts = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  // Port 7100 differs from the 7000 in the saved record, so the address check below proves that
  // the addresses were really replaced.
  json fresh = Answer(7100);
  fresh["token"] = "new-token-777";
  Refresh(loopback::HttpReply::Json(json{{"resultCode", 200}, {"resultMsg", "ok"}, {"data", fresh}, {"currentTimestamp", ts}}.dump()));

  EXPECT_FALSE(RefreshFailed());
  const json stored = StoredRecord();
  EXPECT_EQ(stored["token"], "new-token-777");
  EXPECT_EQ(stored["zkModel"], fresh["zkModel"]);
  EXPECT_EQ(stored["name"], "Rina") << "the saved record keeps its own members";
  EXPECT_EQ(stored["showNumId"], 880001);
  EXPECT_EQ(HallWorldUser()->token(), "old-token") << "the account record holds the saved token being refreshed";
  EXPECT_EQ(LoginRequests(kRefreshPath)[0].accessToken, "old-token") << "the saved token asks for the fresh one";
  EXPECT_THAT(netDates, ElementsAre("01/01/2026"));
  // The timestamp is far below 2^53, so the conversion to double loses nothing, and the 20 ms
  // allow for time passing between the answer and the reading.
  EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), static_cast<double>(ts), 20.0);
  // After the refresh the server clock runs on with game time: advancing 2.5 s has to add 2500 ms
  // to it without another request.
  Advance(2.5f);
  EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), static_cast<double>(ts + 2500), 20.0);
  EXPECT_FALSE(log.Contains("new-token-777")) << "the fresh token is never logged";
  EXPECT_FALSE(log.Contains("old-token"));
}

TEST_F(UserTest, RefusedOrEmptyRefreshesReportFailure) {
  struct Case {
    const char* what;
    loopback::HttpReply reply;
  };
  const std::int64_t ts = 1'767'225'600'000;
  // The content does not matter here. The body only has to be long enough to be cut off in the
  // middle, which gives the client a transport error.
  loopback::HttpReply dropped = loopback::HttpReply::Json(std::string(400, ' '));
  dropped.closeMidBody = true;
  // The 201 and 202 replies carry a complete login record and must fail because of their code
  // alone. The 200 replies fail for what they carry: no data at all, or data whose id is a string.
  const std::vector<Case> cases = {
      {"200 without data", loopback::HttpReply::Json(json{{"resultCode", 200}, {"currentTimestamp", ts}}.dump())},
      {"201", loopback::HttpReply::Json(json{{"resultCode", 201}, {"data", Answer(7100)}}.dump())},
      {"202", loopback::HttpReply::Json(json{{"resultCode", 202}, {"data", Answer(7100)}}.dump())},
      {"not JSON", loopback::HttpReply::Text("<html>gateway</html>")},
      {"data not a login record", loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", {{"id", "x"}}}}.dump())},
      {"transport error", dropped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the callback event of the previous case would end the wait inside Refresh at
    // once and its result would be read again.
    events.clear();
    netDates.clear();
    Refresh(c.reply);
    EXPECT_TRUE(RefreshFailed());
    // A failed refresh must leave the earlier login usable for another try, so the token and,
    // below, the addresses stay as they were saved.
    EXPECT_EQ(StoredRecord()["token"], "old-token") << "nothing new is stored";
    EXPECT_EQ(StoredRecord()["zkModel"], SavedRecord()["zkModel"]);
  }
  EXPECT_TRUE(log.Contains("API访问出错，获取Token出错 Error:"));
  EXPECT_TRUE(log.Contains("LoginData Is Null!"));
}

TEST_F(UserTest, ARefreshWithoutAUsableTimestampKeepsTheServerClockButStillSucceeds) {
  for (json stamp : {json(nullptr), json("soon")}) {
    // 42 is a value no real timestamp would give, so any write to the clock during the refresh
    // would show.
    TimeHelper::serverTimeMs = 42;
    events.clear();
    netDates.clear();
    json a{{"resultCode", 200}, {"data", Answer(7100)}};
    // The null case leaves the key out of the answer altogether; \"soon\" covers a key that is
    // there but is not a number. In both, the clock and the daily sign-in date stay untouched
    // while the token refresh counts as a success.
    if (!stamp.is_null()) a["currentTimestamp"] = stamp;
    Refresh(loopback::HttpReply::Json(a.dump()));
    EXPECT_FALSE(RefreshFailed());
    EXPECT_EQ(TimeHelper::serverTimeMs, 42);
    EXPECT_TRUE(netDates.empty());
  }
}

TEST_F(UserTest, WithoutTheUserLogicTheAutomaticLoginIsToldTheRefreshFailed) {
  // The user logic goes with its world, so the hook has nobody to pass the refresh to. It reports
  // failure within the call, which is why the event is expected without pumping; otherwise the
  // start screen would wait for an answer that never comes.
  DestroyWorlds();
  account::AccountContext::getUserToken(SavedRecord().dump());
  ASSERT_NE(LastEvent(UIEventEnum::GetUserTokenCallBack), nullptr);
  EXPECT_TRUE(RefreshFailed());
}

TEST_F(UserTest, PlayerDetailsRaiseTheirRecordAndAnythingElseIsDroppedWithTheAnswerRedacted) {
  constexpr const char* path = UserMsgMgr::kProfileInfoPath;
  peer->account->SetPathReply(path, loopback::HttpReply::Json(json{{"resultCode", 200},
      {"data", {{"id", 9}, {"name", "Budi"}, {"goldNum", 5000000000LL}, {"friend", true},
                {"gameRatePercentList", {{{"gameId", 10021}, {"winCount", 0.5}}}}}}}.dump()));
  userMsg->SendGetPlayerInfoRequest(9);
  ASSERT_TRUE(Pump([&] { return LastEvent(UIEventEnum::GetPlayerDetailCallBack) != nullptr; }));
  // The record is read in place inside the recorded event, so this reference is valid only until
  // `events` is cleared further down.
  const auto& d = std::any_cast<const Game::Hall::PlayerDetailsHttpModel&>(LastEvent(UIEventEnum::GetPlayerDetailCallBack)->arg);
  EXPECT_EQ(d.id, 9);
  EXPECT_EQ(d.name, "Budi");
  // Five billion does not fit in 32 bits, so a narrowing anywhere on the way would change the
  // number.
  EXPECT_EQ(d.goldNum, 5000000000LL);
  EXPECT_TRUE(d.friend_);
  ASSERT_EQ(d.gameRatePercentList.size(), 1u);
  EXPECT_FLOAT_EQ(d.gameRatePercentList[0].winCount, 0.5f);
  EXPECT_EQ(LoginRequests(path).back().body["accountId"], 9);

  // Three ways to be dropped: a code other than 200 although the data is usable, data that is not
  // an object, and an object with a member of the wrong kind.
  for (json answer : {json{{"resultCode", 500}, {"data", {{"name", "Secret Name"}}}},
                      json{{"resultCode", 200}, {"data", "not an object"}},
                      json{{"resultCode", 200}, {"data", {{"name", 12}}}}}) {
    SCOPED_TRACE(answer.dump());
    events.clear();
    // A dropped answer raises no event to wait for. The test waits for one more \"txt:\" line in
    // the log, which shows that the answer was handled, and can then assert that the event list is
    // still empty.
    const size_t before = log.Count("txt:");
    peer->account->SetPathReply(path, loopback::HttpReply::Json(answer.dump()));
    userMsg->SendGetPlayerInfoRequest(9);
    ASSERT_TRUE(Pump([&] { return log.Count("txt:") > before; }));
    EXPECT_TRUE(events.empty());
  }
  EXPECT_FALSE(log.Contains("Secret Name")) << "names are personal data";
}

// The details record maps keys whatever their letter case, keeps the defaults of missing keys,
// ignores other keys, and drops a record whose unsigned experience is negative.
TEST_F(UserTest, PlayerDetailsKeysMatchInAnyCaseAndMissingOnesKeepTheirDefaults) {
  constexpr const char* path = UserMsgMgr::kProfileInfoPath;
  peer->account->SetPathReply(path, loopback::HttpReply::Json(json{{"resultCode", 200},
      {"data", {{"ID", 31}, {"NAME", "Sari"}, {"goldnum", 7000000000LL}, {"Experience", 4000000000LL},
                {"ShowNumId", 9000000001LL}, {"nickColour", "red"},
                {"GameRatePercentList", {{{"GAMEID", 10019}, {"WinCount", 2.5}, {"gamecount", 6}}}}}}}.dump()));
  userMsg->SendGetPlayerInfoRequest(31);
  ASSERT_TRUE(Pump([&] { return LastEvent(UIEventEnum::GetPlayerDetailCallBack) != nullptr; }));
  const auto& d = std::any_cast<const Game::Hall::PlayerDetailsHttpModel&>(LastEvent(UIEventEnum::GetPlayerDetailCallBack)->arg);
  EXPECT_EQ(d.id, 31);
  EXPECT_EQ(d.name, "Sari");
  EXPECT_EQ(d.goldNum, 7000000000LL);
  // Four billion is above the signed 32-bit range but fits an unsigned field. The second half of
  // the test sends -5 for the same member, which such a field cannot hold.
  EXPECT_EQ(d.experience, 4000000000u);
  EXPECT_EQ(d.showNumId, 9000000001LL);
  // The signature, the level and the friend flag were not in the answer, so they keep the defaults
  // of the record and do not make it invalid.
  EXPECT_EQ(d.signature, "");
  EXPECT_EQ(d.levelId, 0);
  EXPECT_FALSE(d.friend_);
  ASSERT_EQ(d.gameRatePercentList.size(), 1u);
  EXPECT_EQ(d.gameRatePercentList[0].gameId, 10019);
  EXPECT_EQ(d.gameRatePercentList[0].gameCount, 6);
  EXPECT_FLOAT_EQ(d.gameRatePercentList[0].winCount, 2.5f);

  events.clear();
  const size_t before = log.Count("txt:");
  peer->account->SetPathReply(path, loopback::HttpReply::Json(
      json{{"resultCode", 200}, {"data", {{"id", 31}, {"experience", -5}}}}.dump()));
  userMsg->SendGetPlayerInfoRequest(31);
  // The whole record is dropped for one bad member, even though its id is usable; the log line
  // names the member by its key.
  ASSERT_TRUE(Pump([&] { return log.Count("txt:") > before; }));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("member experience is of the wrong kind"));
}

// ---------------------------------------------------------------------------------------------
// Listener table

TEST_F(UserTest, TheSixHallListenersLiveExactlyAsLongAsTheHallWorld) {
  const D::Command commands[] = {D::PlayerSetAll, D::WinrateList, D::PlayerSet, D::FlushCurrency, D::BankruptProtect,
                                 D::BankruptProtectInfoPub};
  // The listener table is static and not part of the world, so the hall has to take its entries
  // out again. An entry that stayed would lead an incoming frame to objects that are gone.
  for (D::Command c : commands) EXPECT_TRUE(HallNetEvnentCtrl::HasListener(c)) << c;
  DestroyWorlds();
  for (D::Command c : commands) EXPECT_FALSE(HallNetEvnentCtrl::HasListener(c)) << c;
}

// ---------------------------------------------------------------------------------------------
// Requests as the game server receives them

TEST_F(UserTest, EachSingleFieldEditCarriesOnlyTheFieldsOfItsType) {
  SignIn();
  struct Case {
    H::PlayerInfoSetType type;
    std::function<void(H::PlayerInfoSetRequest&)> fill;
  };
  // `fill` sets what a request of that type may carry. The call in the loop passes values for all
  // five fields each time, so a field that does not belong to the type would have something to
  // leak: SetSignature may send \"hello\" but not the name, the address, the sex or the country.
  const std::vector<Case> cases = {
      {H::SetAll, [](H::PlayerInfoSetRequest& r) { r.set_sex(2); r.set_countryid(33); }},
      {H::SetSignature, [](H::PlayerInfoSetRequest& r) { r.set_signature("hello"); }},
      {H::SetFace, [](H::PlayerInfoSetRequest& r) { r.set_faceurl("https://img/x.png"); }},
      {H::SetNick, [](H::PlayerInfoSetRequest& r) { r.set_nickname("Budi"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(H::PlayerInfoSetType_Name(c.type));
    const size_t before = Received<H::PlayerInfoSetRequest>(D::PlayerSet).size();
    userMsg->SendModifyUserInfoRequest(c.type, "Budi", 33, "https://img/x.png", 2, "hello");
    // Received reads what the server has, so the marker must have arrived before the new request
    // can be counted.
    Flush();
    const auto got = Received<H::PlayerInfoSetRequest>(D::PlayerSet);
    ASSERT_EQ(got.size(), before + 1);
    H::PlayerInfoSetRequest want;
    want.set_command(D::PlayerSet);
    want.set_op(c.type);
    c.fill(want);
    // Comparing the serialised bytes also catches a field that was set without being expected,
    // which checks on single fields would miss.
    EXPECT_EQ(got.back().SerializeAsString(), want.SerializeAsString()) << got.back().DebugString();
  }
}

TEST_F(UserTest, TheOtherHallRequestsCarryTheirCommandAndFields) {
  SignIn();
  userMsg->SendSetLanguageInfoRequest(2);
  userMsg->SendGetWinRateDataRequest(777);
  userMsg->SendRefershFlushCurrency();
  userMsg->SendBankruptRequest();
  userMsg->SendModifyUserAllInfoRequest("Budi", "sig", 2);
  // One marker after the five requests is enough, since frames arrive in the order they were sent.
  // The messages are then picked out by command.
  Flush();
  const auto lang = Received<H::PlayerInfoSetRequest>(D::PlayerSet);
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0].command(), D::PlayerSet);
  EXPECT_EQ(lang[0].op(), H::SetLanguage);
  EXPECT_EQ(lang[0].language(), 2);
  const auto win = Received<H::WinRateListRequest>(D::WinrateList);
  ASSERT_EQ(win.size(), 1u);
  EXPECT_EQ(win[0].command(), D::WinrateList);
  EXPECT_EQ(win[0].idx(), 777);
  // The hall login's own refresh, then this one.
  const auto flush = Received<H::FlushCurrencyRequest>(D::FlushCurrency);
  ASSERT_EQ(flush.size(), 2u);
  EXPECT_EQ(flush[1].command(), D::FlushCurrency);
  const auto bank = Received<H::BankruptProtectRequest>(D::BankruptProtect);
  ASSERT_EQ(bank.size(), 1u);
  // The request method takes no argument; the id comes from the signed-in player's record.
  EXPECT_EQ(bank[0].idx(), kAccountId);
  const auto all = Received<H::PlayerInfoSetAllReq>(D::PlayerSetAll);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].nickname(), "Budi");
  EXPECT_EQ(all[0].signature(), "sig");
  EXPECT_EQ(all[0].sex(), 2);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  // Appends the whole string each time, so a four-byte emoji is repeated as a unit and never
  // split.
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(UserTest, InputChecksCountUtf16UnitsAndRefuseWithoutSending) {
  SignIn();
  struct Case {
    const char* what;
    std::function<int()> call;
    int result;
  };
  // Emoji tell the ways of counting apart. Eight are 16 UTF-16 units and pass the limit of 16,
  // although they are 32 bytes in UTF-8. Nine are 18 units and are refused, although they are only
  // nine characters.
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // The limits are 16 units for a name and 160 for a signature, each tested at the limit and one
  // past it. Gender 1 is what SignIn stored, so setting it again counts as no change and returns 1
  // like the refused inputs.
  const std::vector<Case> cases = {
      {"name of 16", [&] { return userLogic->ModifyNickName(Repeat("a", 16)); }, 0},
      {"name of 17", [&] { return userLogic->ModifyNickName(Repeat("a", 17)); }, 1},
      {"8 emoji", [&] { return userLogic->ModifyNickName(Repeat(emoji, 8)); }, 0},
      {"9 emoji", [&] { return userLogic->ModifyNickName(Repeat(emoji, 9)); }, 1},
      {"signature of 160", [&] { return userLogic->ModifySignature(Repeat("s", 160)); }, 0},
      {"signature of 161", [&] { return userLogic->ModifySignature(Repeat("s", 161)); }, 1},
      {"unchanged gender", [&] { return userLogic->ModifyGender(1); }, 1},
      {"new gender", [&] { return userLogic->ModifyGender(2); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Received<H::PlayerInfoSetRequest>(D::PlayerSet).size();
    EXPECT_EQ(c.call(), c.result);
    Flush();
    // Flushing first makes this count meaningful for refused inputs too: a request that was sent
    // by mistake would have arrived by now.
    EXPECT_EQ(Received<H::PlayerInfoSetRequest>(D::PlayerSet).size(), before + (c.result == 0 ? 1 : 0));
    if (c.result == 0) {
      // Answered (refused, so nothing changes): the next edit may go out.
      H::PlayerInfoSetResponse refused;
      // The answer repeats the type of the request just received, so it matches the edit that is
      // waiting.
      refused.set_op(Received<H::PlayerInfoSetRequest>(D::PlayerSet).back().op());
      // A failure event from the previous case would otherwise satisfy the predicate of Push
      // immediately.
      events.clear();
      Push(D::PlayerSet, refused, [&] { return LastEvent(UIEventEnum::ModifyUserInfoFialed) != nullptr; });
    }
  }
  const auto sent = Received<H::PlayerInfoSetRequest>(D::PlayerSet);
  // A gender edit has no type of its own: it goes out as SetAll with the new sex and the country
  // from the record, 18, since the server receives both fields in that request.
  EXPECT_EQ(sent.back().op(), H::SetAll);
  EXPECT_EQ(sent.back().sex(), 2);
  EXPECT_EQ(sent.back().countryid(), 18);
}

// ---------------------------------------------------------------------------------------------
// Answers pushed as frames

H::PlayerInfoSetAllRsp AllRsp(D::OperateResult result, const std::string& nick, int sex, const std::string& sig) {
  H::PlayerInfoSetAllRsp r;
  r.set_result(result);
  auto* show = r.mutable_player()->mutable_playershowinfo();
  show->set_nickname(nick);
  show->set_sex(sex);
  show->set_signature(sig);
  return r;
}

TEST_F(UserTest, AProfileSaveWithNameAndSexUnchangedSendsEmptyAndZeroAndTheSuccessKeepsThem) {
  SignIn();
  // Rina and 1 are the values from SignIn, so just the signature is new. On the wire an empty name
  // and a sex of 0 stand for \"unchanged\".
  userLogic->ModifyUserInfo("Rina", "new words", 1);
  Flush();
  const auto sent = Received<H::PlayerInfoSetAllReq>(D::PlayerSetAll);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nickname(), "");
  EXPECT_EQ(sent[0].sex(), 0);
  EXPECT_EQ(sent[0].signature(), "new words");

  Push(D::PlayerSetAll, AllRsp(D::Success, "", 0, "new words"), [&] { return !events.empty(); });
  // The server's answer repeats the empty name and the 0. Copying them over blindly would wipe the
  // record, so these two are taken only when they hold something, as the second answer with Budi
  // and 2 shows.
  EXPECT_EQ(user->nickName(), "Rina");
  EXPECT_EQ(user->gender(), 1);
  EXPECT_EQ(user->signature(), "new words");
  // The success event comes first and the general change event second.
  EXPECT_THAT(EventIds(), ElementsAre(UIEventEnum::ModifyUserAllInfoSuccess, UIEventEnum::UserInfoChange));
  EXPECT_FALSE(LastEvent(UIEventEnum::UserInfoChange)->arg.has_value());
  EXPECT_EQ(ToastText(), "Saved");

  events.clear();
  // An empty signature is a real choice of the player and cannot be told from \"unchanged\", so
  // unlike the name and the sex it replaces the old text.
  Push(D::PlayerSetAll, AllRsp(D::Success, "Budi", 2, ""), [&] { return !events.empty(); });
  EXPECT_EQ(user->nickName(), "Budi");
  EXPECT_EQ(user->gender(), 2);
  EXPECT_EQ(user->signature(), "") << "the signature is always taken";
}

TEST_F(UserTest, AFailedProfileSaveShowsTheFrozenReasonOfTheCurrentLanguageOrTheCodesToast) {
  SignIn();
  const int current = static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // Picks a language id that is certain to differ from the current one, whichever language the
  // test runs in.
  const int other = current == 1 ? 2 : 1;
  auto empty = AllRsp(D::Failed, "", 0, "");
  // A frozen account without a reason text raises neither a toast nor an event, so Push can only
  // wait for the log line. The short pump afterwards gives a toast that should not come the time
  // to appear.
  empty.set_code(D::AccountBeFrozen);
  Push(D::PlayerSetAll, empty, [&] { return log.Contains("SendModifyUserAllInfoRequest>>>>>LAccountBeFrozen"); });
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(ToastText(), "") << "no reason, no toast";

  auto frozen = AllRsp(D::Failed, "", 0, "");
  frozen.set_code(D::AccountBeFrozen);
  // The reason in the other language is added first, so code that simply took the first entry
  // would show the wrong text.
  auto* r1 = frozen.add_frozenreason();
  r1->set_languageid(other);
  r1->set_content("other language reason");
  auto* r2 = frozen.add_frozenreason();
  r2->set_languageid(current);
  r2->set_content("frozen for cheating");
  Push(D::PlayerSetAll, frozen, [&] { return !ToastText().empty(); });
  EXPECT_EQ(ToastText(), "frozen for cheating");
  EXPECT_TRUE(events.empty());

  auto other_code = AllRsp(D::Failed, "", 0, "");
  // A code other than the frozen one takes its text from the error table, here the row for 10001
  // added in SetUp.
  other_code.set_code(static_cast<D::ErrorCode>(10001));
  Push(D::PlayerSetAll, other_code, [&] { return ToastText() == "Code 10001"; });
  EXPECT_EQ(ToastText(), "Code 10001");
}

// Builds a successful answer to a single-field edit with the player's new state in it. The failure
// case starts from the same message and overwrites the result.
H::PlayerInfoSetResponse SetRsp(H::PlayerInfoSetType op, int sex, int country, int level, const std::string& face, int dyn) {
  H::PlayerInfoSetResponse r;
  r.set_result(D::Success);
  r.set_op(op);
  auto* show = r.mutable_player()->mutable_playershowinfo();
  show->set_sex(sex);
  show->set_country(country);
  show->set_level(level);
  show->set_faceurl(face);
  show->mutable_weargoods()->set_facedynamicid(dyn);
  return r;
}

TEST_F(UserTest, SingleFieldAnswersUpdateTheRecordAndRaiseTheHeadOrInfoEvent) {
  SignIn();
  // Gives the record a known head address, so the answers below can either keep it or clearly
  // change it.
  user->SetFaceUrl("https://img/old.png");

  // A language answer is ignored entirely.
  Push(D::PlayerSet, SetRsp(H::SetLanguage, 2, 40, 9, "https://img/new.png", 0),
       [&] { return log.Contains("OnUserInfoModifyResponse:"); });
  // The language answer carried gender 2 and a new head address, yet the record keeps its values.
  // No event is raised either, which is why the wait was for a log line.
  EXPECT_EQ(user->gender(), 1);
  EXPECT_EQ(user->faceUrl(), "https://img/old.png");

  // A gender change stores gender, country and level; the new head address resets the dynamic head.
  Push(D::PlayerSet, SetRsp(H::SetAll, 2, 40, 9, "https://img/new.png", 55), [&] { return !events.empty(); });
  EXPECT_EQ(user->gender(), 2);
  EXPECT_EQ(user->country(), 40);
  EXPECT_EQ(user->level(), 9);
  EXPECT_EQ(user->faceUrl(), "https://img/new.png");
  // The answer carried dynamic head 55 together with a new address. The new picture wins, so the
  // dynamic head ends up as 0 and not 55.
  EXPECT_EQ(user->faceDynamicID(), 0);
  EXPECT_THAT(EventIds(), ElementsAre(UIEventEnum::HeadChange));

  // The same address with a dynamic head: only the info event, the dynamic head kept.
  events.clear();
  Push(D::PlayerSet, SetRsp(H::SetFace, 2, 40, 9, "https://img/new.png", 77), [&] { return !events.empty(); });
  // With the address equal to the stored one nothing is reset: the 77 from the answer is stored,
  // and the head event stays away because the picture's address did not change.
  EXPECT_EQ(user->faceDynamicID(), 77);
  EXPECT_THAT(EventIds(), ElementsAre(UIEventEnum::UserInfoChange));

  // A failure hands the whole answer to the window.
  events.clear();
  auto failed = SetRsp(H::SetNick, 0, 0, 0, "", 0);
  failed.set_result(D::Failed);
  failed.set_code(static_cast<D::ErrorCode>(10001));
  failed.set_freezereason_en("bad name");
  Push(D::PlayerSet, failed, [&] { return !events.empty(); });
  ASSERT_THAT(EventIds(), ElementsAre(UIEventEnum::ModifyUserInfoFialed));
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so the assertion
  // after it can report the problem.
  const auto* carried = std::any_cast<H::PlayerInfoSetResponse>(&events[0].arg);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->freezereason_en(), "bad name");
  // The failed answer carried a sex of 0, so a handler that stored it before looking at the result
  // would be caught here.
  EXPECT_EQ(user->gender(), 2) << "a failure changes nothing";
}

TEST_F(UserTest, CurrencyRefreshAppliesTheAnswerThenRaisesHeadInfoAndCurrencyInOrder) {
  SignIn();
  H::FlushCurrencyResponse rsp;
  rsp.set_gold(123456);
  rsp.set_diamond(78);
  rsp.set_level(6);
  // Waits for three or more events and then insists on exactly three, so a surplus one raised with
  // the others fails the test.
  Push(D::FlushCurrency, rsp, [&] { return events.size() >= 3; });
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(user->gold(), 123456);
  EXPECT_EQ(user->diamond(), 78);
  EXPECT_THAT(EventIds(), ElementsAre(UIEventEnum::HeadChange, UIEventEnum::UserInfoChange, UIEventEnum::RefershFlushCurrency));
  // After a currency refresh the change event carries an int, 1. After a profile save it carries
  // nothing, so a listener has to check the argument before casting it.
  EXPECT_EQ(std::any_cast<int>(events[1].arg), 1);
  EXPECT_FALSE(events[0].arg.has_value());
  EXPECT_FALSE(events[2].arg.has_value());
}

TEST_F(UserTest, WinRatesOfTheOwnPlayerAreStoredAndOfAnotherOnlyCarriedInTheEvent) {
  SignIn();
  H::WinRateListResponse own;
  // The id in the answer decides where the list goes. For the player's own id it is cached in the
  // record and the event is empty, so a listener reads the record.
  own.set_idx(kAccountId);
  own.add_winrate()->set_gameid(10021);
  Push(D::WinrateList, own, [&] { return !events.empty(); });
  ASSERT_NE(user->GetWinRateData(10021), nullptr);
  EXPECT_FALSE(events[0].arg.has_value());

  events.clear();
  H::WinRateListResponse other;
  other.set_idx(9);
  other.add_winrate()->set_gameid(10019);
  Push(D::WinrateList, other, [&] { return !events.empty(); });
  // For someone else's id the event must carry the id and the list itself, because they are stored
  // nowhere else.
  const auto* data = std::any_cast<Game::Hall::WinRateEventData>(&events[0].arg);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->id, 9);
  ASSERT_EQ(data->list.size(), 1u);
  EXPECT_EQ(data->list[0].gameid(), 10019);
  EXPECT_EQ(user->GetWinRateData(10019), nullptr) << "another player's list never touches the own one";
  // The own list from the first answer has to survive the second one, which shows that it was not
  // replaced or emptied.
  EXPECT_NE(user->GetWinRateData(10021), nullptr);
}

TEST_F(UserTest, BankruptcyAnswerAndPushReachTheBankruptcyServiceUnchanged) {
  SignIn();
  H::BankruptProtectResponse rsp;
  rsp.set_result(D::Success);
  rsp.set_receivecount(2);
  rsp.mutable_config()->set_rewardgold(5000);
  H::BankruptProtectInfoPub pub;
  pub.set_idx(kAccountId);
  pub.set_gameplaycount(3);
  // The two messages have separate hooks, so each wait also shows that its command reached the
  // right one.
  Push(D::BankruptProtect, rsp, [&] { return !bankruptAnswers.empty(); });
  Push(D::BankruptProtectInfoPub, pub, [&] { return !bankruptPushes.empty(); });
  // The handlers pass the message on as it came, so comparing the serialised form covers the
  // fields that were not set as well.
  EXPECT_EQ(bankruptAnswers[0].SerializeAsString(), rsp.SerializeAsString());
  EXPECT_EQ(bankruptPushes[0].SerializeAsString(), pub.SerializeAsString());
}

TEST_F(UserTest, AnAnswerBodyThatDoesNotDecodeIsLoggedAndChangesNothing) {
  SignIn();
  const net::Bytes junk = {0xFF, 0xFF, 0xFF, 0x0F, 0x01};
  for (D::Command c : {D::PlayerSetAll, D::PlayerSet, D::FlushCurrency, D::WinrateList}) {
    SCOPED_TRACE(c);
    // The same text is logged for all four commands, so the count has to grow on every turn; a
    // plain search would be satisfied by the first command's line.
    const size_t before = log.Count("the answer does not decode");
    Push(c, junk, [&] { return log.Count("the answer does not decode") > before; });
  }
  // Gives a late event the chance to appear before the list is declared empty. The name check then
  // shows that the record still holds the values from SignIn.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(user->nickName(), "Rina");
}

}  // namespace
}  // namespace accounttest
