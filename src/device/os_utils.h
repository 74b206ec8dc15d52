#pragma once
// The one road from the game to the phone: start-up parameters, the Android version,
// runtime permissions (notifications, microphone, pictures), sharing to other apps, the
// Facebook page, the settings page, the notch, installed apps, local notifications and the
// object-storage upload. Every call is a short synchronous call into the app's own Android
// classes; an Android side that lacks a method or throws gives no result, read as 0, false
// or "". Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

// Status codes of the permission calls.
enum class VoiceStatus : int32_t {
  UnAuthority = 0,
  Authority = 1,  // granted
  Denied = 2,
  None = 3,
  Unknow = 4,
  Forbid = 5,   // refused for good
  PopView = 6,  // the explanation window is shown instead
};

class OSUtils {
 public:
  OSUtils() = delete;

  // The class on which every call is made.
  static inline std::string startActivityTag = "com.plovlib.CustomActivity";
  static constexpr const char* kOSSManager = "com.plovlib.OSSManager";

  static std::string GetAppStartUpParams();
  static int32_t GetAndroidVersion();
  // Asks once per installation, on API 33 and later, for the notification permission.
  static void RequestNotificationPermission();
  // On API above 32 asks only for "android.permission.READ_MEDIA_IMAGES"; the status is logged.
  static void RequestPermission(const std::vector<std::string>& permissions);
  // 0 when every listed permission is granted.
  static int32_t checkPermissionState(const std::vector<std::string>& permissions);
  // The microphone permission; statuses outside the enumeration read as Unknow.
  static VoiceStatus GetMicroAuthorityStatus(bool isCheck);
  static int32_t CheckPermission(bool ischeck);
  static void GoToSetting();

  // The callback gets 1 when the target app is not installed, 2 when the share starts; both
  // come before the share itself. `iosUrl` is not used.
  static void NativeShareImage(const std::string& imagePath, const std::string& packageName,
                               const std::string& targetname, const std::string& title, const std::string& iosUrl,
                               const std::function<void(int32_t)>& callback = {});
  static void ShareLink(const std::string& url, const std::string& packageName, const std::string& targetname,
                        const std::string& iosUrl, const std::function<void(int32_t)>& callback = {});
  static void FacebookShareLink(const std::string& url);
  static void NativeSystemShare(const std::string& title, const std::string& imagePath);
  static void GoToFacebookHomepage(const std::string& fb_PageId);
  static void JumpFaceBookHome();
  // Whether an installed package has exactly this name (`iosUrl` is not used).
  static bool IsInstallApp(const std::string& appName, const std::string& iosUrl);

  // The notch height in pixels; 0 without notch.
  static float GetBarHeights();
  // (0, 0, screen width, screen height - notch height); the full screen without notch.
  static engine::Rect GetRect();
  static bool IsNotiRect();
  static std::string GetOperators();
  static bool IsSimulator();
  static void JumpToStore();
  static void StartLocalNotification(const std::string& msg, int32_t sencond);
  static void TakePhoto(bool isCut);
  static void TakePhotoCamear(bool isCut);
  static std::vector<uint8_t> ProtoChatReceive(int64_t time);
  // The secret values are handed on only; they never reach the log.
  static void InitOSSClient(const std::string& endPoint, const std::string& bucket, const std::string& assesskeyId,
                            const std::string& secreKeyId, const std::string& securityToken);
  static void UploadFileAsync(const std::string& filePath, const std::string& serverPath);

  // These do nothing on this platform.
  static void SqliteNativeConfig() {}
  static void ShowAlert(const std::string& title, const std::string& content, const std::string& cancelTxt,
                        const std::string& okTxt) {
    (void)title, (void)content, (void)cancelTxt, (void)okTxt;
  }
  static void GotoStore() {}
  static void RevertHallVoice() {}

 private:
  // The raw status of the Android side (any int).
  static int32_t CheckRecordAudio(bool isCheck);
  // The explanation window's confirm action: the microphone request with the refusal read again.
  static void RequestRecordAudio(bool isCheck);
};
