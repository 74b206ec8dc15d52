#pragma once
// What the device layer reads from the features above it (the game tables). Each owner
// installs its function when its managers are created; until then the default answers
// as if the feature were absent and logs that once. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace device {

// Logs once per hook name that the hook was read before its owner installed it.
void LogMissingHook(std::string_view hook);

// Hook defaults: log once that the hook is missing, then do nothing or give `answer`.
template <class... A>
std::function<void(A...)> MissingCall(const char* hook) {
  return [hook](A...) { LogMissingHook(hook); };
}
template <class R>
std::function<R()> MissingValue(const char* hook, R answer) {
  return [hook, answer] {
    LogMissingHook(hook);
    return answer;
  };
}

struct DeviceContext {
  // The current table's voice-off map (player id -> flag): the Domino table's in the Domino
  // world, the Ludo table's in the Ludo world, empty elsewhere.
  static inline std::function<std::map<int32_t, bool>()> tableVoiceOff =
      MissingValue("tableVoiceOff", std::map<int32_t, bool>());
  // The microphone switch of the Domino and of the Ludo table window (OpenMicro and
  // CloseMicro); the owner skips a table window that is not open.
  static inline std::function<void()> openDominoMicro = MissingCall("openDominoMicro");
  static inline std::function<void()> closeDominoMicro = MissingCall("closeDominoMicro");
  static inline std::function<void()> openLudoMicro = MissingCall("openLudoMicro");
  static inline std::function<void()> closeLudoMicro = MissingCall("closeLudoMicro");
  // Whether the player only watches the Ludo table.
  static inline std::function<bool()> ludoWatching = MissingValue("ludoWatching", false);
  // The hall message manager's report of the push token (HallMsgMgr::SavePushToken).
  static inline std::function<void(const std::string& token)> savePushToken =
      MissingCall<const std::string&>("savePushToken");

  // Every hook back to its logging default (tests).
  static void Reset();
};

}  // namespace device
