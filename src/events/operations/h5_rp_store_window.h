#pragma once
// The hall's web store page (rewards exchanged for points) in a web view. The page gets the
// player's token, the gold threshold of the last game's first mode and the language; its sound
// and statistics messages go to the web-view bridge, and two action codes among a message's
// values play the last game again or open the coin shop. Hidden, not destroyed, by its close
// button. Main thread only.
#include <cstdint>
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
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class H5RPStoreWindow;
class HallLogicCtrl;
class UserMsgMgr;

class H5RPStoreWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> LoadingRootObj;
  engine::Weak<Trelm::UGUIPro::TextPro> TipsText;
  engine::Weak<platform::WebView> WebRect;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(H5RPStoreWindow* window);
};

class H5RPStoreWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kPlayAgain = "1002123";
  static constexpr const char* kCoinShop = "1002124";
  static constexpr int32_t kShopEnterType = 14;
  static constexpr float kShowSeconds = 0.4f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void OnCloseClick();
  void OnPageFinished(int statusCode, const std::string& url);
  void OnPageError(int code, const std::string& message);
  void OnWebMessage(platform::WebView* view, const platform::WebViewMessage& message);

  // The store address: the page + token (service page hosts only), minGoldClamp and lang.
  std::string PageAddress() const;

  int32_t lastGameId = 0;
  int32_t minGoldClamp = 0;

  H5RPStoreWindowDataComponent* dataComponent() const { return data_.Get(); }
  platform::WebView* View() const;

 private:
  void Subscribe(bool on);
  engine::Weak<H5RPStoreWindowDataComponent> data_;
  HallLogicCtrl* hallLogic_ = nullptr;
  UserMsgMgr* userMsg_ = nullptr;
  bool listening_ = false;
};

void RegisterH5RPStoreWindow();

}  // namespace Game::Hall
