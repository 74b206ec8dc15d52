#pragma once
// CircleImage: a sprite cut to a disc, a pie sector or a ring, taking touches only inside the
// drawn shape. BaseImage is the lean sprite graphic beneath it; PropertyChangeHelper holds
// the change-checking setters both use.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/resources/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "ui/image/circle_mesh.h"

class PropertyChangeHelper {
 public:
  // False (storing nothing) when both are null or the stored one already is the new one.
  template <class T>
  static bool SetReference(std::shared_ptr<T>& current, std::shared_ptr<T> value) {
    if ((!current && !value) || (current && current == value)) return false;
    current = std::move(value);
    return true;
  }
  // False when all four channels are exactly equal.
  static bool SetColor(engine::Color& current, const engine::Color& value);
};

class BaseImage : public engine::MaskableGraphic, public engine::ILayoutElement, public engine::ICanvasRaycastFilter {
 public:
  const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<engine::Sprite> s);
  // The override sprite when set, else the assigned one.
  const std::shared_ptr<engine::Sprite>& overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
  void SetOverrideSprite(std::shared_ptr<engine::Sprite> s);
  std::shared_ptr<engine::Texture2D> mainTexture() const override;
  float pixelsPerUnit() const;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int32_t layoutPriority() const override { return 0; }
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() {}

  bool IsRaycastLocationValid(engine::Vector2, engine::Camera*) override { return true; }

 protected:
  std::shared_ptr<engine::Sprite> m_Sprite;
  std::shared_ptr<engine::Sprite> m_OverrideSprite;
};

class CircleImage : public BaseImage {
 public:
  float fillPercent = 1;
  bool fill = true;
  float thickness = 5;
  int32_t segements = 20;
  std::vector<engine::Vector3> innerVertices;
  std::vector<engine::Vector3> outterVertices;

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  UICircle::BadShapeWarning warning_;
};
