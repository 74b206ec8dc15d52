#pragma once
// Saved preferences: a typed key-value store kept in one file, "PlayerPrefs.json" in the
// persistent data folder. Values are read from the file on first use; Save writes the whole
// set to a temporary file, flushes it to disk and renames it over the old one, so a crash
// leaves either the old or the new file, never a torn one. The Runtime saves when the
// application is paused and when it quits.
//
// A file that cannot be read is logged and moved aside ("PlayerPrefs.json.unreadable"), so
// its bytes are never overwritten; reads then give the defaults. If it cannot even be moved,
// saving stays off for the run rather than replacing it.
//
// A key holds one type; Get of another type gives the default. Thread-safe.
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes. False (and logged) when the file could not be written; the
  // values stay in memory and the next Save tries again.
  static bool Save();

  static std::string FilePath();
  // Forgets the loaded values (saving them first when asked); the next use reads the file.
  static void Unload(bool save);
  // Makes the next Save stop after writing the temporary file, as if the process died
  // before the rename: the in-memory values are dropped as a crash would drop them.
  static void SetCrashBeforeRenameForTesting(bool crash);
};

}  // namespace engine
