#pragma once
// The voice room over the second voice SDK. Its shared cloud instance is taken on the first
// join and lives until the app quits; while in a room a new room is switched to rather than
// entered. Speaker reports become the speaking event (levels 0..10).
#include <cstdint>
#include <string>
#include <vector>

#include "device/voice/voice_manager.h"
#include "platform/room_voice_sdk.h"

class TRTCCloudVoice : public VoiceBase, public platform::RoomVoiceCallback {
 public:
  static inline engine::Weak<TRTCCloudVoice> m_inst;

  platform::RoomVoiceCloud* cloudInstance = nullptr;
  platform::RoomMusicPlayer* audioEffectManager = nullptr;
  std::string userIdText;
  std::string roomName;
  std::string switchUserSig;
  int32_t effectSerial = 0;

  void InitEngine() override;
  void JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                   JoinedCallback onJoined) override;
  void ChangeVoiceRoom(const std::string& appId, const std::string& token, const std::string& channelName,
                       JoinedCallback onJoined) override;
  void SwitchRoom(const std::string& userSig, const std::string& channelName, JoinedCallback onJoined);
  void ReJoinChannel() override;
  void LeaveChannel() override;
  void LeaveRoom() override;
  void EngineDestroy() override;
  void OnAppQuit() override;
  void EnableLocalAudio(bool open, bool flag) override;
  void MuteOthers(const std::string& userId, bool mute) override;
  void MuteAllOthers(bool mute) override;
  void MuteWatchingAudioStream(const std::string& userId) override;
  void EnableAudio() override;
  void DisableAudio() override;
  void PlayEffect(const std::string& path) override;

  // The SDK's reports.
  void onEnterRoom(int64_t result) override;
  void onExitRoom(int reason) override;
  void onConnectionRecovery() override;
  void onUserVoiceVolume(const std::vector<platform::RoomUserVolume>& volumes, uint32_t totalVolume) override;
  void onError(int code, const std::string& message) override;
  void onWarning(int code, const std::string& message) override;
  void onRemoteUserEnterRoom(const std::string& userId) override;
  void onRemoteUserLeaveRoom(const std::string& userId, int reason) override;
  void onSwitchRoom(int error, const std::string& message) override;
  void onAudioPlayoutVolumeChanged(int volume) override;
  void onMicDidReady() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PrepareJoin(const std::string& channelName);
  void LogRoom(const std::string& channelName) const;
  void ReleaseInstance();

  // The room last asked for, so a failed switch can enter it afresh and a new application
  // id can leave the old one's room first.
  uint32_t enteredAppId_ = 0;
  std::string askedAppId_;
  std::string askedToken_;
  std::string askedChannel_;
  // An entry sent whose report has not come yet, and a leave asked for meanwhile.
  bool entryPending_ = false;
  bool leaveAfterEntry_ = false;
  // A room switch was sent and the table was not left since.
  bool switchPending_ = false;
  bool localAudioOpen_ = true;
};
