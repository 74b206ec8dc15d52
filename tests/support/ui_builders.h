#pragma once
// Building blocks for UI tests and benchmarks: objects placed by their lower-left corner in
// their parent.
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace testsupport {

// An object of `size` whose lower-left corner sits at `pos` in its parent's rectangle.
inline engine::GameObject* PlaceUI(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                   engine::Vector2 size) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  auto* rt = go->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

}  // namespace testsupport
