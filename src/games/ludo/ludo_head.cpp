/*
 * Drives one player's head on the Ludo table: portrait, name, money, turn countdown, re-throw
 * button, voice toggle, chat bubble, team tag and crown. Wake looks the template's elements up
 * once into weak references, and each later use tests its reference, so a missing element just
 * loses its feature. Operations go through Ensure, and often ValidSeat, because the table may call
 * a head before it is awake or named. SetBasicInfo ties the head to a player; after that, global
 * events reach the head and are matched against m_playerId and hasInfo. Seat 0 is the own seat and
 * alone runs the re-throw, whose limits are read live from the LDGameManager.
 */
#include "games/ludo/ludo_head.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/resources_manager.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/emoji_define.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "device/effects/timed_effects.h"
#include "device/voice/voice_manager.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_world.h"
#include "games/ludo/piece_manager.h"
#include "games/ludo/ui_ludo.h"
#include "hall/friend_room_hooks.h"
#include "hall/game_data.h"
#include "hall/hall_msg_mgr.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "shop/profile/game_player_info_window.h"
#include "core/world.h"
#include "net/net_context.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/ludo.pb.h"
#include "ui/framework/child_path.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Ludo {

namespace {

namespace L = KorvelDomino::Ludo;

LDGameManager* Gm() { return LDGameManager::Inst; }
// Without a manager this is false, so the head then shows gold rather than score and SetHost does
// nothing.
bool FriendRoom() { return Gm() && Gm()->roomType == 1; }
bool Watching() { return LudoDefine::IsWatchMode; }
int32_t UserId() { return net::NetContext::userId(); }

// Skips SetActive when the object is already in the wanted state, and accepts null, so callers
// need not test optional elements first.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(const engine::Weak<engine::GameObject>& go, bool shown) { SetShown(go.Get(), shown); }
// For a weak reference to a component: it switches the object that holds the component. A
// Weak<GameObject> takes the overload above instead, since a non-template function wins an equal
// match.
template <class C>
void SetShown(const engine::Weak<C>& c, bool shown) {
  if (C* p = c.Get()) SetShown(p->gameObject(), shown);
}
// An object that is gone counts as hidden, so the re-throw checks fail when the ring is missing
// from the template.
bool Shown(const engine::Weak<engine::GameObject>& go) { return go && go->activeSelf(); }
void SetText(const engine::Weak<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// The name is relative to Assets/GameData/: "Sounds/last_sec" becomes
// "Assets/GameData/Sounds/last_sec". With no sound hook set, the call does nothing.
void PlaySound(const std::string& name) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound("Assets/GameData/" + name, 5, 1.0f);
}

std::shared_ptr<engine::Sprite> Atlas(const char* atlas, const std::string& name) {
  return AssetsManager::Instance().LoadAtlasSprite(atlas, name);
}
std::shared_ptr<engine::Sprite> Resource(const std::string& path) {
  return ResourcesManager::Instance().LoadByPath<engine::Sprite>(path);
}

// The map is taken by value because ReportEvent wants a pointer to it: &extra points to this
// call's own copy. Without a HallMsgMgr the event is dropped.
void Report(int32_t eventId, std::map<std::string, std::string> extra) {
  auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>();
  if (!hall) return;
  hall->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK,
                    &extra);
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. "é" is the bytes C3 A9: C3 counts, A9 & C0 gives 80 and does not, so the result is 1.
size_t Utf8Chars(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// These three tables are indexed by the player's colour, not by the seat, and must keep the same
// order: 0 red, 1 green, 2 yellow, 3 blue.
constexpr const char* kFrames[4] = {"ludo_haedframe_red", "ludo_haedframe_green", "ludo_haedframe_yellow",
                                    "ludo_haedframe_blue"};
constexpr const char* kBacks[4] = {"ludo-board-red", "ludo-board-green", "ludo-board-yellow", "ludo-board-blue"};
constexpr const char* kRings[4] = {"ludo_gd_r", "ludo_gd_g", "ludo_gd_y", "ludo_gd_b"};
// Besides forming the resource path, these names are compared with the tag's current sprite to
// tell whether the dice tag is already up.
constexpr const char* kDiceA = "icn_teamup_dice_A";
constexpr const char* kDiceB = "icn_teamup_dice_B";

}  // namespace

// ---------------------------------------------------------------------------------------------
// waking

void LudoHead::Awake() {
  if (!awakeDone) Wake();
}

void LudoHead::OnEnable() { Bind(); }

// Wakes the head on demand, so an operation may come before Awake. It returns false only while
// there is no game object to look elements up on.
bool LudoHead::Ensure() {
  if (!awakeDone) Wake();
  return awakeDone;
}

// Tries the name again on each call, so a head named late starts to work without further setup.
// Until the name is a seat number, the operation is logged and skipped.
bool LudoHead::ValidSeat(const char* operation) {
  ResolveSeat();
  if (seat >= 0 && seat <= 3) return true;
  Debuger::Error("LudoHead {0}: {1} on seat {2}, which is no seat 0-3; ignored", gameObject() ? gameObject()->name() : "",
                 operation, seat);
  return false;
}

// The seat comes from the object's name, as the table names its heads; a head made under
// another name takes its seat at its first operation once it is named.
void LudoHead::ResolveSeat() {
  if (seat >= 0 || !gameObject()) return;
  const std::string& name = gameObject()->name();
  int32_t parsed = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  // The whole name must be a number from 0 to 3: "2" gives seat 2, while "2a", "4" and "Head"
  // leave the seat unset. Once set, the seat does not change here, even if the object is renamed.
  if (ec != std::errc() || end != name.data() + name.size() || parsed < 0 || parsed > 3) return;
  seat = parsed;
  // Only the own seat re-throws; seats 0 and 2 show experience.
  if (seat != 0) {
    SetShown(refreshObj, false);
    refreshObj = {};
    refreshButton = {};
  }
  // Both references are cleared by the one if. ShowExp then finds no label on seats 1 and 3 and
  // leaves the display alone.
  if (seat != 0 && seat != 2) expObj = {}, expText = {};
  if (seat != 0) return;
  isWatch = Watching();
  if (isLocalGame || isWatch) SetShown(refreshObj, false);
  mCanSendRefershRequest = true;
  if (engine::Image* ring = refreshCountImage.Get()) {
    // The re-throw window is a ring that empties over kRethrowSeconds. Auto-kill is off because
    // StartRethrowCount restarts this same tween each time. Once the fill drops below
    // kRethrowLateFill, mCanSendRefershRequest closes the window while the ring is still visible,
    // so a tap in the last moments sends no request.
    rethrowTween_ = engine::TweenFillAmount(ring, 0.0f, kRethrowSeconds);
    rethrowTween_.SetEase(engine::Ease::Linear)
        .SetAutoKill(false)
        .OnStart([this] { mCanSendRefershRequest = true; })
        .OnUpdate([this] {
          if (engine::Image* r = refreshCountImage.Get(); r && r->fillAmount() < kRethrowLateFill)
            mCanSendRefershRequest = false;
        })
        .OnComplete([this] { SetShown(refreshCountObj, false); });
    // Created paused: the ring must not run before StartRethrowCount starts it.
    rethrowTween_.Pause();
  }
  // A first assumption from the seat alone. SetBasicInfo with full player info replaces it by
  // comparing ids, and a watcher's seat 0 then becomes false.
  isMe = true;
}

// Runs once. The order matters: elements first, then the seat, which hides or drops some of them,
// then the tween and the listeners that use what is left.
void LudoHead::Wake() {
  if (awakeDone || !gameObject()) return;
  engine::Transform* root = transform();
  Trelm::UIFramwork::ChildFinder found;
  using engine::Image;
  using engine::Text;

  // Read before ResolveSeat, which hides the re-throw button in a local game.
  isLocalGame = GameData::Inst() && GameData::Inst()->m_ldRoomInfo.isLocal;

  // 1. The elements.
  hostObj = found.Obj(root, "Host");
  readyObj = found.Obj(root, "Ready");
  headGroup = found.Obj(root, "Root/Head");
  rootObj = found.Obj(root, "Root");
  engine::Transform* h = headGroup ? headGroup->transform() : nullptr;
  selObj = found.Obj(h, "Sel");
  bgImage = found.At(h, "Bg", static_cast<Image*>(nullptr));
  engine::GameObject* mask = found.Obj(h, "HeadMask");
  headButton = found.Comp(mask, "HeadMask", static_cast<engine::Button*>(nullptr));
  headCtrl = Game::Hall::HeadCtrl::Of(found.Obj(h, "HeadMask/HeadImage"));
  engine::GameObject* frame = found.Obj(h, "HeadMask/Frame");
  frameImage = found.Comp(frame, "HeadMask/Frame", static_cast<Image*>(nullptr));
  headFrame = Game::Hall::HeadFrameCtrl::Of(frame);
  leftObj = found.Obj(h, "HeadMask/Left");
  dice = found.At(root, "Dice", static_cast<Dice*>(nullptr));
  chatObj = found.Obj(root, "Chat");
  msgObj = found.Obj(root, "Chat/Msg");
  msgTimer = found.Comp(msgObj.Get(), "Chat/Msg", static_cast<AutoDestory*>(nullptr));
  if (engine::GameObject* m = msgObj.Get()) bubbleCtrl = m->GetComponent<Trelm::Chat::BubbleCtrl>();
  msgText = found.At(root, "Chat/Msg/Image/Text", static_cast<Text*>(nullptr));
  emojiBubble = found.At(root, "Chat/Emoji", static_cast<Trelm::Chat::EmojiBubble*>(nullptr));
  voiceObj = found.Obj(h, "Voice");
  voiceToggle = found.Comp(voiceObj.Get(), "Voice", static_cast<engine::Toggle*>(nullptr));
  voiceImage = found.At(h, "Voice/Off", static_cast<Image*>(nullptr));
  voiceOnImage = found.At(h, "Voice/Off/On", static_cast<Image*>(nullptr));
  voiceValve = found.At(h, "Voice/Valve/huan", static_cast<engine::ParticleSystem*>(nullptr));
  countObj = found.Obj(h, "HeadMask/Frame/Count");
  countImage = found.Comp(countObj.Get(), "HeadMask/Frame/Count", static_cast<Image*>(nullptr));
  countText = found.At(h, "HeadMask/Frame/Count/[TextPro]textPro", static_cast<Text*>(nullptr));
  robotObj = found.Obj(h, "HeadMask/Frame/Robot");
  diceBtnImage = found.Obj(root, "Dice/Btns/Image");
  chatOffObj = found.Obj(h, "HeadMask/chatoff");
  groupImage = found.At(h, "GroupImage", static_cast<Image*>(nullptr));
  moneyObj = found.Obj(h, "money");
  coinText = found.At(h, "money/Coin", static_cast<Text*>(nullptr));
  nameText = found.At(h, "Name", static_cast<Text*>(nullptr));
  kickObj = found.Obj(h, "Kick");
  kickButton = found.Comp(kickObj.Get(), "Kick", static_cast<engine::Button*>(nullptr));
  goldGroup = found.Obj(h, "Gold");
  crownImage = found.At(h, "Gold/Crown", static_cast<Image*>(nullptr));
  goldenImage = found.At(root, "golden", static_cast<Image*>(nullptr));

  expObj = found.Obj(root, "Exp/Exp");
  expText = found.Comp(expObj.Get(), "Exp/Exp", static_cast<Text*>(nullptr));
  refreshObj = found.Obj(root, "Refresh");
  refreshButton = found.Comp(refreshObj.Get(), "Refresh", static_cast<engine::Button*>(nullptr));
  refreshImageObj = found.Obj(root, "Refresh/Image");
  refreshText = found.At(root, "Refresh/Image/Text", static_cast<Text*>(nullptr));
  refreshCountObj = found.Obj(root, "Refresh/Count");
  refreshCountImage = found.Comp(refreshCountObj.Get(), "Refresh/Count", static_cast<Image*>(nullptr));
  refreshGreyObj = found.Obj(root, "Refresh/RefreshGrey");

  for (const auto& m : found.missing)
    Debuger::Error("LudoHead {0}: the template has no '{1}'; its feature is left out", gameObject()->name(), m);

  // Names and chat come from other players: their markup shows as typed.
  for (Text* t : {nameText.Get(), msgText.Get()})
    if (t) t->SetSupportRichText(false);

  // Set before the calls below, because SetVoiceValve goes through Ensure: with the flag still
  // false, Ensure would enter Wake again and recurse without end.
  awakeDone = true;
  ResolveSeat();
  SetVoiceValve(false, true);

  // 2. The turn countdown ring.
  if (Image* ring = countImage.Get()) {
    // One tween serves the turns that follow: auto-kill is off, StartCount restarts it and
    // CancelCount only pauses it. Its updates also drive the number in the ring.
    countTween_ = engine::TweenFillAmount(ring, 0.0f, kTurnSeconds);
    countTween_.SetEase(engine::Ease::Linear)
        .SetAutoKill(false)
        .OnUpdate([this] { OnCountUpdate(); })
        .OnComplete([this] {
          SetShown(countObj, false);
          // Forgets the last number, so the next countdown redraws its first one even if it
          // happens to be equal.
          shownNumber = -1;
        });
    countTween_.Pause();
  }

  // 5. The emoji bubble.
  if (auto* b = emojiBubble.Get()) b->Init();

  // 6. A local game: no voice; the far seats face the players across the phone.
  if (isLocalGame) {
    SetShown(voiceObj, false);
    if (seat == 1 || seat == 2) {
      if (Game::Hall::HeadCtrl* hc = headCtrl.Get()) hc->transform()->SetLocalScale({1, -1, 1});
      if (leftObj) leftObj->transform()->SetLocalScale({-1, 1, 1});
      if (diceBtnImage) diceBtnImage->transform()->SetLocalScale({1, -1, 1});
      if (Dice* d = dice.Get()) d->SetDiceAnglePos();
    }
  }
  // 7.
  Bind();
}

// Reached from both Wake and OnEnable; bound_ keeps a second call from adding the handlers twice.
// A call before Wake has finished does nothing, as the buttons are not known yet.
void LudoHead::Bind() {
  if (bound_ || !awakeDone) return;
  bound_ = true;
  if (auto* b = headButton.Get()) b->onClick.AddListener({this, &LudoHead::OnBtnDown});
  if (auto* b = refreshButton.Get()) b->onClick.AddListener({this, &LudoHead::OnReThowhDown});
  if (auto* t = voiceToggle.Get()) t->onValueChanged.AddListener({this, &LudoHead::OnVoiceValueChanged});
  if (auto* b = kickButton.Get()) b->onClick.AddListener({this, &LudoHead::OnKickClick});
  auto& ev = EventManager::Instance();
  ev.TurnStartEvent.AddListener(this, &LudoHead::OnTurnChanged);
  ev.VoiceVolumeIndicated.AddListener(this, &LudoHead::OnVoiceVolume);
  ev.HeadsFlagChanged.AddListener(this, &LudoHead::OnChatSwitch);
  ev.LudoBack.AddListener(this, &LudoHead::StopAllCounts);
  ev.LudoHeadRefresh.AddListener(this, &LudoHead::StopTick);
  ev.LudoHeadReset.AddListener(this, &LudoHead::StopTick);
  UIEventControl::AddListener(UIEventEnum::GameRefreshPlayerMoney, this, &LudoHead::OnUpdateCurrency);
  UIEventControl::AddListener(UIEventEnum::FlushCurrencyPub, this, &LudoHead::OnFlushCurrency);
}

// The mirror of Bind: a listener added there needs its removal here, with the same object and
// method, or the event would keep calling a destroyed head.
void LudoHead::Unbind() {
  if (!bound_) return;
  bound_ = false;
  if (auto* b = headButton.Get()) b->onClick.RemoveListener({this, &LudoHead::OnBtnDown});
  if (auto* b = refreshButton.Get()) b->onClick.RemoveListener({this, &LudoHead::OnReThowhDown});
  if (auto* t = voiceToggle.Get()) t->onValueChanged.RemoveListener({this, &LudoHead::OnVoiceValueChanged});
  if (auto* b = kickButton.Get()) b->onClick.RemoveListener({this, &LudoHead::OnKickClick});
  auto& ev = EventManager::Instance();
  ev.TurnStartEvent.RemoveListener(this, &LudoHead::OnTurnChanged);
  ev.VoiceVolumeIndicated.RemoveListener(this, &LudoHead::OnVoiceVolume);
  ev.HeadsFlagChanged.RemoveListener(this, &LudoHead::OnChatSwitch);
  ev.LudoBack.RemoveListener(this, &LudoHead::StopAllCounts);
  ev.LudoHeadRefresh.RemoveListener(this, &LudoHead::StopTick);
  ev.LudoHeadReset.RemoveListener(this, &LudoHead::StopTick);
  UIEventControl::RemoveListener(UIEventEnum::GameRefreshPlayerMoney,
                                 UIEventControl::EventHandler(this, &LudoHead::OnUpdateCurrency));
  UIEventControl::RemoveListener(UIEventEnum::FlushCurrencyPub,
                                 UIEventControl::EventHandler(this, &LudoHead::OnFlushCurrency));
}

// The tweens have auto-kill off and their callbacks hold this, so they are killed by hand here,
// together with the timers.
void LudoHead::OnDestroy() {
  Unbind();
  StopTick();
  if (voiceTimer_) voiceTimer_.Kill();
  if (countTween_) countTween_.Kill();
  if (rethrowTween_) rethrowTween_.Kill();
  if (auto* hc = headCtrl.Get()) hc->Release(false);
  if (auto* f = headFrame.Get()) f->Release(false);
}

// ---------------------------------------------------------------------------------------------
// filling

void LudoHead::SetBasicInfo(const L::PlayerShowInfo& info, int32_t c, bool resetHead) {
  if (!Ensure() || !ValidSeat("SetBasicInfo")) return;
  // Checked before anything is stored: c indexes tables of four names further down, and a bad
  // colour leaves the head as it was.
  if (c < 0 || c > 3) {
    Debuger::Error("LudoHead {0}: colour {1} is no colour 0-3; ignored", seat, c);
    return;
  }
  colour = c;
  hasInfo = true;
  const auto& fp = info.fplayerinfo();
  gold = info.gold();
  score = info.score();
  chatBubble = info.chatbubble();
  SetShown(moneyObj, !FriendRoom());
  ShowMoney();
  m_playerId = fp.idx();
  nickName = fp.nikename();
  SetText(nameText, VantHelper::OptimizeName(nickName, 5, 1, true));
  // A watcher has no head of his own, so for him even a matching id gives false.
  isMe = m_playerId == UserId() && !Watching();
  // The icons on the own head take no taps; on the others they do.
  for (engine::Image* img : {voiceImage.Get(), voiceOnImage.Get()})
    if (img) img->raycastTarget = !isMe;
  if (auto* on = voiceOnImage.Get())
    on->SetSprite(Atlas(kBattleAtlas, isMe ? "game_image_mike_default" : "ludo_button_mike_default"));
  // A refilled head keeps its auto-play mark whenever its auto flag is set.
  SetShown(robotObj, autoFlag);
  if (auto* hc = headCtrl.Get()) {
    if (resetHead) hc->RestDefaulte();
    hc->LoadHead(fp.faceurl(), fp.facedynamicid());
  }
  // Loaded before the greeting below, which may open the same bubble.
  if (auto* b = bubbleCtrl.Get()) b->LoadBubble(chatBubble);
  // The greeting appears once per head, however often the head is refilled, and in the plain
  // bubble without the player's skin.
  if (isMe && !imHereShown) {
    imHereShown = true;
    ShowMsg(Localized("IMHere"), false);
  }
  // An ornament id of 0 or -1 means no frame of the player's own, so the frame in his colour is
  // used. Other ids leave this sprite alone and reach the player through PlaySpine below.
  if (fp.ornamentidnew() == 0 || fp.ornamentidnew() == -1)
    if (auto* f = frameImage.Get()) f->SetSprite(Atlas(kLoadAtlas, kFrames[c]));
  if (auto* b = bgImage.Get()) b->SetSprite(Atlas(kLoadAtlas, kBacks[c]));
  if (auto* g = goldenImage.Get()) g->SetSprite(Atlas(kLoadAtlas, kRings[c]));
  if (auto* f = headFrame.Get()) f->PlaySpine(fp.ornamentidnew(), Game::Hall::DefaultHeadFrameType::Common);
  Debuger::Log("chatoff={0}", info.isinchatoff());
  SetShown(chatOffObj, info.isinchatoff() == 1);
  const GameData* data = GameData::Inst();
  // Outside a team game null is passed, and ShowTeamTag leaves the tag unchanged.
  ShowTeamTag(data && data->m_ldRoomInfo.isTeam ? &data->m_ldRoomInfo.teamInfo : nullptr);
  SetHost();
}

// A short fill from an id and a name, with the default portrait. Colour, money, isMe and the host
// marks keep their earlier values.
void LudoHead::SetBasicInfo(int32_t playerId, const std::string& name) {
  if (!Ensure() || !ValidSeat("SetBasicInfo")) return;
  hasInfo = true;
  m_playerId = playerId;
  nickName = name;
  SetText(nameText, VantHelper::OptimizeName(name, 5, 1, true));
  if (auto* hc = headCtrl.Get())
    if (auto* img = hc->headImage()) img->SetSprite(Game::Hall::HeadManager::Instance().GetDefaultHeadSprite());
}

// Fills the own seat without player info. In a local game the first of the room's names is used,
// or an empty name if there are none. hasInfo is not set here, so OnTurnChanged starts no
// countdown on this head until something else has set it.
void LudoHead::SetBasicInfo() {
  if (!Ensure() || !ValidSeat("SetBasicInfo")) return;
  isMe = true;
  if (isLocalGame && Gm()) {
    m_playerId = Gm()->m_mePlayerId;
    const GameData* data = GameData::Inst();
    const std::string first = data && !data->m_ldRoomInfo.playerNames.empty() ? data->m_ldRoomInfo.playerNames[0] : "";
    SetText(nameText, VantHelper::OptimizeName(first, 5, 1, true));
    if (auto* hc = headCtrl.Get())
      if (auto* img = hc->headImage()) img->SetSprite(Game::Hall::HeadManager::Instance().GetDefaultHeadSprite());
  }
  // The chat switch is stored per account, so user 42 has the key "gameChatOff42". A missing entry
  // reads as 0 and the mark stays hidden.
  SetShown(chatOffObj, engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(UserId()), 0) == 1);
  SetHost();
}

// A friend room plays for score and other rooms for gold. Both are kept, and the room type picks
// one at each call.
void LudoHead::ShowMoney() { SetText(coinText, VantHelper::OptimizeMoney(FriendRoom() ? score : gold)); }

void LudoHead::SetBubbleSkin(int32_t) { Ensure(); }

// ---------------------------------------------------------------------------------------------
// the turn countdown

void LudoHead::StopTick() {
  if (tick_) tick_.Kill();
  tick_ = {};
}

// Starts two clocks for one turn: the tween empties the ring and draws the number, and the timer
// counts whole seconds for the warning sound. StopTick comes first so that a restart never leaves
// two tickers beeping.
void LudoHead::StartCount() {
  if (!Ensure() || !ValidSeat("StartCount")) return;
  StopTick();
  remainSeconds = static_cast<int32_t>(kTurnSeconds);
  if (engine::Image* ring = countImage.Get()) {
    SetShown(countObj, true);
    ring->SetFillAmount(1.0f);
    countTween_.Restart();
  }
  const engine::Object* owner = gameObject();
  // The repeating tick starts 0.1 s late and then takes over tick_, so StopTick still reaches it.
  tick_ = TimerManager::DelayCall(owner, 0.1f, [this, owner] {
    tick_ = TimerManager::DelayCallRepeat(owner, 1.0f, -1, [this] { CountTick(); });
  });
}

// The sound plays when the count reaches 3, 2, 1 and 0, four times in all; the tick that makes it
// -1 ends the timer.
void LudoHead::CountTick() {
  --remainSeconds;
  if (remainSeconds < 0) {
    StopTick();
    return;
  }
  if (remainSeconds < 4) PlaySound("Sounds/last_sec");
}

void LudoHead::OnCountUpdate() {
  engine::Image* ring = countImage.Get();
  engine::Text* t = countText.Get();
  if (!ring || !t) return;
  // Rounding up keeps each number for its whole second and shows 0 only when the ring is empty. At
  // half fill the number is half of kTurnSeconds, rounded up.
  const int32_t n = static_cast<int32_t>(std::ceil(ring->fillAmount() * kTurnSeconds));
  // The tween updates far more often than the number changes; without this test the pop animation
  // below would restart at each update and never finish.
  if (n == shownNumber) return;
  shownNumber = n;
  // Ends a pop still running from the previous number, which would otherwise fight over the scale
  // with the new one.
  engine::Tweens::Kill(t->transform());
  t->transform()->SetLocalScale({0, 0, 0});
  engine::TweenScale(t->transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
  t->SetText(std::to_string(n));
}

void LudoHead::CancelCount() {
  if (!Ensure() || !ValidSeat("CancelCount")) return;
  StopTick();
  if (countTween_) countTween_.Pause();
  SetShown(countObj, false);
}

// Each head hears the same event and compares the id: the player to move gets the animation and
// the countdown, and the other heads are put back to rest. A head without info counts as not to
// move.
void LudoHead::OnTurnChanged(int32_t playerId) {
  if (!Ensure() || !ValidSeat("OnTurnChanged")) return;
  if (playerId == m_playerId && hasInfo) {
    if (rootObj)
      if (auto* a = rootObj->GetComponent<engine::Animation>()) a->Play();
    // The inner animation and the selection mark follow the root animation by 0.1 s.
    TimerManager::DelayCall(gameObject(), 0.1f, [this] {
      if (headGroup)
        if (auto* a = headGroup->GetComponent<engine::Animation>()) a->Play();
      SetShown(selObj, true);
    });
    StartCount();
  } else {
    CancelCount();
    // The root eases back to full size first; ResetCurrent then sets the exact scale and hides the
    // selection.
    if (engine::GameObject* r = rootObj.Get())
      engine::TweenScale(r->transform(), 1.0f, 0.25f).OnComplete([this] { ResetCurrent(); });
  }
  // A new turn may change how many re-throws are left, so the own head redraws that state whoever
  // is to move.
  if (isMe) SetRethowRemainStatus();
}

void LudoHead::ResetCurrent() {
  if (!Ensure()) return;
  if (rootObj) rootObj->transform()->SetLocalScale({1, 1, 1});
  if (headGroup)
    if (auto* a = headGroup->GetComponent<engine::Animation>()) a->Stop();
  SetShown(selObj, false);
}

// Bound to LudoBack. Setting the turn ring to 0 also blocks the re-throw, because OnReThowhDown
// wants a turn fill strictly between 0 and 1.
void LudoHead::StopAllCounts() {
  if (!Ensure()) return;
  if (seat == 0) {
    if (rethrowTween_) rethrowTween_.Pause();
    if (auto* r = refreshCountImage.Get()) r->SetFillAmount(0.0f);
  }
  StopTick();
  if (countTween_) countTween_.Pause();
  if (auto* r = countImage.Get()) r->SetFillAmount(0.0f);
  SetVoiceValve(false, true);
}

// ---------------------------------------------------------------------------------------------
// the re-throw (seat 0)

namespace {
// This and the next two read the manager at each call instead of caching. Without a manager they
// give 0, which shows as no re-throws left.
int32_t Remain() { return Gm() ? Gm()->m_remain : 0; }
int32_t TurnRemain() { return Gm() ? Gm()->m_turnRemain : 0; }
int64_t Diamonds() { return Gm() ? Gm()->m_localGold : 0; }
bool ReThrowOn() { return UILudo::Inst && UILudo::Inst->ReThrowOn(); }
}  // namespace

// A cost below 1 shows the localized word for free; a cost of 5 shows "5".
void LudoHead::ShowCost() { SetText(refreshText, costMoney < 1 ? Localized("Free") : std::to_string(costMoney)); }

// Returns true when the game has no re-throws left, which tells SetRethrowDiamond to skip the
// price. Having none left for this turn alone also greys the button, but returns false.
bool LudoHead::SetRethowRemainStatus() {
  if (!Ensure()) return false;
  if (Remain() <= 0) {
    SetText(refreshText, Localized("Lack"));
    SetRethowGray();
    return true;
  }
  if (TurnRemain() < 1)
    SetRethowGray();
  else
    SetShown(refreshImageObj, true);
  return false;
}

// Checks run from strongest to weakest: re-throws left first, then the balance. A balance equal to
// the cost is enough: with a cost of 10, holding 9 shows the lack and holding 10 shows the price.
// lackDiamond is remembered because OnReThowhDown answers it with a toast.
void LudoHead::SetRethrowDiamond(int32_t cost) {
  if (!Ensure() || !ValidSeat("SetRethrowDiamond")) return;
  costMoney = cost;
  if (SetRethowRemainStatus()) return;
  if (Diamonds() < cost) {
    lackDiamond = true;
    SetText(refreshText, Localized("Lack"));
    SetRethowGray();
  } else {
    ShowCost();
    lackDiamond = false;
    if (ReThrowOn()) SetRethowNormal();
  }
  SetShown(refreshImageObj, Remain() > 0);
}

// Puts the price back and clears lackDiamond without comparing the balance, so the caller must
// already know that it suffices.
void LudoHead::RefreshLack() {
  if (!Ensure()) return;
  if (Remain() < 1) {
    SetText(refreshText, Localized("Lack"));
    SetRethowGray();
  } else {
    ShowCost();
    lackDiamond = false;
    if (ReThrowOn()) SetRethowNormal();
  }
  SetShown(refreshImageObj, Remain() > 0);
}

void LudoHead::SetRethowNormal() {
  // With no re-throw left this turn the button keeps its present look, so callers need not test
  // that first.
  if (!Ensure() || TurnRemain() <= 0) return;
  SetShown(refreshGreyObj, false);
  if (auto* r = refreshCountImage.Get()) r->SetEnabled(true);
}

void LudoHead::SetRethowGray() {
  if (!Ensure()) return;
  SetShown(refreshGreyObj, true);
  if (auto* r = refreshCountImage.Get()) r->SetEnabled(false);
}

void LudoHead::SetRefreshStatus() {
  if (!Ensure()) return;
  // The same four conditions that OnReThowhDown tests before sending, so a normal button and a tap
  // that can go through stay in step.
  if (Shown(refreshCountObj) && ReThrowOn() && Remain() > 0 && TurnRemain() > 0)
    SetRethowNormal();
  else
    SetRethowGray();
}

// Has no effect for a watcher, whose button ResolveSeat has hidden.
void LudoHead::RefreshAct(bool show) {
  if (!Ensure() || Watching()) return;
  SetShown(refreshObj, show);
}

void LudoHead::HideRefresh() {
  if (!Ensure() || Watching()) return;
  SetShown(refreshObj, true);
}

void LudoHead::StartRethrowCount() {
  if (!Ensure() || !ValidSeat("StartRethrowCount")) return;
  // Both limits must be above 0: with 3 left in the game but 0 this turn, the minimum is 0 and no
  // window opens.
  if (std::min(Remain(), TurnRemain()) <= 0 || !ReThrowOn()) return;
  engine::Image* ring = refreshCountImage.Get();
  if (!ring) return;
  SetShown(refreshCountObj, true);
  ring->SetFillAmount(1.0f);
  // Reopens sending, since the previous run of the ring may have closed it near its end.
  mCanSendRefershRequest = true;
  rethrowTween_.Restart();
}

void LudoHead::StopRethrowCount() {
  if (!Ensure() || !ValidSeat("StopRethrowCount")) return;
  if (rethrowTween_) rethrowTween_.Pause();
  SetShown(refreshCountObj, false);
}

// A tap sends a throw request only while the re-throw ring is up, its late part has not begun and
// the turn is still running. Otherwise it falls through to ShowUndoDice. A lack of diamonds is
// answered first, with a toast and no click report.
void LudoHead::OnReThowhDown() {
  if (Watching()) return;
  if (lackDiamond) {
    Trelm::UIFramwork::ToastManager::ShowToast("LessDiamondNum", true);
    return;
  }
  Report(10049, {});
  engine::Image* ring = refreshCountImage.Get();
  if (Shown(refreshCountObj) && ReThrowOn() && Remain() > 0 && TurnRemain() > 0) {
    const float fill = ring ? ring->fillAmount() : 0.0f;
    Debuger::Log("ImageCount.fillAmount:{0} mCanSendRefershRequest:{1}", fill, mCanSendRefershRequest);
    // Exactly 1 means the turn countdown has not moved yet and 0 that it is over or was stopped;
    // both refuse the request.
    const float turnFill = countImage ? countImage->fillAmount() : 0.0f;
    if (mCanSendRefershRequest && turnFill > 0.0f && turnFill < 1.0f) {
      if (PieceManager* pieces = PieceManager::Inst) pieces->OnPlayerSelected(Gm() ? Gm()->m_meArea : 0, -1);
      if (LudoNet* net = LudoNet::Existing()) {
        // The cost is copied into the callback and this is not captured, so the amount deducted is
        // the one at the time of the tap, even if costMoney changes or the head goes before the
        // reply.
        const int32_t cost = costMoney;
        net->SendThrow(true, [cost] {
          if (Gm()) Gm()->ReduceMoney(cost);
        });
      }
      return;
    }
  }
  if (UILudo::Inst) UILudo::Inst->ShowUndoDice(true);
}

// ---------------------------------------------------------------------------------------------
// voice

void LudoHead::SetVoiceToggle(bool on) {
  if (!Ensure() || !ValidSeat("SetVoiceToggle")) return;
  if (auto* t = voiceToggle.Get()) t->SetIsOn(on);
}

void LudoHead::InitVoiceToggle(bool on) {
  if (!Ensure() || !ValidSeat("InitVoiceToggle")) return;
  // The toggle is set silently and the handler called by hand, so it runs exactly once, even if
  // the toggle already had this value.
  if (auto* t = voiceToggle.Get()) t->SetIsOnWithoutNotify(on);
  OnVoiceValueChanged(on);
}

bool LudoHead::GetVoiceStatus() const { return voiceToggle && voiceToggle->isOn(); }

void LudoHead::OnVoiceValueChanged(bool on) {
  Debuger::Log("m_isMe={0},isWatch={1}", isMe, Watching());
  // The own toggle does not mute anyone; on another player's head, or for a watcher, switching off
  // mutes that player's sound.
  if (!isMe || Watching()) {
    VoiceManager::Instance().MuteOthers(std::to_string(m_playerId), !on);
    Report(10118, {{"open", on ? "True" : "False"}});
  }
  // The image is the switched-off mark: transparent while voice is on, opaque while it is off.
  if (auto* img = voiceImage.Get()) img->SetColor(on ? engine::Color(0, 0, 0, 0) : engine::Color(1, 1, 1, 1));
  // Remembers players switched off in this room. SetOtherVoice looks at whether the key exists,
  // not at its value, so switching on must erase the entry.
  if (Gm()) {
    if (on)
      Gm()->roomVoiceOffDict.erase(m_playerId);
    else
      Gm()->roomVoiceOffDict[m_playerId] = false;
  }
}

// The manager's mute list comes first: a muted player is switched off whatever was chosen before.
// Otherwise the toggle returns to the remembered choice, and a player with no entry is on. The
// toggle's tappable state is set even on a head without info.
void LudoHead::SetOtherVoice(bool allowed) {
  if (!Ensure() || !ValidSeat("SetOtherVoice")) return;
  engine::Toggle* t = voiceToggle.Get();
  if (!t) return;
  t->SetInteractable(allowed);
  if (!hasInfo || !Gm()) return;
  const auto& muted = Gm()->m_mutePlayers;
  if (std::find(muted.begin(), muted.end(), m_playerId) != muted.end())
    t->SetIsOn(false);
  else
    t->SetIsOn(Gm()->roomVoiceOffDict.count(m_playerId) == 0);
}

// Shows or stops the speaking wave. With restart, the timer is set anew: a speaking call arms
// kSpeechSeconds, so repeated volume reports keep the wave alive and silence lets it run out,
// while a stopping call cancels the timer.
void LudoHead::SetVoiceValve(bool speaking, bool restart) {
  if (!Ensure()) return;
  if (auto* p = voiceValve.Get()) {
    p->emission.enabled = speaking;
    if (speaking)
      p->Play();
    else
      p->Stop();
  }
  if (!restart) return;
  if (voiceTimer_) voiceTimer_.Kill();
  voiceTimer_ = {};
  if (speaking) voiceTimer_ = TimerManager::DelayCall(gameObject(), kSpeechSeconds, [this] { CountVoice(); });
}

// Passes restart as false because it runs from voiceTimer_ itself and must not kill the timer that
// is calling it.
void LudoHead::CountVoice() { SetVoiceValve(false, false); }

void LudoHead::OnVoiceVolume(const std::string& speaker, float volume) {
  if (!Ensure()) return;
  bool speaking = false;
  // Speaker "0" stands for the local user and is matched through isMe; other speakers are matched
  // by their id written as text.
  if (speaker == "0")
    speaking = isMe && volume > 0;
  else if (hasInfo && speaker == std::to_string(m_playerId))
    speaking = volume > 0;
  SetVoiceValve(speaking, true);
}

// ---------------------------------------------------------------------------------------------
// chat

void LudoHead::ShowChat(const std::string& text) {
  if (!Ensure() || !ValidSeat("ShowChat")) return;
  if (auto* b = emojiBubble.Get()) b->Close();
  if (Shown(msgObj))
    if (auto* t = msgTimer.Get()) t->CloseObj();
  int32_t goods = -1;
  // rfind with position 0 tests for the prefix without searching the rest of the text. IsEmojiName
  // runs only if the prefix matches, so ordinary chat skips it; its goods result is not needed
  // here.
  if (text.rfind("common_phiz", 0) == 0 && Trelm::Chat::EmojiDefine::IsEmojiName(text, goods)) {
    ShowEmoji(text);
    return;
  }
  ShowMsg(text, true);
}

void LudoHead::ShowMsg(const std::string& text, bool useSkin) {
  if (!Ensure()) return;
  SetShown(chatObj, true);
  // A quick phrase arrives as a key and is replaced by its words; for typed text the lookup is
  // empty and the text is shown as it came.
  std::string line = ConfigConter::GetChatWordText(text);
  if (line.empty()) line = text;
  line = VantHelper::AutoNewLine(VantHelper::OptimizeTxt(line, 98), 14);
  // Very short lines get padding so the bubble keeps a usable width: "abc" becomes two spaces, abc
  // and one space. Characters are counted, not bytes, so a short Arabic word is padded as well.
  if (Utf8Chars(line) < 4) line = "  " + line + " ";
  if (engine::Text* t = msgText.Get()) {
    t->SetFontSize(37);
    t->SetText(line);
  }
  SetShown(msgObj, true);
  if (auto* b = bubbleCtrl.Get()) {
    // The skin is used only if the caller wants it and the player has one; chatBubble 0 means
    // none.
    b->UseSkin(useSkin && chatBubble != 0);
    b->ChangeBubbleSize(true);
  }
  if (auto* t = msgTimer.Get()) {
    t->SetHideTimer(kChatSeconds);
    t->ShowAni("qipao", "qipao_out");
  }
}

void LudoHead::ShowEmoji(const std::string& name) {
  if (!Ensure()) return;
  SetShown(chatObj, true);
  if (auto* b = emojiBubble.Get()) b->ShowEmoji(name, static_cast<int>(kChatSeconds));
}

void LudoHead::ChangeChatOff(bool on) {
  if (!Ensure() || !ValidSeat("ChangeChatOff")) return;
  SetShown(chatOffObj, on);
}

// Only the local user's own switch is reported here, so the head must hold his id.
void LudoHead::OnChatSwitch(bool off) {
  if (hasInfo && m_playerId == UserId()) SetShown(chatOffObj, off);
}

// ---------------------------------------------------------------------------------------------
// team, auto-play, finishing, experience

void LudoHead::ShowTeamTag(const LDTeamInfo* team) {
  if (!Ensure()) return;
  if (!team) {
    Debuger::Log("teamInfo isNull  Plase Check！");
    return;
  }
  engine::Image* tag = groupImage.Get();
  if (!tag) return;
  // Once ShowPieceIamge has put up the dice tag, a later refill of the head must not turn it back
  // into the plain letter.
  if (const auto& s = tag->sprite(); s && (s->name() == kDiceA || s->name() == kDiceB)) return;
  teamA = m_playerId == team->teamAPlayer1 || m_playerId == team->teamAPlayer2;
  tag->SetSprite(Resource(teamA ? "Imgs/Game/Common/A" : "Imgs/Game/Common/B"));
}

// Swaps the letter tag for the dice tag, using the team that ShowTeamTag found earlier, so that
// must have run first. A second call changes nothing.
void LudoHead::ShowPieceIamge() {
  if (!Ensure()) return;
  engine::Image* tag = groupImage.Get();
  if (!tag) return;
  if (const auto& s = tag->sprite(); s && (s->name() == kDiceA || s->name() == kDiceB)) return;
  tag->SetSprite(Resource(std::string("Imgs/Game/Ludo/") + (teamA ? kDiceA : kDiceB)));
  SetShown(groupImage, true);
}

// autoFlag outlives the mark itself: SetBasicInfo restores the mark from it, and OnBtnDown ignores
// taps on the own head while it is set.
void LudoHead::SetAutoStatus(bool on, bool) {
  if (!Ensure() || !ValidSeat("SetAutoStatus")) return;
  if (on) {
    if (DiceManager* d = DiceManager::Inst) d->DisactiveDice(0);
    SetShown(robotObj, true);
    autoFlag = true;
  } else {
    SetShown(robotObj, false);
    autoFlag = false;
  }
}

void LudoHead::CancelRobot() {
  if (!Ensure()) return;
  SetShown(robotObj, false);
  autoFlag = false;
}

// Called when a player finishes. Auto-play ends first, and the dice are cleared for each rank,
// even one that earns no crown.
void LudoHead::OnSetWinStatus(int32_t rank) {
  if (!Ensure() || !ValidSeat("OnSetWinStatus")) return;
  if (autoFlag) {
    if (UILudo::Inst) UILudo::Inst->SetAutoMark(0, false);
    autoFlag = false;
    SetShown(robotObj, false);
  }
  if (isLocalGame) {
    if (DiceManager* d = DiceManager::Inst) d->OnLocalPlayerWin(seat);
  } else if (UILudo::Inst) {
    if (LudoHead* own = UILudo::Inst->GetHead(0)) own->RefreshAct(false);
  }
  if (DiceManager* d = DiceManager::Inst) {
    d->HideAllDices(seat);
    d->HideGold(seat);
  }
  const int32_t players = GameData::Inst() ? GameData::Inst()->m_ldRoomInfo.playerNum : 0;
  std::string crown;
  // Second place gets a crown only with three or more players: rank 2 of 4 gives crown_4, while
  // rank 2 of 2 is last and gives none, and the gold group then stays as it was.
  if (rank == 1)
    crown = "crown_3";
  else if (rank == 2 && players >= 3)
    crown = "crown_4";
  if (crown.empty()) return;
  if (auto* c = crownImage.Get()) {
    c->SetSprite(Atlas(kLudoAtlas, crown));
    SetShown(crownImage, true);
  }
  SetShown(goldGroup, true);
}

void LudoHead::HideCrown() {
  if (!Ensure()) return;
  SetShown(crownImage, false);
}

void LudoHead::ShowExp(int32_t amount) {
  if (!Ensure() || !ValidSeat("ShowExp")) return;
  // The result of TakeExp decides: 0 shows nothing, 1 shows the limit toast as well as the gain,
  // and other values show the gain alone.
  const int32_t result = LudoDefine::TakeExp(amount);
  if (result == 0) return;
  if (result == 1) Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("d_ExpLimit", true);
  PlaySound("Sounds/exp_add");
  if (engine::Text* t = expText.Get()) {
    t->SetText("Exp+" + std::to_string(amount));
    SetShown(expObj, true);
    if (auto* a = t->gameObject()->GetComponent<engine::Animation>()) a->Play();
  }
}

// ---------------------------------------------------------------------------------------------
// leaving and the friend room

void LudoHead::PlayerLeft() {
  if (!Ensure() || !ValidSeat("PlayerLeft")) return;
  if (auto* hc = headCtrl.Get()) hc->SetGray();
  SetShown(leftObj, true);
  SetShown(dice, false);
  SetShown(readyObj, false);
  SetShown(chatOffObj, false);
  // In a local game a tap asks to remove the player; once he is gone, it must not be offered
  // again.
  if (isLocalGame)
    if (auto* b = headButton.Get()) b->SetInteractable(false);
  SetVoiceValve(false, true);
}

// Empties the seat altogether. Clearing hasInfo makes the turn and currency handlers ignore later
// events that still match the old id.
void LudoHead::SetRoomLeft() {
  if (!Ensure() || !ValidSeat("SetRoomLeft")) return;
  gameObject()->SetActive(false);
  if (auto* hc = headCtrl.Get()) hc->RestDefaulte();
  SetShown(leftObj, false);
  SetShown(dice, false);
  SetShown(readyObj, false);
  hasInfo = false;
}

namespace {
// 0 means that no owner is known, also when the hook is not set; SetHost tests for it so that a
// head with id 0 is not taken for the host.
int32_t OwnerId() {
  return Game::Hall::FriendRoomHooks::roomOwnerIdx ? Game::Hall::FriendRoomHooks::roomOwnerIdx() : 0;
}
}  // namespace

// The kick button is for the owner, on other players' heads, before the game starts. With owner 7
// looking at head 9 it shows; on head 7, or for viewer 9, it does not. The owner counts as ready,
// so his mark is switched on here and never off.
void LudoHead::SetHost() {
  if (!Ensure() || !FriendRoom()) return;
  const int32_t owner = OwnerId();
  const bool gaming = Gm() && Gm()->isFriendRoomGaming;
  SetShown(hostObj, owner != 0 && m_playerId == owner);
  SetShown(kickObj, owner != 0 && UserId() == owner && m_playerId != owner && !gaming);
  if (owner != 0 && m_playerId == owner && !gaming) SetShown(readyObj, true);
}

// The room reports a state for one player; the other heads ignore it. The owner is ready whatever
// state says.
void LudoHead::ReadyAct(int32_t playerId, int32_t state) {
  if (!Ensure() || playerId != m_playerId) return;
  const bool ready = playerId == OwnerId() || state == 1;
  SetShown(readyObj, ready);
  if (Gm()) Gm()->SetLDReady(playerId, ready);
}

void LudoHead::FriRoomStart() {
  if (!Ensure()) return;
  SetShown(readyObj, false);
  SetShown(kickObj, false);
}

void LudoHead::OnKickClick() {
  // The dialog may outlive the head, so the callback holds a weak reference and does nothing if
  // the head is gone.
  engine::Weak<LudoHead> self(this);
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "Sure2KickPlayer",
      [self] {
        if (!self) return;
        if (auto* room = Game::Hall::FindFriendRoomMsg()) room->KickOutPlayer(self->m_playerId);
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

// Prefers the avatar group, then the head itself, and gives the zero vector if there is neither.
engine::Vector3 LudoHead::GetHeadPos() const {
  return headGroup ? headGroup->transform()->position() : (gameObject() ? transform()->position() : engine::Vector3{});
}

// ---------------------------------------------------------------------------------------------
// the avatar tap and the player card

engine::Vector3 LudoHead::CardPosition(const engine::Vector3& avatar, float w, float h) {
  // The heads sit in the table's corners: the card opens towards the middle, above a lower head
  // (30 apart) and below an upper one (80 apart), so it stays on the screen whichever corner a
  // seat takes.
  const float sx = avatar.x > 0 ? -1.0f : 1.0f;
  // A worked case with a card of 400 by 200: avatar (300, -200) gives sx -1, sy 1 and gap 30, so x
  // = 300 - 190 = 110 and y = -200 + 130 = -70. At (300, 200) the gap is 80 and y = 200 - 180 =
  // 20. A coordinate of exactly 0 counts as left or lower.
  const float sy = avatar.y > 0 ? -1.0f : 1.0f;
  const float gap = sy > 0 ? 30.0f : 80.0f;
  return {avatar.x + sx * (w / 2 - 10), avatar.y + sy * (gap + h / 2), avatar.z};
}

// In a local game a tap offers to remove the player, and confirming clears the dice and pieces
// before the head is marked as left. Online it opens the player's card, except on the own head
// during auto-play or on a head without info.
void LudoHead::OnBtnDown() {
  if (!Ensure()) return;
  engine::Weak<LudoHead> self(this);
  if (isLocalGame) {
    Trelm::UIFramwork::UIManager::Instance().ShowUISpecifySelect(
        Trelm::UIFramwork::SelectType::NORMAL, "removePlayer",
        [self] {
          if (!self) return;
          PlaySound("Sounds/huythoat");
          if (DiceManager* d = DiceManager::Inst) d->OnLocalPlayerLeft(self->seat);
          if (PieceManager* p = PieceManager::Inst) p->OnPlayerSelected(self->seat, -1);
          self->PlayerLeft();
        },
        {}, "confirm", "cancel");
    return;
  }
  if (isMe && autoFlag && !Watching()) return;
  if (!hasInfo) return;
  bool muted = false;
  if (Gm())
    if (auto it = Gm()->m_playerSitted.find(m_playerId); it != Gm()->m_playerSitted.end()) muted = it->second.isMute;
  using Card = Game::Hall::GamePlayerInfoWindow;
  // Local rather than world positions: CardPosition reads the signs as sides of the table, so the
  // origin has to lie in its middle.
  const engine::Vector3 avatar = headGroup ? headGroup->transform()->localPosition() + transform()->localPosition()
                                           : transform()->localPosition();
  Card::ShowPlayerInfo(
      static_cast<GameID>(LDGameManager::kLudoGameId), m_playerId,
      CardPosition(avatar, Card::CardWidth, Card::CardHeight), muted,
      [self](bool m) {
        if (self) self->OnMuteChanged(m);
      },
      true, -1, Game::Hall::PlayerInfoType::GamePlayer, 0);
  if (Gm()) Gm()->ShowPlayerId = m_playerId;
  if (seat != 0) Report(10119, {});
}

// The mute flag is kept in several places, which are changed together here so that a later refill
// does not bring an old value back.
void LudoHead::OnMuteChanged(bool muted) {
  if (LDGameManager* gm = Gm()) {
    if (auto it = gm->m_playerSitted.find(m_playerId); it != gm->m_playerSitted.end()) it->second.isMute = muted;
    if (auto it = gm->m_headInfos.find(m_playerId); it != gm->m_headInfos.end()) it->second.isMute = muted;
    // Must come before SetOtherVoice below: that method switches the toggle on only for a player
    // without an entry.
    if (!muted) gm->roomVoiceOffDict.erase(m_playerId);
    gm->SetMuteStatus(m_playerId, muted);
  }
  if (UILudo::Inst && seat >= 0) UILudo::Inst->SetOtherVoice(seat, !muted);
  GameData::Instance().ChangeAndSaveMutes(muted, m_playerId);
}

// ---------------------------------------------------------------------------------------------
// money

void LudoHead::OnUpdateCurrency(const std::any& arg) {
  // The pointer form of any_cast gives null for another payload type instead of throwing, so an
  // empty or foreign argument is ignored. The type must match exactly, including the const inside
  // the shared_ptr.
  const auto* p = std::any_cast<std::shared_ptr<const KorvelDomino::Config::UpdateCurrencyPub>>(&arg);
  const KorvelDomino::Config::UpdateCurrencyPub* pub = p ? p->get() : nullptr;
  if (!pub || !hasInfo || pub->idx() != m_playerId) return;
  // Type 0 carries gold and type 2 the friend room's score. An update of the currency this room
  // does not show is dropped without a redraw.
  if (!FriendRoom() && pub->type() == 0)
    gold = pub->count();
  else if (FriendRoom() && pub->type() == 2)
    score = pub->count();
  else
    return;
  ShowMoney();
}

// Brings both balances at once, so both are stored, and ShowMoney picks the one for this room.
void LudoHead::OnFlushCurrency(const std::any& arg) {
  const auto* p = std::any_cast<std::shared_ptr<const KorvelDomino::Config::FlushCurrencyPub>>(&arg);
  const KorvelDomino::Config::FlushCurrencyPub* pub = p ? p->get() : nullptr;
  if (!pub || !hasInfo || pub->idx() != m_playerId) return;
  gold = pub->gold();
  score = pub->integral();
  ShowMoney();
}

// ---------------------------------------------------------------------------------------------

void RegisterLudoHeadTemplateReaders() {
  // The head has no template settings to read, so the outer function ignores them and returns the
  // step that adds the component to the object being built.
  engine::ComponentRegistry::RegisterIfAbsent("LudoHead", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<LudoHead>(); };
  });
  // The bubble skins, the emoji bubble and the emoji texts of the name and the chat line.
  Trelm::Chat::RegisterQuickChatTemplateReaders();
}

}  // namespace Game::Ludo
