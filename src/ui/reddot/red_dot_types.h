#pragma once
// The kinds of red-dot badges and how a badge shows its number.
#include <any>
#include <cstdint>
#include <vector>

enum class RedDotType : int32_t {
  None = 0,
  FeedBack_UnReadMsg = 1,
  SignIn_UnSign = 2,
  DiscountPackGift = 3,
  Mail = 4,
  DailyTask = 5,
  LevelTask = 6,
  ArrivalTask = 7,
  ThemeChange = 8,
  Vipsub = 9,
  Social = 10,
  HeadGuide = 11,
  HeadFinger = 12,
  PrivateChat = 13,
  Recent = 14,
  Request = 15,
  Activity = 16,
  AccountSecurity = 17,
  SevenDayTask = 18,
  SevenDayBase = 19,
  HallSkin = 20,
  EventLocalBase = 21,
  EventHtmlBase = 22,
  HallRankList = 23,
  GlobalRank = 24,
  NewStartRank = 25,
  FriendRank = 26,
  ExpRank = 27,
  GlobalRankReward = 28,
  ExpRankReward = 29,
  WorldChatMsg = 30,
  WorldChatInvitation = 31,
};
inline constexpr int32_t kRedDotTypeCount = 32;
inline bool IsRedDotType(int64_t value) { return value >= 0 && value < kRedDotTypeCount; }

enum class RedDotStyle : int32_t {
  None = 0,        // shown or hidden, no number written
  Number = 1,      // the sum of the counts of the item's kinds
  TypeNumber = 2,  // how many of the item's kinds show
};

// The values a refresh hands to the sources: for each badge item the item itself
// (RedDotItem*) first, then the caller's values (the world chat tabs pass a bool).
using RedDotArgs = std::vector<std::any>;
