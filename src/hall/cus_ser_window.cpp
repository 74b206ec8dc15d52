/*
 * Fills a window with customer-service accounts and a note in the player's language, and lets the
 * player send friend requests to those accounts. On awake the window binds its parts, prepares and
 * hides its entries, and installs a hook that receives the server's answer. Showing the window
 * sends the request; the answer then comes back through the hook into the window's SetData, which
 * hands one account or null to each entry and stores the notes. An entry must have gone through
 * Setup before it can show an account, since Setup finds the child objects that SetData writes to.
 */
#include "hall/cus_ser_window.h"

#include "account/heads/head_ctrl.h"
#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

// The result serves as a sprite name in kCommonAtlas, so changing a string here changes which
// sprite an entry loads. Values outside the three cases give "None".
const char* SexName(int32_t sex) {
  switch (static_cast<Sex>(sex)) {
    case Sex::Male: return "Male";
    case Sex::Female: return "Female";
    case Sex::Unknow: return "Unknow";
    default: return "None";
  }
}

namespace {

// Null passes through: a null transform or an unmatched path gives null, so callers can chain
// lookups and test only the end result.
engine::GameObject* Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t ? t->Find(path) : nullptr;
  return c ? c->gameObject() : nullptr;
}

template <class T>
T* Part(engine::Transform* t, const char* path) {
  engine::GameObject* o = Child(t, path);
  return o ? o->GetComponent<T>() : nullptr;
}

void Relayout(engine::GameObject* o) {
  if (o) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(o->rectTransform());
}

}  // namespace

// ---- an entry ----

void CusSerItem::Setup(CusSerWindow* window) {
  window_ = window;
  engine::Transform* t = transform();
  AddBtn = Part<engine::Button>(t, "AddBtn");
  Grey = Child(t, "Grey");
  HeadImage = Child(t, "HeadImage");
  Frame = Child(t, "Frame");
  ID = Part<Trelm::UGUIPro::TextPro>(t, "Cont1/ID");
  SexImage = Part<engine::Image>(t, "Cont2/Sex");
  Name = Part<engine::Text>(t, "Cont2/Name");
  Sign = Part<engine::Text>(t, "Rect/Sign");
  if (window && AddBtn.Get()) window->AddButtonClickListener(AddBtn.Get(), [this] { OnAddClick(); });
}

// Null hides the entry and sets idx to -1, which makes OnAddClick return early.
void CusSerItem::SetData(const KorvelDomino::User::CustomerServicePlayerInfo* info) {
  gameObject()->SetActive(info != nullptr);
  if (!info) {
    idx = -1;
    return;
  }
  idx = info->idx();
  if (auto* t = ID.Get()) t->SetText(std::to_string(info->prettyid()));
  if (auto* t = Name.Get()) t->SetText(VantHelper::OptimizeName(info->nickname(), kNameLimit));
  if (auto* t = Sign.Get()) t->SetText(VantHelper::OptimizeTxt(info->signature(), kSignLimit));
  if (HeadCtrl* head = HeadCtrl::Of(HeadImage.Get())) head->LoadHead(info->faceurl(), info->faceid());
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(Frame.Get())) frame->PlaySpine(info->ornamentid());
  if (auto* b = AddBtn.Get()) b->gameObject()->SetActive(!info->isfriend());
  // Entries are reused for later answers, so the mark left by an earlier add click has to be
  // cleared.
  if (auto* g = Grey.Get()) g->SetActive(false);
  if (auto* s = SexImage.Get()) s->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kCommonAtlas, SexName(info->sex())));
  // Runs after the texts and the sprite are set, so the layout is computed from the new content.
  Relayout(Child(transform(), "Cont1"));
  Relayout(Child(transform(), "Cont2"));
}

void CusSerItem::OnAddClick() {
  if (idx < 0) return;
  HallHooks::sendAddFriendRequest(HallWorld::UserData ? HallWorld::UserData->id() : 0, idx, kAddFriendNormal);
  // The entry switches to its requested state at once, without waiting for a reply; the next
  // SetData with an account sets both objects anew.
  if (auto* g = Grey.Get()) g->SetActive(true);
  if (auto* b = AddBtn.Get()) b->gameObject()->SetActive(false);
  if (window_) window_->ReportEvent(static_cast<ReportEventID>(kAddClick), ReportEventType::CLICK);
}

// ---- the window ----

void CusSerWindowDataComponent::GeneratorListener(CusSerWindow* window) {
  _0CusSerItem = Bound<CusSerItem>("_0CusSerItem");
  _1CusSerItem = Bound<CusSerItem>("_1CusSerItem");
  _2CusSerItem = Bound<CusSerItem>("_2CusSerItem");
  DescText = Bound<Trelm::UGUIPro::TextPro>("DescText");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

CusSerItem* CusSerWindow::Entry(size_t i) const {
  CusSerWindowDataComponent* d = mDataComponent.Get();
  if (!d) return nullptr;
  const engine::Weak<CusSerItem>* items[] = {&d->_0CusSerItem, &d->_1CusSerItem, &d->_2CusSerItem};
  // The index is checked before the array is read, so kEntries must not exceed the number of items
  // listed above.
  return i < kEntries ? items[i]->Get() : nullptr;
}

void CusSerWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<CusSerWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  for (size_t i = 0; i < kEntries; ++i)
    if (CusSerItem* e = Entry(i)) {
      e->Setup(this);
      e->SetData(nullptr);
    }
  // The hall hands the answer over while the window is open.
  HallHooks::customerServiceAnswer = [life = LifeToken(), this](const KorvelDomino::Hall::FindCustomerServiceRsp& a) {
    // The life token is tested first because Visible is read through the window pointer. An answer
    // that arrives while the window is hidden is dropped; the next OnShow asks again.
    if (!life.expired() && Visible) SetData(a);
  };
}

void CusSerWindow::OnDestroy() { WindowBase::OnDestroy(); }

void CusSerWindow::OnShow() {
  WindowBase::OnShow();
  // Shows the note kept from an earlier answer until the new one arrives, picked again for the
  // language now in use.
  ShowNote();
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->SendCusSerReq();
}

void CusSerWindow::SetData(const KorvelDomino::Hall::FindCustomerServiceRsp& answer) {
  if (answer.playerinfos_size() > static_cast<int>(kEntries))
    Debuger::Warn("FindCustomerServiceRsp: {0} accounts, the first {1} shown", answer.playerinfos_size(),
                  static_cast<int>(kEntries));
  for (size_t i = 0; i < kEntries; ++i)
    if (CusSerItem* e = Entry(i))
      e->SetData(static_cast<int>(i) < answer.playerinfos_size() ? &answer.playerinfos(static_cast<int>(i)) : nullptr);
  notes_.clear();
  for (const auto& n : answer.notecontent()) notes_.emplace_back(n.languageid(), n.content());
  ShowNote();
}

void CusSerWindow::ShowNote() {
  CusSerWindowDataComponent* d = mDataComponent.Get();
  auto* text = d ? d->DescText.Get() : nullptr;
  if (!text) return;
  const int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // The first note with the current language's id wins; without a match the text stays as it was.
  for (const auto& [id, content] : notes_)
    if (id == language) {
      text->SetText(content);
      return;
    }
}

}  // namespace Game::Hall
