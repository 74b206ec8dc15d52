/*
 * Drives the Domino table window: it finds the template's parts, listens to buttons and events
 * while shown, and passes what arrives on to the seat heads, the menu, the task bar and the chat
 * badge. Waking binds the parts once, showing adds the listeners, and hiding or destroying removes
 * them. The first live window becomes Inst. It lends its own hands, line and pool to the shared
 * pointers that are free and withdraws them when destroyed. A part the template lacks stays null,
 * and the code using it checks for that.
 */
#include "games/domino/ui_domino.h"

#include "hall/jackpot/jack_pot_base_item.h"

#include <cmath>

#include "account/user_data_mgr.h"
#include "games/domino/free_task/free_task_bar.h"
#include "assets/config/config_conter.h"
#include "chat/quick/chat_skins.h"
#include "core/event_manager.h"
#include "core/format.h"
#include "core/game_event_ctrl.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "device/effects/timed_effects.h"
#include "device/music_manager.h"
#include "device/os_utils.h"
#include "device/voice/voice_manager.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/application.h"
#include "device/device_context.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_net.h"
#include "games/domino/domino_world.h"
#include "events/root/event_root_logic_ctrl.h"
#include "hall/game_data.h"
#include "hall/game_worlds.h"
#include "net/network_manager.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/task.pb.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/d_button.h"
#include "core/localization.h"
#include "ui/text/text_pro.h"

#include "games/domino/domino_head.h"
#include "games/domino/promp_box.h"
#include "games/domino/ui_domino_menu.h"
#include "games/domino/card_point_counter.h"

namespace Game::Domino {

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

constexpr const char* kVoicePref = "UserVoiceDown";
constexpr int32_t kReportRoomChat = 10112;
constexpr int32_t kReportQuickChat = 10114;
constexpr int32_t kReportMic = 10117;

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// Parts the template lacks arrive here as null and are passed over, so callers need no check of
// their own.
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Without a manager the player counts as seated.
bool Standing() { return DominoManager::Inst && DominoManager::Inst->isMe_Stand; }

bool BannedFromChat() { return GameData::Inst() && GameData::Inst()->isBanTalk; }

bool HasRoom() { return DominoManager::Inst && DominoManager::Inst->gameRoomInfo; }

// A window event's message, sent as the message or as a shared pointer to it.
template <class M>
const M* EventMessage(const std::any& arg) {
  // The pointer form of any_cast answers null on another type instead of throwing, so the three
  // shapes can be tried in turn. The result points into what the event's argument holds and must
  // not be kept after the handler returns.
  if (const auto* p = std::any_cast<std::shared_ptr<const M>>(&arg)) return p->get();
  if (const auto* p = std::any_cast<std::shared_ptr<M>>(&arg)) return p->get();
  return std::any_cast<M>(&arg);
}

// A null transform gives a null component, so it can be chained straight onto a lookup that may
// fail.
template <class T>
T* ComponentOf(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- life cycle ----

void UIDomino::OnAwake() {
  // Makes the wake run once; a repeat would bind all parts again and reset the basic info of the
  // heads.
  if (awakeDone) return;
  // The table fills the screen: no pop-up scale-in or fade for it, now that it has its mask.
  mDisableAnim = true;
  GameBase::OnAwake();
  // The first window keeps the place. A second one still binds its parts, but OnShow leaves it
  // without listeners.
  if (!Inst) Inst = this;
  Bind();
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  awakeDone = true;
  for (auto& h : heads)
    if (DominoHead* head = h.Get()) head->SetBasicInfo(nullptr, true);
}

void UIDomino::OnShow() {
  GameBase::OnShow();
  // Only the live table listens and owns the microphone; another window of the class (a
  // second one while the first is still there) stays still.
  if (Inst != this) return;
  AddListeners();
  // Forced off: the table opens with the microphone closed whatever the stored preference says,
  // and the preference itself is not rewritten.
  RefreshMicState(true);
  // The microphone permission's answer reaches the open table.
  auto life = LifeToken();
  // These callbacks can outlive the window. The life token is tested first, and only if it still
  // holds does the && go on to read Visible, which is a member of the window.
  device::DeviceContext::openDominoMicro = [this, life] {
    if (!life.expired() && Visible) OpenMicro();
  };
  device::DeviceContext::closeDominoMicro = [this, life] {
    if (!life.expired() && Visible) CloseMicro();
  };
  BindOperationsEnter();
}

void UIDomino::BindOperationsEnter() {
  if (auto* events = Game::Hall::FindEventRootLogic())
    events->InitOperationsEnter(Game::Hall::EntranceType::GameEnter, operationsButton.Get(),
                                Game::Hall::OperationsType::Operations);
}

void UIDomino::OnHide() {
  GameBase::OnHide();
  RemoveListeners();
}

void UIDomino::OnDestroy() {
  // Covers a window destroyed without being hidden first. After OnHide this does nothing, because
  // listening_ is already false.
  RemoveListeners();
  // The countdown's callback captures this window, so it has to be stopped before the window goes.
  startCountdownTween.Kill();
  startSpinnerTween.Kill();
  settleHideCall.Kill();
  GameBase::OnDestroy();
  for (int32_t i = 0; i < 4; ++i)
    if (auto* bubble = ComponentOf<Trelm::Chat::BubbleCtrl>(bubbleObjects[i].Get() ? bubbleObjects[i]->transform() : nullptr))
      bubble->Release(false);
  // The hands, line and pool are members of this window, lent out through the shared pointers.
  // Each pointer is cleared only when it still points to this window's own object, so another
  // table's objects are left alone, and none is left pointing into a destroyed window.
  if (DoCardManager::Inst == &ownHands) {
    ownHands.ClearListAndDicData(true);
    DoCardManager::Inst = nullptr;
  }
  if (FillCardArea::Inst == &ownLine) {
    ownLine.ClearData();
    FillCardArea::Inst = nullptr;
  }
  if (DoObjectPol::Inst == &ownPool) {
    ownPool.ReleasePool();
    DoObjectPol::Inst = nullptr;
  }
  // Only the live table installs the microphone callbacks, so only it takes them out. They
  // captured this window and must not stay behind it.
  if (Inst == this) {
    Inst = nullptr;
    device::DeviceContext::openDominoMicro = device::MissingCall("openDominoMicro");
    device::DeviceContext::closeDominoMicro = device::MissingCall("closeDominoMicro");
  }
}

// Null while the window has no transform or when the template has no "UIContent"; Element then
// treats the path asked for as missing.
engine::Transform* UIDomino::Content() const {
  engine::Transform* root = WindowTransform.Get();
  return root ? root->Find("UIContent") : nullptr;
}

engine::Transform* UIDomino::Element(const std::string& path) {
  engine::Transform* content = Content();
  engine::Transform* t = content ? content->Find(path) : nullptr;
  // The second part of insert's answer is true only when the path is new to the set, so a path
  // looked up again and again is warned about once.
  if (!t && missingElements.insert(path).second)
    engine::Debug::LogWarning("UIDomino: the template has no '" + path + "'; what it shows is left out");
  return t;
}

void UIDomino::Bind() {
  // Both helpers hand a missing element on as null, so binding runs to its end even when the
  // template lacks parts.
  auto button = [this](const std::string& path) { return ComponentOf<engine::Button>(Element(path)); };
  auto object = [this](const std::string& path) -> engine::GameObject* {
    engine::Transform* t = Element(path);
    return t ? t->gameObject() : nullptr;
  };
  menuButton = button("[Button]Set");
  operationsButton = button("EventOperations");
  bottomBar = Element("Bottom");
  micButton = button("Bottom/speech");
  micOffMark = object("Bottom/speech/speechImage");
  quickChatButton = button("Bottom/face");
  chatButton = button("Bottom/talk");
  chatBadge = object("Bottom/talk/RedPoint");
  chatBadgeText = ComponentOf<Trelm::UGUIPro::TextPro>(Element("Bottom/talk/RedPoint/redText"));
  trustMask = ComponentOf<::DButton>(Element("tuoguan_mask"));
  roomMenuObject = object("UIDominoMenu");
  if (roomMenuObject) roomMenu = roomMenuObject->GetComponent<UIDominoMenu>();
  betLabel = ComponentOf<Trelm::UGUIPro::TextPro>(Element("logo/bet"));
  pointCounterObject = object("card_left_bar");
  if (pointCounterObject) pointCounter = pointCounterObject->GetComponent<CardPointCounter>();
  startCountdownText = ComponentOf<Trelm::UGUIPro::TextPro>(Element("startTime/Bg/time"));
  startCountdownSpinner = ComponentOf<engine::Image>(Element("startTime/Bg/downSpr"));
  startCountdown = object("startTime");
  lineArea = Element("FillCardArea");
  settleEffect = object("jiesuan");
  settleAnimation = ComponentOf<engine::SkeletonGraphic>(Element("jiesuan/spine_jiesuan"));
  freeTaskBarObject = object("FreeTaskBar");
  if (engine::GameObject* bar = freeTaskBarObject.Get()) {
    // A bar component the template already carries is used; one is added only when there is none,
    // so the node never gets a second one here.
    FreeTaskBar* component = bar->GetComponent<FreeTaskBar>();
    freeTaskBar = component ? component : bar->AddComponent<FreeTaskBar>();
  }
  // Starts hidden. OnEnterRoom asks for the bar when the room turns out to be in free mode.
  SetActive(freeTaskBarObject.Get(), false);
  // The seat nodes are named "0" to "3", so the bubble of seat 2 is found at "2/player/Msg". A
  // seat without its node skips the lookups below it, which would only add more warnings.
  for (int32_t i = 0; i < 4; ++i) {
    const std::string seat = std::to_string(i);
    headObjects[i] = object(seat);
    if (headObjects[i]) heads[i] = headObjects[i]->GetComponent<DominoHead>();
    if (!headObjects[i]) continue;
    bubbleTexts[i] = ComponentOf<Trelm::UGUIPro::TextPro>(Element(seat + "/player/Msg/Image/TextPro"));
    bubbleObjects[i] = object(seat + "/player/Msg");
    bubbleTimers[i] = ComponentOf<::AutoDestory>(bubbleObjects[i].Get() ? bubbleObjects[i]->transform() : nullptr);
    bubbleRects[i] = ComponentOf<engine::RectTransform>(Element(seat + "/player/Msg/Image"));
    passMarkObjects[i] = object(seat + "/player/Lewat");
    passMarks[i] = ComponentOf<::AutoDestory>(passMarkObjects[i].Get() ? passMarkObjects[i]->transform() : nullptr);
  }
  // The shared line, hands and pool are each taken only when free. If another table still holds
  // one, that table keeps it and this window's own object is not bound.
  if (!FillCardArea::Inst)
    if (engine::Transform* area = Element("FillCardArea/ScaleArea")) {
      ownLine.Bind(area);
      FillCardArea::Inst = &ownLine;
    }
  if (!DoCardManager::Inst)
    if (engine::Transform* root = Element("DoCardManager")) {
      ownHands.Bind(root);
      DoCardManager::Inst = &ownHands;
    }
  if (!DoObjectPol::Inst)
    if (engine::Transform* idle = Element("Pool")) {
      ownPool.parent = idle;
      DoObjectPol::Inst = &ownPool;
    }
  if (engine::Transform* area = Element("FillCardArea/ScaleArea")) {
    // Children beyond the array's four entries are ignored: an area with 6 children fills all four
    // from the first four, and one with 3 leaves the last entry unset.
    const int32_t n = std::min<int32_t>(4, static_cast<int32_t>(area->childCount()));
    for (int32_t i = 0; i < n; ++i) {
      engine::GameObject* box = area->GetChild(i)->gameObject();
      // The boxes are plain nodes in the template; the window gives each its behaviour.
      PrompBox* prompt = box->GetComponent<PrompBox>();
      promptBoxes[i] = prompt ? prompt : box->AddComponent<PrompBox>();
    }
  }
}

// A seat outside the range, such as -1 or 4, gives null just like a seat whose head is missing, so
// one null check covers both cases.
DominoHead* UIDomino::Head(int32_t localSeat) const {
  return localSeat >= 0 && localSeat < 4 ? heads[localSeat].Get() : nullptr;
}

// Unlike Head, this names the bad seat in the log; "what" tells which piece of work was skipped.
bool UIDomino::SeatInRange(int32_t localSeat, const char* what) const {
  if (localSeat >= 0 && localSeat < 4) return true;
  engine::Debug::LogWarning(std::string("UIDomino: ") + what + " for seat " + std::to_string(localSeat) +
                            " outside 0-3 skipped");
  return false;
}

// ---- listeners ----

void UIDomino::AddListeners() {
  // Showing the window twice without a hide in between must not add the handlers again, or one
  // event would run each of them twice.
  if (listening_) return;
  listening_ = true;
  if (auto* b = menuButton.Get()) b->onClick.AddListener({this, &UIDomino::OnMenuClick});
  if (auto* b = micButton.Get()) b->onClick.AddListener({this, &UIDomino::OnSpeekValueChange});
  if (auto* b = quickChatButton.Get()) b->onClick.AddListener({this, &UIDomino::OpenQuickChat});
  if (auto* b = chatButton.Get()) b->onClick.AddListener({this, &UIDomino::OpenRoomChat});
  if (auto* b = trustMask.Get()) b->onClick.AddListener({this, &UIDomino::OnCancelTrustClick});
  // Each registration here needs its match in RemoveListeners, with the same event, object and
  // method. One left out there would go on calling a window that is hidden or already destroyed.
  UIEventControl::AddListener(UIEventEnum::DominoStandUP, this, &UIDomino::OnStandUp);
  UIEventControl::AddListener(UIEventEnum::DominoEnterRoom, this, &UIDomino::OnEnterRoom);
  UIEventControl::AddListener(UIEventEnum::DominoAutoDone, this, &UIDomino::OnAutoDone);
  UIEventControl::AddListener(UIEventEnum::DominoAutoChange, this, &UIDomino::RefreshSelfAutoStatus);
  UIEventControl::AddListener(UIEventEnum::DominoStartPlay, this, &UIDomino::OnStartPlay);
  UIEventControl::AddListener(UIEventEnum::GameTaskDetailPub, this, &UIDomino::OnGameTaskDetail);
  UIEventControl::AddListener(UIEventEnum::HallOperationsEnter, this, &UIDomino::OnOperationsAnswer);
  UIEventControl::AddListener(UIEventEnum::PromoteGameTaskProgressPub, this, &UIDomino::OnPromoteTaskProgress);
  UIEventControl::AddListener(UIEventEnum::AddShellCount, this, &UIDomino::OnAddShellCount);
  UIEventControl::AddListener(UIEventEnum::ShellMoving, this, &UIDomino::OnShellMoving);
  UIEventControl::AddListener(UIEventEnum::FriendRoomPlayerState, this, &UIDomino::OnFriendRoomPlayerStateEvent);
  UIEventControl::AddListener(UIEventEnum::GameRefreshPlayerMoney, this, &UIDomino::OnUpdateCurrencyEvent);
  UIEventControl::AddListener(UIEventEnum::FlushCurrencyPub, this, &UIDomino::OnFlushCurrencyEvent);
  GameEventCtrl::AddListener(GameEventEnum::GameResume, {this, &UIDomino::OnGameResume});
  EventManager::Instance().AddMoneyEvent.AddListener(this, &UIDomino::OnDiamondAdded);
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->OnConnectedSuccessCallBack.Add({this, &UIDomino::OnReconnectedMatch});
}

void UIDomino::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  // The operations entrance's click belongs to its GameOperationHandle, which binds it once.
  for (auto* b : {menuButton.Get(), micButton.Get(), quickChatButton.Get(), chatButton.Get()})
    if (b) b->onClick.RemoveAllListeners();
  if (auto* b = trustMask.Get()) b->onClick.RemoveAllListeners();
  UIEventControl::RemoveListener(UIEventEnum::DominoStandUP, this, &UIDomino::OnStandUp);
  UIEventControl::RemoveListener(UIEventEnum::DominoEnterRoom, this, &UIDomino::OnEnterRoom);
  UIEventControl::RemoveListener(UIEventEnum::DominoAutoDone, this, &UIDomino::OnAutoDone);
  UIEventControl::RemoveListener(UIEventEnum::DominoAutoChange, this, &UIDomino::RefreshSelfAutoStatus);
  UIEventControl::RemoveListener(UIEventEnum::DominoStartPlay, this, &UIDomino::OnStartPlay);
  UIEventControl::RemoveListener(UIEventEnum::GameTaskDetailPub, this, &UIDomino::OnGameTaskDetail);
  UIEventControl::RemoveListener(UIEventEnum::HallOperationsEnter, this, &UIDomino::OnOperationsAnswer);
  UIEventControl::RemoveListener(UIEventEnum::PromoteGameTaskProgressPub, this, &UIDomino::OnPromoteTaskProgress);
  UIEventControl::RemoveListener(UIEventEnum::AddShellCount, this, &UIDomino::OnAddShellCount);
  UIEventControl::RemoveListener(UIEventEnum::ShellMoving, this, &UIDomino::OnShellMoving);
  UIEventControl::RemoveListener(UIEventEnum::FriendRoomPlayerState, this, &UIDomino::OnFriendRoomPlayerStateEvent);
  UIEventControl::RemoveListener(UIEventEnum::GameRefreshPlayerMoney, this, &UIDomino::OnUpdateCurrencyEvent);
  UIEventControl::RemoveListener(UIEventEnum::FlushCurrencyPub, this, &UIDomino::OnFlushCurrencyEvent);
  GameEventCtrl::RemoveListener(GameEventEnum::GameResume, {this, &UIDomino::OnGameResume});
  EventManager::Instance().AddMoneyEvent.RemoveListener(this, &UIDomino::OnDiamondAdded);
  if (NetWorkManager* net = NetWorkManager::Existing())
    net->OnConnectedSuccessCallBack.Remove({this, &UIDomino::OnReconnectedMatch});
}

void UIDomino::Report(int32_t eventId, std::map<std::string, std::string> extra) {
  // The manager's base fields go in first and the extra ones are written over them, so a key
  // present in both keeps the extra value. Without a manager the report carries the extra fields
  // alone.
  std::map<std::string, std::string> dic = DominoManager::Inst ? DominoManager::Inst->GetBaseReportDic()
                                                               : std::map<std::string, std::string>{};
  for (auto& [k, v] : extra) dic[k] = v;
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK, &dic);
}

// ---- buttons ----

void UIDomino::OnMenuClick() {
  // The menu owns its opening: without a room it hides, else it toggles and reports.
  if (roomMenu) roomMenu->OnMenuButton();
}

void UIDomino::OpenQuickChat() {
  if (!HasRoom()) return;
  UIManager::Instance().VisibleWindow("LDQChatWindow");
  Report(kReportQuickChat);
}

void UIDomino::OpenRoomChat() {
  if (!HasRoom()) return;
  UIManager::Instance().VisibleWindow("UILDMsg");
  // The flag has to be up before the refresh, which then zeroes the unread count and hides the
  // badge instead of showing it.
  chatWindowOpen = true;
  RefreshChatBadge();
  Report(kReportRoomChat);
}

void UIDomino::OnCancelTrustClick() {
  // The local trust state is dropped first and then the request goes out; nothing here waits for
  // an answer. With no live table only the request is sent.
  if (UIDomino* table = Inst) table->SetSelfTrust(false);
  if (DominoNet* net = DominoNet::Instance()) net->CancelSystemTrust();
}

// ---- the microphone ----

void UIDomino::ReportMic(bool on) { Report(kReportMic, {{"open", on ? "true" : "false"}}); }

// Changes the flag, the off mark and the local audio together so that they agree. Reporting and
// saving are separate choices: among the callers here, only a tap on the microphone button saves
// the preference.
void UIDomino::SetMic(bool on, bool report, bool savePreference) {
  micOn = on;
  SetActive(micOffMark.Get(), !on);
  VoiceManager::Instance().EnableLocalAudio(on, true);
  if (report) ReportMic(on);
  // Stored the other way round: 0 for on and 1 for off. RefreshMicState takes only 1 as a wish for
  // silence, so any other value leaves the microphone allowed.
  if (savePreference) engine::PlayerPrefs::SetInt(kVoicePref, on ? 0 : 1);
}

void UIDomino::RefreshMicState(bool forceOff) {
  // Championship tables hide the microphone button in OnEnterRoom, so no voice state is changed or
  // reported for them.
  if (ChampionshipGameExtensions::IsChampionshipGame()) return;
  DominoHead* head0 = Head(0);
  // For a standing player the audio goes off while the off mark stays hidden. SetMic cannot do
  // that, since it shows the mark whenever the microphone is off.
  if (Standing()) {
    SetActive(micOffMark.Get(), false);
    if (head0) {
      head0->InitVoiceToggle(true);
      head0->SetOtherVoice(true);
    }
    micOn = false;
    VoiceManager::Instance().EnableLocalAudio(false, true);
    ReportMic(false);
    return;
  }
  // With forceOff the permission is not even queried. Otherwise the microphone opens only if the
  // permission is granted, the stored value is not 1 and no chat ban holds: granted with a stored
  // 0 gives on, and the same with a ban gives off.
  const bool mayBeOn = !forceOff && OSUtils::GetMicroAuthorityStatus(true) == VoiceStatus::Authority;
  const bool on = mayBeOn && engine::PlayerPrefs::GetInt(kVoicePref) != 1 && !BannedFromChat();
  if (head0) head0->InitVoiceToggle(on);
  SetMic(on, true, false);
}

void UIDomino::OnSpeekValueChange() {
  if (!HasRoom()) return;
  UIManager& ui = UIManager::Instance();
  // The ban comes before the permission checks, so a banned user gets the notice and the
  // microphone stays as it was.
  if (BannedFromChat()) {
    ui.ShowUISelect(SelectType::ONLYCONFRIM, GameData::Inst()->GetCurLangueBanTalkTips(), {}, {}, "confirm", "cancel",
                    false, "CommonTip", engine::TextAnchor::MiddleCenter);
    return;
  }
  // What the user sees decides which way the tap goes: the off mark when the template has one, the
  // kept flag otherwise.
  const bool off = micOffMark ? micOffMark->activeSelf() : !micOn;
  if (off) {
    // The permission matters only for switching on; switching off goes straight through. A denied
    // or forbidden permission offers the way to the settings, and PopView ends the tap with
    // nothing changed. A later answer comes in through openDominoMicro.
    const VoiceStatus status = OSUtils::GetMicroAuthorityStatus(false);
    if (status == VoiceStatus::Denied || status == VoiceStatus::Forbid) {
      ui.ShowUISelect(SelectType::NORMAL, "OpenMicro", [] { OSUtils::GoToSetting(); }, {}, "confirm", "cancel");
      return;
    }
    if (status == VoiceStatus::PopView) return;
  }
  // The tap turns the state around: shown as off it becomes on, shown as on it becomes off.
  const bool on = off;
  if (DominoHead* head0 = Head(0)) head0->SetVoiceToggle(on);
  SetMic(on, true, true);
}

void UIDomino::OpenMicro() {
  // The chat ban outranks the permission: for a banned user this call sets the microphone to off.
  // The stored preference is not touched.
  const bool on = !BannedFromChat();
  if (DominoHead* head0 = Head(0)) head0->InitVoiceToggle(on);
  SetMic(on, true, false);
}

void UIDomino::CloseMicro() {
  if (DominoHead* head0 = Head(0)) head0->SetVoiceToggle(false);
  // Neither reported nor saved, so the user's own preference survives a close that did not come
  // from the button.
  SetMic(false, false, false);
}

// ---- the chat badge ----

void UIDomino::RefreshChatBadge() {
  DominoManager* m = DominoManager::Inst;
  // With the chat window open new messages count as read. The count is zeroed and not just hidden,
  // or the same messages would come back on the badge once the window closes.
  if (chatWindowOpen || !m) {
    if (m) m->msgCount = 0;
    SetActive(chatBadge.Get(), false);
    return;
  }
  const bool show = m->msgCount > 0;
  SetActive(chatBadge.Get(), show);
  // The badge has room for two digits: 99 shows as "99", 100 and more as "99+".
  if (show) SetText(chatBadgeText.Get(), m->msgCount < 100 ? std::to_string(m->msgCount) : std::string("99+"));
}

void UIDomino::HideChatBadge() {
  if (DominoManager::Inst) DominoManager::Inst->msgCount = 0;
  SetActive(chatBadge.Get(), false);
}

// Leaves the count alone; it only lets RefreshChatBadge show messages again that come in from now
// on.
void UIDomino::ClearUnreadChatCount() { chatWindowOpen = false; }

// ---- the start countdown ----

void UIDomino::ShowStartCountdown(int64_t startTime) {
  const int64_t sync = DominoManager::Inst ? DominoManager::Inst->serverTime : TimeHelper::GetServerTimeMs();
  const int32_t seconds = TimeHelper::GetRemainSeconds(startTime, sync, 3);
  // With less than a second left nothing starts, and a countdown already running is not disturbed.
  if (seconds < 1) return;
  SetText(startCountdownText.Get(), "");
  lastCountdownText.clear();
  // The old tweens must end before their handles are overwritten, or two countdowns would write
  // into the same label. This also hides the panel, which the first tick with time left shows
  // again.
  StopStartCountdown();
  if (engine::Image* ring = startCountdownSpinner.Get()) {
    ring->transform()->SetLocalEulerAngles({0, 0, 0});
    // One full turn every 1.5 seconds, repeated until killed. The linear ease joins the turns
    // without a visible stop, and FastBeyond360 makes 360 degrees count as a turn instead of as no
    // change.
    startSpinnerTween = engine::TweenLocalRotate(ring->transform(), {0, 0, -360}, 1.5f, engine::RotateMode::FastBeyond360)
                            .SetRelative(true)
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(-1);
  }
  const float duration = static_cast<float>(seconds);
  // Start value and duration are the same number, so the value falls by one each second: with 5
  // seconds left it runs from 5 to 0 in 5 seconds.
  startCountdownTween = engine::Tweens::Value<float>(duration, 0.0f, duration, [this](float r) { OnCountdownTick(r); })
                            .SetEase(engine::Ease::Linear);
}

void UIDomino::OnCountdownTick(float remaining) {
  // Rounding up keeps a second on show until it is over: 4.2 shows "5", and "0" appears only at
  // the very end.
  const std::string text = std::to_string(static_cast<int32_t>(std::ceil(remaining)));
  SetText(startCountdownText.Get(), text);
  // The tick runs far more often than the number changes, so the sound plays only when the text
  // differs from the last one. ShowStartCountdown clears that text, which lets the first number
  // sound too.
  if (remaining > 0 && text != lastCountdownText)
    if (MusicManager* music = MusicManager::Instance()) music->PlaySoundByPath(kStartCountdownSound, 5, 1.0f);
  lastCountdownText = text;
  SetActive(startCountdown.Get(), remaining > 0);
  // The spinner loops without an end of its own, so the last tick has to stop it.
  if (remaining <= 0) startSpinnerTween.Kill();
}

// ShowStartCountdown calls this before each start, so it has to work with no countdown running.
void UIDomino::StopStartCountdown() {
  if (startCountdownText) engine::Tweens::Kill(startCountdownText->gameObject());
  SetActive(startCountdown.Get(), false);
  startSpinnerTween.Kill();
  startCountdownTween.Kill();
}

// ---- events ----

void UIDomino::OnStandUp(const std::any&) {
  // The intention is reset first, so that the menu refreshed after it cannot see the old one.
  if (auto* data = World::GetExitsDataCtrl<DominoDataMgr>()) data->intendType = D::IntendNone;
  if (roomMenu) roomMenu->UpdateBtnStatus();
}

void UIDomino::OnEnterRoom(const std::any&) {
  const int64_t bet = GameData::Inst() ? GameData::Inst()->m_doRoomInfo.baseBets : 0;
  const std::string money = VantHelper::OptimizeMoney(bet);
  // The friend room is asked first and wins if both tests hold. Only the plain table's label gets
  // its colon here; the other two texts are joined to the amount as they are.
  if (FriendRoomGameExtensions::IsFriendRoomGame())
    SetText(betLabel.Get(), Localized("RoomBetsKey") + money);
  else if (ChampionshipGameExtensions::IsChampionshipGame())
    SetText(betLabel.Get(), Localized("cg_baseScore") + money);
  else
    SetText(betLabel.Get(), Localized("Bet") + ":" + money);
  // HasRoom comes first because the room info is dereferenced right after it; without a room the
  // table is not in free mode.
  const bool freeMode = HasRoom() && DominoManager::Inst->gameRoomInfo->activitytype() == 2;
  // The hide matters when the window moves from a free-mode room to another kind, since the bar
  // would otherwise stay from the earlier room.
  if (freeMode)
    ShowFreeTaskBar(0, 0);
  else if (FreeTaskBar* bar = freeTaskBar.Get())
    bar->Hide();
  // Set in both directions, so that a button hidden for a championship comes back in the next
  // ordinary room.
  if (engine::Button* mic = micButton.Get()) mic->gameObject()->SetActive(!ChampionshipGameExtensions::IsChampionshipGame());
}

void UIDomino::OnAutoDone(const std::any&) {
  if (roomMenu) roomMenu->UpdateBtnStatus();
  if (DominoHead* head0 = Head(0)) head0->ChangeAutoStatus();
}

void UIDomino::RefreshSelfAutoStatus(const std::any&) {
  if (DominoHead* head0 = Head(0)) head0->ChangeAutoStatus();
}

void UIDomino::OnStartPlay(const std::any&) {
  if (!Standing()) {
    // The point counter is shown to seated players only, and not in a championship. The update of
    // the heads' cards below runs for standing players as well.
    if (!ChampionshipGameExtensions::IsChampionshipGame()) {
      SetActive(pointCounterObject.Get(), true);
      if (CardPointCounter* c = pointCounter.Get()) c->UpdateBoardPoint();
    }
    if (DominoHead* head0 = Head(0)) head0->ChangeAutoStatus();
  }
  UpdateAllHeadCards(true);
}

void UIDomino::OnGameTaskDetail(const std::any& arg) {
  if (const auto* pub = EventMessage<KorvelDomino::Task::GameTaskDetailPub>(arg))
    SetFreeTaskInfo(pub->taskinfo(), pub->completeprogress(), pub->thresholdcount());
}

void UIDomino::OnPromoteTaskProgress(const std::any& arg) {
  FreeTaskBar* bar = freeTaskBar.Get();
  if (!bar) return;
  // The two numbers come either as a fixed pair or as a list. A list needs at least two entries
  // and any further ones are ignored: {3, 10, 7} passes on 3 and 10.
  if (const auto* v = std::any_cast<std::array<int64_t, 2>>(&arg)) {
    bar->UpdateTaskPromote((*v)[0], (*v)[1]);
  } else if (const auto* l = std::any_cast<std::vector<int64_t>>(&arg); l && l->size() >= 2) {
    bar->UpdateTaskPromote((*l)[0], (*l)[1]);
  } else {
    Debuger::Warn("UIDomino: a task progress without its two numbers; the bar keeps its text");
  }
}

void UIDomino::OnAddShellCount(const std::any& arg) {
  if (const auto* v = std::any_cast<Game::Jackpot::JackPotShell>(&arg))
    if (DominoHead* head0 = Head(0)) head0->WinPurpleShell(v->AddNum, v->TotalNum, 0);
  // Runs whatever the argument holds, so the game result does not depend on the shell data being
  // readable.
  if (DominoManager::Inst) DominoManager::Inst->PlayGameResult();
}

void UIDomino::OnShellMoving(const std::any&) {
  if (DominoHead* head0 = Head(0)) head0->PlayCoinLight();
}

void UIDomino::OnFriendRoomPlayerStateEvent(const std::any& arg) {
  if (const auto* pub = EventMessage<KorvelDomino::FriendRoom::FriendRoomPlayerProgressPub>(arg))
    OnFriendRoomPlayerState(*pub);
}

void UIDomino::OnUpdateCurrencyEvent(const std::any& arg) {
  if (const auto* pub = EventMessage<KorvelDomino::Config::UpdateCurrencyPub>(arg)) OnUpdateCurrency(*pub);
}

void UIDomino::OnFlushCurrencyEvent(const std::any& arg) {
  if (const auto* pub = EventMessage<KorvelDomino::Config::FlushCurrencyPub>(arg)) OnFlushCurrency(*pub);
}

void UIDomino::OnGameResume(const std::vector<std::any>&) { ResumeTableAnimations(); }

void UIDomino::OnDiamondAdded(int64_t, int64_t diamonds) {
  // The event brings the amount to add, not the new balance: with 120 held, an event of 30 sets
  // 150. Its first number is not used.
  if (auto* user = World::GetExitsDataCtrl<Game::Hall::UserDataMgr>()) user->SetDiamond(user->diamond() + diamonds);
}

void UIDomino::OnReconnectedMatch(const KorvelDomino::Hall::MatchInfo& match) {
  // Room id 0 means there is no table to go back to, so a Domino world still open is closed. Any
  // other id leads to entering that room again.
  if (match.roomid() == 0) {
    if (WorldManager::IsDominoWorld())
      WorldManager::DestroyWorld<DominoWorld>(World::mWorld(), false, true);
    return;
  }
  if (NetWorkManager* net = NetWorkManager::Existing()) net->CloseMsgCenter();
  // The old countdown is stopped before the request goes out, so that it cannot run on into the
  // table being entered again.
  if (UIDomino* table = Inst) table->StopStartCountdown();
  if (auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>()) hall->EnterDominoRoomReq(0, match.roomid());
}

// ---- the free-task bar ----

void UIDomino::SetFreeTaskInfo(const KorvelDomino::Task::GameTaskInfo& info, int64_t progress, int64_t threshold) {
  if (FreeTaskBar* bar = freeTaskBar.Get()) bar->SetBasicInfo(info, progress, threshold);
}

// State 1: the first free task was just chosen (the centre entrance, which then enters).
void UIDomino::ShowFreeTaskBar(int32_t state, int32_t taskId) {
  // Any state other than 1 counts as not just chosen; OnEnterRoom passes 0 for both values.
  if (FreeTaskBar* bar = freeTaskBar.Get()) bar->Show(state == 1, taskId);
}

}  // namespace Game::Domino
