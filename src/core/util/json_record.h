#pragma once
// One record of an outside answer read member by member: a value that is no object, or a member
// that does not fit its field (nlohmann::json::exception from `fill`), gives none and one log
// line naming the record, so a bad entry never leaves a half-filled record behind.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"

namespace core {

template <class R, class Fill>
std::optional<R> ReadRecord(const nlohmann::json& j, const char* record, Fill&& fill) {
  if (!j.is_object()) {
    Debuger::Error("{0}: not an object", std::string(record));
    return std::nullopt;
  }
  R r;
  try {
    fill(r);
  } catch (const nlohmann::json::exception& e) {
    Debuger::Error("{0}: {1}", std::string(record), std::string(e.what()));
    return std::nullopt;
  }
  return r;
}

}  // namespace core
