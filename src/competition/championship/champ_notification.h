#pragma once
// The start banner of a championship: it drops in from the top with the championship's name and
// a live countdown to the begin of its current window, and lifts out after a few seconds (10 in
// the hall, 5 elsewhere), on its close button or on an upward flick. A hide asked while the
// banner moves is ignored. When it has lifted out it releases itself and raises
// ChampNotificationHideComp. Main thread only.
#include <memory>

#include "competition/championship/champ_records.h"
#include "engine/component.h"
#include "engine/ui/event_system.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Hall {

class ChampNotification : public Trelm::UIFramwork::BindingComponent,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  static constexpr float kStartY = 200.0f;
  static constexpr float kOutsideHallSeconds = 5.0f;
  static constexpr float kHallSeconds = 10.0f;

  engine::Weak<engine::Text> title, startTime, goTxt;
  engine::Weak<engine::Button> closeBtn, joinBtn;
  std::shared_ptr<ChampInfo> info;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateInfo(std::shared_ptr<ChampInfo> championship);
  void ShowNotification();
  void HideNotification();
  void Clear();
  engine::Vector3 GetStartPos() const { return startPos_; }
  void MoveToStartPos();
  void RefreshStartTime();
  void OnShowComplete();
  void OnHideComplete();
  void OnJoinClick() {}

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  engine::RectTransform* rect() const;

 private:
  void Bind();
  bool Moving() const;
  engine::Vector3 startPos_{0, kStartY, 0};
  float dragStartY_ = 0;
  // The object the fields were resolved on: a copy of a bound item resolves its own.
  engine::Weak<engine::GameObject> boundFor_;
};

}  // namespace Game::Hall
