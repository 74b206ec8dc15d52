/*
 * Fills a reward cell by resolving its two fields, keeping a copy of the reward and then showing
 * icon and count.
 */
#include "events/common/event_reward_item_base.h"

#include <string>

#include "assets/assets_manager.h"
#include "core/util/vant_helper.h"
#include "engine/ui/image.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

void EventRewardItemBase::BindRewardFields() {
  image_reward = Bound<engine::Image>("image_reward");
  text_number = Bound<Trelm::UGUIPro::TextPro>("text_number");
}

void EventRewardItemBase::SetItemData(const EventRewardInfo* reward) {
  if (!reward) return;
  // Resolved on every call, so a copied cell writes to its own children.
  BindRewardFields();
  // Stored by value, so the caller's record may go away afterwards.
  rewardInfo = *reward;
  if (engine::Image* image = image_reward.Get())
    image->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kItemsAtlas, std::to_string(reward->id)));
  if (Trelm::UGUIPro::TextPro* number = text_number.Get()) number->SetText(VantHelper::OptimizeMoney(reward->count));
}

}  // namespace Game::Hall
