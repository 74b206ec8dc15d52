#pragma once
// The registry of the games' handles, one per game id. A game registers a factory for its
// handle under its id (at start-up wiring, before the modules are ready); RegisterHandles,
// called once when the modules are ready, makes a handle from every factory and keeps any
// handle a game id already has, so handles made once live for the whole run. Main thread only.
#include <functional>
#include <map>
#include <memory>

#include "core/singleton.h"
#include "core/world_manager.h"
#include "hall/base_handle.h"

namespace Game::Hall {

class HandleManager : public Singleton<HandleManager> {
 public:
  using Factory = std::function<std::unique_ptr<BaseHandle>()>;

  // The game's handle maker under its id; a later call for the same id replaces the maker
  // (a handle already made stays).
  static void RegisterFactory(GameID id, Factory factory);
  // A handle from each registered factory for each id that has none yet.
  static void RegisterHandles();
  // The handle of the game; null, with an error line, when the game has none.
  static BaseHandle* GetHandle(GameID id);

  // Forgets every handle and factory (a fresh process; tests).
  static void ResetState();

 private:
  friend Singleton<HandleManager>;
  HandleManager() = default;
  static inline std::map<GameID, std::unique_ptr<BaseHandle>> handles;
  static inline std::map<GameID, Factory> factories;
};

}  // namespace Game::Hall
