#pragma once
// A player's face value (faceUrl) as a sprite: the default head, a preset head of the head
// table, or a picture downloaded from the address, kept in memory by address and on the
// device in the head folder. The file of an address is named by the lower-case MD5 of the
// whole address + ".png" (the picture cache's rule), so two addresses never share a file and
// no server-given name reaches the file system; it holds PNG bytes written to a temporary
// file and renamed over the target. Face values are other players' data: only http and https
// addresses are downloaded. A plain singleton for the whole run. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/singleton.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Game::Hall {

class HeadManager : public Singleton<HeadManager> {
 public:
  using HeadCallback = std::function<void(const std::string& url, std::shared_ptr<engine::Sprite> sprite)>;

  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kHeadAtlas = "Assets/GameData/GameHall/Texture/Head/Head";
  static constexpr const char* kDefaultHead = "defaultPhoto_1";
  static constexpr const char* kDefaultKey = "default";
  // Below the persistent data folder.
  static constexpr const char* kHeadFolder = "/Heads/";

  // Calls back once with the same url.
  void LoadHeadAsync(const std::string& url, HeadCallback callback);
  // The same resolution onto an image (a late picture only while the image lives).
  void GetHeadSpr(const std::string& url, engine::Image* image);
  std::shared_ptr<engine::Sprite> GetDefaultHeadSprite();
  // The signed-in player's head; the Facebook test head when the test login is on.
  void LoadSelfHead(engine::Image* image);
  void LoadLocalSpriteAsync(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> callback);
  void AddHeadCache(const std::string& key, std::shared_ptr<engine::Sprite> sprite, bool save);

  // The file of an address in the head folder.
  std::string CacheFilePath(const std::string& url) const;
  const std::string& cacheFolder() const { return cacheFolder_; }
  const std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& headCache() const { return headCache_; }
  std::shared_ptr<engine::Sprite> testSprite;

  // As after a restart: memory empty, the folder taken again from the persistent folder.
  void ResetState();
  // Whether a face value names a picture at all (not empty, "unkown", or another format).
  static bool NamesPicture(const std::string& url);
  // Whether a face value is an address this client downloads (http or https).
  static bool IsWebAddress(const std::string& url);

 private:
  friend class Singleton<HeadManager>;
  HeadManager();
  void Download(const std::string& url, HeadCallback callback);

  std::string cacheFolder_;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> headCache_;
};

}  // namespace Game::Hall
