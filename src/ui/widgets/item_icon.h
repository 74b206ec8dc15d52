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

#include "engine/object.h"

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
