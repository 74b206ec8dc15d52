#pragma once
// The hall's logic: what a hall login answer leads to (the hall window, a running game, a
// friend room named by the start-up parameters), failed logins, room entries by quick start,
// by the last game and by a chosen grade, the room answers that create the game worlds, the
// segment summary and the hall window's pre-load of hall data. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "core/world.h"
#include "core/world_manager.h"

namespace KorvelDomino::User {
class SelfPlayerInfo;
}
namespace KorvelDomino::Hall {
class MatchInfo;
class Restrict;
}  // namespace KorvelDomino::Hall
namespace KorvelDomino::Domino {
class EnterRoomRsp;
class RoomDetailPub;
class RoomInfo;
}  // namespace KorvelDomino::Domino
namespace KorvelDomino::Ludo {
class RoomDetailPub;
}
namespace engine {
class MonoBehaviour;
}

namespace Game::Hall {

class HallMsgMgr;
class HallDataMgr;
class UserDataMgr;

// The parts of the start-up parameters.
struct StartEnterGame {
  std::string roomId;
  std::string shareType;
  std::string inviteCode;
};

class HallLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override {}

  // `recntInfo` null: the answer carried no running match.
  void LoginHallServerSuccess(const KorvelDomino::User::SelfPlayerInfo& selfInfo,
                              const KorvelDomino::Hall::MatchInfo* recntInfo, bool isReconnectLogin,
                              const KorvelDomino::Hall::Restrict& restrict);
  void LoginHallServerFailed(int32_t code);
  void DynamicSelectWorld(const KorvelDomino::Hall::MatchInfo* recntInfo);
  // Enters a running Ludo match: the room id and ticket are set, the Ludo world is made and
  // it logs into the room with the ticket (a resumed match, or watching a friend).
  void EnterLudoMatch(int64_t roomId, const std::string& ticketToken);
  static StartEnterGame HandleStartEnterGame(const std::string& result);
  // A start-up room id (or invite code) that names nothing: empty, "0" or "null".
  static bool NoRoom(const std::string& roomId);
  void HandleDrawNewInvite(const std::string& inviteCode);
  void EnterHallWorld();
  void ReconnectLoginHallSuccess();
  // The first mode row of the game whose gold range holds the player's gold (else its first
  // row), after asking the server for a room of the game at grade 1. Null, with nothing sent,
  // for a game without rows.
  std::shared_ptr<ModeSelectData> QuickStartGame(GameID gameid);
  void EnterGameByLastGameInfo(bool IsNotLudo);
  GameID GetLastGameIDExcludeLudo() const;
  void JoinRoomByData(const ModeSelectData& modeData);
  void OnGameCommonMatchinfoHandler(const KorvelDomino::Hall::MatchInfo* matchInfo);
  void HandleDominoEnterRoom(const KorvelDomino::Domino::EnterRoomRsp& response);
  void EnterDominoWorld(const KorvelDomino::Domino::EnterRoomRsp& response);
  void HandleDominoRoomDetail(const KorvelDomino::Domino::RoomDetailPub& pub);
  void HandleLudoRoomDetail(const KorvelDomino::Ludo::RoomDetailPub& pub);
  void handleQiuQiuJoinRoom(const std::vector<uint8_t>& result);
  void HandleQQJoinResponse(const std::vector<uint8_t>& result);
  void HandleSegmentRank(const std::string& result);
  // Starts the pre-load of hall data on `host` (the entry object): one step per frame.
  void PreLoadNetData(engine::MonoBehaviour* host);

  // The friend-room join of a deep link, and its report. A room id that is not a 64-bit
  // integer is ignored with a log line.
  void JoinFriendRoomByLink(const std::string& roomId, const std::string& shareType);

  HallMsgMgr* mHallMsg = nullptr;
  UserDataMgr* mUserData = nullptr;
  HallDataMgr* dataMgr = nullptr;
  ModeSelectData lastModeData;

 private:
  // The chat-ban, clock, quit-flag, room and emoji steps of a Domino room entry or detail.
  void ApplyDominoRoom(const std::string& banTalkData, int64_t ts, const KorvelDomino::Domino::RoomInfo* roomInfo,
                       const std::vector<int32_t>& emojis);
};

}  // namespace Game::Hall
