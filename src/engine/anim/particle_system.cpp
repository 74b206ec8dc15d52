/*
 * Simulates particles as a list of ages, together with a small state machine for playing, paused
 * and stopped. Advance does the work: it ages and removes particles, uses up the start delay,
 * emits for each cycle crossed, and ends through FinishStop once emission is off and no particle
 * is left. Update drives it frame by frame, while Simulate drives it in a loop of short steps. The
 * public controls reach child systems through ForTree, and stop actions may run outside code that
 * changes or destroys these objects.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : MonoBehaviour(other), main(other.main), emission(other.emission), trigger(other.trigger) {}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  // Weak references are gathered first because f can run a stop action that destroys objects later
  // in the list.
  std::vector<Weak<ParticleSystem>> all;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) all.emplace_back(p);
  for (auto& w : all)
    if (ParticleSystem* p = w.Get()) f(*p);
}

void ParticleSystem::Restart() {
  ages_.clear();
  cycleTime_ = 0;
  emitDebt_ = 0;
  delayLeft_ = std::max(0.0f, main.startDelay);
  emitting_ = true;
  state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Paused) {
      p.state_ = State::Playing;
      return;
    }
    if (p.state_ == State::Playing && p.emitting_) return;
    // Restarting during the wind-down keeps the living particles and skips the start delay, unlike
    // Restart, which clears both the particles and the clock.
    if (p.state_ == State::Playing) {  // stopping: emission starts again
      p.emitting_ = true;
      p.cycleTime_ = 0;
      return;
    }
    p.Restart();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    if (p.state_ == State::Stopped) return;
    p.emitting_ = false;
    // A paused system goes back to Playing because Advance ignores any other state, and its
    // remaining particles must age out before the stop can finish.
    if (p.state_ == State::Paused) p.state_ = State::Playing;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      p.ages_.clear();
      p.FinishStop(true);
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.ages_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForTree(withChildren, [t, restart](ParticleSystem& p) {
    if (restart || p.state_ == State::Stopped) p.Restart();
    p.state_ = State::Playing;
    // Small steps, so that emission and deaths interleave as they would over frames.
    double left = std::max(0.0f, t);
    while (left > 0 && p.state_ == State::Playing) {
      double step = std::min(left, 1.0 / 30);
      // Advance multiplies by simulationSpeed, so dividing here makes t count simulated seconds.
      // At speed 2, a step of 1/30 is passed as 1/60 and comes out as 1/30 again. The floor avoids
      // a division by zero.
      p.Advance(static_cast<float>(step) / std::max(1e-6f, p.main.simulationSpeed));
      left -= step;
    }
    // A system that ran to its end during the loop stays Stopped.
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  if (state_ == State::Stopped) {
    // A stopped system must be Playing for the new particles to age. With emitting_ false it adds
    // none by itself, and it finishes, stop action included, when the last one dies.
    state_ = State::Playing;
    emitting_ = false;
  }
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  // Particles beyond maxParticles are dropped, not queued. The outer max covers a limit lowered
  // below the present count.
  int room = std::max(0, main.maxParticles - static_cast<int>(ages_.size()));
  ages_.insert(ages_.end(), static_cast<size_t>(std::min(count, room)), 0.0f);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != State::Stopped) return true;
  if (!withChildren || !gameObject()) return false;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (p != this && p->state_ != State::Stopped) return true;
  return false;
}

void ParticleSystem::EnterTrigger(int count) {
  if (!gameObject() || count <= 0) return;
  triggerEnter_ = count;
  std::vector<Weak<MonoBehaviour>> all;
  for (auto* b : gameObject()->GetComponents<MonoBehaviour>()) all.emplace_back(b);
  for (auto& w : all)
    if (auto* l = dynamic_cast<ParticleSystemListener*>(w.Get())) l->OnParticleTrigger();
  triggerEnter_ = 0;
}

int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type) const {
  return type == ParticleSystemTriggerEventType::Enter ? triggerEnter_ : 0;
}

void ParticleSystem::FinishStop(bool raise) {
  // The state changes before the action runs, so an OnDisable set off by SetActive(false) finds
  // the system already stopped and does not finish it twice.
  state_ = State::Stopped;
  emitting_ = false;
  ages_.clear();
  if (!raise || !gameObject()) return;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(gameObject()); break;
    case ParticleSystemStopAction::Callback: {
      Weak<ParticleSystem> self(this);
      std::vector<Weak<MonoBehaviour>> all;
      for (auto* b : gameObject()->GetComponents<MonoBehaviour>()) all.emplace_back(b);
      for (auto& w : all)
        if (auto* l = dynamic_cast<ParticleSystemListener*>(w.Get())) l->OnParticleSystemStopped();
      // A listener may have destroyed this system, so the event is raised only if the weak
      // reference still resolves.
      if (self) stopped.Invoke();
      break;
    }
  }
}

void ParticleSystem::Advance(float dt) {
  if (state_ != State::Playing) return;
  double d = static_cast<double>(dt) * main.simulationSpeed;
  if (d <= 0) return;
  // Particles age and die.
  float life = std::max(0.0f, main.startLifetime);
  for (float& a : ages_) a += static_cast<float>(d);
  std::erase_if(ages_, [life](float a) { return a >= life; });

  if (emitting_) {
    if (delayLeft_ > 0) {
      delayLeft_ -= d;
      if (delayLeft_ > 0) return;
      // Time left over after the delay goes into emission: 0.25 s of delay and a step of 1 s leave
      // 0.75 s.
      d = -delayLeft_;
      delayLeft_ = 0;
    }
    double duration = std::max(0.0001f, main.duration);
    double from = cycleTime_;
    double to = from + d;
    // Each cycle crossed: bursts keyed in it, then steady emission.
    while (emitting_) {
      double cycleEnd = std::min(to, duration);
      if (emission.enabled) {
        for (const Burst& b : emission.bursts)
          if ((b.time > from || (from == 0 && b.time == 0)) && b.time <= cycleEnd) Spawn(b.count);
        emitDebt_ += (cycleEnd - from) * std::max(0.0f, emission.rateOverTime);
        // Fractions of a particle carry over. At rate 10, a step of 0.25 s owes 2.5 and spawns 2;
        // the next owes 3 and spawns 3.
        int whole = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= whole;
        Spawn(whole);
      }
      if (to < duration) {
        cycleTime_ = to;
        break;
      }
      if (!main.loop) {
        cycleTime_ = duration;
        emitting_ = false;
        break;
      }
      // With duration 5, a step from 4.8 to 5.3 covers 4.8 to 5, then 0 to 0.3 of the next cycle.
      to -= duration;
      from = 0;
      cycleTime_ = 0;
      // A step that lands exactly on the cycle's end leaves the new cycle to the next Advance, so
      // its bursts at time 0 are not fired twice.
      if (to <= 0) break;
    }
  }
  if (!emitting_ && ages_.empty()) FinishStop(true);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Disabling ends the system without its stop action, and the particles are dropped.
  if (state_ != State::Stopped) FinishStop(false);
}

void ParticleSystem::Update() {
  Advance(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
