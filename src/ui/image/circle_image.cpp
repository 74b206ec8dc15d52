/*
 * Draws a sprite cut to a round shape and tests touches against the same outline. A mesh rebuild
 * passes the shape fields to UICircle::Build, which refills the two rim lists. The raycast test
 * reads those lists, so touches follow the last mesh built, not fields changed since. The sprite
 * setters mark the graphic dirty only when the stored sprite really changes.
 */
#include "ui/image/circle_image.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

bool PropertyChangeHelper::SetColor(engine::Color& current, const engine::Color& value) {
  if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a) return false;
  current = value;
  return true;
}

void BaseImage::SetSprite(std::shared_ptr<engine::Sprite> s) {
  if (PropertyChangeHelper::SetReference(m_Sprite, std::move(s))) SetAllDirty();
}

void BaseImage::SetOverrideSprite(std::shared_ptr<engine::Sprite> s) {
  if (PropertyChangeHelper::SetReference(m_OverrideSprite, std::move(s))) SetAllDirty();
}

std::shared_ptr<engine::Texture2D> BaseImage::mainTexture() const {
  const auto& s = overrideSprite();
  return s ? s->texture() : nullptr;
}

// A missing sprite or canvas counts as 100, and the negated test also replaces a NaN reference. A
// sprite of 200 on a canvas of 100 gives 2, so a picture 300 pixels wide prefers 150.
float BaseImage::pixelsPerUnit() const {
  const float spritePPU = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
  engine::Canvas* c = canvas();
  float refPPU = c ? c->referencePixelsPerUnit : 100.0f;
  if (!(refPPU > 0)) refPPU = 100.0f;
  return spritePPU / refPPU;
}

float BaseImage::preferredWidth() const {
  const auto& s = overrideSprite();
  return s ? s->rect().width / pixelsPerUnit() : 0;
}

float BaseImage::preferredHeight() const {
  const auto& s = overrideSprite();
  return s ? s->rect().height / pixelsPerUnit() : 0;
}

void CircleImage::Awake() {
  innerVertices.clear();
  outterVertices.clear();
}

void CircleImage::Update() {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // forbids. A width of 60 caps the ring at 30.
  thickness = std::clamp(thickness, 0.0f, std::max(0.0f, rt->rect().width * 0.5f));
}

void CircleImage::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::RectTransform* rt = rectTransform();
  const engine::Rect r = rt ? rt->rect() : engine::Rect();
  const engine::Vector2 pivot = rt ? rt->pivot : engine::Vector2(0.5f, 0.5f);
  const auto& s = overrideSprite();
  const engine::Vector4 uv = s ? s->outerUV() : engine::Vector4();
  UICircle::Shape shape{fillPercent, fill, thickness, segements};
  bool built = UICircle::Build(vh, shape, r.size(), pivot, uv, engine::Color32(color()), innerVertices, outterVertices);
  warning_.Report(built, "CircleImage", r.size(), segements);
  if (built) warning_.ReportFill(fillPercent, "CircleImage");
}

bool CircleImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  // Without a sprite every point is accepted, whatever the rim lists hold.
  if (!overrideSprite()) return true;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                       local))
    return false;
  return UICircle::IsInsideRing(local, outterVertices, innerVertices);
}
