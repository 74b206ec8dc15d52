/*
 * Draws the social window with its friend, recent, message and mail pages, and the rows of the
 * friend and recent lists. A toggle sets currentPage and asks the logic for data; the answer is
 * stored in the data manager and comes back as an InitFriendView event, which redraws the page
 * only if it is still the current one. Rows are recycled by the list views, so each SetItemData
 * must set everything the previous player left behind. Rows and window talk through EventManager
 * events, which they join when enabled or shown and leave when disabled or hidden.
 */
#include "social/friends/teman_window.h"

#include <any>

#include "account/heads/head_ctrl.h"
#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/quick_hooks.h"
#include "core/app_config.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "device/os_utils.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "hall/cus_ser_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "shop/profile/game_player_info_window.h"
#include "net/url_define.h"
#include "shop/profile/user_info_window.h"
#include "shop/skin/skin_msg_mgr.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/msg_page.h"
#include "social/friends/teman_logic.h"
#include "social/mail/mail_data.h"
#include "social/mail/mail_page.h"
#include "social/social_context.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace D = KorvelDomino::Dictionary;
using KorvelDomino::User::PlayerSimpleInfo;
using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

namespace {

constexpr int32_t kSocialFriendPageClick = 10054;
constexpr int32_t kChatSystemClick = 10100;
constexpr int32_t kSocialRecentPageClick = 10056;
constexpr int32_t kSetMailClick = 10044;
constexpr int32_t kSocialAddFriendClick = 10050;
constexpr int32_t kSocialFBShareClick = 10051;
constexpr int32_t kFriendListChatClick = 10104;
constexpr int32_t kWatchBtnClick = 10002;
constexpr int32_t kSocialRecentInfoClick = 10053;
// Passed to UserInfoWindow by a friend row's head button, to tell a Facebook friend from any
// other.
constexpr int32_t kFaceBookFriendInfo = 1;
constexpr int32_t kFriendInfo = 2;

// Finds a child by its path under root. A missing root, child or component gives null, so a
// template may lack a part and callers check before use.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
engine::GameObject* Obj(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
// Takes a weak reference, so an object destroyed since the binding is skipped.
void Show(const engine::Weak<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}
// The rows report their clicks through this; without a hall message manager the click is not
// reported.
void Report(int32_t id) {
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->ReportEvent(id, 1, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}
void SocialAddFriendClick() {}
void SocialSpectateClick() {}

}  // namespace

// ---- rows ----

void SocailItemListBase::Bind() {
  // The flag is set even if parts are missing, so a part added to the row after the first bind is
  // not picked up.
  if (bound_) return;
  bound_ = true;
  engine::Transform* t = transform();
  image_sex = Part<engine::Image>(t, "image_sex");
  image_segment = Part<engine::Image>(t, "image_segment");
  text_name = Part<Trelm_EmojiFramework::Trelm_EmojiTextPro>(t, "text_name");
  text_level = Part<Trelm::UGUIPro::TextPro>(t, "object_levelBg/text_level");
  text_segment = Part<Trelm::UGUIPro::TextPro>(t, "image_segment/text_segment");
  headCtrl = HeadCtrl::Of(Obj(t, "image_Head"));
  headFrame = HeadFrameCtrl::Of(Obj(t, "headFrame"));
}

// Fills the parts shared by both row kinds. A null record leaves the row as it was.
void SocailItemListBase::SetItemData(const PlayerSimpleInfo* p) {
  if (!p) return;
  Bind();
  // Hidden up front because a player without segment data returns early below, and a recycled row
  // could still show the last player's stars.
  if (auto* s = text_segment.Get()) s->gameObject()->SetActive(false);
  // The row keeps its own copy, so later clicks do not depend on the data manager's list, which
  // the next answer replaces.
  info = *p;
  if (auto* n = text_name.Get()) n->SetText(info.nickname());
  if (auto* l = text_level.Get()) l->SetText(std::to_string(info.level()));
  if (auto* sex = image_sex.Get()) {
    // The value comes from the server and chooses a sprite name, so one outside the known range
    // hides the icon instead of asking for a sprite that does not exist.
    if (info.sex() < 0 || info.sex() > static_cast<int32_t>(Sex::Unknow)) {
      Debuger::Warn("SocailItemListBase: player {0} has no sex sprite for {1}", info.idx(), info.sex());
      sex->SetSprite(nullptr);
      sex->gameObject()->SetActive(false);
    } else {
      sex->gameObject()->SetActive(true);
      sex->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kCommonAtlas, SexName(info.sex())));
    }
  }
  if (auto* h = headCtrl.Get()) h->LoadHead(info.faceurl(), info.facedynamicid(), true, staticHead);
  if (auto* f = headFrame.Get()) f->PlaySpine(info.ornamentid(), DefaultHeadFrameType::Common, true, staticHead);
  auto* seg = image_segment.Get();
  if (!info.has_segdata()) {
    if (seg) seg->gameObject()->SetActive(false);
    return;
  }
  const int32_t tier = info.segdata().segid();
  const int32_t stars = info.segdata().legendstar();
  if (auto* s = text_segment.Get()) {
    // The star count shows for tier 6 only. Tier 6 with 12 stars shows SegmentIcon6 and "12"; tier
    // 3 shows SegmentIcon3 without a number; tier 0 hides both.
    s->gameObject()->SetActive(tier == 6 && stars > 0);
    s->SetText(std::to_string(stars));
  }
  if (seg) {
    seg->gameObject()->SetActive(tier > 0);
    if (tier > 0) seg->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kSegmentAtlas, "SegmentIcon" + std::to_string(tier)));
  }
}

// Can run on each enable and each new record; a part that is already found is not looked up again.
void FriendListItem::BindFriend() {
  Bind();
  engine::Transform* t = transform();
  if (!text_coin) text_coin = Part<Trelm::UGUIPro::TextPro>(t, "object_canHide/text_coin");
  if (!object_mask) object_mask = Obj(t, "object_mask");
  if (!object_fb) object_fb = Obj(t, "object_fb");
  // Both click listeners are added along with the first lookup of the view button. Once it is
  // found, later binds skip this block and a tap still fires once.
  if (!object_viewBtn) {
    object_viewBtn = Obj(t, "object_viewBtn");
    if (auto* b = Part<engine::Button>(t, "object_viewBtn")) b->onClick.AddListener([this] { OnViewButtonClick(); });
    if (auto* b = Part<engine::Button>(t, "image_Head")) b->onClick.AddListener([this] { OnHeadButtonClick(); });
  }
  if (!object_levelBg) object_levelBg = Obj(t, "object_levelBg");
  if (!object_canHide) object_canHide = Obj(t, "object_canHide");
  if (!btn_chat) btn_chat = Part<engine::Button>(t, "btn_chat");
}

void FriendListItem::SetItemData(const PlayerSimpleInfo* p) {
  if (!p) return;
  BindFriend();
  const bool offline = p->placeid() == kPlaceOffline;
  // Set before the base call, which passes it to the head and the frame: an offline friend gets
  // the static versions.
  staticHead = offline;
  SocailItemListBase::SetItemData(p);
  Show(object_mask, offline);
  Show(object_canHide, !offline);
  // Only a friend in a running Ludo game can be watched, so other places hide the button.
  Show(object_viewBtn, p->placeid() == kPlaceLudo);
  if (auto* c = text_coin.Get()) c->SetText(VantHelper::OptimizeMoney(p->gold()));
  sexIconY = offline ? 0.0f : kSexIconYOnline;
  // Read after the base call, which has just switched the segment icon for this player; read
  // earlier, it would tell about the row's previous player.
  const bool segment = image_segment && image_segment->gameObject()->activeSelf();
  // The sex icon moves aside when a segment icon is shown, and sits at height 0 for an offline
  // friend.
  sexIconX = segment ? kSexIconXWithSegment : kSexIconXPlain;
  if (auto* sex = image_sex.Get()) sex->rectTransform()->SetAnchoredPosition(engine::Vector2{sexIconX, sexIconY});
  Show(object_fb, p->ftype() == D::FRIENDFacebook);
}

// Binds first because the row may be enabled before it gets a record, and the chat button must be
// known to take its listener.
void FriendListItem::OnEnable() {
  BindFriend();
  // Keeps a repeated enable from adding the listeners twice; OnDisable clears the flag.
  if (listening_) return;
  listening_ = true;
  EventManager::Instance().SpectateClicked.AddListener(engine::Delegate<void()>(this, &FriendListItem::LockViewButton));
  if (auto* b = btn_chat.Get()) b->onClick.AddListener(engine::Delegate<void()>(this, &FriendListItem::OnChatClick));
}

void FriendListItem::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  // Built from the same object and method as in OnEnable, which is how the listener to remove is
  // matched.
  EventManager::Instance().SpectateClicked.RemoveListener(engine::Delegate<void()>(this, &FriendListItem::LockViewButton));
  if (auto* b = btn_chat.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &FriendListItem::OnChatClick));
}

// Runs on each listening row when any watch button is tapped, so the other friends' buttons are
// locked too, not just the tapped one.
void FriendListItem::LockViewButton() {
  auto* go = object_viewBtn.Get();
  auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!b) return;
  b->SetEnabled(false);
  // The row may be gone before the delay ends; the weak reference then reads null and nothing is
  // enabled.
  engine::Weak<engine::Button> keep = b;
  TimerManager::DelayCall(go, kViewLockSeconds, [keep] {
    if (auto* btn = keep.Get()) btn->SetEnabled(true);
  });
}

void FriendListItem::OnChatClick() {
  Report(kFriendListChatClick);
  // Listeners get a pointer to this row's own copy. It changes when the row is reused, so they
  // must not keep it after the call.
  EventManager::Instance().SelectChatFriend.Invoke(&info);
}

void FriendListItem::OnViewButtonClick() {
  // Locks the watch buttons before the request leaves, so quick taps do not send several.
  EventManager::Instance().SpectateClicked.Invoke();
  SocialSpectateClick();
  Report(kWatchBtnClick);
  if (auto* logic = FindTemanLogic()) logic->SendMatchWatch(info.idx());
}

void FriendListItem::OnHeadButtonClick() {
  UserInfoWindow::ShowUserInfo(info.idx(), info.ftype() == D::FRIENDFacebook ? kFaceBookFriendInfo : kFriendInfo, -1);
}

// The found joinMask marks the row as bound, so its add and head listeners are not added again on
// reuse.
void RecentListItem::BindRecent() {
  Bind();
  if (joinMask) return;
  engine::Transform* t = transform();
  joinMask = Obj(t, "btn_add/joinMask");
  if (auto* b = Part<engine::Button>(t, "btn_add")) b->onClick.AddListener([this] { AddFriend(); });
  if (auto* b = Part<engine::Button>(t, "image_Head")) b->onClick.AddListener([this] { OnHeadButtonClick(); });
}

void RecentListItem::SetItemData(const PlayerSimpleInfo* p) {
  if (!p) return;
  BindRecent();
  SocailItemListBase::SetItemData(p);
  // Needs info to be the new player already, so it follows the base call.
  RefreshJoinMask();
  const bool segment = image_segment && image_segment->gameObject()->activeSelf();
  sexIconX = segment ? kSexIconXWithSegment : kSexIconXPlain;
  if (auto* sex = image_sex.Get()) {
    // Only the horizontal place depends on the segment icon here; the height stays as the template
    // set it, unlike in a friend row.
    const engine::Vector2 pos = sex->rectTransform()->anchoredPosition;
    sex->rectTransform()->SetAnchoredPosition(engine::Vector2{sexIconX, pos.y});
  }
}

// The mark follows the cache of answered requests, and stays hidden when there is no add-friend
// logic to ask.
void RecentListItem::RefreshJoinMask() {
  auto* add = FindAddFriendLogic();
  Show(joinMask, add && add->IsClicked(info.idx()));
}

void RecentListItem::AddFriend() {
  auto* add = FindAddFriendLogic();
  // The sent mark shows from the tap on, while the cache is filled only by the answer: a second
  // tap before the answer sends nothing either.
  if (!add || add->IsClicked(info.idx()) || (joinMask && joinMask->activeSelf())) return;
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kClickSound, 0, 1.0f);
  Show(joinMask, true);
  // The socialRecent mark makes the answer handler cache this id and redraw the registered rows.
  add->SendAddFriendRequest(HallWorld::UserData ? HallWorld::UserData->id() : 0, info.idx(), AddFriendType::socialRecent);
}

void RecentListItem::OnHeadButtonClick() {
  Report(kSocialRecentInfoClick);
  engine::Vector3 at;
  if (auto* head = headCtrl.Get()) {
    at = head->transform()->position();
    // Puts the info card beside the head: a head at (1.0, 2.0) gives (4.8, 2.3). Without a head
    // the default position is used.
    at.x += 3.8f;
    at.y += 0.3f;
  }
  GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(kPlaceLudo), info.idx(), at, false, nullptr, true, -1,
                                       PlayerInfoType::Rank, 0);
}

// Registers the row for redraws after a request result. The flag is set only once the logic was
// found, so a row enabled too early tries again on its next enable.
void RecentListItem::OnEnable() {
  BindRecent();
  if (registered_) return;
  if (auto* add = FindAddFriendLogic()) {
    add->AddRecentItem(this);
    registered_ = true;
  }
}

// The data manager holds a bare pointer to this row, so it has to be taken out before the row can
// be destroyed.
void RecentListItem::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (auto* add = FindAddFriendLogic()) add->RemoveRecentItem(this);
}

// ---- the window ----

void TemanWindowDataComponent::GeneratorListener(TemanWindow* window) {
  FriendDToggle = Bound<engine::Toggle>("FriendDToggle");
  MsgDToggle = Bound<engine::Toggle>("MsgDToggle");
  RecentDToggle = Bound<engine::Toggle>("RecentDToggle");
  MailDToggle = Bound<engine::Toggle>("MailDToggle");
  CloseButton = Bound<engine::Button>("CloseButton");
  AddButtonPro = Bound<engine::Button>("AddButtonPro");
  InviteButtonPro = Bound<engine::Button>("InviteButtonPro");
  RequestButtonPro = Bound<engine::Button>("RequestButtonPro");
  FriendFormObj = BoundObject("FriendFormObj");
  FriendTipObj = BoundObject("FriendTipObj");
  RecentFormObj = BoundObject("RecentFormObj");
  RecentTipObj = BoundObject("RecentTipObj");
  MailMailComp = BoundObject("MailMailComp");
  FriendList = Bound<engine::LoopListView2>("FriendList");
  RecentList = Bound<engine::LoopListView2>("RecentList");
  TextFriendCountText = Bound<Trelm::UGUIPro::TextPro>("TextFriendCountText");
  MsgMsgComp = Bound<MsgComp>("MsgMsgComp");
  window->AddToggleClickListener(FriendDToggle.Get(), [window](bool on, engine::Toggle*) { window->OnFriendToggle(on); });
  window->AddToggleClickListener(MsgDToggle.Get(), [window](bool on, engine::Toggle*) { window->OnMessageToggle(on); });
  window->AddToggleClickListener(RecentDToggle.Get(), [window](bool on, engine::Toggle*) { window->OnRecentToggle(on); });
  window->AddToggleClickListener(MailDToggle.Get(), [window](bool on, engine::Toggle*) { window->OnMailToggle(on); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(AddButtonPro.Get(), [window] { window->OnAddClick(); });
  window->AddButtonClickListener(InviteButtonPro.Get(), [window] { window->OnInviteClick(); });
  window->AddButtonClickListener(RequestButtonPro.Get(), [window] { window->OnRequestClick(); });
}

// A window that is loaded but hidden counts as not shown and gives null.
TemanWindow* TemanWindow::Shown() {
  auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<TemanWindow>();
  return w && w->Visible ? w : nullptr;
}

// The parts have to be bound before the message and mail pages can be initialised from them.
// Without the data component the window still opens, but its handlers find no parts and do nothing
// with them.
void TemanWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<TemanWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  } else {
    Debuger::Error("TemanWindow: the template has no TemanWindowDataComponent");
  }
  WindowBase::OnAwake();
  if (auto* d = mData.Get())
    if (auto* page = d->MsgMsgComp.Get()) page->Init(World::GetExitsDataCtrl<ChatDataMgr>());
  if (auto* d = mData.Get())
    if (auto* place = d->MailMailComp.Get())
      if (auto* mail = place->GetComponent<MailComp>()) mail->Init();
  // Both may be null without a hall world; the methods below check before they use them.
  data_ = FindTemanData();
  logic_ = FindTemanLogic();
}

void TemanWindow::OnShow() {
  WindowBase::OnShow();
  if (auto* skin = World::GetExitsMsg<SkinMsgMgr>()) skin->SendGetUserAlreadUseSkinRequest(true);
  UIEventControl::AddListener(UIEventEnum::InitFriendView, this, &TemanWindow::OnInitFriendView);
  // Kept as a member so that OnHide removes exactly the delegate added here.
  selectChat_ = engine::Delegate<void(const PlayerSimpleInfo*)>(this, &TemanWindow::OnSelectChatFriend);
  EventManager::Instance().SelectChatFriend.AddListener(selectChat_);
  // With no current page, the first toggle to go on counts as a change and asks the server for
  // fresh data.
  currentPage = SocialPageName::none;
  auto* d = mData.Get();
  // The toggles' common parent carries the group; it is looked up on the first show and kept until
  // OnDestroy.
  if (!group_ && d && d->FriendDToggle)
    if (auto* parent = d->FriendDToggle->transform()->parent()) group_ = parent->gameObject()->GetComponent<engine::ToggleGroup>();
  // Click sounds are held back for a short time after opening, so a toggle switched by code during
  // it stays silent.
  clickSoundReady = false;
  TimerManager::DelayCall(WindowObject.Get(), kClickSoundDelay, [this] { clickSoundReady = true; });
  if (d) {
    // The empty-list hints stay hidden until an answer shows that a list really is empty.
    Show(d->FriendTipObj, false);
    Show(d->RecentTipObj, false);
  }
  RedDotManager::Instance().RefreshRedDot(RedDotType::Request);
}

// Puts the heads and frames of the rows on screen back to their defaults; indexes here count shown
// rows, not list entries.
void TemanWindow::ResetHeads(engine::LoopListView2* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->ShownItemCount(); ++i) {
    auto* item = list->GetShownItemByIndex(i);
    auto* row = item ? item->GetComponent<SocailItemListBase>() : nullptr;
    if (!row) continue;
    if (auto* h = row->headCtrl.Get()) h->RestDefaulte();
    if (auto* f = row->headFrame.Get()) f->RestDefaulte();
  }
}

void TemanWindow::OnHide() {
  WindowBase::OnHide();
  auto* d = mData.Get();
  if (auto* g = group_.Get()) {
    // SwitchPage forbids an empty group, so that has to be lifted before all toggles can go off.
    g->SetAllowSwitchOff(true);
    g->SetAllTogglesOff(false);
  }
  if (d) {
    for (auto* t : {d->FriendDToggle.Get(), d->RecentDToggle.Get(), d->MsgDToggle.Get()})
      if (t) t->SetIsOn(false);
  }
  // Cleared after the toggles, so the next opening starts without a page and loads its list again.
  currentPage = SocialPageName::none;
  if (d) {
    ResetHeads(d->FriendList.Get());
    ResetHeads(d->RecentList.Get());
  }
  UIEventControl::RemoveListener(UIEventEnum::InitFriendView, this, &TemanWindow::OnInitFriendView);
  EventManager::Instance().SelectChatFriend.RemoveListener(selectChat_);
}

void TemanWindow::OnDestroy() {
  WindowBase::OnDestroy();
  group_ = nullptr;
}

void TemanWindow::PlayClickSound(bool play) {
  if (clickSoundReady) WindowBase::PlayClickSound(play);
}

// Opens a page by turning its toggle on; the toggle's handler does the rest. Values other than
// friend, message and mail open nothing.
void TemanWindow::SwitchPage(SocialPageName page) {
  auto* d = mData.Get();
  if (!d) return;
  // From here on one page stays chosen: tapping the active toggle can not leave the window empty.
  if (auto* g = group_.Get()) g->SetAllowSwitchOff(false);
  switch (page) {
    case SocialPageName::friend_:
      if (auto* t = d->FriendDToggle.Get()) t->SetIsOn(true);
      break;
    case SocialPageName::message:
      if (auto* t = d->MsgDToggle.Get()) t->SetIsOn(true);
      break;
    case SocialPageName::mail:
      if (auto* t = d->MailDToggle.Get()) {
        // Off and on again, so the mail handler runs and reloads the page even when its toggle was
        // already on.
        t->SetIsOn(false);
        t->SetIsOn(true);
      }
      break;
    default: break;
  }
}

void TemanWindow::OnFriendToggle(bool on) {
  auto* d = mData.Get();
  if (!d) return;
  if (on) {
    // Already on this page: redraw from the stored list without a report or a new request.
    if (currentPage == SocialPageName::friend_) {
      ShowFriendList();
      return;
    }
    ReportEvent(static_cast<ReportEventID>(kSocialFriendPageClick), ReportEventType::CLICK);
    // Set before the request, because the answer is dropped when its page is not the current one.
    currentPage = SocialPageName::friend_;
    if (logic_) logic_->SendFriendList();
    return;
  }
  // Scrolls back to the top for the next visit; a list that was never filled has no items to move
  // to yet.
  if (auto* l = d->FriendList.Get(); l && l->ListViewInited()) l->MovePanelToItemIndex(0);
  Show(d->FriendFormObj, false);
  Show(d->FriendTipObj, false);
}

void TemanWindow::OnMessageToggle(bool on) {
  ReportEvent(static_cast<ReportEventID>(kChatSystemClick), ReportEventType::CLICK);
  auto* d = mData.Get();
  auto* page = d ? d->MsgMsgComp.Get() : nullptr;
  if (on) {
    currentPage = SocialPageName::message;
    if (auto* chat = World::GetExitsDataCtrl<ChatDataMgr>()) chat->SetSelLast();
    // A null friend means that no particular chat was tapped; it comes back to OnSelectChatFriend,
    // which passes the null on to the page.
    EventManager::Instance().SelectChatFriend.Invoke(nullptr);
    if (page) page->ShowPage(true);
    return;
  }
  if (page) page->ShowPage(false);
}

void TemanWindow::OnRecentToggle(bool on) {
  auto* d = mData.Get();
  if (!d) return;
  if (on) {
    // Same rule as the friend page: a repeat only redraws, and that also clears the sent marks,
    // see ShowRecentList.
    if (currentPage == SocialPageName::recent) {
      ShowRecentList();
      return;
    }
    currentPage = SocialPageName::recent;
    ReportEvent(static_cast<ReportEventID>(kSocialRecentPageClick), ReportEventType::CLICK);
    if (logic_) logic_->SendRecentList();
    return;
  }
  if (auto* l = d->RecentList.Get(); l && l->ListViewInited()) l->MovePanelToItemIndex(0);
  Show(d->RecentFormObj, false);
  Show(d->RecentTipObj, false);
}

void TemanWindow::OnMailToggle(bool on) {
  Debuger::Log("OnMailToggleChange:{0}", on);
  auto* d = mData.Get();
  if (on) {
    ReportEvent(static_cast<ReportEventID>(kSetMailClick), ReportEventType::CLICK);
    currentPage = SocialPageName::mail;
    auto* place = d ? d->MailMailComp.Get() : nullptr;
    if (auto* mail = place ? place->GetComponent<MailComp>() : nullptr) {
      mail->ShowUI();
    } else {
      // Without a mail component the bare object is shown and the mails are asked for directly.
      if (d) Show(d->MailMailComp, true);
      if (auto* box = FindMailData()) box->TryGetMails();
    }
    return;
  }
  if (d) Show(d->MailMailComp, false);
}

void TemanWindow::OnAddClick() {
  SocialAddFriendClick();
  ReportEvent(static_cast<ReportEventID>(kSocialAddFriendClick), ReportEventType::CLICK);
  HallWindowLinks::Open("AddFriendWindow");
}

void TemanWindow::OnInviteClick() {
  // In the Facebook test login nothing is shared and no click is reported.
  if (AppConfig::Instance().FBTestLogin) return;
  ReportEvent(static_cast<ReportEventID>(kSocialFBShareClick), ReportEventType::CLICK);
  OSUtils::FacebookShareLink(URLDefine::ShareInviteUrl());
}

void TemanWindow::OnRequestClick() { HallWindowLinks::Open("FriendRequestWindow"); }

// The first call sets up the list with its row callback; later calls only change the count and
// rebind the rows on screen, which is needed even for an equal count, since the records behind
// them may differ.
void TemanWindow::ShowList(engine::LoopListView2* list, int32_t count, bool friends) {
  if (!list) return;
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
    list->RefreshAllShownItem();
  } else if (friends) {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return GetFriendItem(l, i); });
  } else {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return GetRecentItem(l, i); });
  }
}

void TemanWindow::ShowFriendList() {
  auto* d = mData.Get();
  if (!d || !data_) return;
  const int32_t n = data_->mFriendList.playerlist_size();
  ShowList(d->FriendList.Get(), n, true);
  // The hint and the count have separate sources: the hint follows the received list, the text the
  // server's numbers, for example "12/50", or "0/0" without user data.
  Show(d->FriendTipObj, n == 0);
  if (auto* t = d->TextFriendCountText.Get()) {
    const auto* u = HallWorld::UserData;
    t->SetText(std::to_string(u ? u->FriendCurrentCount : 0) + "/" + std::to_string(u ? u->FriendLimitCount : 0));
  }
  Show(d->FriendFormObj, true);
}

void TemanWindow::ShowRecentList() {
  auto* d = mData.Get();
  if (!d || !data_) return;
  // Cleared before the rows are drawn, because each row reads its sent mark from this cache. A
  // fresh list therefore starts with all players open to a request.
  if (auto* add = FindAddFriendLogic()) add->ClearCacheSendAddRequestList();
  const int32_t n = data_->mRecentList.playerlist_size();
  ShowList(d->RecentList.Get(), n, false);
  Show(d->RecentTipObj, n == 0);
  Show(d->RecentFormObj, true);
}

engine::LoopListViewItem2* TemanWindow::GetFriendItem(engine::LoopListView2* list, int32_t index) {
  // The callback stays with the list view while answers replace the data, so the index is checked
  // against the list as it is now; null means there is no such row.
  if (!data_ || index < 0 || index >= data_->mFriendList.playerlist_size()) return nullptr;
  auto* item = list->NewListViewItem(kItemTemplate);
  auto* row = item ? item->GetComponent<FriendListItem>() : nullptr;
  // The row copies the record, so this pointer only has to last for the call.
  if (row) row->SetItemData(&data_->mFriendList.playerlist(index));
  return item;
}

engine::LoopListViewItem2* TemanWindow::GetRecentItem(engine::LoopListView2* list, int32_t index) {
  if (!data_ || index < 0 || index >= data_->mRecentList.playerlist_size()) return nullptr;
  auto* item = list->NewListViewItem(kItemTemplate);
  auto* row = item ? item->GetComponent<RecentListItem>() : nullptr;
  if (row) row->SetItemData(&data_->mRecentList.playerlist(index));
  return item;
}

// Also drops answers that come too late: if the player went from friends to recent before the
// friend list arrived, friend_ (1) does not match recent (3). The data is stored all the same and
// no page opens by itself.
void TemanWindow::OnInitFriendView(const std::any& arg) {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing.
  const auto* page = std::any_cast<SocialPageName>(&arg);
  if (!page || *page != currentPage) return;
  if (*page == SocialPageName::recent) ShowRecentList();
  else if (*page == SocialPageName::friend_) ShowFriendList();
}

void TemanWindow::OnSelectChatFriend(const PlayerSimpleInfo* info) {
  auto* d = mData.Get();
  if (!d) return;
  // The toggle goes first: its handler raises this same event with null. Selecting the friend
  // afterwards keeps that null from replacing the choice, and the isOn check stops the events from
  // going round again.
  if (auto* t = d->MsgDToggle.Get(); t && !t->isOn()) t->SetIsOn(true);
  if (auto* page = d->MsgMsgComp.Get()) page->SetSelect(info);
}

// ---- registration ----

void RegisterTemanWindow() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<TemanWindow>();
  RegisterBindingReader<TemanWindowDataComponent>("TemanWindowDataComponent");
  // Registers a row type whose setup just adds the component; a type that is already registered is
  // left alone.
  auto plain = [](const char* type, auto add) {
    if (!engine::ComponentRegistry::IsRegistered(type))
      engine::ComponentRegistry::Register(type, [add](const engine::ComponentSettings&) {
        return engine::ComponentSetup([add](engine::GameObject& go) { add(go); });
      });
  };
  plain("FriendListItem", [](engine::GameObject& go) { go.AddComponent<FriendListItem>(); });
  plain("RecentListItem", [](engine::GameObject& go) { go.AddComponent<RecentListItem>(); });
  // Receives the argument a caller gave when opening the window. Its page is a number of
  // SocialPageName, so 1 opens friends, 4 messages and 5 mail; an argument of another type leaves
  // the page unchosen.
  HallWindowLinks::SetHandOver("TemanWindow", [](Trelm::UIFramwork::WindowBase* w, const std::any& arg) {
    auto* window = dynamic_cast<TemanWindow*>(w);
    const auto* open = std::any_cast<PageOpen>(&arg);
    if (window && open) window->SwitchPage(static_cast<SocialPageName>(open->page));
  });
  HallHooks::openSocialMail = [] {
    // The cast also covers a window that did not open: null skips the switch.
    if (auto* w = dynamic_cast<TemanWindow*>(HallWindowLinks::Open("TemanWindow"))) w->SwitchPage(SocialPageName::mail);
  };
  // Tells other features which page is in view: 4 while messages are shown, 0 when the window is
  // hidden or has no page yet.
  social::SocialContext::socialPage = [] {
    auto* w = TemanWindow::Shown();
    return w ? static_cast<int32_t>(w->currentPage) : 0;
  };
  Trelm::Chat::QuickChatHooks::socialWindowOpen = [] { return TemanWindow::Shown() != nullptr; };
}

}  // namespace Game::Hall
