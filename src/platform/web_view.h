#pragma once
// Our own stand-in for the web-view plug-in: a native browser view laid over the game at the
// place of its element. Nothing is fetched or drawn: the stand-in keeps the state the game sets
// (the address, visibility, alpha, background colour, the bounce, back-button, toolbar and
// keyboard switches, the reference rectangle, scrolls), records every call in order and every
// script the game evaluates in the page, and raises its events when whoever drives it says a
// page finished (FinishPage), failed (FailPage) or sent a message (InjectMessage).
//
// Page messages are addresses "korvel://Path?key=value&..." the page navigates to; the game
// gets Path, Args (form-decoded: "+" is a space, %XX a byte) and RawMessage. A malformed
// address is logged and dropped; of a key given twice the first value is kept (logged).
//
// A component on the element's object; its template type is "WebView"
// (RegisterWebViewTemplateReader). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace platform {

struct WebViewMessage {
  std::string Path;
  std::map<std::string, std::string> Args;
  std::string RawMessage;
  // The page that sent it: its address and the number of the navigation that brought it.
  std::string PageUrl;
  uint64_t Page = 0;
};

class WebView;
// One page a web view shows: the view and the navigation that brought the page.
struct WebViewPage {
  engine::Weak<WebView> view;
  uint64_t page = 0;
  std::string url;
  // The view while it still shows this page; null once it is gone or shows another page.
  WebView* Shown() const;
};

class WebView : public engine::MonoBehaviour {
 public:
  // How a show or hide enters or leaves: a slide from an edge, or none.
  enum class Edge { None, Top, Left, Bottom, Right };

  // The scheme of the addresses pages send their messages to.
  static constexpr const char* kMessageScheme = "korvel";
  // The app region added to every loaded address as "region=<number>"; the web-view bridge
  // keeps it current.
  static inline int appRegion = 356;
  // Whether web views move up when the soft keyboard opens (for every web view).
  static inline bool keyboardAvoidance = true;
  static void SetAllowKeyboardAvoidance(bool on) { keyboardAvoidance = on; }

  // ---- the plug-in's surface ----
  // Adds "region=<appRegion>" to the query ("&" when there is one, else "?"), starts loading
  // that address (the view may be hidden) and returns it.
  std::string Load(const std::string& url);
  // The address of the page shown now: set when a navigation starts (Load, or the page's
  // own) and by a finished page of another address.
  const std::string& url() const { return url_; }
  // The number of the navigation shown now; every navigation counts one up.
  uint64_t page() const { return page_; }
  WebViewPage CurrentPage();
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Fades (or slides from `edge`) in or out over `duration` seconds; without `fade` and an
  // edge the change is at once. The completion runs once the transition is over. True when
  // the call changed the visibility.
  bool Show(bool fade, Edge edge, float duration, std::function<void()> completion = {});
  bool Hide(bool fade, Edge edge, float duration, std::function<void()> completion = {});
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
  // The view takes the place of this rectangle on the screen.
  void SetReferenceRectTransform(engine::RectTransform* rect);
  engine::RectTransform* referenceRectTransform() const { return referenceRect_.Get(); }
  void ScrollTo(int x, int y, bool animated);
  // Runs a script in the page; recorded (scripts()), the page's answer is not modelled.
  void EvaluateJavaScript(const std::string& script);

  // A navigation started: (address). The page's scripts run, and its messages come, from
  // here on, before it has finished loading.
  engine::Event<const std::string&> OnPageStarted;
  // The page finished loading: (status code, address of the finished page).
  engine::Event<int, const std::string&> OnPageFinished;
  // Loading a page failed: (error code, message).
  engine::Event<int, const std::string&> OnPageErrorReceived;
  // A page sent a message to the game.
  engine::Event<WebView*, const WebViewMessage&> OnMessageReceived;
  // Asked when the page or the back button wants the view closed; no handler: it closes.
  std::function<bool(WebView*)> OnShouldClose;

  // ---- the script ----
  struct Call {
    std::string what;    // "Load", "Show", "Hide", "SetAlpha", "CleanCache", "ScrollTo", ...
    std::string detail;  // address, "fade edge duration", value
  };
  const std::vector<Call>& calls() const { return calls_; }
  size_t CountCalls(const std::string& what) const;
  // The scripts evaluated in the page, in order: the newest few hundred, each as its length
  // unless secret values are kept (platform/stand_in_records.h).
  std::vector<std::string> scripts;
  // The duration of the last show or hide that faded or slid; 0 when it was at once.
  float lastTransitionSeconds() const { return lastTransition_; }
  int cacheCleared() const { return cacheCleared_; }
  // The page navigates by itself (a link, a redirect, a script) to `url`.
  void StartPage(const std::string& url);
  // The page finished loading `url` (now the current address; another address than the one
  // started counts as a navigation of its own).
  void FinishPage(int statusCode, const std::string& url);
  void FailPage(int errorCode, const std::string& message);
  // The page navigates to a message address; false (logged) when it is not one.
  bool InjectMessage(const std::string& raw);
  bool SendMessageFromPage(const std::string& raw) { return InjectMessage(raw); }
  // The back button or the page asks to close: the handler's answer (true without one).
  bool AskShouldClose();

  // Parses a message address; false (with the reason) when it is malformed.
  static bool ParseMessage(const std::string& raw, WebViewMessage& out, std::string* why = nullptr);

 private:
  void Record(std::string what, std::string detail);
  bool Transit(bool show, bool fade, Edge edge, float duration, std::function<void()> completion);

  void BeginNavigation(const std::string& url);

  std::string url_;
  uint64_t page_ = 0;
  float alpha_ = 1;
  bool visible_ = false;
  bool bounces_ = true;
  bool backButton_ = true;
  bool toolbar_ = true;
  engine::Color background_ = engine::Color::white();
  engine::Weak<engine::RectTransform> referenceRect_;
  float lastTransition_ = 0;
  int cacheCleared_ = 0;
  std::vector<Call> calls_;
};

// The template reader of "WebView" (settings: none). Safe to call more than once.
void RegisterWebViewTemplateReader();

}  // namespace platform
