#pragma once
// Time labels of chat messages, in the device's local time.
#include <cstdint>
#include <string>

namespace Game::Hall {

class ChatTools {
 public:
  // Today: "HH:mm:ss"; earlier in this week (weeks start on Sunday): the English day name and
  // " HH:mm:ss"; before that: "dd/MM/yyyy HH:mm:ss". `time` is milliseconds since 1970.
  static std::string GetMsgTimeFormat(std::int64_t time);
  // The English name of a day of the week, 0 Sunday .. 6 Saturday.
  static std::string CaculateWeekDay(int dayOfWeek);
};

}  // namespace Game::Hall
