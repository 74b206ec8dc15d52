/*
 * Parses account-service answers into checked records, applies the text rules for phone numbers
 * and passwords, and sends the account requests. Reading goes from text to JSON object to code and
 * data, and stops at the first step that fails, with the defaults left in place. The functions
 * keep no state of their own between calls.
 */
#include "account/account_security_types.h"

#include <cstring>

#include "account/answer_helpers.h"
#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/outside_text.h"
#include "net/http_manager.h"
#include "net/url_define.h"

namespace Game::Hall {

using nlohmann::json;

bool IsCodeType(int v) { return v >= 1 && v <= 4; }

namespace {

// The start of the last UTF-8 character of a non-empty text.
size_t LastCharStart(const std::string& text) {
  // An empty text would make size() - 1 wrap. Bytes of the form 10xxxxxx continue a character, so
  // for "a中" the walk goes from index 3 back to 1.
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::optional<BindRewardHttpModel> BindRewardHttpModel::Read(const json& j) {
  if (!j.is_object()) return std::nullopt;
  BindRewardHttpModel m;
  auto award = j.find("bindAward");
  if (award == j.end()) return std::nullopt;
  auto reward = RewardDataHttpModel::Read(*award);
  if (!reward) return std::nullopt;
  m.bindAward = *reward;
  // The avatar may be absent or null and then stays empty; a value of another type rejects the
  // whole record.
  if (auto it = j.find("facebookAvatar"); it != j.end()) {
    if (it->is_string())
      m.facebookAvatar = it->get<std::string>();
    else if (!it->is_null())
      return std::nullopt;
  }
  return m;
}

ServiceAnswer ReadServiceAnswer(const std::string& text, const char* path) {
  ServiceAnswer a;
  auto j = engine::ParseOutsideJson(text, path);
  if (j.is_discarded() || !j.is_object()) {
    Debuger::Warn("{0}: the answer is not a JSON object; handled as code 0", path);
    return a;
  }
  const auto code = core::ResultCode(j);
  if (!code) {
    Debuger::Warn("{0}: the answer has no integer resultCode; handled as code 0", path);
    return a;
  }
  a.code = *code;
  a.readable = true;
  if (auto d = j.find("data"); d != j.end()) a.data = *d;
  return a;
}

std::string MaskPhone(const std::string& phone) {
  const size_t n = phone.size();
  if (n < 5) return phone;
  // "1234567" becomes "123****" and "123456" becomes "12****6", so the short form grows by one
  // character.
  const size_t at = n > 6 ? 3 : 2;
  const size_t len = at + 1;
  std::string out = phone;
  out.replace(at, std::min(len, n - at), "****");
  return out;
}

bool IsPasswordCharacter(const std::string& ch) {
  if (ch.size() != 1) return false;
  const char c = ch[0];
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  // strchr also matches the terminating zero, so a NUL byte has to be ruled out separately.
  return std::strchr(".@$!%*#_~?&^", c) != nullptr && c != '\0';
}

std::string FilterPasswordInput(const std::string& text) {
  std::string out = text;
  // Works from the end only and stops at the first character that may stay: "ab中文" loses two
  // characters and gives "ab".
  while (!out.empty()) {
    const size_t at = LastCharStart(out);
    if (IsPasswordCharacter(out.substr(at))) break;
    Debuger::Log("不是特殊字符 进行移除");
    out.erase(at);
  }
  return out;
}

std::string PhoneForLog(const std::string& phone) { return phone.size() < 5 ? std::string("***") : MaskPhone(phone); }

std::int32_t RecordAreaCode() {
  UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  return user ? user->countryAreaCode() : 0;
}

void PostAccountRequest(const WorldObject* owner, const char* path, const nlohmann::ordered_json& body,
                        std::function<void(const std::string&)> done, std::function<void(const std::string&)> failed) {
  HttpManager::Instance().StartRequestScrect(HttpHead::ServerUrl() + path, body, account::Guarded(owner, std::move(done)),
                                             account::Guarded(owner, std::move(failed)));
}

}  // namespace Game::Hall
