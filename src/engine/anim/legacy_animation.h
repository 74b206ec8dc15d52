#pragma once
// Legacy animation stand-in: clips by name, one playing at a time, each ending after its
// length (or looping), with the clips' events raised on the way.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"

namespace engine {

class Animation : public MonoBehaviour {
 public:
  Animation() = default;
  Animation(const Animation& other);  // the clips and settings, nothing playing

  // The default clip, played by Play() and on enable with playAutomatically.
  std::shared_ptr<const AnimationClip> clip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // Default: each clip's own

  void AddClip(std::shared_ptr<const AnimationClip> c, std::string name = {});
  void RemoveClip(std::string_view name);
  std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(clips_.size()); }

  // Plays the default clip / the named one from its start; false when there is none.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip (0 when none).
  float time() const { return time_; }
  // Speed of playback of the playing clip.
  float speed = 1;
  std::string playingName() const;

  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  const Entry* Find(std::string_view name) const;
  bool Loops(const AnimationClip& c) const;

  std::vector<Entry> clips_;
  std::shared_ptr<const AnimationClip> playing_;
  std::string playingName_;
  float time_ = 0;
  bool fresh_ = false;
};

}  // namespace engine
