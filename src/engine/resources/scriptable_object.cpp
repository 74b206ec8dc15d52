/*
 * Holds settings records and the table of factories that create their objects by type name. Create
 * yields an unfilled object, and Read then gives it the record. The table and its mutex are
 * function-local statics, so registering from another file's static initialiser works too.
 */
#include "engine/resources/scriptable_object.h"

#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

namespace {
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<std::string, SettingsRegistry::Factory>& Factories() {
  static std::unordered_map<std::string, SettingsRegistry::Factory> f;
  return f;
}
}  // namespace

ScriptableObject::ScriptableObject() : Asset(""), data_(std::make_unique<nlohmann::json>()) {}
ScriptableObject::~ScriptableObject() = default;

const nlohmann::json& ScriptableObject::data() const { return *data_; }

// The base type has no typed fields; its record is reached through data().
void ScriptableObject::ReadFields(const nlohmann::json&) {}

bool ScriptableObject::Read(const std::string& typeName, const nlohmann::json& record) {
  typeName_ = typeName;
  *data_ = record;
  try {
    // Type name and record are stored before this call, so they remain even when it throws and
    // Read returns false.
    ReadFields(record);
    return true;
  } catch (const std::exception& e) {
    Debug::LogError("settings asset '" + name() + "' of type " + typeName + " does not read: " + e.what());
    return false;
  }
}

void SettingsRegistry::Register(const std::string& typeName, Factory factory) {
  std::lock_guard lock(RegistryMutex());
  Factories()[typeName] = std::move(factory);
}

bool SettingsRegistry::IsRegistered(const std::string& typeName) {
  std::lock_guard lock(RegistryMutex());
  return Factories().count(typeName) != 0;
}

std::shared_ptr<ScriptableObject> SettingsRegistry::Create(const std::string& typeName) {
  Factory f;
  {
    std::lock_guard lock(RegistryMutex());
    auto it = Factories().find(typeName);
    if (it != Factories().end()) f = it->second;
  }
  // The factory runs on a copy, outside the lock, so it may use the registry itself without
  // deadlocking. A null result falls through to the plain object.
  if (f) {
    if (auto obj = f()) return obj;
  }
  return std::make_shared<ScriptableObject>();
}

}  // namespace engine
