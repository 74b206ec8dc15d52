/*
 * Declares the components of a small emoji chat: the panel with the bubbles, the picker with its
 * grids, the grid items and the demos. The two panels hold weak handles to each other, and a grid
 * item holds one to the chat panel plus a key and an EmojiType, the same pair that AddEmojiToInput
 * takes. The item classes share one base and add a setter for their own kind of data. Scene
 * objects are held weakly, so a handle can turn up empty and needs a check before use.
 */
#pragma once
// The sample end-to-end panels of the framework: a chat panel that sends the typed text into
// a growing list of bubbles, an emoji panel with one grid per emoji kind built from the
// asset on first use, the grid items, and the sample texts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/emojipro/emoji_input_field.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/component.h"
#include "engine/resources/template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {
class Image;
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace Trelm_EmojiFramework {

// Declared ahead because the two panel classes refer to each other.
class Trelm_EmojiPanel;

class Trelm_ChatItem : public engine::MonoBehaviour {
 public:
  engine::Weak<Trelm_EmojiTextPro> mContentText;
  engine::Weak<engine::RectTransform> mBgRect;
  void SetText(const std::string& text);
  static constexpr float kMaxWidth = 757;

 protected:
  void Awake() override;
};

class Trelm_ChatPanel : public engine::MonoBehaviour {
 public:
  std::vector<engine::Weak<Trelm_ChatItem>> mChatItemsList;
  engine::Weak<Trelm_EmojiPanel> mEmojiPanel;
  engine::Weak<Trelm_EmojiInputFiledPro> mInput;
  engine::Weak<engine::RectTransform> mContent;
  engine::Weak<engine::ScrollRect> mScroll;
  // Held by shared ownership, unlike the weak handles around it, so the panel itself keeps the
  // template alive.
  std::shared_ptr<engine::Template> mChatItemTemplate;
  engine::Weak<engine::Button> mSendButton;
  engine::Weak<engine::Button> mEmojiButton;

  void SendClick();
  void EmojiButtonClick();
  void AddEmojiToInput(const std::string& key, EmojiType type);
  float CalculationContentSize() const;

 protected:
  void Awake() override;
};

// What every grid item shares: the panel it serves, its key and kind, and its click.
class Trelm_PanelItemBase : public engine::MonoBehaviour {
 public:
  std::string key;
  // An item that has not been given a kind yet reads as a GIF emoji.
  EmojiType type = EmojiType::GIFEmoji;
  engine::Weak<Trelm_ChatPanel> chatPanel;
  engine::Weak<engine::Image> mImage;
  engine::Weak<engine::Text> mText;
  engine::Weak<engine::Button> mButton;
  void InitComponent();
  void OnClick();

 protected:
  void Bind(const std::string& k, EmojiType t, Trelm_ChatPanel* panel);
};

class Trelm_EmojiPanelItem : public Trelm_PanelItemBase {
 public:
  void SetEmojiData(const Trelm_GifEmojiData& data, Trelm_ChatPanel* panel);
};
class Trelm_StaticEmojiPanelItem : public Trelm_PanelItemBase {
 public:
  // Takes a bare sprite where the sibling setters take a data record, so no separate key is passed
  // in.
  void SetStaticEmojiData(const std::shared_ptr<engine::Sprite>& sprite, Trelm_ChatPanel* panel);
};
class Trelm_ButtonPanelEmojilItem : public Trelm_PanelItemBase {
 public:
  void SetButtonEmojiData(const Trelm_ButtonData& data, Trelm_ChatPanel* panel);
};
class Trelm_HyperlinkPanelEmojilItem : public Trelm_PanelItemBase {
 public:
  void SetHyperlinkEmojiData(const Trelm_HyperlinkData& data, Trelm_ChatPanel* panel);
};
class Trelm_VideoPanelEmojilItem : public Trelm_PanelItemBase {
 public:
  engine::Weak<engine::RawImage> mRawImage;
  engine::Weak<engine::VideoPlayer> mVideoPlayer;
  void SetVideoEmojiData(const Trelm_VideoData& data, Trelm_ChatPanel* panel);
};

class Trelm_EmojiPanel : public engine::MonoBehaviour {
 public:
  // The weak handles do not keep the view, its content or the item template alive; a Grid can
  // outlast the objects it points to.
  struct Grid {
    engine::Weak<engine::GameObject> scrollView;
    engine::Weak<engine::Transform> content;
    engine::Weak<engine::GameObject> itemTemplate;
    int builds = 0;
  };
  // Looking up an absent kind with operator[] adds it as false, so a kind needs no entry in
  // advance.
  std::map<EmojiType, bool> mInitListDic;
  engine::Weak<Trelm_ChatPanel> mChatPanel;
  std::map<EmojiType, Grid> grids;

  void SetInfo(Trelm_ChatPanel* chatPanel);
  void OnToggleChange(bool isOn, EmojiType type);
  void InitScroViewList(EmojiType type);
  void InitStaticScroView();
  void InitGifScroView();
  void InitButtonScroView();
  void InitHyperlinkScroView();
  void InitVideoScroView();

 protected:
  void Start() override;

 private:
  // Only declared here and private: calls come from this class's own members, and the definition
  // must be visible wherever they instantiate it.
  template <class Item, class Record, class Fill>
  void Build(EmojiType type, const std::vector<Record>& list, Fill fill, bool activate = false);
};

// Sample texts.
class Trelm_EmojiDemoBase : public engine::MonoBehaviour {
 public:
  engine::Weak<Trelm_EmojiTextPro> m_EmojiText;

 protected:
  void Show(const std::string& sample);
};
class StaticEmojiDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
class DynamicEmojiDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
class MobileEmojiDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
class ButtonDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
class VideoEmojiDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
class HyperlinkDemo : public Trelm_EmojiDemoBase {
 protected:
  void Start() override;
};
// Derives straight from MonoBehaviour, unlike the demos above, so it has neither m_EmojiText nor
// Show.
class ButtonEmojiDemo : public engine::MonoBehaviour {};

// Template readers of the framework's own components (and the engine's that its templates
// use and nobody registered yet).
void RegisterEmojiTemplateReaders();

}  // namespace Trelm_EmojiFramework
