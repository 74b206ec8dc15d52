/*
 * Keeps one shared voice instance behind a file-local pointer and turns each SDK call into an
 * entry of the common call list under the name "room". Enter and switch parameters are also kept
 * whole in the instance, while their secrets go into the list through SecretForRecord. Destroying
 * the instance therefore loses the callbacks and last parameters, but not the recorded calls.
 */
#include "platform/room_voice_sdk.h"

#include <algorithm>
#include <memory>

#include "platform/stand_in_records.h"
#include "platform/voice_sdk_calls.h"

namespace platform {

namespace {
constexpr const char* kSdk = "room";
std::unique_ptr<RoomVoiceCloud>& Shared() {
  static std::unique_ptr<RoomVoiceCloud> instance;
  return instance;
}
std::string B(bool v) { return v ? "true" : "false"; }
}  // namespace

RoomVoiceCloud::Script& RoomVoiceCloud::script() {
  static Script s;
  return s;
}

// Leaves no trace in the call list and does not empty it; the next SharedInstance call starts with
// default script values.
void RoomVoiceCloud::Reset() {
  script() = Script{};
  Shared().reset();
}

// Only a call that finds no instance is recorded. With noEngine set, each such call is recorded
// again and returns null, whereas an instance that already exists is still returned.
RoomVoiceCloud* RoomVoiceCloud::SharedInstance() {
  if (!Shared()) {
    VoiceSdkCalls::Add(kSdk, "SharedInstance");
    if (script().noEngine) return nullptr;
    Shared() = std::make_unique<RoomVoiceCloud>();
  }
  return Shared().get();
}

// Recorded even when there is nothing to destroy. Pointers obtained earlier from SharedInstance or
// GetAudioEffectManager dangle afterwards.
void RoomVoiceCloud::DestroySharedInstance() {
  VoiceSdkCalls::Add(kSdk, "DestroySharedInstance");
  Shared().reset();
}

bool RoomVoiceCloud::HasInstance() { return Shared() != nullptr; }

void RoomVoiceCloud::Record(std::string method, std::vector<std::string> args) const {
  VoiceSdkCalls::Add(kSdk, std::move(method), std::move(args));
}

void RoomVoiceCloud::AddCallback(RoomVoiceCallback* callback) {
  Record("AddCallback");
  // A receiver added twice is stored once, so Fire reaches it once; the call list still shows both
  // attempts.
  if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) callbacks_.push_back(callback);
}
// The pointer is not owned, so a receiver must be removed before it dies or Fire would call a dead
// object. An unknown pointer changes nothing.
void RoomVoiceCloud::RemoveCallback(RoomVoiceCallback* callback) {
  Record("RemoveCallback");
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}
void RoomVoiceCloud::CallExperimentalAPI(const std::string& json) { Record("CallExperimentalAPI", {json}); }
std::string RoomVoiceCloud::GetSDKVersion() {
  Record("GetSDKVersion");
  return script().version;
}
void RoomVoiceCloud::EnableAudioVolumeEvaluation(uint32_t interval) {
  Record("EnableAudioVolumeEvaluation", {std::to_string(interval)});
}
void RoomVoiceCloud::SetMixExternalAudioVolume(bool publish, bool playLocal) {
  Record("SetMixExternalAudioVolume", {B(publish), B(playLocal)});
}
void RoomVoiceCloud::SetSystemVolumeType(int type) { Record("SetSystemVolumeType", {std::to_string(type)}); }
void RoomVoiceCloud::StartLocalAudio(int quality) { Record("StartLocalAudio", {std::to_string(quality)}); }
void RoomVoiceCloud::StopLocalAudio() { Record("StopLocalAudio"); }
void RoomVoiceCloud::EnterRoom(const RoomEnterParams& p, int scene) {
  lastEnter_ = p;
  Record("EnterRoom", {std::to_string(p.sdkAppId), p.userId, SecretForRecord(p.userSig), std::to_string(p.roomId),
                       p.strRoomId, std::to_string(p.role), SecretForRecord(p.privateMapKey), p.businessInfo,
                       std::to_string(scene)});
}
void RoomVoiceCloud::SwitchRoom(const RoomSwitchParams& p) {
  // lastEnter_ keeps the room first entered; a switch does not update it.
  lastSwitch_ = p;
  Record("SwitchRoom", {std::to_string(p.roomId), p.strRoomId, SecretForRecord(p.userSig), SecretForRecord(p.privateMapKey)});
}
void RoomVoiceCloud::ExitRoom() { Record("ExitRoom"); }
void RoomVoiceCloud::MuteLocalAudio(bool mute) { Record("MuteLocalAudio", {B(mute)}); }
void RoomVoiceCloud::MuteRemoteAudio(const std::string& userId, bool mute) {
  Record("MuteRemoteAudio", {userId, B(mute)});
}
void RoomVoiceCloud::MuteAllRemoteAudio(bool mute) { Record("MuteAllRemoteAudio", {B(mute)}); }
RoomMusicPlayer* RoomVoiceCloud::GetAudioEffectManager() { return &music_; }

// The player has no link back to its cloud instance, so it writes to the list directly instead of
// through Record.
void RoomMusicPlayer::StartPlayMusic(const RoomMusicParams& m) {
  VoiceSdkCalls::Add(kSdk, "StartPlayMusic",
                     {std::to_string(m.id), m.path, std::to_string(m.loopCount), B(m.publish), B(m.isShortFile),
                      std::to_string(m.startTimeMS), std::to_string(m.endTimeMS)});
}

}  // namespace platform
