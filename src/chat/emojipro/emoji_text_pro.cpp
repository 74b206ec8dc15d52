/*
 * Turns text with emoji tags into rich text with placeholders, then lays pooled item views over
 * the placeholder glyphs. SetText parses the tags and files each one in mEmojiDataDic under the
 * index of its first glyph. OnPopulateMesh later finds the quads with those indices and records
 * positions and link rectangles, and the next Update builds the items from them. The order matters
 * because the parse knows which glyph a tag owns but not where it lies. The last part decides
 * which hyperlinks become clickable, from a host list that is built on first use.
 */
#include "chat/emojipro/emoji_text_pro.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "chat/emojipro/emoji_items.h"
#include "core/log/debuger.h"
#include "core/settings/settings.h"
#include "core/util/utf16.h"
#include "engine/transform.h"
#include "engine/ui/vertex_helper.h"

namespace Trelm_EmojiFramework {

namespace {

// What a "<" typed in player text becomes: the generator reads "<" up to the next ">" as one
// tag, so the "<" is followed by a tag pair of our own that always reads as markup. The
// player's "<" then closes on our tag's ">" as an unknown tag and stays a plain glyph, and
// our pair takes no glyph.
constexpr std::string_view kPlayerLt = "<<b></b>";

// Glyphs that plain text (no markup) makes: every code point but blanks and breaks.
int PlainGlyphs(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // A stray continuation byte (0x80 to 0xBF) fits none of the lead-byte cases and counts as one
    // code point of one byte.
    char32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0) cp = c & 0x07, len = 4;
    else if (c >= 0xE0) cp = c & 0x0F, len = 3;
    else if (c >= 0xC0) cp = c & 0x1F, len = 2;
    // Adds six bits per continuation byte: for C3 A9, the lead leaves 3, and (3 << 6) | 0x29 gives
    // 0xE9. The size check keeps a sequence cut off at the end from being read past the view.
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    n += engine::TextGenerator::MakesGlyph(cp) ? 1 : 0;
    i += len;
  }
  return n;
}

// Counts the bytes that are not UTF-8 continuation bytes. The parser uses it to keep tag positions
// in code points, the unit it compares with the generator's glyph sources.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The placeholder tag of one size and ratio ("<quad Size=24 Width=1.2>"). A text builds one per
// tag each time it is set, and sizes and ratios are few: the last ones made are kept.
const std::string& QuadTag(int size, float ratio) {
  struct Made {
    int size;
    float ratio;
    std::string tag;
  };
  static std::vector<Made> made;
  for (const auto& m : made)
    if (m.size == size && m.ratio == ratio) return m.tag;
  // The oldest entry goes first. Both this erase and the push_back below can invalidate references
  // returned earlier, so a caller must copy the tag before calling again.
  if (made.size() >= 16) made.erase(made.begin());
  char buf[32];
  // Six significant digits hide the float's rounding: 1.2f prints as 1.2, not 1.2000000477.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(ratio));
  made.push_back({size, ratio, "<quad Size=" + std::to_string(size) + " Width=" + buf + ">"});
  return made.back().tag;
}

// Gives eight digits in the order red, green, blue, alpha. A channel of 0.5 becomes 127.5, rounds
// to 128 and is written as 80; values outside 0 to 1 are clamped first, so the digit lookups stay
// in range.
std::string HexColor(const engine::Color& c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(8, '0');
  const float parts[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) {
    const auto v = static_cast<int>(std::lround(std::clamp(parts[i], 0.0f, 1.0f) * 255.0f));
    out[static_cast<size_t>(2 * i)] = kDigits[v >> 4];
    out[static_cast<size_t>(2 * i + 1)] = kDigits[v & 15];
  }
  return out;
}

// Searches from the start after each cut, so a word formed by the joined ends goes too: removing
// "ab" from "aabb" leaves nothing. The word must not be empty, or the loop would not end.
std::string RemoveAll(std::string s, std::string_view word) {
  size_t p;
  while ((p = s.find(word)) != std::string::npos) s.erase(p, word.size());
  return s;
}

}  // namespace

// Expects the lower left corner of the placeholder quad, measured from the lower left of the
// text's rect, as OnPopulateMesh passes it. offsetX keeps its former value unless the text is in
// Horizontal adaptation.
void Trelm_EmojiData::SetPosition(const engine::Vector3& p) {
  auto* owner = ownerText.Get();
  if (owner && owner->adaptation == AdapationEnum::Horizontal) offsetX = owner->TextWidth * 0.5f;
  const bool input = owner && owner->isInputText();
  position.x = p.x + offsetX;
  // Lowers the item by its offset plus half of what it exceeds the font size by. With font size
  // 24, height 28.8 and offsetY 7 that is 7 + 2.4 = 9.4, or 11.4 in an input text.
  position.y = p.y - (offsetY + (height - static_cast<float>(fontSize)) * 0.5f + (input ? 2.0f : 0.0f));
  position.z = p.z;
}

// Copies settings only. Parsed tags, live items and cull state are left out, because two texts
// holding the same pooled items would both return them. A new setting that must survive cloning
// has to be added here.
Trelm_EmojiTextPro::Trelm_EmojiTextPro(const Trelm_EmojiTextPro& other)
    : engine::Text(other),
      m_EmojiTexeProExtend(other.m_EmojiTexeProExtend),
      isFoceCullText(other.isFoceCullText),
      mPlayerText(other.mPlayerText),
      mMaxCullSteps(other.mMaxCullSteps) {}

void Trelm_EmojiTextPro::SetText(const std::string& value) {
  mLastText = value;
  mLastFontSize = fontSize();
  mMeshPopulated = false;
  // An unchanged text is not parsed again, except in an input text. Clearing mOrigineSet forces a
  // new parse of the same string, which Update relies on when the font size changes.
  if (!mOrigineSet || value != mOrigineText || mIsInputEmojiText || value.empty()) {
    HandleAadptaion();
    engine::Text::SetText(ParseEmojiText(value));
    // The shown text may read the same while its tags changed: the mesh must be built again
    // for the items to follow.
    SetVerticesDirty();
  }
}

std::shared_ptr<Trelm_EmojiData> Trelm_EmojiTextPro::CreateEmojiData(const std::string& inner) const {
  struct Kind {
    std::string_view word;
    EmojiType type;
    float ratio;
  };
  // The order decides: a tag that contains two of these words takes the earlier row, and only that
  // row's word is cut from the key.
  static const Kind kKinds[] = {
      {Trelm_Define::GifWord, EmojiType::GIFEmoji, Trelm_Define::GifRatio},
      {Trelm_Define::StaticWord, EmojiType::StaticEmoji, Trelm_Define::StaticRatio},
      {Trelm_Define::UrlWord, EmojiType::hyperlink, Trelm_Define::HyperlinkRatio},
      {Trelm_Define::ButtonWord, EmojiType::Button, Trelm_Define::ButtonRatio},
      {Trelm_Define::VideoWord, EmojiType::Video, Trelm_Define::VideoRatio},
  };
  auto d = std::make_shared<Trelm_EmojiData>();
  bool found = false;
  for (const auto& k : kKinds)
    if (inner.find(k.word) != std::string::npos) {
      d->emojiType = k.type;
      d->ratio = k.ratio;
      d->key = RemoveAll(inner, k.word);
      found = true;
      break;
    }
  if (!found) {
    // Without a kind word the tag must name a mobile sprite. Returning null makes ParseEmojiText
    // leave the characters as ordinary text.
    if (!Trelm_EmojiManager::Instance()->GetMobileSprite(inner)) return nullptr;
    d->emojiType = EmojiType::MobileEmoji;
    d->ratio = Trelm_Define::MobileRatio;
    d->key = inner;
  }
  d->offsetY = 7;
  d->fontSize = fontSize();
  const float size = static_cast<float>(fontSize());
  // Video is the one kind with unequal sides, VideoRatio font sizes wide and one high; the others
  // are ratio font sizes both ways.
  d->width = d->emojiType == EmojiType::Video ? Trelm_Define::VideoRatio * size : d->ratio * size;
  d->height = d->emojiType == EmojiType::Video ? size : d->ratio * size;
  d->itemSize = {d->width, d->height};
  if (d->emojiType == EmojiType::hyperlink) {
    const auto* link = Trelm_EmojiManager::Instance()->GetHyperlinkData(d->key);
    std::string& r = d->richText;
    r.reserve(d->key.size() + 32);
    r += "<color=#";
    r += link ? HexColor(link->hyperlinkColor) : std::string("0000ffff");
    r += '>';
    // In player text a "<" inside the key needs the same escape as one outside a tag, or the
    // generator could read part of the key as markup and the glyph count would no longer match.
    for (char c : d->key) {
      if (c == '<' && mPlayerText) r += kPlayerLt;
      else r.push_back(c);
    }
    r += "</color>";
  } else {
    d->richText = QuadTag(fontSize(), d->ratio);
  }
  d->richTextLength = static_cast<int>(core::Utf16Length(d->richText));
  d->ownerText = const_cast<Trelm_EmojiTextPro*>(this);
  return d;
}

std::string Trelm_EmojiTextPro::ParseEmojiText(const std::string& v) {
  mOrigineText = v;
  mOrigineSet = true;
  // OnPopulateMesh returns early on empty text and does not request a rebuild, so the items have
  // to go back to their pools here.
  if (v.empty()) {
    ClearEmoji();
    mEmojiDataDic.clear();
    mTextLength = 0;
    return {};
  }
  // Second pass of a culled text: Update hands back mCulledText, which is already rich text. It
  // must pass through unchanged, and the tags filed by the first pass stay in the dictionary.
  if (mCulled) return v;
  // The items stay until the next mesh says where the new text's glyphs are; those that show
  // the same tag again are kept then (RebuildItems).
  const std::string t = Trelm_EmojiTextProUtility::ParseEmojiCharSequence(v);
  mEmojiDataDic.clear();

  struct Placed {
    std::shared_ptr<Trelm_EmojiData> data;
    size_t startCp, endCp;
    bool linkAllowed;
    int glyphIndex, glyphCount;
  };
  // Player text holds no markup but the component's own, so its glyphs are counted as it is
  // written; operator text asks the generator's markup parse.
  const bool countDirectly = mPlayerText && supportRichText();
  int glyphs = 0;
  std::vector<Placed> placed;
  std::string out;
  out.reserve(t.size() + 16);
  size_t outCp = 0, escapes = 0;
  // Glyphs are counted from the text as typed, while outCp follows the text as written, so an
  // escaped "<" adds one glyph but eight code points.
  auto appendPlain = [&](std::string_view s) {
    if (countDirectly) glyphs += PlainGlyphs(s);
    if (!mPlayerText) {
      out += s;
      outCp += CodePoints(s);
      return;
    }
    for (char c : s) {
      if (c == '<') {
        out += kPlayerLt;
        outCp += kPlayerLt.size();
        ++escapes;
      } else {
        out.push_back(c);
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++outCp;
      }
    }
  };
  // First byte of t not yet written out. With a tag on bytes 2 to 4, bytes 0 and 1 go out as plain
  // text, the tag's rich text follows, and pending becomes 5.
  size_t pending = 0;
  size_t lastBrace = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == Trelm_Define::TagStart) {
      lastBrace = i;
    } else if (c == Trelm_Define::TagEnd && lastBrace != std::string::npos && lastBrace >= pending) {
      // The inner text starts after the latest TagStart, so of several openings in a row only the
      // last one pairs up. A tag that gives no data leaves pending alone, and its characters go
      // out later as plain text.
      auto data = CreateEmojiData(t.substr(lastBrace + 1, i - lastBrace - 1));
      if (data) {
        appendPlain(std::string_view(t).substr(pending, lastBrace - pending));
        const size_t start = outCp;
        out += data->richText;
        outCp += CodePoints(data->richText);
        // A refused link keeps its coloured text and still advances the glyph count, so the tags
        // after it keep their right indices.
        const bool allowed = data->emojiType != EmojiType::hyperlink || IsAllowedLink(data->key);
        // A placeholder makes one glyph and a link as many as its key. The zero for links in the
        // other mode is not used, since the count is then taken from the generator's sources
        // below.
        const int count = data->emojiType == EmojiType::hyperlink ? (countDirectly ? PlainGlyphs(data->key) : 0) : 1;
        placed.push_back({data, start, outCp, allowed, glyphs, count});
        glyphs += count;
        pending = i + 1;
        lastBrace = std::string::npos;
      }
    }
  }
  if (pending < t.size()) appendPlain(std::string_view(t).substr(pending));

  // Glyph indices are counted exactly as the generator makes quads (for operator texts from
  // its own markup parse), so markup of any kind before a tag cannot shift it.
  std::vector<int32_t> sources;
  if (!countDirectly && !placed.empty()) sources = engine::TextGenerator::GlyphSources(out, supportRichText());
  for (auto& p : placed) {
    if (countDirectly) {
      p.data->index = p.glyphIndex;
      p.data->glyphCount = p.glyphCount;
    } else {
      // The number of glyphs that start before the tag is the tag's index. With sources 0, 1, 5, 9
      // and a tag from code point 5 up to 9, first lands on 2 and last on 3: index 2, one glyph.
      const auto first = std::lower_bound(sources.begin(), sources.end(), static_cast<int32_t>(p.startCp));
      const auto last = std::lower_bound(sources.begin(), sources.end(), static_cast<int32_t>(p.endCp));
      p.data->index = static_cast<int>(first - sources.begin());
      p.data->glyphCount = static_cast<int>(last - first);
    }
    if (!p.linkAllowed) continue;  // shown as coloured text only
    if (!mEmojiDataDic.emplace(p.data->index, p.data).second)
      Debuger::Log("two emoji tags on glyph {0}; the later one ({1}) is dropped", p.data->index, p.data->key);
  }
  const int units = static_cast<int>(core::Utf16Length(out));
  // Takes the escape markup out of the length again. Player text "a<b" is written with 10 units,
  // and 10 - 7 = 3 is what was typed.
  mTextLength = placed.empty() && escapes == 0
                    ? units
                    : units - 22 * static_cast<int>(placed.size()) - static_cast<int>(escapes * (kPlayerLt.size() - 1));

  if (isFoceCullText) {
    mCulledText = out;
    CullText();
  }
  // The text stays blank until Update sets the shortened version, and mCulled tells it to do so.
  if (mCulled) return {};
  return out;
}

// Measures with this text's own width; the height limit it is compared with comes from mCullRect.
float Trelm_EmojiTextPro::PreferredHeightOf(const std::string& s) {
  engine::RectTransform* rt = rectTransform();
  const engine::Vector2 extents = rt ? rt->rect().size() : engine::Vector2::zero();
  return cachedTextGeneratorForLayout().GetPreferredHeight(s, GetGenerationSettings(extents));
}

// Cuts from the end and measures again until the text fits, and only then raises mCulled. If the
// steps run out or nothing is left, mCulled stays false and ParseEmojiText returns the uncut text.
void Trelm_EmojiTextPro::CullText() {
  engine::RectTransform* cull = mCullRect.Get();
  if (mCulledText.empty() || !cull) return;
  const float limit = cull->rect().height;
  if (PreferredHeightOf(mCulledText) <= limit) return;
  for (int step = 0; step < mMaxCullSteps; ++step) {
    if (PreferredHeightOf(mCulledText) <= limit) {
      mCulled = true;
      return;
    }
    // A trailing tag goes in one piece, so no half tag shows up as text. An escaped player "<"
    // therefore takes three steps: the closing tag, the opening tag, then the "<" itself.
    if (!mCulledText.empty() && mCulledText.back() == '>') {
      const size_t lt = mCulledText.rfind('<');
      mCulledText.erase(lt == std::string::npos ? mCulledText.size() - 1 : lt);
    } else if (!mCulledText.empty()) {
      // Whole code points only, so no half of a surrogate pair is ever left.
      size_t cut = mCulledText.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(mCulledText[cut]) & 0xC0) == 0x80) --cut;
      mCulledText.erase(cut);
    }
    if (mCulledText.empty()) return;
  }
}

// The member list is emptied before the items go back, so code reached from ReturnToPool would not
// find items that are already on their way out.
void Trelm_EmojiTextPro::ClearEmoji() {
  auto items = std::move(mEmojiItems);
  mEmojiItems.clear();
  for (auto& item : items) item->ReturnToPool();
}

// Besides giving the cull limit, this marks the text as an input text, which makes SetText parse
// even when the string is the same.
void Trelm_EmojiTextPro::SetRect(engine::RectTransform* rect) {
  mCullRect = rect;
  mIsInputEmojiText = true;
}

// Refreshes only the font size in the data. Widths, heights and placeholder tags come from the new
// parse that Update starts right after.
void Trelm_EmojiTextPro::RestAllEmojiSize() {
  for (auto& [index, data] : mEmojiDataDic) data->fontSize = fontSize();
  for (auto& item : mEmojiItems) item->ApplyLayout();
}

// Runs once, at the first parse; anchors changed later do not alter the adaptation or TextWidth.
void Trelm_EmojiTextPro::HandleAadptaion() {
  if (mAdaptationDone) return;
  mAdaptationDone = true;
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  const engine::Vector2 d = rt->anchorMin - engine::Vector2(0, 0.5f);
  // Compares squared distance, so anchorMin counts as left middle when it lies within 0.00001 of
  // (0, 0.5).
  if (d.x * d.x + d.y * d.y < 1e-10f) {
    adaptation = AdapationEnum::Horizontal;
    engine::Vector3 corners[4];
    rt->GetLocalCorners(corners);
    TextWidth = corners[2].x - corners[0].x;
  }
}

void Trelm_EmojiTextPro::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (text().empty()) return;
  if (!font()) return;
  const MeshLayout laid = LayOutForMesh();
  const auto& verts = *laid.verts;
  const engine::Rect rect = laid.rect;
  const engine::Vector2 pivot = laid.pivot, rounding = laid.rounding;
  const float unitsPerPixel = laid.unitsPerPixel;
  // A tag whose glyph has no quad in this mesh stays invisible, and RebuildItems makes no item for
  // it.
  for (auto& [index, data] : mEmojiDataDic) data->visible = false;
  // Moves from pivot-based to lower-left-based coordinates: with width 200 and pivot 0.5, x = -100
  // becomes 0.
  const engine::Vector2 shift(rect.width * pivot.x, rect.height * pivot.y);
  std::shared_ptr<Trelm_EmojiData> link;
  float lr[4] = {0, 0, 0, 0};
  // Bottom of the last link quad that had area. A quad whose top lies below it starts a new line
  // and so a new rectangle: after a bottom of -20, a top of -22 does, while a top of -15 extends
  // the current one.
  float lineMark = std::numeric_limits<float>::max();
  bool started = false;
  auto storeRect = [&] {
    link->AddLinkRect({lr[0] + shift.x, lr[1] + shift.y, lr[2] + shift.x, lr[3] + shift.y});
  };
  // Tags are met in glyph order, so the next one is a cursor into the sorted map.
  auto nextTag = mEmojiDataDic.begin();
  const size_t quads = verts.size() / 4;
  vh.Reserve(quads * 4, quads * 6);
  auto& out = vh.mutableVertices();
  // Each vertex is copied once, straight into the helper, and placed there.
  for (size_t q = 0; q < quads; ++q) {
    const int32_t start = vh.currentVertCount();
    out.insert(out.end(), verts.begin() + static_cast<std::ptrdiff_t>(q * 4),
               verts.begin() + static_cast<std::ptrdiff_t>(q * 4 + 4));
    // Taken after the insert, because growing the vector could move its storage.
    engine::UIVertex* quad = out.data() + start;
    for (int c = 0; c < 4; ++c) {
      engine::Vector3& p = quad[c].position;
      p = p * unitsPerPixel;
      p.x += rounding.x;
      p.y += rounding.y;
    }
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
    const int g = static_cast<int>(q);
    float qminX = quad[0].position.x, qmaxX = qminX, qminY = quad[0].position.y, qmaxY = qminY;
    for (int c = 1; c < 4; ++c) {
      qminX = std::min(qminX, quad[c].position.x);
      qmaxX = std::max(qmaxX, quad[c].position.x);
      qminY = std::min(qminY, quad[c].position.y);
      qmaxY = std::max(qmaxY, quad[c].position.y);
    }
    // Quads whose first two corners coincide draw nothing and must not stretch a link's rectangle.
    // They still count as glyphs, so a link can end on one.
    const bool hasArea = quad[0].position.x != quad[1].position.x || quad[0].position.y != quad[1].position.y;
    // Handles the link's second glyph onwards; the first is handled where the tag is met, further
    // down. With index 5 and three glyphs, quad 5 opens the link, 6 extends it, and 7 extends and
    // stores it.
    if (link && g < link->index + link->glyphCount) {
      if (hasArea) {
        if (!started) {
          lr[0] = qminX, lr[1] = qminY, lr[2] = qmaxX, lr[3] = qmaxY;
          lineMark = qminY;
          started = true;
        } else if (lineMark != std::numeric_limits<float>::max() && qmaxY < lineMark) {
          storeRect();
          lr[0] = qminX, lr[1] = qminY, lr[2] = qmaxX, lr[3] = qmaxY;
          lineMark = qminY;
        } else {
          lr[0] = std::min(lr[0], qminX), lr[1] = std::min(lr[1], qminY);
          lr[2] = std::max(lr[2], qmaxX), lr[3] = std::max(lr[3], qmaxY);
          lineMark = qminY;
        }
      }
      if (g == link->index + link->glyphCount - 1) {
        if (started) storeRect();
        started = false;
        link.reset();
      }
    }
    while (nextTag != mEmojiDataDic.end() && nextTag->first < g) ++nextTag;
    if (nextTag != mEmojiDataDic.end() && nextTag->first == g) {
      auto& data = nextTag->second;
      data->visible = true;
      if (data->emojiType == EmojiType::hyperlink) {
        // The same data can go through several mesh builds, and without this the rectangles of
        // each would pile up.
        data->ClearLinkRects();
        started = false;
        lineMark = std::numeric_limits<float>::max();
        if (data->glyphCount > 0) {
          if (hasArea) {
            lr[0] = qminX, lr[1] = qminY, lr[2] = qmaxX, lr[3] = qmaxY;
            lineMark = qminY;
            started = true;
          }
          link = data;
          // A link of one glyph has to close here, since the branch above would first see the quad
          // after it.
          if (data->glyphCount == 1) {
            if (started) storeRect();
            started = false;
            link.reset();
          }
        }
      } else {
        // Puts all four corners on one texture point, so the placeholder shows no glyph picture
        // where the item will lie. The z and w parts are kept.
        for (int c = 0; c < 4; ++c) quad[c].uv0 = engine::Vector4(0, 0, quad[c].uv0.z, quad[c].uv0.w);
        data->SetPosition({qminX + rect.width * pivot.x, qminY + rect.height * pivot.y, 0});
      }
    }
  }
  mMeshPopulated = true;
}

void Trelm_EmojiTextPro::RebuildItems() {
  // Items of the last text that show the same tag again are kept, so re-setting a text (each
  // keystroke of an input, a font-size change) neither moves views through the pool nor
  // restarts animations; the rest go back to their pools before new ones are taken.
  auto old = std::move(mEmojiItems);
  mEmojiItems.clear();
  struct Want {
    std::shared_ptr<Trelm_EmojiData> data;
    // Points into the data's own linkRects, so it holds only until those change. A link broken
    // over two lines gives two wants with the same data.
    const std::array<float, 4>* linkRect;
    std::shared_ptr<Trelm_BaseItem> item;
  };
  std::vector<Want> wants;
  for (auto& [index, data] : mEmojiDataDic) {
    if (!data->visible) continue;
    if (data->emojiType == EmojiType::hyperlink) {
      for (const auto& r : data->linkRects) wants.push_back({data, &r, nullptr});
    } else {
      wants.push_back({data, nullptr, nullptr});
    }
  }
  for (auto& w : wants)
    for (auto& o : old)
      if (o && o->TakeOver(w.data)) {
        w.item = std::move(o);
        o.reset();
        break;
      }
  for (auto& o : old)
    if (o) o->ReturnToPool();
  for (auto& w : wants) {
    // Only wants that no old item took over reach the pools. One that still gets no item is
    // skipped, and the rest are built as usual.
    if (!w.item) w.item = w.linkRect ? ClassPooledManager<Trelm_HyperlinkItem>::Get(w.data) : GetItemFor(w.data);
    if (!w.item) continue;
    if (w.linkRect) {
      const auto& r = *w.linkRect;
      // The cast relies on TakeOver accepting hyperlink data only in a Trelm_HyperlinkItem.
      // Rectangles are stored as left, bottom, right, top: 10, -20, 50, 0 becomes size 40 by 20 at
      // (10, -20).
      std::static_pointer_cast<Trelm_HyperlinkItem>(w.item)->SetLinkRect({r[2] - r[0], r[3] - r[1]}, {r[0], r[1], 0});
    }
    mEmojiItems.push_back(std::move(w.item));
  }
}

// A rect given earlier through SetRect is kept. The cull setting is copied just this once, so
// changing the extend data afterwards has no effect on it.
void Trelm_EmojiTextPro::Start() {
  if (!mCullRect) mCullRect = rectTransform();
  isFoceCullText = m_EmojiTexeProExtend.m_IsFoceCullText;
}

void Trelm_EmojiTextPro::Update() {
  if (!font()) return;
  // A value of -1 means no size has been recorded yet, so there is nothing to compare or parse
  // again.
  if (mLastFontSize != -1 && mLastFontSize != fontSize()) {
    RestAllEmojiSize();
    mLastFontSize = fontSize();
    // The placeholders carry the old size: the text must be parsed again, not only re-set.
    mOrigineSet = false;
    SetText(mLastText);
    return;
  }
  // mCulled must still be true during this SetText, since that is what lets the prepared text pass
  // through ParseEmojiText. Lowering it first would parse and escape the text a second time.
  if (mCulled) {
    SetText(mCulledText);
    mCulled = false;
  }
  // Raised by OnPopulateMesh and lowered by SetText, so items are built from data that a mesh has
  // already placed.
  if (mMeshPopulated) {
    mMeshPopulated = false;
    RebuildItems();
  }
}

void Trelm_EmojiTextPro::FixedUpdate() {
  for (auto& item : mEmojiItems) item->OnFixedTick();
}

// The items go back to their pools while this text still exists, before the base class tears it
// down.
void Trelm_EmojiTextPro::OnDestroy() {
  ClearEmoji();
  engine::Text::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Links

namespace {
struct LinkPolicy {
  bool built = false;
  std::vector<std::string> hosts;
  std::string survey;
};
// Collects the hosts on first use and keeps them. Later changes to the settings or the hyperlink
// list count only after ResetLinkPolicy.
LinkPolicy& Policy() {
  static LinkPolicy p;
  if (!p.built) {
    p.built = true;
    for (const auto& h : Trelm_EmojiManager::Instance()->GetHyperlinkList()) {
      std::string host = LinkHost(h.hyperlink);
      if (!host.empty()) p.hosts.push_back(host);
    }
    auto settings = core::Settings::Shared();
    static const char* kServiceHosts[] = {
        "EmojiFramework.SurveyHost",      "URLDefine.SiteHostDev",      "URLDefine.SiteHostTest",
        "URLDefine.SiteHostPreRelease",   "URLDefine.SiteHostRelease",  "URLDefine.ActivityHostDev",
        "URLDefine.ActivityHostTest",     "URLDefine.ActivityHostPreRelease", "URLDefine.ActivityHostRelease",
    };
    for (const char* name : kServiceHosts) {
      if (!settings || !settings->Has(name)) continue;
      std::string value = settings->Get(name).value_or("");
      // A setting may hold a full address or a bare host. A bare value is only put in lower case,
      // so it must have no port or path to match what LinkHost returns.
      std::string host = value.find("://") == std::string::npos ? value : LinkHost(value);
      for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (host.empty()) continue;
      if (std::string_view(name) == "EmojiFramework.SurveyHost") p.survey = host;
      p.hosts.push_back(host);
    }
  }
  return p;
}
}  // namespace

// Gives the lower-case host of an http or https address, without user part, port or path. An empty
// result means the address has another scheme or no usable host.
std::string LinkHost(const std::string& address) {
  std::string lower = address;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at;
  if (lower.rfind("https://", 0) == 0) at = 8;
  else if (lower.rfind("http://", 0) == 0) at = 7;
  else return {};
  // A backslash ends the host as well, because browsers read it as a slash.
  const size_t end = lower.find_first_of("/?#\\", at);
  std::string authority = lower.substr(at, end == std::string::npos ? std::string::npos : end - at);
  // The user part goes before the port, as it may contain a colon itself. Searching for the last
  // "@" keeps an earlier one from being taken as the start of the host.
  if (const size_t user = authority.rfind('@'); user != std::string::npos) authority.erase(0, user + 1);
  if (const size_t colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
  // Anything but ASCII-style host characters rejects the whole address; a bracketed IPv6 host
  // fails here on its bracket.
  for (char c : authority)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return {};
  return authority;
}

// Requires https and an exact match with a listed host, so a subdomain needs its own entry. A
// listed http address still adds its host to the list, although an http link itself is refused.
bool IsAllowedLink(const std::string& address) {
  std::string lower = address;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("https://", 0) != 0) return false;
  const std::string host = LinkHost(address);
  if (host.empty()) return false;
  const auto& hosts = Policy().hosts;
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

// Empty when the survey setting is absent or yields no host.
std::string SurveyHost() { return Policy().survey; }

// Puts back an unbuilt policy, so the next link check or SurveyHost call reads the settings and
// the list again.
void ResetLinkPolicy() { Policy() = LinkPolicy{}; }

}  // namespace Trelm_EmojiFramework
