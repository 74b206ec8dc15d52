#include "platform/web_view.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/resources/template.h"

namespace platform {

namespace {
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
std::string Transition(bool fade, WebView::Edge edge, float duration) {
  return std::string(fade ? "fade " : "") + EdgeName(edge) + " " + std::to_string(duration);
}
}  // namespace

std::string WebView::Load(const std::string& url) {
  url_ = url;
  Record("Load", url);
  return url_;
}

void WebView::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  Record("SetAlpha", std::to_string(alpha_));
}

bool WebView::Show(bool fade, Edge edge, float duration) {
  Record("Show", Transition(fade, edge, duration));
  lastTransition_ = fade || edge != Edge::None ? duration : 0;
  if (visible_) return false;
  visible_ = true;
  return true;
}

bool WebView::Hide(bool fade, Edge edge, float duration) {
  Record("Hide", Transition(fade, edge, duration));
  lastTransition_ = fade || edge != Edge::None ? duration : 0;
  if (!visible_) return false;
  visible_ = false;
  return true;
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

size_t WebView::CountCalls(const std::string& what) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.what == what; }));
}

void RegisterWebViewTemplateReader() {
  if (engine::ComponentRegistry::IsRegistered("WebView")) return;
  engine::ComponentRegistry::Register("WebView", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<WebView>(); };
  });
}

}  // namespace platform
