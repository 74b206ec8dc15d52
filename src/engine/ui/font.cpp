/*
 * Turns TrueType outlines into glyph bitmaps packed in one atlas per font, and converts between
 * UTF-8 and code points. A request runs from RequestCharacter to Rasterize, which picks a face
 * through FaceFor, finds room through Place, writes coverage into pixels_ and raises version_;
 * SyncTexture then brings the texture up to that version. When Place finds no room, Grow enlarges
 * the atlas and redraws the cached glyphs, so texture coordinates read earlier no longer hold.
 * GetCharacterInfo reads the cache alone, so a glyph has to be requested before its metrics can be
 * read.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/resources/texture2d.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// The stock UI font: DejaVu Sans from the Debian package fonts-dejavu-core.
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Where a face has no glyph for a character (Chinese and other CJK texts), it is drawn from
// WenQuanYi Micro Hei (the Debian package fonts-wqy-microhei), shared by every font.
constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxAtlasSide = 4096;

// A font's bytes: a file mapped read-only, or bytes handed over. A mapped file is read in by
// the system page by page as glyphs are looked up, and those pages stay the system's file
// cache: a face costs the client only the tables and outlines it uses (a CJK face is 8 MB, of
// which a few glyphs are drawn), not a private copy of the whole file.
class FontBytes {
 public:
  FontBytes() = default;
  explicit FontBytes(std::vector<uint8_t> owned) : owned_(std::move(owned)) {}
  // Empty when the file cannot be opened or is empty.
  static FontBytes Map(const std::string& path) {
    FontBytes b;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return b;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      // The mapping outlives the descriptor, which can be closed right after. A length of zero
      // would make mmap fail, hence the size test before it.
      void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) {
        b.mapped_ = static_cast<const uint8_t*>(m);
        b.mappedSize_ = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
    return b;
  }
  FontBytes(FontBytes&& o) noexcept { *this = std::move(o); }
  FontBytes& operator=(FontBytes&& o) noexcept {
    if (this != &o) {
      // Unmaps what this object held before the pointer is overwritten. The source is left with a
      // null pointer, so one object alone unmaps the range.
      Release();
      owned_ = std::move(o.owned_);
      mapped_ = std::exchange(o.mapped_, nullptr);
      mappedSize_ = std::exchange(o.mappedSize_, 0);
    }
    return *this;
  }
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;
  ~FontBytes() { Release(); }

  const uint8_t* data() const { return mapped_ ? mapped_ : owned_.data(); }
  size_t size() const { return mapped_ ? mappedSize_ : owned_.size(); }
  bool empty() const { return size() == 0; }

 private:
  void Release() {
    if (mapped_) ::munmap(const_cast<uint8_t*>(mapped_), mappedSize_);
    mapped_ = nullptr;
    mappedSize_ = 0;
  }
  std::vector<uint8_t> owned_;
  const uint8_t* mapped_ = nullptr;
  size_t mappedSize_ = 0;
};
}  // namespace

// info keeps a pointer into bytes, so the bytes must be moved in before stbtt_InitFont and stay in
// place for as long as the face is used.
struct Font::Face {
  FontBytes bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;

  static std::unique_ptr<Face> Load(FontBytes bytes) {
    if (bytes.empty()) return nullptr;
    auto f = std::make_unique<Face>();
    f->bytes = std::move(bytes);
    int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
    return f;
  }
  // Pixels per font unit, taken from the em square: with 2048 units per em and a size of 16 the
  // scale is 16 / 2048, so an advance of 1024 units becomes 8 pixels.
  float Scale(int32_t pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

namespace {
// Loaded on first need; null when the file is missing (the glyph then stays the face's own
// placeholder).
const Font::Face* FallbackFace() {
  // A failed load is remembered as well: the static is initialised once, so a file installed later
  // is not seen until the program restarts.
  static const std::unique_ptr<Font::Face> face = Font::Face::Load(FontBytes::Map(kFallbackFontPath));
  return face.get();
}
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  DecodeUtf8(s, out);
  return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each following byte adds six. For C3 A9 that is 3,
    // then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Steps over the lead byte alone, so a valid character that begins inside the broken
      // sequence is still read: C3 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

// The top bits go into the lead byte, then six bits into each byte after it: U+20AC gives E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Rasterize writes alpha alone, so the white set here stays in every texel. regular must not be
// null: the metrics and the last fallback in FaceFor read faces_[0] without a check.
Font::Font(std::string name, std::unique_ptr<Face> regular) : name_(std::move(name)) {
  faces_[0] = std::move(regular);
  pixels_.assign(static_cast<size_t>(atlasW_) * atlasH_, Color32(255, 255, 255, 0));
}

Font::~Font() = default;

std::shared_ptr<Font> Font::GetDefault() {
  static std::shared_ptr<Font> font = CreateDynamicFontFromFile(kDefaultFontPath);
  return font;
}

std::shared_ptr<Font> Font::CreateDynamicFontFromFile(const std::string& path) {
  FontBytes bytes = FontBytes::Map(path);
  if (bytes.empty()) {
    Debug::LogError("Font file not found: " + path);
    return nullptr;
  }
  const std::string name = std::filesystem::path(path).stem().string();
  auto face = Face::Load(std::move(bytes));
  if (!face) {
    Debug::LogError("Not a TrueType font: " + name);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font(name, std::move(face)));
  // Lets FaceFor look for the style files next to this one. A font from CreateFromBytes has no
  // path and synthesises bold and italic.
  font->path_ = path;
  return font;
}

std::shared_ptr<Font> Font::CreateFromBytes(std::string name, std::vector<uint8_t> bytes) {
  auto face = Face::Load(FontBytes(std::move(bytes)));
  if (!face) {
    Debug::LogError("Not a TrueType font: " + name);
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(name), std::move(face)));
}

// Picks the face for a style and reports what the caller has to imitate. Bit 0 of the style is
// bold, bit 1 italic: BoldAndItalic (3) with just a bold file present returns faces_[1] with
// synthItalic set. Sibling files are searched for once, on the first call.
const Font::Face& Font::FaceFor(FontStyle style, bool& synthBold, bool& synthItalic) const {
  if (!facesLoaded_) {
    facesLoaded_ = true;
    if (!path_.empty()) {
      std::filesystem::path p(path_);
      auto sibling = [&](std::initializer_list<const char*> suffixes) -> std::unique_ptr<Face> {
        for (const char* suffix : suffixes) {
          auto candidate = p.parent_path() / (p.stem().string() + suffix + p.extension().string());
          if (auto f = Face::Load(FontBytes::Map(candidate.string()))) return f;
        }
        return nullptr;
      };
      faces_[1] = sibling({"-Bold"});
      faces_[2] = sibling({"-Oblique", "-Italic"});
      faces_[3] = sibling({"-BoldOblique", "-BoldItalic"});
    }
  }
  int s = static_cast<int>(style) & 3;
  synthBold = synthItalic = false;
  if (faces_[s]) return *faces_[s];
  // Fall back to the nearest face and synthesise what it lacks.
  bool wantBold = s & 1, wantItalic = s & 2;
  if (wantBold && wantItalic && faces_[1]) {
    synthItalic = true;
    return *faces_[1];
  }
  if (wantBold && wantItalic && faces_[2]) {
    synthBold = true;
    return *faces_[2];
  }
  synthBold = wantBold;
  synthItalic = wantItalic;
  return *faces_[0];
}

float Font::Ascent(int32_t pixelSize) const {
  const Face& f = *faces_[0];
  return f.ascent * f.Scale(pixelSize);
}
float Font::Descent(int32_t pixelSize) const {
  const Face& f = *faces_[0];
  return -f.descent * f.Scale(pixelSize);
}
float Font::LineHeight(int32_t pixelSize) const {
  const Face& f = *faces_[0];
  // The descent is negative in font units, so subtracting it adds: ascent 1600, descent -400 and
  // gap 48 in a 2048-unit em make 2048 units, which is 16 pixels at size 16. The regular face is
  // measured whatever the style.
  return (f.ascent - f.descent + f.lineGap) * f.Scale(pixelSize);
}

bool Font::HasCharacter(char32_t ch) const {
  if (stbtt_FindGlyphIndex(&faces_[0]->info, static_cast<int>(ch)) != 0) return true;
  const Face* fallback = FallbackFace();
  return fallback && stbtt_FindGlyphIndex(&fallback->info, static_cast<int>(ch)) != 0;
}

void Font::RequestCharactersInTexture(std::string_view utf8, int32_t size, FontStyle style) {
  for (char32_t ch : DecodeUtf8(utf8)) RequestCharacter(ch, size, style);
}

// A cached key returns at once. Otherwise the glyph is drawn before it enters glyphs_, so a Grow
// on the way redraws the older glyphs and this one is placed once, in the new layout.
void Font::RequestCharacter(char32_t ch, int32_t size, FontStyle style) {
  if (size < 1) return;
  Key key{ch, size, static_cast<int32_t>(style)};
  if (glyphs_.count(key)) return;
  Glyph g;
  Rasterize(key, g, true);
  glyphs_.emplace(key, g);
  SyncTexture();
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style) const {
  auto it = glyphs_.find(Key{ch, size, static_cast<int32_t>(style)});
  if (it == glyphs_.end()) return false;
  info = it->second.info;
  return true;
}

// Adds whole-pixel advances: two glyphs of 7.6 pixels count as 8 + 8 = 16, not 15. It is not a
// pure measurement, since a missing glyph is drawn and may grow the atlas.
int32_t Font::AdvanceSum(std::string_view utf8, int32_t size, FontStyle style) {
  int32_t sum = 0;
  for (char32_t ch : DecodeUtf8(utf8)) {
    RequestCharacter(ch, size, style);
    CharacterInfo info;
    if (GetCharacterInfo(ch, info, size, style)) sum += info.advance;
  }
  return sum;
}

// The pointer leads into pixels_, which Grow fills anew at another size, so take a fresh result
// after requesting glyphs.
FontAtlasPixels Font::atlas() const { return {atlasW_, atlasH_, pixels_.data(), version_}; }

std::shared_ptr<Texture2D> Font::texture() {
  if (!texture_) {
    texture_ = std::make_shared<Texture2D>(atlasW_, atlasH_, TextureFormat::RGBA32, false);
    texture_->SetName("Font Texture");
    // version_ starts at 1, so 0 marks the new texture as behind and forces the first upload.
    textureVersion_ = 0;
  }
  SyncTexture();
  return texture_;
}

const std::shared_ptr<Material>& Font::material() {
  if (!material_) {
    material_ = std::make_shared<Material>(Shader::Find(Shader::kUIDefault));
    material_->name = "Font Material";
    // SyncTexture resizes and refills this same texture object, so the material needs no update
    // when the atlas grows.
    material_->SetMainTexture(texture());
  }
  return material_;
}

void Font::SyncTexture() {
  if (!texture_ || textureVersion_ == version_) return;
  if (texture_->width() != atlasW_ || texture_->height() != atlasH_)
    texture_->Reinitialize(atlasW_, atlasH_, TextureFormat::RGBA32, false);
  texture_->SetPixels32(pixels_);
  texture_->Apply(false);
  textureVersion_ = version_;
}

bool Font::Place(int w, int h, int& x, int& y) {
  // Shelf packing with a one-texel gap so bilinear sampling never bleeds between glyphs.
  if (w + 2 > atlasW_) return false;
  // A full shelf is closed and the next begins above its tallest glyph: at shelfY_ 1 with height
  // 12 the next shelf starts at 14.
  if (shelfX_ + w + 1 > atlasW_) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > atlasH_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

void Font::Grow() {
  // Double the atlas and draw every glyph again in the new layout.
  if (atlasW_ <= atlasH_)
    atlasW_ *= 2;
  else
    atlasH_ *= 2;
  pixels_.assign(static_cast<size_t>(atlasW_) * atlasH_, Color32(255, 255, 255, 0));
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  // Keeps Rasterize from calling Grow again while this loop walks glyphs_.
  rebuilding_ = true;
  for (auto& [key, g] : glyphs_) Rasterize(key, g, true);
  rebuilding_ = false;
  ++version_;
}

// Recomputed from texels at the current atlas size: x 64 and width 16 in a 256-wide atlas give u
// 0.25 to 0.3125. A placeholder of zero size gets all four corners at (0, 0).
void Font::UpdateUV(Glyph& g) const {
  float u0 = static_cast<float>(g.atlasX) / atlasW_, v0 = static_cast<float>(g.atlasY) / atlasH_;
  float u1 = static_cast<float>(g.atlasX + g.w) / atlasW_, v1 = static_cast<float>(g.atlasY + g.h) / atlasH_;
  g.info.uvBottomLeft = {u0, v0};
  g.info.uvBottomRight = {u1, v0};
  g.info.uvTopLeft = {u0, v1};
  g.info.uvTopRight = {u1, v1};
}

// Measures a glyph and, with blit set, draws it into the atlas. Metrics are filled in first, so a
// glyph without pixels or without room can still be laid out; its w and h then become 0.
void Font::Rasterize(const Key& key, Glyph& g, bool blit) {
  bool synthBold = false, synthItalic = false;
  const Face* chosen = &FaceFor(static_cast<FontStyle>(key.style), synthBold, synthItalic);
  int glyph = stbtt_FindGlyphIndex(&chosen->info, static_cast<int>(key.ch));
  if (glyph == 0) {
    if (const Face* fallback = FallbackFace()) {
      if (int g2 = stbtt_FindGlyphIndex(&fallback->info, static_cast<int>(key.ch)); g2 != 0) {
        // The fallback has no style faces: bold and italic are synthesised.
        chosen = fallback;
        glyph = g2;
        const int s = key.style & 3;
        synthBold = (s & 1) != 0;
        synthItalic = (s & 2) != 0;
      }
    }
  }
  const Face& face = *chosen;
  float scale = face.Scale(key.size);
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &lsb);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
  // Synthetic bold is one pixel wider, except for glyphs without pixels such as the space.
  int extra = synthBold && w > 0 ? 1 : 0;
  g.info.index = key.ch;
  g.info.size = key.size;
  g.info.style = static_cast<FontStyle>(key.style);
  g.info.advanceExact = advance * scale + extra;
  g.info.advance = static_cast<int32_t>(std::lround(g.info.advanceExact));
  g.info.minX = x0;
  g.info.maxX = x0 + w + extra;
  // The box has y pointing down, the metrics have it pointing up: y0 = -12 and y1 = 3 become maxY
  // 12 and minY -3.
  g.info.minY = -y1;
  g.info.maxY = -y0;
  g.info.synthesizedItalic = synthItalic;
  g.w = w + extra;
  g.h = h;
  if (!blit || g.w == 0 || g.h == 0) {
    g.atlasX = g.atlasY = 0;
    g.w = g.h = 0;
    UpdateUV(g);
    return;
  }
  int ax = 0, ay = 0;
  while (!Place(g.w, g.h, ax, ay)) {
    if (rebuilding_ || (atlasW_ >= kMaxAtlasSide && atlasH_ >= kMaxAtlasSide)) {
      // Out of room even at the largest atlas: the glyph is measured but not drawn.
      if (!rebuilding_) Debug::LogWarning("Font atlas full: " + name_);
      g.atlasX = g.atlasY = 0;
      g.w = g.h = 0;
      UpdateUV(g);
      return;
    }
    Grow();
    // The texture takes the new layout before listeners run, so what they rebuild matches it.
    SyncTexture();
    textureRebuilt.Invoke(this);
  }
  std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, glyph);
  // The bitmap's first row is the glyph's top; the atlas keeps its bottom row first.
  for (int row = 0; row < h; ++row) {
    int dy = ay + (h - 1 - row);
    for (int col = 0; col < g.w; ++col) {
      int a = col < w ? bitmap[static_cast<size_t>(row) * w + col] : 0;
      // Synthetic bold takes the larger of a texel and its left neighbour, which smears the glyph
      // right by one: coverage 0, 200, 0 becomes 0, 200, 200, 0.
      if (extra && col > 0) a = std::max(a, static_cast<int>(bitmap[static_cast<size_t>(row) * w + col - 1]));
      pixels_[static_cast<size_t>(dy) * atlasW_ + ax + col].a = static_cast<uint8_t>(a);
    }
  }
  g.atlasX = ax;
  g.atlasY = ay;
  UpdateUV(g);
  ++version_;
}

}  // namespace engine
