/*
 * Brings a signed-in client to a Ludo table over the loopback service and gives the tests the
 * messages to drive it. SetUp builds on the hall fixture and points the game's static instances at
 * the fixture's own objects; TearDown takes them away again, since they outlive a test.
 * EnterByMatch goes through real matching into the Ludo world, and StartGame then pushes the
 * login, the room state and the colours. The builders only fill responses, and nothing reaches the
 * client until PushLudo sends one.
 */
#include "games/ludo/ludo_fixture.h"

#include "chat/quick/quick_chat.h"
#include "core/settings/settings.h"
#include "core/world_manager.h"
#include "hall/game_data.h"
#include "hall/game_worlds.h"
#include "hall/hall_hooks.h"
#include "net/net_context.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace ludonettest {

using Game::Hall::HallHooks;
using namespace Game::Ludo;

// A negative seat number marks a watcher: Login gives -1 to a watching user, and RoomState gives
// such a player no piece.
L::PlayerShowInfo LudoTest::Player(int32_t id, int32_t sitNum, L::ChessMapArea colour) {
  L::PlayerShowInfo p;
  p.mutable_fplayerinfo()->set_idx(id);
  p.mutable_fplayerinfo()->set_nikename("P" + std::to_string(id));
  p.set_sitnum(sitNum);
  p.set_area(colour);
  p.set_gold(5000);
  return p;
}

// A derived test sets moreToasts and moreTexts before calling this; they are appended after the
// entries here. moreSocketErrors is assigned outright, so a value set earlier is not kept.
void LudoTest::SetUp() {
  moreToasts = R"({"key": "ChatSendBusy", "value": "Too fast", "toastEnum": 0, "showErrorCode": false},
    {"key": "KickOutRoom", "value": "Kicked out", "toastEnum": 0, "showErrorCode": false},
    {"key": "OwnerDisbandRoom", "value": "Room dissolved", "toastEnum": 0, "showErrorCode": false},
    {"key": "d_ExpLimit", "value": "Experience limit", "toastEnum": 0, "showErrorCode": false})" +
               (moreToasts.empty() ? std::string() : ", " + moreToasts);
  moreSocketErrors = R"({"Key": 31006, "value": "Too few coins", "toastEnum": 0, "showErrorCode": false})";
  moreTexts = R"({"Key": "SeverClose", "value": "Server closes"}, {"Key": "GameHasEnd", "value": "The game has ended"},
    {"Key": "RemoteLogin", "value": "Signed in elsewhere"}, {"Key": "ServerMaintenance", "value": "Under maintenance"},
    {"Key": "GMKickOut", "value": "Removed by staff"})" +
              (moreTexts.empty() ? std::string() : ", " + moreTexts);
  CopyWindows({"GameSettleWindow"});
  // The hall's own bodies of the room-id and prize hooks, which the hall fixture records over.
  auto roomId = HallHooks::ludoSetRoomId;
  // Has to be read before the hall's SetUp replaces the hooks, and is put back right after it.
  auto prizes = HallHooks::ludoPrizeList;
  SignedInHallTest::SetUp();
  if (HasFatalFailure()) return;
  HallHooks::ludoSetRoomId = roomId;
  HallHooks::ludoPrizeList = prizes;
  if (!GameData::Inst()) GameData::Create();
  // The pointers do not own these objects, which belong to the fixture. They are set before
  // InstallLudo, so the installed game finds them from the start.
  PieceManager::Inst = &pieces;
  DiceManager::Inst = &dice;
  UILudo::Inst = &table;
  MagicEffectManager::Inst = &effects;
  InstallLudo();
}

// The message handler is dropped before the hall goes down. LudoNet is destroyed while the manager
// pointers are still set, and they are cleared after it. The watch mode, the experience surplus
// and the chat state are static too and would leak into the next test.
void LudoTest::TearDown() {
  LudoWorld::steps = {};
  net::NetContext::ludoMsgHandleConter = nullptr;
  HallTest::TearDown();
  LudoNet::DestroyInstance();
  PieceManager::Inst = nullptr;
  DiceManager::Inst = nullptr;
  UILudo::Inst = nullptr;
  MagicEffectManager::Inst = nullptr;
  LDGameManager::Inst = nullptr;
  LudoDefine::IsWatchMode = false;
  LudoDefine::SetExpSurplus(0);
  GameData::Release();
  Trelm::Chat::GMMsgCtrl::Reset();
}

// Empty when the dialog is absent, hidden or has no text, so comparing it with a text also proves
// that the dialog is showing.
std::string LudoTest::DialogText() const {
  auto* select = Trelm::UIFramwork::UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
  if (!select || !select->Visible || !select->dataComponent()) return {};
  auto* text = select->dataComponent()->ConentTextPro.Get();
  return text ? text->text() : std::string();
}

void LudoTest::ConfirmDialog() {
  auto* select = Trelm::UIFramwork::UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_NE(select, nullptr);
  select->OnSureClick();
  Frame();
}

// The token and the salt come from the client's own settings, so both sides sign alike, and the
// match port leads the client to the peer's service. Callers check HasFatalFailure, as a failed
// ASSERT only returns from here.
void LudoTest::EnterByMatch() {
  loopback::HallServerOptions o;
  o.hallToken = core::Settings::Shared()->Get("HallMsgMgr.HallToken").value_or("");
  o.hallSignSalt = core::Settings::Shared()->Get("NetConfig.HallSignSalt").value_or("");
  o.matchOpponents = 1;
  o.startMatches = true;
  o.matchPort = peer->service.wssPort();
  script->hall().SetOptions(o);
  // A match of an earlier round leaves its start behind: wait for this round's.
  matchData()->StartGameData.reset();
  ASSERT_EQ(matchLogic()->VerfiyGoldAndStartMatching(GameID::LUDO, 300000, 2, Dic::Normal, Dic::SportsMode),
            Game::Hall::MatchLogicCtrl::kStarted);
  ASSERT_TRUE(Until([&] { return matchData()->StartGameData != nullptr; }));
  // The start's animation plays out before the world changes; the frames it waits for come over
  // the loopback sockets, so the wait is bounded by real time, not by a count of frames.
  ASSERT_TRUE(Until([&] { return WorldManager::IsLudoWorld(); }, loopback::kAnswerCeiling, 0.25f));
  ASSERT_NE(gm(), nullptr);
  // The client has reached the table's service once its ticket login is seen; pushes make sense
  // only from then on.
  ASSERT_TRUE(Until([&] { return FramesOf(kLudoMsg, L::LudoTicketLogin) >= 1; }));
}

void LudoTest::PushLudo(int32_t command, const google::protobuf::MessageLite& body) {
  PushLudo(command, body.SerializeAsString());
}

void LudoTest::PushLudo(int32_t command, const std::string& body) {
  if (command != L::LudoGamePlayerColorSelect) return Push(kLudoMsg, command, body);
  // The colours make the client send its chat setting (ChatOff or ChatOffCancel). It reaches
  // the service before the test goes on, so a count of later operations never takes it in.
  const auto chatSettings = [this] {
    size_t n = 0;
    for (const auto& o : Operates()) n += o.operate() == L::ChatOff || o.operate() == L::ChatOffCancel ? 1 : 0;
    return n;
  };
  // Counted before the push: a setting that arrived before the count would be taken for an old
  // one, and the wait would run its full three seconds. The result of the wait is not checked, so
  // without a setting the test goes on after that time.
  const size_t before = chatSettings();
  Push(kLudoMsg, command, body);
  Until([&] { return chatSettings() > before; }, std::chrono::milliseconds(3000), 0.0f);
}

// A watch index above 0 makes the user a watcher without a seat; otherwise the user sits at seat
// 0.
void LudoTest::Login(int32_t watchIdx, const std::string& ban) {
  L::LoginResponse rsp;
  rsp.set_command(L::LudoLogin);
  rsp.set_result(Dic::Success);
  auto* info = rsp.mutable_palyerinfo();
  info->set_diamond(300);
  info->set_expdailysurplus(40);
  *info->mutable_playershowinfo() = Player(kUserId, watchIdx > 0 ? -1 : 0, L::Red);
  rsp.set_watchidx(watchIdx);
  rsp.set_bantalkdata(ban);
  PushLudo(L::LudoLogin, rsp);
}

L::GamePlayerColorSelectResponse LudoTest::Colours(const std::vector<std::pair<int32_t, L::ChessMapArea>>& players) const {
  L::GamePlayerColorSelectResponse rsp;
  rsp.set_command(L::LudoGamePlayerColorSelect);
  for (const auto& [id, colour] : players) {
    auto* p = rsp.add_pcolor();
    p->set_idx(id);
    p->set_color(colour);
    for (int k = 0; k < 4; ++k) {
      auto* c = p->add_chess();
      // Ids go by colour in tens: Yellow is 2, so its pieces are 20 to 23, and Red's are 0 to 3.
      // StartGame's list of pieces relies on this.
      c->set_chessid(colour * 10 + k);
      c->set_color(colour);
      c->set_area(colour);
    }
  }
  return rsp;
}

// The group and the cost repeat what EnterByMatch asked for. With pieces, each seated player gets
// just one, the first of the colour.
L::QuickEnterRoomResponse LudoTest::RoomState(const std::vector<L::PlayerShowInfo>& players, bool withPieces,
                                              L::GameStatus status) const {
  L::QuickEnterRoomResponse rsp;
  rsp.set_command(L::LudoQuickstart);
  rsp.set_result(Dic::Success);
  rsp.set_roomid(kRoom);
  rsp.set_roomtype(Dic::Normal);
  rsp.set_group(Dic::SportsMode);
  rsp.set_status(status);
  rsp.set_cost(300000);
  rsp.set_sceneid(3);
  for (const auto& p : players) *rsp.mutable_player()->add_player() = p;
  if (withPieces) {
    for (const auto& p : players) {
      if (p.sitnum() < 0) continue;
      auto* c = rsp.mutable_gamedata()->add_chess();
      c->set_chessid(p.area() * 10);
      c->set_color(p.area());
    }
  }
  return rsp;
}

void LudoTest::StartGame() {
  Login();
  // The state waits for the colours and is applied right after them.
  PushLudo(L::LudoQuickstart, RoomState({Player(kUserId, 0, L::Red), Player(2002, 1, L::Yellow)}));
  PushLudo(L::LudoGamePlayerColorSelect, Colours({{kUserId, L::Red}, {2002, L::Yellow}}));
  pieces.pieces = {0, 1, 2, 3, 20, 21, 22, 23};
  // Forgets the calls made by the start itself, so a test sees only those that its own messages
  // cause.
  parts.Clear();
}

L::GameOperateResponse LudoTest::Operate(L::GameOperate op, int32_t idx, int32_t throwNum) const {
  L::GameOperateResponse rsp;
  rsp.set_command(L::LudoGameoperate);
  rsp.set_operate(op);
  rsp.set_result(Dic::Success);
  rsp.set_idx(idx);
  rsp.set_thrownum(throwNum);
  return rsp;
}

L::GamePlayerStatusResponse LudoTest::Status(int32_t idx, L::PlayerTurnStatus st) const {
  L::GamePlayerStatusResponse rsp;
  rsp.set_command(L::LudoGameplayerstatus);
  rsp.set_idx(idx);
  rsp.set_status(st);
  return rsp;
}

}  // namespace ludonettest
