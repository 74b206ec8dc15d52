/*
 * Turns UTF-8 text into positioned quads in stages: decode, split into items with markup resolved,
 * load glyphs into the font's atlas, break lines, measure them, and optionally emit vertices.
 * Populate and the two preferred-size queries drive the same Run and share one scratch Layout,
 * which each Run overwrites, so a result must be read before the next call. Measuring passes stop
 * before the stored mesh is touched; best fit relies on this to try several sizes before the one
 * pass that emits. GlyphSources uses the item parser alone and needs no font, while
 * DrawGlyphCoverage works on vertices that are already laid out.
 */
#include "engine/ui/text_generator.h"

#include "engine/render/frame_buffer.h"
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Glyph and Quad each make four vertices. Space and Tab only advance the pen and offer a line
// break, Newline forces a break, and Markup has no width and no effect on line breaking.
enum class ItemKind : uint8_t { Glyph, Quad, Space, Tab, Newline, Markup };

// Covers one code point, or a whole recognised tag. Items follow input order without gaps, so
// firstChar and charCount together reach every code point of the text.
struct Item {
  ItemKind kind = ItemKind::Glyph;
  char32_t ch = 0;
  int32_t firstChar = 0;  // index of its first code point in the input
  int32_t charCount = 1;  // code points it covers (a tag covers all of its own)
  // Already scaled. It stays 0 for Markup, and is the height of a Quad.
  int32_t pixelSize = 0;
  FontStyle style = FontStyle::Normal;
  Color32 color;
  // Width over height, so a quad's width is pixelSize times this.
  float quadRatio = 1.0f;
  CharacterInfo info;
  float width = 0;
};

char Lower(char32_t c) { return c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '\0'; }

// Into a buffer the caller keeps, so reading a tag allocates nothing once it has grown.
void LowerAscii(std::u32string_view s, std::string& out) {
  // A single non-ASCII character leaves the result empty. An empty body matches no tag, so the
  // caller then keeps the "<" as ordinary text.
  out.clear();
  for (char32_t c : s) {
    if (c >= 128) {  // markup is ASCII only
      out.clear();
      return;
    }
    out.push_back(Lower(c));
  }
}

// Strips spaces and both kinds of quote in any mix from each end; the quotes need not pair up.
std::string_view Trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
  return v;
}

// The whole trimmed value must be a number: "1.2" passes and "12px" fails. On failure `out` may
// already hold the leading number, so callers must use it only when this returns true.
bool ParseFloat(std::string_view v, float& out) {
  v = Trim(v);
  if (v.empty()) return false;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size();
}

// Same whole-value rule as ParseFloat, so "12.5" is rejected rather than cut to 12.
bool ParseInt(std::string_view v, int32_t& out) {
  v = Trim(v);
  if (v.empty()) return false;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size();
}

// Attributes of a tag body "quad size=20 width=1.2": key=value pairs after the name.
float QuadAttr(std::string_view body, std::string_view key, float fallback) {
  size_t pos = 0;
  while ((pos = body.find(key, pos)) != std::string_view::npos) {
    // The key counts only at the start or after a space, and only when "=" follows, so "width"
    // inside a longer word is passed over and the search goes on.
    bool startOk = pos == 0 || body[pos - 1] == ' ';
    size_t eq = pos + key.size();
    while (eq < body.size() && body[eq] == ' ') ++eq;
    if (startOk && eq < body.size() && body[eq] == '=') {
      size_t end = eq + 1;
      while (end < body.size() && body[end] == ' ') ++end;
      // The value runs to the next space, even inside quotes. The first proper match decides: if
      // its value does not parse, the fallback is returned without looking for a later one.
      size_t valueEnd = body.find(' ', end);
      float v = 0;
      if (ParseFloat(body.substr(end, valueEnd == std::string_view::npos ? std::string_view::npos : valueEnd - end), v))
        return v;
      return fallback;
    }
    pos += key.size();
  }
  return fallback;
}

// Blanks make no quad but are break opportunities, the no-break space included. Counting "\r" as
// one means a CRLF pair becomes a Space followed by a Newline.
bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\u00A0' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200B') || c == U'\r';
}

// Rounds to the nearest whole pixel and never goes below 1, so 13 at scale 1.5 is 19.5 and gives
// 20.
int32_t PixelSize(float size, float scale) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(size * scale)));
}

// Items, with the markup resolved into per-glyph style.
void ParseItems(const std::u32string& cps, const TextGenerationSettings& s, int32_t fontSize, float scale,
                std::vector<Item>& items) {
  // The bottom entry of each stack is the setting itself. Closing tags pop only while more than
  // one entry is left, so back() is valid throughout.
  std::vector<Color32> colors{Color32(s.color)};
  // Sizes are kept unscaled here; PixelSize applies the scale once, when an item is made.
  std::vector<int32_t> sizes{fontSize};
  std::string body;
  // Counters rather than flags, so nested <b><b> needs two closing tags. The material count
  // changes no style; it only decides whether a </material> has an opening tag to match.
  int bold = 0, italic = 0, material = 0;
  int baseStyle = static_cast<int>(s.fontStyle);
  auto styleNow = [&] {
    // Tags add bits to the base style and cannot remove them: text whose setting is already bold
    // stays bold after </b>.
    int st = baseStyle | (bold > 0 ? 1 : 0) | (italic > 0 ? 2 : 0);
    return static_cast<FontStyle>(st);
  };
  items.clear();
  items.reserve(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (s.richText && c == U'<') {
      size_t close = cps.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        LowerAscii(std::u32string_view(cps).substr(i + 1, close - i - 1), body);
        bool handled = false;
        Item tag;
        tag.kind = ItemKind::Markup;
        // A closing tag with nothing open is not handled and shows as text. Each kind is tracked
        // by itself, so <b><i></b></i> is accepted although it is crossed.
        if (!body.empty() && body[0] == '/') {
          std::string_view name = Trim(std::string_view(body).substr(1));
          if (name == "b" && bold > 0) handled = (--bold, true);
          else if (name == "i" && italic > 0) handled = (--italic, true);
          else if (name == "color" && colors.size() > 1) handled = (colors.pop_back(), true);
          else if (name == "size" && sizes.size() > 1) handled = (sizes.pop_back(), true);
          else if (name == "material" && material > 0) handled = (--material, true);
        } else if (body == "b") {
          ++bold;
          handled = true;
        } else if (body == "i") {
          ++italic;
          handled = true;
        } else if (body.rfind("color=", 0) == 0) {
          // Colour values are case-sensitive only in their hex digits, which parse either way.
          Color32 c32;
          if (ParseRichTextColor(std::string_view(body).substr(6), c32)) {
            colors.push_back(c32);
            handled = true;
          }
        } else if (body.rfind("size=", 0) == 0) {
          int32_t v = 0;
          if (ParseInt(std::string_view(body).substr(5), v) && v > 0) {
            sizes.push_back(v);
            handled = true;
          }
        } else if (body.rfind("material=", 0) == 0) {
          ++material;
          handled = true;
        } else if (body.rfind("quad", 0) == 0 && (body.size() == 4 || body[4] == ' ')) {
          std::string_view attrs = std::string_view(body).substr(4);
          float qsize = QuadAttr(attrs, "size", static_cast<float>(sizes.back()));
          float qw = QuadAttr(attrs, "width", 1.0f), qh = QuadAttr(attrs, "height", 1.0f);
          tag.kind = ItemKind::Quad;
          tag.pixelSize = PixelSize(qsize, scale);
          // With size=20 width=3 height=2 the ratio is 1.5, so at scale 1 the quad is 30 wide and
          // 20 high. A zero height would divide by zero, hence the plain width instead.
          tag.quadRatio = qh != 0 ? qw / qh : qw;
          tag.color = colors.back();
          handled = true;
        }
        // An unhandled tag falls through, so only its "<" becomes a glyph and scanning resumes at
        // the next character. In "<<b>" the first "<" is text and the <b> after it still works.
        if (handled) {
          tag.firstChar = static_cast<int32_t>(i);
          // Counts both brackets: <b> starting at 4 closes at 6 and covers 3 code points.
          tag.charCount = static_cast<int32_t>(close - i + 1);
          items.push_back(tag);
          // The loop's own increment then steps past the ">".
          i = close;
          continue;
        }
      }
    }
    Item it;
    it.ch = c;
    it.firstChar = static_cast<int32_t>(i);
    it.pixelSize = PixelSize(static_cast<float>(sizes.back()), scale);
    it.style = styleNow();
    it.color = colors.back();
    if (c == U'\n') it.kind = ItemKind::Newline;
    else if (c == U'\t') it.kind = ItemKind::Tab;
    else if (IsBlank(c)) it.kind = ItemKind::Space;
    items.push_back(it);
  }

}

}  // namespace

// `out` is written only on success, so a caller's previous colour survives a bad value.
bool ParseRichTextColor(std::string_view value, Color32& out) {
  value = Trim(value);
  if (!value.empty() && value[0] == '#') {
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    std::string_view h = value.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Alpha stays 255 when only six digits are given: "#FF8000" becomes 255, 128, 0, 255.
    uint8_t ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < h.size(); i += 2) {
      int hi = hex(h[i]), lo = hex(h[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  struct Named {
    const char* name;
    Color32 c;
  };
  static const Named kNames[] = {
      {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
      {"brown", {165, 42, 42, 255}},     {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
      {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
      {"maroon", {128, 0, 0, 255}},      {"navy", {0, 0, 128, 255}},       {"olive", {128, 128, 0, 255}},
      {"orange", {255, 165, 0, 255}},    {"purple", {128, 0, 128, 255}},   {"red", {255, 0, 0, 255}},
      {"silver", {192, 192, 192, 255}},  {"teal", {0, 128, 128, 255}},     {"white", {255, 255, 255, 255}},
      {"yellow", {255, 255, 0, 255}},
  };
  // The table is in lower case, so the value is lowered to match; this serves callers that have
  // not done it, as the tag parser has.
  std::string lower;
  for (char c : value) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& n : kNames)
    if (lower == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

// Working state of one Run. The vectors are refilled each time but keep their capacity.
struct TextGenerator::Layout {
  struct Line {
    // Half-open. The range includes the line's trailing blanks and the line feed that ends it.
    size_t begin = 0, end = 0;  // item range
    float width = 0;            // without trailing blanks
    float height = 0;           // font line height at the line's largest size
    float ascent = 0;
    float baseline = 0;         // below the block top (negative)
  };
  std::u32string cps;
  std::vector<Item> items;
  std::vector<Line> lines;
  // Counted from the first line, so the shown lines are those with a smaller index.
  size_t shownLines = 0;
  float maxWidth = 0;   // widest shown line
  float totalHeight = 0;  // of all lines
  // Height down to the last shown line; vertical alignment uses this, not the total.
  float shownHeight = 0;
};

bool TextGenerator::Run(std::string_view text, const TextGenerationSettings& s, int32_t fontSize, bool emit,
                        Layout& L) {
  // The font must not be null; the public methods check it before they call.
  Font& font = *s.font;
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  DecodeUtf8(text, L.cps);
  const std::u32string& cps = L.cps;

  // 1. Items.
  ParseItems(cps, s, fontSize, scale, L.items);

  // 2. Glyphs into the atlas, then their metrics (read after every request: the atlas may
  // have grown and moved earlier glyphs).
  for (auto& it : L.items) {
    if (it.kind == ItemKind::Glyph || it.kind == ItemKind::Space) font.RequestCharacter(it.ch, it.pixelSize, it.style);
    // A tab is measured by the space glyph, so that is what must be loaded for it.
    if (it.kind == ItemKind::Tab) font.RequestCharacter(U' ', it.pixelSize, it.style);
  }
  for (auto& it : L.items) {
    switch (it.kind) {
      case ItemKind::Glyph:
      case ItemKind::Space:
        font.GetCharacterInfo(it.ch, it.info, it.pixelSize, it.style);
        it.width = it.info.advanceExact;
        break;
      case ItemKind::Tab: {
        CharacterInfo sp;
        font.GetCharacterInfo(U' ', sp, it.pixelSize, it.style);
        // A fixed advance of four spaces, not a jump to a tab stop.
        it.width = sp.advanceExact * 4;
        break;
      }
      case ItemKind::Quad:
        it.width = it.pixelSize * it.quadRatio;
        break;
      default:
        it.width = 0;
    }
  }

  // 3. Lines: hard breaks at line feeds; with wrapping, soft breaks after blanks, or inside a
  // word that is wider than the line on its own.
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxW = wrap ? s.generationExtents.x * scale : std::numeric_limits<float>::infinity();
  L.lines.clear();
  auto closeLine = [&](size_t b, size_t e) {
    Layout::Line line;
    line.begin = b;
    line.end = e;
    L.lines.push_back(line);
  };
  // lineStart is the open line's first item and lastBreak the item after its latest blank; x is
  // the width so far, blanks included.
  size_t lineStart = 0, lastBreak = 0;
  bool hasBreak = false, hasInk = false;
  float x = 0;
  for (size_t i = 0; i < L.items.size(); ++i) {
    const Item& it = L.items[i];
    if (it.kind == ItemKind::Newline) {
      closeLine(lineStart, i + 1);
      lineStart = i + 1;
      x = 0;
      hasBreak = hasInk = false;
      continue;
    }
    if (it.kind == ItemKind::Space || it.kind == ItemKind::Tab) {
      // Blanks never start a new line themselves: they may run past the edge, and the line's width
      // leaves them out if they end it.
      x += it.width;
      lastBreak = i + 1;
      hasBreak = true;
      continue;
    }
    if (it.kind == ItemKind::Markup) continue;
    // hasInk keeps one glyph or quad on a line even when it alone is too wide; otherwise such an
    // item would close empty lines. With a limit of 50 and items 10 wide, "aaa bbb" reaches 50 at
    // the first "b", and the second would make 60, so the line closes after the space.
    if (wrap && hasInk && x + it.width > maxW + 0.001f) {
      if (hasBreak && lastBreak > lineStart) {
        closeLine(lineStart, lastBreak);
        lineStart = lastBreak;
        x = 0;
        // The part of the word already passed moves down too, so its width is counted again: in
        // the example the first "b" gives 10 before the second is added.
        for (size_t k = lineStart; k < i; ++k) x += L.items[k].width;
      } else {
        // No blank to break at, so the word is split just before this item.
        closeLine(lineStart, i);
        lineStart = i;
        x = 0;
      }
      hasBreak = false;
      hasInk = x > 0;
    }
    x += it.width;
    hasInk = true;
  }
  // The last line, empty when the text ends in a line feed; an empty text has no lines.
  if (!cps.empty()) closeLine(lineStart, L.items.size());

  // 4. Line metrics and vertical placement (spacing applies between baselines).
  const int32_t basePx = PixelSize(static_cast<float>(fontSize), scale);
  const float limitH = s.generationExtents.y * scale;
  const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;
  float y = 0;
  L.maxWidth = 0;
  L.totalHeight = 0;
  L.shownLines = 0;
  L.shownHeight = 0;
  for (size_t li = 0; li < L.lines.size(); ++li) {
    auto& line = L.lines[li];
    int32_t px = 0;
    float w = 0, inkW = 0;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Item& it = L.items[k];
      // A line feed's size is ignored, so it cannot make its line taller.
      if (it.kind == ItemKind::Markup || it.kind == ItemKind::Newline) continue;
      px = std::max(px, it.pixelSize);
      w += it.width;
      // Taking the running width only at glyphs and quads is what drops trailing blanks.
      if (it.kind == ItemKind::Glyph || it.kind == ItemKind::Quad) inkW = w;
    }
    // Lines with nothing measurable, such as empty ones, take the height of the base size.
    if (px == 0) px = basePx;
    line.width = inkW;
    line.height = font.LineHeight(px);
    line.ascent = font.Ascent(px);
    if (li == 0) {
      line.baseline = -line.ascent;
      L.totalHeight = line.height;
    } else {
      // Spacing scales the step from the line above, never the first line. With height 20, ascent
      // 15 and spacing 1.5, the baselines are -15 and -45 and the total height is 50.
      line.baseline = y - line.height * s.lineSpacing;
      L.totalHeight += line.height * s.lineSpacing;
    }
    y = line.baseline;
    // A line is shown only if the height including it fits: at spacing 1, three lines of 20 in a
    // limit of 45 show two.
    if (!truncate || L.totalHeight <= limitH + 0.001f) {
      L.shownLines = li + 1;
      L.shownHeight = L.totalHeight;
    }
  }
  for (size_t li = 0; li < L.shownLines; ++li) L.maxWidth = std::max(L.maxWidth, L.lines[li].width);

  // Measuring ends here, before any member changes, so a preferred-size query leaves the last mesh
  // intact.
  if (!emit) return true;

  // 5. Placement in the rectangle and the glyph quads.
  verts_.clear();
  size_t quads = 0;
  for (size_t li = 0; li < L.shownLines; ++li)
    for (size_t k = L.lines[li].begin; k < L.lines[li].end; ++k)
      quads += L.items[k].kind == ItemKind::Glyph || L.items[k].kind == ItemKind::Quad ? 1 : 0;
  verts_.reserve(quads * 4);
  chars_.assign(cps.size(), UICharInfo{});
  lines_.clear();
  visibleChars_ = 0;
  const float W = s.generationExtents.x * scale, H = s.generationExtents.y * scale;
  // The origin is the pivot: with a width of 200 and pivot x of 0.5, the left edge is at -100.
  const float left = -s.pivot.x * W, bottom = -s.pivot.y * H, top = bottom + H;
  const int anchor = static_cast<int>(s.textAnchor);
  // The anchor values form a grid of three by three: MiddleRight is 5, giving column 2 and row 1.
  const int hAlign = anchor % 3, vAlign = anchor / 3;
  float blockTop = top;
  if (vAlign == 1) blockTop = (top + bottom) * 0.5f + L.shownHeight * 0.5f;
  if (vAlign == 2) blockTop = bottom + L.shownHeight;
  blockTop = std::round(blockTop);
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  float penX = left, lineTop = blockTop;
  // Hidden lines are walked too, because their characters still get cursor positions; only shown
  // lines add line records and quads.
  for (size_t li = 0; li < L.lines.size(); ++li) {
    const auto& line = L.lines[li];
    bool shown = li < L.shownLines;
    float x0 = left;
    if (hAlign == 1) x0 = left + (W - line.width) * 0.5f;
    if (hAlign == 2) x0 = left + W - line.width;
    x0 = std::round(x0);
    float base = std::round(blockTop + line.baseline);
    lineTop = base + line.ascent;
    if (shown) {
      UILineInfo info;
      // After a final line feed the last line has no items, so its start is the end of the text.
      info.startCharIdx = line.begin < L.items.size() ? L.items[line.begin].firstChar : static_cast<int32_t>(cps.size());
      info.height = static_cast<int32_t>(std::lround(line.height));
      info.topY = lineTop;
      lines_.push_back(info);
    }
    penX = x0;
    for (size_t k = line.begin; k < line.end; ++k) {
      Item& it = L.items[k];
      for (int32_t c = 0; c < it.charCount && it.firstChar + c < static_cast<int32_t>(chars_.size()); ++c) {
        auto& ci = chars_[static_cast<size_t>(it.firstChar + c)];
        ci.cursorPos = {penX, lineTop};
        // All code points of a tag share one pen position, and only the first carries the width.
        ci.charWidth = c == 0 ? it.width : 0;
      }
      if (shown && (it.kind == ItemKind::Glyph || it.kind == ItemKind::Quad)) {
        // Only the drawn position is rounded; the pen keeps its fraction so errors don't add up.
        // An advance of 7.4 puts glyphs at 0, 7 and 15.
        float gx = std::round(penX);
        Vector2 tl, tr, br, bl, uvTL, uvTR, uvBR, uvBL;
        if (it.kind == ItemKind::Glyph) {
          const auto& gi = it.info;
          tl = {gx + gi.minX, base + gi.maxY};
          tr = {gx + gi.maxX, base + gi.maxY};
          br = {gx + gi.maxX, base + gi.minY};
          bl = {gx + gi.minX, base + gi.minY};
          if (gi.synthesizedItalic) {
            const float slant = 0.2f;
            // The shear grows with the distance from the baseline, which stays in place: a top at
            // 10 moves 2 right, a bottom at -5 moves 1 left.
            tl.x += gi.maxY * slant;
            tr.x += gi.maxY * slant;
            br.x += gi.minY * slant;
            bl.x += gi.minY * slant;
          }
          uvTL = gi.uvTopLeft;
          uvTR = gi.uvTopRight;
          uvBR = gi.uvBottomRight;
          uvBL = gi.uvBottomLeft;
        } else {
          // A placeholder: the descender line to one size above it; texture coordinates point at
          // the atlas's empty corner texel.
          float b = std::round(base - font.Descent(it.pixelSize));
          float t = b + static_cast<float>(it.pixelSize);
          float r = gx + it.width;
          tl = {gx, t};
          tr = {r, t};
          br = {r, b};
          bl = {gx, b};
        }
        const Vector2 pos[4] = {tl, tr, br, bl};
        const Vector2 uv[4] = {uvTL, uvTR, uvBR, uvBL};
        for (int v = 0; v < 4; ++v) {
          UIVertex vert;
          vert.position = Vector3(pos[v].x, pos[v].y, 0);
          vert.color = it.color;
          vert.uv0 = Vector4(uv[v].x, uv[v].y, 0, 0);
          verts_.push_back(vert);
          minX = std::min(minX, pos[v].x);
          maxX = std::max(maxX, pos[v].x);
          minY = std::min(minY, pos[v].y);
          maxY = std::max(maxY, pos[v].y);
        }
        ++visibleChars_;
      }
      penX += it.width;
    }
  }
  // Without vertices the minimum and maximum are still their inverted starting values, so a
  // default rectangle is used.
  extents_ = verts_.empty() ? Rect() : Rect::MinMaxRect(minX, minY, maxX, maxY);
  return true;
}

// Defined here, where Layout is complete, as destroying a unique_ptr to it requires.
TextGenerator::TextGenerator() = default;
TextGenerator::~TextGenerator() = default;
// scratch_ is left null and made on first use. A new result member must be added both here and in
// the assignment.
TextGenerator::TextGenerator(const TextGenerator& other)
    : verts_(other.verts_),
      chars_(other.chars_),
      lines_(other.lines_),
      visibleChars_(other.visibleChars_),
      extents_(other.extents_),
      bestFitSize_(other.bestFitSize_) {}
TextGenerator& TextGenerator::operator=(const TextGenerator& other) {
  if (this != &other) {
    verts_ = other.verts_;
    chars_ = other.chars_;
    lines_ = other.lines_;
    visibleChars_ = other.visibleChars_;
    extents_ = other.extents_;
    bestFitSize_ = other.bestFitSize_;
  }
  return *this;
}

TextGenerator::Layout& TextGenerator::Scratch() {
  if (!scratch_) scratch_ = std::make_unique<Layout>();
  return *scratch_;
}

// Must agree with the way ParseItems sorts characters into kinds.
bool TextGenerator::MakesGlyph(char32_t c) { return c != U'\n' && c != U'\t' && !IsBlank(c); }

// Sharing the parser keeps the order equal to Populate's quads. No lines are laid out, so glyphs
// that truncation would hide are listed as well.
std::vector<int32_t> TextGenerator::GlyphSources(std::string_view text, bool richText) {
  TextGenerationSettings s;
  s.richText = richText;
  std::vector<Item> items;
  ParseItems(DecodeUtf8(text), s, s.fontSize, 1.0f, items);
  std::vector<int32_t> out;
  for (const auto& it : items)
    if (it.kind == ItemKind::Glyph || it.kind == ItemKind::Quad) out.push_back(it.firstChar);
  return out;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  // Cleared before the font check, so a failed call leaves no old mesh behind.
  verts_.clear();
  chars_.clear();
  lines_.clear();
  visibleChars_ = 0;
  extents_ = Rect();
  if (!settings.font) return false;
  Layout& layout = Scratch();
  int32_t size = settings.fontSize;
  if (settings.resizeTextForBestFit) {
    // The largest size in [min, max] whose layout fits the rectangle; the minimum when none does.
    int32_t lo = std::max(1, settings.resizeTextMinSize), hi = std::max(lo, settings.resizeTextMaxSize);
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    auto fits = [&](int32_t sz) {
      Run(text, settings, sz, false, layout);
      bool allShown = layout.shownLines == layout.lines.size() && layout.totalHeight <= settings.generationExtents.y * scale + 0.001f;
      return allShown && layout.maxWidth <= settings.generationExtents.x * scale + 0.001f;
    };
    // Binary search that takes it that sizes below a fitting one fit too. From 10 to 40 it tries
    // 25, then 33 if that fits or 17 if not; starting from the minimum covers the case where none
    // does.
    size = lo;
    while (lo <= hi) {
      int32_t mid = lo + (hi - lo) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  bestFitSize_ = size;
  // The scratch layout holds the last size tried, which may not be the chosen one, so the text is
  // laid out again.
  return Run(text, settings, size, true, layout);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  TextGenerationSettings s = settings;
  // Without wrapping, only line feeds end a line, and vertical overflow makes every line count
  // towards the width.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.resizeTextForBestFit = false;
  Layout& layout = Scratch();
  Run(text, s, s.fontSize, false, layout);
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  return layout.maxWidth / scale;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  TextGenerationSettings s = settings;
  // The horizontal mode is kept, so wrapped lines add to the height.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.resizeTextForBestFit = false;
  Layout& layout = Scratch();
  Run(text, s, s.fontSize, false, layout);
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  return layout.totalHeight / scale;
}

void DrawGlyphCoverage(FrameBuffer& target, const std::vector<UIVertex>& verts, const Font& font, Vector2 offset) {
  const FontAtlasPixels a = font.atlas();
  const TextureView atlas{a.width, a.height, a.pixels, false, true};
  Rasterizer raster(target);
  DrawState state;
  state.texture = &atlas;
  // Takes vertices in fours, in the corner order Run emits; an incomplete group at the end is
  // ignored.
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    ScreenVertex sv[4];
    for (int i = 0; i < 4; ++i) {
      const UIVertex& v = verts[q + static_cast<size_t>(i)];
      // The vertex colour is replaced by white, so the text's own colour and alpha don't affect
      // the coverage.
      sv[i] = {v.position.x + offset.x, v.position.y + offset.y, Color::white(), v.uv0.x, v.uv0.y};
    }
    raster.DrawTriangle(sv[0], sv[1], sv[2], state);
    raster.DrawTriangle(sv[2], sv[3], sv[0], state);
  }
}

}  // namespace engine
