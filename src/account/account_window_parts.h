#pragma once
// The parts of the sign-up and account-security windows, looked up by the field names their
// templates give (see BindingComponent), and the two behaviours several of those windows share:
// the 60-second SMS-code countdown and the password field's filter with its two marks.
// Main thread only.
#include <string>

#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"

struct CountryConfig;

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace Trelm::UIFramwork {
class WindowBase;
}

namespace account {

class AccountWindowParts : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::GameObject* Obj(const std::string& field) const;
  engine::Button* Button(const std::string& field) const;
  engine::Toggle* Toggle(const std::string& field) const;
  engine::InputField* Input(const std::string& field) const;
  engine::Text* Text(const std::string& field) const;
  engine::Image* Image(const std::string& field) const;
  engine::RectTransform* Rect(const std::string& field) const;
  // Shows or hides the part; a missing part is ignored.
  void Show(const std::string& field, bool on) const;
  bool Shown(const std::string& field) const;
  // The input's text, "" without the part.
  std::string InputText(const std::string& field) const;
  void SetText(const std::string& field, const std::string& text) const;
  // The area code as "AreacodeTextPro" shows it ("+62"), "" without the part.
  std::string AreaCodeText() const;
};

// The chosen country on a number screen: "+" and its area code in "AreacodeTextPro", its flag
// from the country atlas in "CountryImage" (a flag missing from the atlas is logged).
void ShowCountry(Trelm::UIFramwork::WindowBase* window, const AccountWindowParts* parts, const CountryConfig& country);

// The countdown after a code request: the seconds from 60 down to 0 in "CountdownText", the
// get-code label "ObtainTextPro" hidden, "GetCodeButton" not interactable and the "SmsToggle"
// and "WhatsAppToggle" toggles disabled until 0 or Stop.
class SmsCountdown {
 public:
  static constexpr int kSeconds = 60;
  void Start(const engine::GameObject* owner, const AccountWindowParts* parts);
  void Stop();
  bool running() const { return running_; }

 private:
  void Controls(bool on);
  engine::Tween tween_;
  const AccountWindowParts* parts_ = nullptr;
  bool running_ = false;
};

// A password field changed: the last typed character goes again unless it may stay, then the
// marks follow (empty: both hidden; a valid password: tick; else the error mark).
void ApplyPasswordFilter(const AccountWindowParts* parts, const std::string& field, const std::string& errorMark,
                         const std::string& tickMark);

}  // namespace account
