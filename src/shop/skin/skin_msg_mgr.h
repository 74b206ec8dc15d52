#pragma once
// The decoration service's requests: signed JSON POSTs to the decoration base address, whose
// answers ({"resultCode", "data"}; 200 is success) become calls of SkinLogicCtrl. Another code
// shows its toast; an answer without an integer "resultCode" counts as a transport failure
// where the request reports one and is dropped elsewhere. A message manager of the hall world;
// answers that arrive after it is gone are dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/config/config_data.h"
#include "core/world.h"
#include "shop/skin/skin_types.h"

namespace Game::Hall {

class SkinDataMgr;

class SkinMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kFindRedDotPath = "/decoration/redDot/findRedDot";
  static constexpr const char* kReadRedDotPath = "/decoration/redDot/readRedDotItem";
  static constexpr const char* kFindGoodsListPath = "/decoration/goods/findGoodsList";
  static constexpr const char* kEquippedListPath = "/decoration/goods/findAccountEquippedGoodsList";
  static constexpr const char* kEquipPath = "/decoration/goods/equipGoods";
  static constexpr const char* kCancelEquipPath = "/decoration/goods/cancelEquipGoods";
  static constexpr const char* kPurchasePath = "/decoration/commodity/purchaseCommodity";
  static constexpr const char* kExchangeListPath = "/decoration/exchange/mall/findGoodsList";
  static constexpr const char* kPeriodInfoPath = "/decoration/exchange/mall/findMallPeriodInfo";
  static constexpr const char* kExchangePath = "/decoration/exchange/mall/purchaseGoods";

  using ReadCallback = std::function<void(int32_t oneCategoryId, int32_t twoCategoryId, int32_t decorationId)>;

  void OnCreate() override;
  void OnDestroy() override;

  void SendGetSkinTabelRedDotRequest(int32_t categoryId, bool expanded);
  void SendReadSkinRedDotRequest(int32_t oneCategoryId, int32_t twoCategoryId, int32_t decorationId,
                                 ReadCallback callback = {});
  void SendGetSKinItemlistRequest(SkinTabelEnum tabelEnum, ItemSubType subType, bool isMoveToIndex0);
  void SendGetUserAlreadUseSkinRequest(bool defaultSelect);
  // A free slot: originEmojiDid and originEmojiIndex -1.
  void SendUseSkinRequest(int32_t curUseSkinDid, int32_t emojiIndex, int32_t originEmojiDid, int32_t originEmojiIndex);
  void SendCancelUseSkinRequest(int32_t curUseSkinDid);
  // Only the decoration and the currency of a price option the service listed are sent.
  void SendBuySkinRequest(int32_t skinid, int32_t currencyid);
  void SendGetExchangeItemListRequest(std::optional<SkinExItemBuyHttpModel> refershCache, bool isMoveToIndex0);
  void SendExchangeShopPeriodInfoRequest();
  void SendBuyExchangeItemRequest(int32_t goodsId, int32_t mallPeriodId, int32_t itemid);

 private:
  // The answer's code and "data"; code none when the answer is not JSON or has no integer code.
  struct Answer {
    std::optional<int32_t> code;
    nlohmann::json data;
  };
  using AnswerAction = std::function<void(const Answer&)>;
  void Post(const char* path, const nlohmann::ordered_json& body, AnswerAction onAnswer,
            std::function<void()> onTransportFailure);
};

}  // namespace Game::Hall
