// The skin window's small parts: grid cells (and their shared base with the quick-emoji cells),
// rows, category tabs, business-card sub-tabs and price choices.
#include <map>

#include "account/user_data_mgr.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "hall/hall_msg_mgr.h"
#include "shop/skin/buy_window.h"
#include "shop/skin/emoji_skin_window.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_view_parts.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_msg_mgr.h"
#include "shop/skin/skin_window.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;
using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

using SkinView::Id;
using SkinView::Show;
using SkinView::ShowC;
using SkinView::Showing;

namespace {

constexpr int32_t kShopTypePageExposure = 10010;
constexpr int32_t kShopItemClick = 10011;
constexpr int32_t kExShopItemClick = 10137;

// Does nothing without a window, since the window is what sends the event. The single value goes
// out as text under the given key, so item 2801 becomes the pair itemID and "2801".
void Report(SkinWindow* window, int32_t id, const char* key, int32_t value) {
  if (!window) return;
  std::map<std::string, std::string> extra{{key, std::to_string(value)}};
  window->ReportEvent(static_cast<ReportEventID>(id), ReportEventType::EXPOSURE, &extra);
}
// Only Indonesian has its own name column here; any other current language falls back to the
// English name.
std::string ItemName(const GlobalItemData& item) {
  return Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia
             ? item.indonesiaName
             : item.englishName;
}
bool IsSubType(int32_t t) { return t >= 4 && t <= 7; }

}  // namespace

// ---- SkinItemBase ----

void SkinItemBase::Bind() {
  // SetData calls Bind on each reuse of a cell, so the flag keeps the lookups to the first call.
  if (bound_) return;
  bound_ = true;
  skinRootTrans = BoundTransform("skinRootTrans");
  loadingObj = BoundObject("loadingObj");
  redDotObj = BoundObject("redDotObj");
  nameText = Bound<Trelm::UGUIPro::TextPro>("nameText");
  emojiIcon = Bound<engine::Image>("emojiIcon");
  skinTagRoot = BoundTransform("skinTagRoot");
  // Item names come from outside tables: never markup.
  if (auto* t = nameText.Get()) t->SetSupportRichText(false);
}

// Fills only the pointers that are still null, so it is cheap to call again, and a manager that
// did not exist at the first bind is picked up by a later call.
void SkinItemBase::LookUpManagers() {
  if (!mSkinDataMgr) mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  if (!mSkinMsgMgr) mSkinMsgMgr = World::GetExitsMsg<SkinMsgMgr>();
  if (!mSkinLogic) mSkinLogic = World::GetExitsLogicCtrl<SkinLogicCtrl>();
}

// A missing row, or no bound skin, leaves a blank record instead of the previous item's data.
// Callers test itemData.id against 0 to tell whether a row was found.
void SkinItemBase::ReadItemData() {
  auto row = mSkinData ? ConfigConter::FindGlobalItemData(mSkinData->goodsId) : nullptr;
  itemData = row ? *row : GlobalItemData{};
}

void SkinItemBase::SetData(const SkinDataPtr& data) {
  Bind();
  LookUpManagers();
  // The animation time is filed under the goods id still held in mSkinData, so it has to be saved
  // before the next line puts the new skin there.
  StoreTagTime();
  mSkinData = data;
  Show(loadingObj, false);
  ReadItemData();
  engine::Image* img = emojiIcon.Get();
  std::shared_ptr<engine::Sprite> sprite;
  if (itemData.id != 0 && img)
    sprite = AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/QuickEmoji/" + Id(itemData.id) +
                                                  "/" + Id(itemData.id));
  if (sprite) {
    img->SetSprite(sprite);
    img->gameObject()->SetActive(true);
  } else {
    // Without a row or a picture the cell shows its loading mark and waits; DownLoadBundleFinish
    // runs SetData again once the bundle named after the goods id has arrived.
    AddDownLoadLinstenr();
  }
  ShowSkinTag();
}

void SkinItemBase::AddDownLoadLinstenr() {
  Show(loadingObj, true);
  ListenForDownloads();
}

void SkinItemBase::ListenForDownloads() {
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h(this, &SkinItemBase::DownLoadBundleFinish);
  // Removing an equal delegate before adding it keeps one subscription however often the cell is
  // rebound or its picture fails to load. listening_ then tells Release that there is something to
  // take off.
  ev.Remove(h);
  ev.Add(h);
  listening_ = true;
}

// Two bundles matter to a cell. The one named after its goods id rebuilds the whole cell, while
// the shared tag bundle only adds the tag, and only if none is up yet and the skin has a tag type.
void SkinItemBase::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  if (!bundle || !mSkinData) return;
  if (bundle->m_FileNameWithoutExt == Id(mSkinData->goodsId)) {
    SetData(mSkinData);
    return;
  }
  if (bundle->m_FileNameWithoutExt == kTagBundle && !tagObj_.Get() && mSkinData->tagType != 0) ShowSkinTag();
}

// Both times must be set before a discount can count as ended; with either at 0 the answer is
// false. Once both are set, a left time of exactly 0 already counts as ended. Needs mSkinData,
// which ShowSkinTag checks first.
bool SkinItemBase::DiscountEnded() const {
  return mSkinData->decorationSpentDiscountEffectiveTime != 0 && mSkinData->decorationSpentDiscountExpireTime != 0 &&
         TimeHelper::GetLeftTime(mSkinData->decorationSpentDiscountExpireTime, false) <= 0;
}

// Reads track 0 of the skeleton on the tag's first child. Any missing link in that chain gives -1,
// which StoreTagTime takes as nothing to save, while 0 is a real position at the start.
float SkinItemBase::TagTrackTime() const {
  engine::GameObject* tag = tagObj_.Get();
  if (!tag || tag->transform()->childCount() == 0) return -1;
  auto* sk = tag->transform()->GetChild(0)->gameObject()->GetComponent<engine::SkeletonGraphic>();
  engine::AnimationState* state = sk ? sk->animationState() : nullptr;
  auto entry = state ? state->GetCurrent(0) : nullptr;
  return entry ? entry->trackTime : -1;
}

void SkinItemBase::ShowSkinTag() {
  // The old tag goes back before any of the early returns below, so a reused cell cannot keep the
  // tag of the skin it showed before.
  if (engine::GameObject* old = tagObj_.Get()) AssetsManager::Instance().ReleaseObj(old, false, -1, true);
  tagObj_ = nullptr;
  // Owned skins carry no tag. For the others, an ended discount hides the tag unless its type is
  // 3, which stays whatever the discount times say.
  if (!mSkinData || mSkinData->possessed) return;
  if (mSkinData->tagType != 3 && DiscountEnded()) return;
  const int32_t type = mSkinData->tagType;
  if (type == 0) return;
  // Folder and file share the type number, so type 2 loads "2/2" under the tag root. Type -1 has
  // no folder of its own name and uses "99/99".
  const std::string path = type == -1 ? std::string(kTagRoot) + "99/99" : kTagRoot + Id(type) + "/" + Id(type);
  engine::GameObject* tag = AssetsManager::Instance().InstansObj(path, skinTagRoot.Get(), true, true, true);
  if (!tag) {
    Debuger::Warn("SkinItemBase: no tag template {0} for skin {1}", path, mSkinData->goodsId);
    // The tags come with their own bundle: hear it arrive even when the picture is there.
    ListenForDownloads();
    return;
  }
  tagObj_ = tag;
  if (type == -1) {
    if (engine::Transform* t = tag->transform()->Find("DiscountText"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
        // The rate is the service's text: shown as it stands, never as markup.
        text->SetSupportRichText(false);
        text->SetText(mSkinData->decorationSpentDiscountRate + "% \r\n off");
      }
  }
  // Type 2 is the animated tag whose position StoreTagTime keeps. Setting the track to the stored
  // time lets the loop carry on where it stood instead of starting over each time the cell is
  // rebuilt.
  if (type == 2) {
    if (tag->transform()->childCount() == 0) return;
    auto* sk = tag->transform()->GetChild(0)->gameObject()->GetComponent<engine::SkeletonGraphic>();
    engine::AnimationState* state = sk ? sk->animationState() : nullptr;
    auto entry = state ? state->GetCurrent(0) : nullptr;
    if (!entry || !mSkinDataMgr) return;
    const float stored = mSkinDataMgr->GetSkinTagAnimTimeBySkinid(mSkinData->goodsId);
    entry->trackTime = stored;
    Debuger::ColorLog(LogColor::Cyan, "SkinItemBase Release...mSkinData.lastTagAnimTime:{0} Skinid:{1}    trackEntry.TrackTime:{2}",
                      stored, mSkinData->goodsId, entry->trackTime);
  }
}

// Must run while both the old mSkinData and the old tag object are in place: the first gives the
// key, the second the time. Callers therefore put it ahead of any rebinding or release.
void SkinItemBase::StoreTagTime() {
  if (!mSkinData || mSkinData->tagType != 2 || !mSkinDataMgr) return;
  const float time = TagTrackTime();
  if (time < 0) return;
  mSkinDataMgr->CacheSkinTagAnimTime(mSkinData->goodsId, time);
  Debuger::Log("SkinItemBase Release...mSkinData.lastTagAnimTime:{0} Skinid:{1}", time, mSkinData->goodsId);
}

void SkinItemBase::Release() {
  // Comes first because the time is read from the tag object that is handed back two lines further
  // down.
  StoreTagTime();
  if (engine::GameObject* o = skinObj_.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  if (engine::GameObject* o = tagObj_.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  skinObj_ = nullptr;
  tagObj_ = nullptr;
  // Takes the download handler off so that a bundle finishing later does not call into a released
  // cell. A later SetData subscribes again if it needs to.
  if (listening_)
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
        engine::Delegate<void(DownLoadAssetBundle*)>(this, &SkinItemBase::DownLoadBundleFinish));
  listening_ = false;
}

void SkinItemBase::HandlerSkinItemRedDot() {
  if (!Showing(redDotObj) || !mSkinData) return;
  // The dot is hidden before any answer arrives. As the check above needs a visible dot, a second
  // click on the same cell sends nothing more.
  Show(redDotObj, false);
  LookUpManagers();
  if (!mSkinDataMgr || !mSkinMsgMgr || !mSkinWindow) return;
  SkinMsgMgr* msg = mSkinMsgMgr;
  SkinDataMgr* data = mSkinDataMgr;
  const int32_t did = mSkinData->decorationId;
  // Business cards have dots on three levels, cleared from the bottom up: the item, then its
  // sub-tab when count is 0, then the whole tab when no sub-tab has a dot left. Each step waits
  // for the answer to the one before it, and the last one fetches the state of category 3 again.
  if (mSkinWindow->lastSelectTab && mSkinWindow->lastSelectTab->mType == SkinTabelEnum::ThemeBusinessCard) {
    SkinSubTabelItem* sub = mSkinWindow->lastSelectSubTab;
    if (!sub) {
      Debuger::Error("mSkinWindow.lastSelectSubTab is Null, ReadSkinRedDot fialed ! itemid:{0}", mSkinData->goodsId);
      return;
    }
    const int32_t count = data->GetSkinItemCountAndReadSkinRedDot(static_cast<SkinTabelEnum>(tabelType), did);
    Debuger::ColorLog(LogColor::Cyan, "皮肤红点个数：{0}", count);
    const int32_t subType = static_cast<int32_t>(sub->mType);
    // The answer may come after the sub-tab or the world is gone. So the callback holds the
    // sub-tab weakly and looks the managers up again, instead of using the msg and data pointers
    // from this call.
    engine::Weak<SkinSubTabelItem> weakSub(sub);
    msg->SendReadSkinRedDotRequest(tabelType, subType, did, [count, subType, weakSub](int32_t, int32_t, int32_t) {
      if (count != 0) return;
      SkinMsgMgr* m = World::GetExitsMsg<SkinMsgMgr>();
      if (!m) return;
      if (SkinSubTabelItem* s = weakSub.Get()) Show(s->redDotObj, false);
      m->SendReadSkinRedDotRequest(3, subType, -1, [](int32_t, int32_t, int32_t) {
        SkinDataMgr* d = World::GetExitsDataCtrl<SkinDataMgr>();
        SkinMsgMgr* m2 = World::GetExitsMsg<SkinMsgMgr>();
        if (!d || !m2 || d->GetSubTabelRedDotCount() != 0) return;
        m2->SendReadSkinRedDotRequest(3, -1, -1, [](int32_t, int32_t, int32_t) {
          if (SkinMsgMgr* m3 = World::GetExitsMsg<SkinMsgMgr>()) m3->SendGetSkinTabelRedDotRequest(3, true);
        });
      });
    });
    return;
  }
  // Other tabs have no middle level: once the item is marked read and count was 0, only the dot
  // state of this category is asked for again. With count at 3, for example, the tab keeps its dot
  // and nothing follows.
  const int32_t count = data->GetSkinItemCountAndReadSkinRedDot(static_cast<SkinTabelEnum>(tabelType), did);
  Debuger::ColorLog(LogColor::Cyan, "皮肤红点个数：{0}", count);
  const int32_t type = tabelType;
  msg->SendReadSkinRedDotRequest(tabelType, -1, did, [count, type](int32_t, int32_t, int32_t) {
    if (count != 0) return;
    if (SkinMsgMgr* m = World::GetExitsMsg<SkinMsgMgr>()) m->SendGetSkinTabelRedDotRequest(type, false);
  });
}

// ---- SkinItem ----

void SkinItem::Bind() {
  // bound_ is shared with the base and set by SkinItemBase::Bind, so it must be tested before that
  // call. Tested afterwards, it would already be true and the cell's own parts would stay unbound.
  if (bound_) return;
  SkinItemBase::Bind();
  selectObj = BoundObject("selectObj");
  lockObj = BoundObject("lockObj");
  useTagObj = BoundObject("useTagObj");
  selloutObj = BoundObject("selloutObj");
  timeLimitObj = BoundObject("timeLimitObj");
  cobaObj = BoundObject("cobaObj");
  icon = Bound<engine::Image>("icon");
  qualityTitle = Bound<engine::Image>("qualityTitle");
  qualityImage = Bound<engine::Image>("qualityImage");
  timeLimitText = Bound<Trelm::UGUIPro::TextPro>("timeLimitText");
  button = Bound<engine::Button>("button");
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    // The button's listener keeps only a weak reference, so a click does nothing once the cell is
    // gone.
    engine::Weak<SkinItem> self(this);
    b->onClick.AddListener([self] {
      if (SkinItem* item = self.Get()) item->OnButtonClick(false);
    });
  }
}

void SkinItem::Subscribe() {
  if (!mSkinWindow) return;
  engine::Delegate<void()> release(this, &SkinItem::Release);
  engine::Delegate<void(int32_t, int32_t, bool)> select(this, &SkinItem::ShowSelect);
  // Cells are bound again while scrolling without a release in between. Taking the delegates off
  // first keeps one of each, so a window event does not reach the same cell twice.
  mSkinWindow->OnReleaseItems.Remove(release);
  mSkinWindow->OnSelectItem.Remove(select);
  mSkinWindow->OnReleaseItems.Add(release);
  mSkinWindow->OnSelectItem.Add(select);
  subscribed_ = true;
}

void SkinItem::Unsubscribe() {
  if (!mSkinWindow || !subscribed_) return;
  mSkinWindow->OnReleaseItems.Remove(engine::Delegate<void()>(this, &SkinItem::Release));
  mSkinWindow->OnSelectItem.Remove(engine::Delegate<void(int32_t, int32_t, bool)>(this, &SkinItem::ShowSelect));
  subscribed_ = false;
}

bool SkinItem::IsSelected() const { return Showing(selectObj); }

void SkinItem::SetData(const SkinDataPtr& data, SkinWindow* window) {
  Bind();
  // A null skin or window leaves the cell exactly as it was, including its earlier data and
  // subscriptions.
  if (!data || !window) return;
  // Unsubscribe works on mSkinWindow, so the handlers must leave the old window before the pointer
  // is changed.
  if (mSkinWindow && mSkinWindow != window) Unsubscribe();
  // A row bound again while scrolling is not released first: keep the looping tag's time.
  StoreTagTime();
  mSkinWindow = window;
  mSkinData = data;
  // Kept with the cell because HandlerSkinItemRedDot later sends it as the category of the item
  // that was read.
  tabelType = static_cast<int32_t>(window->lastSkinType);
  const SkinData& s = *data;
  Show(loadingObj, false);
  Show(useTagObj, s.equipped && !s.isExItem);
  Show(selectObj, false);
  Show(timeLimitObj, false);
  Show(cobaObj, false);
  Show(redDotObj, s.hasRedDot);
  Subscribe();
  // Hidden until SetIcon finds a picture, so a reused cell does not show the previous item's image
  // while its own is loading or missing.
  if (engine::Image* i = icon.Get()) i->gameObject()->SetActive(false);
  if (engine::GameObject* o = skinObj_.Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
  skinObj_ = nullptr;
  LookUpManagers();

  if (s.isExItem) {
    Show(timeLimitObj, s.goodsType == ExchangeItemType::TimeLimitSkin && !s.isCurrencyItem() && !s.exchangeFinished &&
                           !s.permanentValidity);
    // An exchange entry is sold out when it is marked finished, when the skin is held for good, or
    // when a permanent skin is owned with expire time 0. A permanent skin that is owned only until
    // some date can still be exchanged.
    const bool sold = s.exchangeFinished || s.permanentValidity ||
                      (s.possessed && s.goodsType == ExchangeItemType::PermanentSkin && s.possessExpireTime == 0);
    Show(selloutObj, sold);
    Show(lockObj, sold);
    // The window remembers a cell, but scrolling can put the selected entry into another one. This
    // cell then takes the selection over; clearing lastSelectItem first stops OnButtonClick from
    // touching the old cell, which may by now show something else.
    if (window->lastSelectItem && window->lastSelectSkinId == s.goodsId && window->lastSelectItemid == s.itemId &&
        window->lastSelectItem != this) {
      window->lastSelectItem = nullptr;
      ShowSelect(s.goodsId, s.itemId, false);
    }
    if (s.goodsType == ExchangeItemType::TimeLimitSkin && s.goodsTimeLimit >= 1 && !s.exchangeFinished &&
        !s.permanentValidity && !s.isCurrencyItem())
      if (auto* t = timeLimitText.Get()) t->SetText(TimeHelper::FormatDaysOrHours(s.goodsTimeLimit));
  } else {
    Show(selloutObj, false);
    Show(lockObj, !s.possessed);
    if (window->lastSelectItem && window->lastSelectSkinId == s.goodsId && window->lastSelectItem != this) {
      window->lastSelectItem = nullptr;
      ShowSelect(s.goodsId, s.itemId, false);
    }
    Show(cobaObj, s.possessed && !s.permanentValidity);
  }

  std::shared_ptr<engine::Sprite> def = mSkinLogic ? mSkinLogic->GetDefaultItemIcon(s.goodsId) : nullptr;
  ReadItemData();
  // Built-in skins get their picture from SkinLogicCtrl and need no download. After them come
  // items with a table row and exchange currency, which loads even without a row; anything else
  // shows an empty name and waits for its bundle.
  if (def) {
    if (itemData.type == ItemType::HeadFrame) SetIcon(def, 210, 210, 0, 40);
    else SetIcon(def, 210, 210, -0.49072f, 25.518f);
    SetNameOrCount();
  } else if (itemData.id != 0 || (s.isExItem && s.isCurrencyItem())) {
    LoadSkinOrImage();
  } else {
    AddDownLoadLinstenr();
    if (auto* t = nameText.Get()) t->SetText("");
  }
  ShowSkinTag();
  SetQualitySprites();

  // Runs after loading because OnButtonClick tells the window whether the loading mark is up.
  // Goods ids 1 and 2 can stand for several entries, so the item id must match too: of two entries
  // with goods id 1 and item ids 5 and 6, only the remembered one is chosen.
  if (window->lastSelectSkinId != 0 && window->lastSelectSkinId == s.goodsId &&
      (!(s.goodsId == 1 || s.goodsId == 2) || window->lastSelectItemid == s.itemId)) {
    Debuger::Log("强制选中");
    // With the id left in place, OnButtonClick would take this entry as already selected and
    // return at once.
    window->lastSelectSkinId = 0;
    OnButtonClick(true);
  } else if (window->lastSelectItem != this) {
    Show(selectObj, false);
  }
}

// Depends on itemData, so ReadItemData has to run first. Quality picks the backing, but a
// DynamicHead keeps the grey title at any quality: a purple one gets banzi-zi with qualityGray. A
// sprite that fails to load leaves the image as it was.
void SkinItem::SetQualitySprites() {
  const bool purple = itemData.quality == ItemQuality::Purple;
  qualityName = purple ? "banzi-zi" : "banzi-lan";
  const char* title = itemData.type == ItemType::DynamicHead ? "qualityGray" : purple ? "banzi-zi-1" : "banzi-lan-1";
  if (engine::Image* q = qualityImage.Get())
    if (auto sp = AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kSkinShopAtlas, qualityName)) q->SetSprite(sp);
  if (engine::Image* q = qualityTitle.Get())
    if (auto sp = AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kSkinShopAtlas, title)) q->SetSprite(sp);
}

void SkinItem::SetIcon(const std::shared_ptr<engine::Sprite>& sprite, float w, float h, float x, float y) {
  engine::Image* i = icon.Get();
  if (!i) return;
  i->SetSprite(sprite);
  if (engine::RectTransform* rt = i->gameObject()->rectTransform()) {
    rt->SetSizeDelta(engine::Vector2(w, h));
    rt->SetAnchoredPosition(engine::Vector2(x, y));
  }
  i->gameObject()->SetActive(true);
}

void SkinItem::SetNameOrCount() {
  auto* t = nameText.Get();
  if (!t || !mSkinData) return;
  // Exchange entries that are currency show their amount in the name label, as they are told apart
  // by how much they give.
  if (mSkinData->isExItem && mSkinData->isCurrencyItem()) t->SetText(VantHelper::OptimizeMoney(mSkinData->goodsCount));
  else t->SetText(ItemName(itemData));
}

// Picks one of three sources: a DynamicHead loads its "_icon" sprite, an owned-list quick emoji is
// built as an object under skinRootTrans, and the rest use a flat sprite. Whichever is missing,
// the cell goes back to waiting for its bundle.
void SkinItem::LoadSkinOrImage() {
  SetNameOrCount();
  Show(loadingObj, false);
  const SkinData& s = *mSkinData;
  if (itemData.type == ItemType::DynamicHead) {
    auto sprite = AssetsManager::Instance().LoadSprite(AssetPathConfig::GetItemIconPath(itemData, false) + "_icon");
    if (sprite) SetIcon(sprite, 265.5072f, 286.5444f, -0.49072f, 3.899994f);
    else AddDownLoadLinstenr();
  } else if (itemData.type != ItemType::QuickEmoji || s.isExItem) {
    std::shared_ptr<engine::Sprite> sprite;
    // The number at the end of a currency picture is the tier set in
    // SkinLogicCtrl::CacheExchangeData. An entry of 20000000 gold has tier 2 and loads
    // icn_shop_gold2.
    if (s.isExItem && s.isCurrencyItem())
      sprite = AssetsManager::Instance().LoadAtlasSprite(
          SkinWindow::kSkinShopAtlas, s.goodsType == ExchangeItemType::Gold ? "icn_shop_gold" + Id(s.goldIconIndex)
                                                                             : "icn_shop_diamond" + Id(s.diamondIconIndex));
    else if (s.isExItem && itemData.type == ItemType::QuickEmoji)
      sprite = AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/QuickEmoji/" + Id(s.goodsId) + "/" +
                                                    Id(s.goodsId));
    else
      sprite = AssetsManager::Instance().LoadSprite("Assets/GameData/GameHall/SkinSystem/ItemIcon/" + Id(s.goodsId));
    if (sprite) {
      Show(loadingObj, false);
      if (itemData.type == ItemType::HeadFrame) SetIcon(sprite, 190, 190, 0, 40);
      else SetIcon(sprite, 210, 210, -0.49072f, 25.518f);
    } else {
      AddDownLoadLinstenr();
    }
  } else {
    const std::string path = AssetPathConfig::GetItemIconPath(itemData, false);
    skinObj_ = path.empty() ? nullptr : AssetsManager::Instance().InstansObj(path, skinRootTrans.Get(), true, true, true);
    if (!skinObj_.Get()) {
      Debuger::Error("头像框加载失败 {0}", s.goodsId);
      AddDownLoadLinstenr();
    }
  }
  SetQualitySprites();
}

// The window's event reaches every subscribed cell, and each decides for itself. A goods id of -1
// clears the selection; otherwise only the cell with that goods id reacts, and an exchange entry
// must match on item id as well.
void SkinItem::ShowSelect(int32_t goodsId, int32_t itemId, bool) {
  if (!mSkinData || !mSkinWindow) return;
  if (goodsId == -1) {
    Show(selectObj, false);
    mSkinWindow->lastSelectItem = nullptr;
    return;
  }
  if (goodsId != mSkinData->goodsId || (mSkinData->isExItem && itemId != mSkinData->itemId)) return;
  // Set to an id that no cell matches, so OnButtonClick goes through in full even if this skin was
  // already the selected one.
  mSkinWindow->lastSelectSkinId = -1;
  Show(useTagObj, mSkinData->equipped && !mSkinData->isExItem);
  OnButtonClick(true);
}

void SkinItem::OnButtonClick(bool isAuto) {
  if (!mSkinData || !mSkinWindow) return;
  if (!isAuto) mSkinWindow->PlayItemClickSound();
  SkinWindow* w = mSkinWindow;
  const SkinData& s = *mSkinData;
  // Choosing the selected entry again stops here, before any report or preview update. Ordinary
  // skins are known by goods id alone, while exchange entries also need the item id because the
  // same goods can be listed more than once.
  if (!s.isExItem && s.goodsId == w->lastSelectSkinId) return;
  if (s.isExItem && s.goodsId == w->lastSelectSkinId && s.itemId == w->lastSelectItemid) return;
  Report(w, s.isExItem ? kExShopItemClick : kShopItemClick, "itemID", s.goodsId);
  if (w->lastSelectItem && w->lastSelectItem != this) Show(w->lastSelectItem->selectObj, false);
  Show(selectObj, true);
  HandlerSkinItemRedDot();
  w->lastSelectItem = this;
  w->lastSelectSkinId = s.goodsId;
  w->lastSelectItemid = s.itemId;
  // The flag is false while the loading mark is up, so the window knows that the files for this
  // skin are not there yet. DownLoadBundleFinish calls this again when they are.
  w->UpdateSkinShowInfo(mSkinData, !Showing(loadingObj));
}

void SkinItem::Release() {
  Unsubscribe();
  // The window holds a plain pointer to the selected cell, so it is cleared here rather than left
  // pointing at a released one.
  if (mSkinWindow && mSkinWindow->lastSelectItem == this) mSkinWindow->lastSelectItem = nullptr;
  SkinItemBase::Release();
}

void SkinItem::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  if (!bundle || !mSkinData || !mSkinWindow) return;
  const std::string& name = bundle->m_FileNameWithoutExt;
  if (name == Id(mSkinData->goodsId)) {
    Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", name, mSkinData->goodsId);
    // SetData may have found no row for this item, so the table is read again before its type is
    // compared with the open list.
    ReadItemData();
    Debuger::Error("mSkinData.id{0}下载成功，准备加载...", mSkinData->goodsId);
    const int32_t shown = static_cast<int32_t>(mSkinWindow->lastSkinType);
    // The bundle can arrive after the user has moved to another tab, and then nothing is drawn.
    // Both fields are compared because the business-card sub-tabs list by subType and the other
    // tabs by type.
    if (static_cast<int32_t>(itemData.type) == shown || static_cast<int32_t>(itemData.subType) == shown) {
      LoadSkinOrImage();
      // The preview is refreshed only if it still shows this very entry, so a late download cannot
      // replace what the user picked since.
      const SkinDataPtr& cur = mSkinWindow->curShowSkinData;
      if (cur && cur->goodsId == mSkinData->goodsId && cur->itemId == mSkinData->itemId)
        mSkinWindow->UpdateSkinShowInfo(mSkinData, !Showing(loadingObj));
    }
    return;
  }
  if (name == kTagBundle && !tagObj_.Get() && mSkinData->tagType != 0) ShowSkinTag();
}

// ---- SkinItemRow ----

void SkinItemRow::Bind() {
  if (bound_) return;
  bound_ = true;
  // A key without a bound cell is skipped and the later ones move up: with only item0 and item2
  // present, item2 sits at index 1.
  for (const char* key : {"item0", "item1", "item2"})
    if (SkinItem* item = Bound<SkinItem>(key)) mItemArr.emplace_back(item);
  for (const char* key : {"emoji0", "emoji1", "emoji2"})
    if (EmojiSkinItem* item = Bound<EmojiSkinItem>(key)) mEmojiSkinItemArr.emplace_back(item);
}

// ---- SkinTabItem ----

void SkinTabItem::Bind() {
  if (bound_) return;
  bound_ = true;
  mButton = Bound<engine::Button>("mButton");
  selectObj = BoundObject("selectObj");
  noSelectObj = BoundObject("noSelectObj");
  redDotObj = BoundObject("redDotObj");
  if (engine::Button* b = mButton.Get()) {
    b->onClick.RemoveAllListeners();
    engine::Weak<SkinTabItem> self(this);
    b->onClick.AddListener([self] {
      if (SkinTabItem* t = self.Get()) t->OnButtonClick(false);
    });
  }
}

bool SkinTabItem::RedDotShowing() const { return Showing(redDotObj); }

void SkinTabItem::SetData(SkinTabelEnum type, SkinWindow* window) {
  Bind();
  mType = type;
  mSkinWindow = window;
  // listening_ lets SetData run again with another type without a second subscription; Release
  // turns it off so the tab can be set up anew.
  if (!listening_) UIEventControl::AddListener(UIEventEnum::SkinTabelRedDot, this, &SkinTabItem::OnSkinRedDotRefersh);
  listening_ = true;
}

void SkinTabItem::OnSkinRedDotRefersh(const std::any&) {
  SkinDataMgr* data = World::GetExitsDataCtrl<SkinDataMgr>();
  // The event's argument is ignored and the state is read from the data manager, which must
  // therefore be updated before the event is raised. With no manager the dot is hidden.
  Show(redDotObj, data && data->GetSkinTabelRedDotStateByIndex(static_cast<int32_t>(mType)));
}

void SkinTabItem::Release() {
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::SkinTabelRedDot, this, &SkinTabItem::OnSkinRedDotRefersh);
  listening_ = false;
}

void SkinTabItem::OnButtonClick(bool isAuto) {
  SkinWindow* w = mSkinWindow;
  if (!w) return;
  if (!isAuto) w->PlayItemClickSound();
  w->HideEmojiSkinWindow();
  SkinDataMgr* data = w->skinDataMgr();
  SkinMsgMgr* msg = w->skinMsgMgr();
  if (SkinTabItem* prev = w->lastSelectTab) {
    if (engine::Button* b = prev->mButton.Get()) b->SetInteractable(true);
    Show(prev->selectObj, false);
    // Leaving a tab counts as having seen it: its dot goes out and everything in it is marked
    // read, locally and at the service. Clicking the same tab again does not do this.
    if (prev != this && prev->RedDotShowing()) {
      Show(prev->redDotObj, false);
      if (data) {
        data->ReadAllSkinRedDotByType(prev->mType);
        data->ModifySkinTabelRedDotStateByIndex(static_cast<int32_t>(w->lastSkinType));
      }
      if (msg) {
        // Business cards are category 3 and also have dots on their sub-tabs, so their state is
        // fetched again after the answer. Other categories only send the read mark.
        if (prev->mType == SkinTabelEnum::ThemeBusinessCard)
          msg->SendReadSkinRedDotRequest(3, -1, -1, [](int32_t, int32_t, int32_t) {
            if (SkinMsgMgr* m = World::GetExitsMsg<SkinMsgMgr>()) m->SendGetSkinTabelRedDotRequest(3, true);
          });
        else
          msg->SendReadSkinRedDotRequest(static_cast<int32_t>(w->lastSkinType), -1, -1);
      }
    }
  }
  Report(w, kShopTypePageExposure, "pageType", static_cast<int32_t>(mType));
  Show(selectObj, true);
  Show(noSelectObj, false);
  // The open tab cannot be pressed again until another tab's click enables it through
  // lastSelectTab. It comes after the previous tab is enabled, so selecting the same tab twice
  // still ends with it disabled.
  if (engine::Button* b = mButton.Get()) b->SetInteractable(false);
  w->lastSelectTab = this;
  switch (mType) {
    case SkinTabelEnum::ThemeBusinessCard: {
      SkinSubTabelItem* target = nullptr;
      // A requested jump comes first and is used once: with four sub-tabs, index 2 opens the third
      // and is then reset to -1. Without a valid jump the last open sub-tab returns, and failing
      // that the first.
      if (w->jumpSubTabelIndex >= 0 && w->jumpSubTabelIndex < static_cast<int32_t>(w->subTabItems.size())) {
        target = w->subTabItems[static_cast<size_t>(w->jumpSubTabelIndex)];
        w->jumpSubTabelIndex = -1;
      } else if (w->lastSelectSubTab) {
        target = w->lastSelectSubTab;
      } else if (!w->subTabItems.empty()) {
        target = w->subTabItems.front();
      }
      if (target) target->OnButtonClick(true);
      break;
    }
    // Quick emojis ask for no list here; the window is simply told to show what it has.
    case SkinTabelEnum::QuickEmoji:
      w->ShowSkinList(SkinTabelEnum::QuickEmoji, false, true);
      return;
    case SkinTabelEnum::ExchangeItem:
      // With no entry named, the answer is handled as the complete exchange list and replaces the
      // cached one, instead of updating single entries.
      if (msg) msg->SendGetExchangeItemListRequest(std::nullopt, true);
      w->lastSelectItem = nullptr;
      break;
    default:
      if (msg) msg->SendGetSKinItemlistRequest(mType, ItemSubType::None, true);
      break;
  }
  w->ShowSkinList(mType, false, true);
}

// ---- SkinSubTabelItem ----

void SkinSubTabelItem::Bind() {
  if (bound_) return;
  bound_ = true;
  onObj = BoundObject("onObj");
  offObj = BoundObject("offObj");
  redDotObj = BoundObject("redDotObj");
  button = Bound<engine::Button>("button");
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    engine::Weak<SkinSubTabelItem> self(this);
    b->onClick.AddListener([self] {
      if (SkinSubTabelItem* t = self.Get()) t->OnButtonClick(false);
    });
  }
}

bool SkinSubTabelItem::RedDotShowing() const { return Showing(redDotObj); }

void SkinSubTabelItem::ResetSelectState() {
  Show(onObj, false);
  Show(offObj, true);
}

void SkinSubTabelItem::SetData(SkinTabelEnum type, SkinWindow* window) {
  Bind();
  ResetSelectState();
  mType = type;
  mSkinWindow = window;
  if (!listening_) UIEventControl::AddListener(UIEventEnum::SkinTabelRedDot, this, &SkinSubTabelItem::OnSkinRedDotRefersh);
  listening_ = true;
}

void SkinSubTabelItem::OnSkinRedDotRefersh(const std::any&) {
  SkinDataMgr* data = World::GetExitsDataCtrl<SkinDataMgr>();
  Show(redDotObj, data && data->GetSkinTabelRedDotStateByIndex(static_cast<int32_t>(mType)));
}

void SkinSubTabelItem::Release() {
  if (listening_)
    UIEventControl::RemoveListener(UIEventEnum::SkinTabelRedDot, this, &SkinSubTabelItem::OnSkinRedDotRefersh);
  listening_ = false;
}

void SkinSubTabelItem::OnButtonClick(bool isAuto) {
  SkinWindow* w = mSkinWindow;
  if (!w) return;
  // May be this same sub-tab. It is reset here and marked as selected again at the end, so the
  // reset has to stay ahead of those lines.
  SkinSubTabelItem* prev = w->lastSelectSubTab;
  if (prev) {
    if (engine::Button* b = prev->button.Get()) b->SetInteractable(true);
    prev->ResetSelectState();
  }
  Report(w, kShopTypePageExposure, "pageType", static_cast<int32_t>(mType));
  if (!isAuto) w->PlayItemClickSound();
  if (SkinMsgMgr* msg = w->skinMsgMgr())
    msg->SendGetSKinItemlistRequest(SkinTabelEnum::ThemeBusinessCard, static_cast<ItemSubType>(mType), true);
  // The cells are about to be bound to another list, so the remembered cell would no longer stand
  // for the selected skin.
  w->lastSelectItem = nullptr;
  if (prev && prev != this && prev->RedDotShowing()) {
    Show(prev->redDotObj, false);
    SkinDataMgr* data = w->skinDataMgr();
    const int32_t state = data ? data->ModifySkinTabelRedDotStateByIndex(static_cast<int32_t>(prev->mType)) : 0;
    if (SkinMsgMgr* msg = w->skinMsgMgr()) msg->SendReadSkinRedDotRequest(3, static_cast<int32_t>(prev->mType), -1);
    // Only a result of 2 makes the tabs and sub-tabs read their dots again; for other results
    // hiding the dot above is enough.
    if (state == 2) UIEventControl::Dispatch(UIEventEnum::SkinTabelRedDot);
  }
  w->ShowSkinList(mType, true, true);
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  Show(onObj, true);
  Show(offObj, false);
  w->lastSelectSubTab = this;
}

// ---- SkinBuyItem ----

void SkinBuyItem::Bind() {
  if (bound_) return;
  bound_ = true;
  originPriceText = Bound<Trelm::UGUIPro::TextPro>("originPriceText");
  disCountPriceText = Bound<Trelm::UGUIPro::TextPro>("disCountPriceText");
  disCountTrans = BoundTransform("disCountTrans");
  originPriceTrans = BoundTransform("originPriceTrans");
  icon = Bound<engine::Image>("icon");
  icon2 = Bound<engine::Image>("icon2");
  button = Bound<engine::Button>("button");
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    engine::Weak<SkinBuyItem> self(this);
    b->onClick.AddListener([self] {
      if (SkinBuyItem* item = self.Get()) item->OnButtonClick();
    });
  }
}

// Below 100, goods id 1 gives the coin and any other id the diamond. The purple shell has its own
// atlas sprite, and higher ids use the picture of the item itself. May return null, which SetData
// logs.
std::shared_ptr<engine::Sprite> SkinBuyItem::CurrencySprite(int32_t goodsId) {
  auto& assets = AssetsManager::Instance();
  if (goodsId < 100) return assets.LoadAtlasSprite(SkinWindow::kCommonAtlas, goodsId == 1 ? "icn_common_coin" : "icn_common_diamond");
  if (goodsId == SkinCurrencyId::PurpleShell) return assets.LoadAtlasSprite(SkinWindow::kCommonTwoAtlas, "zibeike");
  return assets.LoadSprite("Assets/GameData/GameHall/SkinSystem/ItemIcon/" + Id(goodsId));
}

void SkinBuyItem::SetData(const SkinDataPtr& skin, const BuyData& buy) {
  Bind();
  mSkinData = skin;
  mBuyData = buy;
  // Count goes into originPriceText with or without a discount. OriginCount goes into
  // disCountPriceText and is written only while a discount runs.
  if (auto* t = originPriceText.Get()) t->SetText(VantHelper::OptimizeMoney(buy.Count));
  engine::Transform* origin = originPriceTrans.Get();
  // The item may have shown a discounted price before, so the label returns to its resting place
  // before it is perhaps lowered again.
  if (origin) origin->SetLocalPosition(engine::Vector3(0, 0, 0));
  const bool discount = buy.discountRate != 0 && skin &&
                        TimeHelper::GetLeftTime(skin->decorationSpentDiscountExpireTime, false) >= 0;
  if (engine::Transform* d = disCountTrans.Get()) d->gameObject()->SetActive(discount);
  if (discount) {
    if (auto* t = disCountPriceText.Get()) t->SetText(VantHelper::OptimizeMoney(buy.OriginCount));
    if (origin) origin->SetLocalPosition(engine::Vector3(0, -kDiscountDrop, 0));
  }
  auto sprite = CurrencySprite(buy.GoodsId);
  if (!sprite) Debuger::Warn("SkinBuyItem: no currency picture for goods id {0}", buy.GoodsId);
  if (engine::Image* i = icon.Get()) i->SetSprite(sprite);
  if (engine::Image* i = icon2.Get()) i->SetSprite(sprite);
}

// Sends no purchase itself: it hands this price and skin to the buy window, where the user goes
// on. Outside the login world a missing network stops it with a toast first.
void SkinBuyItem::OnButtonClick() {
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  if (SkinWindow* w = ui.GetWindw<SkinWindow>(); w && w->Visible) w->PlayItemClickSound();
  if (!WorldManager::IsLoginWorld() && !Trelm::UIFramwork::UINetGate::HasNetwork()) {
    ui.MakeSpecifyToast("NoNet");
    return;
  }
  if (BuyWindow* buy = ui.PopUpWindow<BuyWindow>()) buy->ShowItems(mBuyData, mSkinData);
}

void SkinBuyItem::Release() {
  // Hands back the whole game object this component sits on, so the item must not be used after
  // this call.
  if (engine::GameObject* o = gameObject()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
}

}  // namespace Game::Hall
