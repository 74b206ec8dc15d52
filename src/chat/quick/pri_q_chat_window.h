#pragma once
// The private chat's emoji window (a grid of the quick emojis in use; a tapped one goes to the
// selected partner, see FastItemBase) and the face button that announces an emoji code.
#include <any>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Image;
class LoopGridView;
}  // namespace engine

namespace Trelm::Chat {

class PriQChatWindow;

class PriQChatWindowDataComponent : public UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::LoopGridView> EmojisLoopGridView;
  void GeneratorListener(PriQChatWindow* window);
};

class PriQChatWindow : public UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  void OnClose();

  PriQChatWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<std::string>& emojiNames() const { return m_emojiNames; }

 private:
  // The names in use again, and the grid's items with them.
  void Reload();
  void OnUsingEmojisChanged(const std::any&) { Reload(); }
  engine::Weak<PriQChatWindowDataComponent> mData;
  std::vector<std::string> m_emojiNames;
  bool listening_ = false;
};

// A face button: "Image (12)" is the code "A012"; a tap raises EmojiCodeChosen("[A012]").
class QFaceItem : public engine::MonoBehaviour {
 public:
  std::string itemName;
  engine::Weak<engine::Button> button;
  engine::Weak<engine::Image> picture;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
};

}  // namespace Trelm::Chat
