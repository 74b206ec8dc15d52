/*
 * Runs friend-room tests on a signed-in hall whose requests go to a scripted server on the same
 * loopback connection. SetUp installs the social managers, signs in and then attaches the server
 * with a fixed set of grades and round counts. Tests act through the hall's hooks or push frames
 * themselves, then poll until the server has recorded a request or the client shows a result.
 * Server options are copied, changed and set back to script the next answer. Shop openings are
 * recorded as text instead of showing a window. TearDown undoes this in a fixed order, because the
 * panel host and the shop hook point into objects that end with the test.
 */
#pragma once
// The signed-in hall with the friend-room managers against the loopback hall server and the
// scripted friend-room server: requests are read back from the server, answers and broadcasts
// arrive as real protobuf frames. A stand-in for the game window's friend-room panel host
// releases the queue when it is made and after each entry, and holds it again when it goes.
#include <memory>
#include <string>

#include "hall/friend_room_hooks.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/shop/shop_window.h"
#include "loopback/game_servers_friendroom.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friendroom/friend_room_records.h"
#include "social/install_social.h"
#include "ui/framework/toast.h"

namespace friendroomtest {

namespace FR = KorvelDomino::FriendRoom;
namespace D = KorvelDomino::Dictionary;
using Game::Hall::FriendRoomConfigDataMgr;
using Game::Hall::FriendRoomConfigMsgMgr;
using Game::Hall::FriendRoomDataMgr;
using Game::Hall::FriendRoomLogicCtrl;
using Game::Hall::FriendRoomMsgMgr;

// The room id that EnterRoom uses and that tests expect back from scripted create and join
// answers.
constexpr std::int64_t kRoomId = 880001;

// Derives the remaining fields from the arguments, so that tests can predict them: Grade(31,
// 10021, 500, 20000) gets grade id 1, a minimum of 10000 and 3 diamonds. The casts let through
// game numbers that the client does not know.
inline FR::FriendRoomGradeEntity Grade(std::int32_t id, std::int32_t game, std::int64_t bets, std::int64_t init,
                                       std::int32_t type = 0) {
  FR::FriendRoomGradeEntity g;
  g.set_id(id);
  g.set_gameid(static_cast<D::GameID>(game));
  g.set_gradeid(id % 10);
  g.set_bets(bets);
  g.set_init(init);
  g.set_gametype(static_cast<D::GameType>(type));
  g.set_minclamp(init / 2);
  g.set_diamond(id % 7);
  return g;
}

// Keeps the rounds in the order given, so a test can pass them unsorted and check that the client
// sorts them.
inline FR::FriendRoomEpochThresholdEntity Rounds(std::int32_t game, std::vector<std::int32_t> rounds) {
  FR::FriendRoomEpochThresholdEntity t;
  t.set_gameid(static_cast<D::GameID>(game));
  for (auto r : rounds) t.add_epochthreshold(r);
  return t;
}

class FriendRoomTest : public halltest::SignedInHallTest {
 protected:
  void SetUp() override {
    // These texts, like the social managers below, have to be in place before the base SetUp
    // brings up the hall and signs in.
    moreSocketErrors = R"({"Key": 10251, "value": "Room gone", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10252, "value": "Rules changed", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10254, "value": "Too little gold", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10255, "value": "Too few diamonds", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10256, "value": "Room full", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10257, "value": "Game running", "toastEnum": 0, "showErrorCode": false},
      {"Key": 10259, "value": "Owner only", "toastEnum": 0, "showErrorCode": false})";
    moreTexts = R"({"Key": "ModeTitleKey", "value": "Mode"}, {"Key": "OtherTitleKey", "value": "Other"},
      {"Key": "Magic", "value": "Magic"}, {"Key": "RoomCostKey", "value": "Cost"},
      {"Key": "TimeLimitFreeKey", "value": "Free now"}, {"Key": "RoomJuCountKey", "value": "Rounds"},
      {"Key": "TakeScoreKey", "value": "Take"}, {"Key": "RoomBaseScoreKey", "value": "Bet"},
      {"Key": "Classic", "value": "Klasik"}, {"Key": "Master", "value": "Ahli"}, {"Key": "Quick", "value": "Cepat"},
      {"Key": "Fire", "value": "Api"}, {"Key": "NoGoldCanBuy", "value": "Buy gold?"},
      {"Key": "NoDiamondCanBuy", "value": "Buy diamonds?"})";
    Game::Hall::InstallSocial();
    SignedInHallTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // code would go on to use `peer` and `script` although they may not be ready.
    if (HasFatalFailure()) return;
    loopback::FriendRoomServerOptions o;
    o.selfIdx = kUserId;
    // Deliberately out of order: Domino's bets come as 500, 100, 1000, and Ludo's types as 2, 0,
    // 5. Type 5 is one for which the client has no mode text.
    o.grades = {Grade(31, 10021, 500, 20000), Grade(30, 10021, 100, 5000), Grade(32, 10021, 1000, 40000),
                Grade(40, 10019, 200, 0, 2), Grade(41, 10019, 200, 0, 0), Grade(42, 10019, 200, 0, 5)};
    o.thresholds = {Rounds(10021, {16, 4, 8}), Rounds(10019, {1})};
    server = std::make_unique<loopback::FriendRoomServer>(peer->service, script->hall(), o);
    // Replaces the shop's static open hook and writes each call as "goods enter extra", for
    // example "1 11 880001".
    Game::Shop::ShopWindow::open = [this](Game::Shop::GoodsType g, Game::Shop::EnterType e, const std::string& extra) {
      shop.push_back(std::to_string(static_cast<int>(g)) + " " + std::to_string(static_cast<int>(e)) + " " + extra);
    };
  }
  // The host goes first, since it holds the queue that belongs to the hall. The static hook
  // captures this fixture and must be cleared before the fixture is gone. The server outlasts the
  // base TearDown, so the hall is taken down while its peer still exists.
  void TearDown() override {
    host.reset();
    Game::Shop::ShopWindow::open = nullptr;
    halltest::SignedInHallTest::TearDown();
    server.reset();
  }

  FriendRoomConfigDataMgr* configData() const { return World::GetExitsDataCtrl<FriendRoomConfigDataMgr>(); }
  FriendRoomConfigMsgMgr* configMsg() const { return World::GetExitsMsg<FriendRoomConfigMsgMgr>(); }
  FriendRoomDataMgr* room() const { return World::GetExitsDataCtrl<FriendRoomDataMgr>(); }
  FriendRoomMsgMgr* queue() const { return World::GetExitsMsg<FriendRoomMsgMgr>(); }
  FriendRoomLogicCtrl* roomLogic() const { return World::GetExitsLogicCtrl<FriendRoomLogicCtrl>(); }

  // Waits until the server has read `count` frames of the command.
  bool Requested(std::int32_t command, size_t count = 1) {
    // Recounts all frames recorded so far on each poll. `count` is therefore a total since the
    // server was made, and a test expecting one more request has to add it to the earlier number.
    return Until([&] {
      size_t n = 0;
      for (const auto& f : server->Requests()) n += f.frame.command == command ? 1 : 0;
      return n >= count;
    });
  }
  template <class M>
  std::vector<M> Requests(std::int32_t command) const {
    return ReceivedBy<M>(*server, command);
  }
  std::vector<std::int32_t> TypesOf(std::int32_t command) const { return TypesReceivedBy(*server, command); }

  // Asks for the configuration and waits for the answer.
  void LoadConfig() {
    // Taken before the request, so that a repeated load waits for its own request and not an older
    // one.
    const size_t before = server->Requests().size();
    Game::Hall::HallHooks::getFriendRoomConfig();
    ASSERT_TRUE(Until([&] { return server->Requests().size() > before; }));
    // On a second load Ready() can already be true from the first, so the wait also needs the
    // queue of received messages to be empty.
    ASSERT_TRUE(Until([&] { return net()->queuedCount() == 0 && configData()->Ready(); }));
  }

  // A successful entry into a room the player owns, with the panel host present.
  void EnterRoom(std::int32_t owner = 0) {
    FR::FriendRoomEnterRsp rsp;
    auto* info = rsp.mutable_friendroominfo();
    info->set_friendroomid(kRoomId);
    info->set_friendroomno("415263");
    // 0 stands for the signed-in player; another value makes someone else the owner.
    info->set_owneridx(owner == 0 ? kUserId : owner);
    info->set_epochthreshold(8);
    rsp.set_ts(1767000000000);
    rsp.set_preparedforconfirmgame(true);
    // The host must exist before the push because making it releases the queue. One from an
    // earlier entry is kept.
    if (!host) host = std::make_unique<PanelHost>(queue());
    Push(halltest::kGameMsg, D::FriendRoomEnter, rsp);
    ASSERT_NE(room()->roomInfo, nullptr);
  }

  // Empty text means that no toast is showing, including one that has already been hidden, so
  // tests can compare with "" to assert silence.
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  void HideToast() {
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
  }

  std::unique_ptr<loopback::FriendRoomServer> server;
  std::unique_ptr<PanelHost> host;
  std::vector<std::string> shop;
};

}  // namespace friendroomtest
