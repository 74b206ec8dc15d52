#pragma once
// Animator stand-in: a controller of states (each a clip with a length), parameters
// (floats, ints, bools, triggers) and transitions on conditions and exit times; the
// animator keeps the current state and its time, raises the clips' events and calls the
// state behaviours on enter, update and exit. Nothing is posed; transitions switch at once.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"

namespace engine {

class Animator;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  float normalizedTime = 0;  // grows past 1: the whole part counts the loops played
  float length = 0;
  float speed = 1;
  bool loop = false;
  std::string name;
  std::string tag;
  bool IsName(std::string_view n) const { return n == name; }
  bool IsTag(std::string_view t) const { return t == tag; }
};

// Code run when an animator enters, stays in or leaves the state it is placed on. Every
// animator gets instances of its own.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) {
    (void)animator, (void)info, (void)layer;
  }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) {
    (void)animator, (void)info, (void)layer;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) {
    (void)animator, (void)info, (void)layer;
  }
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  bool canTransitionToSelf = true;  // any-state transitions only

  AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                           float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
};

struct AnimatorParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorStateDef {
  std::string name;
  std::shared_ptr<const AnimationClip> motion;  // none: a state of zero length
  float speed = 1;
  std::string tag;
  std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
};

class AnimatorController {
 public:
  std::string name;

  AnimatorParameter& AddParameter(std::string parameter, AnimatorControllerParameterType type);
  // The first state added is the default state.
  AnimatorStateDef& AddState(std::string state, std::shared_ptr<const AnimationClip> motion = nullptr,
                             float speed = 1);
  void SetDefaultState(std::string_view state);
  // `from` empty: a transition from any state.
  AnimatorTransition& AddTransition(std::string from, std::string to);
  template <class B, class... Args>
  void AddBehaviour(std::string_view state, Args... args) {
    if (AnimatorStateDef* s = FindState(state))
      s->behaviours.push_back([args...] { return std::unique_ptr<StateMachineBehaviour>(new B(args...)); });
  }

  AnimatorStateDef* FindState(std::string_view state);
  const AnimatorStateDef* FindState(std::string_view state) const;
  int StateIndex(std::string_view state) const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return default_; }

 private:
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  int default_ = 0;
};

class Animator : public MonoBehaviour {
 public:
  Animator() = default;
  Animator(const Animator& other);  // settings only: controller, speed, update mode

  static int32_t StringToHash(std::string_view name);

  // Setting a controller resets the parameters and goes to its default state.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off: disabling the animator (or its object) puts it back to its default state.
  bool keepAnimatorStateOnDisable = false;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Goes to the state at the next update. normalizedTime -inf: stay where it is if that
  // state already plays, else start it at 0.
  void Play(std::string_view state, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void CrossFade(std::string_view state, float duration, int layer = -1,
                 float normalizedTime = -std::numeric_limits<float>::infinity());

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { return (void)layer, false; }
  // The first behaviour of class B on any state.
  template <class B>
  B* GetBehaviour() const {
    for (const auto& list : behaviours_)
      for (const auto& b : list)
        if (auto* p = dynamic_cast<B*>(b.get())) return p;
    return nullptr;
  }

  // Advances by dt seconds (the frame does this every Update).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Value* Param(std::string_view name, AnimatorControllerParameterType type);
  const Value* Param(std::string_view name) const;
  void ResetState();
  void Enter(int state, float normalizedTime);
  void Exit();
  bool Holds(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  AnimatorStateInfo Info(int state, float time) const;
  float Length(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  int state_ = -1;
  float time_ = 0;  // seconds of state time (after speeds)
  bool entered_ = false;
  int pending_ = -1;
  float pendingTime_ = 0;
};

}  // namespace engine
