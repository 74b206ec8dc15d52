/*
 * Draws a label whose emoji tags appear as pictures laid over blank placeholders. SetText has
 * ParseText swap each known "{name}" for a quad tag and note in mTags which mesh quad belongs to
 * it. OnPopulateMesh then finds those quads, works out where the pictures go and marks the items
 * dirty. The next Update calls RefreshItems, which gives the old image items back to the shared
 * pools and takes one for each visible tag. The pools serve all labels, and free items wait under
 * common pool roots.
 */
#include "chat/quick/emoji_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "chat/quick/emoji_define.h"
#include "chat/quick/emoji_input_field.h"
#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/vertex_helper.h"
#include "ui/framework/template_values.h"
#include "ui/image/image_pro.h"

namespace Trelm::Chat {

namespace {

// The template that holds the four pool roots; made once when the scene has none.
constexpr const char* kPoolRootsTemplate = "Prefabs/UI/Emoji/EmojiTextPool";

template <class T>
using PooledList = ::EmojiText::ListPool<std::shared_ptr<T>>;

// Made on first use and shared by all labels. The pool holds free items; an item that is taken
// leaves it and is held by its label's own list until GiveBack returns it.
EmojiText::ItemList<CacheImage>& ImagePoolList() {
  static EmojiText::ItemList<CacheImage> pool;
  return pool;
}
EmojiText::ItemList<CacheButton>& ButtonPool() {
  static EmojiText::ItemList<CacheButton> pool;
  return pool;
}
EmojiText::ItemList<CacheDummyImage>& DummyImagePool() {
  static EmojiText::ItemList<CacheDummyImage> pool;
  return pool;
}
std::map<int, std::unique_ptr<PooledList<CacheEmoji>::List>>& EmojiPool() {
  static std::map<int, std::unique_ptr<PooledList<CacheEmoji>::List>> pool;
  return pool;
}

// Moves a label's living items to the pool as free and drops dead ones. The emptied list stays
// with the label for the next refresh. The objects are not moved here; HideFree does that for the
// items nobody has taken again.
template <class T>
void GiveBack(std::unique_ptr<EmojiText::ItemList<T>>& from, EmojiText::ItemList<T>& pool) {
  if (!from) return;
  for (auto& item : *from) {
    if (!item || !item->alive()) continue;
    item->inUse = false;
    pool.push_back(item);
  }
  from->clear();
}

template <class T>
void HideFree(EmojiText::ItemList<T>& pool) {
  // Items whose objects went with their text (or a restarted runtime) are dropped.
  std::erase_if(pool, [](const std::shared_ptr<T>& item) { return !item || !item->alive(); });
  for (auto& item : pool)
    if (!item->inUse) item->SetActive(false);
}

// Returns the list container itself, not its items, to the pool of lists.
template <class T>
void ReturnList(std::unique_ptr<EmojiText::ItemList<T>>& list) {
  if (list) PooledList<T>::Release(std::move(list));
}

// "[A" + digits + "]" becomes "{A" + digits + "}", everywhere it occurs.
std::string CodesToTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[' && i + 2 < text.size() && text[i + 1] == 'A' &&
        std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
      size_t j = i + 2;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == ']') {
        out += '{';
        // Copies what lies between the brackets: for "[A12]" at i = 0, j is 4 and the three
        // characters "A12" are taken. Without a digit after the A, or without the closing bracket,
        // the "[" is copied as plain text and the scan goes on with the next character.
        out.append(text, i + 1, j - i - 1);
        out += '}';
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// Code points in valid UTF-8 (continuation bytes are not counted).
int32_t CodePoints(const std::string& s) {
  int32_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tags and items

TagData::TagData(const std::string& tag, int fontSize) {
  name = tag.size() >= 2 ? tag.substr(1, tag.size() - 2) : std::string();
  size = fontSize;
  width = height = static_cast<float>(fontSize);
  quadText = "<quad Size=" + std::to_string(fontSize) + " Width=1>";
  quadLength = static_cast<int>(quadText.size());
}

// With pivot and anchors at the lower left, an item's anchored position is its lower left corner
// measured from the parent's lower left corner. OnPopulateMesh computes tag positions in just that
// form.
void CacheItem::ResetTransform() {
  auto* r = rect.Get();
  if (!r) return;
  r->SetLocalScale(engine::Vector3::one());
  r->SetLocalRotation(engine::Quaternion::identity());
  r->SetPivot({0, 0});
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({0, 0});
}

engine::Transform* CacheItem::PoolRoot() {
  // The pointer is weak, so a root that has been destroyed is looked up or made again.
  if (auto* t = poolRoot.Get()) return t;
  engine::GameObject* root = engine::GameObject::Find(PoolRootName());
  if (!root) {
    // The roots stay for the whole run, over scene loads, like the items under them.
    if (auto tpl = engine::Resources::Load<engine::Template>(kPoolRootsTemplate)) {
      if (engine::GameObject* made = tpl->Instantiate(nullptr)) {
        made->SetName("EmojiTextPool");
        engine::Object::DontDestroyOnLoad(made);
      }
    }
    root = engine::GameObject::Find(PoolRootName());
  }
  if (!root) {
    Debuger::Error("emoji text pool root {0} is missing; free items stay where they are", PoolRootName());
    return nullptr;
  }
  poolRoot = root->transform();
  return root->transform();
}

void CacheItem::Init(engine::GameObject* o, engine::Transform* parent) {
  obj = o;
  rect = o ? o->rectTransform() : nullptr;
  if (o && parent) o->transform()->SetParent(parent, false);
  ResetTransform();
}

void CacheItem::SetParent(engine::Transform* parent) {
  if (auto* o = obj.Get()) o->transform()->SetParent(parent, false);
  ResetTransform();
}

// Activating just marks the item as used; the caller places it and turns its object on.
// Deactivating marks it free and parks it under the pool root, or leaves it where it is when there
// is no root.
void CacheItem::SetActive(bool active) {
  auto* o = obj.Get();
  if (!o) return;
  inUse = active;
  if (active) return;
  if (engine::Transform* root = PoolRoot()) o->transform()->SetParent(root, false);
  if (auto* r = rect.Get()) r->SetAnchoredPosition({0, 0});
}

void CacheImage::Init(engine::GameObject* o, engine::Transform* parent) {
  CacheItem::Init(o, parent);
  image = o ? o->GetComponent<engine::Image>() : nullptr;
  if (o && !image.Get()) image = o->AddComponent<engine::Image>();
}

void CacheButton::Init(engine::GameObject* o, engine::Transform* parent) {
  CacheItem::Init(o, parent);
  if (!o) return;
  image = o->GetComponent<engine::Image>();
  if (!image.Get()) image = o->AddComponent<engine::Image>();
  button = o->GetComponent<engine::Button>();
  if (!button.Get()) button = o->AddComponent<engine::Button>();
}

void CacheDummyImage::Init(engine::GameObject* o, engine::Transform* parent) {
  CacheItem::Init(o, parent);
  if (!o) return;
  button = o->GetComponent<engine::Button>();
  if (!button.Get()) button = o->AddComponent<engine::Button>();
}

void CacheEmoji::Init(engine::GameObject* o, engine::Transform* parent) { CacheItem::Init(o, parent); }

// Unlike the other items, this one also switches its object on and off.
void CacheEmoji::SetActive(bool active) {
  CacheItem::SetActive(active);
  if (auto* o = obj.Get()) o->SetActive(active);
}

// Gives the graphic no vertices, so it draws nothing.
void DummyImage::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

// ---------------------------------------------------------------------------------------------
// Animated-picture hooks

void GIFExtensionMethod::PlayGif(UGUIPro::ImagePro*, const std::string&, std::function<void(float)>, int) {}
void GIFExtensionMethod::StopGif(UGUIPro::ImagePro*) {}
void GIFExtensionMethod::StopGifs(const std::vector<UGUIPro::ImagePro*>&) {}
void GIFExtensionMethod::StopAllGif() {}

// The comparison is case-sensitive: "a/b.gif" matches, "a/b.GIF" does not.
bool GIFExtensionMethod::IsGifPath(const std::string& path) {
  return std::filesystem::path(path).extension().string() == ".gif";
}

// The key is the image's instance id, so it differs between two images showing the same file. A
// null image gives an empty key.
std::string GIFExtensionMethod::GetGifKey(const UGUIPro::ImagePro* image) {
  return image ? std::to_string(image->GetInstanceID()) : std::string();
}

// ---------------------------------------------------------------------------------------------
// The text

EmojiText::ItemList<CacheImage>& EmojiText::ImagePool() { return ImagePoolList(); }

size_t EmojiText::FreeImageCount() {
  size_t n = 0;
  for (const auto& item : ImagePoolList()) n += item && item->alive() && !item->inUse;
  return n;
}

// The emoji lists go back to the list pool before the map that owns them is cleared.
void EmojiText::ResetPools() {
  ImagePoolList().clear();
  ButtonPool().clear();
  DummyImagePool().clear();
  for (auto& [id, list] : EmojiPool()) PooledList<CacheEmoji>::Release(std::move(list));
  EmojiPool().clear();
}

std::vector<std::shared_ptr<CacheImage>> EmojiText::images() const {
  return mImages ? *mImages : std::vector<std::shared_ptr<CacheImage>>();
}

// The comparison uses the raw text, as the base label holds the parsed output with its
// placeholders. Setting the same text again therefore costs no parse. An empty text is always
// passed on, so that ParseText releases the images. Recording the font size keeps Update from
// taking this call for a size change.
void EmojiText::SetText(const std::string& value) {
  mRawText = value;
  mFontSize = fontSize();
  mItemsDirty = false;
  if (value != mLastText || value.empty()) {
    engine::Text::SetText(ParseText(value));
    mLastText = value;
  }
}

std::string EmojiText::ParseText(const std::string& text) {
  if (text.empty()) {
    ReleaseImages();
    return std::string();
  }
  mTags.clear();
  mBuilder.str(std::string());
  mBuilder.clear();
  // Invalid UTF-8 and lone surrogates become U+FFFD here, as the layout reads them, so the
  // placeholders' places below are counted the way the layout counts.
  const std::string clean = core::Utf16ToUtf8(core::Utf8ToUtf16(text));
  const std::string codes = CodesToTags(EmojiHelper::ParseEmojiCharSequence(clean));
  try {
    // Where each placeholder starts in the output, in code points, by its tag.
    std::vector<std::pair<int32_t, std::shared_ptr<TagData>>> placed;
    std::string out;
    int32_t outPoints = 0;
    size_t copyStart = 0;
    size_t tagStart = std::string::npos;  // the "{" of the tag being read
    for (size_t i = 0; i < codes.size(); ++i) {
      const char c = codes[i];
      if (c == mStartChar) {
        // A new "{" replaces an open one, so in "{a{b}" just "{b}" is looked up and "{a" stays
        // text.
        tagStart = i;
      } else if (c == mEndChar && tagStart != std::string::npos) {
        const std::string tag = codes.substr(tagStart, i - tagStart + 1);
        const size_t open = tagStart;
        // A "}" closes at most one tag: a later lone "}" is plain text.
        tagStart = std::string::npos;
        // A tag without a sprite, or an empty "{}", leaves copyStart alone and so is copied later
        // as ordinary text.
        if (tag.size() > 2 && EmojiHelper::GetSprite(tag.substr(1, tag.size() - 2))) {
          auto data = std::make_shared<TagData>(tag, fontSize());
          const std::string plain = codes.substr(copyStart, open - copyStart);
          out += plain;
          outPoints += CodePoints(plain);
          // The position is taken before the quad markup is counted, so it points at the markup's
          // "<".
          placed.emplace_back(outPoints, data);
          out += data->quadText;
          outPoints += CodePoints(data->quadText);
          copyStart = i + 1;
        }
      }
    }
    // With no pictures to place the text is returned as it is, without asking the layout for its
    // glyphs.
    if (placed.empty()) return codes;
    out.append(codes, copyStart, std::string::npos);
    // A tag's key is its placeholder's quad among the mesh's quads: the layout makes none for
    // blanks and for the markup before the tag, whatever markup that is, so the layout's own
    // reading of the output gives the keys.
    const std::vector<int32_t> sources = engine::TextGenerator::GlyphSources(out, supportRichText());
    // Both lists run in ascending order, so one pass pairs them. In "hi {A1}" the placeholder
    // starts at code point 3; the blank has no quad, so the sources are 0, 1, 3 and the tag gets
    // key 2.
    size_t q = 0;
    for (auto& [at, data] : placed) {
      while (q < sources.size() && sources[q] < at) ++q;
      if (q == sources.size() || sources[q] != at) {
        Debuger::Error("emoji tag {0} makes no placeholder in {1}", data->name, out);
        // A tag left out of mTags gets no picture; the other tags are still matched.
        continue;
      }
      data->startIndex = static_cast<int>(q);
      mTags[data->startIndex] = data;
    }
    mBuilder << out;
    return mBuilder.str();
  } catch (const std::exception& e) {
    Debuger::Error(" ParseText Excaption:{0}", e.what());
    // The returned text has no placeholders, so tags from a half-finished parse must not remain.
    mTags.clear();
    return codes;
  }
}

void EmojiText::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!font()) return;
  vh.Clear();
  // Tags start out hidden and are shown again when their quad turns up below. A placeholder that
  // the layout leaves out of the mesh thus gets no picture.
  for (auto& [key, tag] : mTags) tag->visible = false;
  if (text().empty()) {
    mItemsDirty = true;
    return;
  }
  const MeshLayout laid = LayOutForMesh();
  const auto& verts = *laid.verts;
  const engine::Rect rect = laid.rect;
  const engine::Vector2 pivot = laid.pivot, rounding = laid.rounding;
  const float unitsPerPixel = laid.unitsPerPixel;
  const bool round = rounding != engine::Vector2::zero();
  for (size_t i = 0; i < verts.size(); ++i) {
    // Vertices come four to a quad: the low two bits give the corner, and work on the quad waits
    // for corner 3. Vertices 8 to 11 form quad 2, the number used as key in mTags.
    const size_t corner = i & 3;
    mQuad[corner] = verts[i];
    engine::Vector3& p = mQuad[corner].position;
    p = p * unitsPerPixel;
    if (round) {
      p.x += rounding.x;
      p.y += rounding.y;
    }
    if (corner != 3) continue;
    const int q = static_cast<int>(i / 4);
    if (auto it = mTags.find(q); it != mTags.end()) {
      TagData& tag = *it->second;
      tag.visible = true;
      float minX = std::numeric_limits<float>::max(), minY = minX;
      for (auto& v : mQuad) {
        // All four corners get the same texture point, so no stretch of the font texture shows
        // behind the picture.
        v.uv0 = engine::Vector4(mQuadUV.x, mQuadUV.y, 0, 0);
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
      }
      // Vertex positions count from the pivot; adding the pivot's share of the rect makes them
      // count from its lower left corner. In a rect 200 wide with a centred pivot, x = -100
      // becomes 0. The picture is also lowered by a sixth of its size in whole units: at size 24
      // with equal height that is 4.
      tag.position = engine::Vector3(minX + rect.width * pivot.x + tag.offsetX,
                                     minY + rect.height * pivot.y -
                                         (static_cast<float>(tag.size / 6) + (tag.height - static_cast<float>(tag.size)) * 0.5f),
                                     0);
    }
    vh.AddUIVertexQuad(std::span<const engine::UIVertex>(mQuad.data(), mQuad.size()));
  }
  // The items are just marked here; Update moves them, outside the mesh build.
  mItemsDirty = true;
}

void EmojiText::Update() {
  if (!font()) return;
  // A size of -1 skips the check.
  if (mFontSize != -1 && mFontSize != fontSize()) {
    mFontSize = fontSize();
    // A new size makes new placeholders: parse again.
    mLastText.clear();
    SetText(mRawText);
  } else if (mItemsDirty) {
    mItemsDirty = false;
    RefreshItems();
  }
}

template <class T>
std::shared_ptr<T> EmojiText::GetFromPool(ItemList<T>& pool) {
  mItemColor = engine::Color::white();
  mItemColor.a = color().a;
  for (size_t k = pool.size(); k-- > 0;) {
    auto item = pool[k];
    if (!item || !item->alive()) {
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    if (item->inUse) continue;
    item->inUse = true;
    if constexpr (std::is_same_v<T, CacheImage>)
      if (auto* img = item->image.Get()) img->SetColor(mItemColor);
    item->SetParent(transform());
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    item->SetActive(true);
    // SetActive on the item may just set the mark, so the object itself is turned on here.
    if (auto* o = item->obj.Get()) o->SetActive(true);
    return item;
  }
  auto tpl = engine::Resources::Load<engine::Template>(TagData::kItemTemplate);
  engine::GameObject* made = tpl ? tpl->Instantiate(transform()) : nullptr;
  if (!made) {
    Debuger::Error("emoji item template {0} is missing", TagData::kItemTemplate);
    return nullptr;
  }
  auto item = std::make_shared<T>();
  item->Init(made, transform());
  item->inUse = true;
  if constexpr (std::is_same_v<T, CacheImage>)
    if (auto* img = item->image.Get()) img->SetColor(mItemColor);
  item->SetActive(true);
  made->SetActive(true);
  return item;
}

// Works on the shared pools, so it also parks free items that other labels have given back.
void EmojiText::HideFreeItems() {
  HideFree(ImagePoolList());
  HideFree(ButtonPool());
  HideFree(DummyImagePool());
  for (auto& [id, list] : EmojiPool())
    if (list) HideFree(*list);
}

void EmojiText::ReleaseImages() {
  if (!mImages || mImages->empty()) return;
  GiveBack(mImages, ImagePoolList());
  HideFreeItems();
}

// Gives everything back first, so the same items can be taken again at once without a trip to the
// pool root. HideFreeItems comes last and parks what is left over; called earlier, it would move
// items about to be reused.
void EmojiText::RefreshItems() {
  GiveBack(mImages, ImagePoolList());
  GiveBack(mButtons, ButtonPool());
  GiveBack(mDummyImages, DummyImagePool());
  if (mEmojis) {
    for (auto& item : *mEmojis) {
      if (!item || !item->alive()) continue;
      item->inUse = false;
      // Emoji items are pooled by their id, and the list for an id is made when its first item
      // comes back.
      auto& list = EmojiPool()[item->emojiId];
      if (!list) list = PooledList<CacheEmoji>::Get();
      list->push_back(item);
    }
    mEmojis->clear();
  }
  for (auto& [key, tag] : mTags) {
    if (!tag->visible) continue;
    auto item = GetFromPool(ImagePoolList());
    if (!item) continue;
    if (!mImages) mImages = PooledList<CacheImage>::Get();
    mImages->push_back(item);
    if (auto* img = item->image.Get()) {
      // The picture follows the label's own alpha, so a half-transparent label has
      // half-transparent emojis.
      img->canvasRenderer().SetAlpha(color().a);
      img->SetSprite(EmojiHelper::GetSprite(tag->name));
    }
    if (auto* r = item->rect.Get()) {
      r->SetSizeDelta({tag->width, tag->height});
      r->SetAnchoredPosition({tag->position.x, tag->position.y});
    }
  }
  HideFreeItems();
}

// Hands back the four list containers; the items themselves are not put into the shared pools.
void EmojiText::OnDestroy() {
  ReturnList(mImages);
  ReturnList(mButtons);
  ReturnList(mDummyImages);
  ReturnList(mEmojis);
  engine::Text::OnDestroy();
}

}  // namespace Trelm::Chat

// ---------------------------------------------------------------------------------------------
// Template readers

namespace Trelm::Chat {

void RegisterEmojiTextTemplateReaders() {
  // Every label setting (text, font, size, alignment, colour), as for any label. The text's
  // placeholders are markup, so a template's "richText" is not taken.
  engine::ComponentRegistry::RegisterIfAbsent("EmojiText", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    UIFramwork::TextSettings label(s);
    label.richText.reset();
    return [=](engine::GameObject& go) {
      auto* t = go.AddComponent<EmojiText>();
      if (!t) return;
      t->raycastTarget = false;
      // The size first: the placeholders are sized by it as the text is set.
      if (label.fontSize && *label.fontSize > 0) t->SetFontSize(*label.fontSize);
      label.Apply(*t);
    };
  });
  // {"type": "EM_EmojiInputFiled", "MaxCharLength": 16, "isNickNameInput": true}, after the
  // object's InputField.
  engine::ComponentRegistry::RegisterIfAbsent("EM_EmojiInputFiled", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const auto& j = s.json();
    // Settings left out of the template fall back to the same values as the component's own
    // defaults.
    const int limit = j.value("MaxCharLength", 16);
    const bool nick = j.value("isNickNameInput", false), realtime = j.value("mRealtimeParseEmoji", true);
    const float widthOffset = j.value("TextWidthOffest", 20.0f), rightOffset = j.value("RightWidthOffest", 0.0f);
    return [=](engine::GameObject& go) {
      auto* f = go.AddComponent<EM_EmojiInputFiled>();
      if (!f) return;
      // Setting these after the component has been added is early enough: the width offsets are
      // read in SetUpView, after its delay, and the others when a text is handled.
      f->MaxCharLength = limit;
      f->isNickNameInput = nick;
      f->mRealtimeParseEmoji = realtime;
      f->TextWidthOffest = widthOffset;
      f->RightWidthOffest = rightOffset;
    };
  });
}

}  // namespace Trelm::Chat
