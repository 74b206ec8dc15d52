// The client's boot through the entry object on the real first scene and the fake clock:
// the creation steps, the start routine one step per frame, InitGame once and the module
// chain 0.5 s later, the per-frame order, focus, pause and resume, the frame-rate overlay,
// the scene switch and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>

#include "assets/asset_bundle_setting.h"
#include "assets/hotupdate/hot_fix_window.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "account/force_update_window.h"
#include "app_fixture.h"
#include "companions.h"
#include "core/app_config.h"
#include "core/game_event_ctrl.h"
#include "core/localization.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/player_prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "entry_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_world.h"
#include "net/network_manager.h"
#include "service_wiring.h"
#include "ui/framework/ui_manager.h"
#include "core/util/helper_context.h"

namespace apptest {
namespace {

using Trelm::AssetFramework::HotFixWindow;
using Trelm::AssetFramework::HotUpdateContext;

// Fills the entry hooks with recorders that write to the same list as the entry object's steps,
// which lets a test compare the order of hooks and steps directly. The base constructor has
// already reset the hooks by the time this one runs, so the recorders stay in place until a test
// replaces them or the fixture is torn down.
class BootTest : public AppTest {
 protected:
  BootTest() {
    loopback::HotUpdateScript script;
    loopback::InstallHotUpdateServers(service, script);
    auto& h = app::entryHooks;
    // The recorder keeps the bare pointer to the name, so pass string literals, which outlive the
    // hook. Hooks that take an argument or return a value need their own lambda, as below.
    auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    h.initGameConnection = rec("hook:gameConnection.Init");
    h.initChatConnection = rec("hook:chatConnection.Init");
    h.gameNetWorkStatus = [this](engine::NetworkReachability) { calls.push_back("hook:gameConnection.NetWorkStatus"); };
    h.chatNetWorkStatus = [this](engine::NetworkReachability) { calls.push_back("hook:chatConnection.NetWorkStatus"); };
    h.facebookInitialized = rec("hook:FaceBookUtils.Initialized");
    h.prepareEmoji = rec("hook:emoji.Prepare");
    h.getBarHeights = [this] {
      calls.push_back("hook:GetBarHeights");
      return 0.0f;
    };
    h.webViewKeyboardOff = rec("hook:webView.KeyboardOff");
    h.adoptAnalytics = [this](engine::Transform*) { calls.push_back("hook:analytics.SetParent"); };
    HotUpdateContext::registerHandles = rec("hook:RegisterHandles");
  }
  // Matches at position 0 only and keeps the recorded order. The prefix "Awake." gathers the
  // creation steps, while a full name such as "InitGame.1" serves to count how often that step
  // ran.
  std::vector<std::string> Steps(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Gives the first occurrence, or -1 when the step was not recorded. In an order check an absent
  // right-hand step fails, because no position is below -1.
  ptrdiff_t IndexOf(const std::string& step) const {
    auto it = std::find(calls.begin(), calls.end(), step);
    return it == calls.end() ? -1 : it - calls.begin();
  }
};

// Samples the hot-fix window after each pumped frame while the boot runs, then checks the
// collected samples and the recorded steps afterwards. Nothing about the slider is asserted during
// the pumping.
TEST_F(BootTest, BootsInOrderToInitGameAndTheModuleChain) {
  struct Seen {
    int frame;
    float slider;
    std::string text;
  };
  std::vector<Seen> seen;
  int frame = 0, initGameFrame = -1;
  double initGameTime = -1, moduleChainTime = -1;
  // This replaces the fixture's callback, so it has to append to the list itself or the order
  // checks below would find no steps. It must be set before Boot to catch the creation steps.
  GameFramwork::Main::onStep = [&](const std::string& step) {
    calls.push_back(step);
    if (step == "InitGame.1") {
      // The counter advances in the pump's predicate, not in the frame itself. If the last slider
      // value is sampled at count 20, a step reported during the following frame still reads 20,
      // so equal numbers mean "one frame later".
      initGameFrame = frame;
      initGameTime = engine::Time::time();
    }
  };
  Boot();
  // Held weakly because the window can be destroyed while the boot goes on; sampling then simply
  // stops instead of reading a dead object.
  engine::Weak<HotFixWindow> window(engine::Object::FindObjectOfType<HotFixWindow>());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->gameObject()->transform()->parent(), GameFramwork::Main::Instanse->UIRoot);
  ASSERT_TRUE(PumpUntil([&] {
    ++frame;
    if (auto* w = window.Get())
      seen.push_back({frame, w->m_ImageSlider->value(), std::string(w->m_SliderTipsText->text())});
    // Only the first sighting of the log line sets the time, and setting it also ends the pump.
    if (moduleChainTime < 0 && log.Contains("InitModuleAssets  Load All Module Assets")) moduleChainTime = engine::Time::time();
    return moduleChainTime >= 0;
  }));

  // The nine creation steps, in order, before the start.
  std::vector<std::string> awake = Steps("Awake.");
  EXPECT_EQ(awake, (std::vector<std::string>{"Awake.1", "Awake.2", "Awake.3", "Awake.4", "Awake.5", "Awake.6", "Awake.7",
                                             "Awake.8", "Awake.9"}));
  EXPECT_LT(IndexOf("Awake.9"), IndexOf("Start.1"));
  EXPECT_LT(IndexOf("Start.1"), IndexOf("hook:analytics.SetParent"));

  // The start routine: one step per frame with its slider value and text.
  const std::vector<std::pair<float, std::string>> expected = {
      {0.1f, "加载本地数据... ..."}, {0.2f, "加载dll... ..."},   {0.3f, "加载数据表... ..."},
      {0.4f, "加载数据表... ..."},   {0.5f, "加载数据表... ..."}, {0.6f, "加载数据表... ..."},
      {0.7f, "加载配置... ..."},     {0.8f, "加载配置... ..."},   {0.9f, "加载资源中... ..."},
      {1.0f, "初始化游戏... ..."}};
  auto first = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.text == "加载本地数据... ..."; });
  ASSERT_NE(first, seen.end());
  ASSERT_NE(first, seen.begin());
  // Stepping back from the first match is valid only because the match was asserted not to be the
  // first sample.
  EXPECT_FLOAT_EQ(std::prev(first)->slider, 0.0f);  // step 0
  std::vector<std::pair<float, std::string>> steps;
  int lastFrame = first->frame;
  for (auto it = first; it != seen.end() && steps.size() < expected.size(); ++it) {
    // Samples repeat while a step stays on screen, so a new step is recognised by its slider
    // value: 0.1, 0.1, 0.2 gives two steps. The text cannot serve for this, as four steps in a row
    // share one text.
    if (!steps.empty() && std::fabs(steps.back().first - it->slider) < 1e-4f) continue;
    steps.emplace_back(it->slider, it->text);
    // One frame per step; the sound unpack at step 5 waits for its file reads, as long as
    // they take.
    const bool afterUnpack = std::fabs(it->slider - 0.6f) < 1e-4f;
    // The wait shows up as the gap before 0.6 appears, so that one gap is not limited. The last
    // frame still moves on: if 0.5 is seen in frame 8 and 0.6 in frame 30, then 0.7 is due by
    // frame 32.
    if (!afterUnpack) {
      EXPECT_LE(it->frame - lastFrame, 2) << it->slider;
    }
    lastFrame = it->frame;
  }
  // Fatal, because the loop below indexes the collected steps by the expected count.
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(steps[i].first, expected[i].first, 1e-4f) << i;
    EXPECT_EQ(steps[i].second, expected[i].second) << i;
  }
  // InitGame in the frame after the last step (its state is seen when that frame begins),
  // exactly once; the chain 0.5 s later.
  EXPECT_EQ(initGameFrame, lastFrame);
  EXPECT_EQ(Steps("InitGame.1").size(), 1u);
  // Both times fall on frame boundaries, so the delay cannot be exact. The tolerance is about
  // 0.039 s, which accepts delays from roughly 0.461 to 0.539 s.
  EXPECT_NEAR(moduleChainTime - initGameTime, 0.5, 2.5 / 64);
  EXPECT_LT(IndexOf("hook:RegisterHandles"), IndexOf("InitGame.1"));

  // InitGame and InitAppParams in their order, with the hooks at their places.
  const std::vector<std::string> initOrder = {
      "InitGame.1",        "InitGame.2",        "InitAppParams.1", "InitAppParams.2",
      "InitAppParams.3",   "hook:emoji.Prepare", "InitAppParams.4", "InitAppParams.5",
      "hook:gameConnection.Init", "hook:chatConnection.Init", "InitAppParams.6", "hook:GetBarHeights",
      "InitAppParams.7",   "hook:FaceBookUtils.Initialized", "InitGame.3", "InitGame.4",
      "InitGame.5",        "InitGame.6",        "InitGame.7",      "InitGame.8",
      "hook:webView.KeyboardOff"};
  auto at = std::find(calls.begin(), calls.end(), "InitGame.1");
  ASSERT_NE(at, calls.end());
  std::vector<std::string> initSeen;
  // Per-frame update steps and reachability hooks may fall between the initialisation records and
  // are skipped. Collection stops once 21 entries are gathered, so whatever is recorded later does
  // not affect the comparison.
  for (auto it = at; it != calls.end() && initSeen.size() < initOrder.size(); ++it)
    if (it->rfind("Update.", 0) != 0 && it->find("NetWorkStatus") == std::string::npos) initSeen.push_back(*it);
  EXPECT_EQ(initSeen, initOrder);
  EXPECT_TRUE(log.Contains("资源热更完成 初始化游戏"));
  // The hall world is built and its start screen makes the login world current.
  ASSERT_NE(WorldManager::DefaultGameWorld, nullptr);
  EXPECT_EQ(WorldManager::DefaultGameWorld->ClassName(), "HallWorld");
  EXPECT_EQ(WorldManager::curWorldEnum, WorldEnum::LoginWorld);
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(engine::Input::multiTouchEnabled);

  // The frame: reachability into both connections, timers, worlds, windows.
  auto u = std::find(calls.rbegin(), calls.rend(), "Update.1");
  ASSERT_NE(u, calls.rend());
  // The base of a reverse iterator lies one past the element it refers to. Going back one
  // therefore starts the slice at the last "Update.1", and the five records after it complete the
  // six expected.
  std::vector<std::string> frameOrder(u.base() - 1, std::min(u.base() + 5, calls.end()));
  EXPECT_EQ(frameOrder, (std::vector<std::string>{"Update.1", "hook:gameConnection.NetWorkStatus",
                                                  "hook:chatConnection.NetWorkStatus", "Update.2", "Update.3",
                                                  "Update.4"}));
}

// The core services' hooks are connected at creation, with the log.
TEST_F(BootTest, CreationConnectsTheCoreHooks) {
  core::HelperContext::appVersion = [] { return std::string(); };
  Boot();
  // Without this check the comparison below could pass with two empty strings, since the hook was
  // set to return an empty one before Boot.
  EXPECT_FALSE(AppConfig::Instance().appVersion.empty());
  EXPECT_EQ(core::HelperContext::appVersion(), AppConfig::Instance().appVersion);
}

TEST_F(BootTest, IndiaGetsEnglishAndMissingServicesAreLoggedOnce) {
  app::EntryHooks::Reset();  // nothing filled: every service is missing
  engine::PlayerPrefs::SetString("ISOCodeKey", "INR");  // a store in India
  // A language other than the expected one is chosen beforehand, so English at the end must come
  // from the boot's region handling.
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  // The reachability call recurs each frame, so the extra frames give a repeated log line the
  // chance to appear; the counts of 1 below show that it does not.
  Frames(10);
  EXPECT_EQ(AppConfig::Instance().AppRegion, AppRegion::India);
  EXPECT_EQ(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage(), LanguageType::English);
  EXPECT_EQ(log.Count("NetWorkManager::Instance NetWorkStatus is not available yet"), 1u);
  EXPECT_EQ(log.Count("FaceBookUtils::Initialized is not available yet"), 1u);
}

TEST_F(BootTest, FocusGainPassesThePrettyIdOrZero) {
  std::vector<std::string> checks;
  app::entryHooks.attributionDailyCheck = [&](const std::string& id) { checks.push_back(id); };
  Boot();
  runtime->SetApplicationFocus(false);
  runtime->SetApplicationFocus(true);  // before sign-in
  // The first gain ran with no id hook filled, this one runs with a hook that returns 0, and the
  // third with a real id. The first two must both be passed on as "0".
  app::entryHooks.playerPrettyId = [] { return int64_t{0}; };
  runtime->SetApplicationFocus(false);
  runtime->SetApplicationFocus(true);  // a record without a pretty id
  app::entryHooks.playerPrettyId = [] { return int64_t{80123}; };
  runtime->SetApplicationFocus(false);
  runtime->SetApplicationFocus(true);
  // Gains only; the first gain may have come from the runtime's start.
  ASSERT_GE(checks.size(), 3u);
  // Only the last three entries are compared, so an additional gain at start-up does no harm. The
  // size assertion before it keeps the iterator arithmetic inside the vector.
  EXPECT_EQ(std::vector<std::string>(checks.end() - 3, checks.end()), (std::vector<std::string>{"0", "0", "80123"}));
}

// The executable's wiring: the game connection is made at InitGame and hears the device's
// reachability every frame; the focus check names the signed-in player.
TEST_F(BootTest, TheClientsWiringReachesTheRealServices) {
  // The recorders have to go first, so that the hooks hold what the client's own wiring puts
  // there.
  app::EntryHooks::Reset();
  app::WireServices();
  std::vector<std::string> checks;
  // Set after the wiring, which could otherwise replace this recorder with its own function.
  app::entryHooks.attributionDailyCheck = [&](const std::string& id) { checks.push_back(id); };
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  NetWorkManager* net = NetWorkManager::Existing();
  ASSERT_NE(net, nullptr);
  // The fixture starts with the local network reachable, so the value read from the connection
  // after one frame must have been passed on by that frame.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Frame();
  EXPECT_EQ(net->NetWorkStatus, engine::NetworkReachability::NotReachable);
  ASSERT_NE(Game::Hall::HallWorld::UserData, nullptr);
  // The id goes into the player record itself, not into a hook, so the focus check has to find it
  // through the wired lookup.
  Game::Hall::HallWorld::UserData->SetPrettyId(80123);
  runtime->SetApplicationFocus(false);
  runtime->SetApplicationFocus(true);
  ASSERT_FALSE(checks.empty());
  EXPECT_EQ(checks.back(), "80123");
  EXPECT_FALSE(log.Contains("NetWorkManager::Instance SocketBase::Init is not available yet"));
  EXPECT_FALSE(log.Contains("FaceBookUtils::Initialized is not available yet"));
  // The tables registered their handles' factories: the QiuQiu handle is made with the others.
  Trelm::AssetFramework::HotUpdateContext::registerHandles();
  EXPECT_NE(Game::Hall::HandleManager::GetHandle(GameID::QiuQiu), nullptr);
  // ResetServices does not call this reset directly, so the test clears the handles it has just
  // had made.
  Game::Hall::HandleManager::ResetState();
}

TEST_F(BootTest, FrameRateTextUpdatesEveryFifthOfASecondAndDrawsOnlyWhenAsked) {
  Boot();
  auto* fps = FrameRateManager::m_inst;
  ASSERT_NE(fps, nullptr);
  AppConfig::Instance().isShowFPS = false;
  // Every frame a little longer than the one before, so each measurement reads differently.
  std::vector<double> changedAt;
  std::string last = fps->text();
  float dt = 0.01f;
  // Frame lengths grow from 0.01 s to about 0.01995 s and add up to roughly 3 s, ample for the
  // five changes required below at intervals of little more than 0.2 s.
  for (int i = 0; i < 200; ++i) {
    Frame(dt);
    dt += 0.00005f;
    if (fps->text() != last) {
      changedAt.push_back(engine::Time::time());
      last = fps->text();
    }
    // The text goes on changing while the overlay is off, yet no label may be drawn in any of
    // these frames.
    EXPECT_TRUE(engine::GUI::labels().empty());
  }
  ASSERT_GE(changedAt.size(), 5u);
  // A measurement, then 0.2 s of waiting and the next frame.
  for (size_t i = 1; i < changedAt.size(); ++i) {
    EXPECT_GE(changedAt[i] - changedAt[i - 1], 0.2 - 1e-4) << i;
    // The upper bound leaves room for two frames beyond the wait, each taken as 0.021 s, just
    // above the longest frame used. That makes the limit 0.242 s; the lower bound only forgives
    // rounding.
    EXPECT_LE(changedAt[i] - changedAt[i - 1], 0.2 + 2 * 0.021) << i;
  }
  char expected[16];
  std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(fps->fps()));
  EXPECT_EQ(fps->text(), expected);

  // Switched on while the client is running: the very next frame must draw one label.
  AppConfig::Instance().isShowFPS = true;
  Frame(0.02f);
  ASSERT_EQ(engine::GUI::labels().size(), 1u);
  const auto& label = engine::GUI::labels()[0];
  EXPECT_EQ(label.rect, engine::Rect(20, 20, 500, 300));
  EXPECT_EQ(label.fontSize, 50);
  EXPECT_EQ(label.text, fps->text());
}

TEST_F(BootTest, PauseAndResumeCarryTheSecondsAway) {
  Boot();
  std::vector<std::pair<GameEventEnum, int>> events;
  // The cast throws unless the payload is exactly an int, so these handlers check the argument's
  // type as well as its value.
  GameEventCtrl::EventHandler onPause([&](const std::vector<std::any>& args) {
    events.emplace_back(GameEventEnum::GamePause, std::any_cast<int>(args.at(0)));
  });
  GameEventCtrl::EventHandler onResume([&](const std::vector<std::any>& args) {
    events.emplace_back(GameEventEnum::GameResume, std::any_cast<int>(args.at(0)));
  });
  GameEventCtrl::AddListener(GameEventEnum::GamePause, onPause);
  GameEventCtrl::AddListener(GameEventEnum::GameResume, onResume);
  int refreshes = 0;
  app::entryHooks.sendRefershFlushCurrency = [&] { ++refreshes; };
  app::entryHooks.sendGetServerTimeHttpRequest = [&] { calls.push_back("hook:SendGetServerTimeHttpRequest"); };
  auto* mono = GameFramwork::Main::Instanse->gameObject()->GetComponent<GlobalShareLogicMono>();
  ASSERT_NE(mono, nullptr);
  // A resume without a pause before it carries 0.
  mono->OnApplicationPause(false);
  mono->OnApplicationPause(true);
  // Moves the clock without running a frame. The 7.6 s away must arrive as 7, because the fraction
  // is cut off and not rounded.
  clock.Advance(7.6);
  mono->OnApplicationPause(false);
  // The handlers and the vector they write to are locals, so they must be unregistered before the
  // test returns. Doing it here also keeps the second pause and resume out of the compared events.
  GameEventCtrl::RemoveListener(GameEventEnum::GamePause, onPause);
  GameEventCtrl::RemoveListener(GameEventEnum::GameResume, onResume);
  EXPECT_EQ(events, (std::vector<std::pair<GameEventEnum, int>>{
                        {GameEventEnum::GameResume, 0}, {GameEventEnum::GamePause, 0}, {GameEventEnum::GameResume, 7}}));
  EXPECT_EQ(refreshes, 0);  // no world built yet
  ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  mono->OnApplicationPause(true);
  mono->OnApplicationPause(false);
  // The two earlier resumes came before a world builder was set and sent nothing. This pause and
  // resume add exactly one refresh and one server time request.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "hook:SendGetServerTimeHttpRequest"), 1);
}

TEST_F(BootTest, QuitReleasesTheWindowsAndDestroysTheEntryObject) {
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  ASSERT_NE(GameFramwork::Main::Instanse, nullptr);
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  auto* window = ui.PopUpWindow<ForceUpdateWindow>();
  ASSERT_NE(window, nullptr);
  // Taken before quitting, because the raw window pointer must not be used afterwards. The weak
  // handle turning false proves that the object was destroyed and not just removed from the
  // manager's list.
  engine::Weak<engine::GameObject> windowObject = window->WindowObject;
  ASSERT_TRUE(windowObject);
  ASSERT_EQ(ui.VisibleWindowCount(), 2);  // the start screen and the update window
  runtime->Quit();
  EXPECT_TRUE(ui.AllWindows().empty());
  EXPECT_EQ(ui.GetWindw("ForceUpdateWindow"), nullptr);
  EXPECT_FALSE(windowObject);
  EXPECT_TRUE(log.Contains("application quits"));
  EXPECT_TRUE(log.Contains("Ondestroy"));
  EXPECT_EQ(GameFramwork::Main::Instanse, nullptr);
}

TEST_F(BootTest, SecondStartOfTheBaseModuleDoesNotRunInitGameAgain) {
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return WorldManager::Builder; }));
  core::HelperContext::showHotFixWindow();  // a VantHelper component starting later
  // Gives a second InitGame time to show itself; the count below has to stay at one, although the
  // window was requested again.
  Frames(40);
  EXPECT_EQ(Steps("InitGame.1").size(), 1u);
  EXPECT_TRUE(log.Contains("ShowHotFixWindow(AllGame) again"));
}

// A query that fails in transport is reported to the hall as client event 10229 (exposure);
// until the hall fills the report, the missing hall message manager is logged.
TEST_F(BootTest, AFailedQueryIsReportedToTheHall) {
  std::vector<std::pair<int32_t, int32_t>> reports;
  // The hook and the unreachable hosts must both be in place before Boot, as the query is made
  // during it. All three hosts are replaced, so no entry still leads to the loopback service. The
  // setting object belongs to this test's fixture, so the change does not carry over.
  app::entryHooks.reportEvent = [&](int32_t id, int32_t type) { reports.emplace_back(id, type); };
  // Nothing listens on port 1 of the loopback address.
  Trelm::AssetFramework::AssetBundleSetting::define()->ApiHosts = {"https://127.0.0.1:1", "https://127.0.0.1:1",
                                                                   "https://127.0.0.1:1"};
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }));
  EXPECT_EQ(reports[0], (std::pair<int32_t, int32_t>{10229, 3}));
  EXPECT_TRUE(log.Contains("Download Error"));

  // With the report hook cleared, the error event is raised by hand. The handler connected during
  // the boot runs again without a network request and must now take the logging branch.
  app::EntryHooks::Reset();
  Trelm::AssetFramework::HotPatchManager::Instance().OnDownLoadXmlError.Invoke(std::string("refused"));
  EXPECT_TRUE(log.Contains("HallMsgMgrNot existent Plase Check Param is Error!"));
}

// Adds nothing to its base; it gives the map manager a component to work with, without starting
// the entry object.
class MapHost : public engine::MonoBehaviour {};

// The scene switch.
class GameMapManagerTest : public AppTest {
 protected:
  GameMapManagerTest() {
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Hall", [](engine::Scene) {});
    // Stretches the load over many frames, so that the progress values in between can be observed.
    // The setting is shared by the whole process, hence the destructor sets it to 3 again.
    engine::SceneManager::SetAsyncLoadFrames(20);
    host = engine::GameObject::Create("MapHost")->AddComponent<MapHost>();
    // The host has to survive the scene change it is used for; otherwise it would be destroyed
    // with the old scene.
    engine::Object::DontDestroyOnLoad(host->gameObject());
    GameFramwork::GameMapManager::Instance().Init(host);
  }
  ~GameMapManagerTest() override { engine::SceneManager::SetAsyncLoadFrames(3); }
  engine::MonoBehaviour* host = nullptr;
};

TEST_F(GameMapManagerTest, ProgressStopsAt98UntilActivationAndEndsAt100) {
  auto& map = GameFramwork::GameMapManager::Instance();
  std::vector<std::string> order;
  map.onBeforeLoading = [&] { order.push_back("before"); };
  map.onSceneLoaded = [&] {
    order.push_back("loaded");
    // Checked inside the callback, since this is the moment when the scene has loaded but
    // completion is still to be reported.
    EXPECT_LE(GameFramwork::GameMapManager::LoadingProgress, 98);
  };
  map.onLoadingComplete = [&] { order.push_back("complete"); };
  map.LoadScene("Hall", false);
  int maxBefore = 0;
  // The limit of 400 frames turns a load that does not finish into a failed assertion instead of
  // an endless loop. Progress is sampled only while loading is unfinished, so the final 100 stays
  // out of the maximum.
  for (int i = 0; i < 400 && !map.AlreadyLoadScene; ++i) {
    Frame();
    if (!map.AlreadyLoadScene) maxBefore = std::max(maxBefore, GameFramwork::GameMapManager::LoadingProgress);
  }
  ASSERT_TRUE(map.AlreadyLoadScene);
  EXPECT_LE(maxBefore, 98);
  EXPECT_EQ(maxBefore, 98);
  EXPECT_EQ(GameFramwork::GameMapManager::LoadingProgress, 100);
  EXPECT_EQ(map.CurrentSceneName, "Hall");
  EXPECT_EQ(order, (std::vector<std::string>{"before", "loaded", "complete"}));
}

TEST_F(GameMapManagerTest, SkipLoadingCallsEachCallbackOnceBeforeTheRoutine) {
  auto& map = GameFramwork::GameMapManager::Instance();
  std::vector<std::string> order;
  map.onBeforeLoading = [&] { order.push_back("before"); };
  map.onSceneLoaded = [&] { order.push_back("loaded"); };
  map.onLoadingComplete = [&] { order.push_back("complete"); };
  map.LoadScene("Hall", true);
  // No frame has run yet, so the three callbacks must have been called inside LoadScene itself.
  // The scene name is likewise set before the load is finished.
  EXPECT_EQ(order, (std::vector<std::string>{"before", "loaded", "complete"}));
  EXPECT_EQ(map.CurrentSceneName, "Hall");
  // The load itself still takes frames. Pumping it to the end lets the count below show that the
  // routine does not repeat the callbacks.
  for (int i = 0; i < 400 && !map.AlreadyLoadScene; ++i) Frame();
  EXPECT_TRUE(map.AlreadyLoadScene);
  EXPECT_EQ(order.size(), 3u);  // the routine called none
  EXPECT_TRUE(log.Contains("跳过场景"));
}

}  // namespace
}  // namespace apptest
