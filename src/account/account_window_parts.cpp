/*
 * Finds window parts by field name and lets callers use them without testing for missing ones. On
 * top of that lookup it builds the country display, the wait after an SMS code request and the
 * live check of a password field. SmsCountdown alone keeps state between calls: the tween, the
 * parts it controls and whether it is running.
 */
#include "account/account_window_parts.h"

#include "account/account_security_types.h"
#include "account/login_window.h"
#include "assets/config/config_conter.h"
#include "core/log/debuger.h"
#include "core/base_t.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace account {

engine::GameObject* AccountWindowParts::Obj(const std::string& field) const {
  engine::Transform* t = BoundTransform(field);
  return t ? t->gameObject() : nullptr;
}
engine::Button* AccountWindowParts::Button(const std::string& field) const { return Bound<engine::Button>(field); }
engine::Toggle* AccountWindowParts::Toggle(const std::string& field) const { return Bound<engine::Toggle>(field); }
engine::InputField* AccountWindowParts::Input(const std::string& field) const { return Bound<engine::InputField>(field); }
engine::Text* AccountWindowParts::Text(const std::string& field) const { return Bound<engine::Text>(field); }
engine::Image* AccountWindowParts::Image(const std::string& field) const { return Bound<engine::Image>(field); }
// The cast gives null both for an unknown field and for a transform that is not a RectTransform.
engine::RectTransform* AccountWindowParts::Rect(const std::string& field) const {
  return dynamic_cast<engine::RectTransform*>(BoundTransform(field));
}

void AccountWindowParts::Show(const std::string& field, bool on) const {
  if (engine::GameObject* o = Obj(field)) o->SetActive(on);
}

bool AccountWindowParts::Shown(const std::string& field) const {
  engine::GameObject* o = Obj(field);
  return o && o->activeSelf();
}

std::string AccountWindowParts::InputText(const std::string& field) const {
  engine::InputField* in = Input(field);
  return in ? in->text() : std::string();
}

void AccountWindowParts::SetText(const std::string& field, const std::string& text) const {
  if (engine::Text* t = Text(field)) t->SetText(text);
}

std::string AccountWindowParts::AreaCodeText() const {
  engine::Text* t = Text("AreacodeTextPro");
  return t ? t->text() : std::string();
}

void ShowCountry(Trelm::UIFramwork::WindowBase* window, const AccountWindowParts* parts, const CountryConfig& country) {
  if (!window || !parts) return;
  // Area code 62 is written as "+62". AreaCodeText reads this same label back, so the label is
  // also the source of the code that is sent.
  parts->SetText("AreacodeTextPro", "+" + std::to_string(country.areaCode));
  if (!window->SetAtlasSprite(LoginWindow::kCountryAtlas, country.flagUrl, parts->Image("CountryImage")))
    Debuger::Warn("{0}: no flag {1} in the country atlas", window->Name, country.flagUrl);
}

void SmsCountdown::Controls(bool on) {
  // No parts are known before the first Start, so there is nothing to switch.
  if (!parts_) return;
  parts_->Show("ObtainTextPro", on);
  parts_->Show("CountdownText", !on);
  if (engine::Button* b = parts_->Button("GetCodeButton")) b->SetInteractable(on);
  for (const char* t : {"SmsToggle", "WhatsAppToggle"})
    if (engine::Toggle* toggle = parts_->Toggle(t)) toggle->SetInteractable(on);
}

void SmsCountdown::Start(const engine::GameObject* owner, const AccountWindowParts* parts) {
  // Stop comes before parts_ is replaced: it cancels the old tween and frees the controls of the
  // old parts.
  Stop();
  parts_ = parts;
  running_ = true;
  Controls(false);
  tween_ = BaseT::DelayCallRepeat(owner, 1.0f, kSeconds, [this](int32_t left) {
    if (parts_) parts_->SetText("CountdownText", std::to_string(left));
    // The last tick ends the wait itself, so running_ is already false if Stop is called later.
    if (left == 0) {
      running_ = false;
      Controls(true);
    }
  });
}

void SmsCountdown::Stop() {
  BaseT::CancelTween(tween_);
  // Controls are switched back only if a wait was running; a Stop without one leaves the screen
  // untouched.
  if (running_) Controls(true);
  running_ = false;
}

void ApplyPasswordFilter(const AccountWindowParts* parts, const std::string& field, const std::string& errorMark,
                         const std::string& tickMark) {
  engine::InputField* in = parts ? parts->Input(field) : nullptr;
  if (!in) return;
  const std::string kept = Game::Hall::FilterPasswordInput(in->text());
  // Written only when something was removed, and without notification, since this runs inside the
  // field's own change listener.
  if (kept != in->text()) in->SetTextWithoutNotify(kept);
  if (kept.empty()) {
    parts->Show(errorMark, false);
    parts->Show(tickMark, false);
    return;
  }
  // Judged on the filtered text, so the marks match what the field now shows; exactly one of them
  // is visible.
  const bool valid = VantHelper::VerifyPassisVaild(kept);
  parts->Show(errorMark, !valid);
  parts->Show(tickMark, valid);
}

}  // namespace account
