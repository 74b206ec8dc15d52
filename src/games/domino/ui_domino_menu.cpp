/*
 * Drives the Domino table's drop-down menu: it finds the entries in the template, shows the set
 * that fits the kind of game, and turns taps into requests to the server. A tap on exit, change
 * table or stand up acts at once when no round holds the player; otherwise it announces an
 * intention that a second tap withdraws. The announced intention lives in the data controller and
 * in the room info, and the entry pictures are drawn from the controller's copy. Waking must come
 * before the buttons are bound, because binding uses the elements found then.
 */
#include "games/domino/ui_domino_menu.h"

#include <map>
#include <memory>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/world.h"
#include "device/music_manager.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_manager.h"
#include "games/domino/game_base.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_world.h"
#include "competition/championship/champ_rule_windows.h"
#include "games/domino/game_base.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_world.h"
#include "hall/rule_windows.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

DominoManager* Manager() { return DominoManager::Inst; }
DominoMsgMgr* Msg() { return World::GetExitsMsg<DominoMsgMgr>(); }

// The settlement phase counts as in game too, so leaving while results are shown is announced
// rather than done at once. Without a manager the answer is false, which sends callers down the
// immediate path.
bool InGame() {
  const DominoManager* m = Manager();
  return m && (m->m_gameStatus == D::Gaming || m->m_gameStatus == D::SettlementResult);
}

bool IsStanding() { return Manager() && Manager()->isMe_Stand; }

// An owner index of 0 means no owner is known, so it is ruled out before the comparison; otherwise
// a user whose id is still 0 would pass as the owner.
bool IsRoomOwner() {
  const auto* user = Game::Hall::HallWorld::UserData;
  const int32_t owner = Game::Hall::FriendRoomOwnerIdx();
  return user && owner != 0 && owner == user->id();
}

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

void Toast(const char* key) { UIManager::Instance().MakeSpecifyToast(key, true); }

// The cancel callback is left empty, so refusing the dialog runs nothing here. Content and title
// are passed on as given, and the callers hand over text keys.
void Dialog(const std::string& content, const std::string& title, std::function<void()> confirm) {
  UIManager::Instance().ShowUISelect(SelectType::NORMAL, content, std::move(confirm), {}, "confirm", "cancel", true,
                                     title, engine::TextAnchor::MiddleCenter);
}

void SetActive(const engine::Weak<engine::GameObject>& obj, bool active) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}

}  // namespace

bool IsChampionshipGame() { return ChampionshipGameExtensions::IsChampionshipGame(); }

// ---- waking and layout ----

void UIDominoMenu::Awake() {
  FindElements();
  // Saved before initView runs, since initView resizes the list and needs the template's full size
  // to start from.
  if (engine::RectTransform* list = menuList.Get()) listSize = list->sizeDelta;
  dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  initView();
  woke_ = true;
}

// Listeners follow the enabled state: showing the menu adds them and hiding it removes them, so
// repeated opening does not stack handlers and make one tap fire twice.
void UIDominoMenu::OnEnable() { BindButtons(true); }
void UIDominoMenu::OnDisable() { BindButtons(false); }

// Returns null for a path the template lacks. The set insert succeeds only the first time, so a
// missing path is logged once however often it is asked for.
engine::GameObject* UIDominoMenu::Element(const std::string& path) {
  engine::Transform* t = transform() ? transform()->Find(path) : nullptr;
  if (!t) {
    if (missing_.insert(path).second) Debuger::Error("UIDominoMenu: the template has no \"{0}\"; its entry is left out", path);
    return nullptr;
  }
  return t->gameObject();
}

void UIDominoMenu::FindElements() {
  auto rect = [this](const std::string& path) -> engine::RectTransform* {
    engine::GameObject* go = Element(path);
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  };
  auto button = [this](const std::string& path) -> engine::Button* {
    engine::GameObject* go = Element(path);
    engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
    // The " button" suffix gives this fault its own key in the set, apart from the key for a path
    // that does not exist at all. The check on go avoids a second message when Element has already
    // logged the path.
    if (go && !b && missing_.insert(path + " button").second)
      Debuger::Error("UIDominoMenu: \"{0}\" is no button; its entry does nothing", path);
    return b;
  };
  auto image = [this](const std::string& path) -> engine::Image* {
    engine::GameObject* go = Element(path);
    return go ? go->GetComponent<engine::Image>() : nullptr;
  };
  const std::string list = "menuList/BtnList/";
  menuList = rect("menuList");
  exitMenu = Element(list + "ExitMenu");
  changeMenu = Element(list + "ChangeMenu");
  standMenu = Element(list + "StandMenu");
  ruleMenu = Element(list + "RuleMenu");
  soundMenu = Element(list + "SoundMenu");
  musicMenu = Element(list + "MusicMenu");
  exitButton = button(list + "ExitMenu/menu_lobi");
  exitIcon = image(list + "ExitMenu/menu_lobi/Image");
  exitHighlight = Element(list + "ExitMenu/bg_lobi");
  changeButton = button(list + "ChangeMenu/menu_table");
  changeIcon = image(list + "ChangeMenu/menu_table/Image");
  changeHighlight = Element(list + "ChangeMenu/bg_table");
  standButton = button(list + "StandMenu/menu_stand");
  standIcon = image(list + "StandMenu/menu_stand/Image");
  standHighlight = Element(list + "StandMenu/bg_stand");
  ruleButton = button(list + "RuleMenu/menu_rule");
  soundButton = button(list + "SoundMenu/menu_sound");
  soundIcon = image(list + "SoundMenu/menu_sound/Image");
  if (engine::GameObject* t = Element(list + "SoundMenu/menu_sound/txt")) soundText = t->GetComponent<engine::Text>();
  musicButton = button(list + "MusicMenu/menu_music");
  closeButton = button("Close");
}

// The template's list height fits the ordinary table: change and stand shown, music hidden.
// Championship drops two entries and gains music, a net loss of one row; a friend room drops two
// and gains none, a loss of two.
void UIDominoMenu::initView() {
  MusicManager* music = MusicManager::Instance();
  SetSoundView(music ? music->Soundstate() : true);
  UpdateBtnStatus();
  int32_t hiddenRows = 0;
  if (IsChampionshipGame()) {
    SetActive(changeMenu, false);
    SetActive(standMenu, false);
    SetActive(musicMenu, true);
    hiddenRows = 1;
  } else if (FriendRoomGameExtensions::IsFriendRoomGame()) {
    SetActive(changeMenu, false);
    SetActive(standMenu, false);
    SetActive(musicMenu, false);
    hiddenRows = 2;
  } else {
    SetActive(changeMenu, true);
    SetActive(standMenu, true);
    SetActive(musicMenu, false);
  }
  // Computed from the saved size and not the current one, so a repeated call gives the same height
  // instead of shrinking the list again. In a friend room the height becomes listSize.y - 2 *
  // rowHeight.
  if (engine::RectTransform* list = menuList.Get())
    list->SetSizeDelta(engine::Vector2(listSize.x, listSize.y - rowHeight * static_cast<float>(hiddenRows)));
}

// ---- entry looks ----

void UIDominoMenu::UpdateBtnStatus() {
  // Without the data controller the entries keep whatever look they had.
  DominoDataMgr* data = Data();
  if (!data) return;
  SetExitView(data->intendType == kIntendQuit);
  SetStandView(data->intendType == kIntendStandUp);
  SetChangeRoomView(data->intendType == kIntendChangeRoom);
}

// A picture the atlas lacks leaves the current one in place and is logged once per name. The
// "sprite " prefix keeps these keys apart from element paths in the same set.
void UIDominoMenu::SetIcon(const engine::Weak<engine::Image>& icon, const std::string& picture) {
  engine::Image* image = icon.Get();
  if (!image) return;
  std::shared_ptr<engine::Sprite> sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlas, picture);
  if (!sprite) {
    if (missing_.insert("sprite " + picture).second)
      Debuger::Error("UIDominoMenu: the atlas has no picture \"{0}\"", picture);
    return;
  }
  image->SetSprite(sprite);
  // Must follow SetSprite, because the native size is taken from the sprite now set.
  image->SetNativeSize();
}

void UIDominoMenu::SetEntryView(const engine::Weak<engine::Image>& icon,
                                const engine::Weak<engine::GameObject>& highlight, const char* picture, bool isAuto) {
  // An announced exit, for example, turns "icn_domino_leave" into "icn_domino_leave_auto" and
  // lights the highlight behind it; so each such picture needs an "_auto" twin in the atlas.
  SetIcon(icon, isAuto ? std::string(picture) + "_auto" : std::string(picture));
  SetActive(highlight, isAuto);
}

void UIDominoMenu::SetExitView(bool isAuto) { SetEntryView(exitIcon, exitHighlight, "icn_domino_leave", isAuto); }
void UIDominoMenu::SetChangeRoomView(bool isAuto) {
  SetEntryView(changeIcon, changeHighlight, "icn_domino_replace", isAuto);
}
void UIDominoMenu::SetStandView(bool isAuto) { SetEntryView(standIcon, standHighlight, "icn_domino_stand", isAuto); }

void UIDominoMenu::SetSoundView(bool on) {
  // In a championship the label is a fixed caption whatever the state, and only the icon tells on
  // from off. Elsewhere the label itself reads ON or OFF.
  if (engine::Text* text = soundText.Get()) text->SetText(Localized(IsChampionshipGame() ? "d_sound" : on ? "ON" : "OFF"));
  SetIcon(soundIcon, on ? "icn_domino_on" : "icn_domino_off");
}

// ---- buttons ----

void UIDominoMenu::BindButtons(bool bind) {
  using Handler = engine::UIEvent<>::Handler;
  // The handlers are built afresh on each call, so removal relies on two handlers with the same
  // object and method comparing equal. Buttons that were not found are null here and are skipped
  // in the loop.
  const std::pair<engine::Button*, Handler> pairs[] = {
      {exitButton.Get(), Handler(this, &UIDominoMenu::OnExitClick)},
      {changeButton.Get(), Handler(this, &UIDominoMenu::OnChangeRoomClick)},
      {standButton.Get(), Handler(this, &UIDominoMenu::OnStandClick)},
      {ruleButton.Get(), Handler(this, &UIDominoMenu::OnRuleClick)},
      {soundButton.Get(), Handler(this, &UIDominoMenu::OnSoundClick)},
      {musicButton.Get(), Handler(this, &UIDominoMenu::OnMusicClick)},
      {closeButton.Get(), Handler(this, &UIDominoMenu::OnCloseClick)},
  };
  for (const auto& [button, handler] : pairs) {
    if (!button) continue;
    if (bind)
      button->onClick.AddListener(handler);
    else
      button->onClick.RemoveListener(handler);
  }
}

void UIDominoMenu::Hide() {
  if (engine::GameObject* go = gameObject()) go->SetActive(false);
}

bool UIDominoMenu::IsShown() const { return gameObject() && gameObject()->activeSelf(); }

// Toggles the menu. Without room info there is nothing to act on, so the menu is forced shut
// instead. Only opening is reported, and it also hides the player info and chat windows if they
// exist.
void UIDominoMenu::OnMenuButton() {
  engine::GameObject* go = gameObject();
  if (!go) return;
  if (!Manager() || !Manager()->gameRoomInfo) {
    go->SetActive(false);
    return;
  }
  const bool open = !go->activeSelf();
  go->SetActive(open);
  if (!open) return;
  Report(kReportMenuOpen);
  UIManager& ui = UIManager::Instance();
  for (const char* window : {"GamePlayerInfoWindow", "LDQChatWindow", "UILDMsg"})
    if (ui.GetWindw(window)) ui.HideWindow(window);
}

void UIDominoMenu::OnCloseClick() { Hide(); }

void UIDominoMenu::OnExitClick() {
  if (FriendRoomGameExtensions::IsFriendRoomGame()) {
    OnFriendRoomExit();
  } else if (IsChampionshipGame()) {
    OnChampionshipExit();
  } else {
    // A standing player takes no part in the round and may leave at once, even while others play.
    if (!IsStanding() && InGame())
      ToggleIntendQuit();
    else
      QuitRoomNow();
  }
  Hide();
}

void UIDominoMenu::QuitRoomNow() {
  if (DominoMsgMgr* msg = Msg()) msg->SendQuitRoomReq(true);
  Report(kReportExit);
}

// Only the Prepare status allows leaving at once, after a confirmation; in any other status the
// exit is announced. A missing manager counts as Prepare. Being the owner changes the wording of
// the dialog, not the request that is sent.
void UIDominoMenu::OnFriendRoomExit() {
  const int32_t status = Manager() ? Manager()->m_gameStatus : D::Prepare;
  const bool owner = IsRoomOwner();
  // The dialog may outlive the table: its answer acts only while the menu is there.
  engine::Weak<UIDominoMenu> self(this);
  if (status == D::Prepare) {
    Dialog(owner ? "ConfirmDisbandRoom" : "ConfirmLeaveRoom", "CommonTip", [self] {
      if (UIDominoMenu* menu = self.Get()) menu->QuitRoomNow();
    });
  } else if (AnnouncedIntent() == kIntendQuit) {
    ToggleIntendQuit();
  } else {
    Dialog(owner ? "IntentDisbandRoom" : "IntentLeaveRoom", "CommonTip", [self] {
      if (UIDominoMenu* menu = self.Get()) menu->ToggleIntendQuit();
    });
  }
  Hide();
}

// Outside a round the player leaves without being asked. During one, a first exit tap asks before
// announcing, while a tap on an exit already announced withdraws it with no dialog.
void UIDominoMenu::OnChampionshipExit() {
  if (!InGame())
    QuitRoomNow();
  else if (AnnouncedIntent() == kIntendQuit)
    ToggleIntendQuit();
  else
    Dialog("cg_exit_confirm", "Chat_Attention", [self = engine::Weak<UIDominoMenu>(this)] {
      if (UIDominoMenu* menu = self.Get()) menu->ToggleIntendQuit();
    });
  Hide();
}

void UIDominoMenu::OnChangeRoomClick() {
  // The change happens at once for a player who is standing or when no round runs; a seated player
  // in a round only announces it.
  if (IsStanding() || !InGame()) {
    if (DominoMsgMgr* msg = Msg()) msg->SendChangeRoomReq(true);
    Report(kReportChangeRoom);
  } else {
    ToggleIntendChangeRoom();
  }
  Hide();
}

void UIDominoMenu::OnStandClick() {
  // A player already standing has no seat to give up, so the tap does nothing and leaves the menu
  // open.
  if (IsStanding()) return;
  if (!InGame()) {
    if (DominoMsgMgr* msg = Msg()) msg->SendStandUpReq();
    Report(kReportStandUp);
  } else {
    ToggleIntendStandUp();
  }
  Hide();
}

void UIDominoMenu::OnRuleClick() {
  if (IsChampionshipGame())
  {
    if (auto* rules = UIManager::Instance().PopUpWindow<Game::Hall::ChampGameRuleWindow>()) rules->ShowRules(kChampionshipRuleGroup);
  }
  else
    Game::Hall::GameRuleWindow::Open(kDominoGameId, 0);
  Report(kReportRule);
  Hide();
}

// Flips the stored state and redraws the entry, leaving the menu open so the new look can be seen.
// A missing music manager counts as sound on, the same default as in initView.
void UIDominoMenu::OnSoundClick() {
  MusicManager* music = MusicManager::Instance();
  const bool on = !(music ? music->Soundstate() : true);
  if (music) music->OnSoundChanged(on);
  SetSoundView(on);
  Report(kReportSound, on ? "True" : "False");
}

// Unlike the sound entry, nothing is redrawn here: the music entry has no picture or label bound
// for its state.
void UIDominoMenu::OnMusicClick() {
  MusicManager* music = MusicManager::Instance();
  const bool on = !(music ? music->MusicState() : true);
  if (music) music->OnMusicChanged(on);
  Report(kReportMusic, on ? "True" : "False");
}

// ---- intentions ----

void UIDominoMenu::ToggleIntendQuit() { ToggleIntend(kIntendQuit, "d_exit_cancel", "d_exit_fail", kReportExit); }
void UIDominoMenu::ToggleIntendChangeRoom() {
  ToggleIntend(kIntendChangeRoom, "d_changeroom_cancel", "d_changeroom_fail", kReportChangeRoom);
}
void UIDominoMenu::ToggleIntendStandUp() {
  ToggleIntend(kIntendStandUp, "d_stand_cancel", "d_stand_fail", kReportStandUp);
}

// With revoked true the request takes back an earlier announcement of that kind; with false it
// makes one. Kinds without a case, kIntendNone among them, send nothing.
void UIDominoMenu::SendIntend(DominoMsgMgr& msg, int32_t kind, bool revoked) {
  switch (kind) {
    case kIntendQuit: msg.SendIntendQuitRoomReq(revoked); break;
    case kIntendChangeRoom: msg.SendIntendChangeRoomReq(revoked); break;
    case kIntendStandUp: msg.SendIntendStandUpReq(revoked); break;
    // No entry of this menu announces a task reselection, but one may be standing when another
    // kind is chosen and then has to be withdrawn through here.
    case kIntendReselectTask: msg.SendIntendOperateReq(revoked); break;
    default: break;
  }
}

// The server carries out what it was last told and keeps an earlier announcement of another
// kind; so a new announcement first withdraws the one standing.
void UIDominoMenu::SendWithdrawal(DominoMsgMgr& msg, int32_t kind) {
  if (kind == kIntendNone) return;
  Debuger::Log("UIDominoMenu: intention {0} withdrawn before a new one is announced", kind);
  SendIntend(msg, kind, true);
}

// Example: with stand-up announced, a tap on exit sends the stand-up request with revoked true,
// stores kIntendQuit, then sends the quit request with revoked false and reports it. A second tap
// on exit stores kIntendNone and sends quit with revoked true, without a report.
void UIDominoMenu::ToggleIntend(int32_t kind, const char* cancelToast, const char* announceToast, int32_t reportId) {
  DominoMsgMgr* msg = Msg();
  // Read before anything is stored, because the withdrawal and the check for a replaced
  // reselection below both need the old kind.
  const int32_t announced = AnnouncedIntent();
  if (announced == kind) {
    SetAnnouncedIntent(kIntendNone);
    Toast(cancelToast);
    if (msg) SendIntend(*msg, kind, true);
  } else {
    if (msg) SendWithdrawal(*msg, announced);
    SetAnnouncedIntent(kind);
    Toast(announceToast);
    if (msg) SendIntend(*msg, kind, false);
    Report(reportId);
  }
  // Runs after the new intention is stored, since the entry looks are read back from it.
  UpdateBtnStatus();
  // The free-task bar shows the reselection it announced; it hears the change here.
  if (announced == kIntendReselectTask && announced != kind) UIEventControl::Dispatch(UIEventEnum::DominoAutoDone);
  UIEventControl::Dispatch(UIEventEnum::DominoAutoChange);
}

// Looked up again for as long as it is null, as the controller may not exist yet when the menu
// wakes; once found, the pointer is kept.
DominoDataMgr* UIDominoMenu::Data() {
  if (!dataMgr) dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  return dataMgr;
}

int32_t UIDominoMenu::AnnouncedIntent() {
  DominoDataMgr* data = Data();
  return data ? data->intendType : kIntendNone;
}

// Writes both copies, the controller's and the room info's, so code reading either sees the same
// intention. Change the intention through here, or the two drift apart.
void UIDominoMenu::SetAnnouncedIntent(int32_t kind) {
  if (DominoDataMgr* data = Data()) data->intendType = kind;
  if (DominoManager* m = Manager(); m && m->gameRoomInfo)
    m->gameRoomInfo->set_intendmanipulationtype(static_cast<D::IntendManipulationType>(kind));
}

// Adds the table's base data when there is a manager. The "open" field is sent only for a
// non-empty value, which the sound and music switches pass as "True" or "False". Without the
// hall's message manager the report is dropped.
void UIDominoMenu::Report(int32_t eventId, const std::string& open) {
  auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>();
  if (!hall) return;
  std::map<std::string, std::string> data;
  if (const DominoManager* m = Manager()) data = m->GetBaseReportDic();
  if (!open.empty()) data["open"] = open;
  hall->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK,
                    &data);
}

void RegisterDominoMenu() {
  // Registration takes two steps: the outer function receives the template's settings, unused
  // here, and returns the setup that adds the menu to the object being built.
  engine::ComponentRegistry::Register("UIDominoMenu", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<UIDominoMenu>(); };
  });
}

}  // namespace Game::Domino
