#pragma once
// The widgets' events: the engine's multicast event with the listener names the game code
// uses (a handler added twice is kept once, as for every engine event).
#include "engine/delegate.h"

namespace engine {

template <class... A>
class UIEvent : public Event<A...> {
 public:
  using typename Event<A...>::Handler;
  bool AddListener(Handler h) { return this->Add(std::move(h)); }
  bool RemoveListener(const Handler& h) { return this->Remove(h); }
  void RemoveAllListeners() { this->Clear(); }
  size_t GetListenerCount() const { return this->Count(); }
};

}  // namespace engine
