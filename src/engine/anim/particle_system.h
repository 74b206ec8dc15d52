#pragma once
// Particle system stand-in: emission over time and in bursts, particle lifetimes, one
// cycle of `duration` seconds (repeated when looping), play, pause, stop (emitting only,
// or clearing too), clear and simulate, for the system alone or with the systems below
// it. When a system has fully stopped (no emission, no particle left) its stop action
// runs: a callback to the listeners on its object, deactivating or destroying the object.
// Particles are counted, not drawn.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemTriggerEventType { Inside = 0, Outside = 1, Enter = 2, Exit = 3 };

// A component on the same object as a particle system that hears its stop (with the
// Callback stop action) and particles entering its trigger.
class ParticleSystemListener {
 public:
  virtual ~ParticleSystemListener() = default;
  virtual void OnParticleSystemStopped() {}
  virtual void OnParticleTrigger() {}
};

class ParticleSystem : public MonoBehaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };
  struct Burst {
    float time = 0;
    int count = 0;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
  };
  struct TriggerModule {
    bool enabled = false;
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);  // settings only, stopped

  MainModule main;
  EmissionModule emission;
  TriggerModule trigger;

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Runs the system forward by `t` seconds at once (from the start when `restart`) and
  // leaves it paused there.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count);

  // Playing: emitting or with particles alive (and not paused).
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(cycleTime_); }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  bool IsAlive(bool withChildren = true) const;

  // The stand-in has no physics: whatever decides that particles reached the trigger calls
  // this; the listeners' OnParticleTrigger runs, and meanwhile GetTriggerParticles(Enter)
  // answers `count`.
  void EnterTrigger(int count);
  int GetTriggerParticles(ParticleSystemTriggerEventType type) const;

  // Raised when the system stops with the Callback stop action (after the listeners).
  Event<> stopped;

  void Advance(float dt);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForTree(bool withChildren, F&& f);
  void Restart();
  void Spawn(int count);
  void FinishStop(bool raise);

  State state_ = State::Stopped;
  bool emitting_ = false;
  double cycleTime_ = 0;
  double delayLeft_ = 0;
  double emitDebt_ = 0;
  std::vector<float> ages_;
  int triggerEnter_ = 0;
};

}  // namespace engine
