// The friend-room configuration, create and join over the loopback hall connection.
#include <gtest/gtest.h>

#include "core/app_config.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/config.pb.h"
#include "social/chat/private/chat_static_data.h"
#include "social/friendroom/friend_room_fixture.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace friendroomtest {
namespace {

using Game::Hall::HallHooks;
using Game::Hall::HallWindowHooks;
using Trelm::UIFramwork::SelectWindow;
using Trelm::UIFramwork::UIManager;

// Joins title and showType, such as "Bet/1", so one comparison checks the order, the titles and
// the display kinds of the rows together.
std::vector<std::string> Names(const std::vector<Game::Hall::Row>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.name + "/" + std::to_string(r.showType));
  return out;
}

// Sends the expected amounts through the same formatter as the client, so these tests compare
// which amounts appear and in what order, not how money is written.
std::vector<std::string> Money(std::vector<std::int64_t> amounts) {
  std::vector<std::string> out;
  for (auto a : amounts) out.push_back(VantHelper::OptimizeMoney(a));
  return out;
}

TEST_F(FriendRoomTest, ConfigurationRowsBeforeAndAfterTheAnswer) {
  // Nothing has come yet: the rows are there with nothing to choose, the hall button waits.
  EXPECT_FALSE(HallWindowHooks::friendRoomConfigReady());
  auto empty = configData()->GetGameConfigInfo(10021);
  // The row count does not depend on the answer: Domino has its four rows both here and after
  // loading. Only the row with showType 2 may hold a choice this early.
  ASSERT_EQ(empty.size(), 4u);
  for (const auto& r : empty) EXPECT_TRUE(r.showType == 2 || r.Choice.empty()) << r.name;
  EXPECT_EQ(configData()->GetGameConfigID(10021, "", ""), -1);
  EXPECT_TRUE(log.Contains("no friend-room grade of game 10021"));

  // Listening starts before the request, so that the event raised by the answer is among those
  // counted below.
  Listen(UIEventEnum::ReFreshFriendRoomConfig);
  LoadConfig();
  // The request is an empty hall message.
  ASSERT_EQ(TypesOf(D::FriendRoomConfig), (std::vector<std::int32_t>{halltest::kHallMsg}));
  EXPECT_TRUE(server->Requests().front().frame.body.empty());
  EXPECT_EQ(Heard(UIEventEnum::ReFreshFriendRoomConfig).size(), 1u);
  EXPECT_TRUE(HallWindowHooks::friendRoomConfigReady());

  const auto domino = configData()->GetGameConfigInfo(10021);
  EXPECT_EQ(Names(domino), (std::vector<std::string>{"Rounds/0", "Take/1", "Bet/1", "Cost/2"}));
  // The server sends these round counts as 16, 4, 8. The row must show them ascending, as plain
  // text.
  EXPECT_EQ(domino[0].Choice, (std::vector<std::string>{"4", "8", "16"}));
  // The fixture sends the Domino grades in the order 31, 30, 32, so ascending amounts here and in
  // the bets prove sorting and not just the order of arrival.
  EXPECT_EQ(domino[1].Choice, Money({5000, 20000, 40000}));
  EXPECT_EQ(domino[2].Choice, Money({100, 500, 1000}));
  EXPECT_EQ(domino[3].Choice, (std::vector<std::string>{"Free now"}));
  // Domino's id is that of its smallest bets; the handles read it and the rows directly.
  EXPECT_EQ(configData()->GetGameConfigID(10021, "", ""), 30);

  const auto ludo = configData()->GetGameConfigInfo(10019);
  EXPECT_EQ(Names(ludo), (std::vector<std::string>{"Mode/0", "Other/0", "Cost/2"}));
  // Types in order; the type 5 grade has no key and adds no mode.
  EXPECT_EQ(ludo[0].Choice, (std::vector<std::string>{"Klasik", "Cepat"}));
  EXPECT_EQ(ludo[1].Choice, (std::vector<std::string>{"Magic"}));
  EXPECT_EQ(ludo[2].Choice, (std::vector<std::string>{"Free now"}));
  // The mode is looked up by its displayed text. Grade 40 has type 2, shown as "Cepat", and grade
  // 41 has type 0, shown as "Klasik", so the ids run opposite to the mode order.
  EXPECT_EQ(configData()->GetGameConfigID(10019, "", "Cepat"), 40);
  EXPECT_EQ(configData()->GetGameConfigID(10019, "", "Klasik"), 41);
  // A game without grades.
  EXPECT_EQ(configData()->GetGameConfigID(10023, "250", ""), -1);
  EXPECT_TRUE(log.Contains("no friend-room grade of game 10023 for bets '250'"));

  // Grade 31 is built with init 20000, which gives a minimum of 20000 / 2 = 10000 coins, and 31 %
  // 7 = 3 diamonds.
  EXPECT_EQ(configData()->GetGameMinCoinAndDiamondByConfigId(31), (std::pair<std::int64_t, std::int64_t>{10000, 3}));
  // An unknown id yields a pair of zeros, which a caller cannot tell from a grade without
  // minimums; the log line is what marks the miss.
  EXPECT_EQ(configData()->GetGameMinCoinAndDiamondByConfigId(99), (std::pair<std::int64_t, std::int64_t>{0, 0}));
  EXPECT_TRUE(log.Contains("no friend-room grade with id 99"));
  // A game without round counts: empty choices.
  EXPECT_TRUE(configData()->GetGameConfigInfo(10023)[0].Choice.empty());

  // An error answer toasts and keeps what was there.
  auto o = server->Options();
  o.configCode = 10251;
  server->SetOptions(o);
  // The earlier load already left a request on the server, so the wait below needs this count to
  // recognise the new one.
  const size_t before = server->Requests().size();
  HallHooks::getFriendRoomConfig();
  ASSERT_TRUE(Until([&] { return server->Requests().size() > before && ToastText() == "Room gone"; }));
  EXPECT_EQ(configData()->GetGameConfigInfo(10021)[2].Choice, Money({100, 500, 1000}));
  // The count covers the whole test: it is still the one event from the first load, so an error
  // answer must not announce a refresh.
  EXPECT_EQ(Heard(UIEventEnum::ReFreshFriendRoomConfig).size(), 1u);
}

// Sends the request directly instead of through LoadConfig, which waits for the configuration to
// become ready and so does not fit an error as the first answer.
TEST_F(FriendRoomTest, AnErrorAsTheFirstAnswerLeavesTheListsAbsent) {
  auto o = server->Options();
  o.configCode = 10252;
  server->SetOptions(o);
  HallHooks::getFriendRoomConfig();
  ASSERT_TRUE(Until([&] { return ToastText() == "Rules changed"; }));
  EXPECT_FALSE(HallWindowHooks::friendRoomConfigReady());
  EXPECT_TRUE(configData()->GetGameConfigInfo(10021)[0].Choice.empty());
  // No value at all, as opposed to an empty list, tells callers that no configuration has arrived.
  EXPECT_FALSE(configData()->GetGameListInfo().has_value());
}

// The smallest owner a delegate can be tied to: the token is a weak pointer to `life`, so it
// expires when the LifeOwner is destroyed, and the delegate can notice that without touching the
// owner.
struct LifeOwner {
  std::shared_ptr<int> life = std::make_shared<int>(0);
  std::weak_ptr<const void> LifeToken() const { return life; }
};

// The callback is stored, not used up by the first answer: a later configuration message runs it
// again, even one that no request asked for. The counter shows both that and the two ways it
// stops, by the owner's end and by a newer request.
TEST_F(FriendRoomTest, TheConfigurationCallbackRunsOnEveryAnswerWhileItsOwnerLives) {
  int runs = 0;
  auto owner = std::make_unique<LifeOwner>();
  configMsg()->GetFriendRoomConfigInfoRequest(engine::Delegate<void()>::Owned(owner.get(), [&] { ++runs; }));
  ASSERT_TRUE(Until([&] { return runs == 1; }));
  FR::FriendRoomConfigRsp again;
  *again.add_gradeconfigs() = Grade(30, 10021, 100, 5000);
  Push(halltest::kHallMsg, D::FriendRoomConfig, again);
  EXPECT_EQ(runs, 2);
  // Gone with its owner.
  owner.reset();
  Push(halltest::kHallMsg, D::FriendRoomConfig, again);
  EXPECT_EQ(runs, 2);
  // A request without a callback clears the stored one.
  auto second = std::make_unique<LifeOwner>();
  // Adds 10 instead of 1, so the total tells which callback ran: 2 from the first owner plus 10
  // makes 12.
  configMsg()->GetFriendRoomConfigInfoRequest(engine::Delegate<void()>::Owned(second.get(), [&] { runs += 10; }));
  ASSERT_TRUE(Until([&] { return runs == 12; }));
  HallHooks::getFriendRoomConfig();
  // The third configuration request of this test, after the two that carried callbacks. Had the
  // second callback survived, the answer or the push below would raise the total to 22 or more.
  ASSERT_TRUE(Requested(D::FriendRoomConfig, 3));
  Push(halltest::kHallMsg, D::FriendRoomConfig, again);
  EXPECT_EQ(runs, 12);
}

// One answer code of the create request and what the client must do with it. `shop` uses the
// fixture's record format, goods type, enter type and extra text split by spaces; "1 10 " ends in
// a space because creating passes no extra text.
struct CreateCase {
  std::int32_t code;
  bool chatJump;
  std::string toast;  // empty: none
  std::string shop;   // what the dialog's confirm opens; empty: no dialog
  bool enters;
  bool refetches;
};

// Runs the cases against one hall and one server, so each pass first clears what the previous one
// left and counts requests relative to its own start.
TEST_F(FriendRoomTest, CreateAnswersByCode) {
  LoadConfig();
  const std::vector<CreateCase> cases = {
      {0, false, "", "", true, false},
      {0, true, "", "", true, false},
      {10252, false, "Rules changed", "", false, true},
      {10254, false, "", "1 10 ", false, false},
      {10255, false, "", "2 10 ", false, false},
      {10259, false, "Owner only", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // A toast or shop record left from the case before could otherwise satisfy or spoil the checks
    // of this one.
    HideToast();
    shop.clear();
    auto o = server->Options();
    o.createCode = c.code;
    o.answerEntry = false;
    server->SetOptions(o);
    Game::Hall::ChatStaticData::IsChatJump = c.chatJump;
    // The server's record grows across the cases, so these counts are the baseline: a request of
    // this case is the one that raises the count by one.
    const size_t enters = Requests<KorvelDomino::Config::RoomEnterReq>(D::GameEnterRoom).size();
    const size_t configs = Requests<FR::FriendRoomConfigReq>(D::FriendRoomConfig).size();
    const size_t creates = Requests<FR::FriendRoomCreateReq>(D::FriendRoomCreate).size();
    Game::Hall::FriendRoomHooks::createFriendRoom(10021, 31, 8, 0);
    ASSERT_TRUE(Requested(D::FriendRoomCreate, creates + 1));
    const auto create = Requests<FR::FriendRoomCreateReq>(D::FriendRoomCreate).back();
    EXPECT_EQ(create.gameid(), 10021);
    EXPECT_EQ(create.friendroomconfigid(), 31);
    EXPECT_EQ(create.epochthreshold(), 8);
    EXPECT_EQ(create.ludogroup(), D::SportsMode);
    // The channel tells the server where the room was made from: 2 after a jump from chat, 1
    // otherwise. The two cases with code 0 differ only in this.
    EXPECT_EQ(create.accesschannel(), c.chatJump ? 2 : 1);
    EXPECT_EQ(TypesOf(D::FriendRoomCreate).back(), halltest::kHallMsg);
    // Success leads straight to an entry request, sent as a game message although the create
    // request was a hall message. The remaining checks concern refusals, so the case ends here.
    if (c.enters) {
      ASSERT_TRUE(Requested(D::GameEnterRoom, enters + 1));
      const auto enter = Requests<KorvelDomino::Config::RoomEnterReq>(D::GameEnterRoom).back();
      EXPECT_EQ(enter.gameid(), 10021);
      EXPECT_EQ(enter.roomtype(), D::RoomFriend);
      // The room id was not known to the caller; it has to be taken over from the create answer.
      EXPECT_EQ(enter.logicroomid(), kRoomId);
      EXPECT_EQ(enter.chatfriendidx(), 0);
      EXPECT_EQ(enter.gameroomid(), 0);
      EXPECT_EQ(enter.subjectid(), "");
      EXPECT_EQ(TypesOf(D::GameEnterRoom).back(), halltest::kGameMsg);
      continue;
    }
    if (c.refetches) {
      ASSERT_TRUE(Requested(D::FriendRoomConfig, configs + 1));
      // The refetch after changed rules passes no callback, so the stored one must be empty.
      EXPECT_FALSE(static_cast<bool>(configMsg()->configCall));
    }
    if (!c.toast.empty()) {
      ASSERT_TRUE(Until([&] { return ToastText() == c.toast; }));
    }
    if (!c.shop.empty()) {
      SelectWindow* dialog = nullptr;
      // The dialog appears only once the answer has been handled, so the lookup is repeated and
      // keeps the pointer for the click below.
      ASSERT_TRUE(Until([&] { return (dialog = UIManager::Instance().GetWindw<SelectWindow>()) != nullptr; }));
      dialog->dataComponent()->SureButton->onClick.Invoke();
      EXPECT_EQ(shop, (std::vector<std::string>{c.shop}));
    }
    // Lets the client run for half a second before counting, so that an entry request wrongly sent
    // after a refusal has time to reach the server.
    RunLive(0.5f);
    EXPECT_EQ(Requests<KorvelDomino::Config::RoomEnterReq>(D::GameEnterRoom).size(), enters);
  }
  // The flag is static and outlives the fixture; left set, it would change the channel in later
  // tests.
  Game::Hall::ChatStaticData::IsChatJump = false;
}

TEST_F(FriendRoomTest, JoinFromTheHallAndFromTheStartUpLink) {
  // In the hall: too little gold leads to the shop with the room's id.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  auto o = server->Options();
  o.joinCode = 10254;
  server->SetOptions(o);
  // A room is named either by its number with id 0, as here, or by its id with the number "0", as
  // in the joins further down.
  HallHooks::joinFriendRoom("415263", 0);
  ASSERT_TRUE(Requested(D::FriendRoomJoin));
  const auto join = Requests<FR::FriendRoomJoinReq>(D::FriendRoomJoin).back();
  EXPECT_EQ(join.friendroomno(), "415263");
  EXPECT_EQ(join.friendroomid(), 0);
  EXPECT_EQ(TypesOf(D::FriendRoomJoin).back(), halltest::kHallMsg);
  SelectWindow* dialog = nullptr;
  ASSERT_TRUE(Until([&] { return (dialog = UIManager::Instance().GetWindw<SelectWindow>()) != nullptr; }));
  dialog->dataComponent()->SureButton->onClick.Invoke();
  // Enter type 11 and the room id set this apart from the create case, which records 10 and no
  // extra text. The id is there although the request itself carried 0.
  EXPECT_EQ(shop, (std::vector<std::string>{"1 11 880001"}));
  EXPECT_EQ(ToastText(), "");

  // From the login world (a shared link) the same answer is a toast after entering the hall.
  shop.clear();
  // The dialog and shop record of the first half must go, or they would mix with the checks on the
  // second answer.
  UIManager::Instance().HideWindow("SelectWindow");
  // The server's answer code stays 10254; only the current world differs, and it decides between
  // dialog and toast.
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  HallHooks::joinFriendRoom("0", kRoomId);
  ASSERT_TRUE(Requested(D::FriendRoomJoin, 2));
  EXPECT_EQ(Requests<FR::FriendRoomJoinReq>(D::FriendRoomJoin).back().friendroomid(), kRoomId);
  ASSERT_TRUE(Until([&] { return ToastText() == "Too little gold"; }));
  EXPECT_TRUE(shop.empty());

  // A successful join enters the room it names.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  o.joinCode = 0;
  o.answerEntry = false;
  server->SetOptions(o);
  HallHooks::joinFriendRoom("0", 770002);
  ASSERT_TRUE(Requested(D::GameEnterRoom));
  const auto enter = Requests<KorvelDomino::Config::RoomEnterReq>(D::GameEnterRoom).back();
  // This id differs from the fixture's kRoomId, so the check fails if the entry names the usual
  // room instead of the one joined.
  EXPECT_EQ(enter.logicroomid(), 770002);
  EXPECT_EQ(enter.gameid(), 10021);
  EXPECT_EQ(enter.roomtype(), D::RoomFriend);
}

}  // namespace
}  // namespace friendroomtest

namespace friendroomtest {
namespace {

// The hall made on each region (not signed in): the create page's remembered game starts on
// Ludo in India, on Domino elsewhere.
class FriendRoomRegionTest : public halltest::HallTest {};

// The region is read while the hall is being made, so each pass resets the hall, sets the region
// and only then creates it again.
TEST_F(FriendRoomRegionTest, TheRememberedGameOfTheCreatePageFollowsTheRegion) {
  for (auto [region, game] : {std::pair{::AppRegion::India, 1}, std::pair{::AppRegion::Indonesia, 0}}) {
    SCOPED_TRACE(static_cast<int>(region));
    halltest::ResetHall();
    AppConfig::Instance().AppRegion = region;
    // 7 is neither expected value, so the check fails if making the hall does not write the field.
    Game::Hall::FriendRoomHooks::recordGameID = 7;
    Game::Hall::InstallSocial();
    CreateHall();
    ASSERT_NE(World::GetExitsDataCtrl<FriendRoomConfigDataMgr>(), nullptr);
    EXPECT_EQ(Game::Hall::FriendRoomHooks::recordGameID, game);
    EXPECT_EQ(FriendRoomConfigDataMgr::recordGameID(), game) << "the second name reads the same value";
  }
}

TEST_F(FriendRoomTest, AClickReportNamesTheGameOfTheWorld) {
  struct Case {
    WorldEnum world;
    const char* game;
  } cases[] = {{WorldEnum::DominoWorld, "Domino"}, {WorldEnum::LudoWorld, "Ludo"}, {WorldEnum::QiuQiuWorld, "Qiuqiu"}};
  // Raised before each report, giving 10401, 10402 and 10403: a fresh id per world keeps a lookup
  // from finding the report of an earlier case.
  int eventId = 10400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    WorldManager::RestSetWorld(c.world);
    queue()->Report(++eventId);
    ASSERT_TRUE(Until([&] { return !Report(eventId).is_null(); }));
    // Searches the dumped JSON with the quotes included, so the game must be a string and match as
    // a whole.
    EXPECT_NE(Report(eventId).dump().find(std::string(R"("gameid":")") + c.game + "\""), std::string::npos)
        << Report(eventId).dump();
  }
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
}

TEST_F(FriendRoomTest, AGradeOfAnUnknownGameStaysOutOfTheOtherGamesRows) {
  // A grade and round counts of a game the client does not know come with the others.
  auto o = server->Options();
  // The bet of 50 is below Domino's smallest, 100. If this grade leaked in, it would show up in
  // Domino's bet row and could turn the id of the smallest bet from 30 into 77.
  o.grades.push_back(Grade(77, 10099, 50, 1000));
  o.thresholds.push_back(Rounds(10099, {2}));
  // `o` is a copy, so the additions count only once they are handed back, and that must happen
  // before the configuration is requested.
  server->SetOptions(o);
  LoadConfig();
  EXPECT_TRUE(log.Contains("grade 77 is of unknown game 10099"));
  EXPECT_EQ(configData()->GetGameConfigID(10021, "", ""), 30);
  const auto domino = configData()->GetGameConfigInfo(10021);
  ASSERT_EQ(domino.size(), 4u);
  EXPECT_EQ(domino[2].Choice, Money({100, 500, 1000})) << "the other game's bets stay out of Domino's rows";
  const auto ludo = configData()->GetGameConfigInfo(10019);
  ASSERT_FALSE(ludo.empty());
  EXPECT_EQ(ludo[0].Choice, (std::vector<std::string>{"Klasik", "Cepat"})) << "nor in Ludo's modes";
  // Its own id is still found for what asks by that game.
  EXPECT_EQ(configData()->GetGameConfigID(10099, "", ""), 77);
}

}  // namespace
}  // namespace friendroomtest
