/*
 * Fans each message out to three outlets in a fixed order: the sink, the threaded event, then the
 * main-thread event. The LogX entry points just choose a type and hand over to Write. The sink and
 * the threaded event each have their own mutex and the print switch is atomic, while
 * MainThreadQueue decides whether the last event fires.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>

#include "engine/main_thread.h"

namespace engine {

// The log's state is never destroyed: the network and pool threads may still log while
// the process's static objects are being torn down at exit.
namespace {
std::mutex& SinkMutex() {
  static auto* m = new std::mutex;
  return *m;
}
Debug::Sink& CurrentSink() {
  static auto* sink = new Debug::Sink;
  return *sink;
}
std::atomic<bool>& PrintEnabled() {
  static auto* on = new std::atomic<bool>{true};
  return *on;
}
using ThreadedHandler = Delegate<void(const std::string&, const std::string&, LogType)>;
// Recursive so a threaded handler that itself logs cannot deadlock.
std::recursive_mutex& ThreadedMutex() {
  static auto* m = new std::recursive_mutex;
  return *m;
}
Event<const std::string&, const std::string&, LogType>& Threaded() {
  static auto* e = new Event<const std::string&, const std::string&, LogType>;
  return *e;
}
}  // namespace

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  // Reached only by a value outside the enum, such as the integer 7 cast to LogType.
  return "Log";
}

void Debug::Log(std::string_view m) { Write(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Write(LogType::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogType::Error, m); }
void Debug::LogAssertion(std::string_view m) { Write(LogType::Assert, m); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  std::string msg(message), trace(stackTrace);
  if (PrintEnabled().load(std::memory_order_relaxed)) {
    // The sink runs with this non-recursive mutex held, so a sink must not log or call SetSink.
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    if (sink) {
      sink(type, msg);
    } else {
      std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), msg.c_str());
    }
  }
  {
    // Held during the whole Invoke, so a removal from another thread waits until the current
    // message has been delivered.
    std::lock_guard lock(ThreadedMutex());
    Threaded().Invoke(msg, trace, type);
  }
  if (MainThreadQueue::Instance().IsMainThread()) logMessageReceived().Invoke(msg, trace, type);
}

// Mirrors the conditions in Write, so a new outlet there needs a test here too.
bool Debug::Reaches() {
  if (PrintEnabled().load(std::memory_order_relaxed)) return true;
  {
    std::lock_guard lock(ThreadedMutex());
    if (!Threaded().Empty()) return true;
  }
  return MainThreadQueue::Instance().IsMainThread() && !logMessageReceived().Empty();
}

Debug::Sink Debug::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  auto old = std::move(CurrentSink());
  // A moved-from std::function has an unspecified state, so the slot must be assigned before the
  // lock is released.
  CurrentSink() = std::move(sink);
  return old;
}

void Debug::SetPrintEnabled(bool enabled) { PrintEnabled() = enabled; }

// No lock guards this event; Write and Reaches use it only where IsMainThread() holds, so
// subscribe there too.
Event<const std::string&, const std::string&, LogType>& Debug::logMessageReceived() {
  static auto* e = new Event<const std::string&, const std::string&, LogType>;
  return *e;
}

void Debug::AddThreadedListener(const ThreadedHandler& h) {
  std::lock_guard lock(ThreadedMutex());
  Threaded().Add(h);
}

void Debug::RemoveThreadedListener(const ThreadedHandler& h) {
  std::lock_guard lock(ThreadedMutex());
  Threaded().Remove(h);
}

}  // namespace engine
