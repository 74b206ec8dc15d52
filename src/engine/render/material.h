#pragma once
// Shaders by name and materials: a shader plus named properties (ints, floats, colours,
// vectors, textures) and keywords that code sets and reads back. A shader is a name the
// engine knows (the built-in ones below, and those the app's content registers). The
// software renderer draws "UI/Default" (the texture times the vertex colour), "UI/Grey"
// (the same turned grey), "UI/GreyOnZeroRed" (the default, except that a graphic whose colour
// has a zero red channel draws the picture's luminance: how a head turns grey for a player who
// left) and "UI/OutlinedText" (a glyph with an outline ring, from the extra vertex channels); a
// registered shader may be drawn as one of them (an alias), every other shader
// draws as the default one. Particle and skeleton materials are only kept and read back.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

class Texture2D;

class Shader {
 public:
  // Names known from the start.
  static constexpr const char* kUIDefault = "UI/Default";
  static constexpr const char* kUIGrey = "UI/Grey";
  // The default, but a graphic coloured with red 0 draws its picture's luminance (times alpha).
  static constexpr const char* kUIGreyOnZeroRed = "UI/GreyOnZeroRed";
  // A glyph inside its texture rectangle over an outline ring, both from the extra vertex
  // channels (uv1/uv2 the rectangle, normal.z the width, uv3.xy + tangent.zw the colour).
  static constexpr const char* kUIOutlinedText = "UI/OutlinedText";
  static constexpr const char* kSpriteDefault = "Sprites/Default";
  static constexpr const char* kSkeletonGraphic = "Spine/SkeletonGraphic";
  static constexpr const char* kParticles = "Particles/Standard Unlit";

  explicit Shader(std::string name, std::string drawnAs = {})
      : name_(std::move(name)), drawnAs_(drawnAs.empty() ? name_ : std::move(drawnAs)) {}

  // The shader of that name, or null (with a warning) for a name nobody registered.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  // Makes a name known (the app's own shaders); returns the shader of that name. With
  // `drawnAs` (a known shader's name) the renderer draws it as that one. A name registered
  // already keeps its first meaning; a different alias for it is logged and ignored.
  static std::shared_ptr<const Shader> Register(std::string name, std::string_view drawnAs = {});
  // Forgets a name (content that goes away); shaders already found stay usable.
  static void Unregister(std::string_view name);
  static int PropertyToID(std::string_view name);

  const std::string& name() const { return name_; }
  // The shader the renderer draws this one as (its own name unless it is an alias).
  const std::string& drawnAs() const { return drawnAs_; }
  bool isSupported() const { return true; }

 private:
  std::string name_;
  std::string drawnAs_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader);
  // A copy: same shader, properties and keywords (the engine's "new Material(source)").
  Material(const Material& source) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  // -1: the shader's own queue.
  int renderQueue = -1;

  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> s) { shader_ = std::move(s); }

  // Ints and floats share one store, as the engine keeps them.
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, const Color& value);
  // An unset "_Color" is white, any other unset colour transparent black.
  Color GetColor(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& value);
  Vector4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> value);
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  // True once a value of that name was set.
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void CopyPropertiesFromMaterial(const Material& other);

  // Drawn grey: the engine's grey shader or one registered to draw as it.
  bool IsGrey() const { return shader_ && shader_->drawnAs() == Shader::kUIGrey; }
  // Drawn grey only while the graphic's colour has a zero red channel.
  bool IsGreyOnZeroRed() const { return shader_ && shader_->drawnAs() == Shader::kUIGreyOnZeroRed; }

 private:
  struct Value {
    float number = 0;
    Vector4 vector;  // colours as (r, g, b, a)
    std::shared_ptr<Texture2D> texture;
    enum class Kind { Number, Vector, Texture } kind = Kind::Number;
  };
  std::shared_ptr<const Shader> shader_;
  std::unordered_map<std::string, Value> values_;
  std::vector<std::string> keywords_;
};

}  // namespace engine
