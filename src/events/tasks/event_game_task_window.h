#pragma once
// The game-task page of the activity root: one picture button (its raw image shows the English
// or the other picture by the current language) that opens the web store page. Showing it marks
// the page seen for the player, which clears its badge for good. Main thread only.
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace Game::Hall {

class EventGameTaskWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> goButtonPro;
  void Bind();
};

class EventGameTaskWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int kShowReport = 10162;
  static constexpr int kGoReport = 10163;
  static constexpr const char* kPictureFolder = "Assets/GameData/GameHall/Texture/BG/";
  static constexpr const char* kStoreWindow = "H5RPStoreWindow";

  void OnAwake() override;
  void OnShow() override;
  void OnGoClick();

  EventGameTaskWindowDataComponent* dataComponent() const { return data_.Get(); }
  engine::RawImage* rawImage() const { return rawImage_.Get(); }

 private:
  engine::Weak<EventGameTaskWindowDataComponent> data_;
  engine::Weak<engine::RawImage> rawImage_;
};

void RegisterEventGameTaskWindow();

}  // namespace Game::Hall
