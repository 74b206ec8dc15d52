// The decoration cache of the hall world fed with the service's JSON: when a list must be
// redrawn, price order, category keys, red dots, the emoji bar, the business-card colours and
// what survives the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world_manager.h"
#include "engine/outside_text.h"
#include "shop/skin_fixture.h"

namespace shoptest {
namespace {

using Game::Hall::ReadSkinDataHttpModel;
using Game::Hall::SkinConfigConter;
using Game::Hall::SkinDataHttpModel;
using Game::Hall::SkinTabelEnum;

SkinDataHttpModel Model(const std::string& text) { return ReadSkinDataHttpModel(engine::ParseOutsideJson(text, "test")); }

// One entry of a frame list as the service writes it.
std::string Entry(int goodsId, const std::string& more = "") {
  return R"({"decorationId": )" + std::to_string(goodsId + 10000) + R"(, "goodsId": )" + std::to_string(goodsId) +
         R"(, "hasRedDot": false, "possessed": true, "permanentValidity": false, "equipped": false, "possessExpireTime": 100)" +
         more + "}";
}
std::string List(const std::vector<std::string>& entries, int one = 1, int two = 0) {
  std::string s = R"({"oneCategoryId": )" + std::to_string(one) + R"(, "twoCategoryId": )" + std::to_string(two) +
                  R"(, "goodsList": [)";
  for (size_t i = 0; i < entries.size(); ++i) s += (i ? "," : "") + entries[i];
  return s + "]}";
}

using SkinCacheTest = SkinTest;

// A second answer of the same list: which differences make a redraw. The cached list is
// replaced in every case.
TEST_F(SkinCacheTest, ASecondListAnswerIsAChangeOnlyWhereThePlayerSeesIt) {
  struct Case {
    const char* what;
    std::vector<std::string> second;
    bool changed;
  };
  const std::vector<std::string> first = {Entry(1001), Entry(1002)};
  const Case cases[] = {
      {"identical", first, false},
      {"longer", {Entry(1001), Entry(1002), Entry(1003)}, true},
      {"red dot", {Entry(1001), Entry(1002, R"(, "hasRedDot": true)")}, true},
      {"possession", {Entry(1001, R"(, "possessed": false)"), Entry(1002)}, true},
      {"permanence", {Entry(1001), Entry(1002, R"(, "permanentValidity": true)")}, true},
      {"worn and expiry", {Entry(1001, R"(, "equipped": true, "possessExpireTime": 200)"), Entry(1002)}, true},
      {"worn alone", {Entry(1001, R"(, "equipped": true)"), Entry(1002)}, false},
      {"expiry alone", {Entry(1001, R"(, "possessExpireTime": 900)"), Entry(1002)}, false},
      {"no counterpart", {Entry(1001), Entry(1009)}, true},
  };
  for (const auto& c : cases) {
    auto* data = skinData();
    data->ClearCacheListBySkinTabelEnum(SkinTabelEnum::HeadFrame);
    data->CacheSkinData(Model(List(first)));
    const bool changed = data->CacheSkinData(Model(List(c.second)));
    EXPECT_EQ(changed, c.changed) << c.what;
    const auto cached = data->GetSkinDataList(1);
    ASSERT_EQ(cached.size(), c.second.size()) << c.what;
    EXPECT_EQ(cached.back()->goodsId, engine::ParseOutsideJson(c.second.back(), "t")["goodsId"].get<int>()) << c.what;
  }
  // The very first answer of a list always redraws.
  EXPECT_TRUE(skinData()->CacheSkinData(Model(List({Entry(2501)}, 3, 5))));
}

// Prices put diamonds first; a sub-tab answer is cached under its sub-tab; lookups go through
// every list in first-cached order and a replaced list leaves no record behind it dangling.
TEST_F(SkinCacheTest, PricesKeysAndLookups) {
  auto* data = skinData();
  const std::string priced = Entry(1001, R"(, "decorationSpentJsonConfig": [{"GoodsId": 1, "Count": 5000}, {"GoodsId": 2, "Count": 20}])");
  const std::string goldOnly = Entry(1002, R"(, "DECORATIONSPENTJSONCONFIG": [{"goodsid": 1, "count": 10}, {"GoodsId": 1004, "Count": 3}])");
  data->CacheSkinData(Model(List({priced, goldOnly})));
  auto a = data->GetSkinDataByItemid(1001, SkinTabelEnum::HeadFrame);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->decorationSpentJsonConfig.size(), 2u);
  EXPECT_EQ(a->decorationSpentJsonConfig[0].GoodsId, 2);
  EXPECT_EQ(a->decorationSpentJsonConfig[1].GoodsId, 1);
  auto b = data->GetSkinDataByItemid(1002, SkinTabelEnum::None);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->decorationSpentJsonConfig.size(), 2u);
  EXPECT_EQ(b->decorationSpentJsonConfig[0].Count, 10);  // read without letter case, order kept
  EXPECT_EQ(b->decorationSpentJsonConfig[1].GoodsId, 1004);

  data->CacheSkinData(Model(List({Entry(2501)}, 3, 5)));
  EXPECT_EQ(data->msgTabelIndex, 3);
  EXPECT_EQ(data->msgSubTabelIndex, 5);
  EXPECT_TRUE(data->IsContainsData(SkinTabelEnum::Pendant));
  EXPECT_FALSE(data->IsContainsData(SkinTabelEnum::ThemeBusinessCard));
  // The same goods in two lists: None finds the one first cached.
  data->CacheSkinData(Model(List({Entry(1001, R"(, "decorationId": 77)")}, 2, 0)));
  EXPECT_EQ(data->GetSkinDataByItemid(1001, SkinTabelEnum::None)->decorationId, 11001);
  EXPECT_EQ(data->GetSkinDataByItemid(1001, SkinTabelEnum::Head)->decorationId, 77);
  EXPECT_EQ(data->GetSkinDataByItemid(1001, SkinTabelEnum::Bubble), nullptr);
  EXPECT_TRUE(log.Contains("SkinDic Not find QuickEmoji Data list  return null1001   type:Bubble"));
  EXPECT_EQ(data->GetSkinDataByDid(77)->goodsId, 1001);
  EXPECT_TRUE(data->GetSkinDataList(15).empty());
  EXPECT_EQ(data->CachedKeys(), (std::vector<int32_t>{1, 5, 2}));
  // A record held by a window outlives the list the cache replaced.
  auto held = data->GetSkinDataByDid(11002);
  data->CacheSkinData(Model(List({Entry(1003)})));
  EXPECT_EQ(held->goodsId, 1002);
  EXPECT_EQ(data->GetSkinDataByDid(11002), nullptr);
}

// Red dots: the total, categories, the business card's last sub-tab, reading a list.
TEST_F(SkinCacheTest, RedDotsOfTabsAndSubTabs) {
  auto* logic = skinLogic();
  auto* data = skinData();
  auto dots = [](const std::string& text) {
    return Game::Hall::ReadSkinRedDotModel(engine::ParseOutsideJson(text, "test"));
  };
  logic->OnGetRedDotResult(true, dots(R"({"redDotResults": [{"categoryId": 0, "hasRedDot": true, "redDotItemCount": 6}]})"));
  EXPECT_EQ(data->SkinRedDotCount, 6);
  EXPECT_EQ(data->RedDotOf(0), nullptr);
  logic->OnGetRedDotResult(true, dots(R"({"redDotResults": [{"categoryId": 3, "hasRedDot": true, "redDotItemCount": 2}]})"));
  EXPECT_EQ(data->SkinRedDotCount, 6);
  EXPECT_TRUE(data->GetSkinTabelRedDotStateByIndex(3));
  logic->OnGetRedDotResult(true, dots(R"({"redDotResults": [{"categoryId": 4, "hasRedDot": true},
      {"categoryId": 5, "hasRedDot": true}, {"categoryId": 6, "hasRedDot": false}, "x", {"categoryId": 7}]})"));
  EXPECT_EQ(data->GetSubTabelRedDotCount(), 2);
  EXPECT_EQ(data->ModifySkinTabelRedDotStateByIndex(4), 0);  // 5 still dotted
  EXPECT_TRUE(data->GetSkinTabelRedDotStateByIndex(3));
  EXPECT_EQ(data->ModifySkinTabelRedDotStateByIndex(5), 2);  // the last one
  EXPECT_FALSE(data->GetSkinTabelRedDotStateByIndex(3));

  data->CacheSkinData(Model(List({Entry(1001, R"(, "hasRedDot": true)"), Entry(1002, R"(, "hasRedDot": true)"),
                                  Entry(1003, R"(, "hasRedDot": true)")})));
  EXPECT_EQ(data->GetSkinItemCountAndReadSkinRedDot(SkinTabelEnum::HeadFrame, 11002), 2);
  EXPECT_FALSE(data->GetSkinDataByDid(11002)->hasRedDot);
  EXPECT_EQ(data->GetSkinItemCountAndReadSkinRedDot(SkinTabelEnum::Bubble, 11002), 0);
  data->ReadAllSkinRedDotByType(SkinTabelEnum::HeadFrame);
  for (const auto& s : data->GetSkinDataList(1)) EXPECT_FALSE(s->hasRedDot);
}

// The emoji bar: eight slots whatever the service sends, handed to the emoji renderer.
TEST_F(SkinCacheTest, TheEmojiBarHasEightSlots) {
  auto* data = skinData();
  skinLogic()->OnGetUsingEmojiResult(
      true, R"([{"GoodsId": 30001, "decorationId": 51, "equipSerNum": 0}, {"goodsid": 30002, "decorationId": 52, "equipSerNum": 5},
               {"GoodsId": 30003, "decorationId": 53, "equipSerNum": 9}, {"GoodsId": 30004, "equipSerNum": -1}, 4])",
      false);
  const auto& slots = data->CurUseEmojiSkinList();
  ASSERT_EQ(slots.size(), 8u);
  std::vector<int32_t> ids;
  for (const auto& s : slots) ids.push_back(s.GoodsId);
  EXPECT_EQ(ids, (std::vector<int32_t>{30001, -1, -1, -1, -1, 30002, -1, -1}));
  EXPECT_EQ(Trelm::Chat::EmojiDefine::usingEmojiIds, ids);
  ASSERT_NE(data->GetUseEmojiData(30002), nullptr);
  EXPECT_EQ(data->GetUseEmojiData(30002)->decorationId, 52);
  EXPECT_EQ(data->GetUseEmojiData(30003), nullptr);
  data->CancelUseEmoji(30001);
  ids[0] = -1;
  EXPECT_EQ(Trelm::Chat::EmojiDefine::usingEmojiIds, ids);
  // Not a list: nothing changes.
  skinLogic()->OnGetUsingEmojiResult(true, R"({"GoodsId": 1})", false);
  EXPECT_EQ(data->CurUseEmojiSkinList().size(), 8u);
  EXPECT_EQ(Trelm::Chat::EmojiDefine::usingEmojiIds, ids);
}

// The business-card colours: theme 0 is 2301; an unknown id reloads once and gives an empty row.
TEST_F(SkinCacheTest, TheCardColoursReloadOnceOnAMiss) {
  EXPECT_EQ(SkinConfigConter::GetSkinCfg(0).SkinName, "Default theme");
  EXPECT_EQ(SkinConfigConter::GetSkinCfg(2302).NameColor, "#3AA0FF");
  EXPECT_EQ(log.Count("GameUserInfoSkinCfgData Load fialed!"), 0u);
  const auto missing = SkinConfigConter::GetSkinCfg(4444);
  EXPECT_EQ(missing.ID, 0);
  EXPECT_TRUE(missing.SkinName.empty());
  EXPECT_EQ(log.Count("GameUserInfoSkinCfgData Load fialed!"), 1u);
  EXPECT_FALSE(SkinConfigConter::skinCfgList.empty());
}

// Leaving the hall empties the lists, dots and bar; the exchange shop and tag times stay.
TEST_F(SkinCacheTest, WorldExitKeepsTheExchangeShopAndTagTimes) {
  auto* data = skinData();
  data->CacheSkinData(Model(List({Entry(1001)})));
  skinMsg()->SendGetExchangeItemListRequest(std::nullopt, false);
  ASSERT_TRUE(Answered(Game::Hall::SkinMsgMgr::kExchangeListPath, 1));
  data->CacheSkinTagAnimTime(1001, 0.75f);
  data->SkinRedDotCount = 4;
  data->OnDestroy();
  EXPECT_FALSE(data->IsContainsData(SkinTabelEnum::HeadFrame));
  EXPECT_EQ(data->SkinRedDotCount, 0);
  EXPECT_TRUE(data->CurUseEmojiSkinList().empty());
  EXPECT_EQ(data->ExchangeDataList().size(), 3u);
  EXPECT_EQ(data->MallPeriodInfo.id, 7);
  EXPECT_FLOAT_EQ(data->GetSkinTagAnimTimeBySkinid(1001), 0.75f);
  EXPECT_FLOAT_EQ(data->GetSkinTagAnimTimeBySkinid(1002), 0.0f);
  // A fresh list shown and the latest answer are one list: resetting keeps it.
  const auto before = data->ExchangeDataList();
  data->ResetRealExItemDataList();
  EXPECT_EQ(data->ExchangeDataList(), before);
}

}  // namespace
}  // namespace shoptest
