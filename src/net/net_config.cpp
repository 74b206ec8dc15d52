/*
 * Maps the server address records from JSON, and the alternate address back to it as well. Nested
 * records are read through the overloads for their own types.
 */
#include "net/net_config.h"

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"

using core::ReadField;

void from_json(const nlohmann::json& j, AlternateAddress& v) {
  ReadField(j, "host", v.host);
  ReadField(j, "port", v.port);
}

void to_json(nlohmann::json& j, const AlternateAddress& v) { j = nlohmann::json{{"host", v.host}, {"port", v.port}}; }

void from_json(const nlohmann::json& j, zkModel& v) {
  ReadField(j, "host", v.host);
  ReadField(j, "port", v.port);
  ReadField(j, "onlineNum", v.onlineNum);
  ReadField(j, "type", v.type);
  ReadField(j, "level", v.level);
  ReadField(j, "backupAddress", v.backupAddress);
  ReadField(j, "alternateAddress", v.alternateAddress);
}

// Port, type and level are texts in this record, while zkModel holds them as numbers, so the two
// readers are not interchangeable.
void from_json(const nlohmann::json& j, ServerModelData& v) {
  ReadField(j, "host", v.host);
  ReadField(j, "port", v.port);
  ReadField(j, "type", v.type);
  ReadField(j, "level", v.level);
}

void from_json(const nlohmann::json& j, JServerModel& v) {
  ReadField(j, "data", v.data);
  ReadField(j, "resultCode", v.resultCode);
  ReadField(j, "resultMsg", v.resultMsg);
}
