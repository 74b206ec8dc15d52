#pragma once
// The clickable quick-chat items: a phrase (ChatItem) or an emoji (EmojiItem) sent to the
// table, or, while the social window is open, to the open private chat.
#include <cstdint>
#include <string>

#include "chat/quick/goods_emoji.h"
#include "chat/quick/quick_chat.h"
#include "engine/anim/skeleton_graphic.h"
#include "chat/quick/not_copied.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Trelm::AssetFramework {
class DownLoadAssetBundle;
}

namespace Trelm::Chat {

class FastItemBase : public engine::MonoBehaviour {
 public:
  engine::Weak<engine::Button> button;
  std::string key;
  ChatType chatType = ChatType::ChattypeNone;

  virtual void SetBasicInfo(const std::string& key, ChatType type);
  virtual void OnBtnDown();
  // The item's wake step (a list item is woken once, on first use).
  void Wake();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override { Wake(); }
  virtual void OnCreate();

 private:
  NotCopied<bool> woken_;
  NotCopied<bool> listening_;
};

class EmojiItem : public FastItemBase {
 public:
  engine::Weak<engine::SkeletonGraphic> emojiSkeleton;
  engine::Weak<engine::GameObject> goodsRoot, lineObj, noneObj;
  // The bought emoji, shown as a still.
  GoodsEmojiHolder goods;

  void SetBasicInfo(const std::string& name, ChatType type) override;
  void SetLine(bool show);
  void DownLoadBundleFinish(Trelm::AssetFramework::DownLoadAssetBundle* bundle) { goods.DownLoadBundleFinish(bundle); }
  void ReleaseGoodsEmoji() { goods.Release(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

class ChatItem : public FastItemBase {
 public:
  engine::Weak<engine::Text> text;
  engine::Weak<engine::GameObject> line;

  void SetBasicInfo(const std::string& key, ChatType type) override;
  void SetLine(bool show);

 protected:
  void OnCreate() override;
};

// Freezes a skeleton at the middle of its track 0 animation, so a list shows a still.
void FreezeAtMiddle(engine::SkeletonGraphic* graphic);
// Gives every track of the object's skeletons back its full range.
void FullTrackRange(engine::GameObject* object);
// A child by path, or null.
engine::GameObject* ChildObject(engine::GameObject* go, const std::string& path);

}  // namespace Trelm::Chat
