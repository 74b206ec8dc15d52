#pragma once
// Lets the asset framework put a loaded sprite on a plain engine image: a component beside the
// image that stands for it as an image target, living as long as the image's object.
#include <memory>

#include "core/ui_targets.h"
#include "engine/component.h"

namespace engine {
class Image;
}

namespace Trelm::UIFramwork {

class ImageSpriteTarget : public engine::MonoBehaviour, public core::IImageTarget {
 public:
  // The target of `image`: the image itself when it is one, else the component beside it
  // (added on first use). Null for a destroyed image.
  static core::IImageTarget* For(engine::Image* image);

  std::shared_ptr<engine::Sprite> sprite() const override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) override;
  void SetNativeSize() override;
  engine::RectTransform* rectTransform() const override;
  std::weak_ptr<const void> LifeToken() const override { return engine::MonoBehaviour::LifeToken(); }

 private:
  engine::Image* image() const;
};

}  // namespace Trelm::UIFramwork
