#pragma once
// The invite-new event's answers as records (the steps, their rewards and texts are the task
// models the season pass shares). Read with the event records' rule (record_reading.h): a
// member of the wrong kind throws a json type error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/pass/pass_records.h"

namespace Game::Hall {

// The invite side: this player's own code and the steps it earns.
struct InvitationList {
  std::vector<TaskList> taskList;  // in server order
  std::int32_t invitedSize = 0;
  std::int32_t invitationLimitSize = 0;
  std::int64_t invitationCode = 0;
  bool redPoint = false;
  static InvitationList Read(const nlohmann::json& j);
};

// The accept side: the code this player bound and the steps it earns.
struct AssistList {
  std::optional<std::vector<TaskList>> taskList;  // missing before binding
  bool assisted = false;
  std::int64_t invitationCode = 0;
  std::vector<DrawNewItemInfo> assistRewards;  // shown before binding (the first one)
  bool redPoint = false;
  static AssistList Read(const nlohmann::json& j);
};

struct DrawNewInfo {
  InvitationList invitationList;
  AssistList assistList;
  static DrawNewInfo Read(const nlohmann::json& j);
};

struct DrawNewBind {
  AssistList assistList;
  std::vector<DrawNewItemInfo> rewards;
  static DrawNewBind Read(const nlohmann::json& j);
};

struct DrawNewGetRewrds {
  std::vector<DrawNewItemInfo> rewards;
  std::int64_t taskId = 0;
  std::int32_t type = 0;  // 1 the invite side, any other value the accept side
  bool redPoint = false;
  static DrawNewGetRewrds Read(const nlohmann::json& j);
};

// A player who bound this player's code.
struct DrawNewRecord {
  std::int64_t accountId = 0;
  std::int64_t prettyId = 0;
  std::string headImg;
  std::int32_t ornamentID = 0;
  std::int32_t faceDynamicID = 0;
  std::string name;
  std::int32_t level = 0;
  std::string assistTime;  // ms since 1970 as decimal text
  static DrawNewRecord Read(const nlohmann::json& j);
};

}  // namespace Game::Hall
