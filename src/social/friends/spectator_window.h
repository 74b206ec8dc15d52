#pragma once
// The grid of a Ludo room's watchers (players in the room without a seat), opened from the
// table's "Spectator" button. Tapping a watcher's head opens the game-player card beside the
// grid, where the user can mute that watcher. The window keeps its watchers while it exists,
// across hide and show. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace KorvelDomino::Ludo {
class PlayerShowInfo;
}  // namespace KorvelDomino::Ludo
namespace engine {
class Button;
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Transform;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

class HeadCtrl;
class HeadFrameCtrl;
class SpectatorWindow;

class SpectatorWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> BgTrans, NoneTrans;
  engine::Weak<engine::LoopGridView> WatcherGrid;
  void GeneratorListener(SpectatorWindow* window);
};

// One watcher of the grid: name, head and head frame.
class SpectatorItem : public engine::MonoBehaviour {
 public:
  void Init();
  void SetBasicInfos(const KorvelDomino::Ludo::PlayerShowInfo* info, SpectatorWindow* window);
  void OnHeadDown();
  void ReleaseHead();
  bool inited() const { return inited_; }
  // The watcher's user id; -1 while the item shows nobody.
  int32_t userId() const;

  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> proName;
  engine::Weak<engine::Button> headButton;
  engine::Weak<HeadCtrl> headCtrl;
  engine::Weak<HeadFrameCtrl> headFrame;
  engine::Weak<engine::Transform> winPos;
  std::shared_ptr<const KorvelDomino::Ludo::PlayerShowInfo> info;
  SpectatorWindow* window = nullptr;

 protected:
  void OnDestroy() override;

 private:
  bool inited_ = false;
};

class SpectatorWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kLudoGameId = 10019;
  static constexpr float kCardGap = 50.0f;
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnDestroy() override;

  // A spectator came (entered true, with its show info) or went (entered false, info null).
  virtual void AddSpectator(bool entered, int32_t playerId, const KorvelDomino::Ludo::PlayerShowInfo* info) {
    UpdateWatcher(entered, playerId, info);
  }
  // The room's players as the table knows them; those without a seat (seat number -1) are listed.
  virtual void AddWatchers(const std::vector<const KorvelDomino::Ludo::PlayerShowInfo*>& players);
  // Joined: listed once, at the end; left: taken off, and their card closed when it is open.
  void UpdateWatcher(bool joined, int32_t id, const KorvelDomino::Ludo::PlayerShowInfo* info);
  engine::LoopGridViewItem* GetWatcherItem(engine::LoopGridView* grid, int32_t index);

  const std::vector<int32_t>& order() const { return order_; }
  const KorvelDomino::Ludo::PlayerShowInfo* Watcher(int32_t id) const;
  SpectatorWindowDataComponent* data() const { return mData.Get(); }
  // Where the card of a watcher opens: beside the background, right of it by the card's width
  // and the gap, down by the gap.
  engine::Vector3 CardPosition(const engine::Transform* anchor) const;

  int32_t openCardId = -1;

 private:
  void Refresh();
  engine::Weak<SpectatorWindowDataComponent> mData;
  std::map<int32_t, std::shared_ptr<const KorvelDomino::Ludo::PlayerShowInfo>> watchers_;
  std::vector<int32_t> order_;
  engine::Delegate<void(bool, int32_t, const KorvelDomino::Ludo::PlayerShowInfo*)> onChanged_;
  bool listening_ = false;
};

// Registers the window, its data component and its item under their class names.
void RegisterSpectatorWindow();

}  // namespace Game::Hall
