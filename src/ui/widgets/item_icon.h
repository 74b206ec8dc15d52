#pragma once
// The picture of one goods entry in a reward or attachment cell: the item table's icon when the
// table has the goods, otherwise the goods' item skin loaded under the cell's skin root at
// 100 x 100 (the plain icon is hidden once the skin arrives). The cell remembers the id it shows
// and does not load the same id again; the skin it holds is given back when it shows another
// id or is released. Count texts of reward cells are here too. Main thread only.
//
// A cell component derives from ItemIcon beside its engine base, binds `icon` and `skinRoot`,
// and calls ReleaseIcon from its OnDestroy: a skin that arrives after that is given back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/list_view.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class SkinComponentBase;

class ItemIcon {
 public:
  static constexpr float kSkinSize = 100.0f;
  static constexpr const char* kDaysKey = "PassNDays";

  engine::Weak<engine::Image> icon;
  engine::Weak<engine::Transform> skinRoot;
  engine::Weak<SkinComponentBase> skin;
  int32_t itemId = -1;

  ItemIcon() = default;
  ItemIcon(const ItemIcon&) {}
  ItemIcon& operator=(const ItemIcon&) { return *this; }
  virtual ~ItemIcon() = default;

  // Finds the icon (none for a null path) and the skin root below `cell`; the root starts hidden.
  void BindIcon(engine::Transform* cell, const char* iconPath, const char* rootPath);
  // The table icon of the goods, else its item skin.
  void ShowItemIcon(int32_t id);
  // Always the goods' item skin.
  void ShowItemSkin(int32_t id);
  // A requested skin arrived (null: the goods has none).
  void OnSkinLoaded(SkinComponentBase* preview);
  // Gives back the held skin and forgets the id; skins still on their way are given back when
  // they arrive.
  void ReleaseIcon();

  // A permanent item's count.
  static std::string CountText(int64_t num);
  // A time-limited item's days and the localised day word.
  static std::string DaysText(int64_t days);

 private:
  void LoadSkin(int32_t id);
  void NoSkin(int32_t id);
  // Renewed with every skin request: an answer whose request is no longer current is given back.
  std::shared_ptr<int> request_;
};

// A list item of the named template showing record `index` through its cell component (added
// and set up with Init on first use, then given the record with SetItem); null past the records.
template <class Cell, class Record>
engine::LoopListViewItem2* ProvideItemCell(engine::LoopListView2* list, const std::string& templateName,
                                           const std::vector<Record>& records, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(records.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(templateName);
  if (!item) return nullptr;
  auto* cell = item->gameObject()->template GetComponent<Cell>();
  if (!cell) {
    cell = item->gameObject()->template AddComponent<Cell>();
    cell->Init();
  }
  cell->SetItem(records[static_cast<size_t>(index)]);
  return item;
}
