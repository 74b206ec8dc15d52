#pragma once
// The season-pass paths of the task service (and the account service's server time) as a
// scripted peer on a LoopbackService: each request is opened as a protected request (its
// problems are kept), recorded with its method and decrypted body, and answered with the next
// answer queued for its path, else the path's standing answer. Safe from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/game_servers_account.h"
#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

class PassServer {
 public:
  static const std::vector<std::string>& Paths();

  explicit PassServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // {"resultCode": code, "currentTimestamp": now, "data": data}.
  static std::string AnswerText(std::int32_t code, std::int64_t now, const nlohmann::json& data);
  // Queued for the path's next request.
  void Queue(const std::string& path, std::string text);
  void Queue(const std::string& path, std::int32_t code, std::int64_t now, const nlohmann::json& data) {
    Queue(path, AnswerText(code, now, data));
  }
  // The link drops before an answer (a transport failure) for the path's next request.
  void QueueDrop(const std::string& path);
  // The answer of every later request of the path when none is queued.
  void SetStanding(const std::string& path, std::string text);

  struct Request {
    std::string method;
    std::string path;
    std::string target;
    bool hasBody = false;
    nlohmann::json body;
  };
  std::vector<Request> Requests() const;
  std::vector<Request> RequestsOf(const std::string& path) const;
  std::vector<std::string> Problems() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace loopback
