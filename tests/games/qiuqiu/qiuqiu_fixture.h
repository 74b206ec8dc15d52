#pragma once
// The signed-in hall against the loopback service scripted as the QiuQiu server too (frame
// type 13 on the same connection, bodies from the generated classes), with the real table
// window and its template, and helpers that build the messages of a table of seven.
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "competition/install_competition.h"
#include "chat/gm_msg_ctrl.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_logic_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "games/qiuqiu/ui_qiuqiu.h"
#include "hall/game_data.h"
#include "hall/hall_fixture.h"
#include "net/protocol/protoc_runner.h"
#include "net/protocol/qiuqiu.pb.h"
#include "support/packed_content.h"
#include "ui/framework/window_base.h"
#include "ui/framework/window_registry.h"

namespace qiuqiutest {

namespace pb = KorvelDomino::QiuQiu;
using Game::QiuQiu::QiuQiuDataMgr;
using Game::QiuQiu::QiuQiuLogicMgr;
using Game::QiuQiu::QiuQiuMsgMgr;
using Game::QiuQiu::QiuQiuWorld;

// Every window event the logic manager raises.
inline const std::vector<UIEventEnum>& TableEvents() {
  static const std::vector<UIEventEnum> ids{
      UIEventEnum::QQRefreshPlayers,   UIEventEnum::QQJoinRoom,         UIEventEnum::QQRefreshPlayerGolds,
      UIEventEnum::QQGameStart,        UIEventEnum::QQSendLastCards,    UIEventEnum::QQCountDown,
      UIEventEnum::QQJoinRoomCountDown, UIEventEnum::QQOperateAction,   UIEventEnum::QQCompareSure,
      UIEventEnum::QQShowCard,         UIEventEnum::QQExitRoom,         UIEventEnum::QQSelfStandUp,
      UIEventEnum::QQCancelCountDown,  UIEventEnum::QQExitResonseErr,   UIEventEnum::QQTotalCoinsErr,
      UIEventEnum::QQChatEmoji,        UIEventEnum::QQResponseErr,      UIEventEnum::QQJoinRoomResponse,
      UIEventEnum::QQGameEndClearCard, UIEventEnum::QQCancelBeforeExit, UIEventEnum::ClearPlayerDic,
      UIEventEnum::KillJackPotTween};
  return ids;
}

class QiuQiuTest : public halltest::SignedInHallTest {
 protected:
  static constexpr std::int32_t kSelf = kUserId;  // 1001
  static constexpr std::int64_t kRoom = 777;
  static constexpr std::int32_t kQQ = halltest::kQiuQiuMsg;

  void SetUp() override {
    // The table's template sits with the hall's windows so the test layout packs it; its
    // pooled items and pictures come in their own bundles.
    auto bytes = testsupport::ReadFileBytes(std::filesystem::path(KORVEL_CONTENT_DIR) /
                                            "Assets/GameData/QiuQiu/Prefabs/Window/UIQiuQiu.prefab");
    content.Write("Assets/GameData/GameHall/Prefabs/Window/UIQiuQiu.prefab", std::string(bytes.begin(), bytes.end()));
    halltest::SignedInHallTest::SetUp();
    // As the client's start-up does: the competition layer's readers (the table's jackpot).
    Game::Hall::InstallCompetition();
    GMMsgCtrl::ResetSendInterval();
    GameData::Instance().isBanTalk = false;
    for (UIEventEnum id : TableEvents()) Listen(id);
  }
  void TearDown() override {
    GameData::Instance().isBanTalk = false;
    halltest::SignedInHallTest::TearDown();
  }

  QiuQiuDataMgr* data() const { return QiuQiuWorld::DataMgr; }
  // The open table window; null before the first join and after the world's end.
  Game::QiuQiu::UIQiuQiu* table() const { return Game::QiuQiu::UIQiuQiu::Inst; }
  // How often the table window was shown since it was last hidden.
  int TableShows() const { return table() ? table()->mShowCount : 0; }
  // Whether the table shows a player's picture on a local seat.
  bool SeatHeadShown(int32_t localSeat) const {
    const Game::QiuQiu::BaseComp* s = table() ? table()->Seat(localSeat) : nullptr;
    return s && s->head && s->head->activeSelf();
  }
  QiuQiuLogicMgr* qqLogic() const { return World::GetExitsLogicCtrl<QiuQiuLogicMgr>(); }
  QiuQiuMsgMgr* qqMsg() const { return QiuQiuWorld::MsgMgr; }

  // A player; seat 0 for one who only watches.
  static pb::RoomPlayerInfo Player(std::int32_t id, std::int32_t seat, std::int64_t carry = 5000) {
    pb::RoomPlayerInfo p;
    p.set_userid(id);
    p.set_nickname("p" + std::to_string(id));
    p.set_carrybets(carry);
    p.set_playerseat(seat);
    p.set_totalcoins(id == kSelf ? 90000 : 0);
    p.set_autoaddbets(id == kSelf);
    return p;
  }
  // The local player at server seat 3 with players 2001.. at the given seats.
  static pb::JoinRoomSelfNotify Join(const std::vector<std::int32_t>& otherSeats = {2, 4}, std::int32_t mySeat = 3) {
    pb::JoinRoomSelfNotify j;
    j.set_roomid(kRoom);
    j.set_roomname("Pearl");
    j.set_basebet(100);
    j.set_minrange(1000);
    j.set_maxrange(100000);
    j.set_defaultbets(5000);
    *j.add_roomplayers() = Player(kSelf, mySeat);
    for (size_t i = 0; i < otherSeats.size(); ++i)
      *j.add_roomplayers() = Player(2001 + static_cast<std::int32_t>(i), otherSeats[i]);
    j.set_countdown(8);
    j.set_roomstate(pb::WaitingReady);
    j.set_timestamp(1700000000123);
    j.set_totaltime(10);
    j.set_juindex(41);
    j.set_rpcount(3);
    return j;
  }
  static pb::CardInfo Card(std::int32_t flag, std::int32_t top, std::int32_t bottom) {
    pb::CardInfo c;
    c.set_cardflag(flag);
    c.set_topnum(top);
    c.set_bottomnum(bottom);
    return c;
  }

  // A server frame of type 13, handled before this returns.
  template <class M>
  void Server(pb::QQMsgId command, const M& m) {
    Push(kQQ, command, m);
  }
  // Enters the room through the hall's listener (creating the world).
  void Enter(const pb::JoinRoomSelfNotify& j = Join()) { Server(pb::QQMsgId_JoinRoomSelfNotify, j); }

  template <class T>
  static T As(const std::any& a) {
    return std::any_cast<T>(a);
  }
  // The heard events since the last call.
  std::vector<UIEventEnum> TakeHeard() {
    std::vector<UIEventEnum> out(heardOrder.begin() + static_cast<std::ptrdiff_t>(taken_), heardOrder.end());
    taken_ = heardOrder.size();
    return out;
  }
  std::vector<std::any> LastArgs(UIEventEnum id) const { return Heard(id); }

  // The raw bodies the server received of a QiuQiu command, after waiting for `atLeast` of them.
  std::vector<std::string> ClientBodies(pb::QQMsgId command, size_t atLeast = 0) {
    auto bodies = [&] {
      std::vector<std::string> out;
      for (const auto& f : script->hall().Frames())
        if (f.frame.type == kQQ && f.frame.command == command) out.emplace_back(f.frame.body.begin(), f.frame.body.end());
      return out;
    };
    // The frames are on their way already: the wait moves no game time, whose amount would
    // otherwise follow the machine's speed (and let the deal end at a different step).
    if (atLeast > 0) Until([&] { return bodies().size() >= atLeast; }, loopback::kAnswerCeiling, 0);
    return bodies();
  }
  // The server closes the link while the hall still reports the match running in the room
  // (`matchRoom` 0: no match): the client logs into the hall again and, with a match, asks to
  // rejoin. The hall logins seen during it.
  size_t DropTheLink(std::int64_t matchRoom = kRoom) {
    auto options = script->hall().Options();
    options.runningMatchRoomId = matchRoom;
    options.runningMatchGameId = 10023;
    script->hall().SetOptions(options);
    const size_t logins = script->hall().Logins().size();
    const size_t joins = FramesOf(kQQ, pb::QQMsgId_JoinRoomRequest);
    auto done = [&] {
      return matchRoom != 0 ? FramesOf(kQQ, pb::QQMsgId_JoinRoomRequest) > joins : !WorldManager::IsQiuQiuWorld();
    };
    peer->service.CloseAllWs();
    EXPECT_TRUE(Until([&] { return !net()->IsConnected(); }));
    RelinkUntil(done);
    return script->hall().Logins().size() - logins;
  }
  // A body as `protoc --decode_raw` prints it.
  static std::string DecodeRaw(const std::string& body) { return RunProtoc("--decode_raw", body).output; }

 private:
  size_t taken_ = 0;
};

}  // namespace qiuqiutest
