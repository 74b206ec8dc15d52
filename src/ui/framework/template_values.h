#pragma once
// Reading template settings: optional values, colours, text alignments, and the settings every
// graphic and every label shares. Shared by all UI template readers.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/resources/template.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/text.h"

namespace Trelm::UIFramwork {

using TemplateJson = nlohmann::json;

// A colour as [r, g, b] or [r, g, b, a] (0..1).
std::optional<engine::Color> ReadColor(const TemplateJson& j, const char* key);

template <class T>
std::optional<T> Read(const TemplateJson& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  return it->get<T>();
}

// Throws on a name that is no image type.
engine::ImageType ReadImageType(const std::string& name);

// Throws on a name that is no alignment.
engine::TextAnchor ReadAnchor(const std::string& name);

// Colour and raycast target, shared by every graphic.
struct GraphicSettings {
  std::optional<engine::Color> color;
  std::optional<bool> raycastTarget;
  explicit GraphicSettings(const TemplateJson& j);
  void Apply(engine::Graphic& g) const;
};

// What every label reads: the graphic's settings, text, size, alignment, style, rich text,
// line spacing and the font, named by asset path. A path that names no loaded font is logged
// and the label keeps the default font.
struct TextSettings {
  GraphicSettings graphic;
  std::optional<std::string> text;
  std::optional<int32_t> fontSize;
  std::optional<engine::TextAnchor> alignment;
  std::optional<engine::FontStyle> fontStyle;
  std::optional<bool> richText;
  std::optional<float> lineSpacing;
  std::shared_ptr<engine::Font> font;
  explicit TextSettings(const engine::ComponentSettings& s);
  void Apply(engine::Text& t) const;
};

}  // namespace Trelm::UIFramwork
