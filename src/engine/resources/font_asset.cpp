/*
 * Copies the incoming bytes into a vector the Font can take over, and passes on its null when they
 * do not parse.
 */
#include "engine/resources/font_asset.h"

#include <vector>

namespace engine {

std::shared_ptr<FontAsset> FontAsset::Decode(std::string name, std::span<const uint8_t> bytes) {
  auto font = Font::CreateFromBytes(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!font) return nullptr;
  return std::make_shared<FontAsset>(std::move(name), std::move(font));
}

}  // namespace engine
