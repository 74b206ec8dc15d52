#pragma once
// The step selector of the Ludo table: a pop-up above (or, for the far seats of a local game,
// below) a piece offering up to three step counts; the chosen one goes back through a
// callback. A single count is handed back at once without showing anything. The table's
// step-selection hook does not open it yet. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Ludo {

class StepSelectCtrl : public engine::MonoBehaviour {
 public:
  static constexpr float kWideWidth = 456.0f;
  static constexpr float kNarrowWidth = 290.0f;
  static constexpr float kMinX = -378.0f;
  static constexpr float kMaxX = 369.0f;
  static constexpr float kOffsetY = 110.0f;

  void SetBasicInfo(int32_t colour, std::vector<int32_t> steps, const engine::Vector2& piecePos,
                    const engine::Vector2& pointerOffset, std::function<void(int32_t)> callback);
  void CorrectPos(const engine::Vector2& piecePos, const engine::Vector2& pointerOffset, int32_t colour);
  void OnCloseDown();
  void OnOption(int32_t index);

  engine::Weak<engine::Button> background;
  engine::Weak<engine::RectTransform> panel, pointer;
  engine::Weak<engine::Image> panelImage, pointerImage;
  std::array<engine::Weak<engine::Button>, 3> options;
  std::array<engine::Weak<engine::Text>, 3> optionTexts;
  std::function<void(int32_t)> onSelect;
  bool closed = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Find();
  bool found_ = false;
};

void RegisterStepSelectTemplateReader();

}  // namespace Game::Ludo
