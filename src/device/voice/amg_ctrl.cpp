/*
 * Runs voice chat on an SDK engine that answers through reports. JoinChannel prepares the engine,
 * sends the join and returns; the player counts as in the channel only when OnJoinChannelSuccess
 * or OnRejoinChannelSuccess tells VoiceManager so. joinWanted_ ties request and report together,
 * because LeaveChannel may run while a join is still on its way. The muted players are listed in
 * VoiceManager, and the rejoin and volume reports read that list to mute them again in the engine.
 */
#include "device/voice/amg_ctrl.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "device/voice/voice_ids.h"
#include "engine/application.h"

using device::voice::OwnUserId;
using device::voice::ParseUserId;

namespace {
constexpr int kLogFilterInfo = 15;
constexpr int kChannelProfileCommunication = 0;
constexpr int kAudioProfileSpeechStandard = 1;
constexpr int kAudioScenarioGameStreaming = 3;
constexpr int kRestrictionDeactivateSession = 4;
constexpr int kVolumeReportIntervalMs = 500;
constexpr int kVolumeReportSmooth = 3;
constexpr uint32_t kMaxVolume = 255;
constexpr uint16_t kLossWorthKeeping = 50;
constexpr size_t kLossListLimit = 10;

// Keeps only rates above 50, so 50 is dropped and 51 is stored. The tenth stored rate empties the
// whole list, itself included, so a reader finds between zero and nine entries.
void KeepLoss(std::vector<uint16_t>& list, uint16_t rate) {
  if (rate <= kLossWorthKeeping) return;
  list.push_back(rate);
  if (list.size() >= kLossListLimit) list.clear();
}
}  // namespace

void AmgCtrl::Awake() {
  m_inst = this;
  isAwake = true;
}

void AmgCtrl::SpeakerphoneOnIfOff() {
  if (rtcEngine && !rtcEngine->IsSpeakerphoneEnabled()) rtcEngine->SetEnableSpeakerphone(true);
}

// Builds the engine once. Later calls return at the first line, so their appId has no effect while
// an engine exists. If Create gives nothing, rtcEngine stays null and JoinChannel gives up after
// its own check.
void AmgCtrl::SetUpEngine(const std::string& appId) {
  if (rtcEngine) return;
  rtcEngine = platform::ChannelVoiceEngine::Create(appId);
  if (!rtcEngine) return;
  rtcEngine->SetLogFilter(kLogFilterInfo);
  rtcEngine->SetDefaultAudioRouteToSpeakerphone(true);
  rtcEngine->SetParameters("{\"che.audio.keep.audiosession\":true}");
  rtcEngine->SetParameters("{\"rtc.enable_xdump\":false}");
  // The SDK may report after this component is gone; the weak reference drops those.
  engine::Weak<AmgCtrl> self(this);
  platform::ChannelVoiceHandler h;
  h.onJoinChannelSuccess = [self](const std::string& c, uint32_t uid, int elapsed) {
    if (auto* s = self.Get()) s->OnJoinChannelSuccess(c, uid, elapsed);
  };
  h.onRejoinChannelSuccess = [self](const std::string& c, uint32_t uid, int elapsed) {
    if (auto* s = self.Get()) s->OnRejoinChannelSuccess(c, uid, elapsed);
  };
  h.onLeaveChannel = [self](const platform::ChannelRtcStats& stats) {
    if (auto* s = self.Get()) s->OnLeaveChannel(stats);
  };
  h.onAudioRouteChanged = [self](int route) {
    if (auto* s = self.Get()) s->OnAudioRouteChanged(route);
  };
  h.onAudioVolumeIndication = [self](const std::vector<platform::ChannelSpeakerVolume>& v, int total) {
    if (auto* s = self.Get()) s->OnVolumeIndication(v, total);
  };
  h.onRtcStats = [self](const platform::ChannelRtcStats& stats) {
    if (auto* s = self.Get()) s->OnRtcStats(stats);
  };
  h.onError = [](int, const std::string&) {};
  h.onConnectionInterrupted = [] {};
  rtcEngine->SetHandler(std::move(h));
}

void AmgCtrl::JoinChannel(const std::string& appId, const std::string& newToken, const std::string& newChannel,
                          JoinedCallback onJoined) {
  // Runs before SetUpEngine and so touches only an engine kept from an earlier join; a new one
  // gets its route from SetDefaultAudioRouteToSpeakerphone.
  if (rtcEngine && (!rtcEngine->IsSpeakerphoneEnabled() || hasJoinedChannel)) rtcEngine->SetEnableSpeakerphone(true);
  m_inst = this;
  SetUpEngine(appId);
  token = newToken;
  channelName = newChannel;
  if (channelName.empty() || !rtcEngine) {
    Debuger::Error("{0} JoinChannel: {1}", TAG, channelName.empty() ? "empty channel name" : "no voice engine");
    return;
  }
  rtcEngine->SetChannelProfile(kChannelProfileCommunication);
  rtcEngine->SetAudioProfile(kAudioProfileSpeechStandard, kAudioScenarioGameStreaming);
  rtcEngine->EnableAudioVolumeIndication(kVolumeReportIntervalMs, kVolumeReportSmooth, false);
  // Marks a join as sent, not as confirmed; OnLeaveChannel takes it back.
  hasJoinedChannel = true;
  const int result =
      rtcEngine->JoinChannelByKey(token, channelName, "extra", static_cast<uint32_t>(OwnUserId()));
  // A refused join must not make the table open its microphone as if it were in the room.
  if (result != 0) {
    Debuger::Error("{0} 加入频道失败 异常原因:{1}", TAG, result);
    return;
  }
  // Set before onJoined runs, so that a LeaveChannel made inside the callback still clears it and
  // LeftSinceTheJoin catches the late report.
  joinWanted_ = true;
  if (onJoined) onJoined();
  Debuger::ColorLog(LogColor::Green, "{0} 加入频道成功:{1}", TAG, result);
}

void AmgCtrl::ChangeVoiceRoom(const std::string& appId, const std::string& newToken, const std::string& newChannel,
                              JoinedCallback onJoined) {
  Debuger::Log("{0} 准备接入语音>>>>>>>>>>", TAG);
  LeaveChannel();
  JoinChannel(appId, newToken, newChannel, std::move(onJoined));
}

void AmgCtrl::LeaveRoom() {
  Debuger::Log("{0} LeaveRoom", TAG);
  LeaveChannel();
}

void AmgCtrl::EngineDestroy() { LeaveRoom(); }

void AmgCtrl::LeaveChannel() {
  // Cleared ahead of the engine check and the SDK call, so a join report arriving from here on
  // finds it false.
  joinWanted_ = false;
  if (!rtcEngine) return;
  VoiceManager::Instance().SetInChannel(false);
  rtcEngine->SetAudioSessionOperationRestriction(kRestrictionDeactivateSession);
  const int result = rtcEngine->LeaveChannel();
  if (result == 0) {
    Debuger::Log("{0} 离开频道成功", TAG);
  } else {
    Debuger::Log("{0} 离开频道失败 失败原因：{1}", TAG, result);
  }
}

void AmgCtrl::OnJoinChannelSuccess(const std::string& channel, uint32_t uid, int elapsed) {
  Debuger::Log("{0} OnJoinChannelSuccess channel:{1} uid:{2} elapsed:{3}", TAG, channel, uid, elapsed);
  if (LeftSinceTheJoin()) return;
  SpeakerphoneOnIfOff();
  VoiceManager::Instance().SetInChannel(true);
}

void AmgCtrl::OnRejoinChannelSuccess(const std::string& channel, uint32_t uid, int elapsed) {
  Debuger::Log("{0} OnRejoinChannelSuccess channel:{1} uid:{2} elapsed:{3}", TAG, channel, uid, elapsed);
  if (LeftSinceTheJoin()) return;
  // A copy, so the loop stays valid even if MuteOthers changes the shared list on its way through
  // the base class.
  const auto muted = VoiceManager::Instance().mutedUserIds;
  for (const auto& id : muted) MuteOthers(id, true);
  VoiceManager::Instance().SetInChannel(true);
}

bool AmgCtrl::LeftSinceTheJoin() {
  if (joinWanted_) return false;
  // The table was left while the join was on its way: the player must not stay in its room.
  Debuger::Log("{0} joined after the table was left; leaving the channel", TAG);
  // Goes to the SDK directly: VoiceManager was not told of this join, so there is no flag to take
  // back.
  if (rtcEngine) rtcEngine->LeaveChannel();
  return true;
}

void AmgCtrl::OnLeaveChannel(const platform::ChannelRtcStats&) {
  hasJoinedChannel = false;
  SpeakerphoneOnIfOff();
}

void AmgCtrl::OnAudioRouteChanged(int route) {
  // Routes 1 and 3 are turned back to the speakerphone if it is off; other routes are only logged.
  if (route == 1 || route == 3) {
    SpeakerphoneOnIfOff();
  } else {
    Debuger::Log("{0} OnAudioRouteChanged:{1}", TAG, route);
  }
}

void AmgCtrl::OnVolumeIndication(const std::vector<platform::ChannelSpeakerVolume>& speakers, int) {
  auto& voice = VoiceManager::Instance();
  for (const auto& s : speakers) {
    if (s.volume > kMaxVolume) {
      Debuger::Warn("{0} speaker volume {1} of {2} is out of range; skipped", TAG, s.volume, s.uid);
      continue;
    }
    // A uid of 0 becomes "0", the id that VoiceCtrl and VoiceFloatCtrl keep for the own player.
    const std::string id = std::to_string(s.uid);
    if (rtcEngine && voice.IsMuted(id)) rtcEngine->MuteRemoteAudioStream(s.uid, true);
    // Integer division maps 0..255 to whole levels 0..5: 50 gives 0, 51 gives 1, 254 gives 4 and
    // only 255 gives 5. The event is sent for muted speakers too.
    EventManager::Instance().VoiceVolumeIndicated.Invoke(id, static_cast<float>(s.volume / 51));
  }
}

void AmgCtrl::OnRtcStats(const platform::ChannelRtcStats& stats) {
  if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) return;
  KeepLoss(txLossRates, stats.txPacketLossRate);
  KeepLoss(rxLossRates, stats.rxPacketLossRate);
}

void AmgCtrl::EnableLocalAudio(bool open, bool) {
  Debuger::Log("{0} EnableLocalAudio:{1}", TAG, open);
  // Remembered even without an engine, because EnableAudio passes it to RestoreTableVoice.
  localAudioOpen_ = open;
  if (rtcEngine) rtcEngine->MuteLocalAudioStream(!open);
  auto& voice = VoiceManager::Instance();
  // One grant leads to one restart: the flag is cleared after ReJoinChannel, and only an opening
  // call uses it up.
  if (open && voice.rejoinAfterMicGrant) {
    ReJoinChannel();
    voice.rejoinAfterMicGrant = false;
  }
}

// Restarts the audio module by switching it off and on; no leave or join is sent. An empty token,
// as before the first join, ends it at once.
void AmgCtrl::ReJoinChannel() {
  if (token.empty()) return;
  Debuger::Log("{0} 准备重新接入语音>>>>>>>>>>", TAG);
  if (!rtcEngine) return;
  rtcEngine->DisableAudio();
  rtcEngine->EnableAudio();
  Debuger::Log("{0} 授权成功重启音频模块>>>>>>>>>>", TAG);
}

void AmgCtrl::MuteOthers(const std::string& userId, bool mute) {
  // The id is parsed first, so a text that is no number reaches neither the base class nor the
  // engine. The base call is made even when there is no engine.
  const auto uid = ParseUserId(userId);
  if (!uid) {
    Debuger::Warn("{0} MuteOthers: user id \"{1}\" is not a number; nothing muted", TAG, userId);
    return;
  }
  VoiceBase::MuteOthers(userId, mute);
  if (rtcEngine) rtcEngine->MuteRemoteAudioStream(*uid, mute);
}

void AmgCtrl::MuteWatchingAudioStream(const std::string& userId) {
  Debuger::Log("{0} MuteWatchingAudioStream：{1}", TAG, userId);
  const auto uid = ParseUserId(userId);
  if (!uid) {
    Debuger::Warn("{0} MuteWatchingAudioStream: user id \"{1}\" is not a number", TAG, userId);
    return;
  }
  if (rtcEngine) rtcEngine->MuteRemoteAudioStream(*uid, true);
}

void AmgCtrl::EnableAudio() {
  if (!rtcEngine) return;
  // The general unmute comes first because the calls after it close single streams again; the
  // other way round it could undo them.
  rtcEngine->MuteAllRemoteAudioStreams(false);
  device::voice::RestoreTableVoice(
      localAudioOpen_, [this](bool mute) { rtcEngine->MuteLocalAudioStream(mute); },
      [this](int32_t id) { rtcEngine->MuteRemoteAudioStream(static_cast<uint32_t>(id), true); });
  rtcEngine->SetEnableSpeakerphone(true);
  Debuger::Log("{0} 打开音频：", TAG);
}

// Leaves localAudioOpen_ alone, so EnableAudio still knows whether the microphone was open before.
void AmgCtrl::DisableAudio() {
  if (!rtcEngine) return;
  rtcEngine->MuteLocalAudioStream(true);
  rtcEngine->MuteAllRemoteAudioStreams(true);
  Debuger::Log("{0} 关闭音频", TAG);
}

void AmgCtrl::PlayEffect(const std::string& path) {
  auto* player = AuidoManger();
  if (!player) return;
  player->PlayEffect(device::voice::EffectHash(path), path, 0, 1.0, 0.0, 50, false);
}

void AmgCtrl::EnableAudioVolumeIndication(int interval, int smooth) {
  if (rtcEngine) rtcEngine->EnableAudioVolumeIndication(interval, smooth, false);
}

platform::ChannelEffectPlayer* AmgCtrl::AuidoManger() const {
  return rtcEngine ? rtcEngine->GetAudioEffectManager() : nullptr;
}

std::string AmgCtrl::GetLoggerTag(const std::string& tag) const {
  return "HDLogger," + std::to_string(OwnUserId()) + "," + tag + ",";
}

// Each rate is followed by a comma, the last one too: 60 and 75 give "60,75,", and an empty list
// gives an empty string.
std::string AmgCtrl::GetLoggerBylossRateList(const std::vector<uint16_t>& list) {
  std::string out;
  for (auto v : list) out += std::to_string(v) + ",";
  return out;
}

void AmgCtrl::OnDestroy() {
  Debuger::Error("{0} OnDestroy", TAG);
  // Leaving needs a live engine, so it comes before Dispose. The reset below makes later calls
  // find a null engine and skip it.
  LeaveChannel();
  if (rtcEngine) {
    rtcEngine->SetEnableSpeakerphone(true);
    rtcEngine->Dispose();
    rtcEngine.reset();
  }
}
