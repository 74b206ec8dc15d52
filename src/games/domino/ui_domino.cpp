#include "games/domino/ui_domino.h"

namespace Game::Domino {

void UIDomino::OnAwake() {
  WindowBase::OnAwake();
  if (!Inst) Inst = this;
}

void UIDomino::OnDestroy() {
  if (Inst == this) Inst = nullptr;
  WindowBase::OnDestroy();
}

}  // namespace Game::Domino
