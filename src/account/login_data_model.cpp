/*
 * Turns the JSON of a login answer into a LoginDataModel. Read is the entry point: it refuses
 * anything but an object, then lets nlohmann's get call the from_json overload, which fills the
 * record member by member, and turns a library exception into an empty result plus a log line.
 */
#include "account/login_data_model.h"

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "core/util/json_fields.h"

using core::ReadField;

// Declared beside its type in the global namespace, where nlohmann finds it by argument-dependent
// lookup.
void from_json(const nlohmann::json& j, loginAward& v) {
  ReadField(j, "awardType", v.awardType);
  ReadField(j, "awardNum", v.awardNum);
}

void from_json(const nlohmann::json& j, LoginDataModel& v) {
  ReadField(j, "id", v.id);
  ReadField(j, "showNumId", v.showNumId);
  ReadField(j, "nationalId", v.nationalId);
  ReadField(j, "gender", v.gender);
  ReadField(j, "token", v.token);
  ReadField(j, "name", v.name);
  ReadField(j, "avatar", v.avatar);
  ReadField(j, "deviceId", v.deviceId);
  ReadField(j, "nationalName", v.nationalName);
  ReadField(j, "nationalIcon", v.nationalIcon);
  ReadField(j, "registerType", v.registerType);
  ReadField(j, "loginType", v.loginType);
  ReadField(j, "languageId", v.languageId);
  ReadField(j, "isAddDiamond", v.isAddDiamond);
  ReadField(j, "level", v.level);
  ReadField(j, "signature", v.signature);
  ReadField(j, "hasBindMobile", v.hasBindMobile);
  ReadField(j, "hasBindFaceBook", v.hasBindFaceBook);
  ReadField(j, "hasBindApple", v.hasBindApple);
  ReadField(j, "lastActiveTime", v.lastActiveTime);
  ReadField(j, "loginAward", v.loginAward);
  ReadField(j, "zkModel", v.zkModel);
}

std::optional<LoginDataModel> LoginDataModel::Read(const nlohmann::json& j) {
  // A null or an array stops here with its own log line, before any member is read.
  if (!j.is_object()) {
    Debuger::Error("LoginDataModel: the login answer's data is not an object");
    return std::nullopt;
  }
  try {
    // get default-constructs the record before from_json runs, so a field left unwritten keeps its
    // default from the header.
    return j.get<LoginDataModel>();
  } catch (const nlohmann::json::exception& e) {
    // The message names the member and its kind, never its value.
    Debuger::Error("LoginDataModel: unreadable login answer: {0}", e.what());
    return std::nullopt;
  }
}
