/*
 * Fills a recycled list of head rows, marks the head the player wears and sends a change when
 * another one is tapped. The window hands a cell its table entry when the list asks for a row; the
 * cell then joins the window's onRefreshSelect event, which the window fires when the marks must
 * be worked out again. The marks are shared state: selectedEffect and selectedTag point at the
 * objects lit now, so lighting one cell can darken the one before it. A tap moves the marks before
 * any answer has come, and a failure notice clears them and has the cells look for the worn face
 * again.
 */
#include "shop/profile/head_window.h"

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "net/protocol/hall.pb.h"
#include "shop/skin/skin_msg_mgr.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

UserDataMgr* User() { return World::GetExitsDataCtrl<UserDataMgr>(); }

}  // namespace

// ---- head item ----

void HeadItem::Bind() {
  // Awake and SetItemData both come here, in whichever order, so the guard keeps the click
  // listener from being added twice.
  if (bound_) return;
  bound_ = true;
  if (engine::Transform* t = transform()->Find("HeadIcon")) headIcon = t->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* t = transform()->Find("SelectTag")) selectTagObj = t->gameObject();
  if (engine::Transform* t = transform()->Find("SelectEffect")) selectEffectObj = t->gameObject();
  if (auto* b = gameObject()->GetComponent<engine::Button>()) {
    // The listener holds a weak handle instead of this, so a click that arrives after the item is
    // gone does nothing.
    engine::Weak<HeadItem> self(this);
    b->onClick.AddListener([self] {
      if (HeadItem* item = self.Get()) item->OnHeadButtonClick();
    });
  }
  engine::Weak<HeadItem> self(this);
  // Kept as a member so that the same delegate can be given to Add and later to Remove.
  refresh_ = engine::Delegate<void()>([self] {
    if (HeadItem* item = self.Get()) item->SelectStateRefersh();
  });
}

void HeadItem::SetItemData(std::shared_ptr<const HeadData> data, HeadWindow* window) {
  Bind();
  head = std::move(data);
  // Leave and rejoin: an item joins its window's refresh once.
  if (OwnerAlive()) owner_->onRefreshSelect.Remove(refresh_);
  owner_ = window;
  // The life token is taken together with the raw pointer. OwnerAlive needs both, since the
  // pointer alone can't show that the window has been destroyed.
  windowLife_ = window ? window->LifeToken() : std::weak_ptr<const void>();
  if (owner_) {
    owner_->onRefreshSelect.Remove(refresh_);
    owner_->onRefreshSelect.Add(refresh_);
  }
  engine::Image* icon = headIcon.Get();
  if (head && icon) {
    // For id 99 the picture comes from the user's own address and not from an atlas; without user
    // data an empty address is passed.
    if (head->id == HeadWindow::kFacebookRow) {
      const UserDataMgr* u = User();
      HeadManager::Instance().GetHeadSpr(u ? u->FaceBookHeadUrl() : std::string(), icon);
    } else {
      const std::string atlas = head->avatar == HeadManager::kDefaultHead ? HeadManager::kCommonAtlas : HeadManager::kHeadAtlas;
      if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(atlas, head->avatar)) {
        icon->SetSprite(sprite);
      } else {
        Debuger::Warn("HeadItem: no sprite {0} for head {1}", head->avatar, head->id);
      }
    }
  }
  // This comes last because it reads both head and owner_, which have just been replaced.
  SelectStateRefersh();
}

void HeadItem::SelectStateRefersh() {
  const UserDataMgr* u = User();
  if (!u || !head) return;
  // With a non-zero dynamic id no preset is marked. selectedEffect is emptied too, because
  // OnHeadButtonClick ignores a tap on the cell it points at, and the preset marked before must be
  // selectable again.
  if (u->faceDynamicID() != 0) {
    if (auto* o = selectEffectObj.Get()) o->SetActive(false);
    if (auto* o = selectTagObj.Get()) o->SetActive(false);
    if (OwnerAlive()) owner_->selectedEffect = nullptr;
    return;
  }
  if (u->faceUrl() == head->serverAvatar) SetSelectState();
}

void HeadItem::SetSelectState() {
  if (!OwnerAlive()) return;
  // The old marks go off before the new ones go on. If this cell is already the marked one it
  // still ends up lit; in the reverse order it would switch itself off.
  if (auto* o = owner_->selectedEffect.Get()) o->SetActive(false);
  if (auto* o = owner_->selectedTag.Get()) o->SetActive(false);
  if (auto* o = selectEffectObj.Get()) o->SetActive(true);
  if (auto* o = selectTagObj.Get()) o->SetActive(true);
  owner_->selectedEffect = selectEffectObj.Get();
  owner_->selectedTag = selectTagObj.Get();
}

void HeadItem::OnHeadButtonClick() {
  UserDataMgr* u = User();
  if (!u || !head || !OwnerAlive()) return;
  if (u->isCusSer) return;
  if (!Trelm::UIFramwork::UINetGate::HasNetwork()) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("NoNet");
    return;
  }
  // A tap on the lit cell sends nothing. The first test matters: a cell without an effect object
  // would otherwise equal an empty selectedEffect and ignore its taps.
  if (selectEffectObj.Get() && owner_->selectedEffect.Get() == selectEffectObj.Get()) return;
  SetSelectState();
  // A preset sends its serverAvatar, the same value that SelectStateRefersh compares with the worn
  // face.
  const std::string face = head->id == HeadWindow::kFacebookRow ? u->FaceBookHeadUrl() : head->serverAvatar;
  if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendModifyUserInfoRequest(KorvelDomino::Hall::SetFace, "", 0, face, 0, "");
}

void HeadItem::OnDestroy() {
  // The event is left only while the window lives; after that owner_ dangles and must not be
  // touched.
  if (OwnerAlive()) owner_->onRefreshSelect.Remove(refresh_);
  owner_ = nullptr;
}

// ---- row ----

void HeadItemRow::Bind() {
  // Awake and OnGetRowByIndex both call this, and a filled list means that the children were
  // already found.
  if (!mItenArr.empty()) return;
  // Child order becomes column order. A child without a HeadItem is skipped and takes up no
  // column.
  for (int i = 0; i < transform()->childCount(); ++i)
    if (auto* item = transform()->GetChild(i)->gameObject()->GetComponent<HeadItem>()) mItenArr.emplace_back(item);
}

// ---- window ----

void HeadWindowDataComponent::Bind() {
  CloseButton = Bound<engine::Button>("CloseButton");
  ScrollViewRootLoopListView2 = Bound<engine::LoopListView2>("ScrollViewRootLoopListView2");
  ContentTrans = BoundTransform("ContentTrans");
  HeadImagePro = Bound<engine::Image>("HeadImagePro");
  UserHeadFrameCtrl = HeadFrameCtrl::Of(BoundObject("UserHeadFrameCtrl"));
}

void HeadWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<HeadWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->Bind();
    AddButtonClickListener(data->CloseButton.Get(), [this] { OnCloseClick(); });
    if (engine::Image* head = data->HeadImagePro.Get()) headCtrl_ = HeadCtrl::Of(head->gameObject());
  } else {
    Debuger::Error("HeadWindow: the template has no HeadWindowDataComponent");
  }
  WindowBase::OnAwake();
  // Entries with an empty serverAvatar are dropped here, before InitHeadList derives the row count
  // from heads_.
  for (const auto& h : ConfigConter::GetHeadList())
    if (h && !h->serverAvatar.empty()) heads_.push_back(h);
  InitHeadList();
}

void HeadWindow::InitHeadList() {
  HeadWindowDataComponent* d = dataComponent_.Get();
  engine::LoopListView2* list = d ? d->ScrollViewRootLoopListView2.Get() : nullptr;
  if (!list) return;
  // Rounds up so that a partly filled last row counts: 9 heads give (9 + 3) / 4 = 3 rows, 8 heads
  // give 11 / 4 = 2, and none gives 0.
  const int32_t rows = (headCount() + kItemsPerRow - 1) / kItemsPerRow;
  list->InitListView(rows, [this](engine::LoopListView2* l, int32_t row) { return OnGetRowByIndex(l, row); });
}

engine::LoopListViewItem2* HeadWindow::OnGetRowByIndex(engine::LoopListView2* list, int32_t row) {
  if (row < 0 || !list) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  HeadItemRow* cells = item ? item->gameObject()->GetComponent<HeadItemRow>() : nullptr;
  if (!cells) return item;
  cells->Bind();
  for (int32_t i = 0; i < kItemsPerRow && i < static_cast<int32_t>(cells->mItenArr.size()); ++i) {
    HeadItem* cell = cells->mItenArr[static_cast<size_t>(i)].Get();
    if (!cell) continue;
    // With 9 heads, row 2 starts at index 2 * 4 + 0 = 8, the last head; its next cell gets index
    // 9, which is past the end, and is hidden.
    const int32_t index = row * kItemsPerRow + i;
    if (index < headCount() && heads_[static_cast<size_t>(index)]) {
      // A reused cell may have been hidden at the end of a short row, so it is switched on again.
      cell->gameObject()->SetActive(true);
      cell->SetItemData(heads_[static_cast<size_t>(index)], this);
    } else {
      cell->gameObject()->SetActive(false);
    }
  }
  return item;
}

void HeadWindow::OnShow() {
  WindowBase::OnShow();
  // The flag keeps a second show without a hide between from adding the listeners twice.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::HeadChange, this, &HeadWindow::RefreshSelfHead);
    UIEventControl::AddListener(UIEventEnum::ModifyUserInfoFialed, this, &HeadWindow::OnModifyFailed);
  }
  listening_ = true;
  // Any value will do: RefreshSelfHead asks for the head skins only when its argument is empty, so
  // opening the window reloads the top without that request.
  RefreshSelfHead(std::string("show"));
  onRefreshSelect.Invoke();
}

void HeadWindow::RefreshSelfHead(const std::any& arg) {
  HeadWindowDataComponent* d = dataComponent_.Get();
  const UserDataMgr* u = User();
  if (!d || !u) return;
  if (HeadFrameCtrl* f = d->UserHeadFrameCtrl.Get()) f->PlaySpine(u->frameid(), DefaultHeadFrameType::Common, true, false);
  if (HeadCtrl* h = headCtrl_.Get()) h->LoadHead(u->faceUrl(), u->faceDynamicID(), true, false);
  if (!arg.has_value()) {
    if (auto* skins = World::GetExitsMsg<SkinMsgMgr>()) skins->SendGetSKinItemlistRequest(SkinTabelEnum::Head, ItemSubType::None, true);
  }
}

void HeadWindow::OnModifyFailed(const std::any&) {
  if (auto* o = selectedEffect.Get()) o->SetActive(false);
  if (auto* o = selectedTag.Get()) o->SetActive(false);
  // Both handles are emptied before the event goes out, because a cell that matches the worn face
  // fills them again through SetSelectState.
  selectedEffect = nullptr;
  selectedTag = nullptr;
  onRefreshSelect.Invoke();
}

void HeadWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::HeadChange, this, &HeadWindow::RefreshSelfHead);
    UIEventControl::RemoveListener(UIEventEnum::ModifyUserInfoFialed, this, &HeadWindow::OnModifyFailed);
  }
  listening_ = false;
  if (HeadCtrl* h = headCtrl_.Get()) h->Release(false);
  if (HeadWindowDataComponent* d = dataComponent_.Get())
    if (HeadFrameCtrl* f = d->UserHeadFrameCtrl.Get()) f->Release(false);
}

void HeadWindow::OnDestroy() {
  // Covers a window destroyed while still listening; after OnHide the flag is already down and
  // nothing is removed twice.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::HeadChange, this, &HeadWindow::RefreshSelfHead);
    UIEventControl::RemoveListener(UIEventEnum::ModifyUserInfoFialed, this, &HeadWindow::OnModifyFailed);
  }
  listening_ = false;
  WindowBase::OnDestroy();
}

void RegisterHeadWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<HeadWindow>();
  Trelm::UIFramwork::RegisterBindingReader<HeadWindowDataComponent>("HeadWindowDataComponent");
  // The readers made here ignore the template's settings and just add the component. A type that
  // is already registered keeps its first reader.
  auto plain = [](const char* type, auto add) {
    if (!engine::ComponentRegistry::IsRegistered(type))
      engine::ComponentRegistry::Register(type, [add](const engine::ComponentSettings&) { return engine::ComponentSetup(add); });
  };
  plain("HeadItemRow", [](engine::GameObject& go) { go.AddComponent<HeadItemRow>(); });
  plain("HeadItem", [](engine::GameObject& go) { go.AddComponent<HeadItem>(); });
}

}  // namespace Game::Hall
