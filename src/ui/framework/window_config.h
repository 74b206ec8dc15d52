#pragma once
// The window configuration: which template file belongs to which window name. It is a settings
// asset ("$type": "WindowCofnig") read at run time; the list in it is generated from the
// template folders (GeneratorWindowData) when windows are added, so run time only reads it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/scriptable_object.h"

namespace Trelm::UIFramwork {

struct WindowData {
  // The template's full asset path, forward slashes ("Assets/GameData/.../SelectWindow.prefab").
  std::string path;
  // The template's file name without extension: the window's class name.
  std::string name;
};

class WindowCofnig : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "WindowCofnig";
  // The folder below every root that holds window templates.
  static constexpr const char* kWindowFolder = "Window/";

  std::vector<std::string> windowRootArr = {
      "Assets/GameData/GameHall/Prefabs/",
      "Assets/GameData/Ludo/Prefabs/",
      "Assets/GameData/Domino/Prefabs/",
      "Assets/GameData/QiuQiu/Prefabs/",
  };
  std::vector<WindowData> windowDataList;

  // The path of the first record named `wndName`; the empty path (logged) when none is.
  std::string GetWindowPath(const std::string& wndName) const;

  // Rebuilds the list from the template files under `projectRoot` (the folder that holds
  // "Assets/"): every file below each root's "Window/" folder, sub-folders included, roots in
  // order, ".meta" files skipped. Nothing changes when the number of files equals the current
  // list length. Within one root the files come in path order.
  void GeneratorWindowData(const std::filesystem::path& projectRoot);

  // The settings record as the asset file stores it.
  std::string ToJson() const;

 protected:
  void ReadFields(const nlohmann::json& record) override;
};

}  // namespace Trelm::UIFramwork
