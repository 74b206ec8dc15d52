#pragma once
// The game's logging front. Each message is formatted (composite format, "{0}"), decorated
// (prefix, 12-hour local time, thread id, separator, stack trace on errors), handed to one
// sink (the engine's log or the text console) and optionally appended to a log file. Any
// thread may log: sink output and file writes are serialised by one process-wide lock,
// formatting and decoration run outside it. The configuration is published whole and never
// changed afterwards: each log call loads it once, so InitSettings on one thread never tears
// or frees what another thread's call is reading. A disabled front costs one test per call.
//
// The library has no build-time dependency on the engine: the engine's log, its persistent
// data folder and its local clock are reached through Debuger::SetEngineLink (installed by
// core::LinkDebugerToEngine, core/log_engine_link.h); without the link it uses standard error
// and the system's local time. Before InitSettings, lines go to the console decorated with
// the defaults and no file is written.
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/format.h"
#include "core/log/log_config.h"

// A sink, chosen when the front is configured.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(const std::string& msg, LogColor logColor) = 0;
  virtual void Warn(const std::string& msg) = 0;
  virtual void Error(const std::string& msg) = 0;
  // Whether a line handed over now would be shown or kept anywhere; the front builds no line
  // for a sink that says no (and no file asks for it).
  virtual bool Takes() const { return true; }
};

class Debuger {
 public:
  // How the library reaches the engine. Any member may be empty.
  struct EngineLink {
    void (*log)(std::string_view msg) = nullptr;
    void (*warning)(std::string_view msg) = nullptr;
    void (*error)(std::string_view msg) = nullptr;
    std::string (*persistentDataPath)() = nullptr;
    // Local time in milliseconds since 1970-01-01 00:00:00 (UTC plus the zone's offset).
    int64_t (*localNowMs)() = nullptr;
    // Runs work off the caller's thread (the engine's task pool).
    void (*runInBackground)(void (*work)()) = nullptr;
    // Whether a line handed to the engine now would be printed or heard; empty: always.
    bool (*engineTakes)() = nullptr;
  };
  // Local civil time, as lines and file names show it.
  struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  };

  // Passes lines to the engine's info, warning and error logs; a colour wraps the text in a
  // rich-text colour tag. Without an engine link the lines go to standard error.
  class VantLogger : public ILogger {
   public:
    VantLogger();
    void Log(const std::string& msg, LogColor logColor) override;
    void Warn(const std::string& msg) override;
    void Error(const std::string& msg) override;
    bool Takes() const override { return !link_.engineTakes || link_.engineTakes(); }
    // "<color=#FF0000>{0}</color>" and kin; None and unknown colours leave the text as it is.
    static std::string ColorTag(const std::string& msg, LogColor logColor);

   private:
    EngineLink link_;
  };

  // Writes lines to a console stream; colours switch the foreground (ANSI) when the stream is
  // a terminal, and set it back to gray afterwards.
  class ConsoleLogger : public ILogger {
   public:
    ConsoleLogger();
    ConsoleLogger(std::FILE* out, bool colours);
    void Log(const std::string& msg, LogColor logColor) override;
    void Warn(const std::string& msg) override;
    void Error(const std::string& msg) override;

   private:
    void Write(const std::string& msg, LogColor logColor);
    std::FILE* out_;
    bool colours_;
  };

  // Installs a copy of the configuration (a default one when none is given; later changes to
  // the caller's object have no effect), creates its sink and opens the log file when it asks
  // for one. A file that cannot be opened is skipped silently. The first call also prepares
  // the stack-trace reader in the background (it reads the program's debug information, a
  // stall of about a tenth of a second that the first error would otherwise pay).
  static void InitSettings(std::shared_ptr<const LogConfig> config = nullptr);

  template <class... A>
  static void Log(std::string_view msg, const A&... args) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    const core::FormatArg list[] = {core::FormatArg(args)..., core::FormatArg()};
    Write(c.get(), Kind::Log, LogColor::None, msg, std::span<const core::FormatArg>(list, sizeof...(A)));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static void Log(const T& obj) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    WriteText(c.get(), Kind::Log, LogColor::None, core::FormatValue(core::FormatArg(obj)));
  }
  template <class... A>
  static void ColorLog(LogColor color, std::string_view msg, const A&... args) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    const core::FormatArg list[] = {core::FormatArg(args)..., core::FormatArg()};
    Write(c.get(), Kind::Log, color, msg, std::span<const core::FormatArg>(list, sizeof...(A)));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static void ColorLog(LogColor color, const T& obj) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    WriteText(c.get(), Kind::Log, color, core::FormatValue(core::FormatArg(obj)));
  }
  template <class... A>
  static void Warn(std::string_view msg, const A&... args) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    const core::FormatArg list[] = {core::FormatArg(args)..., core::FormatArg()};
    Write(c.get(), Kind::Warn, LogColor::None, msg, std::span<const core::FormatArg>(list, sizeof...(A)));
  }
  template <class... A>
  static void Error(std::string_view msg, const A&... args) {
    auto c = cfg();
    if (Disabled(c.get())) return;
    const core::FormatArg list[] = {core::FormatArg(args)..., core::FormatArg()};
    Write(c.get(), Kind::Error, LogColor::None, msg, std::span<const core::FormatArg>(list, sizeof...(A)));
  }

  // The steps of a log call.
  static std::string DecorateLog(std::string_view msg, bool isTrace);
  // " ThreadID:{0}" with the calling thread's id (1, 2, ... in the order threads first ask).
  static std::string GetThreadID();
  // The caller's stack, outside the log front: "\n    {file}::{function} Line:{line}" per frame.
  // While the reader is still being prepared in the background, one line saying the frames
  // were not read, instead of waiting for it.
  static std::string GetLogTrace();
  static void WriteToFile(const std::string& msg);

  // The configuration in force (null before InitSettings); never changed once published.
  static std::shared_ptr<const LogConfig> cfg();
  // Whether the stack-trace reader has its debug information loaded.
  static bool TraceReaderReady();
  // The sink in use (null before InitSettings).
  static ILogger* logger();
  // Path of the open log file; empty when none is open.
  static std::string LogFilePath();
  // Closes the log file (the next InitSettings may open one again).
  static void CloseLogFile();

  static void SetEngineLink(const EngineLink& link);
  static EngineLink GetEngineLink();
  // The local time of lines and file names.
  static LocalTime Now();
  static LocalTime FromLocalMilliseconds(int64_t localMs);

 private:
  enum class Kind { Log, Warn, Error };
  static bool Disabled(const LogConfig* c) { return c && !c->enableLog; }
  // The sink or the file would take a line now.
  static bool Taken(const LogConfig* c);
  static void Write(const LogConfig* c, Kind kind, LogColor color, std::string_view msg,
                    std::span<const core::FormatArg> args);
  static void WriteText(const LogConfig* c, Kind kind, LogColor color, std::string_view text);
  static std::string Decorate(const LogConfig& c, std::string_view msg, bool isTrace);
};

// Logging as an extension on any object: formats the message with its arguments and logs the
// result through ColorLog (the object itself is not used).
struct ExtensionMethonds {
  template <class T, class... A>
  static void ColorLog(const T& obj, LogColor color, std::string_view msg, const A&... args) {
    (void)obj;
    if (auto c = Debuger::cfg(); c && !c->enableLog) return;
    Debuger::ColorLog(color, core::Format(msg, args...));
  }
};
