#pragma once
// The own player's head picker: the current head and frame on top, the head table's preset
// heads in rows of four on a recycled list, the one worn marked. A tap sends the face change;
// the confirmed change (HeadChange) reloads the top and asks for the head skins. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/config/config_data.h"
#include "engine/component.h"
#include "engine/delegate.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Transform;
}  // namespace engine

namespace Game::Hall {

class HeadCtrl;
class HeadFrameCtrl;
class HeadWindow;

// One preset head of a row.
class HeadItem : public engine::MonoBehaviour {
 public:
  HeadItem() = default;
  // A copy made by the list view binds its own children.
  HeadItem(const HeadItem& o) : engine::MonoBehaviour(o) {}
  engine::Weak<engine::Image> headIcon;
  engine::Weak<engine::GameObject> selectTagObj, selectEffectObj;
  std::shared_ptr<const HeadData> head;

  void SetItemData(std::shared_ptr<const HeadData> data, HeadWindow* window);
  void SetSelectState();
  void SelectStateRefersh();
  void OnHeadButtonClick();

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override;

 private:
  void Bind();
  bool bound_ = false;
  // The window's life: the items may outlive the window object.
  std::weak_ptr<const void> windowLife_;
  HeadWindow* owner_ = nullptr;
  bool OwnerAlive() const { return owner_ && !windowLife_.expired(); }
  engine::Delegate<void()> refresh_;
};

// A row of four head items, in order.
class HeadItemRow : public engine::MonoBehaviour {
 public:
  HeadItemRow() = default;
  // A copy made by the list view finds its own four items.
  HeadItemRow(const HeadItemRow& o) : engine::MonoBehaviour(o) {}
  std::vector<engine::Weak<HeadItem>> mItenArr;
  void Bind();

 protected:
  void Awake() override { Bind(); }
};

class HeadWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::LoopListView2> ScrollViewRootLoopListView2;
  engine::Weak<engine::Transform> ContentTrans;
  engine::Weak<engine::Image> HeadImagePro;
  engine::Weak<HeadFrameCtrl> UserHeadFrameCtrl;
  void Bind();
};

class HeadWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kItemsPerRow = 4;
  static constexpr int32_t kFacebookRow = 99;
  static constexpr const char* kRowTemplate = "RowPrefab";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void InitHeadList();
  engine::LoopListViewItem2* OnGetRowByIndex(engine::LoopListView2* list, int32_t row);
  void RefreshSelfHead(const std::any& arg);
  // A refused face change: the marks follow the worn face again.
  void OnModifyFailed(const std::any& arg);
  void OnCloseClick() { Hide(); }

  HeadWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  const std::vector<std::shared_ptr<const HeadData>>& heads() const { return heads_; }
  int32_t headCount() const { return static_cast<int32_t>(heads_.size()); }

  engine::Weak<engine::GameObject> selectedEffect, selectedTag;
  engine::Event<> onRefreshSelect;

 private:
  engine::Weak<HeadWindowDataComponent> dataComponent_;
  engine::Weak<HeadCtrl> headCtrl_;
  std::vector<std::shared_ptr<const HeadData>> heads_;
  bool listening_ = false;
};

// Registers the window, its data component and the row and item readers. Safe to call again.
void RegisterHeadWindow();

}  // namespace Game::Hall
