/*
 * Keeps the labels of one GUI pass in a static list: BeginGuiPass empties it and opens recording,
 * and EndGuiPass closes recording but leaves the list readable.
 */
#include "engine/gui.h"

#include "engine/log.h"

namespace engine {

namespace {
std::vector<GUILabel>& Labels() {
  static std::vector<GUILabel> labels;
  return labels;
}
bool gInPass = false;

void Record(const Rect& rect, const std::string& text, int fontSize, const Color& color) {
  if (!gInPass) {
    Debug::LogError("GUI: GUI functions can only be called from inside OnGUI");
    return;
  }
  Labels().push_back({rect, text, fontSize, color});
}
}  // namespace

// The tint is read at the call, so changing GUI::color later leaves labels already recorded as
// they were.
void GUI::Label(const Rect& rect, const std::string& text) { Record(rect, text, 0, color); }
void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
  Record(rect, text, style.fontSize, style.normal.textColor);
}
const std::vector<GUILabel>& GUI::labels() { return Labels(); }

namespace detail {
void BeginGuiPass() {
  Labels().clear();
  gInPass = true;
}
void EndGuiPass() { gInPass = false; }
}  // namespace detail

}  // namespace engine
