/*
 * Runs the invite-new page from template binding to claim answers. OnAwake finds the managers and
 * wires the buttons, and the first OnShow registers for three UI events and picks a side.
 * Switching sides goes through SetView and then a refresh that copies that side's steps into
 * curTaskList, which both list views read through GetRow. Clicks send requests through the message
 * manager; the answers return as events that show rewards and redraw the visible side. OnHide
 * drops the event registrations and then invokes closeAction, through which the reward icons
 * release themselves.
 */
#include "events/invite/draw_new_window.h"

#include <algorithm>
#include <optional>

#include "assets/config/config_conter.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/invite/draw_new_record_window.h"
#include "events/invite/draw_new_share_window.h"
#include "events/invite/event_draw_new_data_mgr.h"
#include "events/invite/event_draw_new_logic_ctrl.h"
#include "events/invite/event_draw_new_msg_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/items_get_window.h"
#include "platform/clipboard.h"
#include "social/friendroom/friend_room_windows.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;

namespace {

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
std::string Key(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }
std::int32_t LanguageId() {
  return static_cast<std::int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
}

// The rewards-received window with the rewards as time-limited items, equal ids kept apart.
void ShowRewards(const std::vector<DrawNewItemInfo>& rewards) {
  Items items = Items::FromList(
      rewards, [](const DrawNewItemInfo& r) { return LimitItem(r.id, r.count, r.expireTime); }, false);
  if (auto* window = UIManager::Instance().PopUpWindow<ItemsGetWindow>()) window->ShowItems(items);
}

}  // namespace

// ---- DrawNewReward ----

void DrawNewReward::Bind() {
  if (bound_) return;
  PassItemBase::Bind();
  Num = Bound<engine::Text>("Num");
}

// A negative expireTime marks a reward without a validity, shown by its count. Zero and above take
// the days form, with whole days from an integer division: 4320 minutes gives 3, while 1439 gives
// 0.
std::string DrawNewReward::NumText(const DrawNewItemInfo& reward) {
  if (reward.expireTime < 0) return VantHelper::OptimizeMoney(reward.count);
  return core::Format("{0} {1}", reward.expireTime / 1440, Key("PassNDays"));
}

void DrawNewReward::SetItemData(EventDrawNewWindow* window, const DrawNewItemInfo& reward, float width, float height,
                                float headOffset) {
  Bind();
  // An icon in a list row is filled again whenever the row is reused, so the earlier hook comes
  // off before the new one goes on. Otherwise the icon could stay hooked to a former window or
  // pile up registrations on the same one.
  if (ownerWindow) ownerWindow->closeAction.Remove({this, &DrawNewReward::Release});
  ownerWindow = window;
  if (ownerWindow) ownerWindow->closeAction.Add({this, &DrawNewReward::Release});
  // The box and head offset are stored before ItemShow, which takes no arguments and reads them
  // from these fields.
  showWidth = width;
  showHeight = height;
  showHeadOffset = headOffset;
  ItemDataId = reward.id;
  SetText(Num.Get(), NumText(reward));
  ItemShow();
}

// Puts the caller's box in place of the base's default size before the base draws, since setting
// it afterwards would miss this draw. An item whose data reads back with id 0 keeps the defaults,
// and the head offset applies to dynamic heads alone.
void DrawNewReward::ItemShow() {
  ReadItemData();
  if (globalItemData.id != 0) {
    DefaultWid = showWidth;
    DefaultHig = showHeight;
    if (globalItemData.isDynamic && globalItemData.type == ItemType::DynamicHead) HeadOffset = showHeadOffset;
  }
  PassItemBase::ItemShow();
}

// Besides direct calls, this runs as a closeAction handler when the window hides, so the removal
// below can happen while that event is still being invoked.
void DrawNewReward::Release() {
  PassItemBase::Release();
  if (ownerWindow) ownerWindow->closeAction.Remove({this, &DrawNewReward::Release});
}

// ---- DrawNewItem ----

void DrawNewItem::Bind() {
  if (bound_) return;
  bound_ = true;
  cnt = Bound<engine::Text>("cnt");
  for (std::size_t i = 0; i < kRewardSlots; ++i) rewards[i] = Bound<DrawNewReward>("rewards" + std::to_string(i));
  GetBtn = Bound<engine::Button>("GetBtn");
  GreyBtn = Bound<engine::Button>("GreyBtn");
  Cover = BoundObject("Cover");
}

// The first content entry in the language wins. With 7 completed of a target of 5, the text ends
// in "(5/5)", because the progress is capped before formatting.
std::optional<std::string> DrawNewItem::StepText(const TaskList& step, std::int32_t languageId) {
  for (const DrawNewContent& c : step.content)
    if (c.languageId == languageId)
      return core::Format("{0}({1}/{2})", c.content, std::min(step.completeCount, step.targetCount), step.targetCount);
  return std::nullopt;
}

void DrawNewItem::SetItemData(EventDrawNewWindow* window, const TaskList& step, std::int32_t kind) {
  Bind();
  // Status picks which of three parts is visible: 0 the grey button, 1 the claim button, 2 the
  // cover. Any other value hides all three. Each is set on every fill, since a reused row still
  // has the state of its former step.
  if (engine::Button* grey = GreyBtn.Get()) {
    grey->SetInteractable(false);
    Show(grey, step.status == 0);
  }
  Show(GetBtn.Get(), step.status == 1);
  Show(Cover.Get(), step.status == 2);
  // Slots beyond the step's rewards are hidden rather than skipped, or a reused row would keep old
  // icons. A step with 2 rewards hides slot 2; a fourth reward would have no slot and is not
  // drawn.
  for (std::size_t i = 0; i < kRewardSlots; ++i) {
    DrawNewReward* slot = rewards[i].Get();
    if (!slot) continue;
    const bool shown = i < step.rewards.size();
    Show(slot, shown);
    if (shown) slot->SetItemData(window, step.rewards[i], kRewardBox, kRewardBox, kRewardHeadOffset);
  }
  if (auto text = StepText(step, LanguageId())) SetText(cnt.Get(), *text);
  if (engine::Button* get = GetBtn.Get()) {
    // Without this, a reused row would also send the claims of the steps it showed before.
    get->onClick.RemoveAllListeners();
    // The id is copied out because step refers to an element of curTaskList, which a later refresh
    // replaces while the listener is still attached.
    const std::int64_t id = step.id;
    get->onClick.AddListener([window, id, kind] {
      if (window) window->PlayButtonClickSound(nullptr);
      if (auto* msg = World::GetExitsMsg<EventDrawNewMsgMgr>()) msg->SendDrawNewlReward(id, kind);
    });
  }
}

// ---- the window ----

void EventDrawNewWindowDataComponent::Bind() {
  ExplainButton = Bound<engine::Button>("ExplainButton");
  InviteButton = Bound<engine::Button>("InviteButton");
  AcceptButton = Bound<engine::Button>("AcceptButton");
  ConfirmButton = Bound<engine::Button>("ConfirmButton");
  CopyButton = Bound<engine::Button>("CopyButton");
  ShareButton = Bound<engine::Button>("ShareButton");
  RecordButton = Bound<engine::Button>("RecordButton");
  CircleInviteObj = BoundObject("CircleInviteObj");
  ChoiceInviteObj = BoundObject("ChoiceInviteObj");
  InviteRedObj = BoundObject("InviteRedObj");
  CircleAcceptObj = BoundObject("CircleAcceptObj");
  ChoiceAcceptObj = BoundObject("ChoiceAcceptObj");
  AcceptRedObj = BoundObject("AcceptRedObj");
  AcceptObj = BoundObject("AcceptObj");
  InputObj = BoundObject("InputObj");
  AcceptedObj = BoundObject("AcceptedObj");
  InviteObj = BoundObject("InviteObj");
  DrawNewReward_ = Bound<DrawNewReward>("DrawNewReward");
  CodeInput = Bound<engine::InputField>("CodeInput");
  BindedTextPro = Bound<engine::Text>("BindedTextPro");
  NumTextPro = Bound<engine::Text>("NumTextPro");
  TargetTextPro = Bound<engine::Text>("TargetTextPro");
  AcceptedLoopListView2 = Bound<engine::LoopListView2>("AcceptedLoopListView2");
  InvitesLoopListView2 = Bound<engine::LoopListView2>("InvitesLoopListView2");
}

void EventDrawNewWindow::OnAwake() {
  // These lookups happen once, and the pointers may be null; the methods below test them before
  // use, so the page still opens with empty texts and lists.
  msgMgr_ = World::GetExitsMsg<EventDrawNewMsgMgr>();
  dataMgr_ = FindEventDrawNewData();
  logic_ = FindEventDrawNewLogic();
  hallMsg_ = World::GetExitsMsg<HallMsgMgr>();
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventDrawNewWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("EventDrawNewWindow: the template has no EventDrawNewWindowDataComponent");
    }
  }
  // A page of the activity root: shown in place, without the pop-up animation.
  mDisableAnim = true;
  WindowBase::OnAwake();
  if (EventDrawNewWindowDataComponent* d = data_.Get()) {
    AddButtonClickListener(d->ExplainButton.Get(), [this] { OnExplainButtonClick(); });
    AddButtonClickListener(d->InviteButton.Get(), [this] { ShowInviteView(); });
    AddButtonClickListener(d->AcceptButton.Get(), [this] { ShowAcceptView(""); });
    // Typing sends nothing: OnConfirmButtonClick reads the field's text when the player confirms.
    AddInputFieldListener(d->CodeInput.Get(), [](const std::string&) {},
                          [](const std::string& t) { Debuger::Log("EventDrawNewWindow: code typed: {0}", t); });
    AddButtonClickListener(d->ConfirmButton.Get(), [this] { OnConfirmButtonClick(); });
    AddButtonClickListener(d->CopyButton.Get(), [this] { OnCopyButtonClick(); });
    AddButtonClickListener(d->ShareButton.Get(), [this] { OnShareButtonClick(); });
    AddButtonClickListener(d->RecordButton.Get(), [this] { OnRecordButtonClick(); });
  }
  // This button is found by its path under the panel, not through the data component. Its listener
  // is attached in OnShow and removed in OnHide, unlike those above.
  if (engine::Transform* panel = FindPanel())
    if (engine::Transform* t = panel->Find(kCodeButtonPath)) codeButton = t->gameObject()->GetComponent<engine::Button>();
}

void EventDrawNewWindow::RefreshTexts() {
  EventDrawNewWindowDataComponent* d = data_.Get();
  if (!d) return;
  const bool held = dataMgr_ && dataMgr_->Info;
  // Before the first task list the texts read empty.
  SetText(d->BindedTextPro.Get(),
          held ? core::Format(Key("HasAcceptedBindKey"), dataMgr_->Info->assistList.invitationCode) : std::string());
  SetText(d->TargetTextPro.Get(), held ? core::Format(Key("InvitesPeopelNumKey"), dataMgr_->Info->invitationList.invitedSize,
                                                      dataMgr_->Info->invitationList.invitationLimitSize)
                                       : std::string());
}

void EventDrawNewWindow::OnShow() {
  WindowBase::OnShow();
  if (engine::Button* b = codeButton.Get()) {
    // Clearing first keeps repeated shows from stacking listeners, which would copy the code and
    // report it several times per click.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnCopyButtonClick(); });
  }
  RefreshTexts();
  // With any other show count only the texts and the code button are refreshed; the current side,
  // its list and the event registrations stay as they are.
  if (mShowCount == 1) BindEventsAndOpenView();
}

void EventDrawNewWindow::OnHide() {
  WindowBase::OnHide();
  if (engine::Button* b = codeButton.Get()) b->onClick.RemoveAllListeners();
  // listening_ mirrors the three registrations, so a hide without a preceding bind removes nothing
  // and a second bind adds nothing twice.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::UpdateDrawNewInfo, this, &EventDrawNewWindow::OnUpdateDrawNewInfo);
    UIEventControl::RemoveListener(UIEventEnum::DrawNewBindReward, this, &EventDrawNewWindow::OnDrawNewBindReward);
    UIEventControl::RemoveListener(UIEventEnum::DrawNewGetRewards, this, &EventDrawNewWindow::OnDrawNewGetRewards);
    listening_ = false;
  }
  closeAction.Invoke();
}

void EventDrawNewWindow::BindEventsAndOpenView() {
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::UpdateDrawNewInfo, this, &EventDrawNewWindow::OnUpdateDrawNewInfo);
    UIEventControl::AddListener(UIEventEnum::DrawNewBindReward, this, &EventDrawNewWindow::OnDrawNewBindReward);
    UIEventControl::AddListener(UIEventEnum::DrawNewGetRewards, this, &EventDrawNewWindow::OnDrawNewGetRewards);
    listening_ = true;
  }
  EventDrawNewWindowDataComponent* d = data_.Get();
  if (d && dataMgr_) {
    Show(d->InviteRedObj.Get(), dataMgr_->InviteRedDot);
    Show(d->AcceptRedObj.Get(), dataMgr_->AcceptRedDot);
  }
  // A code from an invite link overrides the usual choice of side. A player who has not bound yet
  // gets it prefilled; one who has is told so by a toast, and the code is dropped, since
  // ShowAcceptView clears LinkCode in both cases.
  if (!dataMgr_ || dataMgr_->LinkCode.empty()) {
    OpenStartView();
  } else if (!dataMgr_->assisted) {
    ShowAcceptView(dataMgr_->LinkCode);
  } else {
    ToastManager::ShowToast("HasAcceptedInvite", true);
    ShowAcceptView("");
  }
}

// One red dot alone decides the side. With both or neither lit, the saved side does: 1 means
// invite, any other value accept. So (true, false, 0) starts on invite, and (false, false, 0) on
// accept.
bool EventDrawNewWindow::StartsOnAcceptSide(bool inviteRed, bool acceptRed, std::int32_t lastView) {
  if (inviteRed != acceptRed) return acceptRed;
  return lastView != 1;
}

void EventDrawNewWindow::OpenStartView() {
  const bool inviteRed = dataMgr_ && dataMgr_->InviteRedDot;
  const bool acceptRed = dataMgr_ && dataMgr_->AcceptRedDot;
  // The default of 0 makes a player with no saved side start on the accept side, unless only the
  // invite dot is lit.
  if (StartsOnAcceptSide(inviteRed, acceptRed, engine::PlayerPrefs::GetInt(kLastViewKey, 0)))
    ShowAcceptView("");
  else
    ShowInviteView();
}

void EventDrawNewWindow::SetView(bool accept) {
  // Set before the callers refresh, because the event handlers use this flag to tell which side
  // curTaskList belongs to.
  isAcceptView = accept;
  if (EventDrawNewWindowDataComponent* d = data_.Get()) {
    Show(d->CircleInviteObj.Get(), accept);
    Show(d->ChoiceAcceptObj.Get(), accept);
    Show(d->AcceptObj.Get(), accept);
    Show(d->ChoiceInviteObj.Get(), !accept);
    Show(d->CircleAcceptObj.Get(), !accept);
    Show(d->InviteObj.Get(), !accept);
  }
  // The saved values must match StartsOnAcceptSide, which reads 1 as the invite side.
  engine::PlayerPrefs::SetInt(kLastViewKey, accept ? 0 : 1);
}

void EventDrawNewWindow::Report(std::int32_t id) {
  if (hallMsg_) hallMsg_->ReportEvent(id, 1, nullptr);
}

void EventDrawNewWindow::ShowInviteView() {
  SetView(false);
  RefreshInviteView();
  Report(kReportInvite);
}

// Clearing LinkCode makes a link count once, so a later opening picks its side normally. The input
// is overwritten even by an empty code, so pressing the accept tab discards whatever was typed
// there.
void EventDrawNewWindow::ShowAcceptView(std::string code) {
  if (dataMgr_) dataMgr_->LinkCode.clear();
  if (EventDrawNewWindowDataComponent* d = data_.Get())
    if (engine::InputField* input = d->CodeInput.Get()) input->SetText(code);
  SetView(true);
  RefreshAcceptView();
  Report(kReportAccept);
}

void EventDrawNewWindow::RefreshInviteView() {
  EventDrawNewWindowDataComponent* d = data_.Get();
  const bool held = dataMgr_ && dataMgr_->Info;
  if (d) SetText(d->NumTextPro.Get(), held ? std::to_string(dataMgr_->Info->invitationList.invitationCode) : std::string());
  RefreshTexts();
  // curTaskList is shared by both sides and has to be replaced before the list is initialised,
  // since GetRow fills rows from it. With no task list held it becomes empty and the list gets 0
  // rows.
  curTaskList = held ? dataMgr_->Info->invitationList.taskList : std::vector<TaskList>();
  InitInviteList(static_cast<std::int32_t>(curTaskList.size()));
}

// Before binding, the input and the first assist reward are shown, and curTaskList is left
// untouched. After binding, the accept side's steps take over; an absent task list counts as an
// empty one.
void EventDrawNewWindow::RefreshAcceptView() {
  EventDrawNewWindowDataComponent* d = data_.Get();
  const bool assisted = dataMgr_ && dataMgr_->assisted;
  if (d) {
    Show(d->InputObj.Get(), !assisted);
    Show(d->AcceptedObj.Get(), assisted);
  }
  if (!dataMgr_ || !dataMgr_->Info) return;
  const AssistList& accept = dataMgr_->Info->assistList;
  if (assisted) {
    curTaskList = accept.taskList ? *accept.taskList : std::vector<TaskList>();
    InitAcceptedList(static_cast<std::int32_t>(curTaskList.size()));
  } else if (!accept.assistRewards.empty() && d) {
    if (DrawNewReward* reward = d->DrawNewReward_.Get())
      reward->SetItemData(this, accept.assistRewards.front(), kAcceptRewardBox, kAcceptRewardBox,
                          kAcceptRewardHeadOffset);
  }
}

// Starts a little above the step's own row, so that earlier rows stay in view. Index 7 lies in row
// 3 and gives 8 / 2 - 2 = 2; index 6, in the same row, gives 7 / 2 - 2 = 1. Indexes up to 4 are
// held at row 0. The divisor 2 has to agree with kPerRow.
std::int32_t EventDrawNewWindow::StartRow(std::int32_t index) {
  return std::max((index + 1) / 2 - 2, 0);
}

void EventDrawNewWindow::InitList(engine::LoopListView2* list, std::int32_t count, bool accept) {
  // Rounds up so that a last, partly filled row counts: 5 steps make 3 rows. The number is stored
  // before the list is touched because GetRow checks its row against it.
  const std::int32_t rows = count / kPerRow + (count % kPerRow ? 1 : 0);
  (accept ? acceptRows : inviteRows) = rows;
  if (!list) return;
  const std::int32_t kind = accept ? EventDrawNewLogicCtrl::kAcceptSide : EventDrawNewLogicCtrl::kInviteSide;
  // The row callback is installed on the first call alone; later calls just change the count. It
  // captures kind, so each list's claims name the right side for as long as the list exists.
  if (list->ListViewInited()) {
    list->SetListItemCount(rows, true);
  } else {
    list->InitListView(rows, [this, kind](engine::LoopListView2* l, std::int32_t row) { return GetRow(l, row, kind); });
  }
  const std::int32_t index = logic_ ? logic_->GetCanGetIndex(accept) : 0;
  list->MovePanelToItemIndex(StartRow(index), 0);
}

void EventDrawNewWindow::InitInviteList(std::int32_t count) {
  EventDrawNewWindowDataComponent* d = data_.Get();
  InitList(d ? d->InvitesLoopListView2.Get() : nullptr, count, false);
}

void EventDrawNewWindow::InitAcceptedList(std::int32_t count) {
  EventDrawNewWindowDataComponent* d = data_.Get();
  InitList(d ? d->AcceptedLoopListView2.Get() : nullptr, count, true);
}

// Maps a row to kPerRow consecutive steps. With 5 steps, row 2 covers indexes 4 and 5: the first
// is filled and the second hidden. Rows out of range, or with no step filled, yield null.
engine::LoopListViewItem2* EventDrawNewWindow::GetRow(engine::LoopListView2* list, std::int32_t row, std::int32_t kind) {
  const std::int32_t rows = kind == EventDrawNewLogicCtrl::kAcceptSide ? acceptRows : inviteRows;
  if (row < 0 || row >= rows) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kRowTemplate);
  if (!item) return nullptr;
  bool filled = false;
  for (std::int32_t k = 0; k < kPerRow; ++k) {
    engine::Transform* child = item->transform()->Find("Item_" + std::to_string(k));
    if (!child) continue;
    const std::size_t index = static_cast<std::size_t>(row * kPerRow + k);
    const bool shown = index < curTaskList.size();
    child->gameObject()->SetActive(shown);
    if (!shown) continue;
    if (auto* step = child->gameObject()->GetComponent<DrawNewItem>()) {
      step->SetItemData(this, curTaskList[index], kind);
      filled = true;
    }
  }
  if (!filled) return nullptr;
  // The flag is set but not consulted here: every request fills the row again, as a reused row may
  // hold other steps.
  item->IsInitHandlerCalled = true;
  return item;
}

// Calls the refresh methods, not the Show ones, so new data neither wipes a code being typed nor
// reports another view. The hidden side needs nothing, because opening its tab rebuilds it.
void EventDrawNewWindow::OnUpdateDrawNewInfo(const std::any&) {
  if (isAcceptView)
    RefreshAcceptView();
  else
    RefreshInviteView();
}

void EventDrawNewWindow::OnDrawNewBindReward(const std::any& arg) {
  // The pointer form of any_cast gives null for another payload type instead of throwing; the red
  // dot and texts are refreshed even then.
  if (const auto* rewards = std::any_cast<std::vector<DrawNewItemInfo>>(&arg)) ShowRewards(*rewards);
  if (EventDrawNewWindowDataComponent* d = data_.Get(); d && dataMgr_) Show(d->AcceptRedObj.Get(), dataMgr_->AcceptRedDot);
  RefreshTexts();
  if (isAcceptView) RefreshAcceptView();
}

void EventDrawNewWindow::OnDrawNewGetRewards(const std::any& arg) {
  const auto* got = std::any_cast<DrawNewGetRewrds>(&arg);
  if (!got) return;
  ShowRewards(got->rewards);
  EventDrawNewWindowDataComponent* d = data_.Get();
  if (!d || !dataMgr_ || !dataMgr_->Info) return;
  // The lists are redrawn only when the claimed side is the one in view. Loading the hidden side's
  // steps into curTaskList would make the visible list draw and claim the wrong ones.
  if (got->type == EventDrawNewLogicCtrl::kInviteSide && !isAcceptView) {
    Show(d->InviteRedObj.Get(), dataMgr_->InviteRedDot);
    curTaskList = dataMgr_->Info->invitationList.taskList;
    InitInviteList(static_cast<std::int32_t>(curTaskList.size()));
  } else if (got->type == EventDrawNewLogicCtrl::kAcceptSide && isAcceptView) {
    Show(d->AcceptRedObj.Get(), dataMgr_->AcceptRedDot);
    const auto& accept = dataMgr_->Info->assistList.taskList;
    curTaskList = accept ? *accept : std::vector<TaskList>();
    InitAcceptedList(static_cast<std::int32_t>(curTaskList.size()));
  }
}

void EventDrawNewWindow::OnConfirmButtonClick() {
  EventDrawNewWindowDataComponent* d = data_.Get();
  engine::InputField* input = d ? d->CodeInput.Get() : nullptr;
  const std::string text = input ? input->text() : std::string();
  if (text.empty()) {
    ToastManager::ShowToast("CodeNotExist", true);
    return;
  }
  // Only an empty input is stopped above; other text is sent exactly as typed.
  if (msgMgr_) msgMgr_->SendDrawNewlBind(text);
}

void EventDrawNewWindow::OnCopyButtonClick() {
  const std::int32_t r = engine::Random::Range(0, 100);
  // The remainder picks one of the three copy texts: 50 % 3 is 2, which selects CopyInviteCode_3.
  const char* key = copyTextKeys[static_cast<std::size_t>(r % 3)];
  const std::int64_t code = dataMgr_ && dataMgr_->Info ? dataMgr_->Info->invitationList.invitationCode : 0;
  platform::Clipboard::SetText(core::Format(Key(key), code));
  ToastManager::ShowToast("CodeCopySuccess", true);
  Report(kReportCopy);
}

void EventDrawNewWindow::OnShareButtonClick() {
  UIManager::Instance().PopUpWindow<DrawNewShareWindow>();
  Report(kReportShare);
}

void EventDrawNewWindow::OnRecordButtonClick() { UIManager::Instance().PopUpWindow<DrawNewRecordWindow>(); }

void EventDrawNewWindow::OnExplainButtonClick() {
  if (auto* rules = UIManager::Instance().PopUpWindow<FriendRoomRuleWindow>()) rules->ShowRules(kDrawNewRule);
}

void RegisterDrawNewWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventDrawNewWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventDrawNewWindowDataComponent>("EventDrawNewWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<DrawNewItem>("DrawNewItem");
  Trelm::UIFramwork::RegisterBindingReader<DrawNewReward>("DrawNewReward");
}

}  // namespace Game::Hall
