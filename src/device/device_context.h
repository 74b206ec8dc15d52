#pragma once
// What the device layer reads from the features above it (the game tables). Each owner
// installs its function when its managers are created; until then the default answers
// as if the feature were absent and logs that once. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace device {

// Logs once per hook name that the hook was read before its owner installed it.
void LogMissingHook(std::string_view hook);

struct DeviceContext {
  // The current table's voice-off map (player id -> flag): the Domino table's in the Domino
  // world, the Ludo table's in the Ludo world, empty elsewhere.
  static inline std::function<std::map<int32_t, bool>()> tableVoiceOff = [] {
    LogMissingHook("tableVoiceOff");
    return std::map<int32_t, bool>();
  };
};

}  // namespace device
