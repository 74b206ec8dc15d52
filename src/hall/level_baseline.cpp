#include "hall/level_baseline.h"

#include "account/user_data_mgr.h"
#include "core/pref_keys.h"
#include "core/world.h"
#include "engine/player_prefs.h"
#include "hall/hall_window_hooks.h"

namespace Game::Hall {

std::string LevelBaseline::Key(int32_t userId) { return std::string(PlayerPrefsTAG::LEVELDATA_) + std::to_string(userId); }

int32_t LevelBaseline::Saved(const UserDataMgr& user) { return engine::PlayerPrefs::GetInt(Key(user.id()), 0); }

void LevelBaseline::Save(const UserDataMgr& user) { engine::PlayerPrefs::SetInt(Key(user.id()), user.level()); }

bool LevelBaseline::Check(const UserDataMgr& user) {
  const int32_t saved = Saved(user);
  if (saved < 1 || user.level() <= saved) {
    Save(user);
    return false;
  }
  // Saved when the window shows, with the level of that moment: a window that never shows
  // leaves the level-up for the next check.
  return HallWindowLinks::Push(HallWindowNames::LevelUp, {}, false, [] {
    if (const UserDataMgr* now = World::GetExitsDataCtrl<UserDataMgr>()) Save(*now);
  });
}

}  // namespace Game::Hall
