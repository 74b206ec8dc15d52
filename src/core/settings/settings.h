#pragma once
// Values of the build that must not live in the source: keys, IVs, signing salts, the
// server-address key. They come from one JSON settings file; the repository's copy holds
// test values only. A missing value is reported once, by its name; values are never logged.
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Settings {
 public:
  // Reads the file now. A file that is missing or is not a JSON object leaves every value
  // missing (and says so once, with the reason, on the first look-up).
  explicit Settings(std::string path);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Where the settings file of the process is, worked out at run time: the file named by the
  // environment variable KORVEL_SETTINGS; else the packaged folder beside the program
  // ("packaged/settings.json" in the program's folder or the one above it, where the build
  // puts its packaged content); else content/settings/settings.json of the source tree.
  struct Location {
    std::string path;   // the file found, else the first place looked
    bool found = false;
    std::vector<std::string> looked;  // every place looked, in order
  };
  static Location Locate();
  // The same with the inputs given (an empty env for an unset variable).
  static Location Locate(std::string_view env, const std::string& programFolder, const std::string& sourceFile);

  // The settings of the process, read from Locate()'s file on first use. When no file is
  // found, one error names every place looked.
  static std::shared_ptr<const Settings> Shared();
  // Replaces the shared settings (tests, tools). An empty path goes back to the default,
  // located again on the next Shared().
  static void UseFile(const std::string& path);
  static std::string DefaultPath();

  // A text value by its dotted name ("NetConfig.HallSignSalt"). Missing or not a text:
  // the engine's error log names the setting and the file (once per name) and the
  // result is empty.
  std::optional<std::string> Get(std::string_view name) const;
  bool Has(std::string_view name) const;

  const std::string& Path() const { return path_; }
  // Why the file could not be used; empty when it loaded.
  const std::string& LoadError() const { return loadError_; }

 private:
  struct Data;
  std::string path_;
  std::string loadError_;
  std::unique_ptr<Data> data_;
  mutable std::mutex reportedMu_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace core
