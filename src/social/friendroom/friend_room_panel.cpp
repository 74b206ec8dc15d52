/*
 * Puts the friend-room controls over a game table and keeps them in step with the room.
 * FriendRoomCtrl listens for window events; the room-entry event makes the panel and fills it
 * through InitSkin, and later events that change the panel are dropped with an error line while
 * there is none. The handlers read most of their values from FriendRoomDataMgr, so the data has to
 * be updated before its event is raised. Clicks go the other way, from FriendRoomItem to
 * FriendRoomMsgMgr as requests. InitSkin has to run before the refresh methods, which rely on the
 * handle and ownership it stores.
 */
#include "social/friendroom/friend_room_panel.h"

#include <algorithm>
#include <cmath>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/resources/template.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/handle_manager.h"
#include "hall/hall_world.h"
#include "platform/clipboard.h"
#include "shop/bankrupt/bankrupt_facade.h"
#include "shop/goods/shop_window.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/world/world_chat_window.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "social/friendroom/friend_room_ui.h"
#include "social/friendroom/friend_room_windows.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace FR = KorvelDomino::FriendRoom;
using Trelm::UIFramwork::UIManager;
using namespace friendroomui;

namespace {

// The localised label with every ":" removed, for the "{0}/{1}" values.
std::string LabelWithoutColon(const std::string& key) {
  // A label such as "Rounds:" comes back as "Rounds", so a value of 5 reads "5/Rounds".
  std::string s = Localized(key);
  std::erase(s, ':');
  return s;
}

// 0 stands for no user data, so a comparison with a non-zero player index fails until the player
// is known.
int32_t SelfId() {
  return HallWorld::UserData ? HallWorld::UserData->id() : 0;
}

void SetShown(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
// For weak references to components, which are switched through their game object. A weak
// GameObject is passed as Get() to the overload above. Both skip a missing target.
template <class C>
void SetShown(const engine::Weak<C>& c, bool on) {
  if (C* p = c.Get()) p->gameObject()->SetActive(on);
}

// Clears the old listeners first: InitSkin binds again on a repeated entry, and one click would
// otherwise run the handler several times.
void Bind(engine::Button* b, std::function<void()> f) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(f));
}

}  // namespace

// ---- FriendRoomItem ----

void FriendRoomItem::Bind() {
  // A panel copied from a bound one carries the original's parts: it binds again to its own.
  if (mBound && CanHide.Get() && CanHide->transform()->IsChildOf(transform())) return;
  // CanHide stands in for the whole set: while it is alive and below this transform, the other
  // references are taken as this panel's own.
  mBound = true;
  CenterBg = BoundObject("CenterBg");
  Scroll = Bound<engine::ScrollRect>("Scroll");
  Tag = BoundObject("Tag");
  Center = BoundTransform("Center");
  Coast = Bound<engine::HorizontalOrVerticalLayoutGroup>("Coast");
  CoastIcon = BoundObject("CoastIcon");
  CoastValue = Bound<engine::Text>("CoastValue");
  Editor = Bound<engine::Button>("Editor");
  EditorGrey = Bound<engine::Button>("EditorGrey");
  EditorBtn = Bound<engine::Button>("EditorBtn");
  Invite = Bound<engine::Button>("Invite");
  Ready = Bound<engine::Button>("Ready");
  Start = Bound<engine::Button>("Start");
  Cancel = Bound<engine::Button>("Cancel");
  StartGrey = Bound<engine::Button>("StartGrey");
  topItem = BoundObject("topItem");
  ItemGroup = Bound<engine::HorizontalOrVerticalLayoutGroup>("ItemGroup");
  LeftTop = BoundTransform("LeftTop");
  Bottom = BoundTransform("Bottom");
  CanHide = BoundObject("CanHide");
  StartIcon = Bound<engine::Image>("StartIcon");
  ReadyIcon = Bound<engine::Image>("ReadyIcon");
  // The layout the template comes with, which every entry goes back to.
  mCenterBgHeight = HeightOf(CenterBg.Get());
  if (engine::GameObject* bg = CenterBg.Get()) mCenterBgPos = bg->transform()->localPosition();
  if (engine::ScrollRect* s = Scroll.Get()) {
    mScrollHeight = HeightOf(s->gameObject());
    mScrollPos = s->transform()->localPosition();
  }
  if (auto* g = ItemGroup.Get()) mItemSpacing = g->spacing();
  // EditorGrey is not measured: InitSkin puts both buttons at the place kept from Editor.
  if (engine::Button* e = Editor.Get()) mEditorPos = e->transform()->localPosition();
  // The entry templates are copied, never shown themselves.
  SetShown(Tag.Get(), false);
  SetShown(topItem.Get(), false);
}

void FriendRoomItem::Awake() { Bind(); }

// Fills the whole panel for one room and may run again on a later entry, so sizes and positions
// come from the values Bind kept, not from the current ones. Without a handle for the game it
// stops before showing the room, and the null mHandle then makes the rule, round and
// button-binding methods return early.
void FriendRoomItem::InitSkin(const FR::FriendRoomInfo& roomInfo, int32_t gameId) {
  Bind();
  mHandle = HandleManager::GetHandle(static_cast<GameID>(gameId));
  if (!mHandle) return;
  if (engine::ScrollRect* s = Scroll.Get()) s->horizontal = false;
  mRoomNo = roomInfo.friendroomno();
  mIsOwner = roomInfo.owneridx() == SelfId();
  // A cost below 1 counts as free: 0 gives the free layout, 1 the paid one.
  const bool free = roomInfo.friendroomconfig().diamondcost() < 1;
  const bool ready = FindFriendRoomData() && FindFriendRoomData()->SelfReady;

  SetShown(Coast, mIsOwner && !free);
  SetShown(Editor, false);
  SetShown(EditorGrey, false);
  SetShown(EditorBtn, mIsOwner);
  // A free room puts both buttons at x 0, a paid one at the x Editor had in the template; y and z
  // come from the template in either case.
  for (engine::Button* b : {Editor.Get(), EditorGrey.Get()})
    if (b) b->transform()->SetLocalPosition(engine::Vector3(free ? 0 : mEditorPos.x, mEditorPos.y, mEditorPos.z));

  const char* sprite = gameId == static_cast<int32_t>(GameID::LUDO) ? kStartSpriteLudo : kStartSprite;
  for (engine::Image* icon : {StartIcon.Get(), ReadyIcon.Get()})
    if (icon) icon->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, sprite));

  // Coast stays hidden for guests, so its icon, spacing and text are filled for the owner alone.
  if (mIsOwner) {
    SetShown(CoastIcon.Get(), !free);
    if (auto* c = Coast.Get()) c->SetSpacing(free ? 12 : -12);
    if (engine::Text* v = CoastValue.Get())
      v->SetText(free ? Localized("TimeLimitFreeKey")
                      : core::Format("{0}/{1}", roomInfo.friendroomconfig().diamondcost(),
                                     LabelWithoutColon("RoomJuCountKey")));
  }
  // For a guest the background takes the height and position of the scroll area; for the owner it
  // goes back to its template layout. Both come from kept values, so a player who is a guest in
  // one room and the owner in the next gets the right one.
  if (engine::GameObject* bg = CenterBg.Get()) {
    SetHeight(bg, mIsOwner ? mCenterBgHeight : mScrollHeight);
    bg->transform()->SetLocalPosition(mIsOwner ? mCenterBgPos : mScrollPos);
  }
  SetShown(Ready, !mIsOwner && !ready);
  SetShown(Cancel, !mIsOwner && ready);

  // bottomY replaces the old y, so setting it again on a later entry gives the same place.
  if (engine::Transform* b = Bottom.Get()) {
    const engine::Vector3 p = b->localPosition();
    b->SetLocalPosition(engine::Vector3(p.x, mHandle->bottomY, p.z));
  }
  // This shift is relative, so the flag lets it happen once. From x 100 with a shift of 20 the
  // block goes to 120; a second entry would otherwise push it to 140.
  if (engine::Transform* lt = LeftTop.Get(); lt && !mLeftTopMoved) {
    mLeftTopMoved = true;
    const engine::Vector3 p = lt->localPosition();
    lt->SetLocalPosition(engine::Vector3(p.x + mHandle->leftTopShiftX, p.y, p.z));
  }
  // Has to come before InitShowRule, which leads to LeftTopInfo, where new entries are copied from
  // this template together with its width.
  if (engine::GameObject* top = topItem.Get())
    if (auto* rt = top->rectTransform()) rt->SetSizeDelta(engine::Vector2(free ? kFreeTopWidth : kPaidTopWidth, rt->sizeDelta.y));

  InitShowRule(mHandle->GetRoomConfig(roomInfo, true));
  AddButtonListeners();
  ShowWorldChat();
}

// Lays the rules, then the top-left entries from the same config. When the rule list lacks its
// parent or template, the top-left entries stay as they were.
void FriendRoomItem::InitShowRule(const roomConfig& config) {
  if (!mHandle) return;
  // The callback holds config by reference; it runs during this call and is not kept.
  const bool laid = LayRuleEntries(
      config, mHandle->infoRowHeight, mHandle->infoColumnStep, Scroll.Get(), Center.Get(), Tag.Get(), mRuleEntries,
      [this, &config](engine::GameObject* entry, int i) {
        engine::Transform* copy = Child(entry, "Copy");
        if (!copy) return;
        // A negative copyIndex means that no row can be copied; 0 gives the button to the first
        // row.
        const bool copyable = config.copyIndex >= 0 && config.copyIndex == i;
        copy->gameObject()->SetActive(copyable);
        if (auto* b = copy->gameObject()->GetComponent<engine::Button>()) {
          // Rows are reused, and one that was copyable under the last config may not be now, so
          // the old listener goes in either case.
          b->onClick.RemoveAllListeners();
          if (copyable) b->onClick.AddListener([this] { OnCopyClick(); });
        }
      });
  if (laid) LeftTopInfo(config);
}

// Hides all entries and then shows again those the config needs, so a shorter list leaves no old
// rows behind.
void FriendRoomItem::LeftTopInfo(const roomConfig& config) {
  for (auto& w : mTopEntries)
    if (engine::GameObject* o = w.Get()) o->SetActive(false);
  engine::GameObject* tpl = topItem.Get();
  engine::Transform* parent = LeftTop.Get();
  if (!tpl || !parent) return;
  // Dropping the destroyed entries closes the gaps: below mTopEntries.size() an index then has a
  // live object, and the loop can use it without a check.
  std::erase_if(mTopEntries, [](const engine::Weak<engine::GameObject>& w) { return !w.Get(); });
  const auto& entries = config.topInfos.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    const bool cost = config.costIndex >= 0 && static_cast<size_t>(config.costIndex) == i;
    // Guests see the entries ahead of the cost and nothing from it on: with costIndex 1 and three
    // entries a guest gets entry 0, the owner all three.
    if (cost && !mIsOwner) break;
    engine::GameObject* entry = nullptr;
    if (i < mTopEntries.size()) {
      entry = mTopEntries[i].Get();
    } else {
      entry = engine::Object::Instantiate(tpl, parent);
      if (!entry) return;
      mTopEntries.emplace_back(entry);
    }
    entry->SetActive(true);
    SetChildText(entry, "Item/NameTxt", Localized(entries[i].first));
    if (engine::Transform* icon = Child(entry, "Item/Icon")) icon->gameObject()->SetActive(cost);
    // The cost entry shows an icon and takes the spacing read from ItemGroup; entries without the
    // icon use 10.
    if (engine::Transform* item = Child(entry, "Item"))
      if (auto* g = item->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
        g->SetSpacing(cost ? mItemSpacing : 10);
    SetChildText(entry, "Item/value",
                 cost ? core::Format("{0}/{1}", entries[i].second, LabelWithoutColon("RoomJuCountKey")) : entries[i].second);
  }
}

// A new round count refreshes the top-left entries alone; rules and buttons stay as they are.
void FriendRoomItem::JuCountChange(const FR::FriendRoomInfo& roomInfo) {
  if (mHandle) LeftTopInfo(mHandle->GetRoomConfig(roomInfo, true));
}

// The toast is for the player who made the change; the others just see the new rules. Room number
// and ownership stay as the last InitSkin set them.
void FriendRoomItem::UpdateRoomRule(const FR::FriendRoomInfo& roomInfo, int32_t operatorIdx) {
  if (!mHandle) return;
  InitShowRule(mHandle->GetRoomConfig(roomInfo, true));
  if (operatorIdx == SelfId()) Trelm::UIFramwork::ToastManager::ShowToast("UpdateRuleSuccess", true);
}

// Swaps the two buttons by SelfReady, which must already hold the new state. The owner sees
// neither.
void FriendRoomItem::PlayerStateChange() {
  const bool ready = FindFriendRoomData() && FindFriendRoomData()->SelfReady;
  SetShown(Ready, !mIsOwner && !ready);
  SetShown(Cancel, !mIsOwner && ready);
  // Both are scaled, hidden or not, so the size stays the same when they swap.
  for (engine::Button* b : {Ready.Get(), Cancel.Get()})
    if (b) b->transform()->SetLocalScale(engine::Vector3(kReadyScale, kReadyScale, 1));
}

// The owner sees exactly one of the two buttons, the live or the grey one; guests see neither.
void FriendRoomItem::HandleGameStartBtn(bool allowed) {
  SetShown(Start, allowed && mIsOwner);
  SetShown(StartGrey, !allowed && mIsOwner);
}

// ShowWorldChat reads ShowPage from the data and not `show`, so a caller has to pass the same
// value, as FriendRoomCtrl does.
void FriendRoomItem::OnFriendRoomControlBtnsShow(bool show) {
  SetShown(CanHide.Get(), show);
  ShowWorldChat();
  // The invite window is a window of its own and not part of CanHide, so it is closed separately
  // when the controls go.
  if (!show)
    if (auto* invites = UIManager::Instance().GetWindw<InvitesWindow>(); invites && invites->Visible) invites->Hide();
}

// Outside friend mode the top-left block is hidden and the chat is not opened.
void FriendRoomItem::ShowWorldChat() {
  if (!ChatStaticData::IsFriendMode) {
    if (engine::Transform* lt = LeftTop.Get()) lt->gameObject()->SetActive(false);
    return;
  }
  const bool page = FindFriendRoomData() && FindFriendRoomData()->ShowPage;
  // LeftTop is switched on here while the controls are hidden; with them shown it keeps the state
  // it has.
  if (!page)
    if (engine::Transform* lt = LeftTop.Get()) lt->gameObject()->SetActive(true);
  Debuger::Log("FriendRoomItem: the world chat with the controls {0}", page ? "shown" : "hidden");
  if (auto* chat = UIManager::Instance().PopUpWindow<WorldChatWindow>()) {
    // The short chat is asked for when the controls are shown, but its position is set in both
    // cases.
    if (page) chat->ShowAbbreviatedChat(true);
    chat->SetAbbreviatedChatPosition(kStripPosition);
  }
}

void FriendRoomItem::AddButtonListeners() {
  if (!mHandle) return;
  // The qualified name reaches the helper at the top; a plain Bind would find the member function,
  // which takes no arguments.
  Game::Hall::Bind(Invite.Get(), [this] { OnInviteClick(); });
  Game::Hall::Bind(Ready.Get(), [this] { OnReadyClick(); });
  Game::Hall::Bind(Cancel.Get(), [this] { OnCancelClick(); });
  Game::Hall::Bind(Start.Get(), [this] { OnStartClick(); });
  Game::Hall::Bind(Editor.Get(), [this] { OnEditorClick(); });
  Game::Hall::Bind(EditorBtn.Get(), [this] { OnEditorClick(); });
  // The grey buttons log a line and send nothing.
  Game::Hall::Bind(EditorGrey.Get(), [] { Debuger::Log("FriendRoomItem: the rules cannot be changed now"); });
  Game::Hall::Bind(StartGrey.Get(), [] { Debuger::Log("FriendRoomItem: the game cannot start yet"); });
}

void FriendRoomItem::OnInviteClick() {
  UIManager::Instance().PopUpWindow<InvitesWindow>();
  if (FindFriendRoomMsg()) FindFriendRoomMsg()->Report(kInviteReport);
}

// GamePrepareRequest takes false to become ready and true to cancel. The click itself leaves the
// buttons alone; they swap in PlayerStateChange.
void FriendRoomItem::OnReadyClick() {
  FriendRoomMsgMgr* msg = FindFriendRoomMsg();
  const FriendRoomDataMgr* data = FindFriendRoomData();
  if (!mIsOwner && msg && data && !data->SelfReady) msg->GamePrepareRequest(false);
}

// The mirror of OnReadyClick: it sends while SelfReady is set, so a late click after the state has
// turned sends nothing.
void FriendRoomItem::OnCancelClick() {
  FriendRoomMsgMgr* msg = FindFriendRoomMsg();
  const FriendRoomDataMgr* data = FindFriendRoomData();
  if (!mIsOwner && msg && data && data->SelfReady) msg->GamePrepareRequest(true);
}

void FriendRoomItem::OnStartClick() {
  if (mIsOwner && FindFriendRoomMsg()) FindFriendRoomMsg()->GameStartRequest();
}

void FriendRoomItem::OnEditorClick() {
  if (mIsOwner) UIManager::Instance().PopUpWindow<UpdateRuleWindow>();
}

// Copies the number stored by the last InitSkin.
void FriendRoomItem::OnCopyClick() {
  // Only the room number ever goes to the clipboard.
  platform::Clipboard::SetText(mRoomNo);
  Trelm::UIFramwork::ToastManager::ShowToast("RoomIdCopy", true);
}

// ---- FriendRoomCtrl ----

void FriendRoomCtrl::Awake() {
  mPath = core::Format("{0}{1}", kPanelFolder, kPanelName);
  // The listeners go in before StartMessage, so an event raised from then on finds its handler; a
  // missed room entry would leave the table without a panel.
  Listen(true);
  if (FindFriendRoomMsg()) FindFriendRoomMsg()->StartMessage();
}

// Messages are cleared and listeners removed before the panel is released, so no event is handled
// halfway through. mPanel is weak: if the panel is already destroyed, there is nothing to release.
void FriendRoomCtrl::OnDestroy() {
  if (FindFriendRoomMsg()) FindFriendRoomMsg()->ClearMessage();
  Listen(false);
  if (FriendRoomItem* p = mPanel.Get()) AssetsManager::Instance().ReleaseObj(p->gameObject(), true);
  mPanel = nullptr;
}

// The flag makes a repeated call do nothing; a second Listen(true) would otherwise add the
// handlers twice.
void FriendRoomCtrl::Listen(bool on) {
  if (on == mListening) return;
  mListening = on;
  using Handler = void (FriendRoomCtrl::*)(const std::any&);
  // One table serves both adding and removing, so an event added here is also removed in
  // OnDestroy.
  const std::pair<UIEventEnum, Handler> table[] = {
      {UIEventEnum::FriendRoomEnter, &FriendRoomCtrl::OnFriendRoomEnter},
      {UIEventEnum::FriendRoomPlayerState, &FriendRoomCtrl::OnPlayerStateChange},
      {UIEventEnum::FriendRoomControlBtnsShow, &FriendRoomCtrl::OnControlBtnsShow},
      {UIEventEnum::FriendRoomStartBtnhandle, &FriendRoomCtrl::OnStartBtnHandle},
      {UIEventEnum::FriendRoomJuCountChange, &FriendRoomCtrl::OnJuCountChange},
      {UIEventEnum::GameSelfUnderMoney, &FriendRoomCtrl::OnGameSelfUnderMoney},
      {UIEventEnum::FriendRoomBankruptGold, &FriendRoomCtrl::OnBankruptGold},
      {UIEventEnum::UpdateFriendRoomRule, &FriendRoomCtrl::OnUpdateRoomRule},
      {UIEventEnum::FriendRoomState, &FriendRoomCtrl::OnFriendRoomState},
  };
  for (const auto& [id, h] : table) {
    if (on)
      UIEventControl::AddListener(id, this, h);
    else
      UIEventControl::RemoveListener(id, this, h);
  }
}

FriendRoomItem* FriendRoomCtrl::PanelFor(const char* what) const {
  FriendRoomItem* p = mPanel.Get();
  if (!p) Debuger::Error("FriendRoomCtrl: {0} before the panel exists; ignored", what);
  return p;
}

// Fills the panel from the room in the data manager; the event's payload is not read. StartMessage
// is called on every way out, failures included, and on success after InitSkin, so that what
// follows finds a filled panel.
void FriendRoomCtrl::OnFriendRoomEnter(const std::any&) {
  const FriendRoomDataMgr* data = FindFriendRoomData();
  const FR::FriendRoomInfo* room = data && data->roomInfo ? data->roomInfo.get() : nullptr;
  Debuger::Log("FriendRoomCtrl: entered room {0} number {1}", room ? room->friendroomid() : 0,
               room ? room->friendroomno() : std::string());
  // 0 stands for being outside a game world, where no panel is made.
  const int32_t gameId = WorldManager::IsGameWorld() ? static_cast<int32_t>(WorldManager::GetCurGameId()) : 0;
  if (gameId == 0 || !room) {
    if (FindFriendRoomMsg()) FindFriendRoomMsg()->StartMessage();
    return;
  }
  // A later entry reuses the panel while it is alive, which is why InitSkin has to bear being
  // repeated.
  if (!mPanel.Get()) {
    engine::GameObject* obj = AssetsManager::Instance().InstansObj(mPath, transform(), true, true, false);
    FriendRoomItem* item = obj ? obj->GetComponent<FriendRoomItem>() : nullptr;
    if (!item) {
      Debuger::Error("FriendRoomCtrl: the panel {0} did not load", mPath);
      // An object without the component is given back here, since mPanel will not hold it for
      // OnDestroy to release.
      if (obj) AssetsManager::Instance().ReleaseObj(obj, true);
      if (FindFriendRoomMsg()) FindFriendRoomMsg()->StartMessage();
      return;
    }
    mPanel = item;
  }
  // Zero offsets put the panel's edges on its anchors, with the upper right anchor at the parent's
  // corner.
  if (auto* rt = mPanel->gameObject()->rectTransform()) {
    rt->SetAnchorMax(engine::Vector2(1, 1));
    rt->SetOffsetMin(engine::Vector2(0, 0));
    rt->SetOffsetMax(engine::Vector2(0, 0));
  }
  mPanel->InitSkin(*room, gameId);
  if (FindFriendRoomMsg()) FindFriendRoomMsg()->StartMessage();
  // TrySendInvite is called for guests too, but the invitation goes out for the owner alone.
  // IsSendInvite is set even when there is no logic object to send it.
  if (ChatStaticData::TrySendInvite() && room->owneridx() == SelfId()) {
    if (FindFriendRoomLogic()) FindFriendRoomLogic()->InviteFriend(static_cast<int32_t>(ChatStaticData::FreindId));
    ChatStaticData::IsSendInvite = true;
  }
}

void FriendRoomCtrl::OnPlayerStateChange(const std::any&) {
  if (FriendRoomItem* p = PanelFor("a player state")) p->PlayerStateChange();
}

void FriendRoomCtrl::OnControlBtnsShow(const std::any&) {
  // Without room data the controls count as hidden.
  if (FriendRoomItem* p = PanelFor("the controls switch")) p->OnFriendRoomControlBtnsShow(FindFriendRoomData() && FindFriendRoomData()->ShowPage);
}

void FriendRoomCtrl::OnStartBtnHandle(const std::any& allowed) {
  FriendRoomItem* p = PanelFor("the start switch");
  if (!p) return;
  // The pointer form of any_cast gives null instead of throwing when the payload is not a bool,
  // and that counts as not allowed.
  const bool* on = std::any_cast<bool>(&allowed);
  p->HandleGameStartBtn(on && *on);
}

void FriendRoomCtrl::OnJuCountChange(const std::any&) {
  FriendRoomItem* p = PanelFor("a round count");
  if (p && FindFriendRoomData() && FindFriendRoomData()->roomInfo) p->JuCountChange(*FindFriendRoomData()->roomInfo);
}

// Kind 1 means gold; another number, or a payload that is not exactly an int, leads to the diamond
// text and the jewel shop.
void FriendRoomCtrl::OnGameSelfUnderMoney(const std::any& kind) {
  const int* k = std::any_cast<int>(&kind);
  const bool gold = k && *k == 1;
  const FriendRoomDataMgr* data = FindFriendRoomData();
  const bool owner = data && data->IsRoomOwner;
  // The callback gets its own copies, since the player may confirm when the room data is gone. "0"
  // stands for no room.
  const std::string roomId = data && data->roomInfo ? std::to_string(data->roomInfo->friendroomid()) : "0";
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, Localized(gold ? "NoGoldCanBuy" : "NoDiamondCanBuy"),
      [gold, owner, roomId] {
        Game::Shop::ShopWindow::Open(gold ? Game::Shop::GoodsType::Coin : Game::Shop::GoodsType::Jewel,
                                     static_cast<Game::Shop::EnterShopEventType>(owner ? kShopEntryOwner : kShopEntryOther),
                                     {roomId});
      },
      {}, "confirm", "cancel", false, "CommonTip");
}

void FriendRoomCtrl::OnBankruptGold(const std::any&) {
  if (!FindFriendRoomData()) return;
  const FR::ReceiveFriendRoomBankruptProtectGoldPub& g = FindFriendRoomData()->BankruptGold;
  // The stored message may name another player, so a different index shows nothing.
  if (g.idx() != SelfId()) return;
  BankruptFacade::PopUpBankruptWindow(g.receivecount(), g.receivemaxcount(), g.rewardgold(),
                                                  g.protecttriggercoin(), {}, kBankruptTime);
}

void FriendRoomCtrl::OnUpdateRoomRule(const std::any&) {
  FriendRoomItem* p = PanelFor("a rule change");
  if (!p || !WorldManager::IsGameWorld() || !FindFriendRoomData() || !FindFriendRoomData()->roomInfo) return;
  // OperateIdx has to be stored along with the new rules, as it decides who gets the toast.
  p->UpdateRoomRule(*FindFriendRoomData()->roomInfo, FindFriendRoomData()->OperateIdx);
}

void FriendRoomCtrl::OnFriendRoomState(const std::any& pub) {
  FriendRoomItem* p = PanelFor("a room state");
  if (!p) return;
  // The payload has to hold the message itself; another type gives null and is ignored.
  const auto* state = std::any_cast<FR::FriendRoomProgressPub>(&pub);
  if (state && (state->type() == FR::RoomProgressPreparing || state->type() == FR::RoomProgressConfirmGame))
    p->ShowWorldChat();
}

void RegisterFriendRoomPanel() {
  // The panel has references to bind and is registered through a binding reader; the controller
  // reads no settings and is simply added to its object.
  Trelm::UIFramwork::RegisterBindingReader<FriendRoomItem>("FriendRoomItem");
  engine::ComponentRegistry::RegisterIfAbsent("FriendRoomCtrl", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<FriendRoomCtrl>(); };
  });
}

}  // namespace Game::Hall
