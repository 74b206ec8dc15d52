/*
 * Works out length, channels and sample rate from raw audio bytes, without decoding any sound.
 * AudioClip::Decode offers the bytes to the WAV, Ogg and MP3 readers in turn, and the first to
 * return an Info settles the type. Lengths are counted in sample frames, so the number of channels
 * does not enter into them. Create takes the figures from its caller instead.
 */
#include "engine/resources/audio_clip.h"

#include <cstring>
#include <optional>

#include "engine/log.h"

namespace engine {

namespace {
struct Info {
  int channels = 0;
  int frequency = 0;
  int64_t samples = 0;
};

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks until `data`. Example: 16-bit stereo has a block of 4 bytes, so 176400
// data bytes are 44100 sample frames.
std::optional<Info> ReadWav(std::span<const uint8_t> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  Info info;
  int blockAlign = 0;
  bool haveFmt = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* c = b.data() + pos;
    const uint64_t size = Le32(c + 4);
    if (std::memcmp(c, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= b.size()) {
      info.channels = Le16(c + 10);
      info.frequency = static_cast<int>(Le32(c + 12));
      blockAlign = Le16(c + 20);
      haveFmt = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (!haveFmt || blockAlign == 0) return std::nullopt;
      // A data chunk cut short counts what is there.
      const uint64_t avail = std::min<uint64_t>(size, b.size() - pos - 8);
      info.samples = static_cast<int64_t>(avail / blockAlign);
      if (info.channels <= 0 || info.frequency <= 0) return std::nullopt;
      return info;
    }
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// One MPEG audio frame header: its length in bytes, samples, rate and channels.
struct Mp3Frame {
  size_t length = 0;
  int samples = 0;
  int frequency = 0;
  int channels = 0;
};

std::optional<Mp3Frame> ReadMp3Frame(const uint8_t* h, size_t avail) {
  if (avail < 4 || h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layerBits = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = (h[2] >> 4) & 15;
  const int rateIndex = (h[2] >> 2) & 3;
  const int padding = (h[2] >> 1) & 1;
  // These field values are reserved or carry no usable bitrate. Letting them through would index
  // past the tables below (layer bits 0, bitrate 15, rate 3) or give a bitrate of 0.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  static const int kRates[3] = {44100, 48000, 32000};
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  const bool mpeg1 = versionBits == 3;
  const int layer = 4 - layerBits;  // 1, 2 or 3
  Mp3Frame f;
  // MPEG 2 halves the MPEG 1 rate and 2.5 quarters it: 44100, 22050, 11025.
  f.frequency = kRates[rateIndex] >> (mpeg1 ? 0 : (versionBits == 2 ? 1 : 2));
  const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
  f.channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
  if (layer == 1) {
    f.samples = 384;
    f.length = static_cast<size_t>((12 * bitrate / f.frequency + padding) * 4);
  } else {
    f.samples = (layer == 3 && !mpeg1) ? 576 : 1152;
    // Example: MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 1152 / 8 * 128000 / 44100 = 417
    // bytes, 418 with padding.
    f.length = static_cast<size_t>(f.samples / 8 * bitrate / f.frequency + padding);
  }
  if (f.length < 4) return std::nullopt;
  return f;
}

std::optional<Info> ReadMp3(std::span<const uint8_t> b) {
  size_t pos = 0;
  // An ID3v2 tag in front: 10 bytes of header, then a size in 7-bit groups.
  if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the audio starts at 267. A tag longer than
    // the file skips both loops and ends in nullopt.
    pos = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    if (b[5] & 0x10) pos += 10;  // footer
  }
  Info info;
  int frames = 0;
  // Find the first frame whose successor is also a frame header (guards against stray 0xFF).
  while (pos + 4 <= b.size()) {
    auto f = ReadMp3Frame(b.data() + pos, b.size() - pos);
    if (f && (pos + f->length + 4 > b.size() || ReadMp3Frame(b.data() + pos + f->length, b.size() - pos - f->length)))
      break;
    ++pos;
  }
  // Adding up frame by frame also holds for variable bitrates; rate and channels come from the
  // first frame. Bytes that are no frame header, such as a trailing tag, end the count.
  while (pos + 4 <= b.size()) {
    auto f = ReadMp3Frame(b.data() + pos, b.size() - pos);
    if (!f) break;
    if (frames == 0) {
      info.frequency = f->frequency;
      info.channels = f->channels;
    }
    // A frame cut short at the end of the file is not counted.
    if (pos + f->length > b.size()) break;
    info.samples += f->samples;
    ++frames;
    pos += f->length;
  }
  if (frames == 0) return std::nullopt;
  return info;
}

std::optional<Info> ReadOgg(std::span<const uint8_t> b) {
  if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
  // First page: header of 27 bytes plus its segment table, then the identification packet.
  const size_t segments = b[26];
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0)
    return std::nullopt;
  Info info;
  info.channels = b[packet + 11];
  info.frequency = static_cast<int>(Le32(b.data() + packet + 12));
  if (info.channels <= 0 || info.frequency <= 0) return std::nullopt;
  // The granule position of the last page is the number of sample frames.
  for (size_t pos = b.size() - 13; pos-- > 0;) {
    if (std::memcmp(b.data() + pos, "OggS", 4) == 0) {
      uint64_t g = 0;
      for (int i = 7; i >= 0; --i) g = (g << 8) | b[pos + 6 + i];
      if (g != UINT64_MAX) info.samples = static_cast<int64_t>(g);
      break;
    }
  }
  return info;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes, AudioType type) {
  std::optional<Info> info;
  AudioType found = AudioType::UNKNOWN;
  auto tryKind = [&](AudioType t, std::optional<Info> (*reader)(std::span<const uint8_t>)) {
    if (info || (type != AudioType::UNKNOWN && type != t)) return;
    info = reader(bytes);
    if (info) found = t;
  };
  // WAV and Ogg start with a fixed signature, while the MP3 reader hunts for a frame at any offset
  // and could match inside other data, so it goes last. A given type limits the attempt to one
  // reader.
  tryKind(AudioType::WAV, ReadWav);
  tryKind(AudioType::OGGVORBIS, ReadOgg);
  tryKind(AudioType::MPEG, ReadMp3);
  if (!info) {
    Debug::LogError("AudioClip '" + name + "': not a readable audio file");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
  clip->channels_ = info->channels;
  clip->frequency_ = info->frequency;
  clip->samples_ = info->samples;
  clip->type_ = found;
  return clip;
}

// A length of 0 is allowed. 88200 samples at 44100 Hz last 2 seconds, mono or stereo alike. The
// type stays UNKNOWN.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency, bool) {
  if (lengthSamples < 0 || channels <= 0 || frequency <= 0) {
    Debug::LogError("AudioClip.Create: invalid length, channels or frequency");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->samples_ = lengthSamples;
  return clip;
}

}  // namespace engine
