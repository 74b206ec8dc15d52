#include "core/world.h"

#include <algorithm>
#include <unordered_map>

#include "core/log/debuger.h"
#include "core/type_manager.h"
#include "core/world_manager.h"

namespace {

// One registry per manager kind, shared by all worlds, keyed by short class name.
template <class I>
struct Registry {
  struct Entry {
    std::string nameSpace;
    uint64_t seq = 0;
    std::unique_ptr<WorldObject> owner;
    I* manager = nullptr;
  };
  std::unordered_map<std::string, Entry> map;
  uint64_t nextSeq = 0;

  I* Find(const std::string& name) const {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.manager;
  }

  // Names in registration order, of one namespace or (`all`) of every namespace.
  std::vector<std::string> Names(const std::string& nameSpace, bool all = false) const {
    std::vector<std::pair<uint64_t, std::string>> v;
    for (const auto& [name, e] : map)
      if (all || e.nameSpace == nameSpace) v.emplace_back(e.seq, name);
    std::sort(v.begin(), v.end());
    std::vector<std::string> out;
    out.reserve(v.size());
    for (auto& p : v) out.push_back(std::move(p.second));
    return out;
  }

  I* Add(const ManagerClass& cls, std::unique_ptr<WorldObject> obj, const char* kind) {
    I* manager = dynamic_cast<I*>(obj.get());
    if (!manager) {
      Debuger::Error("{0} is not a {1}", cls.name, kind);
      return nullptr;
    }
    if (map.contains(cls.name)) {
      Debuger::Error("{0} is already registered; the new {1} is dropped", cls.name, kind);
      return nullptr;
    }
    Entry e;
    e.nameSpace = cls.nameSpace;
    e.seq = ++nextSeq;
    e.owner = std::move(obj);
    e.manager = manager;
    map.emplace(cls.name, std::move(e));
    return manager;
  }

  // Calls OnDestroy on every manager of the namespace, last registered first, removing each.
  void DestroyAll(const std::string& nameSpace) {
    auto names = Names(nameSpace);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      auto found = map.find(*it);
      if (found == map.end()) continue;  // removed meanwhile by another manager's OnDestroy
      found->second.manager->OnDestroy();
      found = map.find(*it);
      if (found == map.end()) continue;
      auto owner = std::move(found->second.owner);
      map.erase(found);
      WorldManager::Retire(std::move(owner));
    }
  }
};

Registry<ILogicBehaviour>& Logic() {
  static auto* r = new Registry<ILogicBehaviour>();
  return *r;
}
Registry<IDataBehaviour>& Data() {
  static auto* r = new Registry<IDataBehaviour>();
  return *r;
}
Registry<IMsgBehaviour>& Msg() {
  static auto* r = new Registry<IMsgBehaviour>();
  return *r;
}

template <class I>
I* FindLogged(const Registry<I>& reg, const std::string& name, bool logMissing) {
  I* m = reg.Find(name);
  if (!m && logMissing) Debuger::Error("{0}Not existent Plase Check Param is Error!", name);
  return m;
}

}  // namespace

World* World::mWorld() { return WorldManager::DefaultGameWorld; }

const std::string& World::ClassName() const {
  if (className_.empty()) className_ = core::ShortTypeName(typeid(*this));
  return className_;
}

const std::string& World::NameSpace() const {
  if (nameSpace_.empty()) nameSpace_ = core::TypeNamespace(typeid(*this));
  return nameSpace_;
}

IDataBehaviour* World::FindData(const std::string& name, bool logMissing) {
  return FindLogged(Data(), name, logMissing);
}
IMsgBehaviour* World::FindMsg(const std::string& name, bool logMissing) { return FindLogged(Msg(), name, logMissing); }
ILogicBehaviour* World::FindLogic(const std::string& name, bool logMissing) {
  return FindLogged(Logic(), name, logMissing);
}

std::vector<std::string> World::RegisteredData(const std::string& nameSpace) {
  return Data().Names(nameSpace, nameSpace.empty());
}
std::vector<std::string> World::RegisteredMsg(const std::string& nameSpace) {
  return Msg().Names(nameSpace, nameSpace.empty());
}
std::vector<std::string> World::RegisteredLogic(const std::string& nameSpace) {
  return Logic().Names(nameSpace, nameSpace.empty());
}

bool World::AddDataMgr(const ManagerClass& cls, std::unique_ptr<WorldObject> obj) {
  IDataBehaviour* m = Data().Add(cls, std::move(obj), "data manager");
  if (m) m->OnCreate();
  return m != nullptr;
}

bool World::AddMsgMgr(const ManagerClass& cls, std::unique_ptr<WorldObject> obj) {
  IMsgBehaviour* m = Msg().Add(cls, std::move(obj), "message manager");
  if (m) m->OnCreate();
  return m != nullptr;
}

bool World::AddLogicCtrl(const ManagerClass& cls, std::unique_ptr<WorldObject> obj) {
  return Logic().Add(cls, std::move(obj), "logic controller") != nullptr;
}

void World::InitAllLogicMgr(const std::string& nameSpace) {
  for (const auto& name : Logic().Names(nameSpace))
    if (auto* m = Logic().Find(name)) m->OnCreate();
}

void World::DestroyWorld(const std::string& nameSpace, bool playAgain, bool backToHall) {
  Logic().DestroyAll(nameSpace);
  Msg().DestroyAll(nameSpace);
  Data().DestroyAll(nameSpace);
  OnDestroy();
  OnDestroyPostProcess(playAgain, backToHall);
}

void World::ClearDataCache() {
  for (const auto& name : Data().Names({}, true))
    if (auto* m = Data().Find(name)) m->OnDestroy();
}
