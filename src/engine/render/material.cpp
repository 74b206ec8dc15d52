#include "engine/render/material.h"

#include <mutex>

namespace engine {

namespace {
struct ShaderTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Shader>> byName;
};
ShaderTable& Table() {
  static ShaderTable t;
  return t;
}
}  // namespace

std::shared_ptr<Shader> Shader::Register(const std::string& name) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto& s = t.byName[name];
  if (!s) s.reset(new Shader(name));
  return s;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  static const bool builtIns = [] {
    for (const char* n : {"UI/Default", "UI/UIGrey", "TextPro/Text"}) Register(n);
    return true;
  }();
  (void)builtIns;
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (shader_) name = shader_->name();
}

bool Material::HasProperty(const std::string& n) const {
  return floats_.count(n) || colors_.count(n) || vectors_.count(n) || textures_.count(n);
}

float Material::GetFloat(const std::string& n) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& n) const {
  auto it = colors_.find(n);
  if (it != colors_.end()) return it->second;
  return n == "_Color" ? Color::white() : Color::clear();
}

Vector4 Material::GetVector(const std::string& n) const {
  auto it = vectors_.find(n);
  return it == vectors_.end() ? Vector4() : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
