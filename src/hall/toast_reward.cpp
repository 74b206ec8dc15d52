/*
 * Shows granted rewards in a pooled toast that plays once and returns itself. The manager releases
 * the toast on screen, takes an object from the assets manager, records it as current and hands it
 * the rewards. The toast then binds its parts, fills the list and starts a chain of tweens whose
 * last callback, Finish, gives it back through the manager. Because objects are reused, saved
 * layout, tween handles and position have to be reset between showings.
 */
#include "hall/toast_reward.h"

#include "account/user_msg_mgr.h"
#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Game::Hall {

namespace {

constexpr int32_t kMinutesPerDay = 1440;

// The reference is weak, so a toast destroyed elsewhere reads as null here instead of dangling.
engine::Weak<ToastReward>& TheToast() {
  static engine::Weak<ToastReward> toast;
  return toast;
}

}  // namespace

// ---- an entry ----

void ToastRewardItem::Init() {
  engine::Transform* t = transform();
  BindIcon(t, nullptr, "Root");
  numText = TransformAgent::FindComponent<engine::Text>(t, "Num");
}

std::string ToastRewardItem::CountText(const PassItem& item) {
  // A negative expireTime marks a reward without a time limit. Otherwise whole days are shown, as
  // the integer division drops the rest: 4320 minutes give 3 days, 1500 give 1.
  return item.expireTime >= 0 ? ItemIcon::DaysText(item.expireTime / kMinutesPerDay) : ItemIcon::CountText(item.count);
}

void ToastRewardItem::SetItem(const PassItem& item) {
  if (engine::Text* n = numText.Get()) n->SetText(CountText(item));
  ShowItemSkin(item.id);
}

// ---- the toast ----

void ToastReward::Bind() {
  // Both Awake and ShowRewards call this, so whichever comes first does the work. The guard also
  // protects the saved list size: Fill may narrow the list, and reading it again on a reused toast
  // would take the narrowed width for the original.
  if (mBound) return;
  mBound = true;
  canvas = Bound<engine::Canvas>("canvas");
  canvasGroup = Bound<engine::CanvasGroup>("canvasGroup");
  ContentRootTrans = BoundTransform("ContentRootTrans");
  ListView = Bound<engine::LoopListView2>("ListView");
  if (engine::LoopListView2* list = ListView.Get()) {
    engine::RectTransform* r = list->gameObject()->rectTransform();
    mListPosition = r->anchoredPosition;
    mListSize = r->sizeDelta;
  }
}

void ToastReward::Awake() { Bind(); }

void ToastReward::ShowRewards(const std::vector<PassItem>& rewards) {
  Bind();
  // The toast keeps its own copy, since the list asks for cells by index later, after the caller's
  // vector may be gone.
  mRewards = rewards;
  if (engine::Canvas* c = canvas.Get()) c->worldCamera = Trelm::UIFramwork::UIManager::Instance().UICamera();
  Fill();
  Play();
  // These two refreshes follow even when Fill or Play returned early for want of a part, so skins
  // and currency are updated regardless of what the toast could show.
  HallHooks::refershSkinList();
  if (UserMsgMgr* msg = World::GetExitsMsg<UserMsgMgr>()) msg->SendRefershFlushCurrency();
}

void ToastReward::Fill() {
  const int32_t count = static_cast<int32_t>(mRewards.size());
  Debuger::Log("ToastReward rewards count:{0}", count);
  for (const PassItem& r : mRewards) Debuger::Log("ToastReward item id:{0} count:{1} expireTime:{2}", r.id, r.count, r.expireTime);
  engine::LoopListView2* list = ListView.Get();
  if (!list) {
    Debuger::Error("ToastReward: no list view");
    return;
  }
  // The list is initialised once in its life; a reused toast only changes the count. The callback
  // reads mRewards at call time, so it needs no renewal.
  if (!list->ListViewInited())
    list->InitListView(count, [this](engine::LoopListView2* l, int32_t index) { return GetItemByIndex(l, index); });
  else
    list->SetListItemCount(count, true);
  list->MovePanelToItemIndex(0);
  if (engine::ScrollRect* scroll = list->scrollRect()) scroll->horizontal = count > kMaxUnscrolled;
  engine::RectTransform* listRect = list->gameObject()->rectTransform();
  float width = mListSize.x;
  // Up to five entries the list shrinks to its content and does not scroll; with more it keeps the
  // saved width and scrolls. So 3 rewards take the container's width, while 8 take mListSize.x.
  // The update comes first so that the container is measured with the present entries, and the one
  // at the end lays them out in the final size.
  if (count <= kMaxUnscrolled) {
    list->UpdateListView();
    engine::RectTransform* content = list->ContainerTrans();
    width = content ? content->rect().width : 0.0f;
  }
  listRect->SetSizeDelta({width, mListSize.y});
  listRect->SetAnchoredPosition(mListPosition);
  list->UpdateListView();
}

engine::LoopListViewItem2* ToastReward::GetItemByIndex(engine::LoopListView2* list, int32_t index) {
  return ProvideItemCell<ToastRewardItem>(list, kItemTemplate, mRewards, index);
}

void ToastReward::Play() {
  // Leftover tweens of an earlier showing must be gone before new ones drive the same content and
  // group.
  Stop();
  engine::Transform* content = ContentRootTrans.Get();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!content || !group) {
    Debuger::Error("ToastReward: no content or canvas group");
    return;
  }
  content->SetLocalScale(engine::Vector3(kStartScale, kStartScale, kStartScale));
  // A toast taken back from the pool starts from nothing, as a new one does.
  group->alpha = 0.0f;
  // OutBack overshoots full size slightly before settling, which gives the pop. Scaling and fading
  // in run side by side, but only the fade leads on to the next step.
  mScale = engine::TweenScale(content, engine::Vector3::one(), kScaleTime).SetEase(engine::Ease::OutBack);
  mFadeIn = engine::TweenFade(group, 1.0f, kFadeInTime).OnComplete([this] {
    engine::Transform* c = ContentRootTrans.Get();
    if (!c) return;
    // With the default values the drift starts 0.85 s in (0.5 fade plus 0.35 delay) and the
    // fade-out starts with it. Finish comes 0.5 s later and stops the drift, so only about a
    // quarter of its 2 s is seen.
    mMove = engine::TweenLocalMoveY(c, moveY, moveTime)
                .SetEase(engine::Ease::Linear)
                .SetDelay(kMoveDelay)
                .OnStart([this] {
                  engine::CanvasGroup* g = canvasGroup.Get();
                  if (!g) return;
                  mFadeOut = engine::TweenFade(g, 0.0f, kFadeOutTime).OnComplete([this] { Finish(); });
                });
  });
}

void ToastReward::Stop() {
  // The tween callbacks hold `this`, so all four are killed before the toast goes back to the
  // pool. Only the vertical position is reset here; Play sets scale and alpha itself.
  for (engine::Tween* t : {&mScale, &mFadeIn, &mMove, &mFadeOut}) {
    t->Kill();
    *t = engine::Tween();
  }
  if (engine::Transform* content = ContentRootTrans.Get()) {
    if (engine::RectTransform* r = content->gameObject()->rectTransform())
      r->SetAnchoredPosition({r->anchoredPosition.x, 0.0f});
  }
}

void ToastReward::Finish() {
  gameObject()->SetActive(false);
  ToastRewardManager::Release(this);
}

// ---- the manager ----

ToastReward* ToastRewardManager::Current() { return TheToast().Get(); }

void ToastRewardManager::Release(ToastReward* toast) {
  if (!toast) return;
  // The record is cleared only if it still names this toast, so releasing another one leaves the
  // current toast registered.
  if (TheToast().Get() == toast) TheToast() = nullptr;
  toast->Stop();
  AssetsManager::Instance().ReleaseObj(toast->gameObject());
}

void ToastRewardManager::ShowRewards(const std::vector<PassItem>& rewards) {
  // The old toast is released before a new one is requested, so it is gone even if creation fails
  // below.
  if (ToastReward* shown = Current()) Release(shown);
  engine::GameObject* obj = AssetsManager::Instance().InstansObj(kTemplatePath, nullptr, true, true, true);
  ToastReward* toast = obj ? obj->GetComponent<ToastReward>() : nullptr;
  if (!toast) {
    Debuger::Error("no reward toast could be made from {0}", std::string(kTemplatePath));
    // An object without the toast component is still owned here and has to be given back before
    // leaving.
    if (obj) AssetsManager::Instance().ReleaseObj(obj, true);
    return;
  }
  obj->SetActive(true);
  TheToast() = toast;
  toast->ShowRewards(rewards);
}

}  // namespace Game::Hall
