/*
 * Runs the settings pop-up from its bound parts: OnAwake finds the data component, which resolves
 * the controls and routes their clicks back into the window. OnShow then brings the controls in
 * line with the saved music state, the language and the app region, without triggering their
 * handlers. The handlers apply a choice locally, report it, send a request or open another window.
 * Logout goes through GameSettingLogicCtrl, and its result returns later as a UI event. Most steps
 * tolerate a missing part, because the bindings are weak and are looked up at each use.
 */
#include "hall/game_setting_window.h"

#include <map>
#include <string>
#include <vector>

#include "account/account_security_types.h"
#include "account/delete_account_window.h"
#include "account/login_msg_mgr.h"
#include "account/privacy_and_service_window.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/config/config_conter.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "hall/cus_ser_window.h"
#include "hall/game_setting_logic_ctrl.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/d_button.h"

namespace Game::Hall {

using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;
using Trelm::UIFramwork::UIManager;
using Trelm::UGUIPro::LocalizationManager;

namespace {


void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Every language other than Indonesia counts as English in this window, both for the label and for
// the preselected toggle.
bool Indonesian() { return LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia; }

}  // namespace

// Must run before the first OnShow, which reads these bindings. The window's listeners capture it
// as a raw pointer.
void GameSettingWindowDataComponent::GeneratorListener(GameSettingWindow* w) {
  CloseButton = Bound<engine::Button>("CloseButton");
  BGMDToggle = Bound<DToggle>("BGMDToggle");
  SoundEffectDToggle = Bound<DToggle>("SoundEffectDToggle");
  LanguageButton = Bound<engine::Button>("LanguageButton");
  LanguageText = Bound<Trelm::UGUIPro::TextPro>("LanguageText");
  // When the transform is not found the weak reference stays empty, and SetActive later skips it.
  if (engine::Transform* t = BoundTransform("LanguageAllowObj")) LanguageAllowObj = t->gameObject();
  FeedbackBtnButton = Bound<engine::Button>("FeedbackBtnButton");
  CusSerBtnButton = Bound<engine::Button>("CusSerBtnButton");
  MaiilBtnButton = Bound<engine::Button>("MaiilBtnButton");
  DeleteAccountBtnButton = Bound<engine::Button>("DeleteAccountBtnButton");
  QuitBtnButton = Bound<engine::Button>("QuitBtnButton");
  ServiceBtnButton = Bound<engine::Button>("ServiceBtnButton");
  PolicyBtnButton = Bound<engine::Button>("PolicyBtnButton");
  textVersionText = Bound<Trelm::UGUIPro::TextPro>("textVersionText");
  if (engine::Transform* t = BoundTransform("SetLanguageObj")) SetLanguageObj = t->gameObject();
  IndonesianDToggle = Bound<DToggle>("IndonesianDToggle");
  EnglishDToggle = Bound<DToggle>("EnglishDToggle");
  CloseLanguageButton = Bound<engine::Button>("CloseLanguageButton");

  w->AddButtonClickListener(CloseButton.Get(), [w] { w->Hide(); });
  w->AddToggleClickListener(BGMDToggle.Get(), [w](bool on, engine::Toggle*) { w->OnMusicToggle(on); }, false);
  w->AddToggleClickListener(SoundEffectDToggle.Get(), [w](bool on, engine::Toggle*) { w->OnSoundToggle(on); }, false);
  w->AddButtonClickListener(LanguageButton.Get(), [w] { w->OnLanguageButtonClick(); });
  w->AddToggleClickListener(IndonesianDToggle.Get(), [w](bool on, engine::Toggle*) { w->OnIndonesianToggle(on); });
  w->AddToggleClickListener(EnglishDToggle.Get(), [w](bool on, engine::Toggle*) { w->OnEnglishToggle(on); });
  w->AddButtonClickListener(CloseLanguageButton.Get(), [this] { SetActive(SetLanguageObj.Get(), false); });
  w->AddButtonClickListener(FeedbackBtnButton.Get(), [w] { w->OnFeedbackClick(); });
  w->AddButtonClickListener(CusSerBtnButton.Get(), [w] { w->OnCusSerClick(); });
  w->AddButtonClickListener(MaiilBtnButton.Get(), [w] { w->OnMailClick(); });
  // The number is the page handed to PrivacyAndServiceWindow: 1 from the policy button, 2 from the
  // service button.
  w->AddButtonClickListener(PolicyBtnButton.Get(), [w] { w->OnPolicyClick(1); });
  w->AddButtonClickListener(ServiceBtnButton.Get(), [w] { w->OnPolicyClick(2); });
  w->AddButtonClickListener(DeleteAccountBtnButton.Get(), [w] { w->OnDeleteAccountClick(); });
  w->AddButtonClickListener(QuitBtnButton.Get(), [w] { w->OnQuitClick(); });
}

void GameSettingWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // Without the component mDataComponent stays empty, so OnShow stops after the base call and the
  // handlers work without their controls.
  if (auto* data = obj ? obj->GetComponent<GameSettingWindowDataComponent>() : nullptr) {
    mDataComponent = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
  UIEventControl::AddListener(UIEventEnum::LoginOutCallBack, this, &GameSettingWindow::OnLoginOutCallBack);
}

void GameSettingWindow::OnDestroy() {
  // Names the same event, object and method as the registration in OnAwake. The window listens
  // from awake to destroy, not just while it is shown.
  UIEventControl::RemoveListener(UIEventEnum::LoginOutCallBack, this, &GameSettingWindow::OnLoginOutCallBack);
  WindowBase::OnDestroy();
}

void GameSettingWindow::OnShow() {
  WindowBase::OnShow();
  GameSettingWindowDataComponent* data = mDataComponent.Get();
  if (!data) return;
  if (auto* t = data->textVersionText.Get()) t->SetText("V" + AppConfig::Instance().appVersion);
  // Each show closes the click-sound gate again. The timer opens it after 0.3 s, and the life
  // token covers a window destroyed in the meantime.
  ready_ = false;
  TimerManager::DelayCall(WindowObject.Get(), kReadySeconds, [this, life = LifeToken()] {
    if (!life.expired()) ready_ = true;
  });
  // The switches show the saved state; nothing is reported or switched by showing it.
  MusicManager* music = MusicManager::Instance();
  // Without a MusicManager both switches show as off.
  for (auto [toggle, on] : {std::pair{data->BGMDToggle.Get(), music && music->MusicState()},
                            std::pair{data->SoundEffectDToggle.Get(), music && music->Soundstate()}}) {
    if (!toggle) continue;
    // Setting the value without notifying skips OnSwitch, which would report a click and switch
    // the player. OnSwitch is also what refreshes the art, so ShowToggleArt has to be called here
    // by hand.
    toggle->SetIsOnWithoutNotify(on);
    ShowToggleArt(toggle);
  }
  ShowLanguageText();
  if (auto* b = data->DeleteAccountBtnButton.Get()) b->gameObject()->SetActive(true);
  // The language can be changed in the Indonesia region alone. There LanguageAllowObj is shown,
  // the button is enabled and the label sits at x 196.7; elsewhere the object is hidden, the
  // button is disabled and the label moves to x 263.4.
  const bool indonesia = AppConfig::Instance().AppRegion == AppRegion::Indonesia;
  SetActive(data->LanguageAllowObj.Get(), indonesia);
  if (auto* b = data->LanguageButton.Get()) b->SetEnabled(indonesia);
  if (auto* t = data->LanguageText.Get())
    t->rectTransform()->SetLocalPosition(
        engine::Vector3(indonesia ? kLanguageTextXIndonesia : kLanguageTextX, kLanguageTextY, 0));
}

// The gate can only silence a click: a call with false stays silent even once ready_ is set.
void GameSettingWindow::PlayClickSound(bool play) { WindowBase::PlayClickSound(play && ready_); }

// Changes just the alpha and writes the rest of the colour back as it was. A null toggle or one
// without a target graphic is left alone.
void GameSettingWindow::ShowToggleArt(engine::Toggle* toggle) {
  if (engine::Graphic* g = toggle ? toggle->targetGraphic.Get() : nullptr) {
    engine::Color c = g->color();
    c.a = toggle->isOn() ? 0.0f : 1.0f;
    g->SetColor(c);
  }
}

void GameSettingWindow::ShowLanguageText() {
  GameSettingWindowDataComponent* data = mDataComponent.Get();
  if (auto* t = data ? data->LanguageText.Get() : nullptr)
    t->SetText(LocalizationManager::Instance().GetText(Indonesian() ? "IndonesiaKey" : "EnglishKey"));
}

// The toggle is needed for the art alone, so a missing one still lets OnSwitch report the click
// and switch the music.
void GameSettingWindow::OnMusicToggle(bool isOn) {
  GameSettingWindowDataComponent* data = mDataComponent.Get();
  OnSwitch(data ? data->BGMDToggle.Get() : nullptr, isOn, kSetMusicClick, &MusicManager::OnMusicChanged);
}

void GameSettingWindow::OnSoundToggle(bool isOn) {
  GameSettingWindowDataComponent* data = mDataComponent.Get();
  OnSwitch(data ? data->SoundEffectDToggle.Get() : nullptr, isOn, kSetSoundClick, &MusicManager::OnSoundChanged);
}

// Shared path of both switches; the member pointer decides whether the music or the sound effects
// change. The click is requested before the new state is applied, and it still passes the ready_
// gate in PlayClickSound.
void GameSettingWindow::OnSwitch(engine::Toggle* toggle, bool isOn, int32_t reportId, void (MusicManager::*apply)(bool)) {
  if (!isOn) PlayClickSound(true);
  ShowToggleArt(toggle);
  const std::map<std::string, std::string> extra{{"isOpen", isOn ? "0" : "1"}};
  ReportEvent(static_cast<ReportEventID>(reportId), ReportEventType::CLICK, &extra);
  if (MusicManager* music = MusicManager::Instance()) (music->*apply)(isOn);
}

void GameSettingWindow::OnLanguageButtonClick() {
  GameSettingWindowDataComponent* data = mDataComponent.Get();
  // Repeats the region rule of OnShow, so the panel stays closed even if the click arrives with
  // the button enabled.
  if (!data || AppConfig::Instance().AppRegion != AppRegion::Indonesia) return;
  DToggle* current = Indonesian() ? data->IndonesianDToggle.Get() : data->EnglishDToggle.Get();
  // Preselects the current language silently. With English active, a notifying call would run
  // OnEnglishToggle(true) and send a language request merely for opening the panel.
  if (current) current->SetIsOnWithoutNotify(true);
  SetActive(data->SetLanguageObj.Get(), true);
}

void GameSettingWindow::OnIndonesianToggle(bool isOn) {
  // Ignores the switch-off notice, so leaving Indonesian does not select it again.
  if (!isOn) return;
  // The language is set before ShowLanguageText, which reads the current language to choose the
  // label. The server is told with code 2 here and code 1 for English; without a UserMsgMgr the
  // change stays local.
  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendSetLanguageInfoRequest(2);
  ShowLanguageText();
}

void GameSettingWindow::OnEnglishToggle(bool isOn) {
  if (!isOn) return;
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendSetLanguageInfoRequest(1);
  ShowLanguageText();
}

void GameSettingWindow::OnFeedbackClick() {
  // Locks the button for 2 s so that quick repeated taps do not each send a FAQ request.
  if (GameSettingWindowDataComponent* data = mDataComponent.Get())
    BaseT::DisableButtonFor(data->FeedbackBtnButton.Get(), kButtonLockSeconds);
  ReportEvent(static_cast<ReportEventID>(kSetFAQClick), ReportEventType::CLICK);
  if (auto* login = World::GetExitsMsg<LoginMsgMgr>()) login->SendGetFAQInfoRequest();
}

void GameSettingWindow::OnCusSerClick() {
  ReportEvent(static_cast<ReportEventID>(kCusSerClick), ReportEventType::CLICK);
  UIManager::Instance().PopUpWindow<CusSerWindow>();
}

void GameSettingWindow::OnMailClick() {
  HallHooks::openSocialMail();
  Hide();
}

void GameSettingWindow::OnPolicyClick(int page) {
  if (auto* w = UIManager::Instance().PopUpWindow<PrivacyAndServiceWindow>()) w->ShowPage(page);
}

// Either explains in a toast that the account is still cooling down, or opens the deletion window.
// The exposure is reported in the second case only.
void GameSettingWindow::OnDeleteAccountClick() {
  // A time of 0, also used when there is no user data, means there is nothing to wait for.
  const int64_t last = HallWorld::UserData ? HallWorld::UserData->LastActiveAccountTime() : 0;
  // The wait is 360 hours, or 1,296,000,000 ms. With a last time of 1,700,000,000,000 the toast
  // appears until server time 1,701,296,000,000, and from exactly that moment on deletion opens.
  if (last > 0 && last + kCoolingMs > TimeHelper::GetServerTimeMs()) {
    // The row's text takes the date as its {0}, shown in the row's own toast kind.
    auto row = ConfigConter::GetToastData("AccountCooling");
    // A missing config row falls back to the text noConfig and the normal toast kind.
    std::string text = row ? row->value : std::string("noConfig");
    const std::string date = TimeHelper::FormatTimestamp(last, false, "dd/MM/yyyy");
    // Replaces the first {0} alone, 3 being its length. A text without the placeholder is shown
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, date);
    Trelm::UIFramwork::ToastManager::ShowToast(text, row ? row->toastEnum : ToastEnum::NormalToast, false);
    return;
  }
  // The deletion window opens on its agreement page without a verification kind, however far
  // an earlier visit went and whatever proof it gave.
  if (auto* deletion = UIManager::Instance().PopUpWindow<DeleteAccountWindow>())
    deletion->ShowPage(static_cast<int>(DeleteAccountPage::Agreement), static_cast<int>(VerifyType::None));
  const std::map<std::string, std::string> extra{{"deviceid", AppConfig::Instance().DeviceId}};
  ReportEvent(static_cast<ReportEventID>(kDeleteAccountExposure), ReportEventType::EXPOSURE, &extra);
}

void GameSettingWindow::OnQuitClick() {
  // The 2 s lock keeps a double tap from sending two logout requests.
  if (GameSettingWindowDataComponent* data = mDataComponent.Get())
    BaseT::DisableButtonFor(data->QuitBtnButton.Get(), kButtonLockSeconds);
  ReportEvent(static_cast<ReportEventID>(kLogoutClick), ReportEventType::CLICK);
  HallHooks::markActivityLoggedOut();
  // Only starts the logout. The window stays open here, and the outcome arrives in
  // OnLoginOutCallBack.
  if (auto* logic = World::GetExitsLogicCtrl<GameSettingLogicCtrl>()) logic->LoginOutRequest();
}

void GameSettingWindow::OnLoginOutCallBack(const std::any& arg) {
  // The pointer form of any_cast yields null instead of throwing when the argument has another
  // type, so the sender must pass exactly a std::vector<int32_t>.
  const auto* result = std::any_cast<std::vector<int32_t>>(&arg);
  // Success, [1], needs nothing more here. A wrong type, an empty vector or another first value,
  // such as [2, code], is logged as a failed logout.
  if (!result || result->empty() || (*result)[0] != 1) Debuger::Log("登出失败");
}

}  // namespace Game::Hall
