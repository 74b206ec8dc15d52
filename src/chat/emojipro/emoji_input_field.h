#pragma once
// Trelm_EmojiInputFiledPro: the platform's text input keeps the raw text (tags and device
// emoji) with its own display switched off, and a Trelm_EmojiTextPro below it shows the text
// rendered. It limits the length, keeps the last line in view as the text grows, inserts
// emoji tags from a panel and reports the final text when editing ends.
#include <functional>
#include <string>

#include "chat/emojipro/emoji_text_pro.h"
#include "engine/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"

namespace Trelm_EmojiFramework {

class Trelm_EmojiInputFiledPro : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::InputField> mInputField;
  std::function<void(const std::string&)> OnInputEndEdit;
  int MaxCharLength = 200;
  bool OcclusionCulling = false;

  void AddEmoji(const std::string& key, EmojiType type);
  void ClearText();
  void OnInputChange(const std::string& value);
  void OnInputEnd(const std::string& value);
  void CalculationTextHightOffset();

  const std::string& mtext() const { return mtext_; }
  const std::string& lastInputValue() const { return mLastInputValue; }
  Trelm_EmojiTextPro* emojiText() const { return mEmojiText.Get(); }

  // The first `maxUnits` UTF-16 units of `value`, cut before a surrogate pair rather than
  // through it.
  static std::string CutToUnits(const std::string& value, size_t maxUnits);

 protected:
  void Awake() override;

 private:
  void Show(const std::string& value);
  void PutIntoField(const std::string& value);

  engine::Weak<Trelm_EmojiTextPro> mEmojiText;
  engine::Weak<engine::ContentSizeFitter> mSizeFitter;
  engine::Weak<engine::RectTransform> mRect;
  engine::Weak<engine::RectTransform> mTextRect;
  std::string mtext_;
  std::string mLastInputValue;
  bool mIgnoreChange = false;
};

}  // namespace Trelm_EmojiFramework
