// The activity root's bookkeeping as the hall world holds it: red points, languages, door
// tickets, the operations lookups and entrances, and the ticket push through a real hall frame.
#include <gtest/gtest.h>

#include <limits>

#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/activity.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "shop/goods/shop_activitys.h"
#include "support/solid_picture.h"
#include "social/social_context.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_item.h"

namespace eventroottest {
namespace {

using Game::Hall::DailyTaskDescribe;
using Game::Hall::DoorTicketHttpData;
using Game::Hall::EntranceType;
using Game::Hall::EventRedPoint;
using Game::Hall::OperationsType;

using EventRootBookTest = EventRootTest;

// SetRedPointInfoByTypeId adds a signed amount to the entry of a kind and keeps the result between
// 0 and the int32 maximum. For kind 8 the result is also stored in sevenRewardCount, for kind 2 in
// dailyRewardCount.
TEST_F(EventRootBookTest, RedPointsByKindAreFlooredSaturatedAndRememberTheTwoHallCounts) {
  EventRootDataMgr& d = *data();
  // Nothing happens without a list.
  d.redPointList.reset();
  // With no list the call must neither create one nor touch the counters. A lookup then gives -1,
  // which differs from the 0 given when a list exists but lacks the kind.
  d.SetRedPointInfoByTypeId(8, 5);
  EXPECT_EQ(d.sevenRewardCount, -1);
  EXPECT_EQ(d.HaveRedPointByTypeId(8), -1);
  EXPECT_EQ(d.RedPointCount(), 0);
  struct Row {
    int32_t kind;
    int32_t start;
    int32_t add;
    int32_t after;
  };
  const int32_t max = std::numeric_limits<int32_t>::max();
  // 3 - 5 = -2 becomes 0, and -4 + 1 = -3 becomes 0 as well. Adding 10 to max - 1 would overflow
  // int32, so the result stops at max.
  for (const Row row : {Row{8, 3, -5, 0}, Row{2, 1, 4, 5}, Row{8, max - 1, 10, max}, Row{1, 2, -1, 1},
                        Row{2, -4, 1, 0}}) {
    SCOPED_TRACE(row.kind * 1000 + row.add);
    // -1 marks a counter that was not written; setting it again for each row keeps an earlier
    // row's value from passing as this one's.
    d.sevenRewardCount = -1;
    d.dailyRewardCount = -1;
    // An entry is count, id, kind. The second one, of kind 5, is there to show that other kinds
    // keep their count.
    d.redPointList = std::vector<EventRedPoint>{{row.start, 100, row.kind}, {7, 101, 5}};
    d.SetRedPointInfoByTypeId(row.kind, row.add);
    EXPECT_EQ((*d.redPointList)[0].count, row.after);
    EXPECT_EQ((*d.redPointList)[1].count, 7);
    EXPECT_EQ(d.sevenRewardCount, row.kind == 8 ? row.after : -1);
    EXPECT_EQ(d.dailyRewardCount, row.kind == 2 ? row.after : -1);
  }
}

TEST_F(EventRootBookTest, TheBadgeSumSkipsKindsSevenAndNineAndNeverGoesNegativeOrOverflows) {
  EventRootDataMgr& d = *data();
  const int32_t max = std::numeric_limits<int32_t>::max();
  struct Row {
    std::vector<EventRedPoint> list;
    int32_t sum;
  };
  // In the first row 2 + 3 = 5 while the 50000 and 40000 of kinds 7 and 9 are skipped. Twice max
  // stays at max, and -9 counts as 0, so the third sum is 2 and not -7.
  const std::vector<Row> rows = {
      {{{2, 1, 1}, {50000, 2, 7}, {40000, 3, 9}, {3, 4, 5}}, 5},
      {{{max, 1, 1}, {max, 2, 2}}, max},
      {{{-9, 1, 1}, {2, 2, 2}}, 2},
      {{}, 0},
  };
  for (const Row& row : rows) {
    d.redPointList = row.list;
    EXPECT_EQ(d.RedPointCount(), row.sum);
    // The red dots and the hall read the same through their hooks.
    EXPECT_EQ(RedDotData::eventRedPointCount(), row.sum);
  }
  // Kind 1 appears twice on purpose: a lookup that added the entries up or took the last one would
  // not give 0.
  d.redPointList = std::vector<EventRedPoint>{{-3, 1, 1}, {4, 2, 1}, {6, 3, 8}};
  EXPECT_EQ(d.HaveRedPointByTypeId(1), 0);  // the first entry of the kind, floored
  EXPECT_EQ(d.HaveRedPointByTypeId(8), 6);
  EXPECT_EQ(d.HaveRedPointByTypeId(3), 0);
  EXPECT_EQ(Game::Hall::HallWindowHooks::activityRedPoint(8), 6);
  EXPECT_EQ(RedDotData::eventRedPointByTypeId(8), 6);
  // This lookup goes by id, not kind, and asks for a count above zero: id 2 holds 4, id 1 holds
  // -3.
  EXPECT_TRUE(d.HaveRedPointById(2));
  EXPECT_FALSE(d.HaveRedPointById(1));
  d.redPointList.reset();
  // The hook passes the -1 for a missing list on unchanged, so its callers have to expect a
  // negative number.
  EXPECT_EQ(Game::Hall::HallWindowHooks::activityRedPoint(8), -1);
}

TEST_F(EventRootBookTest, TheCurrentLanguagesLastEntryWins) {
  auto& loc = Trelm::UGUIPro::LocalizationManager::Instance();
  // The rows below rely on English being current, which is the language numbered 1 in them.
  ASSERT_EQ(loc.CurrentLanguage(), LanguageType::English);
  struct Row {
    std::vector<DailyTaskDescribe> list;
    const char* text;
  };
  // Of the two entries for language 1 the later one is taken. When no entry fits, the text is
  // empty; another language's text is not used instead.
  const std::vector<Row> rows = {
      {{{"en-1", 1}, {"id-1", 2}, {"en-2", 1}, {"id-2", 2}}, "en-2"},
      {{{"id-1", 2}, {"cn", 3}}, ""},
      {{}, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(EventRootLogicCtrl::SelectCurrentLanguage(row.list), row.text);
}

TEST_F(EventRootBookTest, DoorTicketsReadTheAllGamesEntryAndAddACountOncePerEntry) {
  using Tickets = EventRootLogicCtrl::Tickets;
  struct Limit {
    Tickets receive;
    Tickets limit;
    bool reached;
  };
  // An entry is a game id and a count, and game 0 stands for all games. A limit of 0 means no
  // limit, 4 of 5 is below it and 5 of 5 has reached it; the 9 of game 10021 plays no part. If
  // either list is missing, the limit is not reached.
  const std::vector<Limit> limits = {
      {std::vector<DoorTicketHttpData>{{0, 5}}, std::vector<DoorTicketHttpData>{{0, 0}}, false},  // no limit
      {std::vector<DoorTicketHttpData>{{0, 4}}, std::vector<DoorTicketHttpData>{{0, 5}}, false},
      {std::vector<DoorTicketHttpData>{{10021, 9}, {0, 5}}, std::vector<DoorTicketHttpData>{{0, 5}}, true},
      {std::nullopt, std::vector<DoorTicketHttpData>{{0, 5}}, false},
      {std::vector<DoorTicketHttpData>{{0, 5}}, std::nullopt, false},
  };
  for (const Limit& l : limits) EXPECT_EQ(EventRootLogicCtrl::CheckDoorTicketISupperLimit(l.receive, l.limit), l.reached);
  Tickets receive = std::vector<DoorTicketHttpData>{{10021, 2}, {0, 7}, {10019, 1}};
  EXPECT_EQ(EventRootLogicCtrl::GetRecvCountByGameID(10019, receive), 1);
  EXPECT_EQ(EventRootLogicCtrl::GetRecvCountByGameID(10023, receive), 0);
  // The all-games entry alone is read: 7, not the sum 2 + 7 + 1.
  EXPECT_EQ(EventRootLogicCtrl::GetAlreadyRecvCount(receive), 7);
  EXPECT_EQ(EventRootLogicCtrl::GetMaxRecvCount(std::nullopt), 0);
  // Changes the list in place at two entries, the game's own (2 + 3 = 5) and the all-games one (7
  // + 3 = 10). Game 10019 keeps its 1.
  EventRootLogicCtrl::ModifyAlreadyRecvCount(10021, 3, receive);
  EXPECT_EQ((*receive)[0].count, 5);
  EXPECT_EQ((*receive)[1].count, 10);
  EXPECT_EQ((*receive)[2].count, 1);
  // Game 0 itself: its entry matches both rules and still gets the count once.
  EventRootLogicCtrl::ModifyAlreadyRecvCount(0, 4, receive);
  // 10 + 4 = 14; adding once for each matching rule would give 18.
  EXPECT_EQ((*receive)[1].count, 14);
  EXPECT_EQ((*receive)[0].count, 5);
}

class EventRootOperationsTest : public EventRootTest {
 protected:
  // An operations activity of `type` ending `leftMs` after the server time now, with a hall
  // entrance and a game entrance whose icon is `icon`.
  static Game::Hall::OperationsAllInfo Info(int32_t id, OperationsType type, int64_t leftMs, const std::string& icon) {
    Game::Hall::OperationsAllInfo info;
    info.id = id;
    info.activityType = static_cast<int32_t>(type);
    // Measured from the server clock, so a negative `leftMs` makes an activity that has already
    // ended.
    info.endTime = TimeHelper::GetServerTimeMs() + leftMs;
    info.webUrl = "https://pages.example/op" + std::to_string(id);
    // Both entrances get a config, so a game entrance that hides in a test is not hiding for lack
    // of one.
    for (EntranceType e : {EntranceType::HallEnter, EntranceType::GameEnter}) {
      Game::Hall::OperationsConfig c;
      c.entranceType = static_cast<int32_t>(e);
      // The same address under two language numbers, so either choice leads to the same picture.
      c.icon = {{icon, 1}, {icon, 2}};
      info.entranceConfigs.push_back(c);
    }
    return info;
  }
  // A button with a raw image and a red-dot item, shown.
  engine::Button* MakeButton() {
    auto* go = engine::GameObject::CreateUI("OperationsButton", nullptr);
    auto* button = go->AddComponent<engine::Button>();
    engine::GameObject::CreateUI("Icon", go->transform())->AddComponent<engine::RawImage>();
    engine::GameObject::CreateUI("RedDot", go->transform())->AddComponent<RedDotItem>();
    return button;
  }
};

TEST_F(EventRootOperationsTest, EntrancesHideWithoutAConfigAndShowAtNativeSizeWhenThePictureArrives) {
  const std::string icon = peer->service.HttpsUrl("/pictures/entrance.png");
  // The handler has to be in place before an entrance asks for the picture.
  peer->service.OnHttp("/pictures/entrance.png", [](const loopback::HttpRequestRecord&) {
    loopback::HttpReply r;
    r.contentType = "image/png";
    // An uneven 37 by 21, so that the size check at the end is unlikely to match a default size by
    // chance.
    r.body = testsupport::SolidPng(37, 21, engine::Color32{200, 40, 40, 255});
    return r;
  });
  // Activity 7 ended one second ago and 9 has an hour left; the checks below rest on this
  // difference.
  data()->operationsAllInfo = std::vector<Game::Hall::OperationsAllInfo>{
      Info(7, OperationsType::Operations, -1000, icon), Info(9, OperationsType::Discount, 3'600'000, icon)};
  // Ended: no config, and its button hides.
  EXPECT_FALSE(events()->SelectOperationsConfig(EntranceType::HallEnter, OperationsType::Operations));
  engine::Button* ended = MakeButton();
  events()->InitOperationsEnter(EntranceType::HallEnter, ended, OperationsType::Operations);
  EXPECT_FALSE(ended->gameObject()->activeSelf());
  // A game entrance at a friend-room table hides even with a config.
  Game::Hall::HallHooks::chatIsFriendMode = [] { return true; };
  engine::Button* friendRoom = MakeButton();
  // This activity is still running and has a game config, which leaves the friend-room table as
  // the reason for hiding.
  events()->InitOperationsEnter(EntranceType::GameEnter, friendRoom, OperationsType::Discount);
  EXPECT_FALSE(friendRoom->gameObject()->activeSelf());
  Game::Hall::HallHooks::chatIsFriendMode = [] { return false; };
  // The discount entrance: tagged with the activity id, hidden until its picture is in, then
  // shown at the picture's size.
  engine::Button* discount = MakeButton();
  // Starts hidden, so that becoming active later can only be the work of the entrance code.
  discount->gameObject()->SetActive(false);
  events()->InitOperationsEnter(EntranceType::HallEnter, discount, OperationsType::Discount);
  // `true` includes inactive objects, which is needed while the button is hidden. The tag is
  // checked before any waiting: it does not depend on the picture.
  EXPECT_EQ(discount->gameObject()->GetComponentInChildren<RedDotItem>(true)->tag, "9");
  ASSERT_TRUE(Until([&] { return discount->gameObject()->activeSelf(); }));
  auto* image = discount->gameObject()->GetComponentInChildren<engine::RawImage>(true);
  EXPECT_EQ(image->rectTransform()->sizeDelta, engine::Vector2(37, 21));
  // The hall's hooks read the same selection.
  EXPECT_FALSE(Game::Hall::HallWindowHooks::selectOperations(2, 0));
  const auto hall = Game::Hall::HallWindowHooks::selectOperations(2, 1);
  ASSERT_TRUE(hall);
  EXPECT_EQ(hall->activityId, "9");
}

TEST_F(EventRootOperationsTest, APictureThatNeverArrivesOrIsNoWebAddressLeavesTheButtonAsItWas) {
  for (const std::string& icon : {peer->service.HttpsUrl("/pictures/missing.png"), std::string("file:///etc/passwd"),
                                  std::string("")}) {
    SCOPED_TRACE(icon);
    data()->operationsAllInfo =
        std::vector<Game::Hall::OperationsAllInfo>{Info(7, OperationsType::Operations, 3'600'000, icon)};
    engine::Button* button = MakeButton();
    // A hidden button and a 10 by 10 image are the starting state; showing or resizing either one
    // would be visible in the checks at the end.
    button->gameObject()->SetActive(false);
    auto* image = button->gameObject()->GetComponentInChildren<engine::RawImage>(true);
    image->rectTransform()->SetSizeDelta(engine::Vector2(10, 10));
    events()->InitOperationsEnter(EntranceType::HallEnter, button, OperationsType::Operations);
    // Some frames first, so that a request has time to start; otherwise the wait for none in
    // flight could end before anything was sent.
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(Until([] { return testsupport::NoRequestInFlight(); }));
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(image->rectTransform()->sizeDelta, engine::Vector2(10, 10));
  }
}

TEST_F(EventRootOperationsTest, BannersAndTheChatsOperationsInfoComeFromTheOperationsList) {
  auto a = Info(7, OperationsType::Operations, 3'600'000, "");
  auto b = Info(9, OperationsType::Discount, 3'600'000, "");
  // A banner holds its pictures by language, a number and the target address.
  a.mallBanners = {{{{"https://pics.example/a.png", 2}}, 1, "https://pages.example/a"}};
  b.mallBanners = {{{{"https://pics.example/b.png", 2}}, 2, "https://pages.example/b"},
                   {{{"https://pics.example/c.png", 2}}, 3, "https://pages.example/c"}};
  data()->operationsAllInfo = std::vector<Game::Hall::OperationsAllInfo>{a, b};
  const auto banners = Game::Shop::ShopBannerHooks::operationsBanners();
  // One banner from activity 7 and two from activity 9, in list order, so index 2 is the second
  // banner of 9. Activities of both types contribute.
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0].targetUrl, "https://pages.example/a");
  EXPECT_EQ(banners[2].imageUrl.at(0).content, "https://pics.example/c.png");
  const auto info = social::SocialContext::operationsInfo();
  ASSERT_TRUE(info);
  // The chat gets activity 7, the one of type Operations, with its id as text.
  EXPECT_EQ(info->activityId, "7");
  EXPECT_EQ(info->webUrl, "https://pages.example/op7");
}

TEST_F(EventRootOperationsTest, ATicketPushFrameSetsTheTicketsLeftAndIsHandedOn) {
  Listen(UIEventEnum::GameOperationHandle);
  KorvelDomino::Activity::TicketRewardPub pub;
  pub.set_gameid(10021);
  pub.set_activityid(7);
  pub.set_remaindercount(42);
  // Without an operations activity nothing happens.
  data()->operationsAllInfo = std::vector<Game::Hall::OperationsAllInfo>{Info(9, OperationsType::Discount, 3'600'000, "")};
  Push(halltest::kHallMsg, KorvelDomino::Dictionary::GameActivityTicketRewardPub, pub);
  EXPECT_TRUE(Heard(UIEventEnum::GameOperationHandle).empty());
  EXPECT_EQ(data()->operationsAllInfo->at(0).propCount, 0);
  // The matching activity stands second, so code that simply wrote to the first entry would fail
  // the check on index 0.
  data()->operationsAllInfo = std::vector<Game::Hall::OperationsAllInfo>{Info(9, OperationsType::Discount, 3'600'000, ""),
                                                                        Info(7, OperationsType::Operations, 3'600'000, "")};
  Push(halltest::kHallMsg, KorvelDomino::Dictionary::GameActivityTicketRewardPub, pub);
  EXPECT_EQ(data()->operationsAllInfo->at(1).propCount, 42);
  EXPECT_EQ(data()->operationsAllInfo->at(0).propCount, 0);
  const auto heard = Heard(UIEventEnum::GameOperationHandle);
  ASSERT_EQ(heard.size(), 1u);
  // The event carries the whole decoded message. any_cast needs exactly this type and throws on
  // another.
  EXPECT_EQ(std::any_cast<KorvelDomino::Activity::TicketRewardPub>(heard[0]).remaindercount(), 42);
  // A body that does not decode: one line, nothing changes.
  log.Clear();
  Push(halltest::kHallMsg, KorvelDomino::Dictionary::GameActivityTicketRewardPub, std::string("\xff\xff\xff", 3));
  // Still the one event from the valid push, and the 42 it stored is kept.
  EXPECT_EQ(Heard(UIEventEnum::GameOperationHandle).size(), 1u);
  EXPECT_EQ(data()->operationsAllInfo->at(1).propCount, 42);
  EXPECT_EQ(log.Count("TicketRewardPub"), 1u) << log.All();
}

}  // namespace
}  // namespace eventroottest
