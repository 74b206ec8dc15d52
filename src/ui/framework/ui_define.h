#pragma once
// UI settings packaged with the app (the packaged resource "UIDefine"): the single-mask switch
// of the window manager, and the folder names the editor tools use.
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/scriptable_object.h"

class UIDefine : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "UIDefine";
  // Editor folder of the generated window classes.
  static constexpr const char* AutoUIScriptsPath = "/TrelmUIFrameWork/Scripts/UIScripts/Window";
  // Folder of the window templates below each template root.
  static constexpr const char* WINDOWPATH = "Window/";
  // File extension of a template.
  static constexpr const char* PREFABSUFFIX = ".prefab";

  // Only the topmost visible window shows its background mask.
  bool SINGMASK_SYSTEM = false;

  // The loaded asset; loaded again from the packaged resources whenever the held one is
  // missing. Null (logged by the loader) when the package has none.
  static std::shared_ptr<UIDefine> Instance();
  // Whether the single-mask rule is on (false without the asset).
  static bool SingleMask();

  static inline std::shared_ptr<UIDefine> instance;

 protected:
  void ReadFields(const nlohmann::json& record) override;
};

// A pair of texts kept for the editor tools.
struct UIData {
  UIData(std::string a, std::string b) : first(std::move(a)), second(std::move(b)) {}
  std::string first;
  std::string second;
};
