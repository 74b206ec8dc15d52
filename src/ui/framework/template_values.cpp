/*
 * Parses template settings into optional values and writes them onto graphics and labels. The
 * settings structs read everything in their constructors, so a bad name throws there and not while
 * a label is being set up. Apply then writes only the values that were given, leaving the target's
 * other properties as they are.
 */
#include "ui/framework/template_values.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/resources/font_asset.h"

namespace Trelm::UIFramwork {

std::optional<engine::Color> ReadColor(const TemplateJson& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  const auto& c = *it;
  // The first three entries are required, since at() throws when one is missing. Alpha is
  // optional: [1, 0.5, 0] gives an opaque colour with alpha 1.
  return engine::Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                       c.size() > 3 ? c.at(3).get<float>() : 1.0f);
}

engine::ImageType ReadImageType(const std::string& name) {
  if (name == "Simple") return engine::ImageType::Simple;
  if (name == "Sliced") return engine::ImageType::Sliced;
  if (name == "Tiled") return engine::ImageType::Tiled;
  if (name == "Filled") return engine::ImageType::Filled;
  throw std::runtime_error("unknown image type '" + name + "'");
}

engine::TextAnchor ReadAnchor(const std::string& name) {
  static const char* kNames[] = {"UpperLeft",  "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
  // The position in the table is cast straight to the enum, so the names must stay in the order of
  // TextAnchor's values; "MiddleCenter", for example, becomes 4.
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return static_cast<engine::TextAnchor>(i);
  throw std::runtime_error("unknown text alignment '" + name + "'");
}

GraphicSettings::GraphicSettings(const TemplateJson& j)
    : color(ReadColor(j, "color")), raycastTarget(Read<bool>(j, "raycastTarget")) {}

void GraphicSettings::Apply(engine::Graphic& g) const {
  if (color) g.SetColor(*color);
  // Tests whether a value was given, not what it is, so an explicit false is still written.
  if (raycastTarget) g.raycastTarget = *raycastTarget;
}

namespace {
std::optional<engine::FontStyle> ReadFontStyle(const TemplateJson& j) {
  auto name = Read<std::string>(j, "fontStyle");
  // A missing style keeps the label's own, whereas an unknown name throws.
  if (!name) return std::nullopt;
  if (*name == "Normal") return engine::FontStyle::Normal;
  if (*name == "Bold") return engine::FontStyle::Bold;
  if (*name == "Italic") return engine::FontStyle::Italic;
  if (*name == "BoldAndItalic") return engine::FontStyle::BoldAndItalic;
  throw std::runtime_error("unknown font style '" + *name + "'");
}
}  // namespace

TextSettings::TextSettings(const engine::ComponentSettings& s)
    : graphic(s.json()),
      text(Read<std::string>(s.json(), "text")),
      fontSize(Read<int32_t>(s.json(), "fontSize")),
      fontStyle(ReadFontStyle(s.json())),
      richText(Read<bool>(s.json(), "richText")),
      lineSpacing(Read<float>(s.json(), "lineSpacing")) {
  if (auto a = Read<std::string>(s.json(), "alignment")) alignment = ReadAnchor(*a);
  // The path serves only as a check and for the warning; the asset itself is fetched through the
  // settings under the same key. An empty path counts as no font and logs nothing.
  if (auto path = Read<std::string>(s.json(), "font"); path && !path->empty()) {
    auto asset = s.Reference<engine::FontAsset>("font");
    if (asset && asset->font()) font = asset->font();
    else engine::Debug::LogWarning("font '" + *path + "' is not loaded: the label keeps the default font");
  }
}

void TextSettings::Apply(engine::Text& t) const {
  graphic.Apply(t);
  if (font) t.SetFont(font);
  if (text) t.SetText(*text);
  if (fontSize) t.SetFontSize(*fontSize);
  if (alignment) t.SetAlignment(*alignment);
  if (fontStyle) t.SetFontStyle(*fontStyle);
  if (richText) t.SetSupportRichText(*richText);
  if (lineSpacing) t.SetLineSpacing(*lineSpacing);
}

}  // namespace Trelm::UIFramwork
