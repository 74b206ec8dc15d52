#pragma once
// The player's decorations as the service last listed them: item lists per skin-window tab
// (business-card lists under their sub-tab), the red dots per category, the exchange shop
// with its period, the eight quick-emoji slots and the play positions of animated tags.
// A data manager of the hall world; the logic controller writes it when answers arrive and
// the skin windows read it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/world.h"
#include "shop/skin/skin_types.h"

namespace Game::Hall {

class SkinDataMgr : public IDataBehaviour {
 public:
  // The quick-emoji bar's slots.
  static constexpr int32_t kEmojiSlots = 8;

  void OnCreate() override {}
  void OnDestroy() override;

  // Stores an item-list answer; true when the list shown must be redrawn.
  bool CacheSkinData(SkinDataHttpModel model);
  // type None: every cached list in first-cached order; else the list of that type. A miss is
  // logged and gives null.
  SkinDataPtr GetSkinDataByItemid(int32_t itemid, SkinTabelEnum type) const;
  SkinDataPtr GetSkinDataByDid(int32_t did) const;
  // The cached list of the type, or an empty list (not stored).
  SkinList GetSkinDataList(int32_t type) const;
  bool IsContainsData(SkinTabelEnum type) const;
  void ClearCacheListBySkinTabelEnum(SkinTabelEnum type);

  void CacheExchangeData(const SkinExchangeDataHttpModel& model);
  void CacheExchangeData(const MallPeriodInfoHttpModel& info);
  void RefershSkinData(int64_t goodsid, int64_t itemid, const SkinDataPtr& data);
  void ResetRealExItemDataList();

  // Red dots.
  void CacheSkinTabelRedDotData(const std::vector<SkinRedDotPtr>& results);
  int32_t ModifySkinTabelRedDotStateByIndex(int32_t type);
  bool GetSkinTabelRedDotStateByIndex(int32_t index) const;
  int32_t GetSubTabelRedDotCount() const;
  int32_t GetSkinItemCountAndReadSkinRedDot(SkinTabelEnum type, int32_t did);
  void ReadAllSkinRedDotByType(SkinTabelEnum type);
  SkinRedDotPtr RedDotOf(int32_t categoryId) const;

  // The emoji bar.
  bool CacheUseingEmojiData(const std::vector<UseingEmojiData>& list);
  int32_t GetAlreadyUseEmojiDataIndex(int32_t emojiid) const;
  const UseingEmojiData* GetUseEmojiData(int32_t emojiid) const;
  void CancelUseEmoji(int32_t emojiid);

  // Play positions of animated tags.
  float GetSkinTagAnimTimeBySkinid(int32_t id) const;
  void CacheSkinTagAnimTime(int32_t id, float time);
  void ClearSkinTagAnimTimeDic();

  const std::vector<UseingEmojiData>& CurUseEmojiSkinList() const { return curUseEmojiSkinList_; }
  void SetCurUseEmojiSkinList(std::vector<UseingEmojiData> list) { curUseEmojiSkinList_ = std::move(list); }
  int32_t SkinRedDotCount = 0;
  int32_t msgTabelIndex = 0;
  int32_t msgSubTabelIndex = 0;
  MallPeriodInfoHttpModel MallPeriodInfo;
  // The exchange-shop list shown (dataHttpModel.goodsList).
  SkinList& ExchangeDataList() { return *dataHttpModel.goodsList; }
  void SetExchangeDataList(SkinList list) { dataHttpModel.goodsList = std::make_shared<SkinList>(std::move(list)); }
  SkinExchangeDataHttpModel dataHttpModel;
  // The exchange-shop list of the latest answer.
  std::shared_ptr<SkinList> RealtimeExchangeDataList;

  // The tab keys in the order their lists were first cached.
  std::vector<int32_t> CachedKeys() const;

 private:
  SkinList* ListOf(int32_t key);
  const SkinList* ListOf(int32_t key) const;

  // Insertion order kept: lookups over every list go in first-cached order.
  std::vector<std::pair<int32_t, SkinList>> mSkinDataDic;
  std::map<int32_t, SkinRedDotPtr> mSkinRedDotDic;
  std::vector<UseingEmojiData> curUseEmojiSkinList_;
  std::map<int32_t, float> skinTagAnimTimeDic;
};

// The colours of the player card per business-card theme, read from the skin module.
class SkinConfigConter {
 public:
  static constexpr const char* kConfigPath = "Assets/GameData/GameHall/SkinSystem/Config/GameUserInfoSkinCfg.txt";
  static void Reload();
  static void LoadConfig();
  // id 0 stands for the default theme. A miss reloads once; a second miss gives an empty row.
  static GameUserInfoSkinCfgData GetSkinCfg(int32_t id);
  static inline std::vector<GameUserInfoSkinCfgData> skinCfgList;
};

}  // namespace Game::Hall
