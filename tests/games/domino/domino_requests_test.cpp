// The table's requests as bytes on the game connection, read back by protoc.
#include <gtest/gtest.h>

#include "games/domino/free_task/domino_free_task.h"
#include "games/domino/domino_fixture.h"
#include "net/network_manager.h"
#include "ui/framework/toast.h"

namespace dominotest {
namespace {

using namespace Game::Domino;

// Starts its tests in a Gaming room, with the user on seat 10 and player 2002 on seat 11. Tests
// call the send methods of the message manager or the room connection, then compare what reached
// the connection as raw field numbers and values.
class DominoRequestTest : public DominoTest {
 protected:
  void SetUp() override {
    DominoTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before a room is entered on a half-built fixture.
    if (HasFatalFailure()) return;
    Enter(Room({{10, 2, kUserId}, {11, 3, 2002}}, D::Gaming));
    // Entering a room already records table calls. Dropping them means later checks see only what
    // the request under test caused.
    table.Clear();
  }
  // The raw text of the last request of that command, waiting for the count-th.
  std::string Last(int32_t type, int32_t command, size_t count = 1) {
    auto bodies = Requests(type, command, count);
    // An empty list becomes an empty string, so the caller's comparison fails with a readable
    // difference instead of back() being called on an empty vector.
    return bodies.empty() ? std::string() : Raw(bodies.back());
  }
  static std::string Id(int64_t v) { return std::to_string(v); }
};

TEST_F(DominoRequestTest, EveryRoomRequestGoesOutAsItsDominoFrame) {
  DominoMsgMgr* m = dmsg();
  ASSERT_NE(m, nullptr);
  m->SendQuitRoomReq(true);
  // The flag is set by sending, before any answer arrives.
  EXPECT_TRUE(m->quitRequested);
  EXPECT_EQ(Last(kDominoMsg, D::QuitRoom), "1: 15\n");
  m->SendChangeRoomReq(true);
  EXPECT_EQ(Last(kDominoMsg, D::ChangeRoom), "1: 16\n");
  ASSERT_NE(Trelm::UIFramwork::ToastManager::Current(), nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Changing room");
  m->SendStandUpReq();
  EXPECT_EQ(Last(kDominoMsg, D::StandUp), "1: 17\n");
  m->SendStandUpSitDownReq(12);
  EXPECT_EQ(Last(kDominoMsg, D::StandUpSitDown), "1: 19\n3: 12\n");
  m->SendIntendQuitRoomReq(true);
  EXPECT_EQ(Last(kDominoMsg, D::IntendQuitRoom), "1: 24\n2: 1\n");
  m->SendIntendChangeRoomReq(false);
  // A false flag leaves field 2 out of the frame altogether, while true is written as "2: 1".
  EXPECT_EQ(Last(kDominoMsg, D::IntendChangeRoom), "1: 25\n");
  m->SendIntendStandUpReq(true);
  EXPECT_EQ(Last(kDominoMsg, D::IntendStandUp), "1: 26\n2: 1\n");
  m->SendIntendOperateReq(false);
  // Here false is the argument that produces "2: 1", unlike the IntendChangeRoom request above,
  // where false drops the field.
  EXPECT_EQ(Last(kDominoMsg, D::IntendOperate), "1: 30\n2: 1\n");
  m->SendFetchRoomInfoReq();
  EXPECT_EQ(Last(kDominoMsg, D::FetchRoomInfo), "1: 14\n");
  m->SendReselectGameTaskReq();
  EXPECT_EQ(Last(kDominoMsg, Dic::ReselectGameTask), "1: 21007\n");
}

TEST_F(DominoRequestTest, TheRoomConnectionsRequestsCarryTheKeptRoomAndTheUser) {
  DominoNet* n = DominoNet::Instance();
  n->SendQuitRoom();
  EXPECT_EQ(Last(kDominoMsg, D::QuitRoom), "1: 15\n");
  n->CancelSystemTrust();
  // CancelSystemTrust and both SendChatOff calls share the GameOperate command and differ only in
  // field 4 (2, 50 and 51). The counts 1, 2 and 3 keep each check from reading the previous frame.
  EXPECT_EQ(Last(kDominoMsg, D::DominoCommand_GameOperate, 1), "1: 50\n2: 10021\n3: " + Id(kRoomId) + "\n4: 2\n");
  n->SendChatOff(true);
  EXPECT_EQ(Last(kDominoMsg, D::DominoCommand_GameOperate, 2), "1: 50\n2: 10021\n3: " + Id(kRoomId) + "\n4: 50\n");
  n->SendChatOff(false);
  EXPECT_EQ(Last(kDominoMsg, D::DominoCommand_GameOperate, 3), "1: 50\n2: 10021\n3: " + Id(kRoomId) + "\n4: 51\n");
  n->SendGameRoomPlayerChatAll("hello", 1, false);
  EXPECT_EQ(Last(kDominoMsg, D::PlayerChatAll),
            "1: 100\n2: " + Id(kRoomId) + "\n3: " + Id(kUserId) + "\n4: \"hello\"\n5: 1\n");
  n->SendGetAgoraToken(4321);
  // The count is 2 because entering the room in SetUp has already sent one token request.
  EXPECT_EQ(Last(kDominoMsg, D::GetAgoraToken, 2), "1: 150\n2: 4321\n3: " + Id(kUserId) + "\n");
  n->SendAddFriendMsgRequest(kUserId, 2002);
  EXPECT_EQ(Last(kHallMsg, Dic::FriendAddMsg), "1: 43\n2: " + Id(kUserId) + "\n3: 2002\n");
  n->SendGetFriendList();
  EXPECT_EQ(Last(kHallMsg, Dic::FriendList), "1: 40\n");
}

TEST_F(DominoRequestTest, TheFreeTaskRequestsGoAsHallFrames) {
  auto* tasks = World::GetExitsMsg<Game::Hall::DominoFreeTaskMsgMgr>();
  ASSERT_NE(tasks, nullptr);
  tasks->FindGameTaskReq(true, false, {4, 5}, 10021);
  // The list {4, 5} is passed but does not appear in the frame: with the first flag set and the
  // second clear, only field 3 follows the room type value.
  EXPECT_EQ(Last(kHallMsg, Dic::FindGameTask, 1), "1: 21001\n2: 10021\n3: 1\n");
  tasks->FindGameTaskReq(false, true, {4, 5}, 10021);
  // With the second flag set the list travels as a packed field. The values 4 and 5 take one byte
  // each, so the raw text shows them as a two-byte string.
  EXPECT_EQ(Last(kHallMsg, Dic::FindGameTask, 2), "1: 21001\n2: 10021\n4: 1\n5: \"\\004\\005\"\n");
  tasks->ChooseGameTaskReq(10021, 5);
  EXPECT_EQ(Last(kHallMsg, Dic::ChooseGameTask), "1: 21002\n2: 10021\n3: 5\n");
}

// ---- playing a tile ----

struct PlayCase {
  const char* name;
  // deskSort is the side played on, 4 for right and 3 for left. head and tail are the two halves
  // of the tile, and end is the open end on that side, with -1 for an empty line.
  int32_t deskSort, head, tail, end;
  int32_t side;  // 0: not shown
  // Tells in which slot the neighbour 8 must reach the table: "left8 right0" for plays to the
  // right, "left0 right8" for plays to the left.
  bool neighbourLeft;
};

TEST_F(DominoRequestTest, APlayIsSentThenShownAtOnceOnTheSideItsOpenEndGives) {
  const PlayCase cases[] = {
      {"double to the right, any end", 4, 3, 3, 5, 1, true},
      {"double to the right of an empty line", 4, 3, 3, -1, 1, true},
      {"right, head matches", 4, 2, 5, 2, 3, true},
      {"right, tail matches", 4, 2, 5, 5, 4, true},
      {"right, empty line", 4, 2, 5, -1, 1, true},
      {"right, no match", 4, 2, 5, 6, 0, true},
      {"double to the left", 3, 4, 4, 1, 1, false},
      {"left, head matches", 3, 2, 5, 2, 4, false},
      {"left, tail matches", 3, 2, 5, 5, 3, false},
      {"left, empty line", 3, 2, 5, -1, 3, false},
      {"left, no match", 3, 2, 5, 6, 0, false},
  };
  DominoNet* n = DominoNet::Instance();
  size_t sent = 0;
  for (const auto& c : cases) {
    // A tile left waiting from the previous case would block the next send, as the end of this
    // test shows.
    SCOPED_TRACE(c.name);
    mgr()->localTempDomino.reset();
    table.Clear();
    hands.hand = {{21, c.head, c.tail}};
    // The side not played on gets 99, which matches no tile here, so reading the wrong end would
    // give a different result.
    line.rightEnd = c.deskSort == 4 ? c.end : 99;
    line.leftEnd = c.deskSort == 4 ? 99 : c.end;
    // Set beforehand so that the later check proves a shown play ends the pause.
    net()->m_gamePause = true;
    n->SendGameOperate(21, 8, c.deskSort);
    ++sent;
    // All cases share one connection and their frames add up, so the running count picks out the
    // frame of this case.
    EXPECT_EQ(Last(kDominoMsg, D::DominoCommand_GameOperate, sent),
              "1: 50\n2: 10021\n3: " + Id(kRoomId) + "\n4: 1\n6: 21\n7: " + std::to_string(c.deskSort) + "\n8: 8\n");
    // A tile that fits neither way is still sent to the server; it is just not shown, and no
    // waiting tile is kept.
    if (c.side == 0) {
      EXPECT_TRUE(table.With("AutoPlay").empty());
      EXPECT_EQ(mgr()->localTempDomino, nullptr);
      EXPECT_TRUE(log.Contains("本地出牌异常"));
      continue;
    }
    const std::string neighbours = c.neighbourLeft ? " left8 right0" : " left0 right8";
    EXPECT_EQ(table.With("AutoPlay"),
              std::vector<std::string>{"AutoPlay " + Id(kUserId) + " tile21 side" + std::to_string(c.side) + neighbours});
    EXPECT_TRUE(table.Has("CancelAllCountdowns"));
    EXPECT_FALSE(net()->m_gamePause);
    ASSERT_NE(mgr()->localTempDomino, nullptr);
    EXPECT_EQ(mgr()->localTempDomino->side(), c.side);
  }
  // While a played tile waits for the server nothing more is sent.
  hands.hand = {{21, 3, 3}};
  // The last case showed nothing, so no tile is waiting and this play goes out. A double fits any
  // end, so it is shown and becomes the waiting tile.
  n->SendGameOperate(21, 8, 4);
  ASSERT_EQ(Requests(kDominoMsg, D::DominoCommand_GameOperate, ++sent).size(), sent);
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  n->SendGameOperate(22, 8, 4);
  // There is no frame to wait for when nothing should be sent, so a stray one gets time to arrive
  // before the count is compared.
  Run(0.2f);
  EXPECT_EQ(FramesOf(kDominoMsg, D::DominoCommand_GameOperate), sent);
}

TEST_F(DominoRequestTest, ARefusedPlayForgetsTheShownTileSaysWhyAndFetchesTheRoom) {
  hands.hand = {{21, 2, 5}};
  line.rightEnd = 5;
  DominoNet::Instance()->SendGameOperate(21, 8, 4);
  // Tile 2-5 meets the open 5, so it is shown and kept; without this the later null check would
  // prove nothing.
  ASSERT_NE(mgr()->localTempDomino, nullptr);
  D::GameOperateRsp rsp;
  rsp.set_command(D::DominoCommand_GameOperate);
  rsp.set_result(Dic::Failed);
  rsp.set_code(Dic::GamePlayCardTimeout);
  PushDomino(D::DominoCommand_GameOperate, rsp);
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_EQ(Trelm::UIFramwork::ToastManager::Current()->CurrentText(), "Too slow");
  EXPECT_EQ(Last(kDominoMsg, D::FetchRoomInfo), "1: 14\n");
  // Another play goes out again.
  DominoNet::Instance()->SendGameOperate(21, 8, 4);
  // The second frame shows that the refusal released the waiting tile, which would otherwise have
  // held this play back.
  EXPECT_EQ(Requests(kDominoMsg, D::DominoCommand_GameOperate, 2).size(), 2u);
  // An accepted answer changes nothing.
  rsp.set_result(Dic::Success);
  // The answer still carries the timeout code from the refusal, so this also shows that the
  // result, not the code, decides whether the tile is forgotten.
  PushDomino(D::DominoCommand_GameOperate, rsp);
  EXPECT_NE(mgr()->localTempDomino, nullptr);
}

TEST_F(DominoRequestTest, APlayTheConnectionDroppedIsNotShown) {
  hands.hand = {{21, 2, 5}};
  line.rightEnd = 5;
  net()->DisConnect();
  // The play must meet a connection that is already down, so the test waits for the state to
  // change first.
  ASSERT_TRUE(Until([&] { return !net()->IsConnected(); }));
  DominoNet::Instance()->SendGameOperate(21, 8, 4);
  EXPECT_EQ(mgr()->localTempDomino, nullptr);
  EXPECT_TRUE(table.With("AutoPlay").empty());
  // The room requests leave the state as it was.
  dmsg()->SendStandUpSitDownReq(11);
  // Asking for a seat does not move the player locally: the user is still seated and both players
  // are still listed.
  EXPECT_FALSE(mgr()->isMe_Stand);
  EXPECT_EQ(mgr()->m_playerInfo.size(), 2u);
}

}  // namespace
}  // namespace dominotest
