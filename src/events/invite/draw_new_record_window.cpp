/*
 * Draws the invite records held by the data manager into a looping list, one row per record. The
 * window keeps no copy: RefreshRecordList and GetItem both read dataMgr_->record when they run. A
 * show draws what is held, starts listening for UIEventEnum::DrawNewRecord and then sends the
 * request; the event runs RefreshRecordList again. OnAwake finds the managers and binds the
 * template's parts first, and the later steps skip whatever it did not find.
 */
#include "events/invite/draw_new_record_window.h"

#include "account/heads/head_ctrl.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/invite/event_draw_new_data_mgr.h"
#include "events/invite/event_draw_new_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Switches the component's whole game object, not just the component.
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

// Looks the parts up once per row. The flag is not copied with a row, so a copied row starts
// unbound and finds its own parts instead of pointing at those of its source.
void DrawNewRecordItem::Bind() {
  if (bound_) return;
  bound_ = true;
  Head = HeadCtrl::Of(BoundObject("Head"));
  HeadFrame = HeadFrameCtrl::Of(BoundObject("HeadFrame"));
  Name = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("Name");
  ID = Bound<engine::Text>("ID");
  Level = Bound<engine::Text>("Level");
  Time = Bound<engine::Text>("Time");
}

// The text must hold milliseconds, not seconds: "1700000000000" gives "14/11/2023" on a device set
// to UTC.
std::string DrawNewRecordItem::BindDate(const std::string& assistTime) {
  const auto ms = core::ReadNumberText<std::int64_t>(assistTime, "assistTime");
  if (!ms) {
    Debuger::Warn("DrawNewRecordItem: the bind time is not a number ({0}); no date shown",
                  engine::LogText(assistTime, 64));
    return {};
  }
  return TimeHelper::FormatTimestamp(*ms, false, "dd/MM/yyyy");
}

void DrawNewRecordItem::SetItemData(const DrawNewRecord& record) {
  Bind();
  // Head addresses go to the head control's picture cache only; an empty one shows the default.
  if (HeadCtrl* h = Head.Get()) h->LoadHead(record.headImg, record.faceDynamicID);
  if (HeadFrameCtrl* f = HeadFrame.Get()) f->PlaySpine(record.ornamentID, DefaultHeadFrameType::Common);
  if (auto* n = Name.Get()) n->SetText(record.name);
  SetText(ID.Get(), "ID:" + std::to_string(record.prettyId));
  SetText(Level.Get(), std::to_string(record.level));
  // An unreadable time still writes its empty text here, so a row used again does not keep the
  // date of the record it showed before.
  SetText(Time.Get(), BindDate(record.assistTime));
}

void DrawNewRecordWindowDataComponent::Bind() {
  CloseButton = Bound<engine::Button>("CloseButton");
  NoMsgObj = BoundObject("NoMsgObj");
  TitleObj = BoundObject("TitleObj");
  RecordLoopListView2 = Bound<engine::LoopListView2>("RecordLoopListView2");
}

void DrawNewRecordWindow::OnAwake() {
  dataMgr_ = FindEventDrawNewData();
  msgMgr_ = World::GetExitsMsg<EventDrawNewMsgMgr>();
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<DrawNewRecordWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("DrawNewRecordWindow: the template has no DrawNewRecordWindowDataComponent");
    }
  }
  WindowBase::OnAwake();
  if (auto* d = data_.Get()) AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
}

void DrawNewRecordWindow::OnShow() {
  WindowBase::OnShow();
  RefreshRecordList();
  // The flag keeps a repeated show from adding the listener twice, and OnHide removes it under the
  // same flag. Listening starts before the request goes out, so the answer cannot come first and
  // be missed.
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::DrawNewRecord, this, &DrawNewRecordWindow::OnDrawNewRecord);
    listening_ = true;
  }
  if (msgMgr_) msgMgr_->SendDrawNewRecord();
}

void DrawNewRecordWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::DrawNewRecord, this, &DrawNewRecordWindow::OnDrawNewRecord);
    listening_ = false;
  }
}

void DrawNewRecordWindow::RefreshRecordList() {
  DrawNewRecordWindowDataComponent* d = data_.Get();
  if (!d) return;
  // No manager, no answer yet and an answer without records all count as empty: the title and the
  // list go off and the no-message object comes on.
  const bool empty = !dataMgr_ || !dataMgr_->record || dataMgr_->record->empty();
  engine::LoopListView2* list = d->RecordLoopListView2.Get();
  Show(d->TitleObj.Get(), !empty);
  Show(list, !empty);
  Show(d->NoMsgObj.Get(), empty);
  // An answer that is present but has no records passes this check on purpose: a list that was
  // already set up must still be told the count 0, or it would keep its old rows.
  if (!dataMgr_ || !dataMgr_->record || !list) return;
  const auto count = static_cast<std::int32_t>(dataMgr_->record->size());
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    // The new answer can have as many records as the old one but different contents, so the rows
    // on screen are filled again as well.
    list->RefreshAllShownItem();
  } else {
    // Set up once, on the first refresh that has an answer. The callback reads the records through
    // the window at each call, so a later answer needs no new callback.
    list->InitListView(count, [this](engine::LoopListView2* l, std::int32_t i) { return GetItem(l, i); });
  }
}

engine::LoopListViewItem2* DrawNewRecordWindow::GetItem(engine::LoopListView2* list, std::int32_t index) {
  // With 3 records the indexes 0 to 2 give rows; -1 and 3 give null, meaning no row there.
  if (!dataMgr_ || !dataMgr_->record || index < 0 || index >= static_cast<std::int32_t>(dataMgr_->record->size()))
    return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  item->IsInitHandlerCalled = true;
  if (auto* row = item->gameObject()->GetComponent<DrawNewRecordItem>())
    row->SetItemData((*dataMgr_->record)[static_cast<std::size_t>(index)]);
  return item;
}

// Registers a reader for both component types that this window looks up with GetComponent, the
// data component and the row, beside the window itself.
void RegisterDrawNewRecordWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<DrawNewRecordWindow>();
  Trelm::UIFramwork::RegisterBindingReader<DrawNewRecordWindowDataComponent>("DrawNewRecordWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<DrawNewRecordItem>("DrawNewRecordItem");
}

}  // namespace Game::Hall
