/*
 * Builds, prints and reads date-times by handling the day and the time of day separately.
 * Formatting walks the pattern by runs of equal letters, the run length choosing the form of a
 * field. Parsing moves a Cursor forward through the text and gives up at the first mismatch. Both
 * rely on the 100-ns tick, which makes a fraction of a second exactly seven digits.
 */
#include "core/util/date_time.h"

#include <fmt/format.h>

namespace core {

using namespace std::chrono;

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  auto d = local_days{std::chrono::year{year} / month / day};
  // The parts are added as durations without a range check, so hour 25 becomes 01:00 of the next
  // day.
  return DateTime{d} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    default: return "MM/dd/yyyy HH:mm:ss";  // "G" and anything unknown
  }
}

// Pads with zeros but never cuts: Num(7, 2) is "07" and Num(2024, 3) is "2024".
std::string Num(long long v, size_t width) { return fmt::format("{:0{}}", v, width); }

}  // namespace

std::string FormatDateTime(DateTime t, std::string_view format) {
  if (format.empty()) format = "G";
  if (format.size() == 1) format = StandardPattern(format[0]);

  // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one tick
  // before the epoch is 23:59:59.9999999 of the previous day.
  auto dayPoint = floor<days>(t);
  year_month_day ymd{dayPoint};
  weekday wd{dayPoint};
  hh_mm_ss<Ticks> hms{t - dayPoint};
  const int y = static_cast<int>(ymd.year()), mo = static_cast<int>(static_cast<unsigned>(ymd.month())),
            d = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const int h = static_cast<int>(hms.hours().count()), mi = static_cast<int>(hms.minutes().count()),
            s = static_cast<int>(hms.seconds().count());
  const long long fraction = hms.subseconds().count();  // 7 digits

  std::string out;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    switch (c) {
      case 'y':
        out += n <= 2 ? Num(y % 100, n) : Num(y, n);
        break;
      case 'M':
        out += n <= 2 ? Num(mo, n) : n == 3 ? std::string(kMonths[mo - 1], 3) : std::string(kMonths[mo - 1]);
        break;
      case 'd':
        out += n <= 2 ? Num(d, n) : n == 3 ? std::string(kDays[wd.c_encoding()], 3) : std::string(kDays[wd.c_encoding()]);
        break;
      case 'H':
        out += Num(h, std::min<size_t>(n, 2));
        break;
      case 'h':
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        out += Num(h % 12 == 0 ? 12 : h % 12, std::min<size_t>(n, 2));
        break;
      case 'm':
        out += Num(mi, std::min<size_t>(n, 2));
        break;
      case 's':
        out += Num(s, std::min<size_t>(n, 2));
        break;
      case 'f':
      case 'F': {
        size_t digits = std::min<size_t>(n, 7);
        // The fraction is cut, not rounded, and padding to seven digits first keeps its leading
        // zeros: 50 ms is 500000 ticks, "0500000", so "fff" gives "050".
        std::string f = Num(fraction, 7).substr(0, digits);
        // F drops trailing zeros and, if nothing is left, the point already written: "ss.FFF" at
        // exactly 5 s gives "05".
        if (c == 'F') {
          while (!f.empty() && f.back() == '0') f.pop_back();
          if (f.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += f;
        break;
      }
      case 't':
        out += n == 1 ? (h < 12 ? "A" : "P") : (h < 12 ? "AM" : "PM");
        break;
      case '\'':
      case '"': {
        size_t end = format.find(c, i + 1);
        // An unclosed quote runs to the end of the pattern; i then passes the size, which ends the
        // loop.
        if (end == std::string_view::npos) end = format.size();
        out += format.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 < format.size()) out += format[i + 1];
        i += 2;
        continue;
      default:
        out.append(n, c);  // ':' and '/' are the invariant separators themselves
        break;
    }
    i += n;
  }
  return out;
}

namespace {
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  bool Take(char c) {
    if (!End() && s[i] == c) return ++i, true;
    return false;
  }
  // 1..maxDigits decimal digits.
  std::optional<int> Number(size_t minDigits, size_t maxDigits, size_t* count = nullptr) {
    // When there are too few digits the cursor stays behind those it read, so a caller must give
    // up on nullopt, as ParseDateTime does. Its maximum of seven digits keeps v within int.
    size_t start = i;
    int v = 0;
    while (!End() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    if (i - start < minDigits) return std::nullopt;
    if (count) *count = i - start;
    return v;
  }
};
}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  Cursor c{text};
  int y, mo, d;
  auto first = c.Number(1, 4);
  if (!first) return std::nullopt;
  // The width of the first number picks the form: four digits mean year first, one or two followed
  // by "/" mean month first. Three digits fit neither.
  if (c.i == 4 && (c.Take('-') || c.Take('/'))) {
    char sep = text[c.i - 1];
    auto m = c.Number(1, 2);
    // The second separator must equal the first, so "2024-05/06" is refused.
    if (!m || !c.Take(sep)) return std::nullopt;
    auto dd = c.Number(1, 2);
    if (!dd) return std::nullopt;
    y = *first, mo = *m, d = *dd;
  } else if (c.i <= 2 && c.Take('/')) {
    auto dd = c.Number(1, 2);
    if (!dd || !c.Take('/')) return std::nullopt;
    auto yy = c.Number(4, 4);
    if (!yy) return std::nullopt;
    y = *yy, mo = *first, d = *dd;
  } else {
    return std::nullopt;
  }
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Refuses days the calendar lacks, such as 2023-02-29, and year 0.
  if (!ymd.ok() || y < 1) return std::nullopt;
  DateTime t{local_days{ymd}};
  if (c.End()) return t;
  if (!c.Take('T') && !c.Take(' ')) return std::nullopt;
  auto h = c.Number(1, 2);
  if (!h || !c.Take(':')) return std::nullopt;
  auto mi = c.Number(2, 2);
  int sec = 0;
  long long ticks = 0;
  if (!mi) return std::nullopt;
  if (c.Take(':')) {
    auto ss = c.Number(2, 2);
    if (!ss) return std::nullopt;
    sec = *ss;
    if (c.Take('.')) {
      size_t digits = 0;
      auto f = c.Number(1, 7, &digits);
      if (!f) return std::nullopt;
      ticks = *f;
      // Scales the digits read to ticks: ".25" gives 25 with two digits, and five multiplications
      // make it 2,500,000 ticks.
      for (size_t k = digits; k < 7; ++k) ticks *= 10;
    }
  }
  int hour = *h;
  c.Take(' ');
  if (std::string_view rest = text.substr(c.i); rest == "AM" || rest == "PM") {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3 PM is
    // 15.
    hour = hour % 12 + (rest == "PM" ? 12 : 0);
    c.i = text.size();
  }
  // Leftover text such as the "x" of "10:20 x" fails here, as do hour 24 and second 60.
  if (!c.End() || hour > 23 || *mi > 59 || sec > 59) return std::nullopt;
  return t + hours{hour} + minutes{*mi} + seconds{sec} + Ticks{ticks};
}

}  // namespace core
