#pragma once
// Sign-in against the loopback service: the account fixture's HTTPS peer answers the login
// paths, the same service's WSS port plays the game server (it answers the hall login), the hall
// world is created with the account managers, and the login world is current, as on the start
// screen. The connection's hall-login hook records its calls and sends the login frame.
//
// Waiting: Pump() runs frames of no game time (sockets and HTTP answers come in, timers on the
// fake clock do not move); Advance() moves the fake clock for the connect and retry timers.
#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "assets/config/config_conter.h"
#include "core/util/utils.h"
#include "account/login_logic_ctrl.h"
#include "account/login_msg_mgr.h"
#include "account/login_store.h"
#include "accounttest_includes.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/drawn_text.h"
#include "loopback/game_servers_connection.h"
#include "net/net_context.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "platform/apple_sign_in.h"
#include "platform/protected_storage.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"

namespace accounttest {

struct HallLoginCall {
  std::int32_t id = 0;
  std::string token;
  bool reconnect = false;
  bool operator==(const HallLoginCall& o) const {
    return std::tie(id, token, reconnect) == std::tie(o.id, o.token, o.reconnect);
  }
};

struct ReportCall {
  int id = 0;
  int type = 0;
  std::map<std::string, std::string> data;
};

class LoginTest : public AccountTest {
 protected:
  static constexpr std::int32_t kAccountId = 5001;
  static constexpr const char* kToken = "tok-5001-secret";

  void SetUp() override {
    CopyWindows({"StartWindow", "LoginWindow", "AreaCodeWindow", "PrivacyAndServiceWindow"});
    CopyContent("Assets/GameData/GameHall/Data/TxtData/country.txt");
    for (const char* folder : {"Assets/GameData/GameHall/Texture/Country", "Assets/GameData/GameHall/Texture/Common"})
      for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) / folder))
        CopyContent(std::string(folder) + "/" + f.path().filename().string());
    extraTexts = R"({"Key": "Mobile", "value": "Phone"}, {"Key": "Facebook", "value": "FB"},
      {"Key": "OntherLoginTips", "value": "Bound to {0}"})" +
                 (moreTexts.empty() ? std::string() : ", " + moreTexts);
    extraToasts = R"({"key": "CheckNetRetry", "value": "Check the network", "toastEnum": 0, "showErrorCode": false},
      {"key": "PlaseAgreePrivacy", "value": "Agree first", "toastEnum": 0, "showErrorCode": false},
      {"key": "AccountActivation", "value": "Activated", "toastEnum": 0, "showErrorCode": false},
      {"key": "CancelLoginApple", "value": "Apple cancelled", "toastEnum": 0, "showErrorCode": false},
      {"key": "NeedFinishFBAthour", "value": "Finish Facebook", "toastEnum": 0, "showErrorCode": false},
      {"key": "EmptyPhone", "value": "Phone missing", "toastEnum": 0, "showErrorCode": false},
      {"key": "EmptyPwd", "value": "Password missing", "toastEnum": 0, "showErrorCode": false})" +
                  (moreToasts.empty() ? std::string() : ", " + moreToasts);
    extraSocketErrors = R"({"Key": 316, "value": "Code 316", "toastEnum": 0, "showErrorCode": false},
      {"Key": 205, "value": "Code 205", "toastEnum": 0, "showErrorCode": false},
      {"Key": 500, "value": "Code 500", "toastEnum": 0, "showErrorCode": false})" +
                        (moreSocketErrors.empty() ? std::string() : ", " + moreSocketErrors);
    AccountTest::SetUp();
    ConfigConter::LoadAllConfig();
    saved_ = Saved::Take();
    platform::AppleSignIn::Reset();
    NetConfig::useWss = true;
    NetWorkManager::MAX_RECONNECT_COUNT = 5;
    server = std::make_unique<loopback::GameServerConnection>(peer->service);
    MakeSceneParts();
    Listen(UIEventEnum::ShowLoginButtons, [this](const std::any&) { ++buttonShows; });
    Listen(UIEventEnum::ShowLoginFeedBack, [this](const std::any&) { ++feedBackShows; });
    engine::PlayerPrefs::SetInt("privacyState", 1);
    peer->account->SetLoginData(Answer(peer->service.wssPort()));
    CreateHallWorld();
  }

  // The connection object and the event system of the scene.
  void MakeSceneParts() {
    net = engine::GameObject::Create("NetWorkManager")->AddComponent<NetWorkManager>();
    net->Initializa();
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void CreateHallWorld() {
    Game::Hall::HallWorld::openStartScreen = false;
    WorldManager::CreateWorld<Game::Hall::HallWorld>();
    Game::Hall::HallWorld::openStartScreen = true;
    WorldManager::curWorldEnum = WorldEnum::LoginWorld;
    // In place of the hall's own: the hall login and the report are recorded here.
    net::NetContext::hallLogin = [this](std::int32_t id, const std::string& token, bool isReconnect) {
      hallLogins.push_back({id, token, isReconnect});
      KorvelDomino::Hall::LoginRequest req;
      req.set_command(KorvelDomino::Dictionary::Login);
      req.set_idx(id);
      req.set_token(token);
      net->SendMsg(SocketMsgType::login, KorvelDomino::Dictionary::Login, req);
    };
    Trelm::UIFramwork::UIHooks::reportEvent = [this](Trelm::UIFramwork::ReportEventID id,
                                                      Trelm::UIFramwork::ReportEventType type,
                                                      const std::map<std::string, std::string>* data) {
      reports.push_back({static_cast<int>(id), static_cast<int>(type), data ? *data : std::map<std::string, std::string>()});
    };
    // The start window's new-reply check is counted, so the service sees sign-in traffic only.
    account::AccountContext::sendHasNewReplayRequest = [this] { ++newReplyQueries; };
    logic = World::GetExitsLogicCtrl<Game::Hall::LoginLogicCtrl>();
    ASSERT_NE(logic, nullptr);
  }
  int newReplyQueries = 0;
  void DestroyWorlds() {
    for (World* w : std::vector<World*>(WorldManager::mWorldList)) WorldManager::DestroyWorld(w, w->NameSpace(), false, false);
    WorldManager::Update();
  }
  // The client quits and starts again on the same device: windows, worlds and the connection
  // go, the preferences are saved and read again, the protected storage is read again from its
  // files; then the scene and the hall world are built anew.
  void Reboot() {
    DestroyWorlds();
    engine::TaskPool::Shared().WaitIdle();
    engine::MainThreadQueue::Instance().Drain();
    ui().ResetState();
    hallLogins.clear();
    Restart();
    platform::ProtectedStorage::Shared().Forget();
    BuildScene();
    MakeSceneParts();
    CreateHallWorld();
  }
  // A click through the event system at the middle of the component's rectangle on screen.
  void Click(const engine::Component* c) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
  }

  void TearDown() override {
    for (auto& [id, h] : handlers_) UIEventControl::RemoveListener(id, h);
    DestroyWorlds();
    engine::TaskPool::Shared().WaitIdle();
    engine::MainThreadQueue::Instance().Drain();
    Game::Hall::LoginLogicCtrl::hostLookup = &Game::Hall::LoginLogicCtrl::SystemHostLookup;
    platform::AppleSignIn::Reset();
    saved_.Restore();
    ConfigConter::ResetState();
    AccountTest::TearDown();
  }

  // The accepted login answer ("data") pointing at a game server on this machine.
  static nlohmann::json Answer(int port, const nlohmann::json& alternates = nullptr) {
    nlohmann::json zk{{"host", "ws://127.0.0.1"}, {"port", port}};
    if (!alternates.is_null()) zk["alternateAddress"] = alternates;
    return {{"id", kAccountId},
            {"token", kToken},
            {"showNumId", 880001},
            {"loginAward", {{"awardType", 2}, {"awardNum", 500}}},
            {"zkModel", zk}};
  }

  void Listen(UIEventEnum id, std::function<void(const std::any&)> fn) {
    UIEventControl::EventHandler h(std::move(fn));
    UIEventControl::AddListener(id, h);
    handlers_.emplace_back(id, h);
  }

  // Frames without game time until the condition holds (bounded in real time).
  bool Pump(const std::function<bool()>& c, std::chrono::milliseconds t = loopback::kAnswerCeiling) {
    return testsupport::FramesUntil([this] { Frame(0.0f); }, c, t);
  }
  // Frames without game time for a while, to show that something does not come.
  void PumpFor(std::chrono::milliseconds t) {
    Pump([] { return false; }, t);
  }
  // Moves the fake clock by `seconds` and runs the frames that fire what fell due.
  void Advance(float seconds) {
    Frame(seconds);
    Frame(0.0f);
  }
  static Game::Hall::UserDataMgr* HallWorldUser() { return Game::Hall::HallWorld::UserData; }
  bool LoggedIn() const { return !hallLogins.empty() && net->IsConnected(); }
  // Connection attempts started so far.
  size_t Attempts() const { return log.Count("Start Connect HallServer"); }
  std::vector<loopback::OpenedRequest> LoginRequests(const std::string& path) const {
    std::vector<loopback::OpenedRequest> out;
    for (auto& r : peer->account->Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  // The member names of a request body, in the order they were sent.
  static std::vector<std::string> MemberOrder(const loopback::OpenedRequest& r) {
    std::vector<std::string> out;
    const auto body = nlohmann::ordered_json::parse(r.bodyText);
    for (auto it = body.begin(); it != body.end(); ++it) out.push_back(it.key());
    return out;
  }
  const ReportCall* LastReport(int id) const {
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  // Frames the game server received of type hallMsg and this command, decoded.
  template <class M>
  std::vector<M> Received(std::int32_t command) const {
    std::vector<M> out;
    for (const auto& f : server->Frames())
      if (f.frame.type == static_cast<std::int32_t>(SocketMsgType::hallMsg) && f.frame.command == command)
        out.push_back(Utils::Deserialize<M>(f.frame.body));
    return out;
  }

  // Localisation, toast and socket-error rows a derived fixture adds before SetUp.
  std::string moreTexts, moreToasts, moreSocketErrors;
  std::unique_ptr<loopback::GameServerConnection> server;
  NetWorkManager* net = nullptr;
  engine::EventSystem* es = nullptr;
  Game::Hall::LoginLogicCtrl* logic = nullptr;
  std::vector<HallLoginCall> hallLogins;
  std::vector<ReportCall> reports;
  int buttonShows = 0;
  int feedBackShows = 0;

 private:
  struct Saved {
    decltype(net::NetContext::hallLogin) hallLogin;
    std::string hallIp;
    std::int32_t hallPort = 0;
    bool useWss = true;
    static Saved Take() { return {net::NetContext::hallLogin, NetConfig::hallIp, NetConfig::hallPort, NetConfig::useWss}; }
    void Restore() {
      net::NetContext::hallLogin = hallLogin;
      NetConfig::hallIp = hallIp;
      NetConfig::hallPort = hallPort;
      NetConfig::useWss = useWss;
    }
  };
  Saved saved_;
  std::vector<std::pair<UIEventEnum, UIEventControl::EventHandler>> handlers_;
};

}  // namespace accounttest
