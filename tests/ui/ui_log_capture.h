#pragma once
// The game's log front routed to the engine's log, so a LogCapture sees framework lines.
#include <memory>

#include "core/log/debuger.h"
#include "core/log_engine_link.h"

namespace uiframeworktest {

inline void LogToEngine() {
  core::LinkDebugerToEngine();
  auto cfg = std::make_shared<LogConfig>();
  cfg->loggerEnum = LoggerType::Vant;
  cfg->enableSave = false;
  cfg->enableTrace = false;
  cfg->enableTime = false;
  cfg->enableThreadID = false;
  Debuger::InitSettings(cfg);
}

}  // namespace uiframeworktest
