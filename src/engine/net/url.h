#pragma once
// The few pieces of an address the transports need to look at themselves (libcurl parses
// its own). Hosts keep their letter case as given; schemes are lower-cased.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // without brackets for IPv6 literals
  uint16_t port = 0;   // the scheme's default when the address names none
  std::string target;  // path and query, "/" at least
  bool explicitPort = false;

  // "host" or "host:port" as the Host header wants it (IPv6 bracketed).
  std::string HostHeader() const;
};

// Accepts scheme://host[:port][/path][?query]; refuses user info, fragments' absence is fine,
// and an empty or malformed host or port. Default ports: ws/http 80, wss/https 443.
std::optional<ParsedUrl> ParseUrl(std::string_view url);

// The address as log lines may show it: scheme, host (and port) and path. The query, the
// fragment and any user info are dropped, since tokens and passwords travel there; the rest is
// cut and escaped as every logged outside text (LogText).
std::string LoggableUrl(std::string_view url);

// A query value as RFC 3986 wants it: every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") as %XX with upper-case hexadecimal digits.
std::string PercentEncode(std::string_view value);

// True for "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);
// True when the host is an IPv4 or IPv6 literal (no name to send as SNI).
bool IsIpLiteral(std::string_view host);

// Header names must be tokens and values must not carry line breaks or NUL, so that a
// value taken from outside cannot add headers of its own.
bool IsSafeHeader(std::string_view name, std::string_view value);
// Header names compare without regard to ASCII letter case.
bool HeaderNameEquals(std::string_view a, std::string_view b);

}  // namespace engine
