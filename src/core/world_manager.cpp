#include "core/world_manager.h"

#include <algorithm>

#include "core/log/debuger.h"

namespace {

// Every world from its creation until it is destroyed.
std::vector<std::unique_ptr<World>>& OwnedWorlds() {
  static auto* v = new std::vector<std::unique_ptr<World>>();
  return *v;
}

// Destroyed worlds and managers, released at the next Update (a destroyed object may still be
// on the call stack when it is destroyed).
std::vector<std::unique_ptr<WorldObject>>& Retired() {
  static auto* v = new std::vector<std::unique_ptr<WorldObject>>();
  return *v;
}

}  // namespace

engine::Event<WorldEnum>& WorldManager::OnCreateWorldSuccessListener() {
  static auto* e = new engine::Event<WorldEnum>();
  return *e;
}

void WorldManager::Retire(std::unique_ptr<WorldObject> obj) {
  if (!obj) return;
  obj->Expire();
  Retired().push_back(std::move(obj));
}

void WorldManager::ReleaseDestroyed() {
  // Destructors may retire more; release until nothing is left.
  while (!Retired().empty()) {
    auto batch = std::move(Retired());
    Retired().clear();
    batch.clear();
  }
}

bool WorldManager::BeginCreate(const std::string& className) {
  if (DefaultGameWorld && DefaultGameWorld->ClassName() == className) {
    InitLogicBeforAction = nullptr;
    Debuger::Warn("重复构建游戏世界，WroldName:{0}", className);
    return false;
  }
  return true;
}

void WorldManager::CreateWorld(const std::string& className) {
  if (!BeginCreate(className)) return;
  std::unique_ptr<World> world = ClassRegistry::MakeWorld(className);
  if (!world) {
    InitLogicBeforAction = nullptr;
    Debuger::Error("No world class named {0} is registered", className);
    return;
  }
  FinishCreate(Own(std::move(world)));
}

World* WorldManager::Own(std::unique_ptr<World> world) {
  World* w = world.get();
  OwnedWorlds().push_back(std::move(world));
  return w;
}

void WorldManager::FinishCreate(World* world) {
  DefaultGameWorld = world;
  const IBehaviorExecution* lists = GetBehaviorExecution(world);
  // The pending action runs in this creation only, whatever happens in it.
  std::function<void()> initLogic = std::move(InitLogicBeforAction);
  InitLogicBeforAction = nullptr;
  TypeManager::InitliztionWorldAssetbly(world, lists, initLogic);
  InitLogicBeforAction = nullptr;
  world->OnCreate();
  mWorldList.push_back(world);
  OnCreateWorldSuccessListener().Invoke(curWorldEnum);
  Builder = true;
}

const IBehaviorExecution* WorldManager::GetBehaviorExecution(World* world) {
  static const DominoWorldScriptsBehaviorExecutionOrder domino;
  static const HallGameScriptsBehaviorExecutionOrder hall;
  static const LudoWorldScriptsBehaviorExecutionOrder ludo;
  static const QiuQiuWorldScriptsBehaviorExecutionOrder qiuqiu;
  static const struct {
    const char* className;
    WorldEnum area;
    const IBehaviorExecution* lists;
  } kWorlds[] = {{"DominoWorld", WorldEnum::DominoWorld, &domino},
                 {"HallWorld", WorldEnum::HallWorld, &hall},
                 {"LudoWorld", WorldEnum::LudoWorld, &ludo},
                 {"QiuQiuWorld", WorldEnum::QiuQiuWorld, &qiuqiu}};
  (void)world;
  const std::string name = DefaultGameWorld ? DefaultGameWorld->ClassName() : std::string();
  Debuger::Log("DefaultWorld:{0}", name);
  for (const auto& w : kWorlds) {
    if (name == w.className) {
      curWorldEnum = w.area;
      return w.lists;
    }
  }
  // Any other world leaves the current area as it was and has no order lists.
  return nullptr;
}

void WorldManager::DestroyWorld(World* world, const std::string& nameSpace, bool playAgain, bool backToHall) {
  const bool listed = world && std::find(mWorldList.begin(), mWorldList.end(), world) != mWorldList.end();
  if (listed) {
    world->DestroyWorld(nameSpace, playAgain, backToHall);
    mWorldList.erase(std::find(mWorldList.begin(), mWorldList.end(), world));
  }
  for (World* w : mWorldList)
    if (w->ClassName() == "HallWorld") DefaultGameWorld = w;
  if (listed) {
    // The destroyed world is never left behind as the default: it is about to be released.
    if (DefaultGameWorld == world) DefaultGameWorld = nullptr;
    auto& owned = OwnedWorlds();
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == world; });
    if (it != owned.end()) {
      std::unique_ptr<World> dead = std::move(*it);
      owned.erase(it);
      Retire(std::move(dead));
    }
  }
  OnCreateWorldSuccessListener().Invoke(curWorldEnum);
}

void WorldManager::DestroyGameWorld() {
  const char* worldClass = nullptr;
  switch (curWorldEnum) {
    case WorldEnum::DominoWorld: worldClass = "DominoWorld"; break;
    case WorldEnum::LudoWorld: worldClass = "LudoWorld"; break;
    case WorldEnum::QiuQiuWorld: worldClass = "QiuQiuWorld"; break;
    default: return;
  }
  World* world = World::mWorld();
  std::string nameSpace = ClassRegistry::WorldNamespace(worldClass);
  if (nameSpace.empty() && world) nameSpace = world->NameSpace();
  DestroyWorld(world, nameSpace, false, true);
}

void WorldManager::RestSetWorld(WorldEnum worldEnum) { curWorldEnum = worldEnum; }

GameID WorldManager::GetCurGameId() {
  switch (curWorldEnum) {
    case WorldEnum::DominoWorld: return GameID::DOMINO;
    case WorldEnum::LudoWorld: return GameID::LUDO;
    case WorldEnum::QiuQiuWorld: return GameID::QiuQiu;
    default: Debuger::Error("GameId 有误"); return static_cast<GameID>(0);
  }
}

void WorldManager::Update() {
  ReleaseDestroyed();
  for (size_t i = 0; i < mWorldList.size(); ++i) mWorldList[i]->Update();
}
