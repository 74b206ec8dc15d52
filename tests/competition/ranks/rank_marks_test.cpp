// The rank "seen" marks in the saved preferences (a real file, reopened between steps): each
// key as written and read, the Global marks' level rule, new seasons, the keys that keep users
// and seasons apart, and the hall badges that read them through the summary.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "competition/ranks/rank_fixture.h"
#include "engine/player_prefs.h"
#include "ui/reddot/red_dot_manager.h"

namespace ranktest {
namespace {

using engine::PlayerPrefs;

class RankMarksTest : public RankTest {
 protected:
  // The file is written, dropped from memory and read again.
  static void Reopen() { PlayerPrefs::Unload(true); }
};

TEST_F(RankMarksTest, EachMarkIsWrittenAndReadUnderItsKey) {
  TakeSummary();
  const std::string uid = std::to_string(kUserId);
  struct Case {
    const char* what;
    RankType type;
    bool reward;
    std::string key;
  };
  const Case cases[] = {
      {"exp list", RankType::Exp, false, uid + "ExpRankList"},
      {"global list", RankType::Global, false, uid + "_23GlobalRankList"},
      {"new star list", RankType::NewStart, false, uid + "_3NewStartRankList"},
      {"exp table", RankType::Exp, true, "IsOpeningExpRankReward" + uid},
      {"global table", RankType::Global, true, "IsOpeningGlobalRankReward" + uid},
  };
  Game::Hall::RankLogicCtrl& l = *rankLogic();
  for (const Case& c : cases) {
    auto read = [&] { return c.reward ? l.GetRewardRedDotIsRead(c.type) : l.GetRankIsReadRedDot(c.type); };
    EXPECT_FALSE(read()) << c.what;
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << c.what;
    c.reward ? l.WriteRewardReadState(c.type) : l.WriteRedRotReadState(c.type);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), 1) << c.what;
    EXPECT_TRUE(read()) << c.what;
  }
  // Types without a mark write nothing and read false.
  for (RankType t : {RankType::Friend, RankType::LastGlobal, RankType::None}) {
    l.WriteRedRotReadState(t);
    l.WriteRewardReadState(t);
    EXPECT_FALSE(l.GetRankIsReadRedDot(t));
    EXPECT_FALSE(l.GetRewardRedDotIsRead(t));
  }
}

TEST_F(RankMarksTest, GlobalMarksFollowTheLevelAndTheSeason) {
  Game::Hall::RankLogicCtrl& l = *rankLogic();
  // Without the summary neither season mark can be formed.
  l.WriteRedRotReadState(RankType::Global);
  l.WriteRedRotReadState(RankType::NewStart);
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::Global));
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::NewStart));
  EXPECT_GE(LogIndex("no segment summary yet"), 0);

  TakeSummary();
  user()->SetLevel(3);
  l.WriteRedRotReadState(RankType::Global);
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey(std::to_string(kUserId) + "_23GlobalRankList"));
  // Below the level the mark reads false even once it is stored.
  user()->SetLevel(10);
  l.WriteRedRotReadState(RankType::Global);
  user()->SetLevel(3);
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::Global));
  user()->SetLevel(10);
  EXPECT_TRUE(l.GetRankIsReadRedDot(RankType::Global));

  // A new season reads unseen; the old season's key stays.
  TakeSummary(json{{"globalId", 24}});
  Reopen();
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::Global));
  EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(kUserId) + "_23GlobalRankList", 0), 1);
}

// (user 1, season 23) and (user 12, season 3) would share "123GlobalRankList" if the numbers
// were joined as they are.
TEST_F(RankMarksTest, UserAndSeasonIdsNeverRunTogether) {
  Game::Hall::RankLogicCtrl& l = *rankLogic();
  user()->SetId(1);
  TakeSummary(json{{"globalId", 23}, {"newStarId", 23}});
  l.WriteRedRotReadState(RankType::Global);
  l.WriteRedRotReadState(RankType::NewStart);
  Reopen();
  user()->SetId(12);
  TakeSummary(json{{"globalId", 3}, {"newStarId", 3}});
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::Global));
  EXPECT_FALSE(l.GetRankIsReadRedDot(RankType::NewStart));
  EXPECT_FALSE(PlayerPrefs::HasKey("123GlobalRankList"));
  EXPECT_FALSE(PlayerPrefs::HasKey("123NewStartRankList"));
}

TEST_F(RankMarksTest, HallBadgesReadTheSummaryAndClearWithTheMarks) {
  RedDotManager& dots = RedDotManager::Instance();
  const RedDotArgs none{};
  // Before the summary the badges cannot show.
  EXPECT_FALSE(dots.IsShowRedDot(RedDotType::NewStartRank, none));
  EXPECT_FALSE(dots.IsShowRedDot(RedDotType::ExpRank, none));
  msg()->SegmentRankRequest();
  ASSERT_TRUE(Answered(Game::Hall::HallMsgMgr::kSegmentHomePath));
  ASSERT_TRUE(hallData()->SegmentRankData);
  EXPECT_TRUE(dots.IsShowRedDot(RedDotType::NewStartRank, none));
  EXPECT_TRUE(dots.IsShowRedDot(RedDotType::ExpRank, none));
  EXPECT_TRUE(dots.IsShowRedDot(RedDotType::GlobalRankReward, none));
  rankLogic()->WriteRedRotReadState(RankType::NewStart);
  rankLogic()->WriteRedRotReadState(RankType::Exp);
  rankLogic()->WriteRewardReadState(RankType::Global);
  Reopen();
  EXPECT_FALSE(dots.IsShowRedDot(RedDotType::NewStartRank, none));
  EXPECT_FALSE(dots.IsShowRedDot(RedDotType::ExpRank, none));
  EXPECT_FALSE(dots.IsShowRedDot(RedDotType::GlobalRankReward, none));
}

// A summary without the experience rank marks its reward table as seen, through the hook the
// logic controller installs.
TEST_F(RankMarksTest, ASummaryWithoutTheExpRankMarksItsTableSeen) {
  EXPECT_FALSE(rankLogic()->GetRewardRedDotIsRead(RankType::Exp));
  TakeSummary(json{{"exp", true}});
  EXPECT_FALSE(rankLogic()->GetRewardRedDotIsRead(RankType::Exp));
  TakeSummary(json{{"exp", false}});
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("IsOpeningExpRankReward" + std::to_string(kUserId), 0), 1);
}

}  // namespace
}  // namespace ranktest
