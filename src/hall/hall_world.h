#pragma once
// The hall world: the area the player reaches after sign-in and the base world the game
// worlds come and go above. Its class table in hall_world.cpp lists the hall's own managers and
// the account's. A feature of a layer above the hall (social, games) joins it from its own
// folder: one file there ends with KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, <its managers>)
// beside an empty link function, which the layer's install step calls (for the social layer
// Game::Hall::InstallSocial, called once by app::WireServices) so the class table is linked in.
// The hall itself includes nothing of those layers. Its creation opens the start window and
// sends the force-update check.
#include <cstdint>

#include "account/user_data_mgr.h"
#include "core/world.h"
#include "core/world_manager.h"

namespace Game::Hall {

class HallWorld : public World {
 public:
  // The account record, from the world's creation to its destruction; null otherwise.
  static inline UserDataMgr* UserData = nullptr;
  // The world's creation opens the start screen (with its automatic sign-in) and sends the
  // force-update check; the tests of the sign-in do both themselves, after setting up what
  // they read.
  static inline bool openStartScreen = true;

  void OnCreate() override;
  void OnDestroy() override;

  // A game ends: back to the hall (playing again where the game allows it) or, with
  // `backToHall` false, to the login screen. `roomType` is the KorvelDomino RoomType number.
  static void FromGameGoBackToHallWorld(WorldEnum worldType, bool playAgain, bool backToHall, int32_t roomType);
  static void FromGameGoBackToLoginWorld(WorldEnum worldType);
};

// Registers the hall's windows and their template readers. Safe to call again.
void RegisterHallWindows();
// The friend-room settlement, share and room-creation windows and their readers (part of
// RegisterHallWindows).
void RegisterFriendRoomWindows();

// References the class tables' translation units so a static link never drops them, and
// registers the hall's windows (the entry object calls it before any template loads).
void LinkHallWorld();

}  // namespace Game::Hall
