/*
 * Drives the room SDK's adapter through VoiceManager while the test plays the SDK's part: it asks
 * for a join, switch or leave, fires the callback that would answer, and compares the recorded
 * calls. A request and its answer are separate steps: the caller's join callback runs with the
 * request, while IsInChannel waits for the entry report. That flag decides whether the next room
 * is switched to or entered. Records are cleared between steps so that a comparison sees one step
 * only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "device/voice/voice_ids.h"
#include "voice_fixture.h"

namespace devicetest {
namespace {

using Strings = std::vector<std::string>;

// Chooses the Trtc channel type up front, so that the voice() calls in these tests reach the trtc
// adapter. Fire needs the SDK instance, which the first join creates, so a test calls Change
// before it fires anything.
class TrtcTest : public VoiceTest {
 protected:
  TrtcTest() { voice().SetChannelType(RTCChannelType::Trtc); }

  void Change(const std::string& appId, const std::string& token, const std::string& room) {
    voice().ChangeVoiceRoom(appId, token, room, [this] { ++joined; });
  }
  void Fire(const std::function<void(platform::RoomVoiceCallback&)>& f) { cloud()->Fire(f); }

  int joined = 0;
};

TEST_F(TrtcTest, AJoinSetsTheSdkUpAndEntersWithoutLoggingTheToken) {
  Change("1400", "secret-sig", "room1");
  // The whole list is compared, so order counts too: the callback is added and the audio set up
  // before EnterRoom. EnterRoom's text starts with the application id, the own user id 5 and the
  // signature.
  EXPECT_EQ(Calls("room"),
            (Strings{"SharedInstance()", "AddCallback()",
                     "CallExperimentalAPI({\"api\":\"enableAudioAEC\",\"params\":{\"enable\":1,\"level\":100}})",
                     "CallExperimentalAPI({\"api\":\"enableAudioAGC\",\"params\":{\"enable\":1,\"level\":100}})",
                     "GetSDKVersion()", "EnableAudioVolumeEvaluation(300)", "SetMixExternalAudioVolume(false,true)",
                     "SetSystemVolumeType(1)", "StartLocalAudio(1)",
                     "EnterRoom(1400,5,secret-sig,0,room1,20,,,2)"}));
  EXPECT_EQ(joined, 1);  // at once, before the SDK confirms
  EXPECT_TRUE(log.Contains("SDK version:11.3.0"));
  EXPECT_TRUE(log.Contains("strRoomId:room1"));
  // The signature does stand in the call record above, since VoiceTest has secret values kept;
  // this line is about the game log alone.
  EXPECT_FALSE(log.Contains("secret-sig"));
}

TEST_F(TrtcTest, ChangingRoomsSwitchesWithTheNewSignatureOrEntersAfresh) {
  Change("1400", "sig1", "room1");
  // Before the entry report nothing is joined: the change enters again.
  ClearCalls();
  Change("1400", "sig2", "room2");
  EXPECT_EQ(Calls("room").back(), "EnterRoom(1400,5,sig2,0,room2,20,,,2)");
  Fire([](auto& c) { c.onEnterRoom(120); });
  ASSERT_TRUE(voice().IsInChannel());

  ClearCalls();
  Change("1400", "sig3", "room3");
  // In a room of the same application one SwitchRoom does it all; comparing the full list shows
  // that no exit or entry goes with it.
  EXPECT_EQ(Calls("room"), Strings{"SwitchRoom(0,room3,sig3,)"});
  // One for each Change so far, the third counted although its switch has not been answered yet.
  EXPECT_EQ(joined, 3);

  // A failed switch enters the asked room afresh.
  ClearCalls();
  Fire([](auto& c) { c.onSwitchRoom(-1, "denied"); });
  EXPECT_TRUE(log.Contains("onSwitchRoom error=denied"));
  // The retry takes the room and signature of the latest request, so the adapter has to remember
  // them until the switch is answered.
  EXPECT_EQ(Calls("room").back(), "EnterRoom(1400,5,sig3,0,room3,20,,,2)");
  // Confirms the retried entry, so that the next change starts from inside a room.
  Fire([](auto& c) { c.onEnterRoom(80); });

  // A room of another application is left and entered.
  ClearCalls();
  Change("1500", "sig4", "room4");
  const Strings calls = Calls("room");
  // Guards the indexing below. Only the first two calls and the last are pinned; what is sent
  // between them is left open.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "EnableAudioVolumeEvaluation(0)");
  EXPECT_EQ(calls[1], "ExitRoom()");
  EXPECT_EQ(calls.back(), "EnterRoom(1500,5,sig4,0,room4,20,,,2)");
}

TEST_F(TrtcTest, EntryAndExitReportsMoveTheChannelFlag) {
  Change("1400", "sig", "room");
  // An entry result counts as success only above zero: 0 and -1 leave the flag down, and 1 below
  // raises it.
  for (int64_t r : {0, -1}) {
    Fire([r](auto& c) { c.onEnterRoom(r); });
    EXPECT_FALSE(voice().IsInChannel()) << r;
  }
  Fire([](auto& c) { c.onEnterRoom(1); });
  EXPECT_TRUE(voice().IsInChannel());

  Fire([](auto& c) { c.onExitRoom(0); });
  EXPECT_TRUE(log.Contains("onExitRoom: left the room"));
  // Exit reason 0 is logged and leaves the flag as it was; reasons 1 and 2 lower it.
  EXPECT_TRUE(voice().IsInChannel());
  // A kick and a dissolution leave no room behind: the next change enters, not switches.
  for (int reason : {1, 2}) {
    // Raised again for each pass, because the pass before lowered it and the check would otherwise
    // hold without the report doing anything.
    voice().SetInChannel(true);
    Fire([reason](auto& c) { c.onExitRoom(reason); });
    EXPECT_FALSE(voice().IsInChannel()) << reason;
  }
  EXPECT_TRUE(log.Contains("removed from the room by the server"));
  EXPECT_TRUE(log.Contains("the room was dissolved by the server"));
  ClearCalls();
  Change("1400", "sig", "room9");
  EXPECT_EQ(Calls("room").back(), "EnterRoom(1400,5,sig,0,room9,20,,,2)");

  voice().MuteOthers("44", true);
  voice().SetInChannel(false);
  // Drops the record of the first mute, so that the MuteRemoteAudio(44,true) expected below can
  // only be the one sent again on recovery.
  ClearCalls();
  Fire([](auto& c) { c.onConnectionRecovery(); });
  EXPECT_TRUE(voice().IsInChannel());
  EXPECT_EQ(Calls("room"), Strings{"MuteRemoteAudio(44,true)"});
}

TEST_F(TrtcTest, AnEntryReportedAfterTheTableWasLeftExitsAtOnce) {
  Change("1400", "sig", "room");
  ClearCalls();
  voice().LeaveChannel();  // the entry is still pending: nothing to send yet
  EXPECT_TRUE(Calls("room").empty());
  // A positive result would normally raise the flag. As the leave came first, the adapter answers
  // with the two calls of an ordinary leave instead.
  Fire([](auto& c) { c.onEnterRoom(100); });
  EXPECT_FALSE(voice().IsInChannel());
  EXPECT_EQ(Calls("room"), (Strings{"EnableAudioVolumeEvaluation(0)", "ExitRoom()"}));

  // A join after the leave makes its own entry count again.
  Change("1400", "sig", "room");
  // The same report as before now raises the flag, because the new join has cancelled the
  // remembered leave.
  Fire([](auto& c) { c.onEnterRoom(100); });
  EXPECT_TRUE(voice().IsInChannel());
  ClearCalls();
  voice().LeaveChannel();
  EXPECT_EQ(Calls("room"), (Strings{"EnableAudioVolumeEvaluation(0)", "ExitRoom()"}));
  ClearCalls();
  voice().LeaveChannel();  // out of a room: nothing sent
  EXPECT_TRUE(Calls("room").empty());
}

// A switch that fails after the player left the table must not bring them back into a room
// (in the hall, microphone capturing): only a switch still wanted is retried.
TEST_F(TrtcTest, ASwitchFailingAfterTheTableWasLeftEntersNothing) {
  Change("1400", "sig1", "room1");
  Fire([](auto& c) { c.onEnterRoom(100); });
  ASSERT_TRUE(voice().IsInChannel());
  Change("1400", "sig2", "room2");
  // The leave comes between the switch request and its failure report, which is the order under
  // test. Its own calls are cleared next, so anything recorded afterwards would come from the
  // report.
  voice().LeaveChannel();
  ClearCalls();
  Fire([](auto& c) { c.onSwitchRoom(-1, "denied"); });
  EXPECT_TRUE(Calls("room").empty());
  EXPECT_FALSE(voice().IsInChannel());
  EXPECT_TRUE(log.Contains("onSwitchRoom failed after the table was left; no room entered"));

  // The next table's switch is wanted again and is retried when it fails.
  Change("1400", "sig3", "room3");
  Fire([](auto& c) { c.onEnterRoom(100); });
  Change("1400", "sig4", "room4");
  ClearCalls();
  Fire([](auto& c) { c.onSwitchRoom(-1, "denied"); });
  EXPECT_EQ(Calls("room").back(), "EnterRoom(1400,5,sig4,0,room4,20,,,2)");
  // A switch already answered is not retried by a second report.
  Fire([](auto& c) { c.onEnterRoom(100); });
  ClearCalls();
  // The entry report above has settled the switch, so a further failure finds nothing to retry.
  Fire([](auto& c) { c.onSwitchRoom(-1, "late"); });
  EXPECT_TRUE(Calls("room").empty());
}

TEST_F(TrtcTest, VolumesMutesAndEffects) {
  Change("1400", "sig", "room");
  voice().MuteOthers("8", true);
  std::vector<std::pair<std::string, float>> levels;
  auto handler = EventManager::Event02<const std::string&, float>::Handler(
      [&levels](const std::string& id, float level) { levels.emplace_back(id, level); });
  EventManager::Instance().VoiceVolumeIndicated.AddListener(handler);
  ClearCalls();
  // Volumes are divided by ten with the fraction cut: 9 gives 0 and 100 gives 10. The empty id is
  // passed on as "0", and 101 is dropped as above the range. The report for the muted user 8 also
  // makes the adapter send that mute again.
  Fire([](auto& c) { c.onUserVoiceVolume({{"", 9}, {"8", 100}, {"9", 101}}, 0); });
  // The handler writes to a local vector while the event belongs to a singleton, so it has to be
  // removed before the test ends.
  EventManager::Instance().VoiceVolumeIndicated.RemoveListener(handler);
  EXPECT_EQ(levels, (std::vector<std::pair<std::string, float>>{{"0", 0}, {"8", 10}}));
  EXPECT_EQ(Calls("room"), Strings{"MuteRemoteAudio(8,true)"});

  voice().MuteOthers("9", true);
  ClearCalls();
  voice().MuteAllOthers(true);
  voice().MuteAllOthers(false);
  EXPECT_EQ(Calls("room"), (Strings{"MuteAllRemoteAudio(true)", "MuteRemoteAudio(8,true)", "MuteRemoteAudio(9,true)"}));
  EXPECT_TRUE(log.Contains("MuteOthers=9,isMute=True"));

  ClearCalls();
  // Unsigned, so that adding the offset wraps round instead of overflowing a signed int.
  const uint32_t hash = static_cast<uint32_t>(device::voice::EffectHash("s.mp3"));
  Strings expected;
  for (int i = 0; i < 12; ++i) {
    voice().PlayEffect("s.mp3");
    // Effect ids run from hash + 0 to hash + 10, so eleven plays get different ids. The twelfth (i
    // = 11) starts over at the hash itself.
    const int offset = i <= 10 ? i : 0;
    expected.push_back("StartPlayMusic(" + std::to_string(static_cast<int32_t>(hash + offset)) +
                       ",s.mp3,0,false,true,0,0)");
  }
  EXPECT_EQ(Calls("room"), expected);
}

TEST_F(TrtcTest, BackgroundQuitAndBadIds) {
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  voiceOff = {{kOwnId, true}, {31, true}};
  Change("1400", "sig", "room");
  Fire([](auto& c) { c.onEnterRoom(1); });
  ClearCalls();
  runtime->SetApplicationPause(true);
  runtime->SetApplicationPause(false);
  // The pause sends the first two calls. The resume lifts both mutes and then restores what the
  // table has off: the own microphone (id 5) and player 31.
  EXPECT_EQ(Calls("room"), (Strings{"MuteAllRemoteAudio(true)", "MuteLocalAudio(true)", "MuteAllRemoteAudio(false)",
                                    "MuteLocalAudio(false)", "MuteLocalAudio(true)", "MuteRemoteAudio(31,true)"}));

  // A spectator whose table closed the microphone stays muted after the background.
  voiceOff.clear();
  voice().EnableLocalAudio(false, true);
  ClearCalls();
  runtime->SetApplicationPause(true);
  runtime->SetApplicationPause(false);
  for (const auto& c : Calls("room")) EXPECT_NE(c, "MuteLocalAudio(false)");

  ClearCalls();
  voice().OnAppQuit();
  // The callback is removed before the instance is destroyed, and the room is left before either.
  EXPECT_EQ(Calls("room"), (Strings{"StopLocalAudio()", "EnableAudioVolumeEvaluation(0)", "ExitRoom()",
                                    "RemoveCallback()", "DestroySharedInstance()"}));
  EXPECT_FALSE(platform::RoomVoiceCloud::HasInstance());

  ClearCalls();
  voice().ChangeVoiceRoom("14x0", "sig", "room", [this] { ++joined; });
  EXPECT_TRUE(log.Contains("application id \"14x0\" is not a number"));
  // The one join is that of the Change at the start of this test; the bad id does not run the
  // callback.
  EXPECT_EQ(joined, 1);
  for (const auto& c : Calls("room")) EXPECT_EQ(c.find("EnterRoom"), std::string::npos);
}

}  // namespace
}  // namespace devicetest
