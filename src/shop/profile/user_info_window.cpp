/*
 * Fills one reusable window with either the own player's card or another player's. Show stores the
 * type, swaps the event listeners and then splits: the own card is drawn from UserDataMgr and
 * HallDataMgr and kept fresh by events, while another player's card is requested from the service
 * and drawn in ShowDetails, first from the cache if it holds that player and again when the answer
 * comes. Both ways meet in LoadDecorations and RestSegmentIcon, which work on the decoration ids
 * and segment fields stored just before. OnAwake has to bind the parts before Show can do
 * anything, and OnHide returns moved parts, listeners and the segment strip to a state the next
 * Show can start from.
 */
#include "shop/profile/user_info_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/config/config_data.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/base_t.h"
#include "core/event_manager.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "net/protocol/hall.pb.h"
#include "platform/clipboard.h"
#include "shop/profile/profile_hooks.h"
#include "shop/profile/profile_ui.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using ProfileUi::GenderName;
using ProfileUi::SetShown;
using ProfileUi::SetTextOf;
using ProfileUi::kPendantRoot;
using ProfileUi::kStickerLeftRoot;
using ProfileUi::kStickerRightRoot;
using ProfileUi::kThemeRoot;

namespace {

constexpr const char* kCloseSprite = "Assets/GameData/GameHall/Texture/Common/btn_common_close";
constexpr int32_t kAddFriendNormal = 1;
// Game ids as they stand in the win-rate records. Ludo is treated apart from the other two: its
// second label holds a kill count instead of a win percentage.
constexpr int32_t kLudo = 10019, kDomino = 10021, kQiuQiu = 10023;

std::string Local(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetValue(key); }
bool English() {
  return Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage() == LanguageType::English;
}
// The float of a win count in its shortest text form ("7", "2.5").
std::string Shortest(float v) {
  std::string s = core::Format("{0}", v);
  return s;
}
// May be null while no user data exists; the callers here test for it.
UserDataMgr* User() { return World::GetExitsDataCtrl<UserDataMgr>(); }
std::string N0(int64_t v) { return core::Format("{0:N0}", v); }

}  // namespace

// Win rate with at most one decimal: 1 win in 3 games gives "33.3%", 1 in 2 gives "50%". Zero or
// negative input gives "0%", which also keeps the division from running with no games.
std::string UserInfoWindow::WinPercent(double wins, double games) {
  if (wins <= 0 || games <= 0) return "0%";
  std::string s = core::Format("{0:F1}", wins / games * 100.0);
  // One decimal is printed, so ".0" can stand just at the end: "50.0" becomes "50" and "100.0"
  // becomes "100", while "10.5" has no match and stays.
  for (size_t at; (at = s.find(".0")) != std::string::npos;) s.erase(at, 2);
  return s + "%";
}

// ---- data component ----

void UserInfoWindowDataComponent::GeneratorListener(UserInfoWindow* window) {
  // The strings are the keys the bound parts are looked up by, so their odd spelling matters.
  // Changing one here without the template's binding would leave that part empty.
  SkinRootTrans = BoundTransform("SkinRootTrans");
  PendantTrans = BoundTransform("PendantTrans");
  StickerLeftRootTrans = BoundTransform("StickerLeftRootTrans");
  StickeRightRootTrans = BoundTransform("StickeRightRootTrans");
  BaseMapTrans = BoundTransform("BaseMapTrans");
  NoneBGObj = BoundObject("NoneBGObj");
  InfoBoxImage = Bound<engine::Image>("InfoBoxImage");
  CloseButton = Bound<engine::Button>("CloseButton");
  UserInfoRootObj = BoundObject("UserInfoRootObj");
  AssetsRootObj = BoundObject("AssetsRootObj");
  GoldTextPro = Bound<engine::Text>("GoldTextPro");
  DiamondTextPro = Bound<engine::Text>("DiamondTextPro");
  HeadModifyImageButton = Bound<engine::Button>("HeadModifyImageButton");
  FriendsrInfoRootObj = BoundObject("FriendsrInfoRootObj");
  LevelObj = BoundObject("LevelObj");
  FriendsGoldTextPro = Bound<engine::Text>("FriendsGoldTextPro");
  FriendLevelText = Bound<engine::Text>("FriendLevelText");
  FirendsLevelTextPro = Bound<engine::Text>("FirendsLevelTextPro");
  AddFriendButton = Bound<engine::Button>("AddFriendButton");
  AlreadAddFriendObj = BoundObject("AlreadAddFriendObj");
  DeleteFriendButton = Bound<engine::Button>("DeleteFriendButton");
  MessageButton = Bound<engine::Button>("MessageButton");
  IDText = Bound<engine::Text>("IDText");
  CopyIDButton = Bound<engine::Button>("CopyIDButton");
  LevelTextPro = Bound<engine::Text>("LevelTextPro");
  NickNameTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("NickNameTrelm_EmojiTextPro");
  SignatureTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("SignatureTrelm_EmojiTextPro");
  ModfiySignatureButton = Bound<engine::Button>("ModfiySignatureButton");
  GenderImage = Bound<engine::Image>("GenderImage");
  HeadButton = Bound<engine::Button>("HeadButton");
  // The frame controller is obtained from the bound object through HeadFrameCtrl::Of, not bound as
  // a component like the labels and buttons around it.
  HeadFrameHeadFrameCtrl = HeadFrameCtrl::Of(BoundObject("HeadFrameHeadFrameCtrl"));
  EditorButton = Bound<engine::Button>("EditorButton");
  UserExpSliderImage = Bound<engine::Image>("UserExpSliderImage");
  ExpRateText = Bound<engine::Text>("ExpRateText");
  HelpButton = Bound<engine::Button>("HelpButton");
  HelpRootObj = BoundObject("HelpRootObj");
  MaxExpTipsText = Bound<engine::Text>("MaxExpTipsText");
  MaxExpSliderImage = Bound<engine::Image>("MaxExpSliderImage");
  MaxExpRateText = Bound<engine::Text>("MaxExpRateText");
  HelpCloseButton = Bound<engine::Button>("HelpCloseButton");
  SegmentTItleRootRectTrans = Bound<engine::RectTransform>("SegmentTItleRootRectTrans");
  SegmentNameImage = Bound<engine::Image>("SegmentNameImage");
  SegmentTypeText = Bound<engine::Text>("SegmentTypeText");
  SegmentTypeImage = Bound<engine::Image>("SegmentTypeImage");
  SegmentStartsObj = BoundObject("SegmentStartsObj");
  LeagueStartsNumText = Bound<engine::Text>("LeagueStartsNumText");
  NextSementButton = Bound<engine::Button>("NextSementButton");
  LastSementButton = Bound<engine::Button>("LastSementButton");
  NoLeagueObj = BoundObject("NoLeagueObj");
  PageLoopListView2 = Bound<engine::LoopListView2>("PageLoopListView2");
  PageViewportImage = Bound<engine::Image>("PageViewportImage");
  SeamentNameText = Bound<engine::Text>("SeamentNameText");
  DominoWinRateText = Bound<engine::Text>("DominoWinRateText");
  DominoMaxWinText = Bound<engine::Text>("DominoMaxWinText");
  QiuQiuWinRateText = Bound<engine::Text>("QiuQiuWinRateText");
  QiuQiuMaxWinText = Bound<engine::Text>("QiuQiuMaxWinText");
  LudoWinRateText = Bound<engine::Text>("LudoWinRateText");
  LudoKillWinText = Bound<engine::Text>("LudoKillWinText");

  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(HelpButton.Get(), [window] { window->OnHelpClick(); });
  // Closing the help panel touches nothing but that panel, so it is handled here without a window
  // method.
  window->AddButtonClickListener(HelpCloseButton.Get(), [this] { SetShown(HelpRootObj, false); });
  window->AddButtonClickListener(CopyIDButton.Get(), [window] { window->OnCopyClick(); });
  window->AddButtonClickListener(HeadButton.Get(), [window] { window->OnHeadClick(); });
  // The head and its edit mark share one handler, which ignores the click unless the own card is
  // open.
  window->AddButtonClickListener(HeadModifyImageButton.Get(), [window] { window->OnHeadClick(); });
  window->AddButtonClickListener(EditorButton.Get(), [window] { window->OnEditorClick(); });
  window->AddButtonClickListener(ModfiySignatureButton.Get(), [window] { window->OnSignatureClick(); });
  window->AddButtonClickListener(NextSementButton.Get(), [window] { window->OnNextSegmentClick(); });
  window->AddButtonClickListener(LastSementButton.Get(), [window] { window->OnLastSegmentClick(); });
  window->AddButtonClickListener(AddFriendButton.Get(), [window] { window->OnAddFriendClick(); });
  window->AddButtonClickListener(DeleteFriendButton.Get(), [window] { window->OnDeleteFriendClick(); });
  window->AddButtonClickListener(MessageButton.Get(), [window] { window->OnMessageClick(); });
  // The id text copies as well.
  if (engine::Text* id = IDText.Get())
    if (auto* b = id->gameObject()->GetComponent<engine::Button>())
      window->AddButtonClickListener(b, [window] { window->OnCopyClick(); });
}

// ---- opening ----

UserInfoWindow* UserInfoWindow::ShowUserInfo(int32_t userId, int32_t type, int64_t gold) {
  // The window has to be popped up first, because Show needs the parts that OnAwake binds. A gold
  // of -1 means the caller knows no amount and the player's details supply it. Returns null when
  // the window could not be opened.
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<UserInfoWindow>();
  if (!w) return nullptr;
  w->Show(userId, static_cast<PlayerInfoType>(type), gold);
  return w;
}

// Besides registering the class and its data component, this sets what happens when the window is
// opened through HallWindowLinks: it shows the own card. The id 0 and gold -1 passed there are not
// read on that path.
void UserInfoWindow::Register() {
  Trelm::UIFramwork::WindowRegistry::Register<UserInfoWindow>();
  Trelm::UIFramwork::RegisterBindingReader<UserInfoWindowDataComponent>("UserInfoWindowDataComponent");
  HallWindowLinks::SetHandOver(HallWindowNames::UserInfo, [](Trelm::UIFramwork::WindowBase* window, const std::any&) {
    if (auto* w = dynamic_cast<UserInfoWindow*>(window)) w->Show(0, PlayerInfoType::Self, -1);
  });
}

void UserInfoWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  // If the component is missing, dataComponent_ stays empty and the methods that draw return
  // early, so the window opens blank instead of failing on a null part.
  if (auto* data = obj ? obj->GetComponent<UserInfoWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
    if (engine::Button* head = data->HeadButton.Get()) headCtrl_ = HeadCtrl::Of(head->gameObject());
  } else {
    Debuger::Error("UserInfoWindow: the template has no UserInfoWindowDataComponent");
  }
  segmentPage_ = 1;
  WindowBase::OnAwake();
}

void UserInfoWindow::OnShow() {
  WindowBase::OnShow();
  // Keeps the server's day of the month at opening so that OnHelpClick can notice a change of day
  // while the card stays open. Opened on the 31st and asked for help after midnight, 1 differs
  // from 31 and the daily figures are requested anew.
  const auto day = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(TimeHelper::GetServerDateTime())};
  lastDay_ = static_cast<int32_t>(static_cast<unsigned>(day.day()));
  if (UserInfoWindowDataComponent* d = dataComponent_.Get())
    if (auto* t = d->SegmentTItleRootRectTrans.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(t);
}

// The own card listens to changes of the own data, every other type to the details answer and the
// end of a friendship. A listener added here must be added to the matching branch of
// RemoveListeners too, or it stays registered after the window hides.
void UserInfoWindow::AddListeners(PlayerInfoType type) {
  // A second opening without a hide between takes the earlier set off first, so no set
  // outlives the window.
  RemoveListeners();
  using E = UIEventEnum;
  if (type == PlayerInfoType::Self) {
    UIEventControl::AddListener(E::RefershWinRateInfo, this, &UserInfoWindow::OnWinRates);
    UIEventControl::AddListener(E::HeadChange, this, &UserInfoWindow::OnHeadChange);
    UIEventControl::AddListener(E::UserInfoChange, this, &UserInfoWindow::OnUserInfoChange);
    UIEventControl::AddListener(E::ModifyUserInfoFialed, this, &UserInfoWindow::OnModifyFailed);
    UIEventControl::AddListener(E::RankSeasonUpate, this, &UserInfoWindow::OnSeasonUpdate);
  } else {
    UIEventControl::AddListener(E::GetPlayerDetailCallBack, this, &UserInfoWindow::OnPlayerDetails);
    UIEventControl::AddListener(E::DeleteFriendSuccess, this, &UserInfoWindow::OnDeleteFriendSuccess);
  }
  // The type is remembered apart from infoType_, because Show overwrites infoType_ before calling
  // here. Going from the own card straight to a stranger's, RemoveListeners must still take off
  // the own set, which it finds through listening_.
  listening_ = type;
  listeningAny_ = true;
}

// Can be called repeatedly: listeningAny_ turns further calls into no-ops, so OnHide, OnDestroy
// and AddListeners may all call it without knowing about one another.
void UserInfoWindow::RemoveListeners() {
  if (!listeningAny_) return;
  using E = UIEventEnum;
  if (listening_ == PlayerInfoType::Self) {
    UIEventControl::RemoveListener(E::RefershWinRateInfo, this, &UserInfoWindow::OnWinRates);
    UIEventControl::RemoveListener(E::HeadChange, this, &UserInfoWindow::OnHeadChange);
    UIEventControl::RemoveListener(E::UserInfoChange, this, &UserInfoWindow::OnUserInfoChange);
    UIEventControl::RemoveListener(E::ModifyUserInfoFialed, this, &UserInfoWindow::OnModifyFailed);
    UIEventControl::RemoveListener(E::RankSeasonUpate, this, &UserInfoWindow::OnSeasonUpdate);
  } else {
    UIEventControl::RemoveListener(E::GetPlayerDetailCallBack, this, &UserInfoWindow::OnPlayerDetails);
    UIEventControl::RemoveListener(E::DeleteFriendSuccess, this, &UserInfoWindow::OnDeleteFriendSuccess);
  }
  listeningAny_ = false;
}

// The own card needs neither userId nor gold and is complete when this returns. For another player
// the basic layout is set here, and the contents follow from the cache or the answer.
void UserInfoWindow::Show(int32_t userId, PlayerInfoType type, int64_t gold) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  infoType_ = type;
  AddListeners(type);
  SetTextOf(d->SegmentTypeText.Get(), Local("Current"));
  SetShown(d->LastSementButton, false);
  SetShown(d->NextSementButton, true);
  const bool self = type == PlayerInfoType::Self;
  SetShown(d->UserInfoRootObj, self);
  SetShown(d->HeadModifyImageButton, self);
  SetShown(d->AssetsRootObj, self);
  SetShown(d->FriendsrInfoRootObj, !self);
  SetShown(d->LevelObj, !self);
  // The own decoration ids are copied into the same fields ShowDetails fills for other players, so
  // LoadDecorations need not know whose card it dresses.
  if (self) {
    if (UserDataMgr* u = User()) {
      themeId_ = u->themeID();
      pendantId_ = u->pendantID();
      stickerLeftId_ = u->stickerLeftID();
      stickerRightId_ = u->stickerRightID();
    }
    LoadDecorations();
    ShowOwnProfile();
    return;
  }
  if (engine::LoopListView2* strip = d->PageLoopListView2.Get()) strip->ClearSnapData();
  // The strip is emptied and hidden until RestSegmentIcon shows it again with this player's data;
  // otherwise the emblems of the card shown before could stand there while the answer is awaited.
  ResetStrip();
  SetShown(d->PageLoopListView2, false);
  playerId_ = userId;
  playerGold_ = gold;
  // Buttons by type: StrangerInfo can be added, FriendInfo can be deleted and messaged,
  // FaceBookFriendInfo can just be messaged. The remaining types, such as Rank or GamePlayer, get
  // none of the three.
  SetShown(d->AddFriendButton, type == PlayerInfoType::StrangerInfo);
  SetShown(d->DeleteFriendButton, type == PlayerInfoType::FriendInfo);
  SetShown(d->MessageButton, type == PlayerInfoType::FaceBookFriendInfo || type == PlayerInfoType::FriendInfo);
  // The request goes out even when the cache has the player: the stored details fill the card at
  // once, and the answer then replaces them with current ones.
  if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendGetPlayerInfoRequest(userId);
  if (auto it = detailsCache_.find(userId); it != detailsCache_.end()) ShowDetails(it->second);
}

// ---- decorations ----

void UserInfoWindow::ReleaseDecorations() {
  // LoadDecorations may have moved the base map, with the card's contents, under the theme object.
  // It has to leave before the theme is released, or it would go away together with it. It returns
  // to "Panel", or to the content root when there is no such child.
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (d && d->BaseMapTrans.Get() && mUIContent.Get()) {
    d->BaseMapTrans.Get()->SetParent(mUIContent.Get()->Find("Panel") ? mUIContent.Get()->Find("Panel") : mUIContent.Get(),
                                     false);
    d->BaseMapTrans.Get()->SetSiblingIndex(2);
  }
  auto& assets = AssetsManager::Instance();
  // The pendant comes before the theme because it may hang below the theme; releasing the parent
  // first would take the pendant along before its own release.
  for (engine::Weak<engine::GameObject>* o : {&pendantObj_, &themeObj_, &stickerLeftObj_, &stickerRightObj_}) {
    if (engine::GameObject* go = o->Get()) assets.ReleaseObj(go);
    *o = nullptr;
  }
  // Undoes the move of the info box to the plain background that LoadDecorations makes for
  // kPlainTheme. When the box was not moved, this merely sets the same parent again.
  if (d && d->InfoBoxImage.Get() && d->BaseMapTrans.Get()) {
    d->InfoBoxImage.Get()->transform()->SetParent(d->BaseMapTrans.Get(), false);
    d->InfoBoxImage.Get()->transform()->SetSiblingIndex(1);
  }
}

// Releases the earlier set first, so it can run again for the same opening, as it does when cached
// details are followed by the answer, without stacking decorations. An id of 0 means that slot is
// empty; theme 5 would load "5/5" below kThemeRoot.
void UserInfoWindow::LoadDecorations() {
  ReleaseDecorations();
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  auto& assets = AssetsManager::Instance();
  auto path = [](const char* root, int32_t id) { return ProfileUi::DecorationPath(root, id); };
  if (stickerLeftId_ != 0) stickerLeftObj_ = assets.InstansObj(path(kStickerLeftRoot, stickerLeftId_), d->StickerLeftRootTrans.Get());
  if (stickerRightId_ != 0)
    stickerRightObj_ = assets.InstansObj(path(kStickerRightRoot, stickerRightId_), d->StickeRightRootTrans.Get());
  if (themeId_ != 0) {
    themeObj_ = assets.InstansObj(path(kThemeRoot, themeId_), d->SkinRootTrans.Get());
    if (engine::GameObject* theme = themeObj_.Get()) {
      // A loaded theme brings its own background and close button, so the window's own ones give
      // way. OnHide shows the window's close button again.
      SetShown(d->NoneBGObj, false);
      SetShown(d->CloseButton, false);
      if (engine::Transform* close = theme->transform()->Find("Close")) {
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
          // Earlier listeners are cleared so that one click runs just the handler added below,
          // whatever the instance already carries.
          b->onClick.RemoveAllListeners();
          // The handler holds a weak reference to the window object and checks it first, so a
          // click that arrives after the window is gone does not reach into a dead window.
          engine::Weak<engine::GameObject> self(WindowObject.Get());
          b->onClick.AddListener([this, self] {
            if (self.Get()) OnThemeCloseClick();
          });
        }
      }
      if (engine::Transform* t = theme->transform()->Find("Title")) t->gameObject()->SetActive(false);
      if (engine::Transform* t = theme->transform()->Find("LocalizationTitle")) t->gameObject()->SetActive(true);
      if (engine::Transform* t = theme->transform()->Find("HeadBG")) t->gameObject()->SetActive(true);
      // The base map becomes a child of the theme so that it is drawn within the theme's own
      // layers, right after its first child. This is the move ReleaseDecorations has to undo
      // before it lets the theme go.
      if (engine::Transform* base = d->BaseMapTrans.Get()) {
        base->SetParent(theme->transform(), false);
        base->SetSiblingIndex(1);
      }
    } else {
      // The theme could not be loaded: the plain background is shown, and the window's own close
      // button is left as it is.
      SetShown(d->NoneBGObj, true);
    }
  }
  if (pendantId_ != 0) {
    // Created under PendantTrans first, since that root decides its place on screen; the later
    // change of parent keeps the world position and alters just the drawing order.
    pendantObj_ = assets.InstansObj(path(kPendantRoot, pendantId_), d->PendantTrans.Get());
    if (engine::GameObject* pendant = pendantObj_.Get()) {
      // The parent is whichever background is in use: the theme when it loaded, otherwise the
      // plain one. The theme must therefore be created before the pendant.
      engine::Transform* under = themeObj_.Get() ? themeObj_.Get()->transform()
                                                 : (d->NoneBGObj.Get() ? d->NoneBGObj.Get()->transform() : nullptr);
      // Drawn with the background above the card body, where its root placed it.
      if (under) {
        pendant->transform()->SetParent(under, true);
        pendant->transform()->SetSiblingIndex(2);
      }
      if (themeId_ == kPlainTheme && d->InfoBoxImage.Get() && d->NoneBGObj.Get()) {
        d->InfoBoxImage.Get()->transform()->SetParent(d->NoneBGObj.Get()->transform(), false);
        d->InfoBoxImage.Get()->transform()->SetSiblingIndex(2);
      }
    }
  }
}

// The theme's button is wired straight to onClick and not through AddButtonClickListener, so the
// network check and the click sound are made here. Without a network the card stays open and a
// toast says why.
void UserInfoWindow::OnThemeCloseClick() {
  if (!Trelm::UIFramwork::UINetGate::HasNetwork()) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("NoNet");
    return;
  }
  PlayClickSound(true);
  if (UserInfoWindowDataComponent* d = dataComponent_.Get()) SetShown(d->HelpRootObj, false);
  Hide();
}

// ---- own profile ----

void UserInfoWindow::SetGender(int32_t gender) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (gender < 0 || gender > 3) Debuger::Warn("UserInfoWindow: gender {0} is none of the four; shown as None", gender);
  SetAtlasSprite(kCommonAtlas, GenderName(gender), d->GenderImage.Get(), true);
}

void UserInfoWindow::ShowOwnProfile() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  UserDataMgr* u = User();
  if (!d || !u) return;
  SetTextOf(d->LevelTextPro.Get(), std::to_string(u->level()));
  SetTextOf(d->IDText.Get(), std::to_string(u->prettyId()));
  SetTextOf(d->GoldTextPro.Get(), N0(u->gold()));
  SetTextOf(d->DiamondTextPro.Get(), N0(u->diamond()));
  // Experience: the top level is full; a level the table lacks has no maximum, so no fill (the
  // text keeps its "/" and 0).
  const auto row = ConfigConter::GetLevelData(u->level());
  // A maximum of -1 marks the top level. Otherwise the bar shows the share reached: 150 of 600
  // gives "150/600" and a fill of 0.25. A level without a row gives "150/0" and an empty bar, the
  // check on max preventing a division by zero.
  if (row && row->FMaxExperience == -1) {
    if (auto* fill = d->UserExpSliderImage.Get()) fill->SetFillAmount(1.0f);
    SetTextOf(d->ExpRateText.Get(), "MAX");
  } else {
    const int32_t max = row ? row->FMaxExperience : 0;
    if (auto* fill = d->UserExpSliderImage.Get())
      fill->SetFillAmount(max > 0 ? static_cast<float>(u->exp()) / static_cast<float>(max) : 0.0f);
    SetTextOf(d->ExpRateText.Get(), std::to_string(u->exp()) + "/" + std::to_string(max));
  }
  // Called like a plain method with an empty argument, which the handler does not read; name,
  // signature, gender and daily experience are thus drawn in one place for opening and for later
  // changes.
  OnUserInfoChange({});
  ShowOwnHead();
  ShowOwnWinRates();
  ShowOwnSegment();
  // The win rates already held are drawn above; this asks for fresh ones, and OnWinRates redraws
  // the labels when their event arrives.
  if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendGetWinRateDataRequest(u->id());
}

void UserInfoWindow::OnUserInfoChange(const std::any&) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  UserDataMgr* u = User();
  if (!d || !u) return;
  // This one handler redraws several parts at once, so a name that has not changed is left alone.
  if (auto* name = d->NickNameTrelm_EmojiTextPro.Get(); name && name->text() != u->nickName()) {
    name->SetText("");
    name->SetText(u->nickName());
  }
  SetTextOf(d->SignatureTrelm_EmojiTextPro.Get(), u->signature().empty() ? Local("NoSignature") : u->signature());
  SetGender(u->gender());
  RefreshDailyPanel();
}

// Draws the day's experience against its limit: 30 of 120 gives "30/120" and a fill of 0.25. At or
// above the limit the numbers give way to a text and the bar is full. Called on profile changes
// and when the help panel opens.
void UserInfoWindow::RefreshDailyPanel() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  UserDataMgr* u = User();
  if (!d || !u) return;
  const int32_t daily = u->expDaily(), limit = u->expLimit();
  SetTextOf(d->MaxExpTipsText.Get(), Local("DayExpMaxTips") + std::to_string(limit));
  if (daily < limit) {
    SetTextOf(d->MaxExpRateText.Get(), std::to_string(daily) + "/" + std::to_string(limit));
    if (auto* fill = d->MaxExpSliderImage.Get()) {
      fill->SetFillAmount(limit > 0 ? static_cast<float>(daily) / static_cast<float>(limit) : 0.0f);
      fill->gameObject()->SetActive(true);
    }
  } else {
    SetTextOf(d->MaxExpRateText.Get(), Local("DayExpOutClampTips"));
    if (auto* fill = d->MaxExpSliderImage.Get()) fill->SetFillAmount(1.0f);
  }
}

void UserInfoWindow::ShowOwnHead() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  UserDataMgr* u = User();
  if (!d || !u) return;
  if (HeadCtrl* h = headCtrl_.Get()) h->LoadHead(u->faceUrl(), u->faceDynamicID(), true, false);
  if (HeadFrameCtrl* f = d->HeadFrameHeadFrameCtrl.Get()) f->PlaySpine(u->frameid(), DefaultHeadFrameType::Common, true, false);
}

void UserInfoWindow::ShowOwnWinRates() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  UserDataMgr* u = User();
  if (!d || !u) return;
  struct Game {
    int32_t id;
    engine::Text* rate;
    engine::Text* second;
  };
  // Pairs each game with its two labels so that one loop serves all three. The first label reads
  // like "3 of 12"; for the same record the second reads "25%", or the kill count for Ludo.
  for (const Game& g : {Game{kLudo, d->LudoWinRateText.Get(), d->LudoKillWinText.Get()},
                        Game{kDomino, d->DominoWinRateText.Get(), d->DominoMaxWinText.Get()},
                        Game{kQiuQiu, d->QiuQiuWinRateText.Get(), d->QiuQiuMaxWinText.Get()}}) {
    const auto* r = u->GetWinRateData(g.id);
    if (!r) continue;
    SetTextOf(g.rate, std::to_string(r->winnum()) + " of " + std::to_string(r->totalnum()));
    SetTextOf(g.second, g.id == kLudo ? std::to_string(r->killcount()) : WinPercent(r->winnum(), r->totalnum()));
  }
}

void UserInfoWindow::OnWinRates(const std::any&) { ShowOwnWinRates(); }
void UserInfoWindow::OnHeadChange(const std::any&) { ShowOwnHead(); }
void UserInfoWindow::OnSeasonUpdate(const std::any&) { ShowOwnSegment(); }

// Without rank data the strip is set to three zeros, which RestSegmentIcon draws as having no
// league. The record's rankNo is what serves as the current segment id.
void UserInfoWindow::ShowOwnSegment() {
  const HallDataMgr* hall = World::GetExitsDataCtrl<HallDataMgr>();
  if (!hall || !hall->SegmentRankData) {
    RestSegmentIcon(0, 0, 0);
    return;
  }
  const auto& s = *hall->SegmentRankData;
  RestSegmentIcon(s.rankNo, s.highestSegmentId, s.stars);
}

void UserInfoWindow::OnModifyFailed(const std::any& arg) {
  // The pointer form of any_cast gives null for an event argument of another type, and the event
  // is then ignored instead of throwing.
  const auto* answer = std::any_cast<KorvelDomino::Hall::PlayerInfoSetResponse>(&arg);
  if (!answer) return;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  // Most codes end in a toast chosen by the code. A limited account gets a dialog instead, because
  // the answer carries a reason text of its own to show.
  if (static_cast<int32_t>(answer->code()) != kAccountBeLimitation) {
    ui.MakeSpecifyToast(static_cast<int32_t>(answer->code()));
    return;
  }
  // The answer has two texts; every language other than English gets the freezereason_id one.
  const std::string reason = English() ? answer->freezereason_en() : answer->freezereason_id();
  ui.ShowUISelect(Trelm::UIFramwork::SelectType::ONLYGOT, reason, {}, {}, "confirm", "cancel", false, "CommonTip");
}

// ---- segment strip ----

void UserInfoWindow::RestSegmentIcon(int32_t cur, int32_t highest, int32_t stars) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Stored before SetStripPages runs, because building or refreshing the strip calls OnGetPage,
  // which reads these ids to pick the emblem of each page.
  curSegmentId_ = cur;
  highestSegmentId_ = highest;
  stars_ = stars;
  SetTextOf(d->LeagueStartsNumText.Get(), std::to_string(stars));
  SetShown(d->NoLeagueObj, cur == 0);
  // Segment 6 is the one that counts stars, and its star count takes the place of the name. With
  // cur 6 and 3 stars the count is shown and the name hidden; with 6 and 0 stars, or with segment
  // 4, just the name is shown.
  SetShown(d->SegmentStartsObj, cur == 6 && stars > 0);
  SetShown(d->PageLoopListView2, true);
  if (cur != 0 || highest != 0) {
    // Page one is the current segment and page two the highest. A highest segment without a
    // current one still needs both pages, the first then having its emblem box hidden.
    SetStripPages(highest != 0 ? 2 : 1);
  } else {
    // With neither segment there is nothing to page through: the arrows and the strip shown a few
    // lines above are hidden again, and the title falls back to the dash sprites.
    SetShown(d->NextSementButton, false);
    SetShown(d->LastSementButton, false);
    SetShown(d->PageLoopListView2, false);
    SetAtlasSprite(kUserInfoAtlas, English() ? "League -_" : "Rank -_", d->SegmentNameImage.Get(), true);
    if (segmentPage_ == 1)
      SetAtlasSprite(kUserInfoAtlas, English() ? "Current" : "Saat ini", d->SegmentTypeImage.Get(), true);
    if (auto* t = d->SegmentTItleRootRectTrans.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(t);
  }
  // The forward arrow needs a second page to lead to and makes no sense when that page is already
  // open. This overrides the arrow that Show turned on before the segments were known.
  if (cur != 0 || highest != 0) SetShown(d->NextSementButton, segmentPage_ == 1 && highest != 0);
  const bool nameShown = cur == 6 ? stars == 0 : cur != 0;
  SetShown(d->SeamentNameText, nameShown);
  if (cur != 0) SetTextOf(d->SeamentNameText.Get(), Local("Segment_" + std::to_string(segmentPage_ == 1 ? cur : highest)));
  // Only two pages can be swiped.
  if (auto* port = d->PageViewportImage.Get()) port->raycastTarget = highest != 0;
}

// The list view is initialised a single time and kept across openings. Later calls change the item
// count and redraw the shown pages, which is needed even for an equal count because the segment
// ids behind the pages may have changed.
void UserInfoWindow::SetStripPages(int32_t count) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  engine::LoopListView2* strip = d ? d->PageLoopListView2.Get() : nullptr;
  if (!strip) return;
  if (stripInited_) {
    strip->SetListItemCount(count, false);
    strip->RefreshAllShownItem();
    return;
  }
  stripInited_ = true;
  strip->ItemSnapEnable = true;
  engine::LoopListViewInitParam param;
  param.mSnapVecThreshold = kStripSnapSpeed;
  strip->InitListView(
      count, [this](engine::LoopListView2* list, int32_t index) { return OnGetPage(list, index); }, &param);
  strip->mOnSnapItemFinished = [this](engine::LoopListView2* l, engine::LoopListViewItem2* i) { OnSnapFinished(l, i); };
  strip->mOnSnapNearestChanged = [this](engine::LoopListView2* l, engine::LoopListViewItem2* i) {
    OnSnapNearestChanged(l, i);
  };
  strip->mOnEndDragAction = [this] { OnStripEndDrag(); };
}

void UserInfoWindow::ResetStrip() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  engine::LoopListView2* strip = d ? d->PageLoopListView2.Get() : nullptr;
  // Before the first InitListView the strip holds no items, so there is nothing to empty.
  if (!strip || !stripInited_) return;
  // Emptied and back at its start: the next segments fill it afresh.
  strip->SetListItemCount(0, true);
}

// Called by the strip for each page it needs; index 0 is the current segment and index 1 the
// highest. Null tells the strip there is no item, which is the answer for other indices and for a
// missing template.
engine::LoopListViewItem2* UserInfoWindow::OnGetPage(engine::LoopListView2* list, int32_t index) {
  if (index != 0 && index != 1) return nullptr;
  engine::LoopListViewItem2* page = list->NewListViewItem(kPageTemplate);
  if (!page) {
    Debuger::Error("UserInfoWindow: the segment strip has no page template {0}", kPageTemplate);
    return nullptr;
  }
  engine::Transform* box = page->transform()->childCount() > 0 ? page->transform()->GetChild(0) : nullptr;
  if (!box) return page;
  // A recycled page may still hold the other page's emblem: every page shows its own tier,
  // 0 clearing it.
  const int32_t shown = index == 0 ? curSegmentId_ : highestSegmentId_;
  // A player without a current segment gets an empty first page; the second page keeps its box
  // visible.
  box->gameObject()->SetActive(!(index == 0 && curSegmentId_ == 0));
  ProfileHooks::showSegmentIcon(box->gameObject(), shown, 200.0f, 200.0f, true);
  return page;
}

void UserInfoWindow::OnSnapNearestChanged(engine::LoopListView2* list, engine::LoopListViewItem2*) {
  // The strip counts from 0 and segmentPage_ from 1. This is where the labels follow the strip,
  // whether it was moved by a swipe or by an arrow.
  segmentPage_ = list->CurSnapNearestItemIndex() != 0 ? 2 : 1;
  ShowSegmentPage();
}

void UserInfoWindow::OnSnapFinished(engine::LoopListView2* list, engine::LoopListViewItem2*) {
  if (segmentPage_ != 2) return;
  // Once the strip rests on the second page, its content is set to the exact offset of that page.
  // The first page needs no such step here.
  if (engine::RectTransform* content = list->ContainerTrans())
    content->SetLocalPosition(engine::Vector3(kSecondPageX, 0.0f, 0.0f));
}

// Picks the page to settle on after a swipe. A slow release keeps the nearest page. A fast one may
// turn: with page 0 nearest, its left edge at -40 and a fast swipe to the left, the target is 1;
// the same edge with a swipe to the right stays at 0.
void UserInfoWindow::OnStripEndDrag() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  engine::LoopListView2* strip = d ? d->PageLoopListView2.Get() : nullptr;
  engine::ScrollRect* scroll = strip ? strip->scrollRect() : nullptr;
  if (!scroll) return;
  const float velocity = scroll->velocity().x;
  const int32_t nearest = strip->CurSnapNearestItemIndex();
  engine::LoopListViewItem2* page = strip->GetShownItemByItemIndex(nearest);
  // With no visible item for the nearest index there is no edge to measure, so the snap target is
  // dropped instead of guessed.
  if (!page) {
    strip->ClearSnapData();
    return;
  }
  int32_t target = nearest;
  if (std::fabs(velocity) >= kPageTurnSpeed) {
    // A page still right of the viewport's edge turns back on a swipe to the right; one left of
    // it turns on with a swipe to the left.
    const float x = strip->GetItemCornerPosInViewPort(page, engine::ItemCornerEnum::LeftTop).x;
    if (x > 0) {
      if (velocity > 0) target = nearest - 1;
    } else if (x < 0) {
      if (velocity < 0) target = nearest + 1;
    } else {
      target = velocity > 0 ? nearest - 1 : nearest + 1;
    }
  }
  // A swipe past either end would give -1 or the page count, so the target is held within the
  // existing pages. The inner max keeps the upper bound at 0 for an empty strip, since clamp needs
  // a range that is not reversed.
  target = std::clamp(target, 0, std::max(0, strip->ItemTotalCount() - 1));
  strip->SetSnapTargetItemIndex(target);
}

// Redraws the title, labels and arrows for the page in segmentPage_, by the same star and name
// rules as RestSegmentIcon, but for the segment of the open page. Both pages share the one star
// count.
void UserInfoWindow::ShowSegmentPage() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const bool second = segmentPage_ == 2;
  const int32_t shown = second ? highestSegmentId_ : curSegmentId_;
  SetShown(d->SegmentStartsObj, shown == 6 && stars_ > 0);
  SetTextOf(d->SegmentTypeText.Get(), Local(second ? "Highest" : "Current"));
  SetShown(d->NoLeagueObj, shown == 0);
  SetShown(d->LastSementButton, second);
  SetShown(d->NextSementButton, !second && highestSegmentId_ != 0);
  SetAtlasSprite(kUserInfoAtlas, English() ? "League -_" : "Rank -_", d->SegmentNameImage.Get(), true);
  if (second) {
    SetAtlasSprite(kUserInfoAtlas, English() ? "Highest" : "Tertinggi", d->SegmentTypeImage.Get(), true);
  } else {
    SetAtlasSprite(kUserInfoAtlas, English() ? "Current" : "Saat ini", d->SegmentTypeImage.Get(), true);
  }
  SetShown(d->SeamentNameText, shown == 6 ? stars_ == 0 : shown != 0);
  // When the open page has segment 0, the line above has already hidden this label, so the text
  // set here is not seen.
  if (curSegmentId_ != 0 || highestSegmentId_ != 0) SetTextOf(d->SeamentNameText.Get(), Local("Segment_" + std::to_string(shown)));
  if (auto* t = d->SegmentTItleRootRectTrans.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(t);
}

void UserInfoWindow::OnNextSegmentClick() {
  // Without a highest segment there is no second page to go to. Otherwise the page number changes
  // at once, while the labels follow in OnSnapNearestChanged as the strip moves.
  if (highestSegmentId_ == 0) return;
  segmentPage_ = 2;
  if (UserInfoWindowDataComponent* d = dataComponent_.Get())
    if (engine::LoopListView2* strip = d->PageLoopListView2.Get()) strip->SetSnapTargetItemIndex(1);
}

void UserInfoWindow::OnLastSegmentClick() {
  segmentPage_ = 1;
  if (UserInfoWindowDataComponent* d = dataComponent_.Get())
    if (engine::LoopListView2* strip = d->PageLoopListView2.Get()) strip->SetSnapTargetItemIndex(0);
}

// ---- another player ----

void UserInfoWindow::OnPlayerDetails(const std::any& arg) {
  const auto* p = std::any_cast<PlayerDetailsHttpModel>(&arg);
  // Answers can arrive late: if player A's card was replaced by player B's before A's details
  // came, they are dropped here and neither drawn nor cached.
  if (!p || p->id != playerId_) return;
  detailsCache_[p->id] = *p;
  ShowDetails(*p);
}

// Can run twice in one opening, first with cached details and then with the answer, so it sets its
// values outright and builds on nothing from the earlier run.
void UserInfoWindow::ShowDetails(const PlayerDetailsHttpModel& p) {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  themeId_ = p.idCardTheme;
  pendantId_ = p.idCardPendant;
  stickerLeftId_ = p.idCardStickerLeft;
  stickerRightId_ = p.idCardStickerRight;
  LoadDecorations();
  if (HeadCtrl* h = headCtrl_.Get()) h->LoadHead(p.avatar, p.faceDynamicID, true, false);
  SetTextOf(d->FriendLevelText.Get(), std::to_string(p.levelId));
  SetTextOf(d->FirendsLevelTextPro.Get(), std::to_string(p.levelId));
  if (HeadFrameCtrl* f = d->HeadFrameHeadFrameCtrl.Get()) f->PlaySpine(p.ornamentID, DefaultHeadFrameType::Common, true, false);
  SetTextOf(d->NickNameTrelm_EmojiTextPro.Get(), p.name);
  SetTextOf(d->LevelTextPro.Get(), "Lv." + std::to_string(p.levelId));
  // An amount given by the opener wins over the one in the details, even when it is 0; just -1
  // stands for "not given".
  SetTextOf(d->FriendsGoldTextPro.Get(), N0(playerGold_ == -1 ? p.goldNum : playerGold_));
  SetTextOf(d->IDText.Get(), std::to_string(p.showNumId));
  SetTextOf(d->SignatureTrelm_EmojiTextPro.Get(), p.signature.empty() ? Local("BioisNull") : p.signature);
  SetGender(p.gender);
  // Also brings back the strip that Show hid while the details were awaited.
  RestSegmentIcon(p.currentSegmentId, p.highestSegmentId, p.startNum);
  for (const GameWinRateModel& r : p.gameRatePercentList) {
    engine::Text* rate = nullptr;
    engine::Text* second = nullptr;
    if (r.gameId == kQiuQiu) rate = d->QiuQiuWinRateText.Get(), second = d->QiuQiuMaxWinText.Get();
    else if (r.gameId == kDomino) rate = d->DominoWinRateText.Get(), second = d->DominoMaxWinText.Get();
    else if (r.gameId == kLudo) rate = d->LudoWinRateText.Get(), second = d->LudoKillWinText.Get();
    else {
      Debuger::Warn("UserInfoWindow: win rates of game {0} have no place; left out", r.gameId);
      continue;
    }
    // The win count is a float here, unlike in the own records, so it is printed in short form:
    // 2.5 wins in 10 games read "2.5 of 10".
    SetTextOf(rate, Shortest(r.winCount) + " of " + std::to_string(r.gameCount));
    SetTextOf(second, r.gameId == kLudo ? std::to_string(r.killCount) : WinPercent(r.winCount, r.gameCount));
  }
}

void UserInfoWindow::OnDeleteFriendSuccess(const std::any&) { Hide(); }

// ---- buttons ----

void UserInfoWindow::OnCloseClick() {
  // The help panel is part of the window and would otherwise still be open the next time the card
  // is shown.
  if (UserInfoWindowDataComponent* d = dataComponent_.Get()) SetShown(d->HelpRootObj, false);
  Hide();
}

void UserInfoWindow::OnHelpClick() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const auto ymd = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(TimeHelper::GetServerDateTime())};
  const int32_t day = static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
  // Daily experience starts over with the day, so figures loaded before the change are requested
  // again, once per change because lastDay_ moves along. The panel opens with the numbers at hand,
  // and OnUserInfoChange redraws them when new ones are announced.
  if (day != lastDay_) {
    lastDay_ = day;
    if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendRefershFlushCurrency();
  }
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kHelpReport), Trelm::UIFramwork::ReportEventType::CLICK);
  SetShown(d->HelpRootObj, true);
  RefreshDailyPanel();
}

void UserInfoWindow::OnCopyClick() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d || !d->IDText.Get()) return;
  // Copies what the label shows, which is the display id (prettyId or showNumId) and not the
  // account id used in requests.
  platform::Clipboard::SetText(d->IDText.Get()->text());
  Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("CopySuccess");
}

void UserInfoWindow::OnHeadClick() {
  if (infoType_ != PlayerInfoType::Self) return;
  Trelm::UIFramwork::UIManager::Instance().VisibleWindow("HeadWindow");
}
void UserInfoWindow::OnEditorClick() { Trelm::UIFramwork::UIManager::Instance().VisibleWindow("ModifyUserinfoWindow"); }
void UserInfoWindow::OnSignatureClick() { Trelm::UIFramwork::UIManager::Instance().VisibleWindow("SignatureModifyWindow"); }

void UserInfoWindow::OnAddFriendClick() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // The button is swapped for the "already added" mark before any answer, so a second tap cannot
  // send another request. OnHide clears the mark for the next player.
  SetShown(d->AddFriendButton, false);
  SetShown(d->AlreadAddFriendObj, true);
  const UserDataMgr* u = User();
  if (HallHooks::sendAddFriendRequest) HallHooks::sendAddFriendRequest(u ? u->id() : 0, playerId_, kAddFriendNormal);
}

void UserInfoWindow::OnDeleteFriendClick() {
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Disabled for a moment so that a double tap does not open two confirmation dialogs.
  BaseT::DisableButtonFor(d->DeleteFriendButton.Get(), 0.3f);
  // Copied into the confirm handler, so the player asked about is the one deleted even if the card
  // shows someone else by then. The card itself closes on DeleteFriendSuccess, not on the
  // confirmation.
  const int32_t id = playerId_;
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(
      Trelm::UIFramwork::SelectType::NORMAL, "FriendDeleteTips", [id] { ProfileHooks::deleteFriend(id); }, {},
      "confirm", "cancel", true, "CommonTip");
}

void UserInfoWindow::OnMessageClick() {
  // Null when the player is not in the friend list; the event is raised with that value all the
  // same, so its listeners have to expect null.
  const KorvelDomino::User::PlayerSimpleInfo* friendInfo = ProfileHooks::friendInfo(playerId_);
  EventManager::Instance().FriendInfoChanged.Invoke(friendInfo);
  Hide();
}

// ---- hide ----

void UserInfoWindow::OnHide() {
  WindowBase::OnHide();
  // Taken off early, so that an event raised from here on no longer draws into a card that is
  // being cleared.
  RemoveListeners();
  UserInfoWindowDataComponent* d = dataComponent_.Get();
  if (d) {
    ResetStrip();
    if (engine::LoopListView2* strip = d->PageLoopListView2.Get()) strip->ClearSnapData();
    // A loaded theme hid this button; the next card may have no theme and would be left without a
    // way to close it.
    SetShown(d->CloseButton, true);
    SetShown(d->PageLoopListView2, false);
    SetShown(d->SegmentStartsObj, false);
    SetShown(d->NextSementButton, false);
    SetShown(d->LastSementButton, false);
    SetShown(d->SeamentNameText, false);
  }
  // Runs on every hide, the own card included, so theme, pendant and stickers do not stay loaded
  // while the card is closed.
  ReleaseDecorations();
  segmentPage_ = 1;
  // Another player's card is blanked as well. The next one may have to wait for its answer, and
  // until then it would show this player's name, id and signature.
  if (d && infoType_ != PlayerInfoType::Self) {
    SetShown(d->NoneBGObj, true);
    if (engine::Button* close = d->CloseButton.Get()) {
      // Sprite and position go back to the plain card's values, so the next opening starts from
      // the default close button.
      if (auto* img = close->gameObject()->GetComponent<engine::Image>()) SetSprite(kCloseSprite, img);
      if (auto* rt = close->gameObject()->rectTransform()) rt->SetAnchoredPosition({474.0f, -855.0f});
    }
    SetShown(d->AlreadAddFriendObj, false);
    SetShown(d->AddFriendButton, false);
    SetTextOf(d->NickNameTrelm_EmojiTextPro.Get(), " ");
    SetTextOf(d->GoldTextPro.Get(), "0");
    SetTextOf(d->IDText.Get(), "0");
    SetTextOf(d->SignatureTrelm_EmojiTextPro.Get(), "");
    if (HeadCtrl* h = headCtrl_.Get()) {
      // The default picture is put in place before the release below, so the next card does not
      // begin with this player's head.
      h->RestDefaulte();
    }
  }
  if (HeadCtrl* h = headCtrl_.Get()) h->Release(false);
  if (d)
    if (HeadFrameCtrl* f = d->HeadFrameHeadFrameCtrl.Get()) f->Release(false);
}

void UserInfoWindow::OnDestroy() {
  // Covers a window destroyed without a hide before it; after a normal hide this does nothing.
  // Left registered, the listeners would call into a destroyed window.
  RemoveListeners();
  WindowBase::OnDestroy();
}

}  // namespace Game::Hall
