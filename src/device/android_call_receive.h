#pragma once
// The receiver of the Android side's later answers: microphone grants and refusals, the
// refusals saved for good, debug lines and pictures. The Android side addresses it by the
// name of its scene object (platform::AndroidBridge::kCallReceiveObject); each message is a
// method name with one text, delivered on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace engine {
class Texture2D;
}

class AndroidCallReceive : public engine::MonoBehaviour {
 public:
  // A Base64 picture whose bytes would exceed this is refused before decoding.
  static constexpr size_t kMaxPictureBytes = 16u * 1024u * 1024u;
  static constexpr int kStoredLongSide = 1000;

  AndroidCallReceive();

  static inline AndroidCallReceive* instance = nullptr;
  std::string customEmojiFilePath;
  std::string filePath;
  std::string LoaclTexturePath;
  std::shared_ptr<engine::Texture2D> photoTexture;
  std::string md5Str;
  std::function<void(std::shared_ptr<engine::Texture2D>)> SetRawImageActon;

  void Awake() override;
  void OnDestroy() override;

  // ---- messages ----
  void MicrophoneChange(const std::string& str);
  void IOSMicrophoneStatus(const std::string& str);
  void SaveFrobid(const std::string& str);
  void SavePhotoFrobid(const std::string& str);
  void VantDebug(const std::string& str);
  void GetPhoto(const std::string& path);
  void GetBase64(const std::string& content);
  void ShowPhoto(const std::string& base64);
  void SaveMiniPhoto(const std::string& base64);

  // ---- pictures ----
  // The decoded picture at its own size; null (logged) for text that is not Base64, too large
  // or not a picture.
  std::shared_ptr<engine::Texture2D> Base64ToTex(const std::string& text);
  // The longer side brought down to `targetLenth`; a smaller picture keeps its size.
  static std::shared_ptr<engine::Texture2D> CompressTexture(const std::shared_ptr<engine::Texture2D>& texture,
                                                            int targetLenth);
  // Each pixel (x, y) is the source's bilinear sample at (x / w, y / h).
  static std::shared_ptr<engine::Texture2D> ScaleTexture(const std::shared_ptr<engine::Texture2D>& source,
                                                         int targetWidth, int targetHeight);
  // The picture resampled over itself: the size stays the picture's (`w`, `h` unused).
  static std::shared_ptr<engine::Texture2D> ScaleTextureFormBytes(std::span<const uint8_t> bytes, int targetWidth,
                                                                  int targetHeight);
  static std::shared_ptr<engine::Texture2D> BttetoPicByByte(std::span<const uint8_t> bytes);
  // (height, width) of a picture of (curHeight, curWidth) fitted into the target box.
  static std::pair<int, int> GetCutSize(int targetHeight, int targetWidth, int curHeight, int curWidth);
  // Lower-case hexadecimal of the MD5, each byte without its leading zero.
  static std::string GetMd5(std::span<const uint8_t> bytes);
};
