#include "core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

// A number as decimal digits: sign, integer digits (no leading zeros, "0" for zero) and
// fraction digits.
struct Decimal {
  bool negative = false;
  std::string integer = "0";
  std::string fraction;
};

std::string StripLeadingZeros(std::string s) {
  size_t i = 0;
  while (i + 1 < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

// Rounds `d` to `decimals` fraction digits, halves away from zero.
void RoundTo(Decimal& d, size_t decimals) {
  if (d.fraction.size() <= decimals) {
    d.fraction.append(decimals - d.fraction.size(), '0');
    return;
  }
  bool up = d.fraction[decimals] >= '5';
  d.fraction.resize(decimals);
  if (!up) return;
  std::string digits = d.integer + d.fraction;
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      break;
    }
  }
  if (i < 0) digits.insert(digits.begin(), '1');
  d.integer = StripLeadingZeros(digits.substr(0, digits.size() - decimals));
  d.fraction = digits.substr(digits.size() - decimals);
}

bool IsZero(const Decimal& d) {
  return d.integer == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

// Enough digits of a double to round correctly at `decimals` (exact ties stay visible as a 5
// followed by zeros).
Decimal FromDouble(double v, size_t decimals) {
  Decimal d;
  d.negative = std::signbit(v);
  double a = std::fabs(v);
  int prec = static_cast<int>(decimals) + 25;
  std::string buf(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", prec, a)) + 1, '\0');
  std::snprintf(buf.data(), buf.size(), "%.*f", prec, a);
  buf.pop_back();
  auto dot = buf.find('.');
  d.integer = StripLeadingZeros(buf.substr(0, dot));
  d.fraction = dot == std::string::npos ? std::string() : buf.substr(dot + 1);
  return d;
}

Decimal FromInt(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  uint64_t a = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.integer = std::to_string(a);
  return d;
}

Decimal FromUInt(uint64_t v) {
  Decimal d;
  d.integer = std::to_string(v);
  return d;
}

bool IsNumber(const FormatArg& a) {
  using K = FormatArg::Kind;
  return a.kind() == K::Int || a.kind() == K::UInt || a.kind() == K::Float || a.kind() == K::Double;
}
bool IsFloating(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

Decimal ToDecimal(const FormatArg& a, size_t decimals) {
  switch (a.kind()) {
    case FormatArg::Kind::Int: return FromInt(a.intValue());
    case FormatArg::Kind::UInt: return FromUInt(a.uintValue());
    default: return FromDouble(a.doubleValue(), decimals);
  }
}

std::string Group(const std::string& integer) {
  std::string out;
  size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    out += integer[i];
    size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string Fixed(Decimal d, size_t decimals, bool grouping) {
  RoundTo(d, decimals);
  std::string s;
  if (d.negative && !IsZero(d)) s += '-';
  s += grouping ? Group(d.integer) : d.integer;
  if (decimals > 0) s += '.' + d.fraction;
  return s;
}

// The shortest digits that read back as the same value, laid out like the runtime's default:
// plain up to 15 integer digits (7 for single precision) and down to 1e-4, else "E+XX".
std::string ShortestText(double v, bool single) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // a zero result never shows a sign
  char buf[64];
  auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
                  : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, r.ptr);
  bool neg = sci[0] == '-';
  if (neg) sci.erase(0, 1);
  auto e = sci.find('e');
  int exp = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  std::string out = neg ? "-" : "";
  int limit = single ? 7 : 15;
  if (exp >= limit || exp < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += '.' + digits.substr(1);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return out + eb;
  }
  if (exp < 0) return out + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  size_t intLen = static_cast<size_t>(exp) + 1;
  if (digits.size() <= intLen) return out + digits + std::string(intLen - digits.size(), '0');
  return out + digits.substr(0, intLen) + '.' + digits.substr(intLen);
}

std::string DefaultText(const FormatArg& a) {
  using K = FormatArg::Kind;
  switch (a.kind()) {
    case K::Null: return {};
    case K::Bool: return a.intValue() ? "True" : "False";
    case K::Char: return std::string(1, static_cast<char>(a.intValue()));
    case K::Int: return std::to_string(a.intValue());
    case K::UInt: return std::to_string(a.uintValue());
    case K::Float: return ShortestText(a.doubleValue(), true);
    case K::Double: return ShortestText(a.doubleValue(), false);
    case K::Text: return std::string(a.text());
  }
  return {};
}

std::string Scientific(double v, int precision, bool upper, int expDigits) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*e", precision, v);
  std::string s(buf);
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  int exp = std::atoi(s.c_str() + e + 1);
  char eb[16];
  std::snprintf(eb, sizeof eb, "%c%c%0*d", upper ? 'E' : 'e', exp < 0 ? '-' : '+', expDigits, std::abs(exp));
  return s.substr(0, e) + eb;
}

// Custom numeric pattern: 0 and # placeholders, '.', ',' grouping, '%', quoted literals.
std::string Custom(const FormatArg& a, std::string_view pattern) {
  std::string prefix, suffix;
  size_t intZeros = 0, fracZeros = 0, fracMax = 0;
  bool seenDigit = false, seenDot = false, grouping = false, percent = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\'' || c == '"') {
      size_t end = pattern.find(c, i + 1);
      std::string_view lit = pattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      (seenDigit ? suffix : prefix) += lit;
      if (end == std::string_view::npos) break;
      i = end;
      continue;
    }
    if (c == '\\' && i + 1 < pattern.size()) {
      (seenDigit ? suffix : prefix) += pattern[++i];
      continue;
    }
    if (c == '0' || c == '#') {
      seenDigit = true;
      if (seenDot) {
        ++fracMax;
        if (c == '0') fracZeros = fracMax;
      } else if (c == '0') {
        ++intZeros;
      }
      continue;
    }
    if (c == '.' && !seenDot) {
      seenDot = true;
      seenDigit = true;
      continue;
    }
    if (c == ',' && !seenDot && seenDigit) {
      grouping = true;
      continue;
    }
    if (c == '%') percent = true;
    (seenDigit ? suffix : prefix) += c;
  }
  Decimal d;
  if (IsFloating(a)) {
    double v = a.doubleValue() * (percent ? 100.0 : 1.0);
    d = FromDouble(v, fracMax);
  } else {
    d = ToDecimal(a, fracMax);
    if (percent) d.integer = StripLeadingZeros(d.integer + "00");
  }
  RoundTo(d, fracMax);
  while (d.fraction.size() > fracZeros && d.fraction.back() == '0') d.fraction.pop_back();
  std::string integer = d.integer;
  if (integer == "0" && intZeros == 0) integer.clear();
  if (integer.size() < intZeros) integer.insert(0, intZeros - integer.size(), '0');
  if (grouping) integer = Group(integer);
  std::string body = integer;
  if (!d.fraction.empty()) body += '.' + d.fraction;
  bool zero = IsZero(d);
  return (d.negative && !zero ? "-" : "") + prefix + body + suffix;
}

}  // namespace

std::string FormatValue(const FormatArg& a, std::string_view f) {
  if (f.empty() || !IsNumber(a)) return DefaultText(a);
  char spec = f[0];
  bool standard = ((spec >= 'A' && spec <= 'Z') || (spec >= 'a' && spec <= 'z')) && f.size() <= 3;
  int precision = -1;
  if (standard && f.size() > 1) {
    int p = 0;
    for (char c : f.substr(1)) {
      if (c < '0' || c > '9') {
        standard = false;
        break;
      }
      p = p * 10 + (c - '0');
    }
    precision = p;
  }
  if (!standard) return Custom(a, f);
  bool floating = IsFloating(a);
  switch (spec) {
    case 'D':
    case 'd': {
      if (floating) return DefaultText(a);
      Decimal d = ToDecimal(a, 0);
      std::string digits = d.integer;
      if (precision > 0 && digits.size() < static_cast<size_t>(precision))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      return (d.negative ? "-" : "") + digits;
    }
    case 'X':
    case 'x': {
      if (floating) return DefaultText(a);
      uint64_t u = a.kind() == FormatArg::Kind::Int ? static_cast<uint64_t>(a.intValue()) : a.uintValue();
      if (a.bytes() < 8) u &= (uint64_t{1} << (8 * a.bytes())) - 1;
      char buf[32];
      std::snprintf(buf, sizeof buf, spec == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(u));
      std::string s(buf);
      if (precision > 0 && s.size() < static_cast<size_t>(precision))
        s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
      return s;
    }
    case 'N':
    case 'n': {
      size_t dec = precision < 0 ? 2 : static_cast<size_t>(precision);
      return Fixed(ToDecimal(a, dec), dec, true);
    }
    case 'F':
    case 'f': {
      size_t dec = precision < 0 ? 2 : static_cast<size_t>(precision);
      return Fixed(ToDecimal(a, dec), dec, false);
    }
    case 'P':
    case 'p': {
      size_t dec = precision < 0 ? 2 : static_cast<size_t>(precision);
      Decimal d;
      if (floating) {
        d = FromDouble(a.doubleValue() * 100.0, dec);
      } else {
        d = ToDecimal(a, dec);
        d.integer = StripLeadingZeros(d.integer + "00");
      }
      return Fixed(d, dec, true) + " %";
    }
    case 'E':
    case 'e': {
      double v = floating ? a.doubleValue()
                          : (a.kind() == FormatArg::Kind::Int ? static_cast<double>(a.intValue())
                                                               : static_cast<double>(a.uintValue()));
      return Scientific(v, precision < 0 ? 6 : precision, spec == 'E', 3);
    }
    case 'G':
    case 'g': {
      if (precision <= 0 || !floating) return DefaultText(a);
      char buf[512];
      std::snprintf(buf, sizeof buf, "%.*G", precision, a.doubleValue());
      std::string s(buf);
      auto e = s.find('E');
      if (e != std::string::npos) {
        int exp = std::atoi(s.c_str() + e + 1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "%c%c%02d", spec == 'G' ? 'E' : 'e', exp < 0 ? '-' : '+', std::abs(exp));
        s = s.substr(0, e) + eb;
      }
      return s;
    }
    default: return Custom(a, f);
  }
}

bool TryFormatTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args) {
  const size_t start = out.size();
  auto fail = [&] {
    out.resize(start);
    return false;
  };
  out.reserve(start + fmt.size() + 16 * args.size());
  size_t i = 0;
  const size_t n = fmt.size();
  while (i < n) {
    char c = fmt[i];
    if (c == '}') {
      if (i + 1 < n && fmt[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail();
    }
    if (c != '{') {
      size_t next = fmt.find_first_of("{}", i);
      if (next == std::string_view::npos) next = n;
      out.append(fmt.substr(i, next - i));
      i = next;
      continue;
    }
    if (i + 1 < n && fmt[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    size_t index = 0;
    bool any = false;
    while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
      index = index * 10 + static_cast<size_t>(fmt[i] - '0');
      any = true;
      if (index > 1000000) return fail();
      ++i;
    }
    if (!any) return fail();
    while (i < n && fmt[i] == ' ') ++i;
    long align = 0;
    if (i < n && fmt[i] == ',') {
      ++i;
      while (i < n && fmt[i] == ' ') ++i;
      bool neg = false;
      if (i < n && fmt[i] == '-') {
        neg = true;
        ++i;
      }
      bool digits = false;
      while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
        align = align * 10 + (fmt[i] - '0');
        digits = true;
        if (align > 100000) return fail();
        ++i;
      }
      if (!digits) return fail();
      if (neg) align = -align;
      while (i < n && fmt[i] == ' ') ++i;
    }
    std::string spec;
    if (i < n && fmt[i] == ':') {
      ++i;
      while (i < n) {
        if (fmt[i] == '}') {
          if (i + 1 < n && fmt[i + 1] == '}') {
            spec += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (fmt[i] == '{') {
          if (i + 1 < n && fmt[i + 1] == '{') {
            spec += '{';
            i += 2;
            continue;
          }
          return fail();
        }
        spec += fmt[i++];
      }
    }
    if (i >= n || fmt[i] != '}') return fail();
    ++i;
    if (index >= args.size()) return fail();
    std::string text = FormatValue(args[index], spec);
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    if (text.size() < width) {
      if (align > 0)
        out.append(width - text.size(), ' ').append(text);
      else
        out.append(text).append(width - text.size(), ' ');
    } else {
      out += text;
    }
  }
  return true;
}

std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  if (!TryFormatTo(out, format, args)) return std::nullopt;
  return out;
}

}  // namespace core
