/*
 * Simulates playback as a small state machine that Advance steps once per frame. Play on an
 * unprepared player only records the wish and starts preparation; the next Advance completes it,
 * and moving pictures begin one Advance later. The clock in seconds is the source of truth during
 * playback, and the frame number is derived from it. Events are raised from inside Advance, so
 * handlers may change or destroy the player midway.
 */
#include "engine/anim/video.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : MonoBehaviour(other),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      playbackSpeed(other.playbackSpeed),
      clip_(other.clip_),
      tracks_(other.tracks_) {}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> c) {
  if (c == clip_) return;
  Stop();
  clip_ = std::move(c);
}

void VideoPlayer::Prepare() {
  if (!clip_ || prepared_ || preparing_) return;
  preparing_ = true;  // done at the next frame
}

void VideoPlayer::Play() {
  if (!clip_) return;
  if (!prepared_) {
    playWhenPrepared_ = true;
    Prepare();
    return;
  }
  if (playing_) return;
  playing_ = true;
  // wasStarted_ survives Pause, so resuming does not raise started again; Stop clears it and the
  // next Play does.
  if (!wasStarted_) {
    wasStarted_ = true;
    startPending_ = true;
  }
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  preparing_ = false;
  prepared_ = false;
  playWhenPrepared_ = false;
  wasStarted_ = false;
  startPending_ = false;
  frame_ = -1;
  clock_ = 0;
}

void VideoPlayer::SetFrame(int64_t f) {
  if (!clip_) return;
  // With 100 frames at 25 per second, a request for 250 becomes frame 99 and sets the clock to
  // 3.96 s, so playback continues from there.
  frame_ = std::clamp<int64_t>(f, 0, std::max<int64_t>(0, clip_->frameCount - 1));
  clock_ = clip_->frameRate > 0 ? static_cast<double>(frame_) / clip_->frameRate : 0.0;
}

double VideoPlayer::time() const { return clock_; }

VideoPlayer::Track& VideoPlayer::TrackAt(int track) {
  if (track < 0) track = 0;
  // Setting a track beyond the end creates it and those before it at full volume, unmuted. The
  // getters report these same defaults without growing the list.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) { TrackAt(track).volume = std::clamp(volume, 0.0f, 1.0f); }
float VideoPlayer::GetDirectAudioVolume(int track) const {
  return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)].volume : 1.0f;
}
void VideoPlayer::SetDirectAudioMute(int track, bool mute) { TrackAt(track).mute = mute; }
bool VideoPlayer::GetDirectAudioMute(int track) const {
  return track >= 0 && static_cast<size_t>(track) < tracks_.size() && tracks_[static_cast<size_t>(track)].mute;
}

void VideoPlayer::Advance(float dt) {
  if (preparing_) {
    preparing_ = false;
    prepared_ = true;
    // Keeps a frame chosen by SetFrame while preparation was pending; otherwise -1 becomes 0.
    frame_ = std::max<int64_t>(frame_, 0);
    Weak<VideoPlayer> self(this);
    prepareCompleted.Invoke(this);
    // The handler may have destroyed the player or called Stop, so both are checked before any
    // member is used again.
    if (!self || !prepared_) return;
    if (playWhenPrepared_) {
      playWhenPrepared_ = false;
      Play();
    }
    return;  // the first picture shows this frame; playback moves from the next
  }
  if (!playing_ || !clip_) return;
  if (startPending_) {
    startPending_ = false;
    Weak<VideoPlayer> self(this);
    started.Invoke(this);
    if (!self || !playing_) return;
  }
  double len = clip_->length();
  clock_ += static_cast<double>(dt) * playbackSpeed;
  if (len > 0 && clock_ >= len) {
    if (isLooping) {
      // Carries the overshoot into the next round: in a 4 s clip, 3.75 s plus a 0.5 s step leaves
      // 0.25 s, which is frame 7 at 30 per second. A step spanning several rounds still raises one
      // loop event.
      clock_ = std::fmod(clock_, len);
    } else {
      clock_ = len;
      playing_ = false;
    }
    frame_ = isLooping ? static_cast<int64_t>(std::floor(clock_ * clip_->frameRate))
                       : std::max<int64_t>(0, clip_->frameCount - 1);
    // Raised after clock, frame and playing flag are settled, and no member is read afterwards,
    // since the handler may stop or destroy the player.
    loopPointReached.Invoke(this);
    return;
  }
  frame_ = std::min<int64_t>(static_cast<int64_t>(std::floor(clock_ * clip_->frameRate)),
                             std::max<int64_t>(0, clip_->frameCount - 1));
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() { Advance(Time::deltaTime()); }

}  // namespace engine
