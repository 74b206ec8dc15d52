#pragma once
// Checks from the pixels on screen that a label shows the text a test expects. The text
// generator lays the expected string out with the label's own font, size, style, alignment
// and rectangle, and the glyphs are drawn alone from the font's atlas as the label's mesh
// would draw them; where they cover a pixel the screen must show ink, and the label's ink
// must lie on them. A raw localisation key, "noConfig", an empty label, a wrong digit or any
// other text fails, where counting ink alone would pass it.
//
//   EXPECT_TRUE(testsupport::DrawsText(title, "Notice", testsupport::Ink::DarkerThan(120)));
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/frame_buffer.h"
#include "engine/ui/font.h"

namespace engine {
class Component;
class Text;
class Texture2D;
}  // namespace engine

namespace testsupport {

// Which screen pixels are a label's ink: darker or lighter than a luminance (0..255,
// (3 r + 6 g + b) / 10) that its background is not.
struct Ink {
  static Ink DarkerThan(int luminance) { return {true, luminance}; }
  static Ink LighterThan(int luminance) { return {false, luminance}; }
  bool operator()(const engine::Color32& c) const;

  bool dark = true;
  int threshold = 128;
};

// The screen pixels a component's rectangle covers (rounded to whole pixels).
engine::RectInt ScreenRectOf(const engine::Component* c);
// The ink pixels among `pixels`.
int CountInk(const std::vector<engine::Color32>& pixels, Ink ink);

// Whether a picture (a screenshot read back from its file) shows `text` somewhere inside
// `region` (picture pixels, bottom row first), drawn in the stock UI font at `fontSize` pixels:
// the text is laid out alone and its glyph coverage is tried at every whole-pixel place in the
// region; at the best place the glyphs' solid pixels must be ink and the pixels around them,
// within the text's box, must not. Another text, a wrong digit or an empty region fails.
::testing::AssertionResult ShowsText(const engine::Texture2D& picture, engine::RectInt region, std::string_view text,
                                     int fontSize, Ink ink, engine::FontStyle style = engine::FontStyle::Normal);

// Renders the screen and compares the label's ink with the glyphs of `expected`. `slackPx`
// is how far ink may spread past the glyphs (outlines and shadows of text effects ask for
// more). An empty `expected` asks for no ink in the label's rectangle.
::testing::AssertionResult DrawsText(const engine::Text* label, std::string_view expected, Ink ink, int slackPx = 1);

}  // namespace testsupport
