/*
 * Takes a picture of a card on screen and passes it on to the photo album or to another app.
 * Capture holds the marquee closed while ScreenShotMgr works, then hands over the saved path. The
 * caller gives that path to SaveWithPermission, which decides whether saving may go ahead, or to
 * ShareImage. The steps are linked by the path and the callbacks only.
 */
#include "device/share_card.h"

#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/util/time_helper.h"
#include "device/mobile_native_api.h"
#include "device/os_utils.h"
#include "device/permission_window.h"
#include "device/screen_shot_mgr.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace device {

using Trelm::UIFramwork::UIManager;

namespace {

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

struct TargetApp {
  const char* package;
  const char* activity;
  const char* scheme;
};

TargetApp AppOf(ShareTarget target) {
  switch (target) {
    case ShareTarget::Facebook:
      return {ShareDefine::FacebookPackage, ShareDefine::FacebookShareTarget, ShareDefine::FacebookScheme};
    case ShareTarget::WhatsApp:
      return {ShareDefine::WhatsAppPackage, ShareDefine::WhatsAppShareTarget, ShareDefine::WhatsAppScheme};
    case ShareTarget::System: break;
  }
  // The system share names no package, activity or scheme, and ShowInstallToast has no toast for
  // it.
  return {"", "", ""};
}

void ShowInstallToast(ShareTarget target) {
  if (target == ShareTarget::Facebook) UIManager::Instance().MakeSpecifyToast("InstallFacebook");
  if (target == ShareTarget::WhatsApp) UIManager::Instance().MakeSpecifyToast("InstallWhatsApp");
}

}  // namespace

MarqueeHold::MarqueeHold() { UIEventControl::Dispatch(UIEventEnum::CloseMarquee, true); }
MarqueeHold::~MarqueeHold() { Release(); }
void MarqueeHold::Release() {
  // Release may run by hand and again from the destructor; the flag lets only the first one
  // dispatch the reopening event.
  if (!held_) return;
  held_ = false;
  UIEventControl::Dispatch(UIEventEnum::CloseMarquee, false);
}

const std::vector<std::string>& ShareCard::StoragePermissions() {
  static const std::vector<std::string> kPermissions{PermissionDefine::WriteStorage, PermissionDefine::ReadStorage};
  return kPermissions;
}

// The name is the time in digits, which is the form KeepNewestPictures looks for, so these
// captures are trimmed with the other pictures.
std::string ShareCard::CaptureFileName() { return std::to_string(TimeHelper::GetLocalTimestampMs()); }

void ShareCard::Capture(const engine::Graphic* area, Captured then) {
  // Shared, because std::function needs a callable that can be copied. When a capture fails the
  // callback never runs; the hold then ends with the last copy of the callback, and its destructor
  // reopens the marquee.
  auto marquee = std::make_shared<MarqueeHold>();
  ScreenShotMgr::Instance()->ScreenShotArea(
      area, CaptureFileName(),
      [marquee, then = std::move(then)](const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
        // Released before the callback, so the marquee does not stay closed for as long as that
        // work takes.
        marquee->Release();
        if (then) then(path, std::move(picture));
      });
}

void ShareCard::Capture(const engine::Graphic* area, std::weak_ptr<const void> life, Captured then) {
  Capture(area, [life = std::move(life), then = std::move(then)](const std::string& path,
                                                                 std::shared_ptr<engine::Texture2D> picture) {
    // When the owner is gone the picture is dropped, though its file is already written. An empty
    // weak pointer also counts as expired, so passing one means the callback never runs.
    if (!life.expired() && then) then(path, std::move(picture));
  });
}

void ShareCard::SaveWithPermission(const std::string& path,
                                   const std::function<void(const std::string&)>& savePhoto) {
  const int32_t state = OSUtils::checkPermissionState(StoragePermissions());
  Debuger::Log("state:{0}", state);
  UIManager& ui = UIManager::Instance();
  // Only this branch uses the path. The two below lead to the settings or the permission request
  // and keep neither path nor callback, so the caller must start the save again once permission is
  // granted.
  if (state == 0) {
    if (savePhoto) savePhoto(path);
    return;
  }
  // A stored 1 replaces the explanation window with a question that leads to the settings page.
  if (engine::PlayerPrefs::GetInt(PPDefine::UserPhotoForbid, 0) == 1) {
    ui.ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, Localized("OpenPhotoTips"), [] { OSUtils::GoToSetting(); },
                    {}, "confirm", "cancel", false);
    return;
  }
  if (auto* permission = ui.PopUpWindow<PermissionWindow>())
    permission->SetPermissionInfo(StoragePermissions(), "PhotoPermissionTitle", "PhotoPermissionExplain",
                                  [] { OSUtils::RequestPermission(StoragePermissions()); });
}

void ShareCard::SavePhoto(const std::string& path, const std::string& successToast) {
  // The callback captures just the toast key, by copy, so it does not depend on the card still
  // being there when the answer comes.
  MobileNativeAPI::Instance().SavePhoto(path, [successToast](bool ok, const std::string& message) {
    if (ok) {
      UIManager::Instance().MakeSpecifyToast(successToast);
    } else {
      Debuger::Error("Share card: the picture was not saved: {0}", message);
      UIManager::Instance().MakeSpecifyToast("SaveImageFail");
    }
  });
}

void ShareCard::ShareImage(const std::string& path, ShareTarget target, const std::string& titleKey,
                           const std::function<void(int32_t)>& result) {
  const TargetApp app = AppOf(target);
  OSUtils::NativeShareImage(path, app.package, app.activity, Localized(titleKey), app.scheme,
                            [target, result](int32_t code) {
                              // The toast comes before the result callback, which sees each code.
                              // With WhatsApp not installed, code 1 shows "InstallWhatsApp" and
                              // then calls result(1); a started share only calls result(2).
                              if (code == 1) ShowInstallToast(target);
                              if (result) result(code);
                            });
}

}  // namespace device
