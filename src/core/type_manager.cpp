/*
 * Stores the manager classes that the worlds' tables register, then builds a world's managers from
 * them. Registration fills one process-wide table; InitliztionWorldAssetbly later picks the
 * entries of the world's namespace, splits them by kind, sorts each group by its order list and
 * creates them group by group. A world's table therefore has to be registered before the world is
 * initialised, or its namespace is not found.
 */
#include "core/type_manager.h"

#include <algorithm>
#include <map>

#include "core/log/debuger.h"

// Every order list of the game is empty except the Domino data list, which names a hall
// class that the Domino world never collects; so every manager sorts as 999.
const std::vector<std::string> HallGameScriptsBehaviorExecutionOrder::LogicBehaviorExecutions{};
const std::vector<std::string> HallGameScriptsBehaviorExecutionOrder::DataBehaviorExecutions{};
const std::vector<std::string> HallGameScriptsBehaviorExecutionOrder::MsgBehaviorExecutions{};
const std::vector<std::string> DominoWorldScriptsBehaviorExecutionOrder::LogicBehaviorExecutions{};
const std::vector<std::string> DominoWorldScriptsBehaviorExecutionOrder::DataBehaviorExecutions{"UserDataMgr"};
const std::vector<std::string> DominoWorldScriptsBehaviorExecutionOrder::MsgBehaviorExecutions{};
const std::vector<std::string> LudoWorldScriptsBehaviorExecutionOrder::LogicBehaviorExecutions{};
const std::vector<std::string> LudoWorldScriptsBehaviorExecutionOrder::DataBehaviorExecutions{};
const std::vector<std::string> LudoWorldScriptsBehaviorExecutionOrder::MsgBehaviorExecutions{};
const std::vector<std::string> QiuQiuWorldScriptsBehaviorExecutionOrder::LogicBehaviorExecutions{};
const std::vector<std::string> QiuQiuWorldScriptsBehaviorExecutionOrder::DataBehaviorExecutions{};
const std::vector<std::string> QiuQiuWorldScriptsBehaviorExecutionOrder::MsgBehaviorExecutions{};

namespace {

struct Tables {
  std::vector<ManagerClass> classes;
  std::map<std::string, std::string> worldNamespaces;  // world short name -> namespace
  std::map<std::string, std::function<std::unique_ptr<World>()>> worldFactories;
};

Tables& Registry() {
  // Built on first use because KORVEL_WORLD_CLASSES registers during static initialisation, whose
  // order across source files is unspecified. It is never deleted, so it stays usable while other
  // statics are destroyed.
  static auto* t = new Tables();
  return *t;
}

int IndexIn(const std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  // 999 puts an unlisted class behind the listed ones as long as a list has at most 999 names.
  // With {"UserDataMgr"}, that class gets 0 and any other 999.
  return it == list.end() ? 999 : static_cast<int>(it - list.begin());
}

}  // namespace

void ClassRegistry::AddWorld(const std::string& worldName, const std::string& nameSpace,
                             std::vector<ManagerClass> classes) {
  auto& t = Registry();
  t.worldNamespaces[worldName] = nameSpace;
  for (auto& c : classes) t.classes.push_back(std::move(c));
}

void ClassRegistry::AddWorldFactory(const std::string& worldName, std::function<std::unique_ptr<World>()> make) {
  Registry().worldFactories[worldName] = std::move(make);
}

std::unique_ptr<World> ClassRegistry::MakeWorld(const std::string& worldClassName) {
  auto& m = Registry().worldFactories;
  auto it = m.find(worldClassName);
  // An unknown name and an empty factory both give null; calling an empty std::function would
  // throw.
  return it == m.end() || !it->second ? nullptr : it->second();
}

const std::vector<ManagerClass>& ClassRegistry::Classes() { return Registry().classes; }

bool ClassRegistry::HasWorldNamespace(const std::string& nameSpace) {
  for (const auto& [name, ns] : Registry().worldNamespaces)
    if (ns == nameSpace) return true;
  return false;
}

std::string ClassRegistry::WorldNamespace(const std::string& worldClassName) {
  auto& m = Registry().worldNamespaces;
  auto it = m.find(worldClassName);
  return it == m.end() ? std::string() : it->second;
}

int TypeManager::GetLogicBehaviourOrderIndex(const std::string& className) {
  return BehaviorExecution ? IndexIn(BehaviorExecution->GetLogicBehaviorExecutions(), className) : 999;
}
int TypeManager::GetDataBehaviourOrderIndex(const std::string& className) {
  return BehaviorExecution ? IndexIn(BehaviorExecution->GetDataBehaviorExecutions(), className) : 999;
}
int TypeManager::GetMsgBehaviourOrderIndex(const std::string& className) {
  return BehaviorExecution ? IndexIn(BehaviorExecution->GetMsgBehaviorExecutions(), className) : 999;
}

void TypeManager::InitliztionWorldAssetbly(World* world, const IBehaviorExecution* behaviorExecution,
                                           const std::function<void()>& InitDataCall) {
  // Only the pointer is kept, in a static that the three index lookups read, so the lists must
  // outlive their use. It is set before the namespace check and stays set when that check fails.
  BehaviorExecution = behaviorExecution;
  const std::string& nameSpace = world->NameSpace();
  if (!ClassRegistry::HasWorldNamespace(nameSpace)) {
    Debuger::Error("worldAssembly is Nunn Check Have Create Assemblies");
    return;
  }
  // The entries point into the registry's own vector, so no table may be registered until the
  // creation loops below are done: growth could move the elements.
  std::vector<TypeOrder> logic, data, msg;
  for (const auto& cls : ClassRegistry::Classes()) {
    if (cls.nameSpace != nameSpace || cls.isAbstract || !cls.create) continue;
    // The first match decides: a class that is both logic and data is created once, as logic. A
    // class of no kind is skipped.
    if (cls.isLogic)
      logic.push_back({GetLogicBehaviourOrderIndex(cls.name), &cls});
    else if (cls.isData)
      data.push_back({GetDataBehaviourOrderIndex(cls.name), &cls});
    else if (cls.isMsg)
      msg.push_back({GetMsgBehaviourOrderIndex(cls.name), &cls});
  }
  auto byIndex = [](const TypeOrder& a, const TypeOrder& b) { return a.index < b.index; };
  // Stability keeps declaration order among equal indices: with A, B, C declared and only B
  // listed, the indices 999, 0, 999 give B, A, C.
  std::stable_sort(logic.begin(), logic.end(), byIndex);
  std::stable_sort(data.begin(), data.end(), byIndex);
  std::stable_sort(msg.begin(), msg.end(), byIndex);

  for (const auto& t : data) World::AddDataMgr(*t.type, t.type->create());
  for (const auto& t : msg) World::AddMsgMgr(*t.type, t.type->create());
  for (const auto& t : logic) World::AddLogicCtrl(*t.type, t.type->create());
  if (InitDataCall) InitDataCall();
  World::InitAllLogicMgr(nameSpace);
}
