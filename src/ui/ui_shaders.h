#pragma once
// The game's own shaders. The engine knows shaders by name; these belong to the game's UI, so
// the UI layer makes them known, once, when the window framework starts (UIManager::AutoInit),
// before any window or text makes a material of them.
namespace Trelm::UIFramwork {

struct UIShaders {
  // Greys a widget out; drawn as the engine's grey shader.
  static constexpr const char* kUIGrey = "UI/UIGrey";
  // The extended text's shader outline; drawn as the engine's outlined text.
  static constexpr const char* kTextPro = "TextPro/Text";

  // Registers both with the engine; calling it again changes nothing.
  static void Register();
};

}  // namespace Trelm::UIFramwork
