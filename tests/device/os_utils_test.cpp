// The Android bridge over the Android runtime stand-in: every operation's calls on the app's
// Android classes (class, static or on a new object, method, arguments) and its result; the
// permission flows with their preferences; sharing; the notch.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "device/os_utils.h"
#include "device_fixture.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "platform/stand_in_records.h"

namespace devicetest {
namespace {

using platform::AndroidBridge;

constexpr const char* kAct = "com.plovlib.CustomActivity";

std::string S(const std::string& call) { return std::string("S ") + kAct + "." + call; }
std::string I(const std::string& call) { return std::string("I ") + kAct + "." + call; }

class OSUtilsTest : public BridgeTest {
 protected:
  // The call table reads every argument, the object storage's secrets too.
  OSUtilsTest() { platform::KeepSecretValues(true); }
  ~OSUtilsTest() override { platform::KeepSecretValues(false); }
  std::vector<std::string> Calls() { return AndroidBridge::CallTexts(); }
};

TEST_F(OSUtilsTest, EachOperationMakesItsCallsAndGivesTheAnswer) {
  auto& script = AndroidBridge::script;
  script.startUpParams = "room=42&from=link";
  script.operatorName = "Telkomsel";
  script.emulator = true;
  script.notchHeight = 80;
  script.receivedRequests = {7, 8, 9};
  AndroidBridge::installedPackages = {"com.android.vending", "com.whatsapp"};
  engine::PlayerPrefs::SetInt(PPDefine::UserVoiceForbid, 1);
  const std::string data = engine::Application::persistentDataPath;

  struct Row {
    std::string what;
    std::function<std::string()> op;
    std::vector<std::string> calls;
    std::string result;
  };
  auto none = [](std::function<void()> f) {
    return [f] {
      f();
      return std::string("-");
    };
  };
  const std::vector<Row> rows = {
      {"GetAppStartUpParams", [] { return OSUtils::GetAppStartUpParams(); }, {S("GetAppStartUpParams()")},
       "room=42&from=link"},
      {"GetAndroidVersion", [] { return std::to_string(OSUtils::GetAndroidVersion()); }, {S("GetAndroidVersion()")}, "33"},
      {"CheckPermission", [] { return std::to_string(OSUtils::CheckPermission(true)); },
       {I("vantRequestPermission([android.permission.WRITE_EXTERNAL_STORAGE], true, true)")}, "1"},
      {"GoToSetting", none([] { OSUtils::GoToSetting(); }), {I("gotoSetView()")}, "-"},
      {"FacebookShareLink", none([] { OSUtils::FacebookShareLink("https://k.example/i/1"); }),
       {S("FaceBookShareLink(\"https://k.example/i/1\")")}, "-"},
      {"NativeSystemShare", none([] { OSUtils::NativeSystemShare("Win!", "/d/shot.png"); }),
       {S("NativeSystemShare(2, \"Win!\", \"/d/shot.png\", \"\")")}, "-"},
      {"JumpFaceBookHome", none([] { OSUtils::JumpFaceBookHome(); }), {S("JumpFaceBookHome()")}, "-"},
      {"IsInstallApp installed", [] { return std::to_string(OSUtils::IsInstallApp("com.whatsapp", "whatsapp://")); },
       {}, "1"},
      {"IsInstallApp only a prefix", [] { return std::to_string(OSUtils::IsInstallApp("com.whats", "")); }, {}, "0"},
      {"IsNotiRect", [] { return std::to_string(OSUtils::IsNotiRect()); }, {I("hasNotchScreen()")}, "1"},
      {"GetOperators", [] { return OSUtils::GetOperators(); }, {S("getNetWorkOperatorName()")}, "Telkomsel"},
      {"IsSimulator", [] { return std::to_string(OSUtils::IsSimulator()); }, {I("isEmulator()")}, "1"},
      {"JumpToStore", none([] { OSUtils::JumpToStore(); }), {I("JumpStore()")}, "-"},
      {"StartLocalNotification", none([] { OSUtils::StartLocalNotification("Come back", 60); }),
       {I("ScheduleLocalNotification(\"Come back\", 60, 1)")}, "-"},
      {"TakePhoto", none([] { OSUtils::TakePhoto(true); }),
       {I("OpenGallery(\"" + data + "\", \"/1700000000000shortCut.png\", true)")}, "-"},
      {"TakePhotoCamear", none([] { OSUtils::TakePhotoCamear(false); }),
       {I("TakePhoto(\"" + data + "\", \"/CameraPhoto.png\", false)")}, "-"},
      {"ProtoChatReceive", [] { return std::to_string(OSUtils::ProtoChatReceive(1234567890123LL).size()); },
       {I("ReceiveR(1234567890123L)"), I("ReceiveRequests(1234567890123L)")}, "3"},
      {"InitOSSClient",
       none([] { OSUtils::InitOSSClient("oss.example", "bucket-1", "key-id", "secret-key-9", "sts-token-9"); }),
       {"S com.plovlib.OSSManager.InitOSSClient(\"oss.example\", \"bucket-1\", \"key-id\", \"secret-key-9\", "
        "\"sts-token-9\")"},
       "-"},
      {"UploadFileAsync", none([] { OSUtils::UploadFileAsync("/d/a.png", "heads/a.png"); }),
       {"S com.plovlib.OSSManager.UploadFileAsync(\"/d/a.png\", \"heads/a.png\")"}, "-"},
      {"do-nothing operations", none([] {
         OSUtils::SqliteNativeConfig();
         OSUtils::ShowAlert("t", "c", "no", "yes");
         OSUtils::GotoStore();
         OSUtils::RevertHallVoice();
       }),
       {}, "-"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    AndroidBridge::ClearCalls();
    EXPECT_EQ(row.op(), row.result);
    EXPECT_EQ(Calls(), row.calls);
    // Every call not marked static is made on an object of its own.
    int instanceCalls = 0;
    for (const auto& c : AndroidBridge::Calls())
      if (!c.isStatic) ++instanceCalls;
    EXPECT_EQ(AndroidBridge::ObjectsCreated(kAct), instanceCalls);
  }
  // The object-storage secrets are handed on, never logged.
  EXPECT_FALSE(log.Contains("secret-key-9"));
  EXPECT_FALSE(log.Contains("sts-token-9"));
  EXPECT_TRUE(log.Contains("调起相机 isCut：False"));
  EXPECT_TRUE(log.Contains("NativeSystemShare..."));
  EXPECT_TRUE(log.Contains("Vant JumpFaceBookHome..."));
}

TEST_F(OSUtilsTest, AMissingOrThrowingMethodIsLoggedAndGivesTheDefault) {
  AndroidBridge::Remove(kAct, "GetAndroidVersion");
  AndroidBridge::Remove(kAct, "getNetWorkOperatorName");
  AndroidBridge::Remove(kAct, "ReceiveRequests");
  AndroidBridge::Define(kAct, "hasNotchScreen", false, [](const platform::JavaArgs&) -> platform::JavaValue {
    throw std::runtime_error("java.lang.IllegalStateException: no window");
  });
  AndroidBridge::script.notchHeight = 80;

  EXPECT_EQ(OSUtils::GetAndroidVersion(), 0);
  EXPECT_EQ(OSUtils::GetOperators(), "");
  EXPECT_TRUE(OSUtils::ProtoChatReceive(5).empty());
  EXPECT_FALSE(OSUtils::IsNotiRect());
  EXPECT_EQ(OSUtils::GetBarHeights(), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "NoSuchMethodError: no static method \"GetAndroidVersion\""), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Error, "no method \"ReceiveRequests\""), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Error, "AndroidJavaException: java.lang.IllegalStateException: no window"), 2u);
}

TEST_F(OSUtilsTest, TheNotificationPermissionIsAskedOncePerInstallationFromApi33) {
  AndroidBridge::script.grantedPermissions = std::set<std::string>{};
  const std::string ask = S("RequestNotificationPermission()");
  auto asked = [&] {
    const auto calls = Calls();
    return std::count(calls.begin(), calls.end(), ask);
  };

  OSUtils::RequestNotificationPermission();
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Permission_POST_NOTIFICATIONS"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "开始请求通知权限================="), 1u);
  EXPECT_TRUE(log.Contains("获取安卓api版本====33, hasPermission==False"));
  OSUtils::RequestNotificationPermission();
  EXPECT_EQ(asked(), 1);

  Restart();
  OSUtils::RequestNotificationPermission();
  EXPECT_EQ(asked(), 1);
}

TEST_F(OSUtilsTest, TheNotificationPreferenceIsLeftAloneBelowApi33OrWhenGranted) {
  AndroidBridge::script.apiLevel = 32;
  AndroidBridge::script.grantedPermissions = std::set<std::string>{};
  OSUtils::RequestNotificationPermission();
  OSUtils::RequestNotificationPermission();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Permission_POST_NOTIFICATIONS"));

  AndroidBridge::script.apiLevel = 34;
  AndroidBridge::script.grantedPermissions = std::set<std::string>{"android.permission.POST_NOTIFICATIONS"};
  OSUtils::RequestNotificationPermission();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Permission_POST_NOTIFICATIONS"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{S("GetAndroidVersion()"), S("GetAndroidVersion()"),
                                               S("GetAndroidVersion()")}));
}

TEST_F(OSUtilsTest, PicturePermissionsAreTheMediaPermissionFromApi33) {
  const std::vector<std::string> storage = {"android.permission.WRITE_EXTERNAL_STORAGE",
                                            "android.permission.READ_EXTERNAL_STORAGE"};
  // On 33 the storage permissions cannot be granted any more; the media one is.
  AndroidBridge::script.grantedPermissions = std::set<std::string>{"android.permission.READ_MEDIA_IMAGES"};
  OSUtils::RequestPermission(storage);
  EXPECT_EQ(OSUtils::checkPermissionState(storage), 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         S("GetAndroidVersion()"),
                         I("vantRequestPermission([android.permission.READ_MEDIA_IMAGES], false, false)"),
                         S("GetAndroidVersion()"), I("checkPermissionState([android.permission.READ_MEDIA_IMAGES])")}));
  EXPECT_TRUE(log.Contains("RequestPermission:1"));

  AndroidBridge::ClearCalls();
  AndroidBridge::script.apiLevel = 32;
  OSUtils::RequestPermission(storage);
  EXPECT_NE(OSUtils::checkPermissionState(storage), 0);
  AndroidBridge::script.grantedPermissions = std::set<std::string>(storage.begin(), storage.end());
  EXPECT_EQ(OSUtils::checkPermissionState(storage), 0);
  const std::string list = "[android.permission.WRITE_EXTERNAL_STORAGE, android.permission.READ_EXTERNAL_STORAGE]";
  EXPECT_EQ(Calls()[1], I("vantRequestPermission(" + list + ", false, false)"));
  EXPECT_EQ(Calls()[3], I("checkPermissionState(" + list + ")"));
  EXPECT_TRUE(log.Contains("RequestPermission:2"));
}

TEST_F(OSUtilsTest, MicrophoneStatusesWithTheirCheckAndRefusalFlags) {
  struct Row {
    int android;
    bool isCheck;
    bool forbidden;
    VoiceStatus expected;
  };
  const std::vector<Row> rows = {
      {0, false, false, VoiceStatus::UnAuthority}, {1, false, false, VoiceStatus::Authority},
      {2, false, false, VoiceStatus::Denied},      {3, true, false, VoiceStatus::None},
      {4, false, true, VoiceStatus::Unknow},       {6, false, false, VoiceStatus::PopView},
      {7, false, false, VoiceStatus::Unknow},      {-1, false, false, VoiceStatus::Unknow},
      {5, true, false, VoiceStatus::Forbid},       {5, false, true, VoiceStatus::Forbid},
      {5, true, true, VoiceStatus::Forbid},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.android) + (row.isCheck ? " check" : "") + (row.forbidden ? " forbidden" : ""));
    AndroidBridge::ClearCalls();
    AndroidBridge::script.requestPermissionAnswer = row.android;
    if (row.forbidden) {
      engine::PlayerPrefs::SetInt(PPDefine::UserVoiceForbid, 1);
    } else {
      engine::PlayerPrefs::DeleteKey(PPDefine::UserVoiceForbid);
    }
    EXPECT_EQ(OSUtils::GetMicroAuthorityStatus(row.isCheck), row.expected);
    EXPECT_EQ(Calls(), std::vector<std::string>{I("vantRequestPermission([android.permission.RECORD_AUDIO], true, true)")});
  }
  EXPECT_TRUE(log.Contains("CheckRecordAudio:5  isCheck:False   isForbid:True"));
  EXPECT_TRUE(log.Contains("CheckRecordAudio:-1  isCheck:False   isForbid:False"));
}

TEST_F(OSUtilsTest, SharingChecksTheTargetAppAndCallsBackBeforeTheShare) {
  std::vector<std::string> seen;
  auto callback = [&](int32_t code) {
    seen.push_back("callback " + std::to_string(code) + " after " + std::to_string(AndroidBridge::Calls().size()));
  };
  const std::string shareImage =
      S("NativeSystemShareImage(\"/d/a.png\", \"com.whatsapp\", \"com.whatsapp.contact.picker.ContactPicker\", "
        "\"Title\")");

  // Not installed: 1, nothing shared.
  OSUtils::NativeShareImage("/d/a.png", "com.whatsapp", "com.whatsapp.contact.picker.ContactPicker", "Title",
                            "Whatsapp://", callback);
  EXPECT_EQ(seen, std::vector<std::string>{"callback 1 after 1"});
  EXPECT_EQ(Calls(), std::vector<std::string>{S("VerifyTargetAppIsAlreayInstalled(\"com.whatsapp\")")});
  EXPECT_TRUE(log.Contains("未安装com.whatsapp分享失败"));

  // Installed: 2 comes before the share call.
  AndroidBridge::installedPackages = {"com.whatsapp"};
  AndroidBridge::ClearCalls();
  seen.clear();
  OSUtils::NativeShareImage("/d/a.png", "com.whatsapp", "com.whatsapp.contact.picker.ContactPicker", "Title",
                            "Whatsapp://", callback);
  EXPECT_EQ(seen, std::vector<std::string>{"callback 2 after 1"});
  EXPECT_EQ(Calls(), (std::vector<std::string>{S("VerifyTargetAppIsAlreayInstalled(\"com.whatsapp\")"), shareImage}));

  // A link to Facebook never asks whether it is installed; a picture to it does.
  AndroidBridge::installedPackages.clear();
  AndroidBridge::ClearCalls();
  seen.clear();
  OSUtils::ShareLink("https://k.example/r/9", "com.facebook.katana", "target", "fbauth2://", callback);
  EXPECT_EQ(seen, std::vector<std::string>{"callback 2 after 0"});
  EXPECT_EQ(Calls(), std::vector<std::string>{S("ShareLink(\"https://k.example/r/9\", \"com.facebook.katana\", \"target\")")});
  AndroidBridge::ClearCalls();
  seen.clear();
  OSUtils::NativeShareImage("/d/a.png", "com.facebook.katana", "target", "T", "fbauth2://", callback);
  EXPECT_EQ(seen, std::vector<std::string>{"callback 1 after 1"});
  OSUtils::ShareLink("https://k.example/r/9", "com.whatsapp", "target", "", callback);
  EXPECT_EQ(seen.back(), "callback 1 after 2");

  // An empty package is the system sheet: no check, 2; no callback is fine too.
  AndroidBridge::ClearCalls();
  seen.clear();
  OSUtils::NativeShareImage("/d/a.png", "", "", "T", "", callback);
  OSUtils::ShareLink("https://k.example/r/9", "", "", "", {});
  EXPECT_EQ(seen, std::vector<std::string>{"callback 2 after 0"});
  EXPECT_EQ(Calls(), (std::vector<std::string>{S("NativeSystemShareImage(\"/d/a.png\", \"\", \"\", \"T\")"),
                                               S("ShareLink(\"https://k.example/r/9\", \"\", \"\")")}));
}

TEST_F(OSUtilsTest, TheNotchGivesTheBarHeightAndTheSafeRectangle) {
  EXPECT_EQ(OSUtils::GetBarHeights(), 0.0f);
  EXPECT_EQ(Calls(), std::vector<std::string>{I("hasNotchScreen()")});
  const engine::Rect full = OSUtils::GetRect();
  EXPECT_EQ(std::vector<float>({full.x, full.y, full.width, full.height}), std::vector<float>({0, 0, 1920, 1080}));

  AndroidBridge::script.notchHeight = 80;
  AndroidBridge::ClearCalls();
  EXPECT_EQ(OSUtils::GetBarHeights(), 80.0f);
  const engine::Rect safe = OSUtils::GetRect();
  EXPECT_EQ(std::vector<float>({safe.x, safe.y, safe.width, safe.height}), std::vector<float>({0, 0, 1920, 1000}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{I("hasNotchScreen()"), I("GetNotchHeight()"), I("hasNotchScreen()"),
                                               I("GetNotchHeight()")}));
}

}  // namespace
}  // namespace devicetest
