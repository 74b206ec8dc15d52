#pragma once
// The emoji catalogue of table and private chat: emoji names and goods ids, the emojis in the
// user's quick-chat slots, the rule that tells an emoji name from ordinary text, and the
// picture-emoji table that turns emoji characters typed into a text into sprite tags.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources/scriptable_object.h"
#include "engine/resources/sprite.h"

namespace Trelm::Chat {

// One quick-chat emoji slot as the skin data receives it.
struct UseingEmojiData {
  int32_t GoodsId = -1;  // -1: an empty slot
  int32_t decorationId = 0;
  int32_t equipSerNum = 0;  // the slot, 0 to 7
};

class EmojiDefine {
 public:
  static inline const std::string kPrefix = "common_phiz_";

  static inline std::vector<int32_t> usingEmojiIds;
  static const std::map<int32_t, std::string>& builtinNamesById();
  static const std::map<std::string, std::string>& animationsByName();

  // A built-in name (goods id -1) or "common_phiz_" and the id of an item of type 16.
  static bool IsEmojiName(const std::string& name, int32_t& goodsId);
  static std::vector<std::string> GetUsingEmojiNames();
  static std::string GetEmojiName(int32_t goodsId);
  static std::string GetEmojiId(const std::string& name);
  static void SetUsingEmojiIds(const std::vector<int32_t>& ids);
  static void SetUsingEmojis(const std::vector<UseingEmojiData>& slots);
  // The goods id in a name read after its 12th character, range-checked; false for anything
  // that is not a whole decimal int.
  static bool ParseGoodsId(const std::string& text, int32_t& id);
};

// The picture emojis of the first emoji text: sprites named by their code points.
class EM_EmojiAssetData : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "EM_EmojiAssetData";
  std::vector<std::shared_ptr<engine::Sprite>> MobileEmojiList;
  std::vector<std::shared_ptr<engine::Sprite>> StaticEmojiList;
  // Loads the named sprites (main thread; the record may be read off it).
  void Resolve();

 protected:
  void ReadFields(const nlohmann::json& record) override;

 private:
  std::vector<std::string> mobilePaths_, staticPaths_;
  bool resolved_ = false;
};

// A component on an atlas template object: more picture emojis.
class EmojiSpriteAtlas : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> spriteAry;
};

class EmojiHelper {
 public:
  static inline std::shared_ptr<EM_EmojiAssetData> emojiAssetData;
  static inline std::map<std::string, std::shared_ptr<engine::Sprite>> spritesByName;
  static inline std::set<std::u16string> sequencePrefixes;
  static inline std::map<std::u16string, std::string> sequenceToName;
  static inline std::vector<std::shared_ptr<engine::Sprite>> emojiSprites;

  // Loads the picture emoji asset and the eight atlases in order; the tables are built when
  // the eighth has been read.
  static void PreLoadAsync();
  static bool BuildCharSequenceTable();
  // Emoji characters become "{name}"; every U+FE0F is left out. Until the tables exist the
  // text comes back as it is.
  static std::string ParseEmojiCharSequence(const std::string& text);
  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
  static std::shared_ptr<engine::Sprite> FindSprite(const std::string& name);
  static void Reset();
  // The template readers of the atlas objects.
  static void RegisterTemplateReaders();
};

}  // namespace Trelm::Chat
