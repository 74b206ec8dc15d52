#pragma once
// The small reward cell of the task views (an icon from the items atlas and a count). Rows and
// milestone cells derive from it and override SetItemData. Fields are child paths of the cell's
// template ("image_reward", "text_number"); a missing one stays inert. Main thread only.
#include <optional>

#include "engine/object.h"
#include "events/root/event_root_records.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Image;
}
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class EventRewardItemBase : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kItemsAtlas = "Assets/GameData/GameHall/Texture/Items/_Items";

  engine::Weak<engine::Image> image_reward;
  engine::Weak<Trelm::UGUIPro::TextPro> text_number;
  // The reward shown; none before the first one.
  std::optional<EventRewardInfo> rewardInfo;

  // Shows the reward; a null reward leaves the cell as it was.
  virtual void SetItemData(const EventRewardInfo* reward);
  void SetItemData(const EventRewardInfo& reward) { SetItemData(&reward); }

 protected:
  // Resolves the fields from their paths (copies made by list views resolve their own).
  void BindRewardFields();
};

}  // namespace Game::Hall
