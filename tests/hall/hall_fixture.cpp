/*
 * Runs the hall client against a loopback service and collects what both sides saw. SetUp writes
 * content and tables, starts the engine, brings up the service and points the network settings at
 * it; CreateHall and then ConnectAndLogin build on that state. The waiting helpers come down to
 * Until, which runs frames with real pauses, while Push, Answered and RelinkUntil add what to wait
 * for. Tests read results from the hook names in calls, the events in heard_, the log, and the
 * frames and requests kept by the service. TearDown removes the listeners and hooks before the
 * service goes away.
 */
#include "hall/hall_fixture.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <thread>

#include "account/account_context.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/core_wiring.h"
#include "core/util/helper_context.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "hall/friend_room_hooks.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "hall/handle_manager.h"
#include "net/net_config.h"
#include "net/net_context.h"
#include "net/protocol/socket_msg_type.h"
#include "platform/android_bridge.h"
#include "platform/attribution_sdk.h"
#include "support/world_reset.h"
#include "ui/framework/ui_hooks.h"

namespace halltest {

using namespace Game::Hall;

namespace {

// The grade table of the tests: Domino with a free-mode pair, an open-ended top grade and a
// grade without carry range; QiuQiu with two grades.
constexpr const char* kModeTable = R"([
  {"GameID": 10021, "UID": 1, "MinClampRange": 1000, "MaxClampRange": 50000, "Bets": 100, "MinCanBringRange": 0, "MaxCanBringRange": 0, "FreeType": 2},
  {"GameID": 10021, "UID": 2, "MinClampRange": 20000, "MaxClampRange": 500000, "Bets": 1000, "MinCanBringRange": 0, "MaxCanBringRange": 0, "FreeType": 0},
  {"GameID": 10021, "UID": 3, "MinClampRange": 500000, "MaxClampRange": -1, "Bets": 10000, "MinCanBringRange": 0, "MaxCanBringRange": 0, "FreeType": 0},
  {"GameID": 10021, "UID": 9, "MinClampRange": 0, "MaxClampRange": 0, "Bets": 100, "MinCanBringRange": 0, "MaxCanBringRange": 0, "FreeType": 1},
  {"GameID": 10023, "UID": 1, "MinClampRange": 5000, "MaxClampRange": 100000, "Bets": 500, "MinCanBringRange": 5000, "MaxCanBringRange": 100000, "FreeType": 0},
  {"GameID": 10023, "UID": 2, "MinClampRange": 100000, "MaxClampRange": 2000000, "Bets": 20000, "MinCanBringRange": 100000, "MaxCanBringRange": 2000000, "FreeType": 0}
])";

}  // namespace

// Called at the start of SetUp and again in TearDown, so static state neither leaks into a test
// nor outlives it.
void ResetHall() {
  // Background work has to finish first, because a task still running could use the worlds and
  // hooks that the next lines take away.
  engine::TaskPool::Shared().WaitIdle();
  testsupport::ResetWorlds();
  HallHooks::Reset();
  HallWindowHooks::Reset();
  HallWindowLinks::Reset();
  Game::Hall::FriendRoomHooks::Reset();
  Game::Hall::HandleManager::ResetState();
  account::AccountContext::Reset();
  ConfigConter::FreeModeIsOpen = nullptr;
  platform::AndroidBridge::Reset();
  platform::AttributionSdk::Reset();
  // The hall's pre-load leaves this at -1 for unlimited reconnects, and a later test would
  // otherwise inherit that.
  NetWorkManager::MAX_RECONNECT_COUNT = 5;
  net::NetContext::hallLogin = nullptr;
  net::NetContext::backToLogin = nullptr;
  // Stays callable and yields an empty text, which counts as a start without a deep link.
  net::NetContext::startUpParams = [] { return std::string(); };
  TimeHelper::serverTimeMs = 0;
  NetConfig::serverTimeDiff = 0;
}

void HallTest::SetUp() {
  // Read before the override below, since TearDown puts back exactly these values.
  savedWidth_ = engine::Screen::width;
  savedHeight_ = engine::Screen::height;
  engine::Screen::width = 960;
  engine::Screen::height = 540;
  ResetHall();
  CopyWindows({"HallWindow", "MatchingWindow", "ModeSelectWindow", "MoreGameWindow", "ForceUpdateWindow",
              "StartWindow"});
  CopyContent("Assets/GameData/GameHall/Prefabs/DynamicItem/ModeItem.prefab");
  // The hall window's kept objects, the rules and guide windows, their atlases and the rule module.
  CopyWindows({"GameRuleWindow", "RuleWindow", "GameGuideWindow"});
  for (const char* item : {"Rule", "HallBaseTexture"})
    CopyContent(std::string("Assets/GameData/GameHall/Prefabs/DynamicItem/") + item + ".prefab");
  // Whole directories are copied file by file, with each path made relative to the content root
  // and written with forward slashes, the same form as the literal paths around it.
  for (const char* dir : {"Assets/GameData/GameHall/Texture/Hall", "Assets/GameData/GameHall/Texture/GameGuide",
                          "Assets/GameData/GameHall/Texture/RuleTabIcons", "Assets/GameData/HotAsset/RuleModule"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) / dir))
      if (entry.is_regular_file())
        CopyContent(std::filesystem::relative(entry.path(), KORVEL_CONTENT_DIR).generic_string());
  CopyContent("Assets/GameData/Ludo/Prefabs/DynamicItem/pipei_jinbi.prefab");
  CopyContent("Assets/GameData/Ludo/Prefabs/DynamicItem/pipei_get_coin.prefab");
  content.Write("Assets/GameData/GameHall/Data/TxtData/ModelSelectDataConfig.txt", kModeTable);
  // Bundles a test named before SetUp are kept, and the ones it names in moreBundles follow.
  extraBundles = (extraBundles.empty() ? std::string() : extraBundles + ", ") +
                 R"({"name": "ludoitems", "assets": ["Assets/GameData/Ludo/Prefabs/"]},
    {"name": "rules", "assets": ["Assets/GameData/HotAsset/RuleModule/"]})" +
                 (moreBundles.empty() ? std::string() : ", " + moreBundles);
  // This is an assignment, so a value a test gave extraTexts is lost; moreTexts is the way to add
  // rows. The comma is added only when there are extra rows, which keeps the joined list valid.
  // The toast and error tables below work the same way.
  extraTexts = R"({"Key": "NoGold", "value": "Not enough coins"}, {"Key": "QiuQiuUnLock", "value": "Level {0} opens it"},
    {"Key": "RemoteLogin", "value": "Signed in elsewhere"}, {"Key": "ComingSoon", "value": "Coming soon"},
    {"Key": "SixDevil", "value": "Six Devils"}, {"Key": "Guide_tip", "value": "Pick a game"},
    {"Key": "RankSeasonRewardTitle", "value": "Top xxx of yyy"}, {"Key": "Global", "value": "Global"},
    {"Key": "NewStar", "value": "New Star"}, {"Key": "NewRank", "value": "Season rewards"})" +
               (moreTexts.empty() ? std::string() : ", " + moreTexts);
  extraToasts = R"({"key": "outRangeChoiceOther", "value": "Higher room", "toastEnum": 0, "showErrorCode": false},
    {"key": "lessRangeChoiceOther", "value": "Lower room", "toastEnum": 0, "showErrorCode": false},
    {"key": "BeginReConnectingGame", "value": "Back to your game", "toastEnum": 0, "showErrorCode": false},
    {"key": "SegmentReach", "value": "Opens at level xxx", "toastEnum": 0, "showErrorCode": false},
    {"key": "NextSegmentJoin", "value": "Join next season", "toastEnum": 0, "showErrorCode": false},
    {"key": "OperationAssetLoading", "value": "Still loading", "toastEnum": 0, "showErrorCode": false})" +
                (moreToasts.empty() ? std::string() : ", " + moreToasts);
  // The numeric keys are result codes: a segment answer with resultCode 500 shows the toast
  // "Server busy".
  extraSocketErrors = R"({"Key": 10011, "value": "Wrong password", "toastEnum": 0, "showErrorCode": false},
    {"Key": 500, "value": "Server busy", "toastEnum": 0, "showErrorCode": false})" +
                      (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
  RegisterHallWindows();
  Start(extraWindows);
  ConfigConter::LoadAllConfig();
  core::WireCoreServices();
  // Dropping the instance first makes the following call build a new configuration instead of
  // handing back the one an earlier test used.
  AppConfig::appCfg.reset();
  AppConfig::Instance();
  // The peer comes before the script, which is built on the peer's service; TearDown releases them
  // in the opposite order.
  peer = std::make_unique<testsupport::ProtectedHttpPeer>(dataDir.path());
  loopback::BuiltinScriptOptions options;
  options.settingsFile = (dataDir.path() / "protected_http_settings.json").string();
  script = std::make_unique<loopback::BuiltinScript>(peer->service, options);
  // The account id and token are the same constants CreateHall puts into the client's account
  // record, so both sides must change together.
  script->hall().AddAccount(
      loopback::HallAccount{kAccountId, kAccessToken, kUserId, 201001, "Tester", 2000000, 50, 7});
  NetConfig::useWss = true;
  NetConfig::hallIp = "127.0.0.1";
  // The port is known only from the running peer, so this cannot move above its creation.
  NetConfig::hallPort = peer->service.wssPort();

  // Every hook records its name; tests replace the ones whose arguments they look at.
  auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
  // The recorders capture this fixture by pointer, so they must be gone before it is destroyed;
  // ResetHall in TearDown sees to that.
  HallHooks::sendGetGoodsList = rec("sendGetGoodsList");
  HallHooks::getDiscountedPacks = rec("getDiscountedPacks");
  HallHooks::refreshSkinsAndRedDot = rec("refreshSkinsAndRedDot");
  HallHooks::sendExchangeShopPeriodInfo = rec("sendExchangeShopPeriodInfo");
  // The bool is dropped, so a call with true and one with false leave the same entry.
  HallHooks::sendGetUserAlreadUseSkin = [this](bool) { calls.push_back("sendGetUserAlreadUseSkin"); };
  HallHooks::getFriendRoomConfig = rec("getFriendRoomConfig");
  // Arguments become part of the recorded text: number "0" with id 123 is stored as
  // "joinFriendRoom 0 123", and Called needs that whole string.
  HallHooks::joinFriendRoom = [this](const std::string& number, int64_t id) {
    calls.push_back("joinFriendRoom " + number + " " + std::to_string(id));
  };
  HallHooks::resetFeedbackData = rec("resetFeedbackData");
  account::AccountContext::sendHasNewReplayRequest = rec("sendHasNewReplayRequest");
  HallHooks::sendPassRedpoint = rec("sendPassRedpoint");
  HallHooks::joinWorldChatChannel = rec("joinWorldChatChannel");
  HallHooks::openWorldChatWindow = rec("openWorldChatWindow");
  HallHooks::operationsRequest = rec("operationsRequest");
  HallHooks::prepareDrawNewInvite = [this](const std::string& code) { calls.push_back("prepareDrawNewInvite " + code); };
  HallHooks::openActivityRootWindow = rec("openActivityRootWindow");
  HallHooks::pushGameGuideWindow = rec("pushGameGuideWindow");
  HallHooks::saveLevelBaseline = rec("saveLevelBaseline");
  HallHooks::setChatMaxReconnect = [this](int32_t n) { calls.push_back("setChatMaxReconnect " + std::to_string(n)); };
  HallHooks::openShopCoins = [this](int32_t entry) { calls.push_back("openShopCoins " + std::to_string(entry)); };
  HallHooks::openLudoSelectWindow = rec("openLudoSelectWindow");
  HallHooks::openDominoSelectWindow = rec("openDominoSelectWindow");
  HallHooks::ludoSetRoomId = [this](int64_t id) { calls.push_back("ludoSetRoomId " + std::to_string(id)); };
  HallHooks::ludoSendLogin = [this](int64_t id) { calls.push_back("ludoSendLogin " + std::to_string(id)); };
  HallHooks::ludoSetHostPort = [this](const std::string& host, int32_t port) {
    calls.push_back("ludoSetHostPort " + host + ":" + std::to_string(port));
  };
  // This hook and the next give a fixed answer and record nothing, so being asked does not disturb
  // tests that compare calls exactly.
  HallHooks::chatIsFriendMode = [] { return false; };
  HallHooks::ludoSelectWindowSuppressed = [] { return false; };
}

void HallTest::TearDown() {
  // Printed while the script still exists; it is released a few lines down.
  if (HasFailure()) {
    for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    for (const auto& p : script->Problems()) std::cerr << "service: " << p << "\n";
  }
  // Removal takes the handler that was registered, which is why Listen keeps a copy. The handlers
  // capture this fixture and must not outlive it.
  for (auto& [id, h] : handlers_) UIEventControl::RemoveListener(id, h);
  handlers_.clear();
  ResetHall();
  script.reset();
  peer.reset();
  core::HelperContext::accountToken = [] { return std::string(); };
  AppConfig::appCfg.reset();
  engine::Screen::width = savedWidth_;
  engine::Screen::height = savedHeight_;
}

void HallTest::CreateHall() {
  // The flag is static, so it is off only while this world is created and goes back on at once.
  HallWorld::openStartScreen = false;
  WorldManager::CreateWorld<HallWorld>();
  HallWorld::openStartScreen = true;
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  // Set after the world is created, so the recorders replace whatever its creation installed;
  // those from SetUp alone would not be enough. With the flag off, the handlers in place after
  // creation stay.
  if (recordFeedbackHooks) {
    HallHooks::resetFeedbackData = [this] { calls.push_back("resetFeedbackData"); };
    account::AccountContext::sendHasNewReplayRequest = [this] { calls.push_back("sendHasNewReplayRequest"); };
  }
  LoginDataModel account;
  account.id = kAccountId;
  account.token = kAccessToken;
  account.loginType = 1;
  account.deviceId = AppConfig::Instance().DeviceId;
  if (UserDataMgr* u = user()) u->SetAccountData(account);
}

// The login is sent from the connect callback, so it goes out only once the link is up.
bool HallTest::ConnectAndLogin() {
  NetWorkManager* n = NetWorkManager::Instance();
  n->StartConnect(
      [] { net::NetContext::hallLogin(net::NetContext::accountId(), net::NetContext::token(), false); }, nullptr,
      nullptr);
  // Either result line ends the wait, so a refused login also gives true. Both checks look at
  // everything since the start, so this suits the first login only; RelinkUntil compares counts
  // for later ones.
  return Until([&] {
    return script->hall().Logins().size() >= 1 &&
           (log.Contains("登陆大厅服务器成功") || log.Contains("登陆大厅服务器失败"));
  });
}

// With the default dt, 64 rounds move game time by one second while the pauses take only about 20
// real milliseconds. A dt of 0 polls for network results and leaves game time standing.
bool HallTest::Until(const std::function<bool()>& condition, std::chrono::milliseconds limit, float dt) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // A frame runs before the first check, so even a condition that already holds costs one frame.
    Frame(dt);
    if (condition()) return true;
    // Checked after the condition, so a result that arrives in the last frame still counts.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

void HallTest::RunLive(float seconds, float dt) {
  // The small tolerance stops a rounded sum just below the limit from adding a frame. One second
  // at dt 0.5 gives two frames, at 0 and 0.5. A dt of 0 would never finish.
  for (float t = 0; t < seconds - 1e-4f; t += dt) {
    // Taken before the frame, so a ping sent during it shows up as a rise in the count.
    const size_t pings = log.Count("发送心跳"), pongs = log.Count("心跳响应");
    Frame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Picks up what arrived during the pause without moving game time.
    Frame(0);
    // The heartbeat drops the link 20 one-second ticks after an unanswered ping; a run of
    // fake-clock frames gets there in a few real milliseconds, sooner than a loaded machine
    // schedules the service's pong. Game time waits until the pong is in (the next frame's
    // fixed step handles it).
    if (log.Count("发送心跳") > pings) {
      // With game time standing, a pong that has arrived stays in the queue and is not logged yet,
      // so a longer queue also counts as an answer.
      const size_t queued = net()->queuedCount();
      if (!Until([&] { return log.Count("心跳响应") > pongs || net()->queuedCount() > queued; },
                 loopback::kAnswerCeiling, 0))
        ADD_FAILURE() << "the service did not answer the heartbeat's ping";
    }
  }
}

bool HallTest::RelinkUntil(const std::function<bool()>& done, int seconds) {
  // Refusals count as answers too, since either one ends the attempt being waited for.
  auto loginAnswers = [&] { return log.Count("登陆大厅服务器成功") + log.Count("登陆大厅服务器失败"); };
  const size_t answered = loginAnswers();
  // The login's answer is handed on by the next fixed step once it is queued.
  auto underWay = [&] {
    // A connected link with an empty queue and no new login answer is still waiting for the
    // service. A queued frame is different: it needs a fixed step, so game time has to move on.
    return net()->socketConnecting() || (net()->IsConnected() && net()->queuedCount() == 0 && loginAnswers() == answered);
  };
  // The counter rises only after a RunLive step, so with 30 seconds and two waits for a connect
  // there are still 30 steps of game time.
  for (int i = 0; i < seconds && !done();) {
    if (underWay()) {
      // An attempt that makes no progress within the real-time limit ends the whole run as failed.
      if (!Until([&] { return done() || !underWay(); }, loopback::kAnswerCeiling, 0)) return false;
      continue;
    }
    RunLive(1.0f);
    ++i;
  }
  // A frame sent in the last step may still be on its way.
  return done() || Until(done, loopback::kAnswerCeiling, 0);
}

bool HallTest::Answered(const std::string& path, size_t count) {
  // Counts requests since the service started, so waiting for a second request of a path needs a
  // count of 2, not another call with 1.
  auto n = [&] {
    size_t k = 0;
    for (const auto& r : peer->service.HttpRequests()) k += r.path == path ? 1 : 0;
    return k;
  };
  // The requests reached the service, and every answer under way has been handed on.
  return Until([&] { return n() >= count && testsupport::NoRequestInFlight(); }, loopback::kAnswerCeiling, 0);
}

// A failed assertion here returns from Push only; the calling test continues unless it checks for
// fatal failures.
void HallTest::Push(std::int32_t type, std::int32_t command, const std::string& body) {
  const net::Bytes f = net::BuildGameFrame(type, command, std::vector<std::uint8_t>(body.begin(), body.end()), 0, kUserId);
  // Wait for this very frame: a heartbeat answer arriving first also raises the queue's length.
  const size_t before = net()->QueuedCopies(f);
  peer->service.PushBinary(std::string(f.begin(), f.end()));
  // Frames of zero length keep the fixed step from taking the frame out again before this check
  // has seen it in the queue.
  ASSERT_TRUE(Until([&] { return net()->QueuedCopies(f) > before; }, loopback::kAnswerCeiling, 0));
  // The queue hands on one frame per fixed step.
  ASSERT_TRUE(Until([&] { return net()->queuedCount() == 0; }));
}

// The total includes frames sent during sign-in. To wait for a new one, note the count first:
// after 1 currency refresh, wait for 2.
size_t HallTest::FramesOf(std::int32_t type, std::int32_t command) const {
  size_t n = 0;
  for (const auto& f : script->hall().Frames()) n += f.frame.type == type && f.frame.command == command ? 1 : 0;
  return n;
}

std::vector<nlohmann::json> HallTest::Bodies(const std::string& path) const {
  std::vector<nlohmann::json> out;
  for (const auto& r : peer->service.HttpRequests())
    if (r.path == path) out.push_back(loopback::OpenProtectedRequest(r, loopback::TestRsaKey::Shared()).body);
  return out;
}

// Bodies come in the order received and each match overwrites the one before, so the last wins. A
// body without an eventId reads as 0.
nlohmann::json HallTest::Report(int eventId) const {
  nlohmann::json found;
  for (const auto& b : Bodies(HallMsgMgr::kBuryingPointPath))
    if (b.value("eventId", 0) == eventId) found = b;
  return found;
}

// Parsed JSON objects sort their keys, so tests of member order need the decrypted text itself.
std::vector<std::string> HallTest::BodyTexts(const std::string& path) const {
  std::vector<std::string> out;
  for (const auto& r : peer->service.HttpRequests()) {
    if (r.path != path) continue;
    // Opening the request yields its AES key, which then decrypts the parameter text as it was
    // sent.
    const auto o = loopback::OpenProtectedRequest(r, loopback::TestRsaKey::Shared());
    // With exceptions turned off, a malformed body becomes a discarded value, which is no object
    // and is skipped on the next line. The result can therefore be shorter than the list of
    // requests.
    auto outer = nlohmann::json::parse(r.body, nullptr, false);
    if (!outer.is_object() || !outer.contains("paramJsonString")) continue;
    // Text that does not decrypt is kept as an empty string, so its place in the order remains.
    out.push_back(loopback::AesOpen(outer["paramJsonString"].get<std::string>(), o.aesKey).value_or(""));
  }
  return out;
}

// Each call adds another listener, so listening twice to one event records it twice. heardOrder
// keeps the sequence across different events, while Heard gives the arguments of one.
void HallTest::Listen(UIEventEnum id) {
  UIEventControl::EventHandler h([this, id](const std::any& a) {
    heard_.emplace_back(id, a);
    heardOrder.push_back(id);
  });
  UIEventControl::AddListener(id, h);
  handlers_.emplace_back(id, h);
}

std::vector<std::any> HallTest::Heard(UIEventEnum id) const {
  std::vector<std::any> out;
  for (const auto& [i, a] : heard_)
    if (i == id) out.push_back(a);
  return out;
}

// Positions from two calls can be compared to check which message came first, but -1 is below
// every real position.
ptrdiff_t HallTest::LogIndex(const std::string& part) const {
  const auto lines = log.lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].message.find(part) != std::string::npos) return static_cast<ptrdiff_t>(i);
  return -1;
}

// Compares whole entries: after "openShopCoins 14", asking for "openShopCoins" gives false.
bool HallTest::Called(const std::string& name) const { return IndexOf(name) >= 0; }

// Gives the first match only. A name that was not called gives -1, so a less-than comparison on
// its own does not show that the earlier hook ran.
ptrdiff_t HallTest::IndexOf(const std::string& name) const {
  auto it = std::find(calls.begin(), calls.end(), name);
  return it == calls.end() ? -1 : it - calls.begin();
}

// These accessors look the object up on every call instead of storing it, so they follow worlds
// that are created or closed during a test.
HallLogicCtrl* HallTest::logic() const { return World::GetExitsLogicCtrl<HallLogicCtrl>(); }
HallMsgMgr* HallTest::msg() const { return World::GetExitsMsg<HallMsgMgr>(); }
UserDataMgr* HallTest::user() const { return HallWorld::UserData; }
HallDataMgr* HallTest::hallData() const { return World::GetExitsDataCtrl<HallDataMgr>(); }
MatchDataMgr* HallTest::matchData() const { return World::GetExitsDataCtrl<MatchDataMgr>(); }
MatchLogicCtrl* HallTest::matchLogic() const { return World::GetExitsLogicCtrl<MatchLogicCtrl>(); }
MatchMsgMgr* HallTest::matchMsg() const { return World::GetExitsMsg<MatchMsgMgr>(); }

}  // namespace halltest
