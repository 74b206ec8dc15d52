#pragma once
// What the core and asset code need of a label and of a picture widget: the extended text
// and image components of the UI implement these, so localisation and sprite loading work
// on any widget without knowing the UI classes. Each target is an engine object or lives
// inside one; LifeToken expires with it, so code can hold an engine::Weak to a target.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/resources/sprite.h"

namespace engine {
class RectTransform;
}

namespace core {

class ITextTarget {
 public:
  virtual ~ITextTarget() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::weak_ptr<const void> LifeToken() const = 0;
};

class IImageTarget {
 public:
  virtual ~IImageTarget() = default;
  virtual std::shared_ptr<engine::Sprite> sprite() const = 0;
  virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
  // Sizes the widget to its sprite's pixel size.
  virtual void SetNativeSize() = 0;
  // The widget's rectangle (null when it has none).
  virtual engine::RectTransform* rectTransform() const = 0;
  virtual std::weak_ptr<const void> LifeToken() const = 0;
};

}  // namespace core
