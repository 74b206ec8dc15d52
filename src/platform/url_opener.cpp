/*
 * Keeps requested addresses in a process-wide list, in call order and with repeats, which grows
 * until Clear is called.
 */
#include "platform/url_opener.h"

#include "engine/application.h"

namespace platform {

namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void UrlOpener::Open(const std::string& url) {
  Opened().push_back(url);
  engine::Application::OpenURL(url);
}

const std::vector<std::string>& UrlOpener::opened() { return Opened(); }

void UrlOpener::Clear() { Opened().clear(); }

}  // namespace platform
