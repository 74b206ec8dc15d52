/*
 * Fills the task rows and milestone cells of the daily-task page and turns their presses into
 * requests. SetItemData takes the data and binds the buttons; a press is reported, rests its
 * button, and then works from the data held. The end of the period is checked before a request is
 * sent, and a finished period leads to ExpiredSet instead. A refresh takes a longer way:
 * RefreshTask opens a dialog, and OnRefreshConfirm checks network, diamonds and the period before
 * it sends.
 */
#include "events/tasks/daily_task_item.h"

#include <algorithm>
#include <string>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/util/scene_extensions.h"
#include "core/util/time_helper.h"
#include "core/world.h"
#include "core/world_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "events/root/event_root_logic_ctrl.h"
#include "events/tasks/event_daily_task_data_mgr.h"
#include "events/tasks/event_daily_task_logic_ctrl.h"
#include "events/tasks/task_goto_manager.h"
#include "hall/hall_msg_mgr.h"
#include "shop/goods/shop_window.h"
#include "ui/framework/net_gate.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

constexpr float kButtonRest = 1.0f;
constexpr int32_t kClick = 1;

void Report(int32_t id) {
  if (auto* hall = World::GetExitsMsg<HallMsgMgr>()) hall->ReportEvent(id, kClick, static_cast<const HallMsgMgr::ExtraPairs*>(nullptr));
}

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

void Rest(engine::GameObject* go) {
  if (engine::Button* b = ButtonOf(go)) BaseT::DisableButtonComponentFor(b, kButtonRest);
}

void Bind(engine::GameObject* go, std::function<void()> action) {
  engine::Button* b = ButtonOf(go);
  if (!b) return;
  // A row can be filled more than once; without the clearing, one press would run the action once
  // for each fill.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

// The period is over when its end lies behind the server clock.
bool Over(int64_t expireTime) { return TimeHelper::GetLeftTime(expireTime) < 0; }

void ExpiredSet() {
  Trelm::UIFramwork::ToastManager::ShowToast("PassTaskRefresh", true);
  // The toast shows either way; new details are asked for only when the root logic exists.
  if (EventRootLogicCtrl* root = FindEventRootLogic()) root->DailyTaskDetailRequest();
}

// No network outside the login world: the toast, and nothing is sent.
bool Offline() {
  // The login world passes without UINetGate being asked.
  if (!WorldManager::IsLoginWorld() && !Trelm::UIFramwork::UINetGate::HasNetwork()) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("NoNet");
    return true;
  }
  return false;
}

}  // namespace

// ---- the task row ----

float DailyTaskItem::ProgressWidth(int64_t completeCount, int64_t count) {
  if (count <= 0) return 0.0f;
  // The sum runs in double because a float holds whole numbers exactly only up to 16777216.
  // Example: 3 of 4 gives 3 * 454 / 4 = 340.5.
  return static_cast<float>(static_cast<double>(completeCount) * kProgressWidth / static_cast<double>(count));
}

void DailyTaskItem::BindButtons() {
  // refreshBtn is looked up here, while goBtn and collectBtn are inherited and used as they stand
  // after the base SetItemData.
  refreshBtn = BoundObject("refreshBtn");
  Bind(refreshBtn.Get(), [this] { RefreshTask(); });
  Bind(goBtn.Get(), [this] { GoToTask(); });
  Bind(collectBtn.Get(), [this] { CollectReward(); });
}

void DailyTaskItem::SetItemData(const TaskContentInfo* info) {
  if (!info) return;
  EventTaskItemBase::SetItemData(info);
  BindButtons();
  const auto* daily = dynamic_cast<const DailyTaskContentInfo*>(info);
  // A plain TaskContentInfo clears the copy left by an earlier fill, and the refresh steps return
  // early when it is empty.
  dailyInfo = daily ? std::optional<DailyTaskContentInfo>(*daily) : std::nullopt;
  if (engine::GameObject* refresh = refreshBtn.Get())
    refresh->SetActive(daily && daily->refresh.remainderCount >= 1 && daily->state == 0);
  if (engine::Image* fill = image_progress.Get())
    SceneObjectExtension::SetWidth(fill->gameObject(), ProgressWidth(info->completeCount, info->count));
}

// With no task held the answer is false, so a false result does not prove that there is a task;
// the callers test for that themselves.
bool DailyTaskItem::Expired() const { return taskInfo && Over(taskInfo->expireTime); }

void DailyTaskItem::OnTaskExpired() { ExpiredSet(); }

// Shared by the first press and the return from the shop, so both show the price held in dailyInfo
// at that moment.
void DailyTaskItem::ShowRefreshTip() {
  if (!dailyInfo) return;
  Trelm::UIFramwork::UIManager::Instance().ShowReFreshUI(
      dailyInfo->refresh.refreshSpentAmount, [this] { OnRefreshConfirm(); }, [this] { OnRefreshCancel(); },
      "daily_attention", "daily_reFreshCost", true);
}

void DailyTaskItem::RefreshTask() {
  // Report and rest come before the checks, so a press on an expired row is still counted and
  // still pauses the button.
  Report(kRefreshReport);
  Rest(refreshBtn.Get());
  if (!dailyInfo) return;
  if (Expired()) {
    OnTaskExpired();
    return;
  }
  ShowRefreshTip();
}

void DailyTaskItem::OnRefreshConfirm() {
  if (!dailyInfo || Offline()) return;
  auto* user = World::GetExitsDataCtrl<UserDataMgr>();
  // A balance equal to the price is enough: 20 diamonds cover a price of 20. Missing user data
  // falls through to the offer to buy, just like too few diamonds.
  if (user && user->diamond() >= dailyInfo->refresh.refreshSpentAmount) {
    // The dialog can stay open past the end of the period, so the check made in RefreshTask is
    // repeated before sending.
    if (Expired()) {
      OnTaskExpired();
      return;
    }
    if (auto* logic = FindEventDailyTaskLogic()) logic->DailyTaskRefreshTaskRequest(dailyInfo->id, dailyInfo->date);
    return;
  }
  Trelm::UIFramwork::UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, "NoDiamondCanBuy",
                                                       [this] { GoBuyDiamonds(); }, {}, "confirm", "cancel", true,
                                                       "CommonTip", engine::TextAnchor::MiddleCenter);
}

void DailyTaskItem::GoBuyDiamonds() {
  Game::Shop::ShopWindow::Open(Game::Shop::GoodsType::Jewel, Game::Shop::EnterShopEventType::EnterType_5, {});
  // Asks again after the shop call, so the refresh can be confirmed without another press on the
  // row.
  ShowRefreshTip();
}

void DailyTaskItem::GoToTask() {
  Report(kGoReport);
  Rest(goBtn.Get());
  if (!taskInfo) return;
  if (Expired()) {
    OnTaskExpired();
    return;
  }
  // The target is chosen by the task's condition id, not by the task's own id.
  if (auto* jump = TaskGotoManager::Instance()) jump->GotoTask(taskInfo->taskConditionId, "EventRootWindow");
}

void DailyTaskItem::CollectReward() {
  Report(kCollectReport);
  Rest(collectBtn.Get());
  if (!taskInfo) return;
  if (Expired()) {
    OnTaskExpired();
    return;
  }
  // The date sent is the one held with the task, not one read from the clock here.
  if (auto* logic = FindEventDailyTaskLogic()) logic->DailyTaskCollectTaskRewardRequest(taskInfo->id, taskInfo->date);
}

// ---- the milestone cell ----

void DailyTaskExpRewardItem::BindMilestoneFields() {
  collectRewardBtn = BoundObject("collectRewardBtn");
  text_exp = Bound<Trelm::UGUIPro::TextPro>("text_exp");
  imageProcess = BoundObject("imageProcess");
  image_rewardBg = Bound<engine::Image>("image_rewardBg");
  animator = Bound<engine::Animator>("animator");
  expEffect = BoundObject("expEffect");
  mask = BoundObject("mask");
  Bind(collectRewardBtn.Get(), [this] { CollectExpReward(); });
}

void DailyTaskExpRewardItem::SetItemData(const DailyTaskExpReward* step, int64_t exp, const std::vector<int64_t>& received) {
  if (!step) return;
  // A step without rewards hands null to the base, since front() on an empty vector is undefined.
  EventRewardItemBase::SetItemData(step->rewards.empty() ? nullptr : &step->rewards.front());
  BindMilestoneFields();
  // Kept as a copy because the press comes later, when the caller's step may be gone.
  reward = *step;
  const bool reached = exp >= step->exp;
  // Collected milestones are known by their points, not by an index. With exp 50 and received
  // {20}, step 40 is claimable, step 20 shows the mask, and step 60 is neither reached nor
  // collected.
  const bool collected = std::find(received.begin(), received.end(), step->exp) != received.end();
  claimable_ = reached && !collected;
  if (engine::Image* bg = image_rewardBg.Get())
    bg->SetSprite(AssetsManager::Instance().LoadAtlasSprite(kAtlas, claimable_ ? "bg_meirirenwu_kelingqu" : "bg_meirirenwu_bukelingqu"));
  if (engine::GameObject* b = collectRewardBtn.Get()) b->SetActive(claimable_);
  if (engine::GameObject* e = expEffect.Get()) e->SetActive(claimable_);
  if (engine::Animator* a = animator.Get()) a->SetEnabled(claimable_);
  // This mark stays on after collecting, unlike the button, effect and animation, which follow
  // claimable_.
  if (engine::GameObject* p = imageProcess.Get()) p->SetActive(reached);
  if (auto* t = text_exp.Get()) t->SetText(std::to_string(step->exp));
  if (engine::GameObject* m = mask.Get()) m->SetActive(collected);
}

void DailyTaskExpRewardItem::CollectExpReward() {
  Report(kCollectReport);
  Rest(collectRewardBtn.Get());
  if (!reward) return;
  EventDailyTaskDataMgr* data = FindEventDailyTaskData();
  // A milestone is checked against the end of the whole daily record; having no record is handled
  // like a finished period.
  if (!data || !data->dailyTaskAllInfo || Over(data->dailyTaskAllInfo->expireTime)) {
    ExpiredSet();
    return;
  }
  // The points value identifies the milestone in the request. claimable_ is not tested again here,
  // as SetItemData leaves the button active only while it holds.
  if (auto* logic = FindEventDailyTaskLogic()) logic->DailyTaskCollectExpRewardRequest(reward->exp);
}

void RegisterDailyTaskRows() {
  Trelm::UIFramwork::RegisterBindingReader<DailyTaskItem>("DailyTaskItem");
  Trelm::UIFramwork::RegisterBindingReader<DailyTaskExpRewardItem>("DailyTaskExpRewardItem");
}

}  // namespace Game::Hall
