#include "platform/web_view.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/tween/tween_manager.h"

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
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '%') {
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

}  // namespace

std::string WebView::Load(const std::string& url) {
  const std::string loaded =
      url + (url.find('?') == std::string::npos ? "?" : "&") + "region=" + std::to_string(appRegion);
  currentUrl_ = loaded;
  loads.push_back(loaded);
  return loaded;
}

void WebView::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void WebView::Show(bool fade, WebViewTransitionEdge, float duration, std::function<void()> completion) {
  showing_ = true;
  transitions.push_back({true, fade, duration});
  if (!completion) return;
  if (!fade || duration <= 0) {
    completion();
    return;
  }
  engine::Tweens::DelayedCall(duration, std::move(completion)).SetTarget(this);
}

void WebView::Hide(bool fade, WebViewTransitionEdge, float duration, std::function<void()> completion) {
  showing_ = false;
  transitions.push_back({false, fade, duration});
  if (!completion) return;
  if (!fade || duration <= 0) {
    completion();
    return;
  }
  engine::Tweens::DelayedCall(duration, std::move(completion)).SetTarget(this);
}

void WebView::ScrollTo(int x, int y, bool animated) { scrolls.push_back({x, y, animated}); }

void WebView::EvaluateJavaScript(const std::string& script) { scripts.push_back(script); }

void WebView::FinishPage(int statusCode, const std::string& url) {
  currentUrl_ = url;
  OnPageFinished.Invoke(this, statusCode, url);
}

void WebView::FailPage(int errorCode, const std::string& message) { OnPageErrorReceived.Invoke(this, errorCode, message); }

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
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const auto q = rest.find('?');
  WebViewMessage m;
  m.RawMessage = raw;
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
    engine::Debug::LogWarning("web view message dropped: " + why + " (" + std::to_string(raw.size()) + " bytes)");
    return false;
  }
  OnMessageReceived.Invoke(this, m);
  return true;
}

}  // namespace platform
