/*
 * Presents an engine image as an image target by passing sprite calls on to the Image on the same
 * object. That image is looked up at each call, so no pointer to it is kept.
 */
#include "ui/framework/image_sprite_target.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace Trelm::UIFramwork {

core::IImageTarget* ImageSpriteTarget::For(engine::Image* image) {
  if (!engine::Object::IsAlive(image)) return nullptr;
  // Tried before the component lookup, so an image that is itself a target gets no helper beside
  // it. Otherwise an existing helper is reused, and repeated calls do not add more.
  if (auto* own = dynamic_cast<core::IImageTarget*>(image)) return own;
  engine::GameObject* go = image->gameObject();
  auto* target = go->GetComponent<ImageSpriteTarget>();
  return target ? target : go->AddComponent<ImageSpriteTarget>();
}

engine::Image* ImageSpriteTarget::image() const { return GetComponent<engine::Image>(); }

std::shared_ptr<engine::Sprite> ImageSpriteTarget::sprite() const {
  engine::Image* img = image();
  return img ? img->sprite() : nullptr;
}

void ImageSpriteTarget::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* img = image()) img->SetSprite(std::move(sprite));
}

void ImageSpriteTarget::SetNativeSize() {
  if (engine::Image* img = image()) img->SetNativeSize();
}

engine::RectTransform* ImageSpriteTarget::rectTransform() const { return gameObject()->rectTransform(); }

}  // namespace Trelm::UIFramwork
