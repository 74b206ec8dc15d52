#pragma once
// Shaders by name and materials: a shader plus named properties (colours, floats, vectors,
// textures) and keywords. The software renderer draws the shaders it knows: "UI/Default" (the
// texture times the vertex colour), "UI/UIGrey" (the same turned grey) and "TextPro/Text"
// (drawn as the default one). Other names can be registered so that Shader::Find finds them;
// they draw as the default shader.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math.h"

namespace engine {

class Texture2D;

class Shader {
 public:
  // Null when no shader of that name is known.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Makes a shader name known (idempotent).
  static std::shared_ptr<Shader> Register(const std::string& name);

  const std::string& name() const { return name_; }

 private:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }

  // "_MainTex" and "_Color".
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  bool HasProperty(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  void SetInt(const std::string& name, int32_t v) { SetFloat(name, static_cast<float>(v)); }
  int32_t GetInt(const std::string& name) const { return static_cast<int32_t>(GetFloat(name)); }
  void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
  // White for an unset "_Color", else transparent black when unset.
  Color GetColor(const std::string& name) const;
  void SetVector(const std::string& name, const Vector4& v) { vectors_[name] = v; }
  Vector4 GetVector(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name] = std::move(t); }
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;

  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

  int32_t renderQueue = 3000;

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
  std::set<std::string> keywords_;
};

}  // namespace engine
