#pragma once
// The hall's goods catalogue: the last goods-list answer of the hall server and its gold and
// diamond goods, each sorted by Sort. Catalogue amounts and prices are display texts only;
// balances come from the service's currency refresh. A data manager of the hall world. Main
// thread only.
#include <optional>
#include <vector>

#include "core/world.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/hall.pb.h"

namespace Game::Hall {

class ShopDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  // Replaces the catalogue with the answer: Coin goods to GoldList, Jewel goods to
  // DiamondsList, others nowhere; equal Sort values keep the answer's order.
  void CacheShopData(const KorvelDomino::Hall::GoodsListResponse& answer);

  const std::optional<KorvelDomino::Hall::GoodsListResponse>& shopData() const { return shopData_; }
  const std::vector<KorvelDomino::Config::Goods>& GoldList() const { return goldList_; }
  const std::vector<KorvelDomino::Config::Goods>& DiamondsList() const { return diamondsList_; }
  // The first-charge rewards of the last answer; none before any answer.
  std::optional<std::vector<KorvelDomino::Config::GoodsFirstCharge>> FirstChargeInfo() const;

 private:
  std::optional<KorvelDomino::Hall::GoodsListResponse> shopData_;
  std::vector<KorvelDomino::Config::Goods> goldList_;
  std::vector<KorvelDomino::Config::Goods> diamondsList_;
};

}  // namespace Game::Hall
