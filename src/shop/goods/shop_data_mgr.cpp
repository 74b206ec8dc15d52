/*
 * Splits a goods-list answer into coin goods and jewel goods, each ordered by its sort value, and
 * keeps the whole answer for the first-charge rewards to be read from later.
 */
#include "shop/goods/shop_data_mgr.h"

#include <algorithm>

#include "core/log/debuger.h"

namespace Game::Hall {

namespace C = KorvelDomino::Config;

void ShopDataMgr::CacheShopData(const KorvelDomino::Hall::GoodsListResponse& answer) {
  shopData_ = answer;
  goldList_.clear();
  diamondsList_.clear();
  // Only types outside the five named cases are counted, so an answer with many of them gives a
  // single warning.
  int unknown = 0;
  for (const C::Goods& g : answer.goods()) {
    switch (g.type()) {
      case C::Jewel: diamondsList_.push_back(g); break;
      case C::Coin: goldList_.push_back(g); break;
      case C::GoodtypeNone:
      case C::Prop:
      case C::Vip: break;
      default: ++unknown;
    }
  }
  if (unknown > 0) Debuger::Warn("CacheShopData: {0} goods of unknown types left out", unknown);
  Debuger::Log("CacheShopData.count:{0}", goldList_.size());
  auto bySort = [](const C::Goods& a, const C::Goods& b) { return a.sort() < b.sort(); };
  std::stable_sort(goldList_.begin(), goldList_.end(), bySort);
  std::stable_sort(diamondsList_.begin(), diamondsList_.end(), bySort);
}

std::optional<std::vector<C::GoodsFirstCharge>> ShopDataMgr::FirstChargeInfo() const {
  // An answer without rewards gives an empty vector instead, so callers can tell it from no answer
  // yet.
  if (!shopData_) return std::nullopt;
  return std::vector<C::GoodsFirstCharge>(shopData_->firstchangereward().begin(), shopData_->firstchangereward().end());
}

}  // namespace Game::Hall
