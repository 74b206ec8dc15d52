#pragma once
// Small file operations on the device's file system: whole-file reads and writes, line
// appends, deletion of files and folder trees, asynchronous reads and writes on the task
// pool, and two FTP helpers.
//
// Encodings: the synchronous text operations use UTF-8 (a read skips a byte-order mark); the
// asynchronous ones use UTF-16 little-endian without one, so a file written by one family
// does not read back through the other.
//
// Whole-file writes go to a temporary file beside the target, renamed over it once complete,
// so a failed write (a full disk) leaves the old file as it was.
//
// Threads: the asynchronous operations run on engine::TaskPool::Shared() and call back on that
// thread, never on the main thread. Callers hand engine work to engine::MainThreadQueue.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

class VantFilesUtility {
 public:
  using Bytes = std::vector<uint8_t>;

  // --- synchronous; failures other than those named throw std::runtime_error ---
  static std::string ReadAllText(const std::string& path);
  static Bytes ReadAllBytes(const std::string& path);
  static void WriteAllText(const std::string& path, const std::string& content);
  static void WriteAllBytes(const std::string& path, const Bytes& bytes);
  // Creates or empties the file when it is missing or `overwrite` is set, else appends; then
  // the text and a line end.
  static void WriteLine(const std::string& path, const std::string& text, bool overwrite);
  static void DeleteFile(const std::string& path);
  // Files first, then each sub-folder the same way, then the folder. The first failure is
  // logged and stops the deletion there.
  static void DeleteFolder(const std::string& folder);
  static bool IsDirectory(const std::string& path);
  static bool IsDirectory(const std::filesystem::directory_entry& entry);

  // How DeleteFolder removes one entry (a file or an emptied folder). Tests replace it to
  // make a removal fail; the process runs as root, so permissions cannot.
  static inline std::function<void(const std::filesystem::path&)> removeEntry = [](const std::filesystem::path& p) {
    std::filesystem::remove(p);
  };

  // --- FTP. TLS (explicit FTPS, certificate and host checked) is required for every host
  // that is not a loopback address; the password is never logged. ---
  static bool FtpUploadFile(const std::string& host, const std::string& user, const std::string& password,
                            const std::string& folder, const std::string& localPath);
  static bool FtpMakeDir(const std::string& host, const std::string& user, const std::string& password,
                         const std::string& folder);

  // --- asynchronous; a failed read or write is logged and fails the task ---
  static std::future<Bytes> LoadBytesAsync(const std::string& path);
  static std::future<std::string> LoadTextAsync(const std::string& path);
  static void ReadBytesAsync(const std::string& path, std::function<void(const Bytes&)> readCallback);
  // A missing file is logged and never calls back.
  static void ReadTextAsync(const std::string& path, std::function<void(const std::string&)> readCallback);
  static void ReadTextAsync(const std::string& path, std::function<void(const Bytes&)> readCallback);
  // Replaces the content; no bytes of a longer older content remain.
  static std::future<void> WriteFileBytesAsync(const std::string& path, const Bytes& bytes);
  static void WriteAllBytesAsync(const std::string& path, const Bytes& bytes, std::function<void()> writeFinish = {});
  static void WriteAllTextAsync(const std::string& path, const std::string& content,
                                std::function<void()> writeFinish = {});

  // The blocking halves of the asynchronous operations (they log as those do and throw).
  static Bytes LoadBytes(const std::string& path);
  static std::string LoadText(const std::string& path);
  static void WriteFileBytes(const std::string& path, const Bytes& bytes);
};
