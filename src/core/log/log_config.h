#pragma once
// What the log front decorates and where its lines go. Engine-free: the log library reaches
// the engine only through the link that Debuger is given at run time.
#include <cstdint>
#include <string>

enum class LoggerType : int32_t {
  Vant = 0,     // the engine's log
  Console = 1,  // the text console
};

enum class LogColor : int32_t { None = 0, Red = 1, Green = 2, Blue = 3, Cyan = 4, Magenta = 5, Yellow = 6 };

class LogConfig {
 public:
  // Master switch: when false every log call returns at once.
  bool enableLog = true;
  // Opens every decorated line.
  std::string logPrefix = "#";
  bool enableTime = true;
  // Between the decoration and the message.
  std::string logSeparate = ">>";
  bool enableThreadID = true;
  // Error lines carry the caller's stack.
  bool enableTrace = true;
  // Also write lines to the log file.
  bool enableSave = true;
  // One fixed file replaced at each start; else a new time-stamped file per start.
  bool enableCover = true;
  // Cached log folder (ends with a separator); see savePath().
  std::string _savePath;
  std::string saveName = "ConsoleVukLog.txt";
  LoggerType loggerEnum = LoggerType::Console;

  // `_savePath` when set; otherwise worked out once and cached: for the console sink the
  // program's folder + "Logs/", for the engine sink the persistent data folder + "/VukLog/".
  const std::string& savePath();
};
