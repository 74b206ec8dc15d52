#pragma once
// Small touch components: the swipe detector DTouch, BtnScaler (scales its button while
// pressed, through the object's EventTriggerListener), and the pass-through components
// TouchItemEvent and TouchIgnore, which hand pointer events on to the objects underneath.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "ui/input/pass_event.h"

// Swipes: a release (or the pointer leaving) farther than minLength from the press raises
// onMoveY with press y − release y and onMoveX with press x − release x; both may fire.
class DTouch : public engine::Selectable {
 public:
  using TouchEvent = engine::UIEvent<float>;
  TouchEvent onMoveX;
  TouchEvent onMoveY;
  float minLength = 10;

  DTouch() = default;
  DTouch(const DTouch& o) : engine::Selectable(o), minLength(o.minLength) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

 private:
  void EndGesture(engine::PointerEventData& e);
  engine::Vector2 mPressPos;
  bool mIsPress = false;
};

class BtnScaler : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Button> mButton;
  engine::Vector3 MaxScaleVector3{1.1f, 1.1f, 1.1f};
  engine::Vector3 NormalScaleVector3{1, 1, 1};
  bool IsScale = true;

 protected:
  // Takes the button and sets the listener's onDown and onUp, replacing what was there.
  void Awake() override;

 private:
  void ScaleTo(const engine::Vector3& scale);
};

class TouchItemEvent : public engine::MonoBehaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  std::function<void()> OnPointeDown;
  std::function<void()> OnPointeUp;
  bool mPassing = false;

  TouchItemEvent() = default;
  TouchItemEvent(const TouchItemEvent& o) : engine::MonoBehaviour(o) {}

  void OnPointerDown(engine::PointerEventData&) override {
    if (OnPointeDown) OnPointeDown();
  }
  void OnPointerUp(engine::PointerEventData&) override {
    if (OnPointeUp) OnPointeUp();
  }
  // Hands the event to every object under the pointer but the one it was aimed at.
  template <class T>
  void PassEvent(engine::PointerEventData& data, void (T::*fn)(engine::PointerEventData&)) {
    UGUIInput::PassPointerEventOnce<T>(*this, mPassing, data, fn, false);
  }
};

// Lets clicks through to what lies below (with `single`, to the topmost object only).
class TouchIgnore : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  bool mPassing = false;
  bool single = false;

  TouchIgnore() = default;
  TouchIgnore(const TouchIgnore& o) : engine::MonoBehaviour(o), single(o.single) {}

  void OnPointerClick(engine::PointerEventData& e) override;
};

struct ScaleMaxAndMin {
  static constexpr float Max = 0.45f;
  static constexpr float Min = 0.45f;
};

struct UGUIProSetting {
  static inline int Value = 0;
};
