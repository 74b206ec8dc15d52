#pragma once
// The FAQ page in a web view over the window. The view stays transparent until the page has
// finished loading; the page can ask for the feedback conversation and for the click sound.
// Hiding clears the view's cache.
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
struct WebViewMessage;
}  // namespace platform

namespace Game::Hall {

class FAQWindow;

class FAQWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> MaoObj;
  engine::Weak<platform::WebView> webView;
  void GeneratorListener(FAQWindow* window);
};

class FAQWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kShowDelaySeconds = 0.15f;
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kCloseDelaySeconds = 0.03f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // The page's address: the FAQ base with the red-dot status, the language (2 while none is
  // chosen) and the document name, each value percent-encoded.
  static std::string PageUrl(bool hasNewMsg, int language, const std::string& fileName);

  bool loaded() const { return loaded_; }
  FAQWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  platform::WebView* View() const;
  void OnPageFinished(int status, const std::string& url);
  void OnMessage(platform::WebView* view, const platform::WebViewMessage& message);
  void Unsubscribe();
  engine::Weak<FAQWindowDataComponent> mDataComponent;
  bool loaded_ = false;
};

}  // namespace Game::Hall
