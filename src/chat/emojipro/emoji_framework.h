#pragma once
// The emoji framework's shared part: the packaged emoji data, the manager that answers
// look-ups, the table that turns device emoji characters into "{name}" tags, and the pool of
// visual objects the inline items show. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/video.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Trelm_EmojiFramework {

enum class EmojiType : int { MobileEmoji = 1, GIFEmoji = 2, StaticEmoji = 3, hyperlink = 4, Button = 5, Video = 6 };
const char* EmojiTypeName(EmojiType t);

struct Trelm_Define {
  static constexpr float GifRatio = 1.2f, StaticRatio = 1.2f, HyperlinkRatio = 1.2f, MobileRatio = 1.2f;
  static constexpr float ButtonRatio = 3.0f, VideoRatio = 1.5f;
  static constexpr char TagStart = '{', TagEnd = '}';
  static constexpr std::string_view GifWord = "GIF", StaticWord = "Static", UrlWord = "Url", ButtonWord = "Button",
                                    VideoWord = "Video";
  static constexpr std::string_view ColorOpen = "color=", ColorClose = "/color";
};

struct Trelm_GifEmojiData {
  std::string emojikey;
  std::vector<std::shared_ptr<engine::Sprite>> emojiLsit;
};
struct Trelm_ButtonData {
  std::string emojikey;
  std::shared_ptr<engine::Sprite> sprite;
  std::string Des;
  engine::Color textColor = engine::Color::white();
};
struct Trelm_HyperlinkData {
  std::string hyperlink;
  engine::Color hyperlinkColor{0, 0, 1, 1};
};
struct Trelm_VideoData {
  std::string key;
  std::shared_ptr<const engine::VideoClip> videoClip;
};

// The packaged asset. Pictures are named by path in the file; they are resolved on the main
// thread by Resolve() (settings records may be read off it).
class Trelm_GIFEmojiAssetData : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "Trelm_GIFEmojiAssetData";

  std::vector<std::shared_ptr<engine::Sprite>> MobileEmojiList;
  std::vector<std::shared_ptr<engine::Sprite>> StaticEmojiList;
  std::vector<Trelm_GifEmojiData> GifEmojiDataList;
  std::vector<Trelm_ButtonData> ButtonEmojiList;
  std::vector<Trelm_HyperlinkData> HyperlinkEmojiList;
  std::vector<Trelm_VideoData> VideoEmojiList;

  // Loads the named pictures; a missing one is logged and left out.
  void Resolve();

 protected:
  void ReadFields(const nlohmann::json& record) override;

 private:
  struct Paths;
  std::shared_ptr<Paths> paths_;
  bool resolved_ = false;
};

// A picture's name as the framework uses it: its file name without folder and extension.
std::string PictureName(const engine::Sprite& s);

class Trelm_EmojiManager {
 public:
  static Trelm_EmojiManager* Instance();
  // Forgets the instance and the sequence table (tests, restarts of the engine).
  static void ResetForTests();
  void Prepare() {}

  std::shared_ptr<engine::Sprite> GetMobileSprite(const std::string& name) const;
  std::shared_ptr<engine::Sprite> GetStaticSprite(const std::string& key) const;
  const Trelm_GifEmojiData* GetGifEmojiData(const std::string& key) const;
  const Trelm_ButtonData* GetButtonData(const std::string& key) const;
  const Trelm_HyperlinkData* GetHyperlinkData(const std::string& link) const;
  std::shared_ptr<const engine::VideoClip> GetVideoClip(const std::string& key) const;

  const std::vector<std::shared_ptr<engine::Sprite>>& GetStaticList() const;
  const std::vector<Trelm_GifEmojiData>& GetGifEmojiList() const;
  const std::vector<Trelm_ButtonData>& GetButtonList() const;
  const std::vector<Trelm_HyperlinkData>& GetHyperlinkList() const;
  const std::vector<Trelm_VideoData>& GetVideoList() const;

  void ClearSprites();
  bool hasAsset() const { return static_cast<bool>(asset_); }
  const std::vector<std::string>& mobileNames() const { return mobileNames_; }

 private:
  Trelm_EmojiManager() = default;
  std::shared_ptr<Trelm_GIFEmojiAssetData> asset_;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> mobileSprites_;
  std::vector<std::string> mobileNames_;
};

class Trelm_EmojiTextProUtility {
 public:
  static void Init(const std::vector<std::string>& mobileEmojiList, bool fullCodePoints);
  static bool TryUpdateSequenceLookupTable();
  // Text in UTF-8; the table works on UTF-16 units, as names are code points.
  static std::string ParseEmojiCharSequence(const std::string& text);
  static std::u16string ParseEmojiCharSequence(const std::u16string& text);
  static std::string BuildNameInEmojiSurrogateFormat(const std::string& name);
  static int64_t StringHexToInt(std::string_view s);
  static int64_t StringToInt(std::string_view s);
  static int HexToInt(char c);
  static std::string StringToUnicode(const std::string& text);
  static void Reset();

  static inline std::vector<std::string> mEmojiSpriteNameList;
  static inline std::map<std::u16string, std::string> v_lookupTableSequences;
  static inline std::unordered_set<std::u16string> v_fastLookupPath;
  static inline bool FullCodePoints = false;
  // Which UTF-16 units start a key: most characters of a text start none and skip the set.
  static inline std::vector<bool> v_firstUnits;
  // UTF-16 units of the longest key.
  static inline size_t v_longestSequence = 0;
};

class Trelm_ObjPooledObject {
 public:
  static void InitPool();
  static engine::GameObject* GetObject(EmojiType type);
  static engine::GameObject* CreateObject(EmojiType type);
  static void RecycleObject(engine::GameObject* object, EmojiType type);
  static void ClearPool();
  static std::string TemplatePath(EmojiType type);
  static engine::Transform* root() { return root_.Get(); }
  static size_t PooledCount(EmojiType type);

 private:
  static inline engine::Weak<engine::Transform> root_;
  static inline std::map<EmojiType, std::vector<engine::Weak<engine::GameObject>>> pools_;
};

}  // namespace Trelm_EmojiFramework
