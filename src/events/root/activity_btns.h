#pragma once
// The hall's row of activity buttons, ordered as the server wishes: the buttons the hall login
// answer lists (its activity icons) come first, in the list's order; the others keep theirs
// after them. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
}

namespace Game::Hall {

class ActivityBtns : public engine::MonoBehaviour {
 public:
  // Button child names by icon id.
  std::map<int32_t, std::string> iconNames;
  std::map<std::string, engine::Weak<engine::Button>> buttons;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// Registers the template reader of the row's component.
void RegisterActivityBtnsReader();

}  // namespace Game::Hall
