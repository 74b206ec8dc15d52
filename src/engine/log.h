#pragma once
// The engine's own log: typed messages, a sink (stderr unless replaced), an event raised on
// the main thread for messages logged there, and a threaded event raised for every message
// on the thread that logged it.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/delegate.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType t);

class Debug {
 public:
  using Sink = std::function<void(LogType, std::string_view message)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  static void LogException(const std::exception& e);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Replaces where messages are printed; an empty sink restores stderr. Returns the old one.
  static Sink SetSink(Sink sink);
  // Messages below this level of importance are not printed (events still fire).
  static void SetPrintEnabled(bool enabled);
  // Whether a message logged now, on this thread, would be printed or heard by a handler: a
  // caller may skip building a line nobody takes.
  static bool Reaches();

  // (message, stack trace, type). Main thread: only messages logged on the main thread.
  static Event<const std::string&, const std::string&, LogType>& logMessageReceived();
  // Every message, on the logging thread; handlers must be thread-safe. Guarded by a lock.
  static void AddThreadedListener(const Delegate<void(const std::string&, const std::string&, LogType)>& h);
  static void RemoveThreadedListener(const Delegate<void(const std::string&, const std::string&, LogType)>& h);
};

}  // namespace engine
