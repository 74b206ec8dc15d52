#pragma once
// One line of the Domino and Ludo in-room chat window: the sender's head, frame, name, VIP and
// spectator marks and a bubble holding a phrase or an emoji; HistoryChatItem adds the report
// button on a long press of another player's line. The table's side (the sender's record,
// mutes) comes through its chat port; heads, frames and the player card through the hooks.
#include <cstdint>
#include <string>

#include "chat/quick/quick_chat.h"
#include "chat/quick/not_copied.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}
namespace engine {
class Button;
class GameObject;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace Trelm::Chat {

class BubbleCtrl;
class EmojiChat;

class MsgItem : public engine::MonoBehaviour {
 public:
  static constexpr float kPaddingX = 45, kPaddingY = 45, kMaxTextWidth = 350;
  static constexpr float kEmojiBubbleW = 140, kEmojiBubbleH = 125, kEmojiItemHeight = 190;
  static constexpr int kNameWidth = 13;

  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> m_NameText, m_MsgText;
  engine::Weak<engine::GameObject> m_Eye, m_Vip, m_Emoji, m_Head, m_Frame;
  engine::Weak<EmojiChat> m_EmojiChat;
  engine::Weak<engine::Button> m_HeadButton;
  engine::Weak<engine::RectTransform> m_Rect, m_MsgRect, m_BubbleRect;
  engine::Weak<BubbleCtrl> m_BubbleSkin;
  int32_t m_SenderId = 0;
  std::string m_SenderName;
  ChatSender m_Sender;
  int32_t m_skinId = 0;
  bool m_IsMe = false;
  engine::Vector3 winPos;

  void Init();
  // A Ludo line (the spectator mark is asked for by the in-room chat window).
  void SetBasicInfo(const GMMsg& msg, int index, bool spectatorMark);
  // A Domino line.
  void SetDoBasicInfo(const GMMsg& msg, int index);
  void SetHeadIamge(const std::string& url, int32_t dynamicId);
  void Release();
  float CalculateHight() const;
  bool emojiShown() const;

  MsgItem();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnInitEnd() {}
  virtual void OnHeadClick();
  NotCopied<bool> inited_;

 private:
  void Layout(const GMMsg& msg);
  void LoadHead();
  void OnMute(bool mute);
  std::string pendingHeadUrl_;
  int32_t pendingHeadId_ = 0;
  NotCopied<bool> listening_;
};

class HistoryChatItem : public MsgItem {
 public:
  static constexpr float kLongPress = 0.35f;

  engine::Weak<engine::Button> m_ReportBtn;
  int32_t m_GameId = 0;
  bool reportBtnReverse = false;

  void SetReport(engine::Button* button, bool reverse);
  void ReportBtnClick();

  HistoryChatItem();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnHeadClick() override;

 private:
  void OnPress(engine::GameObject* go, engine::PointerEventData* e);
  void OnRelease(engine::GameObject* go, engine::PointerEventData* e);
  void ShowReport();
  engine::Vector2 pressAt_;
  NotCopied<bool> touchBound_;
};

}  // namespace Trelm::Chat
