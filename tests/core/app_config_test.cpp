/*
 * Builds AppConfig from a JSON asset in a temporary resources folder and checks which values come
 * from the package, which from saved preferences and which from defaults. Package writes the asset
 * and points Resources at it; Start then drops the shared AppConfig::appCfg and lets Instance load
 * it again, so preferences have to be set before Start to count. Captured log lines are checked
 * beside the values, because bad or missing input shows up as a message while loading goes on. The
 * resource root, the settings file and appCfg are process-wide state, which the fixture resets
 * after each test.
 */
#include "core/app_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/core_wiring.h"
#include "core/log_to_engine.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources/resources.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::PlayerPrefs;

// A package of its own: the AppConfig asset in a temporary resources folder.
class AppConfigTest : public testsupport::EngineTest {
 protected:
  // Reads the current root before any test calls SetRoot, so that the destructor has the right
  // folder to go back to.
  AppConfigTest() : previousRoot(engine::Resources::Root()) {
    coretest::LogToEngine();
    engine::SystemInfo::SetDeviceUniqueIdentifier("device-123");
  }
  // appCfg is static and outlives the fixture: left set, it would carry this test's values into
  // the next one, and CoreWiringTest asserts that it is null at its start.
  ~AppConfigTest() override {
    AppConfig::appCfg.reset();
    engine::Resources::SetRoot(previousRoot);
    core::Settings::UseFile("");
  }

  // versionType goes in as a bare number; the tests show 0 as TEST, 1 as DEV and 2 as RELEASE.
  // appVersion is pasted between quotes without escaping, so it must hold no quote or backslash. A
  // second call in one test overwrites the asset.
  void Package(int versionType, const std::string& appVersion = "") {
    auto folder = dataDir.path() / "package";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the whole asset is on
    // disk before SetRoot.
    std::ofstream(folder / "AppConfig.asset") << R"({"$type": "AppConfig", "appPrivateVersion": "2.3.4", "appVersion": ")"
                                              << appVersion << R"(", "versionType": )" << versionType
                                              << R"(, "isShowLog": true, "AppRegion": 360})";
    engine::Resources::SetRoot(folder);
  }
  // The client starting again: saved preferences written, the configuration loaded anew.
  AppConfig& Start() {
    // Treat a reference from an earlier Start as gone after this line; copy what is still needed
    // first, as the restart test does with DeviceId.
    AppConfig::appCfg.reset();
    return AppConfig::Instance();
  }

  std::filesystem::path previousRoot;
  testsupport::LogCapture capture;
};

TEST_F(AppConfigTest, DefaultsWithNothingSaved) {
  Package(2);
  AppConfig& cfg = Start();
  EXPECT_EQ(&cfg, &AppConfig::Instance());
  EXPECT_EQ(cfg.appVersion, "2.3.4");  // stands in when empty
  EXPECT_EQ(cfg.versionType, VersionType::RELEASE);
  EXPECT_EQ(cfg.AppRegion, AppRegion::Indonesia);
  EXPECT_TRUE(cfg.isShowLog);
  EXPECT_EQ(cfg.probufVersion, 1);
  EXPECT_FALSE(cfg.GM);
  EXPECT_FALSE(cfg.isPrePublic);
  EXPECT_EQ(cfg.PreHeaderKey, "canary");
  EXPECT_EQ(cfg.PreHeaderValue, "2.3.4");
  EXPECT_EQ(cfg.DeviceId, "device-123");
  EXPECT_EQ(cfg.DeviceType, DeviceTypes::ANDROID);
  EXPECT_EQ(cfg.DownloadChannelId, DownloadChannel::GOOGLE);
  // The shared helpers read it.
  core::WireCoreServices();
  EXPECT_EQ(core::HelperContext::versionType(), VersionType::RELEASE);
  EXPECT_EQ(core::HelperContext::deviceId(), "device-123");
  // The hook writes through to the same instance: cfg was taken before the wiring and still sees
  // India.
  core::HelperContext::setAppRegion(AppRegion::India);
  EXPECT_EQ(cfg.AppRegion, AppRegion::India);
}

TEST_F(AppConfigTest, OverridesFromSavedPreferencesAcrossARestart) {
  Package(1, "9.9");
  PlayerPrefs::SetInt("GMTAG", 1);
  // The package says 1 (DEV); the saved 0 replaces it, hence TEST below.
  PlayerPrefs::SetInt("localAppVersionType", 0);
  PlayerPrefs::SetInt("localPrePublic", 1);
  PlayerPrefs::SetString("localPrePublic_key", "x-pre");
  PlayerPrefs::SetString("localPrePublic_value", "pre-7");
  AppConfig& first = Start();
  EXPECT_EQ(first.appVersion, "9.9");
  EXPECT_TRUE(first.GM);
  EXPECT_EQ(first.versionType, VersionType::TEST);
  EXPECT_TRUE(first.isPrePublic);
  EXPECT_EQ(first.PreHeaderKey, "x-pre");
  EXPECT_EQ(first.PreHeaderValue, "pre-7");
  const std::string testDevice = first.DeviceId;
  EXPECT_EQ(testDevice.size(), 13u);
  EXPECT_NE(testDevice, "device-123");
  EXPECT_EQ(PlayerPrefs::GetString("GMDeviceIdTAG"), testDevice);

  Restart();
  PlayerPrefs::Unload(false);  // read back from the file
  AppConfig& second = Start();
  EXPECT_EQ(second.DeviceId, testDevice);  // the same test device id on the next start
  EXPECT_EQ(second.versionType, VersionType::TEST);

  // The force-update answer clears the pre-release switch and runs Init again.
  PlayerPrefs::SetInt("localPrePublic", 0);
  // Init reads the preferences again on the live object, so no new Start is needed.
  second.Init();
  EXPECT_FALSE(second.isPrePublic);
}

TEST_F(AppConfigTest, AReleasePackageIgnoresTheTestOverrides) {
  Package(2);
  PlayerPrefs::SetInt("GMTAG", 1);
  PlayerPrefs::SetInt("localAppVersionType", 0);
  AppConfig& cfg = Start();
  EXPECT_EQ(cfg.versionType, VersionType::RELEASE);
  EXPECT_FALSE(cfg.GM);
  EXPECT_EQ(cfg.DeviceId, "device-123");
  EXPECT_FALSE(PlayerPrefs::HasKey("GMDeviceIdTAG"));

  // Elsewhere a value that is not a version type is ignored.
  Package(1);
  PlayerPrefs::SetInt("localAppVersionType", 7);
  // The saved 7 is dropped with a log line and the packaged 1 stands, hence DEV.
  EXPECT_EQ(Start().versionType, VersionType::DEV);
  EXPECT_TRUE(capture.Contains("is not a version type"));
}

TEST_F(AppConfigTest, PackagedAssetAndSecretsFromTheSettingsFile) {
  engine::Resources::SetRoot(previousRoot);  // the build's own package
  AppConfig& cfg = Start();
  EXPECT_EQ(cfg.appPrivateVersion, "1.0.0");
  EXPECT_FALSE(capture.Contains("missing"));

  auto settings = dataDir.path() / "settings.json";
  std::ofstream(settings) << R"({"AppConfig": {"PChatPublicKey": "k0k1k2k3k4k5k6k7", "PChatPublicIV": "i0i1i2i3i4i5i6i7"}})";
  core::Settings::UseFile(settings.string());
  EXPECT_EQ(AppConfig::PChatPublicKey(), "k0k1k2k3k4k5k6k7");
  EXPECT_EQ(AppConfig::PChatPublicIV(), "i0i1i2i3i4i5i6i7");

  std::ofstream(settings) << R"({"AppConfig": {}})";
  core::Settings::UseFile(settings.string());
  EXPECT_EQ(AppConfig::PChatPublicKey(), "");
  EXPECT_TRUE(capture.Contains("AppConfig.PChatPublicKey"));
  // The capture lasts for the whole test, so this also covers what was logged while the key was
  // still in the settings file.
  EXPECT_FALSE(capture.Contains("k0k1k2k3k4k5k6k7"));
}

TEST_F(AppConfigTest, AMissingAssetFallsBackToDefaults) {
  // This test never creates the folder, so there is no asset to load.
  engine::Resources::SetRoot(dataDir.path() / "empty");
  AppConfig& cfg = Start();
  EXPECT_TRUE(capture.Contains("AppConfig: the packaged settings asset \"AppConfig\" is missing"));
  EXPECT_EQ(cfg.probufVersion, 1);
  EXPECT_EQ(cfg.PrePublicTAG, "localPrePublic");
  EXPECT_EQ(cfg.DeviceId, "device-123");
}

}  // namespace
