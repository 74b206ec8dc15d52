#pragma once
// The own player's profile edits: the save-all dialog (name, signature and gender in one
// request), the signature editor, the name editor and the gender picker. Each checks its input
// on every change, counts it in UTF-16 units, offers saving only when there is something valid
// to save and hands the values to UserLogicCtrl; the success events close it. Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include "shop/profile/profile_types.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiInputFiledPro;
}

namespace Game::Hall {

class UserDataMgr;
class UserLogicCtrl;

inline constexpr size_t kNameUnits = 16;
inline constexpr size_t kSignatureUnits = 160;

// "n / limit", with n capped at the limit.
std::string UnitCounter(const std::string& text, size_t limit);

// The parts every edit dialog's data component binds; each window takes those it uses.
class ProfileEditDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton, SureButton, NoSureButton;
  engine::Weak<engine::Text> SureTextPro;
  engine::Weak<engine::Toggle> MaleToggle, FemaleToggle, UnknowToggle;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiInputFiledPro> NameTrelm_EmojiInputFiledPro,
      SigntureTrelm_EmojiInputFiledPro, ContentTrelm_EmojiInputFiledPro;
  engine::Weak<engine::Text> NameCharCountText, SigntureCharCountText, CharCountText;
  void Bind();
};
class ModifyUserinfoWindowDataComponent : public ProfileEditDataComponent {};
class SignatureModifyWindowDataComponent : public ProfileEditDataComponent {};
class NameModifyWindowDataComponent : public ProfileEditDataComponent {};
class GenderModifyWindowDataComponent : public ProfileEditDataComponent {};

class ProfileEditWindow : public Trelm::UIFramwork::WindowBase {
 public:
  ProfileEditDataComponent* dataComponent() const { return dataComponent_.Get(); }
  Gender selectedGender() const { return selectedGender_; }

 protected:
  template <class Data>
  void BindData();
  // A save confirmed twice goes out once (the controller drops the second); a dialog opened
  // afresh may save again even when an answer was lost with the link.
  void ForgetSavesOnTheirWay();
  // The input's text (the raw text the player typed).
  static std::string TextOf(Trelm_EmojiFramework::Trelm_EmojiInputFiledPro* input);
  static void SetInput(Trelm_EmojiFramework::Trelm_EmojiInputFiledPro* input, const std::string& text);
  void ShowSave(bool save);
  bool SaveShown() const;
  // Turns on the toggle of a gender 1..3 and selects it; false for other values.
  bool SelectGender(int32_t gender);
  void BindGenderToggles(void (ProfileEditWindow::*after)());

 public:
  void Nothing() {}

 protected:

  engine::Weak<ProfileEditDataComponent> dataComponent_;
  UserDataMgr* userData_ = nullptr;
  UserLogicCtrl* userLogic_ = nullptr;
  Gender selectedGender_ = Gender::None;
};

class ModifyUserinfoWindow : public ProfileEditWindow {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void RefreshSave();
  void OnSure();
  void OnSaved(const std::any&) { Hide(); }

 private:
  bool listening_ = false;
};

class SignatureModifyWindow : public ProfileEditWindow {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void Check();
  void OnUserInfoChange(const std::any& arg);

 private:
  bool listening_ = false;
};

class NameModifyWindow : public ProfileEditWindow {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void Check();
  void OnSure();
  void OnUserInfoChange(const std::any& arg);

 private:
  bool listening_ = false;
};

class GenderModifyWindow : public ProfileEditWindow {
 public:
  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnSure();
  void OnUserInfoChange(const std::any& arg);

 private:
  bool listening_ = false;
};

// Registers the four dialogs by class name with their data components. Safe to call again.
void RegisterProfileEditWindows();

}  // namespace Game::Hall
