#pragma once
// A world stands for one area of the app (the hall, each game table). Its features are split
// into data managers, message managers and logic controllers, which the world collects from
// its class table when it is created (see core/type_manager.h) and enters into registries
// shared by all worlds, keyed by short class name. Any code finds a manager by class:
//
//   auto* mail = World::GetExitsDataCtrl<MailDataMgr>();   // null (and an error log) if absent
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/type_name.h"

// What a world owns: the world itself and its managers. Handlers bound to one (engine
// delegates of an object and a member function) stop being called once it is destroyed;
// its memory is released later, at the next WorldManager::Update, so a manager may destroy
// its own world from inside one of its methods.
class WorldObject {
 public:
  WorldObject() = default;
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  virtual ~WorldObject() = default;

  std::weak_ptr<const void> LifeToken() const { return life_; }
  bool destroyed() const { return !life_; }

 private:
  friend class World;
  friend class WorldManager;
  void Expire() { life_.reset(); }
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// Manager kinds. A class counts as the first kind it implements in the order logic, data,
// message.
class IDataBehaviour : public virtual WorldObject {
 public:
  virtual void OnCreate() = 0;
  virtual void OnDestroy() = 0;
};
class IMsgBehaviour : public virtual WorldObject {
 public:
  virtual void OnCreate() = 0;
  virtual void OnDestroy() = 0;
};
class ILogicBehaviour : public virtual WorldObject {
 public:
  virtual void OnCreate() = 0;
  virtual void OnDestroy() = 0;
};

struct ManagerClass;

class World : public virtual WorldObject {
 public:
  ~World() override = default;

  virtual void OnCreate() {}
  virtual void OnUpdate() {}
  virtual void OnDestroy() {}
  // `args` carries the play-again flag.
  virtual void OnDestroyPostProcess(bool args, bool backToHall) {
    (void)args;
    (void)backToHall;
  }

  // Worlds have no per-frame work of their own.
  void Update() {}

  // The world manager's DefaultGameWorld.
  static World* mWorld();

  // Short class name ("HallWorld") and namespace ("Game::Hall") of this world.
  const std::string& ClassName() const;
  const std::string& NameSpace() const;

  // The registered manager of class T, or null with the error
  // "<class name>Not existent Plase Check Param is Error!".
  template <class T>
  static T* GetExitsDataCtrl() {
    return dynamic_cast<T*>(FindData(core::ShortName<T>(), true));
  }
  template <class T>
  static T* GetExitsMsg() {
    return dynamic_cast<T*>(FindMsg(core::ShortName<T>(), true));
  }
  template <class T>
  static T* GetExitsLogicCtrl() {
    return dynamic_cast<T*>(FindLogic(core::ShortName<T>(), true));
  }

  // Destroys every logic controller, then message manager, then data manager of the
  // namespace (each kind last registered first), then runs OnDestroy and OnDestroyPostProcess.
  void DestroyWorld(const std::string& nameSpace, bool playAgain, bool backToHall);
  // OnCreate of every registered logic controller of the namespace, in registration order.
  static void InitAllLogicMgr(const std::string& nameSpace);
  // Enter a new manager under its short class name; data and message managers get their
  // OnCreate at once. A name that is already registered keeps its manager (the new one is
  // dropped with an error log).
  static bool AddDataMgr(const ManagerClass& cls, std::unique_ptr<WorldObject> obj);
  static bool AddMsgMgr(const ManagerClass& cls, std::unique_ptr<WorldObject> obj);
  static bool AddLogicCtrl(const ManagerClass& cls, std::unique_ptr<WorldObject> obj);
  // OnDestroy of every registered data manager of every world; nothing is removed.
  static void ClearDataCache();

  // By short class name, without logging (null when absent).
  static IDataBehaviour* FindData(const std::string& name, bool logMissing = false);
  static IMsgBehaviour* FindMsg(const std::string& name, bool logMissing = false);
  static ILogicBehaviour* FindLogic(const std::string& name, bool logMissing = false);
  // Short class names registered now, in registration order (all namespaces when empty).
  static std::vector<std::string> RegisteredData(const std::string& nameSpace = {});
  static std::vector<std::string> RegisteredMsg(const std::string& nameSpace = {});
  static std::vector<std::string> RegisteredLogic(const std::string& nameSpace = {});

 private:
  mutable std::string className_;
  mutable std::string nameSpace_;
};
