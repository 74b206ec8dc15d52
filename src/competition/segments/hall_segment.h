#pragma once
// The hall window's segment badge: the tier emblem, the place, or why segments are closed
// (below the level limit, or while the season settles); on the first show after a new summary
// it queues the season's one-time windows (unlock, result, the rewards with the new-season
// button). Main thread only.
#include <cstdint>

#include "ui/framework/binding_component.h"

namespace Game::Hall {

struct SegmentRankHallData;
class SetSegmentIcon;

class HallSegment : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kBadgeWidth = 132, kBadgeHeight = 117;
  static constexpr int32_t kReportNewSeason = 10080;

  void InitShow(const SegmentRankHallData& data, bool firstShow);
  void ChangeLan(const SegmentRankHallData& data);

  static bool Locked(const SegmentRankHallData& data);
  static bool Settling(const SegmentRankHallData& data);
  // The items window's new-season button: below tier 1 a toast and the window stays; otherwise
  // the window goes invisible and the segment window opens. Reported either way.
  static void OnNewSeasonClick();

 private:
  void SetBotText(const SegmentRankHallData& data, bool locked);
  void QueueFirstShowWindows(const SegmentRankHallData& data);
};

// A component of the segment page; it has nothing to do.
class PageSegmentItem : public Trelm::UIFramwork::BindingComponent {};

// The emblem shown for a tier in the hall badge and the result windows: below 2 it is tier 1.
inline int32_t ShownTier(int32_t rankNo) { return rankNo < 2 ? 1 : rankNo; }

}  // namespace Game::Hall
