/*
 * Lays out a string with the text generator and turns the result into quads textured from the
 * font's atlas. Setters compare first and then mark the mesh and layout dirty, so the work happens
 * on a later rebuild. Mesh building and layout measuring share the same settings but use separate
 * generators. While enabled, the text listens to its font and rebuilds its vertices when the atlas
 * changes.
 */
#include "engine/ui/text.h"

#include "engine/game_object.h"

namespace engine {

Text::Text() : font_(Font::GetDefault()) { color_ = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f); }

// Generators and the font subscription are left out: the copy starts with its own empty generators
// and subscribes in its own OnEnable. A new setting must be added to this list, or copies fall
// back to its default.
Text::Text(const Text& other)
    : MaskableGraphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      alignment_(other.alignment_),
      alignByGeometry_(other.alignByGeometry_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      bestFit_(other.bestFit_),
      minSize_(other.minSize_),
      maxSize_(other.maxSize_) {}

void Text::SetText(const std::string& value) {
  if (text_ == value) return;
  text_ = value;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> f) {
  if (font_ == f) return;
  bool on = subscribed_ != nullptr;
  // Must run while font_ is still the old font, because Subscribe removes the handler through
  // font_. Swapping first would leave this text attached to the old font.
  if (on) Subscribe(false);
  font_ = std::move(f);
  if (on) Subscribe(true);
  SetAllDirty();
}

void Text::SetFontSize(int32_t v) { SetAndDirty(fontSize_, v); }
void Text::SetFontStyle(FontStyle v) { SetAndDirty(fontStyle_, v); }
void Text::SetLineSpacing(float v) { SetAndDirty(lineSpacing_, v); }
void Text::SetSupportRichText(bool v) { SetAndDirty(richText_, v); }
void Text::SetAlignment(TextAnchor v) { SetAndDirty(alignment_, v); }
void Text::SetAlignByGeometry(bool v) { SetAndDirty(alignByGeometry_, v); }
void Text::SetHorizontalOverflow(HorizontalWrapMode v) { SetAndDirty(horizontalOverflow_, v); }
void Text::SetVerticalOverflow(VerticalWrapMode v) { SetAndDirty(verticalOverflow_, v); }
void Text::SetResizeTextForBestFit(bool v) { SetAndDirty(bestFit_, v); }
void Text::SetResizeTextMinSize(int32_t v) { SetAndDirty(minSize_, v); }
void Text::SetResizeTextMaxSize(int32_t v) { SetAndDirty(maxSize_, v); }

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  if (!c) return 1.0f;
  float s = c->rootCanvas()->scaleFactor;
  // Results are above zero, which the callers that compute 1 / pixelsPerUnit() rely on.
  return s > 0 ? s : 1.0f;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
  int a = static_cast<int>(anchor);
  // Reads the anchor as a cell in a grid of three columns, rows counted from the top. Value 5 is
  // column 2, row 1, giving (1, 0.5); the row uses integer division.
  return {(a % 3) * 0.5f, 1.0f - (a / 3) * 0.5f};
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font_;
  s.color = color_;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.scaleFactor = pixelsPerUnit();
  s.fontStyle = fontStyle_;
  s.textAnchor = alignment_;
  s.alignByGeometry = alignByGeometry_;
  s.resizeTextForBestFit = bestFit_;
  s.resizeTextMinSize = minSize_;
  s.resizeTextMaxSize = maxSize_;
  s.verticalOverflow = verticalOverflow_;
  s.horizontalOverflow = horizontalOverflow_;
  s.generationExtents = extents;
  RectTransform* rt = rectTransform();
  s.pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
  return s;
}

int32_t Text::AdvanceSum(const std::string& s) const {
  return font_ ? font_->AdvanceSum(s, fontSize_, fontStyle_) : 0;
}

TextureView Text::mainTextureView() const {
  if (!font_) return {};
  auto a = font_->atlas();
  return {a.width, a.height, a.pixels, false, true};
}

float Text::preferredWidth() const {
  // Measuring goes through layoutGenerator_, so it does not overwrite the vertices of the last
  // mesh build in generator_.
  auto s = GetGenerationSettings(Vector2::zero());
  return layoutGenerator_.GetPreferredWidth(text_, s);
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  // Depends on the rectangle's current width, so the width has to be settled before the height is
  // asked for.
  auto s = GetGenerationSettings(Vector2(rt ? rt->rect().width : 0, 0));
  return layoutGenerator_.GetPreferredHeight(text_, s);
}

void Text::FontTextureChanged(Font*) {
  if (!isActiveAndEnabled()) return;
  // Glyph coordinates in the atlas changed but text sizes did not, so the layout is left alone.
  SetVerticesDirty();
}

void Text::Subscribe(bool on) {
  // The handler refers to this object by raw pointer, so it has to be removed before the text goes
  // away; OnDisable does that. Building it the same way for both directions lets Remove match what
  // Add stored.
  Delegate<void(Font*)> handler(this, &Text::FontTextureChanged);
  if (on && font_) {
    font_->textureRebuilt.Add(handler);
    subscribed_ = font_.get();
  } else if (!on && subscribed_) {
    if (font_ && font_.get() == subscribed_) font_->textureRebuilt.Remove(handler);
    subscribed_ = nullptr;
  }
}

void Text::OnEnable() {
  Subscribe(true);
  MaskableGraphic::OnEnable();
}

void Text::OnDisable() {
  Subscribe(false);
  MaskableGraphic::OnDisable();
}

Text::MeshLayout Text::LayOutForMesh() {
  MeshLayout out;
  if (RectTransform* rt = rectTransform()) {
    out.rect = rt->rect();
    out.pivot = rt->pivot;
  }
  generator_.Populate(text_, GetGenerationSettings(out.rect.size()));
  // Points into generator_, so the result is valid until the next Populate on it.
  out.verts = &generator_.verts();
  out.unitsPerPixel = 1.0f / pixelsPerUnit();
  out.rounding = Vector2::zero();
  if (!out.verts->empty()) {
    const Vector2 first = Vector2((*out.verts)[0].position) * out.unitsPerPixel;
    // The shift that puts the first vertex on a pixel. If 10.3 is adjusted to 10, the offset is
    // -0.3.
    out.rounding = PixelAdjustPoint(first) - first;
  }
  return out;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!font_) return;
  RectTransform* rt = rectTransform();
  Vector2 extents = rt ? rt->rect().size() : Vector2::zero();
  generator_.Populate(text_, GetGenerationSettings(extents));
  const auto& verts = generator_.verts();
  if (verts.empty()) return;
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  Vector2 first = Vector2(verts[0].position) * unitsPerPixel;
  // One offset, taken from the first vertex, moves the whole text, so the spacing between glyphs
  // is unchanged.
  Vector2 rounding = PixelAdjustPoint(first) - first;
  // Whole quads only, each vertex copied once straight into the helper.
  const size_t quads = verts.size() / 4;
  // Four vertices and six indices per quad: 10 generated vertices make 2 quads, reserving 8 and
  // 12, and the 2 left over are dropped.
  vh.Reserve(quads * 4, quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    const int32_t start = vh.currentVertCount();
    for (size_t c = 0; c < 4; ++c) {
      vh.AddVert(verts[4 * q + c]);
      // Scales and shifts the copy in the helper; the generator's own vertices stay in pixels.
      Vector3& p = vh.mutableVertices().back().position;
      p = p * unitsPerPixel;
      p.x += rounding.x;
      p.y += rounding.y;
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Indices start at the helper's
    // current count, read before the corners are added.
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
  }
}

}  // namespace engine
