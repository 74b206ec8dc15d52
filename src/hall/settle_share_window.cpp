#include "hall/settle_share_window.h"

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "device/mobile_native_api.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "device/screen_shot_mgr.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/game_settle_window.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

using Trelm::UIFramwork::UIManager;

namespace {

const std::vector<std::string>& StoragePermissions() {
  static const std::vector<std::string> kPermissions{PermissionDefine::WriteStorage, PermissionDefine::ReadStorage};
  return kPermissions;
}

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

}  // namespace

void SettleShareWindowDataComponent::GeneratorListener(SettleShareWindow* window) {
  BaseMapImage = Bound<engine::Image>("BaseMapImage");
  CloseButton = Bound<engine::Button>("CloseButton");
  KuangObj = BoundObject("KuangObj");
  HeadHeadCtrl = BoundObject("HeadHeadCtrl");
  HeadFrameHeadFrameCtrl = BoundObject("HeadFrameHeadFrameCtrl");
  NameTextPro = Bound<engine::Text>("NameTextPro");
  DownButton = Bound<engine::Button>("DownButton");
  FaceBookButton = Bound<engine::Button>("FaceBookButton");
  WhatsappButton = Bound<engine::Button>("WhatsappButton");
  ShareButton = Bound<engine::Button>("ShareButton");
  AreaImage = Bound<engine::Graphic>("AreaImage");
  QRCodeObj = BoundObject("QRCodeObj");
  QRCodeEngObj = BoundObject("QRCodeEngObj");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(DownButton.Get(), [window] { window->OnDownClick(); });
  window->AddButtonClickListener(FaceBookButton.Get(), [window] { window->OnFaceBookClick(); });
  window->AddButtonClickListener(WhatsappButton.Get(), [window] { window->OnWhatsappClick(); });
  window->AddButtonClickListener(ShareButton.Get(), [window] { window->OnShareClick(); });
}

void SettleShareWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<SettleShareWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  mKeepOpen = true;
  ShowQRCode(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  WindowBase::OnAwake();
}

void SettleShareWindow::ShowQRCode(LanguageType language) {
  SettleShareWindowDataComponent* d = mData.Get();
  if (!d) return;
  if (engine::GameObject* qr = d->QRCodeObj.Get())
    qr->SetActive(language == LanguageType::Indonesia || language == LanguageType::None);
  if (engine::GameObject* qr = d->QRCodeEngObj.Get()) qr->SetActive(language == LanguageType::English);
}

void SettleShareWindow::SetShow(const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
  mPath = path;
  mPicture = std::move(picture);
  SettleShareWindowDataComponent* d = mData.Get();
  if (!d) return;
  if (engine::Image* image = d->BaseMapImage.Get(); image && mPicture)
    image->SetSprite(engine::Sprite::Create(
        mPicture, engine::Rect(0, 0, static_cast<float>(mPicture->width()), static_cast<float>(mPicture->height())),
        engine::Vector2(0.5f, 0.5f)));
  const UserDataMgr* user = HallWorld::UserData;
  if (!user) return;
  if (HeadCtrl* head = HeadCtrl::Of(d->HeadHeadCtrl.Get())) head->LoadHead(user->faceUrl(), user->faceDynamicID());
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(d->HeadFrameHeadFrameCtrl.Get())) frame->PlaySpine(user->frameid());
  if (engine::Text* name = d->NameTextPro.Get()) name->SetText(core::Format("{0}\nID:{1}", user->nickName(), user->prettyId()));
}

MarqueeHold::MarqueeHold() { UIEventControl::Dispatch(UIEventEnum::CloseMarquee, true); }
MarqueeHold::~MarqueeHold() { Release(); }
void MarqueeHold::Release() {
  if (!held_) return;
  held_ = false;
  UIEventControl::Dispatch(UIEventEnum::CloseMarquee, false);
}

void SettleShareWindow::CaptureCard(std::function<void(const std::string& path)> then) {
  SettleShareWindowDataComponent* d = mData.Get();
  auto marquee = std::make_shared<MarqueeHold>();
  std::weak_ptr<const void> life = LifeToken();
  ScreenShotMgr::Instance()->ScreenShotArea(
      d ? d->AreaImage.Get() : nullptr, CaptureFileName(),
      [life, marquee, then = std::move(then)](const std::string& path, const std::shared_ptr<engine::Texture2D>&) {
        marquee->Release();
        if (!life.expired() && then) then(path);
      });
}

void SettleShareWindow::OnDownClick() {
  CaptureCard([this](const std::string& path) { SaveCard(path); });
}

void SettleShareWindow::SaveCard(const std::string& path) {
  const int32_t state = OSUtils::checkPermissionState(StoragePermissions());
  Debuger::Log("state:{0}", state);
  UIManager& ui = UIManager::Instance();
  if (state == 0) {
    MobileNativeAPI::Instance().SavePhoto(path, [](bool ok, const std::string& message) {
      if (ok) {
        UIManager::Instance().MakeSpecifyToast("SaveImageSuccess");
      } else {
        Debuger::Error("SettleShareWindow: the picture was not saved: {0}", message);
        UIManager::Instance().MakeSpecifyToast("SaveImageFail");
      }
    });
    return;
  }
  if (engine::PlayerPrefs::GetInt(PPDefine::UserPhotoForbid, 0) == 1) {
    ui.ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, Localized("OpenPhotoTips"), [] { OSUtils::GoToSetting(); },
                    {}, "confirm", "cancel", false);
    return;
  }
  if (auto* permission = ui.PopUpWindow<PermissionWindow>())
    permission->SetPermissionInfo(StoragePermissions(), "PhotoPermissionTitle", "PhotoPermissionExplain",
                                  [] { OSUtils::RequestPermission(StoragePermissions()); });
}

void SettleShareWindow::OnFaceBookClick() {
  CaptureCard([](const std::string& path) {
    OSUtils::NativeShareImage(path, ShareDefine::FacebookPackage, ShareDefine::FacebookShareTarget,
                              Localized(kShareTitleKey), ShareDefine::FacebookScheme, [](int32_t result) {
                                if (result == 1) UIManager::Instance().MakeSpecifyToast("InstallFacebook");
                              });
  });
}

void SettleShareWindow::OnWhatsappClick() {
  CaptureCard([](const std::string& path) {
    OSUtils::NativeShareImage(path, ShareDefine::WhatsAppPackage, ShareDefine::WhatsAppShareTarget,
                              Localized(kShareTitleKey), ShareDefine::WhatsAppScheme, [](int32_t result) {
                                if (result == 1) UIManager::Instance().MakeSpecifyToast("InstallWhatsApp");
                              });
  });
}

void SettleShareWindow::OnShareClick() {
  CaptureCard([](const std::string& path) {
    OSUtils::NativeShareImage(path, "", "", Localized(kShareTitleKey), "",
                              [](int32_t result) { Debuger::Log("SettleShareWindow: share result {0}", result); });
  });
}

}  // namespace Game::Hall
