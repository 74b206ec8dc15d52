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

class AutoDestory;

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Trelm::Chat {

class SpineCtrl;

// What both views share: the root a bought emoji is placed under and its holder, with the
// parts looked up once, on first use.
class GoodsEmojiView : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::GameObject> goodsRoot;
  GoodsEmojiHolder goods;

  virtual void Init() = 0;
  void Hide() { goods.Release(); }
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle) { goods.DownLoadBundleFinish(bundle); }

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override { goods.Release(true); }

  NotCopied<bool> init_;
};

class EmojiBubble : public GoodsEmojiView {
 public:
  engine::Weak<SpineCtrl> spine;

  void Init() override;
  // Shows the emoji and hides the bubble `seconds` later (a new show replaces the pending hide).
  void ShowEmoji(const std::string& name, int seconds);
  void Close();

 private:
  // The object's timed hider, added when the template has none.
  AutoDestory* Hider();
};

class EmojiChat : public GoodsEmojiView {
 public:
  engine::Weak<engine::SkeletonGraphic> emojiSkeleton;

  void Init() override;
  void SetEmoji(const std::string& name);
};

}  // namespace Trelm::Chat
