/*
 * Checks that sound and video keep time with the frames the fixture runs, without any real output.
 * Audio tests start sources on clips of known length, run a number of frames and read position,
 * volume and playing state; the video test also records the order of the player's events. Pause,
 * volume and time scale are global, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/anim/video.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/shortcuts.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AudioTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // These are statics that outlive a test. One test leaves the time scale at 0 and another the
    // listener at half volume, which would distort the tests that follow.
    Time::timeScale = 1;
    AudioListener::pause = false;
    AudioListener::volume = 1;
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }
  // A clip of exactly `seconds`.
  static std::shared_ptr<AudioClip> Clip(double seconds) {
    // Length is samples divided by rate, here one channel at 8000 a second: 0.5 s becomes 4000
    // samples.
    return AudioClip::Create("clip", static_cast<int>(seconds * 8000), 1, 8000);
  }

  AudioSource* source = GameObject::Create("Music")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, APlayingSourceStopsAfterItsClipsLengthOnTheClock) {
  source->SetClip(Clip(1.0));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  Run(0.5);
  EXPECT_FALSE(source->isPlaying());
  // A source that ran out goes back to position 0 instead of staying at the clip's end.
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioTest, LoopingPitchAndRealTime) {
  source->SetClip(Clip(1.0));
  source->loop = true;
  source->Play();
  auto* fast = GameObject::Create("Fx")->AddComponent<AudioSource>();
  fast->SetClip(Clip(1.0));
  fast->SetPitch(2);
  fast->Play();
  Time::timeScale = 0;  // the game is paused; sound runs on
  Run(0.5);
  EXPECT_FALSE(fast->isPlaying()) << "twice as fast: over after half a second";
  Run(2);
  EXPECT_TRUE(source->isPlaying());
  // 0.5 s and 2 s make 2.5 rounds of the one-second clip, so the position is halfway through the
  // third.
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceAndMuteOrVolumeChangeWhatIsHeard) {
  source->SetClip(Clip(1.0));
  source->SetVolume(2);
  EXPECT_FLOAT_EQ(source->volume(), 1) << "volume is clamped to 0..1";
  source->Play();
  AudioListener::pause = true;
  Run(2);
  AudioListener::pause = false;
  // Paused through the listener for twice the clip's length, the source has neither moved nor
  // ended.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  AudioListener::volume = 0.5f;
  // What is heard is the source's volume times the listener's, 1 * 0.5; mute makes it 0 whatever
  // the two are.
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
  source->mute = true;
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);
  EXPECT_TRUE(source->isPlaying()) << "a muted source still runs";
}

TEST_F(AudioTest, TakingTheClipAwayDisablingOrStoppingEndsTheSound) {
  source->SetClip(Clip(5.0));
  source->Play();
  source->SetClip(nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(Clip(5.0));
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // The clip stayed on the source while the object was inactive, so waking it has something to
  // play.
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "play on awake when enabled again";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // without a clip nothing plays
  // The clip is taken from a source that was just started; the Play after this line is the one
  // that finds no clip.
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DelayedStartsAndOneShots) {
  source->SetClip(Clip(0.5));
  // The clip waits 0.25 s and then lasts 0.5 s, ending at 0.75 s. The one-shot starts at once and
  // ends at 1 s, and isPlaying covers both.
  source->PlayDelayed(0.25f);
  source->PlayOneShot(Clip(1.0));
  Run(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  Run(0.25);
  EXPECT_TRUE(source->isPlaying()) << "the clip ended, the one-shot still runs";
  Run(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AnUnloadedClipEndsPlayback) {
  auto clip = Clip(5.0);
  source->SetClip(clip);
  source->Play();
  clip->Destroy();
  // The source is given one frame to notice; the local pointer still holds the clip object, only
  // its content was dropped.
  Frame();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, MusicFadesInThroughAVolumeTween) {
  source->SetClip(Clip(10.0));
  source->loop = true;
  source->SetVolume(0);
  // With a linear ease the volume follows time directly: 0.75 of 1.5 s is half the way from 0 to
  // 0.5, so 0.25.
  TweenVolume(source, 0.5f, 1.5f).SetEase(Ease::Linear);
  source->Play();
  Run(0.75);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  Run(0.75);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ASecondListenerIsWarnedAbout) {
  // The count is shared by all listeners, so starting at 0 also shows that earlier tests left none
  // active. Two may be active together, and disabling one takes it off the count.
  EXPECT_EQ(AudioListener::activeCount(), 0);
  GameObject::Create("Camera")->AddComponent<AudioListener>();
  auto* second = GameObject::Create("Other")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::activeCount(), 2);
  second->SetEnabled(false);
  EXPECT_EQ(AudioListener::activeCount(), 1);
}

// Derives from AudioTest for its Run helper and the reset of the global settings.
class VideoTest : public AudioTest {};

TEST_F(VideoTest, PreparesThenPlaysFrameByFrameAndLoopsAtItsEnd) {
  auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  std::vector<std::string> events;
  video->prepareCompleted += [&](VideoPlayer*) { events.push_back("prepared"); };
  video->started += [&](VideoPlayer*) { events.push_back("started"); };
  video->loopPointReached += [&](VideoPlayer*) { events.push_back("loop"); };
  video->SetClip(std::make_shared<VideoClip>("v1", 32, 32.0));  // one second
  video->isLooping = true;
  video->SetDirectAudioVolume(0, 0);
  video->Play();
  // Play on an unprepared player only begins the preparation; "prepared" and "started" follow
  // within the next frame, which still shows picture 0.
  EXPECT_FALSE(video->isPrepared());
  Frame();
  EXPECT_TRUE(video->isPrepared());
  EXPECT_TRUE(video->isPlaying());
  EXPECT_EQ(video->frame(), 0);
  Run(0.5);
  // The video has 32 pictures a second and the engine 64 frames, so each picture lasts two frames:
  // 32 frames lead to picture 16.
  EXPECT_EQ(video->frame(), 16);
  Run(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop"}));
  EXPECT_TRUE(video->isPlaying());
  EXPECT_EQ(video->frame(), 0);
  EXPECT_FLOAT_EQ(video->GetDirectAudioVolume(0), 0);
  video->isLooping = false;
  Run(1);
  EXPECT_FALSE(video->isPlaying());
  // Without looping the player stops on its last picture, 31 of 0 to 31, instead of going back to
  // 0.
  EXPECT_EQ(video->frame(), 31);
  video->SetFrame(8);
  // The position follows from the picture alone: 8 / 32 is 0.25 s, with no frame run in between.
  EXPECT_DOUBLE_EQ(video->time(), 0.25);
}

}  // namespace
}  // namespace engine
