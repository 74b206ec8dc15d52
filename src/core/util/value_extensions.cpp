#include "core/util/value_extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "core/crypto/primitives.h"
#include "core/util/helper_context.h"
#include "core/util/numeric.h"
#include "core/util/utf16.h"
#include "core/util/vant_helper.h"
#include "engine/log.h"

namespace SF::Core {

std::int32_t StrExt::ToHash(const std::string& text) {
  if (text.empty()) return -1;
  std::uint32_t h = 2166136261u;
  for (char16_t c : core::Utf8ToUtf16(text)) {
    h = (h ^ (c & 0xFF)) * 16777619u;
    h = (h ^ (c >> 8)) * 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

std::int64_t StrExt::ToLong(const std::string& text) { return core::TryParseInt64(text).value_or(0); }

core::DateTime StrExt::ToDateTime(const std::string& text) {
  return core::ParseDateTime(text).value_or(core::MakeDateTime(1, 1, 1));
}

std::optional<std::pair<std::string, std::string>> StrExt::SplitPath(const std::string& text) {
  size_t at = text.rfind('/');
  if (at == std::string::npos || at < 1) {
    engine::Debug::LogError(text + "路径错误!");
    return std::nullopt;
  }
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::string FloatExt::ToPercent(float value, int decimals) {
  float percent = value * 100.0f;
  if (decimals >= 1 && decimals <= 10) return fmt::format("{:.{}f}%", percent, decimals);
  return fmt::format("{:.2f}%", percent);
}

}  // namespace SF::Core

namespace {
// Uniform 32-bit values straight from the strong random source, fetched in one batch per
// text: every character is independent and unpredictable, and a nonce costs one call.
class StrongBits {
 public:
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFu; }
  explicit StrongBits(size_t expected) : words_(expected) {}
  result_type operator()() {
    if (pos_ + 4 > buf_.size()) {
      buf_ = core::crypto::RandomBytes(std::max<size_t>(words_, 4) * 4);
      pos_ = 0;
    }
    result_type v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | buf_[pos_++];
    return v;
  }

 private:
  size_t words_;
  core::Bytes buf_;
  size_t pos_ = 0;
};
}  // namespace

std::string RandomStringBuilder::Build(int length) {
  std::string out;
  StrongBits gen(static_cast<size_t>(std::max(length, 0)) * 2 + 4);
  for (int i = 0; i < length; ++i) {
    int kind = std::uniform_int_distribution<int>(0, 2)(gen);
    if (kind == 0)
      out += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(gen));
    else
      out += static_cast<char>((kind == 1 ? 'a' : 'A') + std::uniform_int_distribution<int>(0, 25)(gen));
  }
  return out;
}

std::string RandomStringBuilder::BuildUniqueId() { return core::HelperContext::deviceId() + "_" + Build(15); }

std::int64_t RandomStringBuilder::BuildNumber(int length) {
  if (length > 19) throw std::invalid_argument("BuildNumber: at most 18 digits fit");
  std::string digits;
  StrongBits gen(static_cast<size_t>(std::max(length, 0)) + 4);
  for (int i = 0; i < length - 1; ++i) {
    digits += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(gen));
  }
  return core::TryParseInt64(digits).value_or(0);
}
