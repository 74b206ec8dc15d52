#pragma once
// The extended button: a button with parts for the click sound, double click, long press and
// press scaling, whose own click event fires on a release close to the press point. Time for
// the parts is the real time since the app started, in seconds.
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Trelm::UGUIPro {

using ButtonClickEvent = engine::UIEvent<>;
using ButtonAction = ButtonClickEvent::Handler;

// With the click audio on, the engine click plays the click sound and passes the network gate.
struct ButtonAudioExtend {
  bool m_IsUseClickAudio = false;
};

// Two presses closer together than the interval invoke the double-click event; the use flag
// is a stored setting the button does not consult.
struct ButtonDoubleClickExtend {
  bool m_IsUseDoubleClick = false;
  float m_ClickInterval = 0.3f;
  float m_LastPointerDownTime = 0;
  ButtonClickEvent m_ButtonClickedEvent;

  void AddListener(ButtonAction action) { m_ButtonClickedEvent.AddListener(std::move(action)); }
  // The press step: a second press within the interval fires and starts a new pair.
  void OnPointerDown(float now);
};

// Holding at least the duration invokes the long-press event once per press.
struct ButtonLongPressExtend {
  bool m_IsUseLongPress = false;
  float m_Duration = 1.0f;
  ButtonClickEvent m_ButtonLongPressEvent;
  float m_PointerDownTime = 0;

  void AddListener(ButtonAction action) { m_ButtonLongPressEvent.AddListener(std::move(action)); }
  // True when it fired.
  bool OnUpdateSelected(float now);
};

struct ButtonPressScaleExtend {
  bool m_IsUsePressScale = true;
  engine::Vector3 m_NormalScale{1, 1, 1};
  engine::Vector3 m_PressScale{1.1f, 1.1f, 1.1f};

  bool UsePressScale() const { return m_IsUsePressScale; }
  void SetUsePressScale(bool v) { m_IsUsePressScale = v; }
};

class ButtonProBase : public engine::Button, public engine::IUpdateSelectedHandler {
 public:
  // A release farther than this from the press point is no click of the button's own event.
  static constexpr float kClickSlop = 10.0f;

  ButtonDoubleClickExtend m_ButtonDoubleClickExtend;
  ButtonLongPressExtend m_ButtonLongPressExtend;
  ButtonClickEvent m_ButtonClickEvent;
  ButtonPressScaleExtend m_ButtonScaleExtend;
  ButtonAudioExtend m_ButtonAudioExtend;
  engine::Vector2 m_PressPos;
  bool mIsPreass = false;
  // A copy of the event data of the current press (null while released).
  std::shared_ptr<engine::PointerEventData> mPointerEventData;
  // Called on every release.
  std::function<void()> OnPointerUpListener;

  ButtonProBase() = default;
  // A copy takes the settings; listeners and the press state start empty.
  ButtonProBase(const ButtonProBase& o);

  void AddButtonClick(ButtonAction action) { m_ButtonClickEvent.AddListener(std::move(action)); }
  void RemoveButtonClick(const ButtonAction& action) { m_ButtonClickEvent.RemoveListener(action); }
  void AddButtonLongListener(ButtonAction action) { m_ButtonLongPressExtend.AddListener(std::move(action)); }
  void AddButtonDoubleClickListener(ButtonAction action) { m_ButtonDoubleClickExtend.AddListener(std::move(action)); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnUpdateSelected(engine::BaseEventData& e) override;

 protected:
  void OnApplicationFocus(bool focused) override;

 private:
  static float Now();
};

class ButtonPro : public ButtonProBase {};

}  // namespace Trelm::UGUIPro
