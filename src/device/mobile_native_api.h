#pragma once
// Picking a picture from the phone's gallery and saving pictures into it, through the
// media-gallery plug-in. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace engine {
class Texture2D;
}

class MobileNativeAPI : public Singleton<MobileNativeAPI> {
 public:
  using PickCallback = std::function<void(std::shared_ptr<engine::Texture2D> texture, const std::string& path)>;
  using SaveCallback = std::function<void(bool ok, const std::string& message)>;

  static constexpr const char* kPickTitle = "是否允许 KorvelDomino 需要获取相册权限？";
  // Seconds between the loading hint and the picture.
  static constexpr float kLoadDelaySeconds = 1.0f;

  // Lets the player pick one image; a later pick replaces the callback of an earlier one.
  void OpenMobilePhoto(bool crop, PickCallback callback);
  // The plug-in's answer to a pick.
  void LoadMobilePhotoCallBack(const std::string& path);
  // Saves an image file (".png"), a texture or encoded bytes (".jpg") into the album named
  // after the product; `callback` gets the plug-in's answer, (false, "No permission") or
  // (false, the error).
  void SavePhoto(const std::string& path, SaveCallback callback);
  void SavePhoto(const std::shared_ptr<engine::Texture2D>& texture, SaveCallback callback);
  void SavePhoto(const std::vector<uint8_t>& bytes, SaveCallback callback);

  // The local time now as a file time: 100-ns ticks since 1601-01-01 UTC.
  static int64_t FileTimeNow();

  PickCallback pickCallback;
  bool cropRequested = false;

  // A fresh process (tests): no pick pending; a pick's timer still running does nothing.
  void ResetState();

 private:
  friend Singleton<MobileNativeAPI>;
  MobileNativeAPI() = default;
  void DeliverPick(const std::string& path, uint64_t generation);
  void Save(const std::string& extension, const std::function<int(const std::string& album, const std::string& name,
                                                                   const SaveCallback& answer)>& hand,
            const SaveCallback& callback);
  uint64_t generation_ = 0;
};
