#pragma once
// The confirm dialog, and the fill operations of the dialogs that later features bring (the
// championship-styled dialog and the refresh-task tip), so the window manager can fill them
// without knowing their classes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
enum class TextAnchor;
}

namespace Trelm::UIFramwork {

// The dialog's button layout.
enum class SelectType : int32_t {
  NEVERCLOSE = 0,
  NORMAL = 1,
  ONLYCONFRIM = 2,
  ONLYCANCEL = 3,
  ONLYGOT = 4,
  NORMALNEVERCLOSECONFRIM = 5,
};

using Action = std::function<void()>;

// The championship-styled confirm dialog ("SelectChampWindow"): filled like SelectWindow.
class ISelectChampWindow {
 public:
  virtual ~ISelectChampWindow() = default;
  virtual void Show(SelectType type, const std::string& content, Action confrimCallback, Action cancelCallback,
                    const std::string& confrimTxt, const std::string& cancelTxt, bool loadkey,
                    const std::string& title, engine::TextAnchor aligment) = 0;
};

// The refresh-task tip ("ReFreshTaskTipWindow").
class IReFreshTaskTipWindow {
 public:
  virtual ~IReFreshTaskTipWindow() = default;
  virtual void Show(int32_t costCount, Action confrimCallback, Action cancelCallback, const std::string& title,
                    const std::string& content, bool loadkey) = 0;
};

class SelectWindowDataComponent : public BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> TitleTextPro;
  engine::Weak<engine::Button> SureButton;
  engine::Weak<Trelm::UGUIPro::TextPro> SureTextPro;
  engine::Weak<engine::Button> CancelButton;
  engine::Weak<Trelm::UGUIPro::TextPro> CancelTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> ConentTextPro;

  // Resolves the fields and binds both buttons (with the click sound) to the dialog.
  void GeneratorListener(WindowBase* window);
};

class SelectWindow : public WindowBase {
 public:
  static constexpr int32_t kSingleButtonWidth = 460;
  static constexpr int32_t kDoubleButtonWidth = 380;

  void OnAwake() override;
  // Clears both callbacks after the base show, so a re-used dialog never runs old ones.
  void OnShow() override;

  // The title and button texts are localisation keys; the content is one when `loadkey`.
  void SetContent(SelectType type, const std::string& content, Action confrimCallback, Action cancelCallback,
                  const std::string& confrimTxt, const std::string& cancelTxt, bool loadkey, const std::string& title,
                  engine::TextAnchor aligment);
  // The callback (if any), then the dialog hides.
  void OnSureClick();
  void OnCancelClick();

  SelectWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

  Action mConfirmCallback;
  Action mCancelCallback;
  int32_t mSingleButtonWidth = kSingleButtonWidth;
  int32_t mDoubleButtonWidth = kDoubleButtonWidth;

 private:
  engine::Weak<SelectWindowDataComponent> mDataComponent;
};

}  // namespace Trelm::UIFramwork
