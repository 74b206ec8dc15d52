#pragma once
// The system's URL opener. Nothing is opened on this machine: each address is passed to the
// engine (which logs it) and kept, so callers' tests can read what was asked for.
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  static void Open(const std::string& url);
  static const std::vector<std::string>& opened();
  static void Clear();
};

}  // namespace platform
