/*
 * Maps shader names to shared immutable Shader objects and property names to ids in one
 * process-wide registry, and implements the value store of materials. One mutex guards both maps,
 * while a Material has no lock of its own. A material keeps its shader alive through a shared
 * pointer and files its values under property strings, not ids. Each setter replaces the whole
 * entry along with its kind, and a getter falls back to a default when the kind differs.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <mutex>

#include "engine/log.h"

namespace engine {
namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, std::shared_ptr<const Shader>> shaders;
  std::unordered_map<std::string, int> ids;
  Registry() {
    for (const char* n : {Shader::kUIDefault, Shader::kUIGrey, Shader::kUIGreyOnZeroRed, Shader::kUIOutlinedText, Shader::kSpriteDefault,
                          Shader::kSkeletonGraphic, Shader::kParticles, "Spine/Skeleton", "Particles/Alpha Blended",
                          "Unlit/Texture", "Unlit/Transparent", "Standard"})
      shaders.emplace(n, std::make_shared<Shader>(n));
  }
};

Registry& Shaders() {
  // Built on first use, so shaders can be looked up even during static initialisation; the
  // language makes that first construction thread-safe.
  static Registry r;
  return r;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  auto& r = Shaders();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.shaders.find(std::string(name));
  if (it != r.shaders.end()) return it->second;
  Debug::LogWarning("Shader not found: " + std::string(name));
  return nullptr;
}

// An alias is resolved once, at registration. If A draws as "UI/Grey" and B is then registered as
// A, B stores "UI/Grey" itself and keeps it even after A is unregistered.
std::shared_ptr<const Shader> Shader::Register(std::string name, std::string_view drawnAs) {
  auto& r = Shaders();
  std::string problem;
  std::shared_ptr<const Shader> out;
  {
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.shaders.find(name);
    std::string target;
    if (!drawnAs.empty() && drawnAs != name) {
      auto t = r.shaders.find(std::string(drawnAs));
      // An unknown target leaves `target` empty, so the new shader is still registered and draws
      // under its own name.
      if (t == r.shaders.end()) problem = "Shader " + name + ": cannot draw as unknown shader " + std::string(drawnAs);
      else target = t->second->drawnAs();
    }
    if (it != r.shaders.end()) {
      // Registering again without an alias, or with one that resolves to the same shader, just
      // returns the existing object without a warning.
      if (!target.empty() && target != it->second->drawnAs())
        problem = "Shader " + name + " is registered already; it keeps drawing as " + it->second->drawnAs();
      out = it->second;
    } else {
      out = std::make_shared<Shader>(name, std::move(target));
      r.shaders.emplace(std::move(name), out);
    }
  }
  if (!problem.empty()) Debug::LogWarning(problem);  // outside the lock: a log sink may find shaders
  return out;
}

void Shader::Unregister(std::string_view name) {
  auto& r = Shaders();
  std::lock_guard<std::mutex> g(r.lock);
  r.shaders.erase(std::string(name));
}

int Shader::PropertyToID(std::string_view name) {
  auto& r = Shaders();
  std::lock_guard<std::mutex> g(r.lock);
  // Ids start at 1 and are never removed: the first name gets 1, the second 2. For a known name
  // emplace inserts nothing and the old id is returned.
  auto [it, added] = r.ids.emplace(std::string(name), static_cast<int>(r.ids.size()) + 1);
  return it->second;
}

Material::Material(std::shared_ptr<const Shader> s) : shader_(std::move(s)) {
  if (shader_) name = shader_->name();
}

void Material::SetFloat(std::string_view property, float value) {
  Value& v = values_[std::string(property)];
  // Resets the kind to Number and releases a texture the property may have held.
  v = Value{};
  v.number = value;
}

float Material::GetFloat(std::string_view property) const {
  auto it = values_.find(std::string(property));
  return it != values_.end() && it->second.kind == Value::Kind::Number ? it->second.number : 0.0f;
}

// Colours are stored as vectors, so GetVector reads back a colour and GetColor a vector.
void Material::SetColor(std::string_view property, const Color& c) { SetVector(property, Vector4(c.r, c.g, c.b, c.a)); }

Color Material::GetColor(std::string_view property) const {
  auto it = values_.find(std::string(property));
  if (it == values_.end() || it->second.kind != Value::Kind::Vector)
    return property == "_Color" ? Color::white() : Color::clear();
  const Vector4& v = it->second.vector;
  return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(std::string_view property, const Vector4& value) {
  Value& v = values_[std::string(property)];
  v = Value{};
  v.kind = Value::Kind::Vector;
  v.vector = value;
}

Vector4 Material::GetVector(std::string_view property) const {
  auto it = values_.find(std::string(property));
  return it != values_.end() && it->second.kind == Value::Kind::Vector ? it->second.vector : Vector4::zero();
}

// Setting a null texture still creates the entry, so HasProperty then returns true.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> value) {
  Value& v = values_[std::string(property)];
  v = Value{};
  v.kind = Value::Kind::Texture;
  v.texture = std::move(value);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  auto it = values_.find(std::string(property));
  return it != values_.end() && it->second.kind == Value::Kind::Texture ? it->second.texture : nullptr;
}

bool Material::HasProperty(std::string_view property) const { return values_.count(std::string(property)) != 0; }

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps the list free of duplicates and in the order of enabling.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Replaces all values and keywords, dropping those only this material had. The shader, name and
// renderQueue stay, and textures are shared, not cloned.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  values_ = other.values_;
  keywords_ = other.keywords_;
}

}  // namespace engine
