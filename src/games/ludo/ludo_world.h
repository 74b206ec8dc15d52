#pragma once
// The Ludo world's own managers (the world itself is declared with the other game worlds in
// hall/game_worlds.h; its steps are installed here), the Ludo table's static facts and the
// installation of the Ludo table into the connection and the hall.
#include <cstdint>
#include <string>

#include "core/world.h"
#include "net/protocol/hall.pb.h"

namespace Game::Ludo {

class LudoDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  void SetStartGameData(const KorvelDomino::Hall::MatchGameStartResponse& start);
  const KorvelDomino::Hall::MatchGameStartResponse& StartGameData() const { return start_; }
  const std::string& Token() const { return start_.token(); }
  int32_t UserId() const { return start_.idx(); }
  int64_t RoomId() const { return start_.roomid(); }

 private:
  KorvelDomino::Hall::MatchGameStartResponse start_;
};

class LudoMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
};

class LudoLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}
  // Leaves the Ludo world back to the hall.
  static void ExitLudoWorld();
};

// Per-user facts of the Ludo table that outlive a table.
class LudoDefine {
 public:
  static inline bool IsWatchMode = false;
  static inline bool ExpLimitReached = false;
  static inline int32_t ExpDailySurplus = 0;

  // Playing (not watching) marks "NewUserGameCount" + user id as 1.
  static void RecordWatchMode(bool watching);
  static bool GetWatchMode() { return IsWatchMode; }
  static void SetExpSurplus(int32_t amount);
  // 0: the gain is not shown; 1: the gain was cut to what was left (show it with the
  // daily-limit toast); 2: the whole gain is shown.
  static int32_t TakeExp(int32_t& gain);
};

// The Ludo game server's address as the match gave it (nothing reads it: the room runs on the
// game connection).
class LudoNetConfig {
 public:
  static inline std::string host;
  static inline int32_t port = 0;
};

// Fills the Ludo world's steps, routes the connection's Ludo frames to LudoNet and gives the
// hall what it hands the Ludo table. Once at start-up (again after the hall's hooks were reset).
void InstallLudo();
// The Ludo world's class table never drops out of a static link.
void LinkLudoWorld();

}  // namespace Game::Ludo
