// The core services reach the shared helpers' hooks through one wiring call, whatever order the
// services are first used in.
#include "core/core_wiring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/intel.h"
#include "core/util/time_helper.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "support/engine_fixture.h"

namespace {

using Trelm::UGUIPro::LocalizationManager;

class CoreWiringTest : public testsupport::EngineTest {
 protected:
  CoreWiringTest() : previousRoot(engine::Resources::Root()) {
    engine::SystemInfo::SetDeviceUniqueIdentifier("device-123");
    // A test package (version type TEST) outside India, in English.
    auto folder = dataDir.path() / "package";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "AppConfig.asset")
        << R"({"$type": "AppConfig", "appVersion": "5.6.7", "versionType": 0, "AppRegion": 360})";
    engine::Resources::SetRoot(folder);
    LocalizationManager::ResetState();
    LocalizationDataConfig::textLoader = [](const std::string& path) -> std::optional<std::string> {
      if (path != LocalizationDataConfig::TablePath(LanguageType::English)) return std::nullopt;
      return R"([{"Key":"seven_day","value":" days"},{"Key":"greeting","value":"Hello"}])";
    };
  }
  ~CoreWiringTest() override {
    AppConfig::appCfg.reset();
    LocalizationManager::ResetState();
    LocalizationDataConfig::textLoader = nullptr;
    engine::Resources::SetRoot(previousRoot);
  }
  std::filesystem::path previousRoot;
};

TEST_F(CoreWiringTest, EveryCoreHookReachesItsServiceWhateverIsUsedFirst) {
  ASSERT_EQ(AppConfig::appCfg, nullptr);  // nothing has been used yet
  core::WireCoreServices();
  core::WireCoreServices();  // a second call changes nothing

  // The encryptor set up before anything read the configuration still gets the package's
  // version type (TEST), not the release key.
  EncryptionHelper::Instance().Init();
  EXPECT_EQ(EncryptionHelper::Instance().PublicKeyInUse(),
            core::Settings::Shared()->Get("EncryptionHelper.TestPublicKey").value_or("?"));
  ASSERT_NE(AppConfig::appCfg, nullptr);

  using core::HelperContext;
  EXPECT_EQ(HelperContext::versionType(), VersionType::TEST);
  EXPECT_EQ(HelperContext::appVersion(), "5.6.7");
  EXPECT_EQ(HelperContext::deviceId(), "device-123");
  HelperContext::setAppRegion(AppRegion::India);
  EXPECT_EQ(AppConfig::Instance().AppRegion, AppRegion::India);

  // Time texts are in the current language before anything asked for the localisation manager.
  EXPECT_EQ(HelperContext::text("greeting"), "Hello");
  EXPECT_EQ(TimeHelper::FormatDurationDhms(2 * 86400000LL + 1000), "2 days,00:00:01");

  // The network watcher's events reach the bus, which nothing had created before.
  std::vector<std::string> heard;
  EventManager::Event00::Handler lost([&] { heard.push_back("lost"); });
  EventManager::Event00::Handler changed([&] { heard.push_back("type changed"); });
  EventManager::Event00::Handler back([&] { heard.push_back("back"); });
  HelperContext::networkLost();  // before anyone listens: nothing to hear, nothing breaks
  auto& em = EventManager::Instance();
  em.NetworkLostEvent.AddListener(lost);
  em.NetworkTypeChanged.AddListener(changed);
  em.NetworkBack.AddListener(back);
  HelperContext::networkLost();
  HelperContext::networkTypeChanged();
  HelperContext::networkBack();
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "type changed", "back"}));
  em.NetworkLostEvent.RemoveListener(lost);
  em.NetworkTypeChanged.RemoveListener(changed);
  em.NetworkBack.RemoveListener(back);
}

}  // namespace
