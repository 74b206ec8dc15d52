#pragma once
// The records and small rules of sign-up, binding, verification and deletion: the purposes of
// an SMS code, its delivery channel, the kinds of ownership proof, the reward records of the
// binding answers, the shared answer reader, the bound-number mask, the password input
// filter and the request helper both account managers send through. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/items.h"

class WorldObject;

namespace Game::Hall {

// Purpose of an SMS code, sent as "codeType".
enum class CodeType : std::int32_t { REGISTERANDLOGIN = 1, FORGET = 2, BIND = 3, DELETE = 4 };
// Delivery channel of an SMS code, sent as "sendPlatform".
enum class RegisterMsgType : std::int32_t { SMS = 0, WHATSAPP = 1 };
// Kind of proof of ownership, sent as "type" / "verifyType".
enum class VerifyType : std::int32_t { None = 0, Mobile = 1, Facebook = 2, Apple = 7 };

bool IsCodeType(int v);

// The "data" of the mobile binding answer and the reward part of the Facebook one: the reward
// record of the reward pop-ups.
using ::RewardDataHttpModel;

// The "data" of the Facebook binding answer.
struct BindRewardHttpModel {
  RewardDataHttpModel bindAward;
  std::string facebookAvatar;
  static std::optional<BindRewardHttpModel> Read(const nlohmann::json& j);
};

// An account-service answer as the handlers read it: the code (0 when the text is not a JSON
// object or carries no integer "resultCode") and "data" (null when absent).
struct ServiceAnswer {
  std::int32_t code = 0;
  nlohmann::json data;
  bool readable = false;  // a JSON object with an integer "resultCode"
};
// Reads an answer; an unreadable one is logged once under `path`.
ServiceAnswer ReadServiceAnswer(const std::string& text, const char* path);

// The bound number as the security screen shows it: for more than 6 characters the four at
// index 3 become "****", for 5 or 6 the three at index 2; shorter numbers stay as they are.
// Only that one run is masked, whatever repeats elsewhere in the number.
std::string MaskPhone(const std::string& phone);

// Whether one typed character (UTF-8) may stay in a password field: an ASCII digit or letter,
// or one of . @ $ ! % * # _ ~ ? & ^.
bool IsPasswordCharacter(const std::string& ch);
// The field's text after a change: the last character is removed again when it may not stay.
std::string FilterPasswordInput(const std::string& text);

// The number as logs may show it: the mask above, or "***" when too short to mask.
std::string PhoneForLog(const std::string& phone);

// The account record's dialling code; 0 while the hall world has no record.
std::int32_t RecordAreaCode();
// A protected JSON POST to the account service at `path`; the answer and failure handlers run
// only while `owner` (the manager that sent it) still exists.
void PostAccountRequest(const WorldObject* owner, const char* path, const nlohmann::ordered_json& body,
                        std::function<void(const std::string&)> done, std::function<void(const std::string&)> failed);

}  // namespace Game::Hall
