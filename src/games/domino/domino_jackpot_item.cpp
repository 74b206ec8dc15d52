/*
 * Feeds shell-task messages to the base's task display and handles the clicks of two buttons.
 * BindOwn looks up the bubble and the buttons from the template's paths, and InitSkin then
 * connects the buttons, so it needs BindOwn to have run. A missing button or bubble is skipped
 * where it would be used.
 */
#include "games/domino/domino_jackpot_item.h"

#include "core/base_t.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "hall/jackpot/jackpot_rule_window.h"
#include "ui/input/button_pro.h"

namespace Game::Domino {

namespace {

// An engine object can be destroyed while a plain pointer to it remains, so the null test alone is
// not enough.
bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

}  // namespace

void DominoJackpotItem::InitSkin(const Game::Jackpot::pb::PurpleShellTaskPub&) {
  Debuger::Log("InitSkin");
  ResetExplain();
  // Removed first, so a second skin does not click twice.
  auto bind = [this](Trelm::UGUIPro::ButtonProBase* button, void (DominoJackpotItem::*method)()) {
    if (!Alive(button)) return;
    const Trelm::UGUIPro::ButtonAction action(this, method);
    button->RemoveButtonClick(action);
    button->AddButtonClick(action);
  };
  bind(Btn, &DominoJackpotItem::BtnClick);
  bind(PaoBtn, &DominoJackpotItem::PaoBtnClick);
}

void DominoJackpotItem::UpdateData(const Game::Jackpot::pb::PurpleShellTaskPub& pub, std::function<void()> callback,
                                   bool) {
  TaskShow(pub);
  // The callback runs before this method returns; the third argument changes nothing.
  if (callback) callback();
}

void DominoJackpotItem::ResetExplain() {
  if (Alive(Explain)) Explain->SetActive(false);
}

void DominoJackpotItem::JackpotReward(int64_t amount, int64_t limit) {
  Debuger::Error("DominoJackpotItem: Domino has no jackpot reward ({0} of {1}); nothing shown", amount, limit);
}

void DominoJackpotItem::BindOwn() {
  // Without template paths the members keep their present values.
  if (paths.empty()) return;
  Explain = PathObject("Explain");
  auto button = [this](const char* key) -> Trelm::UGUIPro::ButtonProBase* {
    engine::GameObject* go = PathObject(key);
    return go ? go->GetComponent<Trelm::UGUIPro::ButtonProBase>() : nullptr;
  };
  Btn = button("Btn");
  PaoBtn = button("PaoBtn");
}

void RegisterDominoJackpotItemReader() { Game::Jackpot::RegisterJackpotItemReader<DominoJackpotItem>("DominoJackpotItem"); }

void DominoJackpotItem::BtnClick() {
  Game::Jackpot::JackpotRuleWindow::ShowRules(static_cast<int32_t>(Game::Jackpot::JackpotRuleType::JackpotDomino));
}

void DominoJackpotItem::PaoBtnClick() {
  if (!Alive(Explain)) return;
  Explain->SetActive(false);
  BaseT::CancelTweens(Explain);
}

}  // namespace Game::Domino
