/*
 * Holds the preferences in one process-wide store behind a mutex and mirrors them to a JSON file.
 * A get or set takes the lock, has EnsureLoaded bring in the file of the current data folder, then
 * works on the value map; a change only marks the store dirty. Saving joins the cached text of the
 * entries, syncs it to a temporary file and renames that over the main one. Loading decodes into a
 * separate map, so a file that fails halfway leaves no partial values behind.
 */
#include "engine/player_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/application.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/outside_text.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using Value = std::variant<int32_t, float, std::string>;

// Guarded by mu: the functions that take a Store& expect the caller to hold it. A text in encoded
// must match the value under the same key; a missing one is rebuilt by Encode.
struct Store {
  std::mutex mu;
  bool loaded = false;
  std::string path;  // the file the values belong to
  std::map<std::string, Value> values;
  // Each value's text in the file, kept until the value changes: a save re-encodes only what
  // changed since the last one (one large value rewritten often, such as the mailbox copy,
  // must not make every save re-encode all the others).
  std::map<std::string, std::string> encoded;
  bool dirty = false;
  // Set when an unreadable file could not be moved away. It concerns the current path, so a new
  // load clears it.
  bool writeBlocked = false;
  bool crashBeforeRename = false;
};

Store& S() {
  static Store s;
  return s;
}

std::string CurrentPath() { return (fs::path(Application::persistentDataPath) / "PlayerPrefs.json").string(); }

std::string ToHex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// The inverse of ToHex: takes lowercase digits in pairs, so "4a" gives 4 * 16 + 10 = 74. On false,
// out may hold the bytes decoded before the bad digit.
bool FromHex(const std::string& h, std::string& out) {
  if (h.size() % 2) return false;
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < h.size(); i += 2) {
    int a = nib(h[i]), b = nib(h[i + 1]);
    if (a < 0 || b < 0) return false;
    out += static_cast<char>(a * 16 + b);
  }
  return true;
}

// One member of "entries": `"k:<key>":{"t":<type>,"v":<value>}`. Strings and keys that are not
// UTF-8 cannot be JSON text; they go hex-encoded, so every byte reads back.
std::string EncodeEntry(const std::string& key, const Value& v) {
  std::string out;
  // The prefix keeps the two forms apart: a plain key "6162" is stored as "k:6162" and cannot be
  // mistaken for the hex form of "ab".
  if (IsWellFormedUtf8(key))
    AppendJsonString(out, "k:" + key);
  else
    AppendJsonString(out, "x:" + ToHex(key));
  if (auto* i = std::get_if<int32_t>(&v)) {
    out += ":{\"t\":\"i\",\"v\":" + std::to_string(*i);
  } else if (auto* f = std::get_if<float>(&v)) {
    // JSON has no literal for NaN or the infinities, so they go as strings under the same type
    // letter. A finite float widens to double without loss, so the cast in Decode gives the same
    // float back.
    if (std::isfinite(*f))
      out += ":{\"t\":\"f\",\"v\":" + json(static_cast<double>(*f)).dump();
    else
      out += std::string(":{\"t\":\"f\",\"v\":\"") + (std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf")) + "\"";
  } else {
    const auto& str = std::get<std::string>(v);
    if (IsWellFormedUtf8(str)) {
      out.reserve(out.size() + str.size() + str.size() / 8 + 24);
      out += ":{\"t\":\"s\",\"v\":";
      AppendJsonString(out, str);
    } else {
      out += ":{\"t\":\"x\",\"v\":\"" + ToHex(str) + "\"";
    }
  }
  out += '}';
  return out;
}

// The first loop fills gaps in the cache and adds up the size, the second joins the texts in one
// reserved buffer. The 32 covers the 26 bytes of fixed text around the entries, the 2 a separator.
std::string Encode(Store& s) {
  size_t size = 32;
  for (const auto& [key, v] : s.values) {
    auto it = s.encoded.find(key);
    if (it == s.encoded.end()) it = s.encoded.emplace(key, EncodeEntry(key, v)).first;
    size += it->second.size() + 2;
  }
  std::string out;
  out.reserve(size);
  out += "{\"format\":1,\"entries\":{";
  bool first = true;
  for (const auto& [key, v] : s.values) {
    if (!first) out += ",\n";
    first = false;
    out += s.encoded.at(key);
  }
  out += "}}\n";
  return out;
}

// Fills `out`; false with `why` set when the document is not a preference file.
bool Decode(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
  json doc = ParseOutsideJson(text, "the saved preferences");
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
    why = "no entries";
    return false;
  }
  for (auto& [name, e] : doc["entries"].items()) {
    std::string key;
    if (name.rfind("k:", 0) == 0) {
      key = name.substr(2);
    } else if (name.rfind("x:", 0) != 0 || !FromHex(name.substr(2), key)) {
      why = "bad key '" + name + "'";
      return false;
    }
    if (!e.is_object() || !e.contains("t") || !e.contains("v") || !e["t"].is_string()) {
      why = "bad entry '" + key + "'";
      return false;
    }
    const std::string t = e["t"];
    const json& v = e["v"];
    if (t == "i" && v.is_number_integer()) {
      // Read wide first, so that 3000000000 is rejected instead of wrapping in the cast to
      // int32_t.
      int64_t i = v.get<int64_t>();
      if (i < INT32_MIN || i > INT32_MAX) {
        why = "integer out of range for '" + key + "'";
        return false;
      }
      out[key] = static_cast<int32_t>(i);
    } else if (t == "f" && v.is_number()) {
      out[key] = static_cast<float>(v.get<double>());
    } else if (t == "f" && v.is_string()) {
      const std::string s = v;
      float f = s == "nan" ? NAN : s == "inf" ? INFINITY : s == "-inf" ? -INFINITY : 0.0f;
      if (s != "nan" && s != "inf" && s != "-inf") {
        why = "bad float for '" + key + "'";
        return false;
      }
      out[key] = f;
    } else if (t == "s" && v.is_string()) {
      out[key] = v.get<std::string>();
    } else if (t == "x" && v.is_string()) {
      std::string raw;
      if (!FromHex(v.get<std::string>(), raw)) {
        why = "bad bytes for '" + key + "'";
        return false;
      }
      out[key] = std::move(raw);
    } else {
      why = "bad entry '" + key + "'";
      return false;
    }
  }
  return true;
}

// Numbers the copy when an earlier one exists: with ".unreadable" taken, the next is
// ".unreadable.1". A successful rename also frees the main path, so later saves can write there.
void MoveAside(Store& s, const std::string& why) {
  std::string aside = s.path + ".unreadable";
  std::error_code ec;
  for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) aside = s.path + ".unreadable." + std::to_string(i);
  fs::rename(s.path, aside, ec);
  if (ec) {
    s.writeBlocked = true;
    Debug::LogError("PlayerPrefs: cannot read '" + s.path + "' (" + why + ") nor move it aside (" + ec.message() +
                    "); defaults are used and saving is off for this run so the file is not replaced");
  } else {
    Debug::LogError("PlayerPrefs: cannot read '" + s.path + "' (" + why + "); defaults are used and the file is kept as '" +
                    aside + "'");
  }
}

void LoadLocked(Store& s) {
  s.values.clear();
  s.encoded.clear();
  s.dirty = false;
  s.writeBlocked = false;
  s.path = CurrentPath();
  // Set before reading, so a missing or unreadable file counts as loaded and is not tried again on
  // each access.
  s.loaded = true;
  std::error_code ec;
  std::string tmp = s.path + ".tmp";
  if (fs::exists(tmp, ec)) {
    // A save that never reached its rename: the main file is the last complete one.
    fs::remove(tmp, ec);
    Debug::LogWarning("PlayerPrefs: dropped an unfinished save ('" + tmp + "')");
  }
  if (!fs::exists(s.path, ec)) return;
  if (!fs::is_regular_file(s.path, ec)) {
    MoveAside(s, "not a regular file");
    return;
  }
  std::ifstream in(s.path, std::ios::binary);
  std::stringstream buf;
  // Inserting a stream buffer that yields no characters sets failbit, which is how an empty file
  // gets here.
  if (!in || !(buf << in.rdbuf())) {
    // An empty file also ends here: it holds no values, and is not worth keeping.
    if (fs::file_size(s.path, ec) == 0 && !ec) return;
    MoveAside(s, "cannot open it");
    return;
  }
  std::string why;
  std::map<std::string, Value> values;
  if (!Decode(buf.str(), values, why)) {
    MoveAside(s, why);
    return;
  }
  s.values = std::move(values);
}

bool WriteLocked(Store& s);

void EnsureLoaded(Store& s) {
  if (s.loaded && s.path == CurrentPath()) return;
  // The data folder changed: pending values go to the file they belong to first.
  if (s.loaded && s.dirty) WriteLocked(s);
  // s.path names the old file until this call replaces it, and the load clears the values, so the
  // write has to come first.
  LoadLocked(s);
}

// The data must be on disk before WriteLocked renames the file, or a power loss could leave the
// final name on incomplete content.
bool WriteFileSynced(const std::string& path, const std::string& data, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  size_t off = 0;
  // write may accept only part of the data, so off advances by what was taken and the loop sends
  // the rest; an interrupted call is repeated.
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::error_code(errno, std::generic_category()).message();
      ::close(fd);
      return false;
    }
    off += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    why = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    return false;
  }
  return ::close(fd) == 0;
}

// Makes the rename itself durable, since a directory entry is stored apart from the file's data.
// Best effort: a folder that cannot be opened or synced is not reported.
void SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Needs a loaded store. A failed write or rename returns before dirty is cleared, so the changes
// stay pending, and the old file stays in place until the rename.
bool WriteLocked(Store& s) {
  if (!s.dirty) return true;
  if (s.writeBlocked) {
    Debug::LogError("PlayerPrefs: not saved: '" + s.path + "' could not be read and is kept untouched");
    return false;
  }
  fs::path file(s.path);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string data = Encode(s);
  std::string tmp = s.path + ".tmp";
  std::string why;
  if (!WriteFileSynced(tmp, data, why)) {
    fs::remove(tmp, ec);
    Debug::LogError("PlayerPrefs: cannot write '" + tmp + "': " + why);
    return false;
  }
  // Leaves the temporary file behind and clears loaded, so the next access runs LoadLocked, which
  // removes that file and reads the old one.
  if (s.crashBeforeRename) {
    s.crashBeforeRename = false;
    s.loaded = false;
    s.values.clear();
    s.encoded.clear();
    s.dirty = false;
    return false;
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    Debug::LogError("PlayerPrefs: cannot replace '" + s.path + "': " + ec.message());
    return false;
  }
  SyncFolder(file.parent_path());
  s.dirty = false;
  return true;
}

bool SaveLocked(Store& s) {
  EnsureLoaded(s);
  return WriteLocked(s);
}

// T has to be one of the types in Value. Nothing is converted: an entry stored as int32_t and read
// as float gives def.
template <class T>
T GetAs(const std::string& key, T def) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

void Put(const std::string& key, Value v) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  // An equal value of the same type causes no write. NaN never equals itself, so setting it again
  // marks the store dirty each time.
  if (it != s.values.end() && it->second == v) return;
  s.values[key] = std::move(v);
  // The cached text is stale now; if it stayed, the next save would write the old value.
  s.encoded.erase(key);
  s.dirty = true;
}

}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t def) { return GetAs<int32_t>(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return GetAs<float>(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return GetAs<std::string>(key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  EnsureLoaded(s);
  return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  EnsureLoaded(s);
  if (s.values.erase(key)) {
    s.encoded.erase(key);
    s.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  std::lock_guard lock(s.mu);
  EnsureLoaded(s);
  // Tested before the clear, so emptying an already empty store causes no write.
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
  s.encoded.clear();
}

bool PlayerPrefs::Save() {
  Store& s = S();
  std::lock_guard lock(s.mu);
  return SaveLocked(s);
}

std::string PlayerPrefs::FilePath() { return CurrentPath(); }

void PlayerPrefs::Unload(bool save) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  // A store that is not loaded has nothing pending, and SaveLocked would read the file only for it
  // to be dropped below.
  if (save && s.loaded) SaveLocked(s);
  s.loaded = false;
  s.values.clear();
  s.encoded.clear();
  s.dirty = false;
  s.writeBlocked = false;
}

void PlayerPrefs::SetCrashBeforeRenameForTesting(bool crash) {
  Store& s = S();
  std::lock_guard lock(s.mu);
  s.crashBeforeRename = crash;
}

}  // namespace engine
