#pragma once
// Reading one member of a JSON record into a field, the rule every hand-written from_json of
// the client follows: a missing or null member keeps the field's default; a member of the
// wrong kind throws nlohmann::json::type_error; an integer member whose value the field
// cannot hold (a 64-bit id into a 32-bit field, a negative count into an unsigned one)
// throws nlohmann::json::out_of_range instead of being cut down to a wrong value.
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace core {

template <class T>
void ReadField(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    auto outOfRange = [&] {
      return nlohmann::json::out_of_range::create(406, std::string("member \"") + name + "\" is out of its field's range",
                                                  &*it);
    };
    if (it->is_number_unsigned()) {
      const unsigned long long v = it->get<unsigned long long>();
      if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) throw outOfRange();
      out = static_cast<T>(v);
    } else if (it->is_number_integer()) {
      const long long v = it->get<long long>();
      bool fits;
      if constexpr (std::is_unsigned_v<T>)
        fits = v >= 0 && static_cast<unsigned long long>(v) <= std::numeric_limits<T>::max();
      else
        fits = v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               v <= static_cast<long long>(std::numeric_limits<T>::max());
      if (!fits) throw outOfRange();
      out = static_cast<T>(v);
    } else {
      it->get_to(out);  // a text or other kind throws type_error
    }
  } else {
    it->get_to(out);
  }
}

}  // namespace core
