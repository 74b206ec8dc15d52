/*
 * Parses a material's JSON settings into plain fields, then builds one Material from them on first
 * request and caches it. ReadFields has to run before material(), as later field changes don't
 * reach a material already built.
 */
#include "engine/render/material_asset.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

Vector4 ReadVector(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 4) throw std::runtime_error("a colour or vector needs four numbers, not " + v.dump());
  return Vector4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
}

}  // namespace

void MaterialAsset::ReadFields(const nlohmann::json& j) {
  // The only required key: at() throws when it is missing, while the others have defaults.
  shaderName = j.at("shader").get<std::string>();
  renderQueue = j.value("renderQueue", -1);
  floats.clear();
  colors.clear();
  vectors.clear();
  const auto section = [&j](const char* key) { return j.value(key, nlohmann::json::object()); };
  // Named copies keep the JSON alive while the loops below iterate over items().
  const nlohmann::json f = section("floats"), c = section("colors"), v = section("vectors");
  for (const auto& [k, x] : f.items()) floats.emplace_back(k, x.get<float>());
  for (const auto& [k, x] : c.items()) {
    const Vector4 rgba = ReadVector(x);
    colors.emplace_back(k, Color(rgba.x, rgba.y, rgba.z, rgba.w));
  }
  for (const auto& [k, x] : v.items()) vectors.emplace_back(k, ReadVector(x));
  keywords = j.value("keywords", std::vector<std::string>());
}

const std::shared_ptr<Material>& MaterialAsset::material() {
  if (!material_) {
    material_ = std::make_shared<Material>(Shader::Find(shaderName));
    material_->name = name();
    material_->renderQueue = renderQueue;
    // If a name appears in several sections, the last one applied wins: vectors over colours over
    // floats.
    for (const auto& [k, v] : floats) material_->SetFloat(k, v);
    for (const auto& [k, v] : colors) material_->SetColor(k, v);
    for (const auto& [k, v] : vectors) material_->SetVector(k, v);
    for (const auto& k : keywords) material_->EnableKeyword(k);
  }
  return material_;
}

}  // namespace engine
