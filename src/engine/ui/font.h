#pragma once
// Dynamic fonts: TrueType faces rasterised on demand (stb_truetype) into one glyph atlas per
// font. A glyph is cached per (code point, pixel size, style). When the atlas is full it
// grows and every glyph is drawn again; `textureRebuilt` then tells texts to rebuild, since
// the texture coordinates they hold are stale.
//
// Styles use the face's sibling files when they exist (DejaVuSans.ttf -> DejaVuSans-Bold.ttf,
// -Oblique.ttf, -BoldOblique.ttf); without them bold is widened by a pixel and italic is
// slanted by the text generator. Characters a face lacks are drawn from a shared CJK
// fallback face (WenQuanYi Micro Hei) when it is installed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"

namespace engine {

class Material;
class Texture2D;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where a glyph lies and how far it moves the pen, in pixels; y grows upwards from the baseline.
struct CharacterInfo {
  char32_t index = 0;  // the code point
  int32_t size = 0;
  FontStyle style = FontStyle::Normal;
  int32_t advance = 0;  // rounded
  float advanceExact = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
  // The style had no face of its own and must be slanted when drawn.
  bool synthesizedItalic = false;

  int32_t glyphWidth() const { return maxX - minX; }
  int32_t glyphHeight() const { return maxY - minY; }
};

// Pixels of a font's glyph atlas: white with the glyph coverage in alpha, bottom row first.
struct FontAtlasPixels {
  int width = 0;
  int height = 0;
  const Color32* pixels = nullptr;
  uint64_t version = 0;  // rises whenever the atlas content changes
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The stock UI font (DejaVu Sans), loaded once; null (logged) when its file is missing.
  static std::shared_ptr<Font> GetDefault();
  // Null (logged) when the file does not read as a TrueType font.
  static std::shared_ptr<Font> CreateDynamicFontFromFile(const std::string& path);
  static std::shared_ptr<Font> CreateFromBytes(std::string name, std::vector<uint8_t> bytes);

  const std::string& name() const { return name_; }
  bool dynamic() const { return true; }
  // Nominal size of the font asset (texts choose their own sizes).
  int32_t fontSize() const { return 16; }

  // Vertical metrics at a pixel size (em size in pixels); descent is positive below the baseline.
  float Ascent(int32_t pixelSize) const;
  float Descent(int32_t pixelSize) const;
  float LineHeight(int32_t pixelSize) const;

  bool HasCharacter(char32_t ch) const;
  // Makes sure the glyphs of the UTF-8 text are in the atlas.
  void RequestCharactersInTexture(std::string_view utf8, int32_t size, FontStyle style = FontStyle::Normal);
  void RequestCharacter(char32_t ch, int32_t size, FontStyle style);
  // Glyph metrics and atlas place; false when the glyph has not been requested (or the size is < 1).
  bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style = FontStyle::Normal) const;
  // Sum of the rounded advances of the text's glyphs (requested on the way).
  int32_t AdvanceSum(std::string_view utf8, int32_t size, FontStyle style = FontStyle::Normal);

  FontAtlasPixels atlas() const;
  // The glyph atlas as a texture, and a "UI/Default" material whose main texture it is. Made on
  // first use; from then on the texture follows every change of the atlas (new glyphs, growth).
  std::shared_ptr<Texture2D> texture();
  const std::shared_ptr<Material>& material();
  // Raised after the atlas grew and every glyph moved.
  Event<Font*> textureRebuilt;

  // One TrueType face (defined in font.cpp).
  struct Face;

 private:
  struct Glyph {
    CharacterInfo info;
    int atlasX = 0, atlasY = 0, w = 0, h = 0;
  };
  struct Key {
    char32_t ch;
    int32_t size;
    int32_t style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()((static_cast<uint64_t>(k.ch) << 24) ^ (static_cast<uint64_t>(k.size) << 2) ^
                                   static_cast<uint64_t>(k.style));
    }
  };

  Font(std::string name, std::unique_ptr<Face> regular);
  const Face& FaceFor(FontStyle style, bool& synthBold, bool& synthItalic) const;
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void Rasterize(const Key& key, Glyph& g, bool blit);
  void UpdateUV(Glyph& g) const;
  // Copies the atlas into the texture when it exists and is behind.
  void SyncTexture();

  std::string name_;
  std::string path_;
  mutable std::unique_ptr<Face> faces_[4];
  mutable bool facesLoaded_ = false;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  int atlasW_ = 256, atlasH_ = 256;
  std::vector<Color32> pixels_;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;  // the texel at (0, 0) stays empty for placeholders
  uint64_t version_ = 1;
  bool rebuilding_ = false;
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<Material> material_;
  uint64_t textureVersion_ = 0;
};

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// The same into a buffer the caller keeps.
void DecodeUtf8(std::string_view utf8, std::u32string& out);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
