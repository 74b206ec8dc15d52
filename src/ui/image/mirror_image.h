#pragma once
// MirrorImage: the sprite holds one half (or one quarter) of a symmetric picture and the
// widget draws it again mirrored, so the rectangle shows the whole picture from half the
// texture. Every setting of the engine's image applies; mesh building of the simple, sliced
// and tiled types and the native size are its own.
#include <array>
#include <cstdint>

#include "engine/ui/image.h"

class MirrorImage : public engine::Image {
 public:
  enum class MirrorType : int32_t { Horizontal = 0, Vertical = 1, Quarter = 2 };

  MirrorType mirrorType() const { return m_mirrorType; }
  // Marks the vertices dirty when the value changes.
  void SetMirrorType(MirrorType t);

  // The sprite's pixel size over the pixels per unit, doubled along the mirrored axes.
  void SetNativeSize() override;

  // Sprite pixels per canvas unit, without the image's multiplier.
  float mirrorPixelsPerUnit() const;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  // xMin, yMin, xMax, yMax of the area the picture is drawn in.
  engine::Vector4 GetMirrorDrawingRect(bool preserveAspect) const;
  // Border (left, bottom, right, top) fitted so that the mirrored bands never overlap.
  engine::Vector4 FitMirrorBorders(engine::Vector4 border, const engine::Rect& adjusted) const;
  void GenerateSimpleMirror(engine::VertexHelper& vh, bool preserveAspect) const;
  void GenerateSlicedMirror(engine::VertexHelper& vh) const;
  void GenerateTiledMirror(engine::VertexHelper& vh) const;
  engine::SpriteMetrics assignedMetrics() const;

  MirrorType m_mirrorType = MirrorType::Horizontal;
  bool warnedEmpty_ = false;

  // Scratch of the sliced build (the main thread only builds meshes).
  static std::array<engine::Vector2, 4> s_MirrorVerts;
  static std::array<engine::Vector2, 4> s_MirrorUVs;
};
