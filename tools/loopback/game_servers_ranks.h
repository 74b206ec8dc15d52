#pragma once
// The rank side of the scripted service: the four list paths, the two reward tables and the two
// segment paths. Each
// request is read as a protected request; its answer is the next one a test queued for the path,
// else the path's standing answer (an empty list of the path's type, an empty table). A queued
// answer may also drop the link half-way (a transport failure). Safe from any thread.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

class RankServer {
 public:
  static constexpr const char* kGlobalPath = "/rank/global";
  static constexpr const char* kFriendsPath = "/rank/friends";
  static constexpr const char* kNewStarPath = "/rank/newStar";
  static constexpr const char* kExpPath = "/rank/exp";
  static constexpr const char* kGlobalRewardPath = "/rank/globalRewardInfo";
  static constexpr const char* kExpRewardPath = "/rank/expRewardInfo";
  // The segment ranking's pages and the player's finished seasons.
  static constexpr const char* kSegmentListPath = "/rank/segment/rankList";
  static constexpr const char* kSegmentHistoryPath = "/rank/segment/history";

  explicit RankServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // The answer envelope around `data`.
  static std::string Envelope(const nlohmann::json& data, std::int32_t code = 200);
  // The next answer of `path`, as text (queued answers go out in order, once each).
  void Queue(const std::string& path, std::string text);
  // The next answer of `path` loses its link half-way.
  void QueueDrop(const std::string& path);
  void SetStanding(const std::string& path, std::string text);
  std::vector<std::string> Problems() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback
