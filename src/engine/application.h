#pragma once
// Facts about the application, the device and the screen. Plain settings are public fields
// (the host or a test sets them); a Runtime resets the per-run ones (frame rate, reachability,
// sleep time-out, multi-touch) when it starts. Folders are process settings: the executable
// sets them from its options before it creates the Runtime.
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};
// The enumerator's name ("NotReachable", ...).
const char* ToString(NetworkReachability r);

enum class RuntimePlatform {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};
const char* ToString(RuntimePlatform p);

enum class SystemLanguage {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
  Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
  Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
  Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
  Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
  Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41,
  Unknown = 42, Hindi = 43,
};
const char* ToString(SystemLanguage l);

class Application {
 public:
  // Frames per second the host aims at; -1 or 0: the platform default (30).
  static inline int targetFrameRate = -1;

  // Folders. Defaults: per-user data and cache folders; the packaged content folder.
  static std::string persistentDataPath;
  static std::string temporaryCachePath;
  static std::string streamingAssetsPath;
  static std::string dataPath;

  static inline std::string productName = "Korvel";
  static inline std::string companyName = "Korvel";
  static inline std::string identifier = "com.korvel.tablegames";
  static inline std::string version = "1.0.0";
  // The client behaves as the phone build does.
  static inline RuntimePlatform platform = RuntimePlatform::Android;
  static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  static inline SystemLanguage systemLanguage = SystemLanguage::English;

  // A Runtime exists and has not quit.
  static bool isPlaying();
  static bool isFocused();
  static bool isMobilePlatform();

  // Asks the host to end the run: it stops stepping frames and quits the Runtime, which
  // raises OnApplicationQuit and `quitting`.
  static void Quit(int exitCode = 0);
  static int exitCode();
  // Raised while the Runtime quits, after OnApplicationQuit.
  static Event<>& quitting();

  // Nothing opens here; the address is logged and kept in openedURLs.
  static void OpenURL(const std::string& url);
  static inline std::vector<std::string> openedURLs;

  // Restores the per-run settings (done by each new Runtime).
  static void ResetRunSettings();
};

class SystemInfo {
 public:
  // Stable for this machine (derived from its machine id, or kept in the persistent data
  // folder); settable for tests.
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);
  static std::string deviceModel;
  static inline std::string deviceName = "korvel";
  static std::string operatingSystem;
  static inline int systemMemorySize = 4096;  // MB
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920, kDefaultHeight = 1080;
  static constexpr float kDefaultDpi = 420.0f;
  static inline int width = kDefaultWidth;
  static inline int height = kDefaultHeight;
  static inline float dpi = kDefaultDpi;
  static inline int sleepTimeout = SleepTimeout::SystemSetting;
  // The whole screen unless set.
  static Rect safeArea();
  static void SetSafeArea(const Rect& r);
  static void ResetSafeArea();
  // Size, density, sleep setting and safe area as a fresh process has them (each Runtime's
  // end restores them).
  static void ResetToDefaults();
};

class Input {
 public:
  static inline bool multiTouchEnabled = true;
  // Where the pointer was last seen, in screen pixels from the bottom-left (z is 0). The event
  // system's pointer events move it.
  static inline Vector3 mousePosition;
};

}  // namespace engine
