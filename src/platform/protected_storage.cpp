/*
 * Keeps named values encrypted with AES-256-GCM in a JSON file, next to a file that holds the
 * random key. Shared picks the store for the current data folder, and Load reads both files once
 * into memory. Get opens a value from that memory; Set seals one and rewrites the whole value file
 * through Save. Values stay sealed in memory as well and are decrypted only for the Get that asks.
 * Load has to run before EnsureKey, which would otherwise take an unread key for a missing one and
 * overwrite it.
 */
#include "platform/protected_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/outside_text.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

std::string Base64(const std::string& bytes) {
  // Four characters for every three bytes, rounded up: 33 bytes give 4 * (35 / 3) = 44.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<std::string> FromBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  size_t size = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  if (text.size() >= 1 && text[text.size() - 1] == '=') --size;
  // For example, 40 characters decode to 30 bytes; with two '=' at the end the real size is 28.
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return out;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Gives Base64 of nonce, ciphertext and tag in that order. GCM does not pad, so a 5-byte value
// becomes 12 + 5 + 16 = 33 bytes, or 44 characters. Open cuts the pieces by the same sizes, so the
// layout can only change in both together.
std::optional<std::string> Seal(const std::string& key, const std::string& name, const std::string& value) {
  // Made afresh for every sealing, because GCM breaks down when a nonce is used twice under the
  // same key.
  std::string nonce(kNonceBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) != 1)
    return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(nonce.data());
  int len = 0;
  std::string cipher(value.size(), '\0');
  std::string tag(kTagBytes, '\0');
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1) return std::nullopt;
  // With no output buffer, GCM takes the name as additional authenticated data: it is not stored
  // in the result, but the tag covers it. A sealed text moved to another name therefore does not
  // open.
  if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) != 1)
    return std::nullopt;
  // An empty value has nothing to encrypt, but it still gets a tag that covers its name.
  if (!value.empty() &&
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &len,
                        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size())) != 1)
    return std::nullopt;
  if (EVP_EncryptFinal_ex(ctx.get(), nullptr, &len) != 1) return std::nullopt;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1)
    return std::nullopt;
  return Base64(nonce + cipher + tag);
}

std::optional<std::string> Open(const std::string& key, const std::string& name, const std::string& sealed) {
  auto raw = FromBase64(sealed);
  // At least 28 bytes are needed, which is an empty value with its nonce and tag. Anything shorter
  // would make the length subtraction below wrap around.
  if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const std::string nonce = raw->substr(0, kNonceBytes);
  const std::string cipher = raw->substr(kNonceBytes, raw->size() - kNonceBytes - kTagBytes);
  std::string tag = raw->substr(raw->size() - kTagBytes);
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  int len = 0;
  std::string plain(cipher.size(), '\0');
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) != 1)
    return std::nullopt;
  if (EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) != 1)
    return std::nullopt;
  if (!cipher.empty() &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) != 1)
    return std::nullopt;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1)
    return std::nullopt;
  // This is where the tag is compared, so it must be set before and the decrypted text must not be
  // used earlier. A wrong key, another name or changed bytes all end here.
  if (EVP_DecryptFinal_ex(ctx.get(), nullptr, &len) != 1) return std::nullopt;
  return plain;
}

std::optional<std::string> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the whole file aside with mode 0600, then renames it over the old one.
bool WriteWhole(const fs::path& path, const std::string& bytes) {
  const fs::path tmp = path.string() + ".tmp";
  // The mode given to open counts only when the file is created; the fchmod sets it on a temporary
  // file left from an earlier run too.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so it is tried again. A short
      // write is normal as well: done moves on and the loop sends the rest.
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  // Comes after the fsync so that the contents are sent to disk before they take the final name.
  // The rename replaces the old file in one step, and a reader finds either the old or the new
  // one.
  return ::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

ProtectedStorage& ProtectedStorage::Shared() {
  static ProtectedStorage store;
  const fs::path folder(engine::Application::persistentDataPath);
  // When the data path has changed, the key and values of the former folder are dropped, and the
  // next access loads from the new one.
  if (store.folder_ != folder) {
    store.Forget();
    store.folder_ = folder;
  }
  return store;
}

void ProtectedStorage::Forget() {
  loaded_ = false;
  key_.clear();
  sealed_.clear();
}

void ProtectedStorage::Load() {
  if (loaded_) return;
  // Set before reading, so missing or damaged files are not read and logged again on every access;
  // only Forget allows another load.
  loaded_ = true;
  sealed_.clear();
  if (auto key = ReadAll(keyPath())) {
    // Without a key of the right length, Get answers absent, while the next Set has EnsureKey
    // write a new one.
    if (key->size() == kKeyBytes) {
      key_ = *key;
    } else {
      engine::Debug::LogError("ProtectedStorage: the key file is damaged; its values cannot be read");
    }
  }
  auto text = ReadAll(dataPath());
  if (!text) return;
  auto j = engine::ParseOutsideJson(*text, "the protected store");
  if (!j.is_object()) {
    engine::Debug::LogError("ProtectedStorage: the value file does not read; it is ignored");
    return;
  }
  // Entries that are not strings are skipped, and since Save writes only what is in sealed_, they
  // are gone from the file after the next save.
  for (const auto& [name, value] : j.items())
    if (value.is_string()) sealed_[name] = value.get<std::string>();
}

bool ProtectedStorage::EnsureKey() {
  if (key_.size() == kKeyBytes) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  std::string key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
    engine::Debug::LogError("ProtectedStorage: no random key could be made");
    return false;
  }
  // A new key makes every value sealed under an old one unreadable: they go with it.
  if (!WriteWhole(keyPath(), key)) {
    engine::Debug::LogError("ProtectedStorage: the key file cannot be written: " + std::string(std::strerror(errno)));
    return false;
  }
  // Taken over only once it is on disk; a value sealed under an unwritten key could not be opened
  // after a restart. On failure above, the old state in memory is untouched.
  key_ = key;
  sealed_.clear();
  return true;
}

bool ProtectedStorage::Save() {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [name, value] : sealed_) j[name] = value;
  if (!WriteWhole(dataPath(), j.dump())) {
    engine::Debug::LogError("ProtectedStorage: the value file cannot be written: " + std::string(std::strerror(errno)));
    return false;
  }
  return true;
}

// Absent covers three cases: no such name, no usable key, or a value that does not open. Only the
// last is logged here.
std::optional<std::string> ProtectedStorage::Get(const std::string& name) {
  Load();
  auto it = sealed_.find(name);
  if (it == sealed_.end()) return std::nullopt;
  if (key_.size() != kKeyBytes) return std::nullopt;
  auto plain = Open(key_, name, it->second);
  if (!plain) engine::Debug::LogError("ProtectedStorage: the value of '" + name + "' does not open; read as absent");
  return plain;
}

bool ProtectedStorage::Set(const std::string& name, const std::string& value) {
  Load();
  if (!EnsureKey()) return false;
  auto sealed = Seal(key_, name, value);
  if (!sealed) {
    engine::Debug::LogError("ProtectedStorage: the value of '" + name + "' cannot be sealed");
    return false;
  }
  // Sealing has succeeded by now, so a failure there leaves the former value in place.
  sealed_[name] = *sealed;
  return Save();
}

void ProtectedStorage::Delete(const std::string& name) {
  Load();
  // The file is rewritten only if the name was stored. No key is needed, since the other values
  // are written back still sealed.
  if (sealed_.erase(name) > 0) Save();
}

}  // namespace platform
