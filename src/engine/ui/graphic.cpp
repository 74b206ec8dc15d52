/*
 * Keeps a UI graphic's mesh and material up to date, tracks which enabled graphics sit on which
 * canvas, and adds shadow and outline copies to a mesh. Setters raise a dirty flag and queue the
 * graphic with CanvasUpdateRegistry; the later Rebuild populates a vertex buffer, passes it
 * through the object's mesh modifiers and stores the result. Enabling, disabling and reparenting
 * lead to UpdateCanvasRegistration, which moves the graphic between the per-canvas lists that
 * GraphicsForCanvas returns. Mesh effects take part by marking their graphic dirty and editing the
 * buffer in ModifyMesh.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// Holds raw pointers, so a graphic must leave its list before it dies; the destructor sees to
// that.
std::unordered_map<const Canvas*, std::vector<Graphic*>>& Registry() {
  static std::unordered_map<const Canvas*, std::vector<Graphic*>> r;
  return r;
}
}  // namespace

// ---- mesh effects ----

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }
void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }

// ---- graphic ----

Graphic::Graphic() = default;

// The registration is not copied: Registry() lists the address of the original, and the copy
// enters itself through UpdateCanvasRegistration.
Graphic::Graphic(const Graphic& other)
    : MonoBehaviour(other),
      RectTransformDimensionsListener(other),
      raycastTarget(other.raycastTarget),
      raycastPadding(other.raycastPadding),
      color_(other.color_),
      material_(other.material_),
      renderer_(other.renderer_) {}

Graphic::~Graphic() {
  // A graphic destroyed without being disabled first leaves no trace behind.
  if (registeredCanvas_) {
    auto& v = Registry()[registeredCanvas_];
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(this);
}

// One object shared by the graphics without a material of their own, so a change to it shows on
// all of them.
const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::Find(Shader::kUIDefault));
    mat->name = "Default UI Material";
    return mat;
  }();
  return m;
}

std::shared_ptr<Material> Graphic::material() const { return material_ ? material_ : defaultGraphicMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (material_ == m) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

TextureView Graphic::mainTextureView() const {
  auto tex = mainTexture();
  if (!tex || tex->IsDestroyed() || tex->width() == 0) return {};
  const auto& px = tex->GetPixels32();
  if (px.size() < static_cast<size_t>(tex->width()) * tex->height()) return {};
  return {tex->width(), tex->height(), px.data(), tex->wrapMode == TextureWrapMode::Repeat,
          tex->filterMode != FilterMode::Point};
}

void Graphic::SetColor(const Color& c) {
  if (color_.r == c.r && color_.g == c.g && color_.b == c.b && color_.a == c.a) return;
  color_ = c;
  SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return Canvas::CanvasOf(gameObject()); }

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform()) CanvasUpdateRegistry::MarkLayoutForRebuild(rt);
}

void Graphic::Rebuild() {
  if (verticesDirty_) {
    // Cleared before the work, so a change made while the mesh is being built marks it dirty again
    // and is not lost.
    verticesDirty_ = false;
    static VertexHelper vh;  // rebuilds run one at a time on the main thread
    vh.Clear();
    RectTransform* rt = rectTransform();
    // A rect with a negative side leaves the buffer empty, yet the modifiers still run and the
    // result replaces the old mesh.
    if (rt && rt->rect().width >= 0 && rt->rect().height >= 0) OnPopulateMesh(vh);
    // Every mesh modifier on the object, in component order.
    if (GameObject* go = gameObject()) {
      for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->destroyed()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(c)) m->ModifyMesh(vh);
      }
    }
    vh.MoveToMesh(mesh_);
  }
  if (materialDirty_) {
    materialDirty_ = false;
    UpdateMaterial();
  }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  AddRectQuad(vh, GetPixelAdjustedRect(), color32());
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Canvas* c = canvas();
  if (!c || c->renderMode == RenderMode::WorldSpace || c->scaleFactor == 0 || !c->rootCanvas()->pixelPerfect)
    return rt->rect();
  return RectTransformUtility::PixelAdjustRect(rt, c->eventCamera());
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
  Canvas* c = canvas();
  if (!c || c->renderMode == RenderMode::WorldSpace || c->scaleFactor == 0 || !c->rootCanvas()->pixelPerfect)
    return point;
  return RectTransformUtility::PixelAdjustPoint(point, transform(), c->eventCamera());
}

// Walks from this object up through its parents and lets filters veto the point; a single refusal
// ends the search. Once a child group ignores its parents, a CanvasGroup above it no longer
// counts, but other filters above it still do.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  bool continueTraversal = true;
  for (Transform* t = transform(); t && continueTraversal; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      // Ends the walk after this object, not at once: its remaining components are still asked
      // before the loop condition is tested again.
      if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->isActiveAndEnabled() && cv->overrideSorting)
        continueTraversal = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
      if (!filter) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        if (!group->enabled()) continue;
        // Groups above the first one that ignores its parents do not count.
        if (ignoreParentGroups) continue;
        // Set after the skip test, so the group that ignores its parents is still asked itself.
        if (group->ignoreParentGroups) ignoreParentGroups = true;
        if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
        continue;
      }
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
  }
  return true;
}

// Changes the renderer's colour, not color_, so no mesh rebuild is queued. Channels not asked for
// keep their present value.
void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha, bool useRGB) {
  if (!useAlpha && !useRGB) return;
  Color c = renderer_.color;
  if (useRGB) {
    c.r = target.r;
    c.g = target.g;
    c.b = target.b;
  }
  if (useAlpha) c.a = target.a;
  renderer_.color = c;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { renderer_.color.a = alpha; }

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

// Uses find so that asking about an unknown canvas adds no entry. A list is erased when its last
// graphic is unregistered, so the reference must not be kept across enabling, disabling or
// reparenting.
const std::vector<Graphic*>& Graphic::GraphicsForCanvas(const Canvas* canvas) {
  static const std::vector<Graphic*> none;
  auto& r = Registry();
  auto it = r.find(canvas);
  return it == r.end() ? none : it->second;
}

void Graphic::UpdateCanvasRegistration() {
  Canvas* now = isActiveAndEnabled() ? canvas() : nullptr;
  // Also keeps a graphic from being listed twice when enabling and reparenting both call this.
  if (now == registeredCanvas_) return;
  auto& r = Registry();
  if (registeredCanvas_) {
    auto& v = r[registeredCanvas_];
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (v.empty()) r.erase(registeredCanvas_);
  }
  registeredCanvas_ = now;
  if (now) r[now].push_back(this);
}

void Graphic::OnEnable() {
  UpdateCanvasRegistration();
  SetAllDirty();
}

void Graphic::OnDisable() {
  UpdateCanvasRegistration();
  depth_ = -1;
  SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
  UpdateCanvasRegistration();
  SetAllDirty();
}

// ---- shadow and outline ----

void Shadow::SetEffectColor(const Color& c) {
  effectColor_ = c;
  SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
  d.x = Mathf::Clamp(d.x, -kMaxEffectDistance, kMaxEffectDistance);
  d.y = Mathf::Clamp(d.y, -kMaxEffectDistance, kMaxEffectDistance);
  // Compared after clamping, so repeating a value beyond the limit causes no second rebuild.
  if (effectDistance_ == d) return;
  effectDistance_ = d;
  SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
  useGraphicAlpha_ = v;
  SetGraphicDirty();
}

// Appends the untouched vertices of [start, end) at the back and turns the ones in place into the
// shadow, so the shadow comes earlier in the stream than the original. end is cut to the size, and
// an empty range does nothing.
void AddShadowCopies(std::vector<UIVertex>& s, Color32 color, size_t start, size_t end, float x, float y,
                     bool scaleAlpha) {
  end = std::min(end, s.size());
  if (start >= end) return;
  s.reserve(s.size() + (end - start));
  for (size_t i = start; i < end; ++i) {
    s.push_back(s[i]);
    UIVertex& v = s[i];
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Scales the effect's alpha by the vertex alpha: 128 and 128 give 128 * 128 / 255 = 64.
    if (scaleAlpha) c.a = static_cast<uint8_t>(c.a * v.color.a / 255);
    v.color = c;
  }
}

// Each pass leaves the originals in the last n places, where the next pass starts: for n = 6 the
// ranges begin at 0, 6, 12 and 18, and the originals end up at 24 to 29. Alpha scaling thus reads
// the original vertex alpha in all four passes.
void AddFourCornerCopies(std::vector<UIVertex>& s, Color32 color, float x, float y, bool scaleAlpha) {
  const size_t n = s.size();
  s.reserve(5 * n);
  AddShadowCopies(s, color, 0, n, x, y, scaleAlpha);
  AddShadowCopies(s, color, n, 2 * n, x, -y, scaleAlpha);
  AddShadowCopies(s, color, 2 * n, 3 * n, -x, y, scaleAlpha);
  AddShadowCopies(s, color, 3 * n, 4 * n, -x, -y, scaleAlpha);
}

void Shadow::ApplyShadow(std::vector<UIVertex>& s, Color32 color, size_t start, size_t end, float x, float y) const {
  AddShadowCopies(s, color, start, end, x, y, useGraphicAlpha_);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> s;
  vh.GetUIVertexStream(s);
  ApplyShadow(s, Color32(effectColor_), 0, s.size(), effectDistance_.x, effectDistance_.y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(s);
}

// Uses four diagonal copies in place of the single shadow, so a stream of 6 vertices becomes 30.
void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> s;
  vh.GetUIVertexStream(s);
  AddFourCornerCopies(s, Color32(effectColor_), effectDistance_.x, effectDistance_.y, useGraphicAlpha_);
  vh.Clear();
  vh.AddUIVertexTriangleStream(s);
}

}  // namespace engine
