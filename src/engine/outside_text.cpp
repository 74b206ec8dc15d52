/*
 * Screens text before it reaches the JSON parser and makes text fit for a log line. Both parse
 * functions go through one template, which runs the size and depth scan first, reports its result
 * and calls nlohmann's parser only when the scan passes. No state is kept between calls.
 */
#include "engine/outside_text.h"

#include "engine/log.h"

namespace engine {

// One pass that follows only strings and bracket depth; whether the brackets match in kind is left
// to the parser.
JsonRefusal CheckJsonLimits(std::string_view text) {
  if (text.size() > kMaxJsonBytes) return JsonRefusal::TooLarge;
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // Depth 64 still passes; the 65th open bracket is refused.
        if (++depth > kMaxJsonDepth) return JsonRefusal::TooDeep;
        break;
      case ']':
      case '}':
        // Held at zero so that stray closing brackets cannot offset later opening ones.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return JsonRefusal::None;
}

std::string DescribeRefusal(JsonRefusal refusal, std::size_t textBytes) {
  switch (refusal) {
    case JsonRefusal::TooLarge:
      return std::to_string(textBytes) + " bytes, more than " + std::to_string(kMaxJsonBytes);
    case JsonRefusal::TooDeep: return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    case JsonRefusal::None: break;
  }
  return "within the limits";
}

namespace {

template <class Json>
Json Parse(std::string_view text, std::string_view what, JsonRefusal* refusal) {
  const JsonRefusal r = CheckJsonLimits(text);
  // None is stored too, so a discarded result with None means the text was not JSON.
  if (refusal) *refusal = r;
  if (r != JsonRefusal::None) {
    Debug::LogWarning("JSON text refused (" + LogText(what, 512) + "): " + DescribeRefusal(r, text.size()));
    return Json(Json::value_t::discarded);
  }
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace

nlohmann::json ParseOutsideJson(std::string_view text, std::string_view what, JsonRefusal* refusal) {
  return Parse<nlohmann::json>(text, what, refusal);
}

nlohmann::ordered_json ParseOutsideOrderedJson(std::string_view text, std::string_view what, JsonRefusal* refusal) {
  return Parse<nlohmann::ordered_json>(text, what, refusal);
}

std::string LogText(std::string_view text, std::size_t limit) {
  std::size_t cut = text.size();
  if (cut > limit) {
    // Example: two letters and a 3-byte character with limit 4. The bytes at 4 and 3 are
    // continuation bytes, so cut ends at 2.
    cut = limit;
    // Back to the start of a UTF-8 sequence, so the cut leaves no half character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out;
  out.reserve(cut + 32);
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < cut; ++i) {
    // Unsigned, or bytes from 0x80 up could compare below 0x20 and be escaped.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
