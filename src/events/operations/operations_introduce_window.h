#pragma once
// The operations activity's introduction pop-up (the hall's pop-up and the tables' entrance:
// its picture per entrance, a go button to the activity's page) and the event tab that sends
// the player to the service's Facebook page. Reused by the window manager. Main thread only.
#include "engine/object.h"
#include "events/root/event_root_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine

namespace Game::Hall {

class OperationsIntroduceWindow;

class OperationsIntroduceWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::RawImage> eventContentRawImage;
  engine::Weak<engine::Button> goButton;
  engine::Weak<engine::Button> closeButton;
  engine::Weak<engine::GameObject> loadingObj;
  engine::Weak<engine::Button> ClosePageButton;
  void GeneratorListener(OperationsIntroduceWindow* window);
};

class OperationsIntroduceWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kCloseButtonSeconds = 5.0f;
  static constexpr int32_t kGameEnterReport = 10129;
  static constexpr int32_t kGoReport = 10130;
  static constexpr int32_t kHallPopReport = 10134;
  static constexpr const char* kSeenPreference = "OperationsInfo";

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;
  void InitPage(EntranceType entrance);
  void OnGoButtonClick();

  OperationsIntroduceWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<OperationsIntroduceWindowDataComponent> data_;
};

class EventFBHomePageWindow;

class EventFBHomePageWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> goButtonPro;
  void GeneratorListener(EventFBHomePageWindow* window);
};

class EventFBHomePageWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kGoReport = 10230;
  // The setting that holds the service's Facebook page id.
  static constexpr const char* kPageIdSetting = "EventFBHomePageWindow.PageId";

  void OnAwake() override;
  void OnGoButtonClick();

 private:
  engine::Weak<EventFBHomePageWindowDataComponent> data_;
};

void RegisterOperationsIntroduceWindows();

}  // namespace Game::Hall
