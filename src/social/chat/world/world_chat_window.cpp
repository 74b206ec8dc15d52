/*
 * Draws the world chat: a strip with the newest lines, a sliding full view with a chat and an
 * invitation tab, an emoji picker and a ban notice. The window reads its records from
 * WorldChatDataMgr and sends through WorldChatLogicCtrl, while UI events tell it when to redraw.
 * Both lists recycle their items, so an item is initialised once and then refilled from a record
 * each time it is shown. Before a redraw the window broadcasts a release event, which makes the
 * items drop their old content. tab_, the two bottom flags and IsHaveNewMsg together decide
 * scrolling, red dots and the new-message button.
 */
#include "social/chat/world/world_chat_window.h"

#include <algorithm>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_panels.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/outside_text.h"
#include "engine/resources/template.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "shop/profile/game_player_info_window.h"
#include "shop/skin/skin_data_mgr.h"
#include "social/chat/world/world_chat.h"
#include "social/friendroom/friend_room_config.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/toast.h"
#include "ui/framework/toast_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/widgets/tab_menu.h"

namespace Game::Hall {

namespace C = KorvelDomino::Chat;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using Trelm_EmojiFramework::Trelm_EmojiInputFiledPro;
using Trelm_EmojiFramework::Trelm_EmojiTextPro;

namespace {

std::string L(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

// Gives 0 while there is no user data, so the callers below can compare ids without a null check.
int32_t SelfId() { return HallWorld::UserData ? HallWorld::UserData->id() : 0; }

// Skips a null object and one already in the wanted state, so callers may pass optional parts and
// repeated refreshes do not switch an object needlessly.
void Activate(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// The path is relative to the component's own transform. The result is null both when the path
// leads nowhere and when the object there lacks a T, so callers test it once.
template <class T>
T* Child(engine::Component* c, const char* path) {
  engine::Transform* t = c->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* ChildObject(engine::Component* c, const char* path) {
  engine::Transform* t = c->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void Report(int32_t id) {
  // Without a hall message manager the event is dropped. The cast gives the null its pointer type,
  // which says that the event has no extra pairs.
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>())
    hall->ReportEvent(id, 1, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

}  // namespace

// ---- items ----

void WorldChatMsgItemBase::Init() {
  // The list views call Init every time they hand out an item, recycled or not. Without this guard
  // each reuse would add another click listener and subscribe to the events again.
  if (inited_) return;
  inited_ = true;
  nameText = Child<Trelm_EmojiTextPro>(this, "Name");
  msgText = Child<Trelm_EmojiTextPro>(this, "msg");
  timeText = Child<engine::Text>(this, "time");
  if (engine::GameObject* b = ChildObject(this, "Bubble")) bubble = b->rectTransform();
  head = Child<HeadCtrl>(this, "head");
  headFrame = Child<HeadFrameCtrl>(this, "HeadFrame");
  bubbleSkin = gameObject()->GetComponent<Trelm::Chat::BubbleCtrl>();
  if (auto* head = Child<engine::Button>(this, "head"))
    head->onClick.AddListener([this, life = std::weak_ptr<const void>()] { OnHeadButtonClick(); });
  // The items subscribe themselves, so the window can clear or detach them with one dispatch and
  // needs no list of the items it has created.
  UIEventControl::AddListener(UIEventEnum::WorldChatMsgRelease, this, &WorldChatMsgItemBase::OnRelease);
  UIEventControl::AddListener(UIEventEnum::WorldChatMsgEventRemove, this, &WorldChatMsgItemBase::OnWorldChatWindowDestroy);
}

// Reached in two ways: through the event the window sends when it is destroyed, and directly from
// OnDestroy for an item that goes on its own. Both subscriptions made in Init have to be undone
// here, since they hold a pointer to this item.
void WorldChatMsgItemBase::OnWorldChatWindowDestroy(const std::any&) {
  UIEventControl::RemoveListener(UIEventEnum::WorldChatMsgRelease, this, &WorldChatMsgItemBase::OnRelease);
  UIEventControl::RemoveListener(UIEventEnum::WorldChatMsgEventRemove, this, &WorldChatMsgItemBase::OnWorldChatWindowDestroy);
}

void WorldChatMsgItemBase::OnDestroy() {
  OnWorldChatWindowDestroy({});
  // The head, frame and bubble objects came from the pools: they go back with the item.
  if (HeadCtrl* h = head.Get()) h->Release(false);
  // The parts are held weakly, so one that was destroyed before the item reads as null and is
  // skipped.
  if (HeadFrameCtrl* f = headFrame.Get()) f->Release(false);
  if (Trelm::Chat::BubbleCtrl* b = bubbleSkin.Get()) b->Release(false);
}

// Derived items set their text and contentWidth and contentHeight before they call this, because
// RefreshBubble measures them at once.
void WorldChatMsgItemBase::SetItemData(const WorldChatMsgDataBase& record) {
  isOwn = record.id == SelfId();
  RefreshBubble(record.playerInfo, record.msgType, record.sendTime);
}

// Lays the item out from the inside outwards: text, then bubble, then row height, then skin. A
// missing player card falls back to an empty name and face and to id 0 for frame and bubble, which
// also overwrites what a recycled item showed before.
void WorldChatMsgItemBase::RefreshBubble(const std::optional<KorvelDomino::User::PlayerSimpleInfo>& c, ChatType kind,
                                         const std::optional<std::string>& timeLabel) {
  card = c;
  if (engine::Text* t = timeText.Get()) t->SetText(timeLabel.value_or(""));
  if (HeadCtrl* h = head.Get()) h->LoadHead(c ? c->faceurl() : std::string(), c ? c->facedynamicid() : 0, true, false);
  if (HeadFrameCtrl* f = headFrame.Get()) f->PlaySpine(c ? c->ornamentid() : 0, DefaultHeadFrameType::Common, true, false);
  // Names are what players wrote: the emoji text's player form shows any markup as typed.
  if (Trelm_EmojiTextPro* n = nameText.Get()) n->SetText(c ? c->nickname() : std::string());
  Trelm_EmojiTextPro* m = msgText.Get();
  // The width follows the text up to kMaxTextWidth and stays there for longer texts. A missing
  // text part counts as zero in both directions.
  const float textW = m ? std::min(m->preferredWidth(), kMaxTextWidth) : 0;
  const float textH = m ? m->preferredHeight() : 0;
  if (m) m->gameObject()->rectTransform()->SetSizeDelta({textW, textH});
  // Plain text adds a margin to the measured text: 200 by 30 gives a bubble of 240 by 72. Other
  // kinds use the content size instead of the text width: an emoji of 100 by 80 with a text height
  // of 0 gives 140 by 115.
  engine::Vector2 size = kind != C::Txt ? engine::Vector2{contentWidth + 40, textH + 35 + contentHeight}
                                        : engine::Vector2{textW + 40, textH + 42};
  if (engine::RectTransform* b = bubble.Get()) b->SetSizeDelta(size);
  // The list row is the bubble plus 90, so the 72 high bubble from the example above needs a row
  // of 162. The height has to be set again for every record, as a recycled item still has the
  // height of its last one.
  if (engine::RectTransform* own = gameObject()->rectTransform())
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y + 90);
  if (Trelm::Chat::BubbleCtrl* b = bubbleSkin.Get()) {
    const int32_t skin = c ? c->chatbubble() : 0;
    // A bought bubble takes the size of the plain one, which follows the laid-out bubble.
    if (engine::RectTransform* plain = b->defaultRect.Get()) plain->SetSizeDelta(size);
    b->ChangeBubbleSize(true);
    b->UseSkin(skin != 0);
    b->LoadBubble(skin);
  }
}

// Places the info card beside the head: always 0.6 to the left, and below it when the head is high
// up, otherwise above. A head at y 300 gives 297.2, while one at exactly 274 still goes up, to
// 274.8.
engine::Vector3 WorldChatMsgItemBase::CardPosition(const engine::Vector3& p) {
  return {p.x - 0.6f, p.y + (p.y > 274 ? -2.8f : 0.8f), p.z};
}

void WorldChatMsgItemBase::OnHeadButtonClick() {
  // The player's own head opens nothing, and neither does a line that came without a player card,
  // since the card supplies the id to look up.
  if (isOwn || !card) return;
  GamePlayerInfoWindow::ShowPlayerInfo(GameID::LUDO, card->idx(), CardPosition(transform()->position()), false, nullptr,
                                       true, -1, PlayerInfoType::FriendInfo, 0);
}

void WorldChatMsgItem::Init() {
  // The base Init sets inited_, so the flag has to be tested here before that call. Tested
  // afterwards it would always be true and the parts below would never be found.
  if (inited_) return;
  WorldChatMsgItemBase::Init();
  sending = ChildObject(this, "Bubble/Sending");
  sendError = ChildObject(this, "Bubble/SendError");
  if (engine::GameObject* p = ChildObject(this, "SkinParent")) skinParent = p->transform();
  if (auto* retry = Child<engine::Button>(this, "Bubble/SendError")) retry->onClick.AddListener([this] { OnSendErrorButtonClick(); });
}

// Empties the item for reuse. Setting emojiId to 0 matters as much as releasing the object: an
// emoji still loading then fails the id check in its callback and is given back instead of
// appearing on the next line.
void WorldChatMsgItem::OnRelease(const std::any&) {
  if (Trelm_EmojiTextPro* m = msgText.Get()) m->SetText("");
  emojiId = 0;
  if (SkinComponentBase* e = emoji.Get()) e->Release();
  emoji = nullptr;
}

void WorldChatMsgItem::SetItemData(const WorldChatMsgDataBase& record) {
  // Comes before the type check, so a recycled item loses its previous text and emoji even when
  // the new record turns out to be of another type and nothing is drawn.
  OnRelease({});
  auto* self = dynamic_cast<const WorldChatMsgData*>(&record);
  if (!self) return;
  if (record.msgType == C::Emoji) {
    contentWidth = 100;
    contentHeight = 80;
    // Only a decimal goods id names an emoji; anything else shows none.
    int32_t id = 0;
    const std::string& s = record.content;
    // At most nine digits keeps std::stoi in range, since 999999999 still fits an int32_t. "1203"
    // gives 1203, whereas "12a", "-5" and an empty text leave id at 0 and load nothing.
    const bool digits = !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (digits) id = std::stoi(s);
    // Stored before the load starts, because the callback may run inside LoadSkinObject and
    // compares against it.
    emojiId = id;
    if (id > 0) {
      // The object may arrive at once or after its bundle's download; one that arrives for a
      // line this item no longer shows goes straight back.
      engine::Weak<WorldChatMsgItem> self = this;
      engine::GameObject* go = AssetsManager::Instance().LoadSkinObject(
          id, skinParent.Get() ? skinParent.Get() : transform(), SkinComponentBase::Callback([self, id](SkinComponentBase* skin) {
            WorldChatMsgItem* me = self.Get();
            if (!skin) return;
            // The emoji is kept if the item still exists, still shows this id and holds no other
            // object. If the same id was requested twice, the first object to arrive stays and the
            // second is released.
            if (me && me->emojiId == id && (!me->emoji || me->emoji.Get() == skin)) {
              me->emoji = skin;
              return;
            }
            skin->Release();
          }));
      // Covers a load that returns its object directly. When the callback has already stored one,
      // emoji is set and this does nothing.
      if (auto* skin = go ? go->GetComponent<SkinComponentBase>() : nullptr; skin && emojiId == id && !emoji) emoji = skin;
    }
  } else {
    // Plain text is sized by its own measurements; the zeros only remove the emoji size left by an
    // earlier record.
    contentWidth = 0;
    contentHeight = 0;
    if (Trelm_EmojiTextPro* m = msgText.Get()) m->SetText(record.content);
  }
  // Called after the text and content size are in place, because it measures them. It also sets
  // isOwn, which the next step reads.
  WorldChatMsgItemBase::SetItemData(record);
  // Sending and failed marks concern the player's own lines. With the state SendSuccess both calls
  // switch their object off, so a recycled item does not keep an old mark.
  if (isOwn) {
    Activate(sending.Get(), self->state == WorldChatSendState::Sending);
    Activate(sendError.Get(), self->state == WorldChatSendState::SendFialed);
  }
}

void WorldChatMsgItem::OnSendErrorButtonClick() {
  auto* logic = World::GetExitsLogicCtrl<WorldChatLogicCtrl>();
  if (!logic || !msgData) return;
  // Passing the record's own msgId marks this as a repeat of that message, where a new one passes
  // -1. Any result other than 0 leaves the line in its failed state, so the button stays available
  // for another try.
  if (logic->SendWorldChatMsg(msgData->msgType, msgData->content, msgData->msgId) != 0) return;
  // The state goes into the shared record as well as onto the screen. Otherwise the next list
  // refresh would read the old state and bring the error mark back.
  msgData->state = WorldChatSendState::Sending;
  Activate(sending.Get(), true);
  Activate(sendError.Get(), false);
}

void WorldChatInvitationMsgItem::Init() {
  if (inited_) return;
  WorldChatMsgItemBase::Init();
  roomText = Child<engine::Text>(this, "InvitationRoot/RoomText");
  userCountText = Child<engine::Text>(this, "InvitationRoot/UserCountText");
  desText = Child<engine::Text>(this, "InvitationRoot/InvitationDes");
  joinButton = Child<engine::Button>(this, "InvitationRoot/JoinButton");
  expiredObj = ChildObject(this, "InvitationRoot/ExpiredObj");
  if (engine::Button* b = joinButton.Get()) b->onClick.AddListener([this] { OnJoinButtonClick(); });
}

// An invitation has no emoji object to give back, so clearing the text is enough.
void WorldChatInvitationMsgItem::OnRelease(const std::any&) {
  if (Trelm_EmojiTextPro* m = msgText.Get()) m->SetText("");
}

void WorldChatInvitationMsgItem::SetItemData(const WorldChatMsgDataBase& record) {
  // The parameter has the base type, so the cast picks out invitations. Another record type leaves
  // the item as it was.
  auto* i = dynamic_cast<const WorldChatInvitationMsgData*>(&record);
  if (!i) return;
  Debuger::Log("WorldChatInvitationMsgItem:{0} roomNo:{1}", i->id, engine::LogText(i->roomNo, 64));
  isOwn = i->id == SelfId();
  if (i->msgType == C::FriendRoom) {
    // The fixed size makes room for the invitation panel. With a text height of 0 the bubble
    // becomes 684 by 350 and the row 440 high.
    contentWidth = 644;
    contentHeight = 315;
    if (Trelm_EmojiTextPro* m = msgText.Get()) m->SetText("");
  }
  RefreshBubble(i->playerInfo, i->msgType, i->sendTime);
  if (engine::Text* t = roomText.Get()) t->SetText(i->roomNo);
  if (engine::Text* t = userCountText.Get()) t->SetText(i->playerCount);
  // The button shows on other players' invitations that have not been joined yet. On the player's
  // own it stays hidden, and once the state is AlreadyJoin the expired mark takes its place.
  if (engine::Button* b = joinButton.Get())
    Activate(b->gameObject(), !isOwn && i->roomState == WorldChatRoomState::WaiteJoin);
  Activate(expiredObj.Get(), i->roomState == WorldChatRoomState::AlreadyJoin);
  // The game id doubles as a localization key: for gameid 3 the text under "3" is put into the
  // "PlayWithMe" pattern.
  if (engine::Text* t = desText.Get()) t->SetText(core::Format(L("PlayWithMe"), L(std::to_string(i->gameid))));
}

void WorldChatInvitationMsgItem::OnJoinButtonClick() {
  if (!inv) return;
  if (engine::Button* b = joinButton.Get()) {
    // The button is blocked before anything else happens, so quick repeated taps send one request
    // per cooldown. This also applies when the tap ends in a toast. The timer holds the button
    // weakly, because the item can be destroyed before the delay is over.
    b->SetInteractable(false);
    TimerManager::DelayCall(kJoinCooldown, TimerBase::Callback([w = engine::Weak<engine::Button>(b)](int32_t) {
      if (engine::Button* again = w.Get()) again->SetInteractable(true);
    }));
  }
  // Joining is refused while a game world is running. The toast distinguishes between already
  // being in the invited room, compared by room number, and being in some other game.
  if (WorldManager::IsGameWorld()) {
    const FriendRoomDataMgr* room = FindFriendRoomData();
    const bool inThatRoom = room && room->roomInfo && room->roomInfo->friendroomno() == inv->roomNo;
    ToastManager::ShowToast(inThatRoom ? "InFriendRooming" : "InRooming", true);
    return;
  }
  // Either manager may be absent, so each is looked up on its own, and the event is reported even
  // if no join request could be made.
  if (auto* config = World::GetExitsMsg<FriendRoomConfigMsgMgr>()) config->JoinFriendRoomRequest(inv->roomNo, inv->roomid);
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) {
    const HallMsgMgr::ExtraPairs extra{{"enterType", "5"}};
    hall->ReportEvent(10173, 1, &extra);
  }
}

// ---- the window ----

template <class T>
T* WorldChatWindow::Part(const char* name) const {
  WorldChatWindowDataComponent* d = data_.Get();
  return d ? d->Bound<T>(name) : nullptr;
}

void WorldChatWindow::OnAwake() {
  mDisableAnim = true;
  WindowBase::OnAwake();
  // Has to come before the bindings below, since Part reads data_ and would find no button without
  // it.
  if (engine::GameObject* go = WindowObject.Get()) data_ = go->GetComponent<WorldChatWindowDataComponent>();
  // A button missing from the template is passed over without an error, and the rest of the window
  // still gets its handlers.
  auto bind = [this](const char* name, void (WorldChatWindow::*click)()) {
    if (auto* b = Part<engine::Button>(name)) AddButtonClickListener(b, [this, click] { (this->*click)(); });
  };
  bind("MsgInfoButton", &WorldChatWindow::OpenFullView);
  bind("ChatButton", &WorldChatWindow::OpenFullView);
  bind("CloseButton", &WorldChatWindow::CloseFullView);
  bind("SendButton", &WorldChatWindow::OnSendClick);
  bind("MuteButton", &WorldChatWindow::OnMuteClick);
  bind("CancelMuteButton", &WorldChatWindow::OnCancelMuteClick);
  bind("EmojiButton", &WorldChatWindow::OnEmojiClick);
  if (auto* nb = Part<engine::Button>("NewMessageButton"))
    AddButtonClickListener(nb, [this] {
      // The tab is read at click time, so one button serves both lists. It jumps to the last
      // entry, index 99 for 100 records, and an empty list is left alone because its last index
      // would be -1.
      const bool chat = tab_ == WorldChatEnum::WorldChat;
      auto* list = Part<engine::LoopListView2>(chat ? "ChatMsgScrollLoopListView2" : "InvitationScrollLoopListView2");
      const size_t n = chat ? (chatData_ ? chatData_->ChatMsgList.size() : 0) : (chatData_ ? chatData_->InvitationMsgList.size() : 0);
      if (list && n > 0) list->MovePanelToItemIndex(static_cast<int32_t>(n) - 1);
    });
  if (auto* input = Part<Trelm_EmojiInputFiledPro>("ContentTrelm_EmojiInputFiledPro")) {
    if (engine::InputField* f = input->mInputField.Get()) {
      f->onValueChanged.AddListener([this](const std::string& v) { OnInputChanged(v); });
      f->onEndEdit.AddListener([this](const std::string& v) { OnInputEnd(v); });
    }
  }
  // Looked up once and kept in the window. Both can be null, which is why the handlers test them
  // before use.
  logic_ = World::GetExitsLogicCtrl<WorldChatLogicCtrl>();
  chatData_ = World::GetExitsDataCtrl<WorldChatDataMgr>();
  if (logic_) logic_->GetWorldChatMuteState();
  if (engine::GameObject* root = Part<engine::Transform>("ChatMsgRootObj") ? Part<engine::Transform>("ChatMsgRootObj")->gameObject() : nullptr) {
    rootGroup_ = root->GetComponent<engine::CanvasGroup>();
    // The window starts with just the strip visible; OpenFullView switches this root on.
    root->SetActive(false);
  }
  if (auto* tabs = Part<TabMenu>("TabsRootTabMenu")) {
    // The World tab carries the chat lines' red dot, the Invitation tab the invitations'.
    tabs->InitTabItem(
        2,
        [](TabItemBase* tab) {
          if (engine::Transform* t = tab->transform()->Find("RedDot"))
            if (auto* dot = t->gameObject()->GetComponent<RedDotItem>())
              dot->redDotTypes = {tab->ItemIndex == 0 ? RedDotType::WorldChatMsg : RedDotType::WorldChatInvitation};
        },
        [this](TabItemBase* tab) { SelectTab(tab->ItemIndex); }, false);
  }
  SetAbbreviatedChatPosition(kStripPosition);
  OnAbridgeMsgRefresh({});
}

// The event listeners live from OnShow to OnHide, so a hidden window does not react to messages.
// What arrived in the meantime is caught up by the refreshes at the end. A listener added here
// needs its counterpart in OnHide.
void WorldChatWindow::OnShow() {
  WindowBase::OnShow();
  UIEventControl::AddListener(UIEventEnum::WorldChatTaboo, this, &WorldChatWindow::OnTaboo);
  UIEventControl::AddListener(UIEventEnum::WorldChatRedDotUpdate, this, &WorldChatWindow::OnRedDotUpdate);
  UIEventControl::AddListener(UIEventEnum::WorldChatAbridgeMsgRefresh, this, &WorldChatWindow::OnAbridgeMsgRefresh);
  UIEventControl::AddListener(UIEventEnum::RefreshWorldChatMsg, this, &WorldChatWindow::RefreshChatList);
  UIEventControl::AddListener(UIEventEnum::RefreshWorldChatInvitationMsgList, this, &WorldChatWindow::RefreshInvitationList);
  LocalizationManager::Instance().AddLanguageListener(engine::Delegate<void()>(this, &WorldChatWindow::OnLanguageChange));
  Debuger::Log("WorldChat LatestNewsType:{0}", chatData_ ? C::ChatType_Name(chatData_->LatestNewsType) : std::string());
  SelectByNews();
  RefreshMuteButtons();
  OnAbridgeMsgRefresh({});
}

void WorldChatWindow::OnHide() {
  WindowBase::OnHide();
  UIEventControl::RemoveListener(UIEventEnum::WorldChatTaboo, this, &WorldChatWindow::OnTaboo);
  UIEventControl::RemoveListener(UIEventEnum::WorldChatRedDotUpdate, this, &WorldChatWindow::OnRedDotUpdate);
  UIEventControl::RemoveListener(UIEventEnum::WorldChatAbridgeMsgRefresh, this, &WorldChatWindow::OnAbridgeMsgRefresh);
  UIEventControl::RemoveListener(UIEventEnum::RefreshWorldChatMsg, this, &WorldChatWindow::RefreshChatList);
  UIEventControl::RemoveListener(UIEventEnum::RefreshWorldChatInvitationMsgList, this, &WorldChatWindow::RefreshInvitationList);
  LocalizationManager::DropLanguageListener(engine::Delegate<void()>(this, &WorldChatWindow::OnLanguageChange));
  // Makes the next refresh go to the newest line, wherever the player had scrolled to before.
  chatBottom_ = true;
  Debuger::Log("WorldChatWindow On Hide!");
}

void WorldChatWindow::OnDestroy() {
  // Repeats the removal from OnHide for a window that is destroyed without being hidden first, as
  // the delegate would otherwise point to a dead object.
  LocalizationManager::DropLanguageListener(engine::Delegate<void()>(this, &WorldChatWindow::OnLanguageChange));
  WindowBase::OnDestroy();
  // Tells the chat items to unsubscribe themselves, see OnWorldChatWindowDestroy.
  UIEventControl::Dispatch(UIEventEnum::WorldChatMsgEventRemove);
}

void WorldChatWindow::SelectByNews() {
  if (chatData_ && chatData_->IsHaveNewMsg) {
    // Cleared before SelectTab, whose refresh reads the flag for the new-message button. Unread
    // invitations open tab 1 and other news tab 0; without news the last used tab returns.
    chatData_->IsHaveNewMsg = false;
    SelectTab(chatData_->LatestNewsType == C::FriendRoom ? 1 : 0);
  } else {
    SelectTab(lastTab_);
  }
}

// Sets the strip as asked but switches the full view off in both cases, at once and without the
// slide.
void WorldChatWindow::ShowAbbreviatedChat(bool show) {
  if (auto* strip = Part<engine::Transform>("AbbreviatedChatRootRectTrans")) Activate(strip->gameObject(), show);
  if (auto* root = Part<engine::Transform>("ChatMsgRootObj")) Activate(root->gameObject(), false);
}

void WorldChatWindow::SetAbbreviatedChatPosition(engine::Vector2 p) {
  if (auto* strip = Part<engine::Transform>("AbbreviatedChatRootRectTrans"))
    if (auto* r = strip->gameObject()->rectTransform()) r->SetAnchoredPosition(p);
}

void WorldChatWindow::OpenFullView() {
  auto* root = Part<engine::Transform>("ChatMsgRootObj");
  if (!root) return;
  // Activation has to come first: the list refresh started by SelectByNews gives up when its tab
  // root is not active in the hierarchy.
  root->gameObject()->SetActive(true);
  SelectByNews();
  engine::RectTransform* r = root->gameObject()->rectTransform();
  // The panel is put at its hidden position and made transparent before the tweens start, so each
  // opening begins from the same state.
  r->SetAnchoredPosition({kHiddenX, 0});
  engine::TweenAnchorPosX(r, 0, kSlide);
  if (engine::CanvasGroup* g = rootGroup_.Get()) {
    g->alpha = 0;
    engine::TweenFade(g, 1.0f, kSlide);
  }
  Report(WorldManager::IsHallWorld() ? 10220 : 10225);
}

void WorldChatWindow::CloseFullView() {
  auto* root = Part<engine::Transform>("ChatMsgRootObj");
  if (!root) return;
  engine::TweenAnchorPosX(root->gameObject()->rectTransform(), kHiddenX, kSlide);
  if (engine::CanvasGroup* g = rootGroup_.Get()) {
    // The root stays active until the fade ends, or the animation would not be seen. The weak
    // reference covers a window destroyed during the fade. Without a canvas group there is no fade
    // to wait for and the root goes off immediately.
    engine::TweenFade(g, 0.0f, kSlide).OnComplete([w = engine::Weak<engine::GameObject>(root->gameObject())] {
      if (engine::GameObject* go = w.Get()) go->SetActive(false);
    });
  } else {
    root->gameObject()->SetActive(false);
  }
}

// Switches the visible root, the tab menu, the list and the red dot together. Value 1 means
// invitations; the refresh part treats any other value as chat.
void WorldChatWindow::SelectTab(int32_t t) {
  // The tab menu's switch reports the click back here.
  if (selecting_) return;
  // Has to be set before SwitchTab, which calls back into this method; the nested call then
  // returns at once instead of recursing.
  selecting_ = true;
  if (auto* w = Part<engine::Transform>("WorldChatRootObj")) Activate(w->gameObject(), t == 0);
  if (auto* i = Part<engine::Transform>("InvitationRootObj")) Activate(i->gameObject(), t == 1);
  // Both flags are raised before the refresh, because the refresh reads them to decide whether to
  // jump to the newest entry. A tab therefore always opens at its end.
  chatBottom_ = invitationBottom_ = true;
  tab_ = static_cast<WorldChatEnum>(t);
  if (auto* tabs = Part<TabMenu>("TabsRootTabMenu")) tabs->SwitchTab(t);
  if (t == 1) {
    RefreshInvitationList({});
    // Opening a tab counts as having seen it, so its own red dot is switched off.
    RedDotManager::Instance().RefreshRedDot(RedDotType::WorldChatInvitation, RedDotArgs{false});
    Report(10223);
  } else {
    RefreshChatList({});
    RedDotManager::Instance().RefreshRedDot(RedDotType::WorldChatMsg, RedDotArgs{false});
    Report(10222);
  }
  lastTab_ = t;
  selecting_ = false;
}

// The button needs two things: the open list is scrolled away from its end, and the latest news
// belongs to that list. On the chat tab, scrolled up, a new text shows it, while a new friend-room
// invitation does not.
void WorldChatWindow::UpdateNewMessageButton() {
  auto* nb = Part<engine::Button>("NewMessageButton");
  if (!nb || !chatData_) return;
  const bool chat = tab_ == WorldChatEnum::WorldChat;
  const bool news = chatData_->IsHaveNewMsg &&
                    (chat ? chatData_->LatestNewsType != C::FriendRoom : chatData_->LatestNewsType == C::FriendRoom);
  Activate(nb->gameObject(), !(chat ? chatBottom_ : invitationBottom_) && news);
}

// An event that carries a value forces a jump to the newest line, while an empty one respects the
// scroll position. That is how a reader of older lines stays where they are when others write.
void WorldChatWindow::RefreshChatList(const std::any& a) {
  Debuger::Log("WorldChat mIsitattheBottom:{0}", chatBottom_);
  auto* root = Part<engine::Transform>("WorldChatRootObj");
  // A list on a hidden tab is not touched. SelectTab refreshes it when the tab is opened, so no
  // update is lost.
  if (!root || !root->gameObject()->activeInHierarchy() || !chatData_) return;
  // Sent before the list is refilled: the shown items give up texts and emojis first, and the
  // refresh below then fills them from the current records.
  UIEventControl::Dispatch(UIEventEnum::WorldChatMsgRelease);
  auto* list = Part<engine::LoopListView2>("ChatMsgScrollLoopListView2");
  if (!list) return;
  const int32_t n = static_cast<int32_t>(chatData_->ChatMsgList.size());
  if (list->ListViewInited()) {
    // The count is updated before the jump, as the new last index does not exist for the list
    // until then.
    list->SetListItemCount(n, false);
    if (a.has_value() || chatBottom_) {
      if (n > 0) list->MovePanelToItemIndex(n - 1);
      // With the newest line in view there is no unread news left. A reader who has scrolled up
      // skips this block, and the flag stays set for the new-message button.
      chatData_->IsHaveNewMsg = false;
      chatBottom_ = true;
    }
    list->RefreshAllShownItem();
  } else {
    list->InitListView(n, [this](engine::LoopListView2* l, int32_t i) -> engine::LoopListViewItem2* {
      // The callback runs later, whenever a row scrolls into view, and the records may have
      // changed by then, so the index is checked against the list's present size.
      if (!chatData_ || i < 0 || i >= static_cast<int32_t>(chatData_->ChatMsgList.size())) return nullptr;
      const WorldChatMsgPtr& rec = chatData_->ChatMsgList[static_cast<size_t>(i)];
      // A record without a player card is drawn as somebody else's line.
      const bool own = rec->playerInfo && rec->playerInfo->idx() == SelfId();
      engine::LoopListViewItem2* item = l->NewListViewItem(own ? "SelfPrefab" : "OntherPrefab");
      auto* view = item ? item->gameObject()->GetComponent<WorldChatMsgItem>() : nullptr;
      if (!view) return item;
      view->Init();
      // The item shares ownership of the record, so the retry button can still use it after the
      // record has left the chat list.
      view->msgData = rec;
      view->SetItemData(*rec);
      return item;
    });
    if (n > 0) list->MovePanelToItemIndex(n - 1);
    if (engine::ScrollRect* s = list->scrollRect())
      s->onValueChanged.AddListener([this](engine::Vector2 p) {
        // Added in the first-time branch, so the listener exists once per list. A vertical
        // position up to 0.05 counts as the end: 0.03 hides the new-message button, 0.2 means the
        // player is reading older lines.
        chatBottom_ = p.y <= 0.05f;
        if (chatBottom_)
          if (auto* nb = Part<engine::Button>("NewMessageButton")) Activate(nb->gameObject(), false);
      });
  }
  UpdateNewMessageButton();
}

// Works like RefreshChatList, but takes no account of the event's value: invitationBottom_ alone
// decides about the jump. It leaves IsHaveNewMsg as it is.
void WorldChatWindow::RefreshInvitationList(const std::any&) {
  auto* root = Part<engine::Transform>("InvitationRootObj");
  if (!root || !root->gameObject()->activeInHierarchy() || !chatData_) return;
  Debuger::ColorLog(LogColor::Cyan, "mInvitationMsgList.Count:{0}", chatData_->InvitationMsgList.size());
  UIEventControl::Dispatch(UIEventEnum::WorldChatMsgRelease);
  auto* list = Part<engine::LoopListView2>("InvitationScrollLoopListView2");
  if (!list) return;
  const int32_t n = static_cast<int32_t>(chatData_->InvitationMsgList.size());
  if (list->ListViewInited()) {
    list->SetListItemCount(n, false);
    if (invitationBottom_ && n > 0) list->MovePanelToItemIndex(n - 1);
    list->RefreshAllShownItem();
  } else {
    list->InitListView(n, [this](engine::LoopListView2* l, int32_t i) -> engine::LoopListViewItem2* {
      if (!chatData_ || i < 0 || i >= static_cast<int32_t>(chatData_->InvitationMsgList.size())) return nullptr;
      const WorldChatInvitationPtr& rec = chatData_->InvitationMsgList[static_cast<size_t>(i)];
      if (!rec) {
        Debuger::Error("item data Is Null, item init fialed!");
        return nullptr;
      }
      engine::LoopListViewItem2* item = l->NewListViewItem(rec->id == SelfId() ? "SelfPrefab" : "OntherPrefab");
      auto* view = item ? item->gameObject()->GetComponent<WorldChatInvitationMsgItem>() : nullptr;
      if (!view) return item;
      view->Init();
      // Kept for OnJoinButtonClick, which needs the room number and room id of the invitation this
      // row currently shows.
      view->inv = rec;
      view->SetItemData(*rec);
      return item;
    });
    if (n > 0) list->MovePanelToItemIndex(n - 1);
    // This listener just records the position; the button is brought up to date by the next
    // refresh.
    if (engine::ScrollRect* s = list->scrollRect())
      s->onValueChanged.AddListener([this](engine::Vector2 p) { invitationBottom_ = p.y <= 0.05f; });
  }
  UpdateNewMessageButton();
}

std::string WorldChatWindow::Line(const WorldChatMsgData& m) const {
  std::string name = m.playerInfo ? m.playerInfo->nickname() : std::string();
  // The strip gives each message one line, so line breaks in a name would push the second message
  // out of place.
  name.erase(std::remove(name.begin(), name.end(), '\n'), name.end());
  name = VantHelper::OptimizeName(name, 6);
  // The content of an emoji message is a goods id, which says nothing to a reader, so a fixed word
  // stands for it, as in "Ann : [Emoji]".
  if (m.msgType == C::Emoji) return core::Format("{0} : [{1}]", name, "Emoji");
  return name + " : " + VantHelper::OptimizeTxt(m.content, 8);
}

void WorldChatWindow::OnAbridgeMsgRefresh(const std::any&) {
  auto* text = Part<engine::Text>("AbridgeMsgTextText");
  if (!text) return;
  text->SetText("");
  Debuger::ColorLog(LogColor::Cyan, "OnAbridgeMsgRefresh >>>>  ");
  // Writes the "no messages" text if the chat is empty. It has to run before the lines are set
  // below, which replace that text as soon as there is a record.
  RefreshTexts();
  if (!chatData_) return;
  const auto& list = chatData_->ChatMsgList;
  // Shows at most the two newest records, the older one on top: with five records these are
  // indexes 3 and 4. An empty list matches neither case and keeps the text from RefreshTexts.
  if (list.size() == 1) text->SetText(Line(*list[0]));
  else if (list.size() >= 2) text->SetText(Line(*list[list.size() - 2]) + "\n" + Line(*list.back()));
}

std::string WorldChatWindow::StripText() const {
  auto* text = Part<engine::Text>("AbridgeMsgTextText");
  return text ? text->text() : std::string();
}

// The strip, the tab labels and the placeholder are the client's own texts: a new language
// redraws them at once (the lines themselves are what players wrote).
void WorldChatWindow::OnLanguageChange() { OnAbridgeMsgRefresh({}); }

void WorldChatWindow::RefreshTexts() {
  // Missing chat data is treated like an empty chat. When there are lines, the strip is left to
  // OnAbridgeMsgRefresh.
  if (!chatData_ || chatData_->ChatMsgList.empty())
    if (auto* text = Part<engine::Text>("AbridgeMsgTextText")) text->SetText(L("NoWorldMsg"));
  static const char* kKeys[] = {"World", "Invitation"};
  if (auto* tabs = Part<TabMenu>("TabsRootTabMenu"))
    for (size_t i = 0; i < tabs->tabItems.size() && i < 2; ++i)
      if (TabItemBase* tab = tabs->tabItems[i].Get()) {
        // The tab may not have woken yet (its window is still inactive): its labels are found
        // by the template's paths.
        const std::string text = L(kKeys[i]);
        for (const char* path : {"On/Label", "Off/Label"})
          if (engine::Transform* label = tab->transform()->Find(path))
            if (auto* t = label->gameObject()->GetComponent<engine::Text>()) t->SetText(text);
      }
  RefreshPlaceholder();
}

void WorldChatWindow::RefreshPlaceholder() {
  auto* input = Part<Trelm_EmojiInputFiledPro>("ContentTrelm_EmojiInputFiledPro");
  auto* holder = Part<engine::Text>("WorldChatMsgPlaceholderText");
  if (!holder) return;
  // A draft covers the placeholder, so it is not rewritten while the player has typed something.
  if (input && !input->mtext().empty()) return;
  holder->SetText(L(logic_ && logic_->isMaskMessages ? "AlreadyShieldWorldChat" : "EnterYouMessage"));
}

// Shows exactly the button that changes the present state, and updates the placeholder, whose text
// depends on the same flag. Without a logic controller the chat counts as not muted.
void WorldChatWindow::RefreshMuteButtons() {
  const bool muted = logic_ && logic_->isMaskMessages;
  if (auto* b = Part<engine::Button>("MuteButton")) Activate(b->gameObject(), !muted);
  if (auto* b = Part<engine::Button>("CancelMuteButton")) Activate(b->gameObject(), muted);
  RefreshPlaceholder();
}

void WorldChatWindow::OnInputChanged(const std::string& text) {
  if (auto* o = Part<engine::Transform>("NoSendObj")) Activate(o->gameObject(), text.empty());
  if (auto* b = Part<engine::Button>("SendButton")) Activate(b->gameObject(), !text.empty());
}

void WorldChatWindow::OnInputEnd(const std::string&) {
  // The level is checked when editing ends, not on each key. A player below the limit loses the
  // draft and sees a toast naming the required level.
  if (!chatData_ || chatData_->IsAllowSendMsg()) return;
  auto* input = Part<Trelm_EmojiInputFiledPro>("ContentTrelm_EmojiInputFiledPro");
  if (input) input->ClearText();
  auto row = ConfigConter::GetToastData("LevelNotEnough");
  // If the toast table lacks the row, the key itself is shown as a normal toast, so the player
  // still gets some message.
  ToastManager::ShowToast(core::Format(row ? row->value : std::string("LevelNotEnough"), chatData_->ChatLevelLimit),
                          row ? row->toastEnum : ToastEnum::NormalToast, false);
}

void WorldChatWindow::OnSendClick() {
  auto* input = Part<Trelm_EmojiInputFiledPro>("ContentTrelm_EmojiInputFiledPro");
  if (!logic_ || !input) return;
  const std::string text = input->mtext();
  // The result 1 keeps the text in the field for another try; every other result clears it. The -1
  // says that this is a new message and not a repeat.
  if (logic_->SendWorldChatMsg(C::Txt, text, -1) != 1) input->ClearText();
}

void WorldChatWindow::OnMuteClick() {
  if (!logic_) return;
  // The state is changed first because RefreshMuteButtons reads it back from the logic controller.
  logic_->ModifyWorldChatMuteState(true);
  RefreshMuteButtons();
  ToastManager::ShowToast(ToastDefine::MuteWorldChatSuccess, true);
}

void WorldChatWindow::OnCancelMuteClick() {
  if (!logic_) return;
  logic_->ModifyWorldChatMuteState(false);
  RefreshMuteButtons();
}

void WorldChatWindow::OnEmojiClick() {
  if (!chatData_) return;
  // The level is tested before the picker opens, so a player below the limit never gets to choose
  // an emoji that could not be sent.
  if (!chatData_->IsAllowSendMsg()) {
    auto row = ConfigConter::GetToastData("LevelNotEnough");
    ToastManager::ShowToast(core::Format(row ? row->value : std::string("LevelNotEnough"), chatData_->ChatLevelLimit),
                            row ? row->toastEnum : ToastEnum::NormalToast, false);
    return;
  }
  auto* w = UIManager::Instance().PopUpWindow<WorldChatEmojiSelectWindow>();
  if (!w) return;
  // The picker is a window of its own and can outlive this one. The life token is therefore tested
  // before any member is used. A fresh handler is set at each opening and replaces the previous
  // one.
  w->onSelect = [this, life = LifeToken()](int32_t g) {
    if (life.expired()) return;
    Debuger::Log("SendEmoji  Emoji id:{0}", g);
    UIManager::Instance().HideWindow("WorldChatEmojiSelectWindow");
    if (logic_) logic_->SendWorldChatMsg(C::Emoji, std::to_string(g), -1);
  };
}

// Lights a dot just for the tab that is not open. With the chat tab open, a new invitation lights
// the invitation dot and clears the chat dot. News for the open tab changes nothing, since the
// player is already looking at it.
void WorldChatWindow::OnRedDotUpdate(const std::any&) {
  if (!chatData_) return;
  RedDotManager& dots = RedDotManager::Instance();
  const bool invitation = chatData_->LatestNewsType == C::FriendRoom;
  if (tab_ == WorldChatEnum::WorldChat && invitation) {
    dots.RefreshRedDot(RedDotType::WorldChatInvitation, RedDotArgs{true});
    dots.RefreshRedDot(RedDotType::WorldChatMsg, RedDotArgs{false});
  } else if (tab_ == WorldChatEnum::WorldInviation && !invitation) {
    dots.RefreshRedDot(RedDotType::WorldChatMsg, RedDotArgs{true});
    dots.RefreshRedDot(RedDotType::WorldChatInvitation, RedDotArgs{false});
  }
}

// ---- the emoji selection ----

void WorldChatEmojiCfgItem::Init(WorldChatEmojiSelectWindow* window) {
  // Stored on every call, unlike the rest, which must happen once: a second pass would add another
  // click listener and send an emoji twice per tap.
  window_ = window;
  if (inited) return;
  inited = true;
  none = ChildObject(this, "None");
  if (engine::GameObject* r = ChildObject(this, "Root")) root = r->transform();
  if (auto* b = Child<engine::Button>(this, "Button")) b->onClick.AddListener([this] { OnEmojiButtonClick(); });
}

void WorldChatEmojiCfgItem::Release() {
  if (SkinComponentBase* i = icon.Get()) i->Release();
  icon = nullptr;
}

// Fills a cell that may have shown another emoji before. The old icon goes back first, and entry
// is set before the load, because the callback compares the arriving icon with it.
void WorldChatEmojiCfgItem::SetData(const Trelm::Chat::UseingEmojiData& e, WorldChatEmojiSelectWindow* window) {
  Release();
  Activate(none.Get(), false);
  window_ = window;
  entry = e;
  // An empty slot shows its mark and loads nothing.
  if (Empty()) {
    Activate(none.Get(), true);
    return;
  }
  engine::Weak<WorldChatEmojiCfgItem> self = this;
  const int32_t id = e.GoodsId;
  engine::GameObject* go = AssetsManager::Instance().LoadSkinIcon(
      id, root.Get() ? root.Get() : transform(), SkinComponentBase::Callback([self, id](SkinComponentBase* skin) {
        WorldChatEmojiCfgItem* me = self.Get();
        if (!skin) return;
        // An icon that arrives late goes back if the cell is gone, has become empty or now shows
        // another id.
        if (!me || me->Empty() || me->entry.GoodsId != id) return skin->Release();
        if (SkinComponentBase* old = me->icon.Get(); old && old != skin) old->Release();
        me->icon = skin;
        Activate(me->none.Get(), false);
      }),
      300, 300);
  // Takes an icon that was returned directly, unless the callback has stored one already.
  if (auto* skin = go ? go->GetComponent<SkinComponentBase>() : nullptr; skin && !icon) icon = skin;
}

void WorldChatEmojiCfgItem::OnEmojiButtonClick() {
  // An empty slot has no goods id to send, so a tap on it does nothing.
  if (Empty() || !window_) return;
  if (window_->onSelect) window_->onSelect(entry.GoodsId);
}

void WorldChatEmojiSelectWindow::OnAwake() {
  WindowBase::OnAwake();
  if (engine::Button* b = FindButton("CloseButton")) AddButtonClickListener(b, [this] { Hide(); });
}

void WorldChatEmojiSelectWindow::OnShow() {
  WindowBase::OnShow();
  // The quick emojis in use are the skin data's; before its list arrives, a bar of empty slots.
  const SkinDataMgr* skins = World::GetExitsDataCtrl<SkinDataMgr>();
  // Read again at each opening, so a changed selection of emojis shows up the next time the picker
  // is opened.
  list = skins ? skins->CurUseEmojiSkinList() : std::vector<Trelm::Chat::UseingEmojiData>{};
  if (list.empty()) list.resize(SkinDataMgr::kEmojiSlots);
  engine::GameObject* go = WindowObject.Get();
  auto* d = go ? go->GetComponent<WorldChatEmojiSelectWindowDataComponent>() : nullptr;
  auto* grid = d ? d->Bound<engine::LoopGridView>("EmojisLoopGridView") : nullptr;
  if (!grid) return;
  const int32_t n = static_cast<int32_t>(list.size());
  // The grid is built on the first opening. Later ones adjust the count and refill the cells,
  // which also reloads the icons OnHide released.
  if (grid->GridViewInited()) {
    grid->SetListItemCount(n, true);
    grid->RefreshAllShownItem();
    return;
  }
  grid->InitGridView(n, [this](engine::LoopGridView* g, int32_t i, int32_t, int32_t) -> engine::LoopGridViewItem* {
    if (i < 0 || i >= static_cast<int32_t>(list.size())) return nullptr;
    engine::LoopGridViewItem* item = g->NewListViewItem("Item");
    auto* cfg = item ? item->gameObject()->GetComponent<WorldChatEmojiCfgItem>() : nullptr;
    if (!cfg) return item;
    // Has to come before Init, which sets inited. In this order a cell enters items once, however
    // often the grid recycles it.
    if (!cfg->inited) items.emplace_back(cfg);
    cfg->Init(this);
    cfg->SetData(list[static_cast<size_t>(i)], this);
    return item;
  });
}

// Gives the icons back while the picker is closed; the cells themselves stay. They are held
// weakly, so a destroyed cell is skipped.
void WorldChatEmojiSelectWindow::OnHide() {
  WindowBase::OnHide();
  for (auto& w : items)
    if (WorldChatEmojiCfgItem* i = w.Get()) i->Release();
}

void WorldChatWindow::OnTaboo(const std::any& a) {
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, and the notice then opens with an empty text.
  const std::string* text = std::any_cast<std::string>(&a);
  if (auto* w = UIManager::Instance().PopUpWindow<TabooWorldChatWindow>()) w->SetContent(text ? *text : std::string());
}

// ---- the ban notice ----

void TabooWorldChatWindow::OnAwake() {
  WindowBase::OnAwake();
  for (const char* name : {"CloseButton", "SureButton"})
    if (engine::Button* b = FindButton(name)) AddButtonClickListener(b, [this] { Hide(); });
}

// Called after the window has been popped up, as the text part is reached through the window
// object. If that or the binding is missing, the text is dropped.
void TabooWorldChatWindow::SetContent(const std::string& text) {
  engine::GameObject* go = WindowObject.Get();
  auto* d = go ? go->GetComponent<TabooWorldChatWindowDataComponent>() : nullptr;
  if (auto* t = d ? d->Bound<engine::Text>("ContentText") : nullptr) t->SetText(text);
}

std::string TabooWorldChatWindow::Content() const {
  engine::GameObject* go = WindowObject.Get();
  auto* d = go ? go->GetComponent<TabooWorldChatWindowDataComponent>() : nullptr;
  auto* t = d ? d->Bound<engine::Text>("ContentText") : nullptr;
  return t ? t->text() : std::string();
}

// ---- registrations ----

void RegisterWorldChatWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  // InstallWorldChat makes this call too, so it has to tolerate being repeated. Here it lets the
  // windows be registered on their own.
  Trelm_EmojiFramework::RegisterEmojiTemplateReaders();
  Trelm::Chat::RegisterQuickChatTemplateReaders();  // the items' chat-bubble skin
  WindowRegistry::Register<WorldChatWindow>();
  WindowRegistry::Register<TabooWorldChatWindow>();
  WindowRegistry::Register<WorldChatEmojiSelectWindow>();
  RegisterBindingReader<WorldChatEmojiSelectWindowDataComponent>("WorldChatEmojiSelectWindowDataComponent");
  RegisterBindingReader<WorldChatWindowDataComponent>("WorldChatWindowDataComponent");
  RegisterBindingReader<TabooWorldChatWindowDataComponent>("TabooWorldChatWindowDataComponent");
  // Registers a component that takes no settings from the template. A type name already known
  // keeps its first registration, so a repeated call changes nothing here.
  auto plain = [](const char* type, engine::ComponentSetup (*make)()) {
    if (!engine::ComponentRegistry::IsRegistered(type))
      engine::ComponentRegistry::Register(type, [make](const engine::ComponentSettings&) { return make(); });
  };
  plain("WorldChatMsgItem", [] { return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<WorldChatMsgItem>(); }); });
  plain("WorldChatInvitationMsgItem",
        [] { return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<WorldChatInvitationMsgItem>(); }); });
  plain("WorldChatEmojiCfgItem",
        [] { return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<WorldChatEmojiCfgItem>(); }); });
  plain("Trelm_EmojiInputFiledPro",
        [] { return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<Trelm_EmojiInputFiledPro>(); }); });
}

}  // namespace Game::Hall
