/*
 * Checks UTF-8 and writes JSON string literals. Both jobs rest on SequenceAt, so multi-byte
 * sequences the checker accepts are the ones the writer copies unchanged. The writer appends
 * unbroken stretches in one go and stops only at bytes it must escape or replace.
 */
#include "engine/json_text.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// Bytes copied as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> MakePlain() {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return t;
}
constexpr std::array<bool, 256> kPlain = MakePlain();

// The length of the well-formed UTF-8 sequence that starts at s[i] (a byte of 0x80 or above),
// or 0 when there is none.
size_t SequenceAt(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  // Bytes 0x80 to 0xC1 match no case: continuation bytes cannot start a sequence, and C0 and C1
  // could only begin overlong forms.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3;
  else if (c >= 0xF0 && c <= 0xF4) n = 4;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  const auto c1 = static_cast<unsigned char>(s[i + 1]);
  if (c == 0xE0 && c1 < 0xA0) return 0;   // overlong
  if (c == 0xED && c1 >= 0xA0) return 0;  // surrogate half
  if (c == 0xF0 && c1 < 0x90) return 0;   // overlong
  if (c == 0xF4 && c1 >= 0x90) return 0;  // above U+10FFFF
  return n;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t n = SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  const char* data = s.data();
  // Start of the bytes not yet copied; everything before it is already in `out`. For a"b the quote
  // at 1 flushes a, run becomes 2, and the last append adds b.
  size_t run = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (kPlain[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (const size_t n = SequenceAt(s, i)) {
        i += n;
        continue;
      }
      out.append(data + run, i - run);
      out += "\xEF\xBF\xBD";
      // Skips a single byte, so a truncated E2 82 at the end gives two replacement characters.
      run = ++i;
      continue;
    }
    out.append(data + run, i - run);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    run = ++i;
  }
  out.append(data + run, s.size() - run);
  out += '"';
}

}  // namespace engine
