#pragma once
// A registry of typed tables by path: each table type gives a loader, a table is built once per
// path, runs its initialisation hook and is kept. No table of the game uses it yet.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "core/singleton.h"
#include "engine/log.h"

namespace Trelm::AssetFramework {

class ExcelBase {
 public:
  virtual ~ExcelBase() = default;
  // Runs once after the table is built.
  virtual void Init() {}
};

class ConfigerManager : public Singleton<ConfigerManager> {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

  // How tables of type T are built from a path.
  template <class T>
  void SetLoader(Loader<T> loader) {
    m_Loaders[std::type_index(typeid(T))] = [loader = std::move(loader)](const std::string& path) {
      return std::static_pointer_cast<ExcelBase>(loader(path));
    };
  }

  // The stored table of the path as T, or the table loaded now.
  template <class T>
  std::shared_ptr<T> FindData(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_AllExcelData.find(path); it != m_AllExcelData.end()) return std::dynamic_pointer_cast<T>(it->second);
    return LoadData<T>(path);
  }

  // Builds, initialises and stores the table of a path; a path already stored is logged and
  // its table returned. Null for an empty path or when there is no loader or it gives nothing.
  template <class T>
  std::shared_ptr<T> LoadData(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = m_AllExcelData.find(path); it != m_AllExcelData.end()) {
      engine::Debug::LogError("重复加载相同配置文件" + path);
      return std::dynamic_pointer_cast<T>(it->second);
    }
    auto loader = m_Loaders.find(std::type_index(typeid(T)));
    if (loader == m_Loaders.end()) return nullptr;
    auto data = loader->second(path);
    if (!data) return nullptr;
    data->Init();
    m_AllExcelData[path] = data;
    return std::dynamic_pointer_cast<T>(data);
  }

 private:
  friend class Singleton<ConfigerManager>;
  ConfigerManager() = default;

  std::unordered_map<std::string, std::shared_ptr<ExcelBase>> m_AllExcelData;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<ExcelBase>(const std::string&)>> m_Loaders;
};

}  // namespace Trelm::AssetFramework
