/*
 * Keeps the latest service answers about decorations in memory and answers lookups on them. Item
 * lists are stored per tab and compared with the previous answer, so the caller learns whether to
 * redraw. Entries are handed out as pointers to the cached items, so clearing a red dot on one
 * shows wherever that entry is held. Red dots exist on two levels, per category and per item, and
 * are cleared by separate methods. Changes to the emoji slots made by an answer or a cancel are
 * also passed on to EmojiDefine. The colour table at the end is separate, static and loaded on
 * demand.
 */
#include "shop/skin/skin_data_mgr.h"

#include <algorithm>

#include "assets/asset_bundle_manager.h"
#include "assets/assets_manager.h"
#include "assets/crc32.h"
#include "core/log/debuger.h"
#include "engine/outside_text.h"
#include "engine/resources/text_asset.h"

namespace Game::Hall {

namespace {

// The business card's sub-tabs in the order the red dots are read.
constexpr int32_t kSubTabs[] = {4, 6, 7, 5};

}  // namespace

void SkinDataMgr::OnDestroy() {
  // The exchange shop, its period and the tag positions outlive the world.
  curUseEmojiSkinList_.clear();
  mSkinDataDic.clear();
  mSkinRedDotDic.clear();
  SkinRedDotCount = 0;
  msgTabelIndex = 0;
  msgSubTabelIndex = 0;
}

// The pointer leads into mSkinDataDic's storage, so it must not be kept across a call that adds a
// new list.
SkinList* SkinDataMgr::ListOf(int32_t key) {
  for (auto& [k, list] : mSkinDataDic)
    if (k == key) return &list;
  return nullptr;
}

const SkinList* SkinDataMgr::ListOf(int32_t key) const {
  for (const auto& [k, list] : mSkinDataDic)
    if (k == key) return &list;
  return nullptr;
}

std::vector<int32_t> SkinDataMgr::CachedKeys() const {
  std::vector<int32_t> keys;
  for (const auto& [k, list] : mSkinDataDic) keys.push_back(k);
  return keys;
}

// Stores the answer even when it returns false; the result speaks just of the fields compared
// below. Entries of goodsList must not be null.
bool SkinDataMgr::CacheSkinData(SkinDataHttpModel model) {
  msgTabelIndex = model.oneCategoryId;
  msgSubTabelIndex = model.twoCategoryId;
  for (const auto& entry : model.goodsList) {
    auto& prices = entry->decorationSpentJsonConfig;
    // Puts the diamond price first and keeps the others in order: [A, B, Diamond, C] becomes
    // [Diamond, A, B, C]. Lists without a diamond price stay as they are.
    if (prices.empty() || prices.front().GoodsId == SkinCurrencyId::Diamond) continue;
    auto diamond = std::find_if(prices.begin(), prices.end(),
                                [](const BuyData& b) { return b.GoodsId == SkinCurrencyId::Diamond; });
    if (diamond != prices.end()) std::rotate(prices.begin(), diamond, diamond + 1);
  }
  // The sub-tab wins when there is one: categories 3 and 6 are stored under 6, categories 3 and 0
  // under 3.
  const int32_t key = model.twoCategoryId != 0 ? model.twoCategoryId : model.oneCategoryId;
  SkinList* cached = ListOf(key);
  if (!cached) {
    mSkinDataDic.emplace_back(key, std::move(model.goodsList));
    return true;
  }
  // A different count already means a redraw, and the loop is then skipped.
  bool changed = cached->size() != model.goodsList.size();
  for (size_t i = 0; !changed && i < model.goodsList.size(); ++i) {
    // Items are matched by goodsId, not by position, so a new order alone does not count as a
    // change. An id that was not cached before does.
    const SkinData& now = *model.goodsList[i];
    SkinDataPtr before;
    for (const auto& c : *cached)
      if (c->goodsId == now.goodsId) {
        before = c;
        break;
      }
    if (!before) {
      changed = true;
      break;
    }
    changed = before->hasRedDot != now.hasRedDot || before->possessed != now.possessed ||
              before->permanentValidity != now.permanentValidity ||
              (before->equipped != now.equipped && before->possessExpireTime != now.possessExpireTime);
  }
  *cached = std::move(model.goodsList);
  return changed;
}

// Gives the cached entry itself, not a copy, so a change made through it is seen by later lookups.
SkinDataPtr SkinDataMgr::GetSkinDataByItemid(int32_t itemid, SkinTabelEnum type) const {
  for (const auto& [k, list] : mSkinDataDic) {
    if (type != SkinTabelEnum::None && k != static_cast<int32_t>(type)) continue;
    for (const auto& s : list)
      if (s->goodsId == itemid) return s;
  }
  Debuger::Error("SkinDic Not find QuickEmoji Data list  return null{0}   type:{1}", itemid, SkinTabelName(type));
  return nullptr;
}

// Unlike the lookup by item id, a miss here is silent.
SkinDataPtr SkinDataMgr::GetSkinDataByDid(int32_t did) const {
  for (const auto& [k, list] : mSkinDataDic)
    for (const auto& s : list)
      if (s->decorationId == did) return s;
  return nullptr;
}

SkinList SkinDataMgr::GetSkinDataList(int32_t type) const {
  if (const SkinList* list = ListOf(type)) return *list;
  return {};
}

// Stays true for a list that has been cleared, since clearing keeps its key.
bool SkinDataMgr::IsContainsData(SkinTabelEnum type) const { return ListOf(static_cast<int32_t>(type)) != nullptr; }

// Empties the list but leaves its place in the lookup order. The next answer is then compared with
// an empty list, so any items in it report a change.
void SkinDataMgr::ClearCacheListBySkinTabelEnum(SkinTabelEnum type) {
  if (SkinList* list = ListOf(static_cast<int32_t>(type))) list->clear();
}

void SkinDataMgr::CacheExchangeData(const SkinExchangeDataHttpModel& model) {
  dataHttpModel = model;
  // ExchangeDataList dereferences this pointer, so an answer without goods must become an empty
  // list.
  if (!dataHttpModel.goodsList) dataHttpModel.goodsList = std::make_shared<SkinList>();
  MallPeriodInfo = model.mallPeriodInfo;
}

void SkinDataMgr::CacheExchangeData(const MallPeriodInfoHttpModel& info) { MallPeriodInfo = info; }

void SkinDataMgr::RefershSkinData(int64_t goodsid, int64_t itemid, const SkinDataPtr& data) {
  if (!data) return;
  // Both ids must match. The shown list gets the new pointer, while anyone holding the old entry
  // keeps the old data.
  for (auto& entry : ExchangeDataList())
    if (entry->itemId == itemid && entry->goodsId == goodsid) entry = data;
}

void SkinDataMgr::ResetRealExItemDataList() {
  // When both pointers name the same list there is nothing to restore.
  if (!RealtimeExchangeDataList || RealtimeExchangeDataList == dataHttpModel.goodsList) return;
  // Copies the list so that later replacements in the shown one leave the latest answer alone. The
  // entries themselves are still shared.
  dataHttpModel.goodsList = std::make_shared<SkinList>(*RealtimeExchangeDataList);
}

// ---- red dots ----

void SkinDataMgr::CacheSkinTabelRedDotData(const std::vector<SkinRedDotPtr>& results) {
  // Merges by category: categories missing from the answer keep their earlier state.
  for (const auto& r : results)
    if (r) mSkinRedDotDic[r->categoryId] = r;
}

SkinRedDotPtr SkinDataMgr::RedDotOf(int32_t categoryId) const {
  auto it = mSkinRedDotDic.find(categoryId);
  return it == mSkinRedDotDic.end() ? nullptr : it->second;
}

bool SkinDataMgr::GetSkinTabelRedDotStateByIndex(int32_t index) const {
  auto r = RedDotOf(index);
  return r && r->hasRedDot;
}

// Clears one category's dot, then the business card's dot once none of its sub-tabs is lit. If 6
// is the last lit sub-tab, passing 6 clears the card too and returns 2; with 4 still lit it
// returns 0. A missing card record also gives 0.
int32_t SkinDataMgr::ModifySkinTabelRedDotStateByIndex(int32_t type) {
  if (mSkinRedDotDic.empty()) return 0;
  if (auto r = RedDotOf(type)) r->hasRedDot = false;
  for (int32_t sub : kSubTabs)
    if (GetSkinTabelRedDotStateByIndex(sub)) return 0;
  auto card = RedDotOf(static_cast<int32_t>(SkinTabelEnum::ThemeBusinessCard));
  if (!card) return 0;
  card->hasRedDot = false;
  return 2;
}

int32_t SkinDataMgr::GetSubTabelRedDotCount() const {
  int32_t count = 0;
  for (int32_t sub : kSubTabs)
    if (GetSkinTabelRedDotStateByIndex(sub)) ++count;
  Debuger::Log("子页签红点个数:{0}", count);
  return count;
}

// Marks the item with this did as read and returns how many others in the list still have a dot,
// not the item count. With dots on 11, 12 and 13, passing 12 returns 2.
int32_t SkinDataMgr::GetSkinItemCountAndReadSkinRedDot(SkinTabelEnum type, int32_t did) {
  SkinList* list = ListOf(static_cast<int32_t>(type));
  if (!list) return 0;
  int32_t others = 0;
  for (const auto& s : *list) {
    if (s->decorationId == did)
      s->hasRedDot = false;
    else if (s->hasRedDot)
      ++others;
  }
  return others;
}

void SkinDataMgr::ReadAllSkinRedDotByType(SkinTabelEnum type) {
  Debuger::Log("ReadAllSkinRedDotByType type:{0}", SkinTabelName(type));
  if (type == SkinTabelEnum::ThemeBusinessCard) {
    // Sub-tabs are chosen by their category dot, so this must run before those dots are cleared or
    // their items stay unread. The category dots themselves are not changed here.
    for (int32_t sub : kSubTabs)
      if (GetSkinTabelRedDotStateByIndex(sub)) ReadAllSkinRedDotByType(static_cast<SkinTabelEnum>(sub));
    return;
  }
  if (SkinList* list = ListOf(static_cast<int32_t>(type)))
    for (const auto& s : *list) s->hasRedDot = false;
}

// ---- emoji bar ----

bool SkinDataMgr::CacheUseingEmojiData(const std::vector<UseingEmojiData>& list) {
  // Starts from eight default slots, so a slot the answer leaves out becomes empty rather than
  // keeping its old emoji. If two entries name one slot, the later one wins.
  std::vector<UseingEmojiData> slots(kEmojiSlots);
  for (const auto& e : list) {
    // Slots count from 0, so 7 is the last one accepted and 8 is skipped.
    if (e.equipSerNum < 0 || e.equipSerNum >= kEmojiSlots) {
      Debuger::Warn("emoji bar: slot {0} of emoji {1} is outside the bar; skipped", e.equipSerNum, e.GoodsId);
      continue;
    }
    slots[static_cast<size_t>(e.equipSerNum)] = e;
  }
  curUseEmojiSkinList_ = std::move(slots);
  Trelm::Chat::EmojiDefine::SetUsingEmojis(curUseEmojiSkinList_);
  return true;
}

// Gives the slot's position, or -1 when the emoji is in no slot or no slots have been stored yet.
int32_t SkinDataMgr::GetAlreadyUseEmojiDataIndex(int32_t emojiid) const {
  for (size_t i = 0; i < curUseEmojiSkinList_.size(); ++i)
    if (curUseEmojiSkinList_[i].GoodsId == emojiid) return static_cast<int32_t>(i);
  return -1;
}

// The pointer leads into the slot list and is no longer valid once a new list is stored.
const UseingEmojiData* SkinDataMgr::GetUseEmojiData(int32_t emojiid) const {
  const int32_t i = GetAlreadyUseEmojiDataIndex(emojiid);
  return i < 0 ? nullptr : &curUseEmojiSkinList_[static_cast<size_t>(i)];
}

void SkinDataMgr::CancelUseEmoji(int32_t emojiid) {
  const int32_t i = GetAlreadyUseEmojiDataIndex(emojiid);
  // Resets the slot in place instead of erasing it, because the position is the slot number and
  // the later emojis must not move up.
  if (i >= 0) curUseEmojiSkinList_[static_cast<size_t>(i)] = UseingEmojiData{};
  Trelm::Chat::EmojiDefine::SetUsingEmojis(curUseEmojiSkinList_);
}

// ---- tag positions ----

float SkinDataMgr::GetSkinTagAnimTimeBySkinid(int32_t id) const {
  auto it = skinTagAnimTimeDic.find(id);
  // An animated tag with no stored position starts from 0.
  return it == skinTagAnimTimeDic.end() ? 0.0f : it->second;
}

void SkinDataMgr::CacheSkinTagAnimTime(int32_t id, float time) { skinTagAnimTimeDic[id] = time; }

void SkinDataMgr::ClearSkinTagAnimTimeDic() { skinTagAnimTimeDic.clear(); }

// ---- business-card colours ----

void SkinConfigConter::Reload() { LoadConfig(); }

void SkinConfigConter::LoadConfig() {
  // Clearing first keeps a reload from doubling the rows. It also means that a failed load leaves
  // the list empty.
  skinCfgList.clear();
  // A skin module without the table leaves the list empty; lookups then answer empty rows.
  if (!Trelm::AssetFramework::AssetBundleManager::Instance().FindResourceItme(
          Trelm::AssetFramework::Crc32::GetCrc32(kConfigPath))) {
    Debuger::Log("GameUserInfoSkinCfg: the skin module holds no colour table");
    return;
  }
  auto asset = AssetsManager::Instance().LoadTextAsset(kConfigPath);
  if (!asset) return;
  const nlohmann::json rows = engine::ParseOutsideJson(asset->text(), "the business-card colour table");
  if (!rows.is_array()) {
    Debuger::Error("GameUserInfoSkinCfg: the table is not a JSON list; left empty");
    return;
  }
  for (const auto& r : rows)
    if (r.is_object()) skinCfgList.push_back(ReadSkinCfgData(r));
}

// Returns a copy, because a later reload clears the list and would leave references dangling. The
// list starts empty, so the first lookup logs the error, loads the table and searches again.
GameUserInfoSkinCfgData SkinConfigConter::GetSkinCfg(int32_t id) {
  if (id == 0) id = DefaultSkinDefine::DefaultThemeId;
  auto find = [id]() -> const GameUserInfoSkinCfgData* {
    for (const auto& r : skinCfgList)
      if (r.ID == id) return &r;
    return nullptr;
  };
  if (const auto* r = find()) return *r;
  Debuger::Error("GameUserInfoSkinCfgData Load fialed!");
  LoadConfig();
  if (const auto* r = find()) return *r;
  return {};
}

}  // namespace Game::Hall
