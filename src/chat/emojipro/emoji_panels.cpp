/*
 * Runs the chat panel and its emoji picker, and registers the readers that let templates name
 * emoji components. Sending turns the input's text into a bubble placed under the last one,
 * resizes the scroll content and empties the input. The picker is made on the first press of the
 * emoji button; its Start prepares a grid for each row of its table, and a grid is filled the
 * first time its tab is shown. A click on a cell sends its key and kind through the chat panel
 * into the input and hides the picker, which stays ready for the next press.
 */
#include "chat/emojipro/emoji_panels.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/log/debuger.h"
#include "engine/anim/video.h"
#include "engine/game_object.h"
#include "engine/resources/resources.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui/framework/template_values.h"

namespace Trelm_EmojiFramework {

namespace {
template <class T>
T* FindOn(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Chat item and chat panel

void Trelm_ChatItem::Awake() {
  mContentText = FindOn<Trelm_EmojiTextPro>(transform(), "Bg/ConentText");
  if (engine::Transform* bg = transform()->Find("Bg")) mBgRect = dynamic_cast<engine::RectTransform*>(bg);
}

// The text is set before it is measured, because both preferred sizes depend on it. A text 120
// wide and 40 high gets a bubble of 170 by 60, unless kMaxWidth is smaller than 170.
void Trelm_ChatItem::SetText(const std::string& text) {
  auto* t = mContentText.Get();
  auto* bg = mBgRect.Get();
  if (!t || !bg) return;
  t->SetText(text);
  const float height = t->preferredHeight();
  t->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  bg->SetSizeDelta({std::min(t->preferredWidth() + 50, kMaxWidth), height + 20});
}

void Trelm_ChatPanel::Awake() {
  engine::Transform* me = transform();
  if (engine::Transform* f = me->Find("DownHorizontal/MsgInputField")) {
    auto* input = f->gameObject()->GetComponent<Trelm_EmojiInputFiledPro>();
    if (!input) input = f->gameObject()->AddComponent<Trelm_EmojiInputFiledPro>();
    mInput = input;
  }
  mScroll = FindOn<engine::ScrollRect>(me, "ChatView");
  mSendButton = FindOn<engine::Button>(me, "DownHorizontal/SendButton");
  mEmojiButton = FindOn<engine::Button>(me, "DownHorizontal/EmojiButton");
  if (auto* b = mSendButton.Get()) b->onClick.AddListener([this] { SendClick(); });
  if (auto* b = mEmojiButton.Get()) b->onClick.AddListener([this] { EmojiButtonClick(); });
  Trelm_ObjPooledObject::InitPool();
  mChatItemTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/Chatitem");
  if (!mChatItemTemplate) Debuger::Error("{0}", "Prefabs/UI/Chatitem is missing; the chat panel sends nothing");
  if (engine::Transform* c = me->Find("ChatView/Viewport/Content")) mContent = dynamic_cast<engine::RectTransform*>(c);
}

// Each bubble counts its height plus a gap of 30, so bubbles of 60 and 80 give 200. Items already
// destroyed are skipped and add nothing to the sum.
float Trelm_ChatPanel::CalculationContentSize() const {
  float sum = 0;
  for (const auto& w : mChatItemsList)
    if (auto* item = w.Get())
      if (auto* bg = item->mBgRect.Get()) sum += bg->sizeDelta.y + 30;
  return sum;
}

void Trelm_ChatPanel::SendClick() {
  auto* input = mInput.Get();
  auto* content = mContent.Get();
  if (!input || input->mtext().empty() || !content || !mChatItemTemplate) return;
  engine::GameObject* go = mChatItemTemplate->Instantiate(content);
  if (!go) return;
  // The component's Awake finds the text and the background that SetText needs; without either of
  // them SetText returns early and the bubble keeps the size from the template.
  auto* item = go->AddComponent<Trelm_ChatItem>();
  go->transform()->SetLocalScale(engine::Vector3::one());
  // Messages stack downward with falling y: a last bubble at -90 with height 60 puts the next at
  // -90 - 60 - 30 = -180. The first message sits at 0.
  float y = 0;
  if (!mChatItemsList.empty())
    if (auto* prev = mChatItemsList.back().Get()) {
      auto* prevRect = prev->gameObject()->rectTransform();
      const float prevHeight = prev->mBgRect.Get() ? prev->mBgRect.Get()->sizeDelta.y : 0;
      y = prevRect->anchoredPosition.y - prevHeight - 30;
    }
  go->rectTransform()->SetAnchoredPosition3D({0, y, 0});
  // SetText fixes the bubble's height and the push adds it to the list; both come before the
  // content is resized, because the sum reads that height through the list.
  item->SetText(input->mtext());
  mChatItemsList.push_back(item);
  content->SetSizeDelta({content->sizeDelta.x, CalculationContentSize()});
  if (auto* scroll = mScroll.Get()) scroll->SetVerticalNormalizedPosition(0);
  input->ClearText();
}

void Trelm_ChatPanel::EmojiButtonClick() {
  // The weak pointer also tells whether the picker still exists: a live one is shown or hidden,
  // and a destroyed one is built anew.
  if (auto* panel = mEmojiPanel.Get()) {
    panel->gameObject()->SetActive(!panel->gameObject()->activeSelf());
    return;
  }
  auto tpl = engine::Resources::Load<engine::Template>("Prefabs/UI/EmojiPanel");
  if (!tpl) {
    Debuger::Error("{0}", "Prefabs/UI/EmojiPanel is missing");
    return;
  }
  engine::GameObject* go = tpl->Instantiate(transform()->parent());
  if (!go) return;
  auto* panel = go->AddComponent<Trelm_EmojiPanel>();
  // The picker needs the chat panel before its Start fills the first grid, because each cell
  // receives the panel at that point and reaches the input through it.
  panel->SetInfo(this);
  mEmojiPanel = panel;
}

void Trelm_ChatPanel::AddEmojiToInput(const std::string& key, EmojiType type) {
  if (auto* input = mInput.Get()) input->AddEmoji(key, type);
}

// ---------------------------------------------------------------------------------------------
// Grid items

void Trelm_PanelItemBase::InitComponent() {
  mImage = gameObject()->GetComponent<engine::Image>();
  mText = gameObject()->GetComponentInChildren<engine::Text>(true);
  mButton = gameObject()->GetComponent<engine::Button>();
  if (auto* b = mButton.Get()) {
    // Clearing first leaves one listener when a cell is bound again, so a click inserts one tag.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClick(); });
  }
}

// The derived setters call this before they touch mImage or mText, which InitComponent looks up
// here. OnClick later uses the stored key and kind.
void Trelm_PanelItemBase::Bind(const std::string& k, EmojiType t, Trelm_ChatPanel* panel) {
  InitComponent();
  key = k;
  type = t;
  chatPanel = panel;
}

// Hiding instead of destroying keeps the filled grids, and EmojiButtonClick finds the same picker
// inactive and shows it again. A cell whose chat panel is gone does nothing.
void Trelm_PanelItemBase::OnClick() {
  auto* panel = chatPanel.Get();
  if (!panel) return;
  panel->AddEmojiToInput(key, type);
  if (auto* emoji = panel->mEmojiPanel.Get()) emoji->gameObject()->SetActive(false);
}

void Trelm_EmojiPanelItem::SetEmojiData(const Trelm_GifEmojiData& data, Trelm_ChatPanel* panel) {
  Bind(data.emojikey, EmojiType::GIFEmoji, panel);
  if (auto* img = mImage.Get(); img && !data.emojiLsit.empty()) img->SetSprite(data.emojiLsit.front());
}

void Trelm_StaticEmojiPanelItem::SetStaticEmojiData(const std::shared_ptr<engine::Sprite>& sprite,
                                                    Trelm_ChatPanel* panel) {
  // Static emoji arrive as bare sprites with no record around them, so the picture's name serves
  // as the key.
  Bind(sprite ? PictureName(*sprite) : std::string(), EmojiType::StaticEmoji, panel);
  if (auto* img = mImage.Get()) img->SetSprite(sprite);
}

void Trelm_ButtonPanelEmojilItem::SetButtonEmojiData(const Trelm_ButtonData& data, Trelm_ChatPanel* panel) {
  Bind(data.emojikey, EmojiType::Button, panel);
  if (auto* img = mImage.Get()) img->SetSprite(data.sprite);
  if (auto* t = mText.Get()) t->SetText(data.Des);
}

void Trelm_HyperlinkPanelEmojilItem::SetHyperlinkEmojiData(const Trelm_HyperlinkData& data, Trelm_ChatPanel* panel) {
  Bind(data.hyperlink, EmojiType::hyperlink, panel);
  if (auto* t = mText.Get()) t->SetText(data.hyperlink);
}

void Trelm_VideoPanelEmojilItem::SetVideoEmojiData(const Trelm_VideoData& data, Trelm_ChatPanel* panel) {
  Bind(data.key, EmojiType::Video, panel);
  mRawImage = gameObject()->GetComponent<engine::RawImage>();
  mVideoPlayer = gameObject()->GetComponent<engine::VideoPlayer>();
  if (auto* p = mVideoPlayer.Get()) {
    p->SetClip(data.videoClip);
    p->isLooping = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Emoji panel

void Trelm_EmojiPanel::SetInfo(Trelm_ChatPanel* chatPanel) { mChatPanel = chatPanel; }

void Trelm_EmojiPanel::Start() {
  // A row ties a kind to its paths below the panel. A new tab needs a row here, a component in the
  // switch below and a case in InitScroViewList, or its grid stays empty.
  struct Row {
    EmojiType type;
    const char *item, *view, *content, *toggle;
  };
  static const Row kRows[] = {
      {EmojiType::StaticEmoji, "StaticEmojiPanelItem", "StaticScroView", "StaticScroView/Viewport/Content",
       "Buttons/StaticToggle"},
      {EmojiType::GIFEmoji, "GifEmojiItem", "GifScroView", "GifScroView/Viewport/Content", "Buttons/GifToggle"},
      {EmojiType::Button, "ButtonPanelEmojiItem", "ButtonScroView", "ButtonScroView/Viewport/Content",
       "Buttons/ButtonToggle"},
      {EmojiType::hyperlink, "HyperlinkPanelEmojiItem", "HyperlinkScroView", "HyperlinkScroView/Viewport/Content",
       "Buttons/HyperlinkToggle"},
      {EmojiType::Video, "VideoPanelEmojiItem", "VideoScroView", "VideoScroView/Viewport/Content",
       "Buttons/VideoToggle"},
  };
  engine::Transform* me = transform();
  for (const auto& r : kRows) {
    Grid g;
    if (auto* t = me->Find(r.item)) {
      g.itemTemplate = t->gameObject();
      engine::GameObject* go = t->gameObject();
      // The cell script is put on the template itself, so the copies made by Build already carry
      // it and GetComponent finds it there. This has to happen before the first grid is filled.
      switch (r.type) {
        case EmojiType::StaticEmoji: go->AddComponent<Trelm_StaticEmojiPanelItem>(); break;
        case EmojiType::GIFEmoji: go->AddComponent<Trelm_EmojiPanelItem>(); break;
        case EmojiType::Button: go->AddComponent<Trelm_ButtonPanelEmojilItem>(); break;
        case EmojiType::hyperlink: go->AddComponent<Trelm_HyperlinkPanelEmojilItem>(); break;
        case EmojiType::Video: go->AddComponent<Trelm_VideoPanelEmojilItem>(); break;
        default: break;
      }
    }
    if (auto* t = me->Find(r.view)) g.scrollView = t->gameObject();
    g.content = me->Find(r.content);
    grids[r.type] = g;
    if (auto* toggle = FindOn<engine::Toggle>(me, r.toggle)) {
      const EmojiType type = r.type;
      toggle->onValueChanged.AddListener([this, type](bool on) { OnToggleChange(on, type); });
    }
  }
  if (auto* v = grids[EmojiType::GIFEmoji].scrollView.Get()) v->SetActive(true);
  // No kind counts as filled yet. The GIF grid is then filled at once, because its view is the one
  // just made active.
  for (EmojiType t : {EmojiType::MobileEmoji, EmojiType::GIFEmoji, EmojiType::StaticEmoji, EmojiType::hyperlink,
                      EmojiType::Button, EmojiType::Video})
    mInitListDic[t] = false;
  InitScroViewList(EmojiType::GIFEmoji);
}

void Trelm_EmojiPanel::OnToggleChange(bool isOn, EmojiType type) {
  // An event for a tab being switched off is dropped; the tab switched on hides the other views
  // itself.
  if (!isOn) return;
  InitScroViewList(type);
  for (auto& [t, g] : grids)
    if (auto* v = g.scrollView.Get()) v->SetActive(t == type);
}

void Trelm_EmojiPanel::InitScroViewList(EmojiType type) {
  switch (type) {
    case EmojiType::GIFEmoji: if (!mInitListDic[type]) InitGifScroView(); break;
    case EmojiType::StaticEmoji: if (!mInitListDic[type]) InitStaticScroView(); break;
    case EmojiType::hyperlink: if (!mInitListDic[type]) InitHyperlinkScroView(); break;
    case EmojiType::Button: if (!mInitListDic[type]) InitButtonScroView(); break;
    case EmojiType::Video: if (!mInitListDic[type]) InitVideoScroView(); break;
    default: break;
  }
  // Marked even when the list was empty or the template missing, so a kind is tried once and
  // records added later do not appear in this picker.
  mInitListDic[type] = true;
}

template <class Item, class Record, class Fill>
void Trelm_EmojiPanel::Build(EmojiType type, const std::vector<Record>& list, Fill fill, bool activate) {
  Grid& g = grids[type];
  // Counts attempts rather than finished grids: it is raised before the checks, so it goes up even
  // when a missing template or content means nothing is made.
  ++g.builds;
  engine::GameObject* tpl = g.itemTemplate.Get();
  engine::Transform* content = g.content.Get();
  if (!tpl || !content) return;
  for (const auto& record : list) {
    engine::GameObject* copy = engine::Object::Instantiate(tpl, content);
    if (!copy) continue;
    if (activate) copy->SetActive(true);
    if (auto* item = copy->GetComponent<Item>()) fill(*item, record);
  }
}

void Trelm_EmojiPanel::InitStaticScroView() {
  Build<Trelm_StaticEmojiPanelItem>(
      EmojiType::StaticEmoji, Trelm_EmojiManager::Instance()->GetStaticList(),
      [this](Trelm_StaticEmojiPanelItem& i, const auto& r) { i.SetStaticEmojiData(r, mChatPanel.Get()); }, true);
}
void Trelm_EmojiPanel::InitGifScroView() {
  Build<Trelm_EmojiPanelItem>(EmojiType::GIFEmoji, Trelm_EmojiManager::Instance()->GetGifEmojiList(),
                              [this](Trelm_EmojiPanelItem& i, const auto& r) { i.SetEmojiData(r, mChatPanel.Get()); });
}
void Trelm_EmojiPanel::InitButtonScroView() {
  Build<Trelm_ButtonPanelEmojilItem>(
      EmojiType::Button, Trelm_EmojiManager::Instance()->GetButtonList(),
      [this](Trelm_ButtonPanelEmojilItem& i, const auto& r) { i.SetButtonEmojiData(r, mChatPanel.Get()); });
}
void Trelm_EmojiPanel::InitHyperlinkScroView() {
  Build<Trelm_HyperlinkPanelEmojilItem>(
      EmojiType::hyperlink, Trelm_EmojiManager::Instance()->GetHyperlinkList(),
      [this](Trelm_HyperlinkPanelEmojilItem& i, const auto& r) { i.SetHyperlinkEmojiData(r, mChatPanel.Get()); });
}
void Trelm_EmojiPanel::InitVideoScroView() {
  Build<Trelm_VideoPanelEmojilItem>(
      EmojiType::Video, Trelm_EmojiManager::Instance()->GetVideoList(),
      [this](Trelm_VideoPanelEmojilItem& i, const auto& r) { i.SetVideoEmojiData(r, mChatPanel.Get()); });
}

// ---------------------------------------------------------------------------------------------
// Samples

void Trelm_EmojiDemoBase::Show(const std::string& sample) {
  // Looked up on the first call, and again if the text was destroyed in between; with no emoji
  // text on the object the sample is dropped.
  if (!m_EmojiText) m_EmojiText = gameObject()->GetComponent<Trelm_EmojiTextPro>();
  if (auto* t = m_EmojiText.Get()) t->SetText(sample);
}
void StaticEmojiDemo::Start() {
  Show("静态表情 {CoustemEmoji_05Static} still {CoustemEmoji_02Static} pictures {CoustemEmoji_08Static}");
}
void DynamicEmojiDemo::Start() { Show("动态表情 {Emoji_0GIF} moving {Emoji_10GIF} pictures {Emoji_4GIF}"); }
void MobileEmojiDemo::Start() {
  // Phone emoji have no type word: the tag holds hexadecimal code points joined by hyphens, so
  // {1f64b-1f3fb-200d-2640-fe0f} is one emoji made of five of them.
  Show("手机表情 {1f62c}{1f0cf} {1f64b-1f3fb-200d-2640-fe0f} fly {2708-fe0f} {1f37f} {2194-fe0f} {270c-1f3fb}");
}
void ButtonDemo::Start() { Show("按钮 {Button#b1} and {Button#b2}"); }
void VideoEmojiDemo::Start() { Show("视频 {Video#v1} and {Video#v2}"); }
void HyperlinkDemo::Start() {
  Show("链接 {Urlhttps://www.korvel-link.example/news} and {Urlhttps://www.korvel-test.example/help}");
}

// ---------------------------------------------------------------------------------------------
// Template readers

void RegisterEmojiTemplateReaders() {
  // A repeated call registers nothing twice, and a reader already held under the same name wins
  // over the one given here.
  auto once = [](const char* name, engine::ComponentReader reader) {
    if (!engine::ComponentRegistry::IsRegistered(name)) engine::ComponentRegistry::Register(name, std::move(reader));
  };
  // Readers work in two steps: the outer function reads the settings, and the function it returns
  // adds the component to the game object it is given.
  once("VideoPlayer", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<engine::VideoPlayer>(); };
  });
  once("ContentSizeFitter", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    // A value other than PreferredSize, or a missing one, leaves that axis at the fitter's
    // default.
    const bool vertical = s.json().value("verticalFit", std::string()) == "PreferredSize";
    const bool horizontal = s.json().value("horizontalFit", std::string()) == "PreferredSize";
    return [=](engine::GameObject& go) {
      auto* f = go.AddComponent<engine::ContentSizeFitter>();
      if (!f) return;
      if (vertical) f->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
      if (horizontal) f->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    };
  });
  // Every label setting (text, font, size, alignment, colour) as for any label, so a window label
  // that shows what players wrote can be an emoji text. It takes no touches unless told to.
  once("Trelm_EmojiTextPro", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    Trelm::UIFramwork::TextSettings label(s);
    // The emoji text draws its own tags as markup and keeps a player's markup from opening;
    // with markup off its escapes would show, so a template's "richText" is not taken.
    label.richText.reset();
    const bool cull = s.json().value("m_IsFoceCullText", false);
    return [=](engine::GameObject& go) {
      auto* t = go.AddComponent<Trelm_EmojiTextPro>();
      if (!t) return;
      // Set before Apply, so that a template which asks for touches can still turn them on.
      t->raycastTarget = false;
      t->m_EmojiTexeProExtend.m_IsFoceCullText = cull;
      // The size first: the text's placeholders are sized by it as the text is set.
      if (label.fontSize && *label.fontSize > 0) t->SetFontSize(*label.fontSize);
      label.Apply(*t);
    };
  });
}

}  // namespace Trelm_EmojiFramework
