#pragma once
// Share results of the Android side: the receiver NativeCallBackRecvConter reads the result
// code and hands it on over the small event bus NativeEventCtrl.
#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"

enum class NativeEventEnum : int32_t {
  StartShare = 98,
  ShareCallBack = 99,
  ShareSuccess = 100,
  ShareError = 101,
  ShareCancel = 102,
};

class NativeEventCtrl {
 public:
  // Identity as engine delegates have it: keep a lambda's delegate to remove it later.
  using EventHandler = engine::Delegate<void(const std::any&)>;

  NativeEventCtrl() = delete;

  // Any thread. A handler already in the event's list is not added again.
  static void AddListener(NativeEventEnum event, const EventHandler& handler);
  static void RemoveListener(NativeEventEnum event, const EventHandler& handler);
  // Calls the event's handlers in list order, outside the lock. A handler removed during the
  // dispatch is not called after its removal; one added during it waits for the next.
  static void Dispatch(NativeEventEnum event, const std::any& argument = {});

  static size_t ListenerCount(NativeEventEnum event);
  // No handlers at all (tests).
  static void Clear();

 private:
  static bool Present(NativeEventEnum event, const EventHandler& handler);
  static inline std::map<NativeEventEnum, std::vector<EventHandler>> handlers;
  static inline std::mutex lockObject;
};

// Receives "OnRecvNativeCallBack" with the result code of a share: "100" shared, "101" failed,
// "102" cancelled. Addressed by the name of its scene object
// (platform::AndroidBridge::kNativeCallBackObject).
class NativeCallBackRecvConter : public engine::MonoBehaviour {
 public:
  NativeCallBackRecvConter();
  void OnRecvNativeCallBack(const std::string& text);
};
