/*
 * Runs the quick-emoji page: a scrolling grid of emojis beside a fixed row of slots for those in
 * use. The window owns the shared state, and cells and slots register with it and read its
 * selection. List events lead to RefreshSkinList, which rebuilds the grid and then the slots;
 * selecting a cell updates the info panel and calls ShowSlotsFor to decide which slot buttons
 * appear. Slot buttons send requests, and the slots change when a later event brings the new
 * state. The grid and slot data may arrive in either order, which mEmptyShop and mSelectGoodsId
 * allow for.
 */
#include "shop/skin/emoji_skin_window.h"

#include <algorithm>
#include <map>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "shop/skin/skin_data_mgr.h"
#include "shop/skin/skin_view_parts.h"
#include "shop/skin/skin_logic_ctrl.h"
#include "shop/skin/skin_msg_mgr.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

using SkinView::Id;
using SkinView::Show;
using SkinView::ShowC;
using SkinView::Showing;

namespace {

constexpr int32_t kShopItemClick = 10011;

// Cells and slots are filled repeatedly, and each fill registers them again. Without this test,
// one cell would be called several times per selection.
template <class T>
void Once(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Does nothing when the item is absent, so a second Release is harmless to the list.
template <class T>
void Drop(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
bool Online() {
  if (Trelm::UIFramwork::UINetGate::HasNetwork()) return true;
  UIManager::Instance().MakeSpecifyToast("NoNet");
  return false;
}
// Clears the button's earlier listeners first, so binding again cannot make one press fire twice.
// The weak reference turns a press into nothing once the target is destroyed.
template <class T>
void BindClick(engine::Button* b, T* self, void (T::*method)()) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  engine::Weak<T> weak(self);
  b->onClick.AddListener([weak, method] {
    if (T* t = weak.Get()) (t->*method)();
  });
}

}  // namespace

// ---- grid cell ----

void EmojiSkinItem::Bind() {
  if (bound_) return;
  SkinItemBase::Bind();
  qualityImage = Bound<engine::Image>("qualityImage");
  selectObj = BoundObject("selectObj");
  lockObj = BoundObject("lockObj");
  usedTagObj = BoundObject("usedTagObj");
  cobaObj = BoundObject("cobaObj");
  button = Bound<engine::Button>("button");
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    engine::Weak<EmojiSkinItem> weak(this);
    b->onClick.AddListener([weak] {
      if (EmojiSkinItem* t = weak.Get()) t->OnButtonClick(false);
    });
  }
}

// Fills a cell that the list may have used for another emoji, so each marker is set both ways, on
// or off. The cell registers with the window here, which is what lets Select and
// RunReleaseSkinItems reach it.
void EmojiSkinItem::SetData(const SkinDataPtr& skin, EmojiSkinWindow* window, SkinWindow* skinWindow) {
  Bind();
  if (!skin || !window) return;
  mWindow = window;
  mSkinWindow = skinWindow;
  tabelType = static_cast<int32_t>(SkinTabelEnum::QuickEmoji);
  Show(lockObj, !skin->possessed);
  Show(usedTagObj, skin->equipped);
  Show(redDotObj, skin->hasRedDot);
  // This marker is for an emoji that is owned for a limited time: possessed but without permanent
  // validity.
  Show(cobaObj, skin->possessed && !skin->permanentValidity);
  Once(window->mReleaseSkinItems, this);
  Once(window->mSelectAction, this);
  SkinItemBase::SetData(skin);
  Show(selectObj, false);
  // Scrolling can give the selected emoji a different cell. If cell A was selected with goods 501
  // and cell B now receives 501, the selection moves to B. mSelectedItem is emptied first so that
  // OnButtonClick does not treat A as the previous selection.
  if (window->mSelectedItem && window->mSelectedItem != this && window->mSelectedItem->mSkinData &&
      window->mSelectedItem->mSkinData->goodsId == skin->goodsId) {
    window->mSelectedItem = nullptr;
    OnButtonClick(true);
  } else if (window->mSelectedItem == this) {
    Show(selectObj, true);
  }
  // Completes a selection requested while this emoji had no cell: SelectFirst leaves the id in
  // mSelectGoodsId, and the cell that receives that id selects itself. The value is 0 when nothing
  // is waiting.
  SelectSkin(window->mSelectGoodsId);
  if (engine::Image* q = qualityImage.Get())
    if (auto sp = AssetsManager::Instance().LoadAtlasSprite(SkinWindow::kSkinShopAtlas,
                                                            itemData.quality == ItemQuality::Purple ? "banzi-zi" : "banzi-lan"))
      q->SetSprite(sp);
}

// Two ids are special. 0 means no request and changes nothing, while -1 is expected to match no
// goods and so clears the frame on each registered cell. A match is handled like a press without
// sound.
void EmojiSkinItem::SelectSkin(int32_t goodsId) {
  if (goodsId == 0 || !mSkinData || !mWindow) return;
  if (goodsId != mSkinData->goodsId) {
    Show(selectObj, false);
    return;
  }
  Debuger::Log("Select Emoji  id:{0}", goodsId);
  if (EmojiSkinItem* prev = mWindow->mSelectedItem; prev && prev != this) Show(prev->selectObj, false);
  mWindow->mSelectedItem = nullptr;
  OnButtonClick(true);
}

// Shared by real presses and selections made in code. silent affects just the click sound; the red
// dot, the event report and the info panel are handled either way.
void EmojiSkinItem::OnButtonClick(bool silent) {
  if (!mSkinData || !mWindow) return;
  if (!silent && mSkinWindow) mSkinWindow->PlayItemClickSound();
  EmojiSkinWindow* w = mWindow;
  // Clears the frames through SelectSkin. It cannot recurse further, because -1 takes the branch
  // that hides the frame and returns.
  w->Select(-1);
  if (EmojiSkinItem* prev = w->mSelectedItem) Show(prev->selectObj, false);
  HandlerSkinItemRedDot();
  if (mSkinWindow) {
    std::map<std::string, std::string> extra{{"itemID", std::to_string(mSkinData->goodsId)}};
    mSkinWindow->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kShopItemClick),
                             Trelm::UIFramwork::ReportEventType::EXPOSURE, &extra);
  }
  Show(selectObj, true);
  if (mSkinWindow) mSkinWindow->UpdateSkinShowInfo(mSkinData, !(loadingObj.Get() && loadingObj.Get()->activeSelf()));
  // Must be set before ShowSlotsFor, because SetState reads mSelectedItem to decide which slot
  // gets the frame and the delete button. Resetting mSelectGoodsId marks a waiting selection as
  // done.
  w->mSelectedItem = this;
  w->mSelectGoodsId = 0;
  w->ShowSlotsFor(this);
}

// Removes the cell from the window's lists, and from mSelectedItem if it was selected, so that the
// window keeps no pointer to a released cell.
void EmojiSkinItem::Release() {
  SkinItemBase::Release();
  if (mWindow) {
    Drop(mWindow->mSelectAction, this);
    Drop(mWindow->mReleaseSkinItems, this);
    if (mWindow->mSelectedItem == this) mWindow->mSelectedItem = nullptr;
  }
}

// ---- slot ----

void EmojiCfgItem::Bind() {
  if (bound_) return;
  SkinItemBase::Bind();
  replaceBtnObj = Bound<engine::Button>("replaceBtnObj");
  addBtnObj = Bound<engine::Button>("addBtnObj");
  selectObj = BoundObject("selectObj");
  deleteBtnObj = Bound<engine::Button>("deleteBtnObj");
  BindClick(addBtnObj.Get(), this, &EmojiCfgItem::AddEmojiToConfigClick);
  BindClick(replaceBtnObj.Get(), this, &EmojiCfgItem::OnReplaceEmojiClick);
  BindClick(deleteBtnObj.Get(), this, &EmojiCfgItem::OnCancelUseButtonClick);
}

// Applies one state to the slot's buttons. An index of -1 keeps the slot number it already has, as
// ShowSlotsFor needs; other values replace it.
void EmojiCfgItem::SetState(EmojiCfgStateEnum s, int32_t index, EmojiSkinWindow* window) {
  Bind();
  mWindow = window;
  if (index != -1) mSlotIndex = index;
  state = s;
  // Marks the slot as empty. SelectFirst and ShowSlotsFor treat ids of 0 or below as empty, so
  // both this -1 and the 0 set by Release qualify.
  if (s == EmojiCfgStateEnum::CanAdd) emojiID = -1;
  ShowC(addBtnObj, s == EmojiCfgStateEnum::CanAdd);
  ShowC(replaceBtnObj, s == EmojiCfgStateEnum::CanReplace);
  EmojiSkinItem* sel = window ? window->mSelectedItem : nullptr;
  // The frame and delete button appear when the slot holds the selected emoji and offers neither
  // add nor replace. Slot 501 with cell 501 selected gets them in state None; with cell 502
  // selected it does not.
  const bool mine = sel && sel->mSkinData && s == EmojiCfgStateEnum::None && emojiID == sel->mSkinData->goodsId;
  Show(selectObj, mine);
  ShowC(deleteBtnObj, mine);
  if (engine::Image* icon = emojiIcon.Get())
    icon->gameObject()->SetActive(s != EmojiCfgStateEnum::CanAdd && icon->sprite() != nullptr);
}

// Leaves the slot with its buttons off and in state None; a following ShowSlotsFor picks the final
// state for the current selection.
void EmojiCfgItem::SetData(int32_t goodsId, int32_t index, EmojiSkinWindow* window) {
  Bind();
  if (!window) return;
  Once(window->mReleaseCfgItems, this);
  for (auto* b : {replaceBtnObj.Get(), addBtnObj.Get(), deleteBtnObj.Get()})
    if (b) b->gameObject()->SetActive(false);
  Show(selectObj, false);
  mWindow = window;
  emojiID = goodsId;
  mSlotIndex = index;
  state = EmojiCfgStateEnum::None;
  SkinDataPtr shop;
  for (const auto& s : window->mEMojiSkinDsataList)
    if (s && s->goodsId == goodsId) shop = s;
  // Also reached when the slots are drawn before the shop list has arrived. With mSkinData null,
  // ShowSlotsFor treats the slot as empty until it is filled again.
  if (!shop) {
    Debuger::Warn("EmojiCfgItem: slot {0} holds emoji {1}, which the shop does not list", index, goodsId);
    mSkinData = nullptr;
    if (engine::Image* icon = emojiIcon.Get()) icon->gameObject()->SetActive(false);
    return;
  }
  SkinItemBase::SetData(shop);
}

void EmojiCfgItem::AddEmojiToConfigClick() {
  if (!Online() || !mWindow) return;
  EmojiSkinItem* sel = mWindow->mSelectedItem;
  // Empty slots offer the add button even while an unowned emoji is selected, so ownership has to
  // be tested here.
  if (!sel || !sel->mSkinData || !sel->mSkinData->possessed || !mWindow->mSkinMsgMgr) return;
  mWindow->mSkinMsgMgr->SendUseSkinRequest(sel->mSkinData->decorationId, mSlotIndex, -1, -1);
}

// Puts the selected emoji into this slot. If it already sits in another slot, the request also
// names the emoji found here and the other slot, so the two can trade places.
void EmojiCfgItem::OnReplaceEmojiClick() {
  if (!Online() || !mWindow) return;
  EmojiSkinItem* sel = mWindow->mSelectedItem;
  SkinDataMgr* data = mWindow->mSkinDataMgr;
  if (!sel || !sel->mSkinData || !data || !mWindow->mSkinMsgMgr) return;
  const int32_t from = data->GetAlreadyUseEmojiDataIndex(sel->mSkinData->goodsId);
  if (from == -1) {
    mWindow->mSkinMsgMgr->SendUseSkinRequest(sel->mSkinData->decorationId, mSlotIndex, -1, -1);
    return;
  }
  const UseingEmojiData* here = data->GetUseEmojiData(emojiID);
  if (!here) return;
  // Example: the selected emoji is in slot 0 and the button of slot 2 is pressed. The request
  // carries its decoration id, slot 2, the decoration id held by slot 2, and 0 as the slot it came
  // from.
  mWindow->mSkinMsgMgr->SendUseSkinRequest(sel->mSkinData->decorationId, mSlotIndex, here->decorationId, from);
}

void EmojiCfgItem::OnCancelUseButtonClick() {
  if (!mWindow) return;
  EmojiSkinItem* sel = mWindow->mSelectedItem;
  // Sends the selected emoji rather than the slot's own id. They are the same one, because
  // SetState shows the delete button just where the two ids match.
  if (sel && sel->mSkinData && mWindow->mSkinMsgMgr) mWindow->mSkinMsgMgr->SendCancelUseSkinRequest(sel->mSkinData->decorationId);
}

void EmojiCfgItem::Release() {
  SkinItemBase::Release();
  emojiID = 0;
  if (mWindow) Drop(mWindow->mReleaseCfgItems, this);
}

// ---- the window ----

void EmojiSkinWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<EmojiSkinWindowDataComponent>() : nullptr) {
    mData = d;
    d->ScrollViewRootLoopListView2 = d->Bound<engine::LoopListView2>("ScrollViewRootLoopListView2");
    d->SkinItemContentTrans = d->BoundTransform("SkinItemContentTrans");
    d->RightRootTrans = d->BoundTransform("RightRootTrans");
    // Slots are collected in child order, and their position in mCfgItems becomes the slot number
    // sent in requests. Reordering the children therefore changes which slot is which. Children
    // without the component are skipped and use up no number.
    if (engine::Transform* right = d->RightRootTrans.Get())
      for (int i = 0; i < right->childCount() && static_cast<int>(mCfgItems.size()) < SkinDataMgr::kEmojiSlots; ++i)
        if (auto* slot = right->GetChild(i)->gameObject()->GetComponent<EmojiCfgItem>()) mCfgItems.push_back(slot);
  } else {
    Debuger::Error("EmojiSkinWindow: the template has no EmojiSkinWindowDataComponent");
  }
  WindowBase::OnAwake();
  mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  mSkinMsgMgr = World::GetExitsMsg<SkinMsgMgr>();
  mSkinWindow = UIManager::Instance().GetWindw<SkinWindow>();
}

void EmojiSkinWindow::OnShow() {
  WindowBase::OnShow();
  if (!mSkinDataMgr) mSkinDataMgr = World::GetExitsDataCtrl<SkinDataMgr>();
  if (!mSkinMsgMgr) mSkinMsgMgr = World::GetExitsMsg<SkinMsgMgr>();
  mSkinWindow = UIManager::Instance().GetWindw<SkinWindow>();
  mIsFirstShow = true;
  if (mSkinMsgMgr) mSkinMsgMgr->SendGetSKinItemlistRequest(SkinTabelEnum::QuickEmoji, ItemSubType::None, true);
  UIEventControl::AddListener(UIEventEnum::RefershSkinItemList, this, &EmojiSkinWindow::RefreshSkinList);
  UIEventControl::AddListener(UIEventEnum::RefershUseingEmojiList, this, &EmojiSkinWindow::RefersEmojiCfgList);
  UIEventControl::AddListener(UIEventEnum::CancelUseEmoji, this, &EmojiSkinWindow::OnCancelUseEmoji);
  UIEventControl::AddListener(UIEventEnum::UseEmojiSuccess, this, &EmojiSkinWindow::OnUseEmojiSuccess);
  UIEventControl::AddListener(UIEventEnum::RefreshShowSkinList, this, &EmojiSkinWindow::OnRefreshShowSkinList);
  // Draws the list already held instead of waiting for the answer. The empty argument scrolls to
  // the top and, unless mEmptyShop is set, passes no flag on, so mIsFirstShow remains true for the
  // later answer.
  if (mSkinDataMgr && !mSkinDataMgr->GetSkinDataList(static_cast<int32_t>(SkinTabelEnum::QuickEmoji)).empty())
    RefreshSkinList({});
  if (mSkinMsgMgr) mSkinMsgMgr->SendGetUserAlreadUseSkinRequest(true);
}

void EmojiSkinWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::RefershSkinItemList, this, &EmojiSkinWindow::RefreshSkinList);
  UIEventControl::RemoveListener(UIEventEnum::RefershUseingEmojiList, this, &EmojiSkinWindow::RefersEmojiCfgList);
  UIEventControl::RemoveListener(UIEventEnum::CancelUseEmoji, this, &EmojiSkinWindow::OnCancelUseEmoji);
  UIEventControl::RemoveListener(UIEventEnum::UseEmojiSuccess, this, &EmojiSkinWindow::OnUseEmojiSuccess);
  UIEventControl::RemoveListener(UIEventEnum::RefreshShowSkinList, this, &EmojiSkinWindow::OnRefreshShowSkinList);
  // Releasing also clears mSelectedItem through the registered cells, so the next showing does not
  // start from an old selection.
  RunReleaseCfgItems();
  RunReleaseSkinItems();
  mUsedGoodsId = 0;
  mIsFirstShow = false;
}

void EmojiSkinWindow::RunReleaseSkinItems() {
  // Walks a copy, because Release calls Drop and erases from mReleaseSkinItems while the loop is
  // running. RunReleaseCfgItems does the same for the slots.
  const auto items = mReleaseSkinItems;
  for (EmojiSkinItem* i : items) i->Release();
  mReleaseSkinItems.clear();
  mSelectAction.clear();
}

void EmojiSkinWindow::RunReleaseCfgItems() {
  const auto items = mReleaseCfgItems;
  for (EmojiCfgItem* i : items) i->Release();
  mReleaseCfgItems.clear();
}

void EmojiSkinWindow::Select(int32_t goodsId) {
  // A match leads to OnButtonClick, which calls this method again with -1 before the outer loop
  // ends. Each level walks its own copy of the list.
  const auto items = mSelectAction;
  for (EmojiSkinItem* i : items) i->SelectSkin(goodsId);
}

namespace {
// Keeps three cases apart: true, false and no bool at all. RefersEmojiCfgList treats a missing
// flag differently from either value.
std::optional<bool> FlagOf(const std::any& arg) {
  if (const bool* b = std::any_cast<bool>(&arg)) return *b;
  return std::nullopt;
}
}  // namespace

void EmojiSkinWindow::RefreshSkinList(const std::any& arg) {
  BuildSkinList(FlagOf(arg).value_or(true));
  // mEmptyShop means the slots were drawn while the shop list was empty, so they could not find
  // their emojis. They are drawn again with an explicit true, which lets the first-show handling
  // finish.
  if (mEmptyShop) {
    mEmptyShop = false;
    RefersEmojiCfgList(true);
  } else {
    RefersEmojiCfgList({});
  }
}

void EmojiSkinWindow::BuildSkinList(bool scrollToTop) {
  // The old cells unregister before the list is replaced; those still on screen register again
  // when they are refilled.
  RunReleaseSkinItems();
  mEMojiSkinDsataList =
      mSkinDataMgr ? mSkinDataMgr->GetSkinDataList(static_cast<int32_t>(SkinTabelEnum::QuickEmoji)) : SkinList{};
  mSkinCount = static_cast<int32_t>(mEMojiSkinDsataList.size());
  // Rounds up so that a partly filled last row counts. If kRowCount were 4, 9 emojis would give (9
  // + 3) / 4 = 3 rows, and an empty list gives 0.
  const int32_t rows = (mSkinCount + kRowCount - 1) / kRowCount;
  EmojiSkinWindowDataComponent* d = mData.Get();
  engine::LoopListView2* list = d ? d->ScrollViewRootLoopListView2.Get() : nullptr;
  if (!list) {
    Debuger::Error("EmojiSkinWindow: no grid list");
    return;
  }
  // The list is initialised once. Its callback reads the window's current members, so later
  // rebuilds just change the row count and refresh the visible rows.
  if (list->ListViewInited()) {
    Debuger::Log("Refersh ScroVIew >>>>>>>>>>>>>>>>>>>>>>>>>>");
    list->SetListItemCount(rows, false);
    list->RefreshAllShownItem();
  } else {
    list->InitListView(rows, [this](engine::LoopListView2* l, int32_t row) { return GetRowItem(l, row); });
  }
  if (scrollToTop) list->MovePanelToItemIndex(0);
}

// Supplies one row to the list view, drawing on a reused item where the view has one. Emojis run
// left to right: if kRowCount were 4, row 2 and column 1 would be index 9.
engine::LoopListViewItem2* EmojiSkinWindow::GetRowItem(engine::LoopListView2* list, int32_t row) {
  if (row < 0) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(SkinWindow::kRowTemplate);
  if (!item) return nullptr;
  auto* r = item->gameObject()->GetComponent<SkinItemRow>();
  if (!r) return item;
  r->Bind();
  for (int32_t k = 0; k < kRowCount && k < static_cast<int32_t>(r->mEmojiSkinItemArr.size()); ++k) {
    EmojiSkinItem* cell = r->mEmojiSkinItemArr[static_cast<size_t>(k)].Get();
    if (!cell) continue;
    const int32_t index = row * kRowCount + k;
    // False past the end of the list and for a null entry. SetActive gets both results, since a
    // reused row may have hidden cells that are needed again.
    const bool has = index < mSkinCount && mEMojiSkinDsataList[static_cast<size_t>(index)];
    cell->gameObject()->SetActive(has);
    if (has) cell->SetData(mEMojiSkinDsataList[static_cast<size_t>(index)], this, mSkinWindow);
  }
  return item;
}

// Redraws the slots and then settles the selection. An absent flag reselects but leaves the
// first-show state alone, true does both, and false keeps the current selection.
void EmojiSkinWindow::RefersEmojiCfgList(const std::any& arg) {
  if (!mSkinDataMgr) return;
  const auto& slots = mSkinDataMgr->CurUseEmojiSkinList();
  int32_t filled = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(mCfgItems.size()); ++i) {
    // The list of emojis in use may be shorter than the row of slots, so the size is tested before
    // the entry is read. A GoodsId of -1 marks an empty entry.
    if (static_cast<int32_t>(slots.size()) < i + 1 || slots[static_cast<size_t>(i)].GoodsId == -1) {
      mCfgItems[static_cast<size_t>(i)]->SetState(EmojiCfgStateEnum::CanAdd, i, this);
    } else {
      mCfgItems[static_cast<size_t>(i)]->SetData(slots[static_cast<size_t>(i)].GoodsId, i, this);
      ++filled;
    }
  }
  Debuger::Log(" 1.    RefersEmojiCfgList  mEMojiSkinDsataList.count:{0}", mSkinCount);
  if (!mEmptyShop && mSkinCount == 0) mEmptyShop = true;
  const std::optional<bool> flag = FlagOf(arg);
  if (!flag || *flag) SelectFirst();
  if (filled == 0) {
    // Runs after SelectFirst, which may just have filled the info panel. With no emoji in use, a
    // flagged refresh after the first show hides that panel again.
    if (!mIsFirstShow && flag && mSkinWindow)
      if (auto* d = mSkinWindow->dataComponent())
        if (engine::Transform* t = d->SkinInfoRootTrans.Get()) t->gameObject()->SetActive(false);
    if (mSkinCount > 0 && flag && mIsFirstShow) Select(mEMojiSkinDsataList.front()->goodsId);
  } else if (mSelectedItem) {
    // SetData left the filled slots without buttons, so their states are worked out again for the
    // selected cell.
    ShowSlotsFor(mSelectedItem);
  }
  // First-show handling ends only with a flagged call made while the shop list has entries;
  // otherwise it waits for the next refresh.
  if (flag && !mEmptyShop) mIsFirstShow = false;
}

// Chooses in a fixed order: the emoji just put to use, then the first filled slot, then the first
// emoji in the list.
void EmojiSkinWindow::SelectFirst() {
  if (mUsedGoodsId != 0) {
    Select(mUsedGoodsId);
    return;
  }
  for (EmojiCfgItem* slot : mCfgItems) {
    if (slot->emojiID <= 0) continue;
    // The info panel is filled directly from the list because the emoji's cell may be scrolled out
    // of view. In that case Select finds no match, and mSelectGoodsId waits for the cell to
    // appear.
    for (const auto& s : mEMojiSkinDsataList)
      if (s && s->goodsId == slot->emojiID && mSkinWindow) mSkinWindow->UpdateSkinShowInfo(s, true);
    Debuger::Log("SelectEmoji id:{0}", slot->emojiID);
    mSelectGoodsId = slot->emojiID;
    Select(slot->emojiID);
    return;
  }
  if (mEMojiSkinDsataList.empty() || !mEMojiSkinDsataList.front()) return;
  mSelectGoodsId = mEMojiSkinDsataList.front()->goodsId;
  Select(mSelectGoodsId);
}

// Derives each slot's state from the selected cell and passes -1 so that the slots keep their
// numbers.
void EmojiSkinWindow::ShowSlotsFor(EmojiSkinItem* selected) {
  for (EmojiCfgItem* slot : mCfgItems) {
    if (slot->emojiID <= 0 || !slot->mSkinData) {
      slot->SetState(EmojiCfgStateEnum::CanAdd, -1, this);
      continue;
    }
    const bool own = selected && selected->mSkinData && selected->mSkinData->goodsId == slot->emojiID;
    const bool owned = selected && selected->mSkinData && selected->mSkinData->possessed;
    // Example with slots holding 501 and 502: selecting an owned 501 gives the first slot None
    // with its delete button and the second CanReplace. Selecting an unowned 503 gives both None
    // without buttons.
    slot->SetState(!owned || own ? EmojiCfgStateEnum::None : EmojiCfgStateEnum::CanReplace, -1, this);
  }
}

void EmojiSkinWindow::OnUseEmojiSuccess(const std::any& arg) {
  // Stored before the requests go out, so that SelectFirst picks this emoji when the refreshed
  // data arrives. A payload that is not an int32_t leaves the earlier value.
  if (const int32_t* id = std::any_cast<int32_t>(&arg)) mUsedGoodsId = *id;
  if (!mSkinMsgMgr) return;
  mSkinMsgMgr->SendGetUserAlreadUseSkinRequest(true);
  mSkinMsgMgr->SendGetSKinItemlistRequest(SkinTabelEnum::QuickEmoji, ItemSubType::None, false);
}

void EmojiSkinWindow::OnRefreshShowSkinList(const std::any&) {
  // Set before the request below, so it is already in place when the answer is handled.
  if (auto* logic = World::GetExitsLogicCtrl<SkinLogicCtrl>()) logic->ForceRefersh = true;
  if (mSkinMsgMgr) mSkinMsgMgr->SendGetSKinItemlistRequest(SkinTabelEnum::QuickEmoji, ItemSubType::None, false);
}

void EmojiSkinWindow::OnCancelUseEmoji(const std::any& arg) {
  const int32_t* id = std::any_cast<int32_t>(&arg);
  // Both are cleared before SelectFirst runs at the end; a remaining mUsedGoodsId would make it go
  // straight back to the emoji just taken out.
  mUsedGoodsId = 0;
  mSelectGoodsId = 0;
  if (id && mSelectedItem && mSelectedItem->mSkinData && mSelectedItem->mSkinData->goodsId == *id) {
    Select(0);
    if (mSelectedItem) mSelectedItem->selectObj.Get()->SetActive(false);
    mSelectedItem = nullptr;
    // False keeps the scroll position, so the grid does not jump to the top when an emoji is taken
    // out of use.
    BuildSkinList(false);
  }
  SelectFirst();
}

// Registers the window and the readers for the three component types that the template lookups in
// this window rely on.
void RegisterEmojiSkinWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EmojiSkinWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EmojiSkinWindowDataComponent>("EmojiSkinWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<EmojiSkinItem>("EmojiSkinItem");
  Trelm::UIFramwork::RegisterBindingReader<EmojiCfgItem>("EmojiCfgItem");
}

}  // namespace Game::Hall
