#pragma once
// Small helpers the message page and the chat view share: parts found by child path, showing
// and hiding, labels, the click reports and trimming. Main thread only.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/world.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "hall/hall_msg_mgr.h"

namespace Game::Hall::chatview {

template <class T>
T* Child(engine::Component* c, const char* path) {
  engine::Transform* t = c->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

inline engine::GameObject* ChildObject(engine::Component* c, const char* path) {
  engine::Transform* t = c->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

inline void Activate(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

inline void SetLabel(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

inline void Report(int32_t id, const HallMsgMgr::ExtraPairs* extra = nullptr) {
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->ReportEvent(id, 1, extra);
}

// Lays a label out at most `maxWidth` wide: its width is measured unwrapped, then its height at
// that width (a width left by an earlier text would wrap it). Returns the width.
inline float FitText(engine::Text& t, float maxWidth) {
  engine::RectTransform* r = t.gameObject()->rectTransform();
  r->SetSizeDelta({maxWidth, r->sizeDelta.y});
  const float w = std::min(maxWidth, t.preferredWidth());
  r->SetSizeDelta({w, r->sizeDelta.y});
  r->SetSizeDelta({w, t.preferredHeight()});
  return w;
}

// Without the white space at either end.
inline std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const auto a = s.find_first_not_of(ws);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace Game::Hall::chatview
