#include "core/util/vant_helper.h"

#include <fmt/format.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "core/crypto/primitives.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "core/util/numeric.h"
#include "core/util/time_helper.h"
#include "core/util/utf16.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

using core::Utf16ToUtf8;
using core::Utf8ToUtf16;

const std::vector<std::string> VantHelper::specialCharactresArr = {".", "@", "$", "!", "%", "*", "#",
                                                                   "_", "~", "?", "&", "^", " "};

namespace {

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  for (size_t at = s.find(from); at != std::u16string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string WithoutZeroDecimals(std::string s) { return ReplaceAll(ReplaceAll(std::move(s), ".0", ""), ",0", ""); }

// The runtime's default text of a float: the shortest form that reads back, exponent in
// upper case.
std::string DefaultFloatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "∞" : "-∞";
  std::string s = fmt::format("{}", v);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

struct IconvHandle {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  IconvHandle() { cd = ::iconv_open("GB2312", "UTF-8"); }
  ~IconvHandle() {
    if (cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(cd);
  }
};

size_t Utf8SequenceLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  return 1;
}

std::string Salt(const char* name) { return core::Settings::Shared()->Get(name).value_or(std::string()); }

std::string UpperMd5OfGb2312(const std::string& text) {
  std::string gb = VantHelper::ToGb2312(text);
  auto d = core::crypto::Md5(gb);
  return core::crypto::HexText(d.data(), d.size(), true);
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsCommonCjk(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
bool IsEmojiLead(char16_t c) { return c >= 0xD83C && c <= 0xD83E; }
bool IsBlank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x3000; }

std::vector<std::u16string> SplitAtBlanks(const std::u16string& s) {
  std::vector<std::u16string> words;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == u' ') {
      words.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

int Width(std::u16string_view s) {
  int n = 0;
  for (char16_t c : s) n += VantHelper::UnitWidth(c);
  return n;
}

std::u16string AutoNewLineUnits(std::u16string text, int width) {
  std::vector<std::u16string> words = SplitAtBlanks(text);
  if (words.size() == 1) {
    std::u16string out;
    int sum = 0, k = 1;
    for (char16_t c : text) {
      sum += VantHelper::UnitWidth(c);
      out += c;
      if (!IsEmojiLead(c) && sum >= width * k) {
        out += u'\n';
        ++k;
      }
    }
    return out;
  }
  size_t p = 0;
  int sum = 0, k = 1;
  for (const auto& word : words) {
    int w = Width(word);
    sum += w + 1;
    if (sum <= width * k) {
      p += word.size() + 1;
    } else if (sum - width * k > 1) {
      if (p > 0) {
        text.insert(p, 1, u'\n');
        ++p;
      }
      if (w > width && !word.empty()) {
        std::u16string wrapped = AutoNewLineUnits(word, width);
        ReplaceAll(text, word, wrapped);
        p += wrapped.size() - word.size();
      }
      p += word.size() + 1;
      ++k;
    } else {
      // Only the blank after the word overflows: break after it, unless the text ends there.
      if (p + word.size() + 1 < text.size()) {
        text.insert(p + word.size() + 1, 1, u'\n');
        p += word.size() + 2;
      }
      ++k;
    }
  }
  return text;
}

// A cut through a surrogate pair leaves its high half last; drop it (a cut emoji).
std::u16string DropCutSurrogate(std::u16string s) {
  if (!s.empty() && core::IsHighSurrogate(s.back())) s.pop_back();
  return s;
}

std::u16string TrimEnd(std::u16string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

std::u16string Blanks(double count) { return std::u16string(static_cast<size_t>(std::max(0, engine::Mathf::TruncateToInt(count))), u' '); }

}  // namespace

int VantHelper::UnitWidth(char16_t c) {
  if (c < 0x80) return 1;
  if (core::IsLowSurrogate(c) || IsEmojiLead(c)) return 1;
  if ((c >= 0x2600 && c <= 0x27FF) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
      (c >= 0x08A0 && c <= 0x08FF))
    return 1;
  return 2;
}

AppRegion VantHelper::RegionOfCountry(const std::string& code) {
  return code == "IND" ? AppRegion::India : AppRegion::Indonesia;
}

AppRegion VantHelper::RegionOfCurrency(const std::string& code) {
  return code == "INR" ? AppRegion::India : AppRegion::Indonesia;  // "IDR" and anything else
}

void VantHelper::SetAppRegion(const std::string& code) { core::HelperContext::setAppRegion(RegionOfCountry(code)); }

void VantHelper::SetAppRegionByISOCurrentCode(const std::string& code) {
  core::HelperContext::setAppRegion(RegionOfCurrency(code));
}

VantHelper::DeviceRegion VantHelper::CurrentDeviceRegion() {
  DeviceRegion r;
  locale_t loc = ::newlocale(LC_ADDRESS_MASK | LC_MONETARY_MASK | LC_MEASUREMENT_MASK, "", static_cast<locale_t>(0));
  if (!loc) return r;  // the environment names no installed locale: nothing is known
  auto text = [&](nl_item item) {
    const char* v = ::nl_langinfo_l(item, loc);
    return std::string(v ? v : "");
  };
  r.name = text(_NL_ADDRESS_COUNTRY_NAME);
  r.nativeName = r.name;
  r.displayName = r.name;
  r.twoLetterISO = text(_NL_ADDRESS_COUNTRY_AB2);
  r.threeLetterISO = text(_NL_ADDRESS_COUNTRY_AB3);
  r.currencySymbol = text(CURRENCY_SYMBOL);
  r.currencyIsoCode = text(INT_CURR_SYMBOL);
  while (!r.currencyIsoCode.empty() && r.currencyIsoCode.back() == ' ') r.currencyIsoCode.pop_back();
  r.geoId = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_ADDRESS_COUNTRY_NUM, loc)));
  const char* measurement = ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc);
  r.isMetric = !measurement || measurement[0] != 2;
  ::freelocale(loc);
  return r;
}

void VantHelper::CacluAppRegion() {
  DeviceRegion d = CurrentDeviceRegion();
  engine::Debug::Log("Region: Name=" + d.name + " NativeName=" + d.nativeName + " CurrencySymbol=" + d.currencySymbol +
                     " ISOCurrencySymbol=" + d.currencyIsoCode + " DisplayName=" + d.displayName +
                     " ThreeLetterISORegionName=" + d.threeLetterISO + " TwoLetterISORegionName=" + d.twoLetterISO +
                     " GeoId=" + std::to_string(d.geoId) + " IsMetric=" + (d.isMetric ? "True" : "False"));
  AppRegion region = RegionOfCountry(d.threeLetterISO);
  core::HelperContext::setAppRegion(region);
  std::string saved = engine::PlayerPrefs::GetString(kISOCodeKey, "");
  if (!saved.empty()) {
    region = RegionOfCurrency(saved);
    core::HelperContext::setAppRegion(region);
  }
  core::HelperContext::webViewRegion(region);
}

void VantHelper::OnStoreCurrencyCode(const std::string& code) {
  AppRegion region = RegionOfCurrency(code);
  core::HelperContext::setAppRegion(region);
  if (!code.empty()) engine::PlayerPrefs::SetString(kISOCodeKey, code);
  core::HelperContext::webViewRegion(region);
}

std::string VantHelper::ToGb2312(const std::string& text) {
  thread_local IconvHandle handle;
  if (handle.cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("GB2312 conversion is not available");
  ::iconv(handle.cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(text.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = ::iconv(handle.cd, &in, &inLeft, &dst, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {  // cannot happen with two bytes per input byte, but stay safe
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // A character GB2312 lacks, or bytes that are not UTF-8: one "?" and go on.
    size_t skip = std::min(inLeft, Utf8SequenceLength(static_cast<unsigned char>(*in)));
    in += skip;
    inLeft -= skip;
    if (outLeft == 0) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
    }
    *dst++ = '?';
    --outLeft;
    ::iconv(handle.cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

std::string VantHelper::MD5Encrypt(const std::string& text) {
  std::string gb = ToGb2312(text);
  auto d = core::crypto::Md5(gb);
  return core::crypto::HexText(d.data(), d.size(), false);
}

std::string VantHelper::ToLowerMd5(const std::string& text) {
  auto d = core::crypto::Md5(text);
  return core::crypto::HexText(d.data(), d.size(), false);
}

std::string VantHelper::ToMD516(const std::string& text) {
  auto d = core::crypto::Md5(text);
  return core::crypto::HexText(d.data() + 4, 8, true);
}

std::string VantHelper::GetSign(const std::vector<std::string>& values, const std::string& time) {
  std::string salt = Salt("NetConfig.HallSignSalt");
  if (salt.empty()) return std::string();  // reported by the settings loader
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += '+';
    s += values[i];
  }
  s += "+" + core::HelperContext::accountToken() + "+" + time + "+" + salt;
  return UpperMd5OfGb2312(s);
}

std::string VantHelper::GetSign(const std::string& timeSpan) {
  std::string salt = Salt("NetConfig.BasicSignSalt");
  if (salt.empty()) return std::string();
  return UpperMd5OfGb2312(core::HelperContext::accountToken() + "|" + timeSpan + "|" + salt);
}

nlohmann::ordered_json VantHelper::GetBasicJsonData() {
  std::string timeSpan = TimeHelper::GetUtcTimestampString(false);
  nlohmann::ordered_json j;
  j["token"] = core::HelperContext::accountToken();
  j["timeSpan"] = timeSpan;
  j["sign"] = GetSign(timeSpan);
  j["plateType"] = 1;
  j["version"] = core::HelperContext::appVersion();
  return j;
}

namespace {
// The value in the largest of K, M, B, T (up to `topUnit`, 0 = K) that it reaches, with one
// decimal cut (not rounded) and a ".0" dropped; empty below 10,000.
std::string ShortAmount(std::int64_t v, int topUnit) {
  struct Unit {
    std::int64_t min, tenth;
    char name;
  };
  static constexpr Unit kUnits[] = {{10'000, 100, 'K'},
                                    {1'000'000, 100'000, 'M'},
                                    {1'000'000'000, 100'000'000, 'B'},
                                    {1'000'000'000'000, 100'000'000'000, 'T'}};
  for (int i = topUnit; i >= 0; --i) {
    const Unit& u = kUnits[i];
    if (v >= u.min)
      return WithoutZeroDecimals(fmt::format("{:.1f}{}", static_cast<double>(v / u.tenth) / 10, u.name));
  }
  return {};
}
}  // namespace

std::string VantHelper::OptimizeMoney(std::int64_t amount) {
  std::string s = ShortAmount(amount, 3);
  return s.empty() ? std::to_string(std::max<std::int64_t>(amount, 0)) : s;
}

std::string VantHelper::OptimizeBest(std::int64_t score) {
  std::string s = ShortAmount(score, 2);
  return s.empty() ? std::to_string(score) : s;
}

std::string VantHelper::OptimizeGoodsMoney(float amount) {
  float value;
  const char* suffix;
  if (amount >= 10'000.0f && amount < 1'000'000.0f) {
    value = amount / 1'000.0f, suffix = "K";
  } else if (amount >= 1'000'000.0f && amount < 1'000'000'000.0f) {
    value = amount / 1'000'000.0f, suffix = "M";
  } else if (amount >= 1'000'000'000.0f) {
    value = amount / 1'000'000'000.0f, suffix = "B";
  } else {
    return DefaultFloatText(amount);
  }
  std::string two = fmt::format("{:.2f}", value);
  if (two.back() == '0') return WithoutZeroDecimals(fmt::format("{:.1f}", value) + suffix);
  return two + suffix;
}

std::string VantHelper::CorrectCount(std::int64_t count) { return count < 2 ? std::string() : std::to_string(count); }

int VantHelper::GetStrLength(const std::string& text) { return Width(Utf8ToUtf16(text)); }

std::string VantHelper::AutoNewLine(const std::string& text, int width) {
  return Utf16ToUtf8(AutoNewLineUnits(Utf8ToUtf16(text), width));
}

std::string VantHelper::HandleTextMiddleShow(const std::string& text8, int lineLength, int padCount, float factor) {
  std::u16string text = Utf8ToUtf16(text8);
  if (lineLength >= static_cast<int>(text.size()) || text.find(u' ') == std::u16string::npos)
    return Utf16ToUtf8(TrimEnd(text) + Blanks(padCount));
  std::vector<std::u16string> words = SplitAtBlanks(text);
  std::u16string result, line;
  int j = 1;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::u16string& word = words[i];
    bool last = i + 1 == words.size();
    line += word;
    if (static_cast<int>(line.size()) < lineLength) {
      if (!last) {
        line += u' ';
      } else {
        result += line + Blanks(static_cast<double>(padCount) * j * factor);
      }
      continue;
    }
    bool takenBack = line.size() > word.size();
    if (takenBack) line.resize(line.size() - word.size());
    result += TrimEnd(line) + (j == 1 ? Blanks(padCount) : Blanks(static_cast<double>(padCount) * j * factor));
    if (!last || takenBack) result += u'\n';
    line.clear();
    ++j;
    if (takenBack) --i;  // the word starts the next line
  }
  return Utf16ToUtf8(result);
}

std::string VantHelper::OptimizeName(const std::string& name, int maxWidth, int, bool removeEscapes) {
  return OptimizeNameChild(name, maxWidth, 0, 0, removeEscapes);
}

std::string VantHelper::OptimizeNameChild(const std::string& name, int maxWidth, int, int, bool removeEscapes) {
  if (name.empty()) {
    engine::Debug::LogError("Name is Null *** Plase Check!!!!!!!!!!!!!!!!!!!!!!!");
    return std::string();
  }
  try {
    std::u16string n = Utf8ToUtf16(name);
    if (removeEscapes) {
      if (n.find(u"\\r\\n") != std::u16string::npos)
        ReplaceAll(n, u"\\r\\n", u"");
      else if (n.find(u"\\r") != std::u16string::npos)
        ReplaceAll(n, u"\\r", u"");
      else
        ReplaceAll(n, u"\\n", u"");
    }
    int count = 0;
    for (size_t i = 0; i < n.size(); ++i) {
      count += IsCommonCjk(n[i]) ? 2 : 1;
      if (count > maxWidth) {
        std::string cut = Utf16ToUtf8(DropCutSurrogate(n.substr(0, i + 1)));
        if (static_cast<int>(n.size()) > maxWidth) cut += "...";
        return cut;
      }
    }
    return Utf16ToUtf8(n);
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string VantHelper::OptimizeTxt(const std::string& text, int maxLength) {
  std::u16string u = Utf8ToUtf16(text);
  size_t max = static_cast<size_t>(std::max(maxLength, 0));
  if (u.size() <= max) return text;
  return Utf16ToUtf8(DropCutSurrogate(u.substr(0, max))) + "...";
}

std::string VantHelper::FilterTailEmoji(const std::string& text) {
  // UTF-8 cannot end in half a surrogate pair; the unit-wise cuts above drop such halves.
  return Utf16ToUtf8(DropCutSurrogate(Utf8ToUtf16(text)));
}

bool VantHelper::isHighSurrogate(char16_t unit) { return unit >= MIN_HIGH_SURROGATE && unit <= MAX_HIGH_SURROGATE; }

std::string VantHelper::OptimizePhone(const std::string& phone) {
  return !phone.empty() && phone[0] == '0' ? phone.substr(1) : phone;
}

std::string VantHelper::OptimizeTemplateName(const std::string& name) { return ReplaceAll(name, "(Clone)", ""); }

std::string VantHelper::OptimizeFileUrlToName(const std::string& url) {
  size_t at = url.rfind('/');
  return at == std::string::npos ? url : url.substr(at + 1);
}

std::string VantHelper::ToUnicodeString(const std::string& text) {
  std::string out;
  for (char16_t c : Utf8ToUtf16(text)) out += fmt::format("\\u{:x}", static_cast<unsigned>(c));
  return out;
}

std::string VantHelper::EncodingBinary(const std::string& text) {
  std::string out;
  for (char16_t c : Utf8ToUtf16(text)) {
    for (unsigned byte : {static_cast<unsigned>(c & 0xFF), static_cast<unsigned>(c >> 8)})
      for (int bit = 7; bit >= 0; --bit) out += (byte >> bit) & 1 ? '1' : '0';
  }
  return out;
}

std::string VantHelper::DecodingBinary(const std::string& bits) {
  auto binary = [](char c) { return c == '0' || c == '1'; };
  // The first run of at least eight binary digits, taken in whole groups of eight.
  size_t start = 0;
  while (start < bits.size()) {
    if (!binary(bits[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < bits.size() && binary(bits[end])) ++end;
    if (end - start >= 8) break;
    start = end;
  }
  if (start >= bits.size()) return std::string();
  std::vector<std::uint8_t> bytes;
  for (size_t i = start; i + 8 <= bits.size() && std::all_of(bits.begin() + i, bits.begin() + i + 8, binary); i += 8) {
    std::uint8_t b = 0;
    for (size_t k = 0; k < 8; ++k) b = static_cast<std::uint8_t>((b << 1) | (bits[i + k] - '0'));
    bytes.push_back(b);
  }
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  if (bytes.size() % 2) units += u'\uFFFD';  // a byte short of a whole unit
  return Utf16ToUtf8(units);
}

bool VantHelper::VerifyPhoneisVaild(const std::string& phone) { return core::Utf16Length(phone) >= 5; }

bool VantHelper::VerifyPassisVaild(const std::string& password) {
  std::u16string u = Utf8ToUtf16(password);
  return u.size() > 5 && std::any_of(u.begin(), u.end(), IsAsciiDigit) && std::any_of(u.begin(), u.end(), IsAsciiLetter);
}

bool VantHelper::isNumberOrAZ(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); });
}

bool VantHelper::isChinese(const std::string& text) {
  std::u16string u = Utf8ToUtf16(text);
  return std::any_of(u.begin(), u.end(), [](char16_t c) { return c >= 0x4E00 && c <= 0x9FBB; });
}

bool VantHelper::isSpecialCharacters(const std::string& text) {
  std::u16string u = Utf8ToUtf16(text);
  bool plain = !u.empty() && std::all_of(u.begin(), u.end(), [](char16_t c) {
    return IsCommonCjk(c) || IsAsciiLetter(c) || IsAsciiDigit(c);
  });
  if (plain) return false;
  engine::Debug::Log("文本框内包含非法字符!");
  return true;
}

bool VantHelper::IsDesignatedSpecialCharacters(const std::string& text) {
  std::u16string u = Utf8ToUtf16(text);
  if (std::all_of(u.begin(), u.end(), IsBlank)) return false;  // empty or blank
  return std::find(specialCharactresArr.begin(), specialCharactresArr.end(), text) != specialCharactresArr.end();
}

bool VantHelper::IsHandset(const std::string& text) {
  static const std::regex pattern("^[1]+[3,5,6,7,8,9]+[0-9]{9}");
  return std::regex_search(text, pattern);
}

std::vector<std::uint8_t> VantHelper::NewGuidBytes() {
  core::Bytes b = core::crypto::RandomBytes(16);
  b[7] = static_cast<std::uint8_t>((b[7] & 0x0F) | 0x40);  // version 4 (high byte of the third field)
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return b;
}

std::int64_t VantHelper::GenerateIntID() {
  auto g = NewGuidBytes();
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | g[static_cast<size_t>(i)];
  return static_cast<std::int64_t>(v);
}

std::string VantHelper::GenerateStringID() {
  std::int64_t product = 1;
  for (std::uint8_t b : NewGuidBytes()) product = core::WrapMul(product, static_cast<std::int64_t>(b) + 1);
  // Local now in 100-ns ticks since 0001-01-01.
  constexpr std::int64_t kTicksTo1970 = 621'355'968'000'000'000;
  std::int64_t nowTicks = core::WrapAdd((TimeHelper::LocalNow() - core::MakeDateTime(1970, 1, 1)).count(), kTicksTo1970);
  return fmt::format("{:x}", static_cast<std::uint64_t>(core::WrapSub(product, nowTicks)));
}

float VantHelper::calculateAngle(engine::Vector3 a, engine::Vector3 b) {
  if (a.y == b.y) return a.x < b.x ? 90.0f : -90.0f;
  if (a.x == b.x) return a.y < b.y ? 0.0f : -180.0f;
  float distance = engine::Vector2::Distance(engine::Vector2(a.x, a.y), engine::Vector2(b.x, b.y));
  float c = std::acos(std::fabs(a.y - b.y) / distance) * 180.0f / 3.14f;
  if (a.y > b.y) return a.x < b.x ? 90.0f + std::fabs(90.0f - c) : 180.0f + c;
  return a.x < b.x ? c : -c;
}

std::vector<engine::Vector3> VantHelper::GetBeizrList(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                      int count) {
  std::vector<engine::Vector3> points;
  if (count <= 0) return points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(count);
    float u = 1.0f - t;
    points.push_back(u * u * p0 + 2.0f * t * u * p1 + t * t * p2);
  }
  return points;
}

void VantHelper::Start() {
  core::HelperContext::showHotFixWindow();
  core::HelperContext::adoptAnalytics(transform());
}

engine::GameObject* VantHelper::FindTheChildNode(const engine::GameObject* object, std::string_view name) {
  if (!engine::Object::IsAlive(object)) return nullptr;
  const engine::Transform* t = object->transform();
  if (engine::Transform* direct = t->Find(name)) return direct->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = FindTheChildNode(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

void VantHelper::AddChildNodeToParentNode(engine::Transform* parent, engine::Transform* child) {
  if (!engine::Object::IsAlive(child)) return;
  child->SetParent(parent, false);
  child->SetLocalPosition(engine::Vector3::zero());
  child->SetLocalRotation(engine::Quaternion::identity());
  child->SetLocalScale(engine::Vector3::one());
}

std::string VantHelper::GetNetStates() {
  switch (engine::Application::internetReachability) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "4G";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wifi";
    default: return std::string();
  }
}

engine::Vector2 VantHelper::ScaleRawImageWithSize(const std::shared_ptr<engine::Texture2D>& texture, float size) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    engine::Debug::LogError("ScaleRawImageWithSize: no texture");
    return engine::Vector2::zero();
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float factor = w >= h ? size / w : size / h;
  engine::Vector2 result(w * factor, h * factor);
  engine::Debug::Log(fmt::format("ScaleRawImageWithSize texture {}x{} size {} -> {}x{}", texture->width(),
                                 texture->height(), size, result.x, result.y));
  return result;
}

engine::Vector2 VantHelper::ScaleRawImageWithSize(engine::RawImage* image, float size) {
  if (!engine::Object::IsAlive(image)) {
    engine::Debug::LogError("ScaleRawImageWithSize: no raw image");
    return engine::Vector2::zero();
  }
  const std::shared_ptr<engine::Texture2D> texture = image->mainTexture();
  engine::Vector2 result = ScaleRawImageWithSize(texture, size);
  // Without a texture there is no size to take (the error is logged): the image keeps its own.
  if (texture && texture->width() > 0 && texture->height() > 0) image->rectTransform()->SetSizeDelta(result);
  return result;
}

engine::Vector2 VantHelper::ScreenPosToUGUIAnChorPos(const engine::GameObject* window) {
  if (!engine::Object::IsAlive(window) || !window->rectTransform()) return engine::Vector2::zero();
  // The window manager sets every window canvas's camera to the UI camera, so the camera the
  // window's canvas is seen through is the UI camera (none for an overlay window).
  const engine::Canvas* canvas = engine::Canvas::CanvasOf(window);
  const engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
  const engine::Vector3 pointer = engine::Input::mousePosition;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(window->rectTransform(),
                                                                        {pointer.x, pointer.y}, camera, local))
    return engine::Vector2::zero();
  return local;
}

float VantHelper::ResizeCountry(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite || sprite->rect().height <= 0) return 1.0f;
  return countryHeight / sprite->rect().height;
}
