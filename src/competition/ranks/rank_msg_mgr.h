#pragma once
// The rank requests: signed JSON POSTs to the API base. Answers are opened here (JSON within the
// outside-text limits, the envelope's code, a "data" of the right kind) and handed to the logic
// controller; any other code shows its toast and changes nothing. A transport failure changes
// nothing either. Answers that arrive after this manager is gone are dropped. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "competition/ranks/rank_data.h"
#include "core/world.h"
#include "net/http_manager.h"

namespace Game::Hall {

class RankDataMgr;

// An answer of the competition paths opened: its "data" when the code is 200 (null when it has
// none); none when the text is no JSON object (logged) or the code is another (its toast shown).
std::optional<nlohmann::json> OpenRankAnswer(const std::string& text, const char* what);

class RankMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kGlobalPath = "/rank/global";
  static constexpr const char* kFriendsPath = "/rank/friends";
  static constexpr const char* kNewStarPath = "/rank/newStar";
  static constexpr const char* kExpPath = "/rank/exp";
  static constexpr const char* kGlobalRewardPath = "/rank/globalRewardInfo";
  static constexpr const char* kExpRewardPath = "/rank/expRewardInfo";
  static constexpr float kDelaySeconds = 0.3f;

  void OnCreate() override;
  void OnDestroy() override {}

  // Global, Friend and NewStart have a path; another type sends nothing (one log line).
  void SendGetRankListRequest(RankType rankType, int32_t page, bool isLastSeason, bool delay);
  void SendGetExpListRequest();
  void SendGetRankGloablRewardListRequest();
  void SendGetExpRewardListRequest();

  // The answer texts as the HTTP client hands them on.
  void OnRankListAnswer(const std::string& text, bool isLastSeason);
  void OnRewardListAnswer(const std::string& text, RankType type);

  // The path of a list type; null for a type without one.
  static const char* ListPath(RankType type);

 private:
  void Post(const char* path, const std::string& bodyText, HttpManager::TextAction done);
  HttpManager::TextAction ListAnswer(bool isLastSeason);
  HttpManager::TextAction RewardAnswer(RankType type);
  RankDataMgr* mData = nullptr;
};

}  // namespace Game::Hall
