/*
 * Keeps timers in a slot table, with a map from id to slot for look-ups and a binary heap of due
 * times that tells Poll what to fire next. Poll only collects due ticks while it holds mu_;
 * callbacks run with no table lock held, at the end of Poll or, with deferral, from
 * DrainCallbacks, so they may call back into the table. Where locks nest, the order is the id
 * lock, then mu_, then pendingMu_; nesting them the other way round could deadlock.
 */
#include "core/tick_timer.h"

#include <exception>

#include "engine/log.h"
#include "engine/time.h"

namespace {

// "TickTimer_tidLock": id allocation of every table.
std::mutex& TidLock() {
  static std::mutex m;
  return m;
}

constexpr int32_t kLastIdBeforeWrap = 2147483646;

// Skips an empty callback or one that is no longer alive. A std::exception is logged and goes no
// further, so the calls queued behind it still run.
void RunCallback(const std::shared_ptr<const TimerBase::Callback>& cb, int32_t value) {
  if (!cb || !*cb || !cb->Alive()) return;
  try {
    (*cb)(value);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

}  // namespace

TickTimer::TickTimer(bool deferCallbacks, int32_t) : defer_(deferCallbacks) {}
TickTimer::~TickTimer() = default;

double TickTimer::NowMs() const { return static_cast<double>(engine::WallClock::UtcNowMilliseconds()); }

// ---- heap of due times -----------------------------------------------------------------------

namespace {
// Equal due times are ordered by slot index, which makes the order of the heap definite.
inline bool Earlier(double a, uint32_t sa, double b, uint32_t sb) { return a < b || (a == b && sa < sb); }
}  // namespace

void TickTimer::SiftDown(size_t pos) {
  const size_t n = heap_.size();
  const Node x = heap_[pos];
  for (;;) {
    size_t child = 2 * pos + 1;
    if (child >= n) break;
    if (child + 1 < n && Earlier(heap_[child + 1].due, heap_[child + 1].slot, heap_[child].due, heap_[child].slot))
      ++child;
    if (!Earlier(heap_[child].due, heap_[child].slot, x.due, x.slot)) break;
    heap_[pos] = heap_[child];
    pos = child;
  }
  heap_[pos] = x;
}

void TickTimer::HeapPush(Node x) {
  size_t pos = heap_.size();
  heap_.push_back(x);
  while (pos > 0) {
    size_t parent = (pos - 1) / 2;
    if (!Earlier(x.due, x.slot, heap_[parent].due, heap_[parent].slot)) break;
    heap_[pos] = heap_[parent];
    pos = parent;
  }
  heap_[pos] = x;
}

void TickTimer::HeapPopTop() {
  heap_[0] = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) SiftDown(0);
}

void TickTimer::RebuildHeap() {
  heap_.clear();
  staleNodes_ = 0;
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used) heap_.push_back({slots_[i].entry.nextDue, i, slots_[i].gen});
  // Nodes from size / 2 on have no children, so only the parents are sifted, last one first: with
  // 5 nodes, positions 1 and 0.
  for (size_t i = heap_.size() / 2; i-- > 0;) SiftDown(i);
}

// Needs mu_ held. The id must leave the map before the entry is reset, since the reset wipes it.
// Raising gen makes a heap node left by this timer fail Live() even after another timer takes the
// slot.
void TickTimer::FreeSlot(uint32_t slot) {
  byId_.erase(slots_[slot].entry.id);
  slots_[slot].entry = TimerEntry{};
  slots_[slot].used = false;
  ++slots_[slot].gen;
  freeSlots_.push_back(slot);
}

// ---- table ------------------------------------------------------------------------------------

int32_t TickTimer::NextTimerId() {
  std::lock_guard tid(TidLock());
  for (;;) {
    lastTimerId = lastTimerId >= kLastIdBeforeWrap ? 0 : lastTimerId + 1;
    std::lock_guard lock(mu_);
    if (!byId_.contains(lastTimerId)) return lastTimerId;
  }
}

int32_t TickTimer::AddTimer(uint32_t interval, Callback onTick, Callback onCancel, int32_t count) {
  // Must come before mu_ is taken: NextTimerId locks mu_ itself, and a std::mutex cannot be locked
  // twice by one thread.
  const int32_t id = NextTimerId();
  std::lock_guard lock(mu_);
  if (byId_.contains(id)) return -1;
  const double now = NowMs();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  auto& e = slots_[slot].entry;
  e.id = id;
  e.interval = interval;
  e.count = count;
  e.start = now;
  e.nextDue = now + interval;
  e.firings = 0;
  if (onTick) e.onTick = std::make_shared<const Callback>(std::move(onTick));
  if (onCancel) e.onCancel = std::make_shared<const Callback>(std::move(onCancel));
  slots_[slot].used = true;
  byId_.emplace(id, slot);
  HeapPush({e.nextDue, slot, slots_[slot].gen});
  return id;
}

bool TickTimer::RemoveTimer(int32_t id) {
  std::shared_ptr<const Callback> onCancel;
  int32_t remaining = 0;
  {
    std::lock_guard lock(mu_);
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    uint32_t slot = it->second;
    // Copied out before FreeSlot wipes the entry; the shared pointer keeps the callback alive
    // until it has run.
    onCancel = slots_[slot].entry.onCancel;
    remaining = slots_[slot].entry.count;
    FreeSlot(slot);
    // Its heap node stays behind as stale; rebuild once stale nodes outnumber live ones.
    if (++staleNodes_ > 1024 && staleNodes_ > byId_.size()) RebuildHeap();
  }
  if (defer_) {
    std::lock_guard lock(pendingMu_);
    removedIds_.insert(id);
    if (onCancel) pending_.push_back({id, remaining, std::move(onCancel)});
  } else if (onCancel) {
    RunCallback(onCancel, id);
  }
  return true;
}

// Runs no onCancel. Generations restart at 0 with new slots, so the heap has to be emptied under
// the same lock, or an old node could pass for a new timer. Id numbering carries on from the last
// issued id.
void TickTimer::Clear() {
  std::lock_guard lock(mu_);
  slots_.clear();
  freeSlots_.clear();
  heap_.clear();
  staleNodes_ = 0;
  byId_.clear();
}

void TickTimer::Poll() {
  std::vector<Fired> fired;
  {
    std::lock_guard lock(mu_);
    if (byId_.empty()) return;
    const double now = NowMs();
    behind_.clear();
    queued_.clear();
    while (!heap_.empty()) {
      Node& top = heap_[0];
      if (!Live(top)) {
        --staleNodes_;
        HeapPopTop();
        continue;
      }
      if (top.due > now) break;
      const uint32_t slot = top.slot;
      TimerEntry& e = slots_[slot].entry;
      const uint64_t f = e.firings;
      e.firings = f + 1;
      bool last = false;
      // A timer added with count 3 has 2, 1 and 0 left after its firings, and deferred ticks
      // receive those numbers. A count of 0 or below is left as it is.
      if (e.count >= 1) {
        e.count -= 1;
        last = e.count == 0;
      }
      if (e.onTick) {
        if (defer_)
          queued_.push_back({e.id, e.count, e.onTick, !last});
        else
          fired.push_back({e.id, e.id, last, e.onTick});
      }
      if (last) {
        // Popped before the slot is freed, so no stale node is left behind and staleNodes_ needs
        // no change.
        HeapPopTop();
        FreeSlot(slot);
        continue;
      }
      // Firing number f + 1 has just happened, so the next is number f + 2. With start 1000 and
      // interval 100, the first is due at 1100 (f = 0) and the next at 1200. Counting from start
      // keeps a late poll from shifting the schedule.
      e.nextDue = e.start + static_cast<double>(f + 2) * e.interval;
      if (e.nextDue <= now) {
        // Still behind: it fires again at the next poll, not in this one.
        behind_.push_back({e.nextDue, slot, slots_[slot].gen});
        HeapPopTop();
      } else {
        top.due = e.nextDue;
        SiftDown(0);
      }
    }
    for (const Node& n : behind_) HeapPush(n);
    if (defer_ && !queued_.empty()) {
      std::lock_guard pending(pendingMu_);
      if (pending_.empty())
        pending_.swap(queued_);
      else
        pending_.insert(pending_.end(), std::make_move_iterator(queued_.begin()),
                        std::make_move_iterator(queued_.end()));
    }
  }
  const std::weak_ptr<const void> alive = life_;
  for (auto& c : fired) {
    // A last firing already left the table during the walk, so looking up its id would wrongly
    // drop it. Other ticks are checked again, because an earlier callback may have removed the
    // timer.
    if (!c.last) {
      std::lock_guard lock(mu_);
      if (!byId_.contains(c.id)) continue;
    }
    RunCallback(c.callback, c.value);
    if (alive.expired()) return;  // the callback destroyed the table
  }
}

void TickTimer::DrainCallbacks() {
  const std::weak_ptr<const void> alive = life_;
  std::vector<PendingCall> batch;
  for (;;) {
    batch.clear();
    {
      std::lock_guard lock(pendingMu_);
      if (pending_.empty()) {
        // Cleared only once the queue is empty; until then a queued tick may still belong to one
        // of these ids.
        removedIds_.clear();
        return;
      }
      // Taking the whole queue lets callbacks run without pendingMu_, which RemoveTimer needs when
      // a callback calls it.
      batch.swap(pending_);
    }
    for (auto& c : batch) {
      if (c.needsTimer) {
        std::lock_guard lock(pendingMu_);
        // Looked up for each call, not once per batch, so a removal made by the call just before
        // is seen.
        if (removedIds_.contains(c.id)) continue;
      }
      RunCallback(c.callback, c.value);
      if (alive.expired()) return;  // the callback destroyed the table; `batch` is ours
    }
  }
}

void TickTimer::ResyncTimers(bool paused) {
  if (paused) return;
  std::lock_guard lock(mu_);
  for (auto& s : slots_) {
    if (!s.used) continue;
    // Missed firings are dropped, while the remaining count is kept. After a resync at 5000, a
    // timer with interval 100 is next due at 5100, then 5200.
    s.entry.firings = 0;
    s.entry.start = NowMs();
    s.entry.nextDue = s.entry.start + s.entry.interval;
  }
  // Every due time has changed, so the old heap order no longer holds; rebuilding also drops stale
  // nodes.
  RebuildHeap();
}

size_t TickTimer::Count() const {
  std::lock_guard lock(mu_);
  return byId_.size();
}

size_t TickTimer::PendingCount() const {
  std::lock_guard lock(pendingMu_);
  return pending_.size();
}

bool TickTimer::Contains(int32_t id) const {
  std::lock_guard lock(mu_);
  return byId_.contains(id);
}
