#pragma once
// The inline items a Trelm_EmojiTextPro lays over its placeholders and link text. Each is a
// pooled plain object owning one visual object from the visual pool; the text hands them out
// with ClassPooledManager<T>::Get(data) and gives them back with Recycle.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "chat/emojipro/emoji_text_pro.h"
#include "core/class_pool.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {
class Image;
class RawImage;
class Button;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Trelm_EmojiFramework {

class Trelm_BaseItem : public ClassPooledObject, public std::enable_shared_from_this<Trelm_BaseItem> {
 public:
  bool mIsActive = false;
  engine::Weak<engine::GameObject> mView;
  engine::Weak<engine::RectTransform> mRect;
  EmojiType mEmojiType = EmojiType::MobileEmoji;
  std::shared_ptr<Trelm_EmojiData> mEmojiData;

  void OnRecycle() override;
  // The pool hand-out hook: the argument is the item's std::shared_ptr<Trelm_EmojiData>.
  void OnGet(const std::any& data) override;
  virtual void CreateView(engine::Transform* parent, const Trelm_EmojiData& data);
  virtual void SetEmojiKey(const std::string& key) { (void)key; }
  virtual void OnFixedTick() {}
  virtual void ApplyLayout();
  // Takes the place of the same tag in a re-set text (same kind and key, view still there):
  // the item keeps its view and state (a GIF's frame, a video's zoom) and is laid out anew.
  bool TakeOver(const std::shared_ptr<Trelm_EmojiData>& data);
  // Gives the item back to the pool of its own class.
  virtual void ReturnToPool() = 0;
};

template <class T>
class Trelm_PooledItem : public Trelm_BaseItem {
 public:
  void ReturnToPool() override {
    ClassPooledManager<T>::Recycle(std::static_pointer_cast<T>(shared_from_this()));
  }
};

class Trelm_MobileEmojiItem : public Trelm_PooledItem<Trelm_MobileEmojiItem> {
 public:
  engine::Weak<engine::Image> mImage;
  void OnGet(const std::any& data) override;
};

class Trelm_StaticEmojiItem : public Trelm_PooledItem<Trelm_StaticEmojiItem> {
 public:
  engine::Weak<engine::Image> mImage;
  void OnGet(const std::any& data) override;
};

class Trelm_GIFEmojiItem : public Trelm_PooledItem<Trelm_GIFEmojiItem> {
 public:
  const Trelm_GifEmojiData* mGifData = nullptr;
  engine::Weak<engine::Image> mImage;
  int mFrameIndex = 0;
  float mElapsed = 0;
  float mFrameRate = 10;
  void OnGet(const std::any& data) override;
  void SetEmojiKey(const std::string& key) override;
  void OnFixedTick() override;
};

class Trelm_VideoEmojiItem : public Trelm_PooledItem<Trelm_VideoEmojiItem> {
 public:
  engine::Weak<engine::VideoPlayer> mVideoPlayer;
  engine::Weak<engine::RawImage> mRawImage;
  engine::Weak<engine::Button> mButton;
  engine::Vector3 mNormalScale = engine::Vector3::one();
  engine::Vector3 mZoomScale{7, 6, 0};
  bool mIdle = true;
  float mProgress = 0;
  float mZoomSpeed = 2.5f;
  bool mZoomingIn = false;
  float mVolume = 0;
  void OnGet(const std::any& data) override;
  void OnFixedTick() override;
  void OnVideoClick();
  void ApplyVolume();
  void AnimateZoom(const engine::Vector3& from, const engine::Vector3& to);
};

class Trelm_HyperlinkItem : public Trelm_PooledItem<Trelm_HyperlinkItem> {
 public:
  engine::Weak<engine::Button> mButton;
  engine::Weak<engine::Image> mImage;
  void OnGet(const std::any& data) override;
  void SetLinkRect(engine::Vector2 size, engine::Vector3 position);
  void OnLinkClick();
};

class Trelm_ButtonEmojiItem : public Trelm_PooledItem<Trelm_ButtonEmojiItem> {
 public:
  engine::Weak<engine::Button> mButton;
  engine::Weak<engine::Image> mImage;
  engine::Weak<engine::Text> mText;
  const Trelm_ButtonData* mButtonData = nullptr;
  void OnGet(const std::any& data) override;
  void OnButtonClick();
};

// Who is signed in, for the survey link (the account layer fills it; 0 before sign-in).
inline std::function<long long()> signedInUserId = [] { return 0LL; };

// Hands out an item of the data's kind (a link's items are made one per rectangle by the text).
std::shared_ptr<Trelm_BaseItem> GetItemFor(const std::shared_ptr<Trelm_EmojiData>& data);

}  // namespace Trelm_EmojiFramework
