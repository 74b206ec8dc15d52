#pragma once
// The client's protected HTTP requests pointed at a loopback HTTPS service that holds a test
// RSA private key: a settings file with the test key's public half, the encryption helper
// initialised with it, the test API base at the service, its authority trusted, and the
// account service's script installed. Everything is put back when it goes. Needs a live engine
// (the request queue is a component) and AppConfig loaded.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "loopback/game_servers_account.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"

namespace testsupport {

class ProtectedHttpPeer {
 public:
  // `scratch` holds the settings file. With `withKey` false the settings lack the public key.
  explicit ProtectedHttpPeer(const std::filesystem::path& scratch, bool withKey = true);
  ~ProtectedHttpPeer();
  ProtectedHttpPeer(const ProtectedHttpPeer&) = delete;
  ProtectedHttpPeer& operator=(const ProtectedHttpPeer&) = delete;

  // What the device parameters must say now (AppConfig, NetConfig::serverTimeDiff, and the
  // client's clock against the real one).
  loopback::DeviceExpectation Expectation() const;

  loopback::LoopbackService service;
  std::shared_ptr<loopback::AccountServer> account;
};

// No request of the client's queue is waiting or under way: every answer has been handed on.
bool NoRequestInFlight();

// Runs `frame` until the condition holds or the (real) time is up; true when it held.
bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = loopback::kAnswerCeiling);

}  // namespace testsupport
