/*
 * Answers for each badge kind whether it shows and, for some, how many it counts. The answers
 * combine live state read through RedDotData with marks kept in PlayerPrefs under keys built from
 * the user id; without a user id a mark adds nothing to the answer. PlayerPrefs is only read here,
 * so a badge goes out after other code has written the mark and refreshed the kind. Sources that
 * depend on a particular badge parse the tag of the item in the first argument. The friend request
 * count is the one result reused between calls, and only under the same refresh stamp.
 */
#include "ui/reddot/red_dot_sources.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace {

using engine::PlayerPrefs;

template <class T>
bool Contains(const std::vector<T>& v, int64_t x) {
  // x stays 64 bits wide whatever the element type, so a large value is not cut down to a matching
  // small one before the comparison.
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The item's tag as a number in range; none without an item or for a tag that does not parse.
std::optional<int64_t> TagOf(const RedDotArgs& args, int64_t min, int64_t max, RedDotItem* (*itemOf)(const RedDotArgs&)) {
  RedDotItem* item = itemOf(args);
  if (!item) return std::nullopt;
  return RedDotKeys::ParseInteger(item->tag, min, max);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// A left time of exactly 0 already counts as unlocked.
bool DayUnlocked(const RedDotData::SevenDayTaskInfo& day) { return TimeHelper::GetLeftTime(day.unlockTime) <= 0; }

std::optional<RedDotData::SegmentRank> SegmentRankData() {
  return RedDotData::Read(RedDotData::segmentRankData, "HallDataMgr", std::optional<RedDotData::SegmentRank>());
}

std::optional<RedDotData::SevenDayTaskAllInfo> SevenDayInfo() {
  return RedDotData::Read(RedDotData::sevenDayTaskAllInfo, "EventSevenDayDataMgr",
                          std::optional<RedDotData::SevenDayTaskAllInfo>());
}

bool WorldChatFlag(const RedDotArgs& args) {
  // RefreshRedDot puts the item at index 0, so the window's flag is at index 1. The type must
  // match exactly: an int 1 in that place reads as false.
  if (args.size() < 2) return false;
  const bool* flag = std::any_cast<bool>(&args[1]);
  return flag && *flag;
}

}  // namespace

// ---- friends, chat, mail, feedback ----

int32_t RedDot_Request::CountUnseen() {
  const uint64_t refresh = RedDotManager::Instance().refreshStamp();
  // Stamp 0 means no refresh is running; it never matches, so a direct call counts anew.
  if (refresh != 0 && refresh == countedIn_) return requestCount;
  // Stamp and zero are stored before the early returns, so a missing user id or an empty request
  // list is also remembered as 0 for the rest of this refresh.
  countedIn_ = refresh;
  requestCount = 0;
  auto uid = RedDotKeys::UserId();
  if (!uid) return 0;
  auto requesters = RedDotData::Read(RedDotData::friendRequestIds, "TemanDataMgr", std::optional<std::vector<int32_t>>());
  if (!requesters || requesters->empty()) return 0;
  const std::string key = RedDotKeys::FriendRequest(*uid);
  // With nothing saved, each request counts as unseen and no list needs parsing.
  if (PlayerPrefs::GetString(key).empty()) {
    requestCount = static_cast<int32_t>(requesters->size());
    return requestCount;
  }
  auto seen = RedDotKeys::ReadIdArray32(key);
  // binary_search needs sorted input, and the saved order is not relied on. With requesters 5, 8,
  // 9 and a saved list 9, 5 the sorted list is 5, 9 and the count is 1.
  std::sort(seen.begin(), seen.end());
  for (int32_t id : *requesters)
    if (!std::binary_search(seen.begin(), seen.end(), static_cast<int64_t>(id))) ++requestCount;
  return requestCount;
}

bool RedDot_Request::IsShowRedDot(const RedDotArgs&) { return CountUnseen() > 0; }
int32_t RedDot_Request::GetRedDotCount(const RedDotArgs&) { return CountUnseen(); }

std::string GetRecentDotKey() {
  auto uid = RedDotKeys::UserId();
  return uid ? RedDotKeys::RecentDot(*uid) : std::string();
}

bool RecentMarkSet() {
  const std::string key = GetRecentDotKey();
  // The key is empty without a user id, and then PlayerPrefs is not asked. Any stored number other
  // than 2 leaves the mark unset.
  return !key.empty() && PlayerPrefs::GetInt(key) == 2;
}

// Returns false even when the mark is set. A badge that lists Social and Recent is lit by Recent,
// while Social adds its 1 to the summed number.
bool RedDot_Social::IsShowRedDot(const RedDotArgs&) {
  socialCount = RecentMarkSet() ? 1 : 0;
  return false;
}

int32_t RedDot_Social::GetRedDotCount(const RedDotArgs&) {
  socialCount = RecentMarkSet() ? 1 : 0;
  return socialCount;
}

bool RedDot_Recent::IsShowRedDot(const RedDotArgs&) { return RecentMarkSet(); }

bool RedDot_PrivateChat::IsShowRedDot(const RedDotArgs&) {
  auto flags = RedDotData::Read(RedDotData::chatSessionReadFlags, "ChatDataMgr", std::optional<std::vector<bool>>());
  // One false flag is enough to show; an empty list shows nothing.
  return flags && std::find(flags->begin(), flags->end(), false) != flags->end();
}

bool RedDot_WorldChatTextMsg::IsShowRedDot(const RedDotArgs& args) { return WorldChatFlag(args); }
bool RedDot_WorldChatInvaterMsg::IsShowRedDot(const RedDotArgs& args) { return WorldChatFlag(args); }

bool RedDot_Mail::IsShowRedDot(const RedDotArgs&) {
  return RedDotData::Read(RedDotData::mailRedNum, "MailDataMgr", 0) > 0;
}

int32_t RedDot_Mail::GetRedDotCount(const RedDotArgs&) {
  // Both functions are checked up front, so no recount runs when its result could not be read. The
  // recount has to precede the read below, or the number returned would be the one from before it.
  if (!RedDotData::mailRecount || !RedDotData::mailRedNum) {
    RedDotData::ReportMissing("MailDataMgr");
    return 0;
  }
  RedDotData::mailRecount();
  return RedDotData::mailRedNum();
}

bool RedDot_FeedBackUnReadMsg::IsShowRedDot(const RedDotArgs&) {
  return RedDotData::Read(RedDotData::feedbackHasNewMsg, "FeedBackDataMgr", false);
}

// ---- ranks ----

bool RedDot_NewStartRank::IsShowRedDot(const RedDotArgs&) {
  engine::Debug::Log("home RedDot_NewStartRank");
  auto seg = SegmentRankData();
  if (!seg) return false;
  auto uid = RedDotKeys::UserId();
  // newStarId goes into the key along with the user id, so the mark is looked up per id and not
  // once per user.
  return uid && PlayerPrefs::GetInt(RedDotKeys::NewStartRankList(*uid, seg->newStarId)) == 0;
}

bool RedDot_ExpRank::IsShowRedDot(const RedDotArgs&) {
  auto seg = SegmentRankData();
  if (!seg || !seg->exp) return false;
  auto uid = RedDotKeys::UserId();
  if (!uid) return false;
  const bool show = PlayerPrefs::GetInt(RedDotKeys::ExpRankList(*uid)) == 0;
  Debuger::ColorLog(LogColor::Cyan, "RewardRed  RedDot_ExpRank isShowRedPoint:{0}", TrueFalse(show));
  return show;
}

// Unlike the two rank badges above, this one needs no rank data. A stored 2 still shows it,
// whereas the same value hides RedDot_ExpRank, which tests for 0.
bool RedDot_RankGlobalReward::IsShowRedDot(const RedDotArgs&) {
  auto uid = RedDotKeys::UserId();
  // Only exactly 1 counts as looked at.
  const bool show = uid && PlayerPrefs::GetInt(RedDotKeys::IsOpeningGlobalRankReward(*uid)) != 1;
  Debuger::ColorLog(LogColor::Cyan, "RewardRed  RedDot_RankGlobalReward isShowRedPoint:{0}", TrueFalse(show));
  return show;
}

// ---- events, activities, seven-day event ----

bool RedDot_Activity::IsShowRedDot(const RedDotArgs& args) { return GetRedDotCount(args) > 0; }

int32_t RedDot_Activity::GetRedDotCount(const RedDotArgs&) {
  return RedDotData::Read(RedDotData::eventRedPointCount, "EventRootDataMgr", 0);
}

bool RedDot_EventLocalBase::IsShowRedDot(const RedDotArgs& args) {
  // The bounds are those of int32_t, so the cast below loses nothing.
  auto tag = TagOf(args, INT32_MIN, INT32_MAX, &RedDotBase::ItemOf);
  if (!tag) return false;
  const auto type = static_cast<int32_t>(*tag);
  auto uid = RedDotKeys::UserId();
  if (!uid) return false;
  // Type 9 is settled by its mark alone. Types 8 and 3 can only add a reason to show: when their
  // marks give none, they fall through to the count per type that also serves the other types.
  if (type == 9) return PlayerPrefs::GetString(RedDotKeys::EventGameTaskRedPoint(*uid)).empty();
  if (type == 8) {
    const int32_t lockDay = RedDotData::Read(RedDotData::sevenDayLockDay, "EventSevenDayLogicCtrl", -1);
    const int32_t seen = PlayerPrefs::GetInt(RedDotKeys::SevenRewardRedPoint(*uid));
    // Day 2 with a stored 1 shows the badge; day 2 with a stored 2 goes on to the count. A
    // negative day, such as the -1 passed to Read, never triggers it.
    if (lockDay >= 0 && lockDay != seen) return true;
  } else if (type == 3) {
    if (auto info = SevenDayInfo()) {
      // The saved list holds 0-based day indices. With days 0 to 2 unlocked and 0 and 1 saved, day
      // 2 shows the badge.
      const auto opened = RedDotKeys::ReadIdArray32(RedDotKeys::SevenTaskRedPoint(*uid));
      for (size_t i = 0; i < info->tasks.size(); ++i)
        if (DayUnlocked(info->tasks[i]) && !Contains(opened, static_cast<int64_t>(i))) return true;
    }
  }
  return RedDotData::Read(RedDotData::eventRedPointByTypeId, "EventRootDataMgr", -1, type) > 0;
}

bool RedDot_EventHtmlBase::IsShowRedDot(const RedDotArgs& args) {
  // These ids use the full 64-bit range: a tag of 5000000000 is accepted here but rejected by
  // RedDot_EventLocalBase.
  auto id = TagOf(args, INT64_MIN, INT64_MAX, &RedDotBase::ItemOf);
  if (!id) return false;
  auto uid = RedDotKeys::UserId();
  if (!uid) return false;
  return !Contains(RedDotKeys::ReadIdArray64(RedDotKeys::EventHtmlRedPoint(*uid)), *id);
}

bool RedDot_SevenDayBase::IsShowRedDot(const RedDotArgs& args) {
  auto index = TagOf(args, 0, INT32_MAX, &RedDotBase::ItemOf);
  if (!index) return false;
  auto info = SevenDayInfo();
  // The parser has already ruled out negative values, so this upper check makes the index below
  // valid: with 7 days, 6 passes and 7 does not.
  if (!info || *index >= static_cast<int64_t>(info->tasks.size())) return false;
  const auto& day = info->tasks[static_cast<size_t>(*index)];
  if (!DayUnlocked(day)) return false;
  auto uid = RedDotKeys::UserId();
  if (!uid) return false;
  // An unlocked day shows until it is in the saved list, and after that only while one of its
  // tasks has state 1. Type 3 of RedDot_EventLocalBase reads the same list, so a change to its
  // contents affects both badges.
  if (!Contains(RedDotKeys::ReadIdArray32(RedDotKeys::SevenTaskRedPoint(*uid)), *index)) return true;
  return std::any_of(day.tasks.begin(), day.tasks.end(), [](const auto& t) { return t.state == 1; });
}

// ---- shop, skins, account ----

bool RedDot_DiscountPack::IsShowRedDot(const RedDotArgs&) {
  auto uid = RedDotKeys::UserId();
  return uid && PlayerPrefs::GetInt(RedDotKeys::IsDiscountPackOpened(*uid)) == 0;
}

bool RedDot_HallSkin::IsShowRedDot(const RedDotArgs&) {
  const auto period = RedDotData::Read(RedDotData::mallPeriodId, "SkinDataMgr", std::optional<int32_t>());
  const int32_t newSkins = RedDotData::Read(RedDotData::skinRedDotCount, "SkinDataMgr", 0);
  // Without a period of at least 1 there is no store mark to look up, and the skin count decides
  // alone.
  if (!period || *period < 1) return newSkins > 0;
  auto uid = RedDotKeys::UserId();
  const int32_t unseen = uid && PlayerPrefs::GetString(RedDotKeys::ExChangeStore(*period, *uid)).empty() ? 1 : 0;
  // Widened before adding, so a skin count at the int32_t maximum plus 1 does not overflow.
  return static_cast<int64_t>(unseen) + newSkins > 0;
}

bool RedDot_AccountSecurity::IsShowRedDot(const RedDotArgs&) {
  if (!RedDotData::accountBinding) {
    RedDotData::ReportMissing("UserDataMgr");
    return false;
  }
  const auto binding = RedDotData::accountBinding();
  // Both bindings are needed to hide the badge here. With one or none, alreadyShowBindRed decides
  // and hides it once it is true.
  if (binding.hasBindFaceBook && binding.hasBindMobile) return false;
  return !RedDotData::Read(RedDotData::alreadyShowBindRed, "AccountSecurityLogicCtrl", true);
}
