#pragma once
// Pictures: Image draws a sprite (simple, nine-sliced, tiled or filled); RawImage draws a
// texture with a texture-coordinate rectangle.
#include <memory>

#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/layout.h"

namespace engine {

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  using Type = ImageType;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  virtual void SetSprite(std::shared_ptr<Sprite> s);
  // Drawn instead of the sprite while set.
  const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s);
  // The sprite drawn (override first); null when neither is set or the asset is gone.
  std::shared_ptr<Sprite> activeSprite() const;

  Type type() const { return type_; }
  void SetType(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v);
  int32_t fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t v);
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float v);
  // Hits need at least this sprite alpha under the point (0: the whole rectangle hits).
  float alphaHitTestMinimumThreshold = 0.0f;

  bool hasBorder() const;
  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference,
  // times the multiplier.
  float pixelsPerUnit() const;
  std::shared_ptr<Texture2D> mainTexture() const override;
  // The sprite's native size in canvas units; anchors collapse to their minimum.
  void SetNativeSize() override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int32_t layoutPriority() const override { return 0; }

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  // What mesh building reads of the drawn sprite.
  SpriteMetrics spriteMetrics() const;
  // The same of any sprite (nothing present for null).
  static SpriteMetrics MetricsOf(const Sprite* s);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  template <class T>
  void SetAndDirty(T& field, T v) {
    if (field == v) return;
    field = v;
    SetVerticesDirty();
  }
  std::shared_ptr<Sprite> sprite_, overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int32_t fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1.0f;
};

class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> t);
  const Rect& uvRect() const { return uvRect_; }
  void SetUVRect(const Rect& r);
  std::shared_ptr<Texture2D> mainTexture() const override;
  // The texture's size times the coordinate rectangle's; anchors collapse to their minimum.
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
