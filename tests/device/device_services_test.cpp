// The device components of the first scene over their stand-ins: the system bars, the push
// token, the analytics hooks, the online services and the crash test, and the hooks the
// device layer installs below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/hotupdate/hot_update_context.h"
#include "core/pref_keys.h"
#include "core/util/helper_context.h"
#include "device/analytics_hooks.h"
#include "device/device_services.h"
#include "device/fire_base_manager.h"
#include "device/hide_android_buttons.h"
#include "device/picture_files.h"
#include "device_fixture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "ui/widgets/screen_adaptation.h"

namespace devicetest {
namespace {

using platform::AndroidBridge;
using platform::PushService;

class DeviceServicesTest : public BridgeTest {};

TEST_F(DeviceServicesTest, SystemBarsHideOnTheUiThreadAtStartAndOnRegainedFocus) {
  auto* go = engine::GameObject::Create("Bars");
  go->AddComponent<HideAndroidButtons>();
  // Adding the component does nothing yet. The first frame queues the call, and FlushUiThread then
  // runs it on the Android UI thread.
  EXPECT_TRUE(AndroidBridge::UiVisibilityCalls().empty());
  Frame();
  AndroidBridge::FlushUiThread();
  auto calls = AndroidBridge::UiVisibilityCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].flags, 4102);
  EXPECT_TRUE(calls[0].onUiThread);
  EXPECT_TRUE(log.Contains("HideAndroidButton"));

  // Losing the focus queues nothing; only getting it back hides the bars again.
  runtime->SetApplicationFocus(false);
  AndroidBridge::FlushUiThread();
  EXPECT_EQ(AndroidBridge::UiVisibilityCalls().size(), 1u);
  runtime->SetApplicationFocus(true);
  AndroidBridge::FlushUiThread();
  calls = AndroidBridge::UiVisibilityCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].onUiThread);

  EXPECT_EQ(AndroidBridge::LiveHandles(), 2);  // the activity and its decor view
  engine::Object::Destroy(go);
  // Destroy takes effect with the frame, and the component then has to give back both Java
  // handles.
  Frame();
  EXPECT_EQ(AndroidBridge::LiveHandles(), 0);
}

class PushTest : public BridgeTest {
 protected:
  PushTest() {
    device.SignIn(false);
    // The manager exists from here on, but its Start runs in the first frame. A test can still
    // script the dependency check before that.
    manager = engine::GameObject::Create("Push")->AddComponent<FireBaseManager>();
  }
  void Token(const std::string& t) {
    // A delivered token is only queued; it reaches the manager in the next frame.
    PushService::DeliverToken(t);
    Frame();
  }
  FireBaseManager* manager = nullptr;
};

TEST_F(PushTest, ATokenIsSavedAlwaysAndSentWhileSignedIn) {
  // Before the dependency check has answered, nothing is subscribed: the token is lost.
  PushService::DeliverToken("early-token");
  Frame();  // the early token arrives; then Start begins the check
  EXPECT_EQ(FireBaseManager::instance, manager);
  EXPECT_EQ(PushService::dependencyChecks, 1);
  Frame();  // the check answers
  // The early token left no trace: it was neither saved nor kept for later.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefsTAG::FireBaseToken));
  EXPECT_NE(manager->app, nullptr);
  EXPECT_TRUE(log.Contains("Push messaging initialized"));

  const std::string first = "fMx9-token-before-sign-in";
  // With nobody signed in the token is stored but not sent, and signing in later does not send it
  // by itself: the sent list starts with the second token.
  Token(first);
  EXPECT_EQ(manager->pushToken, first);
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefsTAG::FireBaseToken), first);
  EXPECT_TRUE(device.sentTokens.empty());
  // Only the token's head and length reach the log.
  EXPECT_EQ(log.Count(engine::LogType::Error, "Received Registration Token: fMx9... (25 characters)"), 1u);
  EXPECT_FALSE(log.Contains(first));

  device.SignIn(true);
  Token("second-token-after-sign-in");
  Token("third-token-after-sign-in");
  // An empty token is treated like any other: it is sent and replaces the stored one.
  Token("");
  EXPECT_EQ(device.sentTokens,
            (std::vector<std::string>{"second-token-after-sign-in", "third-token-after-sign-in", ""}));
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefsTAG::FireBaseToken), "");

  Token("kept-for-the-next-run");
  // The stored token has to survive a new run of the engine.
  Restart();
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefsTAG::FireBaseToken), "kept-for-the-next-run");
}

TEST_F(PushTest, AFailedDependencyCheckLeavesPushOff) {
  // Set before the first frame, in which Start begins the check. The second frame brings the
  // answer.
  PushService::script.dependencyStatus = 2;
  Frame();
  Frame();
  EXPECT_TRUE(log.Contains("Could not resolve all push-messaging dependencies: 2"));
  device.SignIn(true);
  // After a failed check nothing is subscribed, so even a signed-in player's token is neither
  // saved nor sent.
  Token("never-seen");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefsTAG::FireBaseToken));
  EXPECT_TRUE(device.sentTokens.empty());
}

TEST_F(PushTest, MessagesAreOnlyLoggedAsData) {
  Frame();
  Frame();
  platform::PushMessage plain;
  plain.messageType = "notification";
  plain.notification = platform::PushNotification{"Daily bonus", "Come and collect\nyour coins", std::nullopt};
  plain.link = "https://attacker.example/open";
  // The link and the data come from outside. The link may be logged but not opened, and of the
  // data only the heading is written, not the values.
  plain.data = {{"jump", "ShopWindow"}};
  PushService::DeliverMessage(plain);
  Frame();
  EXPECT_TRUE(log.Contains("Received a new message,type=notification"));
  EXPECT_TRUE(log.Contains("title: Daily bonus"));
  // The line break is written as \x0a, so a message body cannot start a line of its own in the
  // log.
  EXPECT_TRUE(log.Contains("body: Come and collect\\x0ayour coins"));
  // The channel id and the sender are unset in this message, and an unset field gets no line.
  EXPECT_FALSE(log.Contains("android channel_id"));
  EXPECT_FALSE(log.Contains("from: "));
  EXPECT_TRUE(log.Contains("link: https://attacker.example/open"));
  EXPECT_TRUE(log.Contains("data:"));
  EXPECT_FALSE(log.Contains("ShopWindow"));
  // One separator line before the message and one after it.
  EXPECT_EQ(log.Count("=================================="), 2u);
  EXPECT_TRUE(engine::Application::openedURLs.empty());

  // Without this the checks for absent lines would still see the first message.
  log.Clear();
  platform::PushMessage android;
  android.from = "sender-1";
  // A body of 600 characters is cut to 512 and marked with dots. The check for 513 in a row shows
  // that no more than that gets through.
  android.notification = platform::PushNotification{"", std::string(600, 'b'), std::string("promo")};
  PushService::DeliverMessage(android);
  Frame();
  EXPECT_TRUE(log.Contains("android channel_id: promo"));
  EXPECT_TRUE(log.Contains("from: sender-1"));
  EXPECT_TRUE(log.Contains("body: " + std::string(512, 'b') + "..."));
  EXPECT_FALSE(log.Contains(std::string(513, 'b')));
  EXPECT_FALSE(log.Contains("data:"));
}

TEST_F(DeviceServicesTest, AnalyticsHooksDoNothingAndSetParentReparents) {
  UmengGameManager::HomeMoreClick();
  UmengGameManager::HomeProfileClick();
  UmengGameManager::MoreGameModeClick();
  UmengGameManager::SocialAddFriendClick();
  UmengGameManager::InsuranceClick();
  UmengGameManager::SecurityBindCellphone();
  // The click hooks are static and must not create the manager as a side effect.
  EXPECT_EQ(engine::Object::FindObjectOfType<UmengGameManager>(), nullptr);

  // Installing points adoptAnalytics at the device layer. Calling that hook then creates the
  // manager and places it under the given transform.
  device::InstallDeviceServices();
  auto* entry = engine::GameObject::Create("Main");
  core::HelperContext::adoptAnalytics(entry->transform());
  UmengGameManager* manager = UmengGameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->transform()->parent(), entry->transform());
  auto* other = engine::GameObject::Create("VantHelper");
  manager->SetParent(other->transform());
  EXPECT_EQ(manager->transform()->parent(), other->transform());
  // The hook is global, so it is replaced by an empty one before the next test.
  core::HelperContext::adoptAnalytics = [](engine::Transform*) {};
}

// Counts its frames, to show the loop goes on.
class FrameCounter : public engine::MonoBehaviour {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};

TEST_F(DeviceServicesTest, ServicesStartInProductionAndAFailureChangesNothing) {
  // Scripted before the component is added, because adding it already starts the services: one
  // start is recorded without a frame having run.
  platform::OnlineServices::script.fail = true;
  auto* go = engine::GameObject::Create("Services");
  auto* counter = go->AddComponent<FrameCounter>();
  go->AddComponent<InitializeVantServices>();
  ASSERT_EQ(platform::OnlineServices::starts.size(), 1u);
  EXPECT_EQ(platform::OnlineServices::starts[0].environmentName, "production");
  // Only what is logged from here on counts: the failed start must not raise errors while the
  // frames go on.
  log.Clear();
  Frames(5);
  EXPECT_EQ(counter->frames, 5);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

TEST_F(DeviceServicesTest, TheCrashTestThrowsAtFrames1_62And123) {
  platform::CrashReporter::Install();
  // Drops exceptions reported earlier, since the loop below tells a new one by the growth of the
  // list.
  platform::CrashReporter::Reset();
  auto* go = engine::GameObject::Create("Crash");
  auto* counter = go->AddComponent<FrameCounter>();
  go->AddComponent<CrashlyticsTester>();
  std::vector<int> thrownAt;
  size_t seen = 0;
  for (int frame = 1; frame <= 130; ++frame) {
    Frame();
    const auto exceptions = platform::CrashReporter::Exceptions();
    if (exceptions.size() > seen) {
      EXPECT_EQ(exceptions.back(), "test exception please ignore");
      thrownAt.push_back(frame);
      seen = exceptions.size();
    }
  }
  // The throws are 61 frames apart: 1, 62, 123. The next would come at frame 184, past the 130 run
  // here.
  EXPECT_EQ(thrownAt, (std::vector<int>{1, 62, 123}));
  // An exception in one component does not stop the loop: the counter on the same object still
  // gets all its frames.
  EXPECT_EQ(counter->frames, 130);
  platform::CrashReporter::Reset();
}

TEST_F(DeviceServicesTest, TheDeviceObjectsReceiveTheAndroidMessagesAndTheHooksReachTheBridge) {
  device::InstallDeviceServices();
  engine::GameObject* root = device::BuildDeviceObjects();
  ASSERT_NE(root->GetComponent<FireBaseManager>(), nullptr);
  ASSERT_NE(root->GetComponent<HideAndroidButtons>(), nullptr);
  ASSERT_NE(root->GetComponent<InitializeVantServices>(), nullptr);
  EXPECT_TRUE(platform::CrashReporter::Installed());
  // Messages from the Android side are found by object and method name, and they arrive in the
  // next frame.
  AndroidBridge::SendToGame(AndroidBridge::kCallReceiveObject, "VantDebug", "from the jar");
  AndroidBridge::SendToGame(AndroidBridge::kNativeCallBackObject, "OnRecvNativeCallBack", "102");
  Frame();
  EXPECT_TRUE(log.Contains("[Jar--->]:from the jar"));
  EXPECT_TRUE(log.Contains("OnRecvNativeCallBack_IOS:102"));

  // An empty set means that no permission is granted. The request then goes through the installed
  // hook and leaves its mark in the preferences.
  AndroidBridge::script.grantedPermissions = std::set<std::string>{};
  Trelm::AssetFramework::HotUpdateContext::requestNotificationPermission();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Permission_POST_NOTIFICATIONS"), 1);
  // The installed hooks are global and outlive the engine, so each one is put back by hand here
  // and at the end of the test.
  Trelm::AssetFramework::HotUpdateContext::Reset();
  core::HelperContext::adoptAnalytics = [](engine::Transform*) {};

  // The screen adaptation's safe rectangle is the device's: the notch comes off the height.
  AndroidBridge::script.notchHeight = 80;
  ASSERT_TRUE(CopperAdaptation::safeRectSource);
  const engine::Rect safe = CopperAdaptation::safeRectSource();
  EXPECT_EQ(safe.height, static_cast<float>(engine::Screen::height - 80));
  EXPECT_EQ(safe.width, static_cast<float>(engine::Screen::width));
  CopperAdaptation::safeRectSource = nullptr;
}

// Share and save pictures, settle screenshots and the Android side's pictures are named after
// the time they were made; each start keeps the newest of each folder and nothing else.
TEST_F(DeviceServicesTest, TheStartKeepsOnlyTheNewestPicturesOfEachFolder) {
  namespace fs = std::filesystem;
  const fs::path data(engine::Application::persistentDataPath);
  const fs::path upload = data / "UpLoadTexture";
  fs::create_directories(upload);
  fs::create_directories(data / "Heads");
  auto touch = [](const fs::path& p) { std::ofstream(p) << "png"; };
  // Times of different lengths: 999 is older than 1000.
  std::vector<std::string> times;
  // The names run from 995 to 1008. Compared as text, "1000" would come before "995" and the wrong
  // files would go; compared as numbers, the oldest are 995, 996 and so on.
  for (int i = 0; i < 14; ++i) times.push_back(std::to_string(995 + i));
  for (const auto& t : times) touch(data / (t + ".png"));
  for (int i = 0; i < 12; ++i) touch(upload / (std::to_string(1700000000000LL + i) + ".png"));
  // None of these may be deleted: a name without digits, another file type, digits mixed with a
  // letter, a numbered picture in another folder, and a plain name among the uploads.
  const std::vector<fs::path> others = {data / "notes.png", data / "123.jpg", data / "12a.png", data / "Heads" / "1.png",
                                        upload / "face.png"};
  for (const auto& p : others) touch(p);

  // The clean-up runs as part of building the device objects; no frame is needed.
  device::BuildDeviceObjects();
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file()) left.insert(e.path().filename().string());
  std::set<std::string> expected = {"notes.png", "123.jpg", "12a.png"};
  // Takes the last kPicturesKept names, which are the newest because the list was filled in rising
  // order.
  for (size_t i = times.size() - device::kPicturesKept; i < times.size(); ++i) expected.insert(times[i] + ".png");
  EXPECT_EQ(left, expected);
  std::set<std::string> uploads;
  for (const auto& e : fs::directory_iterator(upload)) uploads.insert(e.path().filename().string());
  std::set<std::string> expectedUploads = {"face.png"};
  // Of the twelve uploads the two oldest go and ten stay. Each folder is counted for itself, so
  // the pictures in the data folder do not use up this one's share.
  for (int i = 2; i < 12; ++i) expectedUploads.insert(std::to_string(1700000000000LL + i) + ".png");
  EXPECT_EQ(uploads, expectedUploads);
  EXPECT_TRUE(fs::exists(data / "Heads" / "1.png"));
}

}  // namespace
}  // namespace devicetest
