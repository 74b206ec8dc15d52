#pragma once
// The seven-day task event's page of the activity root: seven day toggles (a locked day shows
// its "Mask", which toasts "SevenLock"), the chosen day's tasks in two SevenDayTaskItem rows,
// the time left and a help tip. A fresh show starts at day 1; a show of the open window keeps
// the day. A day opened is remembered for the player ("SevenTaskRedPoint" + id), which the
// seven-day badges read. The toggles play the click sound only from 0.3 s after a show.
// Main thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Game::Hall {

class EventSevenDayDataMgr;
class EventSevenDayLogicCtrl;
class SevenDayTaskItem;

class EventSevenDayWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> TogParTrans, TaskParTrans;
  engine::Weak<engine::Text> TextTimeTextPro;
  engine::Weak<engine::GameObject> HelpTipObj;
  engine::Weak<engine::Button> Btn_HelpButton, CloseTipButton;
  void Bind();
};

class EventSevenDayWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr std::int32_t kExposureReport = 10008;
  static constexpr float kClickSoundDelay = 0.3f;
  static constexpr float kFitTipDelay = 0.08f;
  static constexpr float kTipPadding = 55.0f;
  static constexpr std::int32_t kDays = 7;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void PlayClickSound(bool play) override;

  void InitToggleFunc();
  void ShowDayTasks(std::int32_t day);
  void MarkDayViewed(std::int32_t day);
  void RefreshLeftTime();
  void ShowHelpTip();
  void HideHelpTip();
  void FitHelpTip();
  // "<color=#RRGGBB>n</color>"
  static std::string ColorNumber(const std::string& color, std::int64_t n);
  // The time text for `leftMs` milliseconds left (negative reads as 0).
  static std::string LeftTimeText(std::int64_t leftMs);

  EventSevenDayWindowDataComponent* dataComponent() const { return data_.Get(); }
  engine::Toggle* DayToggle(std::int32_t day) const;

  std::vector<engine::Weak<SevenDayTaskItem>> taskItems;
  EventSevenDayLogicCtrl* logicCtrl = nullptr;
  EventSevenDayDataMgr* dataMgr = nullptr;
  bool canPlayClick = false;
  std::int32_t selectDay = -1;

 private:
  void OnDayChanged(std::int32_t index, bool isOn);
  void OnSevenDayRefresh(const std::any&);
  engine::Weak<EventSevenDayWindowDataComponent> data_;
  bool listening_ = false;
};

void RegisterEventSevenDayWindow();

}  // namespace Game::Hall
