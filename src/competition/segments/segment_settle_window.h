#pragma once
// The season result window, shown once after a season was settled: the old and the new tier
// with their emblems and legend stars, the final place, the new season's dates and the season
// rewards in a recycled horizontal list (five or fewer sit in an area as wide as they are, more
// scroll). Its data is the hall summary's season result. Hiding releases the emblems and every
// reward item once. Main thread only.
#include <cstdint>
#include <vector>

#include "core/util/items.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Hall {

class HallDataMgr;
class SetSegmentIcon;
struct SegmentReward;

class SegmentSettleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  void Bind();
  engine::Weak<SetSegmentIcon> LeftSetSegmentIcon, RightSetSegmentIcon;
  engine::Weak<engine::Text> RankNumTextPro, TimeTextPro, LStartNumTextPro, RStartNumTextPro;
  engine::Weak<engine::GameObject> BottomBgObj, LeftStarObj, RightStarObj;
  engine::Weak<engine::LoopListView2> RewardLoopListView2;
  engine::Weak<engine::RectTransform> RwdRect;
  engine::Weak<engine::Button> OKBtnButton;
};

class SegmentSettleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";
  static constexpr float kEmblemSize = 500;
  // More rewards than this scroll; this many or fewer get an area of their own width.
  static constexpr int32_t kStillRewards = 5;
  static constexpr const char* kDateFormat = "yyyy.MM.dd";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // Every shown reward item's release; each item is on it once.
  engine::Event<> releaseAction;
  std::vector<Reward> rewards;
  HallDataMgr* hallDataMgr = nullptr;
  engine::Rect rwdRectBase;
  engine::Vector3 rwdRectPosition;

  SegmentSettleWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void ShowResult(const SegmentReward& result);
  void BuildRewards();
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);

  engine::Weak<SegmentSettleWindowDataComponent> mData;
};

void RegisterSegmentSettleWindow();

}  // namespace Game::Hall
