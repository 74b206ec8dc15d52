/*
 * Hands an arrived goods answer to the data manager and then raises a UI event, and registers the
 * goods and discount-package managers with the hall world.
 */
#include "shop/goods/shop_logic_ctrl.h"

#include "hall/hall_world.h"
#include "shop/goods/discount_package.h"
#include "shop/goods/shop_data_mgr.h"
#include "shop/goods/shop_msg_mgr.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

void ShopLogicCtrl::OnCreate() { mShopData = World::GetExitsDataCtrl<ShopDataMgr>(); }

void ShopLogicCtrl::OnDestroy() { mShopData = nullptr; }

void ShopLogicCtrl::OnGetGoodslistSuccess(const KorvelDomino::Hall::GoodsListResponse& answer) {
  // Caching comes first, so a listener that reads the catalogue during the event finds the new
  // lists.
  if (mShopData) mShopData->CacheShopData(answer);
  UIEventControl::Dispatch(UIEventEnum::GetShopDataCallBack);
}

void LinkShopGoodsWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::ShopDataMgr, Game::Hall::ShopMsgMgr, Game::Hall::ShopLogicCtrl,
                     Game::Hall::DiscountPackageDataMgr, Game::Hall::DiscountPackageMsgMgr);
