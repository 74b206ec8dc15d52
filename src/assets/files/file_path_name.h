#pragma once
// The app's helper for local files: the engine's standard folders, time-stamped names for
// photos and GIF captures, whole-file reads and writes, images to and from files, and a
// web address or local path loaded into bytes. One lazily made instance. Main thread.
//
// Whole files are written to a temporary file beside the target and renamed over it, so a
// failed or interrupted write leaves the old file as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "core/util/date_time.h"
#include "engine/coroutine.h"
#include "platform/special_folders.h"

namespace engine {
class Sprite;
class Texture2D;
class WebRequest;
}  // namespace engine

enum class AppPath : std::int32_t {
  PersistentDataPath = 0,
  TemporaryCachePath = 1,
  StreamingAssetsPath = 2,
  DataPath = 3,
};

enum class SaveFormat : std::int32_t {
  NONE = -1,
  GIF = 0,
  JPG = 1,
  PNG = 2,
};

class FilePathName : public Singleton<FilePathName> {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // --- paths ---
  // The engine's folder of that kind; "" for any other value.
  std::string GetAppPath(AppPath path) const;
  // The cache folder when useTempCache, else the persistent data folder, joined with the
  // sub-folder when given; created when asked and missing.
  std::string GetAppFolder(bool useTempCache, const std::string& subFolder, bool create) const;
  // Web addresses ("http…") and "/idbfs/…" paths unchanged (letter case ignored); anything
  // else as a file address.
  std::string GetFullPath(const std::string& path) const;
  // "jar:" and "file:///" addresses unchanged; otherwise the leading "/"s give way to "file:///".
  std::string ToFileUrl(const std::string& path) const;

  // --- names, from the local clock ---
  // "yyyy-MM-dd-HH-mm-ss-fff" or "yyyy-MM-dd-HH-mm-ss"; a name equal to the last one of
  // its kind gets " 2", " 3", ... appended.
  std::string GetTimeStampFileName(bool withMilliseconds);
  std::string GetGifFileName();
  std::string GetPhotoFileName();
  std::string GetPhotoJpgPath(const std::string& subFolder, bool create);
  std::string GetPhotoPngPath(const std::string& subFolder, bool create);
  // Each field clamped into its range; "-fff" only when millisecond is not negative.
  std::string FormatTimeStamp(int year, int month, int day, int hour, int minute, int second, int millisecond) const;
  // 0, 1 or -1 as the time in the name (after its first "_") is equal to, later than or
  // earlier than `time`. Fields are compared in order as they stand, so a name with month
  // 13 or day 0 still compares; a field that does not parse counts as 0.
  int CompareTimeStampName(const std::string& name, core::DateTime time) const;
  bool IsTimeStampNameBetween(const std::string& name, core::DateTime from, core::DateTime to) const;

  // --- files ---
  // None when the file does not exist (or cannot be read).
  std::optional<Bytes> ReadBytes(const std::string& path) const;
  // Creates the parent folder when missing; throws when the file cannot be written.
  void WriteBytes(const std::string& path, const Bytes& bytes) const;
  // The same; a failure is logged ("Exception caught in process: {0}") and gives false.
  bool WriteBytesSafe(const std::string& path, const Bytes& bytes) const;
  // Each byte as its decimal number (asNumbers) or as the character of that code, each
  // followed by the separator when it is not empty.
  void WriteBytesAsText(const Bytes& bytes, const std::string& path, const std::string& separator,
                        bool asNumbers) const;
  void DeleteFile(const std::string& path) const;
  // Nothing when the source is missing; an existing target is kept unless overwrite is set.
  void CopyFile(const std::string& source, const std::string& target, bool overwrite) const;
  void CopyToSameFolder(const std::string& source, const std::string& newName) const;
  // False for files and missing paths.
  bool IsDirectory(const std::string& path) const;
  // None when the folder does not exist; else the files directly in it (sorted), only those
  // whose lower-cased extension (".png") is listed when the list is not empty.
  std::optional<std::vector<std::string>> ListFiles(const std::string& folder,
                                                    std::vector<std::string> extensions = {}) const;
  std::vector<std::optional<Bytes>> ReadAllFiles(const std::string& folder,
                                                 std::vector<std::string> extensions = {}) const;

  // --- images ---
  // Null when the file is missing or does not decode as PNG or JPG.
  std::shared_ptr<engine::Texture2D> LoadTextureFromFile(const std::string& path) const;
  // The files of the folder whose extension is listed (none given: ".jpg", ".png", ".gif")
  // that decode; the others are skipped.
  std::vector<std::shared_ptr<engine::Texture2D>> LoadTexturesFromFolder(const std::string& folder,
                                                                         std::vector<std::string> extensions = {}) const;
  // The whole texture, pivot at the centre, 100 pixels per unit; null for null.
  std::shared_ptr<engine::Sprite> TextureToSprite(std::shared_ptr<engine::Texture2D> texture) const;
  // Written into the folder of that kind (+ sub-folder); the name is fileName or a time
  // stamp with milliseconds, + ".jpg" (quality 90) or ".png". The file's path.
  std::string SaveTexture(const engine::Texture2D& texture, AppPath path, const std::string& subFolder, bool asJpg,
                          const std::string& fileName);
  // PNG or JPG (quality 90) under a photo name in the persistent data folder; "" (nothing
  // written) for the other formats.
  std::string SaveTextureToPhotoFolder(const engine::Texture2D& texture, SaveFormat format);
  // Into the system's folder of that kind + sub-folder, as fileName + "." + the format's
  // name in lower case; a format other than PNG or JPG writes no bytes.
  std::string SaveTextureToSpecialFolder(const engine::Texture2D& texture, const std::string& subFolder,
                                         const std::string& fileName, SaveFormat format,
                                         platform::SpecialFolder systemFolder, int jpgQuality);

  // --- web or file bytes ---
  // A GET of GetFullPath(url), run by the files' routine host. On failure both callbacks get
  // null and "File load error.\n" + the reason is logged; otherwise the bytes and the
  // request. Each callback may be empty; the pointers live for the call only.
  using BytesAction = std::function<void(const Bytes* bytes)>;
  using RequestAction = std::function<void(engine::WebRequest* request)>;
  engine::Routine LoadUrlBytes(const std::string& url, BytesAction onBytes, RequestAction onRequest);

  // Back to a fresh process's name counters (tests).
  static void ResetState();

 private:
  friend class Singleton<FilePathName>;
  FilePathName() = default;
  engine::Coroutine LoadUrlBytesRoutine(std::string url, BytesAction onBytes, RequestAction onRequest);
};
