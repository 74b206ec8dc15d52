#pragma once
// Trelm_EmojiTextPro: the text component for player-written text. Emoji tags "{key kind}" and
// device emoji characters become placeholder quads (and hyperlinks coloured text), and pooled
// inline items are laid over them once the mesh says where the glyphs are.
//
// By default the text is player text: a "<" typed by the player never opens rich-text markup,
// while the component's own placeholders and link colours still work. Operator texts (the
// marquee, system messages) call SetPlayerText(false) to keep their markup.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/emojipro/emoji_framework.h"
#include "engine/ui/text.h"

namespace Trelm_EmojiFramework {

class Trelm_EmojiTextPro;
class Trelm_BaseItem;

struct Trelm_EmojiTexeProExtend {
  bool m_IsFoceCullText = false;
};

enum class AdapationEnum { Conter = 0, Horizontal = 1 };

struct Trelm_EmojiData {
  int fontSize = 0;
  std::vector<std::array<float, 4>> linkRects;  // minX, minY, maxX, maxY
  engine::Weak<Trelm_EmojiTextPro> ownerText;
  engine::Vector3 position;
  engine::Vector2 itemSize;
  EmojiType emojiType = EmojiType::MobileEmoji;
  std::string key;
  std::string richText;
  int richTextLength = 0;
  int index = 0;
  float width = 0, height = 0;
  float offsetX = 0, offsetY = 7;
  float ratio = 1.2f;
  bool visible = false;
  // Glyphs the tag shows (a link's text; 1 for a placeholder).
  int glyphCount = 1;

  void SetPosition(const engine::Vector3& p);
  void AddLinkRect(const std::array<float, 4>& r) { linkRects.push_back(r); }
  void ClearLinkRects() { linkRects.clear(); }
};

class Trelm_EmojiTextPro : public engine::Text {
 public:
  Trelm_EmojiTextPro() = default;
  Trelm_EmojiTextPro(const Trelm_EmojiTextPro& other);

  Trelm_EmojiTexeProExtend m_EmojiTexeProExtend;

  // The text setter: parses tags unless the text is the one parsed last.
  void SetText(const std::string& value) override;

  void ClearEmoji();
  void SetRect(engine::RectTransform* rect);
  int GetLength() const { return mTextLength; }
  void RestAllEmojiSize();
  void HandleAadptaion();

  void SetPlayerText(bool player) { mPlayerText = player; }
  bool playerText() const { return mPlayerText; }

  // Read by items and tests.
  const std::vector<std::shared_ptr<Trelm_BaseItem>>& items() const { return mEmojiItems; }
  const std::map<int, std::shared_ptr<Trelm_EmojiData>>& emojiData() const { return mEmojiDataDic; }
  AdapationEnum adaptation = AdapationEnum::Conter;
  float TextWidth = 0;
  bool isFoceCullText = false;
  bool isInputText() const { return mIsInputEmojiText; }
  bool culled() const { return mCulled; }
  const std::string& lastText() const { return mLastText; }
  // Lays the items over the glyphs of the last mesh (the frame after a mesh build does it).
  void RebuildItems();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::string ParseEmojiText(const std::string& v);
  std::shared_ptr<Trelm_EmojiData> CreateEmojiData(const std::string& inner) const;
  void CullText();
  float PreferredHeightOf(const std::string& s);

  std::vector<std::shared_ptr<Trelm_BaseItem>> mEmojiItems;
  std::map<int, std::shared_ptr<Trelm_EmojiData>> mEmojiDataDic;
  engine::Weak<engine::RectTransform> mCullRect;
  bool mMeshPopulated = false;
  bool mCulled = false;
  bool mIsInputEmojiText = false;
  bool mPlayerText = true;
  int mTextLength = 0;
  int mLastFontSize = -1;
  int mMaxCullSteps = 300;
  std::string mLastText;
  std::string mCulledText;
  std::string mOrigineText;
  bool mOrigineSet = false;
  bool mAdaptationDone = false;
};

// Whether a link typed in player text may be opened and shown as a link: an https address
// whose host is one of the asset's hyperlinks' hosts or of the service hosts in the settings.
bool IsAllowedLink(const std::string& address);
// The host of an http(s) address, lower-cased; empty when it is not one.
std::string LinkHost(const std::string& address);
// The survey service's host, from the settings.
std::string SurveyHost();
// Forgets the cached allow-list (tests that change the asset or the settings).
void ResetLinkPolicy();

}  // namespace Trelm_EmojiFramework
