#pragma once
// A sprite: a rectangle of a texture with a pivot, a nine-slice border and a pixels-per-unit
// scale. Import settings of an image file (pivot, border, pixels per unit) come from its
// ".meta" sidecar, a JSON object {"pivot":[x,y], "border":[l,b,r,t], "padding":[l,b,r,t],
// "pixelsPerUnit":n}. The padding is the transparent margin the picture was drawn with: the
// packer does not trim, so it comes from the sidecar alone.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/asset.h"
#include "engine/math.h"
#include "engine/resources/texture2d.h"

namespace engine {

enum class SpriteMeshType { FullRect = 0, Tight = 1 };
enum class SpritePackingMode { Tight = 0, Rectangle = 1 };

struct SpriteImport {
  Vector2 pivot{0.5f, 0.5f};  // normalised within the rect
  Vector4 border{};           // left, bottom, right, top in pixels
  Vector4 padding{};          // left, bottom, right, top in pixels
  float pixelsPerUnit = 100.0f;
  // Reads a sidecar; missing members keep their defaults. nullopt (with a log line) when the
  // text is not such an object.
  static std::optional<SpriteImport> Parse(std::string_view json, std::string_view what);
};

class Sprite : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;

  // rect in pixels of the texture (origin bottom-left); pivot normalised within the rect.
  // Null (with a log line) when there is no texture or the rect leaves it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f, uint32_t extrude = 0,
                                        SpriteMeshType meshType = SpriteMeshType::Tight, Vector4 border = {});
  // A sprite over the whole texture with the given import settings.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, const SpriteImport& import = {});

  AssetKind kind() const override { return kKind; }

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // Where the sprite's pixels lie in its texture (the rect, or its place in an atlas texture).
  const Rect& textureRect() const { return textureRect_; }
  // The pivot in pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  Vector2 normalizedPivot() const { return pivot_; }
  const Vector4& border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  bool packed() const { return packed_; }
  SpritePackingMode packingMode() const { return SpritePackingMode::Rectangle; }
  SpriteMeshType meshType() const { return meshType_; }

  // The sprite's box in texture coordinates: xMin, yMin, xMax, yMax.
  Vector4 outerUV() const;
  // The same box shrunk by the border (the centre of a nine-slice).
  Vector4 innerUV() const;
  // Transparent margins of the picture: left, bottom, right, top in pixels.
  const Vector4& padding() const { return padding_; }
  void SetPadding(const Vector4& p) { padding_ = p; }
  // The corners of outerUV in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> uv() const;

  // A sprite packed into an atlas texture at textureRect.
  static std::shared_ptr<Sprite> CreatePacked(std::string name, std::shared_ptr<Texture2D> atlas, Rect textureRect,
                                              const SpriteImport& import);

 private:
  Sprite() : Asset("") {}
  void OnDestroy() override { texture_.reset(); }

  std::shared_ptr<Texture2D> texture_;
  Rect rect_, textureRect_;
  Vector2 pivot_;
  Vector4 border_;
  Vector4 padding_;
  float pixelsPerUnit_ = 100.0f;
  bool packed_ = false;
  SpriteMeshType meshType_ = SpriteMeshType::Tight;
};

}  // namespace engine
