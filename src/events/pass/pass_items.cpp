/*
 * Fills the pass's list rows and reward cells from the records handed to them, and sends the
 * requests their buttons ask for. SetItemData first calls Bind to resolve the template parts, then
 * stores the record and redraws. The cells built on PassItemBase go on to ItemShow, which reads
 * the item's config row, picks the icon box and leaves the drawing to the base. The level row
 * draws its two icons itself and waits on the shared HotPatchManager download event while one is
 * not ready. Rows are reused for other records, so a new binding has to overwrite or clear what
 * the last one left, including its hooks on a previous window.
 */
#include "events/pass/pass_items.h"

#include <algorithm>

#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "events/pass/pass_data_mgr.h"
#include "events/pass/pass_msg_mgr.h"
#include "events/pass/pass_view_helpers.h"
#include "events/pass/pass_reward_window.h"
#include "events/pass/pass_window.h"
#include "events/pass/upgrade_pass_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;
using Trelm::UIFramwork::ReportEventID;
using Trelm::UIFramwork::ReportEventType;

namespace {
using PassView::Show;
using PassView::SetText;
// The current language as a number, to compare with the languageId of a task's text lines and with
// the literal ids used below.
std::int32_t LanguageId() {
  return static_cast<std::int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
}
// Copies the item's config row. An unknown id gives a default-built row, so callers have a row to
// read in either case and need no null check.
GlobalItemData Row(std::int32_t id) {
  auto row = ConfigConter::FindGlobalItemData(id);
  return row ? *row : GlobalItemData{};
}
bool Contains(const std::vector<std::int32_t>& v, std::int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
// Collects the numbered parts of a field, counting up from 0 until a name is missing from
// fieldPaths. With "Cnt0", "Cnt1" and "Cnt3" bound, the list holds two entries, because the gap
// ends it. The test is on the path and not on the object found, so users of the list still check
// each entry.
template <class T>
std::vector<engine::Weak<T>> BoundList(const Trelm::UIFramwork::BindingComponent& c, const std::string& field) {
  std::vector<engine::Weak<T>> out;
  for (int i = 0;; ++i) {
    const std::string name = field + std::to_string(i);
    if (!c.fieldPaths.count(name)) break;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      out.emplace_back(c.BoundObject(name));
    else
      out.emplace_back(c.template Bound<T>(name));
  }
  return out;
}
// Null when the part is missing or when its transform is not a RectTransform.
engine::RectTransform* BoundRect(const Trelm::UIFramwork::BindingComponent& c, const std::string& field) {
  return dynamic_cast<engine::RectTransform*>(c.BoundTransform(field));
}
void Report(PassWindow* window, std::int32_t id) {
  if (window) window->ReportEvent(static_cast<ReportEventID>(id), ReportEventType::CLICK);
}
}  // namespace

std::string PassItemTip(const GlobalItemData& item) {
  const bool english = LanguageId() == 1;
  return (english ? item.englishTypeDes : item.indonesiaTypeDes) + " : " + (english ? item.englishName : item.indonesiaName);
}

// ---- PassGetItems ----

void PassGetItems::Bind() {
  if (bound_) return;
  PassItemBase::Bind();
  Num = Bound<engine::Text>("Num");
}

void PassGetItems::SetItemData(PassRewardWindow* owner, const PassItem& item) {
  Bind();
  // A cell that moves to another window must leave the old window's release action first;
  // otherwise releasing the old window would take down the icon the cell now shows for the new
  // one.
  if (window && window != owner) window->releaseItems.Remove({this, &PassGetItems::Release});
  window = owner;
  if (window) {
    // Removing before adding leaves one entry after three bindings to the same window, so the
    // release action calls this cell once.
    window->releaseItems.Remove({this, &PassGetItems::Release});
    window->releaseItems.Add({this, &PassGetItems::Release});
  }
  // ItemShow works from ItemDataId, so the id has to be set before that call.
  ItemDataId = item.id;
  SetText(Num.Get(), AmountText(item));
  ItemShow();
}

void PassGetItems::ItemShow() {
  ReadItemData();
  // The box is set only for an item row with a non-zero id, while the base call below runs either
  // way. It draws with these fields, so they must be filled before it.
  if (globalItemData.id != 0) {
    DefaultWid = kWidth;
    DefaultHig = kHeight;
    HeadOffset = kHeadOffset;
  }
  PassItemBase::ItemShow();
}

void PassGetItems::Release() {
  PassItemBase::Release();
  // The window pointer itself is kept, so a later SetItemData can still compare it with the new
  // owner, and a second Release only asks to remove a hook that is already gone.
  if (window) window->releaseItems.Remove({this, &PassGetItems::Release});
}

// ---- PassTaskItem ----

void PassTaskItem::Bind() {
  if (bound_) return;
  PassItemBase::Bind();
  ExpNum = Bound<engine::Text>("ExpNum");
  Cnt = BoundList<engine::Text>(*this, "Cnt");
  GoBtn = Bound<engine::Button>("GoBtn");
  GetBtn = Bound<engine::Button>("GetBtn");
  Cover = BoundObject("Cover");
  Slider_ = BoundList<engine::GameObject>(*this, "Slider_");
  text_progress = BoundList<engine::Text>(*this, "text_progress");
  image_progress = BoundList<engine::Image>(*this, "image_progress");
  grey_progress = BoundList<engine::Image>(*this, "grey_progress");
  // The bars fill from the left whatever the template's filled image says.
  for (auto* bars : {&image_progress, &grey_progress})
    for (auto& b : *bars)
      if (engine::Image* img = b.Get()) {
        img->SetType(engine::ImageType::Filled);
        img->SetFillMethod(engine::FillMethod::Horizontal);
        img->SetFillOrigin(0);
      }
  Times = BoundObject("Times");
  TimeNum = Bound<engine::Text>("TimeNum");
}

float PassTaskItem::Progress(const TaskCnt& c) {
  // A condition with no target is met; the bar never leaves 0..1.
  if (c.count <= 0) return 1.0f;
  // The casts come before the division because integers would give 0 for 3 of 4 instead of 0.75. A
  // completeCount past its target, such as 9 of 4, is capped at 1.
  return std::clamp(static_cast<float>(c.completeCount) / static_cast<float>(c.count), 0.0f, 1.0f);
}

// Shows one task group. For a weekly row the state picks the visible part: -1 the cover, 1 the Get
// button, 0 the Go button. A cycle row shows none of these three and no sliders, but its times
// instead.
void PassTaskItem::SetItemData(PassWindow* owner, const Tasks& group, bool cycle) {
  Bind();
  if (window && window != owner) window->closeCallbacks.Remove({this, &PassTaskItem::Release});
  window = owner;
  task = group;
  isCycle = cycle;
  if (window) {
    window->closeCallbacks.Remove({this, &PassTaskItem::Release});
    window->closeCallbacks.Add({this, &PassTaskItem::Release});
    // The listeners capture the row and read task and isCycle at the click, not at the binding, so
    // they act on the record the row holds at that moment.
    window->AddButtonClickListener(GoBtn.Get(), [this] {
      if (isCycle) return;
      // A false first argument with a click value of 0 is the combination for which
      // PassLogicCtrl::HandleGetServerTime compares the server time with expireTime, and then
      // either jumps to the task or raises the time-out event.
      if (auto* msg = World::GetExitsMsg<PassMsgMgr>()) msg->SendGetServerTime(false, task.expireTime, task.taskConditionId, 0);
      Report(window, kGoReport);
    });
    window->AddButtonClickListener(GetBtn.Get(), [this] {
      if (isCycle) return;
      if (auto* msg = World::GetExitsMsg<PassMsgMgr>()) msg->SendPassGetTaskRequest(task.date, task.groupId, 3);
      Report(window, kGetReport);
    });
  }
  const bool weekly = !cycle;
  Show(Cover.Get(), task.state == -1 && weekly);
  Show(GetBtn.Get(), weekly && task.state == 1);
  Show(GoBtn.Get(), weekly && task.state == 0);
  for (auto& s : Slider_) Show(s.Get(), weekly);
  Show(Times.Get(), cycle);

  // With two or more conditions, meeting one is enough to grey the bars of the unmet ones. With
  // 5/5 and 1/3, the first keeps its normal bar, full, and the second shows its grey bar at a
  // third. A row with a single condition is not greyed.
  bool metByAny = false;
  if (weekly && task.tasks.size() >= 2)
    for (const auto& c : task.tasks) metByAny = metByAny || c.completeCount >= c.count;
  const std::int32_t language = LanguageId();
  // Conditions beyond the template's Cnt texts are not shown. The text and bar lists are bound
  // separately and may be shorter, so each is checked against j on its own.
  for (size_t j = 0; j < task.tasks.size() && j < Cnt.size(); ++j) {
    const TaskCnt& c = task.tasks[j];
    if (cycle) {
      SetText(TimeNum.Get(), std::to_string(c.receiveTimes));
    } else {
      if (j < text_progress.size())
        SetText(text_progress[j].Get(), VantHelper::OptimizeMoney(c.completeCount) + "/" + VantHelper::OptimizeMoney(c.count));
      const float fill = Progress(c);
      const bool grey = metByAny && c.completeCount < c.count;
      if (j < image_progress.size())
        if (engine::Image* bar = image_progress[j].Get()) {
          // Both bars of a pair get the same fill and opposite visibility, so a recycled row can
          // switch between normal and grey without leaving the other one on.
          bar->SetFillAmount(fill);
          bar->gameObject()->SetActive(!grey);
        }
      if (j < grey_progress.size())
        if (engine::Image* bar = grey_progress[j].Get()) {
          bar->SetFillAmount(fill);
          bar->gameObject()->SetActive(grey);
        }
    }
    for (const auto& line : c.content)
      if (line.languageId == language) {
        SetText(Cnt[j].Get(), line.content);
        break;
      }
  }
  // A recycled row keeps nothing of the task it showed before.
  ReleasePassItemIcon(iconObject);
  HidePassItemIcon(Icon.Get(), Root.Get(), HeadCover.Get(), Loading.Get());
  SetText(ExpNum.Get(), "");
  // The row has one icon and one ExpNum, so with several rewards each round overwrites the count
  // before it and the last one remains. Without rewards the row stays cleared.
  for (const auto& r : task.rewards) {
    ItemDataId = r.id;
    SetText(ExpNum.Get(), VantHelper::OptimizeMoney(r.count));
    ItemShow();
  }
}

void PassTaskItem::ItemShow() {
  // Has to come first, since IsAnimated judges the row it loads. Animated items get a box of 90 by
  // 90, the others 105 by 105.
  ReadItemData();
  if (globalItemData.id != 0) {
    const bool animated = IsAnimated(globalItemData);
    DefaultWid = DefaultHig = animated ? 90.0f : 105.0f;
    HeadOffset = 20;
  }
  PassItemBase::ItemShow();
}

void PassTaskItem::Release() {
  PassItemBase::Release();
  if (window) window->closeCallbacks.Remove({this, &PassTaskItem::Release});
}

// ---- PassPayItem ----

void PassPayItem::Bind() {
  if (bound_) return;
  PassItemBase::Bind();
  ItemName = Bound<engine::Text>("ItemName");
  AddNum = Bound<engine::Text>("AddNum");
}

void PassPayItem::SetItemData(UpgradePassWindow* owner, const PassPayItemInfo& item, std::int32_t slot) {
  Bind();
  if (window && window != owner) window->releaseItems.Remove({this, &PassPayItem::Release});
  window = owner;
  // The info and the slot are stored before ItemShow, which reads both to choose the text and the
  // icon size.
  info = item;
  index = slot;
  if (window) {
    window->releaseItems.Remove({this, &PassPayItem::Release});
    window->releaseItems.Add({this, &PassPayItem::Release});
  }
  ItemDataId = item.id;
  ItemShow();
}

void PassPayItem::ItemShow() {
  ReadItemData();
  if (engine::Text* name = ItemName.Get()) {
    // Item names come from the item table: never markup.
    name->SetSupportRichText(false);
    // A negative count means the item is shown by its name; zero and above are shown as an amount.
    if (info.count < 0)
      name->SetText(LanguageId() == 2 ? globalItemData.indonesiaName : globalItemData.englishName);
    else
      name->SetText(VantHelper::OptimizeMoney(info.count));
  }
  // A levelId of 5 reads "+5", with the plus sign at size 60 and the number at 72. The size tags
  // are markup, so unlike ItemName this text depends on rich text. Zero or less hides it.
  Show(AddNum.Get(), info.levelId > 0);
  if (info.levelId > 0)
    SetText(AddNum.Get(), "<size=60>+</size><size=72>" + std::to_string(info.levelId) + "</size>");
  if (globalItemData.id != 0) {
    // Slot 0 gets the large box of 314 by 320; the other slots share 180 by 156.
    DefaultWid = index == 0 ? 314.0f : 180.0f;
    DefaultHig = index == 0 ? 320.0f : 156.0f;
    HeadOffset = 58;
  }
  PassItemBase::ItemShow();
}

void PassPayItem::Release() {
  PassItemBase::Release();
  if (window) window->releaseItems.Remove({this, &PassPayItem::Release});
}

// ---- PassLevelItem ----

void PassLevelItem::Bind() {
  // Awake and SetItemData both call Bind, in whichever order they come. The first call looks the
  // parts up and the later ones return here.
  if (bound_) return;
  bound_ = true;
  FreeBtn = Bound<engine::Button>("FreeBtn");
  FreeIcon = Bound<engine::Image>("FreeIcon");
  FreeRoot = BoundTransform("FreeRoot");
  FreeHeadCover = BoundRect(*this, "FreeHeadCover");
  FreeNum = Bound<engine::Text>("FreeNum");
  FreeCover = BoundObject("FreeCover");
  FreeLoading = BoundObject("FreeLoading");
  LevelNum = Bound<engine::Text>("LevelNum");
  PayBtn = Bound<engine::Button>("PayBtn");
  PayIcon = Bound<engine::Image>("PayIcon");
  PayRoot = BoundTransform("PayRoot");
  PayHeadCover = BoundRect(*this, "PayHeadCover");
  PayNum = Bound<engine::Text>("PayNum");
  PayCover = BoundObject("PayCover");
  PayLoading = BoundObject("PayLoading");
  UnLevelBg = BoundObject("UnLevelBg");
  LockLine = BoundObject("LockLine");
  LockIcon = BoundObject("LockIcon");
  FreeEffect = BoundObject("FreeEffect");
  FreeEdge = Bound<engine::ParticleSystem>("FreeEdge");
  PayEffect = BoundObject("PayEffect");
  PayStar = Bound<engine::ParticleSystem>("PayStar");
  PaySweep = Bound<engine::ParticleSystem>("PaySweep");
  PayEdge = Bound<engine::ParticleSystem>("PayEdge");
  LockEffect = Bound<engine::Animator>("LockEffect");
  DinGuang = BoundObject("DinGuang");
}

void PassLevelItem::RegisterLevelEffect() {
  auto* data = World::GetExitsDataCtrl<PassDataMgr>();
  if (!data) return;
  // The entry holds the row's own effects: the window's effect phase reads them to run the
  // glow of every claimable row in step.
  auto it = std::find_if(data->LevelItems.begin(), data->LevelItems.end(),
                         [this](const auto& entry) { return entry.first == transform(); });
  // The key is the row's transform, so a recycled row finds and refreshes its own entry and only a
  // new row appends one. The iterator is taken from insert because growing the container may
  // invalidate the old one.
  if (it == data->LevelItems.end()) it = data->LevelItems.insert(data->LevelItems.end(), {transform(), LevelItemEffect{}});
  LevelItemEffect& e = it->second;
  e.FreeEffect = FreeEffect;
  e.FreeEdge = FreeEdge;
  e.PayEffect = PayEffect;
  e.PayStar = PayStar;
  e.PaySweep = PaySweep;
  e.PayEdge = PayEdge;
}

// A level can be claimed from the moment info.level reaches it until its number is in the received
// list. At level 7 with 1 to 5 received, rows 6 and 7 are claimable and row 8 is not.
bool PassLevelItem::FreeClaimable() const {
  return level.level <= info.level && !Contains(info.receiveRewardFreeLevels, level.level);
}
// The same rule against the paid list, with the extra condition that hasBuy is set.
bool PassLevelItem::PayClaimable() const {
  return level.level <= info.level && !Contains(info.receiveRewardPayLevels, level.level) && info.hasBuy;
}

void PassLevelItem::SetItemData(PassWindow* owner, const LevelRewards& row, const PassDataClass& data, bool playUnlock) {
  Bind();
  // Stored before anything else, because the claimable tests below and later clicks read these
  // copies and not the arguments. Changes to the shared detail reach the row only when it is bound
  // again.
  level = row;
  info = data;
  RegisterLevelEffect();
  // The close hook and the lock animation hook are added and removed as a pair, so both have to
  // leave the old window here.
  if (window && window != owner) {
    window->closeCallbacks.Remove({this, &PassLevelItem::Release});
    window->lockAnimationActions.Remove({this, &PassLevelItem::OnLockAnimationEnd});
  }
  window = owner;
  if (window) {
    window->closeCallbacks.Remove({this, &PassLevelItem::Release});
    window->closeCallbacks.Add({this, &PassLevelItem::Release});
    window->lockAnimationActions.Remove({this, &PassLevelItem::OnLockAnimationEnd});
    window->lockAnimationActions.Add({this, &PassLevelItem::OnLockAnimationEnd});
  }
  const std::int32_t L = row.level;
  const std::int32_t P = data.level;
  const bool freeGot = Contains(data.receiveRewardFreeLevels, L);
  const bool payGot = Contains(data.receiveRewardPayLevels, L);
  Show(FreeEffect.Get(), FreeClaimable());
  Show(PayEffect.Get(), PayClaimable());
  Show(LockIcon.Get(), !data.hasBuy);
  Show(DinGuang.Get(), !payGot);
  // The lock object is activated before its trigger is set, so the animator is running when the
  // trigger arrives. OnLockAnimationEnd switches it off again.
  if (engine::Animator* lock = LockEffect.Get()) {
    lock->gameObject()->SetActive(playUnlock);
    if (playUnlock) lock->SetTrigger("OverTrigger");
  }
  if (window) {
    window->AddButtonClickListener(FreeBtn.Get(), [this] { OnFreeClick(); });
    window->AddButtonClickListener(PayBtn.Get(), [this] { OnPayClick(); });
  }
  SetText(LevelNum.Get(), std::to_string(L));
  // With the player at level 7, rows from 8 upward show UnLevelBg, and row 8 alone shows LockLine,
  // at the border between reached and unreached levels.
  Show(UnLevelBg.Get(), L > P);
  Show(LockLine.Get(), L == P + 1);
  Show(FreeCover.Get(), freeGot);
  Show(PayCover.Get(), payGot);

  // A recycled row keeps nothing of the level it showed before.
  freeItemId = payItemId = 0;
  freeItem = payItem = GlobalItemData{};
  // Ends the wait for the previous level's icons. ShowHalf starts a new one if an icon of this
  // level is not ready.
  Listen(false, false);
  Listen(true, false);
  ReleasePassItemIcon(freeIconObject);
  HidePassItemIcon(FreeIcon.Get(), FreeRoot.Get(), FreeHeadCover.Get(), FreeLoading.Get());
  HidePassItemIcon(PayIcon.Get(), PayRoot.Get(), PayHeadCover.Get(), PayLoading.Get());
  SetText(FreeNum.Get(), "");
  SetText(PayNum.Get(), "");
  // Each half has one icon and one count. ShowHalf releases the icon of the round before, so of
  // several rewards the last one stays visible.
  for (const auto& r : row.freeRewards) {
    freeItemId = r.id;
    SetText(FreeNum.Get(), PassItemBase::AmountText(r));
    ShowFreeIcon();
  }
  ReleasePassItemIcon(payIconObject);
  for (const auto& r : row.payRewards) {
    payItemId = r.id;
    SetText(PayNum.Get(), PassItemBase::AmountText(r));
    ShowPayIcon();
  }
  using Transition = engine::Selectable::Transition;
  // Comes after the reward loops, because ShowHalf fills freeItem and payItem there. A claimed
  // half stays clickable only when its item has a type, since OnClick can then still open the tip.
  if (engine::Button* b = FreeBtn.Get()) {
    b->SetInteractable(!freeGot || freeItem.type != ItemType::None);
    b->transition = (L <= P || freeItem.type != ItemType::None) ? Transition::ColorTint : Transition::None;
  }
  if (engine::Button* b = PayBtn.Get()) {
    b->SetInteractable(!payGot || payItem.type != ItemType::None);
    b->transition = (L <= P || payItem.type != ItemType::None) ? Transition::ColorTint : Transition::None;
  }
}

// Draws one half from its current item id. When ShowPassItemIcon returns false, the half shows its
// loading mark and listens for downloads; the matching handler then comes back here. The earlier
// instance is released first, so repeated calls do not pile up icons.
void PassLevelItem::ShowHalf(bool paid) {
  const std::int32_t id = paid ? payItemId : freeItemId;
  // Taken by reference so that the lookup lands in the row's own field, which the button state in
  // SetItemData and the tip in OnClick read later.
  GlobalItemData& item = paid ? payItem : freeItem;
  item = Row(id);
  engine::Weak<engine::GameObject>& instance = paid ? payIconObject : freeIconObject;
  ReleasePassItemIcon(instance);
  engine::Image* icon = (paid ? PayIcon : FreeIcon).Get();
  engine::Transform* root = (paid ? PayRoot : FreeRoot).Get();
  engine::RectTransform* cover = (paid ? PayHeadCover : FreeHeadCover).Get();
  engine::GameObject* loading = (paid ? PayLoading : FreeLoading).Get();
  HidePassItemIcon(icon, root, cover, loading);
  if (ShowPassItemIcon(item, icon, root, cover, kWidth, kHeight, kHeadOffset, instance)) return;
  Show(loading, true);
  Listen(paid, true);
}

void PassLevelItem::ShowFreeIcon() { ShowHalf(false); }
void PassLevelItem::ShowPayIcon() { ShowHalf(true); }

// Hooks or unhooks one half on the download event. That event sits on a singleton and not on the
// window, so Release and OnDestroy must drop the hook themselves. The flag skips a removal when
// the half is not hooked, and removing before adding keeps it to one hook.
void PassLevelItem::Listen(bool paid, bool on) {
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h =
      paid ? engine::Delegate<void(DownLoadAssetBundle*)>(this, &PassLevelItem::PayDownLoadBundleFinish)
           : engine::Delegate<void(DownLoadAssetBundle*)>(this, &PassLevelItem::FreeDownLoadBundleFinish);
  bool& flag = paid ? listeningPay_ : listeningFree_;
  if (!on && !flag) return;
  ev.Remove(h);
  if (on) ev.Add(h);
  flag = on;
}

void PassLevelItem::FreeDownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  if (!bundle) return;
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", bundle->m_FileNameWithoutExt, freeItemId);
  // The event also reports bundles of other items. A bundle belongs to this half when its file
  // name is the item id in decimal, such as "1203" for id 1203.
  if (bundle->m_FileNameWithoutExt == std::to_string(freeItemId)) ShowFreeIcon();
}

void PassLevelItem::PayDownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  if (!bundle) return;
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", bundle->m_FileNameWithoutExt, payItemId);
  if (bundle->m_FileNameWithoutExt == std::to_string(payItemId)) ShowPayIcon();
}

void PassLevelItem::OnFreeClick() { OnClick(false); }
void PassLevelItem::OnPayClick() { OnClick(true); }

// A claimable half sends its claim, with 1 for paid and 0 for free, and ends there. Otherwise a
// typed item opens its tip at the half's own button, and an untyped one does nothing more.
void PassLevelItem::OnClick(bool paid) {
  if (window) window->HideItemExplain(false);
  const bool claimable = paid ? PayClaimable() : FreeClaimable();
  if (claimable) {
    if (auto* msg = World::GetExitsMsg<PassMsgMgr>()) msg->SendLevelRewardRequest(info.activityId, level.level, paid ? 1 : 0);
    Report(window, kClaimReport);
    return;
  }
  const GlobalItemData& item = paid ? payItem : freeItem;
  engine::Button* b = (paid ? PayBtn : FreeBtn).Get();
  if (item.type != ItemType::None && window && b) window->ShowItemExplain(PassItemTip(item), b->transform());
}

void PassLevelItem::OnLockAnimationEnd(engine::Transform* t) {
  engine::Animator* lock = LockEffect.Get();
  // The window raises this action for the rows hooked to it, so a row reacts only when the
  // transform is that of its own lock.
  if (!lock || t != lock->transform()) return;
  lock->gameObject()->SetActive(false);
  Show(LockIcon.Get(), false);
}

void PassLevelItem::Release() {
  ReleasePassItemIcon(freeIconObject);
  ReleasePassItemIcon(payIconObject);
  Listen(false, false);
  Listen(true, false);
  if (window) {
    window->closeCallbacks.Remove({this, &PassLevelItem::Release});
    window->lockAnimationActions.Remove({this, &PassLevelItem::OnLockAnimationEnd});
  }
}

void PassLevelItem::OnDestroy() {
  // Covers a row destroyed without a Release before it: the download event must not keep a handler
  // on a dead row.
  Listen(false, false);
  Listen(true, false);
}

// ---- PassBoxItem ----

void PassBoxItem::Bind() {
  if (bound_) return;
  bound_ = true;
  BoxNum = Bound<engine::Text>("BoxNum");
  UnLevelBg = BoundObject("UnLevelBg");
  BoxBtn = Bound<engine::Button>("BoxBtn");
  BoxEffect = BoundObject("BoxEffect");
}

// A negative amount switches off the effect and the button and is displayed as 0. Zero and above
// enable the button, but OnBoxClick sends a claim only from 1 upward and answers 0 with a toast.
void PassBoxItem::SetItemData(PassWindow* owner, std::int64_t gold, std::int32_t activity) {
  Bind();
  boxGold = gold;
  activityId = activity;
  Show(BoxEffect.Get(), gold >= 0);
  if (engine::Button* b = BoxBtn.Get()) b->SetInteractable(gold >= 0);
  Show(UnLevelBg.Get(), gold < 0);
  SetText(BoxNum.Get(), gold < 0 ? std::string("0") : VantHelper::OptimizeMoney(gold));
  if (owner) owner->AddButtonClickListener(BoxBtn.Get(), [this] { OnBoxClick(); });
}

void PassBoxItem::OnBoxClick() {
  if (boxGold < 1) {
    Trelm::UIFramwork::ToastManager::ShowToast("PassNoBoxGold", true);
    return;
  }
  if (auto* msg = World::GetExitsMsg<PassMsgMgr>()) msg->SendGetBoxGold(activityId);
}

}  // namespace Game::Hall
