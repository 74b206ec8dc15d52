#pragma once
// Template readers of the extended text and its parts: TextPro (with the settings of its six
// extensions), RichTextPro, TextEffect, TextProOutLine, NolineShadow and the text colour
// components. Values out of range (a negative width, an unknown gradient type) are logged and
// read as the default. Safe to call more than once.
namespace Trelm::UGUIPro {

void RegisterTextTemplateReaders();

}  // namespace Trelm::UGUIPro
