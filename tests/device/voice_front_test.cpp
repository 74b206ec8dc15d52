/*
 * Tests VoiceManager's own work in front of the two adapters: choosing one by channel type,
 * closing the old one's channel on a change of SDK, and keeping the mute list. The choice is made
 * by SetChannelType, and the adapter is looked up when a call needs it. Order between the SDKs is
 * checked on the unfiltered call list, where both appear together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voice_fixture.h"

namespace devicetest {
namespace {

using Strings = std::vector<std::string>;

class VoiceFrontTest : public VoiceTest {
 protected:
  void JoinFirst() {
    voice().SetChannelType(RTCChannelType::Agora);
    voice().ChangeVoiceRoom("a1", "tok", "room1", nullptr);
  }
};

TEST_F(VoiceFrontTest, GetEngineHandsOutTheAdapterOfTheServersChoice) {
  // Cast to the base class, so that the pointers compare with what GetEngine returns.
  auto first = [this] { return static_cast<VoiceBase*>(amg); };
  auto second = [this] { return static_cast<VoiceBase*>(trtc); };
  voice().SetChannelType(0);
  EXPECT_EQ(voice().GetEngine(), first());
  voice().SetChannelType(1);
  EXPECT_EQ(voice().GetEngine(), first());
  voice().SetChannelType(2);
  EXPECT_EQ(voice().GetEngine(), second());
  EXPECT_EQ(voice().currentEngine.Get(), second());
  // A type outside the enumeration is logged and the current choice stays.
  voice().SetChannelType(7);
  EXPECT_EQ(voice().channelType, RTCChannelType::Trtc);
  EXPECT_EQ(voice().GetEngine(), second());
  EXPECT_TRUE(log.Contains("unknown voice channel type 7"));
}

TEST_F(VoiceFrontTest, ChangingTheSdkDestroysTheOldAdaptersChannelFirst) {
  // Nothing handed out yet: a new type destroys nothing.
  voice().SetChannelType(RTCChannelType::Trtc);
  EXPECT_TRUE(Calls().empty());
  voice().SetChannelType(RTCChannelType::Agora);
  JoinFirst();
  // The join report is called on the adapter directly, which puts the manager in a channel that
  // the change of SDK then has to close.
  amg->OnJoinChannelSuccess("room1", kOwnId, 0);
  ASSERT_TRUE(voice().IsInChannel());
  ClearCalls();
  // The same type again destroys nothing.
  voice().SetChannelType(RTCChannelType::Agora);
  EXPECT_TRUE(Calls().empty());

  voice().SetChannelType(RTCChannelType::Trtc);
  voice().ChangeVoiceRoom("1400", "tok2", "room2", nullptr);
  const Strings calls = Calls();
  // Gives calls.size() for a call that is not in the list. The two assertions below therefore show
  // that the leave and the entry were recorded before positions are compared.
  auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  ASSERT_LT(at("channel.LeaveChannel()"), static_cast<long>(calls.size()));
  ASSERT_LT(at("room.EnterRoom(1400,5,tok2,0,room2,20,,,2)"), static_cast<long>(calls.size()));
  EXPECT_LT(at("channel.LeaveChannel()"), at("room.SharedInstance()"));
  // The old channel is gone and the new entry has not been reported yet.
  EXPECT_FALSE(voice().IsInChannel());
}

TEST_F(VoiceFrontTest, CallsWithoutAnAdapterOfTheKindAreSkippedWithALogLine) {
  voice().SetChannelType(RTCChannelType::Trtc);
  host->RemoveComponent(trtc);
  Frame();
  // The callback fails the test if it runs, so a skipped call must not report a join either.
  voice().ChangeVoiceRoom("1400", "tok", "room", [] { FAIL() << "joined without an adapter"; });
  EXPECT_TRUE(log.Contains("VoiceManager.ChangeVoiceRoom: no voice adapter for channel type 2"));
  EXPECT_TRUE(Calls("room").empty());
}

TEST_F(VoiceFrontTest, MutedIdsAndFlagsSurviveAWorldChange) {
  voice().SetChannelType(RTCChannelType::Agora);
  voice().MuteOthers("12", true);
  voice().MuteOthers("12", true);
  voice().MuteOthers("13", true);
  voice().MuteOthers("13", false);
  voice().MuteOthers("14", false);
  // The second mute of 12 adds no duplicate, unmuting 13 takes it out again, and unmuting 14,
  // which was not listed, adds nothing.
  EXPECT_EQ(voice().mutedUserIds, Strings{"12"});
  // Ids that are not numbers never enter the list.
  voice().MuteOthers("x1", true);
  EXPECT_EQ(voice().mutedUserIds, Strings{"12"});
  voice().rejoinAfterMicGrant = true;
  voice().SetChannelType(RTCChannelType::Trtc);
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  // The list, the flag and the type are held by the manager and not by an adapter, so neither the
  // change of SDK nor the two world changes touch them.
  EXPECT_EQ(voice().mutedUserIds, Strings{"12"});
  EXPECT_TRUE(voice().rejoinAfterMicGrant);
  EXPECT_EQ(voice().channelType, RTCChannelType::Trtc);
}

}  // namespace
}  // namespace devicetest
