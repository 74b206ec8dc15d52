// What the stand-ins keep of the client's calls over a long run: the newest few hundred, and no
// token, signature or object-storage secret unless a test asks for the values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/os_utils.h"
#include "device_fixture.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/android_bridge.h"
#include "platform/channel_voice_sdk.h"
#include "platform/online_services.h"
#include "platform/room_voice_sdk.h"
#include "platform/stand_in_records.h"
#include "platform/voice_sdk_calls.h"
#include "platform/web_view.h"

namespace devicetest {
namespace {

using platform::AndroidBridge;

// Matches by substring, because a record is a whole call text and a secret would sit somewhere
// inside it. An empty record gives false, so a "holds no secret" check also passes when nothing
// was recorded; the positive checks that go with it rule that out.
bool AnyHolds(const std::vector<std::string>& record, const std::string& value) {
  for (const auto& r : record)
    if (r.find(value) != std::string::npos) return true;
  return false;
}

class StandInRecordsTest : public BridgeTest {
 protected:
  // The call list and the secrecy switch are static and outlive a test. Other fixtures turn the
  // switch on, so it is set to masking here instead of being taken as it comes.
  StandInRecordsTest() {
    platform::VoiceSdkCalls::Clear();
    platform::KeepSecretValues(false);
  }
  ~StandInRecordsTest() override {
    platform::KeepSecretValues(false);
    platform::VoiceSdkCalls::Clear();
    // The exception record is static too, and one test below installs the reporter.
    platform::CrashReporter::Reset();
  }
  // One round of the calls that carry secrets: the object storage's set-up, both voice SDKs'
  // entries and a switch, and a page's user information with the token.
  void SecretCalls(platform::WebView* view) {
    OSUtils::InitOSSClient("oss.example", "bucket-1", "key-id", "secret-key-9", "sts-token-9");
    platform::ChannelVoiceEngine::Create("app1")->JoinChannelByKey("agora-token-9", "room1", "extra", 5);
    platform::RoomVoiceCloud* cloud = platform::RoomVoiceCloud::SharedInstance();
    platform::RoomEnterParams enter;
    enter.sdkAppId = 1400;
    enter.userSig = "trtc-sig-9";
    enter.strRoomId = "room2";
    cloud->EnterRoom(enter, 2);
    platform::RoomSwitchParams next;
    next.strRoomId = "room3";
    next.userSig = "trtc-sig-10";
    cloud->SwitchRoom(next);
    view->EvaluateJavaScript(R"(GetUserInfo({"idx":5,"token":"page-token-9"});)");
  }
  std::vector<std::string> AllRecords(platform::WebView* view) {
    std::vector<std::string> all = AndroidBridge::CallTexts();
    for (const auto& t : platform::VoiceSdkCalls::Texts()) all.push_back(t);
    for (const auto& s : view->scripts) all.push_back(s);
    return all;
  }
  // Has to list each secret literal of SecretCalls: one added there and not here would go
  // unchecked. No entry is part of another ("trtc-sig-9" does not occur in "trtc-sig-10"), so each
  // search finds its own value.
  const std::vector<std::string> secrets = {"secret-key-9", "sts-token-9", "agora-token-9", "trtc-sig-9", "trtc-sig-10",
                                            "page-token-9"};
};

TEST_F(StandInRecordsTest, TheClientsRecordsHoldNoSecretValuesAndTestsAskForThem) {
  auto* view = engine::GameObject::Create("page")->AddComponent<platform::WebView>();
  SecretCalls(view);
  const auto records = AllRecords(view);
  for (const auto& secret : secrets) EXPECT_FALSE(AnyHolds(records, secret)) << secret;
  // What is no secret stays readable, and a secret leaves its length.
  EXPECT_TRUE(AnyHolds(records, "oss.example"));
  EXPECT_TRUE(AnyHolds(records, "room3"));
  // "secret-key-9" and "page-token-9" both have 12 characters, so either one can leave this mark.
  EXPECT_TRUE(AnyHolds(records, "<secret: 12 chars>"));

  // Starts the second round from empty records, so that a match below comes from a call made with
  // the values kept.
  AndroidBridge::ClearCalls();
  platform::VoiceSdkCalls::Clear();
  view->scripts.clear();
  platform::KeepSecretValues(true);
  SecretCalls(view);
  const auto kept = AllRecords(view);
  for (const auto& secret : secrets) EXPECT_TRUE(AnyHolds(kept, secret)) << secret;
}

TEST_F(StandInRecordsTest, EveryRecordKeepsOnlyItsNewestEntries) {
  // Installed before the loop, so that the reporter is there for the exceptions logged in it.
  platform::CrashReporter::Install();
  auto* view = engine::GameObject::Create("page")->AddComponent<platform::WebView>();
  platform::RoomVoiceCloud* cloud = platform::RoomVoiceCloud::SharedInstance();
  // Overfills each record three times and a little more. With a limit of L the last index is 3L +
  // 6 and the oldest entry that may remain is 2L + 7.
  const size_t many = platform::kRecordLimit * 3 + 7;
  for (size_t i = 0; i < many; ++i) {
    const std::string n = std::to_string(i);
    AndroidBridge::CallStatic(OSUtils::kOSSManager, "UploadFileAsync", {std::string("/d/" + n), std::string("x")});
    cloud->MuteRemoteAudio(n, true);
    view->EvaluateJavaScript("ReFreshPage(" + n + ");");
    view->ScrollTo(static_cast<int>(i), 0, false);
    engine::Debug::Write(engine::LogType::Exception, "crash " + n);
  }
  const std::string last = std::to_string(many - 1);
  const auto calls = AndroidBridge::CallTexts();
  // The size is asserted, not just expected, because back() on an empty vector is undefined.
  ASSERT_EQ(calls.size(), platform::kRecordLimit);
  EXPECT_NE(calls.back().find("/d/" + last), std::string::npos) << calls.back();
  const auto voice = platform::VoiceSdkCalls::Texts("room");
  ASSERT_EQ(voice.size(), platform::kRecordLimit);
  // Texts with an SDK name gives that SDK's calls without the "room." prefix that the unfiltered
  // list carries.
  EXPECT_EQ(voice.back(), "MuteRemoteAudio(" + last + ",true)");
  ASSERT_EQ(view->scripts.size(), platform::kRecordLimit);
  EXPECT_EQ(view->calls().size(), platform::kRecordLimit);
  // ScrollTo is the view's last call in each round, so the newest entry holds its x and y, here
  // the last index and 0.
  EXPECT_EQ(view->calls().back().detail, last + " 0");
  const auto exceptions = platform::CrashReporter::Exceptions();
  ASSERT_EQ(exceptions.size(), platform::kRecordLimit);
  EXPECT_NE(exceptions.back().find("crash " + last), std::string::npos);
}

}  // namespace
}  // namespace devicetest
