#pragma once
// Template readers for what window templates are made of: the engine's UI elements (canvas,
// scaler, group, image, raw image, text, button, toggle, slider, input field, scroll view, clip
// mask, recycled list, and the parts that name themselves to a widget above them) and the framework's own
// components (the windows' data components, the toast, the sorting-depth components). Safe to
// call more than once; a type that already has a reader keeps it.
namespace Trelm::UIFramwork {

void RegisterWindowTemplateReaders();

}  // namespace Trelm::UIFramwork
