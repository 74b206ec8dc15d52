#pragma once
// The segment screens over the signed-in hall with real content: the rank fixture's windows and
// sprites, the tier emblems in their own bundle, the segment windows a test names, the texts the
// badge and windows read; the hall window on screen.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "competition/ranks/rank_window_fixture.h"
#include "hall/hall_window.h"

namespace segmenttest {

using namespace ranktest;  // NOLINT: the rank fixtures' records and helpers

class SegmentScreenTest : public RankWindowTest {
 protected:
  void SetUp() override {
    adjustContent = [this] {
      for (int tier = 1; tier <= 6; ++tier)
        CopyContent("Assets/GameData/GameHall/Prefabs/Segment/Segment_" + std::to_string(tier) + ".prefab");
      for (const std::string& w : segmentWindows) CopyContent("Assets/GameData/GameHall/Prefabs/Window/" + w + ".prefab");
      for (const std::string& dir : segmentFolders)
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KORVEL_CONTENT_DIR) / dir))
          if (e.is_regular_file()) CopyContent(std::filesystem::relative(e.path(), KORVEL_CONTENT_DIR).generic_string());
    };
    extraBundles = (extraBundles.empty() ? std::string() : extraBundles + ", ") +
                   R"({"name": "hallsegmentemblem", "assets": ["Assets/GameData/GameHall/Prefabs/Segment/"]})";
    moreTexts = R"({"Key": "Segment_4", "value": "Platinum"}, {"Key": "Segment_6", "value": "Legend"},
      {"Key": "SegmentUnlock", "value": "Opens at level {0}"}, {"Key": "SegmentSettle", "value": "Settling"},
      {"Key": "NewSeasonBtn", "value": "New season"})" +
                (moreTexts.empty() ? std::string() : ", " + moreTexts);
    RankWindowTest::SetUp();
  }
  Game::Hall::HallWindow* hall() const { return UIManager::Instance().GetWindw<Game::Hall::HallWindow>(); }
  // The summary of a running season for a player above the level limit; `extra` overrides.
  void Summary(json extra = json::object()) {
    json d{{"segmentBeginTime", kNowMs - kDayMs}, {"segmentSettlementTime", kNowMs + 3 * kDayMs},
           {"nextSegmentBeginTime", kNowMs + 4 * kDayMs}, {"segmentLevelLimit", 5}, {"level", 10},
           {"rankNo", 4}, {"ranking", 12}, {"segmentId", 7}};
    for (auto& [k, v] : extra.items()) d[k] = v;
    TakeSummary(d);
  }

  // Window templates copied besides the rank fixture's (set before SetUp).
  std::vector<std::string> segmentWindows;
  // Whole content folders copied as well (set before SetUp).
  std::vector<std::string> segmentFolders;
};

}  // namespace segmenttest
