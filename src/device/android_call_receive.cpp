/*
 * Turns named text messages from the phone side into microphone switching, saved refusals and
 * stored pictures. The constructor binds each message name to its handler, and Awake sets the
 * folder GetBase64 writes to. Microphone answers go to VoiceManager and to the table hooks of the
 * current world. Base64 pictures pass through Base64ToTex, which also updates md5Str; GetBase64
 * then shrinks the picture, writes it on the task pool and reports through the main-thread queue.
 */
#include "device/android_call_receive.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/crypto/primitives.h"
#include "core/log/debuger.h"
#include "core/pref_keys.h"
#include "core/util/utils.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "device/voice/voice_manager.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/player_prefs.h"
#include "engine/resources/outside_picture.h"
#include "engine/resources/texture2d.h"
#include "engine/time.h"

namespace {

void SavePref(const char* key) {
  engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::Save();
}

// Each world other than Ludo takes the Domino hook, the hall included. That works because the
// hook's owner skips a table window that is not open.
void CloseTableMicro() {
  if (WorldManager::IsLudoWorld()) {
    device::DeviceContext::closeLudoMicro();
  } else {
    device::DeviceContext::closeDominoMicro();
  }
}


}  // namespace

// Incoming messages are matched by these strings, so a handler can be renamed freely while its
// string must keep the sender's spelling.
AndroidCallReceive::AndroidCallReceive() {
  RegisterMethod("MicrophoneChange", &AndroidCallReceive::MicrophoneChange);
  RegisterMethod("IOSMicrophoneStatus", &AndroidCallReceive::IOSMicrophoneStatus);
  RegisterMethod("SaveFrobid", &AndroidCallReceive::SaveFrobid);
  RegisterMethod("SavePhotoFrobid", &AndroidCallReceive::SavePhotoFrobid);
  RegisterMethod("VantDebug", &AndroidCallReceive::VantDebug);
  RegisterMethod("GetPhoto", &AndroidCallReceive::GetPhoto);
  RegisterMethod("GetBase64", &AndroidCallReceive::GetBase64);
  RegisterMethod("ShowPhoto", &AndroidCallReceive::ShowPhoto);
  RegisterMethod("SaveMiniPhoto", &AndroidCallReceive::SaveMiniPhoto);
}

void AndroidCallReceive::Awake() {
  instance = this;
  const std::string data = engine::Application::persistentDataPath;
  customEmojiFilePath = "file://" + data + "/CustomEmoji/";
  filePath = data + "/CustomEmoji/";
  // The closing slash is needed: GetBase64 joins this folder and the file name without a
  // separator.
  LoaclTexturePath = data + "/UpLoadTexture/";
  photoTexture = std::make_shared<engine::Texture2D>(10, 10);
  md5Str.clear();
  SetRawImageActon = nullptr;
}

void AndroidCallReceive::OnDestroy() {
  // A component destroyed after another one has woken must not clear the pointer to the newer one.
  if (instance == this) instance = nullptr;
}

// Only the exact text "true" is a grant; anything else, the empty text included, is handled as a
// refusal.
void AndroidCallReceive::MicrophoneChange(const std::string& str) {
  if (str == "true") {
    VoiceManager::Instance().ReJoinChannel();
    if (WorldManager::IsLudoWorld()) {
      // A watcher rejoins the voice channel, but the microphone is not opened.
      if (!device::DeviceContext::ludoWatching()) device::DeviceContext::openLudoMicro();
    } else if (WorldManager::IsDominoWorld()) {
      device::DeviceContext::openDominoMicro();
    }
    return;
  }
  VoiceManager::Instance().rejoinAfterMicGrant = true;
  SavePref(PPDefine::FirstMicroDeny);
  CloseTableMicro();
}

// A grant takes the same path as MicrophoneChange("true"). A refusal only closes the table
// microphone: it saves no FirstMicroDeny and leaves rejoinAfterMicGrant alone. Other texts are
// ignored.
void AndroidCallReceive::IOSMicrophoneStatus(const std::string& str) {
  if (str == "granted success") {
    MicrophoneChange("true");
  } else if (str == "granted failed") {
    CloseTableMicro();
  }
}

void AndroidCallReceive::SaveFrobid(const std::string&) { SavePref(PPDefine::UserVoiceForbid); }

void AndroidCallReceive::SavePhotoFrobid(const std::string&) { SavePref(PPDefine::UserPhotoForbid); }

void AndroidCallReceive::VantDebug(const std::string& str) { Debuger::Log("[Jar--->]:{0}", str); }

void AndroidCallReceive::GetPhoto(const std::string& path) { Debuger::Log("Get Image:{0}", path); }

void AndroidCallReceive::GetBase64(const std::string& content) {
  if (content.empty()) return;
  Debuger::Log("GetBase64: received {0} characters", static_cast<int64_t>(content.size()));
  auto texture = Base64ToTex(content);
  if (!texture) return;
  // The stored copy is this call's own texture: the pool encodes and writes it, so a large
  // picture does not hold the frame.
  std::shared_ptr<engine::Texture2D> stored = CompressTexture(texture, kStoredLongSide);
  const std::string name = std::to_string(engine::WallClock::UtcNowMilliseconds()) + ".png";
  // Copied so that the task holds no pointer to this component, which may be destroyed while the
  // write is still pending.
  const std::string folder = LoaclTexturePath;
  engine::TaskPool::Shared().Run([stored = std::move(stored), folder, name] {
    std::string error;
    // A std::exception is turned into text here so that it does not leave the task; empty text
    // means success.
    try {
      const std::vector<uint8_t> png = stored->EncodeToPNG();
      if (png.empty()) throw std::runtime_error("the picture does not encode");
      Utils::WriteBytesFile(folder, name, png);
    } catch (const std::exception& e) {
      error = e.what();
    }
    engine::MainThreadQueue::Instance().Post([path = folder + name, error] {
      if (!error.empty())
        Debuger::Error("GetBase64: could not write {0}: {1}", path, error);
      else
        Debuger::Log("GetBase64 saved: {0}", path);
    });
  });
}

void AndroidCallReceive::ShowPhoto(const std::string& base64) { Base64ToTex(base64); }

void AndroidCallReceive::SaveMiniPhoto(const std::string& base64) {
  auto texture = Base64ToTex(base64);
  if (texture) GetCutSize(60, 80, texture->height(), texture->width());
}

std::shared_ptr<engine::Texture2D> AndroidCallReceive::Base64ToTex(const std::string& text) {
  if (text.empty()) {
    Debuger::Error("Base64ToTex: empty text");
    return nullptr;
  }
  // Every 4 characters make at most 3 bytes: refuse before decoding anything.
  if (text.size() / 4 * 3 > kMaxPictureBytes) {
    // The limit is 16777216 bytes, so the shortest refused text has 22369624 characters: 22369624
    // / 4 * 3 = 16777218.
    Debuger::Error("Base64ToTex: picture of {0} characters refused (limit {1} bytes)",
                   static_cast<int64_t>(text.size()), static_cast<int64_t>(kMaxPictureBytes));
    return nullptr;
  }
  const auto bytes = core::crypto::Base64Decode(text);
  if (!bytes) {
    Debuger::Error("Base64ToTex: FormatException: the text of {0} characters is not Base64",
                   static_cast<int64_t>(text.size()));
    return nullptr;
  }
  // Taken over the decoded bytes, not the text, and before the picture is decoded: bytes that are
  // no picture still replace md5Str, while empty, oversized or non-Base64 text leaves the old
  // value.
  md5Str = GetMd5(*bytes);
  std::string reason;
  auto texture = engine::OutsidePicture::Decode(*bytes, &reason);
  if (!texture && reason == engine::OutsidePicture::kNotAPicture) {
    Debuger::Error("Base64ToTex: {0} bytes are not a PNG or JPG picture", static_cast<int64_t>(bytes->size()));
    return nullptr;
  }
  if (!texture) {
    Debuger::Error("Base64ToTex: picture of {0} bytes refused: {1}", static_cast<int64_t>(bytes->size()), reason);
    return nullptr;
  }
  return texture;
}

// The factor comes from the longer side, which keeps the proportions: 2000x1500 with a target of
// 1000 gives 0.5 and 1000x750. Sizes are truncated, so a thin 4000x2 picture gets height 0, which
// ScaleTexture raises to 1.
std::shared_ptr<engine::Texture2D> AndroidCallReceive::CompressTexture(const std::shared_ptr<engine::Texture2D>& texture,
                                                                       int targetLenth) {
  int width = texture->width();
  int height = texture->height();
  const int longSide = std::max(width, height);
  const float factor = static_cast<float>(targetLenth) / static_cast<float>(longSide);
  if (factor < 1.0f) {
    Debuger::Log("压缩之前的图{0}x{1}", width, height);
    width = static_cast<int>(static_cast<float>(width) * factor);
    height = static_cast<int>(static_cast<float>(height) * factor);
    Debuger::Log("压缩之后的图{0}x{1}", width, height);
  }
  // Also called when nothing shrinks, so the caller gets a texture of its own and not the one it
  // passed in.
  return ScaleTexture(texture, width, height);
}

std::shared_ptr<engine::Texture2D> AndroidCallReceive::ScaleTexture(const std::shared_ptr<engine::Texture2D>& source,
                                                                    int targetWidth, int targetHeight) {
  auto result = std::make_shared<engine::Texture2D>(std::max(1, targetWidth), std::max(1, targetHeight),
                                                    source->format(), false);
  const int w = result->width();
  const int h = result->height();
  std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h);
  // Dividing by w and h keeps the sample positions below 1: a width of 4 reads at 0, 0.25, 0.5 and
  // 0.75.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          engine::Color32(source->GetPixelBilinear(static_cast<float>(x) / w, static_cast<float>(y) / h));
  result->SetPixels32(pixels);
  result->Apply();
  return result;
}

std::shared_ptr<engine::Texture2D> AndroidCallReceive::ScaleTextureFormBytes(std::span<const uint8_t> bytes,
                                                                             int targetWidth, int targetHeight) {
  (void)targetWidth, (void)targetHeight;
  auto texture = engine::OutsidePicture::DecodeOrLog("ScaleTextureFormBytes", bytes);
  if (!texture) return nullptr;
  return ScaleTexture(texture, texture->width(), texture->height());
}

std::shared_ptr<engine::Texture2D> AndroidCallReceive::BttetoPicByByte(std::span<const uint8_t> bytes) {
  return engine::OutsidePicture::DecodeOrLog("BttetoPicByByte", bytes);
}

// Fits by width first, then by height if still too tall, and never enlarges. With a box 60 high
// and 80 wide, a picture 480 high and 320 wide gets 80 / 320 = 0.25 and height 120; that is over
// 60, so the factor becomes 60 / 480 = 0.125 and the result is (60, 40).
std::pair<int, int> AndroidCallReceive::GetCutSize(int targetHeight, int targetWidth, int curHeight, int curWidth) {
  float factor = curWidth > targetWidth ? static_cast<float>(targetWidth) / static_cast<float>(curWidth) : 1.0f;
  float height = static_cast<float>(curHeight) * factor;
  if (height > static_cast<float>(targetHeight)) {
    factor = static_cast<float>(targetHeight) / static_cast<float>(curHeight);
    height = static_cast<float>(targetHeight);
  }
  const float width = static_cast<float>(curWidth) * factor;
  return {static_cast<int>(height), static_cast<int>(width)};
}

std::string AndroidCallReceive::GetMd5(std::span<const uint8_t> bytes) {
  const auto digest = core::crypto::Md5(bytes.data(), bytes.size());
  std::string out;
  char hex[4];
  for (uint8_t b : digest) {
    // The format does not pad: the byte 5 adds "5", not "05", so the text can be shorter than 32
    // characters and matches only digests written the same way.
    std::snprintf(hex, sizeof hex, "%x", b);
    out += hex;
  }
  return out;
}
