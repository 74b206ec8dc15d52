#include "net/net_config.h"

#include <nlohmann/json.hpp>

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it != j.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

void from_json(const nlohmann::json& j, AlternateAddress& v) {
  Read(j, "host", v.host);
  Read(j, "port", v.port);
}

void to_json(nlohmann::json& j, const AlternateAddress& v) { j = nlohmann::json{{"host", v.host}, {"port", v.port}}; }

void from_json(const nlohmann::json& j, zkModel& v) {
  Read(j, "host", v.host);
  Read(j, "port", v.port);
  Read(j, "onlineNum", v.onlineNum);
  Read(j, "type", v.type);
  Read(j, "level", v.level);
  Read(j, "backupAddress", v.backupAddress);
  Read(j, "alternateAddress", v.alternateAddress);
}

void from_json(const nlohmann::json& j, ServerModelData& v) {
  Read(j, "host", v.host);
  Read(j, "port", v.port);
  Read(j, "type", v.type);
  Read(j, "level", v.level);
}

void from_json(const nlohmann::json& j, JServerModel& v) {
  Read(j, "data", v.data);
  Read(j, "resultCode", v.resultCode);
  Read(j, "resultMsg", v.resultMsg);
}

