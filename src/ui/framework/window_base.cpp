/*
 * Carries out the lifecycle steps UIManager calls on a window and sends the window's own wish to
 * hide or close back to UIManager by Name. OnAwake caches the canvas parts that ShowTween,
 * SetVisible, SetMaskVisible and CloseWindow read later, so a subclass overriding it has to call
 * the base before any of them. The parts are weak references tested at each use, because the scene
 * object can go before the window does. The listener binders record their controls in one list per
 * control type, and OnDestroy uses those lists to unbind.
 */
#include "ui/framework/window_base.h"

#include <algorithm>

#include "assets/assets_manager.h"
#include "core/app_config.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/do_tween_agent.h"
#include "ui/framework/image_sprite_target.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/toast.h"
#include "ui/framework/toast_define.h"
#include "ui/framework/ui_define.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_log.h"

namespace Trelm::UIFramwork {

namespace {

constexpr int32_t kPopUpMinOrder = 100;
constexpr int32_t kPopUpMaxOrder = 199;
constexpr int32_t kFullScreenMaxOrder = 10;

// Both ends count: 100 and 199 are pop-ups, 99 and 200 are not. A window at 200 still scales in,
// being above kFullScreenMaxOrder, but its mask appears without a fade.
bool IsPopUpOrder(int32_t order) { return order >= kPopUpMinOrder && order <= kPopUpMaxOrder; }

// Adds the control to the list unless it is there already.
template <class T>
void Remember(std::vector<engine::Weak<T>>& list, T* control) {
  // Keeps the list from growing when a window binds the same control again, for example on each
  // show.
  if (std::find(list.begin(), list.end(), control) == list.end()) list.emplace_back(control);
}

}  // namespace

// The 0 given without a canvas puts the window in the full-screen class: ShowTween neither fades
// nor scales it, and OnHide sends no red-dot refresh.
int32_t WindowBase::SortingOrder() const { return Canvas ? Canvas->sortingOrder : 0; }

// ---- lifecycle ----

void WindowBase::OnAwake() { InitCanvasComponents(); }

void WindowBase::OnShow() {
  ShowTween();
  ++mShowCount;
}

void WindowBase::OnHide() {
  mShowCount = 0;
  // IsBackToHall reads the visible list at this moment: with 2 windows listed the refresh goes
  // out, with 3 it does not. Moving the OnHide call before or after the window leaves that list
  // therefore changes the outcome.
  if (WorldManager::IsHallWorld() && IsPopUpOrder(SortingOrder()) && UIManager::Instance().IsBackToHall() &&
      Name != "PassWindow") {
    UIEventControl::Dispatch(UIEventEnum::TaskRedDotRefersh, {});
  }
}

void WindowBase::OnDestroy() {
  // The lists are the record of which controls were bound, so unbinding comes before the clears;
  // the other way round the loops would find nothing. A subclass overriding OnDestroy has to call
  // the base for this to happen.
  RemoveAllButtonListener();
  RemoveAllToggleListener();
  RemoveAllSliderListener();
  RemoveAllScrollRectListener();
  RemoveAllInputFieldListener();
  mAllButtonList.clear();
  mToggleList.clear();
  mSliderList.clear();
  mScrollRectList.clear();
  mInputList.clear();
}

void WindowBase::SetVisible(bool isVisible) {
  engine::CanvasGroup* group = mCanvasGroup.Get();
  // Without the group nothing changes at all: Visible keeps its old value and the object its
  // active state.
  if (!group) {
    UiError("CanvasGroup is Null!" + Name);
    return;
  }
  group->blocksRaycasts = isVisible;
  group->interactable = isVisible;
  Visible = isVisible;
  group->alpha = isVisible ? 1.0f : 0.0f;
  // Activated after the group allows interaction again: the controls take their tint when they
  // are enabled, and one enabled under a closed group would keep the disabled tint.
  if (engine::GameObject* obj = WindowObject.Get()) obj->SetActive(isVisible);
}

// The button is passed so that an override can pick a sound for it. The base goes through the
// virtual PlayClickSound, so an override of that one governs button clicks too.
void WindowBase::PlayButtonClickSound(engine::Button*) { PlayClickSound(true); }

void WindowBase::PlayClickSound(bool play) {
  if (play && UIHooks::playSound) UIHooks::playSound(kClickSoundPath, 5, 1.0f);
}

void WindowBase::InitCanvasComponents() {
  engine::GameObject* obj = WindowObject.Get();
  if (!obj) return;
  Canvas = obj->GetComponent<engine::Canvas>();
  CanvasScaler = obj->GetComponent<engine::CanvasScaler>();
  engine::Transform* root = obj->transform();
  mUIContent = root->Find("UIContent");
  engine::Transform* mask = root->Find("UIMask");
  // A template without "UIMask" leaves mUIMask empty. ShowTween then logs and plays nothing, and
  // CloseWindow returns early, so such a window goes away through DestroySelf or HideNow instead.
  mUIMask = mask ? mask->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
  mCanvasGroup = obj->GetComponent<engine::CanvasGroup>();
  // The flag is read at this point, so a subclass sets mUseUILayer before it calls the base
  // OnAwake.
  if (mUseUILayer && Canvas) Canvas->SetSortingLayerName("UI");
  // On iPad a scaler matched fully to height (1) is switched to width (0); a mixed value such as
  // 0.5 stays as the template set it.
  if (CanvasScaler && AppConfig::Instance().IsiPad && CanvasScaler->matchWidthOrHeight == 1.0f)
    CanvasScaler->matchWidthOrHeight = 0.0f;
}

void WindowBase::ShowTween() {
  engine::CanvasGroup* mask = mUIMask.Get();
  if (!mask) {
    UiError(Name + "  CanvasGroup 为空！");
    return;
  }
  // With animations on, order 150 fades the mask from 0.8 to 1 and scales the content; order 50
  // has the mask at 1 at once and still scales the content; order 10 does neither.
  const int32_t order = SortingOrder();
  if (!IsPopUpOrder(order) || mDisableAnim) {
    mask->alpha = 1.0f;
  } else {
    mask->alpha = 0.8f;
    DoTweenAgent::DoFade(mask, 1.0f, 0.27f);
  }
  if (order > kFullScreenMaxOrder && !mDisableAnim) {
    if (engine::Transform* content = mUIContent.Get()) {
      // The start scale is set on each show, so a reopened window replays the growth from
      // mShowScale (0.5 by default) to 1. OutBack overshoots 1 slightly before settling.
      content->SetLocalScale(engine::Vector3(mShowScale, mShowScale, mShowScale));
      DoTweenAgent::DoScale(content, engine::Vector3::one(), 0.3f).SetEase(engine::Ease::OutBack);
    }
  }
}

void WindowBase::CloseWindow(bool isAnim) {
  engine::CanvasGroup* mask = mUIMask.Get();
  if (!mask) return;
  if (!isAnim || mDisableAnim) {
    UIManager::Instance().DestroyWindow(Name);
    return;
  }
  // The fade takes 0.12 s and the scale-out 0.15 s, so the mask is already clear when the window
  // is destroyed.
  DoTweenAgent::DoFade(mask, 0.0f, 0.12f);
  engine::Transform* content = mUIContent.Get();
  // With no content there is no scale-out whose end could trigger the destroy, so it happens at
  // once.
  if (!content) {
    DestroySelf();
    return;
  }
  // The destroy waits for the scale-out; it is skipped when the window went meanwhile.
  std::weak_ptr<const void> life = LifeToken();
  DoTweenAgent::DoScale(content, engine::Vector3(1.05f, 1.05f, 1.05f), 0.15f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([this, life] {
        // The weak token is held by the callback itself, so it can be tested even after the window
        // is freed; `this` must not be touched before that test.
        if (!life.expired()) DestroySelf();
      });
}

void WindowBase::Hide(bool) { HideNow(false); }

// Goes through the manager because SetVisible(false) alone would switch the window off while
// UIManager still listed it as visible.
void WindowBase::HideNow(bool) { UIManager::Instance().HideWindow(Name); }

void WindowBase::DestroySelf() { UIManager::Instance().DestroyWindow(Name); }

void WindowBase::SetMaskVisible(bool isVisible) {
  // With the rule off, the mask stays as ShowTween left it.
  if (!UIDefine::SingleMask()) return;
  engine::CanvasGroup* mask = mUIMask.Get();
  if (!mask) return;
  if (!isVisible) {
    // A fade still running from the show would bring a hidden mask back.
    engine::Tweens::Kill(mask);
    mask->alpha = 0.0f;
    return;
  }
  // A running fade (the show's fade-in, the close's fade-out) leads the alpha itself.
  if (!engine::Tweens::IsTweening(mask)) mask->alpha = 1.0f;
}

void WindowBase::ReportEvent(ReportEventID id, ReportEventType type, const std::map<std::string, std::string>* data) {
  if (UIHooks::reportEvent) UIHooks::reportEvent(id, type, data);
}

// ---- finders ----

engine::Transform* WindowBase::FindPanel() const {
  engine::Transform* content = mUIContent.Get();
  return content ? content->Find("Panel") : nullptr;
}

// These finders give null when the panel, the child or the component is missing, so a caller has
// to test the result before using it.
engine::Text* WindowBase::FindText(const std::string& name) const { return FindControl<engine::Text>(name); }
engine::Toggle* WindowBase::FindToggle(const std::string& name) const { return FindControl<engine::Toggle>(name); }
engine::Button* WindowBase::FindButton(const std::string& name) const { return FindControl<engine::Button>(name); }
engine::Image* WindowBase::FindImage(const std::string& name) const { return FindControl<engine::Image>(name); }
engine::InputField* WindowBase::FindInputField(const std::string& name) const {
  return FindControl<engine::InputField>(name);
}

// ---- sprites and objects ----

bool WindowBase::SetSprite(const std::string& path, engine::Image* image, bool setNativeSize) {
  // The image is tested before loading, so a dead one costs no load. After a failed load the image
  // keeps its present sprite and the caller gets false.
  if (!engine::Object::IsAlive(image)) return false;
  auto sprite = AssetsManager::Instance().LoadSprite(path);
  if (!engine::Alive(sprite)) return false;
  image->SetSprite(sprite);
  // Has to follow SetSprite, because the native size is taken from the sprite now on the image.
  if (setNativeSize) image->SetNativeSize();
  return true;
}

bool WindowBase::SetAtlasSprite(const std::string& atlasPath, const std::string& spriteName, engine::Image* image,
                                bool setNativeSize) {
  if (!engine::Object::IsAlive(image)) return false;
  auto sprite = AssetsManager::Instance().LoadAtlasSprite(atlasPath, spriteName);
  if (!engine::Alive(sprite)) return false;
  image->SetSprite(sprite);
  if (setNativeSize) image->SetNativeSize();
  return true;
}

void WindowBase::SetSpriteAsync(const std::string& path, engine::Image* image, bool setNativeSize) {
  // The sprite is not there yet, so the native size cannot be applied here and the flag travels
  // with the request. Without a target nothing is loaded.
  if (core::IImageTarget* target = ImageSpriteTarget::For(image))
    AssetsManager::Instance().LoadSpriteAsync(path, target, setNativeSize);
}

engine::GameObject* WindowBase::LoadObject(const std::string& path, engine::Transform* parent, bool localPosIsZero,
                                           bool localScaleIsOne) {
  return AssetsManager::Instance().InstansObj(path, parent, localPosIsZero, localScaleIsOne, true);
}

// ---- listeners ----

void WindowBase::AddButtonClickListener(engine::Button* btn, std::function<void()> action, bool playSound) {
  if (!engine::Object::IsAlive(btn)) return;
  Remember(mAllButtonList, btn);
  // Without this, a window that binds in OnShow would run its action twice per click after the
  // second show.
  btn->onClick.RemoveAllListeners();
  engine::Weak<engine::Button> weak(btn);
  btn->onClick.AddListener(engine::UIEvent<>::Handler::Owned(this, [this, weak, action = std::move(action), playSound] {
    engine::Button* b = weak.Get();
    // The sound comes before the network gate, so a refused click is still heard. The gate is
    // asked at each click, not when binding, so a change of connection takes effect without
    // rebinding.
    if (playSound) PlayButtonClickSound(b);
    UiLog(std::string(" ClickListener ButtonName:") + (b ? b->gameObject()->name() : std::string()));
    if (UINetGate::ButtonClickAllowed(Name)) {
      if (action) action();
    } else {
      ToastManager::ShowToast(ToastDefine::NoNet, true);
    }
  }));
}

void WindowBase::AddToggleClickListener(engine::Toggle* toggle, std::function<void(bool, engine::Toggle*)> action,
                                        bool playSound) {
  if (!engine::Object::IsAlive(toggle)) return;
  Remember(mToggleList, toggle);
  toggle->onValueChanged.RemoveAllListeners();
  engine::Weak<engine::Toggle> weak(toggle);
  toggle->onValueChanged.AddListener(
      engine::UIEvent<bool>::Handler::Owned(this, [this, weak, action = std::move(action), playSound](bool isOn) {
        // Only switching on makes a sound, but PlayClickSound is called with false for switching
        // off as well, so overrides see both changes.
        PlayClickSound(isOn && playSound);
        // In a toggle group one tap raises an off and an on change; showing the toast for the on
        // change gives one message. The value is put back silently because a notification would
        // enter this handler again and be refused again.
        if (UINetGate::ToggleBlocked(Name)) {
          if (isOn) ToastManager::ShowToast(ToastDefine::NoNet, true);
          // A refused change leaves the toggle as it was, without telling anyone.
          if (engine::Toggle* t = weak.Get()) t->SetIsOnWithoutNotify(!isOn);
          return;
        }
        if (action) action(isOn, weak.Get());
      }));
}

// A drag can report many values, and each goes straight to the action with no click sound and no
// network gate.
void WindowBase::AddSliderClickListener(engine::Slider* slider, std::function<void(float, engine::Slider*)> action) {
  if (!engine::Object::IsAlive(slider)) return;
  Remember(mSliderList, slider);
  slider->onValueChanged.RemoveAllListeners();
  engine::Weak<engine::Slider> weak(slider);
  slider->onValueChanged.AddListener(
      engine::UIEvent<float>::Handler::Owned(this, [weak, action = std::move(action)](float value) {
        if (action) action(value, weak.Get());
      }));
}

void WindowBase::AddScrollRectListener(engine::ScrollRect* scrollRect, std::function<void(engine::Vector2)> action) {
  if (!engine::Object::IsAlive(scrollRect)) return;
  Remember(mScrollRectList, scrollRect);
  scrollRect->onValueChanged.RemoveAllListeners();
  scrollRect->onValueChanged.AddListener(
      engine::UIEvent<engine::Vector2>::Handler::Owned(this, [action = std::move(action)](engine::Vector2 position) {
        if (action) action(position);
      }));
}

void WindowBase::AddInputFieldListener(engine::InputField* input, std::function<void(const std::string&)> onChange,
                                       std::function<void(const std::string&)> onEnd) {
  if (!engine::Object::IsAlive(input)) return;
  Remember(mInputList, input);
  // Both events are rebound together, so a call that passes only onChange also drops an onEnd
  // bound earlier.
  input->onValueChanged.RemoveAllListeners();
  input->onEndEdit.RemoveAllListeners();
  using TextHandler = engine::UIEvent<const std::string&>::Handler;
  input->onValueChanged.AddListener(TextHandler::Owned(this, [onChange = std::move(onChange)](const std::string& text) {
    if (onChange) onChange(text);
  }));
  input->onEndEdit.AddListener(TextHandler::Owned(this, [onEnd = std::move(onEnd)](const std::string& text) {
    if (onEnd) onEnd(text);
  }));
}

// The Remove methods skip controls that are already destroyed and leave the lists filled, so a
// control can be bound again later without a second entry.
void WindowBase::RemoveAllScrollRectListener() {
  for (auto& s : mScrollRectList)
    if (s) s->onValueChanged.RemoveAllListeners();
}

void WindowBase::RemoveAllInputFieldListener() {
  for (auto& i : mInputList) {
    if (!i) continue;
    i->onValueChanged.RemoveAllListeners();
    i->onEndEdit.RemoveAllListeners();
  }
}

// Takes away the click sound and the no-network toast along with the action, since all three live
// in the one handler.
void WindowBase::RemoveAllButtonListener() {
  for (auto& b : mAllButtonList)
    if (b) b->onClick.RemoveAllListeners();
}

void WindowBase::RemoveAllToggleListener() {
  for (auto& t : mToggleList)
    if (t) t->onValueChanged.RemoveAllListeners();
}

// Covers sliders bound through AddSliderClickListener2 too, which forwards to
// AddSliderClickListener and so uses the same list.
void WindowBase::RemoveAllSliderListener() {
  for (auto& s : mSliderList)
    if (s) s->onValueChanged.RemoveAllListeners();
}

}  // namespace Trelm::UIFramwork
