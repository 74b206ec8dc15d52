#pragma once
// The shared windows of the framework besides the confirm dialog: the loading overlay, the
// full-screen picture view and the template window.
#include <memory>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

namespace Trelm::UIFramwork {

// A full-screen overlay without controls or animation.
class LoadingWindowDataComponent : public BindingComponent {
 public:
  void GeneratorListener(WindowBase*) {}
};

class LoadingWindow : public WindowBase {
 public:
  void OnAwake() override;
};

class TempWindow3DataComponent : public BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(WindowBase* window);
};

// A plain window whose close button does nothing.
class TempWindow3 : public WindowBase {
 public:
  void OnAwake() override;
};

class TextureExhibitWindowDataComponent : public BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::RawImage> ExhibitRawImage;
  // The loading mark.
  engine::Weak<engine::Transform> LoadingTrans;
  void GeneratorListener(WindowBase* window);
};

// Shows one picture fitted to the window; the close button hides the window.
class TextureExhibitWindow : public WindowBase {
 public:
  void OnAwake() override;
  // Shows the loading mark until `loaded`, then the picture fitted into the window's size.
  void ShowTexture(std::shared_ptr<engine::Texture2D> texture, bool loaded);
  TextureExhibitWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  engine::Weak<TextureExhibitWindowDataComponent> mDataComponent;
};

// Registers the framework's own windows by class name (SelectWindow, LoadingWindow,
// TextureExhibitWindow, TempWindow3).
void RegisterFrameworkWindows();

}  // namespace Trelm::UIFramwork
