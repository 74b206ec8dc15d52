#pragma once
// Selectables: UI controls that react to the pointer with a visual state (normal, highlighted,
// pressed, selected, disabled) shown by tinting their target graphic or swapping its sprite,
// and that can be made non-interactable (themselves or through canvas groups). Button,
// Toggle (with ToggleGroup), Slider and Scrollbar build on them.
#include <memory>
#include <vector>

#include "engine/resources/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Image;
class ToggleGroup;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// Which way a slider or scrollbar grows.
enum class UIDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
inline int DirectionAxis(UIDirection d) {
  return d == UIDirection::LeftToRight || d == UIDirection::RightToLeft ? 0 : 1;
}
inline bool DirectionReversed(UIDirection d) { return d == UIDirection::RightToLeft || d == UIDirection::TopToBottom; }

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Navigation navigation;
  // The graphic the transition acts on (the graphic on the same object unless set).
  Weak<Graphic> targetGraphic;
  Image* image() const;

  // Interactable and not blocked by a canvas group above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;
  // Makes it the event system's selected object.
  virtual void Select();
  // A copy tints its own graphic, not the original's.
  void DeclareReferences(References& refs) override;

  // Enabled selectables.
  static const std::vector<Selectable*>& allSelectablesArray();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void Press();
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  // The checkmark: shown while on.
  Weak<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the value changes (also when set from code).
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  // A copied toggle shows its own checkmark, not the original's.
  void DeclareReferences(References& refs) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  void Set(bool v, bool sendCallback);
  void InternalToggle();
  void PlayEffect();
  void SetToggleGroup(ToggleGroup* g, bool setMemberValue);
  bool isOn_ = false;
  Weak<ToggleGroup> group_;
};

class ToggleGroup : public MonoBehaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without switch-off, one toggle must be on: the first one is turned on when none is.
  void EnsureValidState();
  void DeclareReferences(References& refs) override {
    MonoBehaviour::DeclareReferences(refs);
    refs(toggles_);
  }

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Weak<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  using Direction = UIDirection;

  Weak<RectTransform> fillRect;
  Weak<RectTransform> handleRect;
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  // Places the fill and the handle for the current value.
  void UpdateVisuals();
  void DeclareReferences(References& refs) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  int axis() const { return DirectionAxis(direction_); }
  bool reverse() const { return DirectionReversed(direction_); }
  void UpdateDrag(PointerEventData& e);

  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  using Direction = UIDirection;

  Weak<RectTransform> handleRect;
  void DeclareReferences(References& refs) override;
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the track, 0..1.
  float size() const { return size_; }
  void SetSize(float v);
  // Positions the value snaps to (0 or 1: continuous).
  int32_t numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int32_t v);
  UIEvent<float> onValueChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void UpdateVisuals();

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool sendCallback);
  int axis() const { return DirectionAxis(direction_); }
  bool reverse() const { return DirectionReversed(direction_); }
  void UpdateDrag(PointerEventData& e);

  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int32_t steps_ = 0;
  Vector2 offset_;
};

}  // namespace engine
