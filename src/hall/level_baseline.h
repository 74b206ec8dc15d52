#pragma once
// The hall's one level-up rule. The level the hall last saw is kept per player in the saved
// preferences under "LEVELDATA_" + user id (absent: never saved). A check with a saved level
// of 1 or more and a higher current level queues "LevelUpWindow" on the pop-up stack, and the
// level is saved once that window shows; any other check saves the current level at once. So
// a level-up pops up once, and several levels gained between two checks pop up once with the
// newest. The level-up window's owner hands it the level when it shows. Main thread only.
#include <cstdint>
#include <string>

namespace Game::Hall {

class UserDataMgr;

struct LevelBaseline {
  static std::string Key(int32_t userId);
  // The level saved for the player; 0 when none.
  static int32_t Saved(const UserDataMgr& user);
  // Writes the player's current level.
  static void Save(const UserDataMgr& user);
  // True when the level-up window was queued.
  static bool Check(const UserDataMgr& user);
};

}  // namespace Game::Hall
