/*
 * Finds the two end panels at wake and hands them out by window name, activating the win panel on
 * the way.
 */
#include "games/domino/insed_ui.h"

#include "engine/game_object.h"
#include "ui/framework/window_config.h"

namespace Game::Domino {

void InsedUI::Awake() {
  m_win = BoundObject("m_win");
  m_loss = BoundObject("m_loss");
  m_ins = this;
}

void InsedUI::OnDestroy() {
  // A later holder may have taken m_ins over; only its own entry is cleared.
  if (m_ins == this) m_ins = nullptr;
}

engine::GameObject* InsedUI::GetInsedUI(const Trelm::UIFramwork::WindowData& data) {
  if (data.name == kWinName) {
    engine::GameObject* win = m_win.Get();
    if (win) win->SetActive(true);
    return win;
  }
  if (data.name == kLossName) return m_loss.Get();
  return nullptr;
}

}  // namespace Game::Domino
