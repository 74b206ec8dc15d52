#pragma once
// Our own stand-in for the in-app web view: a component that loads pages, shows and hides
// (optionally fading), keeps its settings and evaluates scripts in its page, and hands the
// game the page's messages. Nothing is fetched or drawn:
// - Load records the address (with the app region appended) as the current one;
// - scripts given to EvaluateJavaScript are recorded in order for the test to read;
// - the test plays the page: FinishPage reports a loaded page, FailPage an error, and
//   InjectMessage a message address "korvel://Path?key=value&..." the page navigated to.
// A message's Args are form-decoded ("+" is a space, %XX a byte); a malformed address is
// logged and dropped; of a key given twice the first value is kept (logged).
// Main thread only.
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
};

enum class WebViewTransitionEdge { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };

class WebView : public engine::MonoBehaviour {
 public:
  // The scheme of the addresses pages send their messages to.
  static constexpr const char* kMessageScheme = "korvel";

  // The app region added to every loaded address as "region=<number>"; the web-view bridge
  // keeps it current.
  static inline int appRegion = 356;
  // Whether web views move up when the soft keyboard opens (for every web view).
  static inline bool keyboardAvoidance = true;
  static void SetAllowKeyboardAvoidance(bool on) { keyboardAvoidance = on; }

  // Adds "region=<appRegion>" to the query ("&" when there is one, else "?"), loads that
  // address and returns it.
  std::string Load(const std::string& url);
  // The address of the page shown now: set by Load and by a finished page.
  const std::string& Url() const { return currentUrl_; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  // The completion runs once the transition is over (at once without fade).
  void Show(bool fade = false, WebViewTransitionEdge edge = WebViewTransitionEdge::None, float duration = 0.4f,
            std::function<void()> completion = {});
  void Hide(bool fade = false, WebViewTransitionEdge edge = WebViewTransitionEdge::None, float duration = 0.4f,
            std::function<void()> completion = {});
  bool isShowing() const { return showing_; }
  void CleanCache() { ++cacheCleanings; }
  void SetBouncesEnabled(bool on) { bounces = on; }
  void SetBackButtonEnabled(bool on) { backButton = on; }
  void SetShowToolbar(bool show) { toolbar = show; }
  void SetBackgroundColor(const engine::Color& c) { backgroundColor = c; }
  // The web view takes the place of this rectangle on the screen.
  void SetReferenceRectTransform(engine::RectTransform* rect) { referenceRect = rect; }
  void ScrollTo(int x, int y, bool animated);
  // Runs `script` in the page (recorded); the page's answer is not modelled.
  void EvaluateJavaScript(const std::string& script);

  // (web view, status code, address)
  engine::Event<WebView*, int, const std::string&> OnPageFinished;
  // (web view, error code, message)
  engine::Event<WebView*, int, const std::string&> OnPageErrorReceived;
  engine::Event<WebView*, const WebViewMessage&> OnMessageReceived;
  // Asked when the page or the back button wants the web view closed; no handler: close.
  std::function<bool(WebView*)> OnShouldClose;

  // Settings as set.
  int cacheCleanings = 0;
  bool bounces = true;
  bool backButton = true;
  bool toolbar = false;
  engine::Color backgroundColor{1, 1, 1, 1};
  engine::Weak<engine::RectTransform> referenceRect;
  struct Scroll {
    int x, y;
    bool animated;
  };
  std::vector<Scroll> scrolls;
  // Every address loaded and every script evaluated, in order.
  std::vector<std::string> loads;
  std::vector<std::string> scripts;
  // Every show and hide: "show"/"hide", fade flag, duration.
  struct Transition {
    bool show;
    bool fade;
    float duration;
  };
  std::vector<Transition> transitions;

  // --- The page's side (tests). ---
  void FinishPage(int statusCode, const std::string& url);
  void FailPage(int errorCode, const std::string& message);
  // The page navigates to a message address; false (logged) when it is not one.
  bool InjectMessage(const std::string& raw);
  // The back button or the page asks to close: the handler's answer (true without one).
  bool AskShouldClose();

  // Parses a message address; false (with the reason) when it is malformed.
  static bool ParseMessage(const std::string& raw, WebViewMessage& out, std::string* why = nullptr);

 private:
  std::string currentUrl_;
  float alpha_ = 1.0f;
  bool showing_ = false;
};

}  // namespace platform
