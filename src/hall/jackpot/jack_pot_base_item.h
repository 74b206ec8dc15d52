#pragma once
// The base of a game's entry in the table's jackpot panel: the jackpot control drives every
// entry through the virtual operations below with the server's purple-shell push. The base
// shows the jackpot tasks in their slots and flies the reward shells (or RP tokens) from an
// icon of the panel to the player's counter. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/resources/template.h"
#include "engine/tween/tween.h"
#include "net/protocol/jackpot.pb.h"

namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Jackpot {

namespace pb = KorvelDomino::Jackpot;

// What `AddShellCount` carries: the shells just won and the player's new total.
struct JackPotShell {
  int64_t AddNum = 0;
  int64_t TotalNum = 0;
};

class JackPotBaseItem : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kShellGoods = 1004;
  static constexpr int32_t kRpGoods = 3;
  static constexpr const char* kShellTemplate = "Assets/GameData/GameHall/Prefabs/Jackpot/Shell";
  static constexpr const char* kRpTemplate = "Assets/GameData/GameHall/Prefabs/Jackpot/Rp";
  static constexpr int kPathPoints = 10;
  static constexpr int kMiddlePoint = 5;

  // Task slots: the length of `Name` is the number of slots.
  std::vector<Trelm::UGUIPro::TextPro*> Name;
  std::vector<Trelm::UGUIPro::TextPro*> Num;
  std::vector<engine::GameObject*> TaskIcon;
  std::vector<engine::GameObject*> TRpIcon;
  engine::GameObject* ShellPar = nullptr;
  engine::GameObject* JackIcon = nullptr;

  // The `Id` of the task shown in each slot.
  std::vector<int32_t> taskIds;

  float delayStep = 0.1f;
  float speedChangeTime = 0.3f;
  float speedChangeStep = 0.02f;
  float fast = 2.0f;
  float slow = 0.2f;
  float angle_gap = 45.0f;
  float flightSeconds = 0.9f;
  float spinSeconds = 1.0f;
  float firstDelay = 1.0f;

  // One shell in flight and its tweens.
  struct FlyingShell {
    engine::GameObject* shell = nullptr;
    int index = 0;
    engine::Tween flight, spin, ramp;
    // The waypoints reached, in order (0 is the start).
    std::vector<int> waypoints;
  };
  std::vector<std::shared_ptr<FlyingShell>> flyingShells;
  // The points of the last flight's path (the start left out).
  std::vector<engine::Vector3> lastPath;

  virtual void InitSkin(const pb::PurpleShellTaskPub& pub) { (void)pub; }
  virtual void UpdateData(const pb::PurpleShellTaskPub& pub, std::function<void()> callback, bool immediate) {
    (void)immediate;
    TaskShow(pub);
    if (callback) callback();
  }
  virtual void ResetExplain() {}
  virtual void JackpotReward(int64_t amount, int64_t limit) {
    (void)amount;
    (void)limit;
  }

  // Fills the task slots from the push; slots beyond its tasks keep what they showed.
  void TaskShow(const pb::PurpleShellTaskPub& pub);
  // Flies `count` shells from the jackpot icon (taskId below 1) or the task's icon to `target`
  // (world position). `eachArrived` runs as each lands, `allArrived` when the last one does;
  // without a shell parent, a start icon or the shell template nothing flies and `allArrived`
  // runs at once.
  void ShellMove(int count, int32_t taskId, const engine::Vector3& target, int32_t goodsId,
                 std::function<void()> allArrived, std::function<void()> eachArrived);
  // Stops every flight, pools the shells and calls `callback`; with none in flight nothing
  // happens and `callback` is not called.
  void KillShellMove(const std::function<void()>& callback);
  // Stops every flight without a callback and leaves the shells where they are: for a panel
  // that is going away with its table, whose shells go with it.
  void StopShellMove();

  // The template's child paths of the base members: "Name", "Num", "TaskIcon", "TRpIcon" name
  // containers whose direct children are the slots; "ShellPar", "JackIcon" name the elements.
  // Resolved when the item wakes; the game items add their own keys.
  std::map<std::string, std::string> paths;
  // Every text setting of a template entry, for `paths`.
  static std::map<std::string, std::string> ReadPaths(const nlohmann::json& settings);
  void Awake() override;
  void OnDestroy() override;

 protected:
  // The game item's own members from `paths`.
  virtual void BindOwn() {}
  // The element a key names (null when the key or the element is missing), and the direct
  // children of the container a key names, in order.
  engine::GameObject* PathObject(const std::string& key) const;
  std::vector<engine::GameObject*> PathChildObjects(const std::string& key) const;
  // The labels on those children (null where a child has none).
  std::vector<Trelm::UGUIPro::TextPro*> PathChildTexts(const std::string& key) const;

 private:
  void OnShellArrived(const std::shared_ptr<FlyingShell>& shell, int count);
  std::function<void()> allArrived_;
  std::function<void()> eachArrived_;
};

// Registers the template reader `typeName` for a game item: its settings are the item's child
// paths (`JackPotBaseItem::paths`).
template <class Item>
void RegisterJackpotItemReader(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent(typeName, [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    auto paths = JackPotBaseItem::ReadPaths(s.json());
    return [paths](engine::GameObject& go) {
      if (auto* item = go.AddComponent<Item>()) item->paths = paths;
    };
  });
}

}  // namespace Game::Jackpot
