#include "core/game_event_ctrl.h"

GameEventCtrl::Bus& GameEventCtrl::TheBus() {
  static Bus bus;
  return bus;
}

void GameEventCtrl::AddListener(GameEventEnum ev, const EventHandler& handler) { TheBus().Add(ev, handler); }

void GameEventCtrl::RemoveListener(GameEventEnum ev, const EventHandler& handler) { TheBus().Remove(ev, handler); }

void GameEventCtrl::Dispatch(GameEventEnum ev, const std::vector<std::any>& args) { TheBus().Dispatch(ev, args); }

size_t GameEventCtrl::ListenerCount(GameEventEnum ev) { return TheBus().Count(ev); }
