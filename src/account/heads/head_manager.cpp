/*
 * Turns a face value into a sprite by trying the nearest source first: the memory cache, the
 * preset heads of the head table, the file on the device, then the network. A value that names no
 * usable picture, or a download that fails, ends in the default head. Pictures found on the device
 * or downloaded enter the memory cache, and new downloads are also encoded and written on the task
 * pool. The callback may run before LoadHeadAsync returns, so callers must have their state ready
 * before the call.
 */
#include "account/heads/head_manager.h"

#include <filesystem>
#include <system_error>

#include "account/login_data_model.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/files/local_file_url.h"
#include "core/app_config.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/object.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "net/http_manager.h"

namespace Game::Hall {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t = tail;
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool StartsWithNoCase(const std::string& s, const char* head) {
  const std::string h = head;
  if (s.size() < h.size()) return false;
  for (size_t i = 0; i < h.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != h[i]) return false;
  return true;
}

// Writes the PNG beside the target and renames it over the target, so a reader never sees a
// torn file. Runs on the task pool.
void WritePngFile(const std::string& path, std::shared_ptr<engine::Texture2D> copy) {
  const auto bytes = copy->EncodeToPNG();
  if (bytes.empty()) {
    // This runs on a worker, so log messages are handed to the main thread.
    engine::MainThreadQueue::Instance().Post([path] { Debuger::Error("head picture for {0} does not encode", path); });
    return;
  }
  const std::string temp = path + ".part";
  std::error_code ec;
  {
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
      engine::MainThreadQueue::Instance().Post([temp] { Debuger::Error("head picture: cannot write {0}", temp); });
      return;
    }
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Buffered data may reach the disk only at closing, so a full disk can show up here although
    // fwrite reported success. The file is also closed before the rename below, which some systems
    // require.
    const bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !closed) {
      fs::remove(temp, ec);
      engine::MainThreadQueue::Instance().Post([temp] { Debuger::Error("head picture: writing {0} failed", temp); });
      return;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    engine::MainThreadQueue::Instance().Post([path] { Debuger::Error("head picture: cannot put {0} in place", path); });
  }
}

}  // namespace

HeadManager::HeadManager() { ResetState(); }

void HeadManager::ResetState() {
  headCache_.clear();
  testSprite.reset();
  cacheFolder_ = (fs::path(engine::Application::persistentDataPath) / "Heads").string() + "/";
  std::error_code ec;
  // A folder that already exists is no error. If it cannot be made, pictures still work from
  // memory and the later writes log their own failure.
  fs::create_directories(cacheFolder_, ec);
  if (ec) Debuger::Error("head folder {0} cannot be made: {1}", cacheFolder_, ec.message());
}

bool HeadManager::NamesPicture(const std::string& url) {
  // The ending is compared exactly and at the very end: "a.png" passes, while "a.PNG" and
  // "a.png?x=1" do not and get the default head.
  return !url.empty() && url != "unkown" && (EndsWith(url, ".png") || EndsWith(url, ".jpg"));
}

bool HeadManager::IsWebAddress(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string HeadManager::CacheFilePath(const std::string& url) const {
  return (fs::path(cacheFolder_) / (VantHelper::ToLowerMd5(url) + ".png")).string();
}

std::shared_ptr<engine::Sprite> HeadManager::GetDefaultHeadSprite() {
  auto it = headCache_.find(kDefaultKey);
  if (it != headCache_.end() && it->second) return it->second;
  auto sprite = AssetsManager::Instance().LoadAtlasSprite(kCommonAtlas, kDefaultHead);
  // A failed load is not remembered, so a later call tries the atlas again.
  if (sprite) headCache_[kDefaultKey] = sprite;
  return sprite;
}

void HeadManager::LoadHeadAsync(const std::string& url, HeadCallback callback) {
  // Captures by reference, which holds because it is used just for answers given before this
  // method returns. The lambda for the local file outlives the call and therefore copies url and
  // callback.
  auto deliver = [&](std::shared_ptr<engine::Sprite> s) {
    if (callback) callback(url, std::move(s));
  };
  if (!NamesPicture(url)) return deliver(GetDefaultHeadSprite());
  if (auto it = headCache_.find(url); it != headCache_.end()) return deliver(it->second);
  if (auto row = ConfigConter::FindHeadDataByAvatar2(url)) {
    // The default head lies in the common atlas, not with the other presets, so a row naming it
    // must be loaded from there.
    const bool common = row->avatar == kDefaultHead;
    auto sprite = AssetsManager::Instance().LoadAtlasSprite(common ? kCommonAtlas : kHeadAtlas, row->avatar);
    return deliver(sprite ? sprite : GetDefaultHeadSprite());
  }
  if (!IsWebAddress(url)) {
    // The value comes from outside and may be very long, so the log gets its first 128 characters
    // at most.
    Debuger::Warn("head picture: {0} is no web address; the default head is shown", url.substr(0, 128));
    return deliver(GetDefaultHeadSprite());
  }
  LoadLocalSpriteAsync(url, [this, url, callback](std::shared_ptr<engine::Sprite> local) {
    if (local) {
      // Not saved, because the picture has just been read from its own file.
      AddHeadCache(url, local, false);
      if (callback) callback(url, local);
      return;
    }
    // A null result covers both a missing file and one that could not be read.
    Download(url, callback);
  });
}

void HeadManager::Download(const std::string& url, HeadCallback callback) {
  HttpManager::Instance().SendHttpDownSprite(
      url,
      [this, url, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (!sprite) {
          Debuger::Error("DownLoad head Sprite failed..URL:{0}  error:{1}", url, "no picture");
          // The default head is delivered under the requested address, so a caller comparing
          // addresses, as HeadCtrl does, still accepts it. It is not cached under that address,
          // and the next request tries the download again.
          if (callback) callback(url, GetDefaultHeadSprite());
          return;
        }
        AddHeadCache(url, sprite, true);
        if (callback) callback(url, sprite);
      },
      [this, url, callback](const std::string& error) {
        Debuger::Error("DownLoad head Sprite failed..URL:{0}  error:{1}", url, error);
        if (callback) callback(url, GetDefaultHeadSprite());
      });
}

void HeadManager::GetHeadSpr(const std::string& url, engine::Image* image) {
  if (!image) return;
  // The download may outlast the image, so a weak pointer is held and a late picture is dropped.
  engine::Weak<engine::Image> weak(image);
  LoadHeadAsync(url, [weak](const std::string&, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* img = weak.Get()) img->SetSprite(std::move(sprite));
  });
}

void HeadManager::LoadSelfHead(engine::Image* image) {
  if (!image) return;
  UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  if (AppConfig::Instance().FBTestLogin && user && user->loginType() == static_cast<int32_t>(LoginType::FACEBOOK)) {
    image->SetSprite(testSprite);
    return;
  }
  // Without user data the address is empty, which resolves to the default head.
  GetHeadSpr(user ? user->faceUrl() : std::string(), image);
}

void HeadManager::LoadLocalSpriteAsync(const std::string& url,
                                       std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
  const std::string path = CacheFilePath(url);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (callback) callback(nullptr);
    return;
  }
  // The file goes through the same loader as a download, by way of a local file address, so both
  // are decoded in one way.
  HttpManager::Instance().SendHttpDownSprite(
      files::LocalFileUrl(path), [callback](std::shared_ptr<engine::Sprite> s) { if (callback) callback(std::move(s)); },
      [callback, path](const std::string&) {
        // A torn or foreign file would fail on every run: it goes, and the picture is fetched anew.
        std::error_code ignored;
        fs::remove(path, ignored);
        if (callback) callback(nullptr);
      });
}

void HeadManager::AddHeadCache(const std::string& key, std::shared_ptr<engine::Sprite> sprite, bool save) {
  // Two requests for one address can both be under way before the first is cached. The second
  // result then replaces the sprite in memory and returns without writing the file again.
  auto [it, added] = headCache_.try_emplace(key, sprite);
  if (!added) {
    it->second = std::move(sprite);
    return;
  }
  if (!save || !sprite || !sprite->texture()) return;
  const auto& texture = sprite->texture();
  // The pixels are copied here, on the main thread, so the worker encodes a texture of its own and
  // does not touch the cached one. If the copy fails, the picture stays in memory only.
  auto copy = std::make_shared<engine::Texture2D>(texture->width(), texture->height(), texture->format(), false);
  if (!copy->SetPixels32(texture->GetPixels32())) return;
  // The path is worked out while the task is being built, so the worker does not read
  // cacheFolder_, which ResetState may change.
  engine::TaskPool::Shared().Run([path = CacheFilePath(key), copy = std::move(copy)] { WritePngFile(path, copy); });
}

}  // namespace Game::Hall
