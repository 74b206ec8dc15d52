/*
 * Sets up a client whose hot updates come from a loopback HTTPS server, and runs its version check
 * and download until they answer or time out. The constructor and destructor bracket each test,
 * resetting the shared patcher and putting the global resource folders back. PackModules builds
 * the packaged content and then applies the settings, so a Check made after it queries the
 * loopback host, and Download acts on that check. Both waits watch a flag that a callback sets.
 */
#include "hot_update_fixture.h"

#include "assets/asset_bundle_setting.h"
#include "core/log_to_engine.h"
#include "engine/application.h"
#include "engine/component.h"
#include "engine/net/tls_settings.h"
#include "engine/resources/resources.h"
#include "loopback/test_pki.h"

namespace hotupdatetest {

using namespace Trelm::AssetFramework;
namespace fs = std::filesystem;

HotUpdateTest::HotUpdateTest() {
  engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  coretest::LogToEngine();
  patcher.ResetState();
  savedRoot_ = engine::Resources::Root();
  savedStreaming_ = engine::Application::streamingAssetsPath;
}

HotUpdateTest::~HotUpdateTest() {
  patcher.ResetState();
  engine::Resources::SetRoot(savedRoot_);
  engine::Application::streamingAssetsPath = savedStreaming_;
  engine::TlsSettings::SetCaBundle("");
}

// A failed pack returns from this function only, before the folders and settings are switched; the
// calling test itself carries on.
void HotUpdateTest::PackModules(bool withVersionFile) {
  content.Write("Assets/GameData/Base/base.txt", "base text");
  content.Write("Assets/GameData/Base/more.txt", "more base text");
  content.Write("Assets/GameData/GameHall/SkinSystem/Config/skin.txt", "skin config");
  content.Write("Assets/GameData/GameHall/SkinSystem/Icons/icon.txt", "skin icon");
  content.Layout("AllGame", R"({"bundles":[{"name":"base","assets":["Assets/GameData/Base/base.txt"]},
                                           {"name":"more","assets":["Assets/GameData/Base/more.txt"]}]})");
  content.Layout("Skin", R"({"bundles":[{"name":"skincfg","assets":["Assets/GameData/GameHall/SkinSystem/Config/"]},
                                        {"name":"skinicons","assets":["Assets/GameData/GameHall/SkinSystem/Icons/"]}]})");
  if (withVersionFile) content.Write("Resources/Version.txt", "1.2.3;korvel|base\n");
  std::string error;
  ASSERT_TRUE(content.Pack(&error)) << error;
  engine::Resources::SetRoot(content.resources());
  engine::Application::streamingAssetsPath = (content.out() / "StreamingAssets").string();
  UseSettings();
}

void HotUpdateTest::UseSettings(BundleHotEnum hot) {
  auto setting = std::make_shared<AssetBundleSetting>();
  std::string host = service.HttpsUrl("");
  while (!host.empty() && host.back() == '/') host.pop_back();
  // Request paths start with a slash, so the host must not end in one. The same host fills all
  // three slots, so the slot picked for a version type makes no difference.
  setting->ApiHosts = {host, host, host};
  setting->BundleHotType = hot;
  AssetBundleSetting::SetDefine(setting);
}

HotUpdateTest::CheckResult HotUpdateTest::Check(BundleModuleEnum module) {
  // Held by shared pointer and captured by value, because a callback may still run after the wait
  // has timed out and this function has returned.
  auto result = std::make_shared<CheckResult>();
  engine::Delegate<void()> onError([result] { result->serverInfoError = true; });
  patcher.ServerInfoError.Add(onError);
  patcher.CheckVersion(module, [result](bool hot, bool force, bool select) {
    result->called = true;
    result->hot = hot;
    result->force = force;
    result->select = select;
  });
  EXPECT_TRUE(PumpUntil([&] { return result->called || result->serverInfoError; }));
  patcher.ServerInfoError.Remove(onError);
  return *result;
}

bool HotUpdateTest::Download(BundleModuleEnum module) {
  auto done = std::make_shared<bool>(false);
  host->StartCoroutine(patcher.StartDownLoadAB(module, [done] { *done = true; }));
  return PumpUntil([&] { return *done; });
}

std::string HotUpdateTest::DownloadPath(BundleModuleEnum module, const std::string& name) const {
  return dataDir.str() + "/DownLoad/" + BundleModuleName(module) + "/" + name;
}

}  // namespace hotupdatetest
