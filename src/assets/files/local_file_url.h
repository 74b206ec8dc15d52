#pragma once
// Addresses of local files as the engine's file request takes them.
#include <string>

namespace files {

// The address with blanks and control characters percent-escaped: names such as
// "Photo_... 2.png" hold a blank, which the transfer refuses in an address.
std::string EscapeForRequest(const std::string& url);

// "file://" + the absolute form of the path, escaped as above.
std::string LocalFileUrl(const std::string& path);

}  // namespace files
