#pragma once
// The world chat's screen: a two-line strip over the hall that opens a full view sliding in
// from the left, with the chat lines and the room invitations in two recycled lists, an input
// line and the mute buttons; its list items; and the banned-from-talking notice. The window
// never talks to the server: it calls the logic and redraws on the logic's window events.
#include <any>
#include <cstdint>
#include <string>

#include <functional>
#include <vector>

#include "chat/quick/emoji_define.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "social/chat/world/world_chat_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiInputFiledPro;
class Trelm_EmojiTextPro;
}  // namespace Trelm_EmojiFramework
class TabMenu;
class SkinComponentBase;
namespace Trelm::Chat {
class BubbleCtrl;
}

namespace Game::Hall {

class HeadCtrl;
class HeadFrameCtrl;

class WorldChatLogicCtrl;
class HallMsgMgr;

enum class WorldChatEnum : int32_t { WorldChat = 0, WorldInviation = 1 };

class WorldChatWindowDataComponent : public Trelm::UIFramwork::BindingComponent {};
class TabooWorldChatWindowDataComponent : public Trelm::UIFramwork::BindingComponent {};

// The common bubble of a list item: name, text, time label and the sender's card on a tap.
class WorldChatMsgItemBase : public engine::MonoBehaviour {
 public:
  static constexpr float kMaxTextWidth = 600;

  virtual void SetItemData(const WorldChatMsgDataBase& record);
  virtual void Init();
  virtual void OnWorldChatWindowDestroy(const std::any&);
  virtual void OnRelease(const std::any&) {}
  void RefreshBubble(const std::optional<KorvelDomino::User::PlayerSimpleInfo>& card, ChatType kind,
                     const std::optional<std::string>& timeLabel);
  void OnHeadButtonClick();
  // Where the sender's card opens for an item at this world position.
  static engine::Vector3 CardPosition(const engine::Vector3& itemWorld);
  bool inited() const { return inited_; }

  bool isOwn = false;
  std::optional<KorvelDomino::User::PlayerSimpleInfo> card;
  float contentWidth = 600, contentHeight = 350;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> nameText, msgText;
  engine::Weak<engine::Text> timeText;
  engine::Weak<engine::RectTransform> bubble;
  engine::Weak<HeadCtrl> head;
  engine::Weak<HeadFrameCtrl> headFrame;
  engine::Weak<Trelm::Chat::BubbleCtrl> bubbleSkin;

 protected:
  void OnDestroy() override;
  bool inited_ = false;
};

class WorldChatMsgItem : public WorldChatMsgItemBase {
 public:
  void Init() override;
  void SetItemData(const WorldChatMsgDataBase& record) override;
  void OnRelease(const std::any&) override;
  void OnSendErrorButtonClick();

  WorldChatMsgPtr msgData;
  engine::Weak<engine::GameObject> sending, sendError;
  engine::Weak<engine::Transform> skinParent;
  // The quick emoji the line shows (its goods id), or 0, and its loaded object.
  int32_t emojiId = 0;
  engine::Weak<SkinComponentBase> emoji;
};

class WorldChatInvitationMsgItem : public WorldChatMsgItemBase {
 public:
  static constexpr float kJoinCooldown = 2.0f;

  void Init() override;
  void SetItemData(const WorldChatMsgDataBase& record) override;
  void OnRelease(const std::any&) override;
  void OnJoinButtonClick();

  WorldChatInvitationPtr inv;
  engine::Weak<engine::Text> roomText, userCountText, desText;
  engine::Weak<engine::Button> joinButton;
  engine::Weak<engine::GameObject> expiredObj;
};

class WorldChatWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kSlide = 0.3f;
  static constexpr float kHiddenX = -1000;
  static inline const engine::Vector2 kStripPosition{50, -201};

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void ShowAbbreviatedChat(bool show);
  void SetAbbreviatedChatPosition(engine::Vector2 p);
  void OpenFullView();
  void CloseFullView();
  void SelectTab(int32_t t);
  void OnSendClick();
  void OnMuteClick();
  void OnCancelMuteClick();
  void OnEmojiClick();

  WorldChatWindowDataComponent* data() const { return data_.Get(); }
  WorldChatEnum currentTab() const { return tab_; }
  bool chatAtBottom() const { return chatBottom_; }
  std::string StripText() const;

 private:
  template <class T>
  T* Part(const char* name) const;
  void SelectByNews();
  void RefreshChatList(const std::any& a);
  void RefreshInvitationList(const std::any& a);
  void OnAbridgeMsgRefresh(const std::any& a);
  void OnRedDotUpdate(const std::any& a);
  void OnTaboo(const std::any& a);
  void RefreshTexts();
  void OnLanguageChange();
  void RefreshPlaceholder();
  void RefreshMuteButtons();
  void OnInputChanged(const std::string& text);
  void OnInputEnd(const std::string& text);
  void UpdateNewMessageButton();
  std::string Line(const WorldChatMsgData& m) const;

  engine::Weak<WorldChatWindowDataComponent> data_;
  WorldChatDataMgr* chatData_ = nullptr;
  WorldChatLogicCtrl* logic_ = nullptr;
  engine::Weak<engine::CanvasGroup> rootGroup_;
  WorldChatEnum tab_ = WorldChatEnum::WorldChat;
  int32_t lastTab_ = 0;
  bool chatBottom_ = true, invitationBottom_ = true;
  bool selecting_ = false;
};

class WorldChatEmojiSelectWindow;

// One slot of the emoji grid.
class WorldChatEmojiCfgItem : public engine::MonoBehaviour {
 public:
  void Init(WorldChatEmojiSelectWindow* window);
  void SetData(const Trelm::Chat::UseingEmojiData& entry, WorldChatEmojiSelectWindow* window);
  void OnEmojiButtonClick();
  void Release();
  bool Empty() const { return entry.equipSerNum < 0 || entry.GoodsId < 1; }

  Trelm::Chat::UseingEmojiData entry;
  engine::Weak<engine::GameObject> none;
  engine::Weak<engine::Transform> root;
  engine::Weak<SkinComponentBase> icon;
  bool inited = false;

 private:
  WorldChatEmojiSelectWindow* window_ = nullptr;
};

class WorldChatEmojiSelectWindowDataComponent : public Trelm::UIFramwork::BindingComponent {};

// The quick emojis the player has in use, to post one to the channel.
class WorldChatEmojiSelectWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  std::function<void(int32_t goodsId)> onSelect;
  std::vector<Trelm::Chat::UseingEmojiData> list;
  std::vector<engine::Weak<WorldChatEmojiCfgItem>> items;
};

class TabooWorldChatWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void SetContent(const std::string& text);
  std::string Content() const;
};

// The window, item and template-reader registrations and the hall's open and hide hooks.
void RegisterWorldChatWindows();

}  // namespace Game::Hall
