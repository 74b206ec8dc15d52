#pragma once
// The in-room chat of the table games: the current table's chat list and the flood guard they
// share. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/world_manager.h"

struct GMMsg;

class GMMsgCtrl {
 public:
  using RoomChats = std::vector<std::shared_ptr<GMMsg>>;

  // The chat list of the current table world, or null outside a table (or while the table's
  // game manager is gone). Each table game, a layer above this one, installs its world's list.
  static RoomChats* GetRoomChats();
  static void SetRoomChatsOf(WorldEnum world, std::function<RoomChats*()> list);

  // Allows a send unless more than four sends followed each other less than 500 ms apart; then
  // refuses until 3000 ms after the last allowed send. Records every allowed send.
  static bool TryPassSendInterval();
  // Forgets the sends recorded (a new sign-in, tests).
  static void ResetSendInterval();

  static constexpr int64_t kQuickGapMs = 500;
  static constexpr int32_t kQuickSendsAllowed = 4;
  static constexpr int64_t kBlockMs = 3000;

 private:
  static inline std::map<WorldEnum, std::function<RoomChats*()>> roomChats_;
};
