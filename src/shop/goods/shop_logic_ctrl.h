#pragma once
// The goods list's logic: a new catalogue is cached and announced to the windows. A logic
// controller of the hall world. Main thread only.
#include "core/world.h"
#include "net/protocol/hall.pb.h"

namespace Game::Hall {

class ShopDataMgr;

class ShopLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void OnGetGoodslistSuccess(const KorvelDomino::Hall::GoodsListResponse& answer);

  ShopDataMgr* mShopData = nullptr;
};

// Links the goods, discount-package, bankrupt and level-up managers into the hall world's
// class table (the table lives beside this function's definition).
void LinkShopGoodsWorld();

}  // namespace Game::Hall
