/*
 * Checks the two speaking indicators, the particle ring of a seat and the float of a player's
 * head, on objects built in code. Both are driven by the VoiceVolumeIndicated event, which carries
 * a user id and a level, and react only to their own id. The own user is "0" in these events, so
 * SetBasicInfo turns kOwnId into 0. Time moves in fixed frames, which makes the delayed stop
 * exact.
 */
#include "device/voice/voice_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/event_manager.h"
#include "engine/transform.h"
#include "voice_fixture.h"

namespace devicetest {
namespace {

class SpeakingIndicatorTest : public VoiceTest {
 protected:
  // A seat head with the two particle children, each one cycle of 0.5 s.
  VoiceCtrl* SeatHead() {
    auto* head = engine::GameObject::Create("Head");
    for (const char* n : {"green", "yellow"}) {
      auto* child = engine::GameObject::Create(n, head->transform());
      auto* ps = child->AddComponent<engine::ParticleSystem>();
      ps->main.playOnAwake = false;
      ps->main.loop = false;
      ps->main.duration = 0.5f;
      ps->main.startLifetime = 0.1f;
      // Stopped and cleared, so that a system found playing later was started by a report.
      ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // Added after the children, so that they exist for whatever the component looks up.
    return head->AddComponent<VoiceCtrl>();
  }
  VoiceFloatCtrl* PlayerHead() {
    auto* head = engine::GameObject::Create("PlayerHead");
    auto* f = engine::GameObject::Create("Float", head->transform());
    auto* anim = f->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    // A looping clip does not run out by itself, so a float found stopped was stopped by the
    // indicator.
    anim->clip = std::make_shared<engine::AnimationClip>("float", 1.0f, engine::WrapMode::Loop);
    for (int i = 0; i < 5; ++i) engine::GameObject::Create(std::to_string(i), f->transform());
    return head->AddComponent<VoiceFloatCtrl>();
  }
  void Speak(const std::string& id, float level) { EventManager::Instance().VoiceVolumeIndicated.Invoke(id, level); }
  // Runs whole frames of 0.05 s and cuts the rest: 0.6 s is 12 frames.
  void Seconds(float s) { Frames(static_cast<int>(s / 0.05f), 0.05f); }
};

TEST_F(SpeakingIndicatorTest, TheOwnSeatLightsGreenAndOthersYellow) {
  auto* own = SeatHead();
  own->SetBasicInfo(kOwnId);
  EXPECT_TRUE(own->isSelf);
  EXPECT_EQ(own->userId, 0);
  EXPECT_EQ(own->activeEffect.Get(), own->selfEffect.Get());
  auto* other = SeatHead();
  other->SetBasicInfo(42);
  EXPECT_FALSE(other->isSelf);
  EXPECT_EQ(other->userId, 42);
  EXPECT_EQ(other->activeEffect.Get(), other->otherEffect.Get());

  Speak("0", 3);
  auto* green = own->selfEffect.Get();
  EXPECT_TRUE(green->isPlaying());
  EXPECT_TRUE(green->main.loop);
  EXPECT_FALSE(other->otherEffect->isPlaying());  // an id mismatch is ignored

  // A second report while it plays does not restart it (the delayed stop keeps its time).
  Seconds(1.5f);
  Speak("0", 4);
  Seconds(0.6f);
  // Now 2.1 s after the first report but only 0.6 s after the second. Had the second one restarted
  // the delay, the loop would still be on.
  EXPECT_FALSE(green->main.loop);  // 2 s after the first report
  Seconds(1.0f);
  EXPECT_FALSE(green->isPlaying());  // ended after its cycle

  // Level 0 stops the looping at once.
  Speak("42", 2);
  EXPECT_TRUE(other->otherEffect->main.loop);
  Speak("42", 0);
  // Checks the loop and not isPlaying, because the cycle already begun may still run to its end.
  EXPECT_FALSE(other->otherEffect->main.loop);
}

TEST_F(SpeakingIndicatorTest, ListensOnlyWhileEnabledAndShowVoiceTogglesTheObject) {
  auto* seat = SeatHead();
  seat->SetBasicInfo(42);
  seat->SetEnabled(false);
  Speak("42", 3);
  EXPECT_FALSE(seat->otherEffect->isPlaying());
  seat->SetEnabled(true);
  Speak("42", 3);
  EXPECT_TRUE(seat->otherEffect->isPlaying());
  seat->ShowVoice(false);
  EXPECT_FALSE(seat->gameObject()->activeSelf());
  seat->ShowVoice(true);
  EXPECT_TRUE(seat->gameObject()->activeSelf());
}

TEST_F(SpeakingIndicatorTest, TheFloatPlaysForItsSpeakerAndHidesOtherwise) {
  auto* head = PlayerHead();
  EXPECT_TRUE(head->isInited);
  // Asserted, like the items, because they are dereferenced below.
  ASSERT_TRUE(head->floatAnimation);
  for (auto& item : head->floatItems) ASSERT_TRUE(item);
  head->SetBasicInfo(kOwnId);
  EXPECT_EQ(head->userId, 0);
  Speak("0", 2);
  EXPECT_TRUE(head->floatAnimation->isPlaying());
  Speak("0", 0);
  EXPECT_FALSE(head->floatAnimation->isPlaying());
  for (auto& item : head->floatItems) EXPECT_FALSE(item->activeSelf());

  // Level 0 has already hidden the items; they are shown again so that ResetFloat has something to
  // hide.
  for (auto& item : head->floatItems) item->SetActive(true);
  head->ResetFloat();
  for (auto& item : head->floatItems) EXPECT_FALSE(item->activeSelf());
}

}  // namespace
}  // namespace devicetest
