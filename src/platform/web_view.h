#pragma once
// Our own stand-in for the web-view plug-in: a native browser view laid over the game at the
// place of its element. Nothing is fetched or drawn: the stand-in keeps the state the game sets
// (the address asked for, visibility, alpha, background colour, the bounce, back-button and
// toolbar switches), records every call in order, and raises its events when whoever drives it
// says a page finished (FinishPage) or a page sent a message (SendMessageFromPage).
//
// A component on the element's object; its template type is "WebView"
// (RegisterWebViewTemplateReader). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"

namespace platform {

class WebView : public engine::MonoBehaviour {
 public:
  // How a show or hide enters or leaves: a slide from an edge, or none.
  enum class Edge { None, Top, Left, Bottom, Right };

  // ---- the plug-in's surface ----
  // Starts loading the address (the view may be hidden); returns the address asked for.
  std::string Load(const std::string& url);
  const std::string& url() const { return url_; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Fades (or slides from `edge`) in or out over `duration` seconds; without `fade` and an
  // edge the change is at once. True when the call changed the visibility.
  bool Show(bool fade, Edge edge, float duration);
  bool Hide(bool fade, Edge edge, float duration);
  bool Visible() const { return visible_; }
  void CleanCache();
  void SetBouncesEnabled(bool on) { bounces_ = on; Record("SetBouncesEnabled", on ? "true" : "false"); }
  void SetBackButtonEnabled(bool on) { backButton_ = on; Record("SetBackButtonEnabled", on ? "true" : "false"); }
  void SetShowToolbar(bool on) { toolbar_ = on; Record("SetShowToolbar", on ? "true" : "false"); }
  bool bouncesEnabled() const { return bounces_; }
  bool backButtonEnabled() const { return backButton_; }
  bool toolbarShown() const { return toolbar_; }
  engine::Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(engine::Color c);

  // The page finished loading: (status code, address of the finished page).
  engine::Event<int, const std::string&> OnPageFinished;
  // A page sent a message to the game (the bridge's message text).
  engine::Event<const std::string&> OnMessageReceived;

  // ---- the script ----
  struct Call {
    std::string what;    // "Load", "Show", "Hide", "SetAlpha", "CleanCache", ...
    std::string detail;  // address, "fade edge duration", value
  };
  const std::vector<Call>& calls() const { return calls_; }
  size_t CountCalls(const std::string& what) const;
  // The duration of the last show or hide that faded or slid; 0 when it was at once.
  float lastTransitionSeconds() const { return lastTransition_; }
  int cacheCleared() const { return cacheCleared_; }
  void FinishPage(int statusCode, const std::string& url) { OnPageFinished.Invoke(statusCode, url); }
  void SendMessageFromPage(const std::string& message) { OnMessageReceived.Invoke(message); }

 private:
  void Record(std::string what, std::string detail) { calls_.push_back({std::move(what), std::move(detail)}); }
  std::string url_;
  float alpha_ = 1;
  bool visible_ = false;
  bool bounces_ = true;
  bool backButton_ = true;
  bool toolbar_ = true;
  engine::Color background_ = engine::Color::white();
  float lastTransition_ = 0;
  int cacheCleared_ = 0;
  std::vector<Call> calls_;
};

// The template reader of "WebView" (settings: none). Safe to call more than once.
void RegisterWebViewTemplateReader();

}  // namespace platform
