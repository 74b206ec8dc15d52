/*
 * Cuts addresses into the parts the transports need and checks text before it goes into a request
 * or a log line. ParseUrl does the main work: it separates scheme, authority and target, then
 * checks each and returns nothing at the first part it refuses. ParsedUrl::HostHeader turns the
 * result back into text. The other functions are independent checks and conversions, and no state
 * is kept between calls, so they may be used from several threads.
 */
#include "engine/net/url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "engine/outside_text.h"

namespace engine {

namespace {

uint16_t DefaultPort(const std::string& scheme) {
  if (scheme == "ws" || scheme == "http") return 80;
  if (scheme == "wss" || scheme == "https") return 443;
  return 0;
}

bool IsTokenChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

std::string ParsedUrl::HostHeader() const {
  // ParseUrl lets a colon into the host only from brackets, so a colon here means IPv6: "::1" with
  // explicit port 8080 gives "[::1]:8080".
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (explicitPort && port != DefaultPort(scheme)) h += ":" + std::to_string(port);
  return h;
}

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High four bits first: '/' is 0x2F and becomes "%2F". Going through unsigned char keeps
      // bytes above 127 from giving a negative index.
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string LoggableUrl(std::string_view url) {
  // Cut before the search for '@', so that one inside a query is not taken for user info.
  url = url.substr(0, url.find_first_of("?#"));
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return LogText(url);
  const auto authorityAt = sep + 3;
  const auto pathAt = std::min(url.find('/', authorityAt), url.size());
  const auto at = url.substr(0, pathAt).rfind('@');
  if (at == std::string_view::npos || at < authorityAt) return LogText(url);
  return LogText(std::string(url.substr(0, authorityAt)) + std::string(url.substr(at + 1)));
}

std::optional<ParsedUrl> ParseUrl(std::string_view url) {
  ParsedUrl out;
  auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  out.scheme.assign(url.substr(0, sep));
  std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view rest = url.substr(sep + 3);
  auto pathAt = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, pathAt);
  std::string_view tail = pathAt == std::string_view::npos ? std::string_view{} : rest.substr(pathAt);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host.assign(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      out.explicitPort = true;
    }
  } else {
    // Splitting at the last colon leaves any earlier one in the host, which the check below
    // refuses.
    auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      authority = authority.substr(0, colon);
      out.explicitPort = true;
    }
    out.host.assign(authority);
    if (out.host.find(':') != std::string::npos) return std::nullopt;  // IPv6 needs brackets
  }
  if (out.host.empty()) return std::nullopt;
  for (char c : out.host)
    if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\') return std::nullopt;

  if (out.explicitPort) {
    // At most five digits keep the sum at 99999 or less, so it cannot overflow before the range
    // check.
    if (portText.empty() || portText.size() > 5) return std::nullopt;
    uint32_t p = 0;
    for (char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      p = p * 10 + static_cast<uint32_t>(c - '0');
    }
    if (p == 0 || p > 65535) return std::nullopt;
    out.port = static_cast<uint16_t>(p);
  } else {
    out.port = DefaultPort(out.scheme);
  }

  // The fragment never goes on the wire.
  auto hash = tail.find('#');
  if (hash != std::string_view::npos) tail = tail.substr(0, hash);
  out.target.assign(tail);
  // "?x=1" becomes "/?x=1", and an empty tail becomes "/".
  if (out.target.empty() || out.target.front() != '/') out.target.insert(0, "/");
  // A space or control byte would split the request line this target is written into.
  for (char c : out.target)
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  return out;
}

bool IsIpLiteral(std::string_view host) {
  // inet_pton needs a terminated string, which a string_view does not promise. IPv6 text must come
  // without brackets.
  std::string h(host);
  unsigned char buf[16];
  return inet_pton(AF_INET, h.c_str(), buf) == 1 || inet_pton(AF_INET6, h.c_str(), buf) == 1;
}

bool IsLoopbackHost(std::string_view host) {
  std::string h(host);
  std::transform(h.begin(), h.end(), h.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (h == "localhost") return true;
  unsigned char buf[16];
  if (inet_pton(AF_INET, h.c_str(), buf) == 1) return buf[0] == 127;
  if (inet_pton(AF_INET6, h.c_str(), buf) == 1) {
    static const unsigned char kLoop[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::equal(buf, buf + 16, kLoop);
  }
  return false;
}

// An empty value is accepted, which also lets a caller check a lone token such as a request
// method.
bool IsSafeHeader(std::string_view name, std::string_view value) {
  if (name.empty()) return false;
  for (char c : name)
    if (!IsTokenChar(c)) return false;
  for (char c : value)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace engine

namespace engine {

bool HeaderNameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace engine
