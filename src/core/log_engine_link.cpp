/*
 * Routes the log front's output, storage path, clock and background work to engine calls, by
 * filling one link object and installing it in a single call at the end.
 */
#include "core/log_engine_link.h"

#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/time.h"

namespace core {

void LinkDebugerToEngine() {
  // Starts from the link already in place, so a field not assigned below keeps its value.
  Debuger::EngineLink link = Debuger::GetEngineLink();
  link.log = [](std::string_view m) { engine::Debug::Log(m); };
  link.warning = [](std::string_view m) { engine::Debug::LogWarning(m); };
  link.error = [](std::string_view m) { engine::Debug::LogError(m); };
  link.persistentDataPath = [] { return engine::Application::persistentDataPath; };
  link.localNowMs = [] { return engine::WallClock::LocalNowMilliseconds(); };
  link.runInBackground = [](void (*work)()) { engine::TaskPool::Shared().Run(work); };
  link.engineTakes = [] { return engine::Debug::Reaches(); };
  Debuger::SetEngineLink(link);
}

}  // namespace core
