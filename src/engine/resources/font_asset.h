#pragma once
// A TrueType font file as an asset (".ttf", ".otf"): bundles and the packaged folder carry
// fonts, which texts then use through `font`.
#include <memory>
#include <span>
#include <string>

#include "engine/resources/asset.h"
#include "engine/ui/font.h"

namespace engine {

class FontAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Font;

  FontAsset(std::string name, std::shared_ptr<Font> font) : Asset(std::move(name)), font_(std::move(font)) {}
  AssetKind kind() const override { return kKind; }

  // Null (logged) when the bytes are no TrueType font.
  static std::shared_ptr<FontAsset> Decode(std::string name, std::span<const uint8_t> bytes);

  // Null once destroyed.
  const std::shared_ptr<Font>& font() const { return font_; }

 protected:
  void OnDestroy() override { font_.reset(); }

 private:
  std::shared_ptr<Font> font_;
};

}  // namespace engine
