// Segment pages and history over the loopback service: the request bodies, the paging state,
// the comparison of first pages, the settling flag, the opened-this-season mark and the hall's
// segment dot that reads it, refusals and answers that do not read.
#include <gtest/gtest.h>

#include "competition/segments/segment_fixture.h"
#include "engine/player_prefs.h"
#include "hall/hall_window.h"
#include "support/log_capture.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_keys.h"

namespace segmenttest {
namespace {

using engine::PlayerPrefs;

TEST_F(SegmentTest, RequestsCarryTheirPathsAndBodies) {
  segData()->ResetPaging();
  segData()->SegmentListRequest(segData()->Page(), segData()->PageSize());
  segMsg()->SegmentHistoryRequest();
  ASSERT_TRUE(Answered(RankServer::kSegmentListPath));
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath));
  const auto list = Bodies(RankServer::kSegmentListPath);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], json({{"page", 1}, {"size", 30}}));
  const auto history = Bodies(RankServer::kSegmentHistoryPath);
  ASSERT_EQ(history.size(), 1u);
  // No body of its own: what the HTTP client sends for an empty one.
  EXPECT_EQ(history[0], json::parse(R"({"None":"none"})"));
}

TEST_F(SegmentTest, PagesAppendWhileThereIsANextAndTheFirstPageReplaces) {
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 30), true, Own()));
  ASSERT_TRUE(AskPage());
  EXPECT_EQ(segData()->Page(), 2);
  EXPECT_TRUE(segData()->hasNext());
  EXPECT_EQ(segData()->rankList.size(), 30u);
  // Page 2 is appended; without a next page the page number stays.
  QueuePage(Page(Rows(31, 4), false, Own()));
  ASSERT_TRUE(AskPage());
  EXPECT_EQ(Bodies(RankServer::kSegmentListPath).back().value("page", 0), 2);
  EXPECT_EQ(segData()->Page(), 2);
  EXPECT_FALSE(segData()->hasNext());
  ASSERT_EQ(segData()->rankList.size(), 34u);
  EXPECT_EQ(segData()->rankList.back().ranking, 34);
  // A reopening starts again from page 1, which replaces the rows.
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 5), false, Own()));
  ASSERT_TRUE(AskPage());
  EXPECT_EQ(segData()->rankList.size(), 5u);
  EXPECT_FALSE(segData()->isSame);
  ASSERT_TRUE(segData()->userRank.has_value());
  EXPECT_EQ(segData()->userRank->ranking, 12);
}

TEST_F(SegmentTest, AFirstPageEqualToTheHeldRowsIsMarkedSame) {
  struct Case {
    const char* what;
    const char* member;  // changed in the second answer; null: nothing changed
    json value;
    bool same;
  };
  const Case cases[] = {{"the same rows", nullptr, nullptr, true},
                        {"another amount", "amount", 1, false},
                        {"another frame", "ornamentID", 9, false},
                        {"another head", "headImg", "x", false},
                        {"other stars (not compared)", "starSize", 6, true}};
  for (const Case& c : cases) {
    segData()->ResetPaging();
    QueuePage(Page(Rows(1, 3), false, Own()));
    ASSERT_TRUE(AskPage()) << c.what;
    json rows = Rows(1, 3);
    if (c.member) rows[1][c.member] = c.value;
    segData()->ResetPaging();
    QueuePage(Page(rows, false, Own()));
    ASSERT_TRUE(AskPage()) << c.what;
    EXPECT_EQ(segData()->isSame, c.same) << c.what;
  }
  // A different length is never the same.
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 4), false, Own()));
  ASSERT_TRUE(AskPage());
  EXPECT_FALSE(segData()->isSame);
}

TEST_F(SegmentTest, SettlingHoldsFromTheSettlementUntilTheNextSeason) {
  struct Case {
    int64_t sysTime;
    bool settling;
  };
  const int64_t settle = kNowMs + kDayMs, next = kNowMs + 2 * kDayMs;
  const Case cases[] = {{settle - 1, false}, {settle, true}, {next - 1, true}, {next, false}};
  for (const Case& c : cases) {
    segData()->ResetPaging();
    QueuePage(Page(Rows(1, 1), false, Own(),
                   json{{"sysTime", c.sysTime}, {"settlementTime", settle}, {"nextSegmentBeginTime", next}}));
    ASSERT_TRUE(AskPage()) << c.sysTime - settle;
    EXPECT_EQ(segData()->isSettle(), c.settling) << c.sysTime - settle;
    EXPECT_EQ(segData()->settlementTime(), settle);
    EXPECT_EQ(segData()->nextBeginTime(), next);
  }
}

// The page marks the season opened under the one key builder; the hall's segment dot reads the
// same key and hides once the page is in.
TEST_F(SegmentTest, APageMarksTheSeasonOpenedAndTheHallsDotHides) {
  EXPECT_EQ(RedDotKeys::SegmentOpened(7, 1001), "SegmentOpened_7_1001");
  auto* hall = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Hall::HallWindow>();
  ASSERT_NE(hall, nullptr);
  TakeSummary(json{{"segmentId", 7}, {"segmentLevelLimit", 5}, {"level", 10}, {"rankNo", 3}});
  engine::GameObject* dot = hall->dataComponent()->SegmentDotObj.Get();
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->activeSelf());
  const std::string key = RedDotKeys::SegmentOpened(7, kUserId);
  EXPECT_FALSE(PlayerPrefs::HasKey(key));
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 2), false, Own(7)));
  ASSERT_TRUE(AskPage());
  // The list event comes first, then the red dot's.
  EXPECT_EQ(segmentEvents, (std::vector<UIEventEnum>{UIEventEnum::SegmentLists, UIEventEnum::SegmentRedDot}));
  EXPECT_FALSE(dot->activeSelf());
  PlayerPrefs::Unload(true);
  EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1);
  // Another season's summary shows the dot again.
  TakeSummary(json{{"segmentId", 8}, {"segmentLevelLimit", 5}, {"level", 10}, {"rankNo", 3}});
  EXPECT_TRUE(dot->activeSelf());
}

TEST_F(SegmentTest, RefusedAndUnreadableAnswersChangeNothing) {
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 30), true, Own()));
  ASSERT_TRUE(AskPage());
  segmentEvents.clear();
  struct Case {
    const char* what;
    std::string answer;
    const char* log;  // null: the refusal's toast
  };
  const Case cases[] = {
      {"a refusal", RankServer::Envelope(Page(Rows(1, 2), false, Own()), 7001), nullptr},
      {"no JSON", "{not json", "the segment list: the answer is not a JSON object"},
      {"data of the wrong kind", RankServer::Envelope(json::array({1, 2})), "the segment list: data is not an object"}};
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    ranks->Queue(RankServer::kSegmentListPath, c.answer);
    ASSERT_TRUE(AskPage()) << c.what;
    if (c.log) {
      EXPECT_EQ(log.Count(c.log), 1u) << c.what;
    } else {
      ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
      EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Rank closed (7001)");
    }
    EXPECT_TRUE(segmentEvents.empty()) << c.what;
    EXPECT_EQ(segData()->rankList.size(), 30u) << c.what;
    EXPECT_EQ(segData()->Page(), 2) << c.what;
  }
  // The history the same way.
  testsupport::LogCapture log;
  ranks->Queue(RankServer::kSegmentHistoryPath, RankServer::Envelope("segments"));
  segMsg()->SegmentHistoryRequest();
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath));
  EXPECT_EQ(log.Count("the segment history: data is not an object"), 1u);
  EXPECT_FALSE(segData()->segments.has_value());
  EXPECT_TRUE(segmentEvents.empty());
}

// Without the own entry the page is still taken in, but no season can be marked.
TEST_F(SegmentTest, APageWithoutTheOwnEntryIsTakenButMarksNothing) {
  testsupport::LogCapture log;
  segData()->ResetPaging();
  QueuePage(Page(Rows(1, 3), false));
  ASSERT_TRUE(AskPage());
  EXPECT_EQ(segData()->rankList.size(), 3u);
  EXPECT_FALSE(segData()->userRank.has_value());
  EXPECT_EQ(log.Count("no userRank in the answer; the opened mark is not written"), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey(RedDotKeys::SegmentOpened(0, kUserId)));
  EXPECT_EQ(segmentEvents, (std::vector<UIEventEnum>{UIEventEnum::SegmentLists, UIEventEnum::SegmentRedDot}));
}

TEST_F(SegmentTest, TheHistoryReplacesTheHeldSeasons) {
  ranks->Queue(RankServer::kSegmentHistoryPath,
               RankServer::Envelope(json{{"segments", json::array({json{{"accountId", kUserId}, {"seasonId", 5}, {"rankId", 6},
                                                                        {"ranking", 3}, {"seasonBegin", 0},
                                                                        {"seasonEnd", 86400000}, {"stars", 4}}})}}));
  segMsg()->SegmentHistoryRequest();
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath));
  ASSERT_TRUE(segData()->segments.has_value());
  ASSERT_EQ(segData()->segments->size(), 1u);
  EXPECT_EQ(segData()->segments->at(0).rankId, 6);
  EXPECT_EQ(segData()->segments->at(0).seasonEnd, 86400000);
  EXPECT_EQ(segmentEvents, std::vector<UIEventEnum>{UIEventEnum::SegmentHistroy});
  // An empty history is empty, not missing.
  segMsg()->SegmentHistoryRequest();
  ASSERT_TRUE(Answered(RankServer::kSegmentHistoryPath, 2));
  ASSERT_TRUE(segData()->segments.has_value());
  EXPECT_TRUE(segData()->segments->empty());
}

}  // namespace
}  // namespace segmenttest
