/*
 * Connects the table's template to its controls and events, and paints the seats, the settings
 * menu, chat and the player card. The binding has to come first: OnAwake finds the component,
 * GeneratorListener resolves its objects and wires the controls, and the event handlers are
 * subscribed after that. OnShow then blanks the table and repaints it from the data manager.
 * Handlers look up the manager, the player and the seat view anew when they run, and a null there
 * ends or skips the step. Seat views go by local seat, with the seated own player at 0.
 */
#include "games/qiuqiu/ui_qiuqiu.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/emoji_bubbles.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "device/music_manager.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "assets/config/config_conter.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/ld_q_chat_window.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/legacy_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "games/qiuqiu/card_behaviour.h"
#include "games/qiuqiu/coin_behaviour.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "hall/game_data.h"
#include "account/heads/head_ctrl.h"
#include "hall/rule_windows.h"
#include "events/root/event_root_logic_ctrl.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::QiuQiu {

namespace {

// Gives null for a null root as well as for a path the template lacks. FillSeat relies on this: a
// missing part leaves its field null, and SetActive and SetObjText skip it.
engine::GameObject* ChildObject(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// ---- the binding ----

template <class T>
std::vector<engine::Weak<T>> UIQiuQiuDataComponent::BoundList(const std::string& field) const {
  // The place in the list is the child's index in the container. A child without a T still takes
  // its place, as an empty reference, so the index handed to OnPresetRaiseClick matches the
  // button's position among its siblings.
  std::vector<engine::Weak<T>> out;
  engine::Transform* parent = BoundTransform(field);
  if (!parent) return out;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    if constexpr (std::is_same_v<T, engine::GameObject>)
      out.emplace_back(child->gameObject());
    else
      out.emplace_back(child->gameObject()->GetComponent<T>());
  }
  return out;
}

// Looks the parts up by path under one Player node. The paths nest, so hiding a parent such as
// HeadFrame also takes CountDown, JoinDown and BailkMask out of sight, whatever their own active
// flags say.
void UIQiuQiuDataComponent::FillSeat(BaseComp& seat, engine::Transform* root) {
  seat.root = root;
  seat.head = ChildObject(root, "Head");
  seat.defulHead = ChildObject(root, "DefulHead");
  seat.sitButton = ChildObject(root, "btn");
  seat.headFrame = ChildObject(root, "HeadFrame");
  seat.goldBg = ChildObject(root, "goldBg");
  seat.goldNum = ChildObject(root, "goldBg/goldNum");
  seat.operateTip = ChildObject(root, "OperateTip");
  seat.tipCnt = ChildObject(root, "OperateTip/TipCnt");
  seat.ready = ChildObject(root, "ready");
  seat.cardReady = ChildObject(root, "CardReady");
  seat.allIn = ChildObject(root, "AllIn");
  seat.allInRing = ChildObject(root, "AllIn/huan_touxiangkuang");
  seat.cardDot = ChildObject(root, "CardDot");
  seat.num1 = ChildObject(root, "CardDot/Num_1");
  seat.num2 = ChildObject(root, "CardDot/Num_2");
  seat.dotKuang = ChildObject(root, "CardDot/DotKuang");
  // cardPar holds a transform and not an object, so a missing node has to be caught before
  // transform() is called on it.
  if (auto* par = ChildObject(root, "CardPar")) seat.cardPar = par->transform();
  seat.bailk = ChildObject(root, "Bailk");
  seat.name = ChildObject(root, "Name");
  seat.addScore = ChildObject(root, "AddScore");
  seat.countDown = ChildObject(root, "HeadFrame/CountDown");
  seat.countDownTime = ChildObject(root, "HeadFrame/CountDown/time");
  seat.joinDown = ChildObject(root, "HeadFrame/JoinDown");
  seat.joinDownTime = ChildObject(root, "HeadFrame/JoinDown/time");
  seat.bailkMask = ChildObject(root, "HeadFrame/BailkMask");
  seat.specialType = ChildObject(root, "SpecialType");
  seat.cardType = ChildObject(root, "SpecialType/paixin_root/CardType");
  seat.settle = ChildObject(root, "Settle");
  seat.chat = ChildObject(root, "Chat");
  seat.chatEmoji = ChildObject(root, "Chat/Emoji");
  seat.chatMsg = ChildObject(root, "Chat/Msg");
  seat.chatCnt = ChildObject(root, "Chat/Msg/Image/ChatCnt");
  seat.addExp = ChildObject(root, "AddExp");
  // Initialised while the seats are bound, because OnChatEmoji later calls Close and ShowEmoji on
  // the same bubble without initialising it.
  if (seat.chatEmoji)
    if (auto* bubble = seat.chatEmoji->GetComponent<Trelm::Chat::EmojiBubble>()) bubble->Init();
}

// The pointer leads into Players, so it must not be kept across another GeneratorListener call,
// which refills the vector. Before the first call the vector is empty and even index 0 gives null.
BaseComp* UIQiuQiuDataComponent::Seat(int32_t localSeat) {
  if (localSeat < 0 || localSeat >= static_cast<int32_t>(Players.size())) return nullptr;
  return &Players[static_cast<size_t>(localSeat)];
}

// Resolves the fields first and wires second, since the wiring reads the controls through Get at
// that moment. The handlers hold the bare window pointer, so they must not run once the window is
// gone.
void UIQiuQiuDataComponent::GeneratorListener(UIQiuQiu* window) {
  using Trelm::UGUIPro::TextPro;
  BetsNum = BoundList<TextPro>("BetsNum");
  BetsText = BoundList<TextPro>("BetsText");
  SetButton = Bound<engine::Button>("SetButton");
  OperateBtns = BoundObject("OperateBtns");
  Togs = BoundObject("Togs");
  FollowTog = Bound<engine::Toggle>("FollowTog");
  FollowCnt = Bound<TextPro>("FollowCnt");
  CekTog = Bound<engine::Toggle>("CekTog");
  CekTogCnt = Bound<TextPro>("CekTogCnt");
  IkutTog = Bound<engine::Toggle>("IkutTog");
  Btns = BoundObject("Btns");
  BalikButton = Bound<engine::Button>("BalikButton");
  IkutButton = Bound<engine::Button>("IkutButton");
  IkutCnt = Bound<TextPro>("IkutCnt");
  NaikButton = Bound<engine::Button>("NaikButton");
  NaikCnt = Bound<TextPro>("NaikCnt");
  Banker = BoundTransform("Banker");
  ShowBtnBg = BoundObject("ShowBtnBg");
  ShowBtn = Bound<engine::Button>("ShowBtn");
  ShowTime = BoundObject("ShowTime");
  ComperTime = Bound<TextPro>("ComperTime");
  AddBets = Bound<engine::Button>("AddBets");
  Slider = Bound<engine::Slider>("Slider");
  AddBtn = BoundList<engine::Button>("AddBtn");
  AddCoins = BoundList<engine::GameObject>("AddCoins");
  AddBetNum = Bound<TextPro>("AddBetNum");
  Allin = BoundObject("Allin");
  TotalNum = Bound<TextPro>("TotalNum");
  AddCoinBtn = Bound<engine::Button>("AddCoinBtn");
  BaseBet = Bound<TextPro>("BaseBet");
  CoinsMove = BoundTransform("CoinsMove");
  EmojiChat = Bound<engine::Button>("EmojiChat");
  Person = Bound<engine::SkeletonGraphic>("Person");
  CardDeckPar = BoundTransform("CardDeckPar");
  SetBtnsPar = Bound<engine::Button>("SetBtnsPar");
  exitBtn = Bound<engine::Button>("exitBtn");
  exitBtnSpr = Bound<engine::Image>("exitBtnSpr");
  switchBtn = Bound<engine::Button>("switchBtn");
  switchBtnSpr = Bound<engine::Image>("switchBtnSpr");
  standUpBtn = Bound<engine::Button>("standUpBtn");
  standUpBtnSpr = Bound<engine::Image>("standUpBtnSpr");
  ExitAuto = BoundObject("ExitAuto");
  SwitchAuto = BoundObject("SwitchAuto");
  StandUpAuto = BoundObject("StandUpAuto");
  ruleBtn = Bound<engine::Button>("ruleBtn");
  turnOffBtn = Bound<engine::Button>("turnOffBtn");
  turnOffBtnSpr = BoundObject("turnOffBtnSpr");
  turnOnBtn = Bound<engine::Button>("turnOnBtn");
  turnOnBtnSpr = BoundObject("turnOnBtnSpr");
  MusicOffBtn = Bound<engine::Button>("MusicOffBtn");
  MusicOffBtnSpr = BoundObject("MusicOffBtnSpr");
  MusicOnBtn = Bound<engine::Button>("MusicOnBtn");
  MusicOnBtnSpr = BoundObject("MusicOnBtnSpr");
  SidePool = BoundTransform("SidePool");
  CountDown = BoundObject("CountDown");
  time = Bound<TextPro>("time");
  downSpr = BoundTransform("downSpr");
  SwitchIcon = Bound<engine::Button>("SwitchIcon");
  AutoIcon = Bound<engine::Image>("AutoIcon");
  SwitchBets = BoundObject("SwitchBets");
  OpenSlider = Bound<engine::Button>("OpenSlider");
  Bawa = Bound<engine::Button>("Bawa");
  BawaText = Bound<TextPro>("BawaText");
  AddCover = Bound<engine::RectTransform>("AddCover");
  Tips = BoundObject("Tips");
  m_EventOperations = Bound<engine::Button>("m_EventOperations");
  ShellBg = BoundObject("ShellBg");
  shellNum = Bound<TextPro>("shellNum");
  AddShell = Bound<TextPro>("AddShell");
  AddShellObj = BoundObject("AddShellObj");

  // Seven blank seats are made before the search, so a seat whose node is missing still keeps its
  // index. Node names count from one and local seats from zero: index 0 is filled from Player_1
  // and index 6 from Player_7.
  Players.assign(kSeatCount, BaseComp{});
  for (int i = 0; i < kSeatCount; ++i)
    if (engine::Transform* root = transform()->Find("UIContent/Players/Player_" + std::to_string(i + 1)))
      FillSeat(Players[static_cast<size_t>(i)], root);

  auto* w = window;
  w->AddButtonClickListener(SetButton.Get(), [w] { w->OpenSettingsMenu(); }, true);
  // The three toggles share SetPreselection and differ by the mode number. Switching a toggle off
  // is passed on too, with on as false, so the handler can drop that choice.
  w->AddToggleClickListener(FollowTog.Get(), [w](bool on, engine::Toggle*) { w->SetPreselection(on, 1); }, true);
  w->AddToggleClickListener(CekTog.Get(), [w](bool on, engine::Toggle*) { w->SetPreselection(on, 2); }, true);
  w->AddToggleClickListener(IkutTog.Get(), [w](bool on, engine::Toggle*) { w->SetPreselection(on, 3); }, true);
  w->AddButtonClickListener(BalikButton.Get(), [w] { w->OnFoldClick(); }, false);
  w->AddButtonClickListener(IkutButton.Get(), [w] { w->OnCallClick(); }, false);
  w->AddButtonClickListener(NaikButton.Get(), [w] { w->OnRaiseClick(); }, false);
  w->AddButtonClickListener(ShowBtn.Get(), [w] { w->SubmitCompare(); }, true);
  w->AddButtonClickListener(AddBets.Get(), [w] { w->CloseRaisePanel(); }, true);
  w->AddButtonClickListener(EmojiChat.Get(), [w] { w->OnQuickChatClick(); }, true);
  w->AddButtonClickListener(SetBtnsPar.Get(), [w] { w->CloseSettingsMenu(); }, true);
  w->AddButtonClickListener(m_EventOperations.Get(), [w] { w->OnOperationsClick(); }, true);
  w->AddButtonClickListener(AddCoinBtn.Get(), [w] { w->OnConfirmRaiseClick(); }, false);
  // HandleExit serves three buttons and tells them apart by this code, so the numbers here must
  // agree with the ones it tests.
  w->AddButtonClickListener(exitBtn.Get(), [w] { w->HandleExit(1); }, true);
  w->AddButtonClickListener(switchBtn.Get(), [w] { w->HandleExit(2); }, true);
  w->AddButtonClickListener(standUpBtn.Get(), [w] { w->HandleExit(3); }, true);
  w->AddButtonClickListener(OpenSlider.Get(), [w] { w->OnOpenCarryPanelClick(); }, true);
  w->AddButtonClickListener(Bawa.Get(), [w] { w->OnBawaClick(); }, true);
  // The argument is the off state to enter, not the button's name. The turnOffBtn image shows
  // while sound is off, so pressing that button passes false and turns sound on. The music pair
  // below works the same way.
  w->AddButtonClickListener(turnOffBtn.Get(), [w] { w->SwitchSound(false); }, true);
  w->AddButtonClickListener(turnOnBtn.Get(), [w] { w->SwitchSound(true); }, true);
  w->AddButtonClickListener(MusicOffBtn.Get(), [w] { w->SwitchMusic(false); }, true);
  w->AddButtonClickListener(MusicOnBtn.Get(), [w] { w->SwitchMusic(true); }, true);
  w->AddButtonClickListener(ruleBtn.Get(), [w] { w->OnRuleClick(); }, true);
  w->AddButtonClickListener(SwitchIcon.Get(), [w] { w->OnSwitchCardsClick(); }, false);
  w->AddSliderClickListener(Slider.Get(), [w](float v, engine::Slider*) { w->OnRaiseSliderChanged(v); });
  // The index is captured by value, so each button keeps its own number. A reference to i would
  // dangle by the time of a click.
  for (size_t i = 0; i < AddBtn.size(); ++i)
    w->AddButtonClickListener(AddBtn[i].Get(), [w, i] { w->OnPresetRaiseClick(static_cast<int32_t>(i)); }, true);
  for (int i = 0; i < kSeatCount; ++i) {
    const BaseComp& seat = Players[static_cast<size_t>(i)];
    if (seat.sitButton)
      w->AddButtonClickListener(seat.sitButton->GetComponent<engine::Button>(), [w, i] { w->OnSeatSitClick(i); }, true);
    // The click carries the seat, not the player. HeadBtnClick looks up whoever sits there when
    // the button is pressed, so the listener stays right as players come and go.
    if (seat.head)
      w->AddButtonClickListener(seat.head->GetComponent<engine::Button>(), [w, i] { w->HeadBtnClick(i); }, true);
  }
}

// ---- life cycle ----

void UIQiuQiu::OnAwake() {
  WindowBase::OnAwake();
  Inst = this;
  engine::GameObject* obj = WindowObject.Get();
  // Without the component mData stays empty and the window runs unpainted: the methods that draw
  // test the binding and return or skip.
  if (auto* data = obj ? obj->GetComponent<UIQiuQiuDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  if (MusicManager* music = MusicManager::Instance()) music->PlayMusicFade(kBgm, 1.5f);
  // The list names this window, so that closing the others spares the one being opened.
  const std::vector<std::string> keep{Name};
  Trelm::UIFramwork::UIManager::Instance().DestroyAllWindow(true, &keep);
  // Cleared before the preloads. The other way round, the chips, tiles and pool items just loaded
  // for this table would go with the old cache.
  AssetsManager::Instance().ClearAssetsCache();
  AssetsManager::Instance().PreLoadObj(QiuQiuConfig::CoinTemplate, 20);
  AssetsManager::Instance().PreLoadObj(QiuQiuConfig::CardTemplate, 28);
  AssetsManager::Instance().PreLoadObj(QiuQiuConfig::PoolItemTemplate, 7);
  // Read before a slide has moved the group. SlideInGroup ends at height 0, so a later reading
  // could give 0 and leave no distance to slide.
  if (UIQiuQiuDataComponent* ui = mData.Get())
    if (engine::GameObject* togs = ui->Togs.Get()) toggleGroupY = togs->transform()->localPosition().y;
  // Subscribed last, so that no event reaches a handler before the controls are bound.
  SubscribeEvents();
}

void UIQiuQiu::OnShow() {
  WindowBase::OnShow();
  // InitTable blanks the seats and OnRefreshPlayers fills them, so the blanking goes first.
  // RestoreAfterReconnect follows both, because OnRefreshPlayers resets the seats again and would
  // hide hand values, action tips and all-in marks restored before it.
  InitTable();
  ResetPotAndControls();
  OnRefreshPlayers();
  RestoreAfterReconnect();
  if (UIQiuQiuDataComponent* ui = mData.Get())
    if (auto* events = Game::Hall::FindEventRootLogic())
      events->InitOperationsEnter(Game::Hall::EntranceType::GameEnter, ui->m_EventOperations.Get(),
                                  Game::Hall::OperationsType::Operations);
}

void UIQiuQiu::OnHide() { WindowBase::OnHide(); }

UIQiuQiu::~UIQiuQiu() {
  // After OnDestroy the handler list is already empty and this second call removes nothing. It
  // does the work when the window goes away without that step.
  UnsubscribeEvents();
  // Compared with this first: a newer window may already have put itself into Inst in its own
  // OnAwake, and the old one must not wipe that out.
  if (Inst == this) Inst = nullptr;
}

void UIQiuQiu::OnDestroy() {
  WindowBase::OnDestroy();
  UnsubscribeEvents();
  if (Inst == this) Inst = nullptr;
}

// ---- events ----

template <class T, class F>
void UIQiuQiu::On(UIEventEnum id, F handler) {
  // any_cast matches the exact type and converts nothing. QQCountDown is subscribed with int64_t,
  // so a sender that passes an int32_t is ignored without a message; sender and subscription have
  // to agree on the type.
  UIEventControl::EventHandler h = [handler](const std::any& arg) {
    if (const T* value = std::any_cast<T>(&arg)) handler(*value);
  };
  UIEventControl::AddListener(id, h);
  // The id and handler are kept together because RemoveListener needs the same pair that
  // AddListener was given.
  mHandlers.emplace_back(id, h);
}

void UIQiuQiu::OnBare(UIEventEnum id, std::function<void()> handler) {
  // The argument is dropped unread, so an event sent with a value still runs the handler, unlike
  // in On.
  UIEventControl::EventHandler h = [handler](const std::any&) { handler(); };
  UIEventControl::AddListener(id, h);
  mHandlers.emplace_back(id, h);
}

void UIQiuQiu::SubscribeEvents() {
  // Old entries go first, so that subscribing a second time replaces the handlers and an event
  // does not run them twice.
  UnsubscribeEvents();
  using E = UIEventEnum;
  OnBare(E::QQRefreshPlayers, [this] { OnRefreshPlayers(); });
  On<QiuQiuPlayer>(E::QQJoinRoom, [this](const QiuQiuPlayer& p) { OnPlayerJoined(p); });
  OnBare(E::QQRefreshPlayerGolds, [this] { OnRefreshPlayerGolds(); });
  On<std::vector<pb::BetsInfo>>(E::QQGameStart, [this](const std::vector<pb::BetsInfo>& b) { OnGameStart(b); });
  On<std::vector<int32_t>>(E::QQSendLastCards, [this](const std::vector<int32_t>& s) { OnSendLastCards(s); });
  On<int64_t>(E::QQCountDown, [this](int64_t v) { CountDownCallback(v); });
  On<int64_t>(E::QQJoinRoomCountDown, [this](int64_t v) { OnJoinCountdown(v); });
  On<pb::OperateActionNotify>(E::QQOperateAction, [this](const pb::OperateActionNotify& n) { OperateActionCallback(n); });
  On<int32_t>(E::QQCompareSure, [this](int32_t s) { OnCompareSure(s); });
  // The result is passed by address and belongs to the event's argument, so whatever is needed
  // after the call returns has to be copied.
  On<pb::CardResultNotify>(E::QQShowCard, [this](const pb::CardResultNotify& r) { ShowCardCallback(&r); });
  OnBare(E::QQExitRoom, [this] { OnPlayersLeft(); });
  On<int32_t>(E::QQSelfStandUp, [this](int32_t s) { OnSelfStandUp(s); });
  On<bool>(E::QQCancelCountDown, [this](bool hint) { StopStartCountdown(hint); });
  OnBare(E::QQChangeCardDot, [this] { ShowOwnHandValue(); });
  OnBare(E::QQCreatePoolFinish, [this] { OnCreatePoolFinish(); });
  On<pb::OperateExitResponse>(E::QQExitResonseErr, [this](const pb::OperateExitResponse& r) { OnExitRefused(r); });
  On<int32_t>(E::QQTotalCoinsErr, [this](int32_t k) { QQTotalCoinsErrCallBack(k); });
  On<pb::ChatEmojiNotify>(E::QQChatEmoji, [this](const pb::ChatEmojiNotify& c) { OnChatEmoji(c); });
  On<int32_t>(E::QQResponseErr, [this](int32_t code) { OnResponseError(code); });
  OnBare(E::QQJoinRoomResponse, [this] { JoinRoomResponseCallBack(); });
  OnBare(E::QQGameEndClearCard, [this] { OnGameEndClearCard(); });
  On<int32_t>(E::QQCancelBeforeExit, [this](int32_t c) { OnQueuedExitCancelled(c); });
  On<engine::Transform*>(E::CardRollOver, [this](engine::Transform* t) { OnCardRollOver(t); });
  On<JackPotShell>(E::AddShellCount, [this](const JackPotShell& s) { OnAddShellCount(s); });
  OnBare(E::ShellMoving, [this] { OnShellMoving(); });
}

void UIQiuQiu::UnsubscribeEvents() {
  for (auto& [id, h] : mHandlers) UIEventControl::RemoveListener(id, h);
  // Emptied so that a later call finds nothing to remove; SubscribeEvents, OnDestroy and the
  // destructor may come here one after another.
  mHandlers.clear();
}

// ---- shared helpers ----

BaseComp* UIQiuQiu::Seat(int32_t localSeat) const {
  // The binding is held weakly, so once the template is gone this gives null, just as an
  // out-of-range seat does. Callers need a single null test for both cases.
  UIQiuQiuDataComponent* data = mData.Get();
  return data ? data->Seat(localSeat) : nullptr;
}

QiuQiuDataMgr* UIQiuQiu::Data() { return QiuQiuWorld::DataMgr; }

QiuQiuMsgMgr* UIQiuQiu::Msg() { return QiuQiuWorld::MsgMgr; }

QiuQiuPlayer* UIQiuQiu::SelfPlayer() const {
  QiuQiuDataMgr* d = Data();
  return d ? d->GetPlayer(QiuQiuWorld::SelfUserId()) : nullptr;
}

bool UIQiuQiu::IsSelfInGame() const { return SelfPlayer() != nullptr; }

int64_t UIQiuQiu::OwnChips() const {
  const QiuQiuPlayer* self = SelfPlayer();
  return self ? self->carryBets : 0;
}

int64_t UIQiuQiu::RoomBaseBet() const {
  QiuQiuDataMgr* d = Data();
  // The manager can exist before it has a room, so both are tested. A result of 0 then means no
  // room rather than a free table.
  return d && d->roomInfo ? d->roomInfo->baseBet : 0;
}

int64_t UIQiuQiu::RoomId() const {
  QiuQiuDataMgr* d = Data();
  return d && d->roomInfo ? d->roomInfo->roomId : 0;
}

int64_t UIQiuQiu::ToCall() const {
  QiuQiuDataMgr* d = Data();
  // With a highest stage total of 500 and an own total of 200 this gives 300 still to pay. Equal
  // totals give 0, and so does a missing manager.
  return d ? d->lastMaxBets - d->selfMaxBets : 0;
}

int32_t UIQiuQiu::RemainSeconds(int64_t countDown, int32_t cap) const {
  QiuQiuDataMgr* d = Data();
  return TimeHelper::GetRemainSeconds(countDown, d ? d->timeStamp : 0, cap);
}

void UIQiuQiu::PlayTableSound(const std::string& path) {
  // The hook is a replaceable function; while it is unset the table stays silent instead of
  // failing.
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, 1.0f);
}

engine::Text* UIQiuQiu::TextOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Text>() : nullptr; }

void UIQiuQiu::SetObjText(engine::GameObject* go, const std::string& text) {
  if (engine::Text* t = TextOf(go)) t->SetText(text);
}

void UIQiuQiu::SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

// ---- seats, settings, chat, player card ----

void UIQiuQiu::InitTable() {
  QiuQiuDataMgr* d = Data();
  // These marks live in the data manager, not in the window, so values left from an earlier
  // showing have to be cleared by hand. This is done ahead of the binding test, so it happens even
  // when nothing can be drawn.
  if (d) {
    d->tweenRunning = false;
    d->pendingExitOp = 0;
    d->requestPending = false;
  }
  UIQiuQiuDataComponent* ui = mData.Get();
  if (!ui) return;
  MusicManager* music = MusicManager::Instance();
  // Without a music manager both settings count as on, so the on images are the ones shown.
  const bool soundOn = music ? music->Soundstate() : true;
  const bool musicOn = music ? music->MusicState() : true;
  SetActive(ui->turnOffBtnSpr, !soundOn);
  SetActive(ui->turnOnBtnSpr, soundOn);
  SetActive(ui->MusicOffBtnSpr, !musicOn);
  SetActive(ui->MusicOnBtnSpr, musicOn);
  // Code 0 stands for no queued exit, in step with pendingExitOp being set to 0 above.
  ShowQueuedExitMarks(0);
  auto& loc = Trelm::UGUIPro::LocalizationManager::Instance();
  if (auto* t = ui->BaseBet.Get())
    t->SetText(core::Format("{0}:{1}", loc.GetText("QQBaseBets"), VantHelper::OptimizeMoney(RoomBaseBet())));
  if (auto* t = ui->FollowCnt.Get()) t->SetText(core::Format("{0}/{1}", loc.GetText("QQCek"), loc.GetText("QQBalik")));
  SetActive(ui->CountDown, false);
  SetActive(ui->ShowTime, false);
  SetActive(ui->ShowBtnBg, false);
  SetActive(ui->SetBtnsPar, false);
  SetActive(ui->SidePool, false);
  SetActive(ui->SwitchBets, false);
  SetActive(ui->Banker, false);
  SetActive(ui->AddShellObj, false);
  SetActive(ui->EmojiChat, true);
  if (auto* person = ui->Person.Get()) {
    // A skeleton that is not valid yet is initialised first, because the looping idle clip is
    // started through its animation state.
    if (!person->IsValid()) person->Initialize();
    if (auto* state = person->animationState()) state->SetAnimation(0, QiuQiuConfig::DealerIdleAnim, true);
  }
  // This pass shows the default heads and no sit buttons. OnRefreshPlayers runs later in OnShow
  // and decides on the buttons by whether the user is seated.
  for (int32_t i = 0; i < kSeatCount; ++i) ResetSeat(i, false);
  LayoutOwnSeat(d && d->IsSelfSeated());
  // Either drawer may not exist yet; then there are no tiles or chips to clear.
  if (CardBehaviour* cards = CardBehaviour::Existing()) cards->ClearAll();
  if (CoinBehaviour* coins = CoinBehaviour::Existing()) coins->ClearCoins();
  StopAllCountdowns();
  // Shown on a fresh entry. With a reconnect snapshot at hand it stays hidden, since a running
  // hand is about to be restored.
  SetActive(ui->Tips, !(d && d->reconnectSnapshot));
  CloseStalePlayerInfo();
}

// Brings a seat back to its empty look. The flag picks one of two placeholders: true shows the sit
// button, false the default head. The occupant's parts and the round's marks go off, and
// ShowSeatPlayer must run afterwards if somebody sits here.
void UIQiuQiu::ResetSeat(int32_t localSeat, bool showSitButton) {
  BaseComp* seat = Seat(localSeat);
  if (!seat) return;
  if (seat->cardReady)
    if (auto* a = seat->cardReady->GetComponent<engine::Animation>()) a->Stop();
  SetActive(seat->cardReady, false);
  SetActive(seat->head, false);
  SetActive(seat->defulHead, !showSitButton);
  SetActive(seat->cardDot, false);
  SetActive(seat->specialType, false);
  SetActive(seat->settle, false);
  SetActive(seat->sitButton, showSitButton);
  SetActive(seat->addScore, false);
  SetActive(seat->addExp, false);
  SetActive(seat->countDown, false);
  // ShowSeatPlayer turns name, goldBg, headFrame and ready back on where they apply; the other
  // marks wait for their own events.
  for (engine::GameObject* go : {seat->joinDown, seat->bailk, seat->bailkMask, seat->name, seat->goldBg, seat->headFrame,
                                 seat->ready, seat->allIn, seat->operateTip, seat->chat})
    SetActive(go, false);
}

void UIQiuQiu::OnRefreshPlayers() {
  QiuQiuDataMgr* d = Data();
  const bool seated = d && d->IsSelfSeated();
  // Rebuilds the table from nothing, so players who left disappear without being tracked. An empty
  // seat ends with a sit button while the user is watching and with a default head once the user
  // is seated. Without a manager the seats stay empty and offer the button.
  for (int32_t i = 0; i < kSeatCount; ++i) ResetSeat(i, !seated);
  if (!d) return;
  // The map's key is the server's seat number and is not used for drawing; ShowSeatPlayer takes
  // the player's localSeat, which is what the views are indexed by.
  for (const auto& [serverSeat, player] : d->seatPlayers) ShowSeatPlayer(player);
}

// Paints the one seat over its present state. No reset happens, so the marks of players already at
// the table stay as they are.
void UIQiuQiu::OnPlayerJoined(const QiuQiuPlayer& player) { ShowSeatPlayer(player); }

void UIQiuQiu::ShowSeatPlayer(const QiuQiuPlayer& player) {
  BaseComp* seat = Seat(player.localSeat);
  if (!seat) return;
  const bool self = player.userId == QiuQiuWorld::SelfUserId();
  // A nickname is the player's own text: shown as it stands, never read as markup (the emoji
  // text keeps its own tags and neutralises the player's).
  if (seat->name) {
    if (auto* emoji = seat->name->GetComponent<Trelm_EmojiFramework::Trelm_EmojiTextPro>())
      emoji->SetPlayerText(true);
    else if (engine::Text* plain = TextOf(seat->name))
      plain->SetSupportRichText(false);
    SetObjText(seat->name, VantHelper::OptimizeName(player.nickName, 8, 1, true));
  }
  SetActive(seat->name, !self);
  SetObjText(seat->goldNum, VantHelper::OptimizeMoney(player.carryBets));
  SetActive(seat->goldBg, true);
  SetActive(seat->headFrame, true);
  SetActive(seat->defulHead, false);
  SetActive(seat->sitButton, false);
  SetActive(seat->head, true);
  SetActive(seat->ready, player.isReady);
  // Picture, frame and bubble are separate components and tested one by one, so a template without
  // one of them still shows the rest.
  if (seat->head)
    if (auto* head = seat->head->GetComponent<Game::Hall::HeadCtrl>()) head->LoadHead(player.iconUrl, player.headId);
  if (seat->headFrame)
    if (auto* frame = seat->headFrame->GetComponent<Game::Hall::HeadFrameCtrl>()) frame->PlaySpine(player.headFrame, Game::Hall::DefaultHeadFrameType::QiuQiuAndDomino);
  if (seat->chatMsg)
    if (auto* bubble = seat->chatMsg->GetComponentInChildren<Trelm::Chat::BubbleCtrl>(true)) bubble->LoadBubble(player.bubbleId);
  // The ring lies under AllIn. While that parent is hidden nothing appears here; the flag decides
  // whether the ring is seen when the all-in mark is shown later.
  SetActive(seat->allInRing, player.headFrame == 2100);
  // The shell count belongs to the own player, so other players taking a seat do not refresh it.
  if (player.localSeat == 0 && self) RefreshShellCount();
}

// Rewrites the chip numbers and nothing else. Unlike OnRefreshPlayers it does not reset the seats,
// so cards, tips and marks on show during a hand survive it.
void UIQiuQiu::OnRefreshPlayerGolds() {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  for (const auto& [serverSeat, player] : d->seatPlayers)
    if (BaseComp* seat = Seat(player.localSeat)) SetObjText(seat->goldNum, VantHelper::OptimizeMoney(player.carryBets));
}

// Local seat 0 has two layouts, one for the seated user and one for another player seen while
// watching. Both position and contents change, so this has to run again when the user sits down or
// stands up.
void UIQiuQiu::LayoutOwnSeat(bool seated) {
  BaseComp* seat = Seat(0);
  UIQiuQiuDataComponent* ui = mData.Get();
  if (!seat || !ui) return;
  auto place = [](engine::GameObject* go, const engine::Vector3& p) {
    if (go) go->transform()->SetLocalPosition(p);
  };
  using Cfg = QiuQiuConfig;
  if (seat->root) seat->root->SetLocalPosition(seated ? Cfg::SelfSeatPosSeated : Cfg::SelfSeatPosStanding);
  if (seat->cardPar) seat->cardPar->SetLocalPosition(seated ? Cfg::SelfCardHolderSeated : Cfg::SelfCardHolderStanding);
  // The hand value and the special type share one spot, so both are placed from the same position.
  const engine::Vector3 dot = seated ? Cfg::SelfHandInfoSeated : Cfg::SelfHandInfoStanding;
  place(seat->cardDot, dot);
  place(seat->specialType, dot);
  place(seat->cardReady, seated ? Cfg::SelfStatusAnimSeated : Cfg::SelfStatusAnimStanding);
  if (seat->goldBg) {
    // The present depth is carried over, so only x and y differ between the two layouts.
    const float z = seat->goldBg->transform()->localPosition().z;
    place(seat->goldBg, seated ? engine::Vector3(-95, -116, z) : engine::Vector3(9, -145, z));
  }
  // Off in both layouts. ShowSeatPlayer turns it on again for a player other than the user, so
  // painting that player has to come after the layout.
  SetActive(seat->name, false);
  SetActive(ui->ShellBg, seated);
  QiuQiuDataMgr* d = Data();
  // Only seat 0 shifts between the layouts, so the banker mark needs moving just when it stands
  // there.
  if (d && d->bankerSeat == 0)
    if (engine::Transform* banker = ui->Banker.Get())
      banker->SetLocalPosition(seated ? QiuQiuConfig::BankerIconPos[0] : QiuQiuConfig::BankerIconPosStanding);
}

// Has to be called before the group is activated: a group that is already active is left alone, so
// repeated refreshes do not restart the slide. It moves the group but does not switch it on. With
// a template height of -200 the group starts at y = -200 and reaches 0 in 0.3 seconds.
void UIQiuQiu::SlideInGroup(bool show, engine::GameObject* group) {
  if (!show || !group || group->activeSelf()) return;
  engine::Transform* t = group->transform();
  // An unfinished slide is stopped first, or two tweens would pull at the same position. SetTarget
  // below ties the new tween to the transform so that this Kill can find it next time.
  engine::Tweens::Kill(t);
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition(engine::Vector3(p.x, toggleGroupY, p.z));
  engine::TweenLocalMoveY(t, 0, 0.3f).SetTarget(t);
}

// Grows the text from nothing to full size in 0.1 seconds; the OutBack ease overshoots 1 a little
// before settling. The running pop is killed first, so a quick second call starts again from zero
// scale.
void UIQiuQiu::PopCountdownText(engine::Transform* text) {
  if (!text) return;
  engine::Tweens::Kill(text);
  text->SetLocalScale(engine::Vector3::zero());
  engine::TweenScale(text, 1.0f, 0.1f).SetEase(engine::Ease::OutBack).SetTarget(text);
}

void UIQiuQiu::CloseStalePlayerInfo() {
  // A seat of -1 means that no player card is being tracked.
  if (infoSeat < 0) return;
  QiuQiuDataMgr* d = Data();
  const QiuQiuPlayer* p = d ? d->GetPlayerBySeat(infoSeat) : nullptr;
  // Seat and user must both still match. If user 7 was opened at seat 2 and user 9 sits there now,
  // the card closes; it closes as well when the seat is empty or the manager is gone.
  if (p && p->userId == infoUserId) return;
  Game::Hall::GamePlayerInfoWindow::HideWindow();
  infoSeat = -1;
  infoUserId = 0;
}

void UIQiuQiu::OpenSettingsMenu() {
  if (UIQiuQiuDataComponent* ui = mData.Get()) SetActive(ui->SetBtnsPar, true);
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10105);
}

void UIQiuQiu::CloseSettingsMenu() {
  if (UIQiuQiuDataComponent* ui = mData.Get()) SetActive(ui->SetBtnsPar, false);
}

// Takes the state to enter, while the music manager and the report take the opposite sense.
// SwitchSound(true) shows turnOffBtnSpr, calls OnSoundChanged(false) and reports "False".
void UIQiuQiu::SwitchSound(bool off) {
  if (UIQiuQiuDataComponent* ui = mData.Get()) {
    SetActive(ui->turnOffBtnSpr, off);
    SetActive(ui->turnOnBtnSpr, !off);
  }
  if (MusicManager* music = MusicManager::Instance()) music->OnSoundChanged(!off);
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10110, off ? "False" : "True");
}

// Uses the same inverted sense as SwitchSound, for music: true silences it and reports "False".
void UIQiuQiu::SwitchMusic(bool off) {
  if (UIQiuQiuDataComponent* ui = mData.Get()) {
    SetActive(ui->MusicOffBtnSpr, off);
    SetActive(ui->MusicOnBtnSpr, !off);
  }
  if (MusicManager* music = MusicManager::Instance()) music->OnMusicChanged(!off);
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10111, off ? "False" : "True");
}

void UIQiuQiu::OnRuleClick() {
  Game::Hall::GameRuleWindow::Open(kGameId, 0);
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10109);
}

void UIQiuQiu::OnQuickChatClick() {
  Trelm::UIFramwork::UIManager::Instance().PopUpWindow<Trelm::Chat::LDQChatWindow>();
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10114);
}

void UIQiuQiu::OnOperationsClick() {
  if (auto* events = Game::Hall::FindEventRootLogic()) events->GameOperationClick();
}

void UIQiuQiu::HeadBtnClick(int32_t localSeat) {
  QiuQiuDataMgr* d = Data();
  const QiuQiuPlayer* p = d ? d->GetPlayerBySeat(localSeat) : nullptr;
  // An empty seat does nothing. The range test also guards the array lookup of the popup position
  // below.
  if (!p || localSeat < 0 || localSeat >= kSeatCount) return;
  // Remembered so that CloseStalePlayerInfo can tell later whether the card still belongs to the
  // player in that seat.
  infoSeat = localSeat;
  infoUserId = p->userId;
  const bool muted = GameData::Instance().IsMuted(p->userId);
  engine::Vector3 pos = QiuQiuConfig::PlayerInfoPopupPos[static_cast<size_t>(localSeat)];
  // While the user is watching, seat 0 stands elsewhere (see LayoutOwnSeat), so its popup gets a
  // fixed x and is raised by 40. A seated user keeps the configured place.
  if (localSeat == 0 && !d->IsSelfSeated()) {
    pos.x = 412;
    pos.y += 40;
  }
  // Copied out of the record because the mute callback runs later, when the player may have left
  // and the pointer p may no longer be valid.
  const int32_t userId = p->userId;
  Game::Hall::GamePlayerInfoWindow::ShowPlayerInfo(
      static_cast<GameID>(kGameId), userId, pos, muted,
      [userId](bool mute) { GameData::Instance().ChangeAndSaveMutes(mute, userId); }, true, -1,
      Game::Hall::PlayerInfoType::GamePlayer, 0);
  if (QiuQiuMsgMgr* m = Msg()) m->ReportClickEvent(10119);
}

void UIQiuQiu::OnChatEmoji(const pb::ChatEmojiNotify& chat) {
  QiuQiuDataMgr* d = Data();
  if (!d) return;
  const int32_t local = d->GetLocalSeat(chat.userid());
  BaseComp* seat = Seat(local);
  // A sender without a seat view at this table is dropped, and so is one the user has muted.
  if (!seat || GameData::Instance().IsMuted(chat.userid())) return;
  // The display time depends on whether hands are being shown at this moment, and it is fixed when
  // the message arrives.
  const float seconds =
      static_cast<float>(d->showCardRunning ? QiuQiuConfig::BubbleSecondsShowdown : QiuQiuConfig::BubbleSeconds);
  // The previous emoji is closed before the new message is drawn, so that a phrase does not appear
  // over it.
  if (seat->chatEmoji)
    if (auto* bubble = seat->chatEmoji->GetComponent<Trelm::Chat::EmojiBubble>()) bubble->Close();
  // Type 1 is a phrase; other values are treated as an emoji. The phrase box is switched off for
  // an emoji, so an older phrase does not stay beside it.
  const bool phrase = chat.type() == 1;
  SetActive(seat->chatMsg, phrase);
  // Msg and Emoji both lie under Chat, so the parent has to be active for either to be seen.
  SetActive(seat->chat, true);
  if (phrase) {
    // A phrase is looked up by key, and still shown without markup: the key is the peer's.
    if (engine::Text* t = TextOf(seat->chatCnt)) {
      t->SetSupportRichText(false);
      t->SetText(ConfigConter::GetChatWordText(chat.key()));
    }
    if (seat->chatMsg) {
      // The hide timer is set before the show animation starts, and the bubble is resized between
      // the two, once the new phrase is already in its label.
      if (auto* hide = seat->chatMsg->GetComponent<AutoDestory>()) hide->SetHideTimer(seconds);
      if (auto* bubble = seat->chatMsg->GetComponentInChildren<Trelm::Chat::BubbleCtrl>(true)) bubble->ChangeBubbleSize(true);
      if (auto* hide = seat->chatMsg->GetComponent<AutoDestory>())
        hide->ShowAni(QiuQiuConfig::BubbleShowAnim, QiuQiuConfig::BubbleHideAnim);
    }
  } else if (seat->chatEmoji) {
    SetActive(seat->chatEmoji, true);
    // The time is cut to whole seconds here: a value of 2.5 would be passed as 2.
    if (auto* bubble = seat->chatEmoji->GetComponent<Trelm::Chat::EmojiBubble>())
      bubble->ShowEmoji(chat.key(), static_cast<int>(seconds));
  }
}

}  // namespace Game::QiuQiu
