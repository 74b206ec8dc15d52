/*
 * Wakes the framework's plain windows and fits a picture into the exhibit window. Each OnAwake
 * fetches the data component from the window's object, lets its GeneratorListener attach what it
 * needs, and then runs the base OnAwake. ShowTexture works through the data component that OnAwake
 * kept, so a call before waking does nothing.
 */
#include "ui/framework/framework_windows.h"

#include <sstream>

#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/resources/texture2d.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/window_registry.h"

namespace Trelm::UIFramwork {

namespace {

// The window's data component, bound to the window through its listeners.
template <class D>
D* BindData(WindowBase* window) {
  // A window without an object, or whose object lacks the data component, yields null and gets no
  // listeners; waking goes on regardless.
  engine::GameObject* obj = window->WindowObject.Get();
  D* data = obj ? obj->GetComponent<D>() : nullptr;
  if (data) data->GeneratorListener(window);
  return data;
}

void SetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

}  // namespace

void LoadingWindow::OnAwake() {
  // Set ahead of the base OnAwake, so the flag already holds when the base code runs.
  mDisableAnim = true;
  BindData<LoadingWindowDataComponent>(this);
  WindowBase::OnAwake();
}

void TempWindow3DataComponent::GeneratorListener(WindowBase* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(CloseButton.Get(), [] {}, true);
}

void TempWindow3::OnAwake() {
  BindData<TempWindow3DataComponent>(this);
  WindowBase::OnAwake();
}

void TextureExhibitWindowDataComponent::GeneratorListener(WindowBase* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  ExhibitRawImage = Bound<engine::RawImage>("ExhibitRawImage");
  LoadingTrans = BoundTransform("LoadingTrans");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(false); }, true);
}

void TextureExhibitWindow::OnAwake() {
  mDataComponent = BindData<TextureExhibitWindowDataComponent>(this);
  WindowBase::OnAwake();
}

void TextureExhibitWindow::ShowTexture(std::shared_ptr<engine::Texture2D> texture, bool loaded) {
  TextureExhibitWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  // The mark and the picture take opposite states from one flag, so that one gives way to the
  // other.
  SetActive(data->LoadingTrans.Get(), !loaded);
  engine::RawImage* raw = data->ExhibitRawImage.Get();
  if (!raw) return;
  SetActive(raw, loaded);
  raw->SetTexture(texture);

  engine::RectTransform* root = WindowObject ? WindowObject->rectTransform() : nullptr;
  const engine::Rect area = root ? root->rect() : engine::Rect();
  const int W = static_cast<int>(area.width);
  const int H = static_cast<int>(area.height);
  UiLog("Screen.width:" + std::to_string(engine::Screen::width) + "    Screen.Height:" +
        std::to_string(engine::Screen::height));
  // With no live texture there is nothing to measure, so the image keeps the size it had from the
  // previous picture.
  if (!engine::Alive(texture)) return;
  const int tw = texture->width();
  const int th = texture->height();
  engine::RectTransform* rt = raw->rectTransform();
  if (!rt) return;
  engine::Vector2 size;
  if (tw == W && th == H) {
    size = engine::Vector2(static_cast<float>(W), static_cast<float>(H));
  } else {
    // The longer side picks the window side to scale against, and a square counts as tall. A
    // 600x600 texture in an 800x1000 window is scaled against 1000; if that comes out wider than
    // 800, the clamp below gives 800 x (800 * 600 / 600) = 800x800.
    size = VantHelper::ScaleRawImageWithSize(texture, static_cast<float>(tw > th ? W : H));
    std::ostringstream line;
    line << "targetSize:" << size << " screenWidth:" << W << " screenHeight:" << H;
    UiLog(line.str());
    if (size.x > static_cast<float>(W)) {
      // The cast comes first so that the ratio is computed in floats; integer division would cut
      // it off.
      size = engine::Vector2(static_cast<float>(W), static_cast<float>(W) * th / tw);
    } else if (size.y > static_cast<float>(H)) {
      size = engine::Vector2(static_cast<float>(H) * tw / th, static_cast<float>(H));
    }
  }
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void RegisterFrameworkWindows() {
  WindowRegistry::Register<SelectWindow>();
  WindowRegistry::Register<LoadingWindow>();
  WindowRegistry::Register<TextureExhibitWindow>();
  WindowRegistry::Register<TempWindow3>();
}

}  // namespace Trelm::UIFramwork
