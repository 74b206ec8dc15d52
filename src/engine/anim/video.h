#pragma once
// Video stand-in: a clip is a number of frames at a frame rate; the player prepares it (a
// frame later), plays it on game time frame by frame, loops or stops at its end, and
// tells when it is prepared, started and at its loop point. No picture is decoded.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"

namespace engine {

class VideoClip {
 public:
  VideoClip(std::string n, int64_t frames, double rate, int w = 0, int h = 0, int audioTracks = 1)
      : name(std::move(n)), frameCount(frames), frameRate(rate), width(w), height(h), audioTrackCount(audioTracks) {}

  std::string name;
  int64_t frameCount = 0;
  double frameRate = 30;
  int width = 0, height = 0;
  int audioTrackCount = 1;
  double length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0.0; }
};

class VideoPlayer : public MonoBehaviour {
 public:
  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& other);  // settings only, not prepared

  const std::shared_ptr<const VideoClip>& clip() const { return clip_; }
  // A new clip stops the player and drops its preparation.
  void SetClip(std::shared_ptr<const VideoClip> c);

  bool isLooping = false;
  bool playOnAwake = true;
  float playbackSpeed = 1;

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return !playing_ && prepared_ && wasStarted_; }

  // The frame shown (-1 before the first); setting it seeks.
  int64_t frame() const { return frame_; }
  void SetFrame(int64_t f);
  double time() const;
  int64_t frameCount() const { return clip_ ? clip_->frameCount : 0; }
  double frameRate() const { return clip_ ? clip_->frameRate : 0.0; }
  double length() const { return clip_ ? clip_->length() : 0.0; }

  void SetDirectAudioVolume(int track, float volume);
  float GetDirectAudioVolume(int track) const;
  void SetDirectAudioMute(int track, bool mute);
  bool GetDirectAudioMute(int track) const;

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> started;
  Event<VideoPlayer*> loopPointReached;

  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Track {
    float volume = 1;
    bool mute = false;
  };
  Track& TrackAt(int track);

  std::shared_ptr<const VideoClip> clip_;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool wasStarted_ = false;
  bool startPending_ = false;
  int64_t frame_ = -1;
  double clock_ = 0;  // seconds into the clip
  std::vector<Track> tracks_;
};

}  // namespace engine
