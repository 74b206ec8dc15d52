#pragma once
// The reward toast: a self-dismissing strip of granted goods over every window. It scales in
// from 0.8 and fades in, then drifts up while it fades out, hides and goes back to the object
// pool. At most one is on screen: a new one replaces it at once. Main thread only; the steps
// after the first are tween callbacks.
#include <cstdint>
#include <vector>

#include "core/util/items.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/widgets/item_icon.h"

namespace engine {
class Canvas;
class CanvasGroup;
class LoopListView2;
class LoopListViewItem2;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

// One goods entry of the toast (template "Item"): "Num" and the item skin under "Root".
class ToastRewardItem : public engine::MonoBehaviour, public ItemIcon {
 public:
  engine::Weak<engine::Text> numText;

  ToastRewardItem() = default;
  ToastRewardItem(const ToastRewardItem& o) : engine::MonoBehaviour(o), ItemIcon(o) {}

  void Init();
  void SetItem(const PassItem& item);
  // Days of a time-limited reward (expireTime in minutes), else its count.
  static std::string CountText(const PassItem& item);

 protected:
  void OnDestroy() override { ReleaseIcon(); }
};

// Fields are child paths: "canvas", "canvasGroup" (usually the root), "ContentRootTrans" and
// "ListView" (the horizontal recycled list).
class ToastReward : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int32_t kMaxUnscrolled = 5;
  static constexpr float kStartScale = 0.8f;
  static constexpr float kScaleTime = 0.3f;
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kMoveDelay = 0.35f;
  static constexpr float kFadeOutTime = 0.5f;
  static constexpr const char* kItemTemplate = "Item";

  float moveY = 400.0f;
  float moveTime = 2.0f;

  engine::Weak<engine::Canvas> canvas;
  engine::Weak<engine::CanvasGroup> canvasGroup;
  engine::Weak<engine::Transform> ContentRootTrans;
  engine::Weak<engine::LoopListView2> ListView;

  void Awake() override;
  // Fills the strip and plays the toast.
  void ShowRewards(const std::vector<PassItem>& rewards);
  // Stops the toast where it is and puts the content back at its start.
  void Stop();

  const std::vector<PassItem>& rewards() const { return mRewards; }
  engine::Vector2 savedListSize() const { return mListSize; }

 private:
  void Bind();
  void Fill();
  void Play();
  void Finish();
  engine::LoopListViewItem2* GetItemByIndex(engine::LoopListView2* list, int32_t index);

  bool mBound = false;
  std::vector<PassItem> mRewards;
  engine::Vector2 mListPosition;
  engine::Vector2 mListSize;
  engine::Tween mScale, mFadeIn, mMove, mFadeOut;
};

class ToastRewardManager {
 public:
  static constexpr const char* kTemplatePath = "Assets/GameData/GameHall/Prefabs/DynamicItem/ToastReward";

  // Replaces the toast on screen (if any) by a new one showing the rewards.
  static void ShowRewards(const std::vector<PassItem>& rewards);
  // The toast on screen, or null.
  static ToastReward* Current();

 private:
  friend class ToastReward;
  // The toast is done: forget it and give it back to the pool.
  static void Release(ToastReward* toast);
};

}  // namespace Game::Hall
