/*
 * Edits a line of text and runs a pick-one list, both on top of Selectable. Text set as a whole
 * goes through SetTextInternal, which filters it into a fresh buffer, while typed characters go
 * through Insert, which checks them against the text already there. The stored text is UTF-8, but
 * the caret and the edits count code points, so an edit decodes, changes and encodes again. The
 * list half clones a template when opened, gives each option its own clone of the item and feeds
 * the picked index back through Set. Labels and captions are refreshed before a value-change event
 * goes out.
 */
#include "engine/ui/input_field.h"

#include <cctype>
#include <string_view>

#include "engine/ui/image.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters of any script count for names (everything outside ASCII that is not a blank).
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c > 0x7F && c != 0xA0 && c != 0x3000); }
// Only ASCII letters change case, by their fixed distance of 32; letters of other scripts pass
// through as they are.
char32_t ToUpper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t ToLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}
}  // namespace

// Code points from U+10000 up take a surrogate pair and count two: an "a" followed by U+1F600
// gives 3.
int32_t InputField::Utf16Length(const std::string& utf8) {
  int32_t n = 0;
  for (char32_t c : DecodeUtf8(utf8)) n += c >= 0x10000 ? 2 : 1;
  return n;
}

// A negative limit becomes 0, which lifts it. The stored text is run through again, so a lower
// limit cuts at once: "hello" under a limit of 3 becomes "hel" and listeners hear of it.
void InputField::SetCharacterLimit(int32_t v) {
  characterLimit_ = std::max(0, v);
  SetTextInternal(text_, true);
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  switch (t) {
    case ContentType::Standard:
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::Default;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::Autocorrected:
      inputType_ = InputType::AutoCorrect;
      keyboardType_ = KeyboardType::Default;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::IntegerNumber:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::NumberPad;
      validation_ = CharacterValidation::Integer;
      break;
    case ContentType::DecimalNumber:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::NumbersAndPunctuation;
      validation_ = CharacterValidation::Decimal;
      break;
    case ContentType::Alphanumeric:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::ASCIICapable;
      validation_ = CharacterValidation::Alphanumeric;
      break;
    case ContentType::Name:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::NamePhonePad;
      validation_ = CharacterValidation::Name;
      break;
    case ContentType::EmailAddress:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Standard;
      keyboardType_ = KeyboardType::EmailAddress;
      validation_ = CharacterValidation::EmailAddress;
      break;
    case ContentType::Password:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Password;
      keyboardType_ = KeyboardType::Default;
      validation_ = CharacterValidation::None;
      break;
    case ContentType::Pin:
      lineType_ = LineType::SingleLine;
      inputType_ = InputType::Password;
      keyboardType_ = KeyboardType::NumberPad;
      validation_ = CharacterValidation::Integer;
      break;
    // Keeps the line type, input type, keyboard and validation as the former content type or the
    // single setters left them.
    case ContentType::Custom:
      break;
  }
  // Text accepted under the former rules is filtered by the new ones: "a1b2" becomes "12" for
  // IntegerNumber, when no onValidateInput is set.
  SetTextInternal(text_, true);
}

void InputField::SetLineType(LineType t) {
  lineType_ = t;
  // The named types other than these two stand for a single line, so asking for more lines turns
  // them into Custom. The validation and keyboard they brought stay in force.
  if (t != LineType::SingleLine && contentType_ != ContentType::Standard && contentType_ != ContentType::Autocorrected)
    contentType_ = ContentType::Custom;
  SetTextInternal(text_, true);
}

// A validation chosen by hand need not match a named content type, hence the change to Custom.
void InputField::SetCharacterValidation(CharacterValidation v) {
  validation_ = v;
  contentType_ = ContentType::Custom;
  SetTextInternal(text_, true);
}

// The position after the last character is valid too: "abc" allows 0 to 3.
void InputField::SetCaretPosition(int32_t p) {
  caret_ = std::clamp(p, 0, static_cast<int32_t>(DecodeUtf8(text_).size()));
}

// The result may differ from the character passed in, so callers must insert what comes back. A
// set onValidateInput replaces all the built-in checks, the one on line breaks included; it gets
// UTF-8 text, yet `pos` still counts code points.
char32_t InputField::Validate(const std::u32string& text, int32_t pos, char32_t ch) const {
  if (onValidateInput) {
    std::string t = Encode(text);
    return onValidateInput(t, pos, ch);
  }
  if (!multiLine() && (ch == U'\n' || ch == U'\r')) return 0;
  if (ch == U'\t' && !multiLine()) return 0;
  switch (validation_) {
    case CharacterValidation::None:
      return ch;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      bool hasMinus = !text.empty() && text[0] == U'-';
      // A sign fits only at index 0 and only once: "5" takes '-' at 0 but not at 1.
      bool minusAtStart = pos == 0 && ch == U'-' && !hasMinus;
      if (hasMinus && pos == 0) return 0;  // nothing before the sign
      if (IsDigit(ch) || minusAtStart) return ch;
      // One separator in total, whichever mark it is: "1.5" refuses a further '.' as well as a
      // ','. It may also come first, so ".5" passes.
      if (validation_ == CharacterValidation::Decimal && (ch == U'.' || ch == U',') &&
          text.find(U'.') == std::u32string::npos && text.find(U',') == std::u32string::npos)
        return ch;
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
    case CharacterValidation::Name: {
      // At the start the missing neighbour counts as a blank, which makes the first letter a
      // capital.
      char32_t prev = pos > 0 && pos <= static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(pos - 1)] : U' ';
      // Letters are recased rather than refused: typing "o'NEIL" gives "O'Neil", as the apostrophe
      // starts a new capital just like a blank.
      if (IsLetter(ch)) return prev == U' ' || prev == U'\'' ? ToUpper(ch) : ToLower(ch);
      if (ch == U' ' && prev != U' ' && pos > 0) return ch;
      // One apostrophe per text, and not at the start or right after a blank.
      if (ch == U'\'' && prev != U' ' && prev != U'\'' && text.find(U'\'') == std::u32string::npos && pos > 0) return ch;
      return 0;
    }
    case CharacterValidation::EmailAddress: {
      if (IsDigit(ch) || IsAsciiLetter(ch)) return ch;
      if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
      static const std::u32string kSymbols = U"!#$%&'*+-/=?^_`{|}~";
      if (kSymbols.find(ch) != std::u32string::npos) return ch;
      if (ch == U'.') {
        char32_t prev = pos > 0 ? text[static_cast<size_t>(pos - 1)] : U'.';
        char32_t next = pos < static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(pos)] : U'\n';
        return prev != U'.' && next != U'.' ? ch : 0;
      }
      return 0;
    }
  }
  // Each case above returns, so this is reached only for a value of validation_ that has no case.
  return ch;
}

// Each character is checked against what has been accepted so far, not against the raw input, so
// rules about position and neighbours hold for the result. A refused character is skipped and the
// rest still gets its turn.
void InputField::SetTextInternal(const std::string& v, bool notify) {
  std::u32string in = DecodeUtf8(v), out;
  int32_t units = 0;
  for (char32_t ch : in) {
    char32_t accepted = validation_ == CharacterValidation::None && !onValidateInput
                            ? ((!multiLine() && (ch == U'\n' || ch == U'\r')) ? 0 : ch)
                            : Validate(out, static_cast<int32_t>(out.size()), ch);
    if (!accepted) continue;
    int32_t w = accepted >= 0x10000 ? 2 : 1;
    // Stopping, not skipping, keeps the result a prefix of the accepted characters: with a limit
    // of 2, 'a', U+1F600, 'b' gives "a" and not "ab".
    if (characterLimit_ > 0 && units + w > characterLimit_) break;
    units += w;
    out.push_back(accepted);
  }
  std::string result = Encode(out);
  // A shorter text pulls the caret back to its end; a longer one leaves it where it was.
  caret_ = std::min<int32_t>(caret_, static_cast<int32_t>(out.size()));
  // The label is redrawn even for equal text, because a caller such as SetContentType may just
  // have switched to or from asterisks. No event is sent.
  if (result == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(result);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

// Changes only the text and the caret; the label and the event are left to the caller, which sends
// them once for a whole string.
bool InputField::Insert(char32_t ch) {
  std::u32string cur = DecodeUtf8(text_);
  int32_t pos = std::clamp(caret_, 0, static_cast<int32_t>(cur.size()));
  char32_t accepted = Validate(cur, pos, ch);
  if (!accepted) return false;
  // The width is that of the accepted character, since onValidateInput may have swapped in a wider
  // one.
  int32_t w = accepted >= 0x10000 ? 2 : 1;
  if (characterLimit_ > 0 && Utf16Length(text_) + w > characterLimit_) return false;
  cur.insert(cur.begin() + pos, accepted);
  text_ = Encode(cur);
  caret_ = pos + 1;
  return true;
}

void InputField::ProcessTypedText(const std::string& utf8) {
  if (!focused_ || readOnly) return;
  bool changed = false;
  for (char32_t ch : DecodeUtf8(utf8)) {
    // MultiLineNewline alone stores a typed line break. In the other line types it ends editing,
    // and the characters after it are not taken.
    if ((ch == U'\n' || ch == U'\r') && lineType_ != LineType::MultiLineNewline) {
      ProcessSubmit();
      return;
    }
    // Insert must run for each character; a short-circuiting || would stop calling it after the
    // first success.
    changed |= Insert(ch);
  }
  if (changed) {
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
}

void InputField::ProcessBackspace() {
  if (!focused_ || readOnly || caret_ <= 0) return;
  std::u32string cur = DecodeUtf8(text_);
  int32_t pos = std::min<int32_t>(caret_, static_cast<int32_t>(cur.size()));
  if (pos <= 0) return;
  // Removes one code point, so an 'e' followed by the combining accent U+0301 loses the accent
  // first.
  cur.erase(cur.begin() + pos - 1);
  text_ = Encode(cur);
  caret_ = pos - 1;
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::ProcessSubmit() {
  if (!focused_) return;
  DeactivateInputField();
}

// Asterisks go to the label only, one per code point, and text_ keeps the real characters. Either
// target may be unset and is then skipped. The placeholder depends on the text alone, so focusing
// an empty field does not hide it.
void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) {
    if (inputType_ == InputType::Password) {
      std::string stars;
      for (size_t i = 0, n = DecodeUtf8(text_).size(); i < n; ++i) AppendUtf8(stars, asteriskChar);
      t->SetText(stars);
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

// A call while focused does nothing, so a second click leaves the caret in place; a fresh start
// puts it at the end.
void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = static_cast<int32_t>(DecodeUtf8(text_).size());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends editing again returns at the check above and
  // onEndEdit is not sent twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (!focused_) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Editing ends first, so onEndEdit still reports the text when the field is disabled midway.
  DeactivateInputField();
  Selectable::OnDisable();
}

// ---- dropdown ----

void Dropdown::Set(int32_t v, bool sendCallback) {
  int32_t n = static_cast<int32_t>(options.size());
  // The empty list is split off because std::clamp needs its lower bound not above its upper one.
  // With three options, 7 becomes 2.
  int32_t nv = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  // The caption is refreshed even for the same index, as the option stored there may have changed.
  if (nv == value_) {
    RefreshShownValue();
    return;
  }
  value_ = nv;
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// The value goes back to 0 without onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The public options may have been shortened since the value was set, so the index is checked
  // here and a caption without an option goes blank.
  const OptionData* o = value_ >= 0 && value_ < static_cast<int32_t>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
  if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
  if (Image* img = captionImage.Get()) {
    img->SetSprite(o ? o->image : nullptr);
    img->SetEnabled(o && o->image);
  }
}

namespace {
// The path of `node` below `root` as child indexes; empty when it is not below.
std::vector<int> PathBelow(const Transform* root, const Transform* node) {
  // Indexes are gathered from the node upwards and then reversed: the second child of the third
  // child gives {2, 1}. The root itself gives an empty path too.
  std::vector<int> path;
  for (const Transform* t = node; t && t != root; t = t->parent()) {
    if (!t->parent()) return {};
    path.push_back(t->GetSiblingIndex());
  }
  std::reverse(path.begin(), path.end());
  return path;
}
// Walks a path from PathBelow in another tree of the same shape. An empty path returns the root,
// and a missing child returns null.
Transform* Follow(Transform* root, const std::vector<int>& path) {
  Transform* t = root;
  for (int i : path) {
    if (!t || i >= t->childCount()) return nullptr;
    t = t->GetChild(i);
  }
  return t;
}
}  // namespace

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || list_) return;
  RectTransform* tmpl = templateRect.Get();
  if (!tmpl) {
    Debug::LogError("The dropdown template is not assigned.");
    return;
  }
  auto* itemToggle = tmpl->gameObject()->GetComponentInChildren<Toggle>(true);
  if (!itemToggle) {
    Debug::LogError("The dropdown template has no item with a Toggle.");
    return;
  }
  // The weak references point into the template, so the places of the item, its label and its
  // image are kept as paths and found again in the clone.
  auto itemPath = PathBelow(tmpl, itemToggle->transform());
  std::vector<int> textPath, imagePath;
  if (Text* t = itemText.Get()) textPath = PathBelow(itemToggle->transform(), t->transform());
  if (Image* i = itemImage.Get()) imagePath = PathBelow(itemToggle->transform(), i->transform());

  GameObject* list = Object::Instantiate(tmpl->gameObject(), tmpl->parent(), false);
  if (!list) return;
  list->SetName("Dropdown List");
  // The open list draws and takes touches above the rest of its canvas.
  auto* canvas = list->GetComponent<Canvas>();
  if (!canvas) canvas = list->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 30000;
  if (!list->GetComponent<GraphicRaycaster>()) list->AddComponent<GraphicRaycaster>();
  list_ = list;

  Transform* item = Follow(list->transform(), itemPath);
  auto* itemRect = item ? item->gameObject()->rectTransform() : nullptr;
  if (!itemRect) return;
  // The clone's own item stays switched off and serves as the pattern for the options.
  itemRect->gameObject()->SetActive(false);
  float height = itemRect->rect().height;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* go = Object::Instantiate(itemRect->gameObject(), itemRect->parent(), false);
    go->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    auto* rt = go->rectTransform();
    // Items stack downwards: with a height of 20 and the pattern at y -10, item 2 lands at -50.
    rt->SetAnchoredPosition({itemRect->anchoredPosition.x, itemRect->anchoredPosition.y - height * static_cast<float>(i)});
    // An empty path can also mean that the label sits on the item itself, so an assigned itemText
    // is enough to go on.
    if (!textPath.empty() || itemText)
      if (Transform* tt = Follow(go->transform(), textPath))
        if (auto* label = tt->gameObject()->GetComponent<Text>()) label->SetText(options[i].text);
    if (!imagePath.empty() || itemImage)
      if (Transform* it = Follow(go->transform(), imagePath))
        if (auto* img = it->gameObject()->GetComponent<Image>()) {
          img->SetSprite(options[i].image);
          img->SetEnabled(options[i].image != nullptr);
        }
    auto* toggle = go->GetComponent<Toggle>();
    // Set silently and before the listener is added, so opening the list does not count as a pick.
    toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == value_);
    int32_t index = static_cast<int32_t>(i);
    // The index is captured by value because the loop moves on. A toggle going off picks nothing.
    toggle->onValueChanged.AddListener(Delegate<void(bool)>::Owned(this, [this, index](bool on) {
      if (on) OnSelectItem(index);
    }));
    go->SetActive(true);
  }
  // The content holding the items grows to fit them.
  if (auto* content = itemRect->parent() ? itemRect->parent()->AsRect() : nullptr) {
    float needed = height * static_cast<float>(options.size());
    if (content->rect().height < needed) content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, needed);
  }
  list->SetActive(true);
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Object::Destroy(l);
  list_ = nullptr;
  Select();
}

// The value changes first, so onValueChanged listeners run while the list is still open.
void Dropdown::OnSelectItem(int32_t index) {
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

// Destroys the list directly, since Hide would also select a widget that is being disabled.
void Dropdown::OnDisable() {
  if (GameObject* l = list_.Get()) Object::Destroy(l);
  list_ = nullptr;
  Selectable::OnDisable();
}

void InputField::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs(textComponent, placeholder);
}

void Dropdown::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs(templateRect, captionText, captionImage, itemText, itemImage);
}

}  // namespace engine
