/*
 * Checks how the voice component turns requests into calls on the voice SDK, and how the SDK's
 * reports change the voice state. Requests go in through voice(), reports are fired by hand on the
 * handler the component gave to the engine, and Calls("channel") returns what the SDK was asked to
 * do, in order. The engine is created by the first join, so a test has to join before it touches
 * amg->rtcEngine. Recorded calls pile up, so ClearCalls goes before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "assets/crc32.h"
#include "device/voice/voice_ids.h"
#include "engine/application.h"
#include "voice_fixture.h"

namespace devicetest {
namespace {

using Strings = std::vector<std::string>;

class AmgCtrlTest : public VoiceTest {
 protected:
  AmgCtrlTest() { voice().SetChannelType(RTCChannelType::Agora); }
  // The reachability is global to the application and one test switches it off, so the value read
  // when the fixture was built is put back.
  ~AmgCtrlTest() override { engine::Application::internetReachability = reach_; }

  void Join(const std::string& channel = "room1") {
    // The callback runs as soon as the SDK accepts the join request; `joined` grows without any
    // report of success being fired.
    voice().ChangeVoiceRoom("app1", "tok1", channel, [this] { ++joined; });
  }
  std::vector<std::pair<std::string, float>> Speaking(const std::vector<platform::ChannelSpeakerVolume>& v) {
    std::vector<std::pair<std::string, float>> out;
    auto handler = EventManager::Event02<const std::string&, float>::Handler(
        [&out](const std::string& id, float level) { out.emplace_back(id, level); });
    // The handler writes into a local vector by reference, so it is attached for one report only
    // and removed before the function returns.
    EventManager::Instance().VoiceVolumeIndicated.AddListener(handler);
    amg->rtcEngine->handler().onAudioVolumeIndication(v, 0);
    EventManager::Instance().VoiceVolumeIndicated.RemoveListener(handler);
    return out;
  }

  int joined = 0;

 private:
  engine::NetworkReachability reach_ = engine::Application::internetReachability;
};

TEST_F(AmgCtrlTest, AFirstJoinSetsTheEngineUpInOrderThenJoins) {
  Join();
  // The whole setup has to come before the join, with the handler set early so that no report of
  // the join is missed.
  EXPECT_EQ(Calls("channel"), (Strings{"Create(app1)", "SetLogFilter(15)", "SetDefaultAudioRouteToSpeakerphone(true)",
                                       "SetParameters({\"che.audio.keep.audiosession\":true})",
                                       "SetParameters({\"rtc.enable_xdump\":false})", "SetHandler()",
                                       "SetChannelProfile(0)", "SetAudioProfile(1,3)",
                                       "EnableAudioVolumeIndication(500,3,false)",
                                       "JoinChannelByKey(tok1,room1,extra,5)"}));
  EXPECT_EQ(joined, 1);
  EXPECT_TRUE(amg->hasJoinedChannel);
  EXPECT_TRUE(log.Contains("加入频道成功:0"));
  // The join token must not reach the log, even on success.
  EXPECT_FALSE(log.Contains("tok1"));

  // A second room on the same engine: the session is restricted and the old channel left
  // before the new join, and no second engine is made.
  amg->OnJoinChannelSuccess("room1", kOwnId, 0);
  ClearCalls();
  Join("room2");
  EXPECT_EQ(platform::ChannelVoiceEngine::createdCount(), 1);
  // Only the first two calls and the last are fixed here; setup calls may stand between them.
  const Strings calls = Calls("channel");
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "SetAudioSessionOperationRestriction(4)");
  EXPECT_EQ(calls[1], "LeaveChannel()");
  EXPECT_EQ(calls.back(), "JoinChannelByKey(tok1,room2,extra,5)");
  EXPECT_EQ(joined, 2);
}

TEST_F(AmgCtrlTest, AnEmptyChannelOrARefusedJoinNeverCallsBack) {
  voice().ChangeVoiceRoom("app1", "tok1", "", [this] { ++joined; });
  EXPECT_EQ(joined, 0);
  EXPECT_TRUE(log.Contains("empty channel name"));
  // The engine may be set up even for an empty channel name; only the join itself is ruled out.
  for (const auto& c : Calls("channel")) EXPECT_EQ(c.find("JoinChannelByKey"), std::string::npos) << c;

  // A negative result means the SDK refused the request: the reason is logged and the callback
  // does not run.
  platform::ChannelVoiceEngine::script().joinResult = -2;
  Join();
  EXPECT_EQ(joined, 0);
  EXPECT_TRUE(log.Contains("加入频道失败 异常原因:-2"));

  // Reset also drops the scripted refusal. The component's engine is let go as well, so that the
  // next join has to ask for a new one and gets none.
  platform::ChannelVoiceEngine::Reset();
  platform::ChannelVoiceEngine::script().noEngine = true;
  amg->rtcEngine.reset();
  Join();
  EXPECT_EQ(joined, 0);
  EXPECT_TRUE(log.Contains("no voice engine"));
}

TEST_F(AmgCtrlTest, ReportsMoveTheChannelStateAndTheSpeakerphone) {
  Join();
  auto& h = amg->rtcEngine->handler();
  ClearCalls();
  h.onJoinChannelSuccess("room1", kOwnId, 10);
  // Being in the channel follows from the report, not from the request, and the report also turns
  // the speakerphone on.
  EXPECT_TRUE(voice().IsInChannel());
  EXPECT_EQ(Calls("channel"), Strings{"SetEnableSpeakerphone(true)"});

  voice().MuteOthers("21", true);
  voice().MuteOthers("22", true);
  // Plays a dropped connection. The rejoin report has to set the state back and repeat the mute of
  // each muted player, 21 and 22.
  voice().SetInChannel(false);
  ClearCalls();
  h.onRejoinChannelSuccess("room1", kOwnId, 0);
  EXPECT_EQ(Calls("channel"), (Strings{"MuteRemoteAudioStream(21,true)", "MuteRemoteAudioStream(22,true)"}));
  EXPECT_TRUE(voice().IsInChannel());

  h.onLeaveChannel({});
  EXPECT_FALSE(amg->hasJoinedChannel);

  // Switched off before the route reports, so that turning it on again shows up as a call. Route 2
  // leaves it alone; routes 3 and 1 bring it back.
  amg->rtcEngine->SetEnableSpeakerphone(false);
  ClearCalls();
  h.onAudioRouteChanged(2);
  EXPECT_TRUE(Calls().empty());
  h.onAudioRouteChanged(3);
  EXPECT_EQ(Calls(), Strings{"channel.SetEnableSpeakerphone(true)"});
  amg->rtcEngine->SetEnableSpeakerphone(false);
  ClearCalls();
  h.onAudioRouteChanged(1);
  EXPECT_EQ(Calls(), Strings{"channel.SetEnableSpeakerphone(true)"});
}

TEST_F(AmgCtrlTest, SpeakerVolumesBecomeLevelsAndMutedSpeakersAreMutedAgain) {
  Join();
  voice().MuteOthers("7", true);
  ClearCalls();
  const auto levels = Speaking({{0, 0}, {7, 50}, {8, 51}, {9, 255}, {10, 256}});
  // The levels go up in whole steps of 51: 50 gives 0, 51 gives 1 and 255 gives 5. A volume of 256
  // is logged as out of range and its speaker is left out of the event.
  EXPECT_EQ(levels, (std::vector<std::pair<std::string, float>>{{"0", 0}, {"7", 0}, {"8", 1}, {"9", 5}}));
  EXPECT_EQ(Calls("channel"), Strings{"MuteRemoteAudioStream(7,true)"});
  EXPECT_TRUE(log.Contains("out of range"));
  // Every report mutes the muted speaker again.
  ClearCalls();
  Speaking({{7, 100}});
  EXPECT_EQ(Calls("channel"), Strings{"MuteRemoteAudioStream(7,true)"});
}

TEST_F(AmgCtrlTest, LossRatesAboveFiftyAreKeptTenAtMostAndOnlyOnline) {
  Join();
  auto& h = amg->rtcEngine->handler();
  // Exactly 50 is not stored; a rate has to be above it.
  h.onRtcStats({50, 50});
  EXPECT_TRUE(amg->txLossRates.empty());
  EXPECT_TRUE(amg->rxLossRates.empty());
  for (int i = 0; i < 9; ++i) h.onRtcStats({60, 70});
  EXPECT_EQ(amg->txLossRates.size(), 9u);
  EXPECT_EQ(AmgCtrl::GetLoggerBylossRateList({60, 61}), "60,61,");
  // The sent and received rates are kept apart: 60 is the tenth sent rate and empties that list,
  // while 0 is not stored and leaves the other at nine.
  h.onRtcStats({60, 0});  // the tenth stored rate empties the list
  EXPECT_TRUE(amg->txLossRates.empty());
  EXPECT_EQ(amg->rxLossRates.size(), 9u);
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // 90 would be stored if the device were online; without a network the list stays empty.
  h.onRtcStats({90, 90});
  EXPECT_TRUE(amg->txLossRates.empty());
  EXPECT_EQ(amg->GetLoggerTag("join"), "HDLogger,5,join,");
}

// A room change leaves and joins; when the table is left before the join is reported, the
// report must not put the player back in the room (in the hall, microphone capturing).
TEST_F(AmgCtrlTest, AJoinReportedAfterTheTableWasLeftLeavesAgain) {
  Join("room1");
  // Only the first join is reported. The one for room2 is still open when the table is left.
  amg->OnJoinChannelSuccess("room1", kOwnId, 0);
  Join("room2");
  voice().LeaveChannel();
  auto& h = amg->rtcEngine->handler();
  // Both kinds of report have to be answered the same way, each with its own LeaveChannel.
  for (bool rejoin : {false, true}) {
    ClearCalls();
    if (rejoin)
      h.onRejoinChannelSuccess("room2", kOwnId, 0);
    else
      h.onJoinChannelSuccess("room2", kOwnId, 0);
    EXPECT_FALSE(voice().IsInChannel()) << rejoin;
    EXPECT_EQ(Calls("channel"), Strings{"LeaveChannel()"}) << rejoin;
  }
  EXPECT_TRUE(log.Contains("joined after the table was left; leaving the channel"));

  // The next table's join counts again.
  Join("room3");
  ClearCalls();
  h.onJoinChannelSuccess("room3", kOwnId, 0);
  EXPECT_TRUE(voice().IsInChannel());
  // A refused join is not wanted either.
  voice().LeaveChannel();
  platform::ChannelVoiceEngine::script().joinResult = -2;
  Join("room4");
  // Even a success report after a refusal does not count: the refused request withdrew the wish to
  // be in a channel.
  h.onJoinChannelSuccess("room4", kOwnId, 0);
  EXPECT_FALSE(voice().IsInChannel());
}

TEST_F(AmgCtrlTest, RejoinRestartsTheAudioModuleOnlyWithAStoredToken) {
  // Before any join there is no stored token, so rejoining makes no SDK call at all.
  voice().ReJoinChannel();
  EXPECT_TRUE(Calls().empty());
  Join();
  ClearCalls();
  voice().ReJoinChannel();
  EXPECT_EQ(Calls("channel"), (Strings{"DisableAudio()", "EnableAudio()"}));

  // A microphone granted later: the next switch-on rejoins once and clears the flag.
  voice().rejoinAfterMicGrant = true;
  ClearCalls();
  voice().EnableLocalAudio(true, true);
  // The microphone is opened first, then the audio module restarts. The second switch-on finds the
  // flag cleared and only opens the microphone.
  EXPECT_EQ(Calls("channel"), (Strings{"MuteLocalAudioStream(false)", "DisableAudio()", "EnableAudio()"}));
  EXPECT_FALSE(voice().rejoinAfterMicGrant);
  ClearCalls();
  voice().EnableLocalAudio(true, true);
  EXPECT_EQ(Calls("channel"), Strings{"MuteLocalAudioStream(false)"});
}

TEST_F(AmgCtrlTest, BackgroundAndBackAtATableKeepsTheVoiceOffPlayersMuted) {
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  // The player's own voice and that of player 31 are switched off.
  voiceOff = {{kOwnId, true}, {31, true}};
  Join();
  ClearCalls();
  runtime->SetApplicationPause(true);
  EXPECT_EQ(Calls("channel"), (Strings{"MuteLocalAudioStream(true)", "MuteAllRemoteAudioStreams(true)"}));
  ClearCalls();
  runtime->SetApplicationPause(false);
  // The general unmuting goes first and the mutes for the own microphone and player 31 follow, so
  // both end up silent. In the other order they could be heard again.
  EXPECT_EQ(Calls("channel"),
            (Strings{"MuteAllRemoteAudioStreams(false)", "MuteLocalAudioStream(false)", "MuteLocalAudioStream(true)",
                     "MuteRemoteAudioStream(31,true)", "SetEnableSpeakerphone(true)"}));

  // Away from a table only the remote streams change.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  ClearCalls();
  // Player 31 is still listed as voice-off, but outside a table neither that list nor the
  // microphone is touched.
  amg->EnableAudio();
  EXPECT_EQ(Calls("channel"), (Strings{"MuteAllRemoteAudioStreams(false)", "SetEnableSpeakerphone(true)"}));
}

TEST_F(AmgCtrlTest, ASpectatorsClosedMicrophoneStaysClosedAfterTheBackground) {
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  Join();
  // The microphone is closed by a request here, not by the voice-off list, and coming back must
  // respect that too.
  voice().EnableLocalAudio(false, true);
  runtime->SetApplicationPause(true);
  ClearCalls();
  runtime->SetApplicationPause(false);
  for (const auto& c : Calls("channel")) EXPECT_NE(c, "MuteLocalAudioStream(false)");
}

TEST_F(AmgCtrlTest, EffectsPlayOnceThroughTheSdkAndDestructionLeavesThenDisposes) {
  voice().PlayEffect("a.mp3");  // no engine yet: nothing
  EXPECT_TRUE(Calls().empty());
  Join();
  ClearCalls();
  voice().PlayEffect("Sound/click.mp3");
  // The effect's id is the CRC-32 of its path as a signed number, so a checksum of 2^31 or more
  // becomes a negative id.
  const int32_t id = device::voice::EffectHash("Sound/click.mp3");
  EXPECT_EQ(Calls("channel"), Strings{"PlayEffect(" + std::to_string(id) + ",Sound/click.mp3,0,1,0,50,false)"});
  EXPECT_EQ(id, static_cast<int32_t>(Trelm::AssetFramework::Crc32::GetCrc32(std::string_view("Sound/click.mp3"))));

  amg->OnJoinChannelSuccess("room1", kOwnId, 0);
  ClearCalls();
  // The engine pointer and the handler are copied, because the component they are read from is
  // about to go.
  auto engineKept = amg->rtcEngine;
  const platform::ChannelVoiceHandler reports = engineKept->handler();
  engine::Object::Destroy(amg);
  Frame();
  // The channel is left before the engine is disposed of, and disposal comes last, as nothing may
  // be asked of the engine after it.
  EXPECT_EQ(Calls("channel"), (Strings{"SetAudioSessionOperationRestriction(4)", "LeaveChannel()",
                                       "SetEnableSpeakerphone(true)", "Dispose()"}));
  EXPECT_TRUE(engineKept->disposed());
  // A late report after the component is gone reaches nobody.
  ClearCalls();
  reports.onJoinChannelSuccess("x", 1, 0);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(voice().IsInChannel());
}

}  // namespace
}  // namespace devicetest
