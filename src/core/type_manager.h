#pragma once
// The class table from which a world collects its managers, the order lists of each world,
// and the creation of a world's managers in their fixed order.
//
// Each world declares its table once, in the source file that defines the world, listing its
// managers in declaration order:
//
//   KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::HallDataMgr, Game::Hall::HallMsgMgr,
//                        Game::Hall::HallLogicCtrl);
//
// Only classes of the world's own namespace are collected; abstract classes never are.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/type_name.h"
#include "core/world.h"

struct ManagerClass {
  std::string nameSpace;
  std::string name;
  bool isLogic = false;
  bool isData = false;
  bool isMsg = false;
  bool isAbstract = false;
  std::function<std::unique_ptr<WorldObject>()> create;
};

class ClassRegistry {
 public:
  template <class W, class... M>
  static bool RegisterWorld() {
    static_assert(std::is_base_of_v<World, W>, "the first class of a table is its world");
    AddWorld(core::ShortName<W>(), core::NamespaceOf<W>(), {Describe<M>()...});
    if constexpr (std::is_default_constructible_v<W>)
      AddWorldFactory(core::ShortName<W>(), [] { return std::unique_ptr<World>(new W()); });
    return true;
  }

  // A new world of the registered class of that short name; null when none is registered
  // (a layer above the caller defines the class and links its table).
  static std::unique_ptr<World> MakeWorld(const std::string& worldClassName);

  // Every registered manager class in declaration order (tables in registration order).
  static const std::vector<ManagerClass>& Classes();
  // Whether a table was registered for a world namespace.
  static bool HasWorldNamespace(const std::string& nameSpace);
  // The namespace of a registered world class by short name ("DominoWorld"); empty if none.
  static std::string WorldNamespace(const std::string& worldClassName);

  template <class M>
  static ManagerClass Describe() {
    ManagerClass c;
    c.nameSpace = core::NamespaceOf<M>();
    c.name = core::ShortName<M>();
    c.isLogic = std::is_base_of_v<ILogicBehaviour, M>;
    c.isData = std::is_base_of_v<IDataBehaviour, M>;
    c.isMsg = std::is_base_of_v<IMsgBehaviour, M>;
    c.isAbstract = std::is_abstract_v<M>;
    if constexpr (!std::is_abstract_v<M> && std::is_default_constructible_v<M> &&
                  std::is_base_of_v<WorldObject, M>) {
      c.create = [] { return std::unique_ptr<WorldObject>(new M()); };
    }
    return c;
  }

 private:
  static void AddWorld(const std::string& worldName, const std::string& nameSpace, std::vector<ManagerClass> classes);
  static void AddWorldFactory(const std::string& worldName, std::function<std::unique_ptr<World>()> make);
};

#define KORVEL_WORLD_CLASSES_CAT2(a, b) a##b
#define KORVEL_WORLD_CLASSES_CAT(a, b) KORVEL_WORLD_CLASSES_CAT2(a, b)
#define KORVEL_WORLD_CLASSES(...)                                                                   \
  namespace {                                                                                       \
  [[maybe_unused]] const bool KORVEL_WORLD_CLASSES_CAT(korvelWorldClasses_, __LINE__) =             \
      ::ClassRegistry::RegisterWorld<__VA_ARGS__>();                                               \
  }                                                                                                 \
  static_assert(true)

// The order lists of one world: short class names; a class's index is its position.
class IBehaviorExecution {
 public:
  virtual ~IBehaviorExecution() = default;
  virtual const std::vector<std::string>& GetLogicBehaviorExecutions() const = 0;
  virtual const std::vector<std::string>& GetDataBehaviorExecutions() const = 0;
  virtual const std::vector<std::string>& GetMsgBehaviorExecutions() const = 0;
};

#define KORVEL_BEHAVIOR_ORDER(Name)                                                                        \
  class Name : public IBehaviorExecution {                                                                 \
   public:                                                                                                 \
    static const std::vector<std::string> LogicBehaviorExecutions;                                         \
    static const std::vector<std::string> DataBehaviorExecutions;                                          \
    static const std::vector<std::string> MsgBehaviorExecutions;                                           \
    const std::vector<std::string>& GetLogicBehaviorExecutions() const override { return LogicBehaviorExecutions; } \
    const std::vector<std::string>& GetDataBehaviorExecutions() const override { return DataBehaviorExecutions; }   \
    const std::vector<std::string>& GetMsgBehaviorExecutions() const override { return MsgBehaviorExecutions; }     \
  }

KORVEL_BEHAVIOR_ORDER(HallGameScriptsBehaviorExecutionOrder);
KORVEL_BEHAVIOR_ORDER(DominoWorldScriptsBehaviorExecutionOrder);
KORVEL_BEHAVIOR_ORDER(LudoWorldScriptsBehaviorExecutionOrder);
KORVEL_BEHAVIOR_ORDER(QiuQiuWorldScriptsBehaviorExecutionOrder);

#undef KORVEL_BEHAVIOR_ORDER

struct TypeOrder {
  int index = 999;
  const ManagerClass* type = nullptr;
};

class TypeManager {
 public:
  // The order lists of the world being created (null: none).
  static inline const IBehaviorExecution* BehaviorExecution = nullptr;

  // Creates the world's managers: every data manager (each with its OnCreate at once), every
  // message manager (likewise), every logic controller, then InitDataCall, then the logic
  // controllers' OnCreate.
  static void InitliztionWorldAssetbly(World* world, const IBehaviorExecution* behaviorExecution,
                                       const std::function<void()>& InitDataCall);

  // Position in the matching order list, or 999 when the list does not name the class.
  static int GetLogicBehaviourOrderIndex(const std::string& className);
  static int GetDataBehaviourOrderIndex(const std::string& className);
  static int GetMsgBehaviourOrderIndex(const std::string& className);
};
