#pragma once
// Build settings (version, version type, region, switches for logs and overlays) and the
// device settings worked out at start (device id, test and pre-release switches from the
// saved preferences). A settings asset packaged as "AppConfig", loaded on first use; every
// subsystem reads it through AppConfig::Instance(). Main thread only.
//
// The private-chat key and IV are settings of the build kept in the settings file
// (core::Settings, "AppConfig.PChatPublicKey" and "AppConfig.PChatPublicIV"), never in the
// source or the asset, and never logged.
//
// The test-account switch and the saved version-type override are honoured only by packages
// whose version type is not RELEASE: a preference edit never moves a release app to test
// servers or into test-account mode.
#include <cstdint>
#include <memory>
#include <string>

#include "core/app_enums.h"
#include "engine/resources/scriptable_object.h"

enum class DeviceTypes : int32_t { ANDROID = 1, IOS = 2, HUAWEI = 3 };
enum class DownloadChannel : int32_t { GOOGLE = 1, APPSTORE = 2 };

class AppConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "AppConfig";
  // Saved-preference key of the version-type override (-1: none).
  static constexpr const char* kLocalAppVersionTypeKey = "localAppVersionType";

  // Protocol-buffers version written into every frame header.
  int32_t probufVersion = 1;
  // Internal version text; stands in for appVersion when that is empty.
  std::string appPrivateVersion;
  // Sent with requests and used by the hot-patch manager.
  std::string appVersion;
  std::string DeviceId;
  bool IsiPad = false;
  // As packaged, then possibly replaced by the saved override (see Init).
  VersionType versionType = VersionType::TEST;
  DeviceTypes DeviceType = DeviceTypes::ANDROID;
  DownloadChannel DownloadChannelId = DownloadChannel::GOOGLE;
  // Replaced at start by the region helper.
  ::AppRegion AppRegion = ::AppRegion::India;
  bool isShowFPS = false;
  bool isShowLog = false;
  // Test-account mode.
  bool GM = false;
  std::string GMTAG = "GMTAG";
  std::string GMDeviceIdTAG = "GMDeviceIdTAG";
  // Key of the pre-release switch and prefix of the two pre-release header keys.
  std::string PrePublicTAG = "localPrePublic";
  bool isPrePublic = false;
  std::string PreHeaderKey;
  std::string PreHeaderValue;
  bool isMinPai = false;
  bool FBTestLogin = false;

  // The AES key and IV texts of private-chat bodies (empty, with one error naming the
  // setting, when the settings file lacks them).
  static std::string PChatPublicKey();
  static std::string PChatPublicIV();

  // The loaded instance (null until the first Instance()).
  static inline std::shared_ptr<AppConfig> appCfg;

  // Loads the packaged asset and runs Init on first use. A missing or unreadable asset is
  // logged and a default configuration is used.
  static AppConfig& Instance();

  // Works out the device settings; runs again after each force-update answer.
  void Init();

  // The version type the package was built with (before any override).
  VersionType packagedVersionType() const { return packagedVersionType_; }

 protected:
  void ReadFields(const nlohmann::json& record) override;

 private:
  VersionType packagedVersionType_ = VersionType::TEST;
};
