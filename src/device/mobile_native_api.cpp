/*
 * Runs a gallery pick as a chain of callbacks and sends three kinds of save through one helper. A
 * pick stores its callback, gets a path from the plug-in, waits on a timer and then delivers a
 * downscaled texture. Only one callback can be pending, and a generation number carried by the
 * timer lets ResetState cancel deliveries already scheduled. The saves share naming, permission
 * handling and error reporting; they differ in the extension and in how the data is handed over.
 */
#include "device/mobile_native_api.h"

#include <exception>
#include <stdexcept>

#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/texture_helpers.h"
#include "engine/application.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "platform/media_gallery.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/ui_manager.h"

using platform::GalleryPermission;
using platform::MediaGallery;

namespace {

const char* PermissionName(GalleryPermission p) {
  switch (p) {
    case GalleryPermission::Denied: return "Denied";
    case GalleryPermission::Granted: return "Granted";
    case GalleryPermission::ShouldAsk: return "ShouldAsk";
  }
  return "Denied";
}

// 100-ns ticks between 1601-01-01 and 1970-01-01.
constexpr int64_t kFileTimeEpochOffsetTicks = 116444736000000000LL;

}  // namespace

// One millisecond is 10000 ticks, so 1000 ms after the start of 1970 gives 116444736010000000.
int64_t MobileNativeAPI::FileTimeNow() {
  return engine::WallClock::UtcNowMilliseconds() * 10000 + kFileTimeEpochOffsetTicks;
}

void MobileNativeAPI::OpenMobilePhoto(bool crop, PickCallback callback) {
  pickCallback = std::move(callback);
  cropRequested = crop;
  const GalleryPermission permission = MediaGallery::PickImage(
      [](const std::string& path) { MobileNativeAPI::Instance().LoadMobilePhotoCallBack(path); }, kPickTitle,
      "image/*");
  Debuger::Log("permission:{0}", std::string(PermissionName(permission)));
  // Granted and ShouldAsk both end here, as the plug-in carries the pick on; only Denied leads to
  // the dialog that offers the settings.
  if (permission != GalleryPermission::Denied) return;
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "OpenPhotoTips",
      [] {
        if (MediaGallery::CanOpenSettings()) MediaGallery::OpenSettings();
      },
      [] {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void MobileNativeAPI::LoadMobilePhotoCallBack(const std::string& path) {
  Debuger::Log("1. Load MobilePhoto Finish... path:{0}", path);
  if (path.empty()) {
    Debuger::Error("path is empty,load MobilePhoto fialed!");
    return;
  }
  UIEventControl::Dispatch(UIEventEnum::ShowPhotoLoading);
  // The timer carries this copy. If ResetState runs during the wait, say 0 was captured and the
  // member is now 1, DeliverPick returns before loading anything.
  const uint64_t generation = generation_;
  ::TimerManager::DelayCall(kLoadDelaySeconds,
                                        [path, generation](int32_t) { MobileNativeAPI::Instance().DeliverPick(path, generation); });
}

void MobileNativeAPI::DeliverPick(const std::string& path, uint64_t generation) {
  if (generation != generation_) return;
  auto loaded = MediaGallery::LoadImageAtPath(path, -1, false, false, false);
  if (!loaded) {
    Debuger::Error("load MobilePhoto failed, not a picture: {0}", path);
    pickCallback = nullptr;
    return;
  }
  // Dividing by 1.25 keeps 80% of each side, cut to whole pixels: 1000 x 601 becomes 800 x 480.
  // The loaded texture is the input here, so it is destroyed only afterwards.
  auto resized = SF::Core::Txtr2DHelp::Resize(loaded, static_cast<int>(loaded->width() / 1.25),
                                              static_cast<int>(loaded->height() / 1.25));
  // The member is emptied before the call, so a callback that starts another pick does not get its
  // new callback wiped.
  auto callback = std::move(pickCallback);
  pickCallback = nullptr;
  loaded->Destroy();
  if (!callback) {
    Debuger::Warn("MobilePhoto picked with nobody waiting for it: {0}", path);
    return;
  }
  callback(resized, path);
}

// Calls `hand` at once and reads the int it returns as a GalleryPermission. When that is Granted,
// the result comes through `answer`; otherwise the settings open if they can and the callback gets
// a refusal.
void MobileNativeAPI::Save(const std::string& extension,
                           const std::function<int(const std::string&, const std::string&, const SaveCallback&)>& hand,
                           const SaveCallback& callback) {
  const std::string name = std::to_string(FileTimeNow()) + extension;
  const std::string album = engine::Application::productName;
  try {
    // The wrapper copies the callback, so it can outlive this call, and tolerates an empty one,
    // which would throw if invoked directly.
    SaveCallback answer = [callback](bool ok, const std::string& message) {
      if (callback) callback(ok, message);
    };
    const auto permission = static_cast<GalleryPermission>(hand(album, name, answer));
    if (permission != GalleryPermission::Granted) {
      if (MediaGallery::CanOpenSettings()) MediaGallery::OpenSettings();
      if (callback) callback(false, "No permission");
    }
  } catch (const std::exception& e) {
    if (callback) callback(false, e.what());
  }
}

void MobileNativeAPI::SavePhoto(const std::string& path, SaveCallback callback) {
  // Capturing the path by reference works because Save runs this lambda before it returns.
  Save(".png",
       [&path](const std::string& album, const std::string& name, const SaveCallback& answer) {
         return static_cast<int>(MediaGallery::SaveImageFile(path, album, name, answer));
       },
       callback);
}

void MobileNativeAPI::SavePhoto(const std::shared_ptr<engine::Texture2D>& texture, SaveCallback callback) {
  Save(".jpg",
       [&texture](const std::string& album, const std::string& name, const SaveCallback& answer) {
         // These throws end in the catch of Save, which passes their text to the callback.
         if (!texture || texture->IsDestroyed()) throw std::runtime_error("The texture is missing");
         if (!texture->isReadable()) throw std::runtime_error("Texture '" + texture->name() + "' is not readable");
         return static_cast<int>(MediaGallery::SaveImageBytes(texture->EncodeToJPG(), album, name, answer));
       },
       callback);
}

void MobileNativeAPI::SavePhoto(const std::vector<uint8_t>& bytes, SaveCallback callback) {
  Save(".jpg",
       [&bytes](const std::string& album, const std::string& name, const SaveCallback& answer) {
         return static_cast<int>(MediaGallery::SaveImageBytes(bytes, album, name, answer));
       },
       callback);
}

void MobileNativeAPI::ResetState() {
  pickCallback = nullptr;
  cropRequested = false;
  ++generation_;
}
