/*
 * Swaps in a log sink that stores each line with its type, and puts the previous sink back on
 * destruction, so nested captures must end in reverse order.
 */
#pragma once
// Collects engine log lines for the lifetime of the object (main-thread tests only).
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

class LogCapture {
 public:
  LogCapture() {
    old_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view m) { lines.emplace_back(type, std::string(m)); });
  }
  ~LogCapture() { engine::Debug::SetSink(std::move(old_)); }
  // The installed sink holds this object's address, which a copied or moved capture would not
  // match.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& [t, m] : lines)
      if (t == type) out.push_back(m);
    return out;
  }

  std::vector<std::pair<engine::LogType, std::string>> lines;

 private:
  engine::Debug::Sink old_;
};
