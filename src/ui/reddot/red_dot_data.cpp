/*
 * Clears the hooks, logs reads of an absent one, and computes the two readings of the event
 * entries.
 */
#include "ui/reddot/red_dot_data.h"

#include <algorithm>

#include "core/log/debuger.h"

// A hook added to the header needs its line here too, or it survives a reset.
void RedDotData::Reset() {
  userId = nullptr;
  accountBinding = nullptr;
  friendRequestIds = nullptr;
  chatSessionReadFlags = nullptr;
  mailRedNum = nullptr;
  mailRecount = nullptr;
  feedbackHasNewMsg = nullptr;
  segmentRankData = nullptr;
  eventRedPointCount = nullptr;
  eventRedPointByTypeId = nullptr;
  sevenDayTaskAllInfo = nullptr;
  sevenDayLockDay = nullptr;
  mallPeriodId = nullptr;
  skinRedDotCount = nullptr;
  alreadyShowBindRed = nullptr;
}

void RedDotData::ReportMissing(const char* name) {
  Debuger::Warn("RedDot: no manager for {0}", name);
}

int32_t RedDotData::RedPointCount(const std::vector<EventRedPoint>* list) {
  if (!list) return 0;
  // Summed in 64 bits so that large counts cannot overflow before the clamp.
  int64_t sum = 0;
  for (const auto& p : *list)
    if (p.itemType != 7 && p.itemType != 9) sum += p.count;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t RedDotData::HaveRedPointByTypeId(const std::vector<EventRedPoint>* list, int32_t typeId) {
  if (!list) return -1;
  // The first match decides: for type 4, counts -2 and then 6 give 0, not 6.
  for (const auto& p : *list)
    if (p.itemType == typeId) return std::max(p.count, 0);
  return 0;
}
