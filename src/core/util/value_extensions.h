#pragma once
// Small extensions on texts, numbers, maps and callbacks, random strings, and the
// countries table row.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/util/date_time.h"

namespace SF::Core {

struct StrExt {
  // -1 for an empty text, else a hash of its UTF-16 units (FNV-1a, the same in every run).
  static std::int32_t ToHash(const std::string& text);
  // 0 when the text does not read as a signed 64-bit decimal number.
  static std::int64_t ToLong(const std::string& text);
  // The default date-time (0001-01-01 00:00) when the text does not read as one.
  static core::DateTime ToDateTime(const std::string& text);
  // The texts before and after the last "/", when it stands at position 1 or later;
  // otherwise the engine's error log gets the text followed by "路径错误!" and none.
  static std::optional<std::pair<std::string, std::string>> SplitPath(const std::string& text);
};

struct FloatExt {
  // value x 100 with 1..10 decimals and "%"; any other count of decimals gives two.
  static std::string ToPercent(float value, int decimals);
};

struct DicExt {
  // The value under the key, or the value type's default (null for pointers).
  template <class Map, class Key>
  static typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }
};

}  // namespace SF::Core

struct DictionaryExtension {
  template <class Map, class Key>
  static typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key) {
    return SF::Core::DicExt::GetValueOrDefault(map, key);
  }
};

struct ActionRewrite {
  // Calls the callback (std::function, engine::Delegate, function pointer) when it is set;
  // otherwise nothing happens and a callback with a result gives the result type's default.
  template <class F, class... A>
  static auto SafeInvoke(const F& f, A&&... args) -> decltype(f(std::forward<A>(args)...)) {
    using R = decltype(f(std::forward<A>(args)...));
    if (!f) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    return f(std::forward<A>(args)...);
  }
};

struct RandomStringBuilder {
  // `length` characters, each a digit, a lower-case or an upper-case letter (class first,
  // then the character, both uniform), from the system's strong random source.
  static std::string Build(int length);
  // The app's device id, "_" and Build(15).
  static std::string BuildUniqueId();
  // (length - 1) random digits read as a number (leading zeros vanish); 0 for a length
  // below 2. Throws std::invalid_argument above 19, where the digits may not fit.
  static std::int64_t BuildNumber(int length);
};

// A row of the countries configuration table.
struct CountryConfig {
  std::int32_t areaCode = 0;
  std::string flagUrl;
  std::int32_t id = 0;
  std::string name;
  std::string shortName;
};
