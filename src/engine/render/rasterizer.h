#pragma once
// Draws triangles into a frame buffer: vertex colours, a texture sampled with its coordinates
// and multiplied in, "over" alpha blending, a clip rectangle and a stencil for nested masks.
// Positions are screen pixels with the origin at the bottom-left; a pixel is covered when its
// centre lies inside the triangle (shared edges are drawn once). Triangles of either winding draw.
#include <cstdint>
#include <span>

#include "engine/math.h"
#include "engine/render/frame_buffer.h"

namespace engine {

// Pixels a draw samples: bottom row first, `width * height` of them.
struct TextureView {
  int width = 0;
  int height = 0;
  const Color32* pixels = nullptr;
  bool repeat = false;    // wrap mode: repeat, else clamp
  bool bilinear = true;   // filter: bilinear, else point
  bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
  // Channels 0..1.
  Color Sample(float u, float v) const;
};

struct ScreenVertex {
  float x = 0, y = 0;
  Color color = Color::white();
  float u = 0, v = 0;
};

// What the text shader with an outline reads per vertex beside the screen vertex: the glyph's
// texture rectangle, the outline width in screen pixels and the outline colour.
struct OutlineChannels {
  float rectMinU = 0, rectMinV = 0, rectMaxU = 0, rectMaxV = 0;
  float width = 0;
  Color outline = Color::clear();
};

enum class StencilMode : uint8_t {
  Off,   // no stencil use
  Test,  // draw only where the stencil equals ref
  Push,  // where it equals ref and the fragment is drawn: set it to ref + 1 (a mask opens)
  Pop,   // where it equals ref + 1 and the fragment is drawn: set it back to ref (the mask closes)
};

struct DrawState {
  const TextureView* texture = nullptr;  // null: vertex colour only
  bool hasClip = false;
  RectInt clip;  // pixels outside are not touched
  // Pixels outside are not touched either, and those inside come out exactly as they would
  // without it (a clip moves where rows start, which shifts rounding), so a part of a frame
  // can be drawn again on its own.
  bool hasLimit = false;
  RectInt limit;
  StencilMode stencil = StencilMode::Off;
  uint8_t stencilRef = 0;
  bool colorWrite = true;
  // Turns the result grey (luminance) before blending.
  bool greyscale = false;
};

class Rasterizer {
 public:
  explicit Rasterizer(FrameBuffer& target) : target_(target) {}

  void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const DrawState& state);
  // Triangles by index triples; triples naming missing vertices are skipped.
  void DrawMesh(std::span<const ScreenVertex> vertices, std::span<const int32_t> indices, const DrawState& state);

  // The text shader with an outline: per pixel the glyph (sampled only inside its texture
  // rectangle; an empty rectangle means the whole texture) over a ring of the outline colour
  // as wide as the interpolated width, nothing outside both. Stencil tests (masks) and the
  // clip apply; masks are never opened by it.
  void DrawOutlinedMesh(std::span<const ScreenVertex> vertices, std::span<const OutlineChannels> channels,
                        std::span<const int32_t> indices, const DrawState& state);

  // Pixels written since construction (for tests and figures).
  uint64_t pixelsWritten() const { return written_; }

 private:
  void DrawOutlinedTriangle(const ScreenVertex* v[3], const OutlineChannels* ch[3], const DrawState& state);

  FrameBuffer& target_;
  uint64_t written_ = 0;
};

}  // namespace engine
