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
  icon = TransformAgent::FindComponent<engine::Image>(t, "Img");
  numText = TransformAgent::FindComponent<engine::Text>(t, "Txt");
  skinRoot = TransformAgent::FindChild(t, "Root");
  if (engine::Transform* root = skinRoot.Get()) root->gameObject()->SetActive(false);
}

void RewardsCompCell::SetItem(const ChampReward& reward) {
  if (engine::Text* n = numText.Get()) n->SetText(CountText(reward.num));
  ShowItemIcon(reward.id);
}

void RewardsComp::Init(const std::vector<ChampReward>* rewards) {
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
  list->SetListItemCount(count, true);
  list->RefreshAllShownItem();
}

engine::LoopListViewItem2* RewardsComp::GetItemByIndex(engine::LoopListView2* list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(mRewards.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kCellTemplate);
  if (!item) return nullptr;
  auto* cell = item->gameObject()->GetComponent<RewardsCompCell>();
  if (!cell) {
    cell = item->gameObject()->AddComponent<RewardsCompCell>();
    cell->Init();
  }
  cell->SetItem(mRewards[static_cast<size_t>(index)]);
  return item;
}

}  // namespace Game::Hall
