/*
 * Captured lines go into one process-wide list behind a mutex, which the constructor empties
 * before it points the engine's log sink there. The readers copy or count under that mutex, and
 * two captures alive together would share the list.
 */
#include "support/log_capture.h"

#include <mutex>

namespace testsupport {

namespace {
std::mutex gMutex;
std::vector<LogCapture::Line> gLines;
}  // namespace

LogCapture::LogCapture() {
  {
    std::lock_guard lock(gMutex);
    gLines.clear();
  }
  previous_ = engine::Debug::SetSink([](engine::LogType type, std::string_view message) {
    std::lock_guard lock(gMutex);
    gLines.push_back({type, std::string(message)});
  });
}

// Hands back the sink found at construction, so nested captures have to end in reverse order.
LogCapture::~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(gMutex);
  return gLines;
}

size_t LogCapture::Count(std::string_view part) const {
  std::lock_guard lock(gMutex);
  size_t n = 0;
  for (const auto& l : gLines)
    if (l.message.find(part) != std::string::npos) ++n;
  return n;
}

size_t LogCapture::Count(engine::LogType type, std::string_view part) const {
  std::lock_guard lock(gMutex);
  size_t n = 0;
  for (const auto& l : gLines)
    if (l.type == type && l.message.find(part) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(gMutex);
  gLines.clear();
}

}  // namespace testsupport
