/*
 * Supplies process-wide facts about application, device and screen, mostly from static fields that
 * are filled from the environment and the operating system at start-up. Run state such as
 * quitting, focus and exit code lives in the core object instead, so those queries fall back to a
 * plain answer when no core exists. The device id is worked out on first request and cached under
 * a mutex, while the safe area is an optional override of the screen size.
 */
#include "engine/application.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/detail/core.h"
#include "engine/log.h"

#ifndef KORVEL_CONTENT_DIR
#define KORVEL_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/korvel-client; without it,
// HOME=/home/u gives /home/u/.local/share/korvel-client; with neither, the temporary directory is
// used.
std::string UserFolder(const char* xdgVar, const char* homeRelative) {
  if (const char* xdg = std::getenv(xdgVar); xdg && *xdg) return std::string(xdg) + "/korvel-client";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + homeRelative + "/korvel-client";
  return (std::filesystem::temp_directory_path() / "korvel-client").string();
}

std::string Uname(bool withRelease) {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  std::string s = u.sysname;
  if (withRelease) s += std::string(" ") + u.release;
  return s + " " + u.machine;
}

std::string Hex(const unsigned char* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // High half of the byte first: 0xAF gives "a" then "f", so the text is twice as long as the
    // input.
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

// Guards gDeviceId only. It stays locked during the first computation, so concurrent callers
// cannot create two different ids.
std::mutex gIdMutex;
std::optional<std::string> gDeviceId;
std::optional<Rect> gSafeArea;

// Hashing /etc/machine-id gives the same id on each run without writing a file, and keeps the raw
// machine id out of the result. MD5 yields 16 bytes, hence 32 hex digits, the same length as the
// random fallback.
std::string MachineDeviceId() {
  std::ifstream in("/etc/machine-id");
  std::string machineId;
  if (in >> machineId && !machineId.empty()) {
    std::string salted = "korvel-device:" + machineId;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(salted.data(), salted.size(), md, &len, EVP_md5(), nullptr) == 1) return Hex(md, len);
  }
  // No machine id: a random id kept in the persistent data folder.
  std::filesystem::path file = std::filesystem::path(Application::persistentDataPath) / ".device-id";
  std::ifstream saved(file);
  std::string id;
  // The length test turns away an empty or cut-off file; a new id then replaces it.
  if (saved >> id && id.size() == 32) return id;
  unsigned char raw[16];
  if (RAND_bytes(raw, sizeof raw) != 1) return "00000000000000000000000000000000";
  id = Hex(raw, sizeof raw);
  std::error_code ec;
  // Errors go to ec rather than being thrown, so the new id still serves this process when the
  // folder cannot be made.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file) << id;
  return id;
}

}  // namespace

// Read from the environment during static initialisation; later changes to the variables have no
// effect, so an override must assign the field.
std::string Application::persistentDataPath = UserFolder("XDG_DATA_HOME", ".local/share");
std::string Application::temporaryCachePath = UserFolder("XDG_CACHE_HOME", ".cache");
// The packed bundles live in the build's packaged folder (made by tools/bundle_packer from content/).
std::string Application::streamingAssetsPath = std::string(KORVEL_PACKAGED_DIR) + "/StreamingAssets";
std::string Application::dataPath = KORVEL_CONTENT_DIR;
std::string SystemInfo::deviceModel = Uname(false);
std::string SystemInfo::operatingSystem = Uname(true);

const char* ToString(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

const char* ToString(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
  }
  return "Unknown";
}

const char* ToString(SystemLanguage l) {
  // Indexed by the enumerator's value, so the order must match the enum exactly: 10 is "English",
  // and "Hindi" at 43 follows "Unknown" at 42. A value outside the table also gives "Unknown".
  static const char* names[] = {
      "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
      "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
      "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
      "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
      "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown", "Hindi"};
  int i = static_cast<int>(l);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

bool Application::isPlaying() {
  auto* core = detail::Core();
  return core && !core->hasQuit;
}

bool Application::isFocused() {
  auto* core = detail::Core();
  return core && core->focused;
}

bool Application::isMobilePlatform() {
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

void Application::Quit(int code) {
  auto* core = detail::RequireCore("Application::Quit");
  if (!core) return;
  Debug::Log("Application.Quit");
  // Only records the request and the code; the call returns and the caller's remaining code still
  // runs.
  core->quitRequested = true;
  core->exitCode = code;
}

int Application::exitCode() {
  auto* core = detail::Core();
  return core ? core->exitCode : 0;
}

Event<>& Application::quitting() {
  // Lets the function return a valid reference when there is no core. Handlers added to it are not
  // on a Runtime's own event, so subscribe once the Runtime exists.
  static Event<> detached;
  auto* core = detail::RequireCore("Application::quitting");
  return core ? core->quitting : detached;
}

void Application::OpenURL(const std::string& url) {
  Debug::Log("Application.OpenURL: " + url);
  openedURLs.push_back(url);
}

// Leaves platform, language, version and folders alone, so values set by the host before the run
// survive.
void Application::ResetRunSettings() {
  targetFrameRate = -1;
  internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  Screen::sleepTimeout = SleepTimeout::SystemSetting;
  Input::multiTouchEnabled = true;
  Input::mousePosition = Vector3::zero();
  openedURLs.clear();
}

std::string SystemInfo::deviceUniqueIdentifier() {
  std::lock_guard lock(gIdMutex);
  // An id set beforehand skips the computation. The persistent data folder is read here at the
  // earliest, so it must be final before the first call.
  if (!gDeviceId) gDeviceId = MachineDeviceId();
  return *gDeviceId;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
  std::lock_guard lock(gIdMutex);
  gDeviceId = std::move(id);
}

Rect Screen::safeArea() {
  // Without an override the area follows the current width and height; one that was set stays as
  // it is when the screen size changes.
  return gSafeArea ? *gSafeArea : Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}
void Screen::SetSafeArea(const Rect& r) { gSafeArea = r; }
void Screen::ResetSafeArea() { gSafeArea.reset(); }
void Screen::ResetToDefaults() {
  width = kDefaultWidth;
  height = kDefaultHeight;
  dpi = kDefaultDpi;
  sleepTimeout = SleepTimeout::SystemSetting;
  ResetSafeArea();
}

}  // namespace engine
