#pragma once
// Small rules the account service's answer handlers share.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/util/json_fields.h"
#include "core/world.h"

namespace account {

// Wraps an answer handler so it runs only while the world that owns the manager still exists.
template <class F>
auto Guarded(const WorldObject* owner, F f) {
  return [life = owner->LifeToken(), f = std::move(f)](const std::string& text) {
    if (!life.expired()) f(text);
  };
}

// The times a server may send: from 1970 to the end of year 9999 (UTC), so any of them can be
// turned into a date.
inline constexpr core::NumberRange<std::int64_t> kMillisRange{0, 253'402'300'799'999};

// A millisecond time: an integer, or a text of decimal digits, within kMillisRange. Anything
// else is none (out of the range with a warning).
inline std::optional<std::int64_t> Millis(const nlohmann::json& j, const char* key) {
  return core::ReadNumber<std::int64_t>(j, key, kMillisRange, core::NumberText::Accepted);
}

}  // namespace account
