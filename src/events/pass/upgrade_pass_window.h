#pragma once
// The paid track's window: its body is the season's "_Buy" template (the default season's when
// the themed one is missing) with five reward slots filled from the pay detail, a close and a
// buy button. Nothing in the client opens it yet; its buy click only logs, as no payment is
// wired to it. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/object.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {
class PassPayItem;
class UpgradePassWindow;
}  // namespace Game::Hall

namespace Trelm::UIFramwork {

class PassBuyUIComponent {
 public:
  static constexpr int kSlots = 5;
  void InitComponent(engine::Transform* root, Game::Hall::UpgradePassWindow* window);

  std::vector<engine::Weak<Game::Hall::PassPayItem>> items;
  engine::Weak<engine::Button> close, buy;
  engine::Weak<engine::Text> buyNum;
};

}  // namespace Trelm::UIFramwork

namespace Game::Hall {

class UpgradePassWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kBuySuffix = "_Buy";

  void OnShow() override;
  void OnHide() override;
  void OnCloseButtonClick() { Hide(); }
  void OnBuyBtnButtonClick();
  // The body's template path for a theme id: built from the integer only.
  static std::string BuyPath(std::int32_t themeId);

  Trelm::UIFramwork::PassBuyUIComponent ui;
  engine::Weak<engine::GameObject> body;
  // The slots hook their release here; it runs when the window hides.
  engine::Event<> releaseItems;

 private:
  void LoadBody();
};

// Registers the window by its class name.
void RegisterUpgradePassWindow();

}  // namespace Game::Hall
