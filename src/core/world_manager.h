#pragma once
// Creates, switches and destroys worlds and answers which area is current. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/type_manager.h"
#include "core/world.h"
#include "engine/delegate.h"

enum class WorldEnum : int32_t { LoginWorld = 0, HallWorld = 1, DominoWorld = 2, LudoWorld = 3, QiuQiuWorld = 4 };

enum class GameID : int32_t { LUDO = 10019, DOMINO = 10021, QiuQiu = 10023 };

class WorldManager {
 public:
  // The current area.
  static inline WorldEnum curWorldEnum = WorldEnum::LoginWorld;
  // The previous area, kept for the features.
  static inline WorldEnum mLastWroldEnum = WorldEnum::HallWorld;
  static WorldEnum LastWrold() { return mLastWroldEnum; }
  static void SetLastWrold(WorldEnum w) { mLastWroldEnum = w; }
  // Live worlds in creation order.
  static inline std::vector<World*> mWorldList;
  // The world created last, or the hall world again after a game world is destroyed.
  static inline World* DefaultGameWorld = nullptr;
  // Run once during the next world creation, after all its managers exist and before the
  // logic controllers' OnCreate; cleared after every creation attempt.
  static inline std::function<void()> InitLogicBeforAction;
  // Told the current area after every creation and destruction.
  static engine::Event<WorldEnum>& OnCreateWorldSuccessListener();
  // Set once the first world has been built.
  static inline bool Builder = false;

  template <class T>
  static void CreateWorld() {
    static_assert(std::is_base_of_v<World, T>);
    if (BeginCreate(core::ShortName<T>())) FinishCreate(Own(std::make_unique<T>()));
  }

  // The same for a world class known only by its short name (defined in a layer above the
  // caller); logs an error and creates nothing when no class of that name is registered.
  static void CreateWorld(const std::string& className);

  template <class T>
  static void DestroyWorld(World* world, bool playAgain, bool backToHall) {
    DestroyWorld(world, core::NamespaceOf<T>(), playAgain, backToHall);
  }
  // The same with the world class given by its namespace.
  static void DestroyWorld(World* world, const std::string& nameSpace, bool playAgain, bool backToHall);

  // Destroys the current game world (Domino, Ludo or QiuQiu), leading back to the hall.
  static void DestroyGameWorld();
  // Sets curWorldEnum and nothing else.
  static void RestSetWorld(WorldEnum worldEnum);
  static GameID GetCurGameId();
  // Every frame: each world's Update, and the release of what was destroyed before.
  static void Update();
  static const IBehaviorExecution* GetBehaviorExecution(World* world);

  static bool IsLoginWorld() { return curWorldEnum == WorldEnum::LoginWorld; }
  static bool IsHallWorld() { return curWorldEnum == WorldEnum::HallWorld; }
  static bool IsDominoWorld() { return curWorldEnum == WorldEnum::DominoWorld; }
  static bool IsLudoWorld() { return curWorldEnum == WorldEnum::LudoWorld; }
  static bool IsQiuQiuWorld() { return curWorldEnum == WorldEnum::QiuQiuWorld; }
  static bool IsGameWorld() {
    return curWorldEnum != WorldEnum::LoginWorld && curWorldEnum != WorldEnum::HallWorld;
  }

  // Releases destroyed worlds and managers now (Update does it every frame).
  static void ReleaseDestroyed();
  // Keeps a destroyed world object or manager alive until the next release.
  static void Retire(std::unique_ptr<WorldObject> obj);

 private:
  static bool BeginCreate(const std::string& className);
  static World* Own(std::unique_ptr<World> world);
  static void FinishCreate(World* world);
};
