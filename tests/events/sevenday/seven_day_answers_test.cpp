// The seven-day task, seven-reward and level-reward events over the loopback service: the
// details the activity root asks for, the three collects as one table, their failures, the
// seven-reward pop-up and the day queries, and answers that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "events/sevenday/seven_day_fixture.h"
#include "hall/items_get_window.h"
#include "ui/reddot/red_dot_data.h"

namespace sevendaytest {
namespace {

using Game::Hall::EventRootMsgMgr;
using Game::Hall::ItemsGetWindow;
using Trelm::UIFramwork::UIManager;

class SevenDayAnswersTest : public SevenDayTest {
 protected:
  // The red points of kinds 3, 6 and 8, answered by the service and handled.
  void RedPointsOf(int32_t three, int32_t six, int32_t eight) {
    RedPoints(Json{{"resultCode", 200},
                   {"data", Json::array({{{"count", three}, {"id", 31}, {"itemType", 3}},
                                         {{"count", six}, {"id", 61}, {"itemType", 6}},
                                         {{"count", eight}, {"id", 81}, {"itemType", 8}}})}}
                  .dump());
  }
  int32_t RedPointOf(int32_t type) const { return data()->HaveRedPointByTypeId(type); }

  ItemsGetWindow* Received() const {
    auto* w = dynamic_cast<ItemsGetWindow*>(UIManager::Instance().GetWindw("ItemsGetWindow"));
    return w && w->Visible ? w : nullptr;
  }
  void CloseReceived() {
    if (ItemsGetWindow* w = Received()) UIManager::Instance().HideWindow(w);
    Frame();
  }
  // The items the rewards-received window holds, as "id x count / day".
  std::vector<std::string> ReceivedItems() const {
    std::vector<std::string> out;
    if (ItemsGetWindow* w = Received())
      for (const auto& item : w->items()) {
        std::string s = std::to_string(item->id) + "x" + std::to_string(item->num);
        if (auto* limit = dynamic_cast<const LimitItem*>(item.get())) s += "/" + std::to_string(limit->day);
        out.push_back(s);
      }
    return out;
  }
  size_t Collected(const std::string& path, size_t before) { return Answered(path, before + 1) ? before + 1 : before; }
};

// Each detail is sent by the root, stores its record, raises ShowEventWindow with its kind and
// then its refresh event; the level list also sets the player's level and sorts.
TEST_F(SevenDayAnswersTest, DetailsStoreTheirRecordThenRaiseTheWindowAndTheRefresh) {
  struct Row {
    const char* path;
    Json data;
    int32_t kind;
    UIEventEnum refresh;
    std::function<bool()> stored;
  };
  const std::vector<Row> rows = {
      {EventRootMsgMgr::kSevenDayPath, SevenDays(2, {Task(11, 1)}), 3, UIEventEnum::SevenDayCollectSuccess,
       [this] { return seven()->sevenDayTaskAllInfo && seven()->sevenDayTaskAllInfo->tasks.size() == 7 &&
                       seven()->sevenDayTaskAllInfo->tasks[0].tasks.at(0).id == 11; }},
      {EventRootMsgMgr::kSevenRewardPath, RewardDays(7, 3), 8, UIEventEnum::SevenDayCollectSuccess,
       [this] { return seven()->sevenRewardTaskAllInfo && seven()->sevenRewardTaskAllInfo->tasks.at(2).id == 502; }},
      {EventRootMsgMgr::kLevelRewardPath,
       Json{{"currentLevel", 37},
            {"levelRewards", Json::array({{{"levelId", 30}}, {{"levelId", 10}}, {{"levelId", 20}}})},
            {"receiveLevels", Json::array({10})}},
       6, UIEventEnum::LevelRewardCollectSuccess, [this] {
         if (!seven()->levelRewardAllInfo) return false;
         std::vector<int32_t> order;
         for (const auto& r : seven()->levelRewardAllInfo->levelRewards) order.push_back(r.levelId);
         return order == std::vector<int32_t>{20, 30, 10};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    heardOrder.clear();
    Listen(UIEventEnum::ShowEventWindow);
    Listen(row.refresh);
    Detail(row.path, Ok(row.data, kNow + 5000));
    EXPECT_TRUE(row.stored());
    // The answer's server time set the server clock.
    EXPECT_NEAR(static_cast<double>(TimeHelper::GetServerTimeMs()), static_cast<double>(kNow + 5000), 2000.0);
    const auto shown = Heard(UIEventEnum::ShowEventWindow);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::any_cast<int32_t>(shown.back()), row.kind);
    const auto at = std::find(heardOrder.begin(), heardOrder.end(), UIEventEnum::ShowEventWindow);
    ASSERT_NE(at, heardOrder.end());
    EXPECT_NE(std::find(at, heardOrder.end(), row.refresh), heardOrder.end()) << "the refresh follows the window";
    // The root now finds the page's data.
    EXPECT_TRUE(Game::Hall::EventRootHooks::DataPresent(row.kind));
  }
  EXPECT_EQ(user()->level(), 37);
}

// A detail answer of another code, one that is not JSON and one whose "data" is of the wrong
// kind leave the held record, raise nothing, and each leaves its line.
TEST_F(SevenDayAnswersTest, UnusableDetailAnswersKeepTheHeldRecord) {
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 2)));
  Detail(EventRootMsgMgr::kLevelRewardPath, Ok(Json{{"currentLevel", 4}, {"levelRewards", Json::array({{{"levelId", 3}}})}}));
  Detail(EventRootMsgMgr::kSevenDayPath, Ok(SevenDays(1)));
  struct Row {
    const char* what;
    std::string body;
    const char* line;
  };
  const std::vector<Row> rows = {
      {"another code", R"({"resultCode":500,"data":{"tasks":[]}})", "code 500; ignored"},
      {"not JSON", "<html>busy</html>", "not a JSON object"},
      {"data a list", R"({"resultCode":200,"data":[1,2]})", "has no data object"},
      {"tasks a number", R"({"resultCode":200,"data":{"tasks":5,"levelRewards":5}})", "data does not read"},
  };
  for (const Row& row : rows) {
    for (const char* path : {EventRootMsgMgr::kSevenDayPath, EventRootMsgMgr::kSevenRewardPath,
                             EventRootMsgMgr::kLevelRewardPath}) {
      SCOPED_TRACE(std::string(row.what) + " " + path);
      log.Clear();
      heardOrder.clear();
      Listen(UIEventEnum::ShowEventWindow);
      Answer(path, row.body);
      TimeHelper::ClearCooldowns();
      const size_t before = CountOf(path);
      if (std::string(path) == EventRootMsgMgr::kSevenDayPath) events()->SevenDayDetailRequest();
      if (std::string(path) == EventRootMsgMgr::kSevenRewardPath) events()->SevenRewardDetailRequest();
      if (std::string(path) == EventRootMsgMgr::kLevelRewardPath) events()->LevelRewardDetailRequest();
      ASSERT_TRUE(Answered(path, before + 1));
      EXPECT_TRUE(Heard(UIEventEnum::ShowEventWindow).empty());
      EXPECT_GE(LogIndex(row.line), 0);
      ASSERT_TRUE(seven()->sevenDayTaskAllInfo);
      EXPECT_EQ(seven()->sevenDayTaskAllInfo->tasks.size(), 7u);
      ASSERT_TRUE(seven()->sevenRewardTaskAllInfo);
      EXPECT_EQ(seven()->sevenRewardTaskAllInfo->tasks.size(), 7u);
      ASSERT_TRUE(seven()->levelRewardAllInfo);
      EXPECT_EQ(seven()->levelRewardAllInfo->levelRewards.at(0).levelId, 3);
    }
  }
  EXPECT_EQ(user()->level(), 4);
}

// The collects as one table: the body each sends, what the answer changes in the record and
// the red points, and the rewards shown.
TEST_F(SevenDayAnswersTest, CollectsSendTheirBodyThenMarkLowerTheRedPointAndShowTheRewards) {
  struct Row {
    const char* what;
    const char* path;
    std::function<void()> send;
    Json body;
    Json answerData;
    int32_t type;
    int32_t redBefore, redAfter;
    std::function<bool()> marked;
    std::vector<std::string> shown;
  };
  const std::vector<Row> rows = {
      {"seven-day, ids that match nothing", EventSevenDayMsgMgr::kSevenDayCollectPath,
       [this] { sevenLogic()->SevenDayCollectRewardRequest(11, 20261230); }, Json{{"taskId", 11}, {"date", 20261230}},
       Json{{"rewards", Json::array({{{"id", 1}, {"count", 500}}})}, {"taskIds", Json::array({7001, 7002})}}, 3, 1, 0,
       [this] { return seven()->sevenDayTaskAllInfo->tasks[0].tasks[0].state == 1; }, {"1x500"}},
      {"seven-day, its task", EventSevenDayMsgMgr::kSevenDayCollectPath,
       [this] { sevenLogic()->SevenDayCollectRewardRequest(11, 20261230); }, Json{{"taskId", 11}, {"date", 20261230}},
       Json{{"rewards", Json::array({{{"id", 2}, {"count", 7}}})}, {"taskIds", Json::array({11})}}, 3, 4, 3,
       [this] { return seven()->sevenDayTaskAllInfo->tasks[0].tasks[0].state == -1; }, {"2x7"}},
      {"seven-reward, two days", EventSevenDayMsgMgr::kSevenRewardCollectPath,
       [this] { sevenLogic()->SevenRewardCollectRewardRequest(500, 20261230); }, Json{{"taskId", 500}, {"date", 20261230}},
       Json{{"rewards", Json::array({{{"id", 1}, {"count", 100}, {"expireTime", -1}}})}, {"taskIds", Json::array({500, 501})}},
       8, 5, 3,
       [this] {
         const auto& d = seven()->sevenRewardTaskAllInfo->tasks;
         return d[0].state == 2 && d[1].state == 2 && d[2].state == 1;
       },
       {"1x100/-1"}},
      {"level, a level id that does not parse", EventSevenDayMsgMgr::kLevelRewardCollectPath,
       [this] { sevenLogic()->LevelRewardCollectRewardRequest(5); }, Json{{"levelId", 5}},
       Json{{"rewards", Json::array({{{"id", 3}, {"count", 9}}})}, {"levelId", "5abc"}}, 6, 2, 1,
       [this] { return seven()->levelRewardAllInfo->receiveLevels == std::vector<int32_t>{3}; }, {"3x9"}},
      {"level, its level", EventSevenDayMsgMgr::kLevelRewardCollectPath,
       [this] { sevenLogic()->LevelRewardCollectRewardRequest(5); }, Json{{"levelId", 5}},
       Json{{"rewards", Json::array({{{"id", 3}, {"count", 9}}})}, {"levelId", "5"}}, 6, 2, 1,
       [this] {
         const auto& l = *seven()->levelRewardAllInfo;
         return l.receiveLevels == std::vector<int32_t>{3, 5} && l.levelRewards.back().levelId == 5 &&
                l.levelRewards.back().sortId == 1005;
       },
       {"3x9"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Fresh records for each row: day 0 of the seven-day event holds task 11 ready to collect,
    // the seven-reward days 0 to 2 are collectable, levels 3 (collected), 4, 5 and 6.
    Detail(EventRootMsgMgr::kSevenDayPath, Ok(SevenDays(2, {Task(11, 1)})));
    Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 7, {1, 1, 1})));
    Detail(EventRootMsgMgr::kLevelRewardPath,
           Ok(Json{{"currentLevel", 6},
                   {"levelRewards", Json::array({{{"levelId", 3}}, {{"levelId", 4}}, {{"levelId", 5}}, {{"levelId", 6}}})},
                   {"receiveLevels", Json::array({3})}}));
    RedPointsOf(row.type == 3 ? row.redBefore : 0, row.type == 6 ? row.redBefore : 0, row.type == 8 ? row.redBefore : 0);
    CloseReceived();
    CollectAnswer(row.path, Ok(row.answerData));
    heardOrder.clear();
    Listen(UIEventEnum::SevenDayCollectSuccess);
    Listen(UIEventEnum::LevelRewardCollectSuccess);
    const size_t before = Bodies(row.path).size();
    row.send();
    ASSERT_TRUE(Answered(row.path, before + 1));
    const auto bodies = Bodies(row.path);
    ASSERT_EQ(bodies.size(), before + 1);
    EXPECT_EQ(bodies.back(), row.body);
    EXPECT_TRUE(row.marked());
    EXPECT_EQ(RedPointOf(row.type), row.redAfter);
    EXPECT_EQ(ReceivedItems(), row.shown);
    EXPECT_FALSE(heardOrder.empty()) << "the refresh event is raised";
  }
}

// A failed collect asks for the detail again (not when the root asked less than 2 s before)
// and shows the code's toast; the record and the red points stay.
TEST_F(SevenDayAnswersTest, AFailedCollectAsksForTheDetailAgainThenToastsTheCode) {
  struct Row {
    const char* collect;
    const char* detail;
    std::function<void()> send;
  };
  const std::vector<Row> rows = {
      {EventSevenDayMsgMgr::kSevenDayCollectPath, EventRootMsgMgr::kSevenDayPath,
       [this] { sevenLogic()->SevenDayCollectRewardRequest(11, 1); }},
      {EventSevenDayMsgMgr::kSevenRewardCollectPath, EventRootMsgMgr::kSevenRewardPath,
       [this] { sevenLogic()->SevenRewardCollectRewardRequest(500, 1); }},
      {EventSevenDayMsgMgr::kLevelRewardCollectPath, EventRootMsgMgr::kLevelRewardPath,
       [this] { sevenLogic()->LevelRewardCollectRewardRequest(4); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.collect);
    Answer(row.detail, R"({"resultCode":500})");
    CollectAnswer(row.collect, Json{{"resultCode", 4001}, {"data", nullptr}});
    TimeHelper::ClearCooldowns();
    const size_t details = CountOf(row.detail);
    const size_t sent = CountOf(row.collect);
    row.send();
    ASSERT_TRUE(Answered(row.collect, sent + 1));
    ASSERT_TRUE(Answered(row.detail, details + 1));
    EXPECT_EQ(ToastText(), "Try again later");
    // A second failure at once: the detail went out less than 2 s ago, only the toast.
    row.send();
    ASSERT_TRUE(Answered(row.collect, sent + 2));
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(CountOf(row.detail), details + 1);
    EXPECT_EQ(ToastText(), "Try again later");
  }
}

// A collect while a game world is current changes the data and the red points, and opens no
// pop-up.
TEST_F(SevenDayAnswersTest, ACollectInAGameWorldChangesDataButOpensNothing) {
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 7, {1, 1})));
  Detail(EventRootMsgMgr::kSevenDayPath, Ok(SevenDays(2, {Task(11, 1)})));
  RedPointsOf(2, 0, 2);
  CloseReceived();
  CollectAnswer(EventSevenDayMsgMgr::kSevenRewardCollectPath,
                Ok(Json{{"rewards", Json::array({{{"id", 2001}, {"count", 1}, {"expireTime", 2880}}})},
                        {"taskIds", Json::array({500})}}));
  CollectAnswer(EventSevenDayMsgMgr::kSevenDayCollectPath,
                Ok(Json{{"rewards", Json::array({{{"id", 1}, {"count", 1}}})}, {"taskIds", Json::array({11})}}));
  WorldManager::RestSetWorld(WorldEnum::DominoWorld);
  sevenLogic()->SevenRewardCollectRewardRequest(500, 1);
  sevenLogic()->SevenDayCollectRewardRequest(11, 1);
  const bool answered = Answered(EventSevenDayMsgMgr::kSevenRewardCollectPath) &&
                        Answered(EventSevenDayMsgMgr::kSevenDayCollectPath);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  ASSERT_TRUE(answered);
  EXPECT_EQ(seven()->sevenRewardTaskAllInfo->tasks[0].state, 2);
  EXPECT_EQ(seven()->sevenDayTaskAllInfo->tasks[0].tasks[0].state, -1);
  EXPECT_EQ(RedPointOf(8), 1);
  EXPECT_EQ(RedPointOf(3), 1);
  EXPECT_EQ(Received(), nullptr);
}

// Collect answers without rewards or with unreadable data, and a collect that fails in
// transport: one line each, nothing crashes, nothing held is lost.
TEST_F(SevenDayAnswersTest, UnusableCollectAnswersLeaveOneLineAndKeepTheRecords) {
  Detail(EventRootMsgMgr::kSevenRewardPath, Ok(RewardDays(7, 7, {1})));
  RedPointsOf(0, 0, 3);
  CloseReceived();
  struct Row {
    const char* what;
    std::string body;
    const char* line;
    int32_t redAfter;
    int32_t dayZeroState;
  };
  const std::vector<Row> rows = {
      {"no rewards", Ok(Json{{"taskIds", Json::array({500})}}).dump(), "lists no rewards", 2, 2},
      {"taskIds not a list", Ok(Json{{"taskIds", "500"}}).dump(), "\"data\" is unreadable", 2, 2},
      {"not JSON", "{oops", "not a JSON object", 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    log.Clear();
    {
      Json j = Json::parse(row.body, nullptr, false);
      CollectAnswer(EventSevenDayMsgMgr::kSevenRewardCollectPath, j.is_discarded() ? Json(row.body) : j);
    }
    if (std::string(row.what) == "not JSON") {
      // The service sends the raw text.
      peer->service.OnHttp(EventSevenDayMsgMgr::kSevenRewardCollectPath,
                           [](const loopback::HttpRequestRecord&) { return loopback::HttpReply::Json("{oops"); });
    }
    const size_t sent = CountOf(EventSevenDayMsgMgr::kSevenRewardCollectPath);
    sevenLogic()->SevenRewardCollectRewardRequest(500, 1);
    ASSERT_TRUE(Answered(EventSevenDayMsgMgr::kSevenRewardCollectPath, sent + 1));
    EXPECT_GE(LogIndex(row.line), 0);
    EXPECT_EQ(RedPointOf(8), row.redAfter);
    EXPECT_EQ(seven()->sevenRewardTaskAllInfo->tasks[0].state, row.dayZeroState);
    EXPECT_EQ(Received(), nullptr);
  }
  // Transport failure: the service drops the link; nothing is called.
  peer->service.OnHttp(EventSevenDayMsgMgr::kSevenDayCollectPath, [](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r = loopback::HttpReply::Json(R"({"resultCode":200,"data":{"taskIds":[1]}})");
    r.closeMidBody = true;
    return r;
  });
  log.Clear();
  heardOrder.clear();
  Listen(UIEventEnum::SevenDayCollectSuccess);
  sevenLogic()->SevenDayCollectRewardRequest(1, 1);
  ASSERT_TRUE(Until([this] { return LogIndex(EventSevenDayMsgMgr::kSevenDayCollectPath + std::string(" failed")) >= 0; }));
  EXPECT_TRUE(Heard(UIEventEnum::SevenDayCollectSuccess).empty());
}

}  // namespace
}  // namespace sevendaytest
