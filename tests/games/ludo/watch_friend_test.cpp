// Watching a friend's Ludo game from the hall: the watch answer arrives as a real hall frame,
// the hall's Ludo entry makes the Ludo world, and the world logs into the friend's room with
// the answer's ticket; the ticket never reaches the log.
#include "games/ludo/ludo_fixture.h"
#include "core/world_manager.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/hall.pb.h"
#include "social/friends/teman_data.h"
#include "social/friends/teman_logic.h"
#include "social/install_social.h"

namespace ludonettest {
namespace {

class WatchFriendTest : public LudoTest {
 protected:
  void SetUp() override {
    Game::Hall::InstallSocial();
    LudoTest::SetUp();
  }
};

TEST_F(WatchFriendTest, TheWatchAnswerEntersTheFriendsRoomWithItsTicket) {
  KorvelDomino::Friend::FriendListResponse friends;
  friends.set_command(Dic::FriendList);
  auto* f = friends.add_playerlist();
  f->set_idx(2002);
  f->set_placeid(Game::Hall::kPlaceLudo);
  Push(halltest::kHallMsg, Dic::FriendList, friends);
  auto* logic = Game::Hall::FindTemanLogic();
  ASSERT_NE(logic, nullptr);
  logic->SendMatchWatch(2002);
  ASSERT_TRUE(Until([&] { return FramesOf(halltest::kHallMsg, Dic::MatchWatch) == 1; }));

  KorvelDomino::Hall::WatchGameResponse rsp;
  rsp.set_command(Dic::MatchWatch);
  rsp.set_result(Dic::Success);
  rsp.set_idx(2002);
  rsp.set_roomid(kRoom);
  rsp.set_token("watch-SECRET-5150");
  Push(halltest::kHallMsg, Dic::MatchWatch, rsp);
  ASSERT_TRUE(Until([&] { return WorldManager::IsLudoWorld(); }, loopback::kAnswerCeiling, 0.25f));
  ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoTicketLogin) >= 1; }));
  const auto login = Sent<L::TicketLoginRequest>(kLudoMsg, L::LudoTicketLogin).at(0);
  EXPECT_EQ(login.token(), "watch-SECRET-5150");
  EXPECT_EQ(login.roomid(), kRoom);
  EXPECT_EQ(login.idx(), kUserId);
  for (const auto& l : log.lines()) EXPECT_EQ(l.message.find("SECRET"), std::string::npos) << l.message;
}

}  // namespace
}  // namespace ludonettest
