/*
 * Replaces the process-wide state the voice code reads (user id, muted table seats, current world)
 * and puts it back afterwards. A test acts through voice(), or through the SDK instance from
 * cloud(), and reads the outcome from Calls() and the log. SDK records and manager state are reset
 * before the adapters are created, so a test starts with nothing joined or recorded.
 */
#pragma once
// A live engine with both voice adapters on one kept object, both SDK stand-ins reset, the
// game log routed to a capture, and the own user id 5.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log_to_engine.h"
#include "core/world_manager.h"
#include "device/device_context.h"
#include "device/voice/amg_ctrl.h"
#include "device/voice/trtc_cloud_voice.h"
#include "device/voice/voice_manager.h"
#include "engine/game_object.h"
#include "net/net_context.h"
#include "platform/channel_voice_sdk.h"
#include "platform/room_voice_sdk.h"
#include "platform/stand_in_records.h"
#include "platform/voice_sdk_calls.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace devicetest {

class VoiceTest : public testsupport::EngineTest {
 protected:
  static constexpr int32_t kOwnId = 5;

  VoiceTest() {
    coretest::LogToEngine();
    // The tests read the tokens and signatures the SDKs were given.
    platform::KeepSecretValues(true);
    platform::VoiceSdkCalls::Clear();
    platform::ChannelVoiceEngine::Reset();
    platform::RoomVoiceCloud::Reset();
    VoiceManager::Instance().ResetState();
    savedUserId_ = net::NetContext::userId;
    net::NetContext::userId = [] { return kOwnId; };
    savedVoiceOff_ = device::DeviceContext::tableVoiceOff;
    // Captures this and reads the member on each call, so a test can change voiceOff at any time.
    // The destructor has to put the old function back, or a later call would reach a dead fixture.
    device::DeviceContext::tableVoiceOff = [this] { return voiceOff; };
    savedWorld_ = WorldManager::curWorldEnum;
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
    host = engine::GameObject::Create("Voice");
    amg = host->AddComponent<AmgCtrl>();
    trtc = host->AddComponent<TRTCCloudVoice>();
  }
  ~VoiceTest() override {
    platform::KeepSecretValues(false);
    net::NetContext::userId = savedUserId_;
    device::DeviceContext::tableVoiceOff = savedVoiceOff_;
    WorldManager::curWorldEnum = savedWorld_;
    VoiceManager::Instance().ResetState();
  }

  VoiceManager& voice() { return VoiceManager::Instance(); }
  // With "room" or "channel" it returns that SDK's calls without a prefix; with no name it returns
  // both SDKs' calls in order, as in "room.EnterRoom(...)".
  std::vector<std::string> Calls(const std::string& sdk = {}) { return platform::VoiceSdkCalls::Texts(sdk); }
  void ClearCalls() { platform::VoiceSdkCalls::Clear(); }
  platform::RoomVoiceCloud* cloud() { return trtc->cloudInstance; }

  std::map<int32_t, bool> voiceOff;
  testsupport::LogCapture log;
  engine::GameObject* host = nullptr;
  AmgCtrl* amg = nullptr;
  TRTCCloudVoice* trtc = nullptr;

 private:
  std::function<int32_t()> savedUserId_;
  std::function<std::map<int32_t, bool>()> savedVoiceOff_;
  WorldEnum savedWorld_ = WorldEnum::LoginWorld;
};

}  // namespace devicetest
