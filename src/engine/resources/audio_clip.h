#pragma once
// An audio clip: length, channels and sample rate read from the file's own headers (WAV, MP3
// frame headers, Ogg Vorbis). Nothing is played; the audio stand-in uses the length to end a
// clip on the clock.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/resources/asset.h"

namespace engine {

enum class AudioType { UNKNOWN = 0, WAV = 20, MPEG = 13, OGGVORBIS = 14 };
enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AudioClip;

  AssetKind kind() const override { return kKind; }

  // Reads the headers; `type` UNKNOWN means "tell from the bytes". Null (with a log line) when
  // the bytes are no audio file of a known kind.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes,
                                           AudioType type = AudioType::UNKNOWN);
  // A clip made by code.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                           bool stream = false);

  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  int64_t samples() const { return samples_; }
  AudioType type() const { return type_; }
  AudioDataLoadState loadState() const { return IsDestroyed() ? AudioDataLoadState::Unloaded : AudioDataLoadState::Loaded; }

 private:
  explicit AudioClip(std::string name) : Asset(std::move(name)) {}
  int channels_ = 0;
  int frequency_ = 0;
  int64_t samples_ = 0;
  AudioType type_ = AudioType::UNKNOWN;
};

}  // namespace engine
