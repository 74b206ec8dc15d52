/*
 * Runs the seven-day task page: OnAwake binds the template and gathers the task rows, OnShow wires
 * the day toggles and then switches one on by code, and that change fills the page. OnDayChanged
 * serves both taps and this switch; it records the day in selectDay, marks it viewed and fills the
 * rows from the data manager's record. A SevenDayCollectSuccess event redraws the chosen day
 * without going through the toggles. Delayed and toggle callbacks check the life token, as they
 * may fire after the window is gone.
 */
#include "events/sevenday/event_seven_day_window.h"

#include <algorithm>

#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/sevenday/event_seven_day_data_mgr.h"
#include "events/sevenday/event_seven_day_logic_ctrl.h"
#include "events/sevenday/seven_day_task_item.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_event_enum.h"
#include "ui/framework/window_registry.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/reddot/red_dot_manager.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;

namespace {
std::string Localized(const char* key) { return LocalizationManager::Instance().GetText(key); }

// The search resumes behind the inserted text, so an X inside `value` is not replaced again. "Day
// X" with "3" gives "Day 3"; each capital X counts, even one inside a word.
std::string ReplaceX(std::string text, const std::string& value) {
  for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + value.size()))
    text.replace(at, 1, value);
  return text;
}

void SetChildText(engine::Transform* parent, const char* path, const std::string& s) {
  engine::Transform* t = parent ? parent->Find(path) : nullptr;
  if (!t) return;
  if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(s);
}

void SetImageColor(engine::Toggle* toggle, float alpha) {
  if (engine::Image* image = toggle->gameObject()->GetComponent<engine::Image>()) image->SetColor(engine::Color(1, 1, 1, alpha));
}
}  // namespace

void EventSevenDayWindowDataComponent::Bind() {
  TogParTrans = BoundTransform("TogParTrans");
  TaskParTrans = BoundTransform("TaskParTrans");
  TextTimeTextPro = Bound<engine::Text>("TextTimeTextPro");
  HelpTipObj = BoundObject("HelpTipObj");
  Btn_HelpButton = Bound<engine::Button>("Btn_HelpButton");
  CloseTipButton = Bound<engine::Button>("CloseTipButton");
}

void EventSevenDayWindow::OnAwake() {
  mDisableAnim = true;
  if (engine::GameObject* obj = WindowObject.Get()) {
    if (auto* d = obj->GetComponent<EventSevenDayWindowDataComponent>()) {
      data_ = d;
      d->Bind();
    } else {
      Debuger::Error("EventSevenDayWindow: the template has no EventSevenDayWindowDataComponent");
    }
  }
  if (auto* d = data_.Get()) {
    AddButtonClickListener(d->Btn_HelpButton.Get(), [this] { ShowHelpTip(); });
    AddButtonClickListener(d->CloseTipButton.Get(), [this] { HideHelpTip(); });
  }
  WindowBase::OnAwake();
  logicCtrl = FindEventSevenDayLogic();
  dataMgr = FindEventSevenDayData();
  // Filled only while empty, so a second call would not add the same rows twice. Child order
  // decides which row shows which task, and children without a SevenDayTaskItem are skipped.
  if (taskItems.empty())
    if (auto* d = data_.Get())
      if (engine::Transform* parent = d->TaskParTrans.Get())
        for (int32_t i = 0; i < parent->childCount(); ++i)
          if (auto* row = parent->GetChild(i)->gameObject()->GetComponent<SevenDayTaskItem>()) {
            row->eventSevenDayDataMgr = dataMgr;
            taskItems.emplace_back(row);
          }
}

void EventSevenDayWindow::OnShow() {
  WindowBase::OnShow();
  if (!listening_) {
    UIEventControl::AddListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenDayWindow::OnSevenDayRefresh);
    listening_ = true;
  }
  EventSevenDayLogicCtrl::ReportExposure(kExposureReport);
  // Cleared before the toggle is switched below, so a selection made by code stays silent.
  canPlayClick = false;
  auto life = LifeToken();
  BaseT::DelayCall(WindowObject.Get(), kClickSoundDelay, [this, life] {
    if (!life.expired()) canPlayClick = true;
  });
  // Must come before the switch below: the listeners it attaches are what turn that switch into a
  // shown day.
  InitToggleFunc();
  if (mShowCount == 1) {
    // A fresh show, not a repeated show of the open window.
    EventSevenDayLogicCtrl::ReportExposure(kExposureReport);
    // If selectDay still held 0 from the last show, OnDayChanged would take the first day for
    // already chosen and skip filling the rows.
    selectDay = -1;
    HideHelpTip();
  }
  // selectDay -1 gives toggle 0, the first day; 3 gives toggle 3 again. Switching off first makes
  // the second call a real change even when the toggle was already on.
  if (engine::Toggle* toggle = DayToggle(std::max(selectDay, 0))) {
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
  }
}

engine::Toggle* EventSevenDayWindow::DayToggle(std::int32_t day) const {
  EventSevenDayWindowDataComponent* d = data_.Get();
  engine::Transform* parent = d ? d->TogParTrans.Get() : nullptr;
  if (!parent || day < 0 || day >= parent->childCount()) return nullptr;
  return parent->GetChild(day)->gameObject()->GetComponent<engine::Toggle>();
}

void EventSevenDayWindow::InitToggleFunc() {
  if (!dataMgr || !dataMgr->sevenDayTaskAllInfo) return;
  const auto& days = dataMgr->sevenDayTaskAllInfo->tasks;
  // The loop below indexes this vector by toggle number, so the exact size is checked first; a
  // mismatch leaves labels, locks and listeners as they were.
  if (days.size() != static_cast<size_t>(kDays)) {
    Debuger::Warn("EventSevenDayWindow: the event has {0} days, not 7; no day is shown", days.size());
    return;
  }
  EventSevenDayWindowDataComponent* d = data_.Get();
  engine::Transform* parent = d ? d->TogParTrans.Get() : nullptr;
  if (!parent) return;
  if (parent->childCount() > kDays)
    Debuger::Warn("EventSevenDayWindow: {0} day toggles; the ones past day 7 stay unused", parent->childCount());
  const int32_t n = std::min<int32_t>(parent->childCount(), kDays);
  for (int32_t i = 0; i < n; ++i) {
    engine::Transform* child = parent->GetChild(i);
    const std::string label = ReplaceX(Localized("DayNumberTip"), std::to_string(i + 1));
    for (const char* path : {"Name", "On/Name", "Mask/Name"}) SetChildText(child, path, label);
    // A day opens the moment no time is left: 1 left is locked, 0 or less is open.
    const bool locked = TimeHelper::GetLeftTime(days[static_cast<size_t>(i)].unlockTime) > 0;
    if (engine::Transform* maskT = child->Find("Mask")) {
      if (auto* mask = maskT->gameObject()->GetComponent<engine::Button>()) {
        // This method runs again at each show; without the removal a tap would toast once for each
        // earlier show as well.
        mask->onClick.RemoveAllListeners();
        mask->onClick.AddListener([] { Trelm::UIFramwork::ToastManager::ShowToast("SevenLock", true); });
      }
      maskT->gameObject()->SetActive(locked);
    }
    auto* toggle = child->gameObject()->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    if (locked) {
      SetImageColor(toggle, 0.0f);
      continue;
    }
    toggle->onValueChanged.RemoveAllListeners();
    auto life = LifeToken();
    toggle->onValueChanged.AddListener([this, life, i](bool isOn) {
      if (!life.expired()) OnDayChanged(i, isOn);
    });
  }
  RefreshLeftTime();
}

// Gets both the off and the on change of a toggle. Off only restores the looks; on can also select
// the day.
void EventSevenDayWindow::OnDayChanged(std::int32_t day, bool isOn) {
  engine::Toggle* toggle = DayToggle(day);
  if (!toggle) return;
  if (engine::Graphic* check = toggle->graphic.Get()) check->gameObject()->SetActive(isOn);
  if (!isOn) {
    SetImageColor(toggle, 1.0f);
    return;
  }
  SetImageColor(toggle, 0.0f);
  // The looks above are set even for the day already chosen, because a repeated show switches its
  // toggle off and on; sound, badges and rows are left alone then.
  if (day == selectDay) return;
  selectDay = day;
  PlayClickSound(canPlayClick);
  MarkDayViewed(day);
  ShowDayTasks(day);
}

void EventSevenDayWindow::PlayClickSound(bool play) {
  if (play) WindowBase::PlayClickSound(true);
}

void EventSevenDayWindow::ShowDayTasks(std::int32_t day) {
  if (!dataMgr || !dataMgr->sevenDayTaskAllInfo) return;
  const auto& days = dataMgr->sevenDayTaskAllInfo->tasks;
  if (day < 0 || day >= static_cast<std::int32_t>(days.size())) {
    Debuger::Warn("EventSevenDayWindow: no day {0} in the event", day);
    return;
  }
  const auto& tasks = days[static_cast<size_t>(day)].tasks;
  const size_t rows = std::min<size_t>(taskItems.size(), 2);
  // Both rows are hidden first so that leftovers of the last day vanish: with one task, row 0
  // comes back on and row 1 stays hidden; with none, both stay hidden. A third task has no row and
  // is not shown.
  if (tasks.size() < 2)
    for (size_t i = 0; i < rows; ++i)
      if (SevenDayTaskItem* row = taskItems[i].Get()) row->gameObject()->SetActive(false);
  for (size_t i = 0; i < rows && i < tasks.size(); ++i)
    if (SevenDayTaskItem* row = taskItems[i].Get()) {
      row->gameObject()->SetActive(true);
      row->SetItemData(&tasks[i]);
    }
}

// `day` counts from 0, so the first day is stored as 0. The prefs are saved only when AddToIdArray
// returns true; the badges refresh in any case, even without a user id.
void EventSevenDayWindow::MarkDayViewed(std::int32_t day) {
  if (auto uid = RedDotKeys::UserId())
    if (RedDotKeys::AddToIdArray(RedDotKeys::SevenTaskRedPoint(*uid), day)) engine::PlayerPrefs::Save();
  RedDotManager::Instance().RefreshRedDot(RedDotType::EventLocalBase);
  RedDotManager::Instance().RefreshRedDot(RedDotType::SevenDayBase);
}

std::string EventSevenDayWindow::ColorNumber(const std::string& color, std::int64_t n) {
  return "<color=" + color + ">" + std::to_string(n) + "</color>";
}

std::string EventSevenDayWindow::LeftTimeText(std::int64_t left) {
  left = std::max<std::int64_t>(left, 0);
  // 93,784,000 ms is 26 h 3 min 4 s: 1 day, 26 % 24 = 2 hours and 1563 % 60 = 3 minutes. Seconds
  // are dropped.
  const std::int64_t days = left / 86400000, hours = (left / 3600000) % 24, minutes = (left / 60000) % 60;
  // Red means that all three numbers shown are 0, which starts below one minute: 59,999 ms is red,
  // 60,000 ms is not.
  const std::string color = days == 0 && hours == 0 && minutes == 0 ? "#FF0000" : "#FFEA00";
  return ColorNumber(color, days) + Localized("seven_day") + "," + ColorNumber(color, hours) + Localized("seven_hour") +
         "," + ColorNumber(color, minutes) + Localized("seven_minute");
}

void EventSevenDayWindow::RefreshLeftTime() {
  if (!dataMgr || !dataMgr->sevenDayTaskAllInfo) return;
  if (auto* d = data_.Get())
    if (engine::Text* t = d->TextTimeTextPro.Get())
      t->SetText(LeftTimeText(TimeHelper::GetLeftTime(dataMgr->sevenDayTaskAllInfo->expireTime)));
}

// Calls ShowDayTasks directly, because OnDayChanged skips the rows for the day already chosen. A
// selectDay of -1 means no day has been chosen yet.
void EventSevenDayWindow::OnSevenDayRefresh(const std::any&) {
  if (!dataMgr || !dataMgr->sevenDayTaskAllInfo || selectDay == -1) return;
  ShowDayTasks(selectDay);
  RefreshLeftTime();
}

void EventSevenDayWindow::ShowHelpTip() {
  EventSevenDayWindowDataComponent* d = data_.Get();
  if (!d || !d->HelpTipObj.Get()) return;
  d->HelpTipObj.Get()->SetActive(true);
  auto life = LifeToken();
  // FitHelpTip measures the text's rect, so it runs shortly after the tip is switched on, not in
  // the same call.
  BaseT::DelayCall(WindowObject.Get(), kFitTipDelay, [this, life] {
    if (!life.expired()) FitHelpTip();
  });
}

void EventSevenDayWindow::FitHelpTip() {
  EventSevenDayWindowDataComponent* d = data_.Get();
  engine::GameObject* tip = d ? d->HelpTipObj.Get() : nullptr;
  engine::Transform* text = tip ? tip->transform()->Find("TextProTip") : nullptr;
  engine::Transform* image = tip ? tip->transform()->Find("Image") : nullptr;
  if (!text || !image) return;
  engine::RectTransform* textRect = text->gameObject()->rectTransform();
  engine::RectTransform* imageRect = image->gameObject()->rectTransform();
  if (!textRect || !imageRect) return;
  imageRect->SetSizeDelta({textRect->rect().height + kTipPadding, imageRect->sizeDelta.y});
}

void EventSevenDayWindow::HideHelpTip() {
  if (auto* d = data_.Get())
    if (engine::GameObject* tip = d->HelpTipObj.Get()) tip->SetActive(false);
}

void EventSevenDayWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenDayWindow::OnSevenDayRefresh);
    listening_ = false;
  }
}

void EventSevenDayWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Covers a window destroyed while still shown; after OnHide the flag is already false and the
  // listener is not removed twice.
  if (listening_) {
    UIEventControl::RemoveListener(UIEventEnum::SevenDayCollectSuccess, this, &EventSevenDayWindow::OnSevenDayRefresh);
    listening_ = false;
  }
  taskItems.clear();
}

void RegisterEventSevenDayWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<EventSevenDayWindow>();
  Trelm::UIFramwork::RegisterBindingReader<EventSevenDayWindowDataComponent>("EventSevenDayWindowDataComponent");
  Trelm::UIFramwork::RegisterBindingReader<SevenDayTaskItem>("SevenDayTaskItem");
}

}  // namespace Game::Hall
