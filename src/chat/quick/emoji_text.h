#pragma once
// The first emoji text: a UI text in which picture-emoji characters and "[A" + digits + "]"
// codes show as emoji pictures. Each emoji becomes an invisible placeholder quad of the font's
// size; once the mesh says where the quads are, pooled child images with the emoji sprites
// are laid over them. The child items move between the texts and pools shared by all texts,
// and a free item waits under its pool root ("EmojiTextPool/Image" and the others).
// Main thread only.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_vertex.h"
#include "ui/text/list_pool.h"

namespace Trelm::UGUIPro {
class ImagePro;
}

namespace Trelm::Chat {

struct EM_Define {
  static constexpr char REXSTARTTAG = '{';
  static constexpr char REXENDTAG = '}';
  static constexpr const char* LEFTTAG = "{";
  static constexpr const char* RIGHTTAG = "}";
  static constexpr int SPACE = 32;
  static constexpr int LINE_R = 10;
  static constexpr int LINE_T = 9;
  static constexpr const char* LINE_RN = "\r\n";
  static constexpr int kEmojiSize = 24;
  static constexpr int kEmojiGap = 2;
};

enum class TagType { None = 0, icon = 1, emoji = 2, button = 3, hyperlink = 4 };

// One emoji tag of a parsed text.
struct TagData {
  static constexpr float kQuadWidth = 1.0f;
  static constexpr float kOneAndHalf = 1.5f;
  static constexpr float kTwo = 2.0f;
  static constexpr const char* kItemTemplate = "Prefabs/UI/Emoji/Image";

  TagData(const std::string& tag, int fontSize);

  TagType tagType = TagType::None;
  int tagId = 0;
  std::string name;  // between the braces: the sprite name
  int quadLength = 0;
  std::string quadText;  // the placeholder written into the text
  engine::Vector3 position;  // from the text rectangle's lower-left corner
  float width = 0, height = 0;
  int size = 0;
  bool visible = false;
  float offsetX = 0;
  int startIndex = 0;  // the placeholder's quad among the mesh's quads
  std::vector<engine::Vector4> rects;

  int endIndex() const { return startIndex + quadLength; }
};

// A child item of an emoji text: its object, rectangle and pool root.
class CacheItem {
 public:
  virtual ~CacheItem() = default;
  // Takes a new object (from the item template) and puts it under `parent`.
  virtual void Init(engine::GameObject* obj, engine::Transform* parent);
  virtual void SetParent(engine::Transform* parent);
  // In use, or back under the pool root at (0, 0).
  virtual void SetActive(bool active);
  virtual std::string PoolRootName() const = 0;

  bool alive() const { return obj.Get() != nullptr; }

  bool inUse = false;
  engine::Weak<engine::GameObject> obj;
  engine::Weak<engine::RectTransform> rect;
  engine::Weak<engine::Transform> poolRoot;

 protected:
  void ResetTransform();
  engine::Transform* PoolRoot();
};

class CacheImage : public CacheItem {
 public:
  void Init(engine::GameObject* obj, engine::Transform* parent) override;
  std::string PoolRootName() const override { return "EmojiTextPool/Image"; }
  engine::Weak<engine::Image> image;
};

class CacheButton : public CacheItem {
 public:
  void Init(engine::GameObject* obj, engine::Transform* parent) override;
  std::string PoolRootName() const override { return "EmojiTextPool/Button"; }
  engine::Weak<engine::Image> image;
  engine::Weak<engine::Button> button;
};

class CacheDummyImage : public CacheItem {
 public:
  void Init(engine::GameObject* obj, engine::Transform* parent) override;
  std::string PoolRootName() const override { return "EmojiTextPool/DummyImage"; }
  engine::Weak<engine::Button> button;
};

class CacheEmoji : public CacheItem {
 public:
  void Init(engine::GameObject* obj, engine::Transform* parent) override;
  void SetActive(bool active) override;
  std::string PoolRootName() const override { return "EmojiTextPool/Emoji"; }
  int emojiId = 0;
};

// An image that draws nothing: a click target.
class DummyImage : public engine::Image {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

// The hooks for animated pictures on an ImagePro. This text shows still pictures only, so
// playing and stopping have nothing to do; callers keep calling them where a picture may be
// animated.
class GIFExtensionMethod {
 public:
  static void PlayGif(UGUIPro::ImagePro* image, const std::string& path, std::function<void(float)> progress,
                      int count);
  static void StopGif(UGUIPro::ImagePro* image);
  static void StopGifs(const std::vector<UGUIPro::ImagePro*>& images);
  static void StopAllGif();
  static bool IsGifPath(const std::string& path);
  static std::string GetGifKey(const UGUIPro::ImagePro* image);
};

class EmojiText : public engine::Text {
 public:
  template <class T>
  using ItemList = std::vector<std::shared_ptr<T>>;

  // Keeps the value and shows its parse, unless it is the text parsed last.
  void SetText(const std::string& value) override;
  // The text to show for `text`: emojis become placeholders, their tags go into tags().
  std::string ParseText(const std::string& text);
  // Gives the last items back to the pools and lays images over the visible tags.
  void RefreshItems();

  const std::map<int, std::shared_ptr<TagData>>& tags() const { return mTags; }
  const std::string& rawText() const { return mRawText; }
  const std::string& lastText() const { return mLastText; }
  bool itemsDirty() const { return mItemsDirty; }
  // The images this text shows now.
  std::vector<std::shared_ptr<CacheImage>> images() const;

  // The free items shared by all texts.
  static ItemList<CacheImage>& ImagePool();
  static size_t FreeImageCount();
  // Drops every pooled item (a fresh runtime in tests).
  static void ResetPools();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  std::shared_ptr<T> GetFromPool(ItemList<T>& pool);
  void ReleaseImages();
  static void HideFreeItems();

  std::unique_ptr<ItemList<CacheImage>> mImages;
  std::unique_ptr<ItemList<CacheButton>> mButtons;
  std::unique_ptr<ItemList<CacheDummyImage>> mDummyImages;
  std::unique_ptr<ItemList<CacheEmoji>> mEmojis;
  std::map<int, std::shared_ptr<TagData>> mTags;
  engine::Vector2 mQuadUV = engine::Vector2(0, 0);
  std::ostringstream mBuilder;
  bool mItemsDirty = false;
  std::string mRawText;
  int mFontSize = -1;
  engine::Color mItemColor = engine::Color::white();
  std::string mLastText;
  char mStartChar = EM_Define::REXSTARTTAG, mEndChar = EM_Define::REXENDTAG;
  std::array<engine::UIVertex, 4> mQuad{};
};

// The template readers of the emoji text and its input field.
void RegisterEmojiTextTemplateReaders();

}  // namespace Trelm::Chat
