#pragma once
// A bought quick emoji shown by a view (a quick-chat item, a head bubble, a chat message): its
// template object from the pool, or, while its bundle is not downloaded yet, the wait for it.
// Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Trelm::Chat {

class GoodsEmojiHolder {
 public:
  static inline const std::string kGoodsPath = "Assets/GameData/GameHall/SkinSystem/QuickEmoji/";

  GoodsEmojiHolder() = default;
  // A copied view (a list item made from its template) starts with nothing held.
  GoodsEmojiHolder(const GoodsEmojiHolder&) {}
  GoodsEmojiHolder& operator=(const GoodsEmojiHolder&) = delete;
  ~GoodsEmojiHolder();

  engine::Weak<engine::GameObject> goodsEmojiObj;
  int32_t goodsEmojiId = 0;
  // Run on the object once it is placed and active, and before it goes back to the pool.
  std::function<void(engine::GameObject*)> arrived, leaving;

  // Instantiates the emoji under the parent (reset, from the pool). False when it is not
  // there yet; then, with wait, the holder listens for its bundle and loads it when it ends.
  bool Load(engine::Transform* parent, int32_t id, bool wait);
  // Gives the object back to the pool and stops waiting. A view being destroyed takes its
  // object down with it (the engine has already begun destroying the whole subtree), so then
  // only the asset framework's record and reference are let go; the pool never holds it.
  void Release(bool viewDying = false);
  // A finished download: the awaited emoji's bundle (its name read as the goods id) loads it
  // again without waiting; other bundles, and names that are no id, are ignored.
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  bool waiting() const { return listening_; }

 private:
  void Listen(bool on);
  engine::Weak<engine::Transform> parent_;
  bool listening_ = false;
};

}  // namespace Trelm::Chat
