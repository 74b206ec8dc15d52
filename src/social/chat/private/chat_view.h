#pragma once
// The right side of the message page when a partner is selected: the conversation in a
// recycled list (own messages from "Item_me", the partner's from "Item"), the input line and
// its buttons; each message item with its invitation card and share card. The view sends
// through the message manager and reads everything else from the data manager; it redraws on
// the page's refresh. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class LoopListView2;
class LoopListViewItem2;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiInputFiledPro;
class Trelm_EmojiTextPro;
}  // namespace Trelm_EmojiFramework
namespace Trelm::Chat {
class BubbleCtrl;
class EmojiChat;
}  // namespace Trelm::Chat

namespace Game::Hall {

class ChatBattle;
class ChatDataMgr;
class ChatSession;
class HeadCtrl;
class HeadFrameCtrl;
class PriChatMsg;

// Pictures named by chat messages and system messages come only over https, through the
// picture cache; false (logged) for any other address.
bool ChatPictureAddressAllowed(const std::string& url);

// The card of a room invitation inside a message.
class MsgPrivateRoom : public engine::MonoBehaviour {
 public:
  void Init(ChatDataMgr* dataMgr);
  // Null: a message whose invitation row is missing; the card shows empty (logged).
  void SetData(const std::shared_ptr<ChatBattle>& battle, bool own);
  void OnAccept();
  void OnRefuse();

  engine::Weak<engine::Text> desc, roomId, numTitle, numText, payTitle, payText, minCoinText;
  engine::Weak<engine::GameObject> pay, minCoin, accept, refuse, expire, ludo, domino;
  engine::Weak<engine::Button> accBtn, refBtn;
  std::shared_ptr<ChatBattle> battle;

 private:
  ChatDataMgr* mgr_ = nullptr;
  bool inited_ = false;
};

// The card of a shared page inside a message.
class MsgShare : public engine::MonoBehaviour {
 public:
  void Init();
  void SetData(const std::shared_ptr<PriChatMsg>& msg);
  float GetImageWidth() const;
  float GetTextHeight() const;
  void OnClick();
  // A picture load of the card finished (`ticket` is the load counter when it started).
  void OnPicture(const std::shared_ptr<engine::Texture2D>& texture, int64_t ticket);

  std::shared_ptr<PriChatMsg> msg;
  engine::Weak<engine::RawImage> img;
  engine::Weak<engine::Text> descText;
  int64_t loadCount = 0;

 private:
  bool inited_ = false;
};

// One message of the conversation.
class ChatMsgItem : public engine::MonoBehaviour {
 public:
  static constexpr float kMaxTextWidth = 580;
  static constexpr float kBubblePadding = 45;
  static constexpr float kItemPadding = 55;

  void Init(ChatDataMgr* dataMgr, engine::Vector3 viewPosition);
  void SetData(const std::shared_ptr<PriChatMsg>& msg);
  void OnHead();
  void OnResend();
  bool inited() const { return inited_; }

  engine::Weak<engine::Text> timeText;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> msgText;
  engine::Weak<HeadCtrl> head;
  engine::Weak<HeadFrameCtrl> frame;
  engine::Weak<Trelm::Chat::EmojiChat> emoji;
  engine::Weak<engine::RectTransform> bubble;
  engine::Weak<engine::GameObject> bad;
  engine::Weak<MsgPrivateRoom> room;
  engine::Weak<MsgShare> share;
  engine::Weak<Trelm::Chat::BubbleCtrl> bubbleSkin;
  std::shared_ptr<PriChatMsg> msg;
  engine::Vector3 position;

 protected:
  void OnDestroy() override;

 private:
  ChatDataMgr* mgr_ = nullptr;
  bool inited_ = false;
};

class ChatMsgComp : public engine::MonoBehaviour {
 public:
  // Below this vertical position (0 the bottom) the list counts as at the newest message.
  static constexpr float kNearBottom = 0.15f;

  void Init(ChatDataMgr* dataMgr);
  void Refress(bool scroll);
  void SetShow(bool show);
  void Send();
  void Invite();
  void InputCheck(const std::string& text);
  void ScrollToNewest();
  void DragCheck();
  // The send time-out and the invitations' expiry, run every frame while the view is shown.
  void CheckPending();

  const std::vector<std::shared_ptr<PriChatMsg>>& shown() const { return msgs_; }
  bool reading() const { return reading_; }
  float bottomReference() const { return bottom_; }
  engine::LoopListView2* list() const { return list_.Get(); }

  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> nameText;
  engine::Weak<engine::Button> newMsgBtn, sendBtn, emojiBtn, battleBtn, shareBtn;
  engine::Weak<engine::GameObject> mask;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro> input;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::LoopListViewItem2* Item(engine::LoopListView2* list, int32_t index);
  void FollowNew();
  void ClearInput();

  ChatDataMgr* mgr_ = nullptr;
  engine::Weak<engine::LoopListView2> list_;
  engine::Weak<engine::RectTransform> content_;
  engine::Weak<engine::InputField> field_;
  std::shared_ptr<ChatSession> ses_;
  std::vector<std::shared_ptr<PriChatMsg>> msgs_;
  float bottom_ = 0;
  bool reading_ = false;
  bool inited_ = false;
};

}  // namespace Game::Hall
