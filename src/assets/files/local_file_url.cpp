/*
 * Builds request addresses from local paths: the path is made absolute, prefixed, and then escaped
 * byte by byte.
 */
#include "assets/files/local_file_url.h"

#include <cstdio>
#include <filesystem>

namespace files {

std::string EscapeForRequest(const std::string& url) {
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) {
      // Room for three characters and the terminator: a blank (0x20) becomes "%20".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string LocalFileUrl(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (ec) full = path;
  return EscapeForRequest("file://" + full.string());
}

}  // namespace files
