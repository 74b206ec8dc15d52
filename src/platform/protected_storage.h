#pragma once
// Our own stand-in for the device's protected storage (the phone's keystore-backed preferences):
// a small store of named texts kept encrypted at rest. Each value is sealed with AES-256-GCM under
// a random 256-bit key, with the value's name as associated data, so a value can neither be read
// nor edited nor moved to another name without the key. The key is made on first use from the
// system's strong random source and kept in its own file of mode 0600 in the persistent data
// folder; no key is ever written in the source. The values live in a second file beside it,
// replaced whole (written aside, then renamed) on every change.
//
// Files: <persistentDataPath>/ProtectedStorage.key and <persistentDataPath>/ProtectedStorage.dat.
// A value that does not open (another key, a damaged file) reads as absent, with a log line;
// nothing is thrown. Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

class ProtectedStorage {
 public:
  static constexpr const char* kKeyFile = "ProtectedStorage.key";
  static constexpr const char* kDataFile = "ProtectedStorage.dat";

  // The store of the current persistent data folder (engine::Application::persistentDataPath);
  // switching the folder switches the store.
  static ProtectedStorage& Shared();

  std::optional<std::string> Get(const std::string& name);
  bool Has(const std::string& name) { return Get(name).has_value(); }
  // False (logged) when the key cannot be made or the file cannot be written.
  bool Set(const std::string& name, const std::string& value);
  void Delete(const std::string& name);

  std::filesystem::path keyPath() const { return folder_ / kKeyFile; }
  std::filesystem::path dataPath() const { return folder_ / kDataFile; }

  // Forgets what was read, so the next call reads the files again (a restart).
  void Forget();

 private:
  void Load();
  bool EnsureKey();
  bool Save();

  std::filesystem::path folder_;
  bool loaded_ = false;
  std::string key_;                              // 32 bytes, empty until read or made
  std::map<std::string, std::string> sealed_;    // name -> Base64(nonce | cipher text | tag)
};

}  // namespace platform
