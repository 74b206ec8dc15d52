#pragma once
// The decorations' logic: it stores the service's answers in SkinDataMgr, keeps the worn
// items of the signed-in player in UserDataMgr and raises the window events the skin windows
// redraw on. Ownership, worn items and balances change only from the service's answers. A
// logic controller of the hall world. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/world.h"
#include "shop/skin/skin_types.h"

namespace engine {
class Sprite;
}

namespace Game::Hall {

class SkinDataMgr;
class SkinMsgMgr;
class UserDataMgr;

class SkinLogicCtrl : public ILogicBehaviour {
 public:
  // The refresh after rewards waits this long, so that the service has booked them.
  static constexpr float kRefreshDelay = 0.3f;
  static constexpr const char* kSkinWindowName = "SkinWindow";

  void OnCreate() override;
  void OnDestroy() override;

  SkinDataMgr* mSkinDataMgr = nullptr;
  SkinMsgMgr* mSkinMsg = nullptr;
  UserDataMgr* mUserData = nullptr;
  bool ForceRefersh = false;

  // buyType: the currency goods id of a price option the service listed for the decoration.
  // One purchase at a time: a second call before the answer only logs.
  void BuySkin(const SkinData& skindata, int32_t buyType);
  void BuyExShopItem(int32_t goodsId, int32_t itemid);
  void RefershSkinList();
  int32_t GetExShopIsExpire();
  std::string GetExShopStartTime() const;
  std::string GetExShopExpireTime() const;
  std::shared_ptr<engine::Sprite> GetDefaultItemIcon(int32_t id) const;
  bool PurchaseInFlight() const { return buySkining_; }
  bool ExchangeInFlight() const { return buyExShopIteming_; }
  // The ids of the last exchange asked for, and those its answer named.
  const SkinExItemBuyHttpModel& ExchangeAsked() const { return exchangeAsked_; }
  const SkinExItemBuyHttpModel& ExchangeAnswered() const { return exchangeAnswered_; }

  // Answers, called by SkinMsgMgr.
  void OnGetRedDotResult(bool isSuccess, const SkinRedDotHttpModel& model);
  void CacheSkinData(SkinDataHttpModel model, bool isMoveToIndex0);
  void OnBuySkinResult(bool isSuccess);
  // The answer of a purchase the service refused: the mark goes, nothing is raised.
  void OnBuySkinRefused();
  void OnUseSkinResult(bool isSuccess, int32_t decorationId);
  void OnCancelSkinResult(bool isSuccess, int32_t decorationid);
  void OnGetUsingEmojiResult(bool isSuccess, const std::string& json, bool isSelect);
  void CacheExchangeData(const SkinExchangeDataHttpModel& model, const std::optional<SkinExItemBuyHttpModel>& refershCache,
                         bool isMoveToIndex0);
  void CacheMallPeriodInfo(const MallPeriodInfoHttpModel& info);
  void BuyExShopItemResult(bool isSuccess, int32_t errorCode, const SkinExItemBuyHttpModel& itemInfo);

 private:
  void RunRefresh();
  bool buyExShopIteming_ = false;
  bool buySkining_ = false;
  // The ids of the exchange in flight: read again with them when its answer was lost.
  SkinExItemBuyHttpModel exchangeAsked_;
  SkinExItemBuyHttpModel exchangeAnswered_;
};

void LinkSkinWorld();

}  // namespace Game::Hall
