#pragma once
// The UI text: a string laid out by the text generator in the rectangle and drawn from the
// font's glyph atlas. Sizes are in canvas units; glyphs are made at the canvas's scale factor
// so that they stay sharp on scaled canvases.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  Text();
  Text(const Text& other);

  const std::string& text() const { return text_; }
  // Marks the mesh and the layout dirty when the text changes.
  virtual void SetText(const std::string& value);

  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  int32_t fontSize() const { return fontSize_; }
  void SetFontSize(int32_t v);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle v);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor v);
  bool alignByGeometry() const { return alignByGeometry_; }
  void SetAlignByGeometry(bool v);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode v);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode v);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v);
  int32_t resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int32_t v);
  int32_t resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int32_t v);

  // Glyph pixels per canvas unit: the canvas's scale factor (1 without a canvas).
  float pixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  static Vector2 GetTextAnchorPivot(TextAnchor anchor);
  // The generator of the last mesh build, and the one that measures for layout.
  TextGenerator& cachedTextGenerator() { return generator_; }
  TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }
  // Sum of the glyph advances of `s` in this text's font, size and style (pixels).
  int32_t AdvanceSum(const std::string& s) const;

  TextureView mainTextureView() const override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  // Width of the longest line without wrapping.
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  // Height of the text wrapped at the rectangle's width.
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int32_t layoutPriority() const override { return 0; }

  // The font's atlas was rebuilt: glyph coordinates moved.
  void FontTextureChanged(Font* font);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void OnEnable() override;
  void OnDisable() override;

  // For texts that build their own mesh: the text laid out in its rectangle (the generator's
  // vertices, in pixels) with what places them: the rectangle, its pivot, the unit scale and
  // the pixel-rounding offset of the first vertex (zero without vertices).
  struct MeshLayout {
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float unitsPerPixel = 1.0f;
    Vector2 rounding;
    const std::vector<UIVertex>* verts = nullptr;
  };
  MeshLayout LayOutForMesh();

  std::string text_;

 private:
  template <class T>
  void SetAndDirty(T& field, T v) {
    if (field == v) return;
    field = v;
    SetVerticesDirty();
    SetLayoutDirty();
  }
  void Subscribe(bool on);

  std::shared_ptr<Font> font_;
  int32_t fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool alignByGeometry_ = false;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int32_t minSize_ = 10, maxSize_ = 40;
  mutable TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
  Font* subscribed_ = nullptr;
};

}  // namespace engine
