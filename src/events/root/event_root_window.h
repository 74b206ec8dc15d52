#pragma once
// The hall's events screen: a column of tabs, one per listed activity (built once per id and
// reused), and beside it the selected activity's page window. It asks for each page's detail
// once per opening (the invite-new info every time), marks web pages seen for their badges
// and drops the day's cached event data when the server day changes while it is open.
// Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/type_name.h"
#include "events/root/event_root_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class ScrollRect;
class Toggle;
class Transform;
}  // namespace engine

namespace Game::Hall {

class EventRootDataMgr;
class EventRootLogicCtrl;
class HallMsgMgr;
class EventRootWindow;

// One tab: the activity's kind and its toggle.
struct EventTab {
  int32_t type = 0;
  engine::Weak<engine::Toggle> toggle;
};

class EventRootWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  // The tab list's scroll (its vertical position is the bar's value).
  engine::Weak<engine::ScrollRect> barScrollbar;
  // The tabs' parent; it holds the toggle group, and its parent the scroll rect.
  engine::Weak<engine::Transform> TogParTrans;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> TipsObj;
  void GeneratorListener(EventRootWindow* window);
};

class EventRootWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kTabTemplateRoot = "Assets/GameData/GameHall/Prefabs/Event/";
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/EventRoot/EventRoot";
  static constexpr float kListDelay = 0.1f;
  static constexpr float kSoundDelay = 0.3f;
  static constexpr float kShowInterval = 0.1f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void OnCloseClick();

  // Builds or refreshes the tabs from the activity list and selects the one to show.
  void InitEventRootList();
  void OnShowEventWindow(int32_t kind);
  // Makes the created page of that kind visible, at most once per 0.1 s of real time per kind.
  void ShowEventChildWindow(int32_t kind);
  // Opens a page window by its class and shows the root's own mask again; null (logged) when
  // the class is not registered.
  Trelm::UIFramwork::WindowBase* PopUpEventChildWindow(const std::string& windowName);
  template <class T>
  T* PopUpEventChildWindow() {
    return dynamic_cast<T*>(PopUpEventChildWindow(core::ShortName<T>()));
  }
  void RequestEventDataOnce(int32_t kind, const std::function<void()>& request);
  void MarkHtmlEventSeen(int64_t id);

  EventRootWindowDataComponent* dataComponent() const { return data_.Get(); }
  EventRootLogicCtrl* logicCtrl = nullptr;
  EventRootDataMgr* dataMgr = nullptr;
  HallMsgMgr* hallMsgMgr = nullptr;
  int32_t currentWindow = 0;
  std::map<int64_t, EventTab> tabs;
  std::vector<int64_t> tabOrder;
  std::vector<int32_t> requestedWindows;
  std::vector<int32_t> alwaysRequestWindows = {static_cast<int32_t>(EventWindowName::EventDrawNewWindow)};
  std::map<int32_t, float> lastShowTime;
  std::vector<int32_t> htmlKinds = {5, 7, 11};
  std::vector<int32_t> downloadedTabKinds = {7, 11};
  std::optional<ActivityListInfo> currentInfo;
  bool clickSoundOn = true;
  int32_t lastDay = 0;

 private:
  void OnTabChanged(int64_t id, bool isOn);
  void SetTabTexts(engine::GameObject* tab, const ActivityListInfo& info);
  engine::GameObject* MakeTab(const ActivityListInfo& info);
  void Select();
  void OnInitActivityView(const std::any&);
  void OnShowEventWindowEvent(const std::any& arg);
  bool IsHtml(int32_t kind) const;
  const ActivityListInfo* InfoOf(int64_t id) const;
  void SetSorting(int32_t kind);

  engine::Weak<EventRootWindowDataComponent> data_;
  bool listening_ = false;
};

// Registers the window and its data component's template reader.
void RegisterEventRootWindow();

}  // namespace Game::Hall
