#pragma once
// Small components of list entries and hint bubbles:
// - BaseItem: a base for item components that bind one action per button or toggle;
// - ItemComp: the attachment cell of a mail (an item picture from the item atlas, or a skin
//   preview, with its amount or days and the claimed mark);
// - SetVisibleTime: hides its object a while after it is shown;
// - RefreshLayoutGroup: makes its horizontal layout rebuild once its children are in place.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/util/items.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine
class BaseItem : public engine::MonoBehaviour {
 public:
  // Replaces every listener of the control's event by the action; nothing without a control.
  void AddButtonClickListener(engine::Button* button, std::function<void()> action);
  void AddToggleClickListener(engine::Toggle* toggle, std::function<void(bool)> action);
};

class ItemComp : public engine::MonoBehaviour, public ItemIcon {
 public:
  static constexpr float kPreviewSize = ItemIcon::kSkinSize;

  engine::Weak<engine::Transform> getMark;
  engine::Weak<engine::Text> numText;

  ItemComp() = default;
  ItemComp(const ItemComp& o) : engine::MonoBehaviour(o), ItemIcon(o) {}

  // Binds the children "Icon", "Get", "Num" and "Root", and hides "Root".
  void Init();
  // Shows attachment `index` of a mail's items; `isGet`: the mail's attachments were claimed.
  void SetData(const std::vector<LimitItem>& items, bool isGet, int32_t index);

 protected:
  void OnDestroy() override;
};

class SetVisibleTime : public engine::MonoBehaviour {
 public:
  float time = 2.0f;

  SetVisibleTime();
  SetVisibleTime(const SetVisibleTime& o) : engine::MonoBehaviour(o), time(o.time) {}

  // Starts the time again.
  void StartTime();
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class RefreshLayoutGroup : public engine::MonoBehaviour {
 public:
  static constexpr float kDelay = 0.02f;

  RefreshLayoutGroup();

 protected:
  void OnEnable() override;

 private:
  void EnableLayout();
};
