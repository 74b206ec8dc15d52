/*
 * Simulates a services start that finishes through the main-thread queue, and collects exception
 * messages from the engine log. The two halves share no state. The crash half may be reached from
 * several threads, so a mutex guards its list and its installed flag.
 */
#include "platform/online_services.h"

#include <mutex>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/stand_in_records.h"

namespace platform {

std::shared_ptr<ServicesInitialization> OnlineServices::InitializeAsync(const ServicesOptions& options) {
  starts.push_back(options);
  auto op = std::make_shared<ServicesInitialization>();
  // The script is copied at the start, so a later change or Reset does not affect a pending
  // operation.
  const Script s = script;
  engine::MainThreadQueue::Instance().Post([op, s] {
    op->failed = s.fail;
    if (s.fail) op->error = s.error;
    // Last, so the result fields are set before the operation counts as finished.
    op->Finish();
  });
  return op;
}

void OnlineServices::Reset() {
  script = Script{};
  starts.clear();
}

namespace {
std::mutex gCrashMutex;
std::vector<std::string> gExceptions;
bool gInstalled = false;

void OnLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  (void)stackTrace;
  if (type != engine::LogType::Exception) return;
  std::lock_guard lock(gCrashMutex);
  gExceptions.push_back(message);
  KeepNewest(gExceptions);
}
}  // namespace

void CrashReporter::Install() {
  {
    std::lock_guard lock(gCrashMutex);
    if (gInstalled) return;
    gInstalled = true;
  }
  engine::Debug::AddThreadedListener(&OnLog);
}

bool CrashReporter::Installed() {
  std::lock_guard lock(gCrashMutex);
  return gInstalled;
}

std::vector<std::string> CrashReporter::Exceptions() {
  std::lock_guard lock(gCrashMutex);
  return gExceptions;
}

// The installed flag stays set because the listener stays registered; clearing it would let
// Install add a second one.
void CrashReporter::Reset() {
  std::lock_guard lock(gCrashMutex);
  gExceptions.clear();
}

}  // namespace platform
