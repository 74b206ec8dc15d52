#pragma once
// The login service's answer for the signed-in account (the "data" member of a login
// answer), as the account record keeps it. JSON member names are the field names.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/net_config.h"

// The login reward shown by the hall window.
struct loginAward {
  std::int32_t awardType = 0;
  std::int64_t awardNum = 0;
};

struct LoginDataModel {
  std::int32_t id = 0;  // account id
  std::int64_t showNumId = 0;
  std::uint32_t nationalId = 0;
  std::int32_t gender = 0;
  std::string token;  // access token; never logged
  std::string name;
  std::string avatar;
  std::string deviceId;
  std::string nationalName;
  std::string nationalIcon;
  std::int32_t registerType = 0;
  std::int32_t loginType = 0;  // a LoginType value
  std::int32_t languageId = 0;
  bool isAddDiamond = false;
  std::int32_t level = 0;
  std::string signature;
  bool hasBindMobile = false;
  bool hasBindFaceBook = false;
  bool hasBindApple = false;
  std::int64_t lastActiveTime = 0;
  ::loginAward loginAward;
  ::zkModel zkModel;

  // The record of a JSON object; none, with a log line naming the member, when the text is
  // not an object or a member is of the wrong kind or out of its field's range.
  static std::optional<LoginDataModel> Read(const nlohmann::json& j);
};

enum class LoginType : std::int32_t { NULL_ = 0, GUEST = 1, MOBILE = 2, FACEBOOK = 3, Pass = 4, APPLE = 5, MOBILECODE = 11 };

void from_json(const nlohmann::json& j, loginAward& v);
void from_json(const nlohmann::json& j, LoginDataModel& v);
