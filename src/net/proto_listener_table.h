#pragma once
// A static map from a command number to the one listener that decodes and handles that
// command's body. A command has a listener exactly while the world whose message manager
// registered it exists; a second registration is refused and logged, a frame whose command
// has no listener is dropped without a word. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log.h"

// Derived supplies `static std::string KeyText(Key)` for the duplicate-registration log line.
template <class Derived, class Key>
class ProtoListenerTable {
 public:
  using ProtoListener = std::function<void(const std::vector<std::uint8_t>& body)>;
  // Sees every dispatched frame after its listener, listened to or not.
  using CatchAllAction = std::function<void(std::int32_t command, const std::vector<std::uint8_t>& body)>;

  static void AddListener(Key key, ProtoListener listener) {
    auto& map = Listeners();
    if (map.count(key) != 0) {
      engine::Debug::LogError(Derived::KeyText(key) + "事件已经添加监听者,请勿重复添加！");
      return;
    }
    map.emplace(key, std::move(listener));
  }

  static void RemoveListener(Key key) { Listeners().erase(key); }

  static bool HasListener(Key key) { return Listeners().count(key) != 0; }

  static void Dispatch(std::int32_t command, const std::vector<std::uint8_t>& body) {
    auto& map = Listeners();
    auto it = map.find(static_cast<Key>(command));
    if (it != map.end() && it->second) {
      // A copy, so a listener that removes its own key does not destroy itself mid-call.
      ProtoListener listener = it->second;
      listener(body);
    }
    if (catchAll) {
      CatchAllAction action = catchAll;
      action(command, body);
    }
  }

  static inline CatchAllAction catchAll;

 private:
  static std::unordered_map<Key, ProtoListener>& Listeners() {
    static std::unordered_map<Key, ProtoListener> map;
    return map;
  }
};
