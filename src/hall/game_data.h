#pragma once
// The data the three table games share, one instance for the whole run (made at start-up):
// the Ludo and Domino room records, the players the user muted (kept in a file across runs),
// the user's in-room chat ban and the prize split of a table's pot. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvelDomino::Domino {
class RoomInfo;
class RoomInfoPlayerInfo;
}  // namespace KorvelDomino::Domino

namespace Game::Domino {

// The kept summary of the Domino room; it outlives the Domino world.
struct DoRoomInfo {
  int32_t playerCount = 0;
  int64_t baseBets = 0;
  int64_t roomId = 0;
  // The room's player list; the two fields hold the same value.
  std::shared_ptr<const KorvelDomino::Domino::RoomInfoPlayerInfo> players;
  std::shared_ptr<const KorvelDomino::Domino::RoomInfoPlayerInfo> playerInfo;
  // -1 until a room is applied; 1 would select the all-fives layout of the line.
  int32_t allFivesMode = -1;
  // Not written by Apply; the current-mode query reads it.
  int32_t modeFlag = 0;
  int32_t status = 0;

  void Apply(const KorvelDomino::Domino::RoomInfo& room);
};

}  // namespace Game::Domino

enum class GameMode : int32_t {
  LUDO_2V2 = 0,
  LUDO_4P = 1,
  LUDO_LOCAL = 2,
  LUDO_PRIVATE = 3,
  DOMINO_2V2 = 4,
  DOMINO_4P = 5,
  DOMINO_PRIVATE = 6,
  LUDO_VIP = 7,
  DOMINO_VIP = 8,
  LUDO_TEAM = 9,
  NIGHT_4P = 10,
  NIGHT_TEAM = 11,
  None = 12,
};

namespace KorvelDomino::Ludo {
class QuickEnterRoomResponse;
class RoomInfoPlayerInfo;
class GameRoomData;
}  // namespace KorvelDomino::Ludo
namespace KorvelDomino::FriendRoom {
class FriendRoomInfo;
}  // namespace KorvelDomino::FriendRoom

// The pairs of a team game (player ids; 0 when absent). No message fills them yet.
struct LDTeamInfo {
  int32_t teamAPlayer1 = 0;
  int32_t teamAPlayer2 = 0;
  int32_t teamBPlayer1 = 0;
  int32_t teamBPlayer2 = 0;
};

// The record of the Ludo room, kept by the shared data so the hall can read it; the Ludo
// world fills it at entry and from the friend-room data.
struct LDRoomInfo {
  int32_t playerNum = 0;  // seated players
  int64_t cost = 0;       // entry cost or base bet
  int64_t roomId = 0;
  int32_t gameType = 0;   // GameType: Normal 0, Master 1, Quick 2, Fire 3
  int32_t gameGroup = 1;  // GameGroup: SportsMode 0, PropMode 1
  std::shared_ptr<const KorvelDomino::Ludo::RoomInfoPlayerInfo> players;
  LDTeamInfo teamInfo;
  int32_t status = 0;
  std::shared_ptr<const KorvelDomino::Ludo::GameRoomData> gameData;
  int64_t showRoomId = 0;
  // The room kind code: 0 a public match, 1 private, 6 night, 7 night team.
  int32_t isPublic = 0;
  int32_t sceneId = 0;
  bool isLocal = false;
  bool isPropMode = false;
  bool isTeam = false;  // read, never set by a message
  int32_t expFight = 0;
  int32_t expEnd = 0;
  int32_t expWin = 0;
  std::vector<std::string> playerNames;

  void SetByEnterRoom(const KorvelDomino::Ludo::QuickEnterRoomResponse& room);
  void SetByFriendRoom(const KorvelDomino::FriendRoom::FriendRoomInfo& room);
  // A local game's set-up: the kind of game and its players' names (one per player, in seat
  // order); the player count follows the names.
  void SetLocalPlayers(bool local, int32_t type, std::vector<std::string> names);
  // Whether an experience gain is the one given at the end of a game (with or without the win).
  bool IsEndExp(int32_t value) const { return value == expEnd || value == expEnd + expWin; }
};

class GameData {
 public:
  static constexpr const char* kBanTalkKey = "b_isInGameRoomkey";
  static constexpr const char* kUserVoiceDownKey = "UserVoiceDown";
  static constexpr const char* kLudo4pPath = "Assets/GameData/GameHall/Data/TxtData/ludo4p.txt";
  static constexpr const char* kRoyaltyPath = "Assets/GameData/GameHall/Data/TxtData/roalthy.txt";
  static constexpr double kRoyaltyUnset = -1999;

  // The current instance (null before start-up made one).
  static GameData* Inst() { return inst_.get(); }
  // The current instance, made when start-up has not made it yet.
  static GameData& Instance() { return inst_ ? *inst_ : *Create(); }
  // Makes the instance (again), loads the mute list and listens to the room-end events.
  static GameData* Create();
  static void Release();

  ~GameData();

  Game::Domino::DoRoomInfo m_doRoomInfo;
  LDRoomInfo m_ldRoomInfo;
  double ludoRoyalty = kRoyaltyUnset;
  double dominoRoyalty = kRoyaltyUnset;
  std::map<int64_t, int64_t> m_ludoPercent;
  std::vector<int64_t> m_ranks;
  std::vector<int32_t> m_muteList;
  bool isBanTalk = false;
  std::string m_sBanTalkJsonData;
  bool m_isNeedClearLoaclBanTalk = true;
  std::string faceboolListStr;

  // The mute file: persistent data folder + "/NoDelete/mutes.txt".
  static std::string MuteFilePath();
  void InitMutes();
  void ChangeAndSaveMutes(bool add, int32_t playerId);
  bool IsMuted(int32_t playerId) const;

  void SetGameBankTalkDataStaus(const std::string& banText);
  void ClearLocalBankTalkData();
  std::string GetCurLangueBanTalkTips() const;

  std::vector<int64_t> GetRankInfo(int32_t gameId, int32_t playerCount, int64_t pot);
  std::vector<int64_t> GetFriendRoomRankInfo(int32_t playerCount, int64_t baseBets, double royaltyProp);
  void OnGetLudo4pPercent(const std::string& text);
  void OnGetRoalthy(const std::string& text);
  int32_t GetTeammateIdx(int32_t playerId) const;
  GameMode GetCurGameMode() const;

  // Bound listeners of the event bus stop once the instance is gone.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  GameData() = default;
  void OnQuitRoom();
  void OnBanTalkClear();
  void SaveMutes() const;
  void LoadPrizeTables();
  std::vector<int64_t> Split(int32_t gameId, int32_t playerCount, double pot, double fee, bool single);
  static inline std::unique_ptr<GameData> inst_;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};
