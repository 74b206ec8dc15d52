#pragma once
// The small confirm window that names a diamond cost before a task is refreshed or a missed
// sign-in day is made up. Opened only through UIManager::ShowReFreshUI; reused on the next
// opening, each Show setting its texts and actions anew. Main thread only.
#include <cstdint>
#include <string>

#include "ui/framework/binding_component.h"
#include "ui/framework/select_window.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
}
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class ReFreshTaskTipWindow;

class ReFreshTaskTipWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> TitleTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> ConentTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> CountTextPro;
  engine::Weak<engine::Button> SureButton;
  engine::Weak<engine::Button> CancelButton;
  void GeneratorListener(ReFreshTaskTipWindow* window);
};

class ReFreshTaskTipWindow : public Trelm::UIFramwork::WindowBase, public Trelm::UIFramwork::IReFreshTaskTipWindow {
 public:
  void OnAwake() override;
  // `title` is always a text key; `content` is one when `loadkey`, else shown as it is.
  void Show(int32_t costCount, Trelm::UIFramwork::Action confrimCallback, Trelm::UIFramwork::Action cancelCallback,
            const std::string& title, const std::string& content, bool loadkey) override;
  void OnSureClick();
  void OnCancelClick();

  ReFreshTaskTipWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<ReFreshTaskTipWindowDataComponent> data_;
  Trelm::UIFramwork::Action confirm_;
  Trelm::UIFramwork::Action cancel_;
};

void RegisterReFreshTaskTipWindow();

}  // namespace Game::Hall
