#pragma once
// The base of the table windows of the games, and the two room-kind tests the table windows
// ask. A window class that is also an `IChampionship` gets the championship node attached
// under its content when it wakes and detached when it goes.
#include "ui/framework/window_base.h"

#include "engine/object.h"

namespace engine {
class Transform;
}

namespace Game::Hall {
class ChampionshipGameCtrl;
}

namespace Game::Domino {

// Marker: the window can show a championship table.
class IChampionship {
 public:
  virtual ~IChampionship() = default;
};

// Marker: the window can show a friend-room table.
class IFriendRoom {
 public:
  virtual ~IFriendRoom() = default;
};

class GameBase : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnDestroy() override;

  // The window as a championship table, null when its class is not one.
  IChampionship* championship() const { return championship_; }

 private:
  IChampionship* championship_ = nullptr;
};

struct ChampionshipGameExtensions {
  // The running Domino table belongs to a championship (its room type says so).
  static bool IsChampionshipGame();
  // The championship node of a table window: "UIContent/ChampionshipNode" under the window's
  // transform. Its ChampionshipGameCtrl (added when the node has none) becomes the current
  // control. Null, and nothing changes, when the template has no node.
  static engine::Transform* AttachChampionshipNode(IChampionship* window, engine::Transform* windowTransform);
  // Forgets the current control and the championship's start message: a later table shows no
  // display until a new start message comes before it is built.
  static void DetachChampionshipNode(IChampionship* window);
  // The control of the championship table window, null when none exists.
  static Game::Hall::ChampionshipGameCtrl* CurrentCtrl() { return current_.Get(); }
  // The node attached for the window, null when none.
  static engine::Transform* AttachedNode(const IChampionship* window);

 private:
  static inline engine::Weak<Game::Hall::ChampionshipGameCtrl> current_;
};

struct FriendRoomGameExtensions {
  // The Domino manager holds a room whose type is a friend room.
  static bool IsFriendRoomGame();
};

}  // namespace Game::Domino
