#pragma once
// What the red-dot sources read of the feature managers above the UI layer. Each feature
// installs its hooks when its managers are created (and may clear them when they go). A hook
// that is not installed reads as a missing manager: the badge does not show, counts are 0 and
// one line is logged per read. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RedDotData {
  struct AccountBinding {
    bool hasBindFaceBook = false;
    bool hasBindMobile = false;
  };
  // HallDataMgr.SegmentRankData.
  struct SegmentRank {
    bool exp = false;  // the experience rank is open
    int32_t globalId = 0;
    int32_t newStarId = 0;
  };
  // EventSevenDayDataMgr.sevenDayTaskAllInfo.
  struct SevenDayTaskContent {
    int32_t state = 0;  // 1: done, reward waiting
  };
  struct SevenDayTaskInfo {
    int32_t day = 0;
    int64_t unlockTime = 0;  // server milliseconds
    std::vector<SevenDayTaskContent> tasks;
  };
  struct SevenDayTaskAllInfo {
    std::vector<SevenDayTaskInfo> tasks;  // the days in order
  };

  // UserDataMgr of the signed-in player: its id (none before sign-in) and bindings.
  static inline std::function<std::optional<int32_t>()> userId;
  static inline std::function<AccountBinding()> accountBinding;
  // TemanDataMgr.mFriendAddList: Player.Idx of each msgLists entry in order; none without a list.
  static inline std::function<std::optional<std::vector<int32_t>>()> friendRequestIds;
  // ChatDataMgr.chatSess: IsRead of each conversation; none before the chat data loaded.
  static inline std::function<std::optional<std::vector<bool>>()> chatSessionReadFlags;
  // MailDataMgr.RedNum, and its recount MailDataMgr.ShowRedDot(0, false).
  static inline std::function<int32_t()> mailRedNum;
  static inline std::function<void()> mailRecount;
  // FeedBackDataMgr.HasNewMsg.
  static inline std::function<bool()> feedbackHasNewMsg;
  // HallDataMgr.SegmentRankData; none until the hall's segment data arrived.
  static inline std::function<std::optional<SegmentRank>()> segmentRankData;
  // EventRootDataMgr.RedPointCount and HaveRedPointByTypeId.
  static inline std::function<int32_t()> eventRedPointCount;
  static inline std::function<int32_t(int32_t typeId)> eventRedPointByTypeId;
  // EventSevenDayDataMgr.sevenDayTaskAllInfo (none when missing) and
  // EventSevenDayLogicCtrl.CaculateLockDay.
  static inline std::function<std::optional<SevenDayTaskAllInfo>()> sevenDayTaskAllInfo;
  static inline std::function<int32_t()> sevenDayLockDay;
  // SkinDataMgr.MallPeriodInfo.id (none without a period) and SkinDataMgr.SkinRedDotCount.
  static inline std::function<std::optional<int32_t>()> mallPeriodId;
  static inline std::function<int32_t()> skinRedDotCount;
  // AccountSecurityLogicCtrl.isAlreadShowBindRed.
  static inline std::function<bool()> alreadyShowBindRed;

  // EventRootDataMgr.redPointList entries, and the manager's two readings of them, for the
  // events feature's hooks: the sum of the counts of every type but 7 and 9, and the count of
  // the first entry of a type (-1 without a list, 0 without such an entry, never negative).
  struct EventRedPoint {
    int32_t count = 0;
    int64_t id = 0;
    int32_t itemType = 0;
  };
  static int32_t RedPointCount(const std::vector<EventRedPoint>* list);
  static int32_t HaveRedPointByTypeId(const std::vector<EventRedPoint>* list, int32_t typeId);

  // Clears every hook (tests, and a run that tears the features down).
  static void Reset();

  // The hook's answer, or `missing` with one log line naming the hook.
  template <class R, class... A>
  static R Read(const std::function<R(A...)>& hook, const char* name, R missing, A... args) {
    if (!hook) {
      ReportMissing(name);
      return missing;
    }
    return hook(args...);
  }
  static void ReportMissing(const char* name);
};
