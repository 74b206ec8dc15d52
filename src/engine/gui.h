#pragma once
// The immediate-mode GUI stand-in: calls made from OnGUI are recorded (nothing is drawn), so
// tests and tools can read what the last GUI pass showed.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct GUIStyleState {
  Color textColor = Color::white();
};

struct GUIStyle {
  int fontSize = 0;  // 0: the default size
  GUIStyleState normal;
};

struct GUILabel {
  Rect rect;
  std::string text;
  int fontSize = 0;
  Color textColor = Color::white();
};

class GUI {
 public:
  // Only inside OnGUI; elsewhere an error is logged and nothing is recorded.
  static void Label(const Rect& rect, const std::string& text);
  static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
  // The labels of the last (or current) GUI pass, in call order.
  static const std::vector<GUILabel>& labels();
  // Tint applied to labels drawn without a style.
  static inline Color color = Color::white();
};

namespace detail {
void BeginGuiPass();
void EndGuiPass();
}  // namespace detail

}  // namespace engine
