#pragma once
// Lays a text out in a rectangle and makes its mesh: one quad of four vertices per visible
// glyph (top-left, top-right, bottom-right, bottom-left), none for blanks (spaces, tabs, line
// breaks) and none for rich-text markup (<color>, <size>, <b>, <i>, <material>); a <quad>
// tag makes one placeholder quad. Positions are in pixels (sizes times the scale factor),
// relative to the rectangle's pivot, with y upwards.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  Color color = Color::white();
  int32_t fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int32_t resizeTextMinSize = 10;
  int32_t resizeTextMaxSize = 40;
  bool updateBounds = true;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  Vector2 generationExtents;  // the rectangle's size, unscaled
  Vector2 pivot{0.5f, 0.5f};
  bool generateOutOfBounds = false;
};

// Per input code point (markup included, with zero width): where the caret before it sits.
struct UICharInfo {
  Vector2 cursorPos;  // x of the pen before the character, y of its line's top
  float charWidth = 0;
};
struct UILineInfo {
  int32_t startCharIdx = 0;
  int32_t height = 0;
  float topY = 0;
  float leading = 0;
};

class TextGenerator {
 public:
  TextGenerator();
  ~TextGenerator();
  // A copy takes the last results, not the working buffers.
  TextGenerator(const TextGenerator& other);
  TextGenerator& operator=(const TextGenerator& other);

  // False when there is no font; the mesh is then empty.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // The same as Populate (layout problems are not reported separately).
  bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings) {
    return Populate(text, settings);
  }

  // Width of the longest line without wrapping, and height of the text wrapped at the
  // settings' width, in unscaled units (divided by the scale factor).
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  // The input code point each glyph quad comes from, in quad order (a <quad> tag gives the index
  // of its "<"): what a caller that lays things over glyphs must count.
  static std::vector<int32_t> GlyphSources(std::string_view text, bool richText);
  // Whether a character outside markup makes a glyph quad (blanks and breaks make none).
  static bool MakesGlyph(char32_t c);

  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return chars_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int characterCount() const { return static_cast<int>(chars_.size()); }
  // Characters that made a glyph and were placed within the shown lines.
  int characterCountVisible() const { return visibleChars_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  Rect rectExtents() const { return extents_; }
  int32_t fontSizeUsedForBestFit() const { return bestFitSize_; }

 private:
  struct Layout;
  bool Run(std::string_view text, const TextGenerationSettings& s, int32_t fontSize, bool emit, Layout& out);
  // The layout's working buffers, kept from one text to the next so laying out allocates
  // nothing once they have grown.
  Layout& Scratch();

  std::unique_ptr<Layout> scratch_;

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> chars_;
  std::vector<UILineInfo> lines_;
  int visibleChars_ = 0;
  Rect extents_;
  int32_t bestFitSize_ = 0;
};

// Parses a rich-text colour value ("#RRGGBB", "#RRGGBBAA" or a colour name).
bool ParseRichTextColor(std::string_view value, Color32& out);

class FrameBuffer;

// Draws the glyph quads a generator laid out (its verts) alone into `target`, white on the
// target's pixels, sampling the font's atlas as the text's mesh would: the red channel of a
// target cleared to black is then the glyphs' coverage. `offset` moves the generator's points
// (canvas pixels around its pivot) to target pixels.
void DrawGlyphCoverage(FrameBuffer& target, const std::vector<UIVertex>& verts, const Font& font, Vector2 offset);

}  // namespace engine
