/*
 * Answers the client's calls into Android from a table of C++ functions, without a Java runtime.
 * CallStatic and CallOnNewObject both end in Invoke, which records the call, looks up class,
 * method and kind in the table and runs the entry found. Default entries with a scripted answer
 * read it at the moment of the call, so a changed script needs no new table. Work for the
 * activity's UI thread runs on one worker thread, and one mutex guards the call records that this
 * thread and the callers share.
 */
#include "platform/android_bridge.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "platform/stand_in_records.h"

namespace platform {

namespace {

struct MethodKey {
  std::string className;
  std::string method;
  bool isStatic;
  bool operator<(const MethodKey& o) const {
    return std::tie(className, method, isStatic) < std::tie(o.className, o.method, o.isStatic);
  }
};

std::map<MethodKey, AndroidBridge::Method>& Methods() {
  static std::map<MethodKey, AndroidBridge::Method> table;
  return table;
}

// Guards gCalls, gObjectsCreated and gUiCalls; a runnable can write the last one from the UI
// worker through setSystemUiVisibility.
std::mutex gRecordMutex;
std::vector<JavaCall> gCalls;

// The arguments of the app's Android calls that are secrets (the object storage's secret key
// and security token), kept in the record only as their length.
JavaArgs RecordedArgs(const std::string& className, const std::string& method, JavaArgs args) {
  // Counting from 0, arguments 3 and 4 are masked when they are texts; a shorter argument list
  // just ends the loop early. The list is this function's own copy, so the method itself still
  // receives the real values.
  if (className == "com.plovlib.OSSManager" && method == "InitOSSClient")
    for (size_t i = 3; i < args.size() && i < 5; ++i)
      if (const auto* text = std::get_if<std::string>(&args[i])) args[i] = SecretForRecord(*text);
  return args;
}
std::map<std::string, int> gObjectsCreated;
std::vector<AndroidBridge::UiVisibilityCall> gUiCalls;
// Views and activities alive now: their constructors add one, their destructors take it off.
// Atomic because handles held by a runnable can be released on the UI worker.
std::atomic<int> gLiveHandles{0};
thread_local bool tOnUiThread = false;

// The activity's UI thread: one worker running runnables in order. It is never destroyed,
// so a runnable still queued at exit cannot touch a destroyed queue.
class UiThread {
 public:
  static UiThread& Get() {
    static auto* t = new UiThread;
    return *t;
  }
  void Post(std::function<void()> fn) {
    {
      std::lock_guard lock(mu_);
      queue_.push_back(std::move(fn));
      // pending_ also counts the runnable now executing, which has already left queue_; an empty
      // queue alone would not mean idle.
      ++pending_;
    }
    cv_.notify_all();
  }
  // Returns once nothing is queued or running. Calling it from a runnable would wait forever,
  // because that runnable itself is still counted.
  void Flush() {
    std::unique_lock lock(mu_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  UiThread() {
    std::thread([this] { Run(); }).detach();
  }
  void Run() {
    tOnUiThread = true;
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [this] { return !queue_.empty(); });
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs without the lock, so a runnable may post another. A std::exception is logged here,
      // because one escaping the thread function would end the process.
      try {
        fn();
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
      // What the runnable holds goes before it counts as done, so a flush sees it released.
      fn = nullptr;
      {
        std::lock_guard lock(mu_);
        --pending_;
      }
      idle_.notify_all();
    }
  }
  std::mutex mu_;
  std::condition_variable cv_, idle_;
  std::deque<std::function<void()>> queue_;
  size_t pending_ = 0;
};

std::vector<std::string> TextArray(const JavaArgs& args, size_t i) {
  if (i < args.size())
    if (auto* v = std::get_if<std::vector<std::string>>(&args[i])) return *v;
  return {};
}
std::string TextArg(const JavaArgs& args, size_t i) {
  if (i < args.size())
    if (auto* v = std::get_if<std::string>(&args[i])) return *v;
  return {};
}

// An empty list counts as all granted, so a permission request without a list is answered 1 unless
// the script says otherwise.
bool AllGranted(const std::vector<std::string>& permissions) {
  return std::all_of(permissions.begin(), permissions.end(),
                     [](const std::string& p) { return AndroidBridge::HasUserAuthorizedPermission(p); });
}

// The app's own Android classes as a fresh phone answers them.
void InstallDefaultMethods() {
  auto& m = Methods();
  m.clear();
  const std::string act = AndroidBridge::kCustomActivity;
  const std::string oss = AndroidBridge::kOSSManager;
  auto none = [](const JavaArgs&) { return JavaValue{}; };
  auto stat = [&](const std::string& name, AndroidBridge::Method body) { m[{act, name, true}] = std::move(body); };
  auto inst = [&](const std::string& name, AndroidBridge::Method body) { m[{act, name, false}] = std::move(body); };

  stat("GetAppStartUpParams", [](const JavaArgs&) { return JavaValue{AndroidBridge::script.startUpParams}; });
  stat("GetAndroidVersion", [](const JavaArgs&) { return JavaValue{int32_t{AndroidBridge::script.apiLevel}}; });
  stat("RequestNotificationPermission", none);
  stat("VerifyTargetAppIsAlreayInstalled", [](const JavaArgs& a) {
    const auto& list = AndroidBridge::installedPackages;
    return JavaValue{std::find(list.begin(), list.end(), TextArg(a, 0)) != list.end()};
  });
  stat("NativeSystemShareImage", none);
  stat("ShareLink", none);
  stat("FaceBookShareLink", none);
  stat("NativeSystemShare", none);
  stat("JumpFaceBookHome", none);
  stat("getNetWorkOperatorName", [](const JavaArgs&) { return JavaValue{AndroidBridge::script.operatorName}; });

  inst("vantRequestPermission", [](const JavaArgs& a) {
    const auto& s = AndroidBridge::script;
    // A scripted answer wins; otherwise 1 means all granted and 2 that at least one is not.
    return JavaValue{int32_t{s.requestPermissionAnswer.value_or(AllGranted(TextArray(a, 0)) ? 1 : 2)}};
  });
  inst("checkPermissionState", [](const JavaArgs& a) {
    const auto& s = AndroidBridge::script;
    return JavaValue{int32_t{s.checkPermissionAnswer.value_or(AllGranted(TextArray(a, 0)) ? 0 : -1)}};
  });
  inst("gotoSetView", none);
  inst("hasNotchScreen", [](const JavaArgs&) { return JavaValue{AndroidBridge::script.notchHeight > 0}; });
  inst("GetNotchHeight", [](const JavaArgs&) { return JavaValue{int32_t{AndroidBridge::script.notchHeight}}; });
  inst("isEmulator", [](const JavaArgs&) { return JavaValue{AndroidBridge::script.emulator}; });
  inst("JumpStore", none);
  inst("ScheduleLocalNotification", none);
  inst("OpenGallery", none);
  inst("TakePhoto", none);
  inst("ReceiveR", none);
  inst("ReceiveRequests", [](const JavaArgs&) { return JavaValue{AndroidBridge::script.receivedRequests}; });

  m[{oss, "InitOSSClient", true}] = none;
  m[{oss, "UploadFileAsync", true}] = none;
}

std::once_flag gDefaultsOnce;
// Fills the table once, on first use. A table emptied later is not refilled here, because the once
// flag is spent; Reset does that.
void EnsureDefaults() {
  std::call_once(gDefaultsOnce, [] {
    if (Methods().empty()) InstallDefaultMethods();
  });
}

}  // namespace

// The type shows in the text: the int32 5 gives 5, the int64 5 gives 5L, and a string comes with
// quotes. Texts inside an array have no quotes, and bytes show only their count, as in bytes[3].
std::string JavaValueText(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::vector<uint8_t>& b) const { return "bytes[" + std::to_string(b.size()) + "]"; }
    std::string operator()(const std::vector<std::string>& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + a[i];
      return out + "]";
    }
  };
  return std::visit(Visitor{}, value);
}

std::string JavaCall::Text() const {
  std::string out = std::string(isStatic ? "S " : "I ") + className + "." + method + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + JavaValueText(args[i]);
  return out + ")";
}

// ---- activity and view ----

AndroidView::AndroidView() { ++gLiveHandles; }
AndroidView::~AndroidView() { --gLiveHandles; }
void AndroidView::setSystemUiVisibility(int flags) {
  std::lock_guard lock(gRecordMutex);
  gUiCalls.push_back({flags, tOnUiThread});
}

AndroidActivity::AndroidActivity() { ++gLiveHandles; }
AndroidActivity::~AndroidActivity() { --gLiveHandles; }
std::vector<std::string> AndroidActivity::getInstalledPackages() const { return AndroidBridge::installedPackages; }
std::shared_ptr<AndroidView> AndroidActivity::getDecorView() const { return std::make_shared<AndroidView>(); }
void AndroidActivity::runOnUiThread(std::function<void()> runnable) const { UiThread::Get().Post(std::move(runnable)); }

// ---- bridge ----

std::optional<JavaValue> AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                                   JavaArgs args) {
  return Invoke(className, true, method, std::move(args));
}

std::optional<JavaValue> AndroidBridge::CallOnNewObject(const std::string& className, const std::string& method,
                                                        JavaArgs args) {
  {
    // Counted before the lookup, so an object is counted even when the method turns out not to
    // exist.
    std::lock_guard lock(gRecordMutex);
    ++gObjectsCreated[className];
  }
  return Invoke(className, false, method, std::move(args));
}

// An empty optional means the call failed, by a missing method or a std::exception from its body;
// a method without a result gives a JavaValue holding monostate instead.
std::optional<JavaValue> AndroidBridge::Invoke(const std::string& className, bool isStatic, const std::string& method,
                                               JavaArgs args) {
  EnsureDefaults();
  {
    // Recorded before the lookup, so failed calls appear too. The lock ends before the body runs:
    // the mutex is not recursive, and a body that calls the bridge again would otherwise block on
    // it.
    std::lock_guard lock(gRecordMutex);
    gCalls.push_back({className, isStatic, method, RecordedArgs(className, method, args)});
    KeepNewest(gCalls);
  }
  auto it = Methods().find({className, method, isStatic});
  if (it == Methods().end()) {
    engine::Debug::LogError(std::string("AndroidJavaException: java.lang.NoSuchMethodError: no ") +
                            (isStatic ? "static " : "") + "method \"" + method + "\" in class " + className);
    return std::nullopt;
  }
  try {
    return it->second(args);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("AndroidJavaException: ") + e.what() + " (" + className + "." + method + ")");
    return std::nullopt;
  }
}

std::shared_ptr<AndroidActivity> AndroidBridge::CurrentActivity() { return std::make_shared<AndroidActivity>(); }

bool AndroidBridge::HasUserAuthorizedPermission(const std::string& permission) {
  // An unset grantedPermissions grants everything; a set that exists but is empty grants nothing.
  const auto& granted = script.grantedPermissions;
  return !granted || granted->count(permission) > 0;
}

void AndroidBridge::StartViewActivity(const std::string& uri, const std::string& packageName) {
  engine::Debug::Log("startActivity VIEW " + uri + " package:" + packageName);
  startedActivities.push_back({uri, packageName});
}

void AndroidBridge::SendToGame(const std::string& objectName, const std::string& method, const std::string& text) {
  // The texts are captured by copy because the lambda runs from the main-thread queue. The object
  // is looked up only then, so one created in the meantime is still found.
  engine::MainThreadQueue::Instance().Post([objectName, method, text] {
    engine::GameObject* target = engine::GameObject::Find(objectName);
    if (!target) {
      engine::Debug::LogError("SendMessage: no object named '" + objectName + "' for " + method);
      return;
    }
    target->SendMessage(method, text);
  });
}

std::vector<JavaCall> AndroidBridge::Calls() {
  std::lock_guard lock(gRecordMutex);
  return gCalls;
}

std::vector<std::string> AndroidBridge::CallTexts() {
  std::vector<std::string> out;
  for (const auto& c : Calls()) out.push_back(c.Text());
  return out;
}

void AndroidBridge::ClearCalls() {
  std::lock_guard lock(gRecordMutex);
  gCalls.clear();
  gObjectsCreated.clear();
  gUiCalls.clear();
}

int AndroidBridge::ObjectsCreated(const std::string& className) {
  std::lock_guard lock(gRecordMutex);
  auto it = gObjectsCreated.find(className);
  return it == gObjectsCreated.end() ? 0 : it->second;
}

std::vector<AndroidBridge::UiVisibilityCall> AndroidBridge::UiVisibilityCalls() {
  std::lock_guard lock(gRecordMutex);
  return gUiCalls;
}

int AndroidBridge::LiveHandles() { return gLiveHandles.load(); }

void AndroidBridge::FlushUiThread() { UiThread::Get().Flush(); }

void AndroidBridge::Define(const std::string& className, const std::string& method, bool isStatic, Method body) {
  // The defaults go in first: EnsureDefaults skips them when the table already has an entry, so a
  // definition made earlier would leave the others missing.
  EnsureDefaults();
  Methods()[{className, method, isStatic}] = std::move(body);
}

// Removes both kinds; later calls then take Invoke's missing-method path until Define or Reset
// puts the entry back.
void AndroidBridge::Remove(const std::string& className, const std::string& method) {
  EnsureDefaults();
  Methods().erase({className, method, true});
  Methods().erase({className, method, false});
}

void AndroidBridge::Reset() {
  EnsureDefaults();
  // Starts from a cleared table, so entries from Define are gone and removed defaults are back.
  // Work queued on the UI thread and the live handle count are left as they are.
  InstallDefaultMethods();
  script = Script{};
  installedPackages.clear();
  startedActivities.clear();
  ClearCalls();
}

}  // namespace platform
