// The client: builds the first scene and runs frames in real time at the target frame rate
// until the game quits, a frame or time limit is reached, the client has stood in the hall for
// the time asked, or SIGINT/SIGTERM arrives; then raises the quit callbacks and exits.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_bundle_setting.h"
#include "engine/engine.h"
#include "engine/net/tls_settings.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_renderer.h"
#include "first_scene.h"
#include "main_job.h"
#include "net/url_define.h"
#include "platform/android_bridge.h"
#include "service_wiring.h"

namespace {

// The handler does nothing but store the number, since little else is allowed inside a signal
// handler. The frame loop looks at it at the top of each pass, and volatile makes it read the
// variable anew.
volatile std::sig_atomic_t gSignal = 0;

void OnSignal(int sig) { gSignal = sig; }

// An unset limit means no limit, which leaves 0 free as a real value: --frames 0 stops before the
// first frame.
struct Options {
  std::string dataDir;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string server;
  std::string ca;
  std::vector<app::Picture> pictures;
  std::optional<double> quitInHall;
};

// Goes to stderr after a bad command line and to stdout when help was asked for.
void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: client [--data-dir DIR] [--frames N] [--seconds S] [--server URL] [--ca FILE]\n"
               "              [--screenshot FILE|MOMENT=FILE,...] [--quit-in-hall S]\n"
               "  --data-dir DIR     persistent data folder (default: a per-user folder)\n"
               "  --frames N         stop after N frames\n"
               "  --seconds S        stop after S seconds\n"
               "  --server URL       the service's API base (https://host:port), for every request\n"
               "  --ca FILE          trust this certificate authority (PEM) instead of the system's\n"
               "  --screenshot FILE  write a PNG of the screen once the client stands in the hall\n"
               "  --screenshot MOMENT=FILE,...\n"
               "                     a PNG at each moment: hall, domino-deal (the deal has ended),\n"
               "                     domino-mid (four tiles on the line), domino-settlement (the\n"
               "                     settlement's numbers), or a window's name (it shows)\n"
               "  --quit-in-hall S   quit once every picture is written and the client has stood in\n"
               "                     the hall for S seconds on end; the exit status is then\n"
               "                     non-zero when it never got there or a picture is missing\n");
}

// A number of seconds of at least 0.
bool ReadSeconds(const std::string& arg, const std::string& value, double& out) {
  char* end = nullptr;
  const double s = std::strtod(value.c_str(), &end);
  // The empty text needs its own test, because strtod stops at its end just as it does after a
  // full number. A rest such as the "s" of "5s" is refused through end. Writing !(s >= 0.0) also
  // catches NaN, for which each comparison is false, and isfinite refuses "inf" and numbers too
  // large for a double, such as 1e999.
  if (value.empty() || *end != '\0' || !(s >= 0.0) || !std::isfinite(s)) {
    std::fprintf(stderr, "client: %s needs a number of at least 0, not '%s'\n", arg.c_str(), value.c_str());
    return false;
  }
  out = s;
  return true;
}

// Returns false (with a message) on a bad command line.
bool Parse(int argc, char** argv, Options& o, bool& help) {
  // Works from left to right and stops at the first error or at a request for help, so arguments
  // after --help are not checked. An option given twice keeps its later value.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=' only, so --screenshot=hall=a.png gives the option --screenshot and
    // the value hall=a.png. In the form with a space the whole next argument is the value.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    // Unknown names are refused before a value is taken, so the final else below can only meet
    // --seconds or --quit-in-hall.
    if (arg != "--data-dir" && arg != "--frames" && arg != "--seconds" && arg != "--server" && arg != "--ca" &&
        arg != "--screenshot" && arg != "--quit-in-hall") {
      std::fprintf(stderr, "client: unknown option '%s'\n", argv[i]);
      return false;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "client: %s needs a value\n", arg.c_str());
        return false;
      }
      // Moves the loop past the value, so that it is not read as an option in the next round.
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
      // The text must be used up to its end: "12" passes, "12x" and "-1" do not.
      if (value.empty() || *end != '\0' || n < 0) {
        std::fprintf(stderr, "client: --frames needs a whole number of at least 0, not '%s'\n", value.c_str());
        return false;
      }
      o.frames = n;
    } else if (arg == "--server") {
      while (!value.empty() && value.back() == '/') value.pop_back();
      if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0) {
        std::fprintf(stderr, "client: --server needs an http:// or https:// address, not '%s'\n", value.c_str());
        return false;
      }
      o.server = value;
    } else if (arg == "--ca") {
      if (value.empty()) {
        std::fprintf(stderr, "client: --ca needs a file\n");
        return false;
      }
      o.ca = value;
    } else if (arg == "--screenshot") {
      std::string error;
      auto pictures = app::ParsePictures(value, &error);
      if (!pictures) {
        std::fprintf(stderr, "client: --screenshot: %s\n", error.c_str());
        return false;
      }
      o.pictures = std::move(*pictures);
    } else {
      double s = 0;
      if (!ReadSeconds(arg, value, s)) return false;
      (arg == "--seconds" ? o.seconds : o.quitInHall) = s;
    }
  }
  return true;
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // Without SA_RESTART a blocking system call may return early with EINTR when one of the two
  // signals arrives.
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

// The exit status is 2 for a bad command line and 1 for a data folder or certificate file that
// cannot be used. With --quit-in-hall it is 3 when the hall was not reached and 4 when a picture's
// moment did not come. Otherwise the application's own exit code is returned.
int main(int argc, char** argv) {
  // Taken before anything else, so the time logged on reaching the hall includes the set-up. The
  // --seconds limit counts from the later point just before the loop.
  const auto processStart = std::chrono::steady_clock::now();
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
    // An absolute path keeps its meaning if the working directory changes later.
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
  if (!options.ca.empty()) {
    if (!std::filesystem::exists(options.ca)) {
      std::fprintf(stderr, "client: no certificate authority file '%s'\n", options.ca.c_str());
      return 1;
    }
    engine::TlsSettings::SetCaBundle(std::filesystem::absolute(options.ca).string());
  }
  if (!options.server.empty()) {
    // API requests and asset bundles each have their own base address, so both are replaced, and
    // this happens before the first scene is loaded and can send a request.
    URLDefine::apiBaseOverride = options.server;
    Trelm::AssetFramework::AssetBundleSetting::apiHostOverride = options.server;
  }
  InstallSignalHandlers();

  engine::Runtime runtime;
  // The hooks are filled before the scene comes up, because GameMain and Main call them as they
  // wake and start; an unfilled hook would only log. The scene's builder must also be registered
  // before the scene is loaded by name.
  app::WireServices();
  app::RegisterFirstScene();
  Debug::Log("client: starting; data folder " + Application::persistentDataPath);
  engine::SceneManager::LoadScene(app::kFirstScene);

  using clock = std::chrono::steady_clock;
  const auto started = clock::now();
  auto last = started;
  auto nextFrame = started;
  long frames = 0;
  // Stays as it is when the runtime asks to quit; the other ways out of the loop put in their own
  // reason.
  const char* reason = "the game quit";
  bool stoodInHall = false;
  double hallSeconds = 0.0;   // every frame spent standing in the hall
  double hallStreak = 0.0;    // the frames in the hall since the client last came there
  app::MomentWatch moments;
  constexpr double kIdleTrimSeconds = 3.0;
  bool trimmedIdle = false;
  for (;;) {
    // The first checks stand before the step, so --frames 3 runs exactly three steps. A signal
    // that arrives during a frame is acted on when the next pass begins.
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
    // The first difference is close to zero, since last begins at the loop's start time.
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    runtime.Step(dt);
    ++frames;
    // The focus is reported once, after the first step has run; Main answers it with the
    // attribution check.
    if (frames == 1) runtime.SetApplicationFocus(true);
    const bool inHall = app::StandingInHall();
    if (inHall) {
      hallSeconds += dt;
      hallStreak += dt;
    } else {
      // Leaving the hall for a single frame starts the count again, while hallSeconds keeps its
      // total for the closing message.
      hallStreak = 0.0;
    }
    if (inHall && !stoodInHall) {
      stoodInHall = true;
      Debug::Log("client: standing in the hall");
      char reached[120];
      std::snprintf(reached, sizeof reached, "client: reached the hall %.0f ms after start, %ld frames",
                    std::chrono::duration<double, std::milli>(clock::now() - processStart).count(), frames);
      Debug::Log(reached);
      // The start-up's transient memory (unpacked bundles, decoded pictures) was freed; hand
      // the free pages back to the system for the idle hall.
      malloc_trim(0);
    }
    // The hall's start-up work (pre-loaded templates, module checks, the first answers) ends
    // within its first seconds; what it freed goes back to the system once, for the idle hall.
    if (inHall && !trimmedIdle && hallStreak >= kIdleTrimSeconds) {
      trimmedIdle = true;
      malloc_trim(0);
    }
    moments.Frame(dt);
    bool wrote = false;
    for (app::Picture& p : options.pictures) {
      if (p.written || !moments.Reached(p.moment)) continue;
      p.written = true;
      std::filesystem::path shot = std::filesystem::absolute(p.file);
      std::filesystem::create_directories(shot.parent_path(), ec);
      if (engine::ScreenCapture::CaptureScreenshot(shot.string())) Debug::Log("client: wrote " + shot.string());
      wrote = true;
    }
    if (wrote) {
      // Nothing is drawn until the next picture: the renderer's copy of the frame is not needed,
      // and the start-up's transient memory (unpacked bundles, decoded pictures, the picture)
      // goes back to the system.
      engine::UIRenderer::ReleaseFrameCache();
      malloc_trim(0);
    }
    // True for an empty list as well, so --quit-in-hall works without a picture.
    const bool allWritten =
        std::all_of(options.pictures.begin(), options.pictures.end(), [](const app::Picture& p) { return p.written; });
    // With a value of 5, a client that leaves the hall after 4 s must stand there for a full 5 s
    // after it returns.
    if (options.quitInHall && allWritten && inHall && hallStreak >= *options.quitInHall) {
      reason = "the time in the hall";
      break;
    }

    // Until the game sets a positive rate, 30 frames a second are used, about 33 ms each.
    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 30;
    // Each deadline is counted from the one before and not from the present time, so a sleep that
    // ends slightly late does not slow the average rate.
    nextFrame += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    now = clock::now();
    if (nextFrame < now) nextFrame = now;  // late: do not try to catch up
    std::this_thread::sleep_until(nextFrame);
  }
  const auto stopped = clock::now();
  const double ran = std::chrono::duration<double>(stopped - started).count();
  char line[200];
  std::snprintf(line, sizeof line, "client: stopping after %ld frames in %.2f s, %.2f s of them in the hall (%s)",
                frames, ran, hallSeconds, reason);
  Debug::Log(line);
  // Read before Quit, so the figure still includes the running game. If the file cannot be opened,
  // the message is left out.
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char row[256];
    while (std::fgets(row, sizeof row, status))
      if (std::strncmp(row, "VmRSS:", 6) == 0) {
        // Cuts the line end, then steps over the six characters of "VmRSS:" and the blanks after
        // them, so a row holding 5120 kB is logged as "5120 kB".
        row[std::strcspn(row, "\n")] = '\0';
        Debug::Log(std::string("client: resident memory ") + (row + 6 + std::strspn(row + 6, " \t")));
      }
    std::fclose(status);
  }
  // The loop has ended, so no further step follows the quit callbacks, in which Main releases the
  // windows and destroys its object.
  runtime.Quit();
  // A runnable still queued on the activity's UI thread (it logs) must not run while the
  // process tears its statics down.
  platform::AndroidBridge::FlushUiThread();
  Debug::Log("client: stopped cleanly");
  if (options.quitInHall && !stoodInHall) {
    Debug::LogError("client: never stood in the hall");
    return 3;
  }
  // Without --quit-in-hall each picture not taken is logged and the exit code stays the
  // application's; with it the first one ends the run with 4.
  for (const app::Picture& p : options.pictures)
    if (!p.written) {
      Debug::LogError("client: the moment " + p.moment + " never came; no " + p.file);
      if (options.quitInHall) return 4;
    }
  return Application::exitCode();
}
