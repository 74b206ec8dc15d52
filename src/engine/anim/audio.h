#pragma once
// Audio stand-in: sources play clips on the clock without making a sound. A source is
// playing from Play until its clip's length has passed on real time (times its pitch),
// unless it loops; one-shots run beside the clip. The listener's volume and pause apply
// to every source. Audio time runs on real (unscaled) time, as audio hardware does.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/resources/audio_clip.h"

namespace engine {

class AudioSource : public MonoBehaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only, not playing

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip (or none) ends what plays.
  void SetClip(std::shared_ptr<AudioClip> c);

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // clamped to -3..3; 0 holds the playhead
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  int priority = 128;
  float spatialBlend = 0;

  // Starts the clip from its start (after `delay` seconds).
  void Play();
  void PlayDelayed(float delay);
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

  // The clip or a one-shot is running (also while waiting for a delayed start).
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float t);
  // What a listener would hear: volume, muted, the listener's volume and pause.
  float EffectiveVolume() const;

  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  double delay_ = 0;
  std::vector<double> oneShotsLeft_;  // seconds each one-shot still runs
};

class AudioListener : public MonoBehaviour {
 public:
  AudioListener();
  AudioListener(const AudioListener& other);
  ~AudioListener() override;

  // Every source is heard at this volume; while paused no source advances.
  static inline float volume = 1;
  static inline bool pause = false;
  // Listeners that are enabled on active objects; the engine expects exactly one.
  static int activeCount();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool counted_ = false;
};

}  // namespace engine
