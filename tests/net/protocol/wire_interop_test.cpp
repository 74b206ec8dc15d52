// Our encoding checked against protoc: bytes the client makes, decoded by `protoc --decode_raw`,
// show the catalogue's field numbers and wire types; bytes protoc makes from text with
// `--encode` decode into the expected fields.
#include <gtest/gtest.h>

#include <functional>

#include "core/util/utils.h"
#include "net/protocol/activity.pb.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/championship_game.pb.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/game_model.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/jackpot.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "net/protocol/task.pb.h"
#include "net/protocol/user.pb.h"
#include "net/protocol/protoc_runner.h"

namespace {

namespace K = KorvelDomino;

// The client's bytes, as its senders make them.
template <class M>
std::string Encode(const M& m) {
  // Going through Utils::Serialize puts the client's own path under test, not just the protobuf
  // library. The iterator copy keeps zero bytes, which a C-string copy would stop at.
  const core::Bytes b = Utils::Serialize(m);
  return std::string(b.begin(), b.end());
}

// The bytes come from a function, so each message is built while the test runs and an EXPECT
// inside a case, as in the last one, is reported under that case's trace.
struct RawCase {
  const char* what;
  std::function<std::string()> bytes;
  const char* decodedRaw;
};

const RawCase kRawCases[] = {
    {"User.SelfPlayerInfo: nested record and a 64-bit balance",
     [] {
       K::User::SelfPlayerInfo m;
       m.mutable_playershowinfo()->set_idx(7);
       m.mutable_playershowinfo()->set_nickname("Ana");
       // The value needs more than 32 bits; cut to 32 it would show as 705032704.
       m.set_gold(5000000000LL);
       return Encode(m);
     },
     "1 {\n  1: 7\n  3: \"Ana\"\n}\n3: 5000000000\n"},
    {"Hall.LoginRequest: enums and texts",
     [] {
       K::Hall::LoginRequest m;
       m.set_command(K::Dictionary::Login);
       m.set_idx(123);
       m.set_token("tok");
       m.set_devicetype(K::Dictionary::Android);
       m.set_sysinfo("G   O  1.0");
       return Encode(m);
     },
     "1: 10\n2: 123\n3: \"tok\"\n7: 1\n9: \"G   O  1.0\"\n"},
    {"Hall.MatchInfo: packed ready flags",
     [] {
       K::Hall::MatchInfo m;
       m.set_roomid(5);
       // A packed list is one length-delimited field, which protoc prints as a text: 1, 0, 1
       // become the bytes 01 00 01. The zero is written here, although a lone zero field would be
       // left out.
       for (int r : {1, 0, 1}) m.add_isready(r);
       m.set_roomtype(K::Dictionary::RoomFriend);
       return Encode(m);
     },
     "1: 5\n7: \"\\001\\000\\001\"\n8: 1\n"},
    {"Config.GoodsDiscount: the float is fixed32",
     [] {
       K::Config::GoodsDiscount m;
       m.set_id(9);
       // 0.5 has the bit pattern 0x3f000000, and protoc prints fixed32 values in hex, so a varint
       // or a double would look different.
       m.set_discount(0.5f);
       return Encode(m);
     },
     "1: 9\n2: 0x3f000000\n"},
    {"Config.UpdateCurrencyPub: first field is 2",
     [] {
       K::Config::UpdateCurrencyPub m;
       m.set_idx(42);
       m.set_type(1);
       m.set_count(7);
       return Encode(m);
     },
     "2: 42\n3: 1\n4: 7\n"},
    {"Activity.TicketRewardPub: repeated records",
     [] {
       K::Activity::TicketRewardPub m;
       m.set_gameid(10021);
       auto* c = m.add_receivecount();
       c->set_gameid(10021);
       c->set_count(3);
       return Encode(m);
     },
     "2: 10021\n7 {\n  1: 10021\n  2: 3\n}\n"},
    {"Task.FindGameTaskReq: packed task ids",
     [] {
       K::Task::FindGameTaskReq m;
       m.set_command(K::Dictionary::FindGameTask);
       m.set_gameid(10021);
       m.set_forcerefresh(true);
       // 300 is 2 * 128 + 44. The low seven bits go first with the continuation bit set, 44 + 128
       // = 172 or octal 254, then 2. The 7 fits in one byte, giving \254\002\007.
       m.add_currenttaskids(300);
       m.add_currenttaskids(7);
       return Encode(m);
     },
     "1: 21001\n2: 10021\n4: 1\n5: \"\\254\\002\\007\"\n"},
    {"GameModel.SegGroupNpcIds: the only field is packed",
     [] {
       K::GameModel::SegGroupNpcIds m;
       m.add_npcid(2);
       m.add_npcid(3);
       return Encode(m);
     },
     "1: \"\\002\\003\"\n"},
    {"Domino.SeatInfo: skipped numbers and a negative int32",
     [] {
       K::Domino::SeatInfo m;
       m.set_seatid(3);
       m.set_hasplayer(true);
       // An int32 is sign-extended to 64 bits on the wire, and protoc, which has no schema here,
       // prints the varint unsigned: -1 shows as 2^64 - 1.
       m.set_playeridx(-1);
       m.set_defaultdesksort(4);
       return Encode(m);
     },
     "1: 3\n3: 1\n4: 18446744073709551615\n7: 4\n"},
    {"ChampionshipDominoGame.ChampionshipSettlementPanelPub: Domino command",
     [] {
       K::ChampionshipDominoGame::ChampionshipSettlementPanelPub m;
       m.set_command(K::Domino::ChampionshipSettlementPanelPub);
       m.set_championshipid("ow-7");
       m.set_eliminated(true);
       return Encode(m);
     },
     "1: 53\n2: \"ow-7\"\n8: 1\n"},
    {"ChampionshipGame.JoinChampionshipGameReq",
     [] {
       K::ChampionshipGame::JoinChampionshipGameReq m;
       m.set_championshipid("ox");
       return Encode(m);
     },
     "1: \"ox\"\n"},
    {"Jackpot.PurpleShellTaskPub: enum and multi-language title",
     [] {
       K::Jackpot::PurpleShellTaskPub m;
       m.set_status(K::Jackpot::AllOpen);
       m.set_gameid(10023);
       auto* t = m.add_jackpottitle();
       t->set_languageid(1);
       t->set_content("Wheel");
       return Encode(m);
     },
     "1: 2\n2: 10023\n6 {\n  1: 1\n  2: \"Wheel\"\n}\n"},
    {"Chat.BusinessReq: map entry with key 1 and value 2",
     [] {
       K::Chat::BusinessReq m;
       // A map travels as repeated entry messages. One entry keeps the expected text independent
       // of the map's iteration order.
       m.set_msghead(1000);
       (*m.mutable_metadata())["k"] = "v";
       m.set_body("G");
       return Encode(m);
     },
     "1: 1000\n2 {\n  1: \"k\"\n  2: \"v\"\n}\n3: \"G\"\n"},
    {"IMAgent.IMSendMsgReq: raw bytes",
     [] {
       K::IMAgent::IMSendMsgReq m;
       m.set_command(K::Dictionary::ImSendMsg);
       m.set_targetuserid(77);
       // The length is given because a string built from the bare literal would end at the NUL and
       // lose the second byte.
       m.set_msgbody(std::string("\xff\x00", 2));
       return Encode(m);
     },
     "1: 221\n2: 77\n3: \"\\377\\000\"\n"},
    {"Friend.AddFriendMsgRequest: search by display number, toidx 0 not written",
     [] {
       K::Friend::AddFriendMsgRequest m;
       m.set_command(K::Dictionary::FriendAddMsg);
       m.set_fromidx(5);
       m.set_prettyid(9876543210LL);
       return Encode(m);
     },
     "1: 43\n2: 5\n4: 9876543210\n"},
    {"Ludo.PlayerShowInfo: spectator seat and packed enum list",
     [] {
       K::Ludo::PlayerShowInfo m;
       m.set_sitnum(-1);
       // Enum lists are packed as their numbers in the order added: LuckDice is 3 and Shield is 1,
       // hence \003\001.
       m.add_buff(K::Ludo::LuckDice);
       m.add_buff(K::Ludo::Shield);
       m.set_area(K::Ludo::Orange);
       return Encode(m);
     },
     "3: 18446744073709551615\n11: \"\\003\\001\"\n22: 4\n"},
    {"QiuQiu.ExitRoomNotify: packed user ids",
     [] {
       K::QiuQiu::ExitRoomNotify m;
       // 1001 is 7 * 128 + 105, so its bytes are 105 + 128 = 233, octal 351, then 7. 1002 differs
       // in the first byte alone, octal 352.
       m.add_userid(1001);
       m.add_userid(1002);
       m.set_roomid(99);
       return Encode(m);
     },
     "1: \"\\351\\007\\352\\007\"\n2: 99\n"},
    {"FriendRoom.FriendRoomPlayerProgressPub",
     [] {
       K::FriendRoom::FriendRoomPlayerProgressPub m;
       m.set_friendroomid(5);
       m.add_idxes(300);
       m.add_idxes(7);
       m.set_type(K::FriendRoom::PlayerProgressPrepare);
       return Encode(m);
     },
     "1: 5\n2: \"\\254\\002\\007\"\n3: 1\n"},
    {"Domino.SeatInfo: an unknown field is kept and written back after the listed ones",
     [] {
       // 1: 3, 2: 5 (not in the schema), 7: 4
       const auto m = Utils::Deserialize<K::Domino::SeatInfo>(core::Bytes{0x08, 0x03, 0x10, 0x05, 0x38, 0x04});
       // Tag 0x10 is field 2 with wire type 0, so the parser can step over its value without
       // knowing the field. The listed fields on both sides of it must still be read.
       EXPECT_EQ(m.seatid(), 3);
       EXPECT_EQ(m.defaultdesksort(), 4);
       return Encode(m);
     },
     "1: 3\n7: 4\n2: 5\n"},
};

TEST(WireInterop, ProtocDecodeRawShowsTheCatalogueFieldNumbersAndWireTypes) {
  for (const auto& c : kRawCases) {
    SCOPED_TRACE(c.what);
    const auto r = RunProtoc("--decode_raw", c.bytes());
    // Without a clean exit the output means nothing, so the test stops here; a mere difference in
    // output lets the remaining cases run.
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, c.decodedRaw);
  }
}

TEST(WireInterop, NegativeInt32TakesTenBytes) {
  K::Domino::SeatInfo m;
  // Field 4 has the one-byte tag 0x20, and the unset fields add nothing, so the size is 1 + 10.
  m.set_playeridx(-1);
  EXPECT_EQ(Encode(m).size(), 11u);  // tag + ten-byte varint
}

template <class M>
M EncodedByProtoc(const std::string& file, const std::string& text) {
  // The message is named in full and its file is given relative to the import root that RunProtoc
  // sets. The exit code is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value, so after a failure the output is still decoded.
  const auto r = RunProtoc("--encode=" + M::descriptor()->full_name() + " net/protocol/" + file, text);
  EXPECT_EQ(r.exitCode, 0);
  return Utils::Deserialize<M>(core::Bytes(r.output.begin(), r.output.end()));
}

TEST(WireInterop, BytesFromProtocEncodeDecodeIntoTheExpectedFields) {
  {
    // Text format uses the schema's spelling, seatId, while the C++ accessors are lower case.
    // hasPlayer is left out and must read as false.
    auto m = EncodedByProtoc<K::Domino::SeatInfo>("domino.proto", "seatId: 3 playerIdx: -1 defaultDeskSort: 7");
    EXPECT_EQ(m.seatid(), 3);
    EXPECT_EQ(m.playeridx(), -1);
    EXPECT_EQ(m.defaultdesksort(), 7);
    EXPECT_FALSE(m.hasplayer());
  }
  {
    auto m = EncodedByProtoc<K::Hall::MatchInfo>(
        "hall.proto", "roomid: 5000000000 isReady: [1, 0, 1] roomType: RoomFriend player { idx: 9 nickName: \"Ana\" }");
    EXPECT_EQ(m.roomid(), 5000000000LL);
    // The size is asserted first because the accessor below takes an index that has to be in
    // range.
    ASSERT_EQ(m.isready_size(), 3);
    EXPECT_EQ(m.isready(2), 1);
    EXPECT_EQ(m.roomtype(), K::Dictionary::RoomFriend);
    ASSERT_EQ(m.player_size(), 1);
    EXPECT_EQ(m.player(0).nickname(), "Ana");
    EXPECT_TRUE(m.token().empty());
  }
  {
    auto m = EncodedByProtoc<K::Config::GoodsDiscount>("config.proto", "id: 4 discount: 0.25");
    // 0.25 is a power of two and exact in a float, so plain equality works.
    EXPECT_EQ(m.discount(), 0.25f);
  }
  {
    auto m = EncodedByProtoc<K::Chat::BusinessRes>(
        "chat.proto", "status { code: 1000 message: \"ok\" } metadata { key: \"a\" value: \"b\" } body: \"\\001\"");
    EXPECT_EQ(m.status().code(), 1000);
    EXPECT_EQ(m.status().message(), "ok");
    // The accessor gives a const map, which operator[] cannot read because it may insert; at()
    // requires the key to be present.
    EXPECT_EQ(m.metadata().at("a"), "b");
    EXPECT_EQ(m.body(), "\x01");
  }
  {
    auto m = EncodedByProtoc<K::Ludo::ChessData>("ludo.proto", "chessId: 2 color: Green buff: [LuckDice, Shield]");
    EXPECT_EQ(m.color(), K::Ludo::Green);
    // Pins the number as well as the name, since the number is what travels.
    EXPECT_EQ(static_cast<int>(m.color()), 1);
    ASSERT_EQ(m.buff_size(), 2);
    EXPECT_EQ(m.buff(0), K::Ludo::LuckDice);
  }
  {
    auto m = EncodedByProtoc<K::Domino::EnterRoomReq>("domino.proto", "command: EnterRoom grade: 5 version: \"1.0\"");
    // The text names the command, and protoc turns the name into the number 13 from the schema.
    EXPECT_EQ(static_cast<int>(m.command()), 13);
    EXPECT_EQ(m.grade(), 5);
    EXPECT_EQ(m.roomid(), 0);
  }
  {
    auto m = EncodedByProtoc<K::QiuQiu::ReconnectRoomData>(
        "qiuqiu.proto", "operateTip { userId: 4 countDown: 9 } userId: [1, 2] BeforeCode: 3");
    // An absent sub-message reads as one full of defaults, so its presence is asserted before its
    // fields.
    ASSERT_TRUE(m.has_operatetip());
    EXPECT_EQ(m.operatetip().countdown(), 9);
    EXPECT_EQ(m.userid_size(), 2);
    EXPECT_EQ(m.beforecode(), 3);
  }
}

}  // namespace
