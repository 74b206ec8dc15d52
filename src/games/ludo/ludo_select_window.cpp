/*
 * Runs the Ludo room chooser from waking to matching. OnAwake ties the buttons and toggles to the
 * window, loads the player's last settings and puts them on the toggles and the stake chooser.
 * From then on the toggles themselves hold the choice, and OnStartButtonClick reads them back when
 * a match is requested. The window does not close on start: it waits for the MatchSuccess event,
 * which opens the matching window and hides this one. The registration at the end must run before
 * the window can be opened.
 */
#include "games/ludo/ludo_select_window.h"

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ld_result_windows.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/step_select_ctrl.h"
#include "games/ludo/ui_ld_setting.h"
#include "hall/choose_bet.h"
#include "hall/hall_hooks.h"
#include "hall/hall_msg_mgr.h"
#include "hall/match_data_mgr.h"
#include "hall/match_logic_ctrl.h"
#include "hall/matching_window.h"
#include "hall/rule_windows.h"
#include "hall/shop/shop_window.h"
#include "net/net_context.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Ludo {

using Trelm::UIFramwork::UIManager;

// Fills the element fields first, because the listener calls below read them. The player-count and
// magic toggles get no listener, since their state matters only when start is pressed. The mode
// toggles need one because the proposed stake depends on the mode. The lambdas hold plain pointers
// to the window and this component, so both must outlive the listeners.
void LudoSelectWindowDataComponent::GeneratorListener(LudoSelectWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  _2PToggle = Bound<engine::Toggle>("_2PToggle");
  _4PToggle = Bound<engine::Toggle>("_4PToggle");
  ClassicToggle = Bound<engine::Toggle>("ClassicToggle");
  QuickToggle = Bound<engine::Toggle>("QuickToggle");
  IsMagicToggle = Bound<engine::Toggle>("IsMagicToggle");
  ModQusButton = Bound<engine::Button>("ModQusButton");
  MagQusButton = Bound<engine::Button>("MagQusButton");
  BetsRootChooseBet = Bound<Game::Hall::ChooseBet>("BetsRootChooseBet");
  StartButton = Bound<engine::Button>("StartButton");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddToggleClickListener(ClassicToggle.Get(), [window](bool, engine::Toggle*) { window->ProperBets(0); });
  window->AddToggleClickListener(QuickToggle.Get(), [window](bool, engine::Toggle*) { window->ProperBets(2); });
  window->AddButtonClickListener(ModQusButton.Get(), [this] {
    // Read at click time, so the rules shown follow the mode selected at that moment: 1 for quick,
    // 0 for classic or a missing toggle.
    const bool quick = QuickToggle && QuickToggle->isOn();
    Game::Hall::GameRuleWindow::Open(LudoSelectWindow::kGameId, quick ? 1 : 0);
  });
  window->AddButtonClickListener(MagQusButton.Get(), [] { Game::Hall::GameRuleWindow::Open(LudoSelectWindow::kGameId, 2); });
  window->AddButtonClickListener(StartButton.Get(), [window] { window->OnStartButtonClick(); });
}

// Passes the recorded stake only when it was made for the same game type, otherwise 0. With a
// record of type 2 and stake 500, ProperBets(2) passes 500 and ProperBets(0) passes 0. Without a
// chooser it does nothing.
void LudoSelectWindow::ProperBets(int32_t gameType) {
  LudoSelectWindowDataComponent* d = mData.Get();
  Game::Hall::ChooseBet* bet = d ? d->BetsRootChooseBet.Get() : nullptr;
  if (!bet) return;
  bet->SetProperMatchBets(gameType, record && record->gameType == gameType ? record->betsGold : 0);
}

// Leaves record empty unless a readable Ludo record exists, so callers need to test only the
// optional. The user id in the key keeps accounts on one device apart.
void LudoSelectWindow::ReadRecord() {
  record.reset();
  const std::string key = std::string(Game::Hall::RecordLastGameInfo::kLastGameKey) + std::to_string(net::NetContext::userId());
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return;
  record = Game::Hall::RecordLastGameInfo::FromJson(text);
  if (!record) {
    Debuger::Log("LudoSelectWindow: the stored last game '{0}' does not read; the default settings apply", key);
    return;
  }
  // The key carries no game id, so the stored settings may belong to another game; their stake and
  // player count must not be applied here.
  if (record->gameId != kGameId) record.reset();
}

void LudoSelectWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<LudoSelectWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  } else {
    Debuger::Error("LudoSelectWindow: the template has no element binding");
  }
  WindowBase::OnAwake();
  // Must precede the ProperBets calls below, which take the stake from record.
  ReadRecord();
  if (LudoSelectWindowDataComponent* d = mData.Get()) {
    // Sets a toggle without notifying its listeners, which is why each branch calls ProperBets
    // itself. A toggle missing from the template is skipped.
    auto set = [](const engine::Weak<engine::Toggle>& t, bool on) {
      if (engine::Toggle* p = t.Get()) p->SetIsOnWithoutNotify(on);
    };
    if (record) {
      set(d->_2PToggle, record->playerNum == 2);
      set(d->_4PToggle, record->playerNum != 2);
      if (record->gameType == 2) {
        set(d->ClassicToggle, false);
        set(d->QuickToggle, true);
        ProperBets(2);
      } else if (record->gameType == 0) {
        set(d->ClassicToggle, true);
        set(d->QuickToggle, false);
        ProperBets(0);
      }
      set(d->IsMagicToggle, record->gameGroup == 1);
    } else {
      set(d->_2PToggle, true);
      set(d->_4PToggle, false);
      set(d->ClassicToggle, true);
      set(d->QuickToggle, false);
      set(d->IsMagicToggle, false);
      ProperBets(0);
    }
  }
  // A click on the mask outside the window closes it, provided the mask carries a button.
  if (engine::CanvasGroup* mask = mUIMask.Get())
    if (auto* b = mask->gameObject()->GetComponent<engine::Button>()) AddButtonClickListener(b, [this] { Hide(); }, false);
  UIEventControl::AddListener(UIEventEnum::MatchSuccess, this, &LudoSelectWindow::OnMatchSuccess);
  UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &LudoSelectWindow::OnUserInfoChange);
  mListening = true;
}

void LudoSelectWindow::OnDestroy() {
  // The flag limits removal to a window whose OnAwake got as far as subscribing. Each handler is
  // rebuilt from the same object and method as at subscription, so that it names the same
  // listener.
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::MatchSuccess, UIEventControl::EventHandler(this, &LudoSelectWindow::OnMatchSuccess));
    UIEventControl::RemoveListener(UIEventEnum::UserInfoChange,
                                   UIEventControl::EventHandler(this, &LudoSelectWindow::OnUserInfoChange));
  }
  mListening = false;
  WindowBase::OnDestroy();
}

void LudoSelectWindow::OnMatchSuccess(const std::any&) {
  UIManager::Instance().PopUpWindow<Game::Hall::MatchingWindow>();
  Hide();
}

// Refreshes the stake chooser when the user's data changes while the window exists, for instance
// after a change of gold.
void LudoSelectWindow::OnUserInfoChange(const std::any&) {
  if (LudoSelectWindowDataComponent* d = mData.Get())
    if (Game::Hall::ChooseBet* bet = d->BetsRootChooseBet.Get()) bet->Refress();
}

void LudoSelectWindow::OnStartButtonClick() {
  LudoSelectWindowDataComponent* d = mData.Get();
  Game::Hall::ChooseBet* bet = d ? d->BetsRootChooseBet.Get() : nullptr;
  auto* match = World::GetExitsLogicCtrl<Game::Hall::MatchLogicCtrl>();
  if (!bet || !match) {
    Debuger::Error("LudoSelectWindow: no stake chooser or matching logic; no match started");
    return;
  }
  const int64_t stake = bet->GetCurrentSetting();
  // Only the four-player toggle decides: when it is off or missing, the match is for two. The mode
  // and the magic choice fall back to 0 in the same way.
  const int32_t players = d->_4PToggle && d->_4PToggle->isOn() ? 4 : 2;
  const int32_t type = d->QuickToggle && d->QuickToggle->isOn() ? 2 : 0;
  const int32_t group = d->IsMagicToggle && d->IsMagicToggle->isOn() ? 1 : 0;
  const int32_t result = match->VerfiyGoldAndStartMatching(GameID::LUDO, stake, players, type, group);
  // Stored whatever the result, so a player short of gold finds the same choice on returning from
  // the shop.
  if (auto* data = World::GetExitsDataCtrl<Game::Hall::MatchDataMgr>())
    data->RecordLastLudoInfo(kGameId, players, stake, group, type);
  const std::map<std::string, std::string> extra{{"gameId", "LUDO"}};
  if (auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>())
    hall->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(10048), Trelm::UIFramwork::ReportEventType::CLICK,
                      &extra);
  // Only a lack of gold is answered here. After any other result the window stays open until
  // MatchSuccess arrives or the player closes it.
  if (result != Game::Hall::MatchLogicCtrl::kNotEnoughGold) return;
  UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::ONLYCONFRIM, "NoGold",
      [] {
        const auto* user = World::GetExitsDataCtrl<Game::Hall::UserDataMgr>();
        const int32_t entry = user && user->IsGetGift() ? 3 : 14;
        Game::Shop::ShopWindow::ShowGoodsTab(Game::Shop::GoodsType::Coin, static_cast<Game::Shop::EnterType>(entry), "");
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void RegisterLudoSideWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  RegisterLudoHeadTemplateReaders();
  RegisterLudoResultWindows();
  RegisterStepSelectTemplateReader();
  WindowRegistry::Register<UILDSetting>();
  WindowRegistry::Register<LudoSelectWindow>();
  // Lets the template create the component that OnAwake looks for; without it the window would log
  // an error and have no working buttons.
  RegisterBindingReader<LudoSelectWindowDataComponent>("LudoSelectWindowDataComponent");
  Game::Hall::HallHooks::openLudoSelectWindow = [] { UIManager::Instance().PopUpWindow<LudoSelectWindow>(); };
}

}  // namespace Game::Ludo
