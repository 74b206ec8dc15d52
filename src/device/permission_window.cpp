/*
 * Fills the permission window and runs its two buttons. OnAwake finds the data component on the
 * window object; that component looks up the bound elements and wires the buttons back to the
 * window. SetPermissionInfo then writes the texts, shows the rows that match the permission list
 * and sizes the background, so it fills nothing unless OnAwake has found the component first. The
 * confirm action waits in onAccept until the accept button runs it.
 */
#include "device/permission_window.h"

#include <algorithm>

#include "core/localization.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/window_registry.h"

namespace {

bool Holds(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

void Show(const engine::Weak<engine::GameObject>& obj, bool on) {
  if (auto* o = obj.Get()) o->SetActive(on);
}

}  // namespace

void PermissionWindowDataComponent::GeneratorListener(PermissionWindow* window) {
  nameTextPro = Bound<engine::Text>("nameTextPro");
  ExplainTextPro = Bound<engine::Text>("ExplainTextPro");
  WriteObj = ObjectOf(BoundTransform("WriteObj"));
  ReadObj = ObjectOf(BoundTransform("ReadObj"));
  VideoObj = ObjectOf(BoundTransform("VideoObj"));
  LineObj = ObjectOf(BoundTransform("LineObj"));
  AcceptButton = Bound<engine::Button>("AcceptButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  // Null when the element is missing or is no RectTransform; SetPermissionInfo then leaves the
  // background as it is.
  CenterBg = dynamic_cast<engine::RectTransform*>(BoundTransform("CenterBg"));
  window->AddButtonClickListener(AcceptButton.Get(), [window] { window->OnAcceptButtonClick(); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseButtonClick(); });
}

void PermissionWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<PermissionWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

void PermissionWindow::SetPermissionInfo(const std::vector<std::string>& permissions, const std::string& titleKey,
                                         const std::string& explainKey, std::function<void()> onAccept_) {
  // Stored before the component check, so accept still runs the action when there is nothing to
  // fill.
  onAccept = std::move(onAccept_);
  auto* data = mDataComponent.Get();
  if (!data) return;
  auto& lang = Trelm::UGUIPro::LocalizationManager::Instance();
  if (auto* title = data->nameTextPro.Get()) {
    title->SetText(lang.GetText(titleKey));
    // Only the English microphone title shrinks to 0.65. The scale is set outright, not
    // multiplied, so filling the window again does not shrink it further.
    const bool small = lang.CurrentLanguage() == LanguageType::English && titleKey == "VideoPermissionTitle";
    const float scale = small ? 0.65f : 0.8f;
    title->transform()->SetLocalScale(engine::Vector3(scale, scale, title->transform()->localScale().z));
  }
  if (auto* explain = data->ExplainTextPro.Get()) explain->SetText(lang.GetText(explainKey));
  Show(data->WriteObj, Holds(permissions, PermissionDefine::WriteStorage));
  Show(data->ReadObj, Holds(permissions, PermissionDefine::ReadStorage));
  Show(data->VideoObj, Holds(permissions, PermissionDefine::RecordAudio));
  // The two storage permissions give the divider, height 363 and y -128; the microphone alone
  // gives no divider, 183 and -84.
  const bool several = permissions.size() > 1;
  Show(data->LineObj, several);
  if (auto* bg = data->CenterBg.Get()) {
    const engine::Vector2 size = bg->sizeDelta;
    bg->SetSizeDelta(engine::Vector2(size.x, several ? 363.0f : 183.0f));
    const engine::Vector3 pos = bg->localPosition();
    bg->SetLocalPosition(engine::Vector3(pos.x, several ? -128.0f : -84.0f, pos.z));
  }
}

void PermissionWindow::OnAcceptButtonClick() {
  Hide();
  if (onAccept) {
    // Runs a copy, because the action may fill this window again and so replace onAccept while it
    // is still running.
    auto action = onAccept;
    action();
  }
}

void PermissionWindow::OnCloseButtonClick() { Hide(); }

namespace device {

void RegisterDeviceWindows() {
  Trelm::UIFramwork::WindowRegistry::Register<PermissionWindow>();
  Trelm::UIFramwork::RegisterBindingReader<PermissionWindowDataComponent>("PermissionWindowDataComponent");
}

}  // namespace device
