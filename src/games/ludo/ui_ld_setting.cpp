/*
 * Runs the in-game settings window with its exit, rules and sound buttons. OnAwake finds the parts
 * and reads the sound state; OnShow then binds the buttons and OnHide unbinds them, with mBound
 * keeping the two in step. Leaving is the branching part: OnExitDown picks the way out by world,
 * room type and watching, and ExitQuestionKey picks the text to confirm. Room state is read from
 * the game manager at each use, not stored in the window.
 */
#include "games/ludo/ui_ld_setting.h"

#include "core/log/debuger.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_data.h"
#include "hall/hall_msg_mgr.h"
#include "hall/rule_windows.h"
#include "net/net_context.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_manager.h"

namespace Game::Ludo {

using Trelm::UIFramwork::UIManager;

namespace {

// Leaves an object alone that is already in the wanted state, so SetActive runs only on a real
// change.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
template <class C>
void SetShown(const engine::Weak<C>& c, bool shown) {
  if (C* p = c.Get()) SetShown(p->gameObject(), shown);
}

// Sends a click event made of the game's base fields plus the extras; an extra replaces a base
// field with the same key. Without a game manager only the extras go out, and without the hall
// module nothing is sent.
void Report(int32_t eventId, std::map<std::string, std::string> extra) {
  auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>();
  if (!hall) return;
  std::map<std::string, std::string> dic =
      LDGameManager::Inst ? LDGameManager::Inst->GetBaseReportDic(true) : std::map<std::string, std::string>{};
  for (auto& [k, v] : extra) dic[k] = v;
  hall->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK,
                    &dic);
}

// Either source is enough; the global flag counts even when there is no game manager.
bool Watching() { return LudoDefine::IsWatchMode || (LDGameManager::Inst && LDGameManager::Inst->m_isWatching); }
bool FriendRoom() { return LDGameManager::Inst && LDGameManager::Inst->roomType == 1; }

void Ask(const std::string& key, std::function<void()> confirm) {
  UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, key, std::move(confirm), {}, "confirm",
                                     "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

}  // namespace

void UILDSetting::OnAwake() {
  WindowBase::OnAwake();
  Inst = this;
  engine::Transform* root = mUIContent.Get();
  auto find = [&](const std::string& path) -> engine::GameObject* {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) Debuger::Error("UILDSetting: the template has no '{0}'; left out", path);
    return t ? t->gameObject() : nullptr;
  };
  auto button = [&](const std::string& path) -> engine::Button* {
    engine::GameObject* go = find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  };
  if (engine::GameObject* b = find("Btns")) btns = b->rectTransform();
  if (engine::GameObject* r = find("Btns/Rect")) rect = r->rectTransform();
  exitObj = find("Btns/Rect/Exit");
  exitButton = button("Btns/Rect/Exit/Btn");
  rulesObj = find("Btns/Rect/Rules");
  rulesButton = button("Btns/Rect/Rules/Btn");
  soundOnButton = button("Btns/Rect/SoundOn");
  soundOffButton = button("Btns/Rect/SoundOff");
  closeButton = button("Close");
  const MusicManager* music = MusicManager::Instance();
  // With no music manager the sound is taken to be on.
  soundOn = music ? music->Soundstate() : true;
  ShowSoundState();
}

// Shows exactly one of the two buttons, the one for the current state. A tap therefore asks for
// the opposite: OnShow binds the SoundOn button to SetSound(false).
void UILDSetting::ShowSoundState() {
  SetShown(soundOnButton, soundOn);
  SetShown(soundOffButton, !soundOn);
}

void UILDSetting::OnShow() {
  WindowBase::OnShow();
  // Guards against a second OnShow without an OnHide between, which would add the listeners twice
  // and run each action twice per tap.
  if (!mBound) {
    mBound = true;
    AddButtonClickListener(exitButton.Get(), [this] { OnExitDown(); });
    AddButtonClickListener(rulesButton.Get(), [this] { OnRulesClick(); });
    AddButtonClickListener(closeButton.Get(), [this] { Hide(); });
    AddButtonClickListener(soundOnButton.Get(), [this] { SetSound(false); });
    AddButtonClickListener(soundOffButton.Get(), [this] { SetSound(true); });
  }
  // Has to come before the rebuild below, so that the measured size already reflects whether the
  // rules entry is there.
  SetShown(rulesObj.Get(), LDGameManager::Inst && LDGameManager::Inst->roomType == 0);
  if (engine::RectTransform* r = rect.Get()) {
    // Forced now because the size is copied to btns straight afterwards; a normal layout pass
    // would come too late for that.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    if (engine::RectTransform* b = btns.Get()) b->SetSizeDelta(r->sizeDelta);
  }
}

void UILDSetting::OnHide() {
  WindowBase::OnHide();
  if (!mBound) return;
  mBound = false;
  for (const auto& b : {exitButton, rulesButton, closeButton, soundOnButton, soundOffButton})
    if (engine::Button* p = b.Get()) p->onClick.RemoveAllListeners();
}

void UILDSetting::OnDestroy() {
  // Cleared only if it still points here, so destroying an old window does not wipe the pointer of
  // a newer one.
  if (Inst == this) Inst = nullptr;
  WindowBase::OnDestroy();
}

// The buttons change and the event is reported even when there is no music manager to switch.
void UILDSetting::SetSound(bool on) {
  soundOn = on;
  ShowSoundState();
  if (MusicManager* music = MusicManager::Instance()) music->OnSoundChanged(on);
  Report(10110, {{"open", on ? "True" : "False"}});
}

void UILDSetting::OnRulesClick() {
  Hide();
  const LDRoomInfo& room = GameData::Instance().m_ldRoomInfo;
  // The group is tested first: gameGroup 1 opens tab 2 whatever the gameType, then gameType 2
  // opens tab 1, and the rest opens tab 0.
  const int32_t tab = room.gameGroup == 1 ? 2 : room.gameType == 2 ? 1 : 0;
  Game::Hall::GameRuleWindow::Open(LDGameManager::kLudoGameId, tab);
  Report(10109, {});
}

// The friend room is tested before watching, so a watcher in a friend room still gets a question.
// An empty key comes back only for a watcher elsewhere, and OnExitDown leaves without asking in
// that case.
std::string UILDSetting::ExitQuestionKey() {
  if (FriendRoom()) {
    const int32_t owner = Game::Hall::FriendRoomHooks::roomOwnerIdx ? Game::Hall::FriendRoomHooks::roomOwnerIdx() : 0;
    // An owner of 0 means none is known, for example when the hook is unset; the user is then
    // treated as a guest, even if the user id is 0 too.
    const bool isOwner = owner != 0 && owner == net::NetContext::userId();
    const bool running = LDGameManager::Inst && LDGameManager::Inst->isFriendRoomGaming;
    if (isOwner) return running ? "IntentDisbandRoom" : "ConfirmDisbandRoom";
    return running ? "LudoFriendRoomLeave" : "ConfirmLeaveRoom";
  }
  if (Watching()) return {};
  return PieceManager::Inst && PieceManager::Inst->IsWin4P() ? "LDQuiteReward" : "LDQuiteGiveUp";
}

// The order of the tests matters: outside the Ludo world neither room type nor watching is looked
// at. The confirm lambdas capture nothing, so they do not depend on this window still existing
// when the user answers.
void UILDSetting::OnExitDown() {
  Hide();
  if (!WorldManager::IsLudoWorld()) {
    Ask("LDQuiteGiveUp", [] { UILudo::QuitDominoRoom(); });
    return;
  }
  if (FriendRoom()) {
    Ask(ExitQuestionKey(), [] { UILudo::QuitRoom(); });
    return;
  }
  if (Watching()) {
    UILudo::QuitAndReport();
    return;
  }
  Ask(ExitQuestionKey(), [] { UILudo::QuitAndReport(); });
}

}  // namespace Game::Ludo
