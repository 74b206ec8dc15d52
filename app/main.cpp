// The client: builds the first scene and runs frames in real time at the target frame rate
// until the game quits, a frame or time limit is reached, or SIGINT/SIGTERM arrives; then
// raises the quit callbacks and exits.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "first_scene.h"
#include "service_wiring.h"

namespace {

volatile std::sig_atomic_t gSignal = 0;

void OnSignal(int sig) { gSignal = sig; }

struct Options {
  std::string dataDir;
  std::optional<long> frames;
  std::optional<double> seconds;
};

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: client [--data-dir DIR] [--frames N] [--seconds S]\n"
               "  --data-dir DIR  persistent data folder (default: a per-user folder)\n"
               "  --frames N      stop after N frames\n"
               "  --seconds S     stop after S seconds\n");
}

// Returns false (with a message) on a bad command line.
bool Parse(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg != "--data-dir" && arg != "--frames" && arg != "--seconds") {
      std::fprintf(stderr, "client: unknown option '%s'\n", argv[i]);
      return false;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "client: %s needs a value\n", arg.c_str());
        return false;
      }
      value = argv[++i];
    }
    char* end = nullptr;
    if (arg == "--data-dir") {
      if (value.empty()) {
        std::fprintf(stderr, "client: --data-dir needs a folder\n");
        return false;
      }
      o.dataDir = value;
    } else if (arg == "--frames") {
      long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < 0) {
        std::fprintf(stderr, "client: --frames needs a whole number of at least 0, not '%s'\n", value.c_str());
        return false;
      }
      o.frames = n;
    } else {
      double s = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(s >= 0.0) || !std::isfinite(s)) {
        std::fprintf(stderr, "client: --seconds needs a number of at least 0, not '%s'\n", value.c_str());
        return false;
      }
      o.seconds = s;
    }
  }
  return true;
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (!Parse(argc, argv, options, help)) {
    Usage(stderr);
    return 2;
  }
  if (help) {
    Usage(stdout);
    return 0;
  }
  using engine::Application;
  using engine::Debug;
  if (!options.dataDir.empty()) {
    Application::persistentDataPath = std::filesystem::absolute(options.dataDir).string();
    Application::temporaryCachePath = Application::persistentDataPath + "/cache";
  }
  std::error_code ec;
  std::filesystem::create_directories(Application::persistentDataPath, ec);
  if (ec) {
    std::fprintf(stderr, "client: cannot create the data folder '%s': %s\n", Application::persistentDataPath.c_str(),
                 ec.message().c_str());
    return 1;
  }
  std::filesystem::create_directories(Application::temporaryCachePath, ec);
  InstallSignalHandlers();

  engine::Runtime runtime;
  app::WireServices();
  app::RegisterFirstScene();
  Debug::Log("client: starting; data folder " + Application::persistentDataPath);
  engine::SceneManager::LoadScene(app::kFirstScene);

  using clock = std::chrono::steady_clock;
  const auto started = clock::now();
  auto last = started;
  auto nextFrame = started;
  long frames = 0;
  const char* reason = "the game quit";
  for (;;) {
    if (gSignal != 0) {
      reason = gSignal == SIGINT ? "SIGINT" : "SIGTERM";
      break;
    }
    if (runtime.quitRequested()) break;
    if (options.frames && frames >= *options.frames) {
      reason = "the frame limit";
      break;
    }
    auto now = clock::now();
    if (options.seconds && std::chrono::duration<double>(now - started).count() >= *options.seconds) {
      reason = "the time limit";
      break;
    }
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    runtime.Step(dt);
    ++frames;
    if (frames == 1) runtime.SetApplicationFocus(true);

    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 30;
    nextFrame += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    now = clock::now();
    if (nextFrame < now) nextFrame = now;  // late: do not try to catch up
    std::this_thread::sleep_until(nextFrame);
  }
  double ran = std::chrono::duration<double>(clock::now() - started).count();
  char line[160];
  std::snprintf(line, sizeof line, "client: stopping after %ld frames in %.2f s (%s)", frames, ran, reason);
  Debug::Log(line);
  runtime.Quit();
  Debug::Log("client: stopped cleanly");
  return Application::exitCode();
}
