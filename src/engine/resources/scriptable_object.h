#pragma once
// Settings assets: a typed record read from a JSON file (".asset"). The file names its type in
// the member "$type"; each settings class registers under that name (a factory registry in
// place of reflection). A file of an unregistered type loads as a plain ScriptableObject that
// keeps the record.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/asset.h"

namespace engine {

class ScriptableObject : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Settings;
  static constexpr const char* kTypeMember = "$type";

  ScriptableObject();
  ~ScriptableObject() override;
  AssetKind kind() const override { return kKind; }

  const std::string& typeName() const { return typeName_; }
  // The record as read from the file.
  const nlohmann::json& data() const;

  // Fills the object from a settings record; false (and a log line) when it does not read.
  bool Read(const std::string& typeName, const nlohmann::json& record);

 protected:
  // Reads the typed fields; may throw on a malformed record (Read catches and logs). Async
  // loads call it on the task pool: it must only fill this object.
  virtual void ReadFields(const nlohmann::json& record);

 private:
  std::string typeName_;
  std::unique_ptr<nlohmann::json> data_;
};

class SettingsRegistry {
 public:
  using Factory = std::function<std::shared_ptr<ScriptableObject>()>;

  // Registering a name again replaces the factory. Thread-safe.
  static void Register(const std::string& typeName, Factory factory);
  // T names itself with `static constexpr const char* kTypeName`.
  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<ScriptableObject, T>);
    Register(T::kTypeName, [] { return std::make_shared<T>(); });
  }
  static bool IsRegistered(const std::string& typeName);
  // A new object of the registered type, or a plain ScriptableObject for unknown names.
  static std::shared_ptr<ScriptableObject> Create(const std::string& typeName);
};

// Registers T when it is a settings class that names itself; typed loads call this so that
// loading `T` never depends on registration order.
template <class T>
void EnsureAssetTypeKnown() {
  if constexpr (std::is_base_of_v<ScriptableObject, T> && !std::is_same_v<ScriptableObject, T>) {
    if constexpr (requires { T::kTypeName; }) {
      if (!SettingsRegistry::IsRegistered(T::kTypeName)) SettingsRegistry::Register<T>();
    }
  }
}

}  // namespace engine
