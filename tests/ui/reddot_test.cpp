// Red-dot badges over fixture data hooks and the real preference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "assets/assets_manager.h"
#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/reddot/red_dot_sources.h"
#include "ui/widget_fixture.h"

namespace {

using engine::PlayerPrefs;
using T = RedDotType;

// The managers' data the sources read.
struct Features {
  std::optional<int32_t> user = 1001;
  RedDotData::AccountBinding binding;
  std::optional<std::vector<int32_t>> requests;
  std::optional<std::vector<bool>> chatRead;
  int32_t mailServer = 0;  // RedNum as the server announced it
  int32_t mailLocal = 0;   // what a recount finds
  int32_t redNum = 0;
  bool feedback = false;
  std::optional<RedDotData::SegmentRank> segment;
  std::optional<std::vector<RedDotData::EventRedPoint>> redPoints;
  std::optional<RedDotData::SevenDayTaskAllInfo> sevenDay;
  int32_t lockDay = -1;
  std::optional<int32_t> period;
  int32_t newSkins = 0;
  bool alreadyShowBindRed = false;
  std::function<void()> onMailRead;

  void Install() {
    RedDotData::userId = [this] { return user; };
    RedDotData::accountBinding = [this] { return binding; };
    RedDotData::friendRequestIds = [this] { return requests; };
    RedDotData::chatSessionReadFlags = [this] { return chatRead; };
    RedDotData::mailRedNum = [this] {
      if (onMailRead) onMailRead();
      return redNum;
    };
    RedDotData::mailRecount = [this] { redNum = mailLocal; };
    RedDotData::feedbackHasNewMsg = [this] { return feedback; };
    RedDotData::segmentRankData = [this] { return segment; };
    RedDotData::eventRedPointCount = [this] { return RedDotData::RedPointCount(redPoints ? &*redPoints : nullptr); };
    RedDotData::eventRedPointByTypeId = [this](int32_t type) {
      return RedDotData::HaveRedPointByTypeId(redPoints ? &*redPoints : nullptr, type);
    };
    RedDotData::sevenDayTaskAllInfo = [this] { return sevenDay; };
    RedDotData::sevenDayLockDay = [this] { return lockDay; };
    RedDotData::mallPeriodId = [this] { return period; };
    RedDotData::skinRedDotCount = [this] { return newSkins; };
    RedDotData::alreadyShowBindRed = [this] { return alreadyShowBindRed; };
  }
};

class RedDotTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    StartWidgets();
    RedDotData::Reset();
    data.Install();
    TimeHelper::SetServerTime(kNow);
  }
  ~RedDotTest() override { RedDotData::Reset(); }

  static constexpr int64_t kNow = 1700000000000LL;
  RedDotManager& M() { return RedDotManager::Instance(); }

  // A started badge item: a 30-unit badge "Dot" with a "Text" child under an item object.
  RedDotItem* Badge(const std::string& name, std::vector<RedDotType> types, RedDotStyle style = RedDotStyle::None,
                    std::string tag = "", engine::Vector2 pos = {10, 10}, bool withText = true) {
    auto* go = testsupport::PlaceUI(name, canvas->transform(), pos, {60, 60});
    go->SetActive(false);
    auto* dot = testsupport::PlaceUI("Dot", go->transform(), {10, 10}, {30, 30});
    dot->AddComponent<engine::Image>();
    if (withText) {
      auto* text = testsupport::PlaceUI("Text", dot->transform(), {0, 0}, {30, 30})->AddComponent<engine::Text>();
      text->SetText("T");
      text->SetFontSize(18);
      text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    auto* item = go->AddComponent<RedDotItem>();
    item->Go_RedDot = dot;
    item->redDotTypes = std::move(types);
    item->redDotStyle = style;
    item->tag = std::move(tag);
    go->SetActive(true);
    Frame();
    return item;
  }
  static bool Shown(RedDotItem* item) { return item->Go_RedDot->activeSelf(); }
  static std::string Number(RedDotItem* item) { return item->countText ? item->countText->text() : "(none)"; }
  static float Width(RedDotItem* item) { return item->Go_RedDot->rectTransform()->sizeDelta.x; }

  bool Show(RedDotType t, RedDotItem* item = nullptr) { return M().IsShowRedDot(t, item ? RedDotArgs{item} : RedDotArgs{}); }
  int32_t Count(RedDotType t) { return M().GetRedDotCount(t, RedDotArgs{}); }
  static std::string Key(std::string (*key)(int32_t)) { return key(1001); }

  Features data;
};

// ---- the item and the manager ----

TEST_F(RedDotTest, CountsAbove99ReadAsWideAndBelowOneAsEmpty) {
  auto* item = Badge("B", {T::Mail}, RedDotStyle::Number);
  ASSERT_FLOAT_EQ(item->baseSize, 30.0f);
  EXPECT_EQ(item->redDotImage->sprite()->name(), "bg_common_red_big");
  struct Row {
    int32_t count;
    const char* text;
    float width;
    engine::ImageType type;
  };
  const Row rows[] = {{100, "99+", 50, engine::ImageType::Sliced}, {99, "99", 30, engine::ImageType::Simple},
                      {1, "1", 30, engine::ImageType::Simple},     {0, "", 30, engine::ImageType::Simple},
                      {-1, "", 30, engine::ImageType::Simple},     {100000, "99+", 50, engine::ImageType::Sliced}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    item->SetCount(r.count);
    EXPECT_EQ(Number(item), r.text);
    EXPECT_FLOAT_EQ(Width(item), r.width);
    EXPECT_FLOAT_EQ(item->countText->rectTransform()->sizeDelta.x, r.width);
    EXPECT_EQ(item->redDotImage->type(), r.type);
  }
}

TEST_F(RedDotTest, MailAndActivityBadgesByStyle) {
  data.redNum = data.mailLocal = 2;
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{3, 1, 2}};
  auto* none = Badge("None", {T::Mail, T::Activity}, RedDotStyle::None);
  auto* number = Badge("Number", {T::Mail, T::Activity}, RedDotStyle::Number);
  auto* typeNumber = Badge("TypeNumber", {T::Mail, T::Activity}, RedDotStyle::TypeNumber);
  EXPECT_TRUE(Shown(none) && Shown(number) && Shown(typeNumber));
  EXPECT_EQ(Number(none), "T");
  EXPECT_EQ(Number(number), "5");
  // A TypeNumber badge gets its first number at the first refresh.
  EXPECT_EQ(Number(typeNumber), "T");
  M().RefreshRedDot(T::Mail);
  EXPECT_EQ(Number(typeNumber), "2");
  EXPECT_EQ(Number(none), "T");

  data.mailLocal = data.redNum = 0;
  M().RefreshRedDot(T::Mail);
  EXPECT_TRUE(Shown(number));
  EXPECT_EQ(Number(number), "3");
  EXPECT_EQ(Number(typeNumber), "1");
  data.redPoints->clear();
  M().RefreshRedDot(T::Activity);
  for (auto* item : {none, number, typeNumber}) EXPECT_FALSE(Shown(item));
  EXPECT_EQ(Number(number), "");
  EXPECT_EQ(Number(typeNumber), "");
}

TEST_F(RedDotTest, ARefreshEvaluatesOnlyItemsOfItsKindOverAllTheirKinds) {
  auto* both = Badge("Both", {T::Mail, T::Activity});
  auto* activity = Badge("Activity", {T::Activity});
  EXPECT_FALSE(Shown(both));
  EXPECT_FALSE(Shown(activity));
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{4, 1, 2}};
  M().RefreshRedDot(T::Mail);
  EXPECT_TRUE(Shown(both));
  EXPECT_FALSE(Shown(activity));
  M().RefreshRedDot(T::Activity);
  EXPECT_TRUE(Shown(activity));
}

TEST_F(RedDotTest, TheFirstStateIsForcedAndNullArgumentsEqualAnEmptyArray) {
  auto* item = Badge("B", {T::WorldChatMsg});
  // The template left the badge visible; nothing is pending, so the start hid it.
  EXPECT_FALSE(item->isShow);
  EXPECT_FALSE(Shown(item));
  const RedDotArgs on{true}, empty;
  M().RefreshRedDot(T::WorldChatMsg, on);
  EXPECT_TRUE(Shown(item));
  M().RefreshRedDot(T::WorldChatMsg, empty);
  EXPECT_FALSE(Shown(item));
  M().RefreshRedDot(T::WorldChatMsg, on);
  M().RefreshRedDot(T::WorldChatMsg);
  EXPECT_FALSE(Shown(item));
  // A kind nobody registered, and kinds without a source.
  M().RefreshRedDot(T::SignIn_UnSign);
  auto* sourceless = Badge("S", {T::GlobalRank, T::ExpRankReward}, RedDotStyle::Number);
  EXPECT_FALSE(Shown(sourceless));
  EXPECT_EQ(Number(sourceless), "");
}

TEST_F(RedDotTest, TheTwentyFourSourcesInOrder) {
  const std::vector<RedDotType> order = {
      T::FeedBack_UnReadMsg, T::SevenDayBase,  T::DiscountPackGift, T::Mail,           T::LevelTask,
      T::ArrivalTask,        T::ThemeChange,   T::Vipsub,           T::Social,         T::HeadGuide,
      T::HeadFinger,         T::PrivateChat,   T::Recent,           T::Request,        T::Activity,
      T::AccountSecurity,    T::HallSkin,      T::EventLocalBase,   T::EventHtmlBase,  T::NewStartRank,
      T::ExpRank,            T::GlobalRankReward, T::WorldChatMsg,  T::WorldChatInvitation};
  M().InitRedDotSources();
  EXPECT_EQ(M().SourceOrder(), order);
  for (T none : {T::None, T::SignIn_UnSign, T::DailyTask, T::SevenDayTask, T::HallRankList, T::GlobalRank,
                 T::FriendRank, T::ExpRankReward})
    EXPECT_EQ(M().Source(none), nullptr) << static_cast<int>(none);
  EXPECT_NE(dynamic_cast<RedDot_HeadFinger*>(M().Source(T::HeadGuide)), nullptr);
  EXPECT_NE(dynamic_cast<RedDot_RankGlobalReward*>(M().Source(T::GlobalRankReward)), nullptr);
  EXPECT_NE(dynamic_cast<RedDot_WorldChatInvaterMsg*>(M().Source(T::WorldChatInvitation)), nullptr);
  for (T placeholder : {T::LevelTask, T::ArrivalTask, T::ThemeChange, T::Vipsub, T::HeadGuide, T::HeadFinger}) {
    EXPECT_FALSE(Show(placeholder));
    EXPECT_EQ(Count(placeholder), 0);
  }
}

// ---- friends, chat, mail, feedback ----

TEST_F(RedDotTest, FriendRequestsAgainstTheSeenList) {
  data.requests = std::vector<int32_t>{7, 8, 9};
  struct Row {
    const char* saved;
    bool show;
    int32_t count;
  };
  const Row rows[] = {{"[8]", true, 2}, {"[7, 8, 9]", false, 0}, {"", true, 3}, {"[]", true, 3},
                      {"[8,", true, 3}, {"[8.0]", true, 3},      {"[99999999999]", true, 3}};
  const std::string key = RedDotKeys::FriendRequest(1001);
  EXPECT_EQ(key, "FriendRequest1001");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.saved);
    PlayerPrefs::SetString(key, r.saved);
    EXPECT_EQ(Show(T::Request), r.show);
    EXPECT_EQ(Count(T::Request), r.count);
    // Never rewritten.
    EXPECT_EQ(PlayerPrefs::GetString(key), r.saved);
  }
  EXPECT_TRUE(log.Contains("FriendRequest1001 is not an array of ids"));
  data.requests = std::vector<int32_t>{};
  EXPECT_FALSE(Show(T::Request));
  data.requests.reset();
  EXPECT_FALSE(Show(T::Request));
  EXPECT_EQ(Count(T::Request), 0);
}

TEST_F(RedDotTest, TheRecentMarkShowsOnlyAtTwoAndAddsToSocialCounts) {
  const std::string key = GetRecentDotKey();
  EXPECT_EQ(key, "Recent_Dot_1001");
  for (int v : {1, 2, 3}) {
    PlayerPrefs::SetInt(key, v);
    EXPECT_EQ(Show(T::Recent), v == 2) << v;
    EXPECT_FALSE(Show(T::Social));
    EXPECT_EQ(Count(T::Social), v == 2 ? 1 : 0);
  }
  data.requests = std::vector<int32_t>{7, 8, 9};
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[8]");
  PlayerPrefs::SetInt(key, 2);
  auto* item = Badge("B", {T::Social, T::Request}, RedDotStyle::Number);
  EXPECT_TRUE(Shown(item));
  EXPECT_EQ(Number(item), "3");
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[7,8,9]");
  M().RefreshRedDot(T::Request);
  EXPECT_FALSE(Shown(item));
  EXPECT_EQ(Number(item), "1");
}

TEST_F(RedDotTest, ANumberBadgeGetsTheCurrentRequestCountWhenAnEarlierKindShows) {
  data.requests = std::vector<int32_t>{7, 8, 9};
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{1, 1, 2}};
  // Activity shows first, so the state of Request is never asked in these evaluations.
  auto* item = Badge("B", {T::Activity, T::Request}, RedDotStyle::Number);
  EXPECT_EQ(Number(item), "4");
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[8]");
  M().RefreshRedDot(T::Activity);
  EXPECT_EQ(Number(item), "3");
}

// The seen list is read once for all badges of a refresh, and afresh for the next refresh and
// for a question asked outside any refresh.
TEST_F(RedDotTest, EveryBadgeOfARefreshCountsTheRequestsSeenAtThatRefresh) {
  data.requests = std::vector<int32_t>{7, 8, 9, 10};
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[8]");
  std::vector<RedDotItem*> items;
  for (const char* name : {"A", "B", "C"}) items.push_back(Badge(name, {T::Request, T::Mail}, RedDotStyle::Number));
  for (auto* item : items) EXPECT_EQ(Number(item), "3");
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[7,8,10]");
  M().RefreshRedDot(T::Request);
  for (auto* item : items) EXPECT_EQ(Number(item), "1");
  PlayerPrefs::SetString(RedDotKeys::FriendRequest(1001), "[7,8,9,10]");
  EXPECT_EQ(Count(T::Request), 0);
  EXPECT_FALSE(Show(T::Request));
  // A Mail refresh evaluates the same badges over Request too.
  data.requests = std::vector<int32_t>{7, 8, 9, 10, 11, 12};
  M().RefreshRedDot(T::Mail);
  for (auto* item : items) {
    EXPECT_EQ(Number(item), "2");
    EXPECT_TRUE(Shown(item));
  }
}

TEST_F(RedDotTest, PrivateChatWorldChatMailAndFeedback) {
  EXPECT_FALSE(Show(T::PrivateChat));
  data.chatRead = std::vector<bool>{true, true};
  EXPECT_FALSE(Show(T::PrivateChat));
  data.chatRead->push_back(false);
  EXPECT_TRUE(Show(T::PrivateChat));

  struct Row {
    RedDotArgs args;
    bool show;
  };
  const Row rows[] = {{{}, false}, {{std::any{}}, false}, {{std::any{}, false}, false},
                      {{std::any{}, true}, true}, {{std::any{}, 1}, false}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(M().IsShowRedDot(T::WorldChatMsg, rows[i].args), rows[i].show) << i;
    EXPECT_EQ(M().IsShowRedDot(T::WorldChatInvitation, rows[i].args), rows[i].show) << i;
  }

  // The server announced 4; the count recounts the local mails and the state follows.
  data.redNum = 4;
  data.mailLocal = 0;
  EXPECT_TRUE(Show(T::Mail));
  EXPECT_EQ(Count(T::Mail), 0);
  EXPECT_FALSE(Show(T::Mail));

  EXPECT_FALSE(Show(T::FeedBack_UnReadMsg));
  data.feedback = true;
  EXPECT_TRUE(Show(T::FeedBack_UnReadMsg));
}

// ---- ranks ----

TEST_F(RedDotTest, RankListsAndTheRewardMark) {
  EXPECT_FALSE(Show(T::NewStartRank));
  EXPECT_FALSE(Show(T::ExpRank));
  data.segment = RedDotData::SegmentRank{true, 4, 12};
  EXPECT_TRUE(Show(T::NewStartRank));
  PlayerPrefs::SetInt(RedDotKeys::NewStartRankList(1001, 12), 1);
  EXPECT_FALSE(Show(T::NewStartRank));
  data.segment->newStarId = 13;
  EXPECT_TRUE(Show(T::NewStartRank));
  EXPECT_TRUE(log.Contains("home RedDot_NewStartRank"));

  EXPECT_TRUE(Show(T::ExpRank));
  EXPECT_TRUE(log.Contains("RewardRed  RedDot_ExpRank isShowRedPoint:True"));
  PlayerPrefs::SetInt(RedDotKeys::ExpRankList(1001), 1);
  EXPECT_FALSE(Show(T::ExpRank));
  PlayerPrefs::SetInt(RedDotKeys::ExpRankList(1001), 0);
  data.segment->exp = false;
  EXPECT_FALSE(Show(T::ExpRank));

  const std::string reward = RedDotKeys::IsOpeningGlobalRankReward(1001);
  EXPECT_EQ(reward, "IsOpeningGlobalRankReward1001");
  for (int v : {0, 1, 2}) {
    PlayerPrefs::SetInt(reward, v);
    EXPECT_EQ(Show(T::GlobalRankReward), v != 1) << v;
  }
  EXPECT_TRUE(log.Contains("RewardRed  RedDot_RankGlobalReward isShowRedPoint:False"));
}

TEST_F(RedDotTest, KeysJoiningTwoNumbersKeepSeparateMarks) {
  EXPECT_NE(RedDotKeys::NewStartRankList(1, 23), RedDotKeys::NewStartRankList(12, 3));
  EXPECT_EQ(RedDotKeys::NewStartRankList(1, 23), "1_23NewStartRankList");
  EXPECT_NE(RedDotKeys::ExChangeStore(1, 23), RedDotKeys::ExChangeStore(12, 3));
  EXPECT_EQ(RedDotKeys::ExChangeStore(5, 1001), "ExChangeStore5_1001");
  EXPECT_EQ(RedDotKeys::ExpRankList(1001), "1001ExpRankList");
  // User 1 viewed season 23; user 12 has not viewed season 3.
  data.user = 1;
  data.segment = RedDotData::SegmentRank{false, 0, 23};
  PlayerPrefs::SetInt(RedDotKeys::NewStartRankList(1, 23), 1);
  EXPECT_FALSE(Show(T::NewStartRank));
  data.user = 12;
  data.segment->newStarId = 3;
  EXPECT_TRUE(Show(T::NewStartRank));
}

// ---- events, activities, seven-day event ----

RedDotData::SevenDayTaskInfo Day(int32_t day, int64_t unlock, std::vector<int32_t> states = {}) {
  RedDotData::SevenDayTaskInfo d;
  d.day = day;
  d.unlockTime = unlock;
  for (int32_t s : states) d.tasks.push_back({s});
  return d;
}

TEST_F(RedDotTest, EventsByTypeIdTagAndLockDay) {
  auto tagged = [&](const std::string& tag) { return Badge("E" + tag, {T::EventLocalBase}, RedDotStyle::None, tag); };
  // Types 7 and 9 never count toward the activity entrance.
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{5, 1, 7}, {6, 2, 9}, {2, 3, 4}, {-3, 4, 3}};
  EXPECT_EQ(Count(T::Activity), -1);
  data.redPoints->pop_back();
  EXPECT_EQ(Count(T::Activity), 2);
  EXPECT_TRUE(Show(T::Activity));

  // Strict tags.
  for (const char* bad : {"", " 4", "4 ", "12abc", "+4", "99999999999"}) EXPECT_FALSE(Show(T::EventLocalBase, tagged(bad))) << bad;
  EXPECT_TRUE(Show(T::EventLocalBase, tagged("4")));
  EXPECT_FALSE(Show(T::EventLocalBase, tagged("5")));
  // A TypeNumber count asks without the item: tag kinds hide.
  EXPECT_FALSE(Show(T::EventLocalBase));

  // Game tasks: until the window was opened, whatever the server says.
  auto* games = tagged("9");
  EXPECT_TRUE(Show(T::EventLocalBase, games));
  PlayerPrefs::SetString(RedDotKeys::EventGameTaskRedPoint(1001), "open");
  EXPECT_FALSE(Show(T::EventLocalBase, games));

  // Seven-day rewards: the lock day against the one seen.
  auto* rewards = tagged("8");
  const std::string seen = RedDotKeys::SevenRewardRedPoint(1001);
  struct Row {
    int32_t lockDay;
    std::optional<int32_t> saved;
    bool show;
  };
  const Row rows[] = {{3, 3, false}, {4, 3, true}, {0, std::nullopt, false}, {-1, std::nullopt, false}, {7, 4, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lockDay);
    data.lockDay = r.lockDay;
    if (r.saved) PlayerPrefs::SetInt(seen, *r.saved); else PlayerPrefs::DeleteKey(seen);
    EXPECT_EQ(Show(T::EventLocalBase, rewards), r.show);
  }
  data.lockDay = 3;
  PlayerPrefs::SetInt(seen, 3);
  data.redPoints->push_back({1, 9, 8});
  EXPECT_TRUE(Show(T::EventLocalBase, rewards));
}

TEST_F(RedDotTest, SevenDayTasksAndDays) {
  auto* tasks = Badge("Tasks", {T::EventLocalBase}, RedDotStyle::None, "3");
  const std::string opened = RedDotKeys::SevenTaskRedPoint(1001);
  EXPECT_FALSE(Show(T::EventLocalBase, tasks));
  data.sevenDay = RedDotData::SevenDayTaskAllInfo{{Day(1, kNow - 3000, {0}), Day(2, kNow - 2000, {2, 0}),
                                                   Day(3, kNow - 1000, {0}), Day(4, kNow + 60000, {1})}};
  PlayerPrefs::SetString(opened, "[0, 1]");
  EXPECT_TRUE(Show(T::EventLocalBase, tasks));
  PlayerPrefs::SetString(opened, "[0,1,2]");
  EXPECT_FALSE(Show(T::EventLocalBase, tasks));
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{1, 1, 3}};
  EXPECT_TRUE(Show(T::EventLocalBase, tasks));

  struct Row {
    const char* tag;
    bool show;
  };
  // Day 0 opened, its task not done; day 1 opened with nothing waiting; day 2 opened... see saved list.
  PlayerPrefs::SetString(opened, "[0,1]");
  const Row rows[] = {{"0", false}, {"1", false}, {"2", true}, {"3", false}, {"4", false}, {"-1", false}, {"x", false}};
  for (const Row& r : rows) EXPECT_EQ(Show(T::SevenDayBase, Badge(std::string("D") + r.tag, {T::SevenDayBase}, RedDotStyle::None, r.tag)), r.show) << r.tag;
  auto* day1 = Badge("Day1", {T::SevenDayBase}, RedDotStyle::None, "1");
  data.sevenDay->tasks[1].tasks[1].state = 1;
  EXPECT_TRUE(Show(T::SevenDayBase, day1));
  data.sevenDay.reset();
  EXPECT_FALSE(Show(T::SevenDayBase, day1));
}

TEST_F(RedDotTest, AnOpenedWebEventHidesWhileTheServerCountsIt) {
  auto* web = Badge("Web", {T::EventHtmlBase}, RedDotStyle::None, "5000000001");
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{3, 5000000001, 6}};
  EXPECT_TRUE(Show(T::EventHtmlBase, web));
  const std::string key = RedDotKeys::EventHtmlRedPoint(1001);
  EXPECT_TRUE(RedDotKeys::AddToIdArray(key, 5000000001));
  EXPECT_FALSE(RedDotKeys::AddToIdArray(key, 5000000001));
  EXPECT_EQ(PlayerPrefs::GetString(key), "[5000000001]");
  EXPECT_FALSE(Show(T::EventHtmlBase, web));
  EXPECT_FALSE(Show(T::EventHtmlBase, Badge("Bad", {T::EventHtmlBase}, RedDotStyle::None, "12abc")));
  EXPECT_TRUE(Show(T::EventHtmlBase, Badge("Other", {T::EventHtmlBase}, RedDotStyle::None, "7")));
}

// ---- shop, skins, account ----

TEST_F(RedDotTest, TheDiscountMarkSurvivesARestart) {
  auto* item = Badge("B", {T::DiscountPackGift});
  EXPECT_TRUE(Shown(item));
  PlayerPrefs::SetInt(RedDotKeys::IsDiscountPackOpened(1001), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload(false);
  M().RefreshRedDot(T::DiscountPackGift);
  EXPECT_FALSE(Shown(item));
  data.user = 1002;
  M().RefreshRedDot(T::DiscountPackGift);
  EXPECT_TRUE(Shown(item));
}

TEST_F(RedDotTest, EachExchangePeriodShowsTheSkinBadgeAgain) {
  data.period = 5;
  EXPECT_TRUE(Show(T::HallSkin));
  PlayerPrefs::SetString(RedDotKeys::ExChangeStore(5, 1001), "1");
  EXPECT_FALSE(Show(T::HallSkin));
  data.newSkins = 2;
  EXPECT_TRUE(Show(T::HallSkin));
  data.newSkins = 0;
  data.period = 6;
  EXPECT_TRUE(Show(T::HallSkin));
  for (std::optional<int32_t> p : {std::optional<int32_t>(), std::optional<int32_t>(0)}) {
    data.period = p;
    data.newSkins = 0;
    EXPECT_FALSE(Show(T::HallSkin));
    data.newSkins = 1;
    EXPECT_TRUE(Show(T::HallSkin));
  }
}

TEST_F(RedDotTest, AnAccountNotFullyBoundShowsUntilTheSecurityWindowWasSeen) {
  struct Row {
    bool facebook, mobile, seen, show;
  };
  const Row rows[] = {{false, true, false, true}, {false, true, true, false}, {true, true, false, false},
                      {true, false, false, true}, {false, false, false, true}};
  for (const Row& r : rows) {
    data.binding = {r.facebook, r.mobile};
    data.alreadyShowBindRed = r.seen;
    EXPECT_EQ(Show(T::AccountSecurity), r.show) << r.facebook << r.mobile << r.seen;
  }
}

// ---- failures ----

TEST_F(RedDotTest, MissingManagersHideAndAreLogged) {
  RedDotData::Reset();
  log.Clear();
  for (T t : {T::Mail, T::Activity, T::Request, T::HallSkin, T::AccountSecurity, T::FeedBack_UnReadMsg, T::PrivateChat,
              T::DiscountPackGift, T::NewStartRank}) {
    EXPECT_FALSE(Show(t)) << static_cast<int>(t);
    EXPECT_EQ(Count(t), 0);
  }
  EXPECT_TRUE(log.Contains("RedDot: no manager for MailDataMgr"));
  EXPECT_TRUE(log.Contains("RedDot: no manager for UserDataMgr"));
  EXPECT_TRUE(log.Contains("RedDot: no manager for SkinDataMgr"));
}

TEST_F(RedDotTest, ADestroyedItemLeavesEveryListAndARemovalDuringARefreshSkipsNoOne) {
  auto* both = Badge("Both", {T::Mail, T::Activity, T::Mail});
  EXPECT_EQ(M().ItemsOf(T::Mail).size(), 2u);
  engine::Object::DestroyImmediate(both->gameObject());
  EXPECT_TRUE(M().ItemsOf(T::Mail).empty());
  EXPECT_TRUE(M().ItemsOf(T::Activity).empty());

  auto* a = Badge("A", {T::Mail});
  auto* b = Badge("B", {T::Mail});
  auto* c = Badge("C", {T::Mail});
  data.redNum = 1;
  engine::GameObject* doomed = a->gameObject();
  data.onMailRead = [&] {
    if (doomed) engine::Object::DestroyImmediate(std::exchange(doomed, nullptr));
  };
  M().RefreshRedDot(T::Mail);
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(Shown(c));
  EXPECT_EQ(M().ItemsOf(T::Mail), (std::vector<RedDotItem*>{b, c}));
}

TEST_F(RedDotTest, ARefreshOffTheMainThreadIsDropped) {
  auto* item = Badge("B", {T::Mail});
  data.redNum = 3;
  std::thread([&] { M().RefreshRedDot(T::Mail); }).join();
  EXPECT_FALSE(Shown(item));
  EXPECT_TRUE(log.Contains("off the main thread"));
  M().RefreshRedDot(T::Mail);
  EXPECT_TRUE(Shown(item));
}

// A name is text to log, never a format: braces and percent signs come out as written.
TEST_F(RedDotTest, NamesWithBracesAndPercentSignsAreLoggedAsWritten) {
  for (const char* name : {"Badge{{0}}%s%n", "Badge{} 100%", "Badge{0}{1}", "Badge}}{{"}) {
    log.Clear();
    auto* go = testsupport::PlaceUI(name, canvas->transform(), {0, 0}, {10, 10});
    go->AddComponent<RedDotItem>()->redDotTypes = {T::Mail};
    Frame();
    EXPECT_TRUE(log.Contains(std::string("RedDotItem ") + name + " has no badge object")) << name;
  }
}

TEST_F(RedDotTest, AnItemWithoutBadgeIsInertAndWithoutTextWritesNoNumber) {
  auto* go = testsupport::PlaceUI("NoBadge", canvas->transform(), {0, 0}, {10, 10});
  auto* inert = go->AddComponent<RedDotItem>();
  inert->redDotTypes = {T::Mail};
  Frame();
  EXPECT_FALSE(inert->registered());
  EXPECT_TRUE(log.Contains("has no badge object"));
  data.redNum = data.mailLocal = 120;
  auto* mute = Badge("Mute", {T::Mail}, RedDotStyle::Number, "", {100, 10}, false);
  EXPECT_TRUE(Shown(mute));
  EXPECT_EQ(mute->countText.Get(), nullptr);
  EXPECT_FLOAT_EQ(Width(mute), 50.0f);
  M().RefreshRedDot(T::Mail);
}

// ---- screenshot ----

int RedIn(const engine::FrameBuffer& fb, int x0, int y0, int w, int h, int* minX = nullptr, int* maxX = nullptr) {
  int n = 0, lo = 1 << 30, hi = -1;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const auto c = fb.GetPixel(x, y);
      if (c.r > 180 && c.g < 90 && c.b < 90) {
        ++n;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  if (minX) *minX = lo;
  if (maxX) *maxX = hi;
  return n;
}
int WhiteIn(const engine::FrameBuffer& fb, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const auto c = fb.GetPixel(x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
    }
  return n;
}

TEST_F(RedDotTest, BadgesHiddenFiveAndNinetyNinePlusScreenshot) {
  // A dark panel behind the badges, so white text and an absent badge both show.
  Box("Panel", {0, 0}, {960, 540})->SetColor(engine::Color(0.1f, 0.1f, 0.2f, 1));
  auto* hidden = Badge("Hidden", {T::FeedBack_UnReadMsg}, RedDotStyle::Number, "", {100, 200});
  data.redPoints = std::vector<RedDotData::EventRedPoint>{{5, 1, 2}};
  auto* five = Badge("Five", {T::Activity}, RedDotStyle::Number, "", {300, 200});
  data.redNum = data.mailLocal = 120;
  auto* many = Badge("Many", {T::Mail}, RedDotStyle::Number, "", {500, 200});
  for (auto* item : {hidden, five, many}) item->countText->SetColor(engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(Shown(hidden));
  EXPECT_EQ(Number(five), "5");
  EXPECT_EQ(Number(many), "99+");

  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/red_dots.png"));
  const auto fb = Render();
  // Each badge sits 10 units into its 60-unit item.
  EXPECT_EQ(RedIn(fb, 100, 200, 100, 60), 0);
  int fiveLo, fiveHi, manyLo, manyHi;
  EXPECT_GT(RedIn(fb, 300, 200, 100, 60, &fiveLo, &fiveHi), 300);
  EXPECT_GT(RedIn(fb, 500, 200, 100, 60, &manyLo, &manyHi), 300);
  EXPECT_NEAR((manyHi - manyLo) - (fiveHi - fiveLo), 20, 2);
  EXPECT_GT(WhiteIn(fb, 310, 210, 30, 30), 5);
  EXPECT_GT(WhiteIn(fb, 510, 210, 50, 30), WhiteIn(fb, 310, 210, 30, 30));
}

}  // namespace
