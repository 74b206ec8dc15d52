#pragma once
// The championship API as a scripted server on a LoopbackService: the list with the ids the
// player applied to, apply and cancel (which change those ids and answer with the ticket count),
// the reward table, history and current ranking of whatever "data" the script holds, and the
// prize paths (empty lists). A path may be given a raw answer text instead, until it is cleared.
// Requests are read as protected requests. Safe from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopback/loopback_service.h"
#include "loopback/test_rsa_key.h"

namespace loopback {

class ChampionshipServer {
 public:
  static constexpr const char* kListPath = "/championship/list";
  static constexpr const char* kApplyPath = "/championship/apply";
  static constexpr const char* kCancelApplyPath = "/championship/cancelApply";
  static constexpr const char* kRewardsPath = "/championship/rewards";
  static constexpr const char* kGameHistoryPath = "/championship/gameHistory";
  static constexpr const char* kCurrentRankListPath = "/championship/currentRankList";
  static constexpr const char* kItemListPath = "/championship/item/list";
  static constexpr const char* kItemHistoryPath = "/championship/item/history";
  static constexpr const char* kItemExchangePath = "/championship/item/exchange";
  // The player's final rank and rewards; answers with the data set for it (an empty array until then).
  static constexpr const char* kRankRewardPath = "/championship/rankReward";

  ChampionshipServer(LoopbackService& service, const TestRsaKey& key = TestRsaKey::Shared());

  // The championships and tips the list answers with (its applied ids are the server's own).
  void SetChampionships(nlohmann::json championships, nlohmann::json tips = nlohmann::json::array());
  void SetApplied(std::vector<std::string> ids);
  std::vector<std::string> Applied() const;
  void SetTickets(std::int32_t tickets);
  // The "data" of the rewards, history and ranking answers.
  void SetData(const std::string& path, nlohmann::json data);
  // The text `path` answers with from now on, whatever the request; Clear puts the answer back.
  void SetRaw(const std::string& path, std::string text);
  void ClearRaw(const std::string& path);
  // Protected requests that did not read.
  std::vector<std::string> Problems() const;
  // The answer envelope the service sends.
  static std::string Envelope(const nlohmann::json& data, int code = 200);
  // Two championships around `nowMs`: a daily one open for sign-up and a weekly one not yet open.
  static nlohmann::json SampleChampionships(std::int64_t nowMs);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace loopback
