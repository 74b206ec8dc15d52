#pragma once
// Listener shortcuts of the windows on buttons, toggles and input fields. Each returns the
// widget; a missing widget is left alone. Removing with no listener removes every listener
// of that event, also those added elsewhere. A lambda is found again only through the
// handler it was added as (keep the handler to remove it later).
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace SF::Core {

namespace widget_detail {

template <class W, class E>
W* Add(W* widget, E W::*event, typename E::Handler listener) {
  if (engine::Object::IsAlive(widget)) (widget->*event).AddListener(std::move(listener));
  return widget;
}

template <class W, class E>
W* Remove(W* widget, E W::*event, const typename E::Handler& listener) {
  if (!engine::Object::IsAlive(widget)) return widget;
  if (listener)
    (widget->*event).RemoveListener(listener);
  else
    (widget->*event).RemoveAllListeners();
  return widget;
}

}  // namespace widget_detail

struct ButtonExt {
  using Listener = engine::UIEvent<>::Handler;
  static engine::Button* AddClick(engine::Button* button, Listener listener) {
    return widget_detail::Add(button, &engine::Button::onClick, std::move(listener));
  }
  static engine::Button* RemoveClick(engine::Button* button, const Listener& listener = {}) {
    return widget_detail::Remove(button, &engine::Button::onClick, listener);
  }
};

struct ToggleExt {
  using Listener = engine::UIEvent<bool>::Handler;
  static engine::Toggle* AddValueChanged(engine::Toggle* toggle, Listener listener) {
    return widget_detail::Add(toggle, &engine::Toggle::onValueChanged, std::move(listener));
  }
  static engine::Toggle* RemoveValueChanged(engine::Toggle* toggle, const Listener& listener = {}) {
    return widget_detail::Remove(toggle, &engine::Toggle::onValueChanged, listener);
  }
};

struct InputHelp {
  using Listener = engine::UIEvent<const std::string&>::Handler;
  static engine::InputField* AddValueChanged(engine::InputField* input, Listener listener) {
    return widget_detail::Add(input, &engine::InputField::onValueChanged, std::move(listener));
  }
  static engine::InputField* RemoveValueChanged(engine::InputField* input, const Listener& listener = {}) {
    return widget_detail::Remove(input, &engine::InputField::onValueChanged, listener);
  }
};

}  // namespace SF::Core
