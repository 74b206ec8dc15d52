/*
 * Draws the mailbox and turns the player's taps into calls on MailDataMgr or its message manager.
 * MailComp::Init binds the children, the list callback and the two mail events; after that
 * MailListChanged leads to RefressUI and MailChanged to RefressMail, which redraw rows, details
 * and buttons. A tapped row goes through MailComp::SetItem to TryGetMailInfo and draws nothing
 * itself. Rows and details keep a mail's id, not its pointer, and look it up again before they
 * act, because the mail may have left the box since it was drawn.
 */
#include "social/mail/mail_page.h"

#include "core/event_manager.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/scene_extensions.h"
#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/mail/mail_data.h"
#include "social/mail/mail_msg.h"
#include "ui/framework/toast.h"
#include "ui/text/text_components.h"
#include "ui/widgets/list_items.h"

namespace Game::Hall {

namespace {

template <class T>
T* Child(engine::Component* c, std::string_view path) {
  return TransformAgent::FindComponent<T>(c->transform(), path);
}
engine::GameObject* ChildObj(engine::Component* c, std::string_view path) {
  engine::Transform* t = TransformAgent::FindChild(c->transform(), path);
  return t ? t->gameObject() : nullptr;
}
// This and the next two helpers skip a child that the template lacks or that has been destroyed.
void Show(const engine::Weak<engine::GameObject>& g, bool on) {
  if (auto* o = g.Get()) o->SetActive(on);
}
template <class T>
void ShowOf(const engine::Weak<T>& c, bool on) {
  if (auto* p = c.Get()) p->gameObject()->SetActive(on);
}
void SetText(const engine::Weak<engine::Text>& t, const std::string& s) {
  if (auto* p = t.Get()) p->SetText(s);
}
// Clearing first leaves one action per button however often it is bound; MailInfoComp::Init has no
// guard against a second run. It also drops listeners added by others.
void Bind(engine::Button* b, std::function<void()> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

}  // namespace

std::string MailTitleCut(const std::string& title, size_t units) {
  std::u16string u = core::Utf8ToUtf16(title);
  if (u.size() <= units) return title;
  size_t cut = units;
  // u[cut] exists because the text is longer than `units` here. With 13 units and a pair at
  // positions 12 and 13, the cut moves from 13 to 12 and the whole pair is dropped.
  if (cut > 0 && core::IsHighSurrogate(u[cut - 1]) && core::IsLowSurrogate(u[cut])) --cut;
  return core::Utf16ToUtf8(std::u16string_view(u).substr(0, cut)) + "...";
}

// ---- a row ----

void MailListItem::Init() {
  // The list recycles its rows and GetMailItem calls this for each row it hands out, so the
  // lookups must run once only.
  if (inited_) return;
  inited_ = true;
  Select = ChildObj(this, "Select");
  NotRead = ChildObj(this, "NotRead");
  Read = ChildObj(this, "Read");
  Attach = ChildObj(this, "Attach");
  Mask = ChildObj(this, "Mask");
  Title = Child<engine::Text>(this, "Title");
  Time = Child<engine::Text>(this, "Time");
  Remain = Child<engine::Text>(this, "Remain");
  RemainColor = Child<FontColorSwap>(this, "Remain");
  Bind(gameObject()->GetComponent<engine::Button>(), [this] { OnItemClick(); });
}

void MailListItem::SetData(const MailInfo* mail, MailComp* page) {
  if (!mail) return;
  Init();
  page_ = page;
  mailId_ = mail->id;
  const MailDataMgr* box = FindMailData();
  // The selection lives in the data manager, so a recycled row shows the right mark for whichever
  // mail it now holds.
  const bool selected = box && box->nowId == mail->id;
  Show(Select, selected);
  Show(NotRead, !mail->isRead);
  Show(Read, mail->isRead);
  Show(Attach, !mail->isGet);
  SetText(Title, MailTitleCut(mail->Title()));
  SetText(Time, mail->STimeStr());
  SetText(Remain, mail->RemainDays());
  // 7 days left is highlighted, 8 is not; a mail past its time has zero or fewer days and is
  // highlighted too.
  if (auto* c = RemainColor.Get()) c->SwapColor(mail->Remain() < kHighlightBelowDays);
  // Dims the mails already read, except the selected one.
  Show(Mask, mail->isRead && !selected);
}

void MailListItem::OnItemClick() {
  const MailDataMgr* box = FindMailData();
  // Null when the mail has gone since the row was drawn; the tap then does nothing.
  const MailInfo* mail = box ? box->Find(mailId_) : nullptr;
  if (page_ && mail) page_->SetItem(mail);
}

// ---- the details ----

void MailInfoComp::Init() {
  Title = Child<engine::Text>(this, "Title");
  Sender = Child<engine::Text>(this, "txt/peng");
  Time = Child<engine::Text>(this, "Time");
  Remain = Child<engine::Text>(this, "Remain");
  View = Child<engine::RectTransform>(this, "View/Cont");
  Cont = Child<engine::Text>(this, "View/Cont/Cont");
  Items = Child<engine::LoopListView2>(this, "View/Cont/Items");
  Get = Child<engine::Button>(this, "Get");
  Delete = Child<engine::Button>(this, "Delete");
  if (auto* list = Items.Get()) {
    // Hidden until SetData meets a mail with attachments.
    list->gameObject()->SetActive(false);
    if (!list->ListViewInited())
      list->InitListView(0, [this](engine::LoopListView2* l, int32_t i) { return GetAttachItem(l, i); });
  }
  Bind(Get.Get(), [this] { OnGetButtonClick(); });
  Bind(Delete.Get(), [this] { OnDeleteButtonClick(); });
  mgr_ = FindMailData();
}

// Null before the first SetData, when the id is still -1, and once the shown mail has left the
// box. The button handlers rely on this to send nothing for such a mail.
const MailInfo* MailInfoComp::Shown() const {
  MailDataMgr* box = mgr_ ? mgr_ : FindMailData();
  return box && mailId_ >= 0 ? box->Find(mailId_) : nullptr;
}

void MailInfoComp::SetData(const MailInfo* mail) {
  if (!mail) return;
  if (!mgr_) mgr_ = FindMailData();
  // Set before RefressBtn, which finds its mail through this id.
  mailId_ = mail->id;
  SetText(Title, mail->Title());
  SetText(Cont, mail->Content());
  SetText(Sender, mail->sender);
  SetText(Time, mail->STimeStr());
  SetText(Remain, mail->RemainDays());
  ShowOf(Items, mail->items && !mail->items->empty());
  RefressBtn();
}

void MailInfoComp::RefressBtn() {
  const MailInfo* mail = Shown();
  if (!mail) return;
  // Just one of the two buttons shows: receive until the mail is received, delete afterwards.
  ShowOf(Get, !mail->isGet);
  ShowOf(Delete, mail->isGet);
  if (mail->items && !mail->items->empty())
    if (auto* list = Items.Get()) {
      // Two mails can have equally many attachments, so the cells in view are redrawn as well as
      // counted.
      list->SetListItemCount(static_cast<int32_t>(mail->items->size()), false);
      list->RefreshAllShownItem();
    }
  // The content's height follows the text and the attachments once they are laid out.
  TimerManager::DelayCall(gameObject(), kLayoutDelay, [this] {
    if (auto* v = View.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(v);
  });
}

engine::LoopListViewItem2* MailInfoComp::GetAttachItem(engine::LoopListView2* list, int32_t index) {
  const MailInfo* mail = Shown();
  // The list may ask for a cell after the mail or its items have changed; null means there is no
  // cell at this index.
  if (!mail || !mail->items || index < 0 || static_cast<size_t>(index) >= mail->items->size()) return nullptr;
  auto* item = list->NewListViewItem(MailComp::kRowTemplate);
  auto* cell = item ? item->GetComponent<ItemComp>() : nullptr;
  if (!cell) return item;
  // Cells are recycled; the flag on the item keeps Init to one run per cell.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    cell->Init();
  }
  cell->SetData(*mail->items, mail->isGet, index);
  return item;
}

void MailInfoComp::OnGetButtonClick() {
  MailDataMgr* box = mgr_ ? mgr_ : FindMailData();
  // The mail is not changed here; that happens when the answer comes, in ReceiveMailAward.
  if (box && box->msgMgr && Shown()) box->msgMgr->ReceiveMailAward(mailId_);
}

void MailInfoComp::OnDeleteButtonClick() {
  MailDataMgr* box = mgr_ ? mgr_ : FindMailData();
  if (box && Shown()) box->SendDelete(mailId_);
}

// ---- the page ----

MailDataMgr* MailComp::mgr() const { return FindMailData(); }

void MailComp::Init() {
  // A second run would add the event listeners twice.
  if (inited_) return;
  inited_ = true;
  Has = ChildObj(this, "Has");
  None = ChildObj(this, "None");
  CountTips = Child<engine::Text>(this, "Has/MailCountTips");
  Rect = Child<engine::LoopListView2>(this, "Has/Rect");
  Detail = Child<MailInfoComp>(this, "Has/Detail");
  ReadAll = Child<engine::Button>(this, "Has/ReadAll");
  DeleteAll = Child<engine::Button>(this, "Has/DeleteAll");
  const MailDataMgr* box = mgr();
  if (auto* list = Rect.Get())
    list->InitListView(box ? box->GetCnt() : 0, [this](engine::LoopListView2* l, int32_t i) { return GetMailItem(l, i); });
  // The details are bound before the page starts listening, so the first mail event finds their
  // fields filled.
  if (auto* d = Detail.Get()) d->Init();
  Bind(ReadAll.Get(), [this] { OnReadAllButtonClick(); });
  Bind(DeleteAll.Get(), [this] { OnDeleteAllButtonClick(); });
  EventManager::Instance().MailListChanged.AddListener(this, &MailComp::RefressUI);
  EventManager::Instance().MailChanged.AddListener(this, &MailComp::RefressMail);
}

void MailComp::OnDestroy() {
  // A page that was never set up has no listeners to remove.
  if (!inited_) return;
  EventManager::Instance().MailListChanged.RemoveListener(this, &MailComp::RefressUI);
  EventManager::Instance().MailChanged.RemoveListener(this, &MailComp::RefressMail);
  for (auto* b : {ReadAll.Get(), DeleteAll.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

void MailComp::ShowUI() {
  // Hides the count of the last visit until RefressUI writes a new one.
  ShowOf(CountTips, false);
  if (auto* box = mgr()) box->TryGetMails();
  gameObject()->SetActive(true);
}

// Delete-all appears only when the box has mails and none is left to receive, so it never stands
// beside receive-all. An empty box shows None in place of Has.
void MailComp::RefreshButtons() {
  const MailDataMgr* box = mgr();
  const int32_t n = box ? box->GetCnt() : 0;
  const bool open = box && box->HasNotGet();
  ShowOf(ReadAll, open);
  ShowOf(DeleteAll, !open && n > 0);
  Show(None, n < 1);
  Show(Has, n > 0);
}

void MailComp::RefressUI() {
  RefreshButtons();
  MailDataMgr* box = mgr();
  const int32_t n = box ? box->GetCnt() : 0;
  if (auto* list = Rect.Get(); list && list->ListViewInited()) list->SetListItemCount(n, false);
  // A hidden page still updates its count and buttons, but selects no mail and redraws no details.
  if (n > 0 && box && gameObject()->activeInHierarchy()) {
    // -1 means no mail is selected yet: the first one is opened and the list scrolled to the top.
    // Otherwise the current mail is drawn again.
    if (box->nowId == -1) {
      SetItem(box->Infos().front().get());
      if (auto* list = Rect.Get()) list->MovePanelToItemIndex(0);
    } else {
      RefressMail(box->nowId);
    }
  }
  if (auto* t = CountTips.Get()) {
    t->gameObject()->SetActive(true);
    t->SetText(core::Format(Trelm::UGUIPro::LocalizationManager::Instance().GetText("MailCountTips"), n,
                            box ? box->MaxCnt : MailDataMgr::kDefaultCapacity));
  }
}

void MailComp::RefressMail(int64_t id) {
  MailDataMgr* box = mgr();
  const MailInfo* mail = box ? box->Find(id) : nullptr;
  if (!mail) return;
  // All rows in view are redrawn, since a new selection changes the marks of two rows, the old one
  // and the new.
  if (auto* list = Rect.Get(); list && list->ListViewInited()) list->RefreshAllShownItem();
  if (auto* d = Detail.Get()) d->SetData(mail);
  RefreshButtons();
}

void MailComp::SetItem(const MailInfo* mail) {
  if (auto* box = mail ? mgr() : nullptr) box->TryGetMailInfo(mail->id);
}

void MailComp::OnReadAllButtonClick() {
  if (auto* box = mgr()) box->TryGetAllRewards();
}

void MailComp::OnDeleteAllButtonClick() {
  MailDataMgr* box = mgr();
  if (!box) return;
  // The delete-all is refused with a toast while the data manager does not allow it.
  if (box->CanDelete())
    box->TryDeleteAll();
  else
    Trelm::UIFramwork::ToastManager::ShowToast("HaveUnreadEmails", true);
}

engine::LoopListViewItem2* MailComp::GetMailItem(engine::LoopListView2* list, int32_t index) {
  const MailDataMgr* box = mgr();
  // Tested against the box as it is now, as the list may still work with an earlier count.
  if (!box || index < 0 || index >= box->GetCnt() || static_cast<size_t>(index) >= box->Infos().size()) return nullptr;
  auto* item = list->NewListViewItem(kRowTemplate);
  auto* row = item ? item->GetComponent<MailListItem>() : nullptr;
  if (row) {
    row->Init();
    row->SetData(box->Infos()[static_cast<size_t>(index)].get(), this);
  }
  return item;
}

namespace {
template <class T>
void RegisterPart(const char* type) {
  // Calling this again keeps the first registration. The settings are ignored, as the parts find
  // their children by name in Init.
  engine::ComponentRegistry::RegisterIfAbsent(type, [](const engine::ComponentSettings&) {
    return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<T>(); });
  });
}
}  // namespace

void RegisterMailPage() {
  RegisterPart<MailComp>("MailComp");
  RegisterPart<MailListItem>("MailListItem");
  RegisterPart<MailInfoComp>("MailInfoComp");
}

}  // namespace Game::Hall
