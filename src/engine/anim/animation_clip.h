#pragma once
// Animation clips of the stand-in: a name, a length and the events keyed into it. Nothing
// is sampled; players keep the time and raise the events, which call the method of that
// name on the MonoBehaviours of the playing object (see MonoBehaviour::RegisterMethod).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct AnimationEvent {
  AnimationEvent() = default;
  AnimationEvent(float t, std::string function, std::string parameter = {})
      : time(t), functionName(std::move(function)), stringParameter(std::move(parameter)) {}

  float time = 0;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0;
};

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string n, float len, WrapMode wrap = WrapMode::Once) : name(std::move(n)), length(len), wrapMode(wrap) {}

  std::string name;
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  float frameRate = 60;

  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
  // Keeps the events sorted by time.
  void AddEvent(AnimationEvent e);
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::vector<AnimationEvent> events_;
};

namespace anim_detail {
// Calls the event's method on every MonoBehaviour of `target` that registered it (with the
// string parameter); returns whether any had it.
bool SendAnimationEvent(GameObject* target, const AnimationEvent& e);
// Raises the events of `clip` keyed in clip time (from, to]; `from` below 0 takes those at 0.
void RaiseClipEvents(GameObject* target, const AnimationClip& clip, float from, float to);
}  // namespace anim_detail

}  // namespace engine
