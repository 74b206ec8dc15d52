/*
 * Draws the segment window from two sources in turn. Each show fills the header from the hall's
 * summary, resets the paging and sends a list request; the SegmentLists event then leads to a
 * second Refresh from the segment data, which also fills the list. The list pulls its rows through
 * OnGetItemByIndex, which reads the data manager's ArrayList, so that array and the item count
 * must change together. Rows and buttons lead on to the player card, rules, records, share card
 * and quick game. Hiding undoes the listener and the emblem, since the window object itself is
 * kept for the next show.
 */
#include "competition/segments/segment_window.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "account/heads/head_ctrl.h"
#include "account/user_data_mgr.h"
#include "competition/segments/segment_data_mgr.h"
#include "competition/segments/segment_msg_mgr.h"
#include "competition/segments/segment_share_window.h"
#include "competition/segments/set_segment_icon.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_logic_ctrl.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window.h"
#include "hall/hall_window_hooks.h"
#include "hall/hall_world.h"
#include "hall/items_get_window.h"
#include "hall/record_last_game_info.h"
#include "hall/rule_windows.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"
#include "ui/widgets/loop_list_update_tip.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

namespace {

constexpr int32_t kClick = 1;
constexpr int32_t kDomino = 10021, kQiuQiu = 10023, kLudo = 10019;
constexpr const char* kRecordWindow = "SegmentRecWindow";

// This and SetText accept null, because bound elements are weak references that may be empty.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
// Works byte by byte. The unsigned char parameter matters: std::toupper is undefined for negative
// values, which the bytes of non-ASCII text would give where char is signed.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

// ---- rows ----

void SegmentItem::SetItemData(SegmentWindow* window, const RankData& rank, bool own) {
  // The list reuses row objects, so each call must set or clear every element; anything skipped
  // would keep the previous player's data. The entry is copied because OnClick needs it later,
  // when the ranking may have been replaced.
  mRow = rank;
  mOwn = own;
  if (window) mList = window->List();
  // The listener is added on the first fill only. Adding it on each reuse would open the player
  // card several times for one click.
  if (!mBound) {
    if (engine::Button* b = Bound<engine::Button>("item")) {
      engine::Weak<SegmentItem> self(this);
      b->onClick.AddListener(engine::UIEvent<>::Handler::Owned(this, [self] {
        if (SegmentItem* s = self.Get()) s->OnClick();
      }));
    }
    mBound = true;
  }
  // A negative account id marks a row without a player: its place shows "-", its name and amount
  // "---".
  const bool empty = rank.accountId < 0;
  // Places 1 to 3 switch on their own Rank_N object and hide the number text. Place 2 shows only
  // Rank_2, place 7 shows only the text "7", and a player with place 0 shows neither.
  for (int i = 1; i <= 3; ++i) Show(BoundObject("Rank_" + std::to_string(i)), !empty && rank.ranking == i);
  engine::Text* place = Bound<engine::Text>("Rank");
  if (place) {
    place->gameObject()->SetActive(rank.ranking >= 4 || empty);
    place->SetText(empty ? "-" : rank.ranking >= 4 ? std::to_string(rank.ranking) : std::string());
  }
  if (HeadCtrl* h = HeadCtrl::Of(BoundObject("Head"))) h->LoadHead(rank.headImg, rank.faceDynamicID, true, false);
  if (HeadFrameCtrl* f = HeadFrameCtrl::Of(BoundObject("HeadFrame")))
    f->PlaySpine(rank.ornamentID, DefaultHeadFrameType::Common, true, false);
  if (engine::Text* name = Bound<engine::Text>("Name")) {
    // Another player's name is shown as written, never as markup.
    name->SetSupportRichText(false);
    name->SetText(empty ? "---" : rank.name);
  }
  SetText(Bound<engine::Text>("CoinNum"), empty ? "---" : VantHelper::OptimizeMoney(rank.amount));
}

void SegmentItem::OnClick() {
  // Rows without a player, and id 0, open no card.
  if (mRow.accountId < 1) return;
  engine::Transform* head = BoundTransform("Head");
  engine::Vector3 pos = head ? head->position() : engine::Vector3::zero();
  // A list row finds its list by climbing its parents. The own row lies outside the list, so the
  // climb ends at null and the list remembered by SetItemData is used instead.
  engine::Transform* list = transform()->parent();
  while (list && !list->gameObject()->GetComponent<engine::LoopListView2>()) list = list->parent();
  if (!list && mList) list = mList->transform();
  // The card moves 3.4 along x and one unit towards the list's own height. With the list at y 0, a
  // row at y -2 puts the card at -1 and a row at y 2 puts it at 1. Without a list the card moves
  // down.
  const bool below = list && pos.y < list->position().y;
  pos = pos + engine::Vector3(3.4f, below ? 1.0f : -1.0f, 0.0f);
  // Another player's gold stays hidden on a segment card; the own row shows the own balance.
  GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(kCardGame), mRow.accountId, pos, false, nullptr, true,
                                       mOwn ? -1 : -2, PlayerInfoType::Segment, 0);
}

// ---- the window's elements ----

void SegmentWindowDataComponent::GeneratorListener(SegmentWindow* w) {
  // Each name must match the element's name in the template's bindings. The click handlers hold
  // the bare window pointer, so they rely on the window outliving its buttons' clicks.
  CloseButton = Bound<engine::Button>("CloseButton");
  ExplainButton = Bound<engine::Button>("ExplainButton");
  ShareButton = Bound<engine::Button>("ShareButton");
  RecordButton = Bound<engine::Button>("RecordButton");
  RewardButton = Bound<engine::Button>("RewardButton");
  QuickButton = Bound<engine::Button>("QuickButton");
  TimeTextPro = Bound<engine::Text>("TimeTextPro");
  LevelNameTextPro = Bound<engine::Text>("LevelNameTextPro");
  StartNumTextPro = Bound<engine::Text>("StartNumTextPro");
  RankLoopListView2 = Bound<engine::LoopListView2>("RankLoopListView2");
  LoopListUpdateTip = Bound<::LoopListUpdateTip>("LoopListUpdateTip");
  RootSetSegmentIcon = Bound<SetSegmentIcon>("RootSetSegmentIcon");
  StartBgObj = BoundObject("StartBgObj");
  DominoObj = BoundObject("DominoObj");
  QiuQiuObj = BoundObject("QiuQiuObj");
  LudoObj = BoundObject("LudoObj");
  SelfSegmentItem = Bound<SegmentItem>("SelfSegmentItem");
  Title = Bound<engine::HorizontalLayoutGroup>("Title");
  w->AddButtonClickListener(CloseButton.Get(), [w] { w->OnCloseClick(); });
  w->AddButtonClickListener(ExplainButton.Get(), [w] { w->OnExplainClick(); });
  w->AddButtonClickListener(RewardButton.Get(), [w] { w->OnRewardClick(); });
  w->AddButtonClickListener(ShareButton.Get(), [w] { w->OnShareClick(); });
  w->AddButtonClickListener(RecordButton.Get(), [w] { w->OnRecordClick(); });
  w->AddButtonClickListener(QuickButton.Get(), [w] { w->OnQuickClick(); });
}

// ---- lifecycle ----

void SegmentWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  SegmentWindowDataComponent* d = obj ? obj->GetComponent<SegmentWindowDataComponent>() : nullptr;
  WindowBase::OnAwake();
  msgMgr = World::GetExitsMsg<SegmentMsgMgr>();
  dataMgr = World::GetExitsDataCtrl<SegmentDataMgr>();
  hallDataMgr = World::GetExitsDataCtrl<HallDataMgr>();
  hallMsgMgr = World::GetExitsMsg<HallMsgMgr>();
  // Without the component mData stays empty, and the later methods check for that before they
  // touch an element.
  if (!d) {
    Debuger::Error("SegmentWindow: the template has no SegmentWindowDataComponent");
    return;
  }
  mData = d;
  d->GeneratorListener(this);
}

void SegmentWindow::OnShow() {
  WindowBase::OnShow();
  // The flag pairs each AddListener with one RemoveListener, so a repeated show cannot register
  // the handler twice and handle one answer two times.
  if (!mListening) {
    UIEventControl::AddListener(UIEventEnum::SegmentLists, this, &SegmentWindow::OnSegmentLists);
    mListening = true;
  }
  // Must come before the request at the end of this method, which reads Page() and would otherwise
  // carry on from where the last visit stopped paging.
  if (dataMgr) dataMgr->ResetPaging();
  SegmentWindowDataComponent* d = mData.Get();
  if (engine::HorizontalLayoutGroup* title = d ? d->Title.Get() : nullptr)
    title->SetSpacing(static_cast<int32_t>(LocalizationManager::Instance().CurrentLanguage()) == 1 ? -65.0f : -80.0f);
  // Gives the window a tier and a time at once, before the list answer has arrived.
  Refresh(true);
  const int32_t uid = HallWorld::UserData ? HallWorld::UserData->id() : 0;
  const auto record = RecordLastGameInfo::Load(RecordLastGameInfo::kLastGameKey, uid);
  // With no saved record for this user the domino picture is shown. The value is kept because the
  // quick button also decides by it.
  mLastGameId = record ? record->gameId : kDomino;
  if (d) {
    Show(d->DominoObj.Get(), mLastGameId == kDomino);
    Show(d->QiuQiuObj.Get(), mLastGameId == kQiuQiu);
    Show(d->LudoObj.Get(), mLastGameId == kLudo);
  }
  if (dataMgr) dataMgr->SegmentListRequest(dataMgr->Page(), dataMgr->PageSize());
}

void SegmentWindow::StopListening() {
  if (!mListening) return;
  UIEventControl::RemoveListener(UIEventEnum::SegmentLists, this, &SegmentWindow::OnSegmentLists);
  mListening = false;
}

void SegmentWindow::OnHide() {
  WindowBase::OnHide();
  StopListening();
  if (auto* hall = UIManager::Instance().GetWindw<HallWindow>()) hall->SetCanvasAlpha(1);
  // Releasing also resets the emblem's tier to 0, so the next show loads it again even for the
  // same tier.
  if (SegmentWindowDataComponent* d = mData.Get())
    if (SetSegmentIcon* icon = d->RootSetSegmentIcon.Get()) icon->RelaseObj();
  if (auto* items = UIManager::Instance().GetWindw<ItemsGetWindow>()) {
    items->SetVisible(true);
    UIManager::Instance().HideWindow(items);
  }
}

void SegmentWindow::OnDestroy() {
  // Normally hide has removed the listener already and this does nothing; it covers a window
  // destroyed without a hide, whose handler would otherwise point at a dead object.
  StopListening();
  WindowBase::OnDestroy();
}

engine::LoopListView2* SegmentWindow::List() const {
  SegmentWindowDataComponent* d = mData.Get();
  return d ? d->RankLoopListView2.Get() : nullptr;
}

// ---- data ----

void SegmentWindow::OnSegmentLists(const std::any&) {
  if (!dataMgr) return;
  // While more pages follow, the page counter already stands on the next one to ask for. Page() 2
  // with hasNext means page 1 has just arrived; Page() 2 without it means page 2 was the last.
  const int32_t loaded = dataMgr->hasNext() ? dataMgr->Page() - 1 : dataMgr->Page();
  // Later pages and answers during a paging reset only end the tip's loading state. The header is
  // redrawn just for a first page.
  if (loaded > 1 || dataMgr->isResetPage()) {
    if (SegmentWindowDataComponent* d = mData.Get())
      if (::LoopListUpdateTip* tip = d->LoopListUpdateTip.Get()) tip->OnLoadMoreFinished();
    return;
  }
  Refresh(false);
}

void SegmentWindow::Refresh(bool fromHall) {
  SegmentWindowDataComponent* d = mData.Get();
  if (!d) return;
  const SegmentRankHallData* hall = hallDataMgr && hallDataMgr->SegmentRankData ? &*hallDataMgr->SegmentRankData : nullptr;
  const RankData* own = dataMgr && dataMgr->userRank ? &*dataMgr->userRank : nullptr;
  // A missing source gives tier 0, for which the emblem below is cleared rather than loaded.
  const int32_t tier = fromHall ? (hall ? hall->rankNo : 0) : (own ? own->rankNo : 0);
  SetText(d->LevelNameTextPro.Get(), Upper(LocalizationManager::Instance().GetText(core::Format("Segment_{0}", tier))));
  // Stars need the player's own ranking entry, so a refresh from the hall hides them even if an
  // entry from an earlier visit is still held.
  const bool stars = !fromHall && own && ShowsStars(own->rankNo, own->starSize);
  Show(d->StartBgObj.Get(), stars);
  if (stars) SetText(d->StartNumTextPro.Get(), std::to_string(own->starSize));
  if (SetSegmentIcon* icon = d->RootSetSegmentIcon.Get()) icon->InitDataShow(tier, kIconSize, kIconSize, false);
  // The three times are taken from one source together, so the remaining time is never worked out
  // from a mix of hall and segment values. They stay 0 if that source is missing.
  int64_t now = 0, settle = 0, next = 0;
  if (fromHall && hall) {
    now = hall->sysTime, settle = hall->segmentSettlementTime, next = hall->nextSegmentBeginTime;
  } else if (!fromHall && dataMgr) {
    now = dataMgr->sysTime, settle = dataMgr->settlementTime(), next = dataMgr->nextBeginTime();
  }
  SetText(d->TimeTextPro.Get(), TimeHelper::FormatSeasonLeftTime(now, settle, next, true));
  // Independent of fromHall: an entry kept from an earlier answer fills the own row right away.
  if (own)
    if (SegmentItem* self = d->SelfSegmentItem.Get()) self->SetItemData(this, *own, true);
  // When the data is marked as the same, the header above has been redrawn but the list is left
  // alone.
  if (!dataMgr || dataMgr->isSame) return;
  // Has to precede the count given to the list, because the row callback indexes this array.
  dataMgr->ArrayList = dataMgr->rankList;
  engine::LoopListView2* list = List();
  if (!list) return;
  // One item more than there are players, for the tip: 20 players give 21 items, with rows at 0 to
  // 19 and the tip at 20.
  const int32_t count = static_cast<int32_t>(dataMgr->ArrayList.size()) + 1;
  // The list takes its callback once, at its first filling; afterwards only the count is changed.
  if (list->ListViewInited()) {
    list->SetListItemCount(count, true);
  } else {
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return OnGetItemByIndex(l, i); });
  }
  // A new ranking may have the same length, so the rows on screen are refreshed whatever the
  // count.
  list->RefreshAllShownItem();
}

engine::LoopListViewItem2* SegmentWindow::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  // Without a data manager the count is 0: index 0 then gives the tip, and the row code below,
  // which uses dataMgr unchecked, is not reached.
  const int32_t count = dataMgr ? static_cast<int32_t>(dataMgr->ArrayList.size()) : 0;
  if (index < 0 || index > count) return nullptr;
  if (index == count) {
    engine::LoopListViewItem2* tip = list->NewListViewItem(kTipTemplate);
    if (SegmentWindowDataComponent* d = mData.Get())
      if (::LoopListUpdateTip* t = d->LoopListUpdateTip.Get()) t->UpdateLoadingTip(tip, false);
    return tip;
  }
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<SegmentItem>())
    row->SetItemData(this, dataMgr->ArrayList[static_cast<size_t>(index)]);
  else
    Debuger::Error("SegmentWindow: the row template has no SegmentItem");
  // The last row sits right above the tip.
  item->Padding = index == count - 1 ? 0.0f : item->Padding;
  return item;
}

// ---- buttons ----

void SegmentWindow::Report(int32_t id) {
  if (hallMsgMgr) hallMsgMgr->ReportEvent(id, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

void SegmentWindow::OnCloseClick() {
  Hide();
  if (hallMsgMgr) hallMsgMgr->SegmentRankRequest();
}

void SegmentWindow::OnExplainClick() {
  // Explain and reward open the same rules; only the last argument differs, 1 here and 0 there.
  // The click is reported even if the window did not open.
  if (RuleWindow* rules = UIManager::Instance().PopUpWindow<RuleWindow>())
    rules->ShowRules(static_cast<RuleType>(kRuleSegment), 1);
  Report(kReportExplain);
}

void SegmentWindow::OnRewardClick() {
  if (RuleWindow* rules = UIManager::Instance().PopUpWindow<RuleWindow>())
    rules->ShowRules(static_cast<RuleType>(kRuleSegment), 0);
  Report(kReportReward);
}

void SegmentWindow::OnShareClick() {
  UIManager::Instance().PopUpWindow<SegmentShareWindow>();
  Report(kReportShare);
}

void SegmentWindow::OnRecordClick() {
  // Opened by name, so this code needs no header of the records window.
  HallWindowLinks::Open(kRecordWindow);
  Report(kReportRecord);
}

void SegmentWindow::OnQuickClick() {
  UIManager& ui = UIManager::Instance();
  ui.HideWindow("ModeSelectWindow");
  ui.HideWindow(HallWindowNames::LudoSelect);
  // Only a last game of Ludo hides this window here, and it goes before the game is entered. For
  // the other games it is left open at this point.
  if (mLastGameId == kLudo) Hide();
  if (auto* logic = World::GetExitsLogicCtrl<HallLogicCtrl>()) logic->EnterGameByLastGameInfo(false);
  Report(kReportQuick);
}

void RegisterSegmentWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<SegmentWindow>();
  // OnAwake and the row callback find these two components by type, so both need a reader beside
  // the window's own registration.
  RegisterBindingReader<SegmentWindowDataComponent>("SegmentWindowDataComponent");
  RegisterBindingReader<SegmentItem>("SegmentItem");
}

}  // namespace Game::Hall
