/*
 * Carries out the skin shop's purchases and turns the service's answers into cached state and UI
 * events. A purchase or exchange sets a busy flag, goes out through SkinMsgMgr, and its answer
 * clears the flag again. Answers with lists, red dots or worn items are written to SkinDataMgr
 * before the event is raised, because listeners read their state from there. ForceRefersh is
 * shared by several of these paths and makes the next list answer redraw even when nothing
 * changed. OnCreate finds the managers and fills the global hooks, and OnDestroy takes those hooks
 * back.
 */
#include "shop/skin/skin_logic_ctrl.h"

#include <algorithm>

#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_update_context.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/type_manager.h"
#include "core/util/missing_service.h"
#include "core/util/time_helper.h"
#include "engine/outside_text.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

namespace {

void Raise(UIEventEnum id, std::any arg = {}) { UIEventControl::Dispatch(id, arg); }

void RefreshHallSkinDot() { RedDotManager::Instance().RefreshRedDot(RedDotType::HallSkin); }

void AskCurrency() {
  if (auto* user = World::GetExitsMsg<UserMsgMgr>())
    user->SendRefershFlushCurrency();
  else
    Debuger::Warn("no user messages; the currency refresh is not sent");
}

}  // namespace

void SkinLogicCtrl::OnCreate() {
  mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  mSkinMsg = World::GetExitsMsg<SkinMsgMgr>();
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  // The hooks are global and can be called when this controller no longer exists. Each one tests
  // the token before it touches any member through this.
  auto life = LifeToken();
  HallHooks::refreshSkinsAndRedDot = [this, life] {
    if (life.expired()) return;
    ForceRefersh = true;
    if (mSkinMsg) mSkinMsg->SendGetSkinTabelRedDotRequest(0, false);
  };
  HallHooks::refershSkinList = [this, life] {
    if (!life.expired()) RefershSkinList();
  };
  RedDotData::mallPeriodId = [this, life]() -> std::optional<int32_t> {
    // No controller or data manager gives an empty result, which stays distinct from a period
    // whose id is 0.
    if (life.expired() || !mSkinDataMgr) return std::nullopt;
    return mSkinDataMgr->MallPeriodInfo.id;
  };
  RedDotData::skinRedDotCount = [this, life]() -> int32_t {
    if (life.expired() || !mSkinDataMgr) return 0;
    return mSkinDataMgr->SkinRedDotCount;
  };
}

void SkinLogicCtrl::OnDestroy() {
  HallHooks::refreshSkinsAndRedDot =
      core::MissingAction<>("SkinLogicCtrl::ForceRefersh and SkinMsgMgr::SendGetSkinTabelRedDotRequest");
  HallHooks::refershSkinList = core::MissingAction<>("SkinLogicCtrl::RefershSkinList");
  RedDotData::mallPeriodId = nullptr;
  RedDotData::skinRedDotCount = nullptr;
}

// ---- purchases ----

void SkinLogicCtrl::BuySkin(const SkinData& skindata, int32_t buyType) {
  // One purchase at a time: the flag stays up until OnBuySkinResult or OnBuySkinRefused takes it
  // down, so each way a request can end has to reach one of them.
  if (buySkining_) {
    Debuger::Log("decoration {0}: a purchase is already on its way; this one is dropped", skindata.decorationId);
    return;
  }
  // The currency must be among the skin's own prices. With prices in goods ids 1 and 2, a buyType
  // of 3 is logged and nothing is sent.
  const bool listed = std::any_of(skindata.decorationSpentJsonConfig.begin(), skindata.decorationSpentJsonConfig.end(),
                                  [buyType](const BuyData& b) { return b.GoodsId == buyType; });
  if (!listed) {
    Debuger::Error("decoration {0}: currency {1} is not one of its prices; nothing bought", skindata.decorationId, buyType);
    return;
  }
  if (!mSkinMsg) return;
  // The list that comes after the purchase has to be redrawn even if the data manager finds it
  // unchanged.
  ForceRefersh = true;
  buySkining_ = true;
  mSkinMsg->SendBuySkinRequest(skindata.decorationId, buyType);
}

void SkinLogicCtrl::OnBuySkinResult(bool isSuccess) {
  // Cleared before the event goes out, so a listener that starts another purchase from its handler
  // is not turned away.
  buySkining_ = false;
  Raise(UIEventEnum::BuySkinSuccess, isSuccess);
  if (isSuccess) AskCurrency();
}

// Ends the wait without raising an event or refreshing the currency, so the user can try again.
void SkinLogicCtrl::OnBuySkinRefused() { buySkining_ = false; }

void SkinLogicCtrl::BuyExShopItem(int32_t goodsId, int32_t itemid) {
  if (buyExShopIteming_) {
    Debuger::Log("goodsid:{0}  itemid:{1} 兑换物品兑换中，请勿重复兑换！", goodsId, itemid);
    return;
  }
  // Checked before the busy flag is set; otherwise a missing manager would leave the flag up with
  // no answer on its way to clear it.
  if (!mSkinMsg || !mSkinDataMgr) return;
  buyExShopIteming_ = true;
  // Remembered for BuyExShopItemResult, which reads this entry again when the answer was lost.
  exchangeAsked_ = {goodsId, itemid};
  mSkinMsg->SendBuyExchangeItemRequest(goodsId, mSkinDataMgr->MallPeriodInfo.id, itemid);
}

void SkinLogicCtrl::BuyExShopItemResult(bool isSuccess, int32_t errorCode, const SkinExItemBuyHttpModel& itemInfo) {
  buyExShopIteming_ = false;
  exchangeAnswered_ = itemInfo;
  if (mSkinMsg) {
    // After a lost answer the service may have carried the exchange out: the asked entry is
    // read again in place.
    if (errorCode != 404)
      mSkinMsg->SendGetExchangeItemListRequest(itemInfo, false);
    else
      mSkinMsg->SendGetExchangeItemListRequest(exchangeAsked_, false);
  }
  // A failure with error code 0 raises no event. So success reports true, a failure with 404
  // reports false, and a failure with 0 only refreshes the entry.
  if (isSuccess)
    Raise(UIEventEnum::BuyExItemSuccess, true);
  else if (errorCode != 0)
    Raise(UIEventEnum::BuyExItemSuccess, false);
}

// ---- lists and red dots ----

void SkinLogicCtrl::OnGetRedDotResult(bool isSuccess, const SkinRedDotHttpModel& model) {
  if (!isSuccess || !mSkinDataMgr) return;
  const auto& r = model.redDotResults;
  // A single row for category 0 is the total behind the hall's own dot and is not part of the
  // tabs' data. Any other answer, an empty one included, goes to the tab cache and makes the tabs
  // read their dots again.
  if (r.size() == 1 && r[0]->categoryId == 0) {
    mSkinDataMgr->SkinRedDotCount = r[0]->redDotItemCount;
    RefreshHallSkinDot();
    return;
  }
  mSkinDataMgr->CacheSkinTabelRedDotData(r);
  Raise(UIEventEnum::SkinTabelRedDot);
}

void SkinLogicCtrl::CacheSkinData(SkinDataHttpModel model, bool isMoveToIndex0) {
  if (!mSkinDataMgr) return;
  const bool changed = mSkinDataMgr->CacheSkinData(std::move(model));
  Debuger::Log("CacheSkinData changed:{0}", changed);
  // An unchanged list normally causes no redraw, which leaves the cells as they are. ForceRefersh
  // overrides that for one answer and is lowered before the event, so a listener can raise it
  // again.
  if (changed || ForceRefersh) {
    ForceRefersh = false;
    Raise(UIEventEnum::RefershSkinItemList, isMoveToIndex0);
  }
}

void SkinLogicCtrl::OnUseSkinResult(bool isSuccess, int32_t decorationId) {
  if (!isSuccess || !mSkinDataMgr) return;
  SkinDataPtr skin = mSkinDataMgr->GetSkinDataByDid(decorationId);
  if (!skin) {
    Debuger::Error("SkinData Is Null Plase Check !");
    return;
  }
  auto row = ConfigConter::GetGlobalItemData(skin->goodsId);
  if (!row || row->id == 0) {
    Debuger::Error("decoration {0}: item {1} is not in the item table; the worn item is left", decorationId, skin->goodsId);
    return;
  }
  // Emojis take another path: no other one is taken off and no profile field is set. The window is
  // told by its own event, and the next list answer is forced to redraw.
  if (row->type == ItemType::QuickEmoji) {
    ForceRefersh = true;
    Raise(UIEventEnum::UseEmojiSuccess, skin->goodsId);
    return;
  }
  // Business cards are listed per subType, so a theme and a pendant can be worn together; other
  // items are listed by type. The search below thus takes off only the item that the new one
  // replaces.
  const int32_t listKey =
      row->type == ItemType::BusinessCard ? static_cast<int32_t>(row->subType) : static_cast<int32_t>(row->type);
  for (const auto& s : mSkinDataMgr->GetSkinDataList(listKey))
    if (s->equipped) {
      s->equipped = false;
      break;
    }
  // Set after the loop, so that putting on the skin already worn, which the loop has just cleared,
  // still ends with it equipped.
  skin->equipped = true;
  if (UserDataMgr* user = mUserData ? mUserData : HallWorld::UserData) {
    switch (row->type) {
      case ItemType::HeadFrame: user->SetFrameid(skin->goodsId); break;
      // A dynamic head is stored in the face address field as its goods id in text form.
      case ItemType::DynamicHead: user->SetFaceUrl(std::to_string(skin->goodsId)); break;
      case ItemType::BusinessCard:
        switch (row->subType) {
          case ItemSubType::BusinessCardTheme: user->SetThemeID(skin->goodsId); break;
          case ItemSubType::BusinessCardPendant: user->SetPendantID(skin->goodsId); break;
          case ItemSubType::StickerLeft: user->SetStickerLeftID(skin->goodsId); break;
          case ItemSubType::StickerRight: user->SetStickerRightID(skin->goodsId); break;
          default: break;
        }
        break;
      case ItemType::Bubble: user->SetBubbleID(skin->goodsId); break;
      default: break;
    }
  }
  if (row->type == ItemType::HeadFrame || row->type == ItemType::DynamicHead) AskCurrency();
  Raise(UIEventEnum::RefershSkinItemList, false);
}

void SkinLogicCtrl::OnCancelSkinResult(bool isSuccess, int32_t decorationid) {
  if (!isSuccess || !mSkinDataMgr) return;
  SkinDataPtr skin = mSkinDataMgr->GetSkinDataByDid(decorationid);
  if (!skin) return;
  const int32_t goodsId = skin->goodsId;
  mSkinDataMgr->CancelUseEmoji(goodsId);
  // The cached quick-emoji list keeps its own equipped flags, so they are cleared here as well as
  // in the data manager's record of emojis in use. Both are done before the two events let the
  // windows redraw.
  for (const auto& s : mSkinDataMgr->GetSkinDataList(static_cast<int32_t>(SkinTabelEnum::QuickEmoji)))
    if (s->goodsId == goodsId) s->equipped = false;
  Raise(UIEventEnum::RefershUseingEmojiList, false);
  Raise(UIEventEnum::CancelUseEmoji, goodsId);
}

void SkinLogicCtrl::OnGetUsingEmojiResult(bool isSuccess, const std::string& json, bool isSelect) {
  if (!isSuccess || !mSkinDataMgr) return;
  const nlohmann::json list = engine::ParseOutsideJson(json, "the equipped emoji list");
  // Anything but a list is dropped here, before the cache is touched, so a bad answer leaves the
  // earlier emojis in place.
  if (!list.is_array()) {
    Debuger::Error("equipped emoji list: not a JSON list; dropped");
    return;
  }
  mSkinDataMgr->CacheUseingEmojiData(ReadUseingEmojiList(list));
  Raise(UIEventEnum::RefershUseingEmojiList, isSelect);
}

// ---- exchange shop ----

void SkinLogicCtrl::CacheExchangeData(const SkinExchangeDataHttpModel& model,
                                      const std::optional<SkinExItemBuyHttpModel>& refershCache, bool isMoveToIndex0) {
  if (!mSkinDataMgr) return;
  // The tier picks the picture for an amount, and the limits belong to the lower tier: 100
  // diamonds give 1, 101 give 2, 501 give 3 and 1001 give 4. For gold, 10000000 is still 1 and
  // 10000001 is 2. SkinItem adds the number to the sprite name, so it must be set before the
  // event.
  for (const auto& e : *model.goodsList) {
    e->isExItem = true;
    if (e->goodsType == ExchangeItemType::Diamond)
      e->diamondIconIndex = e->goodsCount < 101 ? 1 : e->goodsCount < 501 ? 2 : e->goodsCount < 1001 ? 3 : 4;
    else if (e->goodsType == ExchangeItemType::Gold)
      e->goldIconIndex = e->goodsCount < 10000001 ? 1 : e->goodsCount < 50000001 ? 2 : e->goodsCount < 100000001 ? 3 : 4;
  }
  // After an exchange the answer covers only what was asked for, so its entries replace the cached
  // ones with the same goods id and item id. Storing it as a full list would drop the others.
  if (refershCache) {
    for (const auto& e : *model.goodsList) mSkinDataMgr->RefershSkinData(e->goodsId, e->itemId, e);
  } else {
    mSkinDataMgr->CacheExchangeData(model);
  }
  mSkinDataMgr->RealtimeExchangeDataList = model.goodsList;
  Raise(UIEventEnum::ExchangeItemList, isMoveToIndex0);
}

void SkinLogicCtrl::CacheMallPeriodInfo(const MallPeriodInfoHttpModel& info) {
  if (!mSkinDataMgr) return;
  mSkinDataMgr->CacheExchangeData(info);
  RefreshHallSkinDot();
  Raise(UIEventEnum::ExchangePeriodInfo);
}

// Returns 2 when no period is known, 1 while it runs and 0 when it has just ended. The call that
// finds the end sets expireTime to 0 and asks for the next period, so later calls return 2 and the
// request is not repeated on each check.
int32_t SkinLogicCtrl::GetExShopIsExpire() {
  if (!mSkinDataMgr) return 2;
  auto& period = mSkinDataMgr->MallPeriodInfo;
  if (period.expireTime < 1) return 2;
  const int64_t remaining = TimeHelper::GetLeftTime(period.expireTime);
  Debuger::Log("exchange shop: {0} ms left", remaining);
  if (remaining >= 0) return 1;
  period.expireTime = 0;
  period.opened = false;
  if (mSkinMsg) mSkinMsg->SendExchangeShopPeriodInfoRequest();
  Debuger::Log("兑换商城已到期，自动关闭兑换商城");
  return 0;
}

std::string SkinLogicCtrl::GetExShopStartTime() const {
  return mSkinDataMgr ? TimeHelper::FormatTimestamp(mSkinDataMgr->MallPeriodInfo.effectiveTime, false, "dd/MM HH:mm") : "";
}

std::string SkinLogicCtrl::GetExShopExpireTime() const {
  return mSkinDataMgr ? TimeHelper::FormatTimestamp(mSkinDataMgr->MallPeriodInfo.expireTime, false, "dd/MM HH:mm") : "";
}

// Only the built-in default skins have a picture here. Null for any other id tells
// SkinItem::SetData to load the item in the ordinary way.
std::shared_ptr<engine::Sprite> SkinLogicCtrl::GetDefaultItemIcon(int32_t id) const {
  switch (id) {
    case DefaultSkinDefine::DefaultHeadFrameId:
      return AssetsManager::Instance().LoadAtlasSprite("Assets/GameData/GameHall/Texture/Common/Common", "img_home_headframe");
    case DefaultSkinDefine::DefaultThemeId:
      return AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/ItemIcon/" + std::to_string(id));
    case DefaultSkinDefine::DefaultBubbleId:
      return AssetsManager::Instance().LoadAtlasSprite("Assets/GameData/GameHall/Texture/SkinShop/SkinShop", "2801");
    default: return nullptr;
  }
}

// ---- refresh after rewards ----

void SkinLogicCtrl::RefershSkinList() {
  // The delayed step outlives the world: without this controller it does nothing.
  auto life = LifeToken();
  TimerManager::DelayCall(kRefreshDelay, TimerBase::Callback([this, life](int32_t) {
    if (!life.expired()) RunRefresh();
  }));
}

void SkinLogicCtrl::RunRefresh() {
  if (!mSkinMsg || !mSkinDataMgr) return;
  mSkinMsg->SendGetSkinTabelRedDotRequest(0, false);
  // The lists are fetched ahead only while the skin window does not exist: the exchange list
  // during an open period, otherwise the head frames. With the window present only the red dots
  // are refreshed, so the list on screen is not replaced.
  if (!Trelm::UIFramwork::UIManager::Instance().GetWindw(kSkinWindowName)) {
    if (mSkinDataMgr->MallPeriodInfo.opened)
      mSkinMsg->SendGetExchangeItemListRequest(std::nullopt, false);
    else
      mSkinMsg->SendGetSKinItemlistRequest(SkinTabelEnum::HeadFrame, ItemSubType::None, true);
  }
  mSkinMsg->SendGetSkinTabelRedDotRequest(0, true);
  mSkinMsg->SendGetSkinTabelRedDotRequest(3, true);
}

void LinkSkinWorld() {}

}  // namespace Game::Hall

KORVEL_WORLD_CLASSES(Game::Hall::HallWorld, Game::Hall::SkinDataMgr, Game::Hall::SkinMsgMgr, Game::Hall::SkinLogicCtrl);
