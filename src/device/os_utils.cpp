/*
 * Wraps the app's Java side for permissions, sharing, notches, photos, notifications and uploads.
 * Calls go through Static or OnNew to the class named by startActivityTag, or directly to
 * kOSSManager for uploads, and JavaAs turns an optional result into a C++ value. The microphone
 * check can open a window whose callback repeats the request. Share functions report a code to
 * their callback before Java gets the share.
 */
#include "device/os_utils.h"

#include <optional>
#include <string>

#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "device/permission_window.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "platform/android_bridge.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

using platform::AndroidBridge;
using platform::JavaArgs;
using platform::JavaAs;
using platform::JavaValue;

namespace {

constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";
constexpr const char* kReadMediaImages = "android.permission.READ_MEDIA_IMAGES";
constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kFacebookPackage = "com.facebook.katana";

std::optional<JavaValue> Static(const std::string& method, JavaArgs args = {}) {
  return AndroidBridge::CallStatic(OSUtils::startActivityTag, method, std::move(args));
}
std::optional<JavaValue> OnNew(const std::string& method, JavaArgs args = {}) {
  return AndroidBridge::CallOnNewObject(OSUtils::startActivityTag, method, std::move(args));
}
JavaValue Text(const std::string& s) { return JavaValue{s}; }
JavaValue List(const std::vector<std::string>& list) { return JavaValue{list}; }

// A missing preference reads as 0, so voice counts as forbidden only once 1 has been saved.
bool VoiceForbidden() { return engine::PlayerPrefs::GetInt(PPDefine::UserVoiceForbid, 0) == 1; }

// From API 33 the storage permissions can no longer be granted; pictures need this one.
std::vector<std::string> MediaPermissions(const std::vector<std::string>& permissions) {
  // On API 33 the caller's list is replaced as a whole, whatever it held; on API 32 it passes
  // unchanged.
  if (OSUtils::GetAndroidVersion() > 32) return {kReadMediaImages};
  return permissions;
}

}  // namespace

std::string OSUtils::GetAppStartUpParams() { return JavaAs<std::string>(Static("GetAppStartUpParams")); }

int32_t OSUtils::GetAndroidVersion() { return JavaAs<int32_t>(Static("GetAndroidVersion")); }

void OSUtils::RequestNotificationPermission() {
  Debuger::Error("开始请求通知权限=================");
  const int32_t api = GetAndroidVersion();
  const bool granted = AndroidBridge::HasUserAuthorizedPermission(kPostNotifications);
  Debuger::Log("获取安卓api版本===={0}, hasPermission=={1}", api, granted);
  // Below API 33 Android has no runtime permission for notifications, so there is nothing to ask
  // for.
  if (api < 33 || granted) return;
  if (engine::PlayerPrefs::GetInt(PPDefine::PermissionPostNotifications, 0) != 0) return;
  // The mark is saved before the request, so the player is asked at most once even if the app is
  // closed while the system dialog is showing.
  engine::PlayerPrefs::SetInt(PPDefine::PermissionPostNotifications, 1);
  engine::PlayerPrefs::Save();
  Static("RequestNotificationPermission");
}

void OSUtils::RequestPermission(const std::vector<std::string>& permissions) {
  const auto status = OnNew("vantRequestPermission", {List(MediaPermissions(permissions)), false, false});
  Debuger::Log("RequestPermission:{0}", JavaAs<int32_t>(status));
}

int32_t OSUtils::checkPermissionState(const std::vector<std::string>& permissions) {
  return JavaAs<int32_t>(OnNew("checkPermissionState", {List(MediaPermissions(permissions))}));
}

VoiceStatus OSUtils::GetMicroAuthorityStatus(bool isCheck) {
  const int32_t status = CheckRecordAudio(isCheck);
  // Keeps the cast within 0 to 6: a status of -1 or 7 gives Unknow.
  if (status < 0 || status >= 7) return VoiceStatus::Unknow;
  return static_cast<VoiceStatus>(status);
}

// Steps in only when Java answers Forbid. If isCheck is set or the saved preference forbids voice,
// that status is returned as it is. Otherwise the explaining window is requested and PopView is
// returned at once, without waiting for the player's choice.
int32_t OSUtils::CheckRecordAudio(bool isCheck) {
  const std::vector<std::string> list = {kRecordAudio};
  const int32_t status = JavaAs<int32_t>(OnNew("vantRequestPermission", {List(list), true, true}));
  const bool forbid = VoiceForbidden();
  Debuger::Log("CheckRecordAudio:{0}  isCheck:{1}   isForbid:{2}", status, isCheck, forbid);
  if (status != static_cast<int32_t>(VoiceStatus::Forbid)) return status;
  if (isCheck || forbid) return status;
  auto* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<PermissionWindow>();
  if (window) {
    // isCheck can only be false here, as the return above has taken the other case, so the
    // window's callback calls RequestRecordAudio(false).
    window->SetPermissionInfo(list, "VideoPermissionTitle", "VideoPermissionExplain",
                              [isCheck] { RequestRecordAudio(isCheck); });
  } else {
    Debuger::Error("PermissionWindow could not be opened; the microphone stays refused");
  }
  return static_cast<int32_t>(VoiceStatus::PopView);
}

void OSUtils::RequestRecordAudio(bool isCheck) {
  // The result is dropped, so a caller that needs the new status has to ask for it again. The two
  // flags are the saved preference and isCheck, where CheckRecordAudio passes true for both.
  OnNew("vantRequestPermission", {List({kRecordAudio}), VoiceForbidden(), isCheck});
}

int32_t OSUtils::CheckPermission(bool ischeck) {
  return JavaAs<int32_t>(OnNew("vantRequestPermission", {List({kWriteExternalStorage}), VoiceForbidden(), ischeck}));
}

void OSUtils::GoToSetting() { OnNew("gotoSetView"); }

// The callback gets 1 when the named target app is not installed, and 2 just before the share goes
// to Java, so 2 says nothing about how the share ends. An empty packageName skips the installation
// test.
void OSUtils::NativeShareImage(const std::string& imagePath, const std::string& packageName,
                               const std::string& targetname, const std::string& title, const std::string& iosUrl,
                               const std::function<void(int32_t)>& callback) {
  (void)iosUrl;
  if (!packageName.empty() && !JavaAs<bool>(Static("VerifyTargetAppIsAlreayInstalled", {Text(packageName)}))) {
    if (callback) callback(1);
    Debuger::Log("未安装{0}分享失败", packageName);
    return;
  }
  if (callback) callback(2);
  Static("NativeSystemShareImage", {Text(imagePath), Text(packageName), Text(targetname), Text(title)});
}

void OSUtils::ShareLink(const std::string& url, const std::string& packageName, const std::string& targetname,
                        const std::string& iosUrl, const std::function<void(int32_t)>& callback) {
  (void)iosUrl;
  // The Facebook package is exempt from the installation test, so its link goes to Java even when
  // that app is absent. Other named packages are treated as in NativeShareImage.
  if (!packageName.empty() && packageName != kFacebookPackage &&
      !JavaAs<bool>(Static("VerifyTargetAppIsAlreayInstalled", {Text(packageName)}))) {
    if (callback) callback(1);
    Debuger::Log("未安装{0}分享失败", packageName);
    return;
  }
  if (callback) callback(2);
  Static("ShareLink", {Text(url), Text(packageName), Text(targetname)});
}

void OSUtils::FacebookShareLink(const std::string& url) { Static("FaceBookShareLink", {Text(url)}); }

void OSUtils::NativeSystemShare(const std::string& title, const std::string& imagePath) {
  Debuger::Log("NativeSystemShare...");
  Static("NativeSystemShare", {int32_t{2}, Text(title), Text(imagePath), Text("")});
}

void OSUtils::GoToFacebookHomepage(const std::string& fb_PageId) {
  if (IsInstallApp(kFacebookPackage, "fbauth2://")) {
    engine::Application::OpenURL("fb://page/" + fb_PageId);
  } else {
    Trelm::UIFramwork::ToastManager::ShowToast("InstallFacebook", true);
  }
}

void OSUtils::JumpFaceBookHome() {
  Debuger::Log("Vant JumpFaceBookHome...");
  Static("JumpFaceBookHome");
}

bool OSUtils::IsInstallApp(const std::string& appName, const std::string& iosUrl) {
  (void)iosUrl;
  const auto activity = AndroidBridge::CurrentActivity();
  const auto packages = activity->getInstalledPackages();
  for (size_t i = 0; i < packages.size(); ++i)
    if (packages[i] == appName) return true;
  return false;
}

float OSUtils::GetBarHeights() {
  // Java is asked for the height only when it reports a notch; other screens give 0.
  if (!IsNotiRect()) return 0.0f;
  return static_cast<float>(JavaAs<int32_t>(OnNew("GetNotchHeight")));
}

engine::Rect OSUtils::GetRect() {
  const float width = static_cast<float>(engine::Screen::width);
  float height = static_cast<float>(engine::Screen::height);
  // Only the height shrinks while the origin stays at (0, 0): a 1080 x 2400 screen with a notch of
  // 80 gives 1080 x 2320.
  if (IsNotiRect()) height -= static_cast<float>(JavaAs<int32_t>(OnNew("GetNotchHeight")));
  return engine::Rect(0.0f, 0.0f, width, height);
}

bool OSUtils::IsNotiRect() { return JavaAs<bool>(OnNew("hasNotchScreen")); }

std::string OSUtils::GetOperators() { return JavaAs<std::string>(Static("getNetWorkOperatorName")); }

bool OSUtils::IsSimulator() { return JavaAs<bool>(OnNew("isEmulator")); }

void OSUtils::JumpToStore() { OnNew("JumpStore"); }

void OSUtils::StartLocalNotification(const std::string& msg, int32_t sencond) {
  OnNew("ScheduleLocalNotification", {Text(msg), sencond, int32_t{1}});
}

void OSUtils::TakePhoto(bool isCut) {
  // The millisecond time keeps the names of successive picks apart, for example
  // "/1700000000000shortCut.png".
  const std::string name = "/" + std::to_string(engine::WallClock::UtcNowMilliseconds()) + "shortCut.png";
  OnNew("OpenGallery", {Text(engine::Application::persistentDataPath), Text(name), isCut});
}

void OSUtils::TakePhotoCamear(bool isCut) {
  Debuger::Log("调起相机 isCut：{0}", isCut);
  // Unlike TakePhoto, this passes the same file name for every shot, so the name alone does not
  // tell two photos apart.
  OnNew("TakePhoto", {Text(engine::Application::persistentDataPath), Text("/CameraPhoto.png"), isCut});
}

std::vector<uint8_t> OSUtils::ProtoChatReceive(int64_t time) {
  // The result of this first call is dropped; the returned bytes come from the second call, made
  // with the same time.
  OnNew("ReceiveR", {time});
  return JavaAs<std::vector<uint8_t>>(OnNew("ReceiveRequests", {time}));
}

void OSUtils::InitOSSClient(const std::string& endPoint, const std::string& bucket, const std::string& assesskeyId,
                            const std::string& secreKeyId, const std::string& securityToken) {
  // The arguments are matched by position and all are strings, so swapping two would still
  // compile; keep this order in step with the Java method.
  AndroidBridge::CallStatic(kOSSManager, "InitOSSClient",
                            {Text(endPoint), Text(bucket), Text(assesskeyId), Text(secreKeyId), Text(securityToken)});
}

void OSUtils::UploadFileAsync(const std::string& filePath, const std::string& serverPath) {
  // The call's result is dropped, so the caller learns nothing here about progress or failure.
  AndroidBridge::CallStatic(kOSSManager, "UploadFileAsync", {Text(filePath), Text(serverPath)});
}
