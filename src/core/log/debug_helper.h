#pragma once
// Diagnosis pieces of the game beside the log front (they use the engine; the front does not).
// None is started by code: a scene or a diagnosis build places or starts them.
//
// DebugHelper: a persistent component that copies the engine's log messages (from any thread)
// into a file under the persistent data folder, one message per fixed-step tick, opening and
// closing the file for each line so that a crash loses only the lines still queued.
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "core/mono_singleton.h"
#include "core/util/date_time.h"
#include "engine/log.h"

enum class LogLevel : int32_t { LOG = 0, WARNING = 1, ERROR = 2 };

struct LogItem {
  std::string condition;
  std::string stackTrace;
  engine::LogType logType = engine::LogType::Log;
  // Local date-time when received.
  core::DateTime time;
};

class DebugHelper : public MonoSingletonManager<DebugHelper> {
 public:
  // Messages below this level are not saved.
  LogLevel SaveLogLevel = LogLevel::LOG;
  // One file "Log.txt" rather than one per start.
  bool IsSameFile = false;

  // Starts logging (once per process).
  void Init();
  // The engine's threaded log callback.
  void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType logType);
  // Writes the oldest queued item.
  void Refresh(float deltaTime);

  const std::string& logFilePath() const { return logPath_; }
  size_t QueuedCount() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static inline bool initialised_ = false;
  bool started_ = false;
  std::map<engine::LogType, LogLevel> levels_;
  std::string logFolder_;
  std::string logPath_;
  mutable std::mutex queueMu_;
  std::deque<LogItem> queue_;
};

// Logs the size and scale of its rectangle when it starts.
class DebugSelf : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::RectTransform> m_rect;

 protected:
  void Start() override;
};

// A static sink that copies the engine's (main-thread) log messages into a time-stamped file.
class VantLogHelper {
 public:
  static void Open();
  static void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType logType);
  static void Close();
  // Path of the open file; empty when closed.
  static std::string Path();
};
