/*
 * Fills a chat line from a message and handles the touches on it. SetBasicInfo and SetDoBasicInfo
 * look the sender up through the current table port, start the head, frame and bubble skin, and
 * end in Layout, which chooses between words and emoji and sizes the item. The sender kept from
 * that step later serves the head click and the mute answer. HistoryChatItem adds a long press on
 * the bubble, which brings up a report button given to it by SetReport.
 */
#include "chat/quick/msg_item.h"

#include <algorithm>

#include "assets/config/config_conter.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_hooks.h"
#include "chat/quick/quick_items.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "ui/input/vant_event_listener.h"

namespace Trelm::Chat {

using Trelm_EmojiFramework::Trelm_EmojiTextPro;

namespace {
constexpr const char* kLoadHead = "LoadHead";
constexpr const char* kShowReport = "ShowReport";

void Show(const engine::Weak<engine::GameObject>& w, bool on) {
  if (auto* g = w.Get()) g->SetActive(on);
}
engine::RectTransform* RectOf(engine::GameObject* go) { return go ? go->rectTransform() : nullptr; }

// Joins the lines without a space: "a\r\nb" becomes "ab".
std::string WithoutLineBreaks(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }), s.end());
  return s;
}
}  // namespace

// Invoke and CancelInvoke name the method by string, so it is registered under that name first.
MsgItem::MsgItem() { RegisterMethod(kLoadHead, &MsgItem::LoadHead); }

// Runs from OnEnable and from both setters, so an item can be filled before it was ever enabled.
// After the first full run it returns at once.
void MsgItem::Init() {
  if (inited_) return;
  auto text = [this](const char* path) -> Trelm_EmojiTextPro* {
    auto* go = ChildObject(gameObject(), path);
    return go ? go->GetComponent<Trelm_EmojiTextPro>() : nullptr;
  };
  m_NameText = text("NameGroup/ProName");
  m_MsgText = text("ProMsg");
  m_Eye = ChildObject(gameObject(), "NameGroup/Eye");
  m_Vip = ChildObject(gameObject(), "NameGroup/Vip");
  m_Emoji = ChildObject(gameObject(), "Emoji");
  if (auto* e = m_Emoji.Get()) m_EmojiChat = e->GetComponent<EmojiChat>();
  m_Head = ChildObject(gameObject(), "head");
  if (auto* h = m_Head.Get()) m_HeadButton = h->GetComponent<engine::Button>();
  m_Frame = ChildObject(gameObject(), "Fram");
  m_Rect = gameObject()->rectTransform();
  m_MsgRect = RectOf(ChildObject(gameObject(), "ProMsg"));
  if (auto* bubble = ChildObject(gameObject(), "Image")) {
    m_BubbleRect = bubble->rectTransform();
    m_BubbleSkin = bubble->GetComponent<BubbleCtrl>();
  }
  if (auto* e = m_EmojiChat.Get()) e->Init();
  // The child references are ready by now, but inited_ is not yet set: code in OnInitEnd that
  // called Init would start the whole lookup again.
  OnInitEnd();
  inited_ = true;
}

void MsgItem::OnEnable() {
  Init();
  // listening_ keeps a repeated enable from adding the click twice, which would open the player
  // card twice for one tap.
  if (auto* b = m_HeadButton.Get(); b && !listening_) {
    b->onClick.AddListener(engine::Delegate<void()>(this, &MsgItem::OnHeadClick));
    listening_ = true;
  }
}

void MsgItem::OnDisable() {
  if (auto* b = m_HeadButton.Get(); b && listening_) b->onClick.RemoveListener(engine::Delegate<void()>(this, &MsgItem::OnHeadClick));
  listening_ = false;
  if (QuickChatHooks::releaseHeadFrame) QuickChatHooks::releaseHeadFrame(m_Frame.Get());
  if (QuickChatHooks::releaseHead) QuickChatHooks::releaseHead(m_Head.Get());
}

bool MsgItem::emojiShown() const { return m_Emoji && m_Emoji->activeSelf(); }

void MsgItem::SetBasicInfo(const GMMsg& msg, int, bool spectatorMark) {
  Init();
  TableChatPort* port = GMMsgCtrl::CurrentPort();
  m_Sender = port && port->sender ? port->sender(msg.senderId) : ChatSender();
  // The eye needs all four: the caller's mark, a Ludo world, a known sender and seat -1.
  Show(m_Eye, spectatorMark && WorldManager::IsLudoWorld() && m_Sender.known && m_Sender.seat == -1);
  Show(m_Vip, m_Sender.seated && m_Sender.vipLevel > 0);
  if (m_Sender.known) {
    SetHeadIamge(m_Sender.headUrl, m_Sender.dynamicHeadId);
    if (QuickChatHooks::playHeadFrame) QuickChatHooks::playHeadFrame(m_Frame.Get(), m_Sender.headFrameId);
    m_skinId = m_Sender.bubbleId;
    if (auto* b = m_BubbleSkin.Get()) b->LoadBubble(m_skinId);
  }
  Layout(msg);
}

// Unlike SetBasicInfo, this leaves the eye alone, asks for no seat before showing the VIP mark,
// and does not touch that mark for an unknown sender.
void MsgItem::SetDoBasicInfo(const GMMsg& msg, int) {
  Init();
  TableChatPort* port = GMMsgCtrl::CurrentPort();
  m_Sender = port && port->sender ? port->sender(msg.senderId) : ChatSender();
  if (m_Sender.known) {
    Show(m_Vip, m_Sender.vipLevel > 0);
    SetHeadIamge(m_Sender.headUrl, m_Sender.dynamicHeadId);
    m_skinId = m_Sender.bubbleId;
    if (auto* b = m_BubbleSkin.Get()) b->LoadBubble(m_skinId);
    if (QuickChatHooks::playHeadFrame) QuickChatHooks::playHeadFrame(m_Frame.Get(), m_Sender.headFrameId);
  }
  Layout(msg);
}

void MsgItem::SetHeadIamge(const std::string& url, int32_t dynamicId) {
  gameObject()->SetActive(true);
  Show(m_Head, true);
  pendingHeadUrl_ = url;
  pendingHeadId_ = dynamicId;
  // A second call within the 0.03 seconds replaces the first, so an item refilled quickly loads
  // only the last head asked for.
  CancelInvoke(kLoadHead);
  Invoke(kLoadHead, 0.03f);
}

void MsgItem::LoadHead() {
  if (QuickChatHooks::loadHead) QuickChatHooks::loadHead(m_Head.Get(), pendingHeadUrl_, pendingHeadId_);
}

void MsgItem::Layout(const GMMsg& msg) {
  Trelm_EmojiTextPro* text = m_MsgText.Get();
  engine::RectTransform* msgRect = m_MsgRect.Get();
  engine::RectTransform* bubble = m_BubbleRect.Get();
  // Back to full width before the new text is set, since a reused item may still have the narrow
  // width of a shorter message.
  if (msgRect && text) msgRect->SetSizeDelta({kMaxTextWidth, text->preferredHeight()});
  m_SenderId = msg.senderId;
  m_SenderName = msg.senderName;
  // Without the signedInUserId hook no line counts as the player's own.
  m_IsMe = QuickChatHooks::signedInUserId && QuickChatHooks::signedInUserId() == msg.senderId;
  if (msg.text.empty()) Debuger::Log("MsgItem: an empty chat line from {0}", msg.senderId);

  int32_t goodsId = -1;
  // The prefix alone is not enough: a typed line that starts with "common_phiz" but is refused by
  // IsEmojiName is shown as words. The goods id is filled in by the call and not used here.
  const bool emoji = msg.text.rfind("common_phiz", 0) == 0 && EmojiDefine::IsEmojiName(msg.text, goodsId);
  if (emoji) {
    if (text) text->gameObject()->SetActive(false);
    Show(m_Emoji, true);
    if (auto* e = m_EmojiChat.Get()) e->SetEmoji(msg.text);
    if (bubble) bubble->SetSizeDelta({kEmojiBubbleW, kEmojiBubbleH});
  } else {
    if (auto* e = m_EmojiChat.Get()) e->Hide();
    Show(m_Emoji, false);
    if (text) {
      text->gameObject()->SetActive(true);
      // Another player's words: the renderer's player form keeps any "<" they typed as text.
      text->SetPlayerText(true);
      // Line breaks are removed after the phrase lookup, so those in the looked-up text go too.
      text->SetText(WithoutLineBreaks(ConfigConter::GetChatWordText(msg.text)));
      // Short words shrink the rectangle to their own width, longer ones stop at kMaxTextWidth.
      // The bubble then takes the same width plus its padding.
      const float w = std::min(text->preferredWidth(), kMaxTextWidth);
      if (msgRect) msgRect->SetSizeDelta({w, text->preferredHeight()});
      if (bubble) bubble->SetSizeDelta({w + kPaddingX, text->preferredHeight() + kPaddingY});
    }
  }
  if (auto* name = m_NameText.Get()) {
    name->SetPlayerText(true);
    name->SetText(VantHelper::OptimizeName(msg.senderName, kNameWidth));
  }
  if (auto* rect = m_Rect.Get()) {
    // The 100 is added to words only: a text 40 high gives an item of 140, while an emoji line
    // takes kEmojiItemHeight as it is. The width stays unchanged.
    const float h = emoji ? kEmojiItemHeight : (text ? text->preferredHeight() : 0) + 100;
    rect->SetSizeDelta({rect->sizeDelta.x, h});
  }
  // Comes last, when the bubble rectangle already has its new size.
  if (auto* b = m_BubbleSkin.Get()) b->ChangeBubbleSize(true);
}

void MsgItem::OnHeadClick() {
  bool muted = false;
  int32_t gameId = 10019;
  // In Ludo and Domino worlds an unknown sender opens no card. In other worlds the click goes on
  // with muted false and the default id.
  if (WorldManager::IsLudoWorld() || WorldManager::IsDominoWorld()) {
    if (!m_Sender.known) return;
    muted = m_Sender.muted;
    gameId = WorldManager::IsLudoWorld() ? 10019 : 10021;
  }
  if (!QuickChatHooks::openPlayerCard) return;
  // The card may answer after this item is destroyed. The weak reference then turns the answer
  // into nothing.
  engine::Weak<MsgItem> self = this;
  QuickChatHooks::openPlayerCard(m_SenderId, gameId, muted, [self](bool mute) {
    if (auto* me = self.Get()) me->OnMute(mute);
  }, winPos.x, winPos.y);
}

void MsgItem::OnMute(bool mute) {
  // The item's own copy is updated too, so the next head click opens the card with the new state.
  // The port is looked up at this moment, not kept from the filling.
  m_Sender.muted = mute;
  if (TableChatPort* port = GMMsgCtrl::CurrentPort(); port && port->muteChanged) port->muteChanged(m_SenderId, mute);
}

void MsgItem::Release() {
  Debuger::Log("Release....");
  if (auto* b = m_BubbleSkin.Get()) b->Release(false);
  if (QuickChatHooks::releaseHeadFrame) QuickChatHooks::releaseHeadFrame(m_Frame.Get());
  if (QuickChatHooks::releaseHead) QuickChatHooks::releaseHead(m_Head.Get());
}

// Gives the height that Layout set last, so fill the item before asking. Before Init has run the
// result is 0.
float MsgItem::CalculateHight() const {
  auto* rect = m_Rect.Get();
  return rect ? rect->sizeDelta.y : 0;
}

// ---------------------------------------------------------------------------------------------
// HistoryChatItem

HistoryChatItem::HistoryChatItem() { RegisterMethod(kShowReport, &HistoryChatItem::ShowReport); }

void HistoryChatItem::OnEnable() {
  // The base goes first because its Init finds the bubble rectangle used below.
  MsgItem::OnEnable();
  engine::GameObject* bubble = m_BubbleRect ? m_BubbleRect->gameObject() : nullptr;
  if (auto* l = bubble ? Trelm::UGUIPro::VantEventListener::Get(bubble) : nullptr; l && !touchBound_) {
    l->onPointerDown.Add(Trelm::UGUIPro::VantEventListener::VoidDelegate(this, &HistoryChatItem::OnPress));
    l->onPointerUp.Add(Trelm::UGUIPro::VantEventListener::VoidDelegate(this, &HistoryChatItem::OnRelease));
    touchBound_ = true;
  }
}

void HistoryChatItem::OnDisable() {
  engine::GameObject* bubble = m_BubbleRect ? m_BubbleRect->gameObject() : nullptr;
  if (auto* l = bubble ? bubble->GetComponent<Trelm::UGUIPro::VantEventListener>() : nullptr; l && touchBound_) {
    l->onPointerDown.Remove(Trelm::UGUIPro::VantEventListener::VoidDelegate(this, &HistoryChatItem::OnPress));
    l->onPointerUp.Remove(Trelm::UGUIPro::VantEventListener::VoidDelegate(this, &HistoryChatItem::OnRelease));
  }
  touchBound_ = false;
  // Drops every delayed call before the base releases the head. A head load still pending would
  // otherwise run after that release.
  CancelInvoke();
  MsgItem::OnDisable();
}

void HistoryChatItem::OnPress(engine::GameObject*, engine::PointerEventData* e) {
  // Own lines and emoji lines start no timer, so they never bring up the report button.
  if (m_IsMe || emojiShown()) return;
  if (e) pressAt_ = e->position;
  CancelInvoke(kShowReport);
  Invoke(kShowReport, kLongPress);
}

// Lifting before kLongPress has passed cancels the report, so a short tap shows nothing. A button
// already shown stays.
void HistoryChatItem::OnRelease(engine::GameObject*, engine::PointerEventData*) { CancelInvoke(); }

void HistoryChatItem::ShowReport() {
  engine::Button* button = m_ReportBtn.Get();
  if (!button) return;
  engine::GameObject* go = button->gameObject();
  if (auto* parent = go->transform()->parent() ? go->transform()->parent()->gameObject()->rectTransform() : nullptr) {
    engine::Canvas* canvas = engine::Canvas::ParentCanvasOf(button);
    engine::Vector2 local;
    // Turns the screen point of the press into the parent's local space and puts the button 100
    // above it: a local point (30, -50) gives (30, 50, -1). If the conversion fails, the button
    // shows where it last was.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, pressAt_,
                                                                         canvas ? canvas->eventCamera() : nullptr, local))
      go->transform()->SetLocalPosition({local.x, local.y + 100, -1});
  }
  // Clears listeners left on the button, possibly by another item, so that a click reaches only
  // the item pressed last.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(engine::Delegate<void()>(this, &HistoryChatItem::ReportBtnClick));
  go->SetActive(true);
}

void HistoryChatItem::SetReport(engine::Button* button, bool reverse) {
  m_ReportBtn = button;
  reportBtnReverse = reverse;
}

void HistoryChatItem::ReportBtnClick() {
  if (auto* b = m_ReportBtn.Get()) b->gameObject()->SetActive(false);
}

void HistoryChatItem::OnHeadClick() {
  if (m_IsMe) return;
  MsgItem::OnHeadClick();
}

}  // namespace Trelm::Chat
