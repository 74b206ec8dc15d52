/*
 * Converts parsed service answers and configuration records into the plain structs of the
 * decoration shop. The readers share one tolerant approach: a fresh struct starts with its
 * defaults, Field overwrites the members it can read, and input that is not of the expected kind
 * gives the defaults or an empty list instead of an exception. Readers nest, so an answer model
 * calls ReadSkinList, which calls ReadSkinData, which calls ReadBuyData. Nothing here keeps state,
 * and callers that must tell an empty answer from a malformed one have to check the JSON first.
 */
#include "shop/skin/skin_types.h"

#include "core/log/debuger.h"
#include "core/util/json_fields.h"

namespace Game::Hall {

using nlohmann::json;

// The switch has no default, so a compiler can warn when a new tab lacks a name. A number cast to
// the enum that matches no enumerator falls through to "Unknown".
const char* SkinTabelName(SkinTabelEnum type) {
  switch (type) {
    case SkinTabelEnum::None: return "None";
    case SkinTabelEnum::HeadFrame: return "HeadFrame";
    case SkinTabelEnum::Head: return "Head";
    case SkinTabelEnum::ThemeBusinessCard: return "ThemeBusinessCard";
    case SkinTabelEnum::Theme: return "Theme";
    case SkinTabelEnum::Pendant: return "Pendant";
    case SkinTabelEnum::StickerLeft: return "StickerLeft";
    case SkinTabelEnum::StickerRight: return "StickerRight";
    case SkinTabelEnum::Bubble: return "Bubble";
    case SkinTabelEnum::QuickEmoji: return "QuickEmoji";
    case SkinTabelEnum::ExchangeItem: return "ExchangeItem";
  }
  return "Unknown";
}

namespace {

// One member by name, letter case disregarded; a value the field cannot take keeps the default.
template <class T>
void Field(const json& j, const char* name, T& out) {
  // The try covers a single member, so one bad value does not cost the record: if reading Count
  // throws in ReadBuyData, GoodsId keeps what was read before it and OriginCount is still read
  // after it.
  try {
    core::ReadFieldNoCase(j, name, out);
  } catch (const json::exception&) {
    Debuger::Warn("decoration record: member \"{0}\" is not a value of its field; the default is kept", name);
  }
}

// Reads the enum as a number. Starting from the current value means that a failed read casts the
// default back unchanged. The number is not compared with the enumerators, so code that switches
// on the result must expect other values.
template <class E>
void EnumField(const json& j, const char* name, E& out) {
  auto v = static_cast<int32_t>(out);
  Field(j, name, v);
  out = static_cast<E>(v);
}

// The list member `name` of `j`; null when it is missing or null; an empty array (logged) when
// it is of another kind.
const json* ListField(const json& j, const char* name) {
  auto it = core::FindMemberNoCase(j, name);
  // Null counts as missing and is not logged, since a list without entries may be sent that way.
  if (it == j.end() || it->is_null()) return nullptr;
  if (!it->is_array()) {
    Debuger::Warn("decoration record: member \"{0}\" is not a list; read as empty", name);
    return nullptr;
  }
  // Points into j and owns nothing, so it must not be used after j is changed or destroyed.
  return &*it;
}

}  // namespace

BuyData ReadBuyData(const json& j) {
  BuyData b;
  if (!j.is_object()) return b;
  Field(j, "GoodsId", b.GoodsId);
  Field(j, "Count", b.Count);
  Field(j, "OriginCount", b.OriginCount);
  Field(j, "discountRate", b.discountRate);
  return b;
}

// Serves both the ordinary goods and the exchange goods: members that belong to the other kind are
// simply missing from the JSON and keep their defaults.
SkinData ReadSkinData(const json& j) {
  SkinData s;
  if (!j.is_object()) return s;
  Field(j, "decorationId", s.decorationId);
  Field(j, "decorationCanPurchase", s.decorationCanPurchase);
  // Entries that are not objects are passed over before ReadBuyData sees them, because it would
  // turn them into a default price option that the service never listed.
  if (const json* prices = ListField(j, "decorationSpentJsonConfig"))
    for (const auto& p : *prices)
      if (p.is_object()) s.decorationSpentJsonConfig.push_back(ReadBuyData(p));
  Field(j, "hasRedDot", s.hasRedDot);
  Field(j, "tagType", s.tagType);
  Field(j, "decorationSpentDiscountEffectiveTime", s.decorationSpentDiscountEffectiveTime);
  Field(j, "decorationSpentDiscountExpireTime", s.decorationSpentDiscountExpireTime);
  Field(j, "decorationSpentDiscountRate", s.decorationSpentDiscountRate);
  Field(j, "goodsId", s.goodsId);
  Field(j, "possessed", s.possessed);
  Field(j, "equipped", s.equipped);
  Field(j, "permanentValidity", s.permanentValidity);
  Field(j, "possessEffectiveTime", s.possessEffectiveTime);
  Field(j, "possessExpireTime", s.possessExpireTime);
  Field(j, "exchangeFinished", s.exchangeFinished);
  Field(j, "globalExchangeCount", s.globalExchangeCount);
  Field(j, "globalExchangeLimit", s.globalExchangeLimit);
  Field(j, "goodsCount", s.goodsCount);
  Field(j, "goodsPrice", s.goodsPrice);
  Field(j, "goodsTimeLimit", s.goodsTimeLimit);
  // Goes through EnumField because the service's number has to be cast to the enum type.
  EnumField(j, "goodsType", s.goodsType);
  Field(j, "singleExchangeCount", s.singleExchangeCount);
  Field(j, "singleExchangeLimit", s.singleExchangeLimit);
  Field(j, "itemId", s.itemId);
  Field(j, "goodsOneCategoryId", s.goodsOneCategoryId);
  Field(j, "goodsTwoCategoryId", s.goodsTwoCategoryId);
  return s;
}

// Keeps the order of the service but not the positions: of three entries with a string in the
// middle, two remain and the third moves to index 1. Each entry is its own shared object, so
// copying the list shares the records instead of duplicating them.
SkinList ReadSkinList(const json& j) {
  SkinList out;
  if (!j.is_array()) return out;
  // An upper bound, as skipped entries leave some of the room unused.
  out.reserve(j.size());
  for (const auto& e : j) {
    if (!e.is_object()) {
      Debuger::Warn("decoration list: an entry that is not an object is skipped");
      continue;
    }
    out.push_back(std::make_shared<SkinData>(ReadSkinData(e)));
  }
  return out;
}

SkinDataHttpModel ReadSkinDataHttpModel(const json& j) {
  SkinDataHttpModel m;
  if (!j.is_object()) return m;
  Field(j, "oneCategoryId", m.oneCategoryId);
  Field(j, "twoCategoryId", m.twoCategoryId);
  // A missing list leaves goodsList empty, while the category ids read above still say which tab
  // the answer belongs to.
  if (const json* list = ListField(j, "goodsList")) m.goodsList = ReadSkinList(*list);
  return m;
}

// Data that is not an object gives a default period, the same result as an object without any of
// these members.
MallPeriodInfoHttpModel ReadMallPeriodInfo(const json& j) {
  MallPeriodInfoHttpModel m;
  if (!j.is_object()) return m;
  Field(j, "effectiveTime", m.effectiveTime);
  Field(j, "expireTime", m.expireTime);
  Field(j, "id", m.id);
  Field(j, "opened", m.opened);
  return m;
}

SkinExchangeDataHttpModel ReadSkinExchangeData(const json& j) {
  SkinExchangeDataHttpModel m;
  if (!j.is_object()) return m;
  // goodsList is held through a pointer in this model, so the entries are written into the list
  // the new model already has. When the member is missing that list stays as constructed.
  if (const json* list = ListField(j, "goodsList")) *m.goodsList = ReadSkinList(*list);
  auto period = core::FindMemberNoCase(j, "mallPeriodInfo");
  // A null period still enters this branch and comes back as a default one, because the reader
  // accepts only objects.
  if (period != j.end()) m.mallPeriodInfo = ReadMallPeriodInfo(*period);
  return m;
}

// Reads the ids the service names for a finished exchange. An id missing from the answer keeps its
// default, so the result need not match what was asked for.
SkinExItemBuyHttpModel ReadSkinExItemBuy(const json& j) {
  SkinExItemBuyHttpModel m;
  if (!j.is_object()) return m;
  Field(j, "goodsId", m.goodsId);
  Field(j, "itemId", m.itemId);
  return m;
}

SkinRedDotHttpModel ReadSkinRedDotModel(const json& j) {
  SkinRedDotHttpModel m;
  if (!j.is_object()) return m;
  if (const json* list = ListField(j, "redDotResults"))
    for (const auto& e : *list) {
      // Skipped without a log, unlike in ReadSkinList, and before the allocation, so no default
      // entry for a category nobody named gets into the model.
      if (!e.is_object()) continue;
      auto d = std::make_shared<SkinRedDotHttpData>();
      Field(e, "categoryId", d->categoryId);
      Field(e, "hasRedDot", d->hasRedDot);
      Field(e, "redDotItemCount", d->redDotItemCount);
      m.redDotResults.push_back(std::move(d));
    }
  return m;
}

// Expects the array itself, not the answer around it. Entries that are not objects are dropped, so
// an item's slot has to be taken from equipSerNum and not from its position in the result.
std::vector<UseingEmojiData> ReadUseingEmojiList(const json& j) {
  std::vector<UseingEmojiData> out;
  if (!j.is_array()) return out;
  for (const auto& e : j) {
    if (!e.is_object()) continue;
    UseingEmojiData d;
    Field(e, "GoodsId", d.GoodsId);
    Field(e, "decorationId", d.decorationId);
    Field(e, "equipSerNum", d.equipSerNum);
    out.push_back(d);
  }
  return out;
}

// The member names, including their odd spellings, are the keys looked up in the JSON, so renaming
// one here without the data would leave that field at its default.
GameUserInfoSkinCfgData ReadSkinCfgData(const json& j) {
  GameUserInfoSkinCfgData c;
  if (!j.is_object()) return c;
  Field(j, "ID", c.ID);
  Field(j, "SkinName", c.SkinName);
  Field(j, "NameColor", c.NameColor);
  Field(j, "GoldTextColor", c.GoldTextColor);
  Field(j, "GoldBaseTextuerName", c.GoldBaseTextuerName);
  Field(j, "IDColor", c.IDColor);
  Field(j, "TotalNumberColor", c.TotalNumberColor);
  Field(j, "TotalNumberValueColor", c.TotalNumberValueColor);
  Field(j, "TotalRateColor", c.TotalRateColor);
  Field(j, "TotalRateValueColor", c.TotalRateValueColor);
  Field(j, "SigntureValueColor", c.SigntureValueColor);
  Field(j, "StartsValueColor", c.StartsValueColor);
  return c;
}

}  // namespace Game::Hall
