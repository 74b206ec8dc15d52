// The resource manager's cache hit (a typed load of a path that is cached: key, lookup, count,
// last-use time, type check) and the CRC-32 of a 64-byte asset path, which every load pays.
// Targets: below 200 ns and 100 ns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/crc32.h"
#include "assets/resource_manager.h"
#include "engine/application.h"
#include "engine/resources/text_asset.h"
#include "engine/runtime.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
using namespace Trelm::AssetFramework;

// 64 bytes, the length of a typical deep asset path.
const std::string kPath = "Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoomRules1.txt";
static_assert(sizeof("Assets/GameData/GameHall/Prefabs/FriendRoom/FriendRoomRules1.txt") - 1 == 64);

void BM_Crc32Of64BytePath(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Crc32::GetCrc32(kPath));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPath.size()));
}
BENCHMARK(BM_Crc32Of64BytePath);

void BM_ResourceManagerCacheHit(benchmark::State& state) {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  testsupport::PackedContent content;
  content.Write(kPath, "rule tip");
  content.Layout("AllGame", R"({"bundles":[{"name":"friendroom","assets":["Assets/GameData/GameHall/Prefabs/"]}]})");
  std::string error;
  if (!content.Pack(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = (content.out() / "data").string();
  fs::create_directories(content.out() / "data");
  fs::copy(content.out() / "StreamingAssets" / "Bundle", content.out() / "data" / "Origin", fs::copy_options::recursive);
  AssetBundleSetting::SetDefine(std::make_shared<AssetBundleSetting>());
  auto& rm = ResourceManager::Instance();
  if (!AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::AllGame) ||
      !rm.LoadResource<engine::TextAsset>(kPath)) {
    state.SkipWithError("the asset does not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(rm.LoadResource<engine::TextAsset>(kPath));
  rm.ResetState();
  AssetBundleManager::Instance().ResetState();
  engine::Application::persistentDataPath = saved;
}
BENCHMARK(BM_ResourceManagerCacheHit);

}  // namespace

BENCHMARK_MAIN();
