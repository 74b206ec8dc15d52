/*
 * Mirrors what the player types from the platform's input field into an emoji text that draws it,
 * and holds the text to a limit counted in UTF-16 units. Awake wires the field's events and finds
 * the emoji text; after that a change arrives at OnInputChange, which accepts or rejects it,
 * redraws and refits the height. Writes this class makes can come back through the same event, so
 * mIgnoreChange marks them as not typed. AddEmoji leaves the mark off, so an inserted tag passes
 * the same length check as typing.
 */
#include "chat/emojipro/emoji_input_field.h"

#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm_EmojiFramework {

namespace {
// A phone emoji falls to the default and gets no word, so its tag is the bare key in braces, such
// as {1f37f}; a GIF with the key Emoji_0 becomes {Emoji_0GIF}.
const char* TagWord(EmojiType type) {
  switch (type) {
    case EmojiType::GIFEmoji: return "GIF";
    case EmojiType::StaticEmoji: return "Static";
    case EmojiType::hyperlink: return "Url";
    case EmojiType::Button: return "Button";
    case EmojiType::Video: return "Video";
    default: return "";
  }
}
}  // namespace

std::string Trelm_EmojiInputFiledPro::CutToUnits(const std::string& value, size_t maxUnits) {
  std::u16string u = core::Utf8ToUtf16(value);
  if (u.size() <= maxUnits) return value;
  size_t cut = maxUnits;
  // With a limit of 200 and a surrogate pair at indexes 199 and 200, the cut moves back to 199 and
  // drops the whole pair. Reading u[cut] stays in range because the text is longer than maxUnits
  // here.
  if (cut > 0 && core::IsHighSurrogate(u[cut - 1]) && core::IsLowSurrogate(u[cut])) --cut;
  return core::Utf16ToUtf8(std::u16string_view(u).substr(0, cut));
}

void Trelm_EmojiInputFiledPro::Awake() {
  auto* field = gameObject()->GetComponent<engine::InputField>();
  mInputField = field;
  if (field) {
    field->onValueChanged.AddListener([this](const std::string& v) { OnInputChange(v); });
    field->onEndEdit.AddListener([this](const std::string& v) { OnInputEnd(v); });
  }
  mRect = dynamic_cast<engine::RectTransform*>(transform());
  if (engine::Transform* t = transform()->Find("EmojiInputConent/Viewport/Text")) {
    engine::GameObject* go = t->gameObject();
    mEmojiText = go->GetComponent<Trelm_EmojiTextPro>();
    mSizeFitter = go->GetComponent<engine::ContentSizeFitter>();
    mTextRect = dynamic_cast<engine::RectTransform*>(t);
  } else {
    Debuger::Error("{0} has no EmojiInputConent/Viewport/Text; the typed text is not shown", gameObject()->name());
  }
  if (auto* shown = mEmojiText.Get()) {
    shown->SetRect(mRect.Get());
    shown->isFoceCullText = OcclusionCulling;
  }
  if (field)
    if (auto* own = field->textComponent.Get()) own->SetEnabled(false);
}

void Trelm_EmojiInputFiledPro::Show(const std::string& value) {
  if (auto* shown = mEmojiText.Get()) shown->SetText(value);
}

void Trelm_EmojiInputFiledPro::PutIntoField(const std::string& value) {
  mIgnoreChange = true;
  if (auto* field = mInputField.Get()) field->SetText(value);
  // A write that changed nothing raises no event; the flag must not swallow the next edit.
  mIgnoreChange = false;
}

void Trelm_EmojiInputFiledPro::OnInputChange(const std::string& value) {
  Debuger::Log("value:{0}", value);
  if (mIgnoreChange) {
    mIgnoreChange = false;
    return;
  }
  if (value.empty()) {
    ClearText();
    return;
  }
  const size_t length = core::Utf16Length(value), lastLength = core::Utf16Length(mLastInputValue);
  Debuger::Log("value.Lengt:{0} mLastInputValue.Length:{1}", length, lastLength);
  if (length == lastLength) return;
  if (length > static_cast<size_t>(MaxCharLength)) {
    // With no accepted text to return to, as after one long paste, the first part is kept;
    // otherwise the whole edit is undone. With a limit of 200 and 198 units accepted, pasting 5
    // more restores the 198.
    if (mLastInputValue.empty()) {
      const std::string cut = CutToUnits(value, static_cast<size_t>(MaxCharLength));
      PutIntoField(cut);
      mtext_ = cut;
      Show(cut);
    } else {
      PutIntoField(mLastInputValue);
      mtext_ = mLastInputValue;
      Show(mLastInputValue);
    }
    return;
  }
  mtext_ = mLastInputValue = value;
  Show(value);
  CalculationTextHightOffset();
}

void Trelm_EmojiInputFiledPro::OnInputEnd(const std::string& value) {
  mtext_ = value;
  Show(value);
  CalculationTextHightOffset();
  Debuger::Log("OnInputEnd:{0}", core::Utf16Length(value));
  if (OnInputEndEdit) OnInputEndEdit(value);
}

void Trelm_EmojiInputFiledPro::CalculationTextHightOffset() {
  auto* shown = mEmojiText.Get();
  auto* rect = mRect.Get();
  auto* textRect = mTextRect.Get();
  if (!shown || !rect || !textRect) return;
  const float fieldHeight = rect->rect().height;
  const float preferred = shown->preferredHeight();
  // Text taller than the field grows to its full height and is shifted by the overflow: a
  // preferred height of 100 in a field of 40 gives y = 60, which keeps the last line in view.
  if (preferred > fieldHeight) {
    if (auto* fitter = mSizeFitter.Get()) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, preferred);
    textRect->SetAnchoredPosition3D({textRect->anchoredPosition.x, preferred - fieldHeight, 0});
  } else if (textRect->rect().height != fieldHeight) {
    if (auto* fitter = mSizeFitter.Get()) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::Unconstrained);
    textRect->SetAnchoredPosition3D({0, 0, 0});
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, fieldHeight);
  }
}

void Trelm_EmojiInputFiledPro::AddEmoji(const std::string& key, EmojiType type) {
  auto* field = mInputField.Get();
  if (!field) return;
  field->SetText(field->text() + "{" + key + TagWord(type) + "}");
}

// Also reached from OnInputChange when the field becomes empty, so the write below is marked to
// stop it from coming back in here.
void Trelm_EmojiInputFiledPro::ClearText() {
  mtext_.clear();
  Show(std::string());
  mLastInputValue.clear();
  if (auto* field = mInputField.Get()) {
    mIgnoreChange = true;
    field->SetText(std::string());
    mIgnoreChange = false;
  }
}

}  // namespace Trelm_EmojiFramework
