// A join answer and the world chat's invitations of that room.
#include <gtest/gtest.h>

#include "hall/hall_hooks.h"
#include "loopback/game_servers_friendroom.h"
#include "net/protocol/friend_room.pb.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "social/world/world_chat_fixture.h"

namespace worldchattest {
namespace {

using Game::Hall::WorldChatRoomState;

TEST_F(WorldChatTest, AJoinAnswerMarksTheRoomsInvitationsUnlessTheGameRuns) {
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  Join(1, 0, {}, {Invitation(kOther, "415263", 880001, now), Invitation(kOther, "9", 990009, now)});
  ASSERT_EQ(data()->InvitationMsgList.size(), 2u);
  loopback::FriendRoomServerOptions o;
  o.selfIdx = kUserId;
  o.joinCode = 10257;
  o.answerEntry = false;
  loopback::FriendRoomServer server(peer->service, script->hall(), o);
  WorldManager::RestSetWorld(WorldEnum::HallWorld);

  // A room whose game runs: the invitation can still be joined later.
  Game::Hall::HallHooks::joinFriendRoom("415263", 880001);
  ASSERT_TRUE(Until([&] { return server.Requests().size() == 1 && net()->queuedCount() == 0; }));
  RunLive(0.3f);
  EXPECT_EQ(data()->InvitationMsgList[0]->roomState, WorldChatRoomState::WaiteJoin);

  // Any other answer marks it joined, and only that room's.
  o.joinCode = 10256;
  server.SetOptions(o);
  Game::Hall::HallHooks::joinFriendRoom("415263", 880001);
  ASSERT_TRUE(Until([&] { return data()->InvitationMsgList[0]->roomState == WorldChatRoomState::AlreadyJoin; }));
  EXPECT_EQ(data()->InvitationMsgList[1]->roomState, WorldChatRoomState::WaiteJoin);
}

}  // namespace
}  // namespace worldchattest
