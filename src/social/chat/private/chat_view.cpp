/*
 * Draws the open private chat: the message list, the input row and the cards for invitations and
 * shares. ChatMsgComp::Refress copies the selected chat's messages out of ChatDataMgr, the list
 * view asks Item for its rows, and ChatMsgItem::SetData picks the part to show and sizes the
 * bubble around it. Clicks change the shared ChatDataMgr or go to ChatMsgMgr, and those that
 * change messages raise ChatRefresh instead of redrawing the list themselves. Init must run before
 * SetData because it finds the children, and rows are reused, so filling one also has to undo its
 * previous message.
 */
#include "social/chat/private/chat_view.h"

#include <algorithm>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/files/picture_manager.h"
#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/pri_q_chat_window.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "shop/profile/game_player_info_window.h"
#include "social/chat/private/chat_data_mgr.h"
#include "social/chat/private/chat_msg_mgr.h"
#include "social/chat/private/chat_static_data.h"
#include "social/chat/chat_tools.h"
#include "social/chat/private/chat_view_parts.h"
#include "social/chat/store/chat_records.h"
#include "social/friendroom/friend_room_config.h"
#include "social/social_context.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using Trelm_EmojiFramework::Trelm_EmojiInputFiledPro;
using Trelm_EmojiFramework::Trelm_EmojiTextPro;
using namespace chatview;

namespace {

constexpr int32_t kLudo = 10019;
constexpr int32_t kDomino = 10021;

// Both the failure mark and the resend click depend on this, so a received message can have
// neither.
bool ShowsBad(const PriChatMsg& m) { return m.IsMineSend() && !m.sendSuss(); }

}  // namespace

bool ChatPictureAddressAllowed(const std::string& url) {
  // The scheme alone is 8 characters long, so the size test refuses an address with nothing behind
  // it. The comparison is case-sensitive. An empty address is refused without a log line.
  if (url.rfind("https://", 0) == 0 && url.size() > 8) return true;
  if (!url.empty()) Debuger::Warn("Chat picture refused (only https is loaded): {0}", engine::LogText(url, 120));
  return false;
}

// ---- the invitation card ----

void MsgPrivateRoom::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  desc = Child<engine::Text>(this, "Cont/Desc");
  roomId = Child<engine::Text>(this, "Cont/RMId/Tex");
  numTitle = Child<engine::Text>(this, "Cont/Num");
  numText = Child<engine::Text>(this, "Cont/Num/Tex");
  payTitle = Child<engine::Text>(this, "Cont/Pay");
  payText = Child<engine::Text>(this, "Cont/Pay/Tex");
  pay = ChildObject(this, "Cont/Pay");
  minCoin = ChildObject(this, "Cont/MinCoin");
  minCoinText = Child<engine::Text>(this, "Cont/MinCoin/Tex");
  accept = ChildObject(this, "Accept");
  refuse = ChildObject(this, "Refuse");
  expire = ChildObject(this, "Expire");
  ludo = ChildObject(this, "Ludo");
  domino = ChildObject(this, "Domino");
  accBtn = Child<engine::Button>(this, "AccBtn");
  refBtn = Child<engine::Button>(this, "RefBtn");
  if (engine::Button* b = accBtn.Get()) b->onClick.AddListener([this] { OnAccept(); });
  if (engine::Button* b = refBtn.Get()) b->onClick.AddListener([this] { OnRefuse(); });
}

void MsgPrivateRoom::SetData(const std::shared_ptr<ChatBattle>& b, bool own) {
  battle = b;
  // Marks and buttons go off first, so that the two early returns below leave nothing over from
  // the invitation this card showed before.
  for (auto* mark : {accept.Get(), refuse.Get(), expire.Get()}) Activate(mark, false);
  for (auto& btn : {accBtn, refBtn})
    if (engine::Button* x = btn.Get()) Activate(x->gameObject(), false);
  if (!b) {
    Debuger::Warn("MsgPrivateRoom: the invitation of this message is missing; the card shows empty");
    for (auto& t : {desc, roomId, numTitle, numText, payTitle, payText, minCoinText}) SetLabel(t.Get(), "");
    Activate(ludo.Get(), false);
    Activate(domino.Get(), false);
    return;
  }
  SetLabel(desc.Get(), b->GetDesc());
  SetLabel(roomId.Get(), b->M_RmKey);
  SetLabel(numTitle.Get(), b->GetNumTitle());
  SetLabel(numText.Get(), b->GetNumCont());
  SetLabel(payTitle.Get(), b->GetPayTitle());
  const std::string payCont = b->GetPayCont();
  SetLabel(payText.Get(), payCont);
  Activate(pay.Get(), !payCont.empty());
  SetLabel(minCoinText.Get(), VantHelper::OptimizeMoney(b->M_minCoin));
  // The minimum-coin line is hidden for kLudo alone; its text is set either way.
  Activate(minCoin.Get(), b->M_GType != kLudo);
  Activate(ludo.Get(), b->M_GType == kLudo);
  Activate(domino.Get(), b->M_GType == kDomino);
  // The player's own invitation ends here: the answer buttons and the state marks belong to
  // received ones.
  if (own) return;
  // 0 is still open and shows the buttons, 1 is accepted, 2 refused and 3 expired. Another value
  // shows neither buttons nor a mark.
  const int32_t state = b->M_BtnType;
  for (auto& btn : {accBtn, refBtn})
    if (engine::Button* x = btn.Get()) {
      Activate(x->gameObject(), state == 0);
      // OnAccept disables both buttons, and this card may be the one it was clicked on, so they
      // are enabled again with each fill.
      x->SetInteractable(true);
    }
  Activate(expire.Get(), state == 3);
  Activate(accept.Get(), state == 1);
  Activate(refuse.Get(), state == 2);
}

void MsgPrivateRoom::OnAccept() {
  if (!mgr_ || !battle) return;
  // Both buttons go dead before the request leaves, so a second click cannot ask to join again.
  // The invitation's state is not changed here; AcceptUserId only notes the chat the acceptance
  // came from.
  for (auto& btn : {accBtn, refBtn})
    if (engine::Button* x = btn.Get()) x->SetInteractable(false);
  mgr_->AcceptUserId = mgr_->selUserId;
  if (auto* config = World::GetExitsMsg<FriendRoomConfigMsgMgr>()) config->JoinFriendRoomRequest(battle->M_RmKey, battle->M_RmID);
  const HallMsgMgr::ExtraPairs extra{{"enterType", "2"}};
  Report(10173, &extra);
}

void MsgPrivateRoom::OnRefuse() {
  if (!mgr_) return;
  // The invitation to refuse is looked up in chatBattles under the selected chat. Without an entry
  // there is nothing to save and no refresh is raised.
  auto it = mgr_->chatBattles.find(mgr_->selUserId);
  if (it == mgr_->chatBattles.end() || !it->second) {
    Debuger::Warn("MsgPrivateRoom: no open invitation of this chat to refuse");
    return;
  }
  // This copy keeps the invitation alive once erase has dropped the map's own pointer.
  std::shared_ptr<ChatBattle> open = it->second;
  mgr_->chatBattles.erase(it);
  // Saving may throw. The entry is already gone and the state already 2 in memory by then, so the
  // failure is logged and the refresh below still runs.
  try {
    open->M_BtnType = 2;
    open->Update();
  } catch (const std::exception& e) {
    Debuger::Error("MsgPrivateRoom: saving the refusal failed: {0}", std::string(e.what()));
  }
  EventManager::Instance().ChatRefresh.Invoke(true);
}

// ---- the share card ----

void MsgShare::Init() {
  if (inited_) return;
  inited_ = true;
  img = Child<engine::RawImage>(this, "Img");
  descText = Child<engine::Text>(this, "Desc");
  if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void MsgShare::SetData(const std::shared_ptr<PriChatMsg>& m) {
  msg = m;
  const ChatShare* s = m ? m->shareMsg.get() : nullptr;
  if (!s) Debuger::Warn("MsgShare: the share of this message is missing; the card shows empty");
  SetLabel(descText.Get(), s && !s->M_Msg.empty() ? LanStr::ShowCont(LanStr::GetList(s->M_Msg)) : std::string());
  if (engine::Text* d = descText.Get()) Activate(d->gameObject(), true);
  // Counted up even when no picture gets loaded, which outdates a load still running for the
  // previous message. If message A loads with ticket 1 and the card is then filled with B,
  // loadCount is 2, and A's picture arriving with ticket 1 is dropped in OnPicture.
  const int64_t ticket = ++loadCount;
  if (!s || s->M_ImgUrl.empty()) return;
  const std::string url = LanStr::ShowCont(LanStr::GetList(s->M_ImgUrl));
  if (!ChatPictureAddressAllowed(url)) return;
  // The load can finish after the card was destroyed; the weak reference then gives null and the
  // callback does nothing.
  engine::Weak<MsgShare> self = this;
  PictureManager::Instance().LoadPictureAsync(url, nullptr, [self, ticket](PictureManager::Texture t, bool) {
    if (MsgShare* me = self.Get()) me->OnPicture(t, ticket);
  });
}

void MsgShare::OnPicture(const std::shared_ptr<engine::Texture2D>& texture, int64_t ticket) {
  // The card may show another message by now: only the newest load counts.
  if (ticket != loadCount || !texture) return;
  if (engine::RawImage* i = img.Get()) i->SetTexture(texture);
}

float MsgShare::GetImageWidth() const {
  engine::RawImage* i = img.Get();
  return i ? i->gameObject()->rectTransform()->rect().width : 0;
}

// Height of the text plus that of the picture, where a missing child counts as 0. The text must be
// set before this is called.
float MsgShare::GetTextHeight() const {
  engine::Text* d = descText.Get();
  engine::RawImage* i = img.Get();
  return (d ? d->preferredHeight() : 0) + (i ? i->gameObject()->rectTransform()->rect().height : 0);
}

void MsgShare::OnClick() {
  const ChatShare* s = msg ? msg->shareMsg.get() : nullptr;
  if (!s) return;
  const auto current = social::SocialContext::operationsInfo();
  // The page opens only while the share's address equals that of the current operations info. A
  // share of another page, one without an address, or a moment without operations info ends in the
  // toast.
  if (current && !s->M_Url.empty() && current->webUrl == s->M_Url) {
    social::SocialContext::loadOperationsPage(s->M_Url, true, msg->IsMineSend() ? 0 : msg->M_toId);
    return;
  }
  ToastManager::ShowToast("AcitvityNoOpen", true);
}

// ---- one message ----

void ChatMsgItem::Init(ChatDataMgr* dataMgr, engine::Vector3 viewPosition) {
  mgr_ = dataMgr;
  position = viewPosition;
  // Item calls Init each time it fills a row, so the manager and position above are renewed every
  // time, while this guard keeps the click listeners from being added twice.
  if (inited_) return;
  inited_ = true;
  timeText = Child<engine::Text>(this, "time");
  msgText = Child<Trelm_EmojiTextPro>(this, "ProMsg");
  head = Child<HeadCtrl>(this, "head");
  frame = Child<HeadFrameCtrl>(this, "Fram");
  emoji = Child<Trelm::Chat::EmojiChat>(this, "Emoji");
  if (engine::GameObject* b = ChildObject(this, "Image")) bubble = b->rectTransform();
  bad = ChildObject(this, "Image/Bad");
  room = Child<MsgPrivateRoom>(this, "PrivateRM");
  share = Child<MsgShare>(this, "Share");
  bubbleSkin = gameObject()->GetComponent<Trelm::Chat::BubbleCtrl>();
  if (auto* h = Child<engine::Button>(this, "head")) h->onClick.AddListener([this] { OnHead(); });
  if (auto* b = Child<engine::Button>(this, "Image/Bad")) b->onClick.AddListener([this] { OnResend(); });
  if (MsgPrivateRoom* r = room.Get()) r->Init(dataMgr);
  if (MsgShare* s = share.Get()) s->Init();
}

void ChatMsgItem::OnDestroy() {
  // The null checks cover a row destroyed before Init ran as well as one that lacks the child.
  if (HeadCtrl* h = head.Get()) h->Release(false);
  if (HeadFrameCtrl* f = frame.Get()) f->Release(false);
  if (Trelm::Chat::BubbleCtrl* b = bubbleSkin.Get()) b->Release(false);
}

void ChatMsgItem::SetData(const std::shared_ptr<PriChatMsg>& m) {
  msg = m;
  // A null message leaves the row as it looks, but msg is already cleared, so clicks on the head
  // or the failure mark do nothing.
  if (!m) return;
  if (engine::Text* t = timeText.Get()) {
    Activate(t->gameObject(), m->showTm());
    if (m->showTm()) t->SetText(ChatTools::GetMsgTimeFormat(m->M_timeStamp));
  }
  Trelm_EmojiTextPro* text = msgText.Get();
  MsgPrivateRoom* card = room.Get();
  MsgShare* sh = share.Get();
  engine::GameObject* emojiObj = emoji.Get() ? emoji.Get()->gameObject() : nullptr;
  const int32_t type = m->M_msgType;
  engine::Vector2 size;
  // Stays -1 for a kind without a view; the bubble and the row then keep the size they had.
  float itemHeight = -1;
  // Shows one of the four alternative parts and hides the other three. Null hides all four, which
  // happens when the child for the wanted kind was not found.
  auto only = [&](engine::GameObject* shown) {
    Activate(text ? text->gameObject() : nullptr, shown && text && shown == text->gameObject());
    Activate(card ? card->gameObject() : nullptr, shown && card && shown == card->gameObject());
    Activate(sh ? sh->gameObject() : nullptr, shown && sh && shown == sh->gameObject());
    Activate(emojiObj, shown && shown == emojiObj);
  };
  switch (type) {
    case PriMsgType::Emoji:
      only(emojiObj);
      if (emoji.Get()) emoji.Get()->SetEmoji(m->ShowMsg());
      size = {138, 128};
      itemHeight = 183;
      break;
    case PriMsgType::Battle: {
      only(card ? card->gameObject() : nullptr);
      if (card) card->SetData(m->batMsg, m->IsMineSend());
      // A received invitation is 105 higher, as only it can carry the answer buttons and marks:
      // the bubble is 468 instead of 363 and the row 530 instead of 425.
      const float e = m->IsMineSend() ? 0.0f : 105.0f;
      size = {700, 363 + e};
      itemHeight = 425 + e;
      break;
    }
    case PriMsgType::Share: {
      only(sh ? sh->gameObject() : nullptr);
      if (sh) sh->SetData(m);
      // Measured after SetData has given the card its text. The picture counts with the rectangle
      // of its image object, so the height does not wait for the load: a text of 40 and an image
      // of 200 make 300.
      const float h = (sh ? sh->GetTextHeight() : 0) + 60;
      size = {(sh ? sh->GetImageWidth() : 0) + kBubblePadding, h};
      itemHeight = h + kItemPadding;
      break;
    }
    case PriMsgType::Text:
    case PriMsgType::LanKey: {
      only(text ? text->gameObject() : nullptr);
      float w = 0, h = 0;
      if (text) {
        // A partner's line is what they typed: the player form shows any markup as written.
        text->SetText(m->ShowMsg());
        // The width has to be settled before the height is read, because wrapping decides how many
        // lines there are.
        w = FitText(*text, kMaxTextWidth);
        h = text->preferredHeight();
      }
      size = {w + kBubblePadding, h + kBubblePadding};
      itemHeight = h + 100;
      break;
    }
    default:
      Debuger::Warn("ChatMsgItem: a message of kind {0} has no view", type);
      break;
  }
  if (itemHeight >= 0) {
    if (engine::RectTransform* b = bubble.Get()) b->SetSizeDelta(size);
    gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, itemHeight);
  }
  std::string headUrl;
  int32_t headId = 0, frameId = 0, bubbleId = 0;
  // The player's own look comes from the user data, the partner's from the selected session. When
  // neither is at hand the address stays empty and the ids 0, and the loaders below still run, so
  // the row does not simply keep the face of its previous message.
  if (m->IsMineSend()) {
    if (const UserDataMgr* u = HallWorld::UserData) {
      headUrl = u->faceUrl();
      headId = u->faceDynamicID();
      frameId = u->frameid();
      bubbleId = u->bubbleID();
    }
  } else if (auto ses = mgr_ ? mgr_->SelSes() : nullptr) {
    headUrl = ses->M_headUrl;
    headId = ses->M_headId;
    frameId = ses->M_framId;
    bubbleId = ses->M_bubbleId;
  }
  Activate(bad.Get(), ShowsBad(*m));
  if (HeadCtrl* h = head.Get()) h->LoadHead(headUrl, headId, true, false);
  if (HeadFrameCtrl* f = frame.Get()) f->PlaySpine(frameId, DefaultHeadFrameType::Common, true, false);
  if (Trelm::Chat::BubbleCtrl* b = bubbleSkin.Get()) {
    if (engine::RectTransform* plain = b->defaultRect.Get()) plain->SetSizeDelta(size);
    b->ChangeBubbleSize(true);
    // A bubble id of 0 stands for no skin.
    b->UseSkin(bubbleId != 0);
    b->LoadBubble(bubbleId);
  }
}

void ChatMsgItem::OnHead() {
  // Only a partner's head opens the profile; for a received message M_fromId is the partner.
  if (!msg || msg->IsMineSend()) return;
  GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(kLudo), static_cast<int32_t>(msg->M_fromId), position, false,
                                       nullptr, true, -1, PlayerInfoType::FriendInfo, 0);
}

void ChatMsgItem::OnResend() {
  if (!mgr_ || !msg || !ShowsBad(*msg)) return;
  // This copy keeps the message alive after it leaves the list; its content and kind are still
  // needed for SendMsg at the end.
  std::shared_ptr<PriChatMsg> failed = msg;
  // The item may show a message deleted since it was filled (its chat deleted elsewhere).
  auto* list = mgr_->SelPriMsgs();
  if (!list || std::find(list->begin(), list->end(), failed) == list->end()) {
    Debuger::Warn("ChatMsgItem: message {0} no longer exists; not sent again", failed->M_msgId);
    return;
  }
  // The failed message leaves the list and the store before its content goes out as a new message,
  // so the chat does not keep both. A failed delete is logged and does not stop the sending.
  list->erase(std::remove(list->begin(), list->end(), failed), list->end());
  try {
    failed->Delete();
  } catch (const std::exception& e) {
    Debuger::Error("ChatMsgItem: deleting the failed message failed: {0}", std::string(e.what()));
  }
  if (auto* sender = World::GetExitsMsg<ChatMsgMgr>()) sender->SendMsg(failed->M_msgCont, failed->M_msgType);
  EventManager::Instance().ChatRefresh.Invoke(true);
}

// ---- the view ----

void ChatMsgComp::Init(ChatDataMgr* dataMgr) {
  mgr_ = dataMgr;
  if (inited_) return;
  inited_ = true;
  nameText = Child<Trelm_EmojiTextPro>(this, "Name");
  newMsgBtn = Child<engine::Button>(this, "NewMsgBtn");
  list_ = Child<engine::LoopListView2>(this, "Rect");
  if (engine::GameObject* c = ChildObject(this, "Rect/Port/Cont")) content_ = c->rectTransform();
  sendBtn = Child<engine::Button>(this, "Base/Send");
  mask = ChildObject(this, "Base/Mask");
  input = Child<Trelm_EmojiInputFiledPro>(this, "Base/ProInput");
  emojiBtn = Child<engine::Button>(this, "Base/EmojiBtn");
  battleBtn = Child<engine::Button>(this, "Base/BattleBtn");
  shareBtn = Child<engine::Button>(this, "Base/ShareBtn");
  if (engine::Button* b = newMsgBtn.Get()) b->onClick.AddListener([this] { ScrollToNewest(); });
  if (engine::LoopListView2* l = list_.Get())
    l->mOnEndDragAction = engine::Delegate<void()>([this] { DragCheck(); });
  if (engine::Button* b = sendBtn.Get()) b->onClick.AddListener([this] { Send(); });
  // The field itself: the emoji input finds it only when it wakes, after the view is shown.
  field_ = Child<engine::InputField>(this, "Base/ProInput");
  if (engine::InputField* f = field_.Get()) f->onValueChanged.AddListener([this](const std::string& v) { InputCheck(v); });
  if (engine::Button* b = emojiBtn.Get())
    b->onClick.AddListener([] { UIManager::Instance().PopUpWindow<Trelm::Chat::PriQChatWindow>(); });
  if (engine::Button* b = battleBtn.Get()) b->onClick.AddListener([this] { Invite(); });
  // Sharing from the chat offers nothing yet.
  if (engine::Button* b = shareBtn.Get()) b->onClick.AddListener([] {});
  // Also runs InputCheck, so the view starts with the mask shown and the send button hidden.
  ClearInput();
}

void ChatMsgComp::OnDestroy() {
  // The listeners that use the view hold a bare this, so they have to be taken off before the
  // component is gone.
  for (auto& b : {newMsgBtn, sendBtn, emojiBtn, battleBtn, shareBtn})
    if (engine::Button* x = b.Get()) x->onClick.RemoveAllListeners();
  if (engine::InputField* f = field_.Get()) f->onValueChanged.RemoveAllListeners();
  if (engine::LoopListView2* l = list_.Get()) l->mOnEndDragAction = {};
}

void ChatMsgComp::ClearInput() {
  if (Trelm_EmojiInputFiledPro* in = input.Get()) in->ClearText();
  // Called directly, so that the mask and the send button are right even if the input is missing
  // or clearing it raises no change event.
  InputCheck("");
}

void ChatMsgComp::InputCheck(const std::string& text) {
  // Blanks alone count as empty. The mask and the send button are always opposites: exactly one of
  // them is switched on.
  const bool empty = Trim(text).empty();
  Activate(mask.Get(), empty);
  if (engine::Button* b = sendBtn.Get()) Activate(b->gameObject(), !empty);
}

void ChatMsgComp::Send() {
  Report(10103);
  Trelm_EmojiInputFiledPro* in = input.Get();
  const std::string text = in ? Trim(in->mtext()) : std::string();
  // Blank text is not sent, yet the input is cleared and the refresh raised all the same.
  if (!text.empty())
    if (auto* sender = World::GetExitsMsg<ChatMsgMgr>()) sender->SendMsg(DoubleQuotes(text), PriMsgType::Text);
  ClearInput();
  EventManager::Instance().ChatRefresh.Invoke(true);
}

void ChatMsgComp::Invite() {
  Report(10151);
  UIManager::Instance().HideWindow(HallWindowNames::Social);
  // Set before the window opens, so that the room creation already finds the jump: from here
  // TrySendInvite gives true until the invite is marked as sent or the jump state is reset.
  if (mgr_) ChatStaticData::SetFriId(mgr_->selUserId);
  HallWindowLinks::Open(HallWindowNames::CreateRoom, CreateRoomOpen{});
}

void ChatMsgComp::SetShow(bool show) {
  // Hiding the view throws away an unsent draft.
  if (!show) ClearInput();
  Activate(gameObject(), show);
}

engine::LoopListViewItem2* ChatMsgComp::Item(engine::LoopListView2* l, int32_t index) {
  // An index outside the current copy gets no row.
  if (index < 0 || index >= static_cast<int32_t>(msgs_.size())) return nullptr;
  const auto& m = msgs_[static_cast<size_t>(index)];
  engine::LoopListViewItem2* item = l->NewListViewItem(m->IsMineSend() ? "Item_me" : "Item");
  auto* view = item ? item->gameObject()->GetComponent<ChatMsgItem>() : nullptr;
  // A row without the ChatMsgItem component is handed back unfilled, so the index still has its
  // place in the list.
  if (!view) return item;
  view->Init(mgr_, transform()->position());
  view->SetData(m);
  return item;
}

void ChatMsgComp::Refress(bool scroll) {
  if (!mgr_) return;
  auto sel = mgr_->SelSes();
  // The draft belongs to the chat it was typed in, so it goes when another one is selected.
  // Sessions are compared by pointer: a refresh that finds the same session object leaves the
  // typing alone.
  if (sel != ses_) ClearInput();
  ses_ = sel;
  auto* selected = mgr_->SelPriMsgs();
  // A copy, so that the rows the list asks for later, while scrolling, match the count given below
  // even if the manager's own list has changed in the meantime. No selected messages give an empty
  // list.
  msgs_ = selected ? *selected : std::vector<std::shared_ptr<PriChatMsg>>{};
  const auto n = static_cast<int32_t>(msgs_.size());
  if (engine::LoopListView2* l = list_.Get()) {
    // The list is set up once, with the callback that supplies its rows. Later refreshes change
    // the count and also redraw the visible rows, since the same index may now hold another
    // message or a changed state.
    if (l->ListViewInited()) {
      l->SetListItemCount(n, false);
      l->RefreshAllShownItem();
    } else {
      l->InitListView(n, [this](engine::LoopListView2* lv, int32_t i) { return Item(lv, i); });
    }
  }
  if (scroll)
    ScrollToNewest();
  else
    FollowNew();
  // The stored name keeps its quotes doubled; the player form shows the rest as written.
  if (Trelm_EmojiTextPro* t = nameText.Get()) t->SetText(ses_ ? SingleQuotes(ses_->M_name) : std::string());
}

void ChatMsgComp::ScrollToNewest() {
  engine::LoopListView2* l = list_.Get();
  if (l && !msgs_.empty()) l->MovePanelToItemIndex(static_cast<int32_t>(msgs_.size()) - 1);
  if (engine::Button* b = newMsgBtn.Get()) Activate(b->gameObject(), false);
  engine::ScrollRect* s = l ? l->scrollRect() : nullptr;
  // Where the jump ended becomes the reference DragCheck compares with; 0 is the bottom, and a
  // negative position from overshooting is raised to 0.
  bottom_ = s ? std::max(0.0f, s->verticalNormalizedPosition()) : 0.0f;
  // After a jump to the end the player counts as following again, whatever the last drag said.
  reading_ = false;
}

void ChatMsgComp::FollowNew() {
  // With no message or no selected chat there is nothing to follow, and the new-message button
  // stays as it is.
  if (msgs_.empty() || !mgr_ || !mgr_->hasSel) return;
  engine::LoopListView2* l = list_.Get();
  const float contentHeight = content_.Get() ? content_.Get()->rect().height : 0;
  const bool taller = l && contentHeight > l->ViewPortHeight();
  // A player reading further up is not pulled away and gets the button instead. That needs content
  // higher than the view port: 500 in a port of 800 is fully visible, so the list goes to the
  // newest message even while reading_ is set.
  if (reading_ && taller) {
    if (engine::Button* b = newMsgBtn.Get()) Activate(b->gameObject(), true);
    return;
  }
  ScrollToNewest();
}

void ChatMsgComp::DragCheck() {
  if (msgs_.empty()) return;
  engine::LoopListView2* l = list_.Get();
  engine::ScrollRect* s = l ? l->scrollRect() : nullptr;
  if (!s) return;
  const float pos = s->verticalNormalizedPosition();
  // Ending a drag right at the bottom reference is following, not reading.
  reading_ = pos > bottom_;
  // Close enough to the end, the button goes and this position becomes the new reference. It moves
  // only after reading_ was worked out from the old one, so another drag ending at the same spot
  // counts as following.
  if (pos < kNearBottom) {
    if (engine::Button* b = newMsgBtn.Get()) Activate(b->gameObject(), false);
    bottom_ = std::max(0.0f, pos);
  }
}

void ChatMsgComp::CheckPending() {
  // Runs every frame through Update, so a closed chat has to end here cheaply.
  if (!mgr_ || !mgr_->IsOpen()) return;
  // Comes before the test for pending sends, because invitations run out whether or not a message
  // is waiting.
  mgr_->DelOverTimeChatBattle();
  if (mgr_->sendMsgs.empty()) return;
  const size_t before = mgr_->sendMsgs.size();
  mgr_->FailOverTimeSends();
  // Comparing the sizes limits the refresh to frames in which a send really ran out of time: from
  // 3 waiting to 2 raises it, 3 to 3 does not. Without the test an open chat with a waiting
  // message would be redrawn every frame.
  if (mgr_->sendMsgs.size() != before) EventManager::Instance().ChatRefresh.Invoke(true);
}

void ChatMsgComp::Update() { CheckPending(); }

}  // namespace Game::Hall
