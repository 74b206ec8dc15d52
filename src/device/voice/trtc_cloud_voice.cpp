/*
 * Runs voice chat on a shared cloud object that reports back through this class's callbacks.
 * JoinChannel and SwitchRoom send a request and return; onEnterRoom and onSwitchRoom bring the
 * outcome later. VoiceManager's in-channel flag picks the path: ChangeVoiceRoom enters a room when
 * it is false and may switch when it is true, and LeaveChannel exits at once only when it is true.
 * The pending flags cover the time between request and report, so that a leave made in between
 * still counts.
 */
#include "device/voice/trtc_cloud_voice.h"

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "device/voice/voice_ids.h"

using device::voice::OwnUserId;
using device::voice::ParseUserId;

namespace {
constexpr const char* kTag = "[TRTCCloudVoice]";
constexpr uint32_t kVolumeReportIntervalMs = 300;
constexpr int kSystemVolumeMedia = 1;
constexpr int kAudioQualitySpeech = 1;
constexpr int kSceneAudioCall = 2;
constexpr int kRoleAnchor = 20;
constexpr uint32_t kMaxVolume = 100;
constexpr int32_t kEffectOffsets = 10;
}  // namespace

void TRTCCloudVoice::Awake() {
  m_inst = this;
  isAwake = true;
}

void TRTCCloudVoice::InitEngine() {
  cloudInstance = platform::RoomVoiceCloud::SharedInstance();
  if (!cloudInstance) {
    Debuger::Error("{0} InitEngine: the voice SDK has no instance", kTag);
    return;
  }
  audioEffectManager = cloudInstance->GetAudioEffectManager();
  // The SDK is given a bare pointer to this object, so ReleaseInstance has to take it back before
  // the object goes.
  cloudInstance->AddCallback(this);
  cloudInstance->CallExperimentalAPI("{\"api\":\"enableAudioAEC\",\"params\":{\"enable\":1,\"level\":100}}");
  cloudInstance->CallExperimentalAPI("{\"api\":\"enableAudioAGC\",\"params\":{\"enable\":1,\"level\":100}}");
  Debuger::Log("{0} SDK version:{1}", kTag, cloudInstance->GetSDKVersion());
}

// Common start of JoinChannel and SwitchRoom. InitEngine may leave cloudInstance null, so both
// callers test it afterwards; the next request then tries InitEngine again.
void TRTCCloudVoice::PrepareJoin(const std::string& channelName) {
  m_inst = this;
  if (!cloudInstance) InitEngine();
  roomName = channelName;
  userIdText = std::to_string(OwnUserId());
}

void TRTCCloudVoice::LogRoom(const std::string& channelName) const {
  Debuger::Log("{0} strRoomId:{1} channelName:{2} userId:{3}", kTag, roomName, channelName, userIdText);
}

void TRTCCloudVoice::JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                                 JoinedCallback onJoined) {
  // Checked before any state changes: a bad application id leaves the asked values and the pending
  // flags as they were, and onJoined does not run.
  const auto appNumber = ParseUserId(appId);
  if (!appNumber) {
    Debuger::Error("{0} JoinChannel: application id \"{1}\" is not a number; no room entered", kTag, appId);
    return;
  }
  PrepareJoin(channelName);
  if (!cloudInstance) return;
  askedAppId_ = appId;
  askedToken_ = token;
  askedChannel_ = channelName;
  cloudInstance->EnableAudioVolumeEvaluation(kVolumeReportIntervalMs);
  cloudInstance->SetMixExternalAudioVolume(false, true);
  cloudInstance->SetSystemVolumeType(kSystemVolumeMedia);
  cloudInstance->StartLocalAudio(kAudioQualitySpeech);
  platform::RoomEnterParams params;
  params.sdkAppId = *appNumber;
  params.userId = userIdText;
  params.userSig = token;
  params.roomId = 0;
  params.strRoomId = channelName;
  params.role = kRoleAnchor;
  cloudInstance->EnterRoom(params, kSceneAudioCall);
  enteredAppId_ = *appNumber;
  // Both flags are settled before onJoined, so a LeaveChannel inside the callback is noted and
  // carried out by onEnterRoom. A new entry also withdraws a leave still waiting for an earlier
  // one.
  entryPending_ = true;
  leaveAfterEntry_ = false;
  if (onJoined) onJoined();
  LogRoom(channelName);
}

void TRTCCloudVoice::ChangeVoiceRoom(const std::string& appId, const std::string& token,
                                     const std::string& channelName, JoinedCallback onJoined) {
  auto& voice = VoiceManager::Instance();
  Debuger::Log("{0} ChangeVoiceRoom IsInChannel:{1}", kTag, voice.IsInChannel());
  // An entry not yet confirmed also counts as not being in a room, so it leads to a full entry and
  // not to a switch.
  if (!voice.IsInChannel()) {
    JoinChannel(appId, token, channelName, std::move(onJoined));
    return;
  }
  const auto appNumber = ParseUserId(appId);
  if (!appNumber) {
    Debuger::Error("{0} ChangeVoiceRoom: application id \"{1}\" is not a number; no room entered", kTag, appId);
    return;
  }
  // A room of another application cannot be switched to: leave and enter.
  if (*appNumber != enteredAppId_) {
    // With application 100 entered, a request for 100 goes on to SwitchRoom, while one for 200
    // takes this branch.
    LeaveChannel();
    JoinChannel(appId, token, channelName, std::move(onJoined));
    return;
  }
  // The switch must carry the new room's signature, or the server refuses it.
  switchUserSig = token;
  askedAppId_ = appId;
  askedToken_ = token;
  askedChannel_ = channelName;
  SwitchRoom(switchUserSig, channelName, std::move(onJoined));
}

// Sends only the new room's name and signature. Microphone capture and volume evaluation are not
// started again here, and the in-channel flag stays as it is while the switch is under way.
void TRTCCloudVoice::SwitchRoom(const std::string& userSig, const std::string& channelName, JoinedCallback onJoined) {
  PrepareJoin(channelName);
  if (!cloudInstance) return;
  platform::RoomSwitchParams params;
  params.roomId = 0;
  params.strRoomId = channelName;
  params.userSig = userSig;
  cloudInstance->SwitchRoom(params);
  switchPending_ = true;
  if (onJoined) onJoined();
  LogRoom(channelName);
}

void TRTCCloudVoice::ReJoinChannel() { Debuger::Log("{0} ReJoinChannel", kTag); }

void TRTCCloudVoice::LeaveChannel() {
  // Cleared first, even without an SDK instance, so a failed switch reported later does not bring
  // the player into a room again.
  switchPending_ = false;
  if (!cloudInstance) return;
  auto& voice = VoiceManager::Instance();
  if (!voice.IsInChannel()) {
    // The entry is still on its way: leave once it is reported, or the player would sit in
    // the room of a table they left, microphone open.
    if (entryPending_) leaveAfterEntry_ = true;
    return;
  }
  Debuger::Log("{0} LeaveChannel", kTag);
  // The flag drops before ExitRoom is called, without waiting for onExitRoom. The interval of 0
  // ends the volume reports that JoinChannel started.
  voice.SetInChannel(false);
  cloudInstance->EnableAudioVolumeEvaluation(0);
  cloudInstance->ExitRoom();
}

void TRTCCloudVoice::LeaveRoom() {
  Debuger::Log("{0} LeaveRoom", kTag);
  LeaveChannel();
}

void TRTCCloudVoice::EngineDestroy() { LeaveChannel(); }

// Removes the callback while the shared instance still exists, then destroys it. Both pointers are
// cleared because the music player was obtained from that instance. A second call, such as
// OnDestroy after OnAppQuit, returns at once.
void TRTCCloudVoice::ReleaseInstance() {
  if (!cloudInstance) return;
  cloudInstance->RemoveCallback(this);
  platform::RoomVoiceCloud::DestroySharedInstance();
  cloudInstance = nullptr;
  audioEffectManager = nullptr;
}

void TRTCCloudVoice::OnAppQuit() {
  Debuger::Log("{0} OnAppQuit", kTag);
  if (!cloudInstance) return;
  cloudInstance->StopLocalAudio();
  // Has to come before ReleaseInstance, since LeaveChannel cannot exit the room once cloudInstance
  // is null.
  LeaveChannel();
  ReleaseInstance();
}

void TRTCCloudVoice::OnDestroy() { ReleaseInstance(); }

void TRTCCloudVoice::onEnterRoom(int64_t result) {
  entryPending_ = false;
  if (leaveAfterEntry_) {
    leaveAfterEntry_ = false;
    Debuger::Log("{0} onEnterRoom after the table was left; leaving the room", kTag);
    // LeaveChannel would not do here: with the in-channel flag still false it would return without
    // calling ExitRoom.
    if (cloudInstance) {
      cloudInstance->EnableAudioVolumeEvaluation(0);
      cloudInstance->ExitRoom();
    }
    return;
  }
  // A positive result is the time taken in milliseconds, so 320 is a success; 0 and below count as
  // failure and leave the in-channel flag untouched.
  if (result >= 1) {
    VoiceManager::Instance().SetInChannel(true);
    Debuger::Log("{0} onEnterRoom success, {1} ms", kTag, result);
  } else {
    Debuger::Error("{0} onEnterRoom failed:{1}", kTag, result);
  }
}

void TRTCCloudVoice::onExitRoom(int reason) {
  switch (reason) {
    // An exit this class asked for changes no flag here: it was false before ExitRoom was called,
    // and by now a newer entry may have set it again.
    case 0:
      Debuger::Log("{0} onExitRoom: left the room", kTag);
      break;
    case 1:
      Debuger::Log("{0} onExitRoom: removed from the room by the server", kTag);
      // The room is gone for us; a later change must enter afresh, not switch.
      VoiceManager::Instance().SetInChannel(false);
      break;
    case 2:
      Debuger::Log("{0} onExitRoom: the room was dissolved by the server", kTag);
      VoiceManager::Instance().SetInChannel(false);
      break;
    default:
      break;
  }
}

void TRTCCloudVoice::onConnectionRecovery() {
  if (cloudInstance) {
    for (const auto& id : VoiceManager::Instance().mutedUserIds) cloudInstance->MuteRemoteAudio(id, true);
  }
  VoiceManager::Instance().SetInChannel(true);
}

void TRTCCloudVoice::onUserVoiceVolume(const std::vector<platform::RoomUserVolume>& volumes, uint32_t) {
  auto& voice = VoiceManager::Instance();
  for (const auto& v : volumes) {
    if (v.volume > kMaxVolume) {
      Debuger::Warn("{0} user volume {1} of \"{2}\" is out of range; skipped", kTag, v.volume, v.userId);
      continue;
    }
    // An empty user id is sent on as "0", the id under which the voice controls show the own
    // player.
    const std::string id = v.userId.empty() ? "0" : v.userId;
    if (cloudInstance && voice.IsMuted(id)) cloudInstance->MuteRemoteAudio(id, true);
    // Integer division turns 0..100 into 0..10: 9 gives 0, 10 gives 1, 99 gives 9.
    EventManager::Instance().VoiceVolumeIndicated.Invoke(id, static_cast<float>(v.volume / 10));
  }
}

void TRTCCloudVoice::onError(int code, const std::string& message) {
  Debuger::Error("{0} onError errCode={1},errMsg={2}", kTag, code, message);
}

void TRTCCloudVoice::onWarning(int, const std::string& message) { Debuger::Log("{0} onWarning={1}", kTag, message); }

void TRTCCloudVoice::onRemoteUserEnterRoom(const std::string& userId) {
  Debuger::Log("{0} onRemoteUserEnterRoom={1}", kTag, userId);
}

void TRTCCloudVoice::onRemoteUserLeaveRoom(const std::string& userId, int) {
  Debuger::Log("{0} onRemoteUserLeaveRoom={1}", kTag, userId);
}

void TRTCCloudVoice::onSwitchRoom(int error, const std::string& message) {
  Debuger::Log("{0} onSwitchRoom error={1}", kTag, message);
  // Read before the flag is reset, because a failure below must know whether LeaveChannel ran
  // since the switch was sent.
  const bool stillWanted = switchPending_;
  switchPending_ = false;
  if (error == 0) return;
  // The player left the table while the switch was on its way: no room is wanted any more.
  if (!stillWanted) {
    Debuger::Log("{0} onSwitchRoom failed after the table was left; no room entered", kTag);
    return;
  }
  // The switch failed: enter the asked room afresh rather than stay in the old one.
  VoiceManager::Instance().SetInChannel(false);
  if (cloudInstance) {
    cloudInstance->EnableAudioVolumeEvaluation(0);
    cloudInstance->ExitRoom();
  }
  // The callback is null because SwitchRoom already ran onJoined when it sent the switch. The
  // arguments are the very members JoinChannel stores into, so it assigns them to themselves.
  JoinChannel(askedAppId_, askedToken_, askedChannel_, nullptr);
}

void TRTCCloudVoice::onAudioPlayoutVolumeChanged(int volume) {
  Debuger::Log("{0} onAudioPlayoutVolumeChanged={1}", kTag, volume);
}

void TRTCCloudVoice::onMicDidReady() { Debuger::Log("{0} onMicDidReady", kTag); }

void TRTCCloudVoice::EnableLocalAudio(bool open, bool) {
  Debuger::Log("{0} EnableLocalAudio:{1}", kTag, open);
  localAudioOpen_ = open;
  if (cloudInstance) cloudInstance->MuteLocalAudio(!open);
  auto& voice = VoiceManager::Instance();
  if (open && voice.rejoinAfterMicGrant) {
    ReJoinChannel();
    voice.rejoinAfterMicGrant = false;
  }
}

void TRTCCloudVoice::MuteOthers(const std::string& userId, bool mute) {
  if (!ParseUserId(userId)) {
    Debuger::Warn("{0} MuteOthers: user id \"{1}\" is not a number; nothing muted", kTag, userId);
    return;
  }
  VoiceBase::MuteOthers(userId, mute);
  if (!cloudInstance) return;
  Debuger::Log("{0} MuteOthers={1},isMute={2}", kTag, userId, mute);
  cloudInstance->MuteRemoteAudio(userId, mute);
}

void TRTCCloudVoice::MuteAllOthers(bool mute) {
  if (!cloudInstance) return;
  if (mute) {
    cloudInstance->MuteAllRemoteAudio(true);
    return;
  }
  for (const auto& id : VoiceManager::Instance().mutedUserIds) cloudInstance->MuteRemoteAudio(id, true);
}

void TRTCCloudVoice::MuteWatchingAudioStream(const std::string& userId) {
  Debuger::Log("{0} MuteWatchingAudioStream={1}", kTag, userId);
  if (!ParseUserId(userId)) {
    Debuger::Warn("{0} MuteWatchingAudioStream: user id \"{1}\" is not a number", kTag, userId);
    return;
  }
  if (cloudInstance) cloudInstance->MuteRemoteAudio(userId, true);
}

void TRTCCloudVoice::EnableAudio() {
  if (!cloudInstance) return;
  // Comes before the single mutes that RestoreTableVoice sends, which a general unmute made
  // afterwards could undo.
  cloudInstance->MuteAllRemoteAudio(false);
  device::voice::RestoreTableVoice(
      localAudioOpen_, [this](bool mute) { cloudInstance->MuteLocalAudio(mute); },
      [this](int32_t id) { cloudInstance->MuteRemoteAudio(std::to_string(id), true); });
  Debuger::Log("{0} EnableAudio", kTag);
}

// localAudioOpen_ keeps its value, which lets EnableAudio bring back the earlier microphone state.
void TRTCCloudVoice::DisableAudio() {
  if (!cloudInstance) return;
  cloudInstance->MuteAllRemoteAudio(true);
  cloudInstance->MuteLocalAudio(true);
  Debuger::Log("{0} DisableAudio", kTag);
}

// The sum is made in unsigned arithmetic, where overflow wraps instead of being undefined: a hash
// of 2147483647 with serial 1 gives 2147483648, which becomes the id -2147483648.
void TRTCCloudVoice::PlayEffect(const std::string& path) {
  // Ids cycle over eleven offsets so an effect still playing is not cut by the same sound.
  const int32_t id = static_cast<int32_t>(
      static_cast<uint32_t>(device::voice::EffectHash(path)) + static_cast<uint32_t>(effectSerial));
  // Counts from 0 up to 10 and back to 0, and moves on even when there is no player and nothing is
  // played.
  effectSerial = effectSerial >= kEffectOffsets ? 0 : effectSerial + 1;
  if (!audioEffectManager) return;
  platform::RoomMusicParams music;
  music.id = id;
  music.path = path;
  music.loopCount = 0;
  music.publish = false;
  music.isShortFile = true;
  audioEffectManager->StartPlayMusic(music);
}
