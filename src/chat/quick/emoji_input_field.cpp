/*
 * Shows what is typed into a text input through an emoji text in a scroll view, and holds typed
 * text to MaxCharLength. Awake finds or makes that view, listens to the input's change and end
 * events and starts two delayed calls: MeasureWidth takes the width, then SetUpView lays out the
 * view and copies the input's look. Until SetUpView has finished, Show keeps the latest text
 * aside. Typed edits arrive in OnInputChange, which accepts or reverts them by length.
 * SetInputText writes from code and raises mSetByCode, so that the change its own write causes is
 * not taken for typing.
 */
#include "chat/quick/emoji_input_field.h"

#include <cmath>

#include "assets/assets_manager.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::Chat {

namespace {
constexpr const char* kMeasure = "MeasureWidth";
constexpr const char* kSetUp = "SetUpView";

// Makes a UI child pinned to one point of the parent's rect, since both anchors are the same and
// the offset is zero. Returns null when the object or its rect cannot be had.
engine::RectTransform* Corner(const char* name, engine::Transform* parent, engine::Vector2 anchor) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
  engine::RectTransform* r = go ? go->rectTransform() : nullptr;
  if (!r) return nullptr;
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetAnchoredPosition({0, 0});
  return r;
}
}  // namespace

void EM_EmojiInputFiled::Awake() {
  RegisterMethod(kMeasure, &EM_EmojiInputFiled::MeasureWidth);
  RegisterMethod(kSetUp, &EM_EmojiInputFiled::SetUpView);
  CalculationTextWidth();
  auto* field = gameObject()->GetComponent<engine::InputField>();
  mInput = field;
  if (auto* own = gameObject()->rectTransform()) mBaseHeight = own->rect().height;
  // A "TextScroview" child already under the field is used before the template is instantiated.
  // The text is then reached by position, as the first child of the view's first child, so the
  // order of children in the template matters.
  engine::GameObject* view = nullptr;
  if (engine::Transform* t = transform()->Find("TextScroview")) view = t->gameObject();
  if (!view) view = AssetsManager::Instance().InstansObj(kScrollViewTemplate, transform());
  mScrollView = view;
  if (view && view->transform()->childCount() > 0) {
    engine::Transform* viewport = view->transform()->GetChild(0);
    if (viewport->childCount() > 0) {
      engine::GameObject* textObj = viewport->GetChild(0)->gameObject();
      mEmojiText = textObj->GetComponent<EmojiText>();
      mFitter = textObj->GetComponent<engine::ContentSizeFitter>();
    }
  }
  auto* shown = mEmojiText.Get();
  if (!shown) {
    Debuger::Error("{0} has no emoji text under TextScroview/Viewport; the typed text is not shown", gameObject()->name());
  } else if (field) {
    if (auto* own = field->textComponent.Get()) shown->SetAlignment(own->alignment());
  }
  if (field) {
    // The field may outlive this component (removed alone): its calls then reach nothing.
    engine::Weak<EM_EmojiInputFiled> self = this;
    field->onValueChanged.AddListener([self](const std::string& v) {
      if (auto* me = self.Get()) me->OnInputChange(v);
    });
    field->onEndEdit.AddListener([self](const std::string& v) {
      if (auto* me = self.Get()) me->OnInputEnd(v);
    });
  }
  Invoke(kSetUp, kSetUpDelay);
}

// Drops the delayed measure and set-up calls if the component goes before they have run.
void EM_EmojiInputFiled::OnDestroy() { CancelInvoke(); }

void EM_EmojiInputFiled::CalculationTextWidth() {
  mLeftUp = Corner("leftUp", transform(), {0, 1});
  mRightUp = Corner("rightUp", transform(), {1, 1});
  Invoke(kMeasure, kMeasureDelay);
}

// The corner markers' local positions count from the field's pivot, so the sum of both distances
// is the field's width while the pivot lies within it. For a field 200 wide with a centred pivot
// that is 100 + 100; with the pivot at the left edge it is 0 + 200. The markers are destroyed
// afterwards, and their cleared pointers tell SetUpView that the width is taken.
void EM_EmojiInputFiled::MeasureWidth() {
  auto* left = mLeftUp.Get();
  auto* right = mRightUp.Get();
  if (left && right) mTextWidth = std::fabs(right->localPosition().x) + std::fabs(left->localPosition().x);
  for (auto* r : {left, right})
    if (r) engine::Object::Destroy(r->gameObject());
  mLeftUp = nullptr;
  mRightUp = nullptr;
}

void EM_EmojiInputFiled::SetUpView() {
  auto* view = mScrollView.Get();
  auto* shown = mEmojiText.Get();
  // Without a view or an emoji text mViewReady stays false, so Show goes on storing text and the
  // input's own text stays visible.
  if (!view || !shown) return;
  // The width is measured first when both delays end in one frame.
  if (mLeftUp.Get()) MeasureWidth();
  auto* viewRect = view->rectTransform();
  view->transform()->SetParent(transform(), false);
  view->transform()->SetLocalScale(engine::Vector3::one());
  view->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
  if (viewRect) {
    viewRect->SetAnchorMin({0, 0});
    viewRect->SetAnchorMax({1, 1});
    viewRect->SetOffsetMin({0, 0});
    viewRect->SetOffsetMax({0, 0});
  }
  auto* textRect = shown->rectTransform();
  mTextRect = textRect;
  if (textRect) {
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, mTextWidth);
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, mBaseHeight);
    mTextPivot = textRect->pivot;
  }
  if (auto* field = mInput.Get()) {
    if (auto* own = field->textComponent.Get()) {
      shown->SetFont(own->font());
      shown->SetFontSize(own->fontSize());
      shown->SetFontStyle(own->fontStyle());
      engine::Color c = own->color();
      // Full opacity, whatever the alpha of the input's own text was.
      c.a = 1;
      shown->SetColor(c);
      // Switched off last, once its font, size, style and colour have been copied.
      own->SetEnabled(false);
    }
  }
  // Narrows the text by the offset and moves the view right by half of it, which leaves an equal
  // margin on both sides while RightWidthOffest is 0. With a width of 200 and an offset of 20 the
  // text becomes 180 wide and the view moves by 10.
  const float offset = std::fabs(TextWidthOffest);
  if (textRect)
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, mTextWidth - offset + RightWidthOffest);
  if (viewRect) viewRect->SetAnchoredPosition({viewRect->anchoredPosition.x + offset * 0.5f, viewRect->anchoredPosition.y});
  mViewReady = true;
  // What arrived before the view existed is shown now, at the field's font, and fitted.
  if (mPendingShow) {
    std::string pending = std::move(*mPendingShow);
    mPendingShow.reset();
    Show(pending);
  }
  CalculationTextHightOffset();
}

void EM_EmojiInputFiled::Show(const std::string& text) {
  // A later text replaces an earlier pending one, so SetUpView shows just the newest.
  if (!mViewReady) {
    mPendingShow = text;
    return;
  }
  if (auto* shown = mEmojiText.Get()) shown->SetText(text);
}

void EM_EmojiInputFiled::PutIntoInput(const std::string& text) {
  if (auto* field = mInput.Get()) field->SetText(text);
}

std::string EM_EmojiInputFiled::Shorten(const std::string& text) const {
  // An empty name has nothing to shorten (and the shortener logs it as an error).
  if (text.empty()) return text;
  return VantHelper::OptimizeName(text, MaxCharLength, 0, isNickNameInput);
}

std::string EM_EmojiInputFiled::OriginText() const {
  auto* field = mInput.Get();
  return field ? field->text() : std::string();
}

void EM_EmojiInputFiled::OnInputChange(const std::string& text) {
  Debuger::Log("OnInputChange:{0}", text);
  const size_t length = core::Utf16Length(text);
  // A negative limit counts as 0; cast directly to size_t it would become a huge number and let
  // any length through.
  const size_t limit = static_cast<size_t>(std::max(MaxCharLength, 0));
  // The change comes from SetInputText's write. The flag is used up here, so the next change
  // counts as typing. A text within the limit needs no work, as SetInputText has already dealt
  // with showing it.
  if (mSetByCode) {
    mSetByCode = false;
    if (text.empty()) {
      ClearText();
    } else if (length > limit) {
      // The code's text stays in the input as given; the view shows it shortened.
      if (mRealtimeParseEmoji) Show(Shorten(text));
    }
    return;
  }
  if (text.empty()) {
    ClearText();
    return;
  }
  if (length == core::Utf16Length(mAcceptedText)) return;
  if (length <= limit) {
    mAcceptedText = text;
    if (mRealtimeParseEmoji) Show(text);
    CalculationTextHightOffset();
    return;
  }
  // Past the limit: the last accepted text comes back (its write raises a change of that
  // length, which is not taken over).
  PutIntoInput(mAcceptedText);
  if (mRealtimeParseEmoji) Show(mAcceptedText);
}

// Runs even when mRealtimeParseEmoji is off, so the view catches up when editing ends. The view
// and the event get the shortened text, while the input keeps what was typed.
void EM_EmojiInputFiled::OnInputEnd(const std::string& text) {
  const std::string shortened = Shorten(text);
  Show(shortened);
  EventManager::Instance().EmojiInputEnded.Invoke(shortened, false);
  CalculationTextHightOffset();
}

void EM_EmojiInputFiled::SetInputText(const std::string& text, bool apply, MultiLineType type) {
  Debuger::Log("SetInputText...str:{0}", text);
  mSetByCode = true;
  if (type == MultiLineType::None || type == MultiLineType::Multy) Show(apply ? Shorten(text) : text);
  std::string given = text;
  const std::string dots = "...";
  // Takes a trailing "..." off a text over the limit, so that the dots of a shortened name do not
  // become part of the editable text. With a limit of 16, 16 units plus "..." make 19 and are
  // stored as 16; a short "abc..." keeps its dots.
  if (core::Utf16Length(given) > static_cast<size_t>(std::max(MaxCharLength, 0)) && given.size() >= dots.size() &&
      given.compare(given.size() - dots.size(), dots.size(), dots) == 0)
    given.resize(given.size() - dots.size());
  if (apply) {
    mAcceptedText = given;
    // Compared before the write, because afterwards the two would be equal.
    const bool changes = OriginText() != given;
    PutIntoInput(given);
    // A write that changed nothing raises no change: the flag must not swallow the next edit.
    if (!changes) mSetByCode = false;
  } else {
    mSetByCode = false;
  }
}

void EM_EmojiInputFiled::ClearText() {
  mAcceptedText.clear();
  Show(std::string());
  // Writing the empty text raises a change that leads back into ClearText. The check for text
  // still in the input ends that loop.
  if (auto* field = mInput.Get())
    if (!field->text().empty()) field->SetText(std::string());
  CalculationTextHightOffset();
}

// Grows the text rect to its preferred height and raises it by the excess, which keeps the last
// line in view. With a base height of 40 and a preferred height of 100 the rect becomes 100 high
// and moves up by 60. Once the text fits again, the fitter is released first, so it no longer
// drives the height, and the base height is restored.
void EM_EmojiInputFiled::CalculationTextHightOffset() {
  auto* shown = mEmojiText.Get();
  auto* textRect = mTextRect.Get();
  if (!mViewReady || !shown || !textRect) return;
  const float preferred = shown->preferredHeight();
  if (preferred > mBaseHeight) {
    if (auto* fitter = mFitter.Get()) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, preferred);
    textRect->SetAnchoredPosition({textRect->anchoredPosition.x, preferred - mBaseHeight});
  } else if (textRect->rect().height != mBaseHeight) {
    if (auto* fitter = mFitter.Get()) fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::Unconstrained);
    textRect->SetAnchoredPosition({0, 0});
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, mBaseHeight);
  }
}

}  // namespace Trelm::Chat
