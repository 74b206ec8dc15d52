/*
 * Finds a picture by its address in three places in turn: the memory map, the PNG copy in the
 * picture folder, and the installed downloader. Whatever the later two deliver goes into the map,
 * and a downloaded picture is also saved to disk, so the next request stops at an earlier place.
 * The map has no lock and belongs to the main thread. Background saves therefore work on their own
 * pixel copy and path, and post logs and completion calls back through the main thread's queue.
 */
#include "assets/files/picture_manager.h"

#include <filesystem>

#include "assets/files/file_path_name.h"
#include "assets/files/files_routine_host.h"
#include "assets/files/local_file_url.h"
#include "assets/files/vant_files_utility.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/net/web_request.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"

namespace fs = std::filesystem;

PictureManager::Downloader PictureManager::downloader = [](const std::string& url, TextureCallback,
                                                           std::function<void(const std::string&)>) {
  Debuger::Error("PictureManager: no downloader is installed; not downloaded: {0}", url);
};

// Unlike the default downloader above, this one calls error, so the failed callback of
// LoadPictureOrFail runs even when nothing has been installed.
PictureManager::Downloader PictureManager::reportingDownloader =
    [](const std::string& url, TextureCallback, std::function<void(const std::string&)> error) {
      Debuger::Error("PictureManager: no downloader is installed; not downloaded: {0}", url);
      if (error) error("no downloader");
    };

namespace {

// Compared letter for letter with the address, so the spelling here has to stay the same as in the
// data that carries it.
constexpr const char* kUnknown = "unkown";
// The Android copy out of the streaming assets gives up after this long.
constexpr int kStreamingCopySeconds = 3;

// The strings and callbacks are taken by value because the coroutine outlives the call that starts
// it; references could dangle after the first co_await.
engine::Coroutine CopyThroughRequest(std::string source, std::string target,
                                     std::function<void(const std::string&)> progress, std::function<void(bool)> done) {
  auto request = engine::WebRequest::Get(files::LocalFileUrl(source));
  request->timeout = kStreamingCopySeconds;
  request->SendWebRequest();
  // The request finishes in a later frame's drain: wait frame by frame, never blocking.
  while (!request->isDone()) {
    // Called once for each frame of waiting, with the target path and not with a fraction done.
    if (progress) progress(target);
    co_await engine::NextFrame{};
  }
  bool copied = false;
  if (request->result() != engine::WebRequestResult::Success) {
    Debuger::Error("CopyStreamingAsset failed: {0} {1}", source, request->error());
  } else if (FilePathName::Instance().WriteBytesSafe(target, request->data())) {
    copied = true;
  }
  if (done) done(copied);
}

}  // namespace

PictureManager::PictureManager() { ResetState(); }

// Empties the memory map but leaves the files on disk, so later loads are served from the folder
// again. The error_code overloads keep a file system failure from throwing out of the constructor;
// it is only logged.
void PictureManager::ResetState() {
  memory_.clear();
  pictureFolder_ = engine::Application::persistentDataPath + "/Picture/";
  std::error_code ec;
  if (!fs::is_directory(pictureFolder_, ec)) {
    fs::create_directories(pictureFolder_, ec);
    if (ec) Debuger::Error("PictureManager: cannot make the picture folder {0}: {1}", pictureFolder_, ec.message());
  }
}

// Hashing gives one flat file name even for an address with slashes or query signs, and the same
// address leads back to the same copy. The ending is fixed because saving encodes as PNG whatever
// the source format was.
std::string PictureManager::CopyFileName(const std::string& address) { return VantHelper::ToLowerMd5(address) + ".png"; }

// Callers join the name straight onto a folder path, so a name with directory parts could lead out
// of that folder. The operation text serves only the log.
bool PictureManager::CheckFileName(const std::string& fileName, const char* operation) {
  if (Trelm::AssetFramework::HotPatchManager::IsPlainFileName(fileName)) return true;
  Debuger::Error("{0}: refused the file name '{1}': only a plain file name is taken", std::string(operation), fileName);
  return false;
}

// The true sent to Load comes back as the callback's second argument when the picture was already
// in memory. Pictures from disk or from a download report false.
void PictureManager::LoadPictureAsync(const std::string& address, engine::RawImage* image, PictureCallback callback) {
  Load(address, image, std::move(callback), true);
}

void PictureManager::LoadPictureAsyncNoCacheFlag(const std::string& address, engine::RawImage* image,
                                                 PictureCallback callback) {
  Load(address, image, std::move(callback), false);
}

void PictureManager::LoadPictureOrFail(const std::string& address, engine::RawImage* image, PictureCallback callback,
                                       std::function<void()> failed) {
  Load(address, image, std::move(callback), true, std::move(failed));
}

void PictureManager::Load(const std::string& address, engine::RawImage* image, PictureCallback callback,
                          bool reportCacheHit, std::function<void()> failed) {
  // Such an address can name no picture, so neither disk nor network is tried; failed runs if
  // given, and callback does not.
  if (address.empty() || address == kUnknown) {
    Debuger::Error("Picture Url unkown,Url:{0}", address);
    if (failed) failed();
    return;
  }
  // A memory hit is answered before Load returns, so the callback can run inside the caller's own
  // call.
  if (auto it = memory_.find(address); it != memory_.end()) {
    Texture texture = it->second;
    if (image) image->SetTexture(texture);
    if (callback) callback(texture, reportCacheHit);
    return;
  }
  // The image may be destroyed while the read or download runs. The weak handle then skips only
  // the display; the picture is still cached and the callback still runs.
  engine::Weak<engine::RawImage> shown(image);
  LoadLocalPictureAsync(address, [this, address, shown, callback, failed](Texture texture) {
    // Null stands for both a missing copy and one that did not load; either way the picture is
    // fetched from its address.
    if (!texture) {
      Download(address, shown, callback, failed);
      return;
    }
    // False because the picture has just been read from disk and needs no second write.
    CachePicture(address, texture, false);
    if (auto* img = shown.Get()) img->SetTexture(texture);
    if (callback) callback(texture, false);
  });
}

void PictureManager::Download(const std::string& address, engine::Weak<engine::RawImage> shown,
                              PictureCallback callback, std::function<void()> failed) {
  auto finish = [this, address, shown, callback, failed](Texture texture) {
    // A downloader may also report failure by delivering null; that leads to failed, and neither
    // the callback nor the cache sees it.
    if (!texture) {
      if (failed) failed();
      return;
    }
    if (auto* img = shown.Get()) img->SetTexture(texture);
    if (callback) callback(texture, false);
    CachePicture(address, texture, true);
  };
  auto error = [address, failed](const std::string& text) {
    Debuger::Error("DownLoad head Sprite failed..URL:{0}  error:{1}", address, text);
    if (failed) failed();
  };
  // Only a caller that wants to hear of a failure gets the download that reports one.
  const Downloader& download = failed ? reportingDownloader : downloader;
  // The installed function can itself be empty, and calling an empty std::function throws.
  if (!download) {
    Debuger::Error("PictureManager: no downloader is installed; not downloaded: {0}", address);
    if (failed) failed();
    return;
  }
  download(address, std::move(finish), std::move(error));
}

void PictureManager::LoadLocalPictureAsync(const std::string& address, TextureCallback callback) {
  const std::string path = pictureFolder_ + CopyFileName(address);
  std::error_code ec;
  // With no file there the callback gets null before this method returns, which sends Load on to
  // the download in the same call.
  if (!fs::is_regular_file(path, ec)) {
    if (callback) callback(nullptr);
    return;
  }
  ReadLocalTexture(path, [path, callback](Texture texture) {
    if (!texture) {
      // A torn or foreign file would fail on every run: drop it so the picture is fetched anew.
      Debuger::Warn("PictureManager: the copy {0} does not load; it is deleted", path);
      std::error_code ignored;
      fs::remove(path, ignored);
    }
    if (callback) callback(texture);
  });
}

void PictureManager::LoadNativeTextureAsync(const std::string& localPath, TextureCallback callback) {
  ReadLocalTexture(localPath, std::move(callback));
}

// Gives the texture, or null for any request that did not succeed, so callers need a single test.
// It neither caches nor deletes anything; that is left to its callers.
void PictureManager::ReadLocalTexture(const std::string& path, TextureCallback callback) {
  auto request = engine::WebRequest::GetTexture(files::LocalFileUrl(path));
  request->OnCompleted([callback](engine::AsyncOperation& op) {
    auto& r = static_cast<engine::WebRequest&>(op);
    Texture texture = r.result() == engine::WebRequestResult::Success ? r.texture() : nullptr;
    if (callback) callback(std::move(texture));
  });
  request->SendWebRequest();
}

// Saves a download into the picture folder under the caller's file name, without entering it in
// the memory map. The done callback is passed on to the save, so it runs only once the file has
// been written; a refused name or a failed download ends without it.
void PictureManager::LoadNetTextureAsync(const std::string& address, const std::string& fileName,
                                         std::function<void()> done) {
  if (!CheckFileName(fileName, "LoadNetTextureAsync")) return;
  if (!downloader) {
    Debuger::Error("PictureManager: no downloader is installed; not downloaded: {0}", address);
    return;
  }
  downloader(
      address,
      [this, fileName, done](Texture texture) {
        if (texture) SavePictureFileWithCallback(fileName, texture, done);
      },
      [address](const std::string& text) {
        Debuger::Error("DownLoad head Sprite failed..URL:{0}  error:{1}", address, text);
      });
}

void PictureManager::CachePicture(const std::string& address, Texture texture, bool saveToDisk) {
  if (!texture) return;
  // The second member is true only for a new key. If two downloads of one address overlap, the
  // first to finish adds the entry and writes the file; the other replaces the texture in memory
  // and writes nothing.
  const bool added = memory_.insert_or_assign(address, texture).second;
  if (added && saveToDisk) SavePictureFile(CopyFileName(address), texture);
}

void PictureManager::SavePictureFile(const std::string& fileName, const Texture& texture) {
  SavePictureFileWithCallback(fileName, texture, {});
}

void PictureManager::SavePictureFileWithCallback(const std::string& fileName, const Texture& texture,
                                                 std::function<void()> done) {
  if (!CheckFileName(fileName, "SavePictureFile") || !texture) return;
  // Encoding a large picture takes long: the pool encodes a private copy of the pixels (the
  // texture itself stays the main thread's) and writes it.
  auto copy = std::make_shared<engine::Texture2D>(texture->width(), texture->height(), texture->format(), false);
  if (!copy->SetPixels32(texture->GetPixels32())) return;
  // Put together here because pictureFolder_ is a member that ResetState reassigns; the pool's job
  // gets a finished string and never reads the manager.
  const std::string path = pictureFolder_ + fileName;
  engine::TaskPool::Shared().Run([copy = std::move(copy), path, done = std::move(done)] {
    const auto bytes = copy->EncodeToPNG();
    if (bytes.empty()) {
      // Posted rather than logged on the spot, so the message is written on the main thread.
      engine::MainThreadQueue::Instance().Post(
          [path] { Debuger::Error("SavePictureFile: the picture for {0} does not encode", path); });
      return;
    }
    try {
      VantFilesUtility::WriteFileBytes(path, bytes);
    } catch (const std::exception&) {
      return;  // the writer has said why
    }
    // Reached only after a successful write, since both failures above return early; done
    // therefore tells its caller that the file is there. It is posted so that it runs on the main
    // thread and not in the pool.
    if (done) engine::MainThreadQueue::Instance().Post(done);
  });
}

// Encodes and writes before returning, so the caller waits for the whole job but can use the file
// straight afterwards unless an error was logged. A failed write throws and is caught here.
void PictureManager::SavePictureFileSync(const std::string& fileName, const Texture& texture) {
  if (!CheckFileName(fileName, "SavePictureFileSync") || !texture) return;
  try {
    VantFilesUtility::WriteAllBytes(pictureFolder_ + fileName, texture->EncodeToPNG());
  } catch (const std::exception& ex) {
    Debuger::Error("SavePictureFileSync: {0} {1}", fileName, std::string(ex.what()));
  }
}

// Copies a file under its own name into the root of the persistent data folder, not into the
// picture folder. If done is given, it hears of refusals and failures as false. The progress
// callback is used only on Android, where the copy runs over several frames; elsewhere done is
// called before this method returns.
void PictureManager::CopyStreamingAsset(const std::string& fileName, std::function<void(const std::string&)> progress,
                                        std::function<void(bool)> done) {
  if (!CheckFileName(fileName, "CopyStreamingAsset")) {
    if (done) done(false);
    return;
  }
  const std::string source = engine::Application::streamingAssetsPath + "/" + fileName;
  const std::string target = engine::Application::persistentDataPath + "/" + fileName;
  // On Android the streaming assets lie inside the application package, where plain file calls do
  // not reach them, so a request run by the routine host does the reading.
  if (engine::Application::platform == engine::RuntimePlatform::Android) {
    FilesRoutineHost* host = FilesRoutineHost::Instance();
    if (!host) {
      if (done) done(false);
      return;
    }
    host->StartCoroutine(CopyThroughRequest(source, target, std::move(progress), std::move(done)));
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    Debuger::Error("CopyStreamingAsset failed: {0} {1}", source, std::string("no such file"));
    if (done) done(false);
    return;
  }
  const auto bytes = FilePathName::Instance().ReadBytes(source);
  // This tests whether a result is present, not its size: an empty file is still copied, while a
  // failed read skips the write and reports false.
  const bool copied = bytes && FilePathName::Instance().WriteBytesSafe(target, *bytes);
  if (done) done(copied);
}
