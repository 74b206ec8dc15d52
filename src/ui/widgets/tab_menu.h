#pragma once
// A tab strip built from one tab template: InitTabItem makes the tabs (reusing parked ones),
// clicking a tab puts it in its selected look and the previous one back in the unselected
// look, and the menu remembers the index of the tab last clicked.
//
// Template settings: TabMenu "tabItemParent" and "tabItemPrefab" (child paths); TabItemBase
// "onObj", "offObj", "onText", "offText", "onTabIconImage", "ofTabIconImage", "redDotItem"
// (child paths) and "clickButton" (child path of the button that the template wires to
// OnTabClick).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine
class RedDotItem;
class TabMenu;

class TabItemBase : public engine::MonoBehaviour {
 public:
  using ClickAction = engine::UIEvent<TabItemBase*>;

  engine::Weak<TabMenu> tabMenu;
  // The click relay of the InitTabItem call that made (or reused) this tab.
  ClickAction clickAction;
  int32_t ItemIndex = 0;
  engine::Weak<engine::GameObject> onObj, offObj;
  engine::Weak<engine::Text> onText, offText;
  engine::Weak<engine::Image> onTabIconImage, ofTabIconImage;
  engine::Weak<RedDotItem> redDotItem;
  engine::Weak<engine::Button> clickButton;
  // Child paths from the template, resolved at creation.
  std::vector<std::pair<std::string, std::string>> fieldPaths;

  TabItemBase() = default;
  // A copy takes the looks, not the owner or the click relay.
  TabItemBase(const TabItemBase& o);
  void DeclareReferences(engine::References& refs) override;

  // Stores owner and index, makes `click` the tab's only click action, empties both labels
  // and shows the unselected look.
  virtual void SetItemData(int32_t index, TabMenu* owner, ClickAction::Handler click);
  virtual void Select();
  virtual void OnTabClick();
  virtual void UnSelect();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class TabMenu : public engine::MonoBehaviour {
 public:
  using TabAction = std::function<void(TabItemBase* tab)>;

  std::vector<engine::Weak<TabItemBase>> tabItems;
  std::vector<engine::Weak<engine::GameObject>> tabItemPool;
  engine::Weak<engine::Transform> tabItemParent;
  engine::Weak<engine::GameObject> tabItemPrefab;
  engine::Weak<TabItemBase> lastSelectTab;
  std::string tabItemParentPath, tabItemPrefabPath;
  bool hasParentPath = false, hasPrefabPath = false;

  TabMenu() = default;
  TabMenu(const TabMenu& o);
  void DeclareReferences(engine::References& refs) override;

  // Makes `count` tabs after the live ones (indexes from 0 for each call); `setup` runs for
  // each new tab, `click` after a click on any of them, with TabIndex already set.
  void InitTabItem(int32_t count, TabAction setup, TabAction click, bool selectFirst);
  engine::GameObject* Spawn();
  // Parks every live tab (hidden) for reuse; the selection and TabIndex stay.
  void Recycle();
  void SwitchTab(int32_t index);
  void SetTabActive(int32_t index, bool active);
  std::vector<TabItemBase*> ItemList() const;
  int32_t TabIndex() const { return tabIndex_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TabItemBase* At(int32_t index) const;
  int32_t tabIndex_ = 0;
};
