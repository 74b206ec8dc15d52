#pragma once
// The state of the Domino table the player sits at or watches: the applied room, the map of
// the server's seats to the four seats on screen (0 at the bottom, the player's own when
// seated), the seated players, the room status and the player's own status, the tile played
// and not yet confirmed, the mute list and the table chat. It applies rooms, joins, leaves
// and game events and drives the table from them. The component of the scene object
// "DominoWorld"; `Inst` while that world exists. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "chat/gm_msg_ctrl.h"
#include "engine/component.h"
#include "games/domino/domino_player_info.h"

namespace KorvelDomino::Domino {
class RoomInfo;
class PlayerInfo;
class PlayerShowInfo;
class GameEventPub;
class Domino;
class SeatInfo;
class GameRoomPlayerChatToAllPub;
}  // namespace KorvelDomino::Domino


namespace Game::Domino {

class DominoManager : public engine::MonoBehaviour {
 public:
  static inline DominoManager* Inst = nullptr;
  static constexpr size_t MaxRoomChats = 300;
  static constexpr const char* kPassVoiceDir = "Assets/GameData/Domino/Sounds/";
  static constexpr const char* kSettlementSound = "Assets/GameData/Domino/Sounds/domino_settlement";
  static constexpr const char* kExitSound = "Assets/GameData/Common/Sounds/exit";

  DominoManager();
  ~DominoManager() override;

  // Fixed: defaultDeskSort -> view position.
  const std::map<int32_t, int32_t> seatMap{{1, 2}, {2, 0}, {3, 1}, {4, 3}};
  std::map<int32_t, int32_t> Server_LocalMap;
  std::map<int32_t, int32_t> Local_ServerMap;
  int64_t m_roomId = 0;
  std::vector<GMMsg> m_userChats;
  int32_t m_gameStatus = 0;
  int32_t curTurnPlayerId = 0;
  std::map<int32_t, DominoPlayerInfo> m_playerInfo;
  std::map<int32_t, DominoPlayerInfo> m_allPlayers;
  std::shared_ptr<KorvelDomino::Domino::PlayerInfo> m_myPlayerInfo;
  int32_t m_mePlayerId = 0;
  int32_t msgCount = 0;
  bool m_InDominoSecens = false;
  std::vector<int32_t> m_mutePlayers;
  std::vector<std::shared_ptr<KorvelDomino::Domino::SeatInfo>> seatInfos;
  std::shared_ptr<KorvelDomino::Domino::RoomInfo> gameRoomInfo;
  int32_t roomType = 0;
  bool isMe_Stand = false;
  int64_t serverTime = 0;
  std::shared_ptr<KorvelDomino::Domino::Domino> localTempDomino;
  bool isSendCard = false;
  std::map<int32_t, bool> roomVoiceOffDict;
  // The room tier the hall chose or was given for this table.
  ModeSelectData modeData;
  std::shared_ptr<KorvelDomino::Domino::GameEventPub> pendingResultEvent;

  void SetRoomInfo(const KorvelDomino::Domino::RoomInfo& room, bool isEntry);
  void SavaDominoGameData(const KorvelDomino::Domino::GameEventPub& ev);
  void PlayerEnter(const KorvelDomino::Domino::PlayerInfo& p);
  void PlayerLeave(const KorvelDomino::Domino::PlayerInfo& p);
  void ChangeGameStatus(int32_t status);
  void ChangeSelfPlayerStatus(int32_t status);
  void SetAllPlayerPrepare();
  bool IsAllPlayerPrepare() const;
  void SetMuteStatus(int32_t idx, bool mute);
  void SetIntendType(int32_t type);
  void InitView();
  void GetMicroPermision();
  void PlayGameResult();
  void OnPlayerChatAll(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& msg, bool force);
  std::map<std::string, std::string> GetBaseReportDic() const;
  void OnQuitRoom();
  const KorvelDomino::Domino::PlayerShowInfo* GetPlayerInfo(int32_t idx) const;
  // The local seat of a seated user id; -1 when the player is not seated.
  int32_t SeatOf(int32_t idx) const;
  // The player's own subsist status in the applied room (PlayerStandUp when none).
  int32_t SelfStatus() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSelfPlayer(const KorvelDomino::Domino::PlayerInfo* self);
  void OnDominoInfo(const KorvelDomino::Domino::GameEventPub& ev);
  void OnPlayerStatusChange(const KorvelDomino::Domino::GameEventPub& ev);
  void TellFriendRoomStart();
};

}  // namespace Game::Domino
