#pragma once
// The QiuQiu table's world: its data, message and logic managers, created when the hall
// receives the join notice and destroyed on every way out of the table, which returns to the
// hall. The QiuQiu code reaches the data and message managers through the two static
// references, valid from the world's creation to its destruction. Main thread only.
#include <cstdint>

#include "account/user_data_mgr.h"
#include "core/world.h"

namespace Game::QiuQiu {

class QiuQiuDataMgr;
class QiuQiuMsgMgr;

class QiuQiuWorld : public World {
 public:
  static inline QiuQiuDataMgr* DataMgr = nullptr;
  static inline QiuQiuMsgMgr* MsgMgr = nullptr;

  // The signed-in player's account record (the hall world's); null when there is none.
  static Game::Hall::UserDataMgr* UserData();
  // The signed-in player's user id; 0 when there is none.
  static int32_t SelfUserId();

  void OnCreate() override;
  void OnDestroy() override;
  void OnDestroyPostProcess(bool playAgain, bool backToHall) override;

  // Destroys the current QiuQiu world (when it is current) with the two flags.
  static void Leave(bool playAgain, bool backToHall);
};

// References the world's class table so a static link keeps it.
void LinkQiuQiuWorld();

}  // namespace Game::QiuQiu
