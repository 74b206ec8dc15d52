#pragma once
// The base of every window. A window is a plain object (not a component): the window manager
// creates it, attaches it to the scene object made from the window's template and calls its
// lifecycle steps. WindowBase caches the template's canvas parts, plays the show and close
// animations, switches visibility, shows or hides the background mask for the single-mask
// rule, and binds control listeners (click sound and network gate) that it removes again when
// the window is destroyed.
//
// Template layout: the root carries a Canvas, a CanvasScaler and a CanvasGroup; a direct
// child "UIContent" (the animated content) and a direct child "UIMask" with a CanvasGroup (the
// dimmed background); content finders look below "UIContent/Panel". The canvas sorting order
// classifies the window: 100 to 199 pop-ups (mask fade-in, red-dot refresh on hide), above 10
// the content scales in, 10 and below full-screen windows without the scale-in.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/window_fwd.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Trelm::UIFramwork {

class UIManager;

class WindowBehaviour {
 public:
  WindowBehaviour() = default;
  WindowBehaviour(const WindowBehaviour&) = delete;
  WindowBehaviour& operator=(const WindowBehaviour&) = delete;
  virtual ~WindowBehaviour() = default;

  engine::Weak<engine::GameObject> WindowObject;
  engine::Weak<engine::Transform> WindowTransform;
  engine::Weak<engine::Canvas> Canvas;
  engine::Weak<engine::CanvasScaler> CanvasScaler;
  // The window name: its class name.
  std::string Name;
  bool Visible = false;
  // The window wants the per-frame OnUpdate.
  bool AllowUpdate = false;
  // Shown from the window manager's pop-up queue.
  bool PopStack = false;
  // Held only while the window is being shown from the queue.
  PopStackCallback PopStackListener;

  virtual void OnAwake() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnUpdate() {}
  // Second name of OnUpdate.
  void OnHookEmpty() { OnUpdate(); }
  virtual void OnDestroy() {}
  virtual void SetVisible(bool) {}

  // Expires when the window manager lets go of the destroyed window: handlers and tweens tied
  // to the window stop then.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  friend class UIManager;
  void EndLife() { life_.reset(); }
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class WindowBase : public WindowBehaviour {
 public:
  static constexpr const char* kClickSoundPath = "Assets/GameData/Sounds/click";

  WindowBase() = default;

  // ---- lifecycle ----
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void SetVisible(bool isVisible) override;
  virtual void PlayButtonClickSound(engine::Button* btn);
  // A window may override it to play only under its own condition.
  virtual void PlayClickSound(bool play);

  void InitCanvasComponents();
  void ShowTween();
  // Closes and destroys the window, animated when asked (and animations are not disabled);
  // nothing happens without a mask group.
  void CloseWindow(bool isAnim);
  // Hides through the window manager; the argument is not used.
  void Hide(bool isAnim = false);
  void HideNow(bool isAnim = false);
  void DestroySelf();
  // Under the single-mask rule: mask alpha 1 or 0. Hiding stops a running mask fade; showing
  // lets one run on.
  void SetMaskVisible(bool isVisible);
  template <class T>
  T* PopUpWindow();
  void ReportEvent(ReportEventID id, ReportEventType type, const std::map<std::string, std::string>* data = nullptr);

  // ---- finders below UIContent/Panel ----
  engine::Transform* FindPanel() const;
  template <class T>
  T* FindControl(const std::string& name) const;
  engine::Text* FindText(const std::string& name) const;
  engine::Toggle* FindToggle(const std::string& name) const;
  engine::Button* FindButton(const std::string& name) const;
  engine::Image* FindImage(const std::string& name) const;
  engine::InputField* FindInputField(const std::string& name) const;

  // ---- sprites and objects through the assets facade ----
  bool SetSprite(const std::string& path, engine::Image* image, bool setNativeSize = false);
  bool SetAtlasSprite(const std::string& atlasPath, const std::string& spriteName, engine::Image* image,
                      bool setNativeSize = false);
  void SetSpriteAsync(const std::string& path, engine::Image* image, bool setNativeSize = false);
  engine::GameObject* LoadObject(const std::string& path, engine::Transform* parent, bool localPosIsZero = true,
                                 bool localScaleIsOne = true);

  // ---- listeners (each replaces every earlier listener of the control's event) ----
  void AddButtonClickListener(engine::Button* btn, std::function<void()> action, bool playSound = true);
  void AddToggleClickListener(engine::Toggle* toggle, std::function<void(bool isOn, engine::Toggle* toggle)> action,
                              bool playSound = true);
  void AddSliderClickListener(engine::Slider* slider, std::function<void(float value, engine::Slider* slider)> action);
  void AddSliderClickListener2(engine::Slider* slider, std::function<void(float, engine::Slider*)> action) {
    AddSliderClickListener(slider, std::move(action));
  }
  void AddScrollRectListener(engine::ScrollRect* scrollRect, std::function<void(engine::Vector2 position)> action);
  void AddInputFieldListener(engine::InputField* input, std::function<void(const std::string&)> onChange,
                             std::function<void(const std::string&)> onEnd);
  void RemoveAllButtonListener();
  void RemoveAllToggleListener();
  void RemoveAllSliderListener();
  void RemoveAllScrollRectListener();
  void RemoveAllInputFieldListener();

  // ---- state ----
  std::vector<engine::Weak<engine::Button>> mAllButtonList;
  std::vector<engine::Weak<engine::Toggle>> mToggleList;
  std::vector<engine::Weak<engine::Slider>> mSliderList;
  std::vector<engine::Weak<engine::ScrollRect>> mScrollRectList;
  std::vector<engine::Weak<engine::InputField>> mInputList;
  engine::Weak<engine::CanvasGroup> mUIMask;
  engine::Weak<engine::CanvasGroup> mCanvasGroup;
  engine::Weak<engine::Transform> mUIContent;
  // No show scale-in, mask fade-in or close animation (full-screen windows set it in OnAwake
  // before calling the base).
  bool mDisableAnim = false;
  float mShowScale = 0.5f;
  // Survives CloseAllWindowExcept, CloseAllDialogWindow and DestroyAllWindow.
  bool mKeepOpen = false;
  // OnShow calls since the last OnHide.
  int32_t mShowCount = 0;
  // Put the canvas on the sorting layer "UI".
  bool mUseUILayer = false;

 protected:
  // The canvas sorting order (0 without a canvas).
  int32_t SortingOrder() const;
};

}  // namespace Trelm::UIFramwork

#include "ui/framework/ui_manager.h"

namespace Trelm::UIFramwork {

template <class T>
T* WindowBase::PopUpWindow() {
  return UIManager::Instance().PopUpWindow<T>();
}

template <class T>
T* WindowBase::FindControl(const std::string& name) const {
  engine::Transform* panel = FindPanel();
  if (!panel) return nullptr;
  engine::Transform* child = panel->Find(name);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace Trelm::UIFramwork
