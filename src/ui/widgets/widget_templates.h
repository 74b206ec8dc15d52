#pragma once
// Template readers for the input widgets, the red-dot badge item and the list widgets (tab
// menu, tab, attachment cell, timed hide, layout refresh). Registered with the window
// framework's readers; safe to call more than once.
namespace UIWidgets {

void RegisterWidgetTemplateReaders();

}  // namespace UIWidgets
