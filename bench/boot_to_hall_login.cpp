// Boot to the hall login: the client's real first scene in process against the loopback
// service's built-in game servers, on a fresh data folder, with frames stepped back to back
// (1/60 s of game time each, no sleep). Measured from the Runtime's creation until the service
// holds the hall-login frame. Target: under 300 ms of wall time (goal 150 ms).
//
// The entry object boots once per process, so each sample boots in a child process of its own
// (forked before anything starts in this one); the counters are the median, lowest and highest
// of the samples and the median number of frames stepped (mostly spins waiting for sockets).
// The client's own main job, paced at its frame rate, logs its time to the hall
// ("client: reached the hall ... ms after start").
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>
#include <string>

#include "assets/asset_bundle_setting.h"
#include "core/settings/settings.h"
#include "engine/application.h"
#include "engine/net/tls_settings.h"
#include "engine/resources/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "first_scene.h"
#include "main_job.h"
#include "loopback/game_servers_builtin.h"
#include "loopback/loopback_service.h"
#include "loopback/temp_dir.h"
#include "loopback/test_pki.h"
#include "loopback/test_rsa_key.h"
#include "service_wiring.h"
#include "net/protocol/socket_msg_type.h"
#include "net/url_define.h"

namespace {

struct Sample {
  double seconds = 0;
  long frames = 0;
  bool reached = false;
};

// The client against the loopback service, on a fresh data folder.
struct Client {
  testsupport::TempDir dir;
  loopback::LoopbackService service;
  std::string settings = (dir.path() / "settings.json").string();
  std::unique_ptr<loopback::BuiltinScript> script;
  std::unique_ptr<engine::Runtime> runtime;
  std::chrono::steady_clock::time_point start;

  Client() {
    loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), settings);
    core::Settings::UseFile(settings);
    loopback::BuiltinScriptOptions options;
    options.packagedFolder = engine::Resources::DefaultPackagedFolder();
    options.settingsFile = settings;
    script = std::make_unique<loopback::BuiltinScript>(service, options);
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    std::string base = service.HttpsUrl("");
    if (!base.empty() && base.back() == '/') base.pop_back();
    URLDefine::apiBaseOverride = base;
    Trelm::AssetFramework::AssetBundleSetting::apiHostOverride = base;
    engine::Application::persistentDataPath = (dir.path() / "data").string();
    engine::Application::temporaryCachePath = (dir.path() / "data" / "cache").string();
    start = std::chrono::steady_clock::now();
    runtime = std::make_unique<engine::Runtime>();
    app::WireServices();
    app::RegisterFirstScene();
    engine::SceneManager::LoadScene(app::kFirstScene);
  }
  ~Client() {
    if (runtime) runtime->Quit();
    runtime.reset();
  }
  // Steps frames back to back until `done` holds (20 s at most); the frames it took.
  template <class Done>
  long StepUntil(Done&& done, bool& reached) {
    long frames = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(reached = done()) && std::chrono::steady_clock::now() < limit) {
      runtime->Step(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }
};

// One boot, in this process.
Sample Boot() {
  Sample out;
  Client client;
  const auto login = static_cast<std::int32_t>(SocketMsgType::login);
  out.frames = client.StepUntil([&] { return client.script->hall().Count(login) > 0; }, out.reached);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - client.start).count();
  return out;
}

// One boot in a child process; nothing has started threads in this one yet.
bool BootInChild(Sample& sample) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(fds[0]);
    const Sample s = Boot();
    const ssize_t n = write(fds[1], &s, sizeof s);
    _exit(n == static_cast<ssize_t>(sizeof s) ? 0 : 1);
  }
  close(fds[1]);
  const ssize_t n = read(fds[0], &sample, sizeof sample);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return n == static_cast<ssize_t>(sizeof sample) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_BootToHallLogin(benchmark::State& state) {
  const int samples = static_cast<int>(state.range(0));
  std::vector<double> ms, frames;
  for (auto _ : state) {
    for (int i = 0; i < samples; ++i) {
      Sample s;
      if (!BootInChild(s) || !s.reached) return state.SkipWithError("a boot never got the hall login");
      ms.push_back(s.seconds * 1e3);
      frames.push_back(static_cast<double>(s.frames));
    }
    state.SetIterationTime(Median(ms) / 1e3);
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["frames"] = Median(frames);
  state.counters["samples"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_BootToHallLogin)->Arg(7)->ArgName("samples")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the client standing in the hall with nothing happening (the hall window open,
// the connection idle), in this process after the samples above. The client runs as its own
// loop does: frames paced at the default 30 a second, each stepped by the real time since the
// last; only the frame's step is timed. The counter is the share of one core the idle hall
// takes at that rate.
struct PacedLoop {
  engine::Runtime& runtime;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now(), next = last;
  // Sleeps to the next frame, then steps it; returns the step's seconds.
  double Frame() {
    next += std::chrono::microseconds(33333);
    std::this_thread::sleep_until(next);
    const auto t0 = std::chrono::steady_clock::now();
    runtime.Step(std::chrono::duration<float>(t0 - last).count());
    last = t0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

void BM_IdleHallFrame(benchmark::State& state) {
  Client client;
  PacedLoop loop{*client.runtime};
  loop.Frame();
  client.runtime->SetApplicationFocus(true);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!app::StandingInHall() && std::chrono::steady_clock::now() < limit) loop.Frame();
  if (!app::StandingInHall()) return state.SkipWithError("the client never stood in the hall");
  for (int i = 0; i < 60; ++i) loop.Frame();  // the hall's opening settles
  double seconds = 0;
  for (auto _ : state) {
    const double step = loop.Frame();
    seconds += step;
    state.SetIterationTime(step);
  }
  if (state.iterations() > 0)
    state.counters["core_percent_at_30fps"] = seconds / static_cast<double>(state.iterations()) * 30.0 * 100.0;
}
BENCHMARK(BM_IdleHallFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
