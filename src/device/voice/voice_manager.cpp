/*
 * Routes each voice call of the game to the adapter that matches the current channel type. Calls
 * on VoiceManager go through Forward, which looks the adapter up anew with GetEngine and drops the
 * call with a warning when there is none. The muted-player list lives on the manager, while
 * VoiceBase edits it, so it outlasts a switch from one adapter to the other.
 */
#include "device/voice/voice_manager.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "device/voice/amg_ctrl.h"
#include "device/voice/trtc_cloud_voice.h"

void VoiceBase::MuteOthers(const std::string& userId, bool mute) {
  // Each id is held at most once, so a repeated mute changes nothing and one erase is enough to
  // unmute.
  auto& ids = VoiceManager::Instance().mutedUserIds;
  auto it = std::find(ids.begin(), ids.end(), userId);
  if (mute && it == ids.end()) ids.push_back(userId);
  if (!mute && it != ids.end()) ids.erase(it);
}

void VoiceBase::OnApplicationPause(bool paused) {
  if (paused) {
    DisableAudio();
  } else {
    EnableAudio();
  }
}

void VoiceBase::OnApplicationQuit() { OnAppQuit(); }

VoiceManager& VoiceManager::Instance() {
  static VoiceManager instance;
  return instance;
}

void VoiceManager::SetChannelType(RTCChannelType type) {
  const auto n = static_cast<int32_t>(type);
  // Accepts 0 to 2; a 3 from the server keeps the type already set.
  if (n < 0 || n > static_cast<int32_t>(RTCChannelType::Trtc)) {
    Debuger::Warn("VoiceManager: unknown voice channel type {0}, keeping {1}", n, static_cast<int32_t>(channelType));
    return;
  }
  // The old adapter is shut down before the type changes. Setting the same type again leaves a
  // running engine alone.
  if (type != channelType) {
    if (auto* old = currentEngine.Get()) old->EngineDestroy();
  }
  channelType = type;
}

VoiceBase* VoiceManager::GetEngine() {
  VoiceBase* engine = nullptr;
  // Every type but Trtc, RtcChannelTypeNone included, lands on AmgCtrl. The result is also
  // remembered in currentEngine, which SetChannelType uses to find the adapter to destroy.
  if (channelType == RTCChannelType::Trtc) {
    engine = TRTCCloudVoice::m_inst.Get();
  } else {
    engine = AmgCtrl::m_inst.Get();
  }
  currentEngine = engine;
  return engine;
}

template <class F>
void VoiceManager::Forward(const char* what, F&& f) {
  VoiceBase* engine = GetEngine();
  if (!engine) {
    Debuger::Warn("VoiceManager.{0}: no voice adapter for channel type {1} in the scene", what,
                  static_cast<int32_t>(channelType));
    return;
  }
  f(*engine);
}

void VoiceManager::ChangeVoiceRoom(const std::string& appId, const std::string& token, const std::string& channelName,
                                   VoiceBase::JoinedCallback onJoined) {
  // Moving the callback out of a by-reference capture works because Forward runs the lambda at
  // most once. With no adapter, onJoined is dropped without being called.
  Forward("ChangeVoiceRoom", [&](VoiceBase& e) { e.ChangeVoiceRoom(appId, token, channelName, std::move(onJoined)); });
}
void VoiceManager::JoinChannel(const std::string& appId, const std::string& token, const std::string& channelName,
                               VoiceBase::JoinedCallback onJoined) {
  Forward("JoinChannel", [&](VoiceBase& e) { e.JoinChannel(appId, token, channelName, std::move(onJoined)); });
}
void VoiceManager::ReJoinChannel() {
  Forward("ReJoinChannel", [](VoiceBase& e) { e.ReJoinChannel(); });
}
void VoiceManager::LeaveChannel() {
  Forward("LeaveChannel", [](VoiceBase& e) { e.LeaveChannel(); });
}
void VoiceManager::LeaveRoom() {
  Forward("LeaveRoom", [](VoiceBase& e) { e.LeaveRoom(); });
}
void VoiceManager::EngineDestroy() {
  Forward("EngineDestroy", [](VoiceBase& e) { e.EngineDestroy(); });
}
void VoiceManager::InitEngine() {
  Forward("InitEngine", [](VoiceBase& e) { e.InitEngine(); });
}
void VoiceManager::OnAppQuit() {
  Forward("OnAppQuit", [](VoiceBase& e) { e.OnAppQuit(); });
}
void VoiceManager::EnableLocalAudio(bool open, bool flag) {
  Forward("EnableLocalAudio", [&](VoiceBase& e) { e.EnableLocalAudio(open, flag); });
}
void VoiceManager::MuteOthers(const std::string& userId, bool mute) {
  Forward("MuteOthers", [&](VoiceBase& e) { e.MuteOthers(userId, mute); });
}
void VoiceManager::MuteAllOthers(bool mute) {
  Forward("MuteAllOthers", [&](VoiceBase& e) { e.MuteAllOthers(mute); });
}
void VoiceManager::MuteWatchingAudioStream(const std::string& userId) {
  Forward("MuteWatchingAudioStream", [&](VoiceBase& e) { e.MuteWatchingAudioStream(userId); });
}
void VoiceManager::PlayEffect(const std::string& path) {
  Forward("PlayEffect", [&](VoiceBase& e) { e.PlayEffect(path); });
}
void VoiceManager::PlayEffectByPath(const std::string& path, const std::string& name) {
  Forward("PlayEffectByPath", [&](VoiceBase& e) { e.PlayEffectByPath(path, name); });
}
void VoiceManager::SetEffectVolume(float volume) {
  Forward("SetEffectVolume", [&](VoiceBase& e) { e.SetEffectVolume(volume); });
}

bool VoiceManager::IsMuted(const std::string& userId) const {
  return std::find(mutedUserIds.begin(), mutedUserIds.end(), userId) != mutedUserIds.end();
}

// Clears only the manager's fields; no adapter is told, so an engine that is running keeps
// running.
void VoiceManager::ResetState() {
  mutedUserIds.clear();
  rejoinAfterMicGrant = false;
  channelType = RTCChannelType::Agora;
  currentEngine.Reset();
  isInChannel_ = false;
}
