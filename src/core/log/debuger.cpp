#include "core/log/debuger.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// "VukLogLock": serialises sink output and file writes of the whole process.
std::mutex& LogLock() {
  static std::mutex m;
  return m;
}

// Published whole: a new link replaces the pointer, old links are kept (links change rarely,
// and log calls on other threads may still read the old one).
const Debuger::EngineLink kNoLink{};
std::atomic<const Debuger::EngineLink*> gLink{&kNoLink};

// The published configuration: replaced whole by InitSettings, loaded once by each log call.
// A pointer swap under a lock of its own (held for a reference-count step, never while
// logging): libstdc++'s atomic shared pointer would do the same, but invisibly to the thread
// sanitizer, which would then report every load as a race.
class ConfigSlot {
 public:
  std::shared_ptr<const LogConfig> Load() {
    std::lock_guard lock(mu_);
    return config_;
  }
  void Store(std::shared_ptr<const LogConfig> next) {
    std::lock_guard lock(mu_);
    config_.swap(next);
    // The old configuration is released here, after the lock: readers hold their own copies.
  }

 private:
  std::mutex mu_;
  std::shared_ptr<const LogConfig> config_;
};
ConfigSlot& TheConfig() {
  static ConfigSlot slot;
  return slot;
}

// Owned by InitSettings; guarded by LogLock().
std::unique_ptr<ILogger>& LoggerSlot() {
  static std::unique_ptr<ILogger> logger;
  return logger;
}

struct LogFile {
  std::FILE* file = nullptr;
  std::string path;
};
// Guarded by LogLock().
LogFile& FileSlot() {
  static LogFile f;
  return f;
}

Debuger::LocalTime SystemLocalTime() {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  Debuger::LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

// The console sink when nothing has been configured yet.
ILogger& FallbackLogger() {
  static Debuger::ConsoleLogger logger;
  return logger;
}
LogConfig& DefaultConfig() {
  static LogConfig cfg;
  return cfg;
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string() + "/";
  return exe.parent_path().string() + "/";
}

// "Type::Method": without the return type of a template and without the parameter list.
std::string FunctionName(const char* raw) {
  if (!raw) return "?";
  std::string name = raw;
  if (name.rfind("_Z", 0) == 0) {
    int status = 0;
    char* d = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    if (status == 0 && d) name = d;
    std::free(d);
  }
  static const std::string anon = "(anonymous namespace)";
  int angle = 0;
  size_t start = 0, end = name.size();
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, anon.size(), anon) == 0) {
      i += anon.size() - 1;
      continue;
    }
    char c = name[i];
    if (c == '<') ++angle;
    if (c == '>' && angle > 0) --angle;
    if (angle > 0) continue;
    if (c == ' ') start = i + 1;
    if (c == '(' && i > 0) {
      end = i;
      break;
    }
  }
  return name.substr(start, end - start);
}

struct TraceWalk {
  std::string out;
  bool inFront = true;
  int frames = 0;
};

constexpr int kMaxTraceFrames = 32;

backtrace_state* TraceState();

void OnTraceError(void*, const char*, int) {}

void OnSymbol(void* data, uintptr_t, const char* symname, uintptr_t, uintptr_t) {
  if (symname) *static_cast<std::string*>(data) = symname;
}

int OnFrame(void* data, uintptr_t pc, const char* filename, int lineno, const char* function) {
  auto* w = static_cast<TraceWalk*>(data);
  std::string raw;
  if (function) {
    raw = function;
  } else {
    // No debug information: the symbol table may still name it.
    backtrace_syminfo(TraceState(), pc, OnSymbol, OnTraceError, &raw);
  }
  if (raw.empty()) return 0;
  std::string fn = FunctionName(raw.c_str());
  if (w->inFront) {
    // Frames of the log front itself are skipped.
    if (fn.rfind("Debuger::", 0) == 0 || fn.rfind("ExtensionMethonds::", 0) == 0) return 0;
    w->inFront = false;
  }
  w->out += core::Format("\n    {0}::{1} Line:{2}", filename ? filename : "", fn, lineno);
  return ++w->frames >= kMaxTraceFrames ? 1 : 0;
}

backtrace_state* TraceState() {
  static backtrace_state* state = backtrace_create_state(nullptr, /*threaded=*/1, OnTraceError, nullptr);
  return state;
}

std::atomic<bool> gTraceReady{false};
constexpr std::string_view kTraceNotReady = "\n    (frames not read: the stack-trace reader is still loading)";
std::atomic<bool> gTraceWarming{false};
// Held while the reader loads the program's debug information, so that it is loaded once:
// a trace wanted meanwhile waits for it rather than loading a second copy beside it.
std::mutex gTraceLoadMu;

void NoPcInfo(void*, const char*, int) {}
int IgnorePcInfo(void*, uintptr_t, const char*, int, const char*) { return 0; }

// The reader loads the program's debug information on its first look-up; one look-up of a
// known address does that work.
backtrace_state* ReadyTraceState() {
  if (gTraceReady.load(std::memory_order_acquire)) return TraceState();
  std::lock_guard lock(gTraceLoadMu);
  auto* state = TraceState();
  if (!gTraceReady.load(std::memory_order_relaxed)) {
    if (state)
      backtrace_pcinfo(state, reinterpret_cast<uintptr_t>(&ReadyTraceState), IgnorePcInfo, NoPcInfo, nullptr);
    gTraceReady.store(true, std::memory_order_release);
  }
  return state;
}

void WarmTraceReader() { ReadyTraceState(); }

void Pad2(std::string& s, int v) {
  s += static_cast<char>('0' + (v / 10) % 10);
  s += static_cast<char>('0' + v % 10);
}

// "HH:mm:ss-fff" on the 24-hour clock: a 12-hour time without a morning/afternoon mark
// would leave a day's log lines ambiguous.
void AppendClockTime(std::string& s, const Debuger::LocalTime& t) {
  Pad2(s, t.hour);
  s += ':';
  Pad2(s, t.minute);
  s += ':';
  Pad2(s, t.second);
  s += '-';
  s += static_cast<char>('0' + (t.millisecond / 100) % 10);
  Pad2(s, t.millisecond % 100);
}

// "yyyyMMdd@HH-mm-ss".
std::string FileStamp(const Debuger::LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d@%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

// Opens `path` for appending; null when it cannot be opened.
std::FILE* OpenAppend(const std::string& path) { return std::fopen(path.c_str(), "a"); }

void CloseFileLocked() {
  auto& f = FileSlot();
  if (f.file) std::fclose(f.file);
  f.file = nullptr;
  f.path.clear();
}

void WriteFileLocked(const LogConfig* c, const std::string& msg) {
  auto& f = FileSlot();
  if (!c || !c->enableSave || !f.file) return;
  bool ok = std::fputs(msg.c_str(), f.file) >= 0 && std::fputc('\n', f.file) != EOF && std::fflush(f.file) == 0;
  // A file that fails once is dropped for the rest of the run.
  if (!ok) CloseFileLocked();
}

}  // namespace

// ---- LogConfig -------------------------------------------------------------------------------

const std::string& LogConfig::savePath() {
  if (!_savePath.empty()) return _savePath;
  if (loggerEnum == LoggerType::Console) {
    _savePath = ProgramFolder() + "Logs/";
  } else {
    auto link = Debuger::GetEngineLink();
    std::string base = link.persistentDataPath ? link.persistentDataPath() : ProgramFolder();
    _savePath = base + "/VukLog/";
  }
  return _savePath;
}

// ---- sinks -----------------------------------------------------------------------------------

Debuger::VantLogger::VantLogger() : link_(Debuger::GetEngineLink()) {}

std::string Debuger::VantLogger::ColorTag(const std::string& msg, LogColor c) {
  const char* code = nullptr;
  switch (c) {
    case LogColor::Red: code = "#FF0000"; break;
    case LogColor::Green: code = "#00FF00"; break;
    case LogColor::Blue: code = "#0000FF"; break;
    case LogColor::Cyan: code = "#00FFFF"; break;
    case LogColor::Magenta: code = "#FF00FF"; break;
    case LogColor::Yellow: code = "#FFFF00"; break;
    default: return msg;
  }
  return std::string("<color=") + code + ">" + msg + "</color>";
}

void Debuger::VantLogger::Log(const std::string& msg, LogColor c) {
  std::string text = ColorTag(msg, c);
  if (link_.log)
    link_.log(text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

void Debuger::VantLogger::Warn(const std::string& msg) {
  if (link_.warning)
    link_.warning(msg);
  else
    std::fprintf(stderr, "%s\n", msg.c_str());
}

void Debuger::VantLogger::Error(const std::string& msg) {
  if (link_.error)
    link_.error(msg);
  else
    std::fprintf(stderr, "%s\n", msg.c_str());
}

Debuger::ConsoleLogger::ConsoleLogger() : ConsoleLogger(stdout, isatty(fileno(stdout)) != 0) {}
Debuger::ConsoleLogger::ConsoleLogger(std::FILE* out, bool colours) : out_(out), colours_(colours) {}

void Debuger::ConsoleLogger::Write(const std::string& msg, LogColor c) {
  const char* code = nullptr;
  switch (c) {
    case LogColor::Red: code = "\x1b[31m"; break;      // dark red
    case LogColor::Green: code = "\x1b[92m"; break;    // green
    case LogColor::Blue: code = "\x1b[94m"; break;     // blue
    case LogColor::Cyan: code = "\x1b[96m"; break;     // cyan
    case LogColor::Magenta: code = "\x1b[95m"; break;  // magenta
    case LogColor::Yellow: code = "\x1b[33m"; break;   // dark yellow
    default: break;
  }
  if (code && colours_) {
    std::fprintf(out_, "%s%s\n\x1b[37m", code, msg.c_str());  // back to gray
  } else {
    std::fprintf(out_, "%s\n", msg.c_str());
  }
  std::fflush(out_);
}

void Debuger::ConsoleLogger::Log(const std::string& msg, LogColor c) { Write(msg, c); }
void Debuger::ConsoleLogger::Warn(const std::string& msg) { Write(msg, LogColor::Yellow); }
void Debuger::ConsoleLogger::Error(const std::string& msg) { Write(msg, LogColor::Red); }

// ---- front -----------------------------------------------------------------------------------

void Debuger::SetEngineLink(const EngineLink& link) {
  static std::mutex m;
  std::lock_guard lock(m);
  static std::vector<std::unique_ptr<EngineLink>> kept;
  kept.push_back(std::make_unique<EngineLink>(link));
  gLink.store(kept.back().get());
}

Debuger::EngineLink Debuger::GetEngineLink() { return *gLink.load(); }

Debuger::LocalTime Debuger::FromLocalMilliseconds(int64_t localMs) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds(localMs)};
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> hms{t - day};
  LocalTime lt;
  lt.year = static_cast<int>(ymd.year());
  lt.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  lt.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  lt.hour = static_cast<int>(hms.hours().count());
  lt.minute = static_cast<int>(hms.minutes().count());
  lt.second = static_cast<int>(hms.seconds().count());
  lt.millisecond = static_cast<int>(hms.subseconds().count());
  return lt;
}

Debuger::LocalTime Debuger::Now() {
  const EngineLink* link = gLink.load(std::memory_order_acquire);
  return link->localNowMs ? FromLocalMilliseconds(link->localNowMs()) : SystemLocalTime();
}

ILogger* Debuger::logger() {
  std::lock_guard lock(LogLock());
  return LoggerSlot().get();
}

std::shared_ptr<const LogConfig> Debuger::cfg() { return TheConfig().Load(); }

bool Debuger::TraceReaderReady() { return gTraceReady.load(std::memory_order_acquire); }

std::string Debuger::LogFilePath() {
  std::lock_guard lock(LogLock());
  return FileSlot().path;
}

void Debuger::CloseLogFile() {
  std::lock_guard lock(LogLock());
  CloseFileLocked();
}

void Debuger::InitSettings(std::shared_ptr<const LogConfig> given) {
  auto config = given ? std::make_shared<LogConfig>(*given) : std::make_shared<LogConfig>();
  // Worked out (and cached in the copy) before anyone else can see it.
  const std::string folder = config->savePath();
  if (!gTraceWarming.exchange(true)) {
    if (auto run = GetEngineLink().runInBackground)
      run(&WarmTraceReader);
    else
      gTraceWarming.store(false);  // no background worker: the first trace pays, as before
  }
  std::unique_ptr<ILogger> sink;
  if (config->loggerEnum == LoggerType::Console)
    sink = std::make_unique<ConsoleLogger>();
  else
    sink = std::make_unique<VantLogger>();

  std::lock_guard lock(LogLock());
  CloseFileLocked();
  TheConfig().Store(config);
  LoggerSlot() = std::move(sink);
  if (!config->enableSave) return;

  namespace fs = std::filesystem;
  std::error_code ec;
  std::string path;
  if (config->enableCover) {
    path = folder + config->saveName;
    if (!fs::exists(folder, ec))
      fs::create_directories(folder, ec);
    else
      fs::remove(path, ec);
  } else {
    path = folder + FileStamp(Now()) + config->saveName;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
  }
  if (std::FILE* f = OpenAppend(path)) {
    FileSlot().file = f;
    FileSlot().path = path;
  }
}

std::string Debuger::GetThreadID() {
  static std::atomic<int> next{1};
  thread_local int id = next.fetch_add(1);
  return " ThreadID:" + std::to_string(id);
}

std::string Debuger::GetLogTrace() {
  // While the background warm-up still reads the program's debug information (a tenth of a
  // second and more at start-up), a trace would wait for it: the line goes out at once,
  // saying its frames were not read.
  if (!gTraceReady.load(std::memory_order_acquire) && gTraceWarming.load(std::memory_order_acquire))
    return std::string(kTraceNotReady);
  TraceWalk walk;
  if (auto* state = ReadyTraceState()) backtrace_full(state, 0, OnFrame, OnTraceError, &walk);
  return walk.out;
}

std::string Debuger::DecorateLog(std::string_view msg, bool isTrace) {
  auto c = cfg();
  return Decorate(c ? *c : DefaultConfig(), msg, isTrace);
}

std::string Debuger::Decorate(const LogConfig& c, std::string_view msg, bool isTrace) {
  std::string s;
  s.reserve(100 + msg.size());
  s += c.logPrefix;
  if (c.enableTime) {
    s += ' ';
    AppendClockTime(s, Now());
  }
  if (c.enableThreadID) {
    s += ' ';
    s += GetThreadID();
  }
  s += ' ';
  s += c.logSeparate;
  s += ' ';
  s += msg;
  if (isTrace) {
    s += "\nStackTrace:";
    s += GetLogTrace();
  }
  return s;
}

void Debuger::WriteToFile(const std::string& msg) {
  auto c = cfg();
  std::lock_guard lock(LogLock());
  WriteFileLocked(c.get(), msg);
}

bool Debuger::Taken(const LogConfig* c) {
  if (c && c->enableSave) return true;
  std::lock_guard lock(LogLock());
  return !LoggerSlot() || LoggerSlot()->Takes();
}

void Debuger::Write(const LogConfig* c, Kind kind, LogColor color, std::string_view msg,
                    std::span<const core::FormatArg> args) {
  // A line nobody takes is not built (formatted, stamped, traced).
  if (!Taken(c)) return;
  std::string text;
  // A message that is not a valid format for its arguments is logged as written.
  if (!core::TryFormatTo(text, msg, args)) text.assign(msg);
  WriteText(c, kind, color, text);
}

void Debuger::WriteText(const LogConfig* c, Kind kind, LogColor color, std::string_view text) {
  if (!Taken(c)) return;
  const LogConfig& conf = c ? *c : DefaultConfig();
  const bool trace = kind == Kind::Error && conf.enableTrace;
  std::string line = Decorate(conf, text, trace);

  std::lock_guard lock(LogLock());
  ILogger* sink = LoggerSlot() ? LoggerSlot().get() : &FallbackLogger();
  const char* tag = "[L]";
  switch (kind) {
    case Kind::Log: sink->Log(line, color); break;
    case Kind::Warn:
      sink->Warn(line);
      tag = "[W]";
      break;
    case Kind::Error:
      sink->Error(line);
      tag = "[E]";
      break;
  }
  if (c && c->enableSave) WriteFileLocked(c, tag + line);
}
