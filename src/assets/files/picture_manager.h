#pragma once
// Pictures the service names by address (banners, activity and award pictures, system
// message pictures): kept in memory by address for the run, and as a PNG copy in
// persistent data + "/Picture/" for later runs, so an address is downloaded once.
//
// A copy is named by the lower-case MD5 of the whole address + ".png": two addresses that
// end in the same file name keep two copies. A copy that does not decode is deleted and the
// picture downloaded again. Downloads go through `downloader`, which the HTTP client
// installs when it is created (the network layer sits above this one); a failed download
// calls nothing. Local files are read with the engine's own file request.
//
// A single instance. Main thread; callbacks come on the main thread, and a raw image that
// is destroyed before its picture arrives is left alone.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/singleton.h"
#include "engine/object.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

class PictureManager : public Singleton<PictureManager> {
 public:
  using Texture = std::shared_ptr<engine::Texture2D>;
  using PictureCallback = std::function<void(Texture texture, bool fromCache)>;
  using TextureCallback = std::function<void(Texture texture)>;
  // (address, finish with the texture, error with a text); a failure calls neither finish
  // nor anything else of the picture manager's.
  using Downloader = std::function<void(const std::string& url, TextureCallback finish,
                                        std::function<void(const std::string& error)> error)>;

  // Installed by the HTTP client (HttpManager::SendHttpDownTexture). Until then a download
  // is logged and fails.
  static Downloader downloader;
  // The same, and `error` runs when the download fails (LoadPictureOrFail uses it). Installed
  // by the HTTP client beside `downloader`; until then a download is logged and fails.
  static Downloader reportingDownloader;

  // Shows the picture of the address on the image (when given) and calls back once it is
  // there: from memory (fromCache true), from the folder copy or from a download (false).
  // An empty address or "unkown" is logged and calls nothing; so does a failed download.
  void LoadPictureAsync(const std::string& address, engine::RawImage* image, PictureCallback callback);
  // The same, except that a memory hit reports fromCache false.
  void LoadPictureAsyncNoCacheFlag(const std::string& address, engine::RawImage* image, PictureCallback callback);
  // The same as LoadPictureAsync, and `failed` runs (once, main thread) when the picture does
  // not arrive: an empty address, a failed download or one that does not decode.
  void LoadPictureOrFail(const std::string& address, engine::RawImage* image, PictureCallback callback,
                         std::function<void()> failed);
  void LoadPictureAsync2(const std::string& address, engine::RawImage* image, PictureCallback callback) {
    LoadPictureAsyncNoCacheFlag(address, image, std::move(callback));
  }
  void LoadPictureAsync3(const std::string& address, engine::RawImage* image, PictureCallback callback) {
    LoadPictureAsyncNoCacheFlag(address, image, std::move(callback));
  }

  // The folder copy of the address, or null (no copy, or one that does not decode, which is
  // deleted).
  void LoadLocalPictureAsync(const std::string& address, TextureCallback callback);
  // Any local image file; null when it is missing or does not decode.
  void LoadNativeTextureAsync(const std::string& localPath, TextureCallback callback);
  // Downloads the address and saves it as fileName in the picture folder, then calls done
  // (main thread). A fileName that is not a plain base name is refused and logged.
  void LoadNetTextureAsync(const std::string& address, const std::string& fileName, std::function<void()> done);

  // Keeps the texture under the address (replacing an older one); a new address is also
  // saved to the folder when saveToDisk is set.
  void CachePicture(const std::string& address, Texture texture, bool saveToDisk);
  // PNG into the picture folder on the task pool. fileName must be a plain base name
  // ([A-Za-z0-9._-], not "." or ".."); anything else is refused and logged.
  void SavePictureFile(const std::string& fileName, const Texture& texture);
  // The same; done runs on the main thread once the file is in place (not after a failure).
  void SavePictureFileWithCallback(const std::string& fileName, const Texture& texture, std::function<void()> done);
  // The same, written before returning.
  void SavePictureFileSync(const std::string& fileName, const Texture& texture);

  // Copies a file of the streaming-assets folder into the persistent data folder, replacing
  // an older copy only once the new one is complete. On Android through a file request of
  // at most 3 s, calling progress(target path) every frame while it runs; elsewhere
  // directly. done (optional) gets whether the copy is in place. fileName must be a plain
  // base name.
  void CopyStreamingAsset(const std::string& fileName, std::function<void(const std::string&)> progress,
                          std::function<void(bool)> done = {});

  // persistent data + "/Picture/", fixed when the manager was made.
  const std::string& PictureFolder() const { return pictureFolder_; }
  // The copy's name for an address: lower-case MD5 of the address + ".png".
  static std::string CopyFileName(const std::string& address);
  // The memory cache (entries are never removed).
  const std::unordered_map<std::string, Texture>& MemoryCache() const { return memory_; }

  // A fresh manager, as after a restart: empty memory, the folder taken again from the
  // persistent data folder. The downloader stays.
  void ResetState();

 private:
  friend class Singleton<PictureManager>;
  PictureManager();
  void Load(const std::string& address, engine::RawImage* image, PictureCallback callback, bool reportCacheHit,
            std::function<void()> failed = {});
  void Download(const std::string& address, engine::Weak<engine::RawImage> image, PictureCallback callback,
                std::function<void()> failed);
  // A texture from a local file through the engine's file request; null on any failure.
  static void ReadLocalTexture(const std::string& path, TextureCallback callback);
  static bool CheckFileName(const std::string& fileName, const char* operation);

  std::string pictureFolder_;
  std::unordered_map<std::string, Texture> memory_;
};
