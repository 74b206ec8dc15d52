/*
 * Connects the sprite and texture components to mesh generation, layout and hit testing. Setters
 * ignore unchanged values and otherwise mark the graphic dirty; the later rebuild calls
 * OnPopulateMesh, which for sprites gathers settings, metrics and two rectangles for
 * GenerateImageMesh. Drawing, sizing and hit tests read the sprite through activeSprite(), so an
 * override changes them together. Mesh borders, preferred size and native size share
 * pixelsPerUnit(), which keeps them in one scale.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

// A set override whose asset is gone gives null; there is no fallback to sprite_.
std::shared_ptr<Sprite> Image::activeSprite() const {
  const auto& s = overrideSprite_ ? overrideSprite_ : sprite_;
  return Alive(s) ? s : nullptr;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (sprite_ == s) return;
  sprite_ = std::move(s);
  // Texture, borders and preferred size come from the sprite too, so marking only the vertices
  // would leave them stale.
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
  if (overrideSprite_ == s) return;
  overrideSprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetType(Type t) { SetAndDirty(type_, t); }
void Image::SetPreserveAspect(bool v) { SetAndDirty(preserveAspect_, v); }
void Image::SetFillCenter(bool v) { SetAndDirty(fillCenter_, v); }
void Image::SetFillMethod(FillMethod m) {
  // Origins are numbered per fill method, so an old one could mean another edge or corner. Set the
  // method first and the origin after it, or a change of method discards the origin.
  if (fillMethod_ != m) fillOrigin_ = 0;
  SetAndDirty(fillMethod_, m);
}
void Image::SetFillAmount(float v) { SetAndDirty(fillAmount_, Mathf::Clamp01(v)); }
void Image::SetFillClockwise(bool v) { SetAndDirty(fillClockwise_, v); }
void Image::SetFillOrigin(int32_t v) { SetAndDirty(fillOrigin_, v); }
// The floor keeps the multiplier from bringing pixelsPerUnit(), which sizes are divided by, to
// zero.
void Image::SetPixelsPerUnitMultiplier(float v) { SetAndDirty(pixelsPerUnitMultiplier_, std::max(0.01f, v)); }

bool Image::hasBorder() const {
  auto s = activeSprite();
  return s && s->border().sqrMagnitude() > 0;
}

float Image::pixelsPerUnit() const {
  auto s = activeSprite();
  float spritePPU = s ? s->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float refPPU = c ? c->referencePixelsPerUnit : 100.0f;
  if (refPPU <= 0) refPPU = 100.0f;
  // A sprite at 200 on a canvas at 100 gives 2, so 64 sprite pixels cover 32 canvas units.
  return spritePPU / refPPU * pixelsPerUnitMultiplier_;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
  auto s = activeSprite();
  return s ? s->texture() : nullptr;
}

SpriteMetrics Image::spriteMetrics() const { return MetricsOf(activeSprite().get()); }

SpriteMetrics Image::MetricsOf(const Sprite* s) {
  SpriteMetrics m;
  if (!s) return m;
  m.present = true;
  m.size = s->rect().size();
  m.outerUV = s->outerUV();
  m.innerUV = s->innerUV();
  m.border = s->border();
  m.padding = s->padding();
  m.packed = s->packed();
  m.textureRepeats = s->texture() && s->texture()->wrapMode == TextureWrapMode::Repeat;
  return m;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  ImageMeshSettings st;
  st.type = type_;
  st.preserveAspect = preserveAspect_;
  st.fillCenter = fillCenter_;
  st.fillMethod = fillMethod_;
  st.fillOrigin = fillOrigin_;
  st.fillAmount = fillAmount_;
  st.fillClockwise = fillClockwise_;
  st.pixelsPerUnit = pixelsPerUnit();
  st.color = Color32(color_);
  RectTransform* rt = rectTransform();
  st.pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
  // The mesh is laid out in the snapped rectangle; the unsnapped one serves to rescale borders by
  // the same snapping.
  GenerateImageMesh(vh, GetPixelAdjustedRect(), rt ? rt->rect() : Rect(), spriteMetrics(), st);
}

void Image::SetNativeSize() {
  auto s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  rt->anchorMax = rt->anchorMin;
  rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
  SetAllDirty();
}

float Image::preferredWidth() const {
  auto s = activeSprite();
  if (!s) return 0;
  // Only the borders need room, as the centre can shrink to nothing: borders of 10 and 10 at 2
  // pixels per unit ask for 10 units.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  auto s = activeSprite();
  if (!s) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

bool Image::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  auto s = activeSprite();
  // Without readable pixels there is no alpha to test, so the rectangle hit stands.
  if (!s || !s->texture() || !s->texture()->isReadable()) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, cam, local)) return false;
  // Map the point from the drawn area to the sprite's texture rectangle (simple mapping; sliced
  // and tiled images map by their whole area).
  Rect r = GetPixelAdjustedRect();
  Vector4 d = type_ == Type::Simple || type_ == Type::Filled ? GetDrawingDimensions(r, spriteMetrics(), preserveAspect_, rectTransform()->pivot)
                                                             : Vector4(r.xMin(), r.yMin(), r.xMax(), r.yMax());
  if (d.z == d.x || d.w == d.y) return false;
  float u = (local.x - d.x) / (d.z - d.x), v = (local.y - d.y) / (d.w - d.y);
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  const Rect& tr = s->textureRect();
  int px = static_cast<int>(std::floor(tr.x + u * tr.width)), py = static_cast<int>(std::floor(tr.y + v * tr.height));
  // u = 1 lands one past the last column: with x 10 and width 16 it gives 26, cut back to 25. Rows
  // do the same.
  px = std::min(px, static_cast<int>(tr.xMax()) - 1);
  py = std::min(py, static_cast<int>(tr.yMax()) - 1);
  return s->texture()->GetPixel32(px, py).a / 255.0f >= alphaHitTestMinimumThreshold;
}

// ---- raw image ----

void RawImage::SetTexture(std::shared_ptr<Texture2D> t) {
  if (texture_ == t) return;
  texture_ = std::move(t);
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetUVRect(const Rect& r) {
  if (uvRect_ == r) return;
  uvRect_ = r;
  SetVerticesDirty();
}

std::shared_ptr<Texture2D> RawImage::mainTexture() const { return Alive(texture_) ? texture_ : nullptr; }

void RawImage::SetNativeSize() {
  auto t = mainTexture();
  RectTransform* rt = rectTransform();
  if (!t || !rt) return;
  rt->anchorMax = rt->anchorMin;
  // A texture 256 wide with a coordinate width of 0.5 becomes 128 wide.
  rt->SetSizeDelta({std::round(t->width() * uvRect_.width), std::round(t->height() * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  // GenerateImageMesh clears for Image; this path adds its quad directly and has to clear first.
  vh.Clear();
  AddRectQuad(vh, GetPixelAdjustedRect(), Color32(color_),
              {uvRect_.xMin(), uvRect_.yMin(), uvRect_.xMax(), uvRect_.yMax()});
}

}  // namespace engine
