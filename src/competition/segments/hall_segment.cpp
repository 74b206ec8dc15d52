/*
 * Fills the hall's segment badge from a SegmentRankHallData and queues a season's one-time
 * windows. InitShow picks one of three states: hidden, closed with a text, or open with the place.
 * ChangeLan later rewrites only the closed text, so it relies on the visibility InitShow has set.
 * Both ask Locked and Settling, which keeps them agreed on the state. The windows go through
 * HallWindowLinks, and the button of the rewards window ends in OnNewSeasonClick, which is static
 * and needs no badge.
 */
#include "competition/segments/hall_segment.h"

#include <string>

#include "competition/segments/set_segment_icon.h"
#include "core/format.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/items.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "hall/hall_data_mgr.h"
#include "hall/hall_msg_mgr.h"
#include "hall/hall_window_hooks.h"
#include "hall/items_get_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "engine/ui/text.h"

namespace Game::Hall {

using Trelm::UGUIPro::LocalizationManager;
using Trelm::UIFramwork::UIManager;

namespace {

constexpr const char* kUnlockWindow = "SegmentUnlockWindow";
constexpr const char* kSettleWindow = "SegmentSettleWindow";
constexpr int32_t kClick = 1;

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// Rewards as the items window shows them: durations in minutes become whole days; below 1
// (a plain count) the value stays.
Items RewardItems(const std::vector<Reward>& rewards) {
  // With 4320 minutes the item shows 3 days, with 2000 it shows 1.
  return Items::FromList(
      rewards, [](const Reward& r) { return LimitItem(r.goodsId, r.count, r.hours < 1 ? r.hours : r.hours / 1440); },
      false);
}

}  // namespace

// Reaching the limit unlocks: with a limit of 4, level 3 is locked and level 4 is open.
bool HallSegment::Locked(const SegmentRankHallData& d) { return d.level < d.segmentLevelLimit; }

// The start counts and the end does not: with settlement at 100 and the next begin at 200, times
// 100 to 199 settle and 200 is open again.
bool HallSegment::Settling(const SegmentRankHallData& d) {
  return d.sysTime - d.segmentSettlementTime >= 0 && d.sysTime - d.nextSegmentBeginTime < 0;
}

void HallSegment::InitShow(const SegmentRankHallData& data, bool firstShow) {
  // Before the season begins the return also skips the queue below, so no one-time window appears.
  if (data.sysTime < data.segmentBeginTime) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const bool locked = Locked(data), settling = Settling(data);
  Show(BoundObject("lockObj"), locked);
  Show(BoundObject("RootBtnObj"), !locked);
  if (SetSegmentIcon* icon = Bound<SetSegmentIcon>("Root"))
    icon->InitDataShow(ShownTier(data.rankNo), kBadgeWidth, kBadgeHeight, false);
  // A badge can be both locked and settling; SetBotText then gives the level text, because it
  // looks at the lock first.
  if (locked || settling) {
    Show(BoundObject("SegmentBot"), true);
    Show(BoundObject("SegmentRank"), false);
    SetBotText(data, locked);
  } else {
    Show(BoundObject("SegmentRank"), true);
    Show(BoundObject("SegmentBot"), false);
    SetText(Bound<engine::Text>("RankNum"), core::Format("NO.{0}", data.ranking));
  }
  if (firstShow) QueueFirstShowWindows(data);
}

void HallSegment::ChangeLan(const SegmentRankHallData& data) {
  const bool locked = Locked(data);
  // An open badge shows only the place, whose "NO.{0}" pattern is not localized.
  if (!locked && !Settling(data)) return;
  SetBotText(data, locked);
}

void HallSegment::SetBotText(const SegmentRankHallData& data, bool locked) {
  LocalizationManager& lan = LocalizationManager::Instance();
  SetText(Bound<engine::Text>("BotText"),
          locked ? core::Format(lan.GetText("SegmentUnlock"), data.segmentLevelLimit) : lan.GetText("SegmentSettle"));
}

void HallSegment::QueueFirstShowWindows(const SegmentRankHallData& data) {
  if (data.animationExists) HallWindowLinks::Push(kUnlockWindow);
  if (!data.segmentSettlementAlert) return;
  HallWindowLinks::Push(kSettleWindow);
  // Rewards are queued only behind the result window, and only when there are some.
  if (data.rankReward.rewards.empty()) return;
  const Items items = RewardItems(data.rankReward.rewards);
  // The lambda carries its own copy of the items, since data is only a reference borrowed for this
  // call.
  HallWindowLinks::Push(HallWindowNames::ItemsGet, {}, false, [items] {
    if (auto* window = UIManager::Instance().GetWindw<ItemsGetWindow>())
      window->ShowItems(items, nullptr, "", "NewSeasonBtn", &HallSegment::OnNewSeasonClick, false);
  });
}

void HallSegment::OnNewSeasonClick() {
  auto* hallData = World::GetExitsDataCtrl<HallDataMgr>();
  // Missing hall data is treated like a tier below 1.
  if (!hallData || hallData->CurSegment < 1) {
    Trelm::UIFramwork::ToastManager::ShowToast("NextSegmentJoin", true);
  } else {
    if (auto* items = UIManager::Instance().GetWindw<ItemsGetWindow>()) items->SetVisible(false);
    HallWindowLinks::Open(HallWindowNames::Segment);
  }
  if (auto* msg = World::GetExitsMsg<HallMsgMgr>())
    msg->ReportEvent(kReportNewSeason, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

}  // namespace Game::Hall
