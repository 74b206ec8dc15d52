/*
 * Presents the season result held in the hall summary. OnAwake binds the template and measures the
 * reward area once; OnShow passes the result to ShowResult, which fills the two tiers, the place
 * and the dates and copies the rewards; BuildRewards then sizes the list and its area. The list
 * asks OnGetItemByIndex for cells, and those cells put their release on releaseAction. Hiding
 * releases the two emblems and then invokes releaseAction.
 */
#include "competition/segments/segment_settle_window.h"

#include <string>

#include "competition/segments/hall_segment.h"
#include "competition/segments/segment_data.h"
#include "competition/segments/segment_rwd_item.h"
#include "competition/segments/set_segment_icon.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_data_mgr.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace {

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// A star count beside its tier, shown only when there are any.
void StarCount(engine::Text* t, int32_t stars) {
  if (!t) return;
  t->gameObject()->SetActive(stars > 0);
  if (stars > 0) t->SetText(std::to_string(stars));
}

}  // namespace

void SegmentSettleWindowDataComponent::Bind() {
  LeftSetSegmentIcon = Bound<SetSegmentIcon>("LeftSetSegmentIcon");
  RightSetSegmentIcon = Bound<SetSegmentIcon>("RightSetSegmentIcon");
  RankNumTextPro = Bound<engine::Text>("RankNumTextPro");
  TimeTextPro = Bound<engine::Text>("TimeTextPro");
  LStartNumTextPro = Bound<engine::Text>("LStartNumTextPro");
  RStartNumTextPro = Bound<engine::Text>("RStartNumTextPro");
  BottomBgObj = BoundObject("BottomBgObj");
  LeftStarObj = BoundObject("LeftStarObj");
  RightStarObj = BoundObject("RightStarObj");
  RewardLoopListView2 = Bound<engine::LoopListView2>("RewardLoopListView2");
  // The area has to be a RectTransform, as its width is changed later. With a plain Transform the
  // reference stays empty and the measuring and sizing steps are skipped.
  if (engine::Transform* t = BoundTransform("RwdRect")) RwdRect = dynamic_cast<engine::RectTransform*>(t);
  OKBtnButton = Bound<engine::Button>("OKBtnButton");
}

void SegmentSettleWindow::OnAwake() {
  engine::GameObject* obj = WindowObject.Get();
  auto* d = obj ? obj->GetComponent<SegmentSettleWindowDataComponent>() : nullptr;
  WindowBase::OnAwake();
  hallDataMgr = World::GetExitsDataCtrl<HallDataMgr>();
  if (!d) {
    Debuger::Error("SegmentSettleWindow: the template has no SegmentSettleWindowDataComponent");
    return;
  }
  mData = d;
  d->Bind();
  AddButtonClickListener(d->OKBtnButton.Get(), [this] { Hide(); });
  // BuildRewards may narrow this area, so its full width and its position are read here, before
  // any change; read at a later show, the narrowed width would pass for the full one.
  if (engine::RectTransform* area = d->RwdRect.Get()) {
    rwdRectBase = area->rect();
    rwdRectPosition = area->localPosition();
  }
}

void SegmentSettleWindow::OnShow() {
  WindowBase::OnShow();
  // Cleared before the early return, so without a summary the rewards of an earlier show are gone
  // and OnGetItemByIndex returns null.
  rewards.clear();
  if (!hallDataMgr || !hallDataMgr->SegmentRankData) {
    Debuger::Warn("SegmentSettleWindow: no season summary to show");
    return;
  }
  ShowResult(hallDataMgr->SegmentRankData->rankReward);
}

void SegmentSettleWindow::ShowResult(const SegmentReward& r) {
  SegmentSettleWindowDataComponent* d = mData.Get();
  if (!d) return;
  if (SetSegmentIcon* left = d->LeftSetSegmentIcon.Get()) left->InitDataShow(r.perSeasonRankNo, kEmblemSize, kEmblemSize);
  if (SetSegmentIcon* right = d->RightSetSegmentIcon.Get())
    right->InitDataShow(ShownTier(r.curSeasonRankNo), kEmblemSize, kEmblemSize);
  if (engine::Text* t = d->RankNumTextPro.Get()) t->SetText(core::Format("NO.{0}", r.perSeasonRanking));
  // The star picture takes the tier into account, the count beside it does not: a count above 0
  // shows its number whatever the tier is.
  Show(d->LeftStarObj.Get(), ShowsStars(r.perSeasonRankNo, r.perSeasonStars));
  Show(d->RightStarObj.Get(), ShowsStars(r.curSeasonRankNo, r.currentSeasonStars));
  StarCount(d->LStartNumTextPro.Get(), r.perSeasonStars);
  StarCount(d->RStartNumTextPro.Get(), r.currentSeasonStars);
  if (engine::Text* t = d->TimeTextPro.Get())
    t->SetText(core::Format("{0}{1}-{2}", Trelm::UGUIPro::LocalizationManager::Instance().GetText("SegmentNextTime"),
                            TimeHelper::FormatTimestamp(r.curSeasonBeginTime, false, kDateFormat),
                            TimeHelper::FormatTimestamp(r.curSeasonEndTime, false, kDateFormat)));
  Show(d->BottomBgObj.Get(), !r.rewards.empty());
  if (r.rewards.empty()) return;
  // The list calls back for cells by index, also while it scrolls, and reads this copy then; it
  // must be filled before BuildRewards takes the count.
  rewards = r.rewards;
  BuildRewards();
}

// Fits the reward area to the rewards. With a full width of 600, 3 rewards whose content measures
// 250 end in an area 250 wide that does not scroll; 5 rewards still sit still, while 6 keep the
// 600 and scroll.
void SegmentSettleWindow::BuildRewards() {
  SegmentSettleWindowDataComponent* d = mData.Get();
  engine::LoopListView2* list = d ? d->RewardLoopListView2.Get() : nullptr;
  if (!list) return;
  const auto count = static_cast<int32_t>(rewards.size());
  // Items are laid out in the full area; a narrower one follows from their count below.
  if (engine::RectTransform* area = d->RwdRect.Get())
    area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, rwdRectBase.width);
  if (list->ListViewInited())
    list->SetListItemCount(count, true);
  else
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t i) { return OnGetItemByIndex(l, i); });
  list->MovePanelToItemIndex(0);
  const bool scrolls = count > kStillRewards;
  if (engine::ScrollRect* scroll = list->scrollRect()) scroll->horizontal = scrolls;
  engine::RectTransform* area = d->RwdRect.Get();
  if (!area) return;
  float width = rwdRectBase.width;
  // The content's width follows from the cells the list has laid out, so it is read after the
  // count is set and the panel has moved to the first item.
  if (!scrolls)
    if (engine::RectTransform* content = list->ContainerTrans()) width = content->rect().width;
  area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  area->SetLocalPosition(rwdRectPosition);
  // The view may have grown back to its full width: lay the rewards out for it.
  list->UpdateListView();
}

engine::LoopListViewItem2* SegmentSettleWindow::OnGetItemByIndex(engine::LoopListView2* list, int32_t index) {
  // The index is checked before an item is taken from the list, so an index outside the rewards
  // uses up no cell.
  if (index < 0 || index >= static_cast<int32_t>(rewards.size())) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  if (!item) return nullptr;
  if (auto* cell = item->gameObject()->GetComponent<SegmentRwdItem>())
    cell->SetItemData(this, rewards[static_cast<size_t>(index)]);
  return item;
}

void SegmentSettleWindow::OnHide() {
  WindowBase::OnHide();
  if (SegmentSettleWindowDataComponent* d = mData.Get()) {
    if (SetSegmentIcon* left = d->LeftSetSegmentIcon.Get()) left->RelaseObj();
    if (SetSegmentIcon* right = d->RightSetSegmentIcon.Get()) right->RelaseObj();
  }
  // Runs the Release of the filled cells, which also takes each of them off this event; a cell
  // comes back on it when it is filled again.
  releaseAction.Invoke();
}

void SegmentSettleWindow::OnDestroy() {
  releaseAction.Clear();
  WindowBase::OnDestroy();
}

void RegisterSegmentSettleWindow() {
  using Trelm::UIFramwork::RegisterBindingReader;
  Trelm::UIFramwork::WindowRegistry::Register<SegmentSettleWindow>();
  RegisterBindingReader<SegmentSettleWindowDataComponent>("SegmentSettleWindowDataComponent");
  RegisterBindingReader<SegmentRwdItem>("SegmentRwdItem");
}

}  // namespace Game::Hall
