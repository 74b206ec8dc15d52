#include "ui/reddot/red_dot_data.h"

#include "core/log/debuger.h"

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
  Debuger::Warn(std::string("RedDot: no manager for ") + name);
}
