/*
 * Fills the app's settings in two stages: ReadFields copies the packaged values, then Init lays
 * saved preferences and device values over them. Instance runs the load and Init on first use and
 * hands out the same object afterwards. The packaged version type is kept apart, because it
 * decides which saved overrides count.
 */
#include "core/app_config.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/settings/settings.h"
#include "core/util/value_extensions.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources/resources.h"

namespace {

// An absent or null entry leaves the field's default; a value of the wrong type makes get throw.
template <class T>
void ReadIf(const nlohmann::json& r, const char* name, T& field) {
  if (auto it = r.find(name); it != r.end() && !it->is_null()) field = it->get<T>();
}

template <class E>
void ReadEnumIf(const nlohmann::json& r, const char* name, E& field) {
  if (auto it = r.find(name); it != r.end() && !it->is_null()) field = static_cast<E>(it->get<int32_t>());
}

std::string Secret(const char* name) { return core::Settings::Shared()->Get(name).value_or(std::string()); }

}  // namespace

void AppConfig::ReadFields(const nlohmann::json& r) {
  ReadIf(r, "probufVersion", probufVersion);
  ReadIf(r, "appPrivateVersion", appPrivateVersion);
  ReadIf(r, "appVersion", appVersion);
  ReadIf(r, "DeviceId", DeviceId);
  ReadIf(r, "IsiPad", IsiPad);
  ReadEnumIf(r, "versionType", versionType);
  ReadEnumIf(r, "DeviceType", DeviceType);
  ReadEnumIf(r, "DownloadChannelId", DownloadChannelId);
  ReadEnumIf(r, "AppRegion", AppRegion);
  ReadIf(r, "isShowFPS", isShowFPS);
  ReadIf(r, "isShowLog", isShowLog);
  ReadIf(r, "GM", GM);
  ReadIf(r, "GMTAG", GMTAG);
  ReadIf(r, "GMDeviceIdTAG", GMDeviceIdTAG);
  ReadIf(r, "PrePublicTAG", PrePublicTAG);
  ReadIf(r, "isPrePublic", isPrePublic);
  ReadIf(r, "PreHeaderKey", PreHeaderKey);
  ReadIf(r, "PreHeaderValue", PreHeaderValue);
  ReadIf(r, "isMinPai", isMinPai);
  ReadIf(r, "FBTestLogin", FBTestLogin);
  // Init overwrites versionType, so the packaged value is saved here.
  packagedVersionType_ = versionType;
}

std::string AppConfig::PChatPublicKey() { return Secret("AppConfig.PChatPublicKey"); }
std::string AppConfig::PChatPublicIV() { return Secret("AppConfig.PChatPublicIV"); }

AppConfig& AppConfig::Instance() {
  // A missing asset is logged and replaced by a default object, so callers still get a valid
  // reference.
  if (!appCfg) {
    auto loaded = engine::Resources::Load<AppConfig>(kTypeName);
    if (!loaded) {
      Debuger::Error("AppConfig: the packaged settings asset \"{0}\" is missing; defaults are used", kTypeName);
      loaded = std::make_shared<AppConfig>();
    }
    appCfg = std::move(loaded);
    appCfg->Init();
  }
  return *appCfg;
}

void AppConfig::Init() {
  using engine::PlayerPrefs;
  if (appVersion.empty()) appVersion = appPrivateVersion;
  const bool overridesAllowed = packagedVersionType_ != VersionType::RELEASE;
  // A packaged RELEASE type ignores the saved flag; other types need a saved 1.
  GM = overridesAllowed && PlayerPrefs::GetInt(GMTAG, 0) == 1;
  isPrePublic = PlayerPrefs::GetInt(PrePublicTAG, 0) == 1;
  PreHeaderKey = PlayerPrefs::GetString(PrePublicTAG + "_key", "canary");
  PreHeaderValue = PlayerPrefs::GetString(PrePublicTAG + "_value", appPrivateVersion);
  if (GM) {
    DeviceId = PlayerPrefs::GetString(GMDeviceIdTAG, "");
    // The 13-character id is made once and saved, so later starts reuse it.
    if (DeviceId.empty()) {
      DeviceId = RandomStringBuilder::Build(13);
      PlayerPrefs::SetString(GMDeviceIdTAG, DeviceId);
    }
  } else {
    DeviceId = engine::SystemInfo::deviceUniqueIdentifier();
  }
  versionType = packagedVersionType_;
  if (overridesAllowed) {
    // -1 stands for nothing saved. Only values from TEST to RELEASE are taken; others are warned
    // about and the packaged type stays.
    const int32_t local = PlayerPrefs::GetInt(kLocalAppVersionTypeKey, -1);
    if (local >= static_cast<int32_t>(VersionType::TEST) && local <= static_cast<int32_t>(VersionType::RELEASE))
      versionType = static_cast<VersionType>(local);
    else if (local != -1)
      Debuger::Warn("AppConfig: saved {0} {1} is not a version type; ignored", kLocalAppVersionTypeKey, local);
  }
  // Set last and unconditionally, replacing whatever ReadFields took from the asset.
  DeviceType = DeviceTypes::ANDROID;
  DownloadChannelId = DownloadChannel::GOOGLE;
}
