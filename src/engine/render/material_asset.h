#pragma once
// A material packaged as a settings asset (".asset" JSON), so that content can name shared
// materials by path:
//   {"$type": "Material", "shader": "Particles/Standard Unlit", "renderQueue": 3000,
//    "floats": {"_IsClip": 0}, "colors": {"_Color": [1, 1, 1, 1]},
//    "vectors": {"_Area": [0, 0, 0, 0]}, "keywords": ["_ALPHABLEND_ON"]}
// Loading the same path again gives the same asset and so the same material.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/resources/scriptable_object.h"

namespace engine {

class MaterialAsset : public ScriptableObject {
 public:
  static constexpr const char* kTypeName = "Material";

  std::string shaderName;
  int renderQueue = -1;
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Color>> colors;
  std::vector<std::pair<std::string, Vector4>> vectors;
  std::vector<std::string> keywords;

  // The material these settings describe, named after the asset; made on first use (main
  // thread). Its shader is null (with the shader lookup's warning) when the name is unknown.
  const std::shared_ptr<Material>& material();

 protected:
  void ReadFields(const nlohmann::json& record) override;

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
