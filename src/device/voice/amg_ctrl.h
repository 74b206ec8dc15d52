#pragma once
// The voice room over the first voice SDK. The SDK engine is made on the first join and kept
// between rooms; only the destruction of this component deletes it. Speaker reports become
// the speaking event (levels 0..5), and muted players are muted again on every report.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/voice/voice_manager.h"
#include "platform/channel_voice_sdk.h"

class AmgCtrl : public VoiceBase {
 public:
  static inline engine::Weak<AmgCtrl> m_inst;
  static inline const std::string TAG = "[AmgCtrl]";

  std::shared_ptr<platform::ChannelVoiceEngine> rtcEngine;
  std::string token;
  std::string channelName;
  std::vector<uint16_t> txLossRates;
  std::vector<uint16_t> rxLossRates;
  bool hasJoinedChannel = false;

  void JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                   JoinedCallback onJoined) override;
  void ChangeVoiceRoom(const std::string& appId, const std::string& token, const std::string& channelName,
                       JoinedCallback onJoined) override;
  void ReJoinChannel() override;
  void LeaveChannel() override;
  void LeaveRoom() override;
  void EngineDestroy() override;
  void EnableLocalAudio(bool open, bool flag) override;
  void MuteOthers(const std::string& userId, bool mute) override;
  void MuteWatchingAudioStream(const std::string& userId) override;
  void EnableAudio() override;
  void DisableAudio() override;
  void PlayEffect(const std::string& path) override;
  void InitEngine() override {}

  void EnableAudioVolumeIndication(int interval, int smooth);
  platform::ChannelEffectPlayer* AuidoManger() const;
  std::string GetLoggerTag(const std::string& tag) const;
  static std::string GetLoggerBylossRateList(const std::vector<uint16_t>& list);

  // The SDK's reports (public so the stand-in's handler and tests reach them).
  void OnJoinChannelSuccess(const std::string& channel, uint32_t uid, int elapsed);
  void OnRejoinChannelSuccess(const std::string& channel, uint32_t uid, int elapsed);
  void OnLeaveChannel(const platform::ChannelRtcStats& stats);
  void OnAudioRouteChanged(int route);
  void OnVolumeIndication(const std::vector<platform::ChannelSpeakerVolume>& speakers, int totalVolume);
  void OnRtcStats(const platform::ChannelRtcStats& stats);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetUpEngine(const std::string& appId);
  void SpeakerphoneOnIfOff();
  // True (and the channel left again) when the table was left since the join was sent.
  bool LeftSinceTheJoin();

  // False once the table closed the microphone; the return from the background then keeps
  // it closed instead of opening it for a spectator or a standing player.
  bool localAudioOpen_ = true;
  // A join was sent and the channel not left since.
  bool joinWanted_ = false;
};
