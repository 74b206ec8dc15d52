#pragma once
// Small rules the account service's answer handlers share.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/world.h"

namespace account {

// Wraps an answer handler so it runs only while the world that owns the manager still exists.
template <class F>
auto Guarded(const WorldObject* owner, F f) {
  return [life = owner->LifeToken(), f = std::move(f)](const std::string& text) {
    if (!life.expired()) f(text);
  };
}

// A millisecond time: an integer, or a text of decimal digits. Anything else is none.
inline std::optional<std::int64_t> Millis(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(s);
  }
  return std::nullopt;
}

}  // namespace account
