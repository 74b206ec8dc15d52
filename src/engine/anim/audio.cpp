/*
 * Moves a playhead along by the frame's unscaled time and works out from it whether a source still
 * counts as playing. Each Update hands its time to the source's Advance, which runs down the
 * one-shots first and then the clip's delay and position, so one-shots go on when no clip plays.
 * Listeners share static volume and pause values that the sources read, and a file-wide count of
 * the enabled ones.
 */
#include "engine/anim/audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
int gListeners = 0;
}

AudioSource::AudioSource(const AudioSource& other)
    : MonoBehaviour(other),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      priority(other.priority),
      spatialBlend(other.spatialBlend),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  // Setting the same clip again leaves the playhead and a pending delay alone. One-shots outlive a
  // change of clip; Stop is what drops them.
  if (c == clip_) return;
  clip_ = std::move(c);
  playing_ = false;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.0f, 3.0f); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delay) {
  if (!Alive(clip_)) {
    playing_ = false;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  delay_ = std::max(0.0f, delay);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
  oneShotsLeft_.clear();
}

void AudioSource::Pause() {
  // A pause takes hold only while something runs, so pausing an idle source does not hold back a
  // later one-shot.
  if (playing_ || !oneShotsLeft_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
  (void)volumeScale;
  if (!Alive(c)) return;
  oneShotsLeft_.push_back(c->length());
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShotsLeft_.empty()); }

void AudioSource::SetTime(float t) {
  float len = Alive(clip_) ? clip_->length() : 0.0f;
  time_ = std::clamp(t, 0.0f, len);
}

float AudioSource::EffectiveVolume() const {
  if (mute || AudioListener::pause) return 0;
  return volume_ * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::Advance(float dt) {
  if (paused_ || AudioListener::pause || dt <= 0) return;
  double d = static_cast<double>(dt) * std::abs(pitch_);
  for (double& left : oneShotsLeft_) left -= static_cast<double>(dt) * std::abs(pitch_);
  std::erase_if(oneShotsLeft_, [](double left) { return left <= 0; });
  if (!playing_) return;
  if (!Alive(clip_)) {  // the clip was unloaded under it
    playing_ = false;
    return;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // The delay runs in plain seconds, and only the overshoot is scaled by pitch. With 0.5 s left,
    // dt 0.8 and pitch 2, delay_ becomes -0.3 and the clip starts 0.6 s in.
    d = -delay_ * std::abs(pitch_);
    delay_ = 0;
  }
  double len = clip_->length();
  time_ += d;
  if (time_ < len) return;
  if (loop && len > 0) {
    // A long frame may cross several loops: at len 2, a time_ of 5.5 wraps to 1.5. The len > 0
    // test keeps fmod from yielding NaN.
    time_ = std::fmod(time_, len);
  } else {
    playing_ = false;
    time_ = 0;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

AudioListener::AudioListener() = default;
AudioListener::AudioListener(const AudioListener& other) : MonoBehaviour(other) {}
AudioListener::~AudioListener() {
  // counted_ ensures that a listener gives its count back once, whether OnDisable or the
  // destructor comes first.
  if (counted_) --gListeners;
}

int AudioListener::activeCount() { return gListeners; }

void AudioListener::OnEnable() {
  if (counted_) return;
  counted_ = true;
  if (++gListeners > 1)
    Debug::LogWarning("There are " + std::to_string(gListeners) +
                      " audio listeners in the scene. Please ensure there is always exactly one audio listener in "
                      "the scene.");
}

void AudioListener::OnDisable() {
  if (!counted_) return;
  counted_ = false;
  --gListeners;
}

}  // namespace engine
