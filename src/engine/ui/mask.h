#pragma once
// Masks: a Mask limits its children to the pixels its own graphic covers (stencil); a
// RectMask2D limits its children to its rectangle (clip rectangle). Both also limit hits:
// a point outside the mask does not hit what it masks.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace engine {

class Graphic;
class RectTransform;

class Mask : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v);
  Graphic* graphic() const;
  RectTransform* rectTransform() const;
  // Enabled, active and with a graphic to mask with.
  bool MaskEnabled() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  // Shrinks (positive) the clip: left, bottom, right, top.
  Vector4 padding;

  RectTransform* rectTransform() const;
  // The clipping rectangle in the local space of the mask (padding applied).
  Rect clipRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
};

}  // namespace engine
