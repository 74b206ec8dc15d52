#pragma once
// EM_EmojiInputFiled: on a text input, hides the input's own text and shows what is typed
// through an EmojiText inside a small scroll view ("TextScroview/Viewport/Text"), so emojis
// show as pictures. It limits the length of the text (in UTF-16 units) and keeps the last line
// in view. The view is set up a moment after creation, once the field has its size; what is
// typed or set before that is kept and shown then.
#include <optional>
#include <string>

#include "chat/quick/emoji_text.h"
#include "engine/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"

namespace Trelm::Chat {

enum class MultiLineType { None = 0, Multy_Key = 1, Multy = 2 };

class EM_EmojiInputFiled : public engine::MonoBehaviour {
 public:
  static constexpr const char* kScrollViewTemplate = "Assets/GameData/GameHall/Prefabs/DynamicItem/TextScroview";
  static constexpr float kMeasureDelay = 0.1f;
  static constexpr float kSetUpDelay = 0.2f;

  void SetInputText(const std::string& text, bool apply, MultiLineType type);
  void ClearText();
  std::string OriginText() const;
  void CalculationTextWidth();
  void CalculationTextHightOffset();
  void OnInputChange(const std::string& text);
  void OnInputEnd(const std::string& text);
  void ExceededMaxCount() {}

  EmojiText* emojiText() const { return mEmojiText.Get(); }
  const std::string& acceptedText() const { return mAcceptedText; }
  engine::GameObject* scrollView() const { return mScrollView.Get(); }
  bool viewReady() const { return mViewReady; }
  float textWidth() const { return mTextWidth; }
  float baseHeight() const { return mBaseHeight; }

  bool mIsShwoOutCharMaxTips = false;
  bool mRealtimeParseEmoji = true;
  int MaxCharLength = 16;
  float TextWidthOffest = 20;
  float RightWidthOffest = 0;
  bool isNickNameInput = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MeasureWidth();
  void SetUpView();
  void Show(const std::string& text);
  void PutIntoInput(const std::string& text);
  std::string Shorten(const std::string& text) const;

  engine::Weak<engine::InputField> mInput;
  engine::Weak<EmojiText> mEmojiText;
  engine::Weak<engine::GameObject> mScrollView;
  engine::Weak<engine::ContentSizeFitter> mFitter;
  engine::Weak<engine::RectTransform> mTextRect;
  engine::Weak<engine::RectTransform> mLeftUp, mRightUp;
  engine::Vector2 mTextPivot;
  std::string mAcceptedText;
  bool mSetByCode = false;
  float mBaseHeight = 0;
  float mTextWidth = 0;
  bool mViewReady = false;
  // What the view is to show once it is set up.
  std::optional<std::string> mPendingShow;
};

}  // namespace Trelm::Chat
