#pragma once
// Our own stand-in for the engine's bridge to the Android runtime and for the app's own
// Android classes behind it. Nothing leaves the process:
// - calls by class and method name, static or on a new object per call, are recorded in
//   order and answered as a phone would, from a script the tests set;
// - a missing method or one that throws is logged and gives no result;
// - the engine player's current activity gives the installed packages, its window's decor
//   view (system-UI flags recorded) and a UI thread of its own that runs posted runnables;
// - the engine's permission query reads the same script;
// - messages back from the Android side (object, method, one text) reach
//   GameObject::SendMessage on the main thread at the next drain of the main-thread queue.
// Defaults are those of a fresh client: API 33, no notch, every permission granted, nothing
// installed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value crossing the bridge: nothing, text, int, long, boolean, bytes or a text array.
using JavaValue = std::variant<std::monostate, std::string, int32_t, int64_t, bool, std::vector<uint8_t>,
                               std::vector<std::string>>;
using JavaArgs = std::vector<JavaValue>;

// How a value reads in the call record: "text" in quotes, numbers plain, true/false,
// bytes as "bytes[n]", arrays as [a, b].
std::string JavaValueText(const JavaValue& value);

struct JavaCall {
  std::string className;
  bool isStatic = true;
  std::string method;
  JavaArgs args;
  // "S com.x.Cls.Method(args)" for a static call, "I ..." for a call on a new object.
  std::string Text() const;
};

// The activity's window decor view; a handle counts while alive.
class AndroidView {
 public:
  AndroidView();
  ~AndroidView();
  AndroidView(const AndroidView&) = delete;
  AndroidView& operator=(const AndroidView&) = delete;
  void setSystemUiVisibility(int flags);
};

// The engine player's current activity; a handle counts while alive.
class AndroidActivity {
 public:
  AndroidActivity();
  ~AndroidActivity();
  AndroidActivity(const AndroidActivity&) = delete;
  AndroidActivity& operator=(const AndroidActivity&) = delete;
  // getPackageManager().getInstalledPackages(0): the package names, in the manager's order.
  std::vector<std::string> getInstalledPackages() const;
  // getWindow().getDecorView()
  std::shared_ptr<AndroidView> getDecorView() const;
  // Runs the runnable later on the activity's UI thread (not the engine's main thread).
  void runOnUiThread(std::function<void()> runnable) const;
};

// What the test scripts; see AndroidBridge.
struct AndroidScript {
  int apiLevel = 33;
  // Unset: every permission granted; else only those listed.
  std::optional<std::set<std::string>> grantedPermissions;
  // vantRequestPermission's answer; unset: 1 when every listed permission is granted, else 2.
  std::optional<int> requestPermissionAnswer;
  // checkPermissionState's answer; unset: 0 when every listed permission is granted, else -1.
  std::optional<int> checkPermissionAnswer;
  // 0: no notch.
  int notchHeight = 0;
  std::string startUpParams;
  std::string operatorName;
  bool emulator = false;
  // What ReceiveRequests hands back.
  std::vector<uint8_t> receivedRequests;
};

class AndroidBridge {
 public:
  using Method = std::function<JavaValue(const JavaArgs&)>;

  static constexpr const char* kCustomActivity = "com.plovlib.CustomActivity";
  static constexpr const char* kOSSManager = "com.plovlib.OSSManager";
  // The scene objects the Android side addresses its messages to.
  static constexpr const char* kCallReceiveObject = "AndroidCallReceive";
  static constexpr const char* kNativeCallBackObject = "NativeCallBackRecvConter";

  // Main thread. A static method of the class; no result when the method is missing or threw.
  static std::optional<JavaValue> CallStatic(const std::string& className, const std::string& method,
                                             JavaArgs args = {});
  // Main thread. A new object of the class made with no arguments, then the method on it.
  static std::optional<JavaValue> CallOnNewObject(const std::string& className, const std::string& method,
                                                  JavaArgs args = {});

  // The engine player's current activity (UnityPlayer.currentActivity).
  static std::shared_ptr<AndroidActivity> CurrentActivity();
  // The engine's permission query (granted at run time or not).
  static bool HasUserAuthorizedPermission(const std::string& permission);
  // An ACTION_VIEW intent for the address, restricted to the package when one is given.
  static void StartViewActivity(const std::string& uri, const std::string& packageName);

  // --- The Android side's messages back. Any thread. ---
  static void SendToGame(const std::string& objectName, const std::string& method, const std::string& text);

  // --- The test's side. ---
  using Script = AndroidScript;
  static inline Script script;
  // The package manager's list of installed package names.
  static inline std::vector<std::string> installedPackages;

  struct ViewActivity {
    std::string uri;
    std::string packageName;
  };
  static inline std::vector<ViewActivity> startedActivities;
  // Every call on the Android classes, in order.
  static std::vector<JavaCall> Calls();
  static std::vector<std::string> CallTexts();
  static void ClearCalls();
  // Objects made by CallOnNewObject, per class.
  static int ObjectsCreated(const std::string& className);
  // setSystemUiVisibility calls: the flags, and whether they came on the activity's UI thread.
  struct UiVisibilityCall {
    int flags = 0;
    bool onUiThread = false;
  };
  static std::vector<UiVisibilityCall> UiVisibilityCalls();
  // Activity and view handles alive now.
  static int LiveHandles();
  // Waits until every runnable posted to the UI thread so far has run.
  static void FlushUiThread();

  // Replaces (or adds) one method of a class on the Android side; Remove makes it missing.
  static void Define(const std::string& className, const std::string& method, bool isStatic, Method body);
  static void Remove(const std::string& className, const std::string& method);

  // Script, record, installed packages and the method table back to a fresh client's.
  static void Reset();

 private:
  static std::optional<JavaValue> Invoke(const std::string& className, bool isStatic, const std::string& method,
                                         JavaArgs args);
};

// Reading a result: the value when it has that type, else the fallback.
template <class T>
T JavaAs(const std::optional<JavaValue>& value, T fallback = T{}) {
  if (value)
    if (const T* v = std::get_if<T>(&*value)) return *v;
  return fallback;
}

}  // namespace platform
