// Boot to the hall login: the client's real first scene in process against the loopback
// service's built-in game servers, on a fresh data folder, with frames stepped back to back
// (1/60 s of game time each, no sleep). Measured from the Runtime's creation until the service
// holds the hall-login frame. Target: under 300 ms of wall time. Counter: the frames it took.
// The entry object boots once per process, so each run measures one boot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "assets/asset_bundle_setting.h"
#include "core/settings/settings.h"
#include "engine/application.h"
#include "engine/net/tls_settings.h"
#include "engine/resources/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "first_scene.h"
#include "loopback/game_servers_builtin.h"
#include "loopback/loopback_service.h"
#include "loopback/temp_dir.h"
#include "loopback/test_pki.h"
#include "loopback/test_rsa_key.h"
#include "service_wiring.h"
#include "net/protocol/socket_msg_type.h"
#include "net/url_define.h"

namespace {

void BM_BootToHallLogin(benchmark::State& state) {
  testsupport::TempDir dir;
  loopback::LoopbackService service;
  const std::string settings = (dir.path() / "settings.json").string();
  loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), settings);
  core::Settings::UseFile(settings);
  loopback::BuiltinScriptOptions options;
  options.packagedFolder = engine::Resources::DefaultPackagedFolder();
  options.settingsFile = settings;
  loopback::BuiltinScript script(service, options);
  engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  std::string base = service.HttpsUrl("");
  if (!base.empty() && base.back() == '/') base.pop_back();
  URLDefine::apiBaseOverride = base;
  Trelm::AssetFramework::AssetBundleSetting::apiHostOverride = base;
  engine::Application::persistentDataPath = (dir.path() / "data").string();
  engine::Application::temporaryCachePath = (dir.path() / "data" / "cache").string();

  const auto login = static_cast<std::int32_t>(SocketMsgType::login);
  long frames = 0;
  bool reached = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime runtime;
    app::WireServices();
    app::RegisterFirstScene();
    engine::SceneManager::LoadScene(app::kFirstScene);
    const auto limit = start + std::chrono::seconds(20);
    while (!(reached = script.hall().Count(login) > 0) && std::chrono::steady_clock::now() < limit) {
      runtime.Step(1.0f / 60.0f);
      ++frames;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    runtime.Quit();
  }
  state.counters["frames"] = static_cast<double>(frames);
  if (!reached) state.SkipWithError("the service never got the hall login");
}
BENCHMARK(BM_BootToHallLogin)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
