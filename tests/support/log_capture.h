#pragma once
// Collects what is written to the engine log while the object lives.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    old_ = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
      std::lock_guard lock(mu_);
      lines_.emplace_back(t, std::string(m));
    });
  }
  ~LogCapture() { engine::Debug::SetSink(std::move(old_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::pair<engine::LogType, std::string>> Lines() const {
    std::lock_guard lock(mu_);
    return lines_;
  }
  // Messages of one type, in order.
  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& [t, m] : Lines())
      if (t == type) out.push_back(m);
    return out;
  }
  std::string All() const {
    std::string s;
    for (const auto& [t, m] : Lines()) s += m + "\n";
    return s;
  }

 private:
  engine::Debug::Sink old_;
  mutable std::mutex mu_;
  std::vector<std::pair<engine::LogType, std::string>> lines_;
};

}  // namespace testsupport
