#pragma once
// The friend-room managers' records set the way the client sets them, for the tests of the
// tables and windows that read them: the configuration from the bytes of a configuration
// answer, the room from the bytes of a successful entry answer run through the room's queue.
// The managers must exist (the hall world is created). Also the stand-in for the game window's
// friend-room panel host as far as the queue sees it.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/world.h"
#include "loopback/game_servers_friendroom.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/ui_event_control.h"

namespace friendroomtest {

inline KorvelDomino::FriendRoom::FriendRoomGradeEntity GradeOf(std::int32_t id, std::int32_t game, std::int64_t bets,
                                                              std::int32_t type = 0) {
  KorvelDomino::FriendRoom::FriendRoomGradeEntity g;
  g.set_id(id);
  g.set_gameid(static_cast<KorvelDomino::Dictionary::GameID>(game));
  g.set_bets(bets);
  g.set_init(bets * 50);
  g.set_gametype(static_cast<KorvelDomino::Dictionary::GameType>(type));
  return g;
}

inline KorvelDomino::FriendRoom::FriendRoomEpochThresholdEntity RoundsOf(std::int32_t game,
                                                                        const std::vector<std::int32_t>& rounds) {
  KorvelDomino::FriendRoom::FriendRoomEpochThresholdEntity t;
  t.set_gameid(static_cast<KorvelDomino::Dictionary::GameID>(game));
  for (auto r : rounds) t.add_epochthreshold(r);
  return t;
}

// The requests of a command the scripted friend-room server received, decoded, in order.
template <class M>
std::vector<M> ReceivedBy(const loopback::FriendRoomServer& server, std::int32_t command) {
  std::vector<M> out;
  for (const auto& f : server.Requests()) {
    if (f.frame.command != command) continue;
    M m;
    EXPECT_TRUE(m.ParseFromArray(f.frame.body.data(), static_cast<int>(f.frame.body.size())));
    out.push_back(m);
  }
  return out;
}
// The frame types those requests came as.
inline std::vector<std::int32_t> TypesReceivedBy(const loopback::FriendRoomServer& server, std::int32_t command) {
  std::vector<std::int32_t> out;
  for (const auto& f : server.Requests())
    if (f.frame.command == command) out.push_back(f.frame.type);
  return out;
}

// A configuration answer as its bytes reach the configuration manager.
inline void AnswerConfig(const std::vector<KorvelDomino::FriendRoom::FriendRoomGradeEntity>& grades,
                         const std::vector<KorvelDomino::FriendRoom::FriendRoomEpochThresholdEntity>& rounds) {
  KorvelDomino::FriendRoom::FriendRoomConfigRsp rsp;
  for (const auto& g : grades) *rsp.add_gradeconfigs() = g;
  for (const auto& t : rounds) *rsp.add_epochthresholdconfigs() = t;
  const std::string bytes = rsp.SerializeAsString();
  auto* config = World::GetExitsMsg<Game::Hall::FriendRoomConfigMsgMgr>();
  ASSERT_NE(config, nullptr) << "no friend-room configuration manager";
  config->OnGetFriendRoomConfigInfoResponse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A room message (answer or broadcast) as its bytes reach the room's queue and run at once.
template <class M>
void RunRoomMessage(KorvelDomino::Dictionary::Command command, const M& message) {
  auto* queue = Game::Hall::FindFriendRoomMsg();
  ASSERT_NE(queue, nullptr) << "no friend-room message manager";
  const std::string bytes = message.SerializeAsString();
  queue->ExecuteMessage({command, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
}

// A successful entry into room `roomId` owned by `owner`, handled by the room's queue.
inline void EnterFriendRoom(std::int32_t owner, std::int64_t roomId = 880001, const std::string& number = "415263",
                            const KorvelDomino::FriendRoom::FriendRoomInfo* details = nullptr) {
  KorvelDomino::FriendRoom::FriendRoomEnterRsp rsp;
  auto* info = rsp.mutable_friendroominfo();
  if (details) *info = *details;
  info->set_friendroomid(roomId);
  info->set_friendroomno(number);
  info->set_owneridx(owner);
  rsp.set_ts(1767000000000);
  ASSERT_NO_FATAL_FAILURE(RunRoomMessage(KorvelDomino::Dictionary::FriendRoomEnter, rsp));
  ASSERT_NE(Game::Hall::FindFriendRoomData()->roomInfo, nullptr);
}

// Every friend-room call reached a real manager: no stand-in hook wrote its "not available" line.
template <class Log>
void ExpectNoFriendRoomStandIn(const Log& log) {
  for (const auto& line : log.lines()) {
    const bool standIn = line.message.find("is not available yet") != std::string::npos &&
                         line.message.find("FriendRoom") != std::string::npos;
    EXPECT_FALSE(standIn) << line.message;
  }
}

// The panel host of the game window as far as the queue sees it: it releases the queue when it
// is made and after each entry (118), and holds it again when it goes.
struct PanelHost {
  explicit PanelHost(Game::Hall::FriendRoomMsgMgr* queue) : queue(queue) {
    handler = [this](const std::any&) { this->queue->StartMessage(); };
    UIEventControl::AddListener(UIEventEnum::FriendRoomEnter, handler);
    queue->StartMessage();
  }
  ~PanelHost() {
    UIEventControl::RemoveListener(UIEventEnum::FriendRoomEnter, handler);
    queue->ClearMessage();
  }
  Game::Hall::FriendRoomMsgMgr* queue;
  UIEventControl::EventHandler handler;
};

}  // namespace friendroomtest
