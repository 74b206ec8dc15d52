#pragma once
// Pictures of one colour for tests of picture downloads, caches and files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/texture2d.h"

namespace testsupport {

inline std::shared_ptr<engine::Texture2D> SolidTexture(int w, int h, engine::Color32 c) {
  auto t = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
  t->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * h, c));
  t->Apply(false);
  return t;
}

// The PNG file of such a picture, as text (the form the loopback service serves).
inline std::string SolidPng(int w, int h, engine::Color32 c) {
  const auto bytes = SolidTexture(w, h, c)->EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testsupport
