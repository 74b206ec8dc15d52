#pragma once
// The two emoji views: the bubble over a player's head at a table and the emoji inside a chat
// message. A built-in emoji plays on a skeleton; a bought one is its own template object,
// whose bundle may arrive later.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Trelm::Chat {

class SpineCtrl;

// The bought emoji's object of a view, waiting for its bundle when it is not there yet.
class GoodsEmojiHolder {
 public:
  engine::Weak<engine::GameObject> goodsEmojiObj;
  int32_t goodsEmojiId = 0;

  // Instantiates the emoji under the parent; false when it is not there (then, with wait,
  // listens once for its bundle and calls `arrived` when it is loaded later).
  bool Load(engine::Transform* parent, int32_t id, bool wait);
  // Gives the object back to the pool and stops waiting.
  void Release();
  std::function<void(engine::GameObject*)> arrived;
  ~GoodsEmojiHolder();

 private:
  void OnBundle(Trelm::AssetFramework::DownLoadAssetBundle* bundle);
  engine::Weak<engine::Transform> parent_;
  bool listening_ = false;
};

class EmojiBubble : public engine::MonoBehaviour {
 public:
  engine::Weak<SpineCtrl> spine;
  engine::Weak<engine::GameObject> goodsRoot;
  GoodsEmojiHolder goods;

  void Init();
  void ShowEmoji(const std::string& name, int seconds);
  void Close();
  void Hide();
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle);

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override { Hide(); }

 private:
  bool init_ = false;
};

class EmojiChat : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::SkeletonGraphic> emojiSkeleton;
  engine::Weak<engine::GameObject> goodsRoot;
  GoodsEmojiHolder goods;

  void Init();
  void SetEmoji(const std::string& name);
  void Hide();

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override { Hide(); }

 private:
  bool init_ = false;
};

}  // namespace Trelm::Chat
