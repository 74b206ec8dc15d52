#pragma once
// Millisecond timers on the wall clock, polled by their owner. The k-th firing of a timer is
// due at start + k * interval whatever the lateness of earlier ones; a timer that fell behind
// fires once per poll until it has caught up. With deferral, firings are queued and run by
// DrainCallbacks on the owner's thread, after the poll has finished walking the table.
//
// AddTimer, RemoveTimer and NextTimerId may be called from any thread; Poll and
// DrainCallbacks run on the thread that owns the table. A callback may destroy the table
// (the game connection tears itself down from its own timers): Poll and DrainCallbacks stop
// at once, touching nothing of it, and what was still to run is dropped.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/delegate.h"

class TimerBase {
 public:
  using Callback = engine::Delegate<void(int32_t)>;

  virtual ~TimerBase() = default;
  // Returns the timer id, or -1 when the table refuses it. A count of 0 or below never runs out.
  virtual int32_t AddTimer(uint32_t interval, Callback onTick, Callback onCancel, int32_t count) = 0;
  virtual bool RemoveTimer(int32_t id) = 0;
  virtual void Clear() = 0;
  virtual int32_t NextTimerId() = 0;

 protected:
  // The last issued id.
  int32_t lastTimerId = 0;
};

// Time is the engine's wall clock (engine::WallClock, injectable in tests).
class TickTimer : public TimerBase {
 public:
  struct TimerEntry {
    int32_t id = 0;
    uint32_t interval = 0;
    // Remaining firings; 0 or negative: unlimited.
    int32_t count = 0;
    double nextDue = 0;
    std::shared_ptr<const Callback> onTick;
    std::shared_ptr<const Callback> onCancel;
    double start = 0;
    uint64_t firings = 0;
  };
  struct PendingCall {
    int32_t id = 0;
    int32_t value = 0;
    std::shared_ptr<const Callback> callback;
    // A tick (not a cancel) while its timer has firings left: skipped when RemoveTimer took
    // the timer before the drain reached it.
    bool needsTimer = false;
  };

  // The second argument is accepted for compatibility and ignored.
  explicit TickTimer(bool deferCallbacks, int32_t unused = 0);
  ~TickTimer() override;
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;

  int32_t AddTimer(uint32_t interval, Callback onTick, Callback onCancel, int32_t count) override;
  // Removes the timer; its onCancel gets the remaining count (queued with deferral) or the id
  // (at once without). False, calling nothing, when there is no such timer.
  bool RemoveTimer(int32_t id) override;
  // Empties the table; calls already queued stay queued.
  void Clear() override;
  // Under the process-wide id lock: the next id not in the table (1, 2, ... 2147483646, 0, 1 ...).
  int32_t NextTimerId() override;

  // Fires every due timer (one clock read). Without deferral each callback runs at once, after
  // the walk, with the timer id; a timer removed by an earlier callback of the same poll does
  // not fire.
  void Poll();
  // Runs the queued calls, oldest first, including those queued meanwhile. A tick whose timer
  // was removed since it was queued (by an earlier call of the drain, say) is skipped; its
  // cancel call runs.
  void DrainCallbacks();
  // With paused false: every timer starts its schedule anew from now.
  void ResyncTimers(bool paused);
  // Milliseconds from 1970-01-01 00:00:00 to the current UTC time.
  double NowMs() const;

  bool deferCallbacks() const { return defer_; }
  size_t Count() const;
  size_t PendingCount() const;
  bool Contains(int32_t id) const;

 private:
  struct Slot {
    TimerEntry entry;
    // Bumped whenever the slot's timer goes, so heap nodes of an old timer read as stale.
    uint32_t gen = 0;
    bool used = false;
  };
  // The heap holds small copies of the due times; removed timers leave stale nodes behind,
  // dropped when they reach the top or when the heap is rebuilt.
  struct Node {
    double due;
    uint32_t slot;
    uint32_t gen;
  };
  struct Fired {
    int32_t id;
    int32_t value;
    bool last;
    std::shared_ptr<const Callback> callback;
  };

  bool Live(const Node& n) const { return slots_[n.slot].used && slots_[n.slot].gen == n.gen; }
  void SiftDown(size_t pos);
  void HeapPush(Node n);
  void HeapPopTop();
  void RebuildHeap();
  void FreeSlot(uint32_t slot);

  const bool defer_;
  // Expires with the table; Poll and DrainCallbacks check it after every callback.
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);

  mutable std::mutex mu_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Node> heap_;  // earliest due first
  size_t staleNodes_ = 0;
  std::unordered_map<int32_t, uint32_t> byId_;
  std::vector<Node> behind_;  // scratch of Poll
  std::vector<PendingCall> queued_;  // scratch of Poll

  mutable std::mutex pendingMu_;
  std::vector<PendingCall> pending_;
  // Timers removed since the last drain ended, so their queued ticks are skipped.
  std::unordered_set<int32_t> removedIds_;
};
