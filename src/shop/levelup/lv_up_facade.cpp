/*
 * Drives the level-up pop-up and ties it to the hall. OnShow starts the opening clip with the
 * close button hidden; the clip's Complete event, or a clip that cannot play, leads to
 * OnStartDone, which loops the skeleton, shows the button and schedules the timed close. That
 * pending close lives in autoClose_, and both OnStartDone and OnHide cancel it, so at most one is
 * waiting. LvUpFacade only passes the user data on to LevelBaseline, and InstallLevelUp connects
 * the window and the save to the hall.
 */
#include "shop/levelup/lv_up_facade.h"

#include <string>

#include "account/user_data_mgr.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/world.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "hall/hall_hooks.h"
#include "hall/hall_window_hooks.h"
#include "hall/level_baseline.h"
#include "ui/framework/window_registry.h"
#include "ui/text/text_pro.h"

namespace Game::Hall {

namespace {

// Null while there is no user data; the save, the check and the hand-over below then do nothing.
const UserDataMgr* User() { return World::GetExitsDataCtrl<UserDataMgr>(); }

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void LvUpFacade::SaveLevel() {
  if (const UserDataMgr* user = User()) LevelBaseline::Save(*user);
}

void LvUpFacade::CheckLevelUp() {
  if (const UserDataMgr* user = User()) LevelBaseline::Check(*user);
}

void LevelUpWindowDataComponent::GeneratorListener(LevelUpWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  levelupTrans = BoundObject("levelupTrans");
  AniSkeletonAnimation = Bound<engine::SkeletonGraphic>("AniSkeletonAnimation");
  LevelText = Bound<Trelm::UGUIPro::TextPro>("LevelText");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Close(); });
}

void LevelUpWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<LevelUpWindowDataComponent>() : nullptr) {
    dataComponent_ = data;
    data->GeneratorListener(this);
    // Kept hidden until OnShow, so the celebration is not seen before its clip starts.
    SetShown(data->levelupTrans.Get(), false);
  } else {
    Debuger::Error("LevelUpWindow: the template has no LevelUpWindowDataComponent");
  }
  WindowBase::OnAwake();
}

void LevelUpWindow::OnShow() {
  WindowBase::OnShow();
  LevelUpWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // An earlier showing's OnStartDone leaves the button visible, so each showing hides it again.
  if (engine::Button* close = d->CloseButton.Get()) SetShown(close->gameObject(), false);
  SetShown(d->levelupTrans.Get(), true);
  engine::SkeletonGraphic* ani = d->AniSkeletonAnimation.Get();
  engine::AnimationState* state = ani ? ani->animationState() : nullptr;
  std::shared_ptr<engine::TrackEntry> start;
  // start stays null when the graphic, its state, its data or the clip is missing, so the single
  // test below covers every case in which no Complete event could come.
  if (state && state->data() && state->data()->FindAnimation(kStartClip)) start = state->SetAnimation(0, kStartClip, false);
  if (!start) {
    // Waiting for a clip that cannot play would leave a pop-up without its way out.
    Debuger::Error("LevelUpWindow: the skeleton has no \"start\" clip; the close button shows at once");
    OnStartDone();
    return;
  }
  // The track entry may outlive the window. The callback therefore tests the weak token before it
  // touches any member, and Visible after that, so a clip that ends once the window is hidden
  // schedules nothing.
  std::weak_ptr<const void> life = LifeToken();
  start->Complete.Add(engine::Delegate<void(engine::TrackEntry*)>([this, life](engine::TrackEntry*) {
    if (!life.expired() && Visible) OnStartDone();
  }));
}

void LevelUpWindow::OnStartDone() {
  LevelUpWindowDataComponent* d = dataComponent_.Get();
  if (!d) return;
  engine::SkeletonGraphic* ani = d->AniSkeletonAnimation.Get();
  if (engine::AnimationState* state = ani ? ani->animationState() : nullptr;
      state && state->data() && state->data()->FindAnimation(kLoopClip))
    state->SetAnimation(0, kLoopClip, true);
  // Cancelled before the handle is overwritten, since afterwards nothing could stop the older
  // timer.
  if (autoClose_) TimerManager::CancelTween(*autoClose_);
  // On the animation's object; a template without one closes on the window's.
  const engine::Object* owner = ani ? static_cast<const engine::Object*>(ani->gameObject()) : WindowObject.Get();
  autoClose_ = TimerManager::DelayCall(owner, AutoCloseDelay, [this] {
    // Cleared before Close(), so that the hiding it causes finds no tween to cancel while that
    // tween is still running this callback.
    autoClose_.reset();
    Close();
  });
  if (engine::Button* close = d->CloseButton.Get()) SetShown(close->gameObject(), true);
}

void LevelUpWindow::OnHide() {
  WindowBase::OnHide();
  // A close still pending from this showing must not close the next one early.
  if (autoClose_) TimerManager::CancelTween(*autoClose_);
  autoClose_.reset();
}

void LevelUpWindow::SetLevel(int32_t level) {
  // Kept even without a template, so level() answers either way.
  level_ = level;
  if (LevelUpWindowDataComponent* d = dataComponent_.Get())
    if (auto* text = d->LevelText.Get()) text->SetText(std::to_string(level));
}

void LevelUpWindow::Close() {
  if (LevelUpWindowDataComponent* d = dataComponent_.Get()) SetShown(d->levelupTrans.Get(), false);
  Hide();
}

void InstallLevelUp() {
  Trelm::UIFramwork::WindowRegistry::Register<LevelUpWindow>();
  Trelm::UIFramwork::RegisterBindingReader<LevelUpWindowDataComponent>("LevelUpWindowDataComponent");
  // The hall's rule queues the window by name; it shows the level of the moment it shows.
  HallWindowLinks::SetHandOver(HallWindowNames::LevelUp, [](Trelm::UIFramwork::WindowBase* w, const std::any&) {
    // The cast gives null for a window of another class, and the hand-over then leaves it alone.
    auto* window = dynamic_cast<LevelUpWindow*>(w);
    const UserDataMgr* user = User();
    if (window && user) window->SetLevel(user->level());
  });
  HallHooks::saveLevelBaseline = [] { LvUpFacade::SaveLevel(); };
}

}  // namespace Game::Hall
