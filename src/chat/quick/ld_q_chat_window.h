#pragma once
// The table quick-chat pop-up shared by the Ludo, Domino and QiuQiu tables: a grid of the
// quick emojis in use and a list of the world's phrases, one shown at a time by two switches.
// A tapped item sends its line through the table's port and hides the window.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

struct ChatWord;
namespace engine {
class Button;
class LoopGridView;
class LoopGridViewItem;
class LoopListView2;
class LoopListViewItem2;
class Toggle;
}  // namespace engine

namespace Trelm::Chat {

class LDQChatWindow;

class LDQChatWindowDataComponent : public UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> EmojisTrans;
  engine::Weak<engine::LoopGridView> EmojisLoopGridView;
  engine::Weak<engine::LoopListView2> WordsLoopListView2;
  engine::Weak<engine::Toggle> EmojisToggle;
  engine::Weak<engine::Toggle> WordsToggle;
  void GeneratorListener(LDQChatWindow* window);
};

class LDQChatWindow : public UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnEmojisToggle(bool on);
  void OnWordsToggle(bool on);

  LDQChatWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<std::string>& emojiNames() const { return m_emojiNames; }
  const std::vector<std::shared_ptr<ChatWord>>& phrases() const { return m_phrases; }

 private:
  engine::LoopListViewItem2* GetPhraseItem(engine::LoopListView2* list, int index);
  engine::Weak<LDQChatWindowDataComponent> mData;
  std::vector<std::shared_ptr<ChatWord>> m_phrases;
  std::vector<std::string> m_emojiNames;
};

// The emoji grids' item: the name at the index as an emoji item (woken on first use), its
// separator shown on even indexes but the last; no item outside the names.
engine::LoopGridViewItem* EmojiGridItem(engine::LoopGridView* grid, const std::vector<std::string>& names, int index);

// The window classes and their data components' template readers.
void RegisterQuickChatWindows();

}  // namespace Trelm::Chat
