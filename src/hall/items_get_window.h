#pragma once
// The items-received window: the granted goods in rows of six on a recycled list (one row is
// drawn twice as high and centred; more than two rows scroll), an optional title and second
// button, and the confirm button that runs the caller's action and hides the window. Showing it
// plays the bonus sound; hiding it gives back every item skin its entries loaded. Callers open
// it as a pop-up and fill it with ShowItems. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/util/items.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GridLayoutGroup;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Transform;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class ItemsGetWindow;

// One goods entry of a row, made from the row's hidden "Good": "Icon", "tag" (hidden), "num"
// and "Root" (the item skin, hidden until one arrives).
class ItemsGetGood : public engine::MonoBehaviour, public ItemIcon {
 public:
  engine::Weak<engine::Transform> tag;
  engine::Weak<engine::Text> numText;

  ItemsGetGood() = default;
  ItemsGetGood(const ItemsGetGood& o) : engine::MonoBehaviour(o), ItemIcon(o) {}

  void Init();
  void SetItem(const Item& item);

 protected:
  void OnDestroy() override { ReleaseIcon(); }
};

// A row of the list (template "Item"): a grid of up to six entries. Fields are child paths:
// "grid" (the GridLayoutGroup), "good" (the hidden entry template).
class ItemsGetRow : public Trelm::UIFramwork::BindingComponent {
 public:
  // Shows items 6 * row .. 6 * row + 5 of the list; `rows` is the list's row count.
  void SetItems(const Items& items, int32_t row, int32_t rows);
  // Every entry gives back its item skin.
  void ReleaseSkins();
  const std::vector<engine::Weak<ItemsGetGood>>& goods() const { return mGoods; }
  engine::GridLayoutGroup* grid() const { return mGrid.Get(); }

 private:
  void Bind();
  bool mBound = false;
  float mSavedHeight = 0;
  engine::Weak<engine::GridLayoutGroup> mGrid;
  engine::Weak<engine::GameObject> mGood;
  std::vector<engine::Weak<ItemsGetGood>> mGoods;
};

class ItemsGetWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> ItemLoopList;
  engine::Weak<engine::Transform> NormalTrans;
  engine::Weak<Trelm::UGUIPro::TextPro> TitleText;
  engine::Weak<engine::Button> OntherButton;
  engine::Weak<Trelm::UGUIPro::TextPro> OntherText;
  engine::Weak<engine::Button> SureButton;
  engine::Weak<engine::Transform> huodeTrans;
  void GeneratorListener(ItemsGetWindow* window);
};

class ItemsGetWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kPerRow = 6;
  static constexpr int32_t kScrollRows = 2;
  static constexpr const char* kRowTemplate = "Item";
  static constexpr const char* kBonusSound = "Assets/GameData/GameHall/Sounds/bonus";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  // Shows or hides the window's root and its background mask (windows opened over it).
  void SetVisible(bool isVisible) override;

  // Fills the window: the goods, the confirm action, the title key ("" for none), the second
  // button's text key ("" hides it) and action, and whether the confirm button shows.
  ItemsGetWindow* ShowItems(const Items& items, std::function<void()> sureCallBack = nullptr,
                            const std::string& titleKey = "", const std::string& otherKey = "",
                            std::function<void()> otherCallBack = nullptr, bool sureVisible = true);

  void OnSureButtonClick();
  void OnOntherButtonClick();

  ItemsGetWindowDataComponent* dataComponent() const { return mData.Get(); }
  const Items& items() const { return mItems; }
  int32_t rowCount() const { return mRows; }

 private:
  engine::LoopListViewItem2* GetItemByIndex(engine::LoopListView2* list, int32_t index);
  void ReleaseAllSkins();

  engine::Weak<ItemsGetWindowDataComponent> mData;
  Items mItems;
  std::function<void()> mSureCallBack;
  std::function<void()> mOtherCallBack;
  int32_t mRows = 0;
};

}  // namespace Game::Hall
