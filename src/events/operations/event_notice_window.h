#pragma once
// The notice pages of the activity root: one web view per page address, kept and shown again
// while the root window stays open, all destroyed with this window when the root hides
// (EventNoticeDestroyWebView). Pages talk to the game through the web-view bridge.
// Main thread only.
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace platform {
class WebView;
}

namespace Game::Hall {

class EventNoticeWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::RectTransform> viewPosRectTrans;
  engine::Weak<engine::Transform> viewRootTrans;
  void GeneratorListener();
};

struct NoticePage {
  engine::Weak<platform::WebView> webView;
  int64_t id = 0;
};

class EventNoticeWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kWebViewTemplate = "Assets/GameData/GameHall/Prefabs/Event/webView";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The page of a notice: its address with the language and the app version.
  void ShowNotice(const std::string& url, int64_t id);
  void OpenPage(const std::string& address, int64_t id);
  void OnPageFinished(platform::WebView* view, int statusCode, const std::string& url);
  void OnAddFriendTip(const std::any& arg);
  void OnDestroyWebView(const std::any& arg);

  // The address of a notice page: url + "lang" (2 when none is set) + "version" (dots as "d").
  static std::string NoticeAddress(const std::string& url);

  std::map<std::string, NoticePage> pages;
  std::string currentUrl;
  engine::Weak<platform::WebView> currentView;

  EventNoticeWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  platform::WebView* MakeView(int64_t id);
  engine::Weak<EventNoticeWindowDataComponent> data_;
  bool listeningTip_ = false;
  bool listeningDestroy_ = false;
};

void RegisterEventNoticeWindow();

}  // namespace Game::Hall
