/*
 * Turns a settlement push into the friend-room result window. ShowSettle lets the game's handle
 * decode the body, picks the win or lose skin, fills the list and starts the countdown; a body
 * that gives no record hides the window instead. The list asks MakeRow for each row, which takes a
 * template by game name and result and lets the row component decode its own bytes. The decoded
 * settlement is the state shared by rows and countdown, so it must be set before either starts.
 * Hiding or destroying the window stops the countdown and the close-event listener.
 */
#include "hall/game_settle_window.h"

#include <cmath>
#include <exception>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "device/share_card.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/friend_room_hooks.h"
#include "hall/handle_manager.h"
#include "hall/hall_hooks.h"
#include "hall/hall_world.h"
#include "hall/settle_share_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/image/mirror_image.h"

namespace Game::Hall {

namespace {

void SetActive(const engine::Weak<engine::GameObject>& obj, bool active) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(active);
}

std::string Localized(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

}  // namespace

// ---- SettleBaseItem ----

bool SettleBaseItem::NeedsBinding() const { return mBoundFor.Get() != gameObject(); }

void SettleBaseItem::Bind() {
  // Awake and InitBaseInfo both call this, so whichever comes first binds and the other returns at
  // once. A cloned row still carries its template's object in mBoundFor, which differs from its
  // own object and forces a new binding.
  if (!NeedsBinding()) return;
  mBoundFor = gameObject();
  SelfBg = BoundObject("SelfBg");
  Head = BoundObject("Head");
  HeadFrame = BoundObject("HeadFrame");
  Name = Bound<engine::Text>("Name");
  group = Bound<engine::LayoutGroup>("group");
  SegmentIcon = Bound<engine::Image>("SegmentIcon");
  SegmentName = Bound<engine::Image>("SegmentName");
  Host = BoundObject("Host");
  WinIcon = BoundObject("WinIcon");
}

void SettleBaseItem::InitFriendRoomRow(int32_t playerId, const std::string& nick, const std::string& face,
                                       int32_t dynamicHead, int32_t headFrame, int32_t segment, int32_t winnerIdx) {
  gameid = playerId;
  nickName = nick;
  faceUrl = face;
  faceDynamicID = dynamicHead;
  ornamentID = headFrame;
  segmentId = segment;
  // Owner 0 stands for no known owner, also when the hook is not set. The extra test against 0
  // keeps a row with player id 0 from getting the host mark then.
  const int32_t owner = FriendRoomHooks::roomOwnerIdx ? FriendRoomHooks::roomOwnerIdx() : 0;
  InitBaseInfo(owner != 0 && playerId == owner, playerId == winnerIdx);
}

// Reads the row values, so they must be set first. Rows are reused, so each mark is switched off
// as well as on.
void SettleBaseItem::InitBaseInfo(bool isHost, bool isWinner) {
  Bind();
  const UserDataMgr* user = HallWorld::UserData;
  SetActive(SelfBg, user && gameid == user->id());
  if (HeadCtrl* head = HeadCtrl::Of(Head.Get())) head->LoadHead(faceUrl, faceDynamicID);
  if (HeadFrameCtrl* frame = HeadFrameCtrl::Of(HeadFrame.Get())) frame->PlaySpine(ornamentID);
  if (engine::Text* name = Name.Get()) name->SetText(VantHelper::OptimizeName(nickName, kNameLength));
  SetActive(Host, isHost);

  // A recycled row may still wait to show the mark of its last use.
  BaseT::CancelTweens(gameObject());
  SetActive(WinIcon, false);
  if (isWinner) {
    // The delayed call holds a weak reference to the icon, so an icon destroyed within the 0.3 s
    // is skipped.
    engine::Weak<engine::GameObject> icon = WinIcon;
    BaseT::DelayCall(gameObject(), kWinIconDelay, [icon] { SetActive(icon, true); });
  }

  // A segment id below 1 means no segment: the icon is hidden and the left padding is 0. Id 3
  // shows the icon, sets the padding to -10 and loads SegmentIcon3 and SegmentName3.
  if (engine::Image* icon = SegmentIcon.Get()) icon->gameObject()->SetActive(segmentId > 0);
  if (engine::LayoutGroup* g = group.Get()) {
    engine::RectOffset padding = g->padding();
    padding.left = segmentId < 1 ? 0 : -10;
    g->SetPadding(padding);
  }
  AssetsManager& assets = AssetsManager::Instance();
  if (segmentId > 0)
    if (engine::Image* icon = SegmentIcon.Get())
      if (auto sprite = assets.LoadAtlasSprite(kSegmentAtlas, "SegmentIcon" + std::to_string(segmentId))) {
        // The sprite goes in before SetNativeSize, which takes the size from the sprite in place.
        icon->SetSprite(sprite);
        icon->SetNativeSize();
      }
  // Unlike the icon, the name sprite is also looked up for id 0, as SegmentName0.
  if (engine::Image* name = SegmentName.Get())
    if (auto sprite = assets.LoadAtlasSprite(kSegmentAtlas, "SegmentName" + std::to_string(segmentId))) {
      name->SetSprite(sprite);
      name->SetNativeSize();
    }
}

// ---- ResultRankItem ----

void ResultRankItem::Awake() {
  // Looks the parts up by name under the row. A missing child or text component leaves that
  // reference empty, and ready is set all the same.
  engine::Transform* t = transform();
  auto child = [t](const char* name) -> engine::GameObject* {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject() : nullptr;
  };
  auto text = [&](const char* name) -> engine::Text* {
    engine::GameObject* o = child(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  };
  head = child("head");
  HeadFrame = child("HeadFrame");
  nick = text("nick");
  point = text("point");
  multiple = text("multiple");
  bet = text("bet");
  profit = text("profit");
  cards = child("cards");
  // The mirror image sits on the row's own object, not on a child.
  mirror = gameObject()->GetComponent<MirrorImage>();
  ready = true;
}

// ---- GameSettleWindow ----

void GameSettleWindowDataComponent::GeneratorListener(GameSettleWindow* window) {
  WinSkinObj = BoundObject("WinSkinObj");
  btwinObj = BoundObject("btwinObj");
  DominoWinObj = BoundObject("DominoWinObj");
  LudoWinObj = BoundObject("LudoWinObj");
  QiuQiuWinObj = BoundObject("QiuQiuWinObj");
  LoseSkinObj = BoundObject("LoseSkinObj");
  btLoseObj = BoundObject("btLoseObj");
  DominoLoseObj = BoundObject("DominoLoseObj");
  LudoLoseObj = BoundObject("LudoLoseObj");
  QiuQiuLoseObj = BoundObject("QiuQiuLoseObj");
  LoopLoopListView2 = Bound<engine::LoopListView2>("LoopLoopListView2");
  ShareButton = Bound<engine::Button>("ShareButton");
  CloseButton = Bound<engine::Button>("CloseButton");
  CloseTextPro = Bound<engine::Text>("CloseTextPro");
  AreaImage = Bound<engine::Graphic>("AreaImage");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnCloseClick(); });
  window->AddButtonClickListener(ShareButton.Get(), [window] { window->OnShareClick(); });
}

void GameSettleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<GameSettleWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
  }
  WindowBase::OnAwake();
}

// Shows the containers of both outcomes; which skin is visible inside them is decided later by
// ShowSettle.
void GameSettleWindow::OnShow() {
  WindowBase::OnShow();
  if (GameSettleWindowDataComponent* d = mData.Get()) {
    SetActive(d->btwinObj, true);
    SetActive(d->btLoseObj, true);
  }
  // The flag keeps a repeated show from registering the listener twice, and tells OnHide and
  // OnDestroy whether there is one to remove.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::CloseGameSettleWin, this, &GameSettleWindow::OnCloseEvent);
    mListening = true;
  }
}

void GameSettleWindow::OnHide() {
  WindowBase::OnHide();
  FriendRoomHooks::controlBtnsShow(true);
  if (GameSettleWindowDataComponent* d = mData.Get()) {
    SetActive(d->btwinObj, false);
    SetActive(d->btLoseObj, false);
  }
  // A countdown left running would reach OnCloseClick after the window is already hidden.
  StopCountdown();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::CloseGameSettleWin, this, &GameSettleWindow::OnCloseEvent);
    mListening = false;
  }
}

// Repeats the cleanup of OnHide for a window destroyed while shown. After a normal hide both steps
// find nothing to do.
void GameSettleWindow::OnDestroy() {
  StopCountdown();
  if (mListening) {
    UIEventControl::RemoveListener(UIEventEnum::CloseGameSettleWin, this, &GameSettleWindow::OnCloseEvent);
    mListening = false;
  }
  WindowBase::OnDestroy();
}

// Hides without calling the closeGameSettle hook, which belongs to OnCloseClick.
void GameSettleWindow::OnCloseEvent(const std::any&) { Hide(); }

void GameSettleWindow::ShowSettle(const std::vector<uint8_t>& body, GameID gameId) {
  mGameId = gameId;
  // Drops the previous result first, so a failed read cannot show the last game's rows.
  mSettle.reset();
  BaseHandle* handle = HandleManager::GetHandle(gameId);
  if (handle) {
    // An exception from the handle is treated like a missing record: mSettle stays null, both
    // errors are logged and the window hides.
    try {
      mSettle = handle->GetGameSettleInfo(body);
    } catch (const std::exception& e) {
      Debuger::Error("GameSettleWindow: the settlement of {0} does not read: {1}", GameIDName(gameId), e.what());
    }
    if (!mSettle) Debuger::Error("GameSettleWindow: no settlement record for {0}", GameIDName(gameId));
  }
  if (!mSettle) {
    StopCountdown();
    Hide();
    return;
  }
  // The handle cannot be null here, because mSettle is filled only through it.
  mRowGameName = handle->gameName;
  GameSettleWindowDataComponent* d = mData.Get();
  if (!d) return;
  const bool win = mSettle->isWin;
  if (engine::Button* share = d->ShareButton.Get()) share->gameObject()->SetActive(win);
  SetActive(d->WinSkinObj, win);
  // A won Ludo game shows WinSkinObj and LudoWinObj and hides the other skins. A game other than
  // these three gets just the common win or lose skin.
  SetActive(d->DominoWinObj, win && gameId == GameID::DOMINO);
  SetActive(d->LudoWinObj, win && gameId == GameID::LUDO);
  SetActive(d->QiuQiuWinObj, win && gameId == GameID::QiuQiu);
  SetActive(d->LoseSkinObj, !win);
  SetActive(d->DominoLoseObj, !win && gameId == GameID::DOMINO);
  SetActive(d->LudoLoseObj, !win && gameId == GameID::LUDO);
  SetActive(d->QiuQiuLoseObj, !win && gameId == GameID::QiuQiu);
  ShowRows();
  StartCountdown();
}

void ShowSettleRowList(engine::LoopListView2* list, int32_t count, int32_t rowsWithoutScroll,
                       std::weak_ptr<const void> life,
                       std::function<engine::LoopListViewItem2*(engine::LoopListView2*, int32_t)> make) {
  if (!list) return;
  // The list takes its row callback at the first call only. Later calls change just the count and
  // ignore the new life and make, so make has to read the current data when it runs, as MakeRow
  // does with mSettle.
  if (!list->ListViewInited()) {
    list->InitListView(count, [life = std::move(life), make = std::move(make)](
                                  engine::LoopListView2* view, int32_t index) -> engine::LoopListViewItem2* {
      return life.expired() ? nullptr : make(view, index);
    });
  } else {
    list->SetListItemCount(count, true);
  }
  list->MovePanelToItemIndex(0);
  // With a limit of 4, four rows stay fixed and a fifth turns scrolling on.
  if (engine::ScrollRect* scroll = list->scrollRect()) scroll->vertical = count > rowsWithoutScroll;
}

void GameSettleWindow::ShowRows() {
  GameSettleWindowDataComponent* d = mData.Get();
  // Reads mSettle unchecked, so it may run only after ShowSettle has a record.
  ShowSettleRowList(d ? d->LoopLoopListView2.Get() : nullptr, static_cast<int32_t>(mSettle->rows.size()),
                    kRowsWithoutScroll, LifeToken(),
                    [this](engine::LoopListView2* view, int32_t index) { return MakeRow(view, index); });
}

engine::LoopListViewItem2* GameSettleWindow::MakeRow(engine::LoopListView2* list, int32_t index) {
  // The list can ask for a row at any later time, so the settlement and the index are checked
  // again. Null means no row is made.
  if (!mSettle || index < 0 || index >= static_cast<int32_t>(mSettle->rows.size())) return nullptr;
  const std::vector<uint8_t>& row = mSettle->rows[static_cast<size_t>(index)];
  if (row.empty()) return nullptr;
  // The template name joins the game name and the signed-in player's result, as in name_Win. All
  // rows of one settlement therefore share a template, whoever won the row.
  engine::LoopListViewItem2* item =
      list->NewListViewItem(core::Format("{0}_{1}", mRowGameName, mSettle->isWin ? "Win" : "Lose"));
  if (!item) return nullptr;
  // A template without a SettleBaseItem is still returned, but unfilled.
  if (auto* settleRow = item->gameObject()->GetComponent<SettleBaseItem>()) settleRow->SetItemData(row, *mSettle);
  return item;
}

void GameSettleWindow::StopCountdown() {
  if (mCountdown) BaseT::CancelTween(mCountdown);
  // Clearing the handle makes CountdownRunning report false and a second stop harmless.
  mCountdown = engine::Tween();
}

bool GameSettleWindow::CountdownRunning() const { return mCountdown && mCountdown.IsActive(); }

void GameSettleWindow::StartCountdown() {
  // Ends an earlier countdown, so two settlements in a row do not both write the label and close
  // the window.
  StopCountdown();
  const int32_t seconds = TimeHelper::GetRemainSeconds(mSettle->closeTime, FriendRoomHooks::severTimeStamp(), kMaxCountdown);
  Debuger::Log("时间:{0}", seconds);
  GameSettleWindowDataComponent* d = mData.Get();
  engine::Weak<engine::Text> label = d ? d->CloseTextPro : engine::Weak<engine::Text>();
  const std::string confirm = Localized("confirm");
  // With no time left the button shows the plain confirm text and nothing closes the window by
  // itself.
  if (seconds < 1) {
    if (engine::Text* t = label.Get()) t->SetText(confirm);
    return;
  }
  std::weak_ptr<const void> life = LifeToken();
  // Held by shared pointer so that copies of the callback see the same flag, and the window is
  // closed once however often the value 0 is delivered.
  auto closed = std::make_shared<bool>(false);
  // The value runs from the remaining seconds to 0 over that same number of seconds. Rounding up
  // shows 6.3 as 7 and 0.2 as 1, so 0 appears only at the end.
  mCountdown = BaseT::TweenValue(WindowObject.Get(), static_cast<float>(seconds), 0.0f, static_cast<float>(seconds),
                                 [this, life, label, confirm, closed](float value) {
                                   if (life.expired() || *closed) return;
                                   if (engine::Text* t = label.Get())
                                     t->SetText(core::Format("{0} ({1})", confirm, static_cast<int32_t>(std::ceil(value))));
                                   // The flag is set before closing, because OnHide cancels the
                                   // very tween that is calling here.
                                   if (value <= 0) {
                                     *closed = true;
                                     OnCloseClick();
                                   }
                                 });
}

// Used by the close button and by the end of the countdown, so both run the hook before hiding.
void GameSettleWindow::OnCloseClick() {
  FriendRoomHooks::closeGameSettle();
  Hide();
}

void GameSettleWindow::OnShareClick() {
  GameSettleWindowDataComponent* d = mData.Get();
  // The callback captures nothing, so it does not depend on this window still existing when the
  // picture is ready. The share window receives the picture by move.
  device::ShareCard::Capture(d ? d->AreaImage.Get() : nullptr,
                             [](const std::string& path, std::shared_ptr<engine::Texture2D> picture) {
                               if (auto* share = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<SettleShareWindow>())
                                 share->SetShow(path, std::move(picture));
                             });
}

}  // namespace Game::Hall
