#pragma once
// The message page on the signed-in hall with private chat open over the loopback chat server:
// the real social window (packed template, with the nested page DynamicItem/MsgPage.prefab)
// opened on its message page through the hall's hand-over, injected pointer events, pictures
// over the loopback HTTPS service.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/list_view.h"
#include "social/chat/private/chat_view.h"
#include "social/chat/private/msg_page.h"
#include "social/private/private_chat_fixture.h"
#include "social/friends/teman_window.h"
#include "ui/framework/window_base.h"

namespace engine {
class EventSystem;
class GameObject;
}  // namespace engine

namespace chattest {

// Shown on screen: active with all its parents.
inline bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
template <class T>
bool Active(const engine::Weak<T>& w) {
  T* p = w.Get();
  if constexpr (std::is_base_of_v<engine::GameObject, T>)
    return Active(p);
  else
    return p && Active(p->gameObject());
}

class MsgPageTest : public PrivateChatTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The social window opened on its message page (the last partner selected).
  Game::Hall::MsgComp* OpenPage();
  engine::Vector2 ScreenCentre(engine::GameObject* obj);
  void Tap(engine::GameObject* obj);
  void Tap(engine::Component* c);
  // The dialog's confirm button, tapped.
  void Confirm();
  std::string ToastText() const;
  // The list's items shown now, with their components of a kind, top to bottom.
  template <class T>
  std::vector<T*> Shown(engine::LoopListView2* list) const;
  // Sessions with `partners` players (ids 5000.., one message each), in one push.
  void PushPartners(int partners, std::int64_t reqid);
  void ServePicture(const std::string& path, int w, int h);

  engine::EventSystem* es = nullptr;
  Game::Hall::TemanWindow* social = nullptr;
  Game::Hall::MsgComp* page = nullptr;
};

template <class T>
std::vector<T*> MsgPageTest::Shown(engine::LoopListView2* list) const {
  std::vector<T*> out;
  for (int32_t i = 0; list && i < list->ShownItemCount(); ++i)
    if (engine::LoopListViewItem2* item = list->GetShownItemByIndex(i))
      if (item->gameObject()->activeInHierarchy())
        if (auto* c = item->gameObject()->GetComponent<T>()) out.push_back(c);
  return out;
}

}  // namespace chattest
