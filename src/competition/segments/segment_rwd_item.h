#pragma once
// One reward of the season result window: the item's icon (the season pass's reward icon) and
// its amount, or its validity in days. The item releases itself once through its window's
// release action when the window hides. Main thread only.
#include <string>

#include "core/util/items.h"
#include "engine/object.h"
#include "events/pass/pass_item_base.h"

namespace engine {
class Text;
}

namespace Game::Hall {

class SegmentSettleWindow;

class SegmentRwdItem : public PassItemBase {
 public:
  static constexpr float kIconSize = 79;
  static constexpr float kHeadOffset = 28;

  SegmentRwdItem() = default;
  // A copy made by the list view binds its own parts.
  SegmentRwdItem(const SegmentRwdItem& o) : PassItemBase(o) {}

  engine::Weak<engine::Text> Num;
  SegmentSettleWindow* window = nullptr;

  void SetItemData(SegmentSettleWindow* owner, const Reward& reward);
  void ItemShow() override;
  void Release() override;
  // The amount under the icon: the short money form of the count without a validity, else
  // "<whole days> <PassNDays>" from the validity in minutes.
  static std::string NumText(const Reward& reward);

 protected:
  void Bind() override;
};

}  // namespace Game::Hall
