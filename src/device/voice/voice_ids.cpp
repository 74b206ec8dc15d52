/*
 * Reads ids and world state from shared contexts and turns text into ids and effect hashes. It
 * also replays the table's voice-off list through two mute callbacks, so each adapter keeps its
 * SDK calls to itself. No state is kept here.
 */
#include "device/voice/voice_ids.h"

#include <charconv>

#include "assets/crc32.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "net/net_context.h"

namespace device::voice {

int32_t OwnUserId() { return net::NetContext::userId(); }

std::optional<uint32_t> ParseUserId(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Values past 32 bits fail here: "4294967295" parses, "4294967296" gives none.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int32_t EffectHash(std::string_view path) { return static_cast<int32_t>(Trelm::AssetFramework::Crc32::GetCrc32(path)); }

bool AtVoiceTable() { return WorldManager::IsLudoWorld() || WorldManager::IsDominoWorld(); }

void RestoreTableVoice(bool localAudioOpen, const std::function<void(bool mute)>& muteLocal,
                       const std::function<void(int32_t playerId)>& muteRemote) {
  if (!AtVoiceTable()) return;
  // Opening comes first so that the own id on the list can still close the stream again.
  if (localAudioOpen) muteLocal(false);
  const int32_t own = OwnUserId();
  for (const auto& [playerId, flag] : DeviceContext::tableVoiceOff()) {
    (void)flag;
    if (playerId == own) {
      muteLocal(true);
    } else {
      muteRemote(playerId);
    }
  }
}

}  // namespace device::voice
