#include "loopback/game_servers_builtin.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/crypto/primitives.h"
#include "core/settings/settings.h"
#include "loopback/game_servers_hotupdate.h"

namespace loopback {

namespace fs = std::filesystem;
using nlohmann::json;

struct BuiltinScript::State {
  mutable std::mutex mu;
  size_t guestLogins = 0;
  size_t signIns = 0;  // guest logins and token refreshes
  std::int64_t signInTime = 0;  // the sign-in answers' server time; 0: the real clock
  // Accounts by the access token last issued to them, with the device they signed in on.
  std::map<std::string, std::pair<HallAccount, std::string>> byToken;
  std::vector<std::string> problems;
};

namespace {

// The code the service answers an event detail with while that event is not running.
constexpr std::int32_t kEventNotOpenCode = 210;

constexpr int kSkinModule = 1;
constexpr int kPassModule = 2;
constexpr int kActivityModule = 3;
constexpr int kGameRuleModule = 4;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The version the client checks its Skin module under: the app version, or the internal one
// when the packaged configuration leaves it empty.
std::string AppVersion(const fs::path& packaged) {
  auto j = json::parse(ReadFile(packaged / "Resources" / "AppConfig.asset"), nullptr, false);
  if (!j.is_object()) return "1.0.0";
  std::string v = j.value("appVersion", std::string());
  if (v.empty()) v = j.value("appPrivateVersion", std::string("1.0.0"));
  return v;
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string RandomToken() {
  const auto bytes = core::crypto::RandomBytes(16);
  return "guest-" + core::crypto::HexText(bytes.data(), bytes.size(), false);
}

}  // namespace

BuiltinScript::BuiltinScript(LoopbackService& service, BuiltinScriptOptions options, const TestRsaKey& key)
    : state_(std::make_shared<State>()) {
  std::shared_ptr<const core::Settings> settings =
      options.settingsFile.empty() ? core::Settings::Shared() : std::make_shared<core::Settings>(options.settingsFile);
  HallServerOptions hallOptions;
  hallOptions.hallToken = settings->Get("HallMsgMgr.HallToken").value_or("");
  hallOptions.hallSignSalt = settings->Get("NetConfig.HallSignSalt").value_or("");
  hallOptions.matchPort = service.wssPort();
  if (options.privateChat) {
    // The chat connection needs WebSockets of its own: the hall's carry the hall frames.
    chatService_ = std::make_unique<LoopbackService>();
    chat_ = std::make_unique<ChatServer>(
        *chatService_, ChatServerOptions{settings->Get("AppConfig.PChatPublicKey").value_or(""),
                                         settings->Get("AppConfig.PChatPublicIV").value_or("")});
    const auto bytes = core::crypto::RandomBytes(16);
    chatToken_ = "chat-" + core::crypto::HexText(bytes.data(), bytes.size(), false);
    hallOptions.imServerUrl = "127.0.0.1:" + std::to_string(chatService_->wssPort()) + "/chat";
    hallOptions.imToken = chatToken_;
  }
  hall_ = std::make_shared<HallServer>(service, hallOptions);

  // Hot update: each module with its packaged bundles as the patch set, as a service that
  // ships the modules with the app's first version does: Skin under the app version, the other
  // modules under "0.0.0", the version every app version matches them with.
  HotUpdateScript hot;
  const std::string appVersion = AppVersion(options.packagedFolder);
  for (int module : {kSkinModule, kPassModule, kActivityModule, kGameRuleModule}) {
    const std::string name = HotUpdateModuleName(module);
    HotUpdatePatchSet set{1, "packaged " + name + " bundles", {}};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options.packagedFolder / "StreamingAssets" / "Bundle" / name, ec)) {
      if (!e.is_regular_file()) continue;
      HotUpdateFile file;
      file.name = e.path().filename().string();
      file.bytes = ReadFile(e.path());
      set.files.push_back(std::move(file));
      patchFiles_[module].push_back(e.path().filename().string());
    }
    // Listed as a publishing service lists them: the module's configuration first, then its
    // tables, then the bundles by name (the client keeps this order for the configuration,
    // tables and icons, so an icon bundle finds its configuration already in place).
    auto rank = [](const std::string& n) {
      return n.find("bundleconfig") != std::string::npos ? 0 : n.find("cfg") != std::string::npos ? 1 : 2;
    };
    std::sort(set.files.begin(), set.files.end(), [&](const HotUpdateFile& a, const HotUpdateFile& b) {
      return rank(a.name) != rank(b.name) ? rank(a.name) < rank(b.name) : a.name < b.name;
    });
    hot.modules[module] = {HotUpdateGameVersion{module == kSkinModule ? appVersion : "0.0.0", false, false, {set}}};
  }
  InstallHotUpdateServers(service, hot);

  account_ = InstallAccountServer(service, key);
  account_->SetServerTime(NowMs());
  feedback_ = std::make_shared<FeedbackServer>(service, key);
  // Two championships for the hall's list: one open for sign-up, one not yet open.
  championship_ = std::make_shared<ChampionshipServer>(service, key);
  championship_->SetChampionships(ChampionshipServer::SampleChampionships(NowMs()));
  // An empty mailbox, and no season pass running (its red point answers "not open").
  mail_ = std::make_shared<MailServer>(service, key);
  pass_ = std::make_shared<PassServer>(service, key);
  pass_->SetStanding("/task/pass-activity/redPoint", PassServer::AnswerText(210, NowMs(), nullptr));
  // The decorations of every new player: the default frame worn, a frame for sale, no open
  // exchange shop.
  decoration_ = std::make_shared<DecorationServer>(service, key);
  {
    DecorationPlayer player;
    player.gold = 2000000;
    player.diamond = 50;
    player.items = {{12, 2100, 1, 0, {}, false, true, true, true, 0, false},
                    {11, 1001, 1, 0, {{1, 50000}, {2, 20}}, true, false, false, false, 0, true}};
    decoration_->SetNewPlayer(player);
  }

  if (options.returningGuestPlaysAHand) {
    options.hand.player = options.guestUserId;
    hand_ = std::make_unique<domino::HandScript>(service, *hall_, options.hand);
  }

  std::weak_ptr<State> weak = state_;
  std::weak_ptr<HallServer> hallWeak = hall_;
  const std::uint16_t wss = service.wssPort();
  // Each answer is a protected request read with the service's key; one that does not read
  // is refused with 400 and remembered.
  auto opened = ProtectedRequestReader(weak, key);
  auto refused = &UnreadableRequestReply;
  auto answer = [](json data) {
    return HttpReply::Json(
        json{{"resultCode", 200}, {"resultMsg", "success"}, {"data", std::move(data)}, {"currentTimestamp", NowMs()}}
            .dump());
  };
  // A sign-in answer: its server time is the one the test set, else the real clock's.
  auto signInAnswer = [weak](json data) {
    std::int64_t now = NowMs();
    if (auto st = weak.lock()) {
      std::lock_guard lock(st->mu);
      if (st->signInTime != 0) now = st->signInTime;
    }
    return HttpReply::Json(
        json{{"resultCode", 200}, {"resultMsg", "success"}, {"data", std::move(data)}, {"currentTimestamp", now}}.dump());
  };

  // The login record both sign-ins answer with: the account, its new token, this service's
  // game connection.
  auto loginData = [wss](const HallAccount& a, const std::string& deviceId) {
    json zk{{"host", "ws://127.0.0.1"},
            {"port", wss},
            {"onlineNum", 1},
            {"type", 0},
            {"level", 0},
            {"backupAddress", ""},
            {"alternateAddress", json::array({json{{"host", "127.0.0.1"}, {"port", wss}}})}};
    return json{{"id", a.accountId},
                {"showNumId", a.prettyId},
                {"token", a.accessToken},
                {"name", a.nickName},
                {"avatar", ""},
                {"deviceId", deviceId},
                {"registerType", 1},
                {"loginType", 1},
                {"languageId", 1},
                {"level", a.level},
                {"zkModel", zk}};
  };
  // Counts a sign-in; the guest who comes back finds its table playing on.
  auto signedIn = [options](State& st, HallServer& hall) {
    size_t n = 0;
    {
      std::lock_guard lock(st.mu);
      n = ++st.signIns;
    }
    if (options.returningGuestPlaysAHand && n == 2) {
      HallServerOptions running = hall.Options();
      running.runningMatchRoomId = options.hand.roomId;
      running.runningMatchGameId = domino::kDominoGameId;
      hall.SetOptions(running);
    }
  };

  service.OnHttp(kGuestLoginPath, [weak, opened, refused, signInAnswer, hallWeak, loginData, signedIn,
                                   options](const HttpRequestRecord& r) {
    auto o = opened(r);
    if (!o) return refused();
    auto st = weak.lock();
    auto hall = hallWeak.lock();
    if (!st || !hall) return refused();
    const std::string deviceId = o->body.value("deviceId", std::string());
    HallAccount a;
    a.accountId = options.guestAccountId;
    a.accessToken = RandomToken();
    a.userId = options.guestUserId;
    a.prettyId = 100000 + options.guestUserId;
    a.nickName = "Guest" + std::to_string(options.guestUserId);
    a.gold = options.guestGold;
    a.diamond = 20;
    a.level = 3;
    {
      std::lock_guard lock(st->mu);
      ++st->guestLogins;
      st->byToken[a.accessToken] = {a, deviceId};
    }
    signedIn(*st, *hall);
    hall->AddAccount(a);
    return signInAnswer(loginData(a, deviceId));
  });
  // A saved sign-in: the token the client holds is exchanged for a new one; an unknown token
  // is expired (201).
  service.OnHttp(kTokenRefreshPath, [weak, opened, refused, signInAnswer, hallWeak, loginData,
                                     signedIn](const HttpRequestRecord& r) {
    auto o = opened(r);
    if (!o) return refused();
    auto st = weak.lock();
    auto hall = hallWeak.lock();
    if (!st || !hall) return refused();
    HallAccount a;
    std::string deviceId;
    {
      std::lock_guard lock(st->mu);
      auto it = st->byToken.find(o->accessToken);
      if (it == st->byToken.end())
        return HttpReply::Json(json{{"resultCode", 201}, {"resultMsg", "token expired"}, {"currentTimestamp", NowMs()}}.dump());
      a = it->second.first;
      deviceId = it->second.second;
      st->byToken.erase(it);
      a.accessToken = RandomToken();
      st->byToken[a.accessToken] = {a, deviceId};
    }
    signedIn(*st, *hall);
    hall->AddAccount(a);
    return signInAnswer(loginData(a, deviceId));
  });
  service.OnHttp(kBuryingPointPath, [opened, refused, answer](const HttpRequestRecord& r) {
    return opened(r) ? answer(nullptr) : refused();
  });
  service.OnHttp(kSavePushTokenPath, [opened, refused, answer](const HttpRequestRecord& r) {
    return opened(r) ? answer(nullptr) : refused();
  });
  // The order API's discounted package: 30 % off a pack of gold and diamonds.
  service.OnHttp("/order/goods/discountedPacks", [opened, refused, answer](const HttpRequestRecord& r) {
    if (!opened(r)) return refused();
    return answer(json{{"discount", 30},
                       {"spentAmount", 70},
                       {"originalSpentAmount", 100},
                       {"productConfig", json::array({json{{"id", 1}, {"count", 100000}, {"type", 1}},
                                                      json{{"id", 2}, {"count", 50}, {"type", 2}}})}});
  });
  // No activity runs: the activity list, red points and operations answer empty lists, and the
  // event details answer that their event is not open (a code of its own, no data), which the
  // client takes quietly.
  for (const char* path : {"/activity/list", "/activity/redPoint", "/activity/operatingActivity"}) {
    service.OnHttp(path, [opened, refused, answer](const HttpRequestRecord& r) {
      return opened(r) ? answer(json::array()) : refused();
    });
  }
  for (const char* path : {"/activity/sign-activity/activityInfo", "/activity/month-activity/activityInfo",
                           "/task/daily/detail", "/task/week/detail", "/task/periodic/detail",
                           "/activity/level-reward/list"}) {
    service.OnHttp(path, [opened, refused](const HttpRequestRecord& r) {
      if (!opened(r)) return refused();
      return HttpReply::Json(
          json{{"resultCode", kEventNotOpenCode}, {"resultMsg", "activity not open"}}
              .dump());
    });
  }
  // The invite-new event: the player's own code, nobody invited yet, no code bound.
  service.OnHttp("/task/invitation/taskList", [opened, refused, answer](const HttpRequestRecord& r) {
    if (!opened(r)) return refused();
    return answer(json{{"invitationList", json{{"taskList", json::array()},
                                               {"invitedSize", 0},
                                               {"invitationLimitSize", 10},
                                               {"invitationCode", 10000001},
                                               {"redPoint", false}}},
                       {"assistList", json{{"assisted", false}, {"assistRewards", json::array()}, {"redPoint", false}}}});
  });
  service.OnHttp(kSegmentHomePath, [opened, refused, answer](const HttpRequestRecord& r) {
    if (!opened(r)) return refused();
    const std::int64_t now = NowMs();
    return answer(json{{"sysTime", now},
                       {"firstGlobalBeginTime", now - 86'400'000},
                       {"globalLevelLimit", 4},
                       {"globalId", 1},
                       {"segmentId", 1},
                       {"segmentLevelLimit", 4},
                       {"level", 3},
                       {"rankNo", 0},
                       {"segmentSettlementAlert", false},
                       {"rankReward", json{{"curSeasonRankNo", 0}, {"rewards", json::array()}}},
                       {"exp", true},
                       {"globalTopThree", json::array()}});
  });
}

void BuiltinScript::SetSignInTime(std::int64_t ms) {
  std::lock_guard lock(state_->mu);
  state_->signInTime = ms;
}

size_t BuiltinScript::GuestLogins() const {
  std::lock_guard lock(state_->mu);
  return state_->guestLogins;
}

std::vector<std::string> BuiltinScript::Problems() const {
  std::vector<std::string> out;
  {
    std::lock_guard lock(state_->mu);
    out = state_->problems;
  }
  for (auto& p : championship_->Problems()) out.push_back(std::move(p));
  return out;
}

}  // namespace loopback
