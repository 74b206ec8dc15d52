#pragma once
// A sprite atlas: sprites packed into one texture, found by name. The packer builds it from a
// ".spriteatlas" source that lists the images (or folders of images) to pack; in a bundle the
// atlas is a JSON record {"texture": entry, "sprites": [{"name", "rect":[x,y,w,h], "pivot",
// "border", "pixelsPerUnit"}]} next to its texture entry.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::SpriteAtlas;

  explicit SpriteAtlas(std::string name) : Asset(std::move(name)) {}
  AssetKind kind() const override { return kKind; }

  // Reads the atlas record over its decoded texture; null (with a log line) when the record
  // does not read or a rect leaves the texture.
  static std::shared_ptr<SpriteAtlas> FromRecord(std::string name, std::string_view json,
                                                 std::shared_ptr<Texture2D> texture);

  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // By sprite name, with or without an image extension; null when absent.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
  bool CanBindTo(const std::shared_ptr<Sprite>& sprite) const;
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }

 private:
  void OnDestroy() override;
  std::shared_ptr<Texture2D> texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
