/*
 * Models a browser view as state plus events. Load and StartPage go through BeginNavigation, which
 * numbers the navigation and raises the start event; FinishPage and FailPage report the outcome.
 * InjectMessage parses a message address, stamps it with the current page and hands it to
 * subscribers. Calls are recorded before their events are raised, so the record keeps its order
 * even when a handler calls back into the view.
 */
#include "platform/web_view.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources/template.h"
#include "engine/tween/tween_manager.h"
#include "platform/stand_in_records.h"

namespace platform {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX to bytes, and "+" to a space when `form`; false on a broken escape.
bool Decode(std::string_view in, bool form, std::string& out) {
  // On failure the output holds the part decoded so far, so callers must discard it.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '%') {
      // Both digits must exist: "%4" fails, while "%4A" gives 4 * 16 + 10 = 74, the letter J.
      if (i + 2 >= in.size()) return false;
      const int hi = HexValue(in[i + 1]);
      const int lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && form) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return true;
}

const char* EdgeName(WebView::Edge e) {
  switch (e) {
    case WebView::Edge::None: return "None";
    case WebView::Edge::Top: return "Top";
    case WebView::Edge::Left: return "Left";
    case WebView::Edge::Bottom: return "Bottom";
    case WebView::Edge::Right: return "Right";
  }
  return "";
}

}  // namespace

WebView* WebViewPage::Shown() const {
  WebView* v = view.Get();
  // Compares navigation numbers, not addresses, so loading the same address again also makes an
  // older page handle return null.
  return v && v->page() == page ? v : nullptr;
}

std::string WebView::Load(const std::string& url) {
  // With appRegion 356, "page?x=1" becomes "page?x=1&region=356" and "page" becomes
  // "page?region=356".
  const std::string address =
      url + (url.find('?') == std::string::npos ? "?" : "&") + "region=" + std::to_string(appRegion);
  Record("Load", address);
  BeginNavigation(address);
  return address;
}

WebViewPage WebView::CurrentPage() { return WebViewPage{engine::Weak<WebView>(this), page_, url_}; }

void WebView::BeginNavigation(const std::string& url) {
  url_ = url;
  // The address and number change before the event, so a handler that calls CurrentPage gets the
  // new page.
  ++page_;
  OnPageStarted.Invoke(url_);
}

void WebView::StartPage(const std::string& url) {
  Record("PageStarted", url);
  BeginNavigation(url);
}

void WebView::SetAlpha(float alpha) {
  // The clamped value is what gets recorded: 1.5 is stored and logged as 1.
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  Record("SetAlpha", std::to_string(alpha_));
}

bool WebView::Transit(bool show, bool fade, Edge edge, float duration, std::function<void()> completion) {
  Record(show ? "Show" : "Hide", std::string(fade ? "fade " : "") + EdgeName(edge) + " " + std::to_string(duration));
  const bool animated = fade || edge != Edge::None;
  lastTransition_ = animated ? duration : 0;
  const bool changed = visible_ != show;
  // Visibility switches at the start of the transition, not at its end, so Visible already gives
  // the new state while a fade runs.
  visible_ = show;
  // The completion is used even when the visibility did not change. A fade of zero duration runs
  // it before this call returns, just like a change without animation.
  if (completion) {
    if (animated && duration > 0) {
      engine::Tweens::DelayedCall(duration, std::move(completion)).SetTarget(this);
    } else {
      completion();
    }
  }
  return changed;
}

bool WebView::Show(bool fade, Edge edge, float duration, std::function<void()> completion) {
  return Transit(true, fade, edge, duration, std::move(completion));
}

bool WebView::Hide(bool fade, Edge edge, float duration, std::function<void()> completion) {
  return Transit(false, fade, edge, duration, std::move(completion));
}

void WebView::CleanCache() {
  ++cacheCleared_;
  Record("CleanCache", "");
}

void WebView::SetBackgroundColor(engine::Color c) {
  background_ = c;
  Record("SetBackgroundColor", std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
                                   std::to_string(c.a));
}

void WebView::SetReferenceRectTransform(engine::RectTransform* rect) {
  referenceRect_ = rect;
  Record("SetReferenceRectTransform", rect ? rect->name() : "");
}

void WebView::ScrollTo(int x, int y, bool animated) {
  Record("ScrollTo", std::to_string(x) + " " + std::to_string(y) + (animated ? " animated" : ""));
}

void WebView::EvaluateJavaScript(const std::string& script) {
  // This entry holds only the length, whatever the secret switch says; the text itself can appear
  // only in scripts.
  Record("EvaluateJavaScript", std::to_string(script.size()) + " bytes");
  // A page call may carry the player's token.
  scripts.push_back(SecretForRecord(script));
  KeepNewest(scripts);
}

void WebView::Record(std::string what, std::string detail) {
  calls_.push_back({std::move(what), std::move(detail)});
  KeepNewest(calls_);
}

// Counts only the entries still kept, so calls beyond the record limit drop out of the result.
size_t WebView::CountCalls(const std::string& what) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.what == what; }));
}

void WebView::FinishPage(int statusCode, const std::string& url) {
  // A redirect gets a new number here without OnPageStarted being raised, which makes handles to
  // the started page stale.
  if (url != url_) {
    url_ = url;
    ++page_;
  }
  OnPageFinished.Invoke(statusCode, url);
}

void WebView::FailPage(int errorCode, const std::string& message) { OnPageErrorReceived.Invoke(errorCode, message); }

// Only asks; hiding the view is left to the caller.
bool WebView::AskShouldClose() { return OnShouldClose ? OnShouldClose(this) : true; }

bool WebView::ParseMessage(const std::string& raw, WebViewMessage& out, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const std::string prefix = std::string(kMessageScheme) + "://";
  if (raw.compare(0, prefix.size(), prefix) != 0) return fail("not a message address of this app");
  std::string_view rest(raw);
  rest.remove_prefix(prefix.size());
  // The fragment goes first, so a "?" behind "#" is not taken for the start of the query.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const auto q = rest.find('?');
  WebViewMessage m;
  m.RawMessage = raw;
  // Without a "?" q is npos and substr takes the whole rest. "+" stays a plus sign in the path.
  if (!Decode(rest.substr(0, q), false, m.Path)) return fail("a broken escape in the path");
  if (q != std::string_view::npos) {
    std::string_view query = rest.substr(q + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const std::string_view pair = query.substr(0, amp);
      query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
      if (pair.empty()) continue;
      const auto eq = pair.find('=');
      std::string key, value;
      // An argument without "=" gets an empty value. One broken escape rejects the whole message,
      // even if its key would have been skipped as empty.
      if (!Decode(pair.substr(0, eq), true, key) ||
          !Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true, value))
        return fail("a broken escape in the arguments");
      if (key.empty()) continue;
      if (m.Args.count(key)) {
        engine::Debug::LogWarning("web view message: the argument '" + key + "' is given twice; the first is kept");
        continue;
      }
      m.Args.emplace(std::move(key), std::move(value));
    }
  }
  out = std::move(m);
  return true;
}

bool WebView::InjectMessage(const std::string& raw) {
  WebViewMessage m;
  std::string why;
  if (!ParseMessage(raw, m, &why)) {
    // Logs the size instead of the address, whose arguments would otherwise end up in the log.
    engine::Debug::LogWarning("web view message dropped: " + why + " (" + std::to_string(raw.size()) + " bytes)");
    return false;
  }
  // The parser is static and knows no view, so the sender is filled in here. A message does not
  // count as a navigation: url_ and page_ stay as they are.
  m.PageUrl = url_;
  m.Page = page_;
  OnMessageReceived.Invoke(this, m);
  return true;
}

void RegisterWebViewTemplateReader() {
  // Keeps a reader that is already registered under this name, which makes repeated calls
  // harmless.
  if (engine::ComponentRegistry::IsRegistered("WebView")) return;
  engine::ComponentRegistry::Register("WebView", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<WebView>(); };
  });
}

}  // namespace platform
