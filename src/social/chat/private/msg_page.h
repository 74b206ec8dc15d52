#pragma once
// The message page of the social window: on the left the chat sessions (the system session on
// top, then the partners) in a recycled list of "Item" rows, on the right the system messages
// or the conversation with the selected partner. The page is a nested template
// (DynamicItem/MsgPage.prefab) that the social window's template holds; the window calls Init
// once when it is made, ShowPage when its message page opens or closes, and SetSelect when it
// opens the page for a player. The selection lives in the data manager, so the page keeps it
// when it is shown again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}
namespace KorvelDomino::User {
class PlayerSimpleInfo;
}

namespace Game::Hall {

class ChatDataMgr;
class ChatMsgComp;
class ChatSession;
class HeadCtrl;
class HeadFrameCtrl;
class SystemMsg;

// The nested template of the page.
inline constexpr const char* kMsgPageTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/MsgPage.prefab";
// The social window's page index of the message page.
inline constexpr int32_t kMessagePage = 4;

// One row of the session list.
class MsgListItem : public engine::MonoBehaviour {
 public:
  static constexpr int kNameWidth = 9;

  void Init(ChatDataMgr* dataMgr);
  void SetData(const std::shared_ptr<ChatSession>& session);
  void SetLine(bool show);
  void OnSelect();
  void OnDelete();
  void UpdateMarks();
  bool inited() const { return inited_; }

  engine::Weak<engine::GameObject> system, privateRoot, select, red, line;
  engine::Weak<engine::Button> delBtn;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> nameText;
  engine::Weak<HeadCtrl> head;
  engine::Weak<HeadFrameCtrl> frame;
  std::shared_ptr<ChatSession> session;

 protected:
  void OnDestroy() override;

 private:
  ChatDataMgr* mgr_ = nullptr;
  bool inited_ = false;
};

// One system message.
class SysMsgItem : public engine::MonoBehaviour {
 public:
  static constexpr float kMaxTextWidth = 580;
  static constexpr float kBubblePadding = 45;
  static constexpr float kItemPadding = 80;
  static constexpr float kPictureWidth = 580;

  void Init(ChatDataMgr* dataMgr);
  void SetData(const std::shared_ptr<SystemMsg>& msg);
  // The picture of the message arrived (ok) or did not.
  void OnPicture(const std::shared_ptr<engine::Texture2D>& texture, bool ok);
  void OnPictureClick();

  engine::Weak<engine::Text> timeText;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> msgText;
  engine::Weak<engine::GameObject> pictureBox;
  engine::Weak<engine::RawImage> icon;
  engine::Weak<engine::RectTransform> bubble;
  std::shared_ptr<SystemMsg> msg;
  float bubbleHeight = 0;

 private:
  ChatDataMgr* mgr_ = nullptr;
  float textBubbleHeight_ = 0;
  int64_t loadCount_ = 0;
  bool inited_ = false;
};

// The system-message view.
class SysMsgComp : public engine::MonoBehaviour {
 public:
  void Init(ChatDataMgr* dataMgr);
  void Refress(bool scroll);
  void DeleteAll();
  void CustomerService();
  engine::LoopListView2* list() const { return list_.Get(); }

  engine::Weak<engine::GameObject> none;

 private:
  engine::LoopListViewItem2* Item(engine::LoopListView2* list, int32_t index);

  ChatDataMgr* mgr_ = nullptr;
  engine::Weak<engine::LoopListView2> list_;
  bool inited_ = false;
};

class MsgComp : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kMaxRows = 51;
  static constexpr int32_t kMaxRowsCusSer = 501;

  void Init(ChatDataMgr* dataMgr);
  // Shown: the last partner is selected and the page shows it; hidden: the page hides.
  void ShowPage(bool show);
  void OnPriChat(bool scroll);
  void ShowRight(bool scroll);
  // With a player, that player's chat (made when missing); without, the selected session.
  void SetSelect(const KorvelDomino::User::PlayerSimpleInfo* info);
  int32_t RowCount() const;

  ChatDataMgr* dataMgr() const { return mgr_; }
  SysMsgComp* systemView() const { return sys_.Get(); }
  ChatMsgComp* chatView() const { return chat_.Get(); }
  engine::LoopListView2* list() const { return list_.Get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::LoopListViewItem2* Row(engine::LoopListView2* list, int32_t index);
  void OnSelected();

  ChatDataMgr* mgr_ = nullptr;
  engine::Weak<SysMsgComp> sys_;
  engine::Weak<ChatMsgComp> chat_;
  engine::Weak<engine::LoopListView2> list_;
  bool inited_ = false;
};

// The page's components join the template readers (safe to call again).
void RegisterMessagePage();

}  // namespace Game::Hall
