/*
 * Reads a JSON hierarchy once into a tree of nodes holding ready-made setup steps, then replays
 * that tree for every instance. Build drives ReadNode, which looks up a reader per component type
 * and recurses into children; Nested fetches another template through the resolver, and its root
 * is copied into the entry. Instantiate walks the finished tree without touching JSON again.
 * Errors have two weights: a bad component is logged and counted, while a malformed object entry
 * fails the whole template. The reader table is shared by all templates and guarded by one mutex.
 */
#include "engine/resources/template.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

namespace {
// The mutex and the table are function-local statics, made on first use, so a registration that
// runs during static initialisation in another source file still finds them constructed.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<std::string, ComponentReader>& Readers() {
  static std::unordered_map<std::string, ComponentReader> r;
  return r;
}
Vector2 ReadVector2(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
Vector3 ReadVector3(const nlohmann::json& j) {
  // A two-element array is accepted with z as 0, so [10, 20] reads as (10, 20, 0).
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.0f};
}

// The placement members both transform kinds share, read once.
struct Placement {
  // An empty optional means the record did not name the member, and Apply then leaves the
  // transform's current value alone.
  std::optional<Vector3> position, scale;
  std::optional<Quaternion> rotation;
  explicit Placement(const nlohmann::json& j) {
    if (j.contains("localPosition")) position = ReadVector3(j["localPosition"]);
    if (j.contains("localScale")) scale = ReadVector3(j["localScale"]);
    if (j.contains("localRotation")) {
      const auto& r = j["localRotation"];
      // Four numbers are taken as quaternion components in the order given; any other length is
      // read as Euler angles, so [0, 0, 90] goes through Quaternion::Euler.
      rotation = r.size() == 4 ? Quaternion(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(),
                                            r.at(3).get<float>())
                               : Quaternion::Euler(ReadVector3(r));
    }
  }
  void Apply(Transform& t) const {
    if (position) t.SetLocalPosition(*position);
    if (rotation) t.SetLocalRotation(*rotation);
    if (scale) t.SetLocalScale(*scale);
  }
};

void RegisterTransformReaders() {
  static std::once_flag once;
  // Runs at the first Template::Build. A "Transform" or "RectTransform" reader registered before
  // that is kept.
  std::call_once(once, [] {
    if (!ComponentRegistry::IsRegistered("Transform"))
      ComponentRegistry::Register("Transform", [](const ComponentSettings& s) -> ComponentSetup {
        Placement p(s.json());
        // The parsed values are captured by copy. ComponentSettings holds only references to the
        // JSON, which need not exist any more when an instance is made.
        return [p](GameObject& go) { p.Apply(*go.transform()); };
      });
    if (!ComponentRegistry::IsRegistered("RectTransform"))
      ComponentRegistry::Register("RectTransform", [](const ComponentSettings& s) -> ComponentSetup {
        const auto& j = s.json();
        Placement p(j);
        struct Rect2 {
          std::optional<Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        } r;
        if (j.contains("anchorMin")) r.anchorMin = ReadVector2(j["anchorMin"]);
        if (j.contains("anchorMax")) r.anchorMax = ReadVector2(j["anchorMax"]);
        if (j.contains("pivot")) r.pivot = ReadVector2(j["pivot"]);
        if (j.contains("sizeDelta")) r.sizeDelta = ReadVector2(j["sizeDelta"]);
        if (j.contains("anchoredPosition")) r.anchoredPosition = ReadVector2(j["anchoredPosition"]);
        return [p, r](GameObject& go) {
          auto* rt = go.AddComponent<RectTransform>();
          if (!rt) return;
          // The shared placement goes first and anchoredPosition last, so when a record has both
          // localPosition and anchoredPosition, the latter is applied on top of the former.
          p.Apply(*rt);
          if (r.anchorMin) rt->SetAnchorMin(*r.anchorMin);
          if (r.anchorMax) rt->SetAnchorMax(*r.anchorMax);
          if (r.pivot) rt->SetPivot(*r.pivot);
          if (r.sizeDelta) rt->SetSizeDelta(*r.sizeDelta);
          if (r.anchoredPosition) rt->SetAnchoredPosition(*r.anchoredPosition);
        };
      });
  });
}
}  // namespace

std::shared_ptr<Asset> ComponentSettings::Reference(std::string_view key, AssetKind kind) const {
  auto it = json_.find(key);
  if (it == json_.end() || it->is_null()) return nullptr;
  // The throw lands in ReadNode's per-component catch, so a wrongly typed member costs the whole
  // component. An asset that is not found only gives a warning and null, and the reader decides
  // what to do with it.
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

bool ComponentRegistry::RegisterIfAbsent(const std::string& typeName, ComponentReader reader) {
  std::lock_guard lock(RegistryMutex());
  // try_emplace leaves an existing reader untouched, and second is true only when the new one went
  // in.
  return Readers().try_emplace(typeName, std::move(reader)).second;
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
  std::lock_guard lock(RegistryMutex());
  return Readers().count(typeName) != 0;
}

ComponentReader ComponentRegistry::Find(const std::string& typeName) {
  std::lock_guard lock(RegistryMutex());
  auto it = Readers().find(typeName);
  // Returns a copy, so the reader runs after the lock is released. A reader may load another
  // template, which calls Find again on the same thread and would deadlock on this non-recursive
  // mutex if it were still held.
  return it == Readers().end() ? ComponentReader{} : it->second;
}

std::shared_ptr<Template> Template::Build(std::string name, const nlohmann::json& record, const AssetResolver& resolve) {
  RegisterTransformReaders();
  // The constructor is private, which rules out make_shared here.
  std::shared_ptr<Template> t(new Template(std::move(name)));
  try {
    // ReadNode has logged its own reason when it returns false. The catch serves exceptions
    // outside the component loop's own catch, such as a "name" that is not a string.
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
  // Components a nested template brings and this entry sets again: the entry's setting wins.
  std::vector<std::string> inherited;
  if (auto nested = j.find("template"); nested != j.end()) {
    if (const TemplateNode* base = Nested(*nested, out.name, resolve)) {
      // The assignment below overwrites the whole node, including the name read above, so the
      // entry's own name is saved first.
      const std::string ownName = out.name;
      out = *base;
      if (j.contains("name")) out.name = ownName;
      if (j.contains("active")) out.active = j.value("active", true);
      // inherited[i] is the type of out.components[i]. The indexes stay matched because later
      // components are only appended or replaced in place.
      for (const auto& c : out.components) inherited.push_back(c.type);
    }
  }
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
        // An empty setup leaves the component out without counting it as skipped, and a nested
        // component of the same type stays as it was. The nested one also survives when the reader
        // throws, since nothing has been replaced yet.
        if (!setup) continue;
        auto same = std::find(inherited.begin(), inherited.end(), type);
        if (same != inherited.end()) {
          // Replace the nested one in its place, so the component order stays the nested one's.
          const size_t at = static_cast<size_t>(same - inherited.begin());
          out.components[at].setup = std::move(setup);
          // Marks the nested component as used up, so each one is replaced at most once. With
          // nested [Image, Button] and an entry listing Button twice, the first replaces index 1
          // and the second is appended at index 2.
          same->clear();
        } else {
          out.components.push_back({type, std::move(setup)});
        }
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
      // A failing child fails every level above it, up to Build, which then returns null.
      if (!ReadNode(k, child, resolve, depth + 1)) return false;
      out.children.push_back(std::move(child));
    }
  }
  return true;
}

const TemplateNode* Template::Nested(const nlohmann::json& path, const std::string& where, const AssetResolver& resolve) {
  // A template that names itself, directly or through others, would load for ever.
  thread_local int nesting = 0;
  if (!path.is_string() || path.get<std::string>().empty()) {
    Debug::LogError("template '" + name() + "': the nested template of '" + where + "' is not a path; left out");
    return nullptr;
  }
  const std::string p = path.get<std::string>();
  if (nesting >= kMaxNesting) {
    Debug::LogError("template '" + name() + "': templates nest deeper than " + std::to_string(kMaxNesting) + " at '" +
                    p + "'; left out");
    return nullptr;
  }
  struct Level {
    // The destructor lowers the count even when the resolver throws; otherwise later loads on this
    // thread would start with part of the limit used.
    Level() { ++nesting; }
    ~Level() { --nesting; }
  };
  std::shared_ptr<Template> nested;
  {
    Level level;
    nested = AssetCast<Template>(resolve ? resolve(p, AssetKind::Template) : nullptr);
  }
  if (!nested) {
    Debug::LogError("template '" + name() + "': nested template '" + p + "' of '" + where + "' not found; left out");
    return nullptr;
  }
  // Holding the nested template also keeps the returned root pointer valid while ReadNode copies
  // from it. The same template is stored once however many entries name it.
  if (std::find(nested_.begin(), nested_.end(), nested) == nested_.end()) nested_.push_back(nested);
  // Added for each entry, so a nested template with one skipped component that is used twice adds
  // 2.
  skipped_ += nested->skippedComponents();
  return &nested->root();
}

GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
  if (IsDestroyed()) {
    Debug::LogError("cannot instantiate template '" + name() + "': it was destroyed");
    return nullptr;
  }
  GameObject* root = GameObject::Create((root_.name.empty() ? name() : root_.name) + "(Clone)");
  if (!root) return nullptr;
  root->SetActive(false);
  if (!Build(root_, *root)) {
    // Build stops at the first object it cannot create, so the partly made hierarchy is removed as
    // a whole.
    Object::DestroyImmediate(root);
    return nullptr;
  }
  if (parent) root->transform()->SetParent(parent, worldPositionStays);
  root->SetActive(root_.active);
  return root;
}

bool Template::Build(const TemplateNode& node, GameObject& go) const {
  for (const auto& c : node.components) {
    try {
      c.setup(go);
    } catch (const std::exception& e) {
      // A step that throws does not stop the instance: the remaining components and the children
      // are still made.
      Debug::LogError("template '" + name() + "': " + c.type + " on '" + node.name + "' failed to set up: " + e.what());
    }
  }
  for (const auto& child : node.children) {
    // Children are created after all of this object's components are set up, so a RectTransform is
    // already in place when a child is parented to it. A setup step therefore cannot find the
    // template's children yet.
    GameObject* kid = GameObject::Create(child.name, go.transform());
    if (!kid) return false;
    kid->SetActive(child.active);
    if (!Build(child, *kid)) return false;
  }
  return true;
}

}  // namespace engine
