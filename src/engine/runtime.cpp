/*
 * Runs the frame loop and manages the lifetime of the one engine instance. The Runtime constructor
 * publishes its core through a global pointer, Step walks the core's lists in a fixed order, and
 * the destructor quits, frees the core and resets the process-wide state. Behaviours sit in one
 * list per frame callback and remember their slot; removal leaves a null hole that is closed once
 * no pass is running. Destroyed objects are parked by Bury and freed by ReleaseDead, so pointers
 * to them hold until the end of the frame.
 */
#include "engine/runtime.h"

#include <cmath>
#include <cstdlib>

#include "engine/application.h"
#include "engine/detail/core.h"
#include "engine/detail/run_state.h"
#include "engine/resources/asset_bundle.h"
#include "engine/detail/time_state.h"
#include "engine/gui.h"
#include "engine/main_thread.h"
#include "engine/player_prefs.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace detail {

namespace {
// Neither pointer owns anything: the core belongs to Runtime::core_. Null means that no Runtime
// exists.
EngineCore* gCore = nullptr;
Runtime* gRuntime = nullptr;
}  // namespace
void SetRuntime(Runtime* r) { gRuntime = r; }
Runtime* CurrentRuntime() { return gRuntime; }

EngineCore* Core() { return gCore; }
void SetCore(EngineCore* core) { gCore = core; }
// Logs but still returns null, so callers have to check the result.
EngineCore* RequireCore(const char* operation) {
  if (!gCore) Debug::LogError(std::string(operation) + ": no engine Runtime exists");
  return gCore;
}

void ResetRunState() {
  // Bundles opened under this runtime; a holder's copy stays readable, but no longer counts
  // as loaded (the next runtime may load the same bundle again).
  AssetBundle::UnloadAllAssetBundles(false);
  ResetCanvasUpdates();
  ResetEventSystems();
  ResetRenderCache();
  auto& tweens = TweenManager::Main();
  tweens.Clear();
  // A freshly built manager supplies the settings, so the default values are not repeated here.
  const TweenManager defaults;
  tweens.timeScale = defaults.timeScale;
  tweens.defaultEase = defaults.defaultEase;
  tweens.defaultAutoKill = defaults.defaultAutoKill;
  tweens.defaultLoopType = defaults.defaultLoopType;
  PlayerPrefs::Unload(false);  // a new Runtime reads the file again, as a restarted client does
  PlayerPrefs::SetCrashBeforeRenameForTesting(false);
  Screen::ResetToDefaults();
  Application::ResetRunSettings();
}

EngineCore::EngineCore() = default;

EngineCore::~EngineCore() {
  // Whatever is left is released without callbacks.
  for (auto& st : routines)
    if (st->top) {
      // The handle is taken out of the routine before the frame is destroyed, because destructors
      // of the coroutine's locals run inside destroy() and must not find a handle to a dying
      // frame.
      auto h = st->top;
      st->top = {};
      h.destroy();
    }
  routines.clear();
  ReleaseDead();
  objects.clear();
}

// The raw pointer serves as the map key and is read before the move, which leaves go null.
void EngineCore::Adopt(std::unique_ptr<GameObject> go) {
  Register(go.get());
  const GameObject* key = go.get();
  objects.emplace(key, std::move(go));
}

// Moves ownership from the map to the dead list without freeing, so callers further up the stack
// can still touch the object. One that is not in the map is ignored, which makes a second call
// harmless.
void EngineCore::Bury(GameObject* go) {
  auto node = objects.extract(go);
  if (!node.empty()) deadObjects.push_back(std::move(node.mapped()));
}

void EngineCore::ReleaseDead() {
  // Destructors may destroy further objects; keep going until nothing is left.
  while (!deadComponents.empty() || !deadObjects.empty()) {
    // Each list is moved to a local before it is emptied, so a destructor that adds to the member
    // list does not change the vector being cleared. The outer loop picks up such additions.
    auto comps = std::move(deadComponents);
    deadComponents.clear();
    comps.clear();
    auto objs = std::move(deadObjects);
    deadObjects.clear();
    objs.clear();
  }
}

// Bit k of frameCallbacks_ selects lists[k]: a mask of 5 (bits 0 and 2) enters the FixedUpdate and
// LateUpdate lists. A slot of 0 or more means already listed, so repeated calls add nothing.
void EngineCore::AddToFrameLists(MonoBehaviour* b) {
  for (uint32_t k = 0; k < kFrameCallbackCount; ++k) {
    if (!(b->frameCallbacks_ & (1u << k)) || b->slots_[k] >= 0) continue;
    b->slots_[k] = static_cast<int32_t>(lists[k].items.size());
    lists[k].items.push_back(b);
  }
  if (!b->started_ && b->startSlot_ < 0) {
    b->startSlot_ = static_cast<int32_t>(pendingStart.size());
    pendingStart.push_back(b);
  }
}

// Entries are nulled, not erased, because a pass may be walking the list and the other behaviours'
// stored slots must stay right.
void EngineCore::RemoveFromFrameLists(MonoBehaviour* b) {
  for (uint32_t k = 0; k < kFrameCallbackCount; ++k) {
    if (b->slots_[k] < 0) continue;
    lists[k].items[static_cast<size_t>(b->slots_[k])] = nullptr;
    ++lists[k].holes;
    b->slots_[k] = -1;
  }
  if (b->startSlot_ >= 0) {
    pendingStart[static_cast<size_t>(b->startSlot_)] = nullptr;
    ++startHoles;
    b->startSlot_ = -1;
  }
}

void EngineCore::RunFrameList(FrameCallback kind) {
  // Indexed by FrameCallback, as lists is, so the order here must match the enum.
  static constexpr void (MonoBehaviour::*kCalls[kFrameCallbackCount])() = {
      &MonoBehaviour::FixedUpdate, &MonoBehaviour::Update, &MonoBehaviour::LateUpdate, &MonoBehaviour::OnGUI};
  auto call = kCalls[kind];
  auto& items = lists[kind].items;
  const size_t n = items.size();  // behaviours enabled during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    // Read by index each time: a callback may null later entries or grow the vector, which would
    // invalidate iterators. A behaviour whose Start has not run is skipped, and an exception ends
    // only that one callback.
    MonoBehaviour* b = items[i];
    if (!b || !b->started_) continue;
    try {
      (b->*call)();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("a component callback threw an unknown exception");
    }
  }
}

void EngineCore::RunPendingStarts() {
  const size_t n = pendingStart.size();
  for (size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = pendingStart[i];
    if (!b) continue;
    // The behaviour leaves the queue before its Start runs, and started_ is set first as well, so
    // disabling and enabling it again inside Start does not queue it twice. One that is disabled
    // by now is dropped without Start and has to be queued again by AddToFrameLists.
    pendingStart[i] = nullptr;
    b->startSlot_ = -1;
    if (b->started_ || !b->enabledState_) continue;
    b->started_ = true;
    SafeCall([&] { b->Start(); });
  }
  // Those queued by the Start calls stay for the next start point.
  pendingStart.erase(pendingStart.begin(), pendingStart.begin() + static_cast<std::ptrdiff_t>(n));
  startHoles = 0;
  // The erase moved the remaining entries down by n, so their stored slots are renewed. With n =
  // 3, behaviours queued at slots 3 and 4 are now at 0 and 1.
  for (size_t i = 0; i < pendingStart.size(); ++i) {
    if (pendingStart[i])
      pendingStart[i]->startSlot_ = static_cast<int32_t>(i);
    else
      ++startHoles;
  }
}

// Closes the holes in place and keeps the call order: [A, null, B] becomes [A, B] and B's slot
// changes from 2 to 1. It must not run during a pass, which would then skip or repeat behaviours.
void EngineCore::CompactFrameLists() {
  for (uint32_t k = 0; k < kFrameCallbackCount; ++k) {
    FrameList& list = lists[k];
    if (list.holes == 0) continue;
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
      MonoBehaviour* b = list.items[r];
      if (!b) continue;
      b->slots_[k] = static_cast<int32_t>(w);
      list.items[w++] = b;
    }
    list.items.resize(w);
    list.holes = 0;
  }
}

}  // namespace detail

Runtime::Runtime(RuntimeOptions options) {
  if (detail::Core()) {
    Debug::LogError("Runtime: another Runtime is alive; only one may exist at a time");
    std::abort();
  }
  core_ = std::make_unique<detail::EngineCore>();
  detail::SetCore(core_.get());
  detail::SetRuntime(this);
  if (options.clock) {
    // The old clock is kept only when it is replaced, so the destructor leaves a clock alone that
    // this Runtime did not set.
    previousClock_ = &Time::clock();
    replacedClock_ = true;
    Time::SetClock(options.clock);
  }
  if (options.wallClock) {
    previousWallClock_ = &WallClock::clock();
    replacedWallClock_ = true;
    WallClock::Set(options.wallClock);
  }
  detail::ResetTime();
  Application::ResetRunSettings();
  MainThreadQueue::Instance().BindToCurrentThread();
  // The first scene is made directly, so no builder runs and sceneLoaded is not raised for it.
  auto* first = core_->NewScene("Untitled", -1);
  core_->activeScene = first->handle;
}

Runtime::~Runtime() {
  Quit();
  core_->ReleaseDead();
  // The global pointers are cleared only after this, so code run by the core's destructor still
  // finds it through Core().
  core_.reset();
  detail::SetCore(nullptr);
  detail::SetRuntime(nullptr);
  detail::ResetRunState();
  if (replacedClock_) Time::SetClock(previousClock_);
  if (replacedWallClock_) WallClock::Set(previousWallClock_);
}

Runtime* Runtime::Current() { return detail::CurrentRuntime(); }

void Runtime::Step(float dt) {
  auto& core = *core_;
  if (core.hasQuit) return;
  if (core.inFrame) {
    Debug::LogError("Runtime::Step: called from inside a frame; ignored");
    return;
  }
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  core.inFrame = true;
  auto& t = detail::Times();

  // 1. time
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  // Bad or negative settings count as 0, which stops game time but not unscaled time. With dt 0.5,
  // a maximum of 0.1 and a scale of 2, deltaTime is 0.2 while unscaledDeltaTime stays 0.5.
  double scale = std::isfinite(Time::timeScale) && Time::timeScale > 0.0f ? Time::timeScale : 0.0;
  double cap = std::isfinite(Time::maximumDeltaTime) && Time::maximumDeltaTime > 0.0f ? Time::maximumDeltaTime : 0.0;
  t.deltaTime = std::min<double>(dt, cap) * scale;
  t.time += t.deltaTime;

  // 2. work from other threads
  MainThreadQueue::Instance().Drain();

  // 3-5. starts and fixed steps
  core.RunPendingStarts();
  double fixedStep = Time::fixedDeltaTime;
  // Written as a negation so that NaN is caught too. A step of zero would keep the loop below from
  // ending.
  if (!(fixedStep >= 0.0001)) fixedStep = 0.0001;
  t.fixedDeltaTime = fixedStep;
  // Time left over carries to later frames: with a step of 0.02, fixedTime 0 and time 0.05, two
  // steps run and 0.01 remains. The 1e-9 lets a step run when rounding leaves time just short of
  // it. The step length is read once, so a change made in FixedUpdate counts from the next frame.
  while (t.fixedTime + fixedStep <= t.time + 1e-9) {
    t.fixedTime += fixedStep;
    t.inFixedStep = true;
    core.RunFrameList(detail::kFixedUpdate);
    t.inFixedStep = false;
  }
  core.RunPendingStarts();

  // 6-8.
  core.RunFrameList(detail::kUpdate);
  // Tweens move after every Update has run, on this frame's scaled and unscaled time.
  TweenManager::Main().Step(Time::deltaTime(), Time::unscaledDeltaTime());
  core.RunInvokes();
  core.RunRoutines(false);
  core.RunFrameList(detail::kLateUpdate);

  // 9. immediate-mode GUI
  detail::BeginGuiPass();
  core.RunFrameList(detail::kOnGUI);
  detail::EndGuiPass();

  // 10-11.
  core.RunRoutines(true);
  core.RunScenePoint();

  // 12. deferred destroys (those raised by OnDestroy of this batch are handled too).
  for (int round = 0; round < 8 && !core.deferred.empty(); ++round) {
    // The batch is moved out because destroying objects may add to deferred. Entries not yet due
    // go back in, and a round that finds no live target that is due ends the loop. After eight
    // rounds the rest waits for the next frame.
    auto batch = std::move(core.deferred);
    core.deferred.clear();
    bool any = false;
    for (auto& d : batch) {
      if (d.due > t.time) {
        core.deferred.push_back(std::move(d));
        continue;
      }
      Object* obj = d.target.Get();
      if (!obj) continue;
      any = true;
      if (auto* go = dynamic_cast<GameObject*>(obj))
        detail::Lifecycle::DestroyGameObjectNow(go);
      else if (auto* c = dynamic_cast<Component*>(obj))
        detail::Lifecycle::DestroyComponentNow(c);
    }
    if (!any) break;
  }
  core.CompactFrameLists();
  core.CompactRoutines();
  core.ReleaseDead();
  // Lowered last, so a LoadScene call from a destructor in ReleaseDead is still queued for the
  // next scene point.
  core.inFrame = false;
}

void Runtime::SetApplicationPause(bool paused) {
  auto& core = *core_;
  if (core.hasQuit || core.paused == paused) return;
  // Set before the broadcast, so handlers read the new value and one that sets the same value
  // again causes no second broadcast.
  core.paused = paused;
  detail::Lifecycle::Broadcast(core, [&](MonoBehaviour* b) { b->OnApplicationPause(paused); });
  if (paused) PlayerPrefs::Save();  // a paused phone app may be killed without notice
}

void Runtime::SetApplicationFocus(bool focused) {
  auto& core = *core_;
  if (core.hasQuit || core.focused == focused) return;
  core.focused = focused;
  detail::Lifecycle::Broadcast(core, [&](MonoBehaviour* b) { b->OnApplicationFocus(focused); });
}

bool Runtime::paused() const { return core_->paused; }
bool Runtime::focused() const { return core_->focused; }
bool Runtime::quitRequested() const { return core_->quitRequested; }
bool Runtime::hasQuit() const { return core_->hasQuit; }

void Runtime::Quit() {
  auto& core = *core_;
  if (core.hasQuit) return;
  // Set before any callback runs: a handler that calls Quit or Step again returns at once.
  core.hasQuit = true;
  detail::Lifecycle::Broadcast(core, [](MonoBehaviour* b) { b->OnApplicationQuit(); });
  detail::SafeCall([&] { core.quitting.Invoke(); });
  core.UnloadAllScenes(true);  // OnDestroy handlers may still set preferences
  PlayerPrefs::Save();
  // Every tween's object is gone; their callbacks must not run against what is left.
  TweenManager::Main().Clear();
  core.deferred.clear();
  core.invokes.clear();
  // The size is read again on each turn, so routines added while others are being stopped are
  // stopped too.
  for (size_t i = 0; i < core.routines.size(); ++i) core.StopRoutine(*core.routines[i]);
  core.CompactFrameLists();
  core.CompactRoutines();
  core.ReleaseDead();
}

}  // namespace engine
