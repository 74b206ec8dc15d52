#pragma once
// Templates: a hierarchy of named objects with their components and the components' settings,
// read from JSON (".prefab"):
//   {"name": "Root", "active": true,
//    "components": [{"type": "Image", "sprite": "Assets/GameData/Common/Texture/x.png", ...}],
//    "children": [ ...same shape... ]}
// An entry may name another template ("template": "Assets/.../Other.prefab"): it stands for that
// template's root with its components and children; the entry's own "name" and "active" win,
// a component type it lists again replaces the nested one's, and its children come after the
// nested ones.
// Each component type registers how it reads its settings (ComponentRegistry, keyed by type
// name). Settings are read once, when the template loads: the reader turns them into a setup
// step that adds and configures the component on every instance. A component of an unknown
// type, or whose settings do not read, is logged and skipped; the rest of the template stays.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/asset.h"

namespace engine {

class GameObject;
class Transform;

// Finds an asset referenced by path from a template (the template's own bundle first, then the
// other loaded bundles, then the packaged resources).
using AssetResolver = std::function<std::shared_ptr<Asset>(const std::string& path, AssetKind kind)>;

class ComponentSettings {
 public:
  ComponentSettings(const std::string& type, const nlohmann::json& settings, const AssetResolver& resolve,
                    const std::string& templateName)
      : type_(type), json_(settings), resolve_(resolve), templateName_(templateName) {}

  const std::string& type() const { return type_; }
  const nlohmann::json& json() const { return json_; }
  const std::string& templateName() const { return templateName_; }

  // The asset named by the string member `key`; null (logged) when the member is there but the
  // asset cannot be found, null (silently) when the member is absent or null.
  std::shared_ptr<Asset> Reference(std::string_view key, AssetKind kind) const;
  template <class T>
  std::shared_ptr<T> Reference(std::string_view key) const {
    return AssetCast<T>(Reference(key, T::kKind));
  }

 private:
  const std::string& type_;
  const nlohmann::json& json_;
  const AssetResolver& resolve_;
  const std::string& templateName_;
};

// Adds and configures one component on a new instance.
using ComponentSetup = std::function<void(GameObject&)>;
// Reads a component's settings (may throw on malformed settings) into its setup step.
using ComponentReader = std::function<ComponentSetup(const ComponentSettings&)>;

class ComponentRegistry {
 public:
  // Registering a type again replaces its reader. Thread-safe.
  static void Register(const std::string& typeName, ComponentReader reader);
  // Registers the reader unless the type has one already (readers of several layers may name
  // the same type; the first keeps it). Checked and written under one lock. True if it did.
  static bool RegisterIfAbsent(const std::string& typeName, ComponentReader reader);
  static bool IsRegistered(const std::string& typeName);
  static ComponentReader Find(const std::string& typeName);
};

struct TemplateComponent {
  std::string type;
  ComponentSetup setup;
};

struct TemplateNode {
  std::string name;
  bool active = true;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

class Template : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Template;
  static constexpr int kMaxDepth = 128;
  // How many templates may sit inside one another through "template" members.
  static constexpr int kMaxNesting = 16;

  AssetKind kind() const override { return kKind; }

  // Reads a template record; null (with a log line) when it is not one. Main thread: readers
  // may load referenced assets.
  static std::shared_ptr<Template> Build(std::string name, const nlohmann::json& record, const AssetResolver& resolve);

  const TemplateNode& root() const { return root_; }

  // Makes the hierarchy as new scene objects, the root named "<root name>(Clone)", under
  // `parent` (null: the root of the active scene). Components are set up while the new
  // objects are inactive, so their Awake and OnEnable see their settings; then the root takes
  // its own active flag. Null (logged) for a destroyed template or without a running engine.
  GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
  // Components left out because their type is unknown or their settings did not read.
  int skippedComponents() const { return skipped_; }

 private:
  explicit Template(std::string name) : Asset(std::move(name)) {}
  void OnDestroy() override {
    root_ = {};
    nested_.clear();
  }
  bool ReadNode(const nlohmann::json& j, TemplateNode& out, const AssetResolver& resolve, int depth);
  // The root of the template an entry's "template" member names; null (logged) when it does not load.
  const TemplateNode* Nested(const nlohmann::json& path, const std::string& where, const AssetResolver& resolve);
  bool Build(const TemplateNode& node, GameObject& go) const;

  TemplateNode root_;
  // The nested templates, kept so that what they refer to stays loaded with this one.
  std::vector<std::shared_ptr<Template>> nested_;
  int skipped_ = 0;
};

}  // namespace engine
