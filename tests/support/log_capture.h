#pragma once
// Collects engine log lines while alive (and keeps them off stderr).
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    engine::LogType type;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  // Lines of that type (or of any type with Any()) containing `part`.
  size_t Count(std::string_view part) const;
  size_t Count(engine::LogType type, std::string_view part = {}) const;
  bool Contains(std::string_view part) const { return Count(part) > 0; }
  void Clear();

 private:
  engine::Debug::Sink previous_;
};

}  // namespace testsupport
