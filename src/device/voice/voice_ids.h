#pragma once
// Small rules both voice adapters share: the own user id, decimal user ids, the effect id
// of a sound path and whether the player sits at a table that carries a voice room.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace device::voice {

// The signed-in player's id (0 before sign-in).
int32_t OwnUserId();
// A user id as the SDKs number it: decimal digits only, within 32 bits unsigned.
std::optional<uint32_t> ParseUserId(std::string_view text);
// CRC-32 of the path's UTF-8 bytes, read as a signed 32-bit number.
int32_t EffectHash(std::string_view path);
// At a Ludo or Domino table (the current world is that game's).
bool AtVoiceTable();

// What both adapters do for the local stream when the app returns to the front: at a
// table, reopen the local stream unless the table closed it, then mute again everyone on
// the table's voice-off list (the own id means the local stream).
void RestoreTableVoice(bool localAudioOpen, const std::function<void(bool mute)>& muteLocal,
                       const std::function<void(int32_t playerId)>& muteRemote);

}  // namespace device::voice
