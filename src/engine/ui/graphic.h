#pragma once
// Graphics: UI components that draw a mesh in their rectangle. A graphic rebuilds its mesh
// when marked dirty (colour, size, content): its own mesh population fills a VertexHelper,
// then every mesh modifier on the same object rewrites it, in component order, and the result
// is kept for the renderer. Rebuilds run in the canvas update (once per frame, or forced).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_vertex.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Texture2D;
class Graphic;

// Rewrites a graphic's mesh after it was populated.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Base of mesh effects: a component beside a graphic whose changes rebuild that graphic.
class BaseMeshEffect : public MonoBehaviour, public IMeshModifier {
 public:
  // The graphic on the same object (null when there is none).
  Graphic* graphic() const;
  // Enabled on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void SetGraphicDirty() const;
};

// Per-graphic drawing state beside the mesh: a colour and alpha multiplied in when drawn
// (what colour-tint transitions and fades change) and the cull switch.
struct CanvasRendererState {
  Color color = Color::white();
  bool cull = false;
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Color GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }
};

class Graphic : public MonoBehaviour, public RectTransformDimensionsListener {
 public:
  ~Graphic() override;

  const Color& color() const { return color_; }
  // Marks the vertices dirty when the colour changes.
  virtual void SetColor(const Color& c);
  bool raycastTarget = true;
  // Shrinks (positive) or grows the hit area: left, bottom, right, top.
  Vector4 raycastPadding;

  // The material drawn with: the one set, else the default UI material.
  virtual std::shared_ptr<Material> material() const;
  virtual void SetMaterial(std::shared_ptr<Material> m);
  std::shared_ptr<Material> materialForRendering() const { return material(); }
  static const std::shared_ptr<Material>& defaultGraphicMaterial();
  // The texture drawn (null: plain white).
  virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
  // The pixels the renderer samples; an invalid view draws white.
  virtual TextureView mainTextureView() const;

  RectTransform* rectTransform() const;
  // The nearest enabled canvas on this object or above it.
  Canvas* canvas() const;
  // Drawing position within its root canvas (larger draws later); -1 when not drawn.
  int32_t depth() const { return depth_; }
  CanvasRendererState& canvasRenderer() { return renderer_; }
  const CanvasRendererState& canvasRenderer() const { return renderer_; }

  void SetAllDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  virtual void SetLayoutDirty();
  bool verticesDirty() const { return verticesDirty_; }

  // Populates and modifies the mesh now.
  virtual void Rebuild();
  // The mesh of the last rebuild, in local space.
  const UIMesh& mesh() const { return mesh_; }

  // Whether a screen point hits this graphic, given its object's and parents' raycast
  // filters (groups, masks, shaped images), stopping above an overriding canvas.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);
  // The rectangle snapped to whole screen pixels on pixel-perfect canvases.
  Rect GetPixelAdjustedRect() const;
  Vector2 PixelAdjustPoint(Vector2 point) const;

  virtual void SetNativeSize() {}
  // The drawing colour or alpha goes to the target (at once: transitions are not animated).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  void OnRectTransformDimensionsChange() override;

  // Graphics registered for raycasts per canvas (enabled ones).
  static const std::vector<Graphic*>& GraphicsForCanvas(const Canvas* canvas);
  // Re-finds the canvas of this graphic (after hierarchy changes).
  void UpdateCanvasRegistration();

 protected:
  Graphic();
  Graphic(const Graphic& other);

  // Fills the mesh: by default a quad over the pixel-adjusted rectangle in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void UpdateMaterial() {}

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

  Color color_ = Color::white();
  std::shared_ptr<Material> material_;

 private:
  friend class CanvasUpdateRegistry;
  Color32 color32() const { return Color32(color_); }

  UIMesh mesh_;
  CanvasRendererState renderer_;
  Canvas* registeredCanvas_ = nullptr;
  int32_t depth_ = -1;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  bool queued_ = false;
};

// A graphic that masks and clipping rectangles apply to.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
  // Set on the graphic of a Mask: it writes the mask instead of drawing under it.
  bool isMaskingGraphic = false;

 protected:
  MaskableGraphic() = default;
  MaskableGraphic(const MaskableGraphic& other) = default;
};

// Appends an unchanged copy of stream[start, end) (the originals end up on top) and moves the
// originals by (x, y) in `color`, whose alpha is scaled by each vertex's own when `scaleAlpha`.
void AddShadowCopies(std::vector<UIVertex>& stream, Color32 color, size_t start, size_t end, float x, float y,
                     bool scaleAlpha);
// Four such passes at (x, y), (x, -y), (-x, y) and (-x, -y): n vertices become 5n.
void AddFourCornerCopies(std::vector<UIVertex>& stream, Color32 color, float x, float y, bool scaleAlpha);

// A drop shadow: a copy of the mesh under it, shifted and in its own colour.
class Shadow : public BaseMeshEffect {
 public:
  static constexpr float kMaxEffectDistance = 600.0f;

  Color effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c);
  Vector2 effectDistance() const { return effectDistance_; }
  // Each component clamped to +-600.
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool v);

  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Appends shifted, recoloured copies of stream[start, end) and moves the originals to the end.
  void ApplyShadow(std::vector<UIVertex>& stream, Color32 color, size_t start, size_t end, float x, float y) const;

  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

// Four shadows at the corners of the effect distance.
class Outline : public Shadow {
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
