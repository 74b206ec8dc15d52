#pragma once
// The voice room of a game table. VoiceManager is the one front that the tables, the native
// callbacks and the sound player talk to: it keeps the room-wide state (muted players, the
// granted-microphone flag, whether a channel is joined) and hands every call to the adapter
// of the voice SDK the game server chose with its token. VoiceBase is that adapter's base;
// one adapter of each SDK sits on an object of the first scene.
//
//   VoiceManager::Instance().SetChannelType(answer.channelType);
//   VoiceManager::Instance().ChangeVoiceRoom(answer.appId, answer.Token, answer.cName, onJoined);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

// The numbers of the protocol's channel types.
enum class RTCChannelType : int32_t { RtcChannelTypeNone = 0, Agora = 1, Trtc = 2 };

class VoiceBase : public engine::MonoBehaviour {
 public:
  using JoinedCallback = std::function<void()>;

  // Set once the adapter has made itself the shared instance of its kind.
  bool isAwake = false;

  virtual void EngineDestroy() {}
  virtual void EnableAudio() {}
  // Keeps VoiceManager::mutedUserIds; adapters call this first, then mute in the SDK.
  virtual void MuteOthers(const std::string& userId, bool mute);
  virtual void EnableLocalAudio(bool open, bool flag) {
    (void)open;
    (void)flag;
  }
  virtual void PlayEffectByPath(const std::string& path, const std::string& name) {
    (void)path;
    (void)name;
  }
  virtual void MuteWatchingAudioStream(const std::string& userId) { (void)userId; }
  virtual void ReJoinChannel() {}
  virtual void MuteAllOthers(bool mute) { (void)mute; }
  virtual void JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                           JoinedCallback onJoined) {
    (void)appId;
    (void)token;
    (void)channelName;
    (void)onJoined;
  }
  virtual void PlayEffect(const std::string& path) { (void)path; }
  virtual void OnAppQuit() {}
  virtual void InitEngine() {}
  virtual void DisableAudio() {}
  virtual void SetEffectVolume(float volume) { (void)volume; }
  virtual void LeaveRoom() {}
  virtual void LeaveChannel() {}
  virtual void ChangeVoiceRoom(const std::string& appId, const std::string& token, const std::string& channelName,
                               JoinedCallback onJoined) {
    (void)appId;
    (void)token;
    (void)channelName;
    (void)onJoined;
  }

 protected:
  // The engine's pause and quit reach the adapter's own audio switches.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

class VoiceManager {
 public:
  static VoiceManager& Instance();

  std::vector<std::string> mutedUserIds;
  bool rejoinAfterMicGrant = false;
  RTCChannelType channelType = RTCChannelType::Agora;
  engine::Weak<VoiceBase> currentEngine;

  bool IsInChannel() const { return isInChannel_; }
  // Only the adapters move this.
  void SetInChannel(bool in) { isInChannel_ = in; }

  // A type outside the enumeration is logged and ignored.
  void SetChannelType(RTCChannelType type);
  void SetChannelType(int32_t type) { SetChannelType(static_cast<RTCChannelType>(type)); }
  // The adapter of the current type (null, with a log line, when the scene has none).
  VoiceBase* GetEngine();

  void ChangeVoiceRoom(const std::string& appId, const std::string& token, const std::string& channelName,
                       VoiceBase::JoinedCallback onJoined);
  void JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                   VoiceBase::JoinedCallback onJoined);
  void ReJoinChannel();
  void LeaveChannel();
  void LeaveRoom();
  void EngineDestroy();
  void InitEngine();
  void OnAppQuit();
  void EnableLocalAudio(bool open, bool flag);
  void MuteOthers(const std::string& userId, bool mute);
  void MuteAllOthers(bool mute);
  void MuteWatchingAudioStream(const std::string& userId);
  void PlayEffect(const std::string& path);
  void PlayEffectByPath(const std::string& path, const std::string& name);
  void SetEffectVolume(float volume);

  bool IsMuted(const std::string& userId) const;
  // For tests: back to the state of a new run.
  void ResetState();

 private:
  template <class F>
  void Forward(const char* what, F&& f);

  bool isInChannel_ = false;
};
