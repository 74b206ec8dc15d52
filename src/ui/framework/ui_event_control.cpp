#include "ui/framework/ui_event_control.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Each registration carries a number that rises with every addition, so entries stay in
// ascending order and a dispatch can resume "after the handler it called last" whatever was
// removed or added meanwhile.
struct Entry {
  uint64_t seq;
  UIEventControl::EventHandler handler;
};
using List = std::vector<Entry>;

// One slot per id. The list is replaced, never changed in place, so a dispatch walks a list
// no other thread touches; `version` rises after each replacement so the walk notices it.
struct Slot {
  std::shared_ptr<const List> list;
  std::atomic<uint64_t> version{0};
};

struct Table {
  std::mutex lock;
  uint64_t nextSeq = 0;
  std::array<Slot, kUIEventEnumCount> slots;
};

Table& TheTable() {
  static Table table;
  return table;
}

Slot* SlotOf(UIEventEnum id) {
  const auto n = static_cast<int64_t>(id);
  if (n < 0 || n >= static_cast<int64_t>(kUIEventEnumCount)) return nullptr;
  return &TheTable().slots[static_cast<size_t>(n)];
}

void Publish(Slot& slot, std::shared_ptr<const List> next) {
  slot.list = std::move(next);
  slot.version.fetch_add(1, std::memory_order_release);
}

}  // namespace

void UIEventControl::AddListener(UIEventEnum id, const EventHandler& handler) {
  Slot* slot = SlotOf(id);
  if (!slot || !handler) return;
  Table& t = TheTable();
  std::lock_guard guard(t.lock);
  if (slot->list) {
    for (const auto& e : *slot->list)
      if (e.handler == handler) return;
  }
  auto next = slot->list ? std::make_shared<List>(*slot->list) : std::make_shared<List>();
  next->push_back({++t.nextSeq, handler});
  Publish(*slot, std::move(next));
}

void UIEventControl::RemoveListener(UIEventEnum id, const EventHandler& handler) {
  Slot* slot = SlotOf(id);
  if (!slot) return;
  std::lock_guard guard(TheTable().lock);
  if (!slot->list) return;
  const List& cur = *slot->list;
  auto pos = std::find_if(cur.begin(), cur.end(), [&](const Entry& e) { return e.handler == handler; });
  if (pos == cur.end()) return;
  auto next = std::make_shared<List>();
  next->reserve(cur.size() - 1);
  for (auto it = cur.begin(); it != cur.end(); ++it)
    if (it != pos) next->push_back(*it);
  Publish(*slot, std::move(next));
}

void UIEventControl::Dispatch(UIEventEnum id, const std::any& arg) {
  Slot* slot = SlotOf(id);
  if (!slot) return;
  Table& t = TheTable();
  std::shared_ptr<const List> list;
  uint64_t version;
  {
    std::lock_guard guard(t.lock);
    list = slot->list;
    version = slot->version.load(std::memory_order_relaxed);
  }
  if (!list) return;
  size_t i = 0;
  while (i < list->size()) {
    const Entry& e = (*list)[i];
    const uint64_t seq = e.seq;
    if (e.handler.Alive()) e.handler(arg);
    if (slot->version.load(std::memory_order_acquire) == version) {
      ++i;
      continue;
    }
    // The list changed while the handler ran: carry on after the handler just called.
    {
      std::lock_guard guard(t.lock);
      list = slot->list;
      version = slot->version.load(std::memory_order_relaxed);
    }
    auto next = std::upper_bound(list->begin(), list->end(), seq,
                                 [](uint64_t s, const Entry& x) { return s < x.seq; });
    i = static_cast<size_t>(next - list->begin());
  }
}

size_t UIEventControl::ListenerCount(UIEventEnum id) {
  Slot* slot = SlotOf(id);
  if (!slot) return 0;
  std::lock_guard guard(TheTable().lock);
  return slot->list ? slot->list->size() : 0;
}

bool UIEventControl::HasList(UIEventEnum id) {
  Slot* slot = SlotOf(id);
  if (!slot) return false;
  std::lock_guard guard(TheTable().lock);
  return slot->list != nullptr;
}
