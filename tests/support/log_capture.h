#pragma once
// Collects engine log lines while alive (and keeps them off stderr).
#include <string>
#include <string_view>
#include <utility>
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
  // Lines of that type (or of any type) containing `part`.
  size_t Count(std::string_view part) const;
  size_t Count(engine::LogType type, std::string_view part = {}) const;
  bool Contains(std::string_view part) const { return Count(part) > 0; }
  void Clear();

  // The same lines as (type, message) pairs.
  std::vector<std::pair<engine::LogType, std::string>> Lines() const {
    std::vector<std::pair<engine::LogType, std::string>> out;
    for (const auto& l : lines()) out.emplace_back(l.type, l.message);
    return out;
  }
  // Messages of one type, in order.
  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : lines())
      if (l.type == type) out.push_back(l.message);
    return out;
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines()) s += l.message + "\n";
    return s;
  }

 private:
  engine::Debug::Sink previous_;
};

}  // namespace testsupport
