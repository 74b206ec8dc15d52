#include "engine/resources/template.h"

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
std::unordered_map<std::string, ComponentReader>& Readers() {
  static std::unordered_map<std::string, ComponentReader> r;
  return r;
}
}  // namespace

std::shared_ptr<Asset> ComponentSettings::Reference(std::string_view key, AssetKind kind) const {
  auto it = json_.find(key);
  if (it == json_.end() || it->is_null()) return nullptr;
  if (!it->is_string()) throw std::runtime_error("member '" + std::string(key) + "' must be an asset path");
  const std::string path = it->get<std::string>();
  if (path.empty()) return nullptr;
  auto asset = resolve_ ? resolve_(path, kind) : nullptr;
  if (!asset)
    Debug::LogWarning("template '" + templateName_ + "': " + type_ + "." + std::string(key) + " refers to '" + path +
                      "', which is not loaded");
  return asset;
}

void ComponentRegistry::Register(const std::string& typeName, ComponentReader reader) {
  std::lock_guard lock(RegistryMutex());
  Readers()[typeName] = std::move(reader);
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
  std::lock_guard lock(RegistryMutex());
  return Readers().count(typeName) != 0;
}

ComponentReader ComponentRegistry::Find(const std::string& typeName) {
  std::lock_guard lock(RegistryMutex());
  auto it = Readers().find(typeName);
  return it == Readers().end() ? ComponentReader{} : it->second;
}

std::shared_ptr<Template> Template::Build(std::string name, const nlohmann::json& record, const AssetResolver& resolve) {
  std::shared_ptr<Template> t(new Template(std::move(name)));
  try {
    if (!t->ReadNode(record, t->root_, resolve, 0)) return nullptr;
  } catch (const std::exception& e) {
    Debug::LogError("template '" + t->name() + "' does not read: " + e.what());
    return nullptr;
  }
  return t;
}

bool Template::ReadNode(const nlohmann::json& j, TemplateNode& out, const AssetResolver& resolve, int depth) {
  if (depth > kMaxDepth) {
    Debug::LogError("template '" + name() + "' nests deeper than " + std::to_string(kMaxDepth) + " objects");
    return false;
  }
  if (!j.is_object()) {
    Debug::LogError("template '" + name() + "': an object entry is not a JSON object");
    return false;
  }
  out.name = j.value("name", std::string());
  out.active = j.value("active", true);
  if (auto comps = j.find("components"); comps != j.end()) {
    for (const auto& c : *comps) {
      const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      auto reader = ComponentRegistry::Find(type);
      if (!reader) {
        Debug::LogWarning("template '" + name() + "': unknown component type '" + type + "' on '" + out.name +
                          "' skipped");
        ++skipped_;
        continue;
      }
      try {
        ComponentSettings settings(type, c, resolve, name());
        ComponentSetup setup = reader(settings);
        if (setup) out.components.push_back({type, std::move(setup)});
      } catch (const std::exception& e) {
        Debug::LogError("template '" + name() + "': settings of " + type + " on '" + out.name +
                        "' do not read, skipped: " + e.what());
        ++skipped_;
      }
    }
  }
  if (auto kids = j.find("children"); kids != j.end()) {
    for (const auto& k : *kids) {
      TemplateNode child;
      if (!ReadNode(k, child, resolve, depth + 1)) return false;
      out.children.push_back(std::move(child));
    }
  }
  return true;
}

}  // namespace engine
