#pragma once
// The animated tier emblem of a segment, loaded from its template into a box of a given size:
// the emblem shrinks to fit the box (never grows). A tier already shown does not load again; 0
// clears. Asynchronous loads carry their tier, so an emblem that arrives after another tier was
// asked for is released at once. Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "ui/framework/binding_component.h"

namespace engine {
class GameObject;
}

namespace Game::Hall {

class SetSegmentIcon : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kTemplateDir = "Assets/GameData/GameHall/Prefabs/Segment/";

  // Tier 1..6 into a box of width × height; `async` loads in the background.
  void InitDataShow(int32_t id, float width, float height, bool async = false);
  void RelaseObj();
  // The template of a tier ("" outside 1..6).
  static std::string TemplatePath(int32_t id);
  // The uniform scale that fits a width × height emblem into the box: the smallest of the
  // box's ratios and 1. A side of zero size (the emblem's or the box's) sets no limit.
  static float FitScale(float maxWidth, float maxHeight, float width, float height);

  float maxWidth = 0;
  float maxHeight = 0;
  engine::Weak<engine::GameObject> iconObject;
  int32_t segmentId = 0;

 private:
  void Load(bool async);
  void Fit();
  void OnAsyncLoaded(engine::GameObject* obj, const std::any& param);
};

}  // namespace Game::Hall
