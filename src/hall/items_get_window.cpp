/*
 * Turns a list of granted goods into rows of up to six entries and runs the window's two button
 * actions. ShowItems stores the goods, the callbacks and the row count, and the list then calls
 * GetItemByIndex for the rows it needs. A row makes its entries from a hidden template on first
 * use and reuses them afterwards, so the skins they load outlive a single fill. Hiding or
 * destroying the window therefore walks the rows and releases those skins.
 */
#include "hall/items_get_window.h"

#include <memory>

#include "account/user_msg_mgr.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "ui/framework/ui_hooks.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

// Goods ids from here on are decorations that can be granted for a number of days.
constexpr int32_t kFirstLimitedGoodsId = 2000;

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

std::string Localised(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// The count text of a received item: days only for a time-limited decoration.
std::string CountOf(const Item& item) {
  // Days are shown only when all three conditions hold. Id 2001 with day 7 gives DaysText(7); id
  // 1500 with day 7, or id 2001 with day -1, falls through to the plain count.
  if (const auto* limited = dynamic_cast<const LimitItem*>(&item);
      limited && limited->day >= 0 && item.id >= kFirstLimitedGoodsId)
    return ItemIcon::DaysText(limited->day);
  return ItemIcon::CountText(item.num);
}

}  // namespace

// ---- an entry ----

void ItemsGetGood::Init() {
  engine::Transform* t = transform();
  BindIcon(t, "Icon", "Root");
  tag = TransformAgent::FindChild(t, "tag");
  numText = TransformAgent::FindComponent<engine::Text>(t, "num");
  SetActive(tag.Get(), false);
}

void ItemsGetGood::SetItem(const Item& item) {
  if (engine::Text* n = numText.Get()) n->SetText(CountOf(item));
  ShowItemIcon(item.id);
}

// ---- a row ----

void ItemsGetRow::Bind() {
  // Runs at the start of every SetItems but must bind only once. SetItems changes the grid's
  // height, so reading it again would save a doubled value: 100 would become 200, then 400.
  if (mBound) return;
  mBound = true;
  mGrid = Bound<engine::GridLayoutGroup>("grid");
  if (engine::Transform* good = BoundTransform("good")) {
    mGood = good->gameObject();
    good->gameObject()->SetActive(false);
  }
  if (engine::GridLayoutGroup* g = mGrid.Get()) mSavedHeight = g->gameObject()->rectTransform()->sizeDelta.y;
}

void ItemsGetRow::SetItems(const Items& items, int32_t row, int32_t rows) {
  Bind();
  engine::GridLayoutGroup* grid = mGrid.Get();
  if (!grid) {
    Debuger::Error("ItemsGetRow: the row has no grid");
    return;
  }
  // Height and alignment are set on both branches because a recycled row may last have been drawn
  // as the single row. The sizes come from mSavedHeight, not from the current height, so repeated
  // calls do not add up.
  const bool single = rows == 1;
  const float height = single ? mSavedHeight * 2 : mSavedHeight;
  engine::RectTransform* gridRect = grid->gameObject()->rectTransform();
  gridRect->SetSizeDelta({gridRect->sizeDelta.x, height});
  engine::RectTransform* rowRect = gameObject()->rectTransform();
  rowRect->SetSizeDelta({rowRect->sizeDelta.x, height});
  grid->SetChildAlignment(single ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);

  // With 8 items, row 1 starts at index 6: it fills two entries from items 6 and 7 and hides the
  // other four.
  const size_t first = static_cast<size_t>(row) * ItemsGetWindow::kPerRow;
  for (size_t i = 0; i < static_cast<size_t>(ItemsGetWindow::kPerRow); ++i) {
    const size_t index = first + i;
    ItemsGetGood* good = i < mGoods.size() ? mGoods[i].Get() : nullptr;
    // Past the end, or on a null item, an entry left from an earlier fill is hidden. None is
    // created for such a slot, and SetActive accepts the null.
    if (index >= items.Count() || !items[index]) {
      SetActive(good, false);
      continue;
    }
    if (!good) {
      engine::GameObject* source = mGood.Get();
      engine::GameObject* made = source ? engine::Object::Instantiate(source, grid->transform()) : nullptr;
      if (!made) {
        Debuger::Error("ItemsGetRow: the row has no entry template \"Good\"");
        return;
      }
      good = made->GetComponent<ItemsGetGood>();
      if (!good) good = made->AddComponent<ItemsGetGood>();
      good->Init();
      // Grows to i + 1 instead of appending, because a null item may have left an earlier slot
      // without an entry. Slot i must stay the entry for column i.
      if (mGoods.size() <= i) mGoods.resize(i + 1);
      mGoods[i] = good;
    }
    // The entry may be a fresh copy of the hidden template or one that a shorter row switched off
    // earlier.
    good->gameObject()->SetActive(true);
    good->SetItem(*items[index]);
  }
}

// Entries destroyed in the meantime read as null through their weak references and are skipped.
void ItemsGetRow::ReleaseSkins() {
  for (auto& g : mGoods)
    if (ItemsGetGood* good = g.Get()) good->ReleaseIcon();
}

// ---- the window ----

void ItemsGetWindowDataComponent::GeneratorListener(ItemsGetWindow* window) {
  ItemLoopList = Bound<engine::LoopListView2>("ItemLoopList");
  NormalTrans = BoundTransform("NormalTrans");
  TitleText = Bound<Trelm::UGUIPro::TextPro>("TitleText");
  OntherButton = Bound<engine::Button>("OntherButton");
  OntherText = Bound<Trelm::UGUIPro::TextPro>("OntherText");
  SureButton = Bound<engine::Button>("SureButton");
  huodeTrans = BoundTransform("huodeTrans");
  window->AddButtonClickListener(SureButton.Get(), [window] { window->OnSureButtonClick(); });
  window->AddButtonClickListener(OntherButton.Get(), [window] { window->OnOntherButtonClick(); });
}

void ItemsGetWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the data component mData stays empty. The other methods test it, so the window then
  // works without its bound elements.
  if (auto* data = obj ? obj->GetComponent<ItemsGetWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

ItemsGetWindow* ItemsGetWindow::ShowItems(const Items& items, std::function<void()> sureCallBack,
                                          const std::string& titleKey, const std::string& otherKey,
                                          std::function<void()> otherCallBack, bool sureVisible) {
  // The goods, like mRows below, must be stored before the list is touched: GetItemByIndex reads
  // both while the list builds or refreshes its rows.
  mItems = items;
  mSureCallBack = std::move(sureCallBack);
  mOtherCallBack = std::move(otherCallBack);
  const int32_t count = static_cast<int32_t>(items.Count());
  // Rounds up: 13 items give 18 / 6 = 3 rows, 12 give 17 / 6 = 2, and none give 5 / 6 = 0.
  const int32_t rows = (count + kPerRow - 1) / kPerRow;
  // The row provider reads the new row count.
  mRows = rows;
  ItemsGetWindowDataComponent* d = mData.Get();
  if (engine::LoopListView2* list = d ? d->ItemLoopList.Get() : nullptr) {
    // The row provider is handed over once. Later fills change the count and then refresh, so that
    // rows already on screen are filled again with the new goods.
    if (!list->ListViewInited()) {
      list->InitListView(rows, [this](engine::LoopListView2* l, int32_t index) { return GetItemByIndex(l, index); });
    } else {
      list->SetListItemCount(rows, true);
      list->RefreshAllShownItem();
    }
    // Up to 12 items fit in two rows and stay fixed; the 13th makes a third row and turns
    // scrolling on.
    if (engine::ScrollRect* scroll = list->scrollRect()) scroll->vertical = rows > kScrollRows;
  } else {
    Debuger::Error("ItemsGetWindow: no item list");
  }
  if (d) {
    SetActive(d->NormalTrans.Get(), items.getType == ItemGetType::Normal);
    if (Trelm::UGUIPro::TextPro* title = d->TitleText.Get()) {
      title->gameObject()->SetActive(!titleKey.empty());
      if (!titleKey.empty()) title->SetText(Localised(titleKey));
    }
    if (engine::Button* other = d->OntherButton.Get()) other->gameObject()->SetActive(!otherKey.empty());
    if (Trelm::UGUIPro::TextPro* otherText = d->OntherText.Get(); otherText && !otherKey.empty())
      otherText->SetText(Localised(otherKey));
    SetActive(d->SureButton.Get(), sureVisible);
  }
  HallHooks::refershSkinList();
  if (UserMsgMgr* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendRefershFlushCurrency();
  return this;
}

engine::LoopListViewItem2* ItemsGetWindow::GetItemByIndex(engine::LoopListView2* list, int32_t index) {
  // Null tells the list that there is no row at this index.
  if (index < 0 || index >= mRows) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<ItemsGetRow>()) row->SetItems(mItems, index, mRows);
  return item;
}

void ItemsGetWindow::OnSureButtonClick() {
  if (mSureCallBack) {
    // Runs a copy, because the action may call ShowItems on this window, which replaces
    // mSureCallBack while it would still be executing.
    auto action = mSureCallBack;
    action();
  }
  Hide();
}

// Unlike the confirm button this does not hide the window; an action that wants it closed has to
// do so itself.
void ItemsGetWindow::OnOntherButtonClick() {
  if (mOtherCallBack) {
    auto action = mOtherCallBack;
    action();
  }
}

void ItemsGetWindow::OnShow() {
  WindowBase::OnShow();
  // The sound hook may be unset, in which case the window opens silently.
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kBonusSound, 5, 1.0f);
  if (ItemsGetWindowDataComponent* d = mData.Get()) SetActive(d->huodeTrans.Get(), true);
  // Undoes the disabling in OnHide; without it a window shown a second time would stay undrawn.
  if (engine::Canvas* c = Canvas.Get()) c->SetEnabled(true);
}

void ItemsGetWindow::OnHide() {
  WindowBase::OnHide();
  if (ItemsGetWindowDataComponent* d = mData.Get()) SetActive(d->huodeTrans.Get(), false);
  if (engine::Canvas* c = Canvas.Get()) c->SetEnabled(false);
  ReleaseAllSkins();
}

void ItemsGetWindow::OnDestroy() {
  // Comes before the base teardown because the rows are reached through mData and its list.
  ReleaseAllSkins();
  WindowBase::OnDestroy();
}

void ItemsGetWindow::ReleaseAllSkins() {
  ItemsGetWindowDataComponent* d = mData.Get();
  engine::LoopListView2* list = d ? d->ItemLoopList.Get() : nullptr;
  if (!list) return;
  // The true argument takes in inactive rows as well, since a row that is not on display can still
  // hold skins.
  for (ItemsGetRow* row : list->gameObject()->GetComponentsInChildren<ItemsGetRow>(true)) row->ReleaseSkins();
}

void ItemsGetWindow::SetVisible(bool isVisible) {
  WindowBase::SetVisible(isVisible);
  SetMaskVisible(isVisible);
}

}  // namespace Game::Hall
