/*
 * Runs four pop-up windows of a friend room and the rows of its invite list. Each window's OnAwake
 * finds its data component on the window object, stores it in mData and has it look up its parts
 * and wire the buttons, so later methods reach the widgets through mData and skip them when it is
 * empty. Rule windows get their content from the game's handle or the rule config, and answers go
 * out through the room's message manager. Invite rows read and change the candidates held by the
 * room data manager, and the window drives them through two callback maps. Listeners added in
 * OnShow are removed in OnHide or, failing that, in OnDestroy.
 */
#include "social/friendroom/friend_room_windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "device/os_utils.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_world.h"
#include "net/url_define.h"
#include "social/chat/world/world_chat.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friendroom/friend_room_panel.h"
#include "social/friendroom/friend_room_ui.h"
#include "social/friends/teman_data.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace FR = KorvelDomino::FriendRoom;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using namespace friendroomui;

namespace {

// Does nothing when the weak reference is empty, so callers can pass parts that were not found or
// are already destroyed.
template <class C>
void SetShown(const engine::Weak<C>& c, bool on) {
  if (C* p = c.Get()) p->gameObject()->SetActive(on);
}

// The pointer is borrowed from the data manager, so callers look it up afresh for each operation
// and do not keep it. Null means there is no data manager or no current room.
const FR::FriendRoomInfo* CurrentRoom() {
  const FriendRoomDataMgr* data = FindFriendRoomData();
  return data && data->roomInfo ? data->roomInfo.get() : nullptr;
}

// Outside a game world the result is id 0, which BuildShare replaces with DOMINO.
GameID CurrentGame() {
  return WorldManager::IsGameWorld() ? WorldManager::GetCurGameId() : static_cast<GameID>(0);
}

}  // namespace

// ---- UpdateRuleWindow ----

void UpdateRuleWindowDataComponent::GeneratorListener(UpdateRuleWindow* window) {
  // The parts are looked up before the listeners are added because the listener calls below pass
  // the buttons found here.
  ToggleTagTrans = BoundTransform("ToggleTagTrans");
  ToggleTagTwoTrans = BoundTransform("ToggleTagTwoTrans");
  ToggleGroupTrans = BoundTransform("ToggleGroupTrans");
  TitleTagTrans = BoundTransform("TitleTagTrans");
  CntTagTrans = BoundTransform("CntTagTrans");
  LineTagTrans = BoundTransform("LineTagTrans");
  DiaTagTrans = BoundTransform("DiaTagTrans");
  CenterTrans = BoundTransform("CenterTrans");
  CreateRoomButton = Bound<engine::Button>("CreateRoomButton");
  CloseBtnButton = Bound<engine::Button>("CloseBtnButton");
  GreyCreateButton = Bound<engine::Button>("GreyCreateButton");
  scrollRect = Bound<engine::ScrollRect>("scrollRect");
  window->AddButtonClickListener(CreateRoomButton.Get(), [window] { window->OnCreateRoomClick(); }, true);
  window->AddButtonClickListener(CloseBtnButton.Get(), [window] { window->Hide(); }, true);
  // The grey button stands in for the confirm button while the selection equals the room's rules.
  // It has a listener of its own that only logs, so pressing it sends no request and leaves the
  // window open.
  window->AddButtonClickListener(
      GreyCreateButton.Get(), [] { Debuger::Log("UpdateRuleWindow: the rules are as chosen; nothing to send"); }, true);
}

void UpdateRuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<UpdateRuleWindowDataComponent>() : nullptr) {
    // TemplateOf and RowParent reach the bound parts through mData, so the component is stored and
    // filled in before HideTemplates runs.
    mData = data;
    data->GeneratorListener(this);
    HideTemplates();
  }
  WindowBase::OnAwake();
}

void UpdateRuleWindow::OnShow() {
  WindowBase::OnShow();
  // The flag keeps a second OnShow without an OnHide in between from registering the listener
  // twice, which would run the comparison twice for each event.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::UpdateFriendRoomRule, this, &UpdateRuleWindow::OnUpdateFriendRoomRule);
    mListening = true;
  }
  // Position 1 is the top of the content, so the window opens at its first row whatever the
  // earlier scroll position was.
  if (UpdateRuleWindowDataComponent* d = mData.Get())
    if (engine::ScrollRect* s = d->scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
  if (WorldManager::IsGameWorld()) InitRule(WorldManager::GetCurGameId());
}

void UpdateRuleWindow::OnHide() {
  WindowBase::OnHide();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::UpdateFriendRoomRule, this, &UpdateRuleWindow::OnUpdateFriendRoomRule);
    mListening = false;
  }
}

void UpdateRuleWindow::OnDestroy() {
  // Covers a window destroyed while still shown. After a normal OnHide the flag is already false
  // and nothing is removed twice.
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::UpdateFriendRoomRule, this, &UpdateRuleWindow::OnUpdateFriendRoomRule);
    mListening = false;
  }
  WindowBase::OnDestroy();
}

engine::Transform* UpdateRuleWindow::TemplateOf(Element kind) const { return RowTemplateOf(mData.Get(), kind); }

engine::Transform* UpdateRuleWindow::RowParent() const {
  UpdateRuleWindowDataComponent* d = mData.Get();
  return d ? d->CenterTrans.Get() : nullptr;
}

float UpdateRuleWindow::TitleTextWidth(engine::Text* label, const std::string& text) const {
  return GetTextWidth(label, text);
}

// Measures a single run of glyphs without laying the text out, so line wrapping plays no part. A
// missing label or font gives width 0.
float UpdateRuleWindow::GetTextWidth(engine::Text* text, const std::string& content) {
  if (!text || !text->font()) return 0;
  return static_cast<float>(text->font()->AdvanceSum(content, text->fontSize(), text->fontStyle()));
}

// A row is shown unless its index is listed: with hidden = {1, 3}, row 3 gives false and row 2
// gives true.
bool UpdateRuleWindow::IsShowRow(int32_t i, const std::vector<int32_t>& hidden) {
  return std::find(hidden.begin(), hidden.end(), i) == hidden.end();
}

// Loads the option rows of the game and starts the selection from the room's present rules, so the
// window first opens on what is in force. Without a current room the selection stays empty. When
// the game has no handle it returns before touching rows or selection.
void UpdateRuleWindow::InitRule(GameID gameId) {
  mGameId = gameId;
  mHandle = HandleManager::GetHandle(gameId);
  if (!mHandle) return;
  mRows = mHandle->GetRuleRows();
  Debuger::Log("UpdateRuleWindow: {0} option rows of {1}", static_cast<int32_t>(mRows.size()), mHandle->gameName);
  // Cleared first so that choices from an earlier showing do not survive when there is no current
  // room to read from.
  selection.clear();
  if (const FR::FriendRoomInfo* room = CurrentRoom()) selection = mHandle->GetRoomSelect(*room);
  UpdataSelectToggle();
}

// The comparison waits until the rows are built. OnOptionToggle ignores its own comparison while
// mBuilt is false, so this one call settles the confirm button after the layout.
void UpdateRuleWindow::UpdataSelectToggle() {
  LayoutRows(mHandle, mRows, kTitleX, "UpdateRuleWindow");
  if (mBuilt) CompareRule();
}

// The handle hears about every toggle event, including those raised while the rows are being laid
// out, and gets this window so that it can update the selection. Sound and comparison follow only
// for real changes on a finished layout.
void UpdateRuleWindow::OnOptionToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, bool) {
  if (mHandle) mHandle->OnRuleToggle(isOn, row, choice, choiceCount, this);
  // In a group of several choices, picking another one can raise an "off" event for the old toggle
  // and an "on" event for the new one; only the "on" event passes. A row with a single choice
  // passes both ways, since switching it off is a choice in itself.
  if (!mBuilt || !(choiceCount == 1 || isOn)) return;
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kClickSound, 5, 1.0f);
  CompareRule();
}

// Turns the selection into create parameters and compares config id, rounds, game and group with
// the room. One difference is enough: 5 chosen rounds against a room threshold of 10 gives false,
// which shows the confirm button and hides the grey one. Without a room or handle it returns false
// and leaves both buttons as they were.
bool UpdateRuleWindow::CompareRule() {
  const FR::FriendRoomInfo* room = CurrentRoom();
  if (!room || !mHandle) return false;
  const CreateParams p = mHandle->GetCreateParams(selection);
  const bool same = p.configId == room->friendroomconfig().friendroomconfigid() && p.rounds == room->epochthreshold() &&
                    p.gameId == static_cast<int32_t>(mGameId) && static_cast<int32_t>(p.group) == static_cast<int32_t>(room->ludogroup());
  Debuger::Log("UpdateRuleWindow: the chosen rules are {0} the room's", same ? "those of" : "not");
  if (UpdateRuleWindowDataComponent* d = mData.Get()) {
    SetShown(d->GreyCreateButton, same);
    SetShown(d->CreateRoomButton, !same);
  }
  return same;
}

// The room's rules may now differ from those the window opened with, so the button state is worked
// out again. The player's selection and the rows are kept.
void UpdateRuleWindow::OnUpdateFriendRoomRule(const std::any&) { CompareRule(); }

// Sends the selection as an update request, stores each row's choice under its create-page key and
// closes. The room data is not changed here; only the request carries the new rules.
void UpdateRuleWindow::OnCreateRoomClick() {
  if (!mHandle) return;
  const CreateParams p = mHandle->GetCreateParams(selection);
  if (FriendRoomMsgMgr* msg = FindFriendRoomMsg()) msg->UpdateRoomInfoRequest(p.configId, p.rounds, static_cast<int32_t>(p.group));
  // The keys the create page reads its initial options with.
  for (size_t i = 0; i < selection.size(); ++i) engine::PlayerPrefs::SetInt(CreateRoomWindow::ChoiceKey(mGameId, i), selection[i]);
  Hide();
}

// ---- UpdateAcceptWindow ----

void UpdateAcceptWindowDataComponent::GeneratorListener(UpdateAcceptWindow* window) {
  ItemTrans = BoundObject("ItemTrans");
  ScrollViewScrollRect = Bound<engine::ScrollRect>("ScrollViewScrollRect");
  CenterTrans = BoundTransform("CenterTrans");
  AcceptButton = Bound<engine::Button>("AcceptButton");
  CancelButton = Bound<engine::Button>("CancelButton");
  CntTextPro = Bound<engine::Text>("CntTextPro");
  window->AddButtonClickListener(AcceptButton.Get(), [window] { window->OnAcceptClick(); }, true);
  window->AddButtonClickListener(CancelButton.Get(), [window] { window->OnCancelClick(); }, true);
}

// The entry template is switched off once found, so that it does not appear as an entry of its own
// beside those laid out from it.
void UpdateAcceptWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<UpdateAcceptWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    if (engine::GameObject* tpl = data->ItemTrans.Get()) tpl->SetActive(false);
  }
  WindowBase::OnAwake();
}

// Translates the proposed room info into display entries through the handle of the given game.
// Without a handle the entries of an earlier call stay as they are.
void UpdateAcceptWindow::ShowRule(GameID gameId, const FR::FriendRoomInfo& roomInfo) {
  UpdateAcceptWindowDataComponent* d = mData.Get();
  if (d && d->ScrollViewScrollRect.Get()) d->ScrollViewScrollRect->horizontal = false;
  mHandle = HandleManager::GetHandle(gameId);
  if (!mHandle) return;
  InitShowRule(mHandle->GetRoomConfig(roomInfo, false));
}

// Row height and column step come from the handle, so each game can space its entries differently.
// mEntries is handed to the layout helper as the window's list of entry objects. mHandle must be
// set first, which ShowRule does.
void UpdateAcceptWindow::InitShowRule(const roomConfig& config) {
  UpdateAcceptWindowDataComponent* d = mData.Get();
  if (!d || !mHandle) return;
  LayRuleEntries(config, mHandle->infoRowHeight, mHandle->acceptColumnStep, d->ScrollViewScrollRect.Get(),
                 d->CenterTrans.Get(), d->ItemTrans.Get(), mEntries);
}

// Accept and cancel send the same message with opposite flags, and both close the window at once
// without waiting for an answer.
void UpdateAcceptWindow::OnAcceptClick() {
  if (FriendRoomMsgMgr* msg = FindFriendRoomMsg()) msg->AcceptUpdateRule(true);
  Hide();
}

void UpdateAcceptWindow::OnCancelClick() {
  if (FriendRoomMsgMgr* msg = FindFriendRoomMsg()) msg->AcceptUpdateRule(false);
  Hide();
}

// ---- FriendRoomRuleWindow ----

void FriendRoomRuleWindowDataComponent::GeneratorListener(FriendRoomRuleWindow* window) {
  titleTextPro = Bound<engine::Text>("titleTextPro");
  CloseButton = Bound<engine::Button>("CloseButton");
  ContentScrollRect = Bound<engine::ScrollRect>("ContentScrollRect");
  ContentTrans = BoundTransform("ContentTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); }, true);
}

void FriendRoomRuleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<FriendRoomRuleWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

// The shown rules content is let go on each hide, so the next opening has to go through ShowRules
// again.
void FriendRoomRuleWindow::OnHide() {
  WindowBase::OnHide();
  ReleaseContent();
}

// Shows only the first rule of the type, with its tab name as the window title. For a type without
// rules it logs a warning and returns before the title or content is touched.
void FriendRoomRuleWindow::ShowRules(int32_t ruleType) {
  mRows = ConfigConter::GetRuleDataList(ruleType);
  if (mRows.empty()) {
    Debuger::Warn("FriendRoomRuleWindow: no rules of type {0}", ruleType);
    return;
  }
  // The reference stays valid through the call because mRows shares ownership of the rule.
  const RuleData& first = *mRows.front();
  if (FriendRoomRuleWindowDataComponent* d = mData.Get())
    if (engine::Text* t = d->titleTextPro.Get()) t->SetText(RuleContent::TabTitle(first.englishTabName, first.indonesiaTabName));
  ShowRuleContent(first);
}

// Both language versions are passed on, and the choice between them is left to RuleContent. It can
// be called before the parts are bound, in which case the content helper receives null for the
// scroll rect and its parent.
void FriendRoomRuleWindow::ShowRuleContent(const RuleData& rule) {
  FriendRoomRuleWindowDataComponent* d = mData.Get();
  mContent.Show(d ? d->ContentScrollRect.Get() : nullptr, d ? d->ContentTrans.Get() : nullptr, rule.englishContent,
                rule.indonesiaContent, rule.ruleid, rule.tabid);
  Debuger::Log("ruleid {0}", rule.tabid);
}

void FriendRoomRuleWindow::ReleaseContent() { mContent.Release(); }

// ---- InvitesItem ----

void InvitesItem::Bind() {
  // A row copied from a bound row carries the first row's parts: it binds again to its own.
  if (mBound && GreyBtn.Get() && GreyBtn->transform()->IsChildOf(transform())) return;
  mBound = true;
  Head = BoundObject("Head");
  HeadFrame = BoundObject("HeadFrame");
  Name = Bound<engine::Text>("Name");
  SegmentIcon = Bound<engine::Image>("SegmentIcon");
  SegmentName = Bound<engine::Image>("SegmentName");
  GreyBtn = Bound<engine::Button>("GreyBtn");
  inviteBtn = Bound<engine::Button>("inviteBtn");
  HorGroup = Bound<engine::HorizontalOrVerticalLayoutGroup>("HorGroup");
}

// Fills a row for one candidate. List rows are reused, so each step overwrites or clears what the
// previous candidate left: callbacks, click listeners, pictures, buttons and the running timer.
void InvitesItem::SetItemData(InvitesWindow* window, MyFriends& candidate) {
  Bind();
  mWindow = window;
  mUserId = candidate.idx;
  // Assigning by row key replaces the row's earlier entry, so a reused row is still called once
  // for each event.
  window->hideCallbacks[this] = [this] { Hide(); };
  window->inviteDoneCallbacks[this] = [this] { HandleTime(); };
  if (engine::Button* b = GreyBtn.Get()) {
    // Without this, a reused row would gather one more listener on each refill, and a single click
    // would send several invitations.
    b->onClick.RemoveAllListeners();
    window->AddButtonClickListener(b, [this] { OnGreyClick(); }, true);
  }
  if (engine::Button* b = inviteBtn.Get()) {
    b->onClick.RemoveAllListeners();
    window->AddButtonClickListener(b, [this] { OnInviteClick(); }, true);
  }
  if (HeadCtrl* head = HeadCtrl::Of(Head.Get())) head->LoadHead(candidate.faceUrl, candidate.faceDynamicID, true, false);
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(HeadFrame.Get()))
    frame->PlaySpine(candidate.ornamentID, DefaultHeadFrameType::Common, true, false);
  if (engine::Text* n = Name.Get()) {
    // A friend's name is the friend's own text: shown as typed, never as markup.
    if (auto* emoji = dynamic_cast<Trelm_EmojiFramework::Trelm_EmojiTextPro*>(n)) emoji->SetPlayerText(true);
    n->SetText(candidate.nickName);
  }
  const int32_t seg = candidate.segData.segid();
  // Segment id 0 or below means no segment icon. The name picture is loaded for any id, so id 0
  // uses the sprite "SegmentName0".
  SetShown(SegmentIcon, seg > 0);
  if (auto* g = HorGroup.Get()) {
    engine::RectOffset pad = g->padding();
    // With the icon shown the group starts 10 units further left; without it the padding returns
    // to 0, which a reused row needs.
    pad.left = seg > 0 ? -10 : 0;
    g->SetPadding(pad);
  }
  const std::string atlas = core::Format(kSegmentAtlasFormat, kTextureRoot);
  if (seg > 0)
    if (engine::Image* icon = SegmentIcon.Get()) {
      icon->SetSprite(AssetsManager::Instance().LoadAtlasSprite(atlas, "SegmentIcon" + std::to_string(seg)));
      icon->SetNativeSize();
    }
  if (engine::Image* name = SegmentName.Get()) {
    name->SetSprite(AssetsManager::Instance().LoadAtlasSprite(atlas, "SegmentName" + std::to_string(seg)));
    name->SetNativeSize();
  }
  // Status 1 shows the invite button and status 2 the grey one. Any other value hides both.
  SetShown(GreyBtn, candidate.inviteStatus == 2);
  SetShown(inviteBtn, candidate.inviteStatus == 1);
  TimeCountDown(candidate);
}

// Restarts the row's wait from the candidate's cooling end time. The old timer is cancelled first,
// so a row has at most one, and with no time left none is started. The remaining time is in
// milliseconds: 1500 gives (1500 + 999) / 1000 = 2 seconds, while 2000 gives exactly 2.
void InvitesItem::TimeCountDown(MyFriends& candidate) {
  const int64_t remaining = TimeHelper::GetLeftTime(candidate.coolingEndTime);
  TimerManager::CancelTweens(this);
  if (remaining <= 0) return;
  // Whole seconds rounded up: the row never turns invitable before the server allows it.
  const auto seconds = static_cast<float>((remaining + 999) / 1000);
  // The timer keeps the id and looks the candidate up when it fires, because the reference may be
  // stale by then if the candidate list has been rebuilt.
  const int32_t id = candidate.idx;
  TimerManager::DelayCall(this, seconds, [this, id] {
    TimerManager::CancelTweens(this);
    if (MyFriends* f = FindFriendRoomData() ? FindFriendRoomData()->GetFriendInfo(id) : nullptr) f->inviteStatus = 1;
    SetShown(GreyBtn, false);
    SetShown(inviteBtn, true);
  });
}

// Runs when the window reports an invitation as done. The cooling end time is read again from the
// data manager, since it may have changed since the row was filled.
void InvitesItem::HandleTime() {
  MyFriends* f = FindFriendRoomData() ? FindFriendRoomData()->GetFriendInfo(mUserId) : nullptr;
  if (f) TimeCountDown(*f);
}

// Stops the timer and leaves both callback maps. This can erase the entry whose function is
// running right now, which works because InvitesWindow::OnHide calls the functions from its own
// copy.
void InvitesItem::Hide() {
  TimerManager::CancelTweens(this);
  if (mWindow) {
    mWindow->hideCallbacks.erase(this);
    mWindow->inviteDoneCallbacks.erase(this);
  }
}

// Turns the row grey at once, without waiting for the answer, so a second tap cannot send another
// invitation. The status is written to the candidate as well, so a refilled row stays grey. The
// countdown starts later, through HandleTime.
void InvitesItem::OnInviteClick() {
  if (MyFriends* f = FindFriendRoomData() ? FindFriendRoomData()->GetFriendInfo(mUserId) : nullptr) f->inviteStatus = 2;
  SetShown(GreyBtn, true);
  SetShown(inviteBtn, false);
  if (FriendRoomLogicCtrl* logic = FindFriendRoomLogic()) logic->InviteFriend(mUserId);
  if (FriendRoomMsgMgr* msg = FindFriendRoomMsg()) msg->Report(kInviteReport);
}

void InvitesItem::OnGreyClick() {
  MyFriends* f = FindFriendRoomData() ? FindFriendRoomData()->GetFriendInfo(mUserId) : nullptr;
  if (!f) return;
  const int64_t remaining = TimeHelper::GetLeftTime(f->coolingEndTime);
  // Below one full second no toast is shown. At 1000 ms left it says 1, at 1001 ms it says 2. In
  // every case the row's timer is then set again from the current time.
  if (remaining > 999) {
    // The same rounded-up seconds the row waits for.
    ToastManager::ShowToast("InvitesAfterSeconds", std::to_string((remaining + 999) / 1000), "", true);
  }
  TimeCountDown(*f);
}

// ---- InvitesWindow ----

void InvitesWindow::RequestFriendList() {
  if (auto* friends = World::GetExitsMsg<TemanMsgMgr>())
    friends->SendFriendListServerRequest();
  else
    Debuger::Error("InvitesWindow: no friends manager to ask for the friend list");
}

void InvitesWindowDataComponent::GeneratorListener(InvitesWindow* window) {
  NoMsgObj = BoundObject("NoMsgObj");
  FriendsLoopListView2 = Bound<engine::LoopListView2>("FriendsLoopListView2");
  FbBtnButton = Bound<engine::Button>("FbBtnButton");
  WsBtnButton = Bound<engine::Button>("WsBtnButton");
  ShareBtnButton = Bound<engine::Button>("ShareBtnButton");
  ChatBtnButton = Bound<engine::Button>("ChatBtnButton");
  CloseBtnButton = Bound<engine::Button>("CloseBtnButton");
  window->AddButtonClickListener(FbBtnButton.Get(), [window] { window->OnFbBtnButtonClick(); }, true);
  window->AddButtonClickListener(WsBtnButton.Get(), [window] { window->OnWsBtnButtonClick(); }, true);
  window->AddButtonClickListener(ShareBtnButton.Get(), [window] { window->OnShareBtnButtonClick(); }, true);
  window->AddButtonClickListener(ChatBtnButton.Get(), [window] { window->OnChatBtnButtonClick(); }, true);
  window->AddButtonClickListener(CloseBtnButton.Get(), [window] { window->OnCloseBtnButtonClick(); }, true);
}

void InvitesWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<InvitesWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void InvitesWindow::OnShow() {
  WindowBase::OnShow();
  // Listening starts before the friend list is requested, so an update caused by the answer finds
  // the window subscribed.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::FriendRoomInvitePlayer, this, &InvitesWindow::OnInvitePlayer);
    UIEventControl::AddListener(UIEventEnum::FriendRoomCanInvitePlayers, this, &InvitesWindow::RefreshList);
    mListening = true;
  }
  BuildShare();
  // Draws the candidates already known, so the player has a list to use while the fresh one is on
  // its way.
  RefreshList();
  RequestFriendList();
}

void InvitesWindow::OnHide() {
  WindowBase::OnHide();
  // A row's Hide leaves the map, so walk a copy.
  const auto hides = hideCallbacks;
  for (const auto& [row, f] : hides) f();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::FriendRoomInvitePlayer, this, &InvitesWindow::OnInvitePlayer);
    UIEventControl::RemoveListener(UIEventEnum::FriendRoomCanInvitePlayers, this, &InvitesWindow::RefreshList);
    mListening = false;
  }
  // The chat countdown runs as a timer on the window object and is cancelled below, so it can no
  // longer lift the posting lock. The lock is lifted here instead; otherwise the chat button would
  // stay blocked on the next showing.
  mCanPost = true;
  if (engine::GameObject* obj = WindowObject.Get()) TimerManager::CancelTweens(obj);
}

void InvitesWindow::OnDestroy() {
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::FriendRoomInvitePlayer, this, &InvitesWindow::OnInvitePlayer);
    UIEventControl::RemoveListener(UIEventEnum::FriendRoomCanInvitePlayers, this, &InvitesWindow::RefreshList);
    mListening = false;
  }
  hideCallbacks.clear();
  inviteDoneCallbacks.clear();
  WindowBase::OnDestroy();
}

// Prepares the link and message once for each showing, and the share buttons reuse them. Without a
// room the number is empty and the room id is 0.
void InvitesWindow::BuildShare() {
  const FR::FriendRoomInfo* room = CurrentRoom();
  GameID game = CurrentGame();
  if (static_cast<int32_t>(game) == 0) game = GameID::DOMINO;
  std::string name = GameIDName(game);
  // Lowers the whole name and then raises its first letter, so "DOMINO" becomes "Domino". The cast
  // to unsigned char is needed because tolower and toupper are undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const int32_t rounds = room ? room->epochthreshold() : 0;
  // A threshold below 1 stands for a room without a round limit, so the text says that rather than
  // "0".
  const std::string roundsText = rounds < 1 ? Localized("UnlimitedKey") : std::to_string(rounds);
  mShareText = "\n" + Localized("PlayTogetherKey") + "\n" +
               core::Format("{0}{1}", Localized("RoomIdKey"), room ? room->friendroomno() : std::string()) + "\n" +
               core::Format("{0}{1}", Localized("PlayTypeKey"), name) + "\n" +
               core::Format("{0}{1}", Localized("RoomJuCountKey"), roundsText);
  mShareLink = URLDefine::ShareUrl() + "?rooms=" + std::to_string(room ? room->friendroomid() : 0);
}

// Shows either the empty notice or the list, never both. A missing data manager counts as no
// candidates.
void InvitesWindow::RefreshList(const std::any&) {
  InvitesWindowDataComponent* d = mData.Get();
  if (!d) return;
  const auto count = FindFriendRoomData() ? static_cast<int32_t>(FindFriendRoomData()->InvitePlayers.size()) : 0;
  if (engine::GameObject* none = d->NoMsgObj.Get()) none->SetActive(count == 0);
  if (engine::LoopListView2* list = d->FriendsLoopListView2.Get()) list->gameObject()->SetActive(count > 0);
  SetListCount(count);
}

void InvitesWindow::SetListCount(int32_t n) {
  InvitesWindowDataComponent* d = mData.Get();
  engine::LoopListView2* list = d ? d->FriendsLoopListView2.Get() : nullptr;
  if (!list) return;
  // The list is initialised only once. Later calls set the count and also refresh the visible
  // rows, because the candidates may have changed while their number stayed the same.
  if (list->ListViewInited()) {
    list->SetListItemCount(n, true);
    list->RefreshAllShownItem();
    return;
  }
  // The list keeps this callback and may outlive the window. The token has expired by then, so the
  // callback returns null before it uses "this".
  std::weak_ptr<const void> life = LifeToken();
  list->InitListView(n, [this, life](engine::LoopListView2* view, int32_t index) -> engine::LoopListViewItem2* {
    return life.expired() ? nullptr : OnGetItemByIndex(view, index);
  });
}

engine::LoopListViewItem2* InvitesWindow::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  // The candidate list can shrink between setting the count and drawing a row, so the index is
  // checked against its present size.
  if (!FindFriendRoomData() || index < 0 || index >= static_cast<int32_t>(FindFriendRoomData()->InvitePlayers.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem("Item");
  if (!item) return nullptr;
  item->IsInitHandlerCalled = true;
  if (auto* row = item->gameObject()->GetComponent<InvitesItem>())
    row->SetItemData(this, FindFriendRoomData()->InvitePlayers[static_cast<size_t>(index)]);
  return item;
}

void InvitesWindow::OnInvitePlayer(const std::any&) {
  ToastManager::ShowToast("InvitesHasDone", true);
  // Works on a copy so that a callback may change the map while the loop runs. Each row then
  // rereads its own cooling time.
  const auto done = inviteDoneCallbacks;
  for (const auto& [row, f] : done) f();
}

// Joins link, type parameter and text in that order: "?rooms=12" plus "&shareType=3" gives
// "?rooms=12&shareType=3". The text begins with a line break, which keeps it apart from the link.
// The report is sent right after the share call, whatever result comes back.
void InvitesWindow::Share(const char* typeParam, const char* package, const char* activity, const char* scheme,
                          const char* missingToast, int32_t report) {
  // Copied into a string because the result callback may run after this call has returned. A null
  // toast becomes empty, and then result code 1 shows nothing.
  const std::string toast = missingToast ? missingToast : "";
  OSUtils::ShareLink(mShareLink + typeParam + mShareText, package, activity, scheme, [toast](int32_t code) {
    Debuger::Error("InvitesWindow: share result {0}", code);
    if (code == 1 && !toast.empty()) ToastManager::ShowToast(toast, true);
  });
  if (FriendRoomMsgMgr* msg = FindFriendRoomMsg()) msg->Report(report);
}

void InvitesWindow::OnFbBtnButtonClick() { Share("&shareType=3", kFbPackage, kFbActivity, kFbScheme, "FBMsgNotInstall", 10155); }
void InvitesWindow::OnWsBtnButtonClick() { Share("&shareType=4", kWsPackage, kWsActivity, kWsScheme, "InstallWhatsApp", 10156); }
void InvitesWindow::OnShareBtnButtonClick() { Share("&shareType=0", "", "", "", nullptr, 10157); }

// Posts the room to world chat, then blocks further posts for kChatCooldown seconds. A press
// during that time only shows a toast with the seconds left, which is updated as the countdown
// runs.
void InvitesWindow::OnChatBtnButtonClick() {
  if (!mCanPost) {
    auto data = ConfigConter::GetToastData("fr_share_fail");
    // When the config has no such toast, the key itself serves as the text.
    const std::string text = data ? data->value : std::string("fr_share_fail");
    const auto kind = data ? data->toastEnum : ToastEnum::NormalToast;
    std::weak_ptr<const void> life = LifeToken();
    auto format = [text](int32_t n) { return core::Format(text, std::max(n, 0)); };
    // The toast may stay up after the window is gone, so its update checks the life token before
    // reading mCountdown. The text never shows a number below 0.
    ToastManager::ShowToast(format(mCountdown), kind, false, [this, life, format](int32_t) {
      if (!life.expired()) ToastManager::UpdateToast(format(mCountdown));
    });
    return;
  }
  mCountdown = kChatCooldown;
  ToastManager::ShowToast("fr_share_succ", true);
  TimerManager::DelayCallRepeat(WindowObject.Get(), 1.0f, kChatCooldown, [this](int32_t n) { OnChatCountDown(n); });
  mCanPost = false;
  // Without the room logic the seat text falls back to "0/4".
  const auto [players, seats] = FindFriendRoomLogic() ? FindFriendRoomLogic()->GetGamePlayerNum() : std::pair<int32_t, int32_t>{0, 4};
  const FR::FriendRoomInfo* room = CurrentRoom();
  if (auto* chat = World::GetExitsLogicCtrl<WorldChatLogicCtrl>(); chat && room)
    chat->SendWorldChatInvitationMsg(room->friendroomno(), room->friendroomid(),
                                     std::to_string(players) + "/" + std::to_string(seats));
  else
    Debuger::Error("InvitesWindow: no world chat or no room to post to");
}

// Called once a second by the repeating timer. Posting is allowed again when the count falls below
// 1.
void InvitesWindow::OnChatCountDown(int32_t n) {
  mCountdown = n;
  if (n < 1) mCanPost = true;
}

void InvitesWindow::OnCloseBtnButtonClick() { Hide(); }

// ---- registration ----

void RegisterFriendRoomTableWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  RegisterFriendRoomPanel();
  WindowRegistry::Register<UpdateRuleWindow>();
  WindowRegistry::Register<UpdateAcceptWindow>();
  WindowRegistry::Register<FriendRoomRuleWindow>();
  WindowRegistry::Register<InvitesWindow>();
  RegisterBindingReader<UpdateRuleWindowDataComponent>("UpdateRuleWindowDataComponent");
  RegisterBindingReader<UpdateAcceptWindowDataComponent>("UpdateAcceptWindowDataComponent");
  RegisterBindingReader<FriendRoomRuleWindowDataComponent>("FriendRoomRuleWindowDataComponent");
  RegisterBindingReader<InvitesWindowDataComponent>("InvitesWindowDataComponent");
  RegisterBindingReader<InvitesItem>("InvitesItem");
  // The hook lets other code open the rules by type without knowing the window class. Nothing
  // happens if the window cannot be opened.
  FriendRoomHooks::showRules = [](int32_t ruleType) {
    if (auto* w = UIManager::Instance().PopUpWindow<FriendRoomRuleWindow>()) w->ShowRules(ruleType);
  };
}

}  // namespace Game::Hall
