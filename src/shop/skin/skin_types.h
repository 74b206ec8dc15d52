#pragma once
// The records of the decoration service and the item codes the decorations use. Answers are
// JSON objects mapped onto these records by field name, letter case disregarded; a member of
// the wrong kind or outside its field's range keeps the field's default (one log line names
// it), an entry of a list that is not an object is skipped. Times are ms since 1970 UTC.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/config/config_data.h"
#include "chat/quick/emoji_define.h"

namespace Game::Hall {

using Trelm::Chat::UseingEmojiData;

// A tab of the skin window; also the service's oneCategoryId (for 4-7 its twoCategoryId).
enum class SkinTabelEnum : int32_t {
  None = 0,
  HeadFrame = 1,
  Head = 2,
  ThemeBusinessCard = 3,
  Theme = 4,
  Pendant = 5,
  StickerLeft = 6,
  StickerRight = 7,
  Bubble = 15,
  QuickEmoji = 16,
  ExchangeItem = 199,
};
const char* SkinTabelName(SkinTabelEnum type);

// What an exchange-shop entry gives.
enum class ExchangeItemType : int32_t {
  None = 0,
  Gold = 1,
  Diamond = 2,
  TimeLimitSkin = 900001,
  PermanentSkin = 900002,
};

struct DefaultSkinDefine {
  static constexpr int32_t DefaultHeadFrameId = 2100;
  static constexpr int32_t DefaultThemeId = 2301;
  static constexpr int32_t DefaultBubbleId = 2801;
  static constexpr int32_t DefaultPassThemeId = 20000;
};

// Currency goods ids of price options.
struct SkinCurrencyId {
  static constexpr int32_t Gold = 1;
  static constexpr int32_t Diamond = 2;
  static constexpr int32_t PurpleShell = 1004;
};

// A price option.
struct BuyData {
  int32_t GoodsId = 0;
  int32_t Count = 0;
  int32_t OriginCount = 0;
  float discountRate = 0.0f;
};

// One decoration or one exchange-shop entry. Shared: the cache, the grid and the preview hold
// the same record.
struct SkinData {
  int32_t decorationId = 0;
  bool decorationCanPurchase = false;
  std::vector<BuyData> decorationSpentJsonConfig;
  bool hasRedDot = false;
  int32_t tagType = 0;
  int64_t decorationSpentDiscountEffectiveTime = 0;
  int64_t decorationSpentDiscountExpireTime = 0;
  std::string decorationSpentDiscountRate;
  int32_t goodsId = 0;
  bool possessed = false;
  bool equipped = false;
  bool permanentValidity = false;
  int64_t possessEffectiveTime = 0;
  int64_t possessExpireTime = 0;
  bool exchangeFinished = false;
  int32_t globalExchangeCount = 0;
  int32_t globalExchangeLimit = 0;
  int64_t goodsCount = 0;
  int32_t goodsPrice = 0;
  int64_t goodsTimeLimit = 0;
  ExchangeItemType goodsType = ExchangeItemType::None;
  int32_t singleExchangeCount = 0;
  int32_t singleExchangeLimit = 0;
  int32_t itemId = 0;
  int32_t goodsOneCategoryId = 0;
  int32_t goodsTwoCategoryId = 0;
  // Set by the client.
  bool isExItem = false;
  int32_t goldIconIndex = 0;
  int32_t diamondIconIndex = 0;

  bool isCurrencyItem() const { return goodsType == ExchangeItemType::Gold || goodsType == ExchangeItemType::Diamond; }
};
using SkinDataPtr = std::shared_ptr<SkinData>;
using SkinList = std::vector<SkinDataPtr>;

struct SkinDataHttpModel {
  int32_t oneCategoryId = 0;
  int32_t twoCategoryId = 0;
  SkinList goodsList;
};

struct MallPeriodInfoHttpModel {
  int64_t effectiveTime = 0;
  int64_t expireTime = 0;
  int32_t id = 0;
  bool opened = false;
};

struct SkinExchangeDataHttpModel {
  // Shared so that the shown list and the latest answer's list can be one list.
  std::shared_ptr<SkinList> goodsList = std::make_shared<SkinList>();
  MallPeriodInfoHttpModel mallPeriodInfo;
};

struct SkinExItemBuyHttpModel {
  int64_t goodsId = 0;
  int64_t itemId = 0;
};

struct SkinRedDotHttpData {
  int32_t categoryId = 0;
  bool hasRedDot = false;
  int32_t redDotItemCount = 0;
};
using SkinRedDotPtr = std::shared_ptr<SkinRedDotHttpData>;

struct SkinRedDotHttpModel {
  std::vector<SkinRedDotPtr> redDotResults;
};

// Suffixes of the named parts inside a business-card theme asset.
struct SkinAssetsNameDefine {
  static constexpr const char* HallUserInfoBG = "_HallUserBG";
  static constexpr const char* GameUserInfoBG = "_GameUserBG";
  static constexpr const char* InfoBox = "_InfoBox";
  static constexpr const char* Pendant = "_Pendant";
  static constexpr const char* Sticker_Left = "_Sticker_Left";
  static constexpr const char* Sticker_Right = "_Sticker_Right";
  static constexpr const char* Title = "_Title";
  static constexpr const char* Close = "_Close";
  static constexpr const char* Box = "_Box";
  static constexpr const char* Line = "_Line";
  static constexpr const char* HeadBG = "_HeadBG";
};

// Colours of the player card per business-card theme (HTML colour strings).
struct GameUserInfoSkinCfgData {
  int32_t ID = 0;
  std::string SkinName;
  std::string NameColor;
  std::string GoldTextColor;
  std::string GoldBaseTextuerName;
  std::string IDColor;
  std::string TotalNumberColor;
  std::string TotalNumberValueColor;
  std::string TotalRateColor;
  std::string TotalRateValueColor;
  std::string SigntureValueColor;
  std::string StartsValueColor;
};

// Readers of outside JSON. A value that is not an object gives the empty record.
BuyData ReadBuyData(const nlohmann::json& j);
SkinData ReadSkinData(const nlohmann::json& j);
SkinList ReadSkinList(const nlohmann::json& j);
SkinDataHttpModel ReadSkinDataHttpModel(const nlohmann::json& j);
MallPeriodInfoHttpModel ReadMallPeriodInfo(const nlohmann::json& j);
SkinExchangeDataHttpModel ReadSkinExchangeData(const nlohmann::json& j);
SkinExItemBuyHttpModel ReadSkinExItemBuy(const nlohmann::json& j);
SkinRedDotHttpModel ReadSkinRedDotModel(const nlohmann::json& j);
// A JSON array of emoji slots; entries that are not objects are skipped.
std::vector<UseingEmojiData> ReadUseingEmojiList(const nlohmann::json& j);
GameUserInfoSkinCfgData ReadSkinCfgData(const nlohmann::json& j);

}  // namespace Game::Hall
