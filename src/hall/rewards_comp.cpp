/*
 * Shows rewards in a recycled list. Init stores the rewards and gives the list their count; the
 * list then calls GetItemByIndex for the cells it needs, which are filled from the stored rewards.
 */
#include "hall/rewards_comp.h"

#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"

namespace Game::Hall {

void RewardsCompCell::Init() {
  engine::Transform* t = transform();
  BindIcon(t, "Img", "Root");
  numText = TransformAgent::FindComponent<engine::Text>(t, "Txt");
}

void RewardsCompCell::SetItem(const ChampReward& reward) {
  if (engine::Text* n = numText.Get()) n->SetText(CountText(reward.num));
  ShowItemIcon(reward.id);
}

void RewardsComp::Init(const std::vector<ChampReward>* rewards) {
  // Copied because the list asks for cells later, for example while scrolling, when the caller's
  // vector may be gone.
  mRewards = rewards ? *rewards : std::vector<ChampReward>{};
  const int32_t count = static_cast<int32_t>(mRewards.size());
  engine::LoopListView2* list = mList.Get();
  if (!list) {
    list = gameObject()->GetComponentInChildren<engine::LoopListView2>(true);
    if (!list) {
      Debuger::Error("RewardsComp: no recycled list below {0}", gameObject()->name());
      return;
    }
    mList = list;
  }
  if (!list->ListViewInited()) {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t index) { return GetItemByIndex(l, index); });
    return;
  }
  // mRewards is replaced before the count changes, so a cell requested during the update is looked
  // up in the new rewards.
  list->SetListItemCount(count, true);
  list->RefreshAllShownItem();
}

engine::LoopListViewItem2* RewardsComp::GetItemByIndex(engine::LoopListView2* list, int32_t index) {
  return ProvideItemCell<RewardsCompCell>(list, kCellTemplate, mRewards, index);
}

}  // namespace Game::Hall
