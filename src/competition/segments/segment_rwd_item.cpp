/*
 * Fills a recycled reward cell with an icon and an amount and keeps it on its window's
 * releaseAction, so that hiding the window releases it. SetItemData sets the item id before
 * ItemShow, which reads the item by that id.
 */
#include "competition/segments/segment_rwd_item.h"

#include "competition/segments/segment_settle_window.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Game::Hall {

void SegmentRwdItem::Bind() {
  if (bound_) return;
  PassItemBase::Bind();
  Num = Bound<engine::Text>("Num");
}

std::string SegmentRwdItem::NumText(const Reward& reward) {
  // A negative validity means there is none. Otherwise whole days, rounded down: 10080 gives 10080
  // / 1440 = 7, and 2000 gives 1.
  if (reward.hours < 0) return VantHelper::OptimizeMoney(reward.count);
  return core::Format("{0} {1}", reward.hours / 1440,
                      Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays"));
}

void SegmentRwdItem::SetItemData(SegmentSettleWindow* owner, const Reward& reward) {
  Bind();
  if (window) window->releaseAction.Remove({this, &SegmentRwdItem::Release});
  window = owner;
  if (window) {
    // Removing before adding keeps a single entry when the same cell is filled again.
    window->releaseAction.Remove({this, &SegmentRwdItem::Release});
    window->releaseAction.Add({this, &SegmentRwdItem::Release});
  }
  ItemDataId = reward.goodsId;
  if (engine::Text* t = Num.Get()) t->SetText(NumText(reward));
  ItemShow();
}

void SegmentRwdItem::ItemShow() {
  Bind();
  ReadItemData();
  if (globalItemData.id == 0) {
    // A goods id the item table does not know has no picture to wait for: the cell keeps its
    // amount and shows no icon (the table read has logged it).
    PassItemBase::Release();
    HidePassItemIcon(Icon.Get(), Root.Get(), HeadCover.Get(), Loading.Get());
    return;
  }
  // The sizes are set before the base call that shows the icon.
  DefaultWid = kIconSize;
  DefaultHig = kIconSize;
  if (globalItemData.isDynamic && globalItemData.type == ItemType::DynamicHead) HeadOffset = kHeadOffset;
  PassItemBase::ItemShow();
}

// window stays set afterwards, so a later SetItemData still knows which event to leave.
void SegmentRwdItem::Release() {
  PassItemBase::Release();
  if (window) window->releaseAction.Remove({this, &SegmentRwdItem::Release});
}

}  // namespace Game::Hall
