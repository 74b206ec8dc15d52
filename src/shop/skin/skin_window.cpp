/*
 * Runs the decoration shop window: tabs and sub-tabs choose a list, a recycled grid shows it, and
 * the selected record fills a preview with its buttons, prices and countdown. A tab click or an
 * answer event leads to ShowSkinList, which lays out the page, fills the grid through
 * RefreshItemList and GetRowItem, and then announces a selection; UpdateSkinShowInfo draws the
 * preview. The lastXxx fields hold the current tab and selection, and answers are compared with
 * them before they are shown. OnShow adds the listeners and timers that OnHide takes away, so the
 * two must stay in step. The exhibition window below shows a whole business card made of the worn
 * parts plus the previewed one.
 */
#include "shop/skin/skin_window.h"

#include <algorithm>
#include <map>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/asset_path_config.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "shop/goods/shop_window.h"
#include "shop/skin/buy_window.h"
#include "shop/skin/emoji_skin_window.h"
#include "shop/skin/shell_guide_window.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_view_parts.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

using SkinView::Id;
using SkinView::Show;
using SkinView::ShowC;
using SkinView::Showing;

namespace {

// Does nothing when the text part is not bound, so callers need not test each part of the
// template.
void SetText(const engine::Weak<Trelm::UGUIPro::TextPro>& t, const std::string& text) {
  if (auto* p = t.Get()) p->SetText(text);
}
// The values 4 to 7 are Theme, Pendant, StickerLeft and StickerRight, the parts of a business
// card. Their parent tab ThemeBusinessCard (3) is not one of them.
bool IsSub(SkinTabelEnum t) {
  const int32_t v = static_cast<int32_t>(t);
  return v >= 4 && v <= 7;
}
// Item names and descriptions exist in two languages here: Indonesian gets its own column, and any
// other language gets the English one.
bool Indonesian() {
  return Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia;
}
// Takes a null component or an object without a RectTransform and then changes nothing. The z
// position is set to 0.
void SetRect(engine::Component* c, float w, float h, float x, float y) {
  engine::RectTransform* rt = c ? c->gameObject()->rectTransform() : nullptr;
  if (!rt) return;
  rt->SetSizeDelta(engine::Vector2(w, h));
  rt->SetLocalPosition(engine::Vector3(x, y, 0));
}
// Forces the layout in the same frame, for rows whose width depends on a text that has just been
// changed.
void Rebuild(engine::Transform* t) {
  if (t)
    if (engine::RectTransform* rt = t->gameObject()->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

}  // namespace

// The order is that of the children under TablesRootTrans: child i becomes tab i. JumpToTab has
// the same positions written into its switch (QuickEmoji 4, Bubble 5), so a change of order has to
// be made in both places and in the template.
const std::vector<SkinTabelEnum>& SkinWindow::TabTable() {
  static const std::vector<SkinTabelEnum> table = {SkinTabelEnum::ExchangeItem,      SkinTabelEnum::HeadFrame,
                                                   SkinTabelEnum::Head,              SkinTabelEnum::ThemeBusinessCard,
                                                   SkinTabelEnum::QuickEmoji,        SkinTabelEnum::Bubble};
  return table;
}
// Position plus 4 gives the enum value, for example position 2 is StickerLeft (6). JumpToTab
// relies on this when it subtracts 4 to find a sub-tab.
const std::vector<SkinTabelEnum>& SkinWindow::SubTabTable() {
  static const std::vector<SkinTabelEnum> table = {SkinTabelEnum::Theme, SkinTabelEnum::Pendant, SkinTabelEnum::StickerLeft,
                                                   SkinTabelEnum::StickerRight};
  return table;
}

// Looked up on each call and not kept in a field, so the result follows the manager that exists at
// that moment.
HallMsgMgr* SkinWindow::hallMsgMgr() const { return World::GetExitsMsg<HallMsgMgr>(); }

// ---- data component ----

void SkinWindowDataComponent::GeneratorListener(SkinWindow* w) {
  // Parts are found by the names in the template. The binding has to come before the listeners
  // further down, because those take the button out of the bound reference at the moment they are
  // added.
  TablesRootTrans = BoundTransform("TablesRootTrans");
  SkinSubTabelRootTrans = BoundTransform("SkinSubTabelRootTrans");
  BusinessCardObj = BoundObject("BusinessCardObj");
  SkinScrollViewLoopListView2 = Bound<engine::LoopListView2>("SkinScrollViewLoopListView2");
  SkinItemContentTrans = BoundTransform("SkinItemContentTrans");
  ExTitleRootObj = BoundObject("ExTitleRootObj");
  ExTimeText = Bound<Trelm::UGUIPro::TextPro>("ExTimeText");
  SkinInfoRootTrans = BoundTransform("SkinInfoRootTrans");
  LoadingObj = BoundObject("LoadingObj");
  SkinChangeAnimator = Bound<engine::Animator>("SkinChangeAnimator");
  PedestalTrans = BoundTransform("PedestalTrans");
  SkinShowRootTrans = BoundTransform("SkinShowRootTrans");
  EmojiShowRootTrans = BoundTransform("EmojiShowRootTrans");
  IconImage = Bound<engine::Image>("IconImage");
  SubSkinObj = BoundObject("SubSkinObj");
  SkinPendantImage = Bound<engine::Image>("SkinPendantImage");
  SkinStickerLeftImage = Bound<engine::Image>("SkinStickerLeftImage");
  SkinStickerRightImage = Bound<engine::Image>("SkinStickerRightImage");
  SkinTitleImage = Bound<engine::Image>("SkinTitleImage");
  CloseImage = Bound<engine::Image>("CloseImage");
  HeadHeadCtrl = BoundObject("HeadHeadCtrl");
  DefautHeadFrameHeadFrameCtrl = BoundObject("DefautHeadFrameHeadFrameCtrl");
  KorvelDominoTextObj = BoundObject("KorvelDominoTextObj");
  EmojiNameTextPro = Bound<Trelm::UGUIPro::TextPro>("EmojiNameTextPro");
  EmojiDesTextPro = Bound<Trelm::UGUIPro::TextPro>("EmojiDesTextPro");
  ButtonRootTrans = BoundTransform("ButtonRootTrans");
  UseButton = Bound<engine::Button>("UseButton");
  UseingObj = BoundObject("UseingObj");
  CobaRootObj = BoundObject("CobaRootObj");
  CobaButton = Bound<engine::Button>("CobaButton");
  CobaTimeTextPro = Bound<Trelm::UGUIPro::TextPro>("CobaTimeTextPro");
  CobaTimeRootObj = BoundObject("CobaTimeRootObj");
  CobaCountDownTextPro = Bound<Trelm::UGUIPro::TextPro>("CobaCountDownTextPro");
  ExItemRootObj = BoundObject("ExItemRootObj");
  ExItemCountRateText = Bound<Trelm::UGUIPro::TextPro>("ExItemCountRateText");
  ExItemDesText = Bound<Trelm::UGUIPro::TextPro>("ExItemDesText");
  ExIconImage = Bound<engine::Image>("ExIconImage");
  ExPriceText = Bound<Trelm::UGUIPro::TextPro>("ExPriceText");
  AlreadyHaveObj = BoundObject("AlreadyHaveObj");
  curExcLimitButton = Bound<engine::Button>("curExcLimitButton");
  MaxExLimitButton = Bound<engine::Button>("MaxExLimitButton");
  GoUseButton = Bound<engine::Button>("GoUseButton");
  CurrencyRootTrans = BoundTransform("CurrencyRootTrans");
  GoldButton = Bound<engine::Button>("GoldButton");
  GoldTextPro = Bound<Trelm::UGUIPro::TextPro>("GoldTextPro");
  DiamondButton = Bound<engine::Button>("DiamondButton");
  DiamondTextPro = Bound<Trelm::UGUIPro::TextPro>("DiamondTextPro");
  PurpleShellButton = Bound<engine::Button>("PurpleShellButton");
  PurpleShellTextPro = Bound<Trelm::UGUIPro::TextPro>("PurpleShellTextPro");
  BlueShellTextPro = Bound<Trelm::UGUIPro::TextPro>("BlueShellTextPro");
  ThemeButton = Bound<engine::Button>("ThemeButton");
  PendantButton = Bound<engine::Button>("PendantButton");
  StickerleftButton = Bound<engine::Button>("StickerleftButton");
  StickerRightButton = Bound<engine::Button>("StickerRightButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  HelpButton = Bound<engine::Button>("HelpButton");
  // Item names and descriptions come from outside tables: never markup.
  for (auto* t : {EmojiNameTextPro.Get(), EmojiDesTextPro.Get()})
    if (t) t->SetSupportRichText(false);

  // UseButton and CobaButton share one handler: the first is shown for decorations without an
  // expiry time, the second for those with one.
  w->AddButtonClickListener(UseButton.Get(), [w] { w->OnUseClick(); });
  w->AddButtonClickListener(CobaButton.Get(), [w] { w->OnUseClick(); });
  // The two limit buttons only explain why no exchange is possible. The toast is held back until
  // UpdateSkinShowInfo has put a record into curShowSkinData.
  w->AddButtonClickListener(curExcLimitButton.Get(), [w] {
    if (w->curShowSkinData) UIManager::Instance().MakeSpecifyToast("OutMaxExLimit");
  });
  w->AddButtonClickListener(MaxExLimitButton.Get(), [w] {
    if (w->curShowSkinData) UIManager::Instance().MakeSpecifyToast("ItemAlreadyExFinish");
  });
  w->AddButtonClickListener(GoUseButton.Get(), [w] { w->OnGoUseClick(); });
  w->AddButtonClickListener(DiamondButton.Get(), [w] { w->OnDiamondClick(); });
  w->AddButtonClickListener(PurpleShellButton.Get(), [w] { w->OnPurpleShellClick(); });
  w->AddButtonClickListener(HelpButton.Get(), [w] { w->OnHelpClick(); });
  w->AddButtonClickListener(CloseButton.Get(), [w] { w->OnCloseClick(); });
  // These buttons get an empty handler, so a click on them runs no code of this window.
  for (engine::Button* b : {GoldButton.Get(), ThemeButton.Get(), PendantButton.Get(), StickerleftButton.Get(),
                            StickerRightButton.Get()})
    w->AddButtonClickListener(b, [] {});
}

// ---- the window ----

void SkinWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  // A template without the data component is logged and the window goes on without it, which is
  // why the methods below test mData.Get() before they touch a part.
  if (auto* data = obj ? obj->GetComponent<SkinWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    if (engine::Image* icon = data->IconImage.Get()) {
      iconButton = icon->gameObject()->GetComponent<engine::Button>();
      // The preview picture has to react to taps to open the exhibition, so a Button is added when
      // the template has none on it.
      if (!iconButton.Get()) iconButton = icon->gameObject()->AddComponent<engine::Button>();
      AddButtonClickListener(iconButton.Get(), [this] { OnIconClick(); });
    }
  } else {
    Debuger::Error("SkinWindow: the template has no SkinWindowDataComponent");
  }
  WindowBase::OnAwake();
  // The managers may not exist yet at this point; OnShow looks again for those still null.
  mSkinLogicCtrl = World::GetExitsLogicCtrl<SkinLogicCtrl>();
  mSkinMsgMgr = World::GetExitsMsg<SkinMsgMgr>();
  mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  SkinWindowDataComponent* d = mData.Get();
  if (engine::Transform* root = d ? d->SkinSubTabelRootTrans.Get() : nullptr) {
    const auto& table = SubTabTable();
    // The sub-tabs are collected once here, while the tabs are collected again on each show. A
    // child without the component is skipped, so positions in subTabItems match SubTabTable only
    // as long as the first four children all carry it.
    for (int i = 0; i < root->childCount() && i < static_cast<int>(table.size()); ++i)
      if (auto* sub = root->GetChild(i)->gameObject()->GetComponent<SkinSubTabelItem>()) {
        subTabItems.push_back(sub);
        sub->SetData(table[static_cast<size_t>(i)], this);
      }
  }
}

void SkinWindow::OnShow() {
  WindowBase::OnShow();
  // Rebuilt on each show, because the exchange tab belongs to the list only while its period is
  // open.
  tabItems.clear();
  SkinWindowDataComponent* d = mData.Get();
  if (!mSkinDataMgr) mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  if (!mSkinMsgMgr) mSkinMsgMgr = World::GetExitsMsg<SkinMsgMgr>();
  if (!mSkinLogicCtrl) mSkinLogicCtrl = World::GetExitsLogicCtrl<SkinLogicCtrl>();
  const bool opened = mSkinDataMgr && mSkinDataMgr->MallPeriodInfo.opened;
  if (engine::Transform* root = d ? d->TablesRootTrans.Get() : nullptr) {
    const auto& table = TabTable();
    for (int i = 0; i < root->childCount() && i < static_cast<int>(table.size()); ++i) {
      engine::GameObject* child = root->GetChild(i)->gameObject();
      // Only child 0, the exchange tab, is switched on or off. When closed it is also left out of
      // tabItems, so the head frames move to position 0 and JumpToTab must lower its index by one.
      if (i == 0) child->SetActive(opened);
      if (i == 0 && !opened) continue;
      if (auto* tab = child->GetComponent<SkinTabItem>()) {
        tabItems.push_back(tab);
        tab->SetData(table[static_cast<size_t>(i)], this);
      }
    }
  }
  // Set before the first tab is clicked, because ShowSkinList compares the new tab with this one
  // to decide what has to be undone.
  lastSkinType = opened ? SkinTabelEnum::ExchangeItem : SkinTabelEnum::HeadFrame;
  // Each listener added here has its RemoveListener in OnHide. One left behind would let events
  // reach a hidden window and be added a second time on the next show.
  UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, this, &SkinWindow::OnRefershFlushCurrency);
  UIEventControl::AddListener(UIEventEnum::RefershSkinItemList, this, &SkinWindow::OnRefershSkinItemList);
  UIEventControl::AddListener(UIEventEnum::BuySkinSuccess, this, &SkinWindow::OnBuySkinSuccess);
  UIEventControl::AddListener(UIEventEnum::ExchangeItemList, this, &SkinWindow::OnExchangeItemList);
  UIEventControl::AddListener(UIEventEnum::RefreshShowSkinList, this, &SkinWindow::OnRefreshShowSkinList);
  HideEmojiSkinWindow();
  isShowing = true;
  // The known balances are drawn right away, and OnRefershFlushCurrency draws them again when that
  // event comes.
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
  RefreshCurrency();
  if (mSkinMsgMgr) mSkinMsgMgr->SendGetSkinTabelRedDotRequest(0, true);
  // Delayed calls hold this token weakly and test it first. It does not keep the window alive, but
  // it tells them whether the captured this may still be used.
  std::weak_ptr<const void> life = LifeToken();
  // The red dots of category 3, the business card and its sub-tabs, are asked for 0.3 seconds
  // after the request for category 0.
  BaseT::DelayCall(WindowObject.Get(), 0.3f, [life] {
    if (life.expired()) return;
    if (auto* msg = World::GetExitsMsg<SkinMsgMgr>()) msg->SendGetSkinTabelRedDotRequest(3, true);
  });
  // Looks for expired decorations once a second. The timer hangs on the content object, and OnHide
  // cancels it through that same object.
  if (engine::Transform* content = mUIContent.Get())
    BaseT::DelayCallLoop(content->gameObject(), 1.0f, -1, [this, life] {
      if (!life.expired()) CheckSkinExpire();
    });
  // Opens the first tab as if it had been clicked: the exchange tab while the period is open,
  // otherwise the head frames.
  if (!tabItems.empty()) tabItems.front()->OnButtonClick(true);
  if (mSkinDataMgr) {
    const auto* user = World::GetExitsDataCtrl<UserDataMgr>();
    // Notes that this user has opened the window in this exchange period. Both ids are part of the
    // key, so a new period or another account starts without the note; with no user data the id 0
    // is used.
    engine::PlayerPrefs::SetString(
        RedDotKeys::ExChangeStore(mSkinDataMgr->MallPeriodInfo.id, user ? user->id() : 0), "1");
  }
}

// Without user data the texts keep what they show; they are not set to zero.
void SkinWindow::RefreshCurrency() {
  SkinWindowDataComponent* d = mData.Get();
  const auto* user = World::GetExitsDataCtrl<UserDataMgr>();
  if (!d || !user) return;
  SetText(d->GoldTextPro, VantHelper::OptimizeMoney(user->gold()));
  SetText(d->DiamondTextPro, VantHelper::OptimizeMoney(user->diamond()));
  SetText(d->BlueShellTextPro, VantHelper::OptimizeMoney(user->blueShell()));
  SetText(d->PurpleShellTextPro, VantHelper::OptimizeMoney(user->purpleShell()));
}

void SkinWindow::HideEmojiSkinWindow() {
  if (HallWindowLinks::IsOpen(kEmojiSkinWindow)) UIManager::Instance().HideWindow(kEmojiSkinWindow);
}
bool SkinWindow::EmojiSkinWindowOpen() const { return HallWindowLinks::IsOpen(kEmojiSkinWindow); }

// Switches the page to one tab or sub-tab. ThemeBusinessCard returns at once because it has no
// list of its own; its sub-tabs call in with their own type. The steps up to the assignment of
// lastSkinType still see the tab being left, so that assignment must stay after them.
void SkinWindow::ShowSkinList(SkinTabelEnum skinType, bool isSubTabel, bool isMoveToIndex0) {
  Debuger::ColorLog(LogColor::Cyan, "skinType:{0}", SkinTabelName(skinType));
  if (skinType == SkinTabelEnum::ThemeBusinessCard) return;
  SkinWindowDataComponent* d = mData.Get();
  // The number of the tab being left, kept for the comparisons below.
  const int32_t last = static_cast<int32_t>(lastSkinType);
  // Going from Pendant or a sticker sub-tab (5 to 7) to a main tab ends the sub-tab selection. For
  // example, from StickerLeft (6) to Head (2) the sub-tab button becomes clickable again and loses
  // its selected look.
  if (!IsSub(skinType) && last >= 5 && last <= 7) {
    jumpSubTabelIndex = -1;
    if (lastSelectSubTab) {
      if (engine::Button* b = lastSelectSubTab->button.Get()) b->SetInteractable(true);
      lastSelectSubTab->ResetSelectState();
    }
    lastSelectSubTab = nullptr;
  }
  if (mSkinDataMgr) mSkinDataMgr->ClearSkinTagAnimTimeDic();
  if (d) ShowC(d->SkinInfoRootTrans, false);
  if (skinType != SkinTabelEnum::ExchangeItem && lastSkinType == SkinTabelEnum::ExchangeItem && mSkinDataMgr)
    mSkinDataMgr->ResetRealExItemDataList();
  HideEmojiSkinWindow();
  // Emptied before the new list is chosen. On the QuickEmoji tab it stays empty, so the grid gets
  // zero rows while the emoji window shows its own content.
  skinDataList.clear();
  OnReleaseItems.Invoke();
  if (d) {
    Show(d->BusinessCardObj, IsSub(skinType));
    ShowC(d->EmojiShowRootTrans, skinType == SkinTabelEnum::QuickEmoji);
    ShowC(d->SkinShowRootTrans, skinType != SkinTabelEnum::QuickEmoji);
    Show(d->ExTitleRootObj, skinType == SkinTabelEnum::ExchangeItem);
    // Hides earlier emoji previews, which would otherwise show up again together with their root.
    if (engine::Transform* e = d->EmojiShowRootTrans.Get())
      for (int i = 0; i < e->childCount(); ++i) e->GetChild(i)->gameObject()->SetActive(false);
    engine::LoopListView2* list = d->SkinScrollViewLoopListView2.Get();
    // The exchange tab shows a title with the period, so its grid is shorter (635.3 against
    // 697.2437) and sits lower.
    if (skinType == SkinTabelEnum::ExchangeItem) {
      if (mSkinLogicCtrl)
        SetText(d->ExTimeText, Trelm::UGUIPro::LocalizationManager::Instance().GetText("Duration") + ": " +
                                   mSkinLogicCtrl->GetExShopStartTime() + " - " + mSkinLogicCtrl->GetExShopExpireTime());
      if (auto* t = d->ExTimeText.Get()) Rebuild(t->transform()->parent());
      SetRect(list, 904.0825f, 635.3f, -120.9f, -46);
    } else if (last > 2) {
      SetRect(list, 904.0825f, 697.2437f, -120.9f, -12.5f);
    }
    // Must follow the block above, because it overrides that rectangle to make room for the
    // sub-tab row. The card parts are hidden until ShowBusinessCard finds a picture for them.
    if (isSubTabel) {
      SetRect(list, 904.0825f, 626.6f, -120.9f, -50);
      for (auto* img : {d->SkinTitleImage.Get(), d->SkinStickerLeftImage.Get(), d->SkinStickerRightImage.Get(),
                        d->SkinPendantImage.Get(), d->CloseImage.Get()})
        if (img) img->gameObject()->SetActive(false);
    }
  }
  // The entry to select: the equipped one, else the first owned one, else the first of the list.
  // With A, B (owned) and C (equipped) this is C; without C it is B, and with nothing owned it is
  // A.
  SkinDataPtr pick;
  if (skinType == SkinTabelEnum::QuickEmoji) {
    HallWindowLinks::Open(kEmojiSkinWindow);
  } else if (mSkinDataMgr) {
    skinDataList = skinType == SkinTabelEnum::ExchangeItem ? mSkinDataMgr->ExchangeDataList()
                                                           : mSkinDataMgr->GetSkinDataList(static_cast<int32_t>(skinType));
    SkinDataPtr owned;
    SkinDataPtr equipped;
    for (const auto& e : skinDataList) {
      if (!e) continue;
      if (e->equipped) {
        equipped = e;
        // An equipped exchange entry still ends the search, but it does not take over the preview.
        // The exchange tab does its own selection at the end of this method.
        if (skinType != SkinTabelEnum::ExchangeItem) {
          lastSelectSkinId = e->goodsId;
          UpdateSkinShowInfo(e, true);
        }
        break;
      }
      if (!owned && e->possessed) owned = e;
    }
    pick = equipped ? equipped : owned ? owned : (skinDataList.empty() ? nullptr : skinDataList.front());
  }
  // Tests the old lastSkinType, so it must stay above the next line. A refresh of the exchange tab
  // keeps its selected cell, and the block below can then select the same entry again.
  if (lastSkinType != SkinTabelEnum::ExchangeItem) lastSelectItem = nullptr;
  lastSkinType = skinType;
  RefreshItemList(isMoveToIndex0);
  // Announced after RefreshItemList, when GetRowItem has already given the cells their new
  // records. Exchange entries are left to the block below, because they also need their item id.
  if (pick && !pick->isExItem) OnSelectItem.Invoke(pick->goodsId, 0, true);
  // Exchange entries are addressed by goods id and item id together. With no cell selected yet the
  // first entry is taken, otherwise the last selection is repeated on the new records.
  if (skinType == SkinTabelEnum::ExchangeItem && !skinDataList.empty()) {
    if (!lastSelectItem) {
      const SkinDataPtr& first = skinDataList.front();
      if (first) OnSelectItem.Invoke(first->goodsId, first->itemId, true);
    } else if (lastSelectSkinId >= 1) {
      Debuger::ColorLog(LogColor::Cyan, "SelectTag  lastSelectSkinId:{0} lastSelectItemid:{1} ", lastSelectSkinId,
                        lastSelectItemid);
      OnSelectItem.Invoke(lastSelectSkinId, lastSelectItemid, true);
    }
  }
}

// Brings the grid in line with skinDataList. The row count is rounded up: with 3 cells to a row, 7
// entries give (7 + 3 - 1) / 3 = 3 rows, and 0 entries give 0.
void SkinWindow::RefreshItemList(bool isMoveToIndex0) {
  SkinWindowDataComponent* d = mData.Get();
  engine::LoopListView2* list = d ? d->SkinScrollViewLoopListView2.Get() : nullptr;
  // Set before the list is touched, because GetRowItem compares its indexes with it while the list
  // is being filled.
  itemCount = static_cast<int32_t>(skinDataList.size());
  const int32_t rows = (itemCount + RowItemCount - 1) / RowItemCount;
  if (!list) {
    Debuger::Error("SkinWindow: no grid list");
    return;
  }
  // The row builder is handed over once. Later calls change the count and bind the visible rows
  // again, which is needed even when the count stays the same, since the records behind it may be
  // new.
  if (!list->ListViewInited()) {
    list->InitListView(rows, [this](engine::LoopListView2* l, int32_t row) { return GetRowItem(l, row); });
  } else {
    list->SetListItemCount(rows, isMoveToIndex0);
    list->RefreshAllShownItem();
    if (isMoveToIndex0) list->MovePanelToItemIndex(0);
  }
}

// Builds one row for the grid. Rows are reused while scrolling, so each cell is switched on or off
// explicitly and cannot rely on its earlier state.
engine::LoopListViewItem2* SkinWindow::GetRowItem(engine::LoopListView2* list, int32_t row) {
  if (row < 0) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  auto* rowItem = item->gameObject()->GetComponent<SkinItemRow>();
  if (!rowItem) return item;
  rowItem->Bind();
  for (int32_t c = 0; c < RowItemCount && c < static_cast<int32_t>(rowItem->mItemArr.size()); ++c) {
    SkinItem* cell = rowItem->mItemArr[static_cast<size_t>(c)].Get();
    if (!cell) continue;
    // Entries run from left to right, then down. With 3 cells to a row and 7 entries, row 2 covers
    // indexes 6, 7 and 8: the first is filled and the other two are hidden.
    const int32_t index = row * RowItemCount + c;
    // The real size is tested next to itemCount, because ShowSkinList and OnHide empty
    // skinDataList before itemCount is brought up to date.
    if (index >= itemCount || index >= static_cast<int32_t>(skinDataList.size()) || !skinDataList[static_cast<size_t>(index)]) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    cell->gameObject()->SetActive(true);
    cell->SetData(skinDataList[static_cast<size_t>(index)], this);
  }
  return item;
}

// Opens a tab, and for the business card a sub-tab, by a click made in code. OnGoUseClick uses it
// to lead from an exchange entry to the tab where the item can be put on.
void SkinWindow::JumpToTab(SkinTabelEnum skinType, SkinTabelEnum subType) {
  int32_t index = 0;
  switch (skinType) {
    case SkinTabelEnum::HeadFrame:
    case SkinTabelEnum::Head:
    // For these three the enum value is also the position in TabTable, since the exchange tab
    // takes position 0.
    case SkinTabelEnum::ThemeBusinessCard: index = static_cast<int32_t>(skinType); break;
    case SkinTabelEnum::Bubble: index = 5; break;
    case SkinTabelEnum::QuickEmoji: index = 4; break;
    // Logged only: the index stays 0, which is the exchange tab while its period is open and falls
    // back to the head frames otherwise.
    case SkinTabelEnum::None: Debuger::Error("Server goodsOneCategoryId is 0,Plase Check!"); break;
    default: break;
  }
  const bool opened = mSkinDataMgr && mSkinDataMgr->MallPeriodInfo.opened;
  // Without the exchange tab each position moves down by one: QuickEmoji goes from 4 to 3, and
  // index 0 becomes -1, which the next block catches.
  if (!opened) --index;
  if (index < 0) {
    // The exchange tab is not shown while its period is closed: land on the head frames.
    Debuger::Warn("SkinWindow: no exchange tab while the period is closed; the head frames are shown instead");
    index = 0;
    skinType = SkinTabelEnum::HeadFrame;
    subType = SkinTabelEnum::None;
  }
  if (subType != SkinTabelEnum::None && !IsSub(subType)) {
    // Only the four card parts have sub-tabs: another sub-category jumps to the tab alone.
    Debuger::Warn("SkinWindow: no sub-tab for sub-category {0}; the tab is shown with its first sub-tab",
                  static_cast<int32_t>(subType));
    subType = SkinTabelEnum::None;
  }
  // Position in subTabItems, for example StickerRight (7) gives 3. The value -1 stands for no
  // particular sub-tab.
  jumpSubTabelIndex = IsSub(subType) ? static_cast<int32_t>(subType) - 4 : -1;
  Debuger::ColorLog(LogColor::Cyan, "跳转至对应的页签 skinType:{0}  subType:{1}  JumptabelIndex:{2}  jumpSubTabelIndex:{3}",
                    SkinTabelName(skinType), SkinTabelName(subType), index, jumpSubTabelIndex);
  if (index >= static_cast<int32_t>(tabItems.size())) {
    Debuger::Error("SkinWindow: no tab at position {0}", index);
    // Taken back so that the failed jump leaves no sub-tab request behind for a later click.
    jumpSubTabelIndex = -1;
    return;
  }
  SkinTabItem* tab = tabItems[static_cast<size_t>(index)];
  tab->OnSkinRedDotRefersh({});
  // The cached list of the target is dropped before the click at the end, so the page cannot be
  // filled from old data. With a sub-tab it is the sub-tab's list that goes, not that of the
  // parent tab.
  if (mSkinDataMgr) {
    if (jumpSubTabelIndex < 0) {
      mSkinDataMgr->ClearCacheListBySkinTabelEnum(skinType);
    } else {
      mSkinDataMgr->ClearCacheListBySkinTabelEnum(subType);
      if (jumpSubTabelIndex < static_cast<int32_t>(subTabItems.size()))
        subTabItems[static_cast<size_t>(jumpSubTabelIndex)]->OnSkinRedDotRefersh({});
    }
  }
  tab->OnButtonClick(true);
}

// Makes the name text draw itself anew with the same content. The string is copied first because
// the text is emptied, which makes the second SetText a real change; switching the object off and
// on enables it afresh.
void SkinWindow::RefershSkinName() {
  SkinWindowDataComponent* d = mData.Get();
  auto* t = d ? d->EmojiNameTextPro.Get() : nullptr;
  Debuger::Log("RefershSkinName");
  if (!t) return;
  const std::string old = t->text();
  t->SetText("");
  t->SetText(old);
  t->gameObject()->SetActive(false);
  t->gameObject()->SetActive(true);
}

// ---- buttons ----

void SkinWindow::OnUseClick() {
  SkinWindowDataComponent* d = mData.Get();
  // The lock comes before the checks and the request, so a quick second tap on UseButton does not
  // send the request twice.
  if (d) BaseT::DisableButtonComponentFor(d->UseButton.Get(), kUseLock);
  if (!lastSelectItem || !lastSelectItem->mSkinData || !mSkinMsgMgr) return;
  mSkinMsgMgr->SendUseSkinRequest(lastSelectItem->mSkinData->decorationId, 0, -1, -1);
}

void SkinWindow::OnGoUseClick() {
  // The id is 0 when UpdateSkinShowInfo did not find the goods id in the item table; there is then
  // no tab to go to.
  if (curItemData.id == 0) return;
  // The type and sub-type numbers of the item table are used directly as tab numbers, so ItemType
  // and ItemSubType have to agree with SkinTabelEnum for the tabs that can be reached this way.
  JumpToTab(static_cast<SkinTabelEnum>(curItemData.type), static_cast<SkinTabelEnum>(curItemData.subType));
}

void SkinWindow::OnDiamondClick() {
  Shop::ShopWindow::Open(Shop::GoodsType::Jewel, Shop::EnterShopEventType::EnterType_6, {});
}

void SkinWindow::OnPurpleShellClick() { UIManager::Instance().PopUpWindow<ShellGuideWindow>(); }

void SkinWindow::OnHelpClick() { UIManager::Instance().PopUpWindow<SkinHelpWindow>(); }

void SkinWindow::OnCloseClick() {
  Hide();
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

void SkinWindow::OnIconClick() {
  // Hands over the item in the preview; the exhibition adds the other card parts from what the
  // user wears.
  if (auto* w = UIManager::Instance().PopUpWindow<SkinExhibitionWindow>()) w->ShowItems(curItemData);
}

// ---- preview ----

engine::GameObject* SkinWindow::Instantiate(const std::string& path, engine::Transform* parent) {
  // An empty path gives null without asking the assets manager. Objects made here are given back
  // with ReleaseObj, so whoever calls this has to record them or release them.
  if (path.empty()) return nullptr;
  return AssetsManager::Instance().InstansObj(path, parent, true, true, true);
}

// Stands in for the preview while an asset is not there: the info part is hidden until
// UpdateSkinShowInfo gets through.
void SkinWindow::ShowLoading() {
  SkinWindowDataComponent* d = mData.Get();
  if (!d) return;
  Show(d->LoadingObj, true);
  ShowC(d->SkinInfoRootTrans, false);
}

// Gives back the objects made for the preview. The references are weak, so those already destroyed
// are skipped, and curShowObj is cleared because it points at one of them.
void SkinWindow::ReleaseShowObjects() {
  for (auto& o : loadedShowObjects)
    if (engine::GameObject* obj = o.Get()) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
  loadedShowObjects.clear();
  curShowObj = nullptr;
}

// Must run before a new set of price choices is made, otherwise the old ones would stay under
// ButtonRootTrans beside the new ones.
void SkinWindow::ReleaseBuyItems() {
  for (auto& b : buyItems)
    if (SkinBuyItem* item = b.Get()) item->Release();
  buyItems.clear();
}

// Shows the built-in template of a decoration in place of a downloaded picture. It reads
// curItemData for the drawing order, so that has to be set before the call.
void SkinWindow::ShowDefaultSkin(int32_t skinId) {
  SkinWindowDataComponent* d = mData.Get();
  if (!d) return;
  // One preview can get here twice, first by its goods id and then through ShowBusinessCard.
  // Without this release two copies would lie on top of each other.
  if (curShowObj.Get()) ReleaseShowObjects();
  engine::GameObject* obj = Instantiate(AssetPathConfig::GetDefaultSkinPath(skinId), d->SkinShowRootTrans.Get());
  curShowObj = obj;
  if (obj) loadedShowObjects.emplace_back(obj);
  else Debuger::Error("SkinWindow: no default skin template {0}", skinId);
  if (skinId == DefaultSkinDefine::DefaultThemeId) {
    // UpdateSkinShowInfo has hidden the icon and taken its sprite away, so it is switched on again
    // here only to catch taps.
    if (engine::Image* icon = d->IconImage.Get()) {
      // Nearly transparent but still a raycast target: a tap on the card opens the exhibition.
      icon->SetColor(engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1 / 255.0f));
      icon->raycastTarget = true;
      icon->gameObject()->SetActive(true);
    }
  }
  const bool cardOrBubble = skinId == DefaultSkinDefine::DefaultThemeId || curItemData.type == ItemType::Bubble ||
                            curItemData.subType == ItemSubType::BusinessCardTheme;
  // The first sibling is drawn first, so the card or bubble lies beneath the other parts of the
  // preview.
  if (obj && cardOrBubble) obj->transform()->SetAsFirstSibling();
  if (skinId == DefaultSkinDefine::DefaultThemeId || curItemData.subType == ItemSubType::BusinessCardTheme)
    if (engine::Image* close = d->CloseImage.Get()) {
      if (auto sp = AssetsManager::Instance().LoadAtlasSprite(kCommonAtlas, "btn_common_close")) close->SetSprite(sp);
      close->gameObject()->SetActive(true);
    }
}

// Puts a whole card together: the previewed item fills its own slot and the others show what the
// user wears. For a pendant, item.id goes into the pendant slot, while both stickers and the theme
// come from the user data.
void SkinWindow::ShowBusinessCard(const GlobalItemData& item) {
  SkinWindowDataComponent* d = mData.Get();
  const auto* user = World::GetExitsDataCtrl<UserDataMgr>();
  if (!d || !user) return;
  // Hidden first, so that a slot with id 0 or a picture that fails to load stays empty and does
  // not show the last card's part.
  for (auto* img : {d->SkinStickerLeftImage.Get(), d->SkinStickerRightImage.Get(), d->SkinPendantImage.Get()})
    if (img) img->gameObject()->SetActive(false);
  auto pick = [&](ItemSubType sub, int32_t worn) { return item.subType == sub ? item.id : worn; };
  auto load = [](engine::Image* img, const std::string& path, bool native) {
    if (!img) return;
    if (auto sp = AssetsManager::Instance().LoadSprite(path)) {
      img->SetSprite(sp);
      if (native) img->SetNativeSize();
      img->gameObject()->SetActive(true);
    }
  };
  // Folder and file both carry the id. A theme with id 2305 would give Theme/2305/2305 for the
  // card, and the same path with _Close and _Title for its other two pictures.
  const std::string base = "Assets/GameData/GameHall/SkinSystem/";
  if (int32_t id = pick(ItemSubType::StickerRight, user->stickerRightID()); id != 0)
    load(d->SkinStickerRightImage.Get(), base + "StickerRight/" + Id(id) + "/" + Id(id), false);
  if (int32_t id = pick(ItemSubType::StickerLeft, user->stickerLeftID()); id != 0)
    load(d->SkinStickerLeftImage.Get(), base + "StickerLeft/" + Id(id) + "/" + Id(id), false);
  if (int32_t id = pick(ItemSubType::BusinessCardPendant, user->pendantID()); id != 0)
    load(d->SkinPendantImage.Get(), base + "Pendant/" + Id(id) + "/" + Id(id), true);
  const int32_t theme = pick(ItemSubType::BusinessCardTheme, user->themeID());
  if (theme == 0) return;
  // The default theme is a template and not a picture. It is built by ShowDefaultSkin and has no
  // title of its own to show.
  if (theme == DefaultSkinDefine::DefaultThemeId) {
    if (engine::Image* t = d->SkinTitleImage.Get()) t->gameObject()->SetActive(false);
    ShowDefaultSkin(DefaultSkinDefine::DefaultThemeId);
    return;
  }
  const std::string folder = base + "Theme/" + Id(theme) + "/" + Id(theme);
  load(d->IconImage.Get(), folder, false);
  load(d->CloseImage.Get(), folder + "_Close", false);
  load(d->SkinTitleImage.Get(), folder + "_Title", false);
}

// Adds one price choice and remembers it for ReleaseBuyItems.
void SkinWindow::AddBuyItem(const SkinDataPtr& skin, const BuyData& buy) {
  SkinWindowDataComponent* d = mData.Get();
  engine::GameObject* obj = Instantiate(SkinBuyItem::kTemplate, d ? d->ButtonRootTrans.Get() : nullptr);
  SkinBuyItem* item = obj ? obj->GetComponent<SkinBuyItem>() : nullptr;
  if (!item) {
    Debuger::Error("SkinWindow: the buy choice template {0} did not load", SkinBuyItem::kTemplate);
    // An object without the SkinBuyItem component does not get into buyItems, so it has to be
    // given back here or nothing would release it.
    if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
    return;
  }
  item->SetData(skin, buy);
  buyItems.emplace_back(item);
}

// Makes one choice for each price option of the record. Nothing is offered when the decoration is
// not for sale or is already owned for good.
void SkinWindow::CreateBuyItems(const SkinDataPtr& skin) {
  if (!skin || !skin->decorationCanPurchase || skin->permanentValidity) return;
  for (const BuyData& b : skin->decorationSpentJsonConfig) AddBuyItem(skin, b);
}

// An exchange entry has a single price, so one option in purple shells is made up from goodsPrice.
// The record must not be null.
void SkinWindow::CreateExchangeBuyItem(const SkinDataPtr& skin) {
  BuyData b;
  b.GoodsId = SkinCurrencyId::PurpleShell;
  b.Count = skin->goodsPrice;
  AddBuyItem(skin, b);
}

// Chooses what an exchange entry offers. All buttons are hidden first and the branches then show
// one of them or a price choice; the order of the tests decides which one wins.
void SkinWindow::ShowExchangeButtons(const SkinData& s) {
  SkinWindowDataComponent* d = mData.Get();
  if (!d) return;
  ShowC(d->MaxExLimitButton, false);
  Show(d->AlreadyHaveObj, false);
  ShowC(d->UseButton, false);
  ShowC(d->curExcLimitButton, false);
  ShowC(d->GoUseButton, false);
  const bool timeLimit = s.goodsType == ExchangeItemType::TimeLimitSkin;
  // Not owned and nothing left to exchange. A global count of 3 with a limit of 10, or no global
  // limit at all, shows curExcLimitButton; a count of 10 of 10 shows MaxExLimitButton.
  if (!s.possessed && s.exchangeFinished) {
    const bool ownLimit = s.globalExchangeLimit < 1 || s.globalExchangeCount < s.globalExchangeLimit;
    ShowC(ownLimit ? d->curExcLimitButton : d->MaxExLimitButton, true);
    return;
  }
  // Gold and diamond entries can be exchanged again even when marked as owned, so they stop here
  // and do not reach the branches for owned skins.
  if (!s.possessed || s.isCurrencyItem()) {
    CreateExchangeBuyItem(curShowSkinData);
    return;
  }
  // From here on the skin is owned. One that is not time-limited can still be bought until it is
  // permanent; after that it leads to its tab, or shows as already had when a PermanentSkin is
  // equipped.
  if (s.equipped && s.permanentValidity && s.goodsType == ExchangeItemType::PermanentSkin) {
    Show(d->AlreadyHaveObj, true);
  } else if (!timeLimit) {
    if (s.permanentValidity) ShowC(d->GoUseButton, true);
    else CreateExchangeBuyItem(curShowSkinData);
  } else if (s.permanentValidity) {
    // A time-limited entry that is owned for good has nothing more to gain from an exchange, so
    // only its use is left.
    if (s.equipped) Show(d->AlreadyHaveObj, true);
    else ShowC(d->GoUseButton, true);
  } else if (s.exchangeFinished) {
    if (s.equipped) Show(d->AlreadyHaveObj, true);
    else ShowC(d->MaxExLimitButton, true);
  } else if (s.singleExchangeLimit != 0 && s.singleExchangeCount >= s.singleExchangeLimit) {
    ShowC(d->GoUseButton, true);
  } else {
    CreateExchangeBuyItem(curShowSkinData);
  }
  // UpdateSkinShowInfo may have switched these two on for an owned skin just before this call; on
  // the exchange tab the buttons above take their place.
  ShowC(d->UseButton, false);
  Show(d->UseingObj, false);
}

// Draws the whole preview for one record: picture, texts, buttons, prices and countdown. With
// isLoaded false only the loading view is shown and curShowSkinData keeps the former record.
void SkinWindow::UpdateSkinShowInfo(const SkinDataPtr& skinData, bool isLoaded) {
  SkinWindowDataComponent* d = mData.Get();
  if (!d || !skinData) return;
  const SkinData& s = *skinData;
  engine::Image* icon = d->IconImage.Get();
  if (icon) {
    icon->gameObject()->SetActive(false);
    // The old sprite is dropped, so that no branch below can bring back the picture of the
    // previous item.
    icon->SetSprite(nullptr);
  }
  // Gold and diamond entries draw their picture from a shop atlas, so they do not wait for a
  // decoration asset to load.
  if (!isLoaded && !(s.isExItem && s.isCurrencyItem())) return ShowLoading();
  Show(d->LoadingObj, false);
  curShowSkinData = skinData;
  // Switched on again for each record, because a currency entry further down switches the button
  // off.
  if (engine::Button* b = iconButton.Get()) b->SetEnabled(true);
  if (engine::Animator* a = d->SkinChangeAnimator.Get()) {
    a->gameObject()->SetActive(true);
    a->SetTrigger("Change");
  }
  if (curShowObj.Get()) ReleaseShowObjects();
  ReleaseShowObjects();

  Show(d->ExItemRootObj, s.isExItem);
  if (s.isExItem) {
    ShowC(d->ExItemCountRateText, false);
    auto& loc = Trelm::UGUIPro::LocalizationManager::Instance();
    auto counted = [&](const std::string& key, int32_t count, int32_t limit) {
      SetText(d->ExItemDesText, loc.GetText(key) + "(" + Id(count) + "/" + Id(limit) + ")");
      ShowC(d->ExItemDesText, true);
    };
    // The global limit goes before the personal one, and a permanent skin shows neither. A global
    // count of 3 and a limit of 10 puts "(3/10)" behind the text.
    if (s.globalExchangeLimit != 0 && !s.permanentValidity) counted("GlobalExCount", s.globalExchangeCount, s.globalExchangeLimit);
    else if (s.singleExchangeLimit != 0 && !s.permanentValidity) counted("ExCountTips", s.singleExchangeCount, s.singleExchangeLimit);
    else ShowC(d->ExItemDesText, false);
    // The parent is switched, so the whole price row comes and goes and not just its text.
    engine::Transform* priceParent = d->ExPriceText.Get() ? d->ExPriceText.Get()->transform()->parent() : nullptr;
    if (s.isCurrencyItem()) {
      ShowC(d->ExIconImage, false);
      if (priceParent) priceParent->gameObject()->SetActive(true);
      SetText(d->ExPriceText, loc.GetText(s.goodsType == ExchangeItemType::Gold ? "Gold" : "Diamond") + ": " +
                                  VantHelper::OptimizeMoney(s.goodsCount));
    } else if (priceParent) {
      priceParent->gameObject()->SetActive(false);
    }
  }
  if (icon) {
    // ShowDefaultSkin leaves the icon almost transparent; without this reset the next picture
    // would be invisible.
    icon->SetColor(engine::Color(1, 1, 1, 1));
    icon->raycastTarget = true;
  }
  ShowC(d->SkinInfoRootTrans, true);

  auto row = ConfigConter::FindGlobalItemData(s.goodsId);
  // An unknown goods id gives an empty item with id 0, so the methods that read curItemData do not
  // work with the item shown before.
  curItemData = row ? *row : GlobalItemData{};
  // The card parts are hidden only for exchange entries that are not business cards.
  Show(d->SubSkinObj, !(s.isExItem && curItemData.type != ItemType::BusinessCard));
  const ItemType type = curItemData.type;
  const auto* user = World::GetExitsDataCtrl<UserDataMgr>();

  engine::GameObject* shown = nullptr;
  // The order of the cases matters: default items have their own templates, so they are sorted out
  // before the tests by type.
  if (curItemData.isDefault() || s.goodsId == DefaultSkinDefine::DefaultThemeId) {
    ShowDefaultSkin(s.goodsId);
    shown = curShowObj.Get();
  } else if (type == ItemType::Bubble) {
    shown = Instantiate(AssetPathConfig::GetItemIconPath(curItemData, true), d->SkinShowRootTrans.Get());
    if (icon) icon->gameObject()->SetActive(false);
    // Without the bubble the loading view takes over, and the buttons and countdown below are not
    // set up for it.
    if (!shown) {
      ShowLoading();
      Debuger::Error("LoadBubble Object is Null, Bubble id :{0}", s.goodsId);
      return;
    }
    if (engine::RectTransform* rt = shown->rectTransform()) rt->SetSizeDelta(engine::Vector2(348, 113));
    shown->transform()->SetLocalScale(engine::Vector3(1.55f, 1.55f, 1.55f));
    shown->transform()->SetAsFirstSibling();
    shown->SetActive(true);
    // Entered into the list so that ReleaseShowObjects gives it back with the next preview;
    // curShowObj alone would not be released.
    loadedShowObjects.emplace_back(shown);
    curShowObj = shown;
  } else if (type == ItemType::HeadFrame || curItemData.isDynamic) {
    ShowC(d->EmojiShowRootTrans, type == ItemType::QuickEmoji);
    engine::Transform* parent = type == ItemType::QuickEmoji ? d->EmojiShowRootTrans.Get() : d->SkinShowRootTrans.Get();
    shown = Instantiate(AssetPathConfig::GetItemIconPath(curItemData, false), parent);
    // A head frame that does not load falls back to the default frame, a dynamic head to the
    // default head template. An emoji has no fallback and ends in the loading view.
    if (!shown && type == ItemType::HeadFrame) {
      shown = Instantiate(AssetPathConfig::GetDefaultSkinPath(DefaultSkinDefine::DefaultHeadFrameId), d->SkinShowRootTrans.Get());
      if (user)
        if (HeadCtrl* h = HeadCtrl::Of(d->HeadHeadCtrl.Get())) h->LoadHead(user->faceUrl(), user->faceDynamicID(), false, false);
    } else if (!shown && type == ItemType::DynamicHead) {
      shown = Instantiate("Assets/GameData/GameHall/Prefabs/DefaultSkin/2200/2200", d->SkinShowRootTrans.Get());
    }
    if (shown) {
      shown->SetActive(true);
      loadedShowObjects.emplace_back(shown);
      curShowObj = shown;
      if (icon) icon->gameObject()->SetActive(false);
    } else {
      ShowLoading();
      Debuger::Error("LoadBubble QuickEmoji is Null, QuickEmoji id :{0}", s.goodsId);
      return;
    }
  } else if (icon) {
    std::shared_ptr<engine::Sprite> sprite;
    // The picture name is made from the currency and an index: gold with goldIconIndex 2 gives
    // icn_shop_gold2. A currency has nothing to exhibit, so the tap on the picture is switched
    // off.
    if (s.isExItem && s.isCurrencyItem()) {
      sprite = AssetsManager::Instance().LoadAtlasSprite(
          kSkinShopAtlas, s.goodsType == ExchangeItemType::Gold ? "icn_shop_gold" + Id(s.goldIconIndex)
                                                                : "icn_shop_diamond" + Id(s.diamondIconIndex));
      if (engine::Button* b = iconButton.Get()) b->SetEnabled(false);
    } else {
      sprite = AssetsManager::Instance().LoadSprite(AssetPathConfig::GetItemIconPath(curItemData, false));
    }
    if (engine::RectTransform* rt = icon->gameObject()->rectTransform()) rt->SetSizeDelta(engine::Vector2(544.7f, 309.1f));
    // If no sprite was found the icon stays hidden, as it was left at the start.
    if (sprite) {
      icon->SetSprite(sprite);
      icon->gameObject()->SetActive(true);
    }
  }

  Show(d->KorvelDominoTextObj, type == ItemType::Bubble);
  Show(d->DefautHeadFrameHeadFrameCtrl, type == ItemType::DynamicHead);
  // Back to normal size first, because a head frame preview may have enlarged the head to 1.1.
  if (engine::GameObject* h = d->HeadHeadCtrl.Get()) h->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
  if (type == ItemType::HeadFrame || type == ItemType::DynamicHead || type == ItemType::Bubble) {
    if (engine::GameObject* f = d->DefautHeadFrameHeadFrameCtrl.Get()) {
      f->transform()->SetAsLastSibling();
      f->transform()->SetLocalScale(engine::Vector3(1.36f, 1.36f, 1.36f));
    }
    // The general size for these types. Head frames are set to 1.36 a few lines below, so that
    // line has to come later.
    if (shown) shown->transform()->SetLocalScale(type == ItemType::Bubble ? engine::Vector3(1.55f, 1.55f, 1.55f)
                                                                          : engine::Vector3(1, 1, 1));
    // A dynamic head is shown inside the frame the user wears, and a head frame around the user's
    // own head, so each is seen as it would be worn.
    if (type == ItemType::DynamicHead && user)
      if (HeadFrameCtrl* f = HeadFrameCtrl::Of(d->DefautHeadFrameHeadFrameCtrl.Get()))
        f->PlaySpine(user->frameid(), DefaultHeadFrameType::Common, false, false);
    if (type == ItemType::HeadFrame && user) {
      if (HeadCtrl* h = HeadCtrl::Of(d->HeadHeadCtrl.Get())) h->LoadHead(user->faceUrl(), user->faceDynamicID(), false, false);
      if (shown) shown->transform()->SetLocalScale(engine::Vector3(1.36f, 1.36f, 1.36f));
      if (user->faceDynamicID() == 0)
        if (engine::GameObject* h = d->HeadHeadCtrl.Get()) h->transform()->SetLocalScale(engine::Vector3(1.1f, 1.1f, 1.1f));
    }
  }
  if (engine::Transform* root = d->SkinShowRootTrans.Get()) {
    const float scale = type == ItemType::QuickEmoji ? 0.83f : 1.0f;
    root->SetLocalScale(engine::Vector3(scale, scale, scale));
  }
  if (type == ItemType::QuickEmoji)
    if (engine::Transform* root = d->EmojiShowRootTrans.Get()) root->SetLocalScale(engine::Vector3(0.83f, 0.83f, 0.83f));
  // Comes after the picture cases, because it replaces parts of their result when the card has
  // another theme.
  if (type == ItemType::BusinessCard) ShowBusinessCard(curItemData);
  Show(d->HeadHeadCtrl, type == ItemType::HeadFrame);
  const bool id2 = Indonesian();
  SetText(d->EmojiNameTextPro, id2 ? curItemData.indonesiaName : curItemData.englishName);
  SetText(d->EmojiDesTextPro, id2 ? curItemData.indonesiaDes : curItemData.englishDes);
  ShowC(d->EmojiDesTextPro, !s.isExItem);
  if (auto* t = d->EmojiNameTextPro.Get()) {
    // Switched off and on so that the text is enabled afresh with the new name, as RefershSkinName
    // does too.
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
  }

  ShowC(d->UseButton, false);
  Show(d->UseingObj, false);
  ShowC(d->CobaButton, false);
  // An expiry time marks a decoration held for a limited time, which uses CobaButton. Without one,
  // UseButton appears for an owned item that is not worn, and the in-use mark for a worn permanent
  // one. Emojis use none of these.
  if (s.possessExpireTime != 0) {
    ShowC(d->CobaButton, !s.equipped && type != ItemType::QuickEmoji);
  } else {
    ShowC(d->UseButton, s.possessed && !s.equipped && type != ItemType::QuickEmoji);
    Show(d->UseingObj, s.equipped && s.permanentValidity && type != ItemType::QuickEmoji);
  }
  // Old price choices go first, since the three calls below may each add new ones to the same
  // list.
  ReleaseBuyItems();
  if (s.isExItem) ShowExchangeButtons(s);
  // Only records with both times at 0 get their prices here. StartCountDown adds prices only when
  // both times are set, so no option appears twice.
  if (s.possessEffectiveTime == 0 && s.possessExpireTime == 0 && !s.isExItem) CreateBuyItems(skinData);
  StartCountDown(skinData);
  ShowC(d->SkinInfoRootTrans, true);
  // The price text has a new width, so its row is laid out again once the info part is visible.
  if (s.isCurrencyItem() && d->ExPriceText.Get()) Rebuild(d->ExPriceText.Get()->transform()->parent());
}

// Shows the remaining time of a decoration held for a limited time, with the price choices to
// extend it. The record must not be null. The timer of the previous record is cancelled first, or
// two of them would write to the same texts.
void SkinWindow::StartCountDown(const SkinDataPtr& skin) {
  SkinWindowDataComponent* d = mData.Get();
  auto* timeText = d ? d->CobaTimeTextPro.Get() : nullptr;
  if (timeText) BaseT::CancelTweens(timeText->gameObject());
  if (!d) return;
  const SkinData& s = *skin;
  if (s.isExItem || s.possessEffectiveTime == 0 || s.possessExpireTime == 0) {
    Show(d->CobaRootObj, false);
    Show(d->CobaTimeRootObj, false);
    return;
  }
  const ItemType type = curItemData.type;
  // A worn item shows the time with its price choices. One not worn shows the other time row with
  // CobaButton, and gets prices here only if it is an emoji.
  if (s.equipped) {
    Show(d->CobaTimeRootObj, true);
    Show(d->CobaRootObj, false);
    CreateBuyItems(skin);
  } else {
    Show(d->CobaRootObj, true);
    Show(d->CobaTimeRootObj, false);
    if (type == ItemType::QuickEmoji) CreateBuyItems(skin);
  }
  const std::string left = TimeHelper::FormatDurationDhms(TimeHelper::GetLeftTime(s.possessExpireTime, true));
  // An empty text is how this code recognises that the time is over. No timer is started then.
  if (left.empty() || !timeText) {
    SetText(d->CobaCountDownTextPro, "");
    SetText(d->CobaTimeTextPro, "");
    return;
  }
  std::weak_ptr<const void> life = LifeToken();
  // The end time is copied, because CheckSkinExpire may set the one in the record to 0 while the
  // timer runs.
  const int64_t end = s.possessExpireTime;
  engine::GameObject* owner = timeText->gameObject();
  // Runs on the text object each second until that object's calls are cancelled: by the timer
  // itself, by the next preview or by OnHide.
  BaseT::DelayCallRepeat(owner, 1.0f, -1, [this, life, end, owner] {
    if (life.expired()) return;
    SkinWindowDataComponent* dd = mData.Get();
    if (!dd) return;
    const std::string text = TimeHelper::FormatDurationDhms(TimeHelper::GetLeftTime(end, true));
    SetText(dd->CobaCountDownTextPro, text);
    SetText(dd->CobaTimeTextPro, text);
    if (!text.empty()) return;
    // Stopped at the first empty text, so the expiry is handled once and not each second.
    // ForceRefersh is set before OnBuySkinSuccess sends the request for the list.
    BaseT::CancelTweens(owner);
    if (mSkinLogicCtrl) mSkinLogicCtrl->ForceRefersh = true;
    OnBuySkinSuccess({});
    BaseT::DelayCall(WindowObject.Get(), 1.0f, [life] {
      if (life.expired()) return;
      if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
    });
  });
}

// ---- events and the watcher ----

void SkinWindow::OnRefershFlushCurrency(const std::any&) { RefreshCurrency(); }

namespace {
// An event without a bool counts as true, which makes the grid go back to its top.
bool BoolArg(const std::any& arg) {
  if (const bool* b = std::any_cast<bool>(&arg)) return *b;
  return true;
}
}  // namespace

// The event carries no list, only the wish to move to the top. The answer's tab and sub-tab are
// read from the data manager and compared with the selection, so an answer for heads (2) that
// arrives after a switch to head frames (1) changes nothing.
void SkinWindow::OnRefershSkinItemList(const std::any& arg) {
  if (EmojiSkinWindowOpen() || !mSkinDataMgr) return;
  const bool move = BoolArg(arg);
  const int32_t msgTab = mSkinDataMgr->msgTabelIndex;
  const int32_t msgSub = mSkinDataMgr->msgSubTabelIndex;
  if (!lastSelectSubTab)
    Debuger::ColorLog(LogColor::Yellow, " lastSkinType:{0}   msgTabelIndex:{1}  msgSubTabelIndex{2}", SkinTabelName(lastSkinType),
                      msgTab, msgSub);
  else if (lastSelectTab)
    Debuger::ColorLog(LogColor::Yellow, " lastSkinType:{0} lastSelectSubTab.mType :{1}   msgTabelIndex:{2}  msgSubTabelIndex{3}",
                      SkinTabelName(lastSkinType), SkinTabelName(lastSelectSubTab->mType), msgTab, msgSub);
  else
    Debuger::Error("lastSelectTab or  lastSelectSubTab is Null !");
  // A sub-tab answer counts only while the business card tab is selected and this same sub-tab is
  // the chosen one.
  if (lastSelectSubTab && static_cast<int32_t>(lastSelectSubTab->mType) == msgSub &&
      lastSelectTab && lastSelectTab->mType == SkinTabelEnum::ThemeBusinessCard) {
    ShowSkinList(lastSelectSubTab->mType, true, move);
  } else if (lastSelectTab && static_cast<int32_t>(lastSelectTab->mType) == msgTab && msgTab != 3) {
    ShowSkinList(lastSkinType, false, move);
  }
}

// Ignored while another tab is selected. An answer that says the period is closed takes the tab
// away and shows no list.
void SkinWindow::OnExchangeItemList(const std::any& arg) {
  if (!lastSelectTab || lastSelectTab->mType != SkinTabelEnum::ExchangeItem || !mSkinDataMgr) return;
  if (mSkinDataMgr->MallPeriodInfo.opened) ShowSkinList(SkinTabelEnum::ExchangeItem, false, BoolArg(arg));
  else CloseExchangeTabel();
}

// Asks again for the list of the selected tab, so that ownership and times are up to date. It
// serves the purchase event as well as the expiry checks, which call it directly.
void SkinWindow::OnBuySkinSuccess(const std::any&) {
  if (!mSkinMsgMgr) return;
  const SkinTabelEnum tab = lastSelectTab ? lastSelectTab->mType : SkinTabelEnum::HeadFrame;
  const ItemSubType sub = tab == SkinTabelEnum::ThemeBusinessCard && lastSelectSubTab
                              ? static_cast<ItemSubType>(lastSelectSubTab->mType)
                              : ItemSubType::None;
  mSkinMsgMgr->SendGetSKinItemlistRequest(tab, sub, false);
}

void SkinWindow::OnRefreshShowSkinList(const std::any&) {
  if (lastSkinType == SkinTabelEnum::QuickEmoji || !mSkinMsgMgr) return;
  Debuger::ColorLog(LogColor::Cyan, "RefreshShowSkinList 刷新当前显示的列表信息 skinType:{0}", SkinTabelName(lastSkinType));
  // Set before the request below is sent, as the expiry checks do as well.
  if (mSkinLogicCtrl) mSkinLogicCtrl->ForceRefersh = true;
  // The service knows the card parts as sub-categories of the business card, so a sub-tab such as
  // Pendant (5) is sent as category 3 with sub-category 5.
  if (IsSub(lastSkinType))
    mSkinMsgMgr->SendGetSKinItemlistRequest(SkinTabelEnum::ThemeBusinessCard, static_cast<ItemSubType>(lastSkinType), false);
  else if (lastSkinType == SkinTabelEnum::ExchangeItem)
    mSkinMsgMgr->SendGetExchangeItemListRequest(std::nullopt, false);
  else
    mSkinMsgMgr->SendGetSKinItemlistRequest(lastSkinType, ItemSubType::None, false);
}

void SkinWindow::CheckSkinExpire() {
  if (!isShowing) return;
  if (skinDataList.size() >= 2) {
    // Only the record that ends first needs a test: while it still has time left, so have the
    // others. An expiry time of 0 means no limit and is passed over.
    SkinDataPtr soonest;
    for (const auto& e : skinDataList)
      if (e && e->possessExpireTime != 0 && (!soonest || e->possessExpireTime < soonest->possessExpireTime)) soonest = e;
    if (soonest && TimeHelper::FormatDurationDhms(TimeHelper::GetLeftTime(soonest->possessExpireTime, true)).empty()) {
      // Set to 0 so that the next tick does not pick this record again and send another request
      // each second until the answer comes.
      soonest->possessExpireTime = 0;
      if (mSkinLogicCtrl) mSkinLogicCtrl->ForceRefersh = true;
      if (lastSkinType != SkinTabelEnum::ExchangeItem) OnBuySkinSuccess({});
    }
  }
  // A result of 0 is taken as the end of the exchange period. CheckSkinExpire may get here on each
  // tick.
  if (mSkinLogicCtrl && mSkinLogicCtrl->GetExShopIsExpire() == 0) CloseExchangeTabel();
}

// Takes the exchange tab away when its period ends. It can run again and again: once another tab
// is open it only hides the tab button and returns.
void SkinWindow::CloseExchangeTabel() {
  SkinWindowDataComponent* d = mData.Get();
  if (engine::Transform* root = d ? d->TablesRootTrans.Get() : nullptr)
    if (root->childCount() > 0) root->GetChild(0)->gameObject()->SetActive(false);
  if (lastSkinType != SkinTabelEnum::ExchangeItem) return;
  // An open purchase window would still offer an entry of the closed shop, so it goes first. The
  // window then moves on to the head frames by a click made in code.
  if (auto* buy = UIManager::Instance().GetWindw<BuyWindow>(); buy && buy->Visible) buy->Hide();
  for (SkinTabItem* tab : tabItems)
    if (tab->mType == SkinTabelEnum::HeadFrame) {
      tab->OnButtonClick(true);
      break;
    }
}

// Marks the selected tab's red dots as read, first in the local data and then on the service, and
// only if a dot is showing.
void SkinWindow::ReadSkinRedDotOfSelectedTab() {
  if (!lastSelectTab || !lastSelectTab->RedDotShowing() || !mSkinDataMgr || !mSkinMsgMgr) return;
  const SkinTabelEnum type = lastSelectTab->mType;
  mSkinDataMgr->ReadAllSkinRedDotByType(type);
  // The callback may run after the window is hidden, so it captures only the type and looks the
  // manager up again. For the business card the dots of category 3 are asked for once more.
  mSkinMsgMgr->SendReadSkinRedDotRequest(static_cast<int32_t>(type), -1, -1, [type](int32_t, int32_t, int32_t) {
    if (type != SkinTabelEnum::ThemeBusinessCard) return;
    if (auto* msg = World::GetExitsMsg<SkinMsgMgr>()) msg->SendGetSkinTabelRedDotRequest(3, true);
  });
}

void SkinWindow::OnHide() {
  // Removed first, so that events raised by the steps below no longer reach this window.
  UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, this, &SkinWindow::OnRefershFlushCurrency);
  UIEventControl::RemoveListener(UIEventEnum::RefershSkinItemList, this, &SkinWindow::OnRefershSkinItemList);
  UIEventControl::RemoveListener(UIEventEnum::BuySkinSuccess, this, &SkinWindow::OnBuySkinSuccess);
  UIEventControl::RemoveListener(UIEventEnum::ExchangeItemList, this, &SkinWindow::OnExchangeItemList);
  UIEventControl::RemoveListener(UIEventEnum::RefreshShowSkinList, this, &SkinWindow::OnRefreshShowSkinList);
  WindowBase::OnHide();
  RedDotManager::Instance().RefreshRedDot(RedDotType::HallSkin);
  HideEmojiSkinWindow();
  // Needs lastSelectTab, so it has to come before the fields are reset at the end.
  ReadSkinRedDotOfSelectedTab();
  ReleaseBuyItems();
  // Tells the cells to drop their selection. It needs the first record, so it must come before the
  // list is emptied.
  if (!OnSelectItem.Empty() && !skinDataList.empty() && skinDataList.front())
    OnSelectItem.Invoke(skinDataList.front()->goodsId, skinDataList.front()->itemId, false);
  skinDataList.clear();
  // Puts the page back to the plain layout of the head frames. It still needs the old lastSkinType
  // and may build a preview, so the steps after it cancel the countdown, hide the info part and
  // release the preview objects.
  ShowSkinList(SkinTabelEnum::HeadFrame, false, true);
  SkinWindowDataComponent* d = mData.Get();
  if (d && d->CobaTimeTextPro.Get()) BaseT::CancelTweens(d->CobaTimeTextPro.Get()->gameObject());
  if (engine::Transform* content = mUIContent.Get()) BaseT::CancelTweens(content->gameObject());
  if (d) ShowC(d->SkinInfoRootTrans, false);
  isShowing = false;
  ReleaseShowObjects();
  // ShowSkinList has already done this for the sub-tabs 5 to 7; a selected Theme sub-tab is reset
  // only here.
  if (lastSelectSubTab) {
    if (engine::Button* b = lastSelectSubTab->button.Get()) b->SetInteractable(true);
    lastSelectSubTab->ResetSelectState();
  }
  lastSelectSubTab = nullptr;
  jumpSubTabelIndex = -1;
  if (mSkinDataMgr) {
    // Emptied in place. Both may be the same list, in which case the second clear finds it empty.
    mSkinDataMgr->ExchangeDataList().clear();
    if (mSkinDataMgr->RealtimeExchangeDataList) mSkinDataMgr->RealtimeExchangeDataList->clear();
  }
  // The next show starts without a selection; OnShow sets lastSkinType again before it clicks the
  // first tab.
  lastSelectItem = nullptr;
  lastSelectTab = nullptr;
  lastSkinType = SkinTabelEnum::None;
  lastSelectSkinId = 0;
  lastSelectItemid = 0;
}

void SkinWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // The items stop listening themselves when their objects go first.
  for (SkinSubTabelItem* s : subTabItems)
    if (engine::Object::IsAlive(s)) s->Release();
  for (SkinTabItem* t : tabItems)
    if (engine::Object::IsAlive(t)) t->Release();
  // The lists hold plain pointers, so they are emptied once their items are released and nothing
  // can follow them afterwards.
  subTabItems.clear();
  tabItems.clear();
}

// ---- help and exhibition ----

void SkinHelpWindow::OnAwake() {
  // The help window shows a fixed template; its close button is the only part that needs code.
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<SkinHelpWindowDataComponent>() : nullptr)
    AddButtonClickListener(d->Bound<engine::Button>("CloseButton"), [this] { Hide(); });
  WindowBase::OnAwake();
}

// Binds the card parts by their names in the template. If the component is missing, mData stays
// empty and the other methods return early or skip the parts.
void SkinExhibitionWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<SkinExhibitionWindowDataComponent>() : nullptr) {
    mData = d;
    d->ThemeExhibitionRootObj = d->BoundObject("ThemeExhibitionRootObj");
    d->CloseButton = d->Bound<engine::Button>("CloseButton");
    d->ThemeExhibitionRootTrans = d->BoundTransform("ThemeExhibitionRootTrans");
    d->DefaultThemeRootObj = d->BoundObject("DefaultThemeRootObj");
    d->BGMapImage = d->Bound<engine::Image>("BGMapImage");
    d->BgTitleImage = d->Bound<engine::Image>("BgTitleImage");
    d->CloseImage = d->Bound<engine::Image>("CloseImage");
    d->InfoBoxImage = d->Bound<engine::Image>("InfoBoxImage");
    d->TitleImage = d->Bound<engine::Image>("TitleImage");
    d->StickerLFRootTrans = d->BoundTransform("StickerLFRootTrans");
    d->StickerRTRootTrans = d->BoundTransform("StickerRTRootTrans");
    d->PendantRootTrans = d->BoundTransform("PendantRootTrans");
    AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
  }
  WindowBase::OnAwake();
  mUserData = World::GetExitsDataCtrl<UserDataMgr>();
}

void SkinExhibitionWindow::OnShow() {
  WindowBase::OnShow();
  if (!mUserData) mUserData = World::GetExitsDataCtrl<UserDataMgr>();
  // Starts from what the user wears. ShowItems works on this map and so has to be called after the
  // window is shown; without user data the map stays empty and no card is built.
  showItemDic.clear();
  if (!mUserData) return;
  showItemDic = {{ItemSubType::BusinessCardTheme, mUserData->themeID()},
                 {ItemSubType::BusinessCardPendant, mUserData->pendantID()},
                 {ItemSubType::StickerLeft, mUserData->stickerLeftID()},
                 {ItemSubType::StickerRight, mUserData->stickerRightID()}};
}

// Used when no theme is worn, when the theme is a default one and when its object cannot be made.
// The title is hidden, and a sprite that fails to load leaves the one already on the image.
void SkinExhibitionWindow::ShowDefaultCard() {
  SkinExhibitionWindowDataComponent* d = mData.Get();
  if (!d) return;
  auto& assets = AssetsManager::Instance();
  if (engine::Image* c = d->CloseImage.Get())
    if (auto sp = assets.LoadAtlasSprite(SkinWindow::kCommonAtlas, "btn_common_close")) c->SetSprite(sp);
  if (engine::Image* c = d->InfoBoxImage.Get())
    if (auto sp = assets.LoadAtlasSprite(SkinWindow::kCommonAtlas, "bg_common_tanchuan_short")) c->SetSprite(sp);
  if (engine::Image* t = d->TitleImage.Get()) t->gameObject()->SetActive(false);
  Show(d->DefaultThemeRootObj, true);
}

// Builds the card from the worn parts with one of them replaced by the given item. A new pendant,
// for example, is shown on the worn theme with the worn stickers; an item of another sub-type
// changes nothing.
void SkinExhibitionWindow::ShowItems(const GlobalItemData& item) {
  SkinExhibitionWindowDataComponent* d = mData.Get();
  if (!d) return;
  for (auto& [sub, id] : showItemDic)
    if (sub == item.subType) id = item.id;
  // Parts of an earlier call are given back first, or the new ones would be stacked on them.
  ReleaseParts();
  // Gives null when the id is not in the item table, when it has no path or when the object is not
  // made. The callers treat all three alike.
  auto make = [](int32_t id, engine::Transform* parent) -> engine::GameObject* {
    auto row = ConfigConter::FindGlobalItemData(id);
    if (!row) {
      Debuger::Warn("SkinExhibitionWindow: item {0} is not in the item table", id);
      return nullptr;
    }
    const std::string path = AssetPathConfig::GetItemIconPath(*row, false);
    return path.empty() ? nullptr : AssetsManager::Instance().InstansObj(path, parent, true, true, true);
  };
  // The theme has to be handled before the pendant, because the pendant is hung onto the theme
  // object and takes the default card when there is none.
  for (const auto& [sub, id] : showItemDic) {
    switch (sub) {
      case ItemSubType::BusinessCardTheme: {
        auto row = id != 0 ? ConfigConter::FindGlobalItemData(id) : nullptr;
        // An id missing from the item table does not count as default here; make then returns null
        // and the default card is shown all the same.
        if (id == 0 || (row && row->isDefault())) {
          ShowDefaultCard();
          break;
        }
        themeObj = make(id, d->ThemeExhibitionRootTrans.Get());
        if (engine::GameObject* t = themeObj.Get()) {
          if (engine::Transform* title = t->transform()->Find("Title")) title->gameObject()->SetActive(false);
        } else {
          ShowDefaultCard();
        }
        break;
      }
      case ItemSubType::BusinessCardPendant:
        if (id == 0) break;
        pendantObj = make(id, d->PendantRootTrans.Get());
        if (engine::GameObject* p = pendantObj.Get()) {
          if (engine::GameObject* t = themeObj.Get()) {
            // The pendant becomes a child of the card so that it moves and is drawn with it.
            // Passing false keeps its local position, and the sibling index sets its place in the
            // drawing order: 1 in a theme object, 2 in the default card.
            p->transform()->SetParent(t->transform(), false);
            p->transform()->SetSiblingIndex(1);
          } else if (engine::GameObject* def = d->DefaultThemeRootObj.Get()) {
            p->transform()->SetParent(def->transform(), false);
            p->transform()->SetSiblingIndex(2);
          }
        }
        break;
      case ItemSubType::StickerLeft:
        if (id != 0) stickerLeftObj = make(id, d->StickerLFRootTrans.Get());
        break;
      case ItemSubType::StickerRight:
        if (id != 0) stickerRightObj = make(id, d->StickerRTRootTrans.Get());
        break;
      default: break;
    }
  }
}

// The references are cleared too, because ShowItems reads themeObj to decide where the pendant
// goes and must not find the one from the last card.
void SkinExhibitionWindow::ReleaseParts() {
  for (auto* w : {&themeObj, &pendantObj, &stickerLeftObj, &stickerRightObj}) {
    if (engine::GameObject* o = w->Get()) AssetsManager::Instance().ReleaseObj(o, false, -1, true);
    *w = nullptr;
  }
}

void SkinExhibitionWindow::OnHide() {
  WindowBase::OnHide();
  // ShowDefaultCard only switches this on, so it has to be hidden here or it would lie behind the
  // next theme.
  if (SkinExhibitionWindowDataComponent* d = mData.Get()) Show(d->DefaultThemeRootObj, false);
  ReleaseParts();
}

// Makes the windows and the components of their templates known to the UI framework, so it has to
// run before one of these windows is opened. A new window needs its registration and a reader for
// its data component; grid cells, tabs and price choices need only a reader.
void RegisterSkinWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<SkinWindow>();
  WindowRegistry::Register<SkinHelpWindow>();
  WindowRegistry::Register<SkinExhibitionWindow>();
  WindowRegistry::Register<BuyWindow>();
  WindowRegistry::Register<ShellGuideWindow>();
  RegisterBindingReader<SkinWindowDataComponent>("SkinWindowDataComponent");
  RegisterBindingReader<SkinHelpWindowDataComponent>("SkinHelpWindowDataComponent");
  RegisterBindingReader<SkinExhibitionWindowDataComponent>("SkinExhibitionWindowDataComponent");
  RegisterBindingReader<BuyWindowDataComponent>("BuyWindowDataComponent");
  RegisterBindingReader<ShellGuideWindowDataComponent>("ShellGuideWindowDataComponent");
  RegisterBindingReader<SkinItem>("SkinItem");
  RegisterBindingReader<SkinItemRow>("SkinItemRow");
  RegisterBindingReader<SkinTabItem>("SkinTabItem");
  RegisterBindingReader<SkinSubTabelItem>("SkinSubTabelItem");
  RegisterBindingReader<SkinBuyItem>("SkinBuyItem");
  RegisterEmojiSkinWindow();
}

}  // namespace Game::Hall
