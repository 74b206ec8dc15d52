/*
 * Drives the hall screen: binds its controls, paints them from the account record and the hall
 * data, and opens other windows through HallWindowLinks or UIManager. Waking subscribes to UI
 * events and then sends the first requests; event handlers repaint single parts of the screen
 * until destruction removes the subscriptions. Each show also starts a delayed pop-up sequence for
 * awards, sign-in, rewards, bankruptcy help and operations. PlayerPrefs keys ending in the user id
 * keep some pop-ups from returning too often. The account record, the hall data and the bound
 * elements can be null, so handlers test them before use.
 */
#include "hall/hall_window.h"

#include <chrono>
#include <optional>

#include "account/account_context.h"
#include "account/user_logic_ctrl.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_update_context.h"
#include "assets/hotupdate/hot_updater_manage.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "hall/level_baseline.h"
#include "account/heads/head_ctrl.h"
#include "hall/match_data_mgr.h"
#include "hall/matching_window.h"
#include "hall/mode_select_window.h"
#include "hall/record_last_game_info.h"
#include "hall/rule_windows.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/reddot/red_dot_keys.h"
#include "ui/framework/ui_manager.h"
#include "ui/input/vant_event_listener.h"

namespace Game::Hall {

using Trelm::AssetFramework::HotUpdaterManage;
using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;
namespace Names = HallWindowNames;

namespace {

// The second argument of a report: whether the control named by the id was clicked or merely
// exposed.
constexpr int32_t kClick = 1;
constexpr int32_t kExposure = 3;
// Report ids of the controls.
constexpr int32_t kSelfInfoClick = 10000;
constexpr int32_t kGoldAddClick = 10003;
constexpr int32_t kDiamondAddClick = 10004;
constexpr int32_t kActivityEnterClick = 10005;
constexpr int32_t kPassCheckEnterClick = 10006;
constexpr int32_t kShopWindowExposure = 10009;
constexpr int32_t kDiscountPackClick = 10013;
constexpr int32_t kSocialEnterClick = 10014;
constexpr int32_t kDominoModeClick = 10015;
constexpr int32_t kQiuQiuModeClick = 10016;
constexpr int32_t kLudoModeClick = 10017;
constexpr int32_t kMoreBtnClick = 10018;
constexpr int32_t kQuickStartClick = 10019;
constexpr int32_t kMoreBindClick = 10033;
constexpr int32_t kMoreRuleClick = 10034;
constexpr int32_t kMoreSetClick = 10035;
constexpr int32_t kSegmentEnterClick = 10079;
constexpr int32_t kRankListEnterClick = 10087;
// The rank window's tab of the Global rank, which a Global season reward opens.
constexpr int32_t kRankGlobalTab = 1;
constexpr int32_t kOperationsHallEnterClick = 10128;
constexpr int32_t kClick10150 = 10150;
constexpr int32_t kClick10226 = 10226;

// Tells the shop where it was opened from. The gold buttons pass the hall entry; the diamond
// handler and the dialog about missing gold pass the other one.
constexpr int32_t kShopEntryHall = 1;
constexpr int32_t kShopEntryNoGold = 14;
constexpr int32_t kGoodsCoin = 1;
constexpr int32_t kGoodsJewel = 2;
// EventWindowName pages of the activity root.
constexpr int32_t kEventNone = 0;
// These numbers serve as the page in PageOpen, as the key of activityRedPoint and, for the
// seven-day reward, as the type looked for in the activity list. One number has to mean the same
// activity in all these places.
constexpr int32_t kEventDailySign = 1;
constexpr int32_t kEventDailyTask = 2;
constexpr int32_t kEventSevenReward = 8;
// Operations entrances and types.
constexpr int32_t kHallEnter = 2;
// selectOperations takes an entrance and a type. The hall's two operations buttons share the hall
// entrance and differ in type; the introduction that opens by itself uses the pop entrance.
constexpr int32_t kPopEnter = 4;
constexpr int32_t kOperationsType = 0;
constexpr int32_t kDiscountType = 1;
// The social window's friend page (its pages count from 1; 0 is no page).
constexpr int32_t kSocialFriendPage = 1;
// DailySignPop starts with retry 0 and waits again while retry is at most 4. That makes five waits
// of 0.2 seconds, about one second in all, before it goes on without the data.
constexpr int32_t kSignInRetries = 4;
constexpr float kSignInRetryDelay = 0.2f;
constexpr float kQuickStartLock = 0.5f;
constexpr float kOperationsLock = 1.0f;
constexpr const char* kShopBrowseEvent = "shop_browse";

// Makes a setting belong to one account: prefix "OperationsInfo" and user 42 give
// "OperationsInfo42". Without an account record the id is 0, so such entries stay apart from those
// of real users.
std::string Key(const std::string& prefix, const UserDataMgr* user) {
  return prefix + std::to_string(user ? user->id() : 0);
}

// The helpers accept null, so one absent element does not stop the rest of a refresh.
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Switches the whole object that carries the component, so hiding a button hides its children too.
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// For a language that is neither of the two, both are false: the layout then takes its
// non-Indonesian values and the quick-start picture its non-English one.
bool Indonesian() { return LocalizationManager::Instance().CurrentLanguage() == LanguageType::Indonesia; }
bool English() { return LocalizationManager::Instance().CurrentLanguage() == LanguageType::English; }

void OpenShop(int32_t goodsType, int32_t entryType) {
  HallWindowLinks::Open(Names::Shop, ShopOpen{goodsType, entryType});
}

// The seconds text of "LastPopDiscountTime"; none when absent or not a number.
std::optional<int64_t> SavedSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    // stoll stops at the first character that does not belong to the number, so the used length is
    // compared with the whole text: "123abc" gives 123 with used 3 against size 6 and is refused.
    // A number too large for long long makes stoll throw, which ends in the same catch.
    size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size()) throw std::invalid_argument("trailing text");
    return v;
  } catch (const std::exception&) {
    Debuger::Warn("LastPopDiscountTime \"{0}\" is not a number; counted as absent", text);
    return std::nullopt;
  }
}

}  // namespace

// ---- bound elements ----

void HallWindowDataComponent::GeneratorListener(HallWindow* window) {
  // The fields are filled by element name, and the names must match the template's exactly.
  // Filling has to be finished before the clicks are attached below, because bind reads the button
  // out of its field at once.
  auto obj = [this](const char* f) -> engine::GameObject* {
    engine::Transform* t = BoundTransform(f);
    return t ? t->gameObject() : nullptr;
  };
  HeadBaseMapButton = Bound<engine::Button>("HeadBaseMapButton");
  HeadImagePro = Bound<engine::Image>("HeadImagePro");
  HeadButton = Bound<engine::Button>("HeadButton");
  HeadFrameHeadFrameCtrl = Bound<HeadFrameCtrl>("HeadFrameHeadFrameCtrl");
  LevelText = Bound<engine::Text>("LevelText");
  NameZM_EmojiTextPro = Bound<engine::Text>("NameZM_EmojiTextPro");
  GoldAddButton = Bound<engine::Button>("GoldAddButton");
  GoldText = Bound<engine::Text>("GoldText");
  DiamondText = Bound<engine::Text>("DiamondText");
  ExtendedListRootObj = obj("ExtendedListRootObj");
  CloseExtendedListRootObj = obj("CloseExtendedListRootObj");
  LockButton = Bound<engine::Button>("LockButton");
  BindRedPointObj = obj("BindRedPointObj");
  SettingButton = Bound<engine::Button>("SettingButton");
  HelpButton = Bound<engine::Button>("HelpButton");
  ExtendedListButton = Bound<engine::Button>("ExtendedListButton");
  SegmentHallSegment = obj("SegmentHallSegment");
  SegmentButton = Bound<engine::Button>("SegmentButton");
  RootButton = Bound<engine::Button>("RootButton");
  SegmentDotObj = obj("SegmentDotObj");
  MuiaiButton = Bound<engine::Button>("MuiaiButton");
  StartGameTipImage = Bound<engine::Image>("StartGameTipImage");
  StoreButton = Bound<engine::Button>("StoreButton");
  ButtonRootHorizontalLayoutGroup = Bound<engine::HorizontalLayoutGroup>("ButtonRootHorizontalLayoutGroup");
  EventsButton = Bound<engine::Button>("EventsButton");
  TemanButton = Bound<engine::Button>("TemanButton");
  RankButton = Bound<engine::Button>("RankButton");
  TokoButton = Bound<engine::Button>("TokoButton");
  ConterButtonRootTrans = BoundTransform("ConterButtonRootTrans");
  RPButton = Bound<engine::Button>("RPButton");
  RPRedDotObj = obj("RPRedDotObj");
  RPDotNumTextPro = Bound<engine::Text>("RPDotNumTextPro");
  EventOperationsButton = Bound<engine::Button>("EventOperationsButton");
  TurntableButton = Bound<engine::Button>("TurntableButton");
  PackGiftButton = Bound<engine::Button>("PackGiftButton");
  PackGiftRedDotObj = obj("PackGiftRedDotObj");
  PassButton = Bound<engine::Button>("PassButton");
  LevelNumTextPro = Bound<engine::Text>("LevelNumTextPro");
  PassRedDotObj = obj("PassRedDotObj");
  PassDotNumTextPro = Bound<engine::Text>("PassDotNumTextPro");
  EventSevenRewardButton = Bound<engine::Button>("EventSevenRewardButton");
  OperationsDiscountButton = Bound<engine::Button>("OperationsDiscountButton");
  DominoButton = Bound<engine::Button>("DominoButton");
  LudoButton = Bound<engine::Button>("LudoButton");
  MoreButton = Bound<engine::Button>("MoreButton");
  MabarButton = Bound<engine::Button>("MabarButton");
  MatchButton = Bound<engine::Button>("MatchButton");
  Ludo_IndButton = Bound<engine::Button>("Ludo_IndButton");
  Domino_IndButton = Bound<engine::Button>("Domino_IndButton");
  HallButtonTimeline_IndObj = obj("HallButtonTimeline_IndObj");
  HallButtonTimeline_IndsObj = obj("HallButtonTimeline_IndsObj");

  // The listener keeps the raw window pointer, so it must not fire after the window is gone. Some
  // controls share a handler: the two head buttons, the gold and store buttons, and the two
  // segment buttons each act as one.
  auto bind = [window](engine::Weak<engine::Button>& b, void (HallWindow::*fn)()) {
    window->AddButtonClickListener(b.Get(), [window, fn] { (window->*fn)(); });
  };
  bind(HeadBaseMapButton, &HallWindow::OnHeadClick);
  bind(HeadButton, &HallWindow::OnHeadClick);
  bind(GoldAddButton, &HallWindow::OnGoldAddClick);
  bind(StoreButton, &HallWindow::OnGoldAddClick);
  bind(LockButton, &HallWindow::OnLockClick);
  bind(SettingButton, &HallWindow::OnSettingClick);
  bind(HelpButton, &HallWindow::OnHelpClick);
  bind(ExtendedListButton, &HallWindow::OnExtendedListClick);
  bind(SegmentButton, &HallWindow::OnSegmentClick);
  bind(RootButton, &HallWindow::OnSegmentClick);
  bind(MuiaiButton, &HallWindow::OnQuickStartClick);
  bind(EventsButton, &HallWindow::OnEventsClick);
  bind(TemanButton, &HallWindow::OnTemanClick);
  bind(RankButton, &HallWindow::OnRankClick);
  bind(TokoButton, &HallWindow::OnTokoClick);
  bind(RPButton, &HallWindow::OnRPClick);
  bind(EventOperationsButton, &HallWindow::OnEventOperationsClick);
  window->AddButtonClickListener(TurntableButton.Get(), [] {});
  bind(PackGiftButton, &HallWindow::OnPackGiftClick);
  bind(PassButton, &HallWindow::OnPassClick);
  bind(EventSevenRewardButton, &HallWindow::OnEventSevenRewardClick);
  bind(OperationsDiscountButton, &HallWindow::OnOperationsDiscountClick);
  bind(DominoButton, &HallWindow::OnDominoClick);
  bind(Domino_IndButton, &HallWindow::OnDominoClick);
  bind(LudoButton, &HallWindow::OnLudoClick);
  bind(Ludo_IndButton, &HallWindow::OnLudoClick);
  bind(MoreButton, &HallWindow::OnMoreClick);
  bind(MabarButton, &HallWindow::OnMabarClick);
  bind(MatchButton, &HallWindow::OnMatchClick);
}

// ---- lifecycle ----

HallLogicCtrl* HallWindow::Logic() const { return World::GetExitsLogicCtrl<HallLogicCtrl>(); }
// Looked up at each use instead of being kept, so a manager that has gone gives null and not a
// stale pointer. Callers test the result.
HallMsgMgr* HallWindow::Msg() const { return World::GetExitsMsg<HallMsgMgr>(); }

// The typed null selects the ExtraPairs overload and says that there are no extra pairs. Without a
// message manager the report is dropped.
void HallWindow::Report(int32_t id, int32_t type) {
  if (HallMsgMgr* msg = Msg()) msg->ReportEvent(id, type, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

// The order matters here. Elements are bound before anything paints them, listeners are in place
// before the requests go out so that no answer is missed, and mUser and mHallData are set before
// ApplyLanguage reads them.
void HallWindow::OnAwake() {
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  mDisableAnim = true;
  mOperationsIntroduce = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<HallWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    if (engine::Image* head = data->HeadImagePro.Get()) {
      // Uses the head control the layout brings along and adds one only if there is none, so the
      // picture does not get two of them.
      mHead = head->gameObject()->GetComponent<HeadCtrl>();
      if (!mHead) mHead = head->gameObject()->AddComponent<HeadCtrl>();
    }
    // The pass button stays hidden until a notice with show set reaches OnPassRedPoint. The
    // segment entry likewise starts hidden, as its data may not have arrived.
    SetActive(data->PassButton.Get(), false);
    SetActive(data->SegmentHallSegment.Get(), false);
    // The order of the children is the order of the ranks: ShowTopRanks gives child 0 the first
    // entry, child 1 the second and so on.
    if (engine::Button* rank = data->RankButton.Get())
      if (engine::Transform* top = rank->transform()->Find(kTopRankRoot))
        for (int i = 0; i < top->childCount(); ++i) mTopRankItems.emplace_back(top->GetChild(i)->gameObject());
  }
  WindowBase::OnAwake();
  Debuger::Log("HallWindow Awake >>>>>>>");

  mSkinListener = engine::Delegate<void()>(this, &HallWindow::OnModuleAssetsReady);
  // Takes the count as it stands, so Skin updates that finished before this window woke cause no
  // reload in OnModuleAssetsReady.
  mSkinReadySeen = HotUpdaterManage::Instance().SkinReadyCount();
  HotUpdaterManage::Instance().ModuleAssetsReady.Add(mSkinListener);
  // Every listener added here needs its removal in OnDestroy, or the event would call into a
  // destroyed window. HallOperationsEnter is not in this list because ListenShown handles it, and
  // only while the window is shown.
  UIEventControl::AddListener(UIEventEnum::RefershFlushCurrency, this, &HallWindow::RefreshCurrency);
  UIEventControl::AddListener(UIEventEnum::HeadChange, this, &HallWindow::RefreshHead);
  UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &HallWindow::RefreshUserInfo);
  UIEventControl::AddListener(UIEventEnum::GetServerModeDataCallBack, this, &HallWindow::OnQuickStartAnswer);
  UIEventControl::AddListener(UIEventEnum::MatchSuccess, this, &HallWindow::OnMatchSuccess);
  UIEventControl::AddListener(UIEventEnum::HideDiscountPack, this, &HallWindow::OnHideDiscountPack);
  UIEventControl::AddListener(UIEventEnum::PassRedpoint, this, &HallWindow::OnPassRedPoint);
  UIEventControl::AddListener(UIEventEnum::TaskRedDotRefersh, this, &HallWindow::OnTaskRedDotRefresh);
  UIEventControl::AddListener(UIEventEnum::SegmentRank, this, &HallWindow::OnSegmentRank);
  UIEventControl::AddListener(UIEventEnum::SegmentRedDot, this, &HallWindow::RefreshSegmentRedDot);
  UIEventControl::AddListener(UIEventEnum::InitQuickStart, this, &HallWindow::RefreshQuickStartTip);
  UIEventControl::AddListener(UIEventEnum::RankSeasonUpate, this, &HallWindow::OnRankSeasonUpdate);
  UIEventControl::AddListener(UIEventEnum::HallSevenRewardEnter, this, &HallWindow::OnSevenRewardEnter);
  UIEventControl::AddListener(UIEventEnum::HandleGameStartParam, this, &HallWindow::OnStartParam);
  mLanguageListener = engine::Delegate<void()>(this, &HallWindow::ApplyLanguage);
  LocalizationManager::Instance().AddLanguageListener(mLanguageListener);
  // Raw pointers to objects this window does not own. Either may be null, which is why the
  // handlers test them.
  mUser = HallWorld::UserData;
  mHallData = World::GetExitsDataCtrl<HallDataMgr>();

  if (HallLogicCtrl* logic = Logic()) logic->PreLoadNetData(Trelm::AssetFramework::HotUpdateContext::host());
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) {
    user->SendRefershFlushCurrency();
    user->SendSetLanguageInfoRequest(static_cast<int>(LocalizationManager::Instance().CurrentLanguage()));
  }
  HallWindowHooks::requestPrivateChatToken();

  engine::Transform* content = mUIContent.Get();
  // The rule prefab must stay first: ApplyLanguage takes the front of mKept for it when it sets
  // the button's animation. A prefab that gives no object is not added to the list.
  for (const char* path : {kRulePrefab, kBaseTexturePrefab})
    if (engine::GameObject* o = AssetsManager::Instance().InstansObj(path, content, true, true, false)) mKept.emplace_back(o);
  // Has to follow the loop above, since it sets the animation on the rule prefab that was just
  // created.
  ApplyLanguage();
  // Both lie behind everything else of the content, in their order.
  for (auto it = mKept.rbegin(); it != mKept.rend(); ++it)
    if (engine::GameObject* o = it->Get()) o->transform()->SetAsFirstSibling();

  if (HallWindowDataComponent* d = mData.Get()) {
    if (engine::GameObject* closer = d->CloseExtendedListRootObj.Get())
      EventTriggerListener::Get(closer)->SetPass(true)->onClick =
          EventTriggerListener::VoidDelegate([this](engine::GameObject*) { CloseExtendedList(); });
    SetActive(d->RPButton.Get(), mUser && mUser->isShowRPStore());
  }
}

// Paints from the values already held, because the events only report later changes. The listeners
// added on waking stay active while the window is hidden, so showing it again does not subscribe
// to them again.
void HallWindow::OnShow() {
  WindowBase::OnShow();
  ListenShown(true);
  HallWindowDataComponent* d = mData.Get();
  // The held pass notice and the segment data go through the same handlers as their events, so a
  // show and an event cannot paint them differently.
  OnPassRedPoint(HallWindowHooks::passRedPoint());
  OnSegmentRank(false);
  // Only a record with isDiscountsGift set hides the button; without a record it stays visible.
  if (d) SetActive(d->PackGiftButton.Get(), !(mUser && mUser->isDiscountsGift()));
  HallWindowHooks::clearActivityLoggedOut();
  RefreshQuickStartTip();
  HallWindowHooks::sendActivityRedPoint(0);
  RefreshHead();
  RefreshCurrency();
  RefreshUserInfo();
  HallWindowHooks::requestSocialMessages();

  if (!mFeedbackPolling) {
    // One poll per window object, however often it is shown.
    mFeedbackPolling = true;
    TimerManager::DelayCallLoop(WindowObject.Get(), kFeedbackPollSeconds, -1, [this](int32_t) { FeedbackPoll(); });
  }
  // Coming from the hall itself, the sequence waits 0.55 seconds and the music is left to
  // StartPopSequence. Coming from another world, the wait is 0.3 seconds and the music starts
  // fading in right away.
  const bool fromHall = WorldManager::LastWrold() == WorldEnum::HallWorld;
  TimerManager::DelayCall(WindowObject.Get(), fromHall ? 0.55f : 0.3f, [this] { StartPopSequence(); });
  if (!fromHall) HallWindowHooks::fadeInMusic(kHallMusic, 1.5f);

  PlayHeadFrame();
  HallWindowHooks::checkMailRedDot();
  if (d) {
    // Exactly one of the two timelines is active: the first in the India region, the second in
    // every other.
    const bool india = AppConfig::Instance().AppRegion == AppRegion::India;
    SetActive(d->HallButtonTimeline_IndObj.Get(), india);
    SetActive(d->HallButtonTimeline_IndsObj.Get(), !india);
  }
}

void HallWindow::OnHide() {
  WindowBase::OnHide();
  ListenShown(false);
}

void HallWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // Needed although OnHide does the same, because destruction must not rely on a hide having come
  // first. If one did, the call does nothing.
  ListenShown(false);
  HotUpdaterManage::Instance().ModuleAssetsReady.Remove(mSkinListener);
  UIEventControl::RemoveListener(UIEventEnum::RefershFlushCurrency, this, &HallWindow::RefreshCurrency);
  UIEventControl::RemoveListener(UIEventEnum::HeadChange, this, &HallWindow::RefreshHead);
  UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &HallWindow::RefreshUserInfo);
  UIEventControl::RemoveListener(UIEventEnum::GetServerModeDataCallBack, this, &HallWindow::OnQuickStartAnswer);
  UIEventControl::RemoveListener(UIEventEnum::MatchSuccess, this, &HallWindow::OnMatchSuccess);
  UIEventControl::RemoveListener(UIEventEnum::HideDiscountPack, this, &HallWindow::OnHideDiscountPack);
  UIEventControl::RemoveListener(UIEventEnum::PassRedpoint, this, &HallWindow::OnPassRedPoint);
  UIEventControl::RemoveListener(UIEventEnum::TaskRedDotRefersh, this, &HallWindow::OnTaskRedDotRefresh);
  UIEventControl::RemoveListener(UIEventEnum::SegmentRank, this, &HallWindow::OnSegmentRank);
  UIEventControl::RemoveListener(UIEventEnum::SegmentRedDot, this, &HallWindow::RefreshSegmentRedDot);
  UIEventControl::RemoveListener(UIEventEnum::InitQuickStart, this, &HallWindow::RefreshQuickStartTip);
  UIEventControl::RemoveListener(UIEventEnum::RankSeasonUpate, this, &HallWindow::OnRankSeasonUpdate);
  UIEventControl::RemoveListener(UIEventEnum::HallSevenRewardEnter, this, &HallWindow::OnSevenRewardEnter);
  UIEventControl::RemoveListener(UIEventEnum::HandleGameStartParam, this, &HallWindow::OnStartParam);
  LocalizationManager::DropLanguageListener(mLanguageListener);
  // The objects came from the assets manager and go back through it. An entry whose object is
  // already gone gives null and is skipped.
  for (auto& kept : mKept)
    if (engine::GameObject* o = kept.Get()) AssetsManager::Instance().ReleaseObj(o, true);
  mKept.clear();
  if (!HallHooks::chatIsFriendMode()) HallWindowHooks::closePrivateChat();
}

// mShownListening makes repeated calls do nothing. OnHide followed by OnDestroy passes false twice
// and the second call returns at once; two shows in a row add the listener only once, so the
// handler does not run twice for one event.
void HallWindow::ListenShown(bool on) {
  if (on == mShownListening) return;
  mShownListening = on;
  if (on)
    UIEventControl::AddListener(UIEventEnum::HallOperationsEnter, this, &HallWindow::OnOperationsEnter);
  else
    UIEventControl::RemoveListener(UIEventEnum::HallOperationsEnter, this, &HallWindow::OnOperationsEnter);
}

// A tick that finds no connection, or finds the login feedback open, is skipped and not made up
// for; the next tick tests again.
void HallWindow::FeedbackPoll() {
  if (!Trelm::UIFramwork::GameConnectionState::IsConnected() || account::AccountContext::loginFeedBackOpen()) return;
  account::AccountContext::sendHasNewReplayRequest();
}

// Changes the alpha and nothing else: the object stays active, so its timers and listeners go on
// while the hall cannot be seen. The segment and pass entries set 0 after opening their window.
void HallWindow::SetCanvasAlpha(int32_t alpha) {
  if (engine::CanvasGroup* g = mCanvasGroup.Get()) g->alpha = static_cast<float>(alpha);
}

// ---- language ----

void HallWindow::ApplyLanguage() {
  // Runs on waking and at every language change, so each step must stand repetition. Animation,
  // spacing and position are set for both cases, which lets a switch back restore the earlier
  // look.
  const bool indonesian = Indonesian();
  // Each test in the chain guards the next one, so a missing object, button or skeleton only skips
  // the animation and the rest of the method still runs.
  if (!mKept.empty())
    if (engine::GameObject* rule = mKept.front().Get())
      if (engine::Transform* button = rule->transform()->Find("Button"))
        if (auto* skeleton = button->gameObject()->GetComponent<engine::SkeletonGraphic>())
          if (engine::AnimationState* state = skeleton->animationState())
            state->SetAnimation(0, indonesian ? "K" : "D", true);
  RefreshQuickStartTip();
  HallWindowDataComponent* d = mData.Get();
  if (d && mHallData && mHallData->SegmentRankData) HallWindowHooks::segmentChangeLan(d->SegmentHallSegment.Get());
  // The operations handler ignores its argument, so it can be called without one to set both
  // buttons up again.
  OnOperationsEnter();
  // The list travels inside a std::any, and the handler accepts nothing but std::vector<int32_t>.
  // A list of another element type would be ignored without notice.
  if (auto list = HallWindowHooks::activityList()) OnSevenRewardEnter(*list);
  if (d)
    if (engine::HorizontalLayoutGroup* row = d->ButtonRootHorizontalLayoutGroup.Get()) {
      // Spacing and position form a pair: 52 goes with x -44 and 83.4 with x -63.6. Changing one
      // alone shifts the row of buttons.
      row->SetSpacing(indonesian ? 52.0f : 83.4f);
      row->transform()->SetLocalPosition(indonesian ? engine::Vector3(-44, -10, 0) : engine::Vector3(-63.6f, -10, 0));
    }
}

// ---- controls ----

void HallWindow::OnHeadClick() {
  Report(kSelfInfoClick);
  HallWindowLinks::Open(Names::UserInfo, mUser ? mUser->id() : 0);
}

void HallWindow::OnGoldAddClick() {
  Report(kGoldAddClick);
  OpenShop(kGoodsCoin, kShopEntryHall);
  HallWindowHooks::trackEvent(kShopBrowseEvent);
}

void HallWindow::OnDiamondAddClick() {
  Report(kDiamondAddClick);
  OpenShop(kGoodsJewel, kShopEntryNoGold);
  HallWindowHooks::trackEvent(kShopBrowseEvent);
}

void HallWindow::OnLockClick() {
  Report(kMoreBindClick);
  HallWindowLinks::Open(Names::AccountSecurity);
}

void HallWindow::OnSettingClick() {
  Report(kMoreSetClick);
  HallWindowLinks::Open(Names::GameSetting);
}

void HallWindow::OnHelpClick() {
  Report(kMoreRuleClick);
  GameRuleWindow::Open(static_cast<int32_t>(GameID::DOMINO), 0);
}

void HallWindow::OnExtendedListClick() {
  Report(kMoreBtnClick);
  // Goes by the object's own active flag, so a second click closes the list again. A click on the
  // closer object ends in CloseExtendedList, which only ever hides it.
  if (HallWindowDataComponent* d = mData.Get())
    if (engine::GameObject* list = d->ExtendedListRootObj.Get()) list->SetActive(!list->activeSelf());
}

void HallWindow::CloseExtendedList() {
  if (HallWindowDataComponent* d = mData.Get()) SetActive(d->ExtendedListRootObj.Get(), false);
}

// The window opens only with data present, the level reached and a rank held. Each refusal also
// asks for the summary, so a later click can judge newer data. With a limit of 10, level 9 gets
// the "SegmentReach" toast showing 10, level 10 with rankNo 0 gets "NextSegmentJoin", and level 10
// with rankNo 1 opens the window.
void HallWindow::OnSegmentClick() {
  const SegmentRankHallData* seg = mHallData && mHallData->SegmentRankData ? &*mHallData->SegmentRankData : nullptr;
  HallMsgMgr* msg = Msg();
  if (!seg) {
    Debuger::Warn("Segment entry without segment data; asking for the summary");
    if (msg) msg->SegmentRankRequest();
    return;
  }
  UIManager& ui = UIManager::Instance();
  if (seg->level < seg->segmentLevelLimit) {
    if (msg) msg->SegmentRankRequest();
    ui.ShowToast("SegmentReach", std::to_string(seg->segmentLevelLimit));
    return;
  }
  if (seg->rankNo < 1) {
    if (msg) msg->SegmentRankRequest();
    ui.MakeSpecifyToast("NextSegmentJoin");
    return;
  }
  Report(kSegmentEnterClick);
  HallWindowLinks::Open(Names::Segment);
  SetCanvasAlpha(0);
}

void HallWindow::OnQuickStartClick() {
  Report(kQuickStartClick);
  // The button is locked for half a second so that a double tap does not start the game entry
  // twice.
  if (HallWindowDataComponent* d = mData.Get()) BaseT::DisableButtonFor(d->MuiaiButton.Get(), kQuickStartLock);
  if (HallLogicCtrl* logic = Logic()) logic->EnterGameByLastGameInfo(false);
}

void HallWindow::OnEventsClick() {
  Report(kActivityEnterClick, kExposure);
  HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventNone});
}

void HallWindow::OnTemanClick() {
  Report(kSocialEnterClick);
  HallWindowLinks::Open(Names::Social, PageOpen{kSocialFriendPage});
}

void HallWindow::OnRankClick() {
  Report(kRankListEnterClick);
  HallWindowLinks::Open(Names::Rank, PageOpen{0});
}

void HallWindow::OnTokoClick() {
  Report(kShopWindowExposure);
  HallWindowLinks::Open(Names::Skin);
}

void HallWindow::OnRPClick() {
  Report(kClick10226);
  HallWindowLinks::Open(Names::ExchangeStore);
}

void HallWindow::OnEventOperationsClick() {
  HallWindowDataComponent* d = mData.Get();
  // Locked before the selection, so the one-second pause also holds when no operation is found.
  if (d) BaseT::DisableButtonFor(d->EventOperationsButton.Get(), kOperationsLock);
  const auto info = HallWindowHooks::selectOperations(kHallEnter, kOperationsType);
  if (!info) return;
  // Report cannot carry extra pairs, so this click goes to the message manager directly, with the
  // activity's id attached.
  if (HallMsgMgr* msg = Msg()) {
    const HallMsgMgr::ExtraPairs extra{{"activityId", info->activityId}};
    msg->ReportEvent(kOperationsHallEnterClick, kClick, &extra);
  }
  HallWindowLinks::Open(Names::OperationsWeb, WebOpen{info->webUrl, true, 0});
}

void HallWindow::OnPackGiftClick() {
  Report(kDiscountPackClick);
  HallWindowLinks::Push(Names::DiscountPackage);
}

void HallWindow::OnPassClick() {
  Report(kPassCheckEnterClick);
  HallWindowLinks::Open(Names::Pass);
  SetCanvasAlpha(0);
}

void HallWindow::OnEventSevenRewardClick() { HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventSevenReward}); }

void HallWindow::OnDailyTaskClick() { HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventDailyTask}); }

void HallWindow::OnOperationsDiscountClick() {
  const auto info = HallWindowHooks::selectOperations(kHallEnter, kDiscountType);
  // The window needs both the operation's entry and its loaded form. Without the entry the click
  // only sends the request for it; without the form the player gets a toast. Neither case opens
  // the window.
  if (!info) {
    HallHooks::operationsRequest();
    return;
  }
  if (!HallWindowHooks::loadDiscountForm(info->resourceId, "DiscountUIForm")) {
    UIManager::Instance().MakeSpecifyToast("OperationAssetLoading");
    return;
  }
  HallWindowLinks::Open(Names::OperationsDiscount);
}

void HallWindow::OnDominoClick() {
  Report(kDominoModeClick);
  // The window learns its game only from ShowModes, so popping it up is not enough. PopUpWindow
  // can return null, in which case nothing is filled in.
  if (auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>()) modes->ShowModes(GameID::DOMINO);
}

void HallWindow::OnQiuQiuClick() {
  Report(kQiuQiuModeClick);
  if (auto* modes = UIManager::Instance().PopUpWindow<ModeSelectWindow>()) modes->ShowModes(GameID::QiuQiu);
}

void HallWindow::OnLudoClick() {
  Report(kLudoModeClick);
  HallWindowLinks::Open(Names::LudoSelect);
}

void HallWindow::OnMoreClick() { UIManager::Instance().PopUpWindow<MoreGameWindow>(); }

void HallWindow::OnMabarClick() {
  Report(kClick10150);
  // The room window needs the friend-room configuration. A click that comes before it is ready
  // only sends the request for it.
  if (HallWindowHooks::friendRoomConfigReady())
    HallWindowLinks::Open(Names::CreateRoom, CreateRoomOpen{1, -1});
  else
    HallHooks::getFriendRoomConfig();
}

void HallWindow::OnMatchClick() {
  UIManager::Instance().ShowUISelect(SelectType::ONLYCONFRIM, "ComingSoon", {}, {}, "confirm", "cancel", true,
                                     "CommonTip", engine::TextAnchor::MiddleCenter);
}

// ---- window events ----

void HallWindow::RefreshUserInfo(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  if (!d || !mUser) return;
  if (engine::Text* name = d->NameZM_EmojiTextPro.Get()) {
    // The shortened name is compared with the text on show, not the full nickname. A change of
    // level alone therefore leaves the name and its layout untouched.
    const std::string shown = VantHelper::OptimizeName(mUser->nickName(), kNameLength);
    if (name->text() != shown) {
      name->SetText("");
      name->SetText(shown);
      // Hidden and shown again so its layout is rebuilt for the new text.
      name->gameObject()->SetActive(false);
      name->gameObject()->SetActive(true);
    }
  }
  SetText(d->LevelText.Get(), std::to_string(mUser->level()));
  Debuger::Log("hallWindow Level Update:{0}", mUser->level());
}

void HallWindow::RefreshHead(const std::any&) {
  // Head and frame are independent: with no head control the frame is still played.
  if (mUser)
    if (HeadCtrl* head = mHead.Get()) head->LoadHead(mUser->faceUrl(), mUser->faceDynamicID());
  PlayHeadFrame();
}

void HallWindow::PlayHeadFrame() {
  HallWindowDataComponent* d = mData.Get();
  if (!d || !mUser) return;
  if (HeadFrameCtrl* frame = d->HeadFrameHeadFrameCtrl.Get()) frame->PlaySpine(mUser->frameid());
}

void HallWindow::OnModuleAssetsReady() {
  // Every module's update ends with this notice, Skin's twice; the head and the balances are
  // reloaded once for each Skin update that finished.
  const int ready = HotUpdaterManage::Instance().SkinReadyCount();
  // With 1 seen, a notice for another module still finds 1 and stops here. When Skin finishes, the
  // count is 2, the reload runs once, and Skin's second notice finds 2 already seen.
  if (ready == mSkinReadySeen) return;
  mSkinReadySeen = ready;
  OnSkinBundleLoadFinish();
}

void HallWindow::OnSkinBundleLoadFinish() {
  // Clearing comes first: after RefreshHead it would hit the head that has just been loaded.
  if (HeadCtrl* head = mHead.Get()) head->ClearHeadData();
  Debuger::Log("OnSkinBundleLoadFinish 开始加载头像！>>>>>>>>>>>>>>>>>>>>>>>>");
  RefreshHead();
  if (auto* user = World::GetExitsMsg<UserMsgMgr>()) user->SendRefershFlushCurrency();
}

// Besides painting the balances, this is where the pop-ups that depend on money begin.
// mBankruptCheck allows one refresh to test for bankruptcy help. With the flag set and too little
// gold, the first refresh sends the bankrupt request and clears the flag; the second goes straight
// to DiscountPop.
void HallWindow::RefreshCurrency(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  if (!d || !mUser) return;
  SetText(d->GoldText.Get(), VantHelper::OptimizeMoney(mUser->gold()));
  SetText(d->DiamondText.Get(), VantHelper::OptimizeMoney(mUser->diamond()));
  // No pop-up may come while matching is open. The flag is left as it is, so a pending bankruptcy
  // test is made by the first refresh after the matching window has gone.
  if (UIManager::Instance().GetWindw<MatchingWindow>()) return;
  if (!mBankruptCheck) {
    DiscountPop();
    return;
  }
  if (mUser) LevelBaseline::Check(*mUser);
  if (HallWindowHooks::needBankruptHelp(mUser->gold()))
    HallWindowHooks::sendBankruptRequest();
  else
    DiscountPop();
  mBankruptCheck = false;
}

// Offers the discount pack at most once a day for each account, and not when the previous world
// was the hall or the login. It is reached from every currency refresh, so these tests are what
// keeps the pack from opening again and again.
void HallWindow::DiscountPop() {
  if (!mUser || mUser->isDiscountsGift() || !mUser->IsGetGift()) return;
  const WorldEnum last = WorldManager::LastWrold();
  if (last == WorldEnum::HallWorld || last == WorldEnum::LoginWorld) return;
  const std::string key = Key("LastPopDiscountTime", mUser);
  if (const auto saved = SavedSeconds(engine::PlayerPrefs::GetString(key, ""))) {
    using std::chrono::days;
    using std::chrono::floor;
    // Both times are cut down to whole days, so the calendar day counts and not a span of 24
    // hours: a pack offered at 23:50 may be offered again at 00:10.
    if (floor<days>(TimeHelper::TimestampToDateTime(*saved, true)) == floor<days>(TimeHelper::LocalNow())) return;
  }
  HallWindowLinks::Push(Names::DiscountPackage);
  // Written as plain seconds, the form SavedSeconds reads back. From now on the comparison above
  // ends further refreshes of the same day.
  engine::PlayerPrefs::SetString(key, std::to_string(TimeHelper::GetUtcSeconds()));
}

void HallWindow::OnQuickStartAnswer(const std::any& arg) {
  // While the mode window is open the answer is not handled here, so the hall does not join a room
  // on its own behind that window.
  if (UIManager::Instance().GetWindw<ModeSelectWindow>()) return;
  // any_cast compares the full type: the event has to carry a shared_ptr to a const
  // GetGameServerRsp. A shared_ptr to the non-const message would be dropped without notice.
  const auto* held = std::any_cast<std::shared_ptr<const KorvelDomino::Hall::GetGameServerRsp>>(&arg);
  if (!held || !*held) return;
  const KorvelDomino::Hall::GetGameServerRsp& rsp = **held;
  Debuger::Log(" 服务端返回 Grade:{0}", rsp.grade());
  UIManager& ui = UIManager::Instance();
  if (rsp.code() != 0) {
    // Only a lack of coins leads to the shop; a closed room or maintenance says so itself.
    if (rsp.code() == KorvelDomino::Dictionary::MatchGameNoMoney)
      ui.ShowUISelect(SelectType::ONLYCONFRIM, "NoGold", [] { OpenShop(kGoodsCoin, kShopEntryNoGold); }, {}, "confirm",
                      "cancel", true, "CommonTip", engine::TextAnchor::MiddleCenter);
    else
      ui.MakeSpecifyToast(static_cast<int32_t>(rsp.code()));
    return;
  }
  HallLogicCtrl* logic = Logic();
  if (!logic) return;
  // The grade must be stored before the join, because JoinRoomByData is handed this very record.
  // With grade 3 in the answer, UID becomes 3 and the game id stays that of the last mode.
  logic->lastModeData.UID = rsp.grade();
  Debuger::Log("条件满足，发送进入房间请求...");
  logic->JoinRoomByData(logic->lastModeData);
  // Ludo is left out, since this record keeps the last game of QiuQiu or Domino only.
  if (logic->lastModeData.GameID != static_cast<int32_t>(GameID::LUDO))
    if (auto* match = World::GetExitsDataCtrl<MatchDataMgr>()) match->RecordLastQiuQiuOrDominoInfo(logic->lastModeData.GameID);
}

void HallWindow::OnMatchSuccess(const std::any&) {
  // With the Ludo selection open, no matching window is put on top of it.
  if (HallWindowLinks::IsOpen(Names::LudoSelect)) return;
  UIManager::Instance().PopUpWindow<MatchingWindow>();
}

void HallWindow::OnHideDiscountPack(const std::any&) {
  // This handler can only hide the button. It is OnShow that decides anew and may bring it back.
  if (HallWindowDataComponent* d = mData.Get())
    if (mUser && mUser->isDiscountsGift()) SetActive(d->PackGiftButton.Get(), false);
}

// Accepts the notice itself or an optional holding one. An empty optional, or an argument of
// another type, leaves p null and the pass entry as it was.
void HallWindow::OnPassRedPoint(const std::any& arg) {
  HallWindowDataComponent* d = mData.Get();
  const PassRedPoint* p = std::any_cast<PassRedPoint>(&arg);
  if (!p)
    if (const auto* o = std::any_cast<std::optional<PassRedPoint>>(&arg); o && *o) p = &**o;
  if (!d || !p) return;
  SetActive(d->LevelNumTextPro.Get(), p->show);
  SetActive(d->PassButton.Get(), p->show);
  // A hidden entry keeps its old level and count. They do not show, and the next notice with show
  // set writes both again.
  if (!p->show) return;
  SetText(d->LevelNumTextPro.Get(), std::to_string(p->level));
  SetActive(d->PassRedDotObj.Get(), p->hasPoint);
  SetActive(d->PassDotNumTextPro.Get(), p->hasPoint);
  SetText(d->PassDotNumTextPro.Get(), std::to_string(p->count));
}

void HallWindow::OnTaskRedDotRefresh(const std::any&) {
  Debuger::Log("HallWindow TaskRedDotRefersh");
  HallHooks::sendPassRedpoint();
  // After an activity logout only the pass point is asked for. OnShow clears that mark, so these
  // requests go out again from the next show on.
  if (!HallWindowHooks::activityLoggedOut()) HallWindowHooks::sendActivityRedPoint(1);
}

void HallWindow::OnSegmentRank(const std::any& arg) {
  if (!mHallData || !mHallData->SegmentRankData) return;
  // The flag is optional: an event without a bool counts as false, the same value OnShow passes.
  const bool* flag = std::any_cast<bool>(&arg);
  HallWindowDataComponent* d = mData.Get();
  HallWindowHooks::segmentInitShow(d ? d->SegmentHallSegment.Get() : nullptr, *mHallData->SegmentRankData,
                                   flag && *flag);
  // The dot and the top ranks are derived from the hall data as well, so they are renewed together
  // with the entry.
  RefreshSegmentRedDot();
  ShowTopRanks();
}

void HallWindow::ShowTopRanks() {
  const nlohmann::json top = mHallData ? mHallData->TopRankList() : nlohmann::json::array();
  // Runs over the places on screen and not over the entries, so that places without an entry are
  // told so. With three places and two entries, index 2 gets a null row; entries beyond the last
  // place are ignored. The row points into the local list and is valid only during the call.
  for (size_t i = 0; i < mTopRankItems.size(); ++i) {
    engine::GameObject* item = mTopRankItems[i].Get();
    if (!item) continue;
    const nlohmann::json* row = top.is_array() && i < top.size() && top[i].is_object() ? &top[i] : nullptr;
    HallWindowHooks::showTopRankItem(item, row);
  }
}

void HallWindow::RefreshSegmentRedDot(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  if (!d) return;
  const SegmentRankHallData* seg = mHallData && mHallData->SegmentRankData ? &*mHallData->SegmentRankData : nullptr;
  bool show = false;
  if (seg) {
    const std::string key = RedDotKeys::SegmentOpened(seg->segmentId, mUser ? mUser->id() : 0);
    // The dot marks a segment this user can enter but has not yet opened. Level and rank follow
    // the same limits as OnSegmentClick, so the dot does not show when a click would be refused.
    // The key contains the segment id, so a new segment can show it again.
    show = engine::PlayerPrefs::GetInt(key, 0) == 0 && seg->level >= seg->segmentLevelLimit && seg->rankNo > 0;
  }
  SetActive(d->SegmentDotObj.Get(), show);
}

void HallWindow::RefreshQuickStartTip(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  engine::Image* tip = d ? d->StartGameTipImage.Get() : nullptr;
  if (!tip) return;
  const auto record = RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, mUser ? mUser->id() : 0);
  // The Domino picture is the fallback for a missing record and also stands for a last game of
  // Domino. It is the only one that depends on the language, which is why ApplyLanguage calls this
  // method too.
  std::string sprite = English() ? "DominoClassic" : "KamarBiasa";
  if (record && record->gameId == static_cast<int32_t>(GameID::QiuQiu)) sprite = "QiuQiu";
  if (record && record->gameId == static_cast<int32_t>(GameID::LUDO)) sprite = "Ludo";
  SetAtlasSprite(kHallAtlas, sprite, tip, true);
}

void HallWindow::OnRankSeasonUpdate(const std::any&) {
  // Pushes a rewards window for each kind of season reward that holds items, so one event can
  // queue up to three.
  if (!mHallData || !mHallData->SegmentRankData) return;
  const SegmentRankHallData& seg = *mHallData->SegmentRankData;
  LocalizationManager& lan = LocalizationManager::Instance();
  struct Record {
    const SeasonRewardRecord* record;
    const char* subTitle;
    const char* who;
    bool global;
  };
  // The array order is the order of the pushes, with the global reward first. The records are only
  // pointed at, so the hall data must stay in place while the loop runs.
  const Record records[] = {{&seg.globalReward, "NewRank", "Global", true},
                            {&seg.newStarReward, "NewRank", "NewStar", false},
                            {&seg.expReward, "", "NewStar", false}};
  for (const Record& r : records) {
    if (r.record->rewards.empty()) continue;
    HallWindowHooks::resetRankData();
    ItemsGetOpen open;
    open.items = r.record->rewards;
    open.titleKey = "RankSeasonRewardTitle";
    open.subTitleKey = r.subTitle;
    std::string title = lan.GetText(open.titleKey);
    // A place beyond the number of ranked players is shown as "1000+". With numbers 1000, place 37
    // gives "37" and place 1200 gives "1000+".
    const std::string count =
        r.record->numbers < r.record->perSeasonRanking ? "1000+" : std::to_string(r.record->perSeasonRanking);
    // The search goes on behind the inserted text, so a replacement is never searched itself and
    // the loop must end even if it contained the placeholder. The 3 is the placeholder's length;
    // "xxx" and "yyy" must both keep it.
    for (size_t at = title.find("xxx"); at != std::string::npos; at = title.find("xxx", at + count.size()))
      title.replace(at, 3, count);
    const std::string who = lan.GetText(r.who);
    for (size_t at = title.find("yyy"); at != std::string::npos; at = title.find("yyy", at + who.size()))
      title.replace(at, 3, who);
    open.title = title;
    // Only the global reward leads to the rank window, opened on its Global tab once the player
    // confirms. Closing the others runs nothing extra.
    if (r.global) open.onClose = [] { HallWindowLinks::Open(Names::Rank, PageOpen{kRankGlobalTab}); };
    HallWindowLinks::Push(Names::ItemsGet, open);
  }
}

void HallWindow::OnSevenRewardEnter(const std::any& arg) {
  const auto* list = std::any_cast<std::vector<int32_t>>(&arg);
  HallWindowDataComponent* d = mData.Get();
  if (!list || !d) return;
  bool has = false;
  for (int32_t type : *list) has = has || type == kEventSevenReward;
  // Only ever switches the button on. A later list without the seven-day reward leaves it visible.
  if (has) SetActive(d->EventSevenRewardButton.Get(), true);
}

void HallWindow::OnStartParam(const std::any& arg) {
  const auto* text = std::any_cast<std::string>(&arg);
  if (!text) return;
  Debuger::Log("启动参数:{0}", engine::LogText(*text));
  if (text->empty()) return;
  HallLogicCtrl* logic = Logic();
  if (!logic) return;
  const StartEnterGame parsed = HallLogicCtrl::HandleStartEnterGame(*text);
  // A room in the start text wins over an invite code: the code is used only when there is no room
  // to join.
  if (!HallLogicCtrl::NoRoom(parsed.roomId))
    logic->JoinFriendRoomByLink(parsed.roomId, parsed.shareType);
  else
    logic->HandleDrawNewInvite(parsed.inviteCode);
}

void HallWindow::OnOperationsEnter(const std::any&) {
  HallWindowDataComponent* d = mData.Get();
  if (!d) return;
  // Both buttons use the hall entrance and differ only in type, the same pairs their click
  // handlers select by. Were the pairs to differ, a button could show one operation and open
  // another.
  HallWindowHooks::setupOperationsButton(d->EventOperationsButton.Get(), kHallEnter, kOperationsType);
  HallWindowHooks::setupOperationsButton(d->OperationsDiscountButton.Get(), kHallEnter, kDiscountType);
}

// ---- the start-up pop-up sequence ----

void HallWindow::StartPopSequence() {
  // The steps have a fixed order: registration award, then either the sign-in page or the reward
  // page, then the bankruptcy test, and the operations introduction last. Pop-ups that are pushed
  // therefore line up in this order.
  HallWindowHooks::fadeInMusic(kHallMusic, 1.5f);
  if (mUser && mUser->loginAward().awardNum > 0) {
    // Only a user whose newGuide is still below 1 gets the award listed. For others it is just
    // removed from the record, so it does not come up at the next show.
    if (mUser->newGuide < 1) {
      Debuger::Log("登陆注册奖励入栈 ...");
      ItemsGetOpen open;
      open.items.push_back(RewardItem{mUser->loginAward().awardType, mUser->loginAward().awardNum, -1});
      // The award stays in the record until the window that lists it shows: a push that never
      // shows must not lose it.
      HallWindowLinks::Push(Names::ItemsGet, open, false, [] {
        // Reads the account record afresh instead of capturing this window or its pointer, because
        // the award may show at a time when this window no longer exists.
        if (UserDataMgr* user = HallWorld::UserData) user->SetLoginAward({});
      });
    } else {
      mUser->SetLoginAward({});
    }
  }
  if (mUser) LevelBaseline::Check(*mUser);
  const std::string saved = engine::PlayerPrefs::GetString(Key("lastPopActivityTime", mUser), "");
  // The sign-in answer's date: the sign-in list may still be on its way.
  const std::string serverDate = HallWindowHooks::signInNetTime();
  // The sign-in page is due when no date is saved or the server's date is known and differs from
  // it. With day A saved, day A from the server leads to RewardPop, and day B leads to the sign-in
  // page if PastFirstDay agrees. An unknown server date is not taken as a new day.
  if ((saved.empty() || (!serverDate.empty() && saved != serverDate)) && PastFirstDay(serverDate))
    DailySignPop(0);
  else
    RewardPop();
  BankruptCheck();
  OperationsIntroduce();
  // A second chance for an operation that the call above could not select yet. If that call
  // already pushed the introduction, mOperationsIntroduce is false and this one does nothing.
  TimerManager::DelayCall(WindowObject.Get(), 0.2f, [this] { OperationsIntroduce(); });
  if (!Trelm::UIFramwork::UINetGate::HasNetwork()) UIManager::Instance().MakeSpecifyToast("NoNet");
}

// Either asks for help at once or arms the next RefreshCurrency to test again. Clearing the flag
// after a request keeps the following refresh from sending a second one.
void HallWindow::BankruptCheck() {
  if (mUser && HallWindowHooks::needBankruptHelp(mUser->gold())) {
    HallWindowHooks::sendBankruptRequest();
    mBankruptCheck = false;
  } else {
    mBankruptCheck = true;
  }
}

// Keeps pop-ups away from a new user on the first day, until a game has been played. The first
// call stores the date but judges by the old, empty text, so it gives false with no games. Later
// on that day the dates match and it is still false; on the next day they differ and it is true.
// One counted game makes it true at any time.
bool HallWindow::PastFirstDay(const std::string& serverDate) {
  const std::string timeKey = Key("NewUserTimeInfo", mUser);
  const std::string timeText = engine::PlayerPrefs::GetString(timeKey, "");
  const int32_t games = engine::PlayerPrefs::GetInt(Key("NewUserGameCount", mUser), 0);
  if (timeText.empty()) engine::PlayerPrefs::SetString(timeKey, serverDate);
  return games != 0 || (!timeText.empty() && timeText != serverDate);
}

void HallWindow::DailySignPop(int32_t retry) {
  // The waits below take up to a second, so the window may have been hidden since the last try.
  // The chain then simply ends.
  if (!Visible) return;
  // Waits for both the activity list and the sign-in date. When the retries are used up, the page
  // opens even if one of them is still missing.
  if ((!HallWindowHooks::activityList() || !HallWindowHooks::signInServerDate()) && retry <= kSignInRetries) {
    TimerManager::DelayCall(WindowObject.Get(), kSignInRetryDelay, [this, retry] { DailySignPop(retry + 1); });
    return;
  }
  // The activity window may have been opened during the waits, for instance by the player; it is
  // not pushed a second time.
  if (HallWindowLinks::IsOpen(Names::EventRoot)) return;
  Debuger::Log(" eventDaily  PushAndPopStackWindow  EventRootWindow!");
  HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventDailySign});
}

void HallWindow::RewardPop() {
  if (!Visible) return;
  // The stored counts remember how many points were last announced, so a page opens only when
  // there are more than before. With 0 stored and 2 points, 2 is stored and the page opens; at the
  // next show 2 against 2 stays quiet. A negative count sets both counts to 0 and opens nothing
  // this time.
  const int32_t seven = HallWindowHooks::sevenRewardCount();
  if (seven < 0) {
    HallWindowHooks::setSevenRewardCount(0);
    HallWindowHooks::setDailyRewardCount(0);
    return;
  }
  const int32_t sevenPoint = HallWindowHooks::activityRedPoint(kEventSevenReward);
  const int32_t dailyPoint = HallWindowHooks::activityRedPoint(kEventDailyTask);
  // The seven-day reward goes first and only one page is pushed per call. New daily points that
  // were passed over stay unrecorded, so a later call can still announce them.
  if (seven < sevenPoint && !HallWindowLinks::IsOpen(Names::EventRoot)) {
    HallWindowHooks::setSevenRewardCount(sevenPoint);
    HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventSevenReward});
  } else if (HallWindowHooks::dailyRewardCount() < dailyPoint) {
    HallWindowHooks::setDailyRewardCount(dailyPoint);
    HallWindowLinks::Push(Names::EventRoot, PageOpen{kEventDailyTask});
  }
}

void HallWindow::OperationsIntroduce() {
  const auto info = HallWindowHooks::selectOperations(kPopEnter, kOperationsType);
  if (!info || HallWindowLinks::IsOpen(Names::OperationsIntroduce)) return;
  const std::string serverDate = HallWindowHooks::signInNetTime();
  // PastFirstDay may store the date as a side effect. Repeating it on the same day gives the same
  // answer, so the two calls from StartPopSequence do not disturb each other.
  if (!PastFirstDay(serverDate)) return;
  const std::string saved = engine::PlayerPrefs::GetString(Key("OperationsInfo", mUser), "");
  // Stops when this window has already introduced an operation, or when the saved id equals the
  // current one. With "7" saved, operation 7 stays quiet and operation 8 is shown. Nothing saved
  // counts as not yet seen.
  if (saved.empty() ? !mOperationsIntroduce : (saved == info->id || !mOperationsIntroduce)) return;
  // Cleared before the push, so the introduction comes at most once for each hall window object,
  // however often the hall is shown again.
  mOperationsIntroduce = false;
  HallWindowLinks::Push(Names::OperationsIntroduce, PageOpen{kPopEnter});
}

}  // namespace Game::Hall
