#pragma once
// Components that put parts of a window (effects, particles, models, nested canvases) at a
// chosen drawing order. They act when their object starts; effect controllers switch UIDepth
// on and off at run time.
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Canvas;
}

namespace VantUI {

enum class UIRenderType : int32_t { UI = 0, Particle = 1, Model = 2 };

// Applies an order by render type: renderers below the object for Particle and Model, the
// object's canvas (added when missing, overriding its parent's sorting) for UI.
void ApplyOrder(engine::Component& host, UIRenderType type, int32_t order);

class UIDepth2 : public engine::MonoBehaviour {
 public:
  UIRenderType RenderType = UIRenderType::Particle;
  int32_t Order = -1;

  void SetOrder(int32_t order);
};

}  // namespace VantUI

class UIDepth : public engine::MonoBehaviour {
 public:
  // The sorting order to apply.
  int32_t order = 0;
  // Act on a canvas (else on the renderers below the object).
  bool isUI = true;
  engine::Weak<engine::Canvas> mCanvas;
  // The canvas overrides its parent's sorting.
  bool m_isOverRiding = true;
  // An added canvas gets a graphic raycaster so its controls stay clickable.
  bool m_isAddRayCaster = true;
  bool isStart = false;

  void SetOrder(int32_t value);
  // Takes (or adds, without raycaster) the canvas and switches its override; when on, also
  // sets its sorting order.
  void SetCanvasOverride(bool isOverriding);

 protected:
  void Start() override;
};

class UIDepthByRoot : public engine::MonoBehaviour {
 public:
  VantUI::UIRenderType RenderType = VantUI::UIRenderType::UI;
  // The canvas whose sorting order is the base.
  engine::Weak<engine::Canvas> root;
  int32_t relativeOrder = -1;

  void SetOrder(int32_t order);

 protected:
  void Start() override;
};

class UIMeshRender : public engine::MonoBehaviour {
 public:
  int32_t order = 0;

 protected:
  void Start() override;
};
