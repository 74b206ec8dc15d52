/*
 * Switches the masking flag of a mask's graphic as the component is enabled and disabled, computes
 * the padded clip rectangle, and answers raycast filter queries by testing the screen point
 * against the mask's own rectangle.
 */
#include "engine/ui/mask.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }
RectTransform* Mask::rectTransform() const { return gameObject()->rectTransform(); }

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

void Mask::SetShowMaskGraphic(bool v) {
  if (showMaskGraphic_ == v) return;
  showMaskGraphic_ = v;
  if (Graphic* g = graphic()) g->SetMaterialDirty();
}

void Mask::OnEnable() {
  // A missing graphic, or one that is not a MaskableGraphic, makes the cast null and is left
  // alone.
  if (auto* g = dynamic_cast<MaskableGraphic*>(graphic())) g->isMaskingGraphic = true;
}

void Mask::OnDisable() {
  if (auto* g = dynamic_cast<MaskableGraphic*>(graphic())) g->isMaskingGraphic = false;
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

RectTransform* RectMask2D::rectTransform() const { return gameObject()->rectTransform(); }

Rect RectMask2D::clipRect() const {
  Rect r = rectTransform()->rect();
  // With x from 0 to 100, padding.x 10 and padding.z 20, the clip runs from 10 to 80.
  return Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  // While disabled the filter lets each point through.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam, padding);
}

}  // namespace engine
