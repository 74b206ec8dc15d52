#pragma once
// Sends the game's log front to the engine's log, decorated but without a file, so that a
// LogCapture sees its lines.
#include <memory>

#include "core/log/debuger.h"
#include "core/log_engine_link.h"

namespace coretest {

inline void LogToEngine() {
  core::LinkDebugerToEngine();
  auto cfg = std::make_shared<LogConfig>();
  cfg->loggerEnum = LoggerType::Vant;
  cfg->enableSave = false;
  cfg->enableTrace = false;
  Debuger::InitSettings(cfg);
}

}  // namespace coretest
