/*
 * Opens, fills and clears the small player card. ShowPlayerInfo stores the opening, pops up the
 * window and calls Fill, which places the card, draws a cached record if there is one and requests
 * a fresh one. The answer arrives as an event in OnPlayerDetails, which caches it and draws it
 * through ShowDetails, so one opening may be drawn twice. ShowDetails first copies the theme,
 * pendant and sticker ids into members, which the colour and decoration steps then read. OnHide
 * blanks the card and stops listening for answers, while the cache stays until ClearPlayerDic is
 * raised.
 */
#include "shop/profile/game_player_info_window.h"

#include <algorithm>
#include <cmath>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "hall/hall_hooks.h"
#include "hall/info_text_color_config.h"
#include "shop/goods/shop_window.h"
#include "shop/profile/profile_ui.h"
#include "shop/skin/skin_data_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/input/touch_widgets.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

using ProfileUi::GenderName;
using ProfileUi::SetShown;
using ProfileUi::SetTextOf;

namespace {

// These value, signature and star colours are shared by all games; the remaining default colours
// come from InfoTextColorConfig by game id.
constexpr const char* kValueColour = "#2E9784";
constexpr const char* kSignatureColour = "#AC9E75";
constexpr const char* kStarColour = "#786A40";
constexpr int32_t kAddFriendNormal = 1;

// The pictures of one game's card. All the names are looked up in the one atlas, and coinBox
// serves both the gold and the diamond box.
struct BoardArt {
  GameID game;
  const char* atlas;
  const char* base;
  const char* baseDown;
  const char* coinBox;
  const char* line;
};
// A game without a row here has no board: ShowBoardArt then clears the pictures instead of leaving
// another game's.
constexpr BoardArt kBoards[] = {
    {GameID::QiuQiu, "Assets/GameData/QiuQiu/Texture/Load/_load", "persion_qq_board", "personal_qq_bot",
     "personal_qq_coin", "qiuqiu_img_line"},
    {GameID::DOMINO, "Assets/GameData/Domino/Texture/plov/_domino", "bg_domino_tanchuan", "personal_domino_board1",
     "personal_domino_board2", "domino_img_line"},
    {GameID::LUDO, "Assets/GameData/Ludo/Texture/Ludo/_Ludo", "bg_ludo_tanchuan", "ludo_board_personal",
     "ludo_board_personal2", "ludo_img_line"},
};

// "#rrggbb" onto a text; a colour that does not parse leaves the text as it is, with a log line.
void Colour(engine::Text* t, const std::string& html, const char* what) {
  // A text the template lacks is passed over without a log line; only a bad colour is reported.
  if (!t) return;
  engine::Color32 c;
  if (html.empty() || !engine::ParseRichTextColor(html, c)) {
    Debuger::Warn("GamePlayerInfoWindow: the {0} colour \"{1}\" does not parse; the text keeps its colour", what,
                  html);
    return;
  }
  t->SetColor(c.ToColor());
}

std::string RemoveLineBreaks(std::string s) {
  // Breaks are dropped, not replaced by a space: "a\r\nb" becomes "ab". In UTF-8 this cannot cut a
  // character, because the bytes of a multi-byte one are never '\n' or '\r'.
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }), s.end());
  return s;
}

int32_t OwnId() {
  const UserDataMgr* user = World::GetExitsDataCtrl<UserDataMgr>();
  // Without user data the own id is 0, so no player with another id is taken for the signed-in
  // one.
  return user ? user->id() : 0;
}

}  // namespace

// ---- data component ----

void GamePlayerInfoWindowDataComponent::GeneratorListener(GamePlayerInfoWindow* window) {
  // Each name must match an entry of the template's binding. The handles are weak and may be
  // empty, so later code gets the pointer anew and tests it before using it directly.
  CloseButton = Bound<engine::Button>("CloseButton");
  InfoRootRectTrans = Bound<engine::RectTransform>("InfoRootRectTrans");
  BaseRootTrans = BoundTransform("BaseRootTrans");
  BaseMapImage = Bound<engine::Image>("BaseMapImage");
  BaseMapDownImage = Bound<engine::Image>("BaseMapDownImage");
  SkinRootTrans = BoundTransform("SkinRootTrans");
  SplitlineImage = Bound<engine::Image>("SplitlineImage");
  HeadHeadCtrl = HeadCtrl::Of(BoundObject("HeadHeadCtrl"));
  MuteImageObj = BoundObject("MuteImageObj");
  UserHeadFrameCtrl = HeadFrameCtrl::Of(BoundObject("UserHeadFrameCtrl"));
  LevelTextPro = Bound<Trelm::UGUIPro::TextPro>("LevelTextPro");
  NmaeAndGenderRootRectTrans = Bound<engine::RectTransform>("NmaeAndGenderRootRectTrans");
  GenderImage = Bound<engine::Image>("GenderImage");
  NameTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("NameTrelm_EmojiTextPro");
  GoldBaseMapImage = Bound<engine::Image>("GoldBaseMapImage");
  GoldImageImage = Bound<engine::Image>("GoldImageImage");
  GoldText = Bound<engine::Text>("GoldText");
  GoldButton = Bound<engine::Button>("GoldButton");
  DiamondRootObj = BoundObject("DiamondRootObj");
  DiamondBaseMapImage = Bound<engine::Image>("DiamondBaseMapImage");
  DiamondText = Bound<engine::Text>("DiamondText");
  DiamondButton = Bound<engine::Button>("DiamondButton");
  AddFirendButton = Bound<engine::Button>("AddFirendButton");
  AlreadAddFirendObj = BoundObject("AlreadAddFirendObj");
  MuteButton = Bound<engine::Button>("MuteButton");
  UnMuteButton = Bound<engine::Button>("UnMuteButton");
  WinRateRootObj = BoundObject("WinRateRootObj");
  GmaeNumberTextPro = Bound<Trelm::UGUIPro::TextPro>("GmaeNumberTextPro");
  GameNumberText = Bound<engine::Text>("GameNumberText");
  WinNumberTextPro = Bound<Trelm::UGUIPro::TextPro>("WinNumberTextPro");
  WinRateText = Bound<engine::Text>("WinRateText");
  LeftStickerTrans = BoundTransform("LeftStickerTrans");
  RightStickerTrans = BoundTransform("RightStickerTrans");
  PendantTrans = BoundTransform("PendantTrans");
  SegmentImage = Bound<engine::Image>("SegmentImage");
  SegmentNameImage = Bound<engine::Image>("SegmentNameImage");
  StartRootObj = BoundObject("StartRootObj");
  StartText = Bound<engine::Text>("StartText");
  SignatureTrelm_EmojiTextPro = Bound<Trelm_EmojiFramework::Trelm_EmojiTextPro>("SignatureTrelm_EmojiTextPro");

  // The listeners come after the bindings because each call takes the pointer its handle holds at
  // this moment. The lambdas keep the plain window pointer and read the card's state only when
  // clicked, so they need no renewal when the card is filled for another player.
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddButtonClickListener(GoldButton.Get(), [window] { window->OnGoldClick(); });
  window->AddButtonClickListener(DiamondButton.Get(), [window] { window->OnDiamondClick(); });
  window->AddButtonClickListener(AddFirendButton.Get(), [window] { window->OnAddFriendClick(); });
  window->AddButtonClickListener(MuteButton.Get(), [window] { window->OnMuteClick(); });
  window->AddButtonClickListener(UnMuteButton.Get(), [window] { window->OnUnMuteClick(); });
}

// ---- opening ----

GamePlayerInfoWindow* GamePlayerInfoWindow::ShowPlayerInfo(GameID game, int32_t userId,
                                                           const engine::Vector3& position, bool muted,
                                                           std::function<void(bool)> onMuteChanged, bool showActions,
                                                           int64_t gold, PlayerInfoType type, int64_t) {
  // The opening is kept in a static copy, mute callback included, which is what ShownOpening()
  // hands out while the card is up.
  opening_ = Opening{game, userId, position, muted, std::move(onMuteChanged), showActions, gold, type};
  shown_ = true;
  if (!Trelm::UIFramwork::WindowRegistry::IsRegistered("GamePlayerInfoWindow")) {
    // The flag keeps this warning to one line per run, however often a head is tapped.
    static bool told = false;
    if (!told) Debuger::Warn("GamePlayerInfoWindow: the player card is not registered; nothing is shown");
    told = true;
    return nullptr;
  }
  auto* window = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<GamePlayerInfoWindow>();
  // Fill runs on every opening, not only when the window is created, so a reused window takes on
  // the new player.
  if (window) window->Fill(opening_);
  return window;
}

void GamePlayerInfoWindow::HideWindow() {
  shown_ = false;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  // Looked up first, so that hiding a card that was never made asks nothing of the manager.
  if (ui.GetWindw<GamePlayerInfoWindow>()) ui.HideWindow<GamePlayerInfoWindow>();
}

void GamePlayerInfoWindow::Register() {
  Trelm::UIFramwork::WindowRegistry::Register<GamePlayerInfoWindow>();
  Trelm::UIFramwork::RegisterBindingReader<GamePlayerInfoWindowDataComponent>("GamePlayerInfoWindowDataComponent");
}

bool GamePlayerInfoWindow::InGameWorld() const {
  // Only the three table worlds count. Fill uses this to limit repeated requests there; in the
  // hall every opening sends a new one.
  const WorldEnum w = WorldManager::curWorldEnum;
  return w == WorldEnum::DominoWorld || w == WorldEnum::LudoWorld || w == WorldEnum::QiuQiuWorld;
}

void GamePlayerInfoWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<GamePlayerInfoWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
    // Held so that OnHide can switch the component on again without another search.
    if (engine::Button* close = data->CloseButton.Get()) closeTouchIgnore_ = close->gameObject()->GetComponent<::TouchIgnore>();
  } else {
    Debuger::Error("GamePlayerInfoWindow: the template has no GamePlayerInfoWindowDataComponent");
  }
  WindowBase::OnAwake();
  // This listener stays for the window's whole life and is removed in OnDestroy, unlike the
  // details listener, which lasts from Fill to OnHide.
  UIEventControl::AddListener(UIEventEnum::ClearPlayerDic, this, &GamePlayerInfoWindow::OnClearPlayerDic);
  // Chosen before ResetDefaultLook, which reads gameId_ for the colours and the board. In any
  // other world the member's default stays until Fill sets the game of the opening.
  switch (WorldManager::curWorldEnum) {
    case WorldEnum::DominoWorld: gameId_ = GameID::DOMINO; break;
    case WorldEnum::QiuQiuWorld: gameId_ = GameID::QiuQiu; break;
    case WorldEnum::LudoWorld: gameId_ = GameID::LUDO; break;
    default: break;
  }
  ResetDefaultLook();
}

// Nothing is drawn here: the player is known to the card only once ShowPlayerInfo calls Fill.
void GamePlayerInfoWindow::OnShow() { WindowBase::OnShow(); }

void GamePlayerInfoWindow::Fill(const Opening& opening) {
  // The card is reused, so the decorations of the player before must go now and not wait for the
  // new answer.
  ReleaseDecorations();
  gameId_ = opening.game;
  infoType_ = opening.type;
  onMuteChanged_ = opening.onMuteChanged;
  playerGold_ = opening.gold;
  playerId_ = opening.userId;
  cardPosition_ = opening.position;
  isMuted_ = opening.muted;
  showActions_ = opening.showActions;
  // Muting is not offered on the player's own card or when the opener wants no actions.
  // ShowDetails then hides both mute buttons and the mute mark.
  muteLocked_ = opening.userId == OwnId() || !opening.showActions;
  // The card can be filled again without being hidden in between; the flag keeps the listener from
  // being added twice, which could draw each answer twice.
  if (!listeningDetails_) {
    UIEventControl::AddListener(UIEventEnum::GetPlayerDetailCallBack, this, &GamePlayerInfoWindow::OnPlayerDetails);
    listeningDetails_ = true;
  }
  // The board and colours depend only on the game, so they are right before any record has
  // arrived.
  ShowBoardArt();
  ApplyDefaultColours();

  if (GamePlayerInfoWindowDataComponent* d = dataComponent_.Get()) {
    if (engine::RectTransform* card = d->InfoRootRectTrans.Get()) {
      if (infoType_ == PlayerInfoType::GamePlayer) {
        card->SetAnchoredPosition3D(cardPosition_);
      } else {
        // A card made this frame has not met its canvas yet (the root still has the size and
        // place it had before the camera was set): the world position needs the canvas as drawn.
        // The card keeps to its canvas's plane; the caller gives the place on the screen.
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 at = cardPosition_;
        // Only x and y come from the caller: a place of (10, 5, 0) for a card at depth 90 becomes
        // (10, 5, 90).
        at.z = card->position().z;
        card->SetPosition(at);
      }
    }
  }

  const float now = engine::Time::realtimeSinceStartup();
  const auto cached = detailsCache_.find(opening.userId);
  // The gap counts from the last request sent, not from the last tap, because this path leaves
  // lastRequestTime_ alone. With a request at 20.0 s, a tap on the same player at 20.6 s is 0.6 s
  // later and sends nothing, while one at 21.2 s sends again. Another player's head always gets
  // its own request. If the first answer is still on its way, there is no cached record to draw
  // and the card waits for that answer.
  if (InGameWorld() && now - lastRequestTime_ < kRequestGap && opening.userId == requestedId_) {
    if (cached != detailsCache_.end()) ShowDetails(cached->second);
    return;
  }
  // Set before sending, since OnPlayerDetails drops any answer whose id differs from this one.
  requestedId_ = opening.userId;
  lastRequestTime_ = now;
  // The cached record fills the card at once, and the answer to the request below then replaces it
  // with current numbers.
  if (cached != detailsCache_.end()) ShowDetails(cached->second);
  if (auto* msg = World::GetExitsMsg<UserMsgMgr>()) {
    msg->SendGetPlayerInfoRequest(opening.userId);
  } else {
    Debuger::Warn("GamePlayerInfoWindow: no user messages; the card of {0} stays as it is", opening.userId);
  }
}

// ---- details ----

void GamePlayerInfoWindow::OnPlayerDetails(const std::any& arg) {
  // The pointer form of any_cast gives null for an event that carries another type, where the
  // reference form would throw.
  const auto* details = std::any_cast<PlayerDetailsHttpModel>(&arg);
  if (!details) return;
  // Answers may arrive after the card has moved on. If player 7 is opened and then player 9, the
  // late answer for 7 is neither cached nor drawn over 9's card.
  if (details->id != requestedId_) return;
  detailsCache_[details->id] = *details;
  ShowDetails(*details);
}

// Only the stored records go; a card on screen keeps what it shows, and the next opening of any
// player starts without a record.
void GamePlayerInfoWindow::OnClearPlayerDic(const std::any&) { detailsCache_.clear(); }

void GamePlayerInfoWindow::ShowDetails(const PlayerDetailsHttpModel& p) {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // These must be set before the two calls below, which read the members and not the record. The
  // order of the calls matters too: for a plain look ApplyThemeColours puts the game's board back,
  // while LoadDecorations lays a theme's boxes and line over it, so the reverse could undo the
  // theme.
  themeId_ = p.idCardTheme;
  pendantId_ = p.idCardPendant;
  stickerLeftId_ = p.idCardStickerLeft;
  stickerRightId_ = p.idCardStickerRight;
  ApplyThemeColours();
  LoadDecorations();

  const bool table = infoType_ == PlayerInfoType::GamePlayer;
  // The win rate and the signature exclude each other: at a table the card shows the numbers,
  // elsewhere the signature, with a localized text in place of an empty one.
  SetShown(d->WinRateRootObj, table);
  if (auto* sig = d->SignatureTrelm_EmojiTextPro.Get()) {
    sig->gameObject()->SetActive(!table);
    if (!table) {
      sig->SetText(p.signature.empty()
                       ? Trelm::UGUIPro::LocalizationManager::Instance().GetValue("BioisNull")
                       : RemoveLineBreaks(VantHelper::OptimizeName(p.signature, 85, 0, true)));
    }
  }

  // Segment.
  if (auto* rt = d->SegmentNameImage.Get() ? d->SegmentNameImage.Get()->rectTransform() : nullptr)
    rt->SetAnchoredPosition(p.currentSegmentId != 0 ? engine::Vector2(-44.0f, 96.6f) : engine::Vector2(-94.0f, 96.6f));
  // A picture the atlas lacks stays hidden: the image still holds the card before's segment.
  const std::string segment = std::to_string(p.currentSegmentId);
  // For segment 0 the icon is not even looked up, but a name picture is ("SegmentName0"), so a
  // player without a segment can still have a caption. The caption was placed above, 50 units
  // further left when no icon stands beside it.
  const bool icon = p.currentSegmentId != 0 && SetAtlasSprite(kSegmentAtlas, "SegmentIcon" + segment, d->SegmentImage.Get());
  const bool name = SetAtlasSprite(kSegmentAtlas, "SegmentName" + segment, d->SegmentNameImage.Get());
  // Segment 0 without an icon is normal and not logged. Inside the warning, a found name means
  // that only the icon is missing; otherwise the inner choice tells a missing name picture from
  // both missing.
  if (!name || (p.currentSegmentId != 0 && !icon))
    Debuger::Warn("GamePlayerInfoWindow: segment {0} lacks its {1}; not shown", p.currentSegmentId,
                  name ? "icon" : icon || p.currentSegmentId == 0 ? "name picture" : "icon and name picture");
  SetShown(d->SegmentNameImage, name);
  SetShown(d->SegmentImage, icon);
  // Stars show only for segment 6 with at least one star; a count of 0 there, or any count in
  // another segment, hides the block.
  SetShown(d->StartRootObj, p.startNum >= 1 && p.currentSegmentId == 6);
  SetTextOf(d->StartText.Get(), std::to_string(p.startNum));

  if (HeadCtrl* h = d->HeadHeadCtrl.Get()) h->LoadHead(p.avatar, p.faceDynamicID, true, false);
  if (HeadFrameCtrl* f = d->UserHeadFrameCtrl.Get()) f->PlaySpine(p.ornamentID, DefaultHeadFrameType::Common, true, false);

  // At a table with muting offered, exactly one of the two buttons shows: Mute for a player who is
  // heard, UnMute together with the mark for a muted one. The state comes from isMuted_, which the
  // taps update, so an answer that arrives after a tap does not turn the buttons back.
  SetShown(d->MuteButton, table && !isMuted_ && !muteLocked_);
  SetShown(d->UnMuteButton, table && isMuted_ && !muteLocked_);
  SetShown(d->MuteImageObj, table && isMuted_ && !muteLocked_);

  SetAtlasSprite(kCommonAtlas, GenderName(p.gender), d->GenderImage.Get());
  SetTextOf(d->NameTrelm_EmojiTextPro.Get(), RemoveLineBreaks(VantHelper::OptimizeName(p.name, 10, 0, true)));

  // With -1 the record's balance is shown, with -2 only the stars, and any other value is shown as
  // the opener gave it: 5000 goes through OptimizeMoney as 5000 even if the record says otherwise.
  const int64_t gold = playerGold_ == -1 ? p.goldNum : playerGold_;
  SetTextOf(d->GoldText.Get(), playerGold_ == -2 ? "******" : VantHelper::OptimizeMoney(gold));
  SetAtlasSprite(kCommonAtlas, "icn_common_coin", d->GoldImageImage.Get());
  SetTextOf(d->DiamondText.Get(), VantHelper::OptimizeMoney(p.diamondNum));
  const bool own = p.id == OwnId();
  // The diamond balance is shown to its owner only.
  SetShown(d->DiamondRootObj, own);

  // The name and the gender picture were just changed, so the row is laid out now instead of being
  // seen for a moment with the widths of the texts before.
  if (auto* layout = d->NmaeAndGenderRootRectTrans.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
  SetTextOf(d->LevelTextPro.Get(), std::to_string(p.levelId));

  // Added while this answer was on its way: the mark stays, with no second add to tap.
  if (showActions_) SetShown(d->AddFirendButton, !p.friend_ && !own && addedId_ != p.id);
  // The button and the "already added" mark share one place, since one replaces the other after a
  // tap. That place depends on the kind of card, so it is set on each drawing.
  const engine::Vector3 addAt = table ? engine::Vector3(236.1f, 217.5f, 0) : engine::Vector3(312.0f, 217.5f, 0);
  if (auto* b = d->AddFirendButton.Get()) b->transform()->SetLocalPosition(addAt);
  if (auto* o = d->AlreadAddFirendObj.Get()) o->transform()->SetLocalPosition(addAt);

  // The list holds records by game; the first one for the card's game is used and the loop stops
  // there. With no such record both texts keep what they show.
  for (const GameWinRateModel& r : p.gameRatePercentList) {
    if (r.gameId != static_cast<int32_t>(gameId_)) continue;
    // A negative count is drawn as 0.
    SetTextOf(d->GameNumberText.Get(), std::to_string(std::max(r.gameCount, 0)));
    // Counts below zero are no games (a negative rate is no rate).
    if (r.winCount <= 0 || r.gameCount <= 0) {
      SetTextOf(d->WinRateText.Get(), "0%");
    } else {
      // The cast to float comes before the division, as two whole numbers would give 0 for any
      // rate below one. 3 wins in 8 games make 0.375, times 100 is 37.5, drawn as "37.5%"; 1 in 3
      // is drawn as "33.3%".
      SetTextOf(d->WinRateText.Get(), core::Format("{0:F1}", r.winCount / static_cast<float>(r.gameCount) * 100.0f) + "%");
    }
    break;
  }

  if (auto* name = d->NameTrelm_EmojiTextPro.Get(); name && name->color() == engine::Color::white()) {
    Debuger::Error("GamePlayerInfoWindow: the name is drawn white; its colours are applied again");
    ApplyThemeColours();
  }
}

// ---- look ----

void GamePlayerInfoWindow::ApplyDefaultColours() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const std::string info = InfoTextColorConfig::GetNameColor(static_cast<int32_t>(gameId_));
  // With no colour configured for the game, nothing is touched, not even the texts whose colours
  // are fixed above.
  if (info.empty()) return;
  // The casts give the list one common element type; a null handle stays null through them and
  // Colour passes over it.
  for (engine::Text* t : {static_cast<engine::Text*>(d->NameTrelm_EmojiTextPro.Get()), d->GoldText.Get(),
                          d->DiamondText.Get(), static_cast<engine::Text*>(d->GmaeNumberTextPro.Get()),
                          static_cast<engine::Text*>(d->WinNumberTextPro.Get())})
    Colour(t, info, "info");
  Colour(d->GameNumberText.Get(), kValueColour, "value");
  Colour(d->WinRateText.Get(), kValueColour, "value");
  Colour(d->SignatureTrelm_EmojiTextPro.Get(), kSignatureColour, "signature");
  Colour(d->StartText.Get(), kStarColour, "star");
}

void GamePlayerInfoWindow::ApplyThemeColours() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Theme 0 means no theme, so the config is not asked and an empty row stands in.
  const GameUserInfoSkinCfgData row = themeId_ != 0 ? SkinConfigConter::GetSkinCfg(themeId_) : GameUserInfoSkinCfgData{};
  // The plain look covers three cases: no theme, the theme that looks plain, and a theme for which
  // the config has no row under its own id.
  if (themeId_ == 0 || row.ID == 0 || row.ID == kPlainTheme || row.ID != themeId_) {
    // The game's plain look (its texts stay: they are the record's).
    ApplyDefaultColours();
    ShowBoardArt();
    // An earlier theme may have hidden the plain board in LoadDecorations.
    SetShown(d->BaseRootTrans, true);
    return;
  }
  // A colour that does not parse keeps the game's default for that text.
  ApplyDefaultColours();
  Colour(d->NameTrelm_EmojiTextPro.Get(), row.NameColor, "name");
  Colour(d->GoldText.Get(), row.GoldTextColor, "gold");
  // Gold and diamonds share the theme's one amount colour.
  Colour(d->DiamondText.Get(), row.GoldTextColor, "gold");
  Colour(d->GmaeNumberTextPro.Get(), row.TotalNumberColor, "games label");
  Colour(d->GameNumberText.Get(), row.TotalNumberValueColor, "games");
  Colour(d->WinNumberTextPro.Get(), row.TotalRateColor, "win-rate label");
  Colour(d->WinRateText.Get(), row.TotalRateValueColor, "win rate");
  Colour(d->SignatureTrelm_EmojiTextPro.Get(), row.SigntureValueColor, "signature");
  Colour(d->StartText.Get(), row.StartsValueColor, "stars");
}

void GamePlayerInfoWindow::ShowBoardArt() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const BoardArt* art = nullptr;
  for (const BoardArt& b : kBoards)
    if (b.game == gameId_) art = &b;
  auto put = [this](const char* atlas, const char* name, engine::Image* image) {
    if (!image) return;
    // A picture that cannot be found is cleared, so a reused card does not keep the art of the
    // game it showed before.
    if (!atlas || !SetAtlasSprite(atlas, name, image)) image->SetSprite(nullptr);
  };
  put(art ? art->atlas : nullptr, art ? art->base : "", d->BaseMapImage.Get());
  put(art ? art->atlas : nullptr, art ? art->baseDown : "", d->BaseMapDownImage.Get());
  put(art ? art->atlas : nullptr, art ? art->coinBox : "", d->GoldBaseMapImage.Get());
  put(art ? art->atlas : nullptr, art ? art->coinBox : "", d->DiamondBaseMapImage.Get());
  put(art ? art->atlas : nullptr, art ? art->line : "", d->SplitlineImage.Get());
  // A theme without a line picture hides this image, so the plain look has to show it again.
  SetShown(d->SplitlineImage, true);
}

void GamePlayerInfoWindow::ResetDefaultLook() {
  // Forgotten before the template test, so it is cleared even when there are no widgets to reset.
  // Otherwise the player added in an earlier showing would still count as added in the next.
  addedId_ = 0;
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // A space and zeros stand in until a record arrives, so the next opening does not begin with the
  // name and balances of the player before.
  SetTextOf(d->NameTrelm_EmojiTextPro.Get(), " ");
  for (engine::Text* t : {d->GoldText.Get(), d->DiamondText.Get(), d->GameNumberText.Get(), d->WinRateText.Get(),
                          static_cast<engine::Text*>(d->LevelTextPro.Get())})
    SetTextOf(t, "0");
  if (HeadCtrl* h = d->HeadHeadCtrl.Get()) h->RestDefaulte();
  if (HeadFrameCtrl* f = d->UserHeadFrameCtrl.Get()) f->RestDefaulte();
  SetShown(d->MuteButton, false);
  SetShown(d->UnMuteButton, false);
  SetShown(d->AddFirendButton, false);
  SetShown(d->DiamondRootObj, false);
  SetShown(d->MuteImageObj, false);
  SetShown(d->StartRootObj, false);
  SetShown(d->SegmentImage, false);
  SetShown(d->SegmentNameImage, false);
  SetShown(d->BaseRootTrans, true);
  ApplyDefaultColours();
  SetShown(d->AlreadAddFirendObj, false);
  // Uses the current gameId_, so the blank card still wears the board of the last game set.
  ShowBoardArt();
  ReleaseDecorations();
}

void GamePlayerInfoWindow::LoadDecorations() {
  // ShowDetails can run twice for one opening, first with the cached record and then with the
  // answer. Without this release the second run would put a second set of decorations on top of
  // the first.
  ReleaseDecorations();
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  SetShown(d->BaseRootTrans, true);
  auto& assets = AssetsManager::Instance();
  auto path = [](const char* root, int32_t id, const char* tail = "") { return ProfileUi::DecorationPath(root, id, tail); };
  // An id of 0 means that the player wears none, and nothing is loaded. The same holds for the
  // right sticker and the pendant.
  if (stickerLeftId_ != 0) stickerLeftObj_ = assets.InstansObj(path(ProfileUi::kStickerLeftRoot, stickerLeftId_), d->LeftStickerTrans.Get());
  if (stickerRightId_ != 0)
    stickerRightObj_ = assets.InstansObj(path(ProfileUi::kStickerRightRoot, stickerRightId_), d->RightStickerTrans.Get());
  if (themeId_ != 0 && themeId_ != kPlainTheme) {
    themeObj_ = assets.InstansObj(path(ProfileUi::kThemeRoot, themeId_, "_GameUserBG"), d->SkinRootTrans.Get());
    // The plain board is given up only once the theme's background exists. If it cannot be loaded,
    // the card keeps the game's board, boxes and line and is never left without a background.
    if (themeObj_.Get()) {
      const std::string box = path(ProfileUi::kThemeRoot, themeId_, "_Box");
      SetSprite(box, d->GoldBaseMapImage.Get());
      SetSprite(box, d->DiamondBaseMapImage.Get());
      SetShown(d->BaseRootTrans, false);
      const bool line = SetSprite(path(ProfileUi::kThemeRoot, themeId_, "_Line"), d->SplitlineImage.Get());
      // A theme without its own line shows none, instead of the game's line across the theme's
      // background.
      SetShown(d->SplitlineImage, line);
    }
  }
  if (pendantId_ != 0) pendantObj_ = assets.InstansObj(path(ProfileUi::kPendantRoot, pendantId_), d->PendantTrans.Get());
}

void GamePlayerInfoWindow::ReleaseDecorations() {
  auto& assets = AssetsManager::Instance();
  for (engine::Weak<engine::GameObject>* o : {&themeObj_, &pendantObj_, &stickerLeftObj_, &stickerRightObj_}) {
    // Released through the assets manager that made them. The handles are cleared afterwards, so a
    // second call, as OnHide makes, finds nothing to release here.
    if (engine::GameObject* go = o->Get()) assets.ReleaseObj(go);
    *o = nullptr;
  }
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  for (engine::Transform* root : {d->SkinRootTrans.Get(), d->LeftStickerTrans.Get(), d->RightStickerTrans.Get(),
                                  d->PendantTrans.Get()}) {
    if (!root) continue;
    // Whatever still hangs under the four roots goes too, whether or not a handle knew of it.
    // Counting down keeps the remaining indices valid when a release takes a child off its root,
    // and each child is switched off first so that it is not seen if it stays there for a while.
    for (int i = root->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = root->GetChild(i)->gameObject();
      child->SetActive(false);
      assets.ReleaseObj(child);
    }
  }
}

// ---- buttons ----

void GamePlayerInfoWindow::OnGoldClick() { Shop::ShopWindow::Open(Shop::GoodsType::Coin, Shop::EnterShopEventType::EnterType_15); }

void GamePlayerInfoWindow::OnDiamondClick() {
  Shop::ShopWindow::Open(Shop::GoodsType::Jewel, Shop::EnterShopEventType::EnterType_14);
}

void GamePlayerInfoWindow::OnAddFriendClick() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (HallHooks::sendAddFriendRequest) HallHooks::sendAddFriendRequest(OwnId(), playerId_, kAddFriendNormal);
  // Remembered by id, so an answer that still says "not a friend" does not bring the button back
  // for this player, while another player's card is not affected.
  addedId_ = playerId_;
  SetShown(d->AlreadAddFirendObj, true);
  SetShown(d->AddFirendButton, false);
}

void GamePlayerInfoWindow::OnMuteClick() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  SetShown(d->MuteButton, false);
  SetShown(d->UnMuteButton, true);
  SetShown(d->MuteImageObj, true);
  // The state and the widgets change before the callback runs, so an opener that looks at the card
  // from inside it sees the muted state. The test is needed because calling an empty std::function
  // throws.
  isMuted_ = true;
  if (onMuteChanged_) onMuteChanged_(true);
}

void GamePlayerInfoWindow::OnUnMuteClick() {
  GamePlayerInfoWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  SetShown(d->MuteButton, true);
  SetShown(d->UnMuteButton, false);
  SetShown(d->MuteImageObj, false);
  // Mirrors OnMuteClick, with the callback last and told false.
  isMuted_ = false;
  if (onMuteChanged_) onMuteChanged_(false);
}

// ---- hide ----

void GamePlayerInfoWindow::OnHide() {
  WindowBase::OnHide();
  // Also cleared here because the close button hides the window without passing through
  // HideWindow().
  shown_ = false;
  ResetDefaultLook();
  ReleaseDecorations();
  // The ids go together with the objects, so nothing drawn before the next record can use the last
  // player's theme.
  themeId_ = pendantId_ = stickerLeftId_ = stickerRightId_ = 0;
  if (GamePlayerInfoWindowDataComponent* d = dataComponent_.Get()) {
    if (HeadCtrl* h = d->HeadHeadCtrl.Get()) h->Release(false);
    if (HeadFrameCtrl* f = d->UserHeadFrameCtrl.Get()) f->Release(false);
    SetShown(d->GoldButton, false);
    SetShown(d->DiamondButton, false);
  }
  // Back to "use the record's balance", so a hidden or fixed amount does not carry over to a later
  // showing.
  playerGold_ = -1;
  if (::TouchIgnore* t = closeTouchIgnore_.Get()) t->SetEnabled(true);
  // A hidden card takes no answers: one that arrives now is neither drawn nor cached. The next
  // Fill listens again.
  if (listeningDetails_) {
    UIEventControl::RemoveListener(UIEventEnum::GetPlayerDetailCallBack, this, &GamePlayerInfoWindow::OnPlayerDetails);
    listeningDetails_ = false;
  }
}

void GamePlayerInfoWindow::OnDestroy() {
  // Covers a window destroyed without having been hidden. The listeners are registered with this
  // pointer, so both must be gone before the object is.
  if (listeningDetails_) {
    UIEventControl::RemoveListener(UIEventEnum::GetPlayerDetailCallBack, this, &GamePlayerInfoWindow::OnPlayerDetails);
    listeningDetails_ = false;
  }
  UIEventControl::RemoveListener(UIEventEnum::ClearPlayerDic, this, &GamePlayerInfoWindow::OnClearPlayerDic);
  WindowBase::OnDestroy();
}

}  // namespace Game::Hall
