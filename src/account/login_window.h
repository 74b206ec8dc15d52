#pragma once
// The phone-number-and-password login form. It shows the last picked country and area code,
// fills the remembered password of the phone typed (while the player keeps passwords), and
// sends the phone login; the sign-up and forgotten-password paths open the sign-up window.
#include <memory>
#include <string>
#include <vector>

#include "account/login_logic_ctrl.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

struct CountryConfig;
namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class LoginWindow;

class LoginWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> LoginRootObj;
  engine::Weak<engine::Button> LoginCloseButton;
  engine::Weak<engine::Button> ForgetButton;
  engine::Weak<engine::Button> SignupButton;
  engine::Weak<engine::InputField> AccountInput;
  engine::Weak<engine::InputField> PassInput;
  engine::Weak<engine::Button> LoginButton;
  engine::Weak<engine::Button> CountryButton;
  engine::Weak<Trelm::UGUIPro::TextPro> AreacodeTextPro;
  engine::Weak<engine::Image> CountryImage;
  engine::Weak<engine::Button> ChangeLoginButton;
  engine::Weak<engine::Toggle> SavePassToggle;
  void GeneratorListener(LoginWindow* window);
};

class LoginWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kCountryAtlas = "Assets/GameData/GameHall/Texture/Country/Country";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  // Refreshes the form from the saved values (the phone passed is not used: the last phone
  // typed is).
  void RefreshBySaved(const std::string& phone);
  // "+" and the area code, and the country's flag.
  void ShowCountry(const CountryConfig& country);
  // The phone login; the account-activation window passes true.
  void Login(bool isActiveAccount);
  // The phone typed so far.
  std::string PhoneText() const;

  void OnAccountChanged(const std::string& phone);
  void OnSavePassToggle(bool isOn);

  LoginWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  void FillPassword(const std::string& phone);
  engine::Weak<LoginWindowDataComponent> mDataComponent;
  std::vector<Game::Hall::LocalAccountModel> mLocalAccounts;
};
