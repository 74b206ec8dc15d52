#include "assets/config/config_data.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// Absent and null members keep the default.
template <class T>
void Get(const json& j, const char* name, T& field) {
  if (!j.is_object()) throw std::runtime_error("a record must be a JSON object");
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_enum_v<T>)
    field = static_cast<T>(it->template get<std::underlying_type_t<T>>());
  else
    field = it->template get<T>();
}
}  // namespace

void from_json(const json& j, ToastData& r) {
  Get(j, "key", r.key);
  Get(j, "value", r.value);
  Get(j, "toastEnum", r.toastEnum);
  Get(j, "showErrorCode", r.showErrorCode);
}

void from_json(const json& j, SocketErrorData& r) {
  Get(j, "Key", r.Key);
  Get(j, "value", r.value);
  Get(j, "toastEnum", r.toastEnum);
  Get(j, "showErrorCode", r.showErrorCode);
}

void from_json(const json& j, FrameConfig& r) {
  Get(j, "path", r.path);
  Get(j, "id", r.id);
  Get(j, "isAnim", r.isAnim);
  Get(j, "isLoop", r.isLoop);
  Get(j, "desKey", r.desKey);
  Get(j, "desArabic", r.desArabic);
}

void from_json(const json& j, ModeSelectData& r) {
  Get(j, "GameID", r.GameID);
  Get(j, "UID", r.UID);
  Get(j, "MinClampRange", r.MinClampRange);
  Get(j, "MaxClampRange", r.MaxClampRange);
  Get(j, "Bets", r.Bets);
  Get(j, "MinCanBringRange", r.MinCanBringRange);
  Get(j, "MaxCanBringRange", r.MaxCanBringRange);
  Get(j, "FreeType", r.FreeType);
}

void from_json(const json& j, HeadData& r) {
  Get(j, "id", r.id);
  Get(j, "avatar", r.avatar);
  Get(j, "serverAvatar", r.serverAvatar);
}

void from_json(const json& j, CountryConfig& r) {
  Get(j, "areaCode", r.areaCode);
  Get(j, "flagUrl", r.flagUrl);
  Get(j, "id", r.id);
  Get(j, "name", r.name);
  Get(j, "shortName", r.shortName);
}

void from_json(const json& j, LevelData& r) {
  Get(j, "FID", r.FID);
  Get(j, "FMinExperience", r.FMinExperience);
  Get(j, "FMaxExperience", r.FMaxExperience);
}

void from_json(const json& j, ChatWord& r) {
  Get(j, "key", r.key);
  Get(j, "Chinese", r.Chinese);
  Get(j, "English", r.English);
  Get(j, "Indonesia", r.Indonesia);
}

void from_json(const json& j, GlobalItemData& r) {
  Get(j, "id", r.id);
  Get(j, "name", r.name);
  Get(j, "englishName", r.englishName);
  Get(j, "indonesiaName", r.indonesiaName);
  Get(j, "quality", r.quality);
  Get(j, "isAttire", r.isAttire);
  Get(j, "isDynamic", r.isDynamic);
  Get(j, "type", r.type);
  Get(j, "subType", r.subType);
  Get(j, "englishDes", r.englishDes);
  Get(j, "indonesiaDes", r.indonesiaDes);
  Get(j, "englishTypeDes", r.englishTypeDes);
  Get(j, "indonesiaTypeDes", r.indonesiaTypeDes);
  Get(j, "source", r.source);
}

void from_json(const json& j, SubRuleData& r) {
  Get(j, "tabid", r.tabid);
  Get(j, "englishTabName", r.englishTabName);
  Get(j, "indonesiaTabName", r.indonesiaTabName);
  Get(j, "englishContent", r.englishContent);
  Get(j, "indonesiaContent", r.indonesiaContent);
}

void from_json(const json& j, RuleData& r) {
  Get(j, "ruleid", r.ruleid);
  Get(j, "tabid", r.tabid);
  Get(j, "ruleName", r.ruleName);
  Get(j, "englishTabName", r.englishTabName);
  Get(j, "indonesiaTabName", r.indonesiaTabName);
  Get(j, "englishContent", r.englishContent);
  Get(j, "indonesiaContent", r.indonesiaContent);
  Get(j, "useVersion", r.useVersion);
  Get(j, "subTabIdArr", r.subTabIdArr);
  Get(j, "subRuleDataList", r.subRuleDataList);
}

void from_json(const json& j, RuleDataModel& r) { Get(j, "ruleDataList", r.ruleDataList); }

void from_json(const json& j, Row& r) {
  Get(j, "showType", r.showType);
  Get(j, "name", r.name);
  Get(j, "Choice", r.Choice);
}

void from_json(const json& j, GameConfigs& r) {
  Get(j, "QiuQiu", r.QiuQiu);
  Get(j, "DOMINO", r.DOMINO);
  Get(j, "LUDO", r.LUDO);
}
