#pragma once
// Toasts: one short text at a time over every window. A new toast replaces the one on screen
// at once (there is no queue). The toast object is made from its template on first use and
// kept; should it be destroyed (a scene change), the next toast makes it again.
#include <cstdint>
#include <functional>
#include <string>

#include "assets/config/config_data.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/text/text_pro.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace Trelm::UIFramwork {

// Receives the remaining whole seconds of the toast, once a second.
using ToastCountCallback = std::function<void(int32_t remaining)>;

class Toast : public BindingComponent {
 public:
  static constexpr float kNormalSeconds = 2.0f;
  static constexpr float kLongSeconds = 4.0f;

  engine::Weak<engine::CanvasGroup> canvasGroup;
  engine::Weak<engine::Transform> ContentRootTrans;
  engine::Weak<engine::Canvas> canvas;
  engine::Weak<Trelm::UGUIPro::TextPro> ConentTextPro;
  int32_t mHideTimerId = 0;
  float mDuration = kNormalSeconds;

  // Resolves the fields from the template (once; again if a part went missing).
  void Bind();
  // `text` is a toast-table key when `loadKey` (its row gives the duration), else the text
  // itself shown for the duration of `kind`; "xxx" in a table text takes the replacements.
  void ShowToast(const std::string& text, bool loadKey, const std::string& replaceStr1,
                 const std::string& replaceStr2, ToastEnum kind, ToastCountCallback callBack);
  // The text of a server result code, with " (code)" when its row asks for it.
  void ShowToast(int32_t code);
  void HideToast();
  // Replaces the text while the toast is on screen.
  void UpdateToast(const std::string& text);
  bool IsShowing() const;
  std::string CurrentText() const;

 private:
  void Display(const std::string& text, ToastCountCallback callBack);
};

class ToastManager {
 public:
  static constexpr const char* kTemplatePath = "Assets/GameData/GameHall/Prefabs/DynamicItem/Toast";

  static void ShowToast(const std::string& key, const std::string& replaceStr1, const std::string& replaceStr2,
                        bool loadKey, ToastCountCallback callBack = {});
  static void ShowToast(const std::string& key, bool loadKey);
  static void ShowToast(const std::string& text, ToastEnum kind, bool loadKey, ToastCountCallback callBack = {});
  static void ShowToast(int32_t code);
  // Replaces the text of the toast while it is visible; nothing before the first toast.
  static void UpdateToast(const std::string& text);
  // The toast object (made on first use); null when its template cannot be made.
  static Toast* Instance();
  // The toast object if it was made, without making it.
  static Toast* Current();
};

}  // namespace Trelm::UIFramwork
