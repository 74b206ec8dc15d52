// The championship records read from real answer objects, and the state machine of a
// championship against the server clock: boundaries, ended and skipped windows, windows out of
// order, the sign-up state, the texts, the reward and ranking rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "competition/championship/champ_records.h"
#include "competition/championship/champ_fixture.h"

namespace champtest {
namespace {

using Game::Hall::ChampGoods;
using Game::Hall::ChampRank;
using Game::Hall::ChampRecord;
using Game::Hall::ChampRewards;
using Game::Hall::ChampRewardsHistory;

// Adds nothing to ChampTest; it only gives these cases their own suite name. The tests build most
// records directly from JSON and take data() and the time constants from the base. A ChampInfo
// works out its state while it is constructed, so the server clock and the applied ids have to be
// set before it is built.
class ChampRecordsTest : public ChampTest {};

// Turns a state into text so that a failed comparison prints "Soon" against "Afoot" instead of raw
// enum values. The switch has no default, which lets a compiler warn when a new state is not
// listed here.
const char* Name(ChampState s) {
  switch (s) {
    case ChampState::None: return "None";
    case ChampState::Next: return "Next";
    case ChampState::Soon: return "Soon";
    case ChampState::Afoot: return "Afoot";
    case ChampState::End: return "End";
  }
  return "?";
}

// One window [apply +1h, begin +2h, end +3h] read at the instants around its edges.
TEST_F(ChampRecordsTest, OneWindowAtItsEdges) {
  // Each edge belongs to the phase it opens: at apply the state is already Soon, at begin Afoot,
  // at end End.
  const int64_t apply = kNow + kHour, begin = kNow + 2 * kHour, end = kNow + 3 * kHour;
  struct Case {
    int64_t now;
    ChampState state;
    int64_t tarTime;
    ChampSignState sign;
    const char* tip;
    const char* time;
  };
  // tarTime is what the countdown runs to: begin until the window starts, then end, and -1 once it
  // is over. At apply - 1 there is one unit more than an hour left and the text is still "1h 0m",
  // so the remainder is dropped; below an hour the hour part disappears, as in "30m".
  const Case cases[] = {
      {apply - 1, ChampState::Next, begin, ChampSignState::CanNot, "Not started", "1h 0m"},
      {apply, ChampState::Soon, begin, ChampSignState::Not, "Sign up now", "1h 0m"},
      {begin - 30 * kMinute, ChampState::Soon, begin, ChampSignState::Not, "Sign up now", "30m"},
      {begin, ChampState::Afoot, end, ChampSignState::Not, "Ends in", "1h 0m"},
      {end, ChampState::End, -1, ChampSignState::CanNot, "Finished", "----"},
  };
  for (const Case& c : cases) {
    TimeHelper::SetServerTime(c.now);
    // A new record for each row, built after the clock is set, so no state carries over from the
    // previous instant.
    ChampInfo info(Champ(1, "Edge Cup", json::array({Window("e1", apply, begin, end)})), data());
    SCOPED_TRACE(c.now - kNow);
    EXPECT_STREQ(Name(info.state), Name(c.state));
    EXPECT_EQ(info.tarTime, c.tarTime);
    EXPECT_EQ(info.signState, c.sign);
    EXPECT_EQ(info.ShowTip(), c.tip);
    EXPECT_EQ(info.ShowTime(), c.time);
    EXPECT_EQ(info.ChampId(), c.state == ChampState::End ? "" : "e1");
  }
}

// Every window over before the list arrived; [ended, running]; windows listed out of order; and
// a championship that moves on to its next window while it is held.
TEST_F(ChampRecordsTest, WindowsAreWalkedEarliestFirstAndSkippedWhenOver) {
  TimeHelper::SetServerTime(kNow);
  // o2, the later of the two, ended an hour before kNow. With no window left there is no target,
  // and Target() gives null instead of the last window.
  ChampInfo ended(Champ(1, "Old", json::array({Window("o1", kNow - 5 * kHour, kNow - 4 * kHour, kNow - 3 * kHour),
                                               Window("o2", kNow - 3 * kHour, kNow - 2 * kHour, kNow - kHour)})),
                  data());
  EXPECT_EQ(ended.state, ChampState::End);
  EXPECT_EQ(ended.ShowTip(), "Finished");
  EXPECT_EQ(ended.ShowTime(), "----");
  EXPECT_EQ(ended.signState, ChampSignState::CanNot);
  EXPECT_TRUE(ended.CanNot());
  EXPECT_EQ(ended.Target(), nullptr);

  ChampInfo second(Champ(1, "Two", json::array({Window("t1", kNow - 5 * kHour, kNow - 4 * kHour, kNow - 3 * kHour),
                                                Window("t2", kNow - 2 * kHour, kNow - kHour, kNow + 2 * kHour)})),
                   data());
  // t1 ended three hours ago, so the walk stops at index 1. t2 began an hour ago and ends at +2h,
  // which makes it Afoot with its end as the target.
  EXPECT_EQ(second.tIndex, 1);
  EXPECT_EQ(second.state, ChampState::Afoot);
  EXPECT_EQ(second.tarTime, kNow + 2 * kHour);
  EXPECT_EQ(second.ChampId(), "t2");
  EXPECT_EQ(second.ShowTime(), "2h 0m");

  // The later window listed first.
  ChampInfo shuffled(Champ(1, "Shuffled", json::array({Window("late", kNow + 30 * kDay, kNow + 30 * kDay + kHour,
                                                              kNow + 30 * kDay + 2 * kHour),
                                                       Window("soon", kNow - kHour, kNow + kHour, kNow + 2 * kHour)})),
                     data());
  // The constructor sorts the windows, so times and tIndex follow time order and not the order of
  // the answer.
  EXPECT_EQ(shuffled.times.front().ID, "soon");
  EXPECT_EQ(shuffled.ChampId(), "soon");
  EXPECT_EQ(shuffled.state, ChampState::Soon);

  // Past the first window's end the same record points at the next window.
  TimeHelper::SetServerTime(kNow + 2 * kHour);
  // The clock stands exactly on the end of "soon", which already counts as over. Update moves on
  // to "late", whose sign-up starts 30 days after kNow, so the state goes from Soon back to Next.
  shuffled.Update();
  EXPECT_EQ(shuffled.ChampId(), "late");
  EXPECT_EQ(shuffled.state, ChampState::Next);
  EXPECT_EQ(shuffled.tarTime, kNow + 30 * kDay + kHour);
}

// The sign-up state of each state, with the current window applied or not.
TEST_F(ChampRecordsTest, SignUpStateFollowsStateAndAppliedIds) {
  const int64_t apply = kNow + kHour, begin = kNow + 2 * kHour, end = kNow + 3 * kHour;
  struct Case {
    int64_t now;
    bool applied;
    ChampSignState sign;
  };
  // Being applied matters only between apply and end: Not becomes Yes before the begin and CanPlay
  // after it. Outside that span the answer is CanNot even for an applied window.
  const Case cases[] = {
      {apply - 1, false, ChampSignState::CanNot}, {apply - 1, true, ChampSignState::CanNot},
      {apply, false, ChampSignState::Not},        {apply, true, ChampSignState::Yes},
      {begin, false, ChampSignState::Not},        {begin, true, ChampSignState::CanPlay},
      {end, false, ChampSignState::CanNot},       {end, true, ChampSignState::CanNot},
  };
  for (const Case& c : cases) {
    // The list is overwritten for every row because data() is shared by all of them. "other" is
    // present each time to show that only the current window's own id counts as applied.
    data()->applyIds = c.applied ? std::vector<std::string>{"other", "s1"} : std::vector<std::string>{"other"};
    TimeHelper::SetServerTime(c.now);
    ChampInfo info(Champ(1, "Sign", json::array({Window("s1", apply, begin, end)})), data());
    EXPECT_EQ(info.signState, c.sign) << (c.now - kNow) << " applied " << c.applied;
    EXPECT_EQ(info.HasSign(), c.sign == ChampSignState::Yes);
    EXPECT_EQ(info.CanStart(), c.sign == ChampSignState::CanPlay);
    EXPECT_EQ(info.NotSign(), c.sign == ChampSignState::Not);
  }
}

// Fees, notice offsets, and what a missing admission price gives.
TEST_F(ChampRecordsTest, FeesAndNoticeOffsets) {
  TimeHelper::SetServerTime(kNow);
  ChampInfo info(Champ(2, "Fees", json::array({Window("f1", kNow, kNow + kHour, kNow + 2 * kHour)}),
                       json::array({{{"goodsId", 2}, {"count", 40}}, {{"goodsId", 1}, {"count", 900}}}), "30|5|10"),
                 data());
  // "30|5|10" is split at the bars and kept in ascending order.
  EXPECT_EQ(info.notice, (std::vector<int32_t>{5, 10, 30}));
  ASSERT_NE(info.Cost(), nullptr);
  // Cost and ApplyId must describe the same entry, here goods 2 at a price of 40.
  EXPECT_EQ(info.Cost()->count, 40);
  EXPECT_EQ(info.ApplyId(), 2);
  EXPECT_EQ(info.Type(), Game::Hall::ChampType::Week);
  EXPECT_EQ(info.Title(), "Fees");

  // Null and an empty array both mean no fee: Cost is null and ApplyId is 0, so callers have to
  // check Cost before reading it. The null notice text gives an empty list.
  for (const json& none : {json(nullptr), json::array()}) {
    ChampInfo free(Champ(1, "Free", json::array({Window("g1", kNow, kNow + kHour, kNow + 2 * kHour)}), none, nullptr), data());
    EXPECT_EQ(free.Cost(), nullptr);
    EXPECT_EQ(free.ApplyId(), 0);
    EXPECT_TRUE(free.notice.empty());
  }
  // A piece that is not an integer is skipped, the others kept.
  ChampInfo odd(Champ(1, "Odd", json::array({Window("h1", kNow, kNow + kHour, kNow + 2 * kHour)}), Fee(1, 1), "7|x|3|"),
                data());
  // "7|x|3|" also ends in an empty piece, which is skipped like the x; 7 and 3 remain and are
  // sorted.
  EXPECT_EQ(odd.notice, (std::vector<int32_t>{3, 7}));
}

// Covers how a rank range is shown and which ranks count as top, then the optional parts of a
// reward and the parsing of a rank sent as text.
TEST_F(ChampRecordsTest, RewardRowsAndRankingRows) {
  struct Row {
    int32_t begin, end;
    bool top, same;
    const char* text;
  };
  // Ranks 1 and 3 are top, 4 and 0 are not, so the test has a lower bound too. Equal ends print
  // one number, different ends print "4-10".
  const Row rows[] = {{1, 1, true, true, "1"}, {3, 3, true, true, "3"}, {4, 4, false, true, "4"},
                      {4, 10, false, false, "4-10"}, {0, 0, false, true, "0"}};
  for (const Row& r : rows) {
    ChampRewards row(json{{"rankingBegin", r.begin}, {"rankingEnd", r.end},
                          {"rewards", json::array({{{"id", 1}, {"count", 500}, {"realItem", false}}})}});
    EXPECT_EQ(row.IsTop(), r.top) << r.text;
    EXPECT_EQ(row.IsSame(), r.same) << r.text;
    EXPECT_EQ(row.Rank(), r.text);
    ASSERT_EQ(row.rewards.size(), 1u);
    // This reward has no "imgUrl" key; it reads as empty text and does not throw.
    EXPECT_EQ(row.rewards[0].imgUrl, "");
    EXPECT_EQ(row.rewards[0].num, 500);
  }
  ChampRewards none(json{{"rankingBegin", 2}, {"rankingEnd", 2}, {"rewards", nullptr}});
  EXPECT_TRUE(none.rewards.empty());
  ChampRewards real(json{{"rankingBegin", 1}, {"rankingEnd", 1},
                         {"rewards", json::array({{{"id", 900}, {"count", 1}, {"realItem", true}, {"imgUrl", "http://x/p.png"}}})}});
  ASSERT_EQ(real.rewards.size(), 1u);
  EXPECT_TRUE(real.rewards[0].isReal);
  EXPECT_EQ(real.rewards[0].imgUrl, "http://x/p.png");

  auto rank = [](const json& r) {
    return ChampRank(json{{"id", 7}, {"rank", r}, {"name", "Ana"}, {"headImg", ""}, {"faceDynamicID", 0},
                          {"ornamentID", 0}, {"score", 12}, {"rewards", nullptr}});
  };
  // A rank that is not a number becomes -1, which keeps an unranked player out of the top places.
  EXPECT_EQ(rank("--").rankNum, -1);
  EXPECT_FALSE(rank("--").IsTop());
  EXPECT_EQ(rank("2").rankNum, 2);
  EXPECT_TRUE(rank("2").IsTop());
  EXPECT_FALSE(rank("4").IsTop());

  // The own placeholder row names the signed-in player.
  ChampRank own;
  EXPECT_EQ(own.id, kUserId);
  EXPECT_EQ(own.rank, "--");
  EXPECT_EQ(own.score, 0);
}

TEST_F(ChampRecordsTest, HistoryTimeGoodsAndRecords) {
  // The history time is local: read in a fixed zone.
  const char* oldTz = std::getenv("TZ");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable. Afterwards oldTz is only compared with null, to tell an unset TZ from an empty one.
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "Asia/Jakarta", 1);
  // Makes the C library take up the new TZ. The zone belongs to the whole process, so it is put
  // back below for the tests that follow.
  tzset();
  ChampRewardsHistory h(json{{"championshipId", 41}, {"rank", 3}, {"beginTime", 1767225600}, {"rewards", json::array()},
                             {"headImg", ""}, {"faceDynamicID", 1}, {"ornamentID", 2}});
  // The text has to be formed while the Jakarta zone is in force; the comparison can wait until
  // the old zone is back.
  const std::string shown = h.ShowTime();
  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  // 2026-01-01 00:00:00 UTC is 07:00 in Jakarta.
  EXPECT_EQ(shown, "2026-01-01 07:00:00");
  EXPECT_EQ(h.id, 41);
  EXPECT_EQ(h.rank, 3);

  ChampGoods g(json{{"goodsIs", 900}, {"name", Lan("Phone")}, {"desc", Lan("A phone")}, {"itemUrl", "u"}});
  EXPECT_EQ(g.count, 0);
  EXPECT_FALSE(g.canExchange);
  // The goods record reads its id from "goodsIs", the exchange row uses "goodsId". canExchange is
  // worked out again on each call: a count of 2 allows the exchange, the later 0 withdraws it.
  g.SetExchange(json{{"goodsId", 900}, {"count", 2}});
  EXPECT_EQ(g.count, 2);
  EXPECT_TRUE(g.canExchange);
  g.SetExchange(json{{"goodsId", 900}, {"count", 0}});
  EXPECT_FALSE(g.canExchange);
  EXPECT_EQ(g.Title(), "Phone");

  ChampRecord rec(json{{"item", {{"goodsIs", 900}, {"name", Lan("Phone")}, {"desc", Lan("d")}, {"itemUrl", ""}}},
                       {"name", "Ana"}, {"mobile", "812"}, {"areaCode", "62"}, {"email", "a@b"}, {"address", "Jl. 1"},
                       {"exchangeTime", 1767225600000}});
  EXPECT_EQ(rec.item.id, 900);
  EXPECT_EQ(rec.info.areaCode, "62");
  EXPECT_EQ(rec.info.address, "Jl. 1");
  // This value does not fit in 32 bits and is stored unscaled, unlike the ten-digit beginTime
  // above.
  EXPECT_EQ(rec.time, 1767225600000);
}

// A record without a required key, or a championship without windows, does not read.
TEST_F(ChampRecordsTest, MissingRequiredKeysThrow) {
  // Starts from a complete championship and removes one key, so the exception can only come from
  // that key. json::exception is the common base class, so the exact kind does not matter.
  json noTitle = Champ(1, "x", json::array({Window("m1", kNow, kNow + 1, kNow + 2)}));
  noTitle.erase("displayName");
  EXPECT_THROW(ChampInfo(noTitle, data()), json::exception);
  // Unlike the fees, null or empty windows are refused, so a constructed ChampInfo has at least
  // one window.
  for (const json& windows : {json(nullptr), json::array()})
    EXPECT_THROW(ChampInfo(Champ(1, "x", windows), data()), json::exception);
  // One window that does not read fails the whole championship; it is not dropped from the list.
  json noBegin = Window("m2", kNow, kNow + 1, kNow + 2);
  noBegin.erase("beginTime");
  EXPECT_THROW(ChampInfo(Champ(1, "x", json::array({noBegin})), data()), json::exception);
  // Null rewards are accepted elsewhere, so the missing "rankingEnd" is what throws here.
  EXPECT_THROW(ChampRewards(json{{"rankingBegin", 1}, {"rewards", nullptr}}), json::exception);
}

}  // namespace
}  // namespace champtest
