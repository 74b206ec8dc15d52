/*
 * Turns a JSON record and an already decoded texture into sprites cut from that texture, and finds
 * them by name. Reading is all or nothing: a sprite that fails throws, and the one catch drops the
 * whole atlas. Lookups walk the sprites in record order, and destroying the atlas destroys its
 * sprites with it.
 */
#include "engine/resources/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

namespace {
std::string_view StripImageExtension(std::string_view n) {
  // "icon.png" gives "icon", but a bare ".png" stays whole because something must remain before
  // the extension. The match is case-sensitive and takes off one extension at most. The result is
  // a view into the argument, so it must not outlive that text.
  for (std::string_view ext : {".png", ".jpg", ".jpeg"})
    if (n.size() > ext.size() && n.substr(n.size() - ext.size()) == ext) return n.substr(0, n.size() - ext.size());
  return n;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromRecord(std::string name, std::string_view json,
                                                     std::shared_ptr<Texture2D> texture) {
  if (!Alive(texture)) {
    Debug::LogError("sprite atlas '" + name + "': its texture did not load");
    return nullptr;
  }
  // The name is copied, not moved, because the catch below still needs it for its log line.
  auto atlas = std::make_shared<SpriteAtlas>(name);
  atlas->texture_ = texture;
  try {
    auto j = nlohmann::json::parse(json);
    for (const auto& s : j.at("sprites")) {
      const auto& r = s.at("rect");
      Rect rect{r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
      SpriteImport imp;
      if (s.contains("pivot")) imp.pivot = {s["pivot"].at(0).get<float>(), s["pivot"].at(1).get<float>()};
      if (s.contains("border")) {
        const auto& b = s["border"];
        imp.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
      }
      if (s.contains("padding")) {
        const auto& b = s["padding"];
        imp.padding = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
      }
      imp.pixelsPerUnit = s.value("pixelsPerUnit", 100.0f);
      auto sprite = Sprite::CreatePacked(s.at("name").get<std::string>(), texture, rect, imp);
      if (!sprite) throw std::runtime_error("sprite '" + s.at("name").get<std::string>() + "' leaves the texture");
      atlas->Add(std::move(sprite));
    }
  } catch (const std::exception& e) {
    Debug::LogError("sprite atlas '" + name + "' does not read: " + e.what());
    return nullptr;
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const std::string_view want = StripImageExtension(name);
  // The extension comes off both sides, so "icon" finds "icon.png" and the reverse. When two
  // sprites reduce to the same name, the first live one in record order wins.
  for (const auto& s : sprites_)
    if (Alive(s) && StripImageExtension(s->name()) == want) return s;
  return nullptr;
}

bool SpriteAtlas::CanBindTo(const std::shared_ptr<Sprite>& sprite) const {
  for (const auto& s : sprites_)
    if (s == sprite) return true;
  return false;
}

void SpriteAtlas::OnDestroy() {
  // Sprites still held elsewhere are destroyed too, while the texture only loses this atlas's
  // reference.
  for (auto& s : sprites_)
    if (s) s->Destroy();
  sprites_.clear();
  texture_.reset();
}

}  // namespace engine
