/*
 * Keeps the interaction state of UI controls and turns it into visuals and value events. Pointer
 * and selection handlers set flags on the control, one state is derived from those flags, and a
 * transition tints or swaps the target graphic. Toggles, sliders and scrollbars add a value on
 * top: input ends in a private setter that stores it, redraws and, if asked, fires the change
 * event. Sliders and scrollbars draw by moving anchors of child rectangles and read drags back
 * through the parent rectangle's local space. Enabled controls share one process-wide list, and
 * toggles of a group switch each other off through it.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// Holds raw, non-owning pointers in the order the controls were enabled. OnEnable adds and
// OnDisable removes, so a reference obtained from allSelectablesArray sees the list change while
// controls are switched on or off.
std::vector<Selectable*>& Selectables() {
  static std::vector<Selectable*> s;
  return s;
}
float Get(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
void Set2(Vector2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }
}  // namespace

// ---- selectable ----

const std::vector<Selectable*>& Selectable::allSelectablesArray() { return Selectables(); }

// Null when there is no target graphic or when it is another kind of graphic; the sprite swap then
// does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // A control that can no longer be used gives up the selection. interactable_ is already false
  // here, so state evaluated during the deselection comes out as Disabled.
  if (!v) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority: a control that is both selected and under the pointer
// reports Selected, and a pressed one reports Pressed until release. The flags stay set while
// Disabled hides them, so they count again once interaction returns.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Does nothing while the event system is in the middle of another selection change, so
  // selections are not nested from here.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  auto& s = Selectables();
  // The search keeps a control from being listed twice if it is enabled again without a disable in
  // between.
  if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
  // OnDisable cleared the flag, so it is restored from the event system if this object is still
  // the selected one.
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
    hasSelection_ = true;
  isPointerDown_ = false;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  auto& s = Selectables();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Flags are dropped because release, exit or deselect events may not arrive while disabled.
  // Normal is then applied at once, so the control does not keep a pressed or highlighted look.
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  // An inactive control accepts Normal alone, which is what lets OnDisable reset the look while
  // other states are ignored.
  if (!isActiveAndEnabled() && state != SelectionState::Normal) return;
  Graphic* g = targetGraphic.Get();
  switch (transition) {
    case Transition::ColorTint: {
      if (!g) return;
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
      }
      // The multiplier scales the chosen colour before the fade. An instant change uses duration
      // 0, otherwise the fade takes fadeDuration, 0.1 by default.
      g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
      break;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) return;
      std::shared_ptr<Sprite> s;
      switch (state) {
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
        // Normal has no sprite of its own: s stays null and a null override is passed on.
        default: break;
      }
      img->SetOverrideSprite(s);
      break;
    }
    default:
      break;
  }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Selection comes before the pressed flag, so a selection callback evaluates the state without
  // the press and the evaluation below then shows Pressed. With navigation mode None a press does
  // not select the control.
  if (IsInteractable() && navigation.mode != Navigation::Mode::None)
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &e);
  // Set even when the control is not interactable; currentSelectionState tests for Disabled first,
  // so the press stays hidden.
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

// ---- button ----

void Button::Press() {
  // Shared by click and submit, so both are ignored on an inactive or blocked button.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// ---- toggle ----

void Toggle::SetGroup(ToggleGroup* g) {
  SetToggleGroup(g, true);
  PlayEffect();
}

// OnEnable calls this with the current group and setMemberValue false, purely to register again.
// Membership in the group's list requires an active toggle, whereas group_ is kept while disabled.
// A toggle that joins while on switches the others off.
void Toggle::SetToggleGroup(ToggleGroup* g, bool setMemberValue) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  if (setMemberValue) group_ = g;
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool v, bool sendCallback) {
  if (isOn_ == v) return;
  // Stored before the group is told: when the others are switched off, their own Set calls
  // AnyTogglesOn, finds this one on and lets them go off.
  isOn_ = v;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // Switching off the last toggle that is on is refused unless the group allows it: isOn_ goes
    // back to true. With A on and B off, SetIsOn(false) on A leaves A on, while SetIsOn(true) on B
    // turns A off.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

// Overrides call their base first, so the target graphic is declared for derived controls too. A
// new reference field has to be added to its class's list.
void Selectable::DeclareReferences(References& refs) {
  MonoBehaviour::DeclareReferences(refs);
  refs(targetGraphic);
}

void Toggle::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs(graphic, group_);
}

void Slider::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs(fillRect, handleRect);
}

void Scrollbar::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs(handleRect);
}

void Toggle::PlayEffect() {
  // Duration 0 makes the checkmark appear or vanish at once, with alpha 1 or 0.
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(group_.Get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  // Leaves the group's list but keeps group_, so the next OnEnable can register again.
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(); }

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& w : toggles_)
    if (w.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists, so dead references are cleaned up along the
  // way.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Weak<Toggle>& w) { return !w || w.Get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Iterates over a copy because value callbacks may register or unregister toggles, which would
  // invalidate iterators into toggles_.
  auto copy = toggles_;
  for (auto& w : copy) {
    Toggle* t = w.Get();
    if (!t || t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& w : toggles_)
    if (Toggle* t = w.Get(); t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& w : toggles_)
    if (Toggle* t = w.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Switch-off is allowed for the duration of the loop; otherwise the last toggle that is on would
  // turn itself back on in Toggle::Set. The previous setting is restored afterwards.
  allowSwitchOff_ = true;
  auto copy = toggles_;
  for (auto& w : copy)
    if (Toggle* t = w.Get()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
  if (Toggle* t = toggles_.front().Get()) {
    t->SetIsOn(true);
    NotifyToggleOn(t);
  }
}

// ---- slider ----

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetMinValue(float v) {
  minValue_ = v;
  // The stored value is clamped to the new range and reported if it moves: with value 5, a minimum
  // of 6 makes it 6. The redraw below is still needed when the value stays, because its normalized
  // position has changed.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

float Slider::ClampValue(float v) const {
  // Taking the smaller and larger bound lets the range be given in either order.
  float c = Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? Mathf::Round(c) : c;
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful position, so it counts as 0. Otherwise value 2 in 0..8 gives
  // 0.25.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool sendCallback) {
  float nv = ClampValue(v);
  // An unchanged value after clamping neither redraws nor fires the event, so dragging past an end
  // stays quiet.
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    auto* img = fill->gameObject()->GetComponent<Image>();
    // A filled image shows the value through its fill amount and keeps its anchors; other fills
    // are stretched through them.
    if (img && img->type() == Image::Type::Filled) {
      img->SetFillAmount(n);
    } else {
      Vector2 mn = Vector2::zero(), mx = Vector2::one();
      // The fill grows from the end where the value is 0. At n = 0.25 it spans 0..0.25, or 0.75..1
      // when reversed. Just the anchors on the slider's axis are written, so the cross axis keeps
      // its layout.
      if (reverse())
        Set2(mn, a, 1 - n);
      else
        Set2(mx, a, n);
      Vector2 amin = fill->anchorMin, amax = fill->anchorMax;
      Set2(amin, a, Get(mn, a));
      Set2(amax, a, Get(mx, a));
      fill->anchorMin = amin;
      fill->anchorMax = amax;
      fill->ApplyLayout(true);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    float p = reverse() ? 1 - n : n;
    Vector2 amin = handle->anchorMin, amax = handle->anchorMax;
    Set2(amin, a, p);
    Set2(amax, a, p);
    handle->anchorMin = amin;
    handle->anchorMax = amax;
    handle->ApplyLayout(true);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateDrag(PointerEventData& e) {
  RectTransform* handle = handleRect.Get();
  RectTransform* fill = fillRect.Get();
  // The handle's parent is the drag area, with the fill's parent as fallback. Without either,
  // dragging has no effect.
  Transform* areaParent = handle ? handle->parent() : fill ? fill->parent() : nullptr;
  RectTransform* area = areaParent ? areaParent->AsRect() : nullptr;
  if (!area) return;
  Rect r = area->rect();
  if (Get(r.size(), axis()) <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
  // Distance from the area's near edge over its length: an area starting at -100 and 200 long,
  // with the pointer at -50, gives 50 / 200 = 0.25, or 0.75 when reversed.
  float t = Mathf::Clamp01((Get(local, axis()) - Get(r.position(), axis())) / Get(r.size(), axis()));
  SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pressed point without waiting for a drag.
  if (IsActive() && IsInteractable() && e.button == InputButton::Left) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsActive() && IsInteractable() && e.button == InputButton::Left) UpdateDrag(e);
}

// ---- scrollbar ----

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Scrollbar::value() const {
  // value_ keeps the unsnapped position and snapping happens on reading. With 5 steps, 0.6 becomes
  // round(2.4) / 4 = 0.5. The test for more than one step also avoids dividing by zero.
  if (steps_ > 1) return Mathf::Round(value_ * (steps_ - 1)) / (steps_ - 1);
  return value_;
}

void Scrollbar::SetSize(float v) {
  size_ = Mathf::Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int32_t v) {
  steps_ = std::clamp(v, 0, 11);
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool sendCallback) {
  float old = value();
  value_ = Mathf::Clamp01(v);
  // Compares snapped values: with 5 steps, going from 0.55 to 0.6 stores the new position but
  // still reads 0.5, so nothing is redrawn or fired.
  if (old == value()) return;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const int a = axis();
  // The handle travels over the part of the track it does not cover. Size 0.2 and value 0.5 give
  // movement 0.4 and anchors 0.4..0.6; value 1 ends at 0.8..1, or 0..0.2 when reversed.
  float movement = Mathf::Clamp01(value()) * (1 - size_);
  float lo = movement, hi = movement + size_;
  if (reverse()) {
    lo = 1 - movement - size_;
    hi = 1 - movement;
  }
  Vector2 amin = Vector2::zero(), amax = Vector2::one();
  Set2(amin, a, lo);
  Set2(amax, a, hi);
  handle->anchorMin = amin;
  handle->anchorMax = amax;
  handle->ApplyLayout(true);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Remembers where the handle was grabbed, so it does not jump to centre itself on the pointer.
  // The offset stays zero when the drag starts outside the handle.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect.Get();
  if (!handle || e.button != InputButton::Left) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.enterEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local))
    offset_ = local - handle->rect().center();
}

void Scrollbar::UpdateDrag(PointerEventData& e) {
  RectTransform* handle = handleRect.Get();
  RectTransform* track = handle && handle->parent() ? handle->parent()->AsRect() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(), local)) return;
  Rect r = track->rect();
  const int a = axis();
  float length = Get(r.size(), a);
  float handleLength = length * size_;
  float remaining = length - handleLength;
  // A handle as long as the track has nowhere to go, and the division below would have a zero
  // divisor.
  if (remaining <= 0) return;
  // Finds the handle's near edge from the pointer. With a track 200 long, size 0.2 and no offset,
  // a pointer 100 from the start gives 100 - 20 = 80, and 80 / 160 = 0.5.
  float corner = Get(local - offset_, a) - Get(r.position(), a) - handleLength * 0.5f;
  float t = Mathf::Clamp01(corner / remaining);
  SetValue(reverse() ? 1 - t : t);
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (IsActive() && IsInteractable() && e.button == InputButton::Left) UpdateDrag(e);
}

}  // namespace engine
