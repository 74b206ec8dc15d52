/*
 * Runs the stake selection from opening to the handover to the matching window, and registers the
 * Domino side windows. A start passes the chosen stake to the hall's MatchLogicCtrl and leaves
 * this window open; the MatchSuccess event then opens the matching window and closes this one. The
 * window listens for that event only between OnShow and OnHide, with mListening keeping the two in
 * step.
 */
#include "games/domino/domino_select_window.h"

#include "core/log/debuger.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/resources/template.h"
#include "games/domino/card_point_counter.h"
#include "games/domino/domino_result_window.h"
#include "games/domino/insed_ui.h"
#include "games/domino/ui_add_time.h"
#include "hall/choose_bet.h"
#include "hall/hall_hooks.h"
#include "hall/match_logic_ctrl.h"
#include "hall/matching_window.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Domino {

using Trelm::UIFramwork::UIManager;

void DominoSelectWindowDataComponent::GeneratorListener(DominoSelectWindow* window) {
  BetsRootChooseBet = Bound<Game::Hall::ChooseBet>("BetsRootChooseBet");
  StartButton = Bound<engine::Button>("StartButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  window->AddButtonClickListener(StartButton.Get(), [window] { window->OnStartClick(); });
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
}

void DominoSelectWindow::OnAwake() {
  // Set before the base OnAwake runs, so that the base already finds the tweens switched off.
  mDisableAnim = true;
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<DominoSelectWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
}

void DominoSelectWindow::OnShow() {
  WindowBase::OnShow();
  // The stake text shows the stake a start would send.
  if (DominoSelectWindowDataComponent* d = mData.Get())
    if (Game::Hall::ChooseBet* bet = d->BetsRootChooseBet.Get()) bet->Refress();
  // OnShow may run again without an OnHide between; the flag keeps the listener from being added
  // twice, which would handle one match success twice.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::MatchSuccess, this, &DominoSelectWindow::OnMatchSuccess);
    mListening = true;
  }
}

void DominoSelectWindow::OnHide() {
  WindowBase::OnHide();
  // Removes the listener only if OnShow added it, so a hidden window no longer reacts to a match
  // started elsewhere.
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::MatchSuccess, this, &DominoSelectWindow::OnMatchSuccess);
    mListening = false;
  }
}

// Needs both the stake chooser and the matching logic and starts nothing if either is missing. It
// does not close the window: a refused start leaves the player here to pick another stake.
void DominoSelectWindow::OnStartClick() {
  DominoSelectWindowDataComponent* d = mData.Get();
  Game::Hall::ChooseBet* bet = d ? d->BetsRootChooseBet.Get() : nullptr;
  auto* match = World::GetExitsLogicCtrl<Game::Hall::MatchLogicCtrl>();
  if (!bet || !match) {
    Debuger::Error("DominoSelectWindow: no stake chooser or matching logic; no match started");
    return;
  }
  const int32_t result = match->VerfiyGoldAndStartMatching(GameID::DOMINO, bet->GetCurrentSetting(), kPlayerNum,
                                                           KorvelDomino::Dictionary::Normal,
                                                           KorvelDomino::Dictionary::SportsMode);
  // Any result but kStarted means that no matching began; here it is only logged.
  if (result != Game::Hall::MatchLogicCtrl::kStarted)
    Debuger::Log("DominoSelectWindow: matching not started ({0})", result);
}

void DominoSelectWindow::OnCloseClick() { CloseWindow(true); }

// The matching window is opened before this one closes, so the selection stays up until its
// successor is there.
void DominoSelectWindow::OnMatchSuccess(const std::any&) {
  UIManager& ui = UIManager::Instance();
  ui.PopUpWindow<Game::Hall::MatchingWindow>();
  CloseWindow(true);
}

namespace {

// Registers a component that needs no settings from its template: the settings are ignored and the
// returned setup step simply adds a T to the object. RegisterIfAbsent leaves an existing reader
// for the same name in place, so repeated calls do no harm.
template <class T>
void RegisterPlain(const std::string& type) {
  engine::ComponentRegistry::RegisterIfAbsent(type, [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<T>(); };
  });
}

}  // namespace

// The strings are the type names under which templates refer to these components, so they must
// stay as the templates have them. Call this before any of these windows is opened.
void RegisterDominoSideWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<DominoSelectWindow>();
  WindowRegistry::Register<UIAddTime>();
  WindowRegistry::Register<DominoResultWindow>();
  RegisterBindingReader<DominoSelectWindowDataComponent>("DominoSelectWindowDataComponent");
  RegisterBindingReader<DominoResultWindowDataComponent>("DominoResultWindowDataComponent");
  RegisterBindingReader<InsedUI>("InsedUI");
  RegisterPlain<CardPointCounter>("CardPointCounter");
  RegisterPlain<PointCounter_DiceItem>("PointCounter_DiceItem");
  RegisterPlain<PointCounter_CardItem>("PointCounter_CardItem");
  // The hall opens the selection through this hook and so needs no knowledge of the window's type.
  Game::Hall::HallHooks::openDominoSelectWindow = [] { UIManager::Instance().PopUpWindow<DominoSelectWindow>(); };
}

}  // namespace Game::Domino
