#pragma once
// The operations page window (a service page in a web view: the operations activity's page,
// the shop banners' and the hall's links) and the operations picture tab of the activity root.
// The page window is made on demand and destroyed when it hides. Main thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "events/root/event_root_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine
namespace platform {
class WebView;
struct WebViewMessage;
}  // namespace platform

namespace Game::Hall {

class EventOperationsWindow;

class EventOperationsWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<platform::WebView> webView;
  engine::Weak<engine::GameObject> loadingObj;
  engine::Weak<engine::Button> closeButtonPro;
  engine::Weak<engine::GameObject> TipsObj;
  void GeneratorListener(EventOperationsWindow* window);
};

class EventOperationsWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kTimeOutSeconds = 15.0f;
  static constexpr float kSlowTipSeconds = 6.0f;
  static constexpr float kOpenDelaySeconds = 0.01f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.4f;
  static constexpr int32_t kCloseReport = 10135;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void LoadPage(const std::string& url, bool operationsPage, int64_t friendId);
  void OpenUrl();
  void OnCloseClick();
  void OnWebMessage(platform::WebView* view, const platform::WebViewMessage& message);
  void OnPageFinished(int statusCode, const std::string& url);
  void OnAddFriendTip(const std::any& arg);

  // The address LoadPage loads (the token only for the service's page hosts).
  static std::string PageAddress(const std::string& url, bool operationsPage, int64_t friendId);

  bool isShowing = false;
  bool isWaitingPage = false;
  bool isOperationsPage = false;

  EventOperationsWindowDataComponent* dataComponent() const { return data_.Get(); }
  platform::WebView* View() const;

 private:
  void TimeOut();
  void Subscribe(bool on);
  engine::Weak<EventOperationsWindowDataComponent> data_;
  bool listening_ = false;
  bool closing_ = false;
};

class EventOperationsIntroduceWindow;

class EventOperationsIntroduceWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::RawImage> eventContentRawImage;
  engine::Weak<engine::Button> goButton;
  engine::Weak<engine::GameObject> TipsObj;
  void GeneratorListener(EventOperationsIntroduceWindow* window);
};

class EventOperationsIntroduceWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int32_t kShowReport = 10131;
  static constexpr int32_t kGoReport = 10132;

  void OnAwake() override;
  void OnShow() override;
  void InitPage(const std::vector<DailyTaskDescribe>& imageUrl, int64_t endTime);
  void OnGoClick();

  EventOperationsIntroduceWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::Weak<EventOperationsIntroduceWindowDataComponent> data_;
};

// Opens the page window and loads `url` in it; null when the window cannot open.
EventOperationsWindow* OpenOperationsPage(const std::string& url, bool operationsPage, int64_t friendId);
// The operations activity (kind 0) of the current hall world; null without one.
const OperationsAllInfo* CurrentOperations();
// A statistics click with {"activityId": id}.
void ReportActivityClick(Trelm::UIFramwork::WindowBase* window, int32_t eventId, int32_t activityId);

void RegisterEventOperationsWindows();

}  // namespace Game::Hall
