#pragma once
// The seven-day sign page of the activity window: seven day slots under SignInParTrans (in
// child order), the continue button that collects today's slot, and the collected mark. Its show
// step marks today's pop-up as done ("lastPopActivityTime" + user id = the server date) and draws
// the slots; they redraw on SignInSuccess. Main thread only.
#include <any>
#include <vector>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Hall {

class EventDailySignWindow;
class EventDailySignDataMgr;
class EventDailySignLogicCtrl;
class SignInItem;

class EventDailySignWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> SignInParTrans;
  engine::Weak<engine::Button> LanjutButtonPro;
  engine::Weak<engine::GameObject> SignReceivedObj;
  void GeneratorListener(EventDailySignWindow* window);
};

class EventDailySignWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kPageReport = 10066;
  static constexpr int32_t kContinueReport = 10076;
  static constexpr int32_t kSlots = 7;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void InitSignInfo();
  void SendSign();
  void OnContinueClick();

  EventDailySignWindowDataComponent* dataComponent() const { return data_.Get(); }
  const std::vector<engine::Weak<SignInItem>>& slots() const { return slots_; }

 private:
  void OnSignInSuccess(const std::any&);
  static int32_t SlotIndex(int32_t days);

  engine::Weak<EventDailySignWindowDataComponent> data_;
  std::vector<engine::Weak<SignInItem>> slots_;
  EventDailySignLogicCtrl* logic_ = nullptr;
  EventDailySignDataMgr* dataMgr_ = nullptr;
  bool listening_ = false;
};

void RegisterEventDailySignWindow();

}  // namespace Game::Hall
