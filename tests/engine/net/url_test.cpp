#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, PartsDefaultPortsAndHostHeader) {
  struct Row {
    const char* url;
    const char* host;
    int port;
    const char* target;
    const char* hostHeader;
  } rows[] = {
      {"wss://game.example.com/ws?x=1#frag", "game.example.com", 443, "/ws?x=1", "game.example.com"},
      {"WS://127.0.0.1:8080", "127.0.0.1", 8080, "/", "127.0.0.1:8080"},
      {"wss://[::1]:9443/chat", "::1", 9443, "/chat", "[::1]:9443"},
      {"wss://host:443/", "host", 443, "/", "host"},
      {"ws://host?q", "host", 80, "/?q", "host"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    auto u = engine::ParseUrl(row.url);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->host, row.host);
    EXPECT_EQ(u->port, row.port);
    EXPECT_EQ(u->target, row.target);
    EXPECT_EQ(u->HostHeader(), row.hostHeader);
  }
  for (const char* bad : {"", "host:80", "wss://", "wss://:80/", "wss://h:0/", "wss://h:65536/", "wss://h:8a/",
                          "wss://user@h/", "wss://::1/", "wss://[::1/", "wss://h/a b"}) {
    EXPECT_FALSE(engine::ParseUrl(bad).has_value()) << bad;
  }
}

TEST(Url, LoggedAddressesKeepSchemeHostAndPathOnly) {
  const std::pair<const char*, const char*> rows[] = {
      {"wss://game.example.com:8443/ws?token=abc#f", "wss://game.example.com:8443/ws"},
      {"https://api.example.com/login?password=x", "https://api.example.com/login"},
      {"https://user:pass@api.example.com/a?b", "https://api.example.com/a"},
      {"http://h?token=1", "http://h"},
      {"file:///data/file.txt", "file:///data/file.txt"},
      {"not an address?secret", "not an address"},
      {"https://h/path@with-at?q=@", "https://h/path@with-at"},
  };
  for (const auto& [url, logged] : rows) EXPECT_EQ(engine::LoggableUrl(url), logged) << url;
}

TEST(Url, OnlyTrueLoopbackHostsCountAsLoopback) {
  for (const char* h : {"localhost", "LocalHost", "127.0.0.1", "127.8.9.10", "::1"})
    EXPECT_TRUE(engine::IsLoopbackHost(h)) << h;
  for (const char* h : {"127.example.com", "localhost.evil.com", "10.0.0.1", "::2", "0.0.0.0", "", "128.0.0.1"})
    EXPECT_FALSE(engine::IsLoopbackHost(h)) << h;
  EXPECT_TRUE(engine::IsIpLiteral("::1"));
  EXPECT_TRUE(engine::IsIpLiteral("10.1.2.3"));
  EXPECT_FALSE(engine::IsIpLiteral("localhost"));
}

TEST(Url, HeadersThatCouldSplitARequestAreUnsafe) {
  EXPECT_TRUE(engine::IsSafeHeader("User-Agent", "KorvelDomino 1.0 Linux"));
  EXPECT_TRUE(engine::IsSafeHeader("BlowFishString", "a+b/c=="));
  EXPECT_FALSE(engine::IsSafeHeader("X", "a\r\nInjected: 1"));
  EXPECT_FALSE(engine::IsSafeHeader("X", std::string("a\0b", 3)));
  EXPECT_FALSE(engine::IsSafeHeader("Bad Name", "v"));
  EXPECT_FALSE(engine::IsSafeHeader("Bad:Name", "v"));
  EXPECT_FALSE(engine::IsSafeHeader("", "v"));
  EXPECT_TRUE(engine::HeaderNameEquals("content-TYPE", "Content-Type"));
  EXPECT_FALSE(engine::HeaderNameEquals("Content-Type", "Content-Typ"));
}

}  // namespace
