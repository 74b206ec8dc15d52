/*
 * Imitates a voice engine by writing its operations to VoiceSdkCalls and answering with fixed or
 * scripted results. One Script is shared by all engines: Create copies the starting speakerphone
 * state from it, while join, leave and the effect player read it at the moment of the call. No
 * operation here fires a callback; SetHandler only stores the handler, and whoever drives the
 * engine reaches it through handler(). Set the script before Create if the engine itself should be
 * affected.
 */
#include "platform/channel_voice_sdk.h"

#include <sstream>

#include "platform/stand_in_records.h"
#include "platform/voice_sdk_calls.h"

namespace platform {

namespace {
constexpr const char* kSdk = "channel";
int g_created = 0;

std::string B(bool v) { return v ? "true" : "false"; }
// Uses the stream's default format of six significant digits, so 1.0 is recorded as "1" and
// 0.1234567 as "0.123457", unlike std::to_string, which would give "1.000000".
std::string D(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

ChannelVoiceEngine::Script& ChannelVoiceEngine::script() {
  static Script s;
  return s;
}

// Engines that are still held keep their own handler and speakerphone state, and the calls already
// in VoiceSdkCalls stay there.
void ChannelVoiceEngine::Reset() {
  script() = Script{};
  g_created = 0;
}

int ChannelVoiceEngine::createdCount() { return g_created; }

std::shared_ptr<ChannelVoiceEngine> ChannelVoiceEngine::Create(const std::string& appId) {
  // Recorded before the script is asked, so a refused creation still shows up in the calls but not
  // in createdCount.
  VoiceSdkCalls::Add(kSdk, "Create", {appId});
  if (script().noEngine) return nullptr;
  auto e = std::make_shared<ChannelVoiceEngine>();
  e->appId_ = appId;
  e->speakerphone_ = script().speakerphone;
  ++g_created;
  return e;
}

void ChannelVoiceEngine::Record(std::string method, std::vector<std::string> args) const {
  VoiceSdkCalls::Add(kSdk, std::move(method), std::move(args));
}

int ChannelVoiceEngine::SetLogFilter(int filter) {
  Record("SetLogFilter", {std::to_string(filter)});
  return 0;
}
int ChannelVoiceEngine::SetDefaultAudioRouteToSpeakerphone(bool speakerphone) {
  Record("SetDefaultAudioRouteToSpeakerphone", {B(speakerphone)});
  return 0;
}
int ChannelVoiceEngine::SetParameters(const std::string& json) {
  Record("SetParameters", {json});
  return 0;
}
void ChannelVoiceEngine::SetHandler(ChannelVoiceHandler handler) {
  Record("SetHandler");
  handler_ = std::move(handler);
}
int ChannelVoiceEngine::SetChannelProfile(int profile) {
  Record("SetChannelProfile", {std::to_string(profile)});
  return 0;
}
int ChannelVoiceEngine::SetAudioProfile(int profile, int scenario) {
  Record("SetAudioProfile", {std::to_string(profile), std::to_string(scenario)});
  return 0;
}
int ChannelVoiceEngine::EnableAudioVolumeIndication(int interval, int smooth, bool reportVad) {
  Record("EnableAudioVolumeIndication", {std::to_string(interval), std::to_string(smooth), B(reportVad)});
  return 0;
}
int ChannelVoiceEngine::JoinChannelByKey(const std::string& token, const std::string& channel, const std::string& info,
                                         uint32_t uid) {
  // The record gets what SecretForRecord returns for the token, not the argument itself; keep that
  // wrapping when changing the arguments.
  Record("JoinChannelByKey", {SecretForRecord(token), channel, info, std::to_string(uid)});
  return script().joinResult;
}
int ChannelVoiceEngine::LeaveChannel() {
  Record("LeaveChannel");
  return script().leaveResult;
}
int ChannelVoiceEngine::MuteLocalAudioStream(bool mute) {
  Record("MuteLocalAudioStream", {B(mute)});
  return 0;
}
int ChannelVoiceEngine::MuteRemoteAudioStream(uint32_t uid, bool mute) {
  Record("MuteRemoteAudioStream", {std::to_string(uid), B(mute)});
  return 0;
}
int ChannelVoiceEngine::MuteAllRemoteAudioStreams(bool mute) {
  Record("MuteAllRemoteAudioStreams", {B(mute)});
  return 0;
}
int ChannelVoiceEngine::DisableAudio() {
  Record("DisableAudio");
  return 0;
}
int ChannelVoiceEngine::EnableAudio() {
  Record("EnableAudio");
  return 0;
}
int ChannelVoiceEngine::SetEnableSpeakerphone(bool on) {
  Record("SetEnableSpeakerphone", {B(on)});
  speakerphone_ = on;
  return 0;
}
bool ChannelVoiceEngine::IsSpeakerphoneEnabled() const { return speakerphone_; }
int ChannelVoiceEngine::SetAudioSessionOperationRestriction(int restriction) {
  Record("SetAudioSessionOperationRestriction", {std::to_string(restriction)});
  return 0;
}
ChannelEffectPlayer* ChannelVoiceEngine::GetAudioEffectManager() {
  // The pointer leads into this engine, so it must not outlive it. This query is not recorded.
  return script().noEffectPlayer ? nullptr : &effects_;
}
void ChannelVoiceEngine::Dispose() {
  Record("Dispose");
  disposed_ = true;
  // Dropping the handler releases whatever its callbacks captured, and handler() then shows only
  // unset members. The object itself lives on while a shared_ptr holds it.
  handler_ = {};
}

int ChannelEffectPlayer::PlayEffect(int soundId, const std::string& filePath, int loopCount, double pitch, double pan,
                                    int gain, bool publish) {
  VoiceSdkCalls::Add(kSdk, "PlayEffect",
                     {std::to_string(soundId), filePath, std::to_string(loopCount), D(pitch), D(pan),
                      std::to_string(gain), B(publish)});
  return 0;
}

}  // namespace platform
