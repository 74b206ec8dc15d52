#pragma once
// A table from an event key to its handlers, with the dispatch rule the game's buses share:
// handlers run in the order they were added; the same handler (engine::Delegate identity) is
// kept once; a handler removed before its turn is not called; one added during a dispatch is
// called at its end; a handler removing itself never makes its neighbour be skipped; a handler
// whose owner is gone is not called.
//
// Registration may happen on any thread (one lock covers each check-and-change). Dispatch runs
// on the caller's thread and holds no lock while handlers run: it takes the lock only to pick
// up the key's list, and again when a handler changed that list, to resume after the handler
// it called last. A handler that throws ends the dispatch; the exception reaches the caller.
//
// Each key's list is replaced, never changed in place, so a dispatch walks a list nobody else
// touches; every entry carries a number that rises with each addition, so "after the handler
// called last" is well defined whatever was removed or added meanwhile.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/delegate.h"

namespace core {

template <class Key, class Sig>
class OrderedEventBus;

template <class Key, class... A>
class OrderedEventBus<Key, void(A...)> {
 public:
  using Handler = engine::Delegate<void(A...)>;

  // Appends the handler unless the same one is already registered for the key. A registration
  // of the same object and method whose owner has died is no such one: a new object at the
  // address of one that died without removing its handler registers as any other.
  void Add(const Key& key, const Handler& handler) {
    if (!handler) return;
    std::lock_guard guard(lock_);
    Slot& slot = slots_[key];
    bool stale = false;
    if (slot.list) {
      for (const auto& e : *slot.list) {
        if (!(e.handler == handler)) continue;
        if (e.handler.Alive()) return;
        stale = true;
      }
    }
    auto next = slot.list ? std::make_shared<List>(*slot.list) : std::make_shared<List>();
    if (stale)
      next->erase(std::remove_if(next->begin(), next->end(), [&](const Entry& e) { return e.handler == handler; }),
                  next->end());
    next->push_back({++nextSeq_, handler});
    Publish(slot, std::move(next));
  }

  // Removes the registration of the same handler; unknown handlers and keys do nothing.
  void Remove(const Key& key, const Handler& handler) {
    std::lock_guard guard(lock_);
    auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.list) return;
    const List& cur = *it->second.list;
    auto pos = std::find_if(cur.begin(), cur.end(), [&](const Entry& e) { return e.handler == handler; });
    if (pos == cur.end()) return;
    auto next = std::make_shared<List>();
    next->reserve(cur.size() - 1);
    for (auto e = cur.begin(); e != cur.end(); ++e)
      if (e != pos) next->push_back(*e);
    Publish(it->second, std::move(next));
  }

  void Dispatch(const Key& key, A... args) const {
    const Slot* slot;
    std::shared_ptr<const List> list;
    uint64_t version;
    {
      std::lock_guard guard(lock_);
      auto it = slots_.find(key);
      if (it == slots_.end() || !it->second.list) return;
      // Map nodes stay where they are: slots are never erased.
      slot = &it->second;
      list = slot->list;
      version = slot->version.load(std::memory_order_relaxed);
    }
    size_t i = 0;
    while (i < list->size()) {
      const Entry& e = (*list)[i];
      const uint64_t seq = e.seq;
      if (e.handler.Alive()) e.handler(args...);
      if (slot->version.load(std::memory_order_acquire) == version) {
        ++i;
        continue;
      }
      // The list changed while the handler ran: carry on after the handler just called.
      {
        std::lock_guard guard(lock_);
        list = slot->list;
        version = slot->version.load(std::memory_order_relaxed);
      }
      auto next = std::upper_bound(list->begin(), list->end(), seq,
                                   [](uint64_t s, const Entry& x) { return s < x.seq; });
      i = static_cast<size_t>(next - list->begin());
    }
  }

  // Handlers registered for the key (0 for a key that never had a list).
  size_t Count(const Key& key) const {
    std::lock_guard guard(lock_);
    auto it = slots_.find(key);
    return it == slots_.end() || !it->second.list ? 0 : it->second.list->size();
  }
  // Whether the key has a handler list (kept, possibly empty, once a handler was added).
  bool HasList(const Key& key) const {
    std::lock_guard guard(lock_);
    auto it = slots_.find(key);
    return it != slots_.end() && it->second.list != nullptr;
  }

 private:
  struct Entry {
    uint64_t seq;
    Handler handler;
  };
  using List = std::vector<Entry>;
  struct Slot {
    std::shared_ptr<const List> list;
    // Rises after each replacement of `list`, so a running dispatch notices it without the lock.
    std::atomic<uint64_t> version{0};
  };

  static void Publish(Slot& slot, std::shared_ptr<const List> next) {
    slot.list = std::move(next);
    slot.version.fetch_add(1, std::memory_order_release);
  }

  mutable std::mutex lock_;
  uint64_t nextSeq_ = 0;
  std::unordered_map<Key, Slot> slots_;
};

}  // namespace core
