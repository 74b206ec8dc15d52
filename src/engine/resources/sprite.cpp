/*
 * Reads sprite settings from JSON, builds sprites over textures and works out their texture
 * coordinates. FromTexture and CreatePacked both go through Create, which checks the rectangle,
 * and then add what Create does not take, such as the padding. The UV methods use textureRect_, so
 * they work the same for a whole texture and for a place in an atlas.
 */
#include "engine/resources/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

// One bad member refuses the whole sidecar: at() throws on a short array and get() on a wrong
// type, and the catch drops what was read so far. Unknown members are ignored.
std::optional<SpriteImport> SpriteImport::Parse(std::string_view text, std::string_view what) {
  SpriteImport out;
  try {
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    if (j.contains("pivot")) out.pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
    if (j.contains("border")) {
      const auto& b = j["border"];
      out.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
    }
    if (j.contains("padding")) {
      const auto& b = j["padding"];
      out.padding = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
      if (out.padding.x < 0 || out.padding.y < 0 || out.padding.z < 0 || out.padding.w < 0)
        throw std::runtime_error("padding must not be negative");
    }
    if (j.contains("pixelsPerUnit")) out.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (!(out.pixelsPerUnit > 0)) throw std::runtime_error("pixelsPerUnit must be positive");
  } catch (const std::exception& e) {
    Debug::LogError("sprite settings of '" + std::string(what) + "' do not read: " + e.what());
    return std::nullopt;
  }
  return out;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, uint32_t, SpriteMeshType meshType, Vector4 border) {
  if (!Alive(texture)) {
    Debug::LogError("Sprite.Create: no texture");
    return nullptr;
  }
  // Touching the edge is allowed: in a texture 64 wide, x = 32 with width 32 gives xMax 64 and
  // passes.
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > texture->width() ||
      rect.yMax() > texture->height()) {
    Debug::LogError("Sprite.Create: rect is outside the texture '" + texture->name() + "'");
    return nullptr;
  }
  // The negated test also catches NaN. A bad scale falls back to 100 here, whereas Parse refuses
  // it.
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = 100.0f;
  // The constructor is private, so make_shared cannot be used.
  std::shared_ptr<Sprite> s(new Sprite());
  // The name has to be read before the texture is moved away on the next line.
  s->SetName(texture->name());
  s->texture_ = std::move(texture);
  s->rect_ = s->textureRect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->meshType_ = meshType;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, const SpriteImport& import) {
  // Checked before Create because the rectangle needs the texture's size; unlike Create, this
  // returns null without logging.
  if (!Alive(texture)) return nullptr;
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  auto s = Create(std::move(texture), r, import.pivot, import.pixelsPerUnit, 0, SpriteMeshType::Tight, import.border);
  if (s) s->padding_ = import.padding;
  return s;
}

std::shared_ptr<Sprite> Sprite::CreatePacked(std::string name, std::shared_ptr<Texture2D> atlas, Rect textureRect,
                                             const SpriteImport& import) {
  auto s = Create(std::move(atlas), textureRect, import.pivot, import.pixelsPerUnit, 0, SpriteMeshType::Tight,
                  import.border);
  if (!s) return nullptr;
  s->SetName(std::move(name));
  // Create set both rectangles to the place in the atlas. A 32 x 16 picture packed at (100, 40)
  // now reports rect (0, 0, 32, 16), while textureRect_ stays at (100, 40).
  s->rect_ = {0, 0, textureRect.width, textureRect.height};
  s->padding_ = import.padding;
  s->packed_ = true;
  return s;
}

// Gives zeros once the sprite is destroyed, as its texture is then gone. A 64 x 32 rectangle at
// (128, 0) in a 256 x 128 texture gives 0.5, 0, 0.75, 0.25.
Vector4 Sprite::outerUV() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {textureRect_.xMin() / w, textureRect_.yMin() / h, textureRect_.xMax() / w, textureRect_.yMax() / h};
}

Vector4 Sprite::innerUV() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // Left and bottom borders move the minimum up, right and top move the maximum down. With borders
  // 16, 8, 16, 8 the same rectangle gives 0.5625, 0.0625, 0.6875, 0.1875.
  return {(textureRect_.xMin() + border_.x) / w, (textureRect_.yMin() + border_.y) / h,
          (textureRect_.xMax() - border_.z) / w, (textureRect_.yMax() - border_.w) / h};
}

std::array<Vector2, 4> Sprite::uv() const {
  Vector4 o = outerUV();
  // In `o`, x and y are the minimum corner and z and w the maximum one.
  return {Vector2{o.x, o.y}, Vector2{o.x, o.w}, Vector2{o.z, o.w}, Vector2{o.z, o.y}};
}

}  // namespace engine
