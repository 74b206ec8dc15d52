#include "core/game_event_ctrl.h"

#include <algorithm>

std::mutex& GameEventCtrl::Lock() {
  static std::mutex m;
  return m;
}

std::unordered_map<GameEventEnum, std::vector<GameEventCtrl::Entry>>& GameEventCtrl::Map() {
  static std::unordered_map<GameEventEnum, std::vector<Entry>> map;
  return map;
}

namespace {
uint64_t NextSeq() {
  static uint64_t seq = 0;  // under the class lock
  return ++seq;
}
}  // namespace

void GameEventCtrl::AddListener(GameEventEnum ev, const EventHandler& handler) {
  if (!handler) return;
  std::lock_guard lock(Lock());
  auto& list = Map()[ev];
  for (const auto& e : list)
    if (e.handler == handler) return;
  list.push_back({NextSeq(), handler});
}

void GameEventCtrl::RemoveListener(GameEventEnum ev, const EventHandler& handler) {
  std::lock_guard lock(Lock());
  auto it = Map().find(ev);
  if (it == Map().end()) return;
  auto& list = it->second;
  auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.handler == handler; });
  if (pos != list.end()) list.erase(pos);
}

// Entries carry increasing sequence numbers in list order, so the walk resumes after the last
// handler it called: removals never shift a neighbour out of its turn, and handlers added
// meanwhile (higher numbers) come last.
void GameEventCtrl::Dispatch(GameEventEnum ev, const std::vector<std::any>& args) {
  uint64_t last = 0;
  for (;;) {
    EventHandler next;
    {
      std::lock_guard lock(Lock());
      auto it = Map().find(ev);
      if (it == Map().end()) return;
      const auto& list = it->second;
      auto pos = std::upper_bound(list.begin(), list.end(), last,
                                  [](uint64_t seq, const Entry& e) { return seq < e.seq; });
      if (pos == list.end()) return;
      last = pos->seq;
      next = pos->handler;
    }
    if (next.Alive()) next(args);
  }
}

size_t GameEventCtrl::ListenerCount(GameEventEnum ev) {
  std::lock_guard lock(Lock());
  auto it = Map().find(ev);
  return it == Map().end() ? 0 : it->second.size();
}
