#pragma once
// Stand-in for the first real-time voice SDK: an engine made per application id that joins
// channels by key, mutes streams, reports speakers and statistics, and plays effects. It makes
// no sound; every call is recorded in VoiceSdkCalls (sdk "channel") and the results are
// scripted. The SDK's callbacks reach the registered handler only when a test fires them
// (on the main thread, as the real SDK's are marshalled there).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ChannelSpeakerVolume {
  uint32_t uid = 0;  // 0 is the local user
  uint32_t volume = 0;  // 0..255
};

struct ChannelRtcStats {
  uint16_t txPacketLossRate = 0;
  uint16_t rxPacketLossRate = 0;
};

// What the SDK calls back. Unset members are ignored.
struct ChannelVoiceHandler {
  std::function<void(const std::string& channel, uint32_t uid, int elapsed)> onJoinChannelSuccess;
  std::function<void(const std::string& channel, uint32_t uid, int elapsed)> onRejoinChannelSuccess;
  std::function<void(const ChannelRtcStats& stats)> onLeaveChannel;
  std::function<void(int route)> onAudioRouteChanged;
  std::function<void(const std::vector<ChannelSpeakerVolume>& speakers, int totalVolume)> onAudioVolumeIndication;
  std::function<void(const ChannelRtcStats& stats)> onRtcStats;
  std::function<void(int error, const std::string& message)> onError;
  std::function<void()> onConnectionInterrupted;
};

class ChannelEffectPlayer {
 public:
  int PlayEffect(int soundId, const std::string& filePath, int loopCount, double pitch, double pan, int gain,
                 bool publish);
};

class ChannelVoiceEngine {
 public:
  // Null when the script says the engine cannot be made ("no engine").
  static std::shared_ptr<ChannelVoiceEngine> Create(const std::string& appId);

  int SetLogFilter(int filter);
  int SetDefaultAudioRouteToSpeakerphone(bool speakerphone);
  int SetParameters(const std::string& json);
  void SetHandler(ChannelVoiceHandler handler);
  int SetChannelProfile(int profile);
  int SetAudioProfile(int profile, int scenario);
  int EnableAudioVolumeIndication(int interval, int smooth, bool reportVad);
  int JoinChannelByKey(const std::string& token, const std::string& channel, const std::string& info, uint32_t uid);
  int LeaveChannel();
  int MuteLocalAudioStream(bool mute);
  int MuteRemoteAudioStream(uint32_t uid, bool mute);
  int MuteAllRemoteAudioStreams(bool mute);
  int DisableAudio();
  int EnableAudio();
  int SetEnableSpeakerphone(bool on);
  bool IsSpeakerphoneEnabled() const;
  int SetAudioSessionOperationRestriction(int restriction);
  ChannelEffectPlayer* GetAudioEffectManager();
  void Dispose();

  // The test's side.
  const ChannelVoiceHandler& handler() const { return handler_; }
  const std::string& appId() const { return appId_; }
  bool disposed() const { return disposed_; }

  struct Script {
    bool noEngine = false;   // Create answers null
    int joinResult = 0;
    int leaveResult = 0;
    bool speakerphone = false;  // the speakerphone state of a new engine
    bool noEffectPlayer = false;
  };
  static Script& script();
  static void Reset();
  // Engines made since the last Reset.
  static int createdCount();

 private:
  void Record(std::string method, std::vector<std::string> args = {}) const;

  std::string appId_;
  ChannelVoiceHandler handler_;
  ChannelEffectPlayer effects_;
  bool speakerphone_ = false;
  bool disposed_ = false;
};

}  // namespace platform
