#pragma once
// The state of the Ludo room the user plays or watches: who sits where and with which colour,
// the view seat of each colour (seat 0 at the bottom: the user, or the watched player), who is
// muted, the in-room chat, the user's diamonds and re-throw allowance, the turn the server
// reports, the MVP records and the finishing places. It never talks to the server: the message
// component decodes each message and calls it, and it drives the table window, the heads, the
// dice and the pieces. The component of the scene object "LudoWorld"; `Inst` while that world
// exists. Main thread only.
#include <any>
#include <optional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/quick/quick_chat.h"
#include "engine/component.h"
#include "games/ludo/ld_local_record.h"

namespace KorvelDomino::Ludo {
class PlayerInfo;
class PlayerShowInfo;
class QuickEnterRoomResponse;
class PlayerColorSelect;
class GamePlayerStatusResponse;
class GridEventResponse;
class GamePlayerCompleteResponse;
class GameRoomPlayerChatToAllRequestAndResponse;
enum GameStatus : int;
}  // namespace KorvelDomino::Ludo

namespace Game::Ludo {

// Colours of the board (the wire's ChessMapArea); Orange: no colour yet.
enum LDArea : int32_t { kRed = 0, kGreen = 1, kYellow = 2, kBlue = 3, kOrange = 4 };

enum class MvpType : int32_t { Fight = 0, BeFight = 1, SixThrow = 2 };

// One known player of the room, seated or watching.
struct LDPlayerInfo {
  LDPlayerInfo() = default;
  explicit LDPlayerInfo(std::shared_ptr<KorvelDomino::Ludo::PlayerShowInfo> info);
  std::shared_ptr<KorvelDomino::Ludo::PlayerShowInfo> showInfo;
  int32_t color = kOrange;
  int32_t sitId = -1;  // -1: no seat (a spectator, or no valid colour)
  bool isMute = false;
  void SetColorAndSit(int32_t c, int32_t s) {
    color = c;
    sitId = s;
  }
  int32_t Id() const;
};

// The counters and ready state of one seated player, kept under the player's colour.
struct LDMvpInfo {
  LDMvpInfo(std::shared_ptr<KorvelDomino::Ludo::PlayerShowInfo> info, int32_t seat, bool friendRoom,
            int32_t ownerIdx);
  int32_t playerId = 0;
  int32_t sitId = 0;
  int32_t fightCnt = 0;
  int32_t beFightCnt = 0;
  int32_t sixCnt = 0;
  bool isOwner = false;
  bool isReady = false;
  std::shared_ptr<KorvelDomino::Ludo::PlayerShowInfo> showInfo;
  // The owner is always ready.
  void SetReady(bool ready) {
    if (!isOwner) isReady = ready;
  }
  void ResetCounts();
};

// The re-throw allowance of the room: counts and the price of each re-throw in order.
struct RethrowInfo {
  int32_t maxReThrowNum = 0;
  int32_t maxTurnReThrowNum = 0;
  int32_t currentReThrowNum = 0;
  int32_t currentTurnReThrowNum = 0;
  std::vector<int32_t> reThrowCosts;  // the first becomes 0 for a level-1 player
  std::vector<int32_t> originCosts;   // as received
};

class LDGameManager : public engine::MonoBehaviour {
 public:
  static inline LDGameManager* Inst = nullptr;
  static constexpr size_t kMaxOlderChats = 100;
  static constexpr int32_t kLudoGameId = 10019;
  static constexpr int32_t kRemainAtStart = 11;

  LDGameManager();
  ~LDGameManager() override;

  // --- room state ---
  int32_t m_curTurn = -1;
  int64_t m_roomId = 0;
  std::shared_ptr<KorvelDomino::Ludo::PlayerInfo> m_playerInfo;
  std::map<int32_t, LDPlayerInfo> m_playerSitted;
  std::map<int32_t, LDPlayerInfo> m_headInfos;
  std::map<int32_t, LDMvpInfo> m_mvpInfos;  // colour -> record
  int32_t m_gameStatus = 1;                 // GameSignupIng
  int32_t m_mePlayerId = 0;
  int32_t m_watchplayerId = -1;
  int32_t m_meArea = kOrange;
  int32_t roomType = 0;  // RoomGold 0, RoomFriend 1, ...
  bool isFriendRoomGaming = false;
  std::vector<GMMsg> m_userChats;
  bool m_isGameOver = false;
  bool m_chessBoardReady = false;
  int32_t m_activeSitId = -1;
  bool m_isAuto = false;
  std::string localRecordPath;
  int32_t m_curColorType = kOrange;
  std::vector<int32_t> m_localPlayerSitArray;
  std::vector<int32_t> m_playerWinArray;
  bool isStart = false;
  int32_t m_fightChessId = -1;
  std::vector<int32_t> m_mutePlayers;
  int32_t msgCount = 0;
  std::vector<int32_t> m_leavePlayers;
  std::vector<int32_t> m_showedleft;
  std::map<int32_t, int32_t> leftSit;  // seat -> player id
  int64_t m_localGold = 0;
  int32_t m_remain = kRemainAtStart;
  int32_t m_turnRemain = 0;
  int32_t m_startRethrowDia = -1;
  bool m_isMeWin = false;
  std::map<int32_t, int32_t> m_netComplete;  // place -> player id
  bool m_isFirstTurn = true;
  bool m_isShowEnd = false;
  bool m_isWatching = false;
  bool m_skipRethrowOffer = false;
  RethrowInfo m_rethrowInfo;
  std::vector<int32_t> netleftPlayers;
  int32_t m_comboCount = 0;
  int32_t m_sceneId = 0;
  std::map<int32_t, bool> roomVoiceOffDict;
  int32_t ShowPlayerId = -1;
  int32_t m_meTurnStatus = 0;
  // Colours of players the room did not know yet (the colours came before the room state);
  // applied when the room state makes them known.
  std::vector<std::shared_ptr<KorvelDomino::Ludo::PlayerColorSelect>> m_pendingColours;

  // --- login, entry, seats and colours ---
  void OnPlayerInfoChanged(const KorvelDomino::Ludo::PlayerInfo* info);
  void SetGameInfo(const KorvelDomino::Ludo::QuickEnterRoomResponse& room);
  void GameSign(bool fromEntry);
  void GameStart();
  void CheckAndShowBoard();
  void UserSelectColor(const KorvelDomino::Ludo::PlayerColorSelect& pcolor);
  // Returns whether the player was known before.
  bool AddHeadInfo(const KorvelDomino::Ludo::PlayerShowInfo& info, bool seated);
  void OnPlayerEnter(const KorvelDomino::Ludo::PlayerShowInfo& info);
  // The view seat of a colour; -1 for a value that is no colour of the board.
  int32_t ViewSeat(int32_t color) const;
  int32_t GetPlayerSitId(int32_t playerId) const;
  const LDPlayerInfo* FindPlayer(int32_t playerId) const;
  void HeadLeaveShow(int32_t playerId);

  // --- money, mute, chat, voice ---
  void SetMoney(int64_t value);
  void AddMoney(int64_t before, int64_t add);
  void ReduceMoney(int32_t) {}
  void UpdateMic() {}
  void OnChatOff(int32_t playerId, int32_t operate);
  void OnPlayerChatAll(const KorvelDomino::Ludo::GameRoomPlayerChatToAllRequestAndResponse& msg, bool isLocal);
  void SetMuteStatus(int32_t playerId, bool mute);
  // Mutes or unmutes a player for this room and in the kept mute list.
  void MutePlayer(int32_t playerId, bool mute);
  std::map<std::string, std::string> GetBaseReportDic(bool withGame) const;

  // --- turns, grid events, re-throws, trust, finishing ---
  void PlayerStatusChanged(const KorvelDomino::Ludo::GamePlayerStatusResponse& status);
  void OnGridEvent(const KorvelDomino::Ludo::GridEventResponse& ev);
  void SetRethrowInfo(int32_t max, int32_t maxPerTurn, const std::vector<int32_t>& costs, int32_t used,
                      int32_t usedInTurn);
  int32_t GetCostIndex(int32_t price) const;
  void PlayerRethrow(int32_t playerId);
  void OnSystemTrust(int32_t playerId, int32_t operate, bool show);
  void OnPlayerWin(const KorvelDomino::Ludo::GamePlayerCompleteResponse& msg);
  // releaseQueue false: the caller releases the queue itself (a piece's walk ends through the
  // piece manager, which releases a move message once for all its walks).
  void PlayFinal(int32_t position, bool showExp, int32_t exp, bool releaseQueue = true);
  void LudoBack();

  // --- MVP records ---
  void SetLDMvp(int32_t color, const std::shared_ptr<KorvelDomino::Ludo::PlayerShowInfo>& info, int32_t seat);
  void AddLDMvp(int32_t playerId, MvpType type);
  void RemoveLDMvp(int32_t seat);
  void SetLDReady(int32_t playerId, bool ready);
  bool IsReady() const;

  // --- leaving ---
  void OnQuitRoom();
  void ResetData();
  void OnGameStatusChanged(int32_t status);
  void OnFriendRoomInfoChanged();

  // --- local games (players share the device; the device applies the rules) ---
  std::optional<LDSimpleLocalInfo> m_selectedRecord;
  std::optional<LDLocalInfo> m_localInfo;
  // The file name of the game in play once it has been saved (or was continued).
  std::string m_localRecordName;
  // The end ranking of the last local game: player indices and their names.
  std::vector<int32_t> m_localRanking;
  std::vector<std::string> m_localRankingNames;
  // Starts the selected record's game, or a new one; false (logged) when the record cannot be read.
  bool LocalGameInit();
  // The record of that name of the user; a new record for an empty name; none when unreadable.
  std::optional<LDLocalInfo> LoadGame(const std::string& name);
  // Saves the game in play; false (logged) when it cannot be written.
  bool SaveGame(const std::string& title);
  void DeleteGame(const std::string& name);
  std::string GetGameTitle() const;
  // The summaries of the user's readable records.
  std::vector<LDSimpleLocalInfo> ListGames() const;
  void InitLocalPlayerSitArray(int32_t playerNum);
  void NextPlayer();
  void RemovePlayerArray(int32_t seat, bool current);
  void OnLocalPlayerWin(int32_t seat);
  void OnLocalPlayerLeft(int32_t seat, bool current);
  void LocalUserSelectColor(const KorvelDomino::Ludo::PlayerColorSelect& colour, const std::string& name, bool fought);
  void OnPlayerMove(int32_t colour, const std::vector<int32_t>& steps);
  void OnPieceMoveFinished(int32_t colour, int32_t points);
  // The player index of a seat in the local game; -1 when nobody sits there.
  int32_t LocalPlayerIndex(int32_t seat) const;
  // The seat whose turn it is in the local game; -1 when none.
  int32_t LocalTurnSeat() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsLeft(int32_t playerId) const;
  bool IsFriendRoom() const { return roomType == 1; }
  // Both records of a known player take the colour and seat.
  void SetColorAndSit(int32_t playerId, int32_t color, int32_t seat);
  // The seat a status or event about the player acts on; -1 for an unknown or unseated player.
  int32_t ActingSeat(int32_t playerId) const;
  void OpenTable();
  void GetMicroPermision();
  // The experience shown for a capture: only in matched rooms or team rooms.
  bool ShowsExp() const;
  // Whether a colour's pieces have finished as far as a teammate takes over (one in quick games).
  bool TeammateMoves(int32_t color) const;
  void ReleaseQueue();
  void OnPlayerInfoEvent(const KorvelDomino::Ludo::PlayerInfo* info) { OnPlayerInfoChanged(info); }
  void OnGameStatusEvent(KorvelDomino::Ludo::GameStatus status) { OnGameStatusChanged(status); }
  void OnFriendRoomWindowEvent(const std::any&) { OnFriendRoomInfoChanged(); }
  bool replayingLocal_ = false;
  void ListenLocal(bool on);
  void LocalGameOver();
  void OnPlayerMoveEvent(KorvelDomino::Ludo::ChessMapArea colour, const std::vector<int32_t>& steps) {
    OnPlayerMove(static_cast<int32_t>(colour), steps);
  }
};

}  // namespace Game::Ludo
