/*
 * Parses a share result from text and turns it into events for registered handlers. The handler
 * lists live in one static map behind one mutex, which Dispatch releases before it calls a
 * handler. A recognised code raises the general ShareCallBack first and the specific outcome
 * second.
 */
#include "device/native_event_ctrl.h"

#include <algorithm>
#include <charconv>

#include "core/log/debuger.h"
#include "ui/framework/toast.h"

void NativeEventCtrl::AddListener(NativeEventEnum event, const EventHandler& handler) {
  std::lock_guard lock(lockObject);
  auto& list = handlers[event];
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void NativeEventCtrl::RemoveListener(NativeEventEnum event, const EventHandler& handler) {
  std::lock_guard lock(lockObject);
  auto it = handlers.find(event);
  if (it == handlers.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

bool NativeEventCtrl::Present(NativeEventEnum event, const EventHandler& handler) {
  std::lock_guard lock(lockObject);
  auto it = handlers.find(event);
  return it != handlers.end() && std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

void NativeEventCtrl::Dispatch(NativeEventEnum event, const std::any& argument) {
  std::vector<EventHandler> snapshot;
  {
    std::lock_guard lock(lockObject);
    auto it = handlers.find(event);
    if (it == handlers.end()) return;
    // The copy lets the loop run unlocked. std::mutex is not recursive, so a handler that called
    // AddListener or RemoveListener with the lock held could deadlock.
    snapshot = it->second;
  }
  for (const auto& handler : snapshot) {
    // Present takes the lock again for each handler, which is how one removed earlier in this loop
    // gets skipped.
    if (!handler.Alive() || !Present(event, handler)) continue;
    handler(argument);
  }
}

size_t NativeEventCtrl::ListenerCount(NativeEventEnum event) {
  std::lock_guard lock(lockObject);
  auto it = handlers.find(event);
  return it == handlers.end() ? 0 : it->second.size();
}

void NativeEventCtrl::Clear() {
  std::lock_guard lock(lockObject);
  handlers.clear();
}

NativeCallBackRecvConter::NativeCallBackRecvConter() {
  RegisterMethod("OnRecvNativeCallBack", &NativeCallBackRecvConter::OnRecvNativeCallBack);
}

void NativeCallBackRecvConter::OnRecvNativeCallBack(const std::string& text) {
  Debuger::Log("OnRecvNativeCallBack_IOS:{0}", text);
  // Text with a colon is only logged piece by piece: "a:b" logs "a", then "b", and raises no
  // event.
  if (text.find(':') != std::string::npos) {
    size_t start = 0;
    for (;;) {
      const size_t colon = text.find(':', start);
      Debuger::Log("{0}", text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    return;
  }
  int code = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, code);
  // The whole text must be a number that fits an int: "100x" leaves ptr short of the end and is
  // ignored, as are empty and overflowing texts.
  if (text.empty() || ec != std::errc() || ptr != end) return;
  switch (code) {
    case 100:
      Trelm::UIFramwork::ToastManager::ShowToast("ShareSuccess", true);
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareCallBack);
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareSuccess);
      break;
    case 101:
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareCallBack);
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareError);
      break;
    case 102:
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareCallBack);
      NativeEventCtrl::Dispatch(NativeEventEnum::ShareCancel);
      break;
    default:
      break;
  }
}
