/*
 * Rewrites a text's glyph mesh with gradient colours and an outline, and keeps the outline
 * component and material in step with the settings. ModifyMesh has the incoming corners moved into
 * iVertices, each glyph emitted again from them, and the result passed to TextProOutLine when an
 * outline is enabled and bound. The outline colour and width setters store their value first and
 * push it only to a bound component; UpdateOutLineInfos pushes all the outline settings together.
 * While m_UseTextEffect is off, the mesh and the material are left alone.
 */
#include "ui/text/text_effect.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "ui/text/text_mesh_extend.h"

namespace Trelm::UGUIPro {

using engine::Color32;
using engine::Mathf;
using engine::UIVertex;
using engine::Vector3;
using engine::Vector4;

void TextEffect::Awake() {
  engine::Text* t = TextGraphic();
  if (t && !t->text().empty()) UpdateOutLineInfos();
}

// The weak reference is a cache: once it is empty, the graphic is looked up and cast again. A
// graphic that is not a Text gives null without a log entry, so callers must test the result.
engine::Text* TextEffect::TextGraphic() {
  if (engine::Text* t = m_Text.Get()) return t;
  engine::Graphic* g = graphic();
  if (!g) {
    engine::Debug::LogError("No Find base Graphic!! (TextEffect on '" + gameObject()->name() + "')");
    return nullptr;
  }
  auto* t = dynamic_cast<engine::Text*>(g);
  m_Text = t;
  return t;
}

// The colour is stored even when no graphic or outline component exists yet; UpdateOutLineInfos
// delivers it once one is bound.
void TextEffect::SetOutLineColor(const engine::Color& c) {
  m_OutLineColor = Color32(c);
  engine::Graphic* g = graphic();
  TextProOutLine* o = m_OutlineEx.Get();
  if (!g || !o) return;
  o->OutlineColor = c;
  o->SetDirty();
  g->SetAllDirty();
}

void TextEffect::SetOutLineWidth(float w) {
  m_OutLineWidth = w;
  engine::Graphic* g = graphic();
  TextProOutLine* o = m_OutlineEx.Get();
  if (!g || !o) return;
  o->OutlineWidth = w;
  o->SetDirty();
  g->SetAllDirty();
}

void TextEffect::SetAlpah(float a) {
  m_Alpha = a;
  const uint8_t byte = AlphaByte(a);
  // Only the alpha bytes change, so 0.5 gives 127 in all four colours. A later colour setter
  // replaces the alpha along with the rest, as m_Alpha is not applied again there.
  m_TopColor.a = m_MiddleColor.a = m_BottomColor.a = m_OutLineColor.a = byte;
  engine::Graphic* g = graphic();
  if (g && m_OutlineEx.Get()) g->SetAllDirty();
}

void TextEffect::Refresh() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void TextEffect::SetShaderOutLine(bool on) {
  if (!m_UseTextEffect) return;
  if (TextProOutLine* o = m_OutlineEx.Get()) {
    o->SetEnabled(true);
  } else {
    // A component already on the object is reused before a new one is added, so repeated calls do
    // not stack outlines. The graphic is assigned only at this first binding.
    o = gameObject()->GetComponent<TextProOutLine>();
    if (!o) o = gameObject()->AddComponent<TextProOutLine>();
    m_OutlineEx = o;
    if (o) o->graphic = graphic();
  }
  // Must be set before UpdateOutLineInfos, which passes this flag on to the component.
  m_OpenShaderOutLine = on;
  UpdateOutLineInfos();
}

void TextEffect::UpdateOutLineInfos() {
  TextProOutLine* o = m_OutlineEx.Get();
  if (!m_UseTextEffect || !o) return;
  o->SwitchShaderOutLine(m_OpenShaderOutLine);
  o->SetUseThree(m_GradientType == GradientType::ThreeColor);
  o->OutlineColor = m_OutLineColor.ToColor();
  o->SetDirty();
  o->OutlineWidth = m_OutLineWidth;
  o->SetDirty();
  SetupOutLineMaterial();
  if (engine::Graphic* g = graphic()) {
    InitShaderChannels();
    g->SetAllDirty();
  }
}

void TextEffect::SetupOutLineMaterial() {
  if (!m_UseTextEffect) return;
  engine::Graphic* g = graphic();
  if (!g) {
    engine::Debug::LogWarning("TextEffect on '" + gameObject()->name() + "' has no graphic for its outline material");
    return;
  }
  const auto& defaultMaterial = engine::Graphic::defaultGraphicMaterial();
  // Only the default material is replaced, so a custom one stays. The new instance belongs to this
  // graphic, which keeps the texture set below off other texts.
  if (g->material() == defaultMaterial) {
    if (auto shader = engine::Shader::Find(OutLineShaderName)) g->SetMaterial(std::make_shared<engine::Material>(shader));
  }
  engine::Text* t = TextGraphic();
  if (!t) return;
  std::shared_ptr<engine::Texture2D> texture;
  if (const auto& font = t->font()) texture = font->material()->mainTexture();
  // Tested again because the shader may not have been found: the graphic then still has the shared
  // default material, which must not receive this font's texture. A text without a font passes a
  // null texture.
  if (g->material() != defaultMaterial) g->material()->SetMainTexture(texture);
}

void TextEffect::InitShaderChannels() {
  if (!m_UseTextEffect || m_InitedParams) return;
  engine::Graphic* g = graphic();
  engine::Canvas* c = g ? g->canvas() : nullptr;
  // Without a canvas m_InitedParams stays false, so the next UpdateOutLineInfos tries again.
  if (!c) return;
  for (uint32_t channel : {engine::kShaderChannelTexCoord1, engine::kShaderChannelTexCoord2,
                           engine::kShaderChannelTexCoord3, engine::kShaderChannelTangent,
                           engine::kShaderChannelNormal})
    if ((c->additionalShaderChannels & channel) == 0) c->additionalShaderChannels |= channel;
  m_InitedParams = true;
}

namespace {
// Keeps position, normal, tangent, colour and the first two components of uv0 and uv1.
void MakeGeneral(UIVertex& v) {
  v.uv0.z = v.uv0.w = 0;
  v.uv1.z = v.uv1.w = 0;
  v.uv2 = v.uv3 = Vector4(0, 0, 0, 0);
}
}  // namespace

UIVertex TextEffect::GeneralUIVertex(const UIVertex& p) {
  UIVertex v = p;
  MakeGeneral(v);
  return v;
}

void TextEffect::ModifyMesh(engine::VertexHelper& vh) {
  if (!m_UseTextEffect) return;
  // Emptied first, so that an early return in BuildEffectVertices leaves no vertices from the
  // previous rebuild behind.
  iVertices.clear();
  BuildEffectVertices(vh);
  TextProOutLine* o = m_OutlineEx.Get();
  if (m_EnableOutLine && o) o->ModifyMesh(vh);
}

void TextEffect::BuildEffectVertices(engine::VertexHelper& vh) {
  if (!IsActive() || !m_UseTextEffect || vh.currentVertCount() == 0) return;
  // The incoming vertices move to the working list (its old buffer becomes the output's).
  iVertices.swap(vh.mutableVertices());
  // Has to follow the swap, or the input would be lost. It also drops the old triangles, whose
  // indices do not fit the new layout.
  vh.Clear();
  const size_t count = iVertices.size();
  const bool gradient = m_GradientType != GradientType::OneColor;
  const bool three = m_GradientType == GradientType::ThreeColor;
  const bool vertexOutline = m_EnableOutLine && !m_OpenShaderOutLine;
  const size_t perGlyph = (three ? 8 : 4) * (vertexOutline ? 5 : 1);
  // Sized for the whole output. For example, 10 input vertices with three colours and a vertex
  // outline are 2 glyphs of 8 x 5 = 40 vertices plus 2 left over: 82 vertices and 120 indices.
  vh.Reserve(count / 4 * perGlyph + count % 4, count / 4 * perGlyph / 4 * 6);
  if (vertexOutline && count >= 4) {
    if (TextProOutLine* o = m_OutlineEx.Get()) o->SetEnabled(false);
    const float w = m_OutLineWidth;
    // Recomputed on each rebuild, so a new width needs no other update. Width 2 puts the copies at
    // (-2, 2), (2, 2), (-2, -2) and (2, -2).
    m_OutLineDis[0] = Vector3(-w, w, 0);
    m_OutLineDis[1] = Vector3(w, w, 0);
    m_OutLineDis[2] = Vector3(-w, -w, 0);
    m_OutLineDis[3] = Vector3(w, -w, 0);
  }
  // Every output vertex is one copy of an input corner, made general in place and then
  // moved or recoloured (a text rebuilds this for every glyph).
  std::vector<UIVertex>& out = vh.mutableVertices();
  // The returned reference points into the output vector, so finish with it before the next emit,
  // which may grow the buffer.
  auto emit = [&out](const UIVertex& from) -> UIVertex& {
    out.push_back(from);
    MakeGeneral(out.back());
    return out.back();
  };
  // The share of the glyph's height, from the top, at which the middle band lies: with 0.25, a
  // glyph from y = 20 down to 0 has its band at 15.
  const float t = m_ColorOffset;
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const UIVertex &tl = iVertices[k], &tr = iVertices[k + 1], &br = iVertices[k + 2], &bl = iVertices[k + 3];
    // The middle band: the right vertex copies the bottom-right corner, the left one the
    // bottom-left, each at its height and texture coordinate.
    const float yM = Mathf::Lerp(tr.position.y, br.position.y, t);
    const float yR = Mathf::Lerp(tr.position.y, br.position.y - 0.1f, t);
    Vector4 rightUv, leftUv;
    if (three) {
      // Equal u on both right corners means that going down the glyph changes v, so v is
      // interpolated. Otherwise the glyph lies turned in the font texture and u changes instead.
      // Interpolating the wrong one would distort the letter.
      if (Mathf::Approximately(tr.uv0.x, br.uv0.x)) {
        rightUv = Vector4(br.uv0.x, Mathf::Lerp(tr.uv0.y, br.uv0.y, t), 0, 0);
        leftUv = Vector4(bl.uv0.x, Mathf::Lerp(tl.uv0.y, bl.uv0.y, t), 0, 0);
      } else {
        rightUv = Vector4(Mathf::Lerp(tr.uv0.x, br.uv0.x, t), br.uv0.y, 0, 0);
        leftUv = Vector4(Mathf::Lerp(tl.uv0.x, bl.uv0.x, t), bl.uv0.y, 0, 0);
      }
    }
    auto middle = [&](const UIVertex& corner, const Vector4& uv, float y) -> UIVertex& {
      UIVertex& v = emit(corner);
      v.position.y = y;
      v.uv0 = uv;
      return v;
    };
    if (vertexOutline) {
      for (const Vector3& o : m_OutLineDis) {
        auto copy = [&](UIVertex& v) {
          v.position = v.position + o;
          v.color = m_OutLineColor;
        };
        copy(emit(tl));
        copy(emit(tr));
        if (three) {
          // The middle pair is written twice, right-left to close the upper quad and left-right to
          // open the lower one. Each run of four thus stays a quad in corner order, as the
          // triangle loop at the end requires.
          copy(middle(br, rightUv, yM));
          copy(middle(bl, leftUv, yM));
          copy(middle(bl, leftUv, yM));
          copy(middle(br, rightUv, yM));
        }
        copy(emit(br));
        copy(emit(bl));
      }
    }
    UIVertex& a = emit(tl);
    // With OneColor the vertex keeps the colour it came with; otherwise the gradient replaces it
    // completely, alpha included.
    if (gradient) a.color = m_TopColor;
    UIVertex& b = emit(tr);
    if (gradient) b.color = m_TopColor;
    if (three) {
      middle(br, rightUv, yR).color = m_MiddleColor;
      middle(bl, leftUv, yM).color = m_MiddleColor;
      middle(bl, leftUv, yM).color = m_MiddleColor;
      middle(br, rightUv, yR).color = m_MiddleColor;
    }
    UIVertex& c = emit(br);
    if (gradient) c.color = m_BottomColor;
    UIVertex& d = emit(bl);
    if (gradient) d.color = m_BottomColor;
  }
  // An incomplete last group is no glyph: it stays as it came, without triangles.
  for (; k < count; ++k) vh.AddVert(iVertices[k]);
  // The leftovers sit at the end, so subtracting them leaves whole quads only. Six input vertices
  // in two colours without outline give 6 - 2 = 4, hence one quad and two triangles.
  const int quads = vh.currentVertCount() - static_cast<int>(count % 4);
  for (int i = 0; i + 4 <= quads; i += 4) {
    vh.AddTriangle(i, i + 1, i + 2);
    vh.AddTriangle(i + 2, i + 3, i);
  }
}

}  // namespace Trelm::UGUIPro
