#pragma once
// The privacy policy or the terms of service, shown in a web view over the window. The view
// stays hidden until a page of the site that was asked for has finished loading, then fades
// in; a page of another site (a redirect elsewhere) never shows. Closing clears the view's
// cache and closes the window.
#include <string>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace platform {
class WebView;
}

class PrivacyAndServiceWindow;

class PrivacyAndServiceWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseWebPageButton;
  engine::Weak<engine::GameObject> titlePolicyObj;
  engine::Weak<engine::GameObject> titleServiceObj;
  engine::Weak<platform::WebView> webView;
  void GeneratorListener(PrivacyAndServiceWindow* window);
};

class PrivacyAndServiceWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kAlphaDelaySeconds = 0.15f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // 1 the privacy policy; anything else the terms of service.
  void ShowPage(int page);
  void OnPageFinished(int statusCode, const std::string& url);
  void OnCloseButtonClick();

  PrivacyAndServiceWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }
  const std::string& loadingUrl() const { return url_; }
  bool loading() const { return loading_; }

 private:
  platform::WebView* View() const;
  engine::Weak<PrivacyAndServiceWindowDataComponent> mDataComponent;
  std::string url_;
  bool loading_ = false;
  bool closing_ = false;
};
