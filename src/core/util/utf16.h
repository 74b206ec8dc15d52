#pragma once
// Texts are UTF-8 everywhere; where the game counts, cuts or indexes "characters" it means
// UTF-16 code units, so those helpers convert through here. Invalid UTF-8 and lone
// surrogates become U+FFFD, as the runtime's UTF-8 encoder does.
#include <string>
#include <string_view>

namespace core {

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// The length in UTF-16 code units.
size_t Utf16Length(std::string_view s);

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Appends the UTF-8 form of one code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace core
