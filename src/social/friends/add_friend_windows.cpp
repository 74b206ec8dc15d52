/*
 * Sends friend requests to a typed number and shows the requests waiting for an answer. In both
 * windows OnAwake finds the data component on the template, which looks up the widgets by name and
 * wires their clicks back to the window. OnShow subscribes to a UI event and OnHide drops it, so
 * an event reaches a window only between the two. The request window draws its rows from the
 * friends' data, and a row's buttons pass the answer to the friends' logic. Each redraw also
 * updates the saved mark of the signed-in user before it refreshes the red dot.
 */
#include "social/friends/add_friend_windows.h"

#include <algorithm>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "shop/profile/user_info_window.h"
#include "social/friends/teman_logic.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

constexpr int32_t kStrangerInfo = 3;

// Falls back to 0 while no user data is loaded, so callers need no null check.
int32_t SelfId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }

}  // namespace

// ---- AddFriendWindow ----

void AddFriendWindowDataComponent::GeneratorListener(AddFriendWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  SendBtnButtonPro = Bound<engine::Button>("SendBtnButtonPro");
  InputInfoInput = Bound<engine::InputField>("InputInfoInput");
  maskObj = BoundObject("maskObj");
  // The lambdas keep a raw window pointer, so these listeners must not outlive the window.
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(SendBtnButtonPro.Get(), [window] { window->OnSendClick(); });
  // The second callback is empty on purpose: the text is handled as it changes and again on send.
  window->AddInputFieldListener(InputInfoInput.Get(), [window](const std::string& t) { window->OnInputChanged(t); },
                                [](const std::string&) {});
}

void AddFriendWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<AddFriendWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  } else {
    // Without the component mData stays empty. The later methods test it first, so the window
    // still opens and hides but its widgets do nothing.
    Debuger::Error("AddFriendWindow: the template has no AddFriendWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void AddFriendWindow::OnShow() {
  WindowBase::OnShow();
  // Paired with the removal in OnHide. An add without its removal would leave a hidden window
  // listening.
  UIEventControl::AddListener(UIEventEnum::InitAddFriendView, this, &AddFriendWindow::OnAddFriendSent);
  // Drops what was typed the last time the window was open.
  if (auto* d = mData.Get())
    if (auto* in = d->InputInfoInput.Get()) in->SetText("");
}

void AddFriendWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::InitAddFriendView, this, &AddFriendWindow::OnAddFriendSent);
}

// The event's argument is ignored: its arrival alone closes the window.
void AddFriendWindow::OnAddFriendSent(const std::any&) { Hide(); }

// Strips dashes, then sets the mask by the length that is left. "123-456" becomes "123456", 6
// characters, and the mask goes off; "12-345" becomes "12345", 5 characters, and it stays on.
void AddFriendWindow::OnInputChanged(const std::string& text) {
  auto* d = mData.Get();
  if (!d) return;
  std::string clean = text;
  if (clean.find('-') != std::string::npos) {
    clean.erase(std::remove(clean.begin(), clean.end(), '-'), clean.end());
    // Written back without a notification, since a normal change would call this method again from
    // inside itself. Text without a dash is left alone.
    if (auto* in = d->InputInfoInput.Get()) in->SetTextWithoutNotify(clean);
  }
  if (auto* m = d->maskObj.Get()) m->SetActive(clean.size() < kMinLength);
}

void AddFriendWindow::OnSendClick() {
  auto* d = mData.Get();
  if (!d) return;
  // Locked for one second before any check, so quick taps are held back even when the input turns
  // out to be unusable.
  BaseT::DisableButtonComponentFor(d->SendBtnButtonPro.Get(), kSendLockSeconds);
  if (auto* m = d->maskObj.Get()) m->SetActive(false);
  auto* in = d->InputInfoInput.Get();
  const std::string text = in ? in->text() : std::string();
  // Empty when the text is not an integer that fits in 64 bits. The value is a pretty id, which is
  // wider than the 32-bit user ids.
  auto pretty = RedDotKeys::ParseInteger(text, INT64_MIN, INT64_MAX);
  if (!pretty) {
    Debuger::Log("AddFriendWindow: \"{0}\" is not a player number; nothing sent", text);
    return;
  }
  // Counts the characters of the text, not the size of the number, with the same limit the mask
  // uses.
  if (text.size() < kMinLength) return;
  // Compared with the user's own pretty id, not the user id, because a pretty id is what gets
  // typed here.
  if (HallWorld::UserData && *pretty == HallWorld::UserData->prettyId()) {
    Debuger::Log("AddFriendWindow: the own number; not sent");
    Trelm::UIFramwork::ToastManager::ShowToast("AddSelfTip", true);
    return;
  }
  // The window stays open after sending; OnAddFriendSent hides it when InitAddFriendView is
  // raised.
  if (auto* add = FindAddFriendLogic()) add->SendAddFriendRequest(SelfId(), *pretty, AddFriendType::normal);
}

// ---- FriendRequestListItem ----

void FriendRequestListItem::BindRequest() {
  Bind();
  // The list reuses its rows, so this runs again for each new request. A found agreeButton marks
  // the row as wired; without this return every reuse would add listeners and one tap would answer
  // several times.
  if (agreeButton) return;
  engine::Transform* t = transform();
  auto find = [t](const char* name) -> engine::Button* {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject()->GetComponent<engine::Button>() : nullptr;
  };
  agreeButton = find("agreeButton");
  rejectButton = find("rejectButton");
  if (auto* b = agreeButton.Get()) b->onClick.AddListener([this] { Agree(); });
  if (auto* b = rejectButton.Get()) b->onClick.AddListener([this] { Reject(); });
  if (auto* b = find("image_Head")) b->onClick.AddListener([this] { OnHeadButtonClick(); });
}

// A null player leaves the row as it was.
void FriendRequestListItem::SetItemData(const KorvelDomino::User::PlayerSimpleInfo* p) {
  if (!p) return;
  BindRequest();
  SocailItemListBase::SetItemData(p);
  // The row may have served a request that was already answered, which left a button disabled.
  if (auto* b = agreeButton.Get()) b->SetInteractable(true);
  if (auto* b = rejectButton.Get()) b->SetInteractable(true);
  // The sex icon makes room for the segment image: x is -310 while that image is active and -390
  // when it is hidden or absent. Only x changes.
  const bool segment = image_segment && image_segment->gameObject()->activeSelf();
  sexIconX = segment ? kSexIconXWithSegment : kSexIconXPlain;
  if (auto* sex = image_sex.Get()) {
    const engine::Vector2 pos = sex->rectTransform()->anchoredPosition;
    sex->rectTransform()->SetAnchoredPosition(engine::Vector2{sexIconX, pos.y});
  }
}

void FriendRequestListItem::Agree() {
  // Accepting hands over the whole player record, while refusing needs only the id.
  if (auto* logic = FindTemanLogic()) logic->AgreeFriendRequest(info);
  // Blocks a second tap until SetItemData fills the row again.
  if (auto* b = agreeButton.Get()) b->SetInteractable(false);
  // Both answers are reported under the same event number; this pair tells them apart.
  const HallMsgMgr::ExtraPairs extra{{"agree", "1"}};
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->ReportEvent(kAnswerClick, 1, &extra);
}

void FriendRequestListItem::Reject() {
  if (auto* logic = FindTemanLogic()) logic->RejectAddFriend(info.idx());
  if (auto* b = rejectButton.Get()) b->SetInteractable(false);
  const HallMsgMgr::ExtraPairs extra{{"agree", "0"}};
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->ReportEvent(kAnswerClick, 1, &extra);
}

void FriendRequestListItem::OnHeadButtonClick() { UserInfoWindow::ShowUserInfo(info.idx(), kStrangerInfo, -1); }

// ---- FriendRequestWindow ----

void FriendRequestWindowDataComponent::GeneratorListener(FriendRequestWindow* window) {
  BaseMaskImage = BoundObject("BaseMaskImage");
  RequestTipObj = BoundObject("RequestTipObj");
  RequestList = Bound<engine::LoopListView2>("RequestList");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void FriendRequestWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<FriendRequestWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  } else {
    Debuger::Error("FriendRequestWindow: the template has no FriendRequestWindowDataComponent");
  }
  WindowBase::OnAwake();
  // May be null, so the drawing methods test it before use.
  data_ = FindTemanData();
}

void FriendRequestWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::InitFriendAddListView, this, &FriendRequestWindow::RefreshRequestList);
  // The empty argument makes this a full refresh, so opening the window marks the waiting requests
  // as seen.
  RefreshRequestList(std::any());
}

void FriendRequestWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::InitFriendAddListView, this, &FriendRequestWindow::RefreshRequestList);
  auto* d = mData.Get();
  auto* list = d ? d->RequestList.Get() : nullptr;
  // Goes through the rows on display only and resets their heads and frames. A missing list ends
  // the loop at once.
  for (int32_t i = 0; list && i < list->ShownItemCount(); ++i) {
    auto* item = list->GetShownItemByIndex(i);
    auto* row = item ? item->GetComponent<FriendRequestListItem>() : nullptr;
    if (!row) continue;
    if (auto* h = row->headCtrl.Get()) h->RestDefaulte();
    if (auto* f = row->headFrame.Get()) f->RestDefaulte();
  }
}

// The list calls this for each row it needs. With 3 requests, index 3 or -1 gives null, and so
// does a request that carries no player.
engine::LoopListViewItem2* FriendRequestWindow::GetRequestItem(engine::LoopListView2* list, int32_t index) {
  if (!data_ || index < 0 || index >= data_->mFriendAddList.msglist_size()) return nullptr;
  const auto& request = data_->mFriendAddList.msglist(index);
  if (!request.has_player()) return nullptr;
  auto* item = list->NewListViewItem(kItemTemplate);
  auto* row = item ? item->GetComponent<FriendRequestListItem>() : nullptr;
  if (row) row->SetItemData(&request.player());
  return item;
}

void FriendRequestWindow::RefreshRequestList(const std::any& arg) {
  auto* d = mData.Get();
  if (!d || !data_) return;
  const auto& requests = data_->mFriendAddList.msglist();
  const int32_t n = requests.size();
  if (auto* list = d->RequestList.Get()) {
    // The list may be initialised only once, so later refreshes set the count and redraw. The
    // redraw is needed because the count can stay the same while the requests differ.
    if (list->ListViewInited()) {
      list->SetListItemCount(n, true);
      list->RefreshAllShownItem();
    } else {
      list->InitListView(n, [this](engine::LoopListView2* l, int32_t i) { return GetRequestItem(l, i); });
    }
  }
  const auto uid = HallWorld::UserData ? HallWorld::UserData->id() : 0;
  // The key holds the user id, so accounts on one device keep separate marks.
  const std::string key = RedDotKeys::FriendRequest(uid);
  if (n > 0) {
    if (auto* m = d->BaseMaskImage.Get()) m->SetActive(true);
    if (!arg.has_value()) {
      // Stores each requester once, in list order: ids 7, 9, 7 are saved as 7, 9. Requests without
      // a player are skipped, as they are when rows are drawn.
      std::vector<int64_t> seen;
      for (const auto& r : requests) {
        if (!r.has_player()) continue;
        const int64_t id = r.player().idx();
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) seen.push_back(id);
      }
      RedDotKeys::WriteIdArray(key, seen);
    }
    if (auto* t = d->RequestTipObj.Get()) t->SetActive(false);
  } else {
    if (auto* t = d->RequestTipObj.Get()) t->SetActive(true);
    // With nothing waiting, the old mark has no use and is removed.
    engine::PlayerPrefs::DeleteKey(key);
    if (auto* m = d->BaseMaskImage.Get()) m->SetActive(false);
  }
  // Comes last, because the dot depends on the mark written or deleted above.
  RedDotManager::Instance().RefreshRedDot(RedDotType::Request);
}

void RegisterAddFriendWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<AddFriendWindow>();
  Trelm::UIFramwork::WindowRegistry::Register<FriendRequestWindow>();
  RegisterBindingReader<AddFriendWindowDataComponent>("AddFriendWindowDataComponent");
  RegisterBindingReader<FriendRequestWindowDataComponent>("FriendRequestWindowDataComponent");
  // The guard keeps a repeated call from registering the item's name twice.
  if (!engine::ComponentRegistry::IsRegistered("FriendRequestListItem"))
    engine::ComponentRegistry::Register("FriendRequestListItem", [](const engine::ComponentSettings&) {
      return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<FriendRequestListItem>(); });
    });
}

}  // namespace Game::Hall
