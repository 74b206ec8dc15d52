#include "games/domino/ui_domino.h"

#include "games/domino/promp_box.h"

namespace Game::Domino {

void UIDomino::OnAwake() {
  WindowBase::OnAwake();
  if (!Inst) Inst = this;
}

void UIDomino::HideAllPromptBoxes() {
  for (PrompBox* box : promptBoxes)
    if (box && engine::Object::IsAlive(box)) box->HideMySelf();
}

void UIDomino::OnDestroy() {
  if (Inst == this) Inst = nullptr;
  WindowBase::OnDestroy();
}

}  // namespace Game::Domino
