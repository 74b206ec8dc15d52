/*
 * Maps each of the UI's shader names to a shader kind built into the engine.
 */
#include "ui/ui_shaders.h"

#include "engine/render/material.h"

namespace Trelm::UIFramwork {

void UIShaders::Register() {
  engine::Shader::Register(kUIGrey, engine::Shader::kUIGrey);
  engine::Shader::Register(kTextPro, engine::Shader::kUIOutlinedText);
}

}  // namespace Trelm::UIFramwork
