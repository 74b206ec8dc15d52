#pragma once
// The two emoji views: the bubble over a player's head at a table and the emoji inside a chat
// message. A built-in emoji plays on a skeleton; a bought one is its own template object,
// whose bundle may arrive later.
#include <cstdint>
#include <string>

#include "chat/quick/goods_emoji.h"
#include "engine/anim/skeleton_graphic.h"
#include "chat/quick/not_copied.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Trelm::Chat {

class SpineCtrl;

class EmojiBubble : public engine::MonoBehaviour {
 public:
  engine::Weak<SpineCtrl> spine;
  engine::Weak<engine::GameObject> goodsRoot;
  GoodsEmojiHolder goods;

  void Init();
  void ShowEmoji(const std::string& name, int seconds);
  void Close();
  void Hide();
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle) { goods.DownLoadBundleFinish(bundle); }

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override { goods.Release(true); }

 private:
  NotCopied<bool> init_;
};

class EmojiChat : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::SkeletonGraphic> emojiSkeleton;
  engine::Weak<engine::GameObject> goodsRoot;
  GoodsEmojiHolder goods;

  void Init();
  void SetEmoji(const std::string& name);
  void Hide();
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle) { goods.DownLoadBundleFinish(bundle); }

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override { goods.Release(true); }

 private:
  NotCopied<bool> init_;
};

}  // namespace Trelm::Chat
