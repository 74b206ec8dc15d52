/*
 * Builds, stores and searches the list that links a window name to its template's asset path.
 * GeneratorWindowData fills windowDataList from the template folders, ToJson writes the roots and
 * the list as text, ReadFields restores both from a record, and GetWindowPath searches the result.
 * List order matters, because a lookup takes the first match.
 */
#include "ui/framework/window_config.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "ui/framework/ui_log.h"

namespace Trelm::UIFramwork {

namespace {

bool IsMetaFile(const std::string& name) {
  // The size test comes first: for a name shorter than the suffix, the subtraction would wrap
  // around and compare would throw.
  static constexpr std::string_view kMeta = ".meta";
  return name.size() >= kMeta.size() && name.compare(name.size() - kMeta.size(), kMeta.size(), kMeta) == 0;
}

// Template files (sidecar ".meta" files left out) below one root's window folder, in path
// order; the folder may be absent.
std::vector<std::filesystem::path> TemplateFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && !IsMetaFile(it->path().filename().string())) files.push_back(it->path());
  }
  // Directory iteration has no specified order, so the sort is what makes the generated list
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string WindowCofnig::GetWindowPath(const std::string& wndName) const {
  // With the default roots, a name found under both GameHall and Ludo gives the GameHall path,
  // since that root is listed first.
  for (const auto& d : windowDataList)
    if (d.name == wndName) return d.path;
  UiError("WindowConfig no exits " + wndName + " Path GetPath fialed!");
  return {};
}

void WindowCofnig::GeneratorWindowData(const std::filesystem::path& projectRoot) {
  std::vector<std::vector<std::filesystem::path>> perRoot;
  size_t count = 0;
  for (const auto& root : windowRootArr) {
    perRoot.push_back(TemplateFiles(projectRoot / (root + kWindowFolder)));
    count += perRoot.back().size();
  }
  if (count == windowDataList.size()) return;
  windowDataList.clear();
  for (size_t r = 0; r < windowRootArr.size(); ++r) {
    // Plain joining, so a root must end in a slash: "Assets/GameData/Ludo/Prefabs/" gives
    // "Assets/GameData/Ludo/Prefabs/Window/".
    const std::string rootFolder = windowRootArr[r] + kWindowFolder;
    for (const auto& file : perRoot[r]) {
      // The asset path: the root's folder followed by the file's place below it.
      std::string rel = std::filesystem::relative(file, projectRoot / rootFolder).generic_string();
      std::replace(rel.begin(), rel.end(), '\\', '/');
      // A file "Sub/A.prefab" below that folder is stored with the path ".../Window/Sub/A.prefab"
      // and the name "A".
      windowDataList.push_back({rootFolder + rel, file.stem().string()});
    }
  }
}

std::string WindowCofnig::ToJson() const {
  nlohmann::json j;
  j[kTypeMember] = kTypeName;
  j["windowRootArr"] = windowRootArr;
  auto& list = j["windowDataList"] = nlohmann::json::array();
  for (const auto& d : windowDataList) list.push_back({{"path", d.path}, {"name", d.name}});
  return j.dump(2) + "\n";
}

void WindowCofnig::ReadFields(const nlohmann::json& record) {
  // A record without this key keeps the current roots, whereas the window list is cleared first
  // and stays empty when its key is missing.
  if (auto it = record.find("windowRootArr"); it != record.end())
    windowRootArr = it->get<std::vector<std::string>>();
  windowDataList.clear();
  if (auto it = record.find("windowDataList"); it != record.end()) {
    for (const auto& d : *it) windowDataList.push_back({d.at("path").get<std::string>(), d.at("name").get<std::string>()});
  }
}

}  // namespace Trelm::UIFramwork
