#pragma once
// What the window framework needs of the layers above it (sound, statistics reports, the
// championship dialog theme). The UI layer cannot include them, so each installs its hook when
// it starts; without a hook the framework goes on without that service. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/util/hook_registry.h"

namespace Trelm::UIFramwork {

// Kinds of statistics reports; the ids are the hall's (members are added as reports are
// implemented, any id may be passed as a number).
enum class ReportEventID : int32_t {};
enum class ReportEventType : int32_t { CLICK = 1, PAGE = 2, EXPOSURE = 3, ROLLOVER = 4, APPSTARTEXIT = 5 };

// Which confirm dialog the window manager opens.
enum class SelectWindowTheme : int32_t { NORMAL = 0, CHAMPSHIP = 1 };

struct UIHooks {
  // Plays a short sound effect (path without extension, priority, volume).
  static inline std::function<void(const std::string& path, int32_t priority, float volume)> playSound;
  KORVEL_HOOK(UIHooks, playSound, "MusicManager");
  // Sends a statistics report (the extra pairs may be null).
  static inline std::function<void(ReportEventID id, ReportEventType type,
                                   const std::map<std::string, std::string>* data)>
      reportEvent;
  KORVEL_HOOK(UIHooks, reportEvent, "Game::Hall::HallMsgMgr");
  // The theme of the next confirm dialog (NORMAL when not installed).
  static inline std::function<SelectWindowTheme()> selectWindowTheme;
  KORVEL_HOOK(UIHooks, selectWindowTheme, "Game::Hall::ChampionshipGameMsgMgr");
};

}  // namespace Trelm::UIFramwork
