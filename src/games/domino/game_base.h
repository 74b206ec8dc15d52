#pragma once
// The base of the table windows of the games, and the two room-kind tests the table windows
// ask. A window class that is also an `IChampionship` gets the championship node attached
// under its content when it wakes and detached when it goes.
#include "ui/framework/window_base.h"

namespace engine {
class Transform;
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
  // transform, shown while attached. Null when the template has none.
  static engine::Transform* AttachChampionshipNode(IChampionship* window, engine::Transform* windowTransform);
  static void DetachChampionshipNode(IChampionship* window);
  // The node attached for the window, null when none.
  static engine::Transform* AttachedNode(const IChampionship* window);
};

struct FriendRoomGameExtensions {
  // The Domino manager holds a room whose type is a friend room.
  static bool IsFriendRoomGame();
};

}  // namespace Game::Domino
