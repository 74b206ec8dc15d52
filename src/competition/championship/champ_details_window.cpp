/*
 * Shows one championship on four pages (rewards, rules, history, ranking) with an action area to
 * apply, cancel or start. SetData makes the championship the open one, hands it to the action area
 * and the three list tabs, and opens the rewards page. A tab asks for its rows when it is first
 * refreshed with a valid target; a ChampDataRefreshed event then refreshes the matching tab, whose
 * list pulls the rows through ProvideRow. The rows stay in the data manager, which the tabs share
 * and reach only while its life token holds. The action area instead reads its championship anew
 * each frame.
 */
#include "competition/championship/champ_details_window.h"

#include "account/heads/head_ctrl.h"
#include "competition/championship/champ_match_start.h"
#include "competition/championship/champ_readers.h"
#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_msg_mgr.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/rewards_comp.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// A null parent or a path that is not found both give null, which SetActive accepts, so optional
// parts of a template need no checks of their own.
engine::GameObject* ChildObject(engine::Transform* t, const std::string& path) {
  engine::Transform* c = t ? t->Find(path) : nullptr;
  return c ? c->gameObject() : nullptr;
}

// A list item of the tab's template with its row cell, set up once; null past the rows. An item
// whose template lacks the cell is returned empty, with a line.
template <class Cell, class Row>
engine::LoopListViewItem2* ProvideRow(engine::LoopListView2* list, const std::vector<Row>& rows, int32_t index,
                                      const char* what) {
  if (index < 0 || index >= static_cast<int32_t>(rows.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(ChampTabComp::kItemTemplate);
  if (!item) return nullptr;
  auto* cell = item->gameObject()->template GetComponent<Cell>();
  if (!cell) {
    Debuger::Error("{0}: the row template has no cell component", what);
    return item;
  }
  // The flag stays with the recycled item, so Init and its child lookups run once per item, while
  // SetData below runs each time the item is given a row.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    cell->Init();
  }
  cell->SetData(rows[static_cast<size_t>(index)]);
  return item;
}

}  // namespace

// ---- rows ----

void ChampMedals::Bind(engine::Transform* row) {
  // The medal objects are named from 1, the array counts from 0: medals[0] is "rank/1".
  for (int i = 0; i < 3; ++i) medals[i] = ChildObject(row, "rank/" + std::to_string(i + 1));
  text = TransformAgent::FindComponent<engine::Text>(row, "rank/Txt");
}

void ChampMedals::Show(bool top, int32_t place, const std::string& label) {
  // Place 2 with top set lights only medals[1]. Without top all three go dark and the text takes
  // their place.
  for (int i = 0; i < 3; ++i) SetActive(medals[i].Get(), top && place == i + 1);
  if (engine::Text* t = text.Get()) {
    // The label is written only when it will be seen; for a top place the text object is hidden
    // and keeps its old content.
    if (!top) t->SetText(label);
    SetActive(t->gameObject(), !top);
  }
}

void ChampRewardsComp::RewardsCell::Init() {
  medals.Bind(transform());
  rewards = TransformAgent::FindComponent<RewardsComp>(transform(), "Rewards");
}

void ChampRewardsComp::RewardsCell::SetData(const ChampRewards& row) {
  // rankStart picks the medal, and Rank() supplies the text for rows outside the top.
  medals.Show(row.IsTop(), row.rankStart, row.Rank());
  if (RewardsComp* r = rewards.Get()) r->Init(row.rewards);
}

void ChampRankComp::RankCell::Init() {
  engine::Transform* t = transform();
  medals.Bind(t);
  score = TransformAgent::FindComponent<engine::Text>(t, "score");
  name = TransformAgent::FindComponent<engine::Text>(t, "Name");
  head = HeadCtrl::Of(ChildObject(t, "Head"));
  frame = HeadFrameCtrl::Of(ChildObject(t, "HeadFrame"));
  rewards = TransformAgent::FindComponent<RewardsComp>(t, "Rewards");
}

void ChampRankComp::RankCell::SetData(const ChampRank& row) {
  medals.Show(row.IsTop(), row.rankNum, row.rank);
  if (engine::Text* s = score.Get()) s->SetText(std::to_string(row.score));
  if (engine::Text* n = name.Get()) {
    // The name is chosen by a player, so rich text is off and any tags in it appear as plain
    // characters. It is also shortened to kNameWidth.
    n->SetSupportRichText(false);
    n->SetText(VantHelper::OptimizeName(row.name, kNameWidth));
  }
  if (HeadCtrl* h = head.Get()) h->LoadHead(row.headUrl, row.headID, true, false);
  if (HeadFrameCtrl* f = frame.Get()) f->PlaySpine(row.framID, DefaultHeadFrameType::Common, true, false);
  if (RewardsComp* r = rewards.Get()) r->Init(row.rewards);
}

void ChampHistoryComp::HistroyCell::Init() {
  time = TransformAgent::FindComponent<engine::Text>(transform(), "time");
  rank = TransformAgent::FindComponent<engine::Text>(transform(), "rank");
  rewards = TransformAgent::FindComponent<RewardsComp>(transform(), "Rewards");
}

void ChampHistoryComp::HistroyCell::SetData(const ChampRewardsHistory& row) {
  if (engine::Text* t = time.Get()) t->SetText(row.ShowTime());
  // History rows show the rank as a plain number, with no medals.
  if (engine::Text* r = rank.Get()) r->SetText(std::to_string(row.rank));
  if (RewardsComp* r = rewards.Get()) r->Init(row.rewards);
}

// ---- tabs ----

ChampionshipDataMgr* ChampTabComp::data() const { return dataLife_.expired() ? nullptr : data_; }

bool ChampTabComp::HasTarget() const {
  // True only if the data manager is alive, the tab has a championship with a target, and that
  // same object is the one the manager reports as open. The manager's rows belong to the open
  // championship, so a tab holding another one must show none and send nothing.
  const ChampionshipDataMgr* d = data();
  return d && shown && shown->Target() && d->OpenInfo() == shown;
}

void ChampTabComp::Init(ChampionshipDataMgr* dataMgr) {
  data_ = dataMgr;
  // The manager is held as a raw pointer; data() returns it only while this token has not expired.
  dataLife_ = dataMgr ? dataMgr->LifeToken() : std::weak_ptr<const void>();
  list_ = TransformAgent::FindComponent<engine::LoopListView2>(transform(), "Rect");
  // Runs before the check for the list, so a tab's own parts are resolved even when its template
  // has no list.
  OnInit();
  engine::LoopListView2* l = list_.Get();
  if (!l) {
    Debuger::Error("{0}: no recycled list at \"Rect\"", gameObject()->name());
    return;
  }
  engine::Weak<ChampTabComp> self(this);
  // Without a target the list starts with 0 rows, and Refress sets the real count later. The
  // callback checks the tab and its target again, because the list may ask for a row after either
  // has gone.
  l->InitListView(HasTarget() ? Count() : 0, [self](engine::LoopListView2* lv, int32_t i) -> engine::LoopListViewItem2* {
    ChampTabComp* tab = self.Get();
    return tab && tab->HasTarget() ? tab->Provide(lv, i) : nullptr;
  });
}

// Serves both the opening of a page and the arrival of data. The first call with a target sends
// the request and draws the rows already stored; the call made when the answer arrives finds
// requested set and only redraws.
void ChampTabComp::Refress() {
  ChampionshipDataMgr* d = data();
  const bool target = HasTarget();
  // requested is set only when something was really sent, so a refresh without a target or message
  // manager leaves the request to a later one.
  if (!requested && target && d && d->msgMgr) {
    Send(*d->msgMgr);
    requested = true;
  }
  if (engine::LoopListView2* l = list_.Get(); l && l->ListViewInited()) {
    l->SetListItemCount(target ? Count() : 0, true);
    // Setting the count alone is not relied on for the content: rows that stay in view are filled
    // again with the current data.
    l->RefreshAllShownItem();
  }
  // Comes last and does not depend on the list, so the tab's fixed parts follow the same data as
  // its rows.
  OnRefress();
}

int32_t ChampRewardsComp::Count() const { return data() ? data()->RewardsCnt() : 0; }
void ChampRewardsComp::Send(ChampionshipMsgMgr& msg) { msg.ChampionshipRewards(); }
engine::LoopListViewItem2* ChampRewardsComp::Provide(engine::LoopListView2* l, int32_t index) {
  return data() ? ProvideRow<RewardsCell>(l, data()->rewards, index, "ChampRewardsComp") : nullptr;
}

int32_t ChampRankComp::Count() const { return data() ? data()->RankCnt() : 0; }
void ChampRankComp::Send(ChampionshipMsgMgr& msg) { msg.ChampionshipCurrentRanList(); }
engine::LoopListViewItem2* ChampRankComp::Provide(engine::LoopListView2* l, int32_t index) {
  return data() ? ProvideRow<RankCell>(l, data()->ranks, index, "ChampRankComp") : nullptr;
}
// The player's own row sits outside the list but uses the same RankCell as the others. Since
// ProvideRow never touches it, the component is added here if the template lacks it, and Init is
// called by hand.
void ChampRankComp::OnInit() {
  engine::GameObject* my = ChildObject(transform(), "MyRank");
  myRank_ = my;
  if (engine::GameObject* cellObj = ChildObject(transform(), "MyRank/Cell")) {
    auto* cell = cellObj->GetComponent<RankCell>();
    if (!cell) cell = cellObj->AddComponent<RankCell>();
    myCell_ = cell;
    cell->Init();
  }
}
void ChampRankComp::OnRefress() {
  const ChampionshipDataMgr* d = data();
  // The own row needs both a stored rank and a valid target; otherwise it is hidden instead of
  // keeping the values of a championship shown earlier.
  const bool mine = d && d->myRank.has_value() && HasTarget();
  SetActive(myRank_.Get(), mine);
  if (mine)
    if (RankCell* c = myCell_.Get()) c->SetData(*d->myRank);
}

int32_t ChampHistoryComp::Count() const { return data() ? data()->HistorysCnt() : 0; }
void ChampHistoryComp::Send(ChampionshipMsgMgr& msg) { msg.ChampionshipGameHistory(); }
engine::LoopListViewItem2* ChampHistoryComp::Provide(engine::LoopListView2* l, int32_t index) {
  return data() ? ProvideRow<HistroyCell>(l, data()->historys, index, "ChampHistoryComp") : nullptr;
}
void ChampHistoryComp::OnInit() {
  bg_ = ChildObject(transform(), "Bg");
  none_ = ChildObject(transform(), "None");
}
void ChampHistoryComp::OnRefress() {
  // The list with its background and the "None" object exclude each other. While a first request
  // is still unanswered there are no rows, so "None" is what shows.
  const bool rows = HasTarget() && Count() > 0;
  SetActive(bg_.Get(), rows);
  if (engine::LoopListView2* l = list_.Get()) SetActive(l->gameObject(), rows);
  SetActive(none_.Get(), !rows);
}

// ---- action area ----

void ChampBtnControl::Init() {
  engine::Transform* t = transform();
  tip_ = TransformAgent::FindComponent<engine::Text>(t, "Tip/Tip");
  time_ = TransformAgent::FindComponent<engine::Text>(t, "Tip/Time");
  mask_ = ChildObject(t, "Mask");
  start_ = TransformAgent::FindComponent<engine::Button>(t, "Start");
  apply_ = ChildObject(t, "Apply");
  applyBtn_ = TransformAgent::FindComponent<engine::Button>(t, "Apply/Btn");
  cost_ = TransformAgent::FindComponent<engine::Text>(t, "Apply/Cost/Num");
  cancel_ = TransformAgent::FindComponent<engine::Button>(t, "Cancel");
  // The click handlers hold the control weakly and do nothing once it is gone.
  engine::Weak<ChampBtnControl> self(this);
  if (engine::Button* b = start_.Get())
    b->onClick.AddListener([self] {
      if (ChampBtnControl* c = self.Get()) c->OnStartClick();
    });
  if (engine::Button* b = applyBtn_.Get())
    b->onClick.AddListener([self] {
      if (ChampBtnControl* c = self.Get()) c->OnApplyClick();
    });
  if (engine::Button* b = cancel_.Get())
    b->onClick.AddListener([self] {
      if (ChampBtnControl* c = self.Get()) c->OnCancelClick();
    });
  shown_ = 0;
}

void ChampBtnControl::OnDestroy() {
  for (engine::Button* b : {start_.Get(), applyBtn_.Get(), cancel_.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

// Called for each championship the window is given. The message manager is kept with its life
// token, which the apply and cancel clicks check before sending.
void ChampBtnControl::SetData(std::shared_ptr<ChampInfo> info, ChampionshipMsgMgr* msgMgr) {
  info_ = std::move(info);
  msg_ = msgMgr;
  msgLife_ = msgMgr ? msgMgr->LifeToken() : std::weak_ptr<const void>();
  // Forced, because the new championship may have the same sign state as the former one, and the
  // buttons would then be left untouched.
  UpdateInfo(true);
  const ChampApply* fee = info_ ? info_->Cost() : nullptr;
  if (engine::Text* c = cost_.Get())
    c->SetText(fee ? VantHelper::OptimizeGoodsMoney(static_cast<float>(fee->count)) : std::string());
}

// The two texts are rewritten on each call, so the time keeps running. The mask and the buttons
// are switched only when the sign state differs from the last one drawn, or when forced.
void ChampBtnControl::UpdateInfo(bool force) {
  if (!info_) return;
  if (engine::Text* t = tip_.Get()) t->SetText(info_->ShowTip());
  if (engine::Text* t = time_.Get()) t->SetText(info_->ShowTime());
  const int32_t sign = static_cast<int32_t>(info_->signState);
  if (!force && sign == shown_) return;
  shown_ = sign;
  SetActive(mask_.Get(), info_->CanNot());
  if (engine::Button* b = start_.Get()) SetActive(b->gameObject(), info_->CanStart());
  SetActive(apply_.Get(), info_->NotSign());
  if (engine::Button* b = cancel_.Get()) SetActive(b->gameObject(), info_->HasSign());
}

void ChampBtnControl::Update() { UpdateInfo(false); }

void ChampBtnControl::OnStartClick() {
  if (!info_ || !info_->Target()) return;
  const std::string id = info_->Target()->ID;
  // The open id is set before the match is started, so the data manager already points at this
  // championship when the match window takes over.
  if (auto* d = World::GetExitsDataCtrl<ChampionshipDataMgr>()) d->OpenId = id;
  Trelm::UIFramwork::WindowBase* w =
      Trelm::UIFramwork::UIManager::Instance().VisibleWindow(IChampionshipMatchWindow::kWindowName);
  // The cast of a null pointer gives null too, so a window that is not visible and one of another
  // type both end in the error line.
  if (auto* match = dynamic_cast<IChampionshipMatchWindow*>(w))
    match->StartMatch(id);
  else
    Debuger::Error("ChampBtnControl: {0} cannot start a match", IChampionshipMatchWindow::kWindowName);
}

void ChampBtnControl::OnApplyClick() {
  // Only sends the request. The buttons change later, when Update sees another sign state in the
  // championship.
  if (msg_ && !msgLife_.expired()) msg_->ChampionshipApply();
}

void ChampBtnControl::OnCancelClick() {
  if (msg_ && !msgLife_.expired()) msg_->ChampionshipCancelApply();
}

// ---- window ----

void ChampDetailsWindowDataComponent::GeneratorListener(ChampDetailsWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  TitleText = Bound<engine::Text>("TitleText");
  GiftsChampRewardsComp = Bound<ChampRewardsComp>("GiftsChampRewardsComp");
  RuleTrans = BoundObject("RuleTrans");
  RuleText = Bound<engine::Text>("RuleText");
  HistoryChampHistoryComp = Bound<ChampHistoryComp>("HistoryChampHistoryComp");
  RankChampRankComp = Bound<ChampRankComp>("RankChampRankComp");
  CompChampBtnControl = Bound<ChampBtnControl>("CompChampBtnControl");
  GiftsToggle = Bound<engine::Toggle>("GiftsToggle");
  RuleToggle = Bound<engine::Toggle>("RuleToggle");
  HistoryToggle = Bound<engine::Toggle>("HistoryToggle");
  RankToggle = Bound<engine::Toggle>("RankToggle");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Close(); });
  engine::Weak<ChampDetailsWindowDataComponent> self(this);
  window->AddToggleClickListener(GiftsToggle.Get(), [self](bool on, engine::Toggle*) {
    auto* d = self.Get();
    if (!d || !on) return;
    d->ShowPage(0);
    // The refresh on opening is what sends the tab's first request, so history and ranking need
    // not be fetched while nobody looks at them.
    if (ChampRewardsComp* c = d->GiftsChampRewardsComp.Get()) c->Refress();
  });
  window->AddToggleClickListener(RuleToggle.Get(), [self](bool on, engine::Toggle*) {
    // The rule page has no tab component and thus nothing to refresh.
    if (auto* d = self.Get(); d && on) d->ShowPage(1);
  });
  window->AddToggleClickListener(HistoryToggle.Get(), [self](bool on, engine::Toggle*) {
    auto* d = self.Get();
    if (!d || !on) return;
    d->ShowPage(2);
    if (ChampHistoryComp* c = d->HistoryChampHistoryComp.Get()) c->Refress();
  });
  window->AddToggleClickListener(RankToggle.Get(), [self](bool on, engine::Toggle*) {
    auto* d = self.Get();
    if (!d || !on) return;
    d->ShowPage(3);
    if (ChampRankComp* c = d->RankChampRankComp.Get()) c->Refress();
  });
}

void ChampDetailsWindowDataComponent::ShowPage(int page) {
  // Both arrays share one order, 0 rewards, 1 rules, 2 history, 3 ranking, and the handlers above
  // pass these numbers. A new page needs its entry at the same place in both, and a higher loop
  // limit.
  engine::Toggle* toggles[] = {GiftsToggle.Get(), RuleToggle.Get(), HistoryToggle.Get(), RankToggle.Get()};
  engine::GameObject* pages[] = {GiftsChampRewardsComp ? GiftsChampRewardsComp->gameObject() : nullptr, RuleTrans.Get(),
                                 HistoryChampHistoryComp ? HistoryChampHistoryComp->gameObject() : nullptr,
                                 RankChampRankComp ? RankChampRankComp->gameObject() : nullptr};
  for (int i = 0; i < 4; ++i) {
    // Set without notice, since the toggle's handler calls ShowPage itself and would run again for
    // a change made here.
    if (toggles[i] && toggles[i]->isOn() != (i == page)) toggles[i]->SetIsOnWithoutNotify(i == page);
    SetActive(pages[i], i == page);
  }
}

void ChampDetailsWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  ChampDetailsWindowDataComponent* d = obj ? obj->GetComponent<ChampDetailsWindowDataComponent>() : nullptr;
  if (d) {
    data_ = d;
    d->GeneratorListener(this);
  } else {
    Debuger::Error("ChampDetailsWindow: the template has no ChampDetailsWindowDataComponent");
  }
  msg_ = World::GetExitsMsg<ChampionshipMsgMgr>();
  WindowBase::OnAwake();
  // The base class has been woken by now, but without the component there is nothing to set up or
  // to refresh, so the event is not listened to either.
  if (!d) return;
  if (ChampBtnControl* b = d->CompChampBtnControl.Get()) b->Init();
  ChampionshipDataMgr* dataMgr = msg_ ? msg_->dataMgr : nullptr;
  if (ChampRankComp* c = d->RankChampRankComp.Get()) c->Init(dataMgr);
  if (ChampRewardsComp* c = d->GiftsChampRewardsComp.Get()) c->Init(dataMgr);
  if (ChampHistoryComp* c = d->HistoryChampHistoryComp.Get()) c->Init(dataMgr);
  // Listening starts on awake and ends on destroy, so data that arrives while the window is hidden
  // still reaches its tab.
  EventManager::Instance().ChampDataRefreshed.AddListener(this, &ChampDetailsWindow::OnChampRefress);
}

void ChampDetailsWindow::OnDestroy() {
  WindowBase::OnDestroy();
  EventManager::Instance().ChampDataRefreshed.RemoveListener(this, &ChampDetailsWindow::OnChampRefress);
}

void ChampDetailsWindow::Close() {
  Hide();
  if (ChampDetailsWindowDataComponent* d = data_.Get()) {
    // Three of the four pages carry state to reset; the rule page has no tab component.
    if (ChampRewardsComp* c = d->GiftsChampRewardsComp.Get()) c->ResetState();
    if (ChampRankComp* c = d->RankChampRankComp.Get()) c->ResetState();
    if (ChampHistoryComp* c = d->HistoryChampHistoryComp.Get()) c->ResetState();
  }
}

void ChampDetailsWindow::SetData(std::shared_ptr<ChampInfo> info) {
  info_ = std::move(info);
  if (!info_) return;
  // Must precede the refresh below: HasTarget compares the tab's championship with the one the
  // manager has open, and a mismatch gives an empty list and no request.
  if (info_->Target())
    if (ChampionshipDataMgr* dm = msg_ ? msg_->dataMgr : nullptr) dm->OpenId = info_->Target()->ID;
  ChampDetailsWindowDataComponent* d = data_.Get();
  if (!d) return;
  if (engine::Text* t = d->TitleText.Get()) {
    t->SetSupportRichText(false);
    t->SetText(info_->Title());
  }
  if (ChampBtnControl* b = d->CompChampBtnControl.Get()) b->SetData(info_, msg_);
  // All three tabs get the championship now, but only the rewards tab is refreshed here. The
  // others draw it when their page is opened or their data arrives.
  for (ChampTabComp* c : std::initializer_list<ChampTabComp*>{d->GiftsChampRewardsComp.Get(), d->RankChampRankComp.Get(),
                                                             d->HistoryChampHistoryComp.Get()})
    if (c) c->shown = info_;
  d->ShowPage(0);
  // ShowPage switches the toggles silently, so the handler that normally refreshes this tab does
  // not run and the call is made here.
  if (ChampRewardsComp* c = d->GiftsChampRewardsComp.Get()) c->Refress();
}

// Refreshes only the tab whose data changed, whether or not its page is open. As this goes through
// Refress, a tab that has not asked for its rows yet may send its request here.
void ChampDetailsWindow::OnChampRefress(ChampRefressType kind) {
  ChampDetailsWindowDataComponent* d = data_.Get();
  if (!d) return;
  switch (kind) {
    case ChampRefressType::Rank:
      if (ChampRankComp* c = d->RankChampRankComp.Get()) c->Refress();
      break;
    case ChampRefressType::Rewards:
      if (ChampRewardsComp* c = d->GiftsChampRewardsComp.Get()) c->Refress();
      break;
    case ChampRefressType::History:
      if (ChampHistoryComp* c = d->HistoryChampHistoryComp.Get()) c->Refress();
      break;
    // Needs no work here: the action area reads the championship again in each Update.
    case ChampRefressType::Base: break;
  }
}

void RegisterChampDetailsWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<ChampDetailsWindow>();
  Trelm::UIFramwork::RegisterBindingReader<ChampDetailsWindowDataComponent>("ChampDetailsWindowDataComponent");
  RegisterPlainReader<ChampBtnControl>("ChampBtnControl");
  RegisterPlainReader<ChampRewardsComp>("ChampRewardsComp");
  RegisterPlainReader<ChampRankComp>("ChampRankComp");
  RegisterPlainReader<ChampHistoryComp>("ChampHistoryComp");
  // The row cells are nested classes but are registered under their bare names, without the tab's
  // name in front.
  RegisterPlainReader<ChampRewardsComp::RewardsCell>("RewardsCell");
  RegisterPlainReader<ChampRankComp::RankCell>("RankCell");
  RegisterPlainReader<ChampHistoryComp::HistroyCell>("HistroyCell");
}

}  // namespace Game::Hall
