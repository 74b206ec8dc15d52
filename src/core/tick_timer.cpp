#include "core/tick_timer.h"

#include <atomic>
#include <chrono>
#include <exception>

#include "engine/log.h"

namespace {

// "TickTimer_tidLock": id allocation of every table.
std::mutex& TidLock() {
  static std::mutex m;
  return m;
}

std::atomic<TickTimer::DefaultClock> gDefaultClock{nullptr};

double SystemNowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

constexpr int32_t kLastIdBeforeWrap = 2147483646;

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

void TickTimer::SetDefaultClock(DefaultClock clock) { gDefaultClock.store(clock); }

double TickTimer::DefaultNowMs() {
  auto c = gDefaultClock.load(std::memory_order_relaxed);
  return c ? c() : SystemNowMs();
}

void TickTimer::SetClock(Clock clock) {
  std::lock_guard lock(mu_);
  clock_ = std::move(clock);
}

double TickTimer::NowLocked() const { return clock_ ? clock_() : DefaultNowMs(); }

double TickTimer::NowMs() const {
  std::lock_guard lock(mu_);
  return NowLocked();
}

// ---- heap over slots, earliest due first (ties by id) ------------------------------------------

bool TickTimer::Less(uint32_t a, uint32_t b) const {
  const auto& x = slots_[a].entry;
  const auto& y = slots_[b].entry;
  return x.nextDue < y.nextDue || (x.nextDue == y.nextDue && x.id < y.id);
}

void TickTimer::SiftUp(uint32_t pos) {
  uint32_t s = heap_[pos];
  while (pos > 0) {
    uint32_t parent = (pos - 1) / 2;
    if (!Less(s, heap_[parent])) break;
    heap_[pos] = heap_[parent];
    slots_[heap_[pos]].heapPos = pos;
    pos = parent;
  }
  heap_[pos] = s;
  slots_[s].heapPos = pos;
}

void TickTimer::SiftDown(uint32_t pos) {
  const uint32_t n = static_cast<uint32_t>(heap_.size());
  uint32_t s = heap_[pos];
  for (;;) {
    uint32_t child = 2 * pos + 1;
    if (child >= n) break;
    if (child + 1 < n && Less(heap_[child + 1], heap_[child])) ++child;
    if (!Less(heap_[child], s)) break;
    heap_[pos] = heap_[child];
    slots_[heap_[pos]].heapPos = pos;
    pos = child;
  }
  heap_[pos] = s;
  slots_[s].heapPos = pos;
}

void TickTimer::HeapPush(uint32_t slot) {
  heap_.push_back(slot);
  SiftUp(static_cast<uint32_t>(heap_.size() - 1));
}

void TickTimer::HeapRemove(uint32_t pos) {
  const uint32_t lastPos = static_cast<uint32_t>(heap_.size() - 1);
  if (pos == lastPos) {
    heap_.pop_back();
    return;
  }
  const uint32_t moved = heap_[lastPos];
  heap_[pos] = moved;
  slots_[moved].heapPos = pos;
  heap_.pop_back();
  SiftDown(pos);
  SiftUp(slots_[moved].heapPos);
}

void TickTimer::FreeSlot(uint32_t slot) {
  byId_.erase(slots_[slot].entry.id);
  slots_[slot].entry = TimerEntry{};
  slots_[slot].used = false;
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
  const int32_t id = NextTimerId();
  std::lock_guard lock(mu_);
  if (byId_.contains(id)) return -1;
  const double now = NowLocked();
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
  HeapPush(slot);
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
    onCancel = slots_[slot].entry.onCancel;
    remaining = slots_[slot].entry.count;
    HeapRemove(slots_[slot].heapPos);
    FreeSlot(slot);
  }
  if (onCancel) {
    if (defer_) {
      std::lock_guard lock(pendingMu_);
      pending_.push_back({id, remaining, std::move(onCancel)});
    } else {
      RunCallback(onCancel, id);
    }
  }
  return true;
}

void TickTimer::Clear() {
  std::lock_guard lock(mu_);
  slots_.clear();
  freeSlots_.clear();
  heap_.clear();
  byId_.clear();
}

void TickTimer::Enqueue(std::vector<PendingCall>& calls) {
  if (calls.empty()) return;
  std::lock_guard lock(pendingMu_);
  for (auto& c : calls) pending_.push_back(std::move(c));
}

void TickTimer::Poll() {
  std::vector<PendingCall> queued;
  std::vector<Fired> fired;
  {
    std::lock_guard lock(mu_);
    if (heap_.empty()) return;
    const double now = NowLocked();
    behind_.clear();
    while (!heap_.empty()) {
      const uint32_t slot = heap_[0];
      TimerEntry& e = slots_[slot].entry;
      if (e.nextDue > now) break;
      const uint64_t f = e.firings;
      e.firings = f + 1;
      int32_t value;
      bool last = false;
      if (e.count < 1) {
        value = e.count;
      } else {
        e.count -= 1;
        value = e.count;
        last = e.count == 0;
      }
      const int32_t report = defer_ ? value : e.id;
      if (e.onTick) {
        if (defer_)
          queued.push_back({e.id, report, e.onTick});
        else
          fired.push_back({e.id, report, last, e.onTick});
      }
      if (last) {
        HeapRemove(0);
        FreeSlot(slot);
        continue;
      }
      e.nextDue = e.start + static_cast<double>(f + 2) * e.interval;
      if (e.nextDue <= now) {
        // Still behind: it fires again at the next poll, not in this one.
        HeapRemove(0);
        behind_.push_back(slot);
      } else {
        SiftDown(0);
      }
    }
    for (uint32_t slot : behind_) HeapPush(slot);
  }
  if (defer_) {
    Enqueue(queued);
    return;
  }
  for (auto& c : fired) {
    if (!c.last) {
      std::lock_guard lock(mu_);
      if (!byId_.contains(c.id)) continue;
    }
    RunCallback(c.callback, c.value);
  }
}

void TickTimer::DrainCallbacks() {
  for (;;) {
    std::deque<PendingCall> batch;
    {
      std::lock_guard lock(pendingMu_);
      if (pending_.empty()) return;
      batch.swap(pending_);
    }
    for (auto& c : batch) RunCallback(c.callback, c.value);
  }
}

void TickTimer::ResyncTimers(bool paused) {
  if (paused) return;
  std::lock_guard lock(mu_);
  for (auto& s : slots_) {
    if (!s.used) continue;
    s.entry.firings = 0;
    s.entry.start = NowLocked();
    s.entry.nextDue = s.entry.start + s.entry.interval;
  }
  heap_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used) HeapPush(i);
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
