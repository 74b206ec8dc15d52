#pragma once
// Mesh building of the image widget, as functions of the rectangle, the sprite's metrics and
// the image settings, so that other picture widgets can reuse the pieces.
#include <cstdint>

#include "engine/math.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins, by method (stored as an int in the image).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// What mesh building reads of a sprite. Boxes are xMin, yMin, xMax, yMax; borders and
// paddings left, bottom, right, top in sprite pixels.
struct SpriteMetrics {
  bool present = false;
  Vector2 size;  // the sprite's rect size in pixels
  Vector4 outerUV{0, 0, 1, 1};
  Vector4 innerUV{0, 0, 1, 1};
  Vector4 border;
  Vector4 padding;
  bool packed = false;
  bool textureRepeats = true;  // the texture's wrap mode repeats

  bool hasBorder() const { return border.sqrMagnitude() > 0; }
};

struct ImageMeshSettings {
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Sprite pixels per mesh unit (the sprite's pixels per unit over the canvas's reference
  // pixels per unit, times the image's multiplier).
  float pixelsPerUnit = 1.0f;
  Color32 color{255, 255, 255, 255};
  // The rectangle's pivot: a preserved aspect shrinks the drawing area towards it.
  Vector2 pivot{0.5f, 0.5f};
};

// Builds the image mesh into `vh` (cleared first). `rect` is the graphic's pixel-adjusted
// rectangle, `fullRect` its unadjusted one (they differ when the canvas snaps to pixels).
void GenerateImageMesh(VertexHelper& vh, const Rect& rect, const Rect& fullRect, const SpriteMetrics& sprite,
                       const ImageMeshSettings& settings);

// The plain quad over a rectangle with texture coordinates 0..1 (a graphic without a sprite).
void AddRectQuad(VertexHelper& vh, const Rect& rect, Color32 color, const Vector4& uv = {0, 0, 1, 1});
// Four vertices (min.x, min.y), (min.x, max.y), (max.x, max.y), (max.x, min.y) and the
// triangles (n, n+1, n+2), (n+2, n+3, n).
void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);
// The area a simple image draws in: the rectangle less the sprite's padding, fitted to the
// sprite's aspect (shrinking towards the pivot) when asked. xMin, yMin, xMax, yMax.
Vector4 GetDrawingDimensions(const Rect& rect, const SpriteMetrics& sprite, bool preserveAspect,
                             Vector2 pivot = {0.5f, 0.5f});
// Borders in mesh units scaled down so that opposite borders never overlap in `rect`.
Vector4 GetAdjustedBorders(Vector4 border, const Rect& rect, const Rect& fullRect);

}  // namespace engine
