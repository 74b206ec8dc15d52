#pragma once
// The hall's settings pop-up: music and sound switches, the language (Indonesia region only),
// the version, and the entries to the FAQ, customer service, mail, the privacy policy and
// terms, account deletion and logout. Setting the switches on show makes no sound: the click
// sound stays off for the first kReadySeconds.
#include <any>
#include <cstdint>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine
class DToggle;
class MusicManager;

namespace Game::Hall {

class GameSettingWindow;

class GameSettingWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<DToggle> BGMDToggle;
  engine::Weak<DToggle> SoundEffectDToggle;
  engine::Weak<engine::Button> LanguageButton;
  engine::Weak<Trelm::UGUIPro::TextPro> LanguageText;
  engine::Weak<engine::GameObject> LanguageAllowObj;
  engine::Weak<engine::Button> FeedbackBtnButton;
  engine::Weak<engine::Button> CusSerBtnButton;
  engine::Weak<engine::Button> MaiilBtnButton;
  engine::Weak<engine::Button> DeleteAccountBtnButton;
  engine::Weak<engine::Button> QuitBtnButton;
  engine::Weak<engine::Button> ServiceBtnButton;
  engine::Weak<engine::Button> PolicyBtnButton;
  engine::Weak<Trelm::UGUIPro::TextPro> textVersionText;
  engine::Weak<engine::GameObject> SetLanguageObj;
  engine::Weak<DToggle> IndonesianDToggle;
  engine::Weak<DToggle> EnglishDToggle;
  engine::Weak<engine::Button> CloseLanguageButton;
  void GeneratorListener(GameSettingWindow* window);
};

class GameSettingWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kReadySeconds = 0.3f;
  static constexpr float kButtonLockSeconds = 2.0f;
  // Deletion waits this long after the last activation.
  static constexpr int64_t kCoolingMs = 360LL * 3600 * 1000;
  static constexpr int32_t kSetMusicClick = 10040, kSetSoundClick = 10041, kSetFAQClick = 10042,
                           kLogoutClick = 10043, kCusSerClick = 10158, kDeleteAccountExposure = 10169;
  static constexpr float kLanguageTextXIndonesia = 196.7f, kLanguageTextX = 263.4f, kLanguageTextY = 2.4664f;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  void PlayClickSound(bool play) override;

  void OnMusicToggle(bool isOn);
  void OnSoundToggle(bool isOn);
  void OnLanguageButtonClick();
  void OnIndonesianToggle(bool isOn);
  void OnEnglishToggle(bool isOn);
  void OnFeedbackClick();
  void OnCusSerClick();
  void OnMailClick();
  void OnPolicyClick(int page);
  void OnDeleteAccountClick();
  void OnQuitClick();

  bool ready() const { return ready_; }
  GameSettingWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  void OnLoginOutCallBack(const std::any& arg);
  // A music or sound switch: the click when switched off, its art, the report, the player.
  void OnSwitch(engine::Toggle* toggle, bool isOn, int32_t reportId, void (MusicManager::*apply)(bool));
  void ShowLanguageText();
  // The toggle's own image: opaque while off, transparent while on.
  static void ShowToggleArt(engine::Toggle* toggle);
  engine::Weak<GameSettingWindowDataComponent> mDataComponent;
  bool ready_ = false;
};

}  // namespace Game::Hall
