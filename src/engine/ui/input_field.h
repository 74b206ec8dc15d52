#pragma once
// A text input: its text shows in a Text (as asterisks for passwords) with a placeholder while
// empty. Typing reaches it from the host's keyboard (or a test) while it has the focus; each
// character passes the content type's validation and the character limit (counted in UTF-16
// units); onValueChanged follows every change and onEndEdit fires when editing ends.
#include <functional>
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler, public ISubmitHandler {
 public:
  enum class ContentType {
    Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
    EmailAddress = 6, Password = 7, Pin = 8, Custom = 9,
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
  enum class KeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7,
  };
  // (text so far, insertion index, character) -> the character to insert, or 0 to refuse it.
  using ValidateInput = std::function<char32_t(const std::string& text, int32_t charIndex, char32_t addedChar)>;

  Weak<Text> textComponent;
  Weak<Graphic> placeholder;
  void DeclareReferences(References& refs) override;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  ValidateInput onValidateInput;
  char32_t asteriskChar = U'*';
  bool readOnly = false;

  const std::string& text() const { return text_; }
  // Validated and cut to the limit; onValueChanged when it changes.
  void SetText(const std::string& v) { SetTextInternal(v, true); }
  void SetTextWithoutNotify(const std::string& v) { SetTextInternal(v, false); }
  // 0: no limit.
  int32_t characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int32_t v);
  // Setting a content type sets the line type, input type, keyboard and validation with it.
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t);
  InputType inputType() const { return inputType_; }
  KeyboardType keyboardType() const { return keyboardType_; }
  CharacterValidation characterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation v);
  bool multiLine() const { return lineType_ != LineType::SingleLine; }
  // The caret, in code points from the start.
  int32_t caretPosition() const { return caret_; }
  void SetCaretPosition(int32_t p);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing: onEndEdit with the text.
  void DeactivateInputField();

  // Keyboard input while focused: characters at the caret, one backspace, the enter key.
  void ProcessTypedText(const std::string& utf8);
  void ProcessBackspace();
  void ProcessSubmit();

  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData&) override {}
  void OnSubmit(BaseEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  // UTF-16 length of a UTF-8 text (how the limit counts).
  static int32_t Utf16Length(const std::string& utf8);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetTextInternal(const std::string& v, bool notify);
  // The character as validation lets it in at `pos` of `text` (0: refused).
  char32_t Validate(const std::u32string& text, int32_t pos, char32_t ch) const;
  void UpdateLabel();
  bool Insert(char32_t ch);

  std::string text_;
  int32_t characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  InputType inputType_ = InputType::Standard;
  KeyboardType keyboardType_ = KeyboardType::Default;
  CharacterValidation validation_ = CharacterValidation::None;
  int32_t caret_ = 0;
  bool focused_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  // The list shown when opened: a hidden object with a Toggle somewhere below it for the items.
  Weak<RectTransform> templateRect;
  Weak<Text> captionText;
  Weak<Image> captionImage;
  // Inside the item template: where each option's text and image go.
  Weak<Text> itemText;
  Weak<Image> itemImage;
  void DeclareReferences(References& refs) override;
  std::vector<OptionData> options;
  UIEvent<int32_t> onValueChanged;

  int32_t value() const { return value_; }
  // Clamped to the options; onValueChanged when it changes.
  void SetValue(int32_t v) { Set(v, true); }
  void SetValueWithoutNotify(int32_t v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();
  // The caption shows the chosen option.
  void RefreshShownValue();

  // Opens the list: one item per option, the chosen one on.
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list (null when closed).
  GameObject* list() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnCancel(BaseEventData& e) override;

 protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  void Set(int32_t v, bool sendCallback);
  void OnSelectItem(int32_t index);

  int32_t value_ = 0;
  Weak<GameObject> list_;
};

}  // namespace engine
