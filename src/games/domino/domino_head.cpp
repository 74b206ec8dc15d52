/*
 * Drives one seat's head at the Domino table: the player's details, marks, countdown ring,
 * bubbles, currencies and voice switch. Init looks up the template's parts once and ResolveSeat
 * reads the seat number from the object's name; Bind and Unbind follow the enabled state.
 * SetBasicInfo then fills or empties the seat, and the later calls change single parts of it. The
 * head shares the player record with its caller and writes updates back into it, and for the local
 * player also into the manager's room info. Parts are held weakly, so a missing one disables only
 * its own feature.
 */
#include "games/domino/domino_head.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/emoji_define.h"
#include "core/base_t.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "device/effects/effect_templates.h"
#include "device/effects/timed_effects.h"
#include "device/voice/voice_ctrl.h"
#include "device/voice/voice_manager.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_manager.h"
#include "games/domino/game_base.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_world.h"
#include "games/domino/ui_domino.h"
#include "hall/game_data.h"
#include "shop/profile/game_player_info_window.h"
#include "hall/hall_msg_mgr.h"
#include "account/heads/head_ctrl.h"
#include "net/net_context.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "social/friendroom/friend_room_data.h"
#include "social/friendroom/friend_room_logic.h"
#include "ui/framework/child_path.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/d_button.h"

namespace Game::Domino {

namespace {

// The owner of the friend room the player is in, as the friend-room feature knows it.
bool IsRoomOwnerId(int32_t playerId) {
  // An owner id of 0 stands for no owner; without this test an empty seat, whose playerId is 0,
  // would count as the owner.
  const int32_t owner = Game::Hall::FriendRoomOwnerIdx();
  return owner != 0 && owner == playerId;
}

namespace D = KorvelDomino::Domino;
namespace Dic = KorvelDomino::Dictionary;
using engine::Vector3;

DominoManager* Mgr() { return DominoManager::Inst; }

bool Standing() { return Mgr() && Mgr()->isMe_Stand; }
// Without a manager the table counts as being in Prepare, so the game-time branches below stay
// off.
int32_t Status() { return Mgr() ? Mgr()->m_gameStatus : D::Prepare; }
bool IsChampionship() { return ChampionshipGameExtensions::IsChampionshipGame(); }

void SetShown(engine::GameObject* go, bool shown) {
  // Compares with the object's own flag, not with whether its parents are shown, so a child can be
  // switched while its parent is hidden.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
template <class C>
void SetShown(const engine::Weak<C>& c, bool shown) {
  if (C* p = c.Get()) SetShown(p->gameObject(), shown);
}
void SetShown(const engine::Weak<engine::GameObject>& go, bool shown) { SetShown(go.Get(), shown); }
bool Shown(const engine::Weak<engine::GameObject>& go) { return go && go->activeSelf(); }

void SetText(const engine::Weak<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// Replaces the whole local position: y is passed in because it is overwritten too, and z becomes
// 0.
void SetX(engine::GameObject* go, float x, float y) {
  if (go) go->transform()->SetLocalPosition({x, y, 0});
}

void PlaySound(const char* path) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, 1.0f);
}

std::shared_ptr<engine::Sprite> AtlasSprite(const char* atlas, const std::string& name) {
  return AssetsManager::Instance().LoadAtlasSprite(atlas, name);
}

void Report(int32_t eventId, std::map<std::string, std::string> extra) {
  auto* hall = World::GetExitsMsg<Game::Hall::HallMsgMgr>();
  if (!hall) return;
  std::map<std::string, std::string> dic = Mgr() ? Mgr()->GetBaseReportDic() : std::map<std::string, std::string>{};
  // The extra values are written last, so they replace base entries that have the same key.
  for (auto& [k, v] : extra) dic[k] = v;
  hall->ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(eventId), Trelm::UIFramwork::ReportEventType::CLICK,
                    &dic);
}

}  // namespace

std::string DominoHead::PointsText(int64_t points) {
  if (points >= 0) return VantHelper::OptimizeMoney(points);
  // The money form writes every negative amount as 0; points below 0 keep their sign.
  const uint64_t magnitude = 0 - static_cast<uint64_t>(points);
  // Negating in unsigned arithmetic avoids overflow for the smallest int64: its magnitude 2^63 is
  // capped to INT64_MAX before the cast back. An ordinary -1500 becomes "-" followed by the form
  // of 1500.
  return "-" + VantHelper::OptimizeMoney(static_cast<int64_t>(std::min<uint64_t>(magnitude, INT64_MAX)));
}

bool DominoHead::IsPointsTable() { return FriendRoomGameExtensions::IsFriendRoomGame() || IsChampionship(); }

// ---------------------------------------------------------------------------------------------
// waking

void DominoHead::Awake() {
  if (!initialised) Init();
}

// The flag is set before any work, so a nested or repeated call returns at once. Lookups that fail
// are gathered in `found` and logged together at the end, which is why the parts are tested for
// null wherever they are used.
void DominoHead::Init() {
  if (initialised) return;
  initialised = true;
  engine::Transform* root = transform();
  Trelm::UIFramwork::ChildFinder found;
  auto* player = found.Obj(root, "player");
  playerObj = player;
  engine::Transform* p = player ? player->transform() : nullptr;
  seatObj = found.Obj(root, "seat");
  // The typed null carries no object; its type tells the finder which component to return.
  seatButton = found.Comp(seatObj.Get(), "seat", static_cast<DButton*>(nullptr));
  seatImage = found.At(root, "seat/Image", static_cast<engine::Image*>(nullptr));
  headGroup = found.Obj(p, "head");
  engine::Transform* h = headGroup ? headGroup->transform() : nullptr;
  auto* headImg = found.Obj(p, "head/headImg");
  headCtrl = found.Comp(headImg, "head/headImg", static_cast<Game::Hall::HeadCtrl*>(nullptr));
  headButton = found.Comp(headImg, "head/headImg", static_cast<engine::Button*>(nullptr));
  headFrame = found.At(p, "head/Frame", static_cast<Game::Hall::HeadFrameCtrl*>(nullptr));
  countRing = found.At(h, "Frame/Count", static_cast<engine::Image*>(nullptr));
  countText = found.At(h, "Frame/Count/[TextPro]textPro", static_cast<engine::Text*>(nullptr));
  chatOffMark = found.Obj(h, "chatoff");
  emojiBubble = found.At(p, "head/Chat/Emoji", static_cast<Trelm::Chat::EmojiBubble*>(nullptr));
  sysTrustMark = found.Obj(p, "head/systrust");
  scoreText = found.At(p, "socere/socereText", static_cast<engine::Text*>(nullptr));
  nameText = found.At(p, "name/proName", static_cast<engine::Text*>(nullptr));
  kickObj = found.Obj(p, "name/Kick");
  kickButton = found.Comp(kickObj.Get(), "name/Kick", static_cast<engine::Button*>(nullptr));
  hostMark = found.Obj(p, "name/Host");
  voiceGroup = found.Obj(p, "Voice");
  auto* off = found.Obj(p, "Voice/Off");
  voiceToggle = found.Comp(off, "Voice/Off", static_cast<engine::Toggle*>(nullptr));
  voiceToggleImage = found.Comp(off, "Voice/Off", static_cast<engine::Image*>(nullptr));
  voiceOnImage = found.At(p, "Voice/Off/On", static_cast<engine::Image*>(nullptr));
  voiceCtrl = found.At(p, "Voice/yinbo", static_cast<VoiceCtrl*>(nullptr));
  coinLight = found.At(p, "jieshou/guang", static_cast<engine::ParticleSystem*>(nullptr));
  moneyGroup = found.Obj(p, "money");
  moneyText = found.At(p, "money/[TextPro]gold", static_cast<engine::Text*>(nullptr));
  jifenGroup = found.Obj(p, "jifen");
  jifenText = found.At(p, "jifen/num", static_cast<engine::Text*>(nullptr));
  readyMark = found.Obj(p, "[Image]Ready");
  dealerMark = found.Obj(p, "[Image]zhuang_icon");
  cardMark = found.Obj(p, "[Image]card");
  cardText = found.At(p, "[Image]card/Text", static_cast<engine::Text*>(nullptr));
  lewatObj = found.Obj(p, "Lewat");
  lewatTimer = found.Comp(lewatObj.Get(), "Lewat", static_cast<AutoDestory*>(nullptr));
  pointGroup = found.Obj(p, "point");
  operateStatusObj = found.Obj(p, "operateStatus");
  operateStatus = found.Comp(operateStatusObj.Get(), "operateStatus", static_cast<engine::Image*>(nullptr));
  // Fetches one floating-number object with its text and fade group. The text is optional because
  // winTip is bound without one.
  auto number = [&](const std::string& path, engine::Weak<engine::GameObject>& o, engine::Weak<engine::Text>* text,
                    engine::Weak<engine::CanvasGroup>& group) {
    o = found.Obj(p, path);
    if (text) *text = found.Comp(o.Get(), path, static_cast<engine::Text*>(nullptr));
    group = found.Comp(o.Get(), path, static_cast<engine::CanvasGroup*>(nullptr));
  };
  number("win_num", winNumObj, &winNumText, winNumGroup);
  number("lose_num", loseNumObj, &loseNumText, loseNumGroup);
  number("exp_num", expNumObj, &expNumText, expNumGroup);
  number("winTip", winTipObj, nullptr, winTipGroup);
  msgObj = found.Obj(p, "Msg");
  msgTimer = found.Comp(msgObj.Get(), "Msg", static_cast<AutoDestory*>(nullptr));
  msgText = found.At(p, "Msg/Image/TextPro", static_cast<engine::Text*>(nullptr));
  // The path is optional; with none, MySelf stays empty and PlayerLeft has no effect.
  if (!mySelfPath.empty()) MySelf = found.Obj(root, mySelfPath);

  for (const auto& m : found.missing)
    Debuger::Error("DominoHead {0}: the template has no '{1}'; its feature is left out", gameObject()->name(), m);

  // Names and chat come from other players: their markup is shown as typed, never applied.
  for (auto* t : {nameText.Get(), msgText.Get()})
    if (t) t->SetSupportRichText(false);
  dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  // Prepares the ring's tween in a paused state. StartCount replaces it, since the duration is
  // known only when a turn starts.
  if (auto* ring = countRing.Get()) {
    countTween = engine::TweenFillAmount(ring, 0.0f, static_cast<float>(remainSeconds));
    countTween.SetEase(engine::Ease::Linear).SetAutoKill(false).OnComplete([this] { SetShown(countRing, false); });
    countTween.Pause();
  }
  if (auto* b = emojiBubble.Get()) b->Init();
  UpDataCurrentSocere(0);
}

// The seat comes from the object's name, as the table names its four heads; a head made
// under another name takes its seat at its first operation once it is named.
void DominoHead::ResolveSeat() {
  if (seatResolved_) return;
  const std::string& name = gameObject()->name();
  // The whole name must be one number from 0 to 3: "2" gives seat 2, while "2a", "head2", "-1" and
  // "4" are refused. A refusal leaves seatResolved_ false, so a later call tries again, and
  // seatLogged_ limits the error to one line.
  int32_t seat = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), seat);
  if (ec != std::errc() || end != name.data() + name.size() || seat < 0 || seat > 3) {
    if (!seatLogged_)
      Debuger::Error("DominoHead: the object name '{0}' is no seat 0-3; the head acts as another player's", name);
    seatLogged_ = true;
    seatIndex = -1;
    return;
  }
  seatResolved_ = true;
  seatIndex = seat;
  // The position at this moment becomes the head's home, to which SetBasicInfo later returns it.
  // It is taken once, so later moves of the head do not alter it.
  mySitPos = transform()->localPosition();
  // Only seat 0 looks up the shell and diamond parts. On other heads they stay empty, and the code
  // that uses them skips them.
  if (seatIndex != 0) return;
  engine::Transform* p = playerObj ? playerObj->transform() : nullptr;
  auto find = [&](const std::string& path) -> engine::GameObject* {
    engine::Transform* t = p ? p->Find(path) : nullptr;
    if (!t) Debuger::Error("DominoHead 0: the template has no '{0}'; its feature is left out", path);
    return t ? t->gameObject() : nullptr;
  };
  auto text = [&](const std::string& path) -> engine::Text* {
    engine::GameObject* go = find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
  };
  shellGroup = find("shell");
  shellText = text("shell/gold");
  shellNumObj = find("shell_num");
  if (shellNumObj) {
    shellNumText = shellNumObj->GetComponent<engine::Text>();
    shellNumGroup = shellNumObj->GetComponent<engine::CanvasGroup>();
  }
  diamondGroup = find("diamond");
  diamondText = text("diamond/gold");
}

void DominoHead::OnEnable() { Bind(); }
void DominoHead::OnDisable() { Unbind(); }

// The ring tween and the tick hold callbacks that capture this head, so both must end with it.
// Unbind returns early on a head that is not bound, hence the separate StopTick.
void DominoHead::OnDestroy() {
  Unbind();
  if (countTween) countTween.Kill();
  StopTick();
}

void DominoHead::Bind() {
  // The flag keeps a second call from adding the listeners twice, which would make one tap or
  // event act twice.
  if (bound_) return;
  if (!initialised) Init();
  bound_ = true;
  if (auto* b = headButton.Get()) b->onClick.AddListener({this, &DominoHead::OnHeadBtnDown});
  if (auto* t = voiceToggle.Get()) t->onValueChanged.AddListener({this, &DominoHead::OnVoiceValueChanged});
  if (auto* b = seatButton.Get()) b->onClick.AddListener({this, &DominoHead::OnSeatClick});
  if (auto* b = kickButton.Get()) b->onClick.AddListener({this, &DominoHead::OnKickClick});
  EventManager::Instance().DominoTurnStartEvent.AddListener(this, &DominoHead::OnTurnStart);
  EventManager::Instance().HeadsFlagChanged.AddListener(this, &DominoHead::ShowOwnChatOff);
  UIEventControl::AddListener(UIEventEnum::DominoChangeSeatIcon, this, &DominoHead::OnDominoChangeSeatIcon);
}

void DominoHead::Unbind() {
  if (!bound_) return;
  bound_ = false;
  if (auto* t = voiceToggle.Get()) t->onValueChanged.RemoveListener({this, &DominoHead::OnVoiceValueChanged});
  if (auto* b = seatButton.Get()) b->onClick.RemoveListener({this, &DominoHead::OnSeatClick});
  if (auto* b = kickButton.Get()) b->onClick.RemoveListener({this, &DominoHead::OnKickClick});
  // Hidden, the avatar takes no taps at all.
  if (auto* b = headButton.Get()) b->onClick.RemoveAllListeners();
  EventManager::Instance().DominoTurnStartEvent.RemoveListener(this, &DominoHead::OnTurnStart);
  EventManager::Instance().HeadsFlagChanged.RemoveListener(this, &DominoHead::ShowOwnChatOff);
  UIEventControl::RemoveListener(UIEventEnum::DominoChangeSeatIcon,
                                 UIEventControl::EventHandler(this, &DominoHead::OnDominoChangeSeatIcon));
  // A hidden head must not go on counting and playing the warning sound.
  StopTick();
}

// ---------------------------------------------------------------------------------------------
// the seat

void DominoHead::SetBasicInfo(std::shared_ptr<D::PlayerShowInfo> info, bool keepPosition) {
  // Fills the head from a player record, or empties the seat when the record is null. The order
  // matters: general values come first, then the room state, then the friend-room and championship
  // steps, which override some of what was shown before.
  EnsureInit();
  pointIcons.clear();
  isSelf = false;
  // The delayed move home at the end of this method belongs to the dealer mark. It is cancelled
  // first, so a move left from an earlier player cannot shift the head after its seat has changed.
  if (dealerMark) TimerManager::CancelTweens(dealerMark.Get());
  if (!info) {
    ClearSeat();
    // An emptied seat 0 goes to x 0 unless the caller asks to keep its place; its y is the home
    // value either way.
    if (seatIndex == 0) transform()->SetLocalPosition({keepPosition ? mySitPos.x : 0.0f, mySitPos.y, 0});
    return;
  }
  // The record is shared, not copied: later setters such as ChangeMoney write into the object that
  // other holders see too.
  playerInfo = std::move(info);
  D::PlayerShowInfo& pi = *playerInfo;
  ShowPlayerUI(true);
  // The address goes to the picture cache only, which names its files by a hash.
  if (auto* hc = headCtrl.Get()) hc->LoadHead(pi.fplayerinfo().faceurl(), pi.weargoods().facedynamicid());
  playerId = pi.fplayerinfo().idx();
  SetText(nameText, "");
  SetText(nameText, VantHelper::OptimizeName(pi.fplayerinfo().nikename(), 9, 1, true));
  if (auto* f = headFrame.Get()) f->PlaySpine(pi.weargoods().ornamentid(), Game::Hall::DefaultHeadFrameType::QiuQiuAndDomino);

  SetShown(chatOffMark, pi.isinchatoff() == 1);
  SetShown(dealerMark, pi.isdealer());
  SetShown(winTipObj, false);
  SetShown(winNumObj, false);
  SetShown(loseNumObj, false);
  const int32_t me = net::NetContext::userId();
  if (playerId == me) {
    isSelf = true;
    // For the local player the mark follows the setting stored on this device under the user's id,
    // replacing the record's value set above.
    SetShown(chatOffMark, engine::PlayerPrefs::GetInt("gameChatOff" + std::to_string(me), 0) == 1);
  }
  if (auto* v = voiceCtrl.Get()) v->SetBasicInfo(playerId);
  // The local player's own voice images take no taps; the switch is for the other players.
  for (auto* img : {voiceToggleImage.Get(), voiceOnImage.Get()})
    if (img) img->raycastTarget = !isSelf;

  // Must come before the card count is written, because RoomStateChange resets that text to "0".
  // It also hides the dealer mark shown above when the game has not reached Gaming.
  RoomStateChange();
  SetText(cardText, std::to_string(pi.remainhandcardcount()));
  SetText(moneyText, VantHelper::OptimizeMoney(pi.money()));
  SetShown(moneyGroup, true);

  // Seat 0 has room for two amounts side by side: money at x -100 and shells at x 81, on the same
  // height. While the local player stands, the shells are hidden and money moves to x 0.
  if (seatIndex == 0) {
    engine::GameObject* money = moneyGroup.Get();
    const float y = money ? money->transform()->localPosition().y : 0.0f;
    if (Standing()) {
      SetShown(shellGroup, false);
      SetX(money, 0, y);
    } else {
      SetShown(shellGroup, true);
      SetText(shellText, VantHelper::OptimizeMoney(pi.rpcount()));
      SetX(money, -100, y);
      SetX(shellGroup.Get(), 81, y);
    }
  }

  if (isSelf) {
    // Keeps the manager's copy of the local player's money equal to the value just shown.
    if (Mgr() && Mgr()->gameRoomInfo) Mgr()->gameRoomInfo->mutable_selfplayer()->set_money(pi.money());
    if (UIDomino::Inst) UIDomino::Inst->SetSelfTrust(pi.systemtrusted());
    if (auto* on = voiceOnImage.Get()) on->SetSprite(AtlasSprite(kDominoAtlas, "img_domino_mine_default"));
    ChangeAutoStatus();
  } else {
    if (auto* on = voiceOnImage.Get()) on->SetSprite(AtlasSprite(kBattleAtlas, "ludo_button_mike_default"));
    SetShown(operateStatusObj, false);
  }

  // Old icons go first, then the list is rebuilt from the record. That happens only from Gaming
  // on, and only when the local player is not in one of the two prepare states.
  ClearPiontDice();
  const int32_t own = Mgr() ? Mgr()->SelfStatus() : D::PlayerStandUp;
  if (Status() >= D::Gaming && own != D::PlayerPrepare && own != D::PlayerNoPrepare) {
    // A seated local player gets no record of passed points on seat 0; when standing, seat 0 is
    // treated like the others.
    if ((seatIndex != 0 || Standing()) && pi.passpointnums_size() > 0) {
      SetShown(pointGroup, true);
      for (int32_t pip : pi.passpointnums()) AddPointIcon(pip);
    } else {
      SetShown(pointGroup, false);
    }
  }

  SetShown(jifenGroup, false);
  SetShown(kickObj, false);
  SetShown(hostMark, false);
  // These two run after the money, shell and point groups were set, because they hide some of them
  // again. The points, host and kick parts were just hidden, so outside such rooms they stay off.
  InitFriendRoomHead();
  InitChampionshipHead();

  if (isSelf) {
    const Vector3 home{mySitPos.x, mySitPos.y, 0};
    // A head at x 0 goes home at once; at another x it waits 0.3 seconds. The wait is tied to the
    // dealer mark, so the next SetBasicInfo can cancel it.
    if (transform()->localPosition().x != 0.0f && dealerMark) {
      TimerManager::DelayCall(dealerMark.Get(), 0.3f, [this, home] { transform()->SetLocalPosition(home); });
    } else {
      transform()->SetLocalPosition(home);
    }
  }
}

void DominoHead::ClearSeat() {
  ShowPlayerUI(false);
  playerInfo.reset();
  playerId = 0;
  if (auto* b = emojiBubble.Get()) b->Close();
  // The hand is hidden only for a resolved seat; an unresolved head has index -1, which names no
  // hand.
  if (seatIndex >= 0 && DoCardManager::Inst) DoCardManager::Inst->HidePlayerCard(seatIndex);
  CloseBubbles();
}

void DominoHead::CloseBubbles() {
  // Shown reads the bubble's own flag, so a bubble left open is closed even when ClearSeat has
  // already hidden the player part above it.
  if (Shown(msgObj) && msgTimer) msgTimer->CloseObj();
  if (Shown(lewatObj) && lewatTimer) lewatTimer->CloseObj();
}

void DominoHead::ShowPlayerUI(bool shown) {
  SetShown(playerObj, shown);
  // The player part and the empty-seat part exclude each other. The seat icon is refreshed only
  // when it comes into view.
  SetShown(seatObj, !shown);
  if (!shown) RefreshSeatIcon();
}

void DominoHead::RefreshSeatIcon() {
  const bool standing = Standing();
  // An empty seat can be tapped only while the local player stands; otherwise the icon is a plain
  // empty place.
  if (auto* b = seatButton.Get()) b->SetInteractable(standing);
  if (auto* img = seatImage.Get())
    img->SetSprite(AtlasSprite(kBattleAtlas, standing ? "domino_image_zuoxia" : "img_domino_peple_empty"));
}

void DominoHead::OnDominoChangeSeatIcon(const std::any&) {
  // An occupied head can ignore the change, since ShowPlayerUI refreshes the icon when the seat
  // becomes empty.
  if (!playerInfo) RefreshSeatIcon();
}

void DominoHead::OnSeatClick() {
  if (!Standing() || !Mgr()) return;
  // Heads are numbered from the local view, so the index must be translated to the server's seat
  // before the request. If the local seat 2 maps to server seat 0, the request carries 0.
  auto it = Mgr()->Local_ServerMap.find(seatIndex);
  if (it == Mgr()->Local_ServerMap.end()) {
    Debuger::Warn("DominoHead {0}: no server seat for this head", seatIndex);
    return;
  }
  if (auto* msg = World::GetExitsMsg<DominoMsgMgr>()) msg->SendStandUpSitDownReq(it->second);
  Debuger::Log("入座：{0}", it->second);
}

void DominoHead::InitFriendRoomHead() {
  if (!FriendRoomGameExtensions::IsFriendRoomGame() || !playerInfo) return;
  SetShown(moneyGroup, false);
  SetShown(jifenGroup, true);
  SetText(jifenText, PointsText(playerInfo->integral()));
  Debuger::Log("好友房玩家初始积分={0}", playerInfo->integral());
  // The host mark depends on who sits here, while the kick button below depends on whether the
  // local user owns the room. Seat 0 never gets a kick button.
  SetShown(hostMark, IsRoomOwnerId(playerId));
  if (seatIndex == 0) {
    SetShown(kickObj, false);
    SetShown(shellGroup, false);
  } else {
    SetShown(kickObj, IsRoomOwnerId(net::NetContext::userId()));
  }
}

void DominoHead::InitChampionshipHead() {
  const bool championship = IsChampionship();
  SetShown(voiceGroup, !championship);
  // Outside a championship the group keeps the state that SetBasicInfo gave it; in one it is
  // forced off.
  SetShown(pointGroup, !championship && Shown(pointGroup));
  if (!championship || !playerInfo) return;
  SetShown(moneyGroup, false);
  SetShown(jifenGroup, true);
  SetText(jifenText, PointsText(playerInfo->integral()));
  if (seatIndex == 0) SetShown(shellGroup, false);
  Debuger::Log("锦标赛初始积分={0}", playerInfo->integral());
}

// Derives the player's ready mark, card counter and kick button from the table's status. Besides
// changing the display it updates the status in the shared record.
void DominoHead::RoomStateChange() {
  EnsureInit();
  if (!playerInfo) {
    SetShown(readyMark, false);
    return;
  }
  const int32_t status = Status();
  // At the start countdown the seated player counts as prepared, whatever the record said. After
  // it the status follows the table: Gaming during the game, the settlement status in any later
  // phase.
  if (status == D::WaitStartCountdown) {
    playerInfo->set_subsiststatus(D::PlayerPrepare);
    SetShown(readyMark, true);
  } else if (status > D::WaitStartCountdown) {
    playerInfo->set_subsiststatus(status == D::Gaming ? D::PlayerGaming : D::PlayerSettlementResult);
    SetShown(readyMark, false);
  } else {
    // Before the countdown the record's own status decides, except that a friend room's owner is
    // shown as ready in any case.
    const bool owner = FriendRoomGameExtensions::IsFriendRoomGame() && IsRoomOwnerId(playerId);
    SetShown(readyMark, owner || playerInfo->subsiststatus() == D::PlayerPrepare);
    Debuger::Log("RoomStateChange={0}", status);
  }
  const int32_t own = Mgr() ? Mgr()->SelfStatus() : D::PlayerStandUp;
  // Card counts are shown for other players only, during the game and its settlement, and not
  // while the local player has merely prepared for a game.
  const bool counting = !isSelf && (status == D::Gaming || status == D::SettlementResult) && own != D::PlayerPrepare;
  SetShown(cardMark, counting);
  // The count restarts at zero here; UpdateCards, AddCardNum or SetBasicInfo supplies the real
  // number afterwards.
  SetText(cardText, "0");
  if (status < D::Gaming) SetShown(dealerMark, false);
  if (FriendRoomGameExtensions::IsFriendRoomGame())
    SetShown(kickObj, seatIndex != 0 && status == D::Prepare && IsRoomOwnerId(net::NetContext::userId()));
}

void DominoHead::PlayerStateChange(int32_t id, int32_t status) {
  EnsureInit();
  // A change may concern another seat, so a head that does not hold this player ignores it.
  if (!playerInfo || id != playerId) return;
  playerInfo->set_subsiststatus(static_cast<D::PlayerSubsistStatus>(status));
  SetShown(readyMark, status == D::PlayerPrepare);
  Debuger::Log("PlayerStateChange=");
  Debuger::Log("玩家状态变更id={0},PlayerSubsistStatus={1}", id, status);
  SetShown(cardMark, false);
  SetShown(dealerMark, false);
  ClearPiontDice();
}

void DominoHead::ChangeFriendRoomPlayerState(int32_t id, int32_t type) {
  EnsureInit();
  if (!playerInfo || id != playerId) return;
  // Type 1 means prepared and any other value not prepared. The table's own phase is not consulted
  // here.
  const bool ready = type == 1;  // PlayerProgressPrepare
  SetShown(readyMark, ready);
  playerInfo->set_subsiststatus(ready ? D::PlayerPrepare : D::PlayerNoPrepare);
  Debuger::Log("{0}_FriendRoomPlayerProgressType={1}", id, type);
  SetShown(cardMark, false);
  SetShown(dealerMark, false);
  ClearPiontDice();
}

// ---------------------------------------------------------------------------------------------
// the countdown

void DominoHead::OnTurnStart(int32_t userId, int64_t endTime) {
  // Heads of other players cancel, so the previous player's ring ends as the turn passes on. The
  // test for 0 keeps an empty seat from matching an event without a user.
  if (userId == playerId && playerId != 0)
    StartCount(endTime, true);
  else
    CancelCount();
}

void DominoHead::StopTick() {
  if (tick_) tick_.Kill();
  // The handle is cleared too, so a later stop does not act on a call that has already ended.
  tick_ = {};
}

// Starts the turn countdown from two parts: a tween that empties the ring smoothly, and a
// one-second tick that lowers remainSeconds and plays the warning. The tween's updates copy that
// number into the label, so without a ring the tick still runs but the text does not change.
void DominoHead::StartCount(int64_t endTime, bool warn) {
  EnsureInit();
  StopTick();
  if (!Shown(playerObj)) return;
  remainSeconds = TimeHelper::GetRemainSeconds(endTime, Mgr() ? Mgr()->serverTime : 0, kCountSeconds);
  // An end time already reached starts nothing. The old tick has been stopped by then.
  if (remainSeconds <= 0) return;
  warnSound = warn;
  engine::Image* ring = countRing.Get();
  if (ring) {
    if (auto s = AtlasSprite(kBattleAtlas, warn ? "mask_domino_time1" : "mask_domino_time")) {
      ring->SetSprite(s);
      ring->SetNativeSize();
    }
    // The old tween has the old duration, so a new one is built. With 20 seconds left the ring
    // falls evenly from full to empty and is half full after 10. It stays paused until the fill is
    // back at 1, and only then starts.
    if (countTween) countTween.Kill();
    countTween = engine::TweenFillAmount(ring, 0.0f, static_cast<float>(remainSeconds));
    countTween.SetEase(engine::Ease::Linear)
        .SetAutoKill(false)
        .OnComplete([this] { SetShown(countRing, false); })
        .OnUpdate([this] { RefreshCountText(); });
    countTween.Pause();
    ring->SetFillAmount(1.0f);
    SetShown(countRing, true);
    countTween.Restart();
  }
  // The tick runs on the number, so that stopping the reward animations leaves it alone.
  const engine::Object* owner = countText ? static_cast<const engine::Object*>(countText->gameObject())
                                          : static_cast<const engine::Object*>(gameObject());
  // tick_ first holds the short delay and then the repeating call that replaces it, so StopTick
  // ends whichever of the two is active.
  tick_ = TimerManager::DelayCall(owner, 0.1f, [this, owner] {
    tick_ = TimerManager::DelayCallRepeat(owner, 1.0f, -1, [this] { CountdownTick(); });
  });
}

void DominoHead::CountdownTick() {
  --remainSeconds;
  // From 5 seconds, the ticks to 4 and 3 are silent, those to 2, 1 and 0 play the sound, and the
  // one to -1 stops the tick.
  if (remainSeconds > 2) return;
  if (remainSeconds < 0) {
    StopTick();
    return;
  }
  if (warnSound) PlaySound(kCountdownSound);
}

void DominoHead::RefreshCountText() {
  engine::Text* t = countText.Get();
  if (!t) return;
  const std::string n = std::to_string(remainSeconds);
  // Runs on every tween update, far more often than the number changes. Comparing the texts keeps
  // the pop from restarting each time.
  if (t->text() == n) return;
  PopCountText();
  t->SetText(n);
}

void DominoHead::PopCountText() {
  engine::Text* t = countText.Get();
  if (!t) return;
  // A pop still running is ended first, so two scale tweens do not compete. The number then grows
  // from 0 to full size in 0.1 seconds, with the slight overshoot of OutBack.
  engine::Tweens::Kill(t->transform());
  t->transform()->SetLocalScale({0, 0, 0});
  engine::TweenScale(t->transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
}

void DominoHead::CancelCount() {
  EnsureInit();
  StopTick();
  // The tween is only paused; StartCount kills and rebuilds it at the next turn.
  if (countTween) countTween.Pause();
  SetShown(countRing, false);
}

// Stops the tick and with it the sound and the counting number, while the ring goes on emptying.
void DominoHead::StopCutDownSound() {
  EnsureInit();
  StopTick();
}

// ---------------------------------------------------------------------------------------------
// marks

void DominoHead::SetDealar(bool dealer) {
  EnsureInit();
  // The toast appears only for the local player and only when the mark is about to turn on. The
  // check must therefore come before the mark is shown.
  if (dealer && isSelf && !Shown(dealerMark) && dealerMark)
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("d_firstplay", true);
  SetShown(dealerMark, dealer);
}

void DominoHead::ChangeAutoStatus() {
  EnsureInit();
  // The world's data may have been made after this head woke (or made again).
  dataMgr = World::GetExitsDataCtrl<DominoDataMgr>();
  const int32_t intend = dataMgr ? dataMgr->intendType : 0;
  std::shared_ptr<engine::Sprite> sprite;
  // Only the values 1 to 3 have an icon; 2 gives "Icon_2". Any other value, or a sprite that does
  // not load, hides the mark.
  if (intend >= 1 && intend <= 3) sprite = AtlasSprite(kBattleAtlas, "Icon_" + std::to_string(intend));
  if (sprite && operateStatus) {
    operateStatus->SetSprite(sprite);
    SetShown(operateStatusObj, true);
  } else {
    SetShown(operateStatusObj, false);
  }
}

void DominoHead::ChangeSystemTrust(bool trusted) {
  // Only the record changes here.
  if (playerInfo) playerInfo->set_systemtrusted(trusted);
}

// The trustee display is the table window's own panel; the head's mark stays as the template has it.
void DominoHead::ShowSystemTrust(bool) {}

void DominoHead::ChangeChatOff(bool off) {
  EnsureInit();
  SetShown(chatOffMark, off);
}

void DominoHead::ShowOwnChatOff(bool off) {
  // The event reaches every bound head, but it concerns the user's own setting, so only the head
  // holding that user reacts.
  if (playerId != 0 && playerId == net::NetContext::userId()) SetShown(chatOffMark, off);
}

void DominoHead::ShowChat(const std::string& text) {
  EnsureInit();
  if (auto* b = emojiBubble.Get()) b->Close();
  int32_t goods = -1;
  // Both tests are needed: a text that merely begins with the prefix but is no known emoji name is
  // shown as ordinary chat.
  if (text.rfind("common_phiz", 0) == 0 && Trelm::Chat::EmojiDefine::IsEmojiName(text, goods)) {
    ShowEmoji(text);
    return;
  }
  ShowChatText(text);
}

void DominoHead::ShowEmoji(const std::string& name) {
  // The text bubble is closed here, as ShowChat closes the emoji one, so a new message replaces
  // the old one of either kind.
  if (Shown(msgObj) && msgTimer) msgTimer->CloseObj();
  if (auto* b = emojiBubble.Get()) b->ShowEmoji(name, 3);
}

void DominoHead::ShowChatText(const std::string& text) {
  engine::GameObject* msg = msgObj.Get();
  if (!msg || !msgText) return;
  msgText->SetText(text);
  msg->SetActive(true);
  if (auto* t = msgTimer.Get()) {
    // Each message sets the hide time to 3 seconds again.
    t->SetHideTimer(3.0f);
    t->ShowAni("qipao", "qipao_out");
  }
}

void DominoHead::UpdateCards() {
  EnsureInit();
  if (!Shown(playerObj)) return;
  // Takes the number from the hand itself, so it corrects whatever AddCardNum has counted up.
  // Without a card manager or a resolved seat it is 0, which hides the mark.
  const int32_t n = DoCardManager::Inst && seatIndex >= 0 ? DoCardManager::Inst->GetCardNumBySitId(seatIndex) : 0;
  SetText(cardText, std::to_string(n));
  SetShown(cardMark, n >= 1 && !isSelf);
}

void DominoHead::AddCardNum() {
  EnsureInit();
  if (!Shown(playerObj) || !Shown(cardMark) || !cardText) return;
  // The label itself is the counter: "3" becomes "4". A text that is no number leaves n at 0, so
  // the count starts again at "1".
  int32_t n = 0;
  const std::string& t = cardText->text();
  std::from_chars(t.data(), t.data() + t.size(), n);
  cardText->SetText(std::to_string(n + 1));
}

void DominoHead::ShowLewat() {
  EnsureInit();
  SetShown(lewatObj, true);
  if (auto* t = lewatTimer.Get()) t->ShowAni("qipao", "qipao_out");
}

// Records the points at the two ends of the line as icons on this head. Ends 5 and 2 add two
// icons, ends 5 and 5 add one, and -1, used when there is no line object, adds none.
void DominoHead::AddPointRecord() {
  EnsureInit();
  if (seatIndex == 0 && !Standing()) return;
  SetShown(pointGroup, true);
  const int32_t a = FillCardArea::Inst ? FillCardArea::Inst->GetLastPoint(1) : -1;
  const int32_t b = FillCardArea::Inst ? FillCardArea::Inst->GetLastPoint(0) : -1;
  if (a == b) {
    if (a >= 0) AddPointIcon(a);
    return;
  }
  if (a >= 0) AddPointIcon(a);
  if (b >= 0) AddPointIcon(b);
}

void DominoHead::AddPointIcon(int32_t pip) {
  // One icon per point value: a value already in the map is skipped, so repeated passes on the
  // same ends do not pile up icons.
  if (pointIcons.count(pip) || !pointGroup) return;
  engine::GameObject* icon = AssetsManager::Instance().InstansObj(kCardPoint, pointGroup->transform(), false, true, false);
  if (!icon) return;
  icon->transform()->SetLocalScale({1, 1, 1});
  Vector3 p = icon->transform()->localPosition();
  // Only z is changed, to lie in the group's plane; x and y stay as the template placed them.
  icon->transform()->SetLocalPosition({p.x, p.y, 0});
  if (auto* img = icon->GetComponent<engine::Image>())
    img->SetSprite(AtlasSprite(kDominoAtlas, "icn_domino_little_" + std::to_string(pip)));
  icon->SetActive(true);
  pointIcons[pip] = icon;
}

void DominoHead::ClearPiontDice() {
  EnsureInit();
  if (engine::GameObject* g = pointGroup.Get()) {
    // Walks the group's children rather than the map, because SetBasicInfo empties the map before
    // it calls this. Going from last to first keeps the indices still to visit valid when a
    // released child leaves the group.
    for (int i = g->transform()->childCount() - 1; i >= 0; --i)
      AssetsManager::Instance().ReleaseObj(g->transform()->GetChild(i)->gameObject());
  }
  pointIcons.clear();
}

// Sets the score outright, while UpDataAllFiveCurrentSocere adds to it: 10 here followed by 15
// there shows 25.
void DominoHead::UpDataCurrentSocere(int32_t value) {
  score = value;
  SetText(scoreText, std::to_string(score));
}

void DominoHead::UpDataAllFiveCurrentSocere(int32_t value) {
  score += value;
  SetText(scoreText, std::to_string(score));
}

// ---------------------------------------------------------------------------------------------
// currencies

void DominoHead::ChangeMoney(int64_t money) {
  // One amount lives in three places: the label, the shared player record and, for the local
  // player, the manager's room info. They are updated together so that later readers agree.
  EnsureInit();
  SetText(moneyText, VantHelper::OptimizeMoney(money));
  if (playerInfo) playerInfo->set_money(money);
  if (isSelf) {
    if (Mgr() && Mgr()->gameRoomInfo) Mgr()->gameRoomInfo->mutable_selfplayer()->set_money(money);
    Debuger::Log("ChangeMoney:{0}", money);
  }
}

void DominoHead::ChangeDiamond(int64_t diamond) {
  EnsureInit();
  // Only seat 0 looks up a diamond label, so on other heads this returns before the record is
  // touched.
  if (!diamondText) return;
  diamondText->SetText(VantHelper::OptimizeMoney(diamond));
  if (playerInfo) playerInfo->set_diamond(diamond);
  if (isSelf) {
    if (Mgr() && Mgr()->gameRoomInfo) Mgr()->gameRoomInfo->mutable_selfplayer()->set_diamond(diamond);
    Debuger::Log("ChangeDiamond:{0}", diamond);
  }
}

void DominoHead::ChangeJifen(int64_t points) {
  EnsureInit();
  // A template without the points label also skips the update of the record.
  if (!jifenText) return;
  jifenText->SetText(PointsText(points));
  if (playerInfo) playerInfo->set_integral(points);
  if (isSelf) {
    if (Mgr() && Mgr()->gameRoomInfo)
      Mgr()->gameRoomInfo->mutable_selfplayer()->mutable_playershowinfo()->set_integral(points);
    Debuger::Log("ChangeJifen:{0}", points);
  }
}

void DominoHead::FlushCurrencyInfo(const KorvelDomino::Config::FlushCurrencyPub& pub) {
  EnsureInit();
  if (playerInfo) {
    playerInfo->set_money(pub.gold());
    playerInfo->set_integral(pub.integral());
    // The shell label further down shows rp, as it does in SetBasicInfo; pshell is only stored in
    // the record.
    playerInfo->set_purpleshell(pub.pshell());
    playerInfo->set_rpcount(pub.rp());
  }
  if (isSelf && Mgr() && Mgr()->gameRoomInfo) {
    auto* self = Mgr()->gameRoomInfo->mutable_selfplayer();
    self->set_money(pub.gold());
    self->set_diamond(pub.diamond());
  }
  // The labels are written even without a player record; those this head does not have are
  // skipped.
  SetText(moneyText, VantHelper::OptimizeMoney(pub.gold()));
  SetText(jifenText, PointsText(pub.integral()));
  SetText(diamondText, VantHelper::OptimizeMoney(pub.diamond()));
  SetText(shellText, VantHelper::OptimizeMoney(pub.rp()));
}

// ---------------------------------------------------------------------------------------------
// voice

void DominoHead::InitVoiceToggle(bool on) {
  EnsureInit();
  if (!playerInfo) return;
  if (auto* t = voiceToggle.Get()) t->SetIsOn(on);
  // The handler is called directly, so the colour, the muting and the manager's list are brought
  // in line even if the toggle already had this value.
  OnVoiceValueChanged(on);
}

void DominoHead::SetVoiceToggle(bool on) {
  EnsureInit();
  if (auto* t = voiceToggle.Get()) t->SetIsOn(on);
}

void DominoHead::SetOtherVoice(bool usable) {
  EnsureInit();
  if (auto* t = voiceToggle.Get()) t->SetInteractable(usable);
  // The toggle's position is worked out again from the manager's lists, so making it usable does
  // not by itself switch it on.
  RefreshVoiceToggle();
}

void DominoHead::SetVoiceStatus(bool speaking) {
  EnsureInit();
  if (auto* v = voiceCtrl.Get()) v->ShowVoice(speaking);
}

void DominoHead::OnVoiceValueChanged(bool on) {
  SetVoiceStatus(on);
  // The local player's own toggle changes only the display and the list; muting and reporting
  // apply to other players.
  if (!isSelf) {
    VoiceManager::Instance().MuteOthers(std::to_string(playerId), !on);
    Report(10118, {{"open", on ? "True" : "False"}});
  }
  // When voice is on, this image is made fully transparent rather than inactive; it sits on the
  // toggle's own object, which must stay active.
  if (auto* img = voiceToggleImage.Get())
    img->SetColor(on ? engine::Color(0, 0, 0, 0) : engine::Color(1, 1, 1, 1));
  Debuger::Log(">>>>>>>>>>>>>>>playerIndex={0},isOn={1}", gameObject()->name(), on ? "True" : "False");
  // In roomVoiceOffDict the presence of an entry means voice is off. RefreshVoiceToggle looks only
  // at the key, so switching on must erase the entry, not change its value.
  if (Mgr()) {
    if (on)
      Mgr()->roomVoiceOffDict.erase(playerId);
    else
      Mgr()->roomVoiceOffDict[playerId] = false;
  }
}

void DominoHead::RefreshVoiceToggle() {
  engine::Toggle* t = voiceToggle.Get();
  if (!t || !Mgr()) return;
  const auto& muted = Mgr()->m_mutePlayers;
  // A muted player is off whatever the switch says. Only for the others does the absence of an off
  // entry turn the toggle on.
  if (std::find(muted.begin(), muted.end(), playerId) != muted.end())
    t->SetIsOn(false);
  else
    t->SetIsOn(Mgr()->roomVoiceOffDict.count(playerId) == 0);
}

// ---------------------------------------------------------------------------------------------
// the player card and the kick

void DominoHead::OnHeadBtnDown() {
  if (!playerInfo) return;
  const Vector3 at = transform()->localPosition();
  using Card = Game::Hall::GamePlayerInfoWindow;
  const float w = Card::CardWidth, h = Card::CardHeight;
  float x = at.x, y = at.y;
  // The card is placed beside the head by half its size plus a gap, so the place follows the
  // card's size. For seat 0 at x -500 and a width of 600, x becomes -500 + 300 + 100 = -100. Seat
  // 3 goes the other way, seat 2 is also lowered, and an unresolved seat opens no card.
  switch (seatIndex) {
    case 0: x += w / 2 + 100; break;
    case 1: x += w / 2 + 105; break;
    case 2:
      x += w / 2 - 120;
      y -= h / 2 + 80;
      break;
    case 3: x -= w / 2 + 135; break;
    default: Debuger::Warn("DominoHead: no card place for seat {0}", seatIndex); return;
  }
  if (seatIndex != 0) Report(10119, {});
  bool muted = false;
  if (Mgr())
    if (auto it = Mgr()->m_playerInfo.find(playerId); it != Mgr()->m_playerInfo.end()) muted = it->second.isMuted;
  // The card can still be open when this head is destroyed, so its callback holds the head weakly
  // and checks it first.
  engine::Weak<DominoHead> self(this);
  Card::ShowPlayerInfo(
      GameID::DOMINO, playerId, {x, y, -50}, muted,
      [self](bool m) {
        if (self) self->OnMuteChanged(m);
      },
      true, playerInfo->money(), Game::Hall::PlayerInfoType::GamePlayer, 0);
}

void DominoHead::OnMuteChanged(bool muted) {
  if (!Mgr()) return;
  if (auto it = Mgr()->m_playerInfo.find(playerId); it != Mgr()->m_playerInfo.end()) it->second.isMuted = muted;
  // Unmuting also removes the player's voice-off entry, before the calls that follow, because
  // RefreshVoiceToggle would otherwise keep the toggle off.
  if (!muted) Mgr()->roomVoiceOffDict.erase(playerId);
  Mgr()->SetMuteStatus(playerId, muted);
  if (UIDomino::Inst && seatIndex >= 0) UIDomino::Inst->SetOtherVoice(seatIndex, !muted);
  // Stores the choice outside the table as well, beside the manager's own player entry changed
  // above.
  GameData::Instance().ChangeAndSaveMutes(muted, playerId);
}

void DominoHead::OnKickClick() {
  // The question may be answered after the head is gone, so the confirm action checks a weak
  // reference before kicking.
  engine::Weak<DominoHead> self(this);
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "Sure2KickPlayer",
      [self] {
        if (self) self->KickPlayer();
      },
      {}, "confirm", "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
}

void DominoHead::KickPlayer() {
  // playerId is read when the user confirms, not when the question opens. Without a friend-room
  // handler nothing is sent.
  if (auto* room = Game::Hall::FindFriendRoomMsg()) room->KickOutPlayer(playerId);
}

// ---------------------------------------------------------------------------------------------

void DominoHead::Clear() {
  // Ends the countdown, bubbles and hand display but keeps the player: unlike ClearSeat, it leaves
  // playerInfo and playerId in place.
  EnsureInit();
  CancelCount();
  if (auto* b = emojiBubble.Get()) b->Close();
  if (seatIndex >= 0 && DoCardManager::Inst) DoCardManager::Inst->HidePlayerCard(seatIndex);
  CloseBubbles();
}

void DominoHead::PlayerLeft() { SetShown(MySelf, false); }

// ---------------------------------------------------------------------------------------------

void RegisterDominoHeadTemplateReaders() {
  device::RegisterEffectTemplateReaders();
  // Only the bubble's reader: the quick-chat set also registers its windows, which the chat
  // feature installs itself.
  engine::ComponentRegistry::RegisterIfAbsent("EmojiBubble", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<Trelm::Chat::EmojiBubble>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("VoiceCtrl", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<VoiceCtrl>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent(
      "DominoHead", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
        const nlohmann::json& j = s.json();
        const std::string mySelf = j.value("MySelf", std::string());
        // A key that is absent or not a number gives no value, and the component then keeps its
        // own default.
        auto num = [&](const char* key) -> std::optional<float> {
          if (auto it = j.find(key); it != j.end() && it->is_number()) return it->get<float>();
          return std::nullopt;
        };
        const auto numberDelay = num("numberDelay"), gap = num("coins_gap"), base = num("coins_base_timeline"),
                   step = num("coins_timeline"), fast = num("start_timeline"), slow = num("centerTime"),
                   angle = num("angle_gap");
        // Captures by value, because the returned setup runs later, when the settings and locals
        // of the reader may be gone. One reading can thus set up several heads.
        return [=](engine::GameObject& go) {
          auto* h = go.AddComponent<DominoHead>();
          if (!h) return;
          h->mySelfPath = mySelf;
          if (numberDelay) h->numberDelay = *numberDelay;
          if (gap) h->coins_gap = *gap;
          if (base) h->coins_base_timeline = *base;
          if (step) h->coins_timeline = *step;
          if (fast) h->start_timeline = *fast;
          if (slow) h->centerTime = *slow;
          if (angle) h->angle_gap = *angle;
        };
      });
}

}  // namespace Game::Domino
