#pragma once
// The level-reward page of the activity root: one row per player level that carries a reward,
// the levels not yet collected first (in level order), the collected ones after them. A row
// shows its level, "ReachLevelKey" with the level for every N, its rewards, and the collect
// button once the player has reached the level (else the not-yet mark); a collected level shows
// the mask. Redraws on LevelRewardCollectSuccess. Main thread only.
#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object.h"
#include "events/sevenday/seven_day_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class GameObject;
class LoopListView2;
class LoopListViewItem2;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class EventRewardItemBase;
class EventSevenDayDataMgr;
class EventSevenDayLogicCtrl;

class EventLevelRewardItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr std::int32_t kCollectReport = 10069;

  EventLevelRewardItem() = default;
  EventLevelRewardItem(const EventLevelRewardItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<Trelm::UGUIPro::TextPro> text_describe, text_level;
  engine::Weak<engine::GameObject> mask, collectBtn, unCollect;
  std::vector<engine::Weak<EventRewardItemBase>> rewardItemList;
  std::optional<EventLevelRewardInfo> levelInfo;

  // A missing level changes nothing.
  void SetItemData(const EventLevelRewardInfo* info);
  void CollectReward();

 private:
  void Bind();
  void ShowRewards();
};

class EventLevelRewardWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> ScrollViewRootLoopListView2;
  void Bind();
};

class EventLevelRewardWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "ItemPrefab";
  static constexpr std::int32_t kExposureReport = 10082;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void RefreshList(bool reset);
  EventLevelRewardWindowDataComponent* dataComponent() const { return data_.Get(); }

  EventSevenDayLogicCtrl* logicCtrl = nullptr;
  EventSevenDayDataMgr* dataMgr = nullptr;
  std::vector<EventLevelRewardInfo> rows;

 private:
  engine::LoopListViewItem2* GetListItem(engine::LoopListView2* list, std::int32_t index);
  void OnLevelRewardCollected(const std::any&) { RefreshList(false); }
  engine::Weak<EventLevelRewardWindowDataComponent> data_;
  bool listening_ = false;
};

void RegisterEventLevelRewardWindow();

}  // namespace Game::Hall
