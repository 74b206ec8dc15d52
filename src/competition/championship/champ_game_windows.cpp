/*
 * Leads a player through the games of a championship: waiting for a match, the settlement after a
 * game, the ranking of the round, and notification banners. Windows that react to broadcasts
 * listen through UIEventControl while they show, with a flag that pairs each adding with one
 * removal. A completed match or an accepted continue leads, after a delay, to one shared function
 * that sends the room entry. The result window keeps the current settlement, whose flags decide
 * what its continue button does. Delayed entries work on copied values, while dialog and countdown
 * callbacks check the window's life token before they use it.
 */
#include "competition/championship/champ_game_windows.h"

#include <cmath>

#include "assets/assets_manager.h"
#include "competition/championship/champ_award_window.h"
#include "competition/championship/champ_notification.h"
#include "competition/championship/champ_readers.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_game.h"
#include "competition/championship/championship_msg_mgr.h"
#include "core/app_config.h"
#include "core/base_t.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/base_handle.h"
#include "hall/game_settle_window.h"
#include "hall/game_common.h"
#include "hall/handle_manager.h"
#include "net/protocol/championship_game.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "ui/framework/select_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace CG = KorvelDomino::ChampionshipGame;
namespace Dic = KorvelDomino::Dictionary;
using Trelm::UIFramwork::SelectType;
using Trelm::UIFramwork::UIManager;

namespace {

// Skips null and objects whose own flag already matches, so callers can pass unbound references
// and repeat a state at no cost.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

std::string Text(const std::string& key) { return Trelm::UGUIPro::LocalizationManager::Instance().GetText(key); }

// Unlike the player names further down, these texts leave the label's rich text setting as it is.
void SetText(engine::Text* t, const std::string& value) {
  if (t) t->SetText(value);
}

// The room entry of a championship game.
void EnterChampionshipRoom(int32_t gameId, int64_t gameRoomId, const std::string& championshipId) {
  auto* common = World::GetExitsMsg<GameCommonMsgMgr>();
  if (!common) {
    Debuger::Error("championship: no GameCommonMsgMgr; the room entry is not sent");
    return;
  }
  // The match path passes the room id from its broadcast. The continue path passes 0 for the room,
  // so there the championship id is what ties the request to the championship.
  common->RoomEnterRequest(gameId, Dic::RoomChampionship, 0, 0, gameRoomId, AppConfig::Instance().appVersion,
                           championshipId);
}

}  // namespace

// ---- matching ----

void ChampionshipMatchWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampionshipMatchWindowDataComponent>() : nullptr) {
    data_ = d;
    d->textProTextPro = d->Bound<engine::Text>("textProTextPro");
  } else {
    Debuger::Error("ChampionshipMatchWindow: the template has no ChampionshipMatchWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ChampionshipMatchWindow::OnShow() {
  WindowBase::OnShow();
  // Should OnShow run twice without a hide between, the flag keeps the listener single; a second
  // one would schedule two room entries for one match.
  if (!listening_) {
    listening_ = true;
    UIEventControl::AddListener(UIEventEnum::ChampMatchSucc, this, &ChampionshipMatchWindow::OnChampMatchSucc);
  }
}

void ChampionshipMatchWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) {
    listening_ = false;
    UIEventControl::RemoveListener(UIEventEnum::ChampMatchSucc, this, &ChampionshipMatchWindow::OnChampMatchSucc);
  }
}

void ChampionshipMatchWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // A window destroyed while showing still has its listener and drops it here; after a normal hide
  // the flag is already false and nothing is removed twice.
  if (listening_) {
    listening_ = false;
    UIEventControl::RemoveListener(UIEventEnum::ChampMatchSucc, this, &ChampionshipMatchWindow::OnChampMatchSucc);
  }
  BaseT::CancelTweens(WindowObject.Get());
}

void ChampionshipMatchWindow::StartMatch(const std::string& id) {
  // The id is kept before the request goes out, because OnChampMatchSucc takes the championship id
  // from this field and not from the broadcast.
  championshipId = id;
  if (auto* d = data_.Get()) SetText(d->textProTextPro.Get(), Text("cg_settle_matching"));
  // Without a message manager no request is sent, and the window goes on showing the matching
  // text.
  if (auto* msg = World::GetExitsMsg<ChampionshipMsgMgr>()) msg->JoinChampionshipGameReq(id);
}

void ChampionshipMatchWindow::OnChampMatchSucc(const std::any& message) {
  // The pointer form of any_cast gives null for another type instead of throwing. The type must
  // match exactly, const included: a shared_ptr to a non-const message would be refused. The test
  // below also catches a shared_ptr that is empty.
  const auto* pub = std::any_cast<std::shared_ptr<const CG::MatchChampionshipGameCompletePub>>(&message);
  if (!pub || !*pub) {
    Debuger::Error("ChampionshipMatchWindow: a match without its message; ignored");
    return;
  }
  if (auto* d = data_.Get()) SetText(d->textProTextPro.Get(), Text("cg_matchi_suc"));
  // Room, game and championship id are copied out now, since the entry runs kEnterDelay later,
  // when the message may be gone or another StartMatch may have replaced championshipId.
  const int32_t gameId = (*pub)->gameid();
  const int64_t room = (*pub)->gameroomid();
  const std::string id = championshipId;
  BaseT::DelayCall(WindowObject.Get(), kEnterDelay, [gameId, room, id] { EnterChampionshipRoom(gameId, room, id); });
}

// ---- result ----

void ChampionshipResultWindowDataComponent::GeneratorListener(ChampionshipResultWindow* window) {
  // Each outcome has a skin and one object per game; InitShow later switches on the pair that
  // fits. Everything is bound before the listeners are added, as those need the two buttons.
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
  BtnsObj = BoundObject("BtnsObj");
  ExitButton = Bound<engine::Button>("ExitButton");
  ContinueButton = Bound<engine::Button>("ContinueButton");
  CloseTextPro = Bound<engine::Text>("CloseTextPro");
  MatchText = Bound<engine::Text>("MatchText");
  window->AddButtonClickListener(ContinueButton.Get(), [window] { window->OnContinueClick(); });
  window->AddButtonClickListener(ExitButton.Get(), [window] { window->OnExitClick(); });
}

void ChampionshipResultWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampionshipResultWindowDataComponent>() : nullptr) {
    data_ = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("ChampionshipResultWindow: the template has no ChampionshipResultWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void ChampionshipResultWindow::Listen(bool on) {
  // A call that asks for the current state does nothing, so OnHide followed by OnDestroy removes
  // the two listeners once.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    UIEventControl::AddListener(UIEventEnum::ChampGameOver, this, &ChampionshipResultWindow::OnGameOver);
    UIEventControl::AddListener(UIEventEnum::ChampContinueSucc, this, &ChampionshipResultWindow::OnContinueSucc);
  } else {
    UIEventControl::RemoveListener(UIEventEnum::ChampGameOver, this, &ChampionshipResultWindow::OnGameOver);
    UIEventControl::RemoveListener(UIEventEnum::ChampContinueSucc, this, &ChampionshipResultWindow::OnContinueSucc);
  }
}

void ChampionshipResultWindow::OnShow() {
  WindowBase::OnShow();
  // These two objects are on whenever the window shows, for a win as for a loss; the choice
  // between the outcomes is made in InitShow.
  if (auto* d = data_.Get()) {
    SetActive(d->btwinObj.Get(), true);
    SetActive(d->btLoseObj.Get(), true);
  }
  Listen(true);
}

void ChampionshipResultWindow::OnHide() {
  WindowBase::OnHide();
  if (auto* d = data_.Get()) {
    SetActive(d->btwinObj.Get(), false);
    SetActive(d->btLoseObj.Get(), false);
  }
  // A countdown left running would reach zero behind the hidden window and send a continue request
  // the player did not ask for.
  StopCountdown();
  Listen(false);
}

void ChampionshipResultWindow::OnDestroy() {
  WindowBase::OnDestroy();
  Listen(false);
  StopCountdown();
  BaseT::CancelTweens(WindowObject.Get());
}

// The handle can still be set after its tween has finished, so both tests are needed.
bool ChampionshipResultWindow::CountdownRunning() const { return countdownTween && countdownTween.IsActive(); }

void ChampionshipResultWindow::StopCountdown() {
  if (countdownTween) BaseT::CancelTween(countdownTween);
  // The empty handle makes CountdownRunning false at once and lets a second call find nothing to
  // cancel.
  countdownTween = engine::Tween();
  if (auto* d = data_.Get())
    if (engine::Text* t = d->MatchText.Get()) BaseT::CancelTweens(t->gameObject());
}

void ChampionshipResultWindow::InitShow(const std::vector<uint8_t>& body, GameID gameId) {
  // The old state is dropped before the body is read. If reading fails, settle_ is null and not
  // the previous game's settlement, and the click and row methods test for that null.
  gameId_ = gameId;
  settle_.reset();
  matching_ = false;
  StopCountdown();
  // The settlement's format belongs to the game, so the game's own handler reads it. A missing
  // handler, an exception and a null result all end in the Hide below.
  BaseHandle* handle = HandleManager::GetHandle(gameId);
  if (handle) {
    try {
      settle_ = handle->GetChampSettleInfo(body);
    } catch (const std::exception& e) {
      Debuger::Error("ChampionshipResultWindow: the settlement of {0} does not read: {1}", GameIDName(gameId), e.what());
    }
  }
  if (!settle_) {
    Hide();
    return;
  }
  ChampionshipResultWindowDataComponent* d = data_.Get();
  if (!d) return;
  const bool win = settle_->isWin;
  // After the last epoch the exit button goes, and the continue button, labelled "confirm", is the
  // way on.
  if (engine::Button* exit = d->ExitButton.Get()) SetActive(exit->gameObject(), !settle_->isLastEpoch);
  SetActive(d->WinSkinObj.Get(), win);
  SetActive(d->LoseSkinObj.Get(), !win);
  // At most one of the six game objects is on. A lost Ludo game shows LoseSkinObj and LudoLoseObj
  // and turns the other five game objects off; a game outside these three shows the skin alone.
  SetActive(d->DominoWinObj.Get(), win && gameId == GameID::DOMINO);
  SetActive(d->LudoWinObj.Get(), win && gameId == GameID::LUDO);
  SetActive(d->QiuQiuWinObj.Get(), win && gameId == GameID::QiuQiu);
  SetActive(d->DominoLoseObj.Get(), !win && gameId == GameID::DOMINO);
  SetActive(d->LudoLoseObj.Get(), !win && gameId == GameID::LUDO);
  SetActive(d->QiuQiuLoseObj.Get(), !win && gameId == GameID::QiuQiu);
  // Undoes the waiting state of OnContinueClick, which hides the buttons and shows MatchText, in
  // case the window is used again for the next game.
  SetActive(d->BtnsObj.Get(), true);
  if (engine::Text* m = d->MatchText.Get()) SetActive(m->gameObject(), false);
  ShowRows();
  engine::Weak<engine::Text> label = d->CloseTextPro;
  // With no further game to join there is nothing to count down to, so the player confirms without
  // a time limit.
  if (settle_->isLastEpoch) {
    SetText(label.Get(), Text("confirm"));
    return;
  }
  // The close time is server milliseconds: whole seconds left, rounded up.
  const int64_t leftMs = TimeHelper::GetLeftTime(settle_->closeTime);
  // For example 4001 ms gives (4001 + 999) / 1000 = 5 and 4000 ms gives 4. A time already past
  // gives 0.
  const int64_t seconds = leftMs > 0 ? (leftMs + 999) / 1000 : 0;
  const std::string again = Text("cg_settle_playAgain");
  // With no time left the label shows no number and no tween starts, so nothing continues by
  // itself; the button still works.
  if (seconds < 1) {
    SetText(label.Get(), again);
    return;
  }
  std::weak_ptr<const void> life = LifeToken();
  // The value runs from the number of seconds to 0 in that same number of seconds, so it is the
  // time left. Rounding up keeps the label on the second in progress: at 4.2 it shows 5, and 0
  // appears only at the end.
  countdownTween = BaseT::TweenValue(WindowObject.Get(), static_cast<float>(seconds), 0.0f, static_cast<float>(seconds),
                                     [this, life, label, again](float value) {
                                       if (life.expired()) return;
                                       SetText(label.Get(), core::Format("{0} ({1})", again,
                                                                         static_cast<int32_t>(std::ceil(value))));
                                       // Zero counts as a click on continue. OnContinueClick sets
                                       // matching_ before it sends, so another step at zero sends
                                       // no second request.
                                       if (value <= 0) OnContinueClick();
                                     });
}

void ChampionshipResultWindow::ShowRows() {
  ChampionshipResultWindowDataComponent* d = data_.Get();
  // Needs a settlement, which is read here without a test; InitShow calls this only after its own
  // check. A missing list is passed on as null.
  ShowSettleRowList(d ? d->LoopLoopListView2.Get() : nullptr, static_cast<int32_t>(settle_->rows.size()),
                    kRowsWithoutScroll, LifeToken(),
                    [this](engine::LoopListView2* view, int32_t index) { return MakeRow(view, index); });
}

engine::LoopListViewItem2* ChampionshipResultWindow::MakeRow(engine::LoopListView2* list, int32_t index) {
  // The list may ask again after InitShow has dropped the settlement or put in a shorter one; null
  // then means no row.
  if (!settle_ || index < 0 || index >= static_cast<int32_t>(settle_->rows.size())) return nullptr;
  // The template name joins the game's name and the outcome, so a won game takes the one ending in
  // "_Win". The list needs both templates for each game it is to show.
  engine::LoopListViewItem2* item =
      list->NewListViewItem(core::Format("{0}_{1}", GameIDName(gameId_), settle_->isWin ? "Win" : "Lose"));
  if (!item) return nullptr;
  // The row gets the whole settlement besides its own entry. A template without the component is
  // logged, but its item is still returned and keeps its place in the list.
  if (auto* row = item->gameObject()->GetComponent<SettleBaseItem>())
    row->SetItemData(settle_->rows[static_cast<size_t>(index)], *settle_);
  else
    Debuger::Error("ChampionshipResultWindow: the row template has no settlement row");
  return item;
}

// One button serves several states. Before the last epoch it asks for the next game. After it, a
// completed championship opens the award, an eliminated player is told so and may leave, and
// anyone else may choose between the ranking and leaving.
void ChampionshipResultWindow::OnContinueClick() {
  if (!settle_) return;
  if (!settle_->isLastEpoch) {
    // One continue request per settlement: the countdown stops and later clicks wait for the
    // continue broadcast.
    if (matching_) return;
    matching_ = true;
    if (countdownTween) BaseT::CancelTween(countdownTween);
    countdownTween = engine::Tween();
    if (auto* msg = World::GetExitsMsg<ChampionshipGameMsgMgr>()) msg->ContinueMatchChampionshipGameReq(settle_->championshipId);
    // The waiting text takes the place of the buttons, so exit cannot be clicked either until
    // InitShow brings them back.
    if (auto* d = data_.Get()) {
      SetActive(d->BtnsObj.Get(), false);
      if (engine::Text* m = d->MatchText.Get()) {
        SetActive(m->gameObject(), true);
        m->SetText(Text("cg_settle_matching"));
      }
    }
    return;
  }
  // Tested before elimination, so an eliminated player whose championship is already over goes to
  // the award and not to the elimination notice.
  if (settle_->championshipCompleted) {
    OpenAward();
    return;
  }
  // The dialogs are separate windows and can outlive this one, so their callbacks check the token
  // before they use the captured pointer.
  std::weak_ptr<const void> life = LifeToken();
  auto& ui = UIManager::Instance();
  if (settle_->eliminated) {
    // Only confirming does something here; the cancel callback is null.
    ui.ShowUISelect(
        SelectType::NORMAL, "cg_eliminated",
        [this, life] {
          if (!life.expired()) OnExitClick();
        },
        nullptr, "confirm", "cancel", true, "Chat_Attention", engine::TextAnchor::MiddleCenter);
    return;
  }
  // The first choice opens the ranking and uses nothing of this window, so it needs no token. The
  // second goes through EndCancel.
  ui.ShowUISelect(
      SelectType::NORMAL, "cg_end_content",
      [] { UIManager::Instance().PopUpWindow<ChampionshipGameRankWindow>(); },
      [this, life] {
        if (!life.expired()) EndCancel();
      },
      "cg_end_rank", "cg_end_exit", true, "cg_end_title", engine::TextAnchor::MiddleCenter);
}

void ChampionshipResultWindow::EndCancel() {
  // The flag is tested again because the championship may finish while the dialog is open:
  // OnGameOver then sets it, and the player gets the award instead of leaving.
  if (settle_ && settle_->championshipCompleted)
    OpenAward();
  else
    OnExitClick();
}

void ChampionshipResultWindow::OpenAward() {
  if (!settle_) return;
  if (auto* award = UIManager::Instance().PopUpWindow<ChampGameAwardWindow>()) award->ShowRankReward(settle_->championshipId);
}

void ChampionshipResultWindow::OnExitClick() {
  if (gameId_ != GameID::DOMINO) return;
  // Keeps a late or repeated call from destroying some other world once the domino world is no
  // longer the current one.
  if (!WorldManager::IsDominoWorld()) return;
  // An unset hook counts as no. It is asked before DestroyWorld, which takes the answer as an
  // argument.
  const bool playAgain = ChampTableHooks::dominoPlayAgain ? ChampTableHooks::dominoPlayAgain() : false;
  WorldManager::DestroyWorld(World::mWorld(), "Game::Domino", playAgain, true);
}

void ChampionshipResultWindow::OnGameOver(const std::any&) {
  // Only marks the settlement; nothing on screen changes. The next continue click after the last
  // epoch, or EndCancel, reads the mark.
  if (settle_) settle_->championshipCompleted = true;
}

void ChampionshipResultWindow::OnContinueSucc(const std::any&) {
  if (!settle_) {
    Debuger::Warn("ChampionshipResultWindow: a continue without a settlement; ignored");
    return;
  }
  // The ids are copied because the call runs after kEnterDelay, when another InitShow may have
  // replaced the settlement.
  const int32_t gameId = static_cast<int32_t>(gameId_);
  const std::string id = settle_->championshipId;
  BaseT::DelayCall(WindowObject.Get(), kEnterDelay, [gameId, id] { EnterChampionshipRoom(gameId, 0, id); });
}

// ---- round ranking ----

void ChampionshipGameRankItem::Bind() {
  // Awake and SetBasicInfo both call this, so a row filled before its Awake still finds its
  // labels. Remembering the object makes repeated calls cheap and binds anew only if the component
  // finds itself on a different one.
  if (boundFor_.Get() == gameObject()) return;
  boundFor_ = gameObject();
  otherBg = BoundObject("otherBg");
  rankOrder = Bound<engine::Text>("rankOrder");
  headCtrl = BoundObject("headCtrl");
  headFrameCtrl = BoundObject("headFrameCtrl");
  nickName = Bound<engine::Text>("nickName");
  ticket = Bound<engine::Image>("ticket");
  Poin = Bound<engine::Text>("Poin");
  rewardType = Bound<engine::Image>("rewardType");
  rewardNum = Bound<engine::Text>("rewardNum");
}

void ChampionshipGameRankItem::Awake() {
  Bind();
  dataMgr = World::GetExitsDataCtrl<ChampionshipDataMgr>();
}

void ChampionshipGameRankItem::SetBasicInfo(const ChampRank& rank, int32_t index) {
  Bind();
  SetText(rankOrder.Get(), rank.rank);
  // Stripes the list: index 0 hides the second background, 1 shows it, 2 hides it again. Items
  // outside the list pass 0 and so have none.
  SetActive(otherBg.Get(), index % 2 == 1);
  if (engine::Text* n = nickName.Get()) {
    // Player names may hold angle brackets; without rich text these show as typed and cannot
    // change the label's look.
    n->SetSupportRichText(false);
    n->SetText("");
    // The name is fitted to kNameLength so that a long one does not run into the columns beside
    // it.
    n->SetText(VantHelper::OptimizeName(rank.name, kNameLength));
  }
  SetText(Poin.Get(), std::to_string(rank.score));
}

void ChampionshipGameRankWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  if (auto* d = obj ? obj->GetComponent<ChampionshipGameRankWindowDataComponent>() : nullptr) {
    data_ = d;
    d->Top1ChampionshipGameRankItem = d->Bound<ChampionshipGameRankItem>("Top1ChampionshipGameRankItem");
    d->Top2ChampionshipGameRankItem = d->Bound<ChampionshipGameRankItem>("Top2ChampionshipGameRankItem");
    d->Top3ChampionshipGameRankItem = d->Bound<ChampionshipGameRankItem>("Top3ChampionshipGameRankItem");
    d->MyRankItemChampionshipGameRankItem = d->Bound<ChampionshipGameRankItem>("MyRankItemChampionshipGameRankItem");
    d->CloseButton = d->Bound<engine::Button>("CloseButton");
    d->LoopLoopListView2 = d->Bound<engine::LoopListView2>("LoopLoopListView2");
    AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
  } else {
    Debuger::Error("ChampionshipGameRankWindow: the template has no ChampionshipGameRankWindowDataComponent");
  }
  dataMgr_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  // The raw manager pointer is used only while this token lives. With no manager the token is
  // empty, which counts as expired, so Refresh needs just one test for both cases.
  dataLife_ = dataMgr_ ? dataMgr_->LifeToken() : std::weak_ptr<const void>();
  WindowBase::OnAwake();
}

void ChampionshipGameRankWindow::OnShow() {
  WindowBase::OnShow();
  Refresh();
}

void ChampionshipGameRankWindow::Refresh() {
  ChampionshipDataMgr* dm = dataLife_.expired() ? nullptr : dataMgr_;
  // The rows work on a copy, so the indices the list asks for while scrolling still fit the count
  // set below, even if the manager's ranks change meanwhile. Without a manager the list is
  // emptied.
  rankList = dm ? dm->ranks : std::vector<ChampRank>();
  ChampionshipGameRankWindowDataComponent* d = data_.Get();
  if (!d) return;
  // Without a rank of the player the four items stay as the template has them.
  if (dm && dm->myRank)
    for (ChampionshipGameRankItem* item : {d->MyRankItemChampionshipGameRankItem.Get(), d->Top1ChampionshipGameRankItem.Get(),
                                           d->Top2ChampionshipGameRankItem.Get(), d->Top3ChampionshipGameRankItem.Get()})
      if (item) item->SetBasicInfo(*dm->myRank, 0);
  engine::LoopListView2* list = d->LoopLoopListView2.Get();
  if (!list) return;
  const auto count = static_cast<int32_t>(rankList.size());
  // The list is set up once. Its callback reads rankList at the time of each call, so later
  // refreshes need only the new count and a redraw.
  if (!listInited) {
    listInited = true;
    std::weak_ptr<const void> life = LifeToken();
    list->InitListView(count, [this, life](engine::LoopListView2* view, int32_t index) -> engine::LoopListViewItem2* {
      return life.expired() ? nullptr : MakeItem(view, index);
    });
  }
  // False keeps the scroll position instead of jumping back to the top.
  list->SetListItemCount(count, false);
  // New ranks can have the same count as the old ones, so the rows on screen are redrawn
  // explicitly.
  list->RefreshAllShownItem();
}

engine::LoopListViewItem2* ChampionshipGameRankWindow::MakeItem(engine::LoopListView2* list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(rankList.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<ChampionshipGameRankItem>();
  // Here a template without the row component gives no item at all, unlike MakeRow of the result
  // window, which keeps the item.
  if (!row) {
    Debuger::Error("itemData is Null!");
    return nullptr;
  }
  row->SetBasicInfo(rankList[static_cast<size_t>(index)], index);
  return item;
}

// ---- notifications ----

void ChampionshipNotificationWindow::OnAwake() {
  // Closes without the closing tween.
  mDisableAnim = true;
  WindowBase::OnAwake();
}

void ChampionshipNotificationWindow::Listen(bool on) {
  // Repeated calls with the same state do nothing, so hide and destroy can both switch listening
  // off.
  if (on == listening_) return;
  listening_ = on;
  if (on)
    UIEventControl::AddListener(UIEventEnum::ChampNotificationHideComp, this, &ChampionshipNotificationWindow::OnHideComp);
  else
    UIEventControl::RemoveListener(UIEventEnum::ChampNotificationHideComp, this,
                                   &ChampionshipNotificationWindow::OnHideComp);
}

void ChampionshipNotificationWindow::OnShow() {
  WindowBase::OnShow();
  Listen(true);
}

void ChampionshipNotificationWindow::OnHide() {
  WindowBase::OnHide();
  // Listening stops before the banners are cleared: should Clear raise the hide event, OnHideComp
  // would otherwise pop from the queue this loop is walking.
  Listen(false);
  for (auto& n : shownQueue)
    if (ChampNotification* b = n.Get()) b->Clear();
  shownQueue.clear();
  waitingQueue.clear();
}

void ChampionshipNotificationWindow::OnDestroy() {
  WindowBase::OnDestroy();
  Listen(false);
}

void ChampionshipNotificationWindow::AddNotification(std::shared_ptr<ChampInfo> info) {
  engine::Transform* parent = FindPanel();
  // A template without the panel puts its banners straight under the window's root.
  if (!parent) parent = WindowTransform.Get();
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(kBannerPath, parent, true, true, true);
  auto* banner = obj ? obj->GetComponent<ChampNotification>() : nullptr;
  if (!banner) {
    Debuger::Error("ChampionshipNotificationWindow: \"{0}\" has no ChampNotification", kBannerPath);
    // An object that loaded but lacks the component is given back, or it would stay on the panel
    // with nothing to hide it.
    if (obj) AssetsManager::Instance().ReleaseObj(obj, true);
    return;
  }
  // The banner gets its championship before it is queued, because ShowNext may start it within
  // this same call.
  banner->UpdateInfo(std::move(info));
  waitingQueue.emplace_back(banner);
  ShowNext();
}

void ChampionshipNotificationWindow::ShowNext() {
  if (waitingQueue.empty()) return;
  engine::Weak<ChampNotification> next = waitingQueue.front();
  waitingQueue.pop_front();
  // The banner is counted as shown before it starts, so a hide event raised during
  // ShowNotification already finds it in the queue. One that has been destroyed is counted but not
  // started.
  shownQueue.push_back(next);
  if (ChampNotification* b = next.Get()) b->ShowNotification();
}

void ChampionshipNotificationWindow::OnHideComp(const std::any&) {
  // The event's argument is not read, so the oldest banner is taken as the one that ended. With
  // two showing, the first event leaves one in the queue and the second empties it and hides the
  // window.
  if (!shownQueue.empty()) shownQueue.pop_front();
  if (shownQueue.empty()) Hide();
}

void RegisterChampGameWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  WindowRegistry::Register<ChampionshipMatchWindow>();
  WindowRegistry::Register<ChampionshipResultWindow>();
  WindowRegistry::Register<ChampionshipGameRankWindow>();
  WindowRegistry::Register<ChampionshipNotificationWindow>();
  RegisterBindingReader<ChampionshipMatchWindowDataComponent>("ChampionshipMatchWindowDataComponent");
  RegisterBindingReader<ChampionshipResultWindowDataComponent>("ChampionshipResultWindowDataComponent");
  RegisterBindingReader<ChampionshipGameRankWindowDataComponent>("ChampionshipGameRankWindowDataComponent");
  // The ranking row uses a binding reader like the window components, since it too looks up its
  // labels by bound name. The notification window has no data component to register; its banner
  // comes from a separate asset.
  RegisterBindingReader<ChampionshipGameRankItem>("ChampionshipGameRankItem");
}

}  // namespace Game::Hall
