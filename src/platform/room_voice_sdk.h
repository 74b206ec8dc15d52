#pragma once
// Stand-in for the second real-time voice SDK: one shared cloud instance that enters rooms
// named by text, switches rooms while in one, mutes audio, reports speaker volumes and plays
// short music files. It makes no sound; every call is recorded in VoiceSdkCalls (sdk "room")
// and the results are scripted. Callbacks reach the registered receivers only when a test
// fires them, on the main thread.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RoomEnterParams {
  uint32_t sdkAppId = 0;
  std::string userId;
  std::string userSig;
  uint32_t roomId = 0;
  std::string strRoomId;
  int role = 0;
  std::string privateMapKey;
  std::string businessInfo;
};

struct RoomSwitchParams {
  uint32_t roomId = 0;
  std::string strRoomId;
  std::string userSig;
  std::string privateMapKey;
};

struct RoomMusicParams {
  int id = 0;
  std::string path;
  int loopCount = 0;
  bool publish = false;
  bool isShortFile = false;
  int64_t startTimeMS = 0;
  int64_t endTimeMS = 0;
};

struct RoomUserVolume {
  std::string userId;  // empty for the local user
  uint32_t volume = 0;  // 0..100
};

// The SDK's callback set. Everything has an empty default; a receiver overrides what it uses.
class RoomVoiceCallback {
 public:
  virtual ~RoomVoiceCallback() = default;
  virtual void onEnterRoom(int64_t result) { (void)result; }
  virtual void onExitRoom(int reason) { (void)reason; }
  virtual void onConnectionRecovery() {}
  virtual void onUserVoiceVolume(const std::vector<RoomUserVolume>& volumes, uint32_t totalVolume) {
    (void)volumes;
    (void)totalVolume;
  }
  virtual void onError(int code, const std::string& message) {
    (void)code;
    (void)message;
  }
  virtual void onWarning(int code, const std::string& message) {
    (void)code;
    (void)message;
  }
  virtual void onRemoteUserEnterRoom(const std::string& userId) { (void)userId; }
  virtual void onRemoteUserLeaveRoom(const std::string& userId, int reason) {
    (void)userId;
    (void)reason;
  }
  virtual void onSwitchRoom(int error, const std::string& message) {
    (void)error;
    (void)message;
  }
  virtual void onAudioPlayoutVolumeChanged(int volume) { (void)volume; }
  virtual void onMicDidReady() {}
  // Kinds the game has no use for.
  virtual void onFirstVideoFrame(const std::string& userId) { (void)userId; }
  virtual void onStatistics() {}
  virtual void onNetworkQuality() {}
  virtual void onRecvCustomCmdMsg(const std::string& userId, const std::string& message) {
    (void)userId;
    (void)message;
  }
};

class RoomMusicPlayer {
 public:
  void StartPlayMusic(const RoomMusicParams& music);
};

class RoomVoiceCloud {
 public:
  // The shared instance, made on first use; null when the script says "no engine".
  static RoomVoiceCloud* SharedInstance();
  static void DestroySharedInstance();
  static bool HasInstance();

  void AddCallback(RoomVoiceCallback* callback);
  void RemoveCallback(RoomVoiceCallback* callback);
  void CallExperimentalAPI(const std::string& json);
  std::string GetSDKVersion();
  void EnableAudioVolumeEvaluation(uint32_t interval);
  void SetMixExternalAudioVolume(bool publish, bool playLocal);
  void SetSystemVolumeType(int type);
  void StartLocalAudio(int quality);
  void StopLocalAudio();
  void EnterRoom(const RoomEnterParams& params, int scene);
  void SwitchRoom(const RoomSwitchParams& params);
  void ExitRoom();
  void MuteLocalAudio(bool mute);
  void MuteRemoteAudio(const std::string& userId, bool mute);
  void MuteAllRemoteAudio(bool mute);
  RoomMusicPlayer* GetAudioEffectManager();

  // The test's side.
  const std::vector<RoomVoiceCallback*>& callbacks() const { return callbacks_; }
  // Calls `f` on every registered receiver (a snapshot, so a receiver may unregister).
  template <class F>
  void Fire(F&& f) {
    auto snapshot = callbacks_;
    for (auto* c : snapshot) f(*c);
  }
  const RoomEnterParams& lastEnter() const { return lastEnter_; }
  const RoomSwitchParams& lastSwitch() const { return lastSwitch_; }

  struct Script {
    bool noEngine = false;
    std::string version = "11.3.0";
  };
  static Script& script();
  static void Reset();

 private:
  void Record(std::string method, std::vector<std::string> args = {}) const;

  std::vector<RoomVoiceCallback*> callbacks_;
  RoomMusicPlayer music_;
  RoomEnterParams lastEnter_;
  RoomSwitchParams lastSwitch_;
};

}  // namespace platform
