/*
 * Drives one start banner from being filled to being given back. UpdateInfo sets the texts,
 * ShowNotification drops the banner in and starts a one-second countdown refresh, and the end of
 * the drop starts the delay that hides it. The close button, an upward drag and that delay all go
 * through HideNotification, whose finished tween releases the object and raises the event. Clear
 * is the shortcut that releases without lifting out.
 */
#include "competition/championship/champ_notification.h"

#include "assets/assets_manager.h"
#include "core/base_t.h"
#include "core/util/time_helper.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {

void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// Runs from several entry points because any of them may be the first to touch the fields. Once
// the fields are resolved for this object, further calls cost one comparison.
void ChampNotification::Bind() {
  if (boundFor_.Get() == gameObject()) return;
  boundFor_ = gameObject();
  title = Bound<engine::Text>("title");
  startTime = Bound<engine::Text>("startTime");
  goTxt = Bound<engine::Text>("goTxt");
  closeBtn = Bound<engine::Button>("closeBtn");
  joinBtn = Bound<engine::Button>("joinBtn");
}

engine::RectTransform* ChampNotification::rect() const { return transform() ? transform()->AsRect() : nullptr; }

bool ChampNotification::Moving() const {
  engine::RectTransform* r = rect();
  return r && engine::Tweens::IsTweening(r);
}

void ChampNotification::Awake() { Bind(); }

void ChampNotification::OnEnable() {
  Bind();
  // The click handlers hold a weak handle, so a click that arrives after the component is gone
  // does nothing.
  engine::Weak<ChampNotification> self(this);
  if (engine::Button* b = closeBtn.Get())
    b->onClick.AddListener([self] {
      if (ChampNotification* n = self.Get()) n->HideNotification();
    });
  if (engine::Button* b = joinBtn.Get())
    b->onClick.AddListener([self] {
      if (ChampNotification* n = self.Get()) n->OnJoinClick();
    });
}

// Listeners are added on every enable, so they must go here; otherwise a banner enabled twice
// would react twice to one click.
void ChampNotification::OnDisable() {
  if (engine::Button* b = closeBtn.Get()) b->onClick.RemoveAllListeners();
  if (engine::Button* b = joinBtn.Get()) b->onClick.RemoveAllListeners();
}

void ChampNotification::UpdateInfo(std::shared_ptr<ChampInfo> championship) {
  Bind();
  info = std::move(championship);
  if (engine::Text* t = title.Get()) {
    // Markup in the title is shown as plain characters.
    t->SetSupportRichText(false);
    t->SetText(info ? info->Title() : std::string());
  }
  RefreshStartTime();
}

void ChampNotification::RefreshStartTime() {
  const ChampTime* window = info ? info->Target() : nullptr;
  if (engine::Text* t = startTime.Get())
    t->SetText(window ? TimeHelper::FormatCountdownHms(window->StartTime) : std::string("00:00:00"));
}

void ChampNotification::MoveToStartPos() {
  if (engine::RectTransform* r = rect()) r->SetAnchoredPosition({startPos_.x, startPos_.y});
}

void ChampNotification::ShowNotification() {
  Bind();
  if (engine::Text* t = goTxt.Get()) SetActive(t->gameObject(), WorldManager::IsHallWorld());
  MoveToStartPos();
  engine::Weak<ChampNotification> self(this);
  if (engine::RectTransform* r = rect())
    engine::TweenAnchorPosY(r, 0.0f, 1.0f).OnComplete([self] {
      if (ChampNotification* n = self.Get()) n->OnShowComplete();
    });
  // The refresh hangs on the text's object and the hide delay on the banner's own, so stopping
  // both takes two CancelTweens calls.
  if (engine::Text* t = startTime.Get())
    BaseT::DelayCallRepeat(t->gameObject(), 1.0f, -1, [self] {
      if (ChampNotification* n = self.Get()) n->RefreshStartTime();
    });
}

void ChampNotification::OnShowComplete() {
  engine::Weak<ChampNotification> self(this);
  BaseT::DelayCall(gameObject(), WorldManager::IsHallWorld() ? kHallSeconds : kOutsideHallSeconds, [self] {
    if (ChampNotification* n = self.Get()) n->HideNotification();
  });
}

// Ignoring calls while moving also keeps a second hide from restarting the lift-out.
void ChampNotification::HideNotification() {
  if (Moving()) return;
  engine::RectTransform* r = rect();
  if (!r) return;
  engine::Weak<ChampNotification> self(this);
  engine::TweenAnchorPosY(r, startPos_.y, 1.0f).OnComplete([self] {
    if (ChampNotification* n = self.Get()) n->OnHideComplete();
  });
}

// The refresh stops before the object is released. Nothing after the release touches a member.
void ChampNotification::OnHideComplete() {
  if (engine::Text* t = startTime.Get()) BaseT::CancelTweens(t->gameObject());
  AssetsManager::Instance().ReleaseObj(gameObject());
  UIEventControl::Dispatch(UIEventEnum::ChampNotificationHideComp);
}

void ChampNotification::OnBeginDrag(engine::PointerEventData& e) { dragStartY_ = e.position.y; }

void ChampNotification::OnDrag(engine::PointerEventData&) {}

void ChampNotification::OnEndDrag(engine::PointerEventData& e) {
  // Only the end height counts: from 400, ending at 401 hides the banner, while 400 or 390 leaves
  // it and its timers alone.
  if (e.position.y <= dragStartY_) return;
  if (engine::Text* t = startTime.Get()) BaseT::CancelTweens(t->gameObject());
  BaseT::CancelTweens(gameObject());
  HideNotification();
}

void ChampNotification::Clear() {
  // The move is finished before the timers are cancelled, so a hide delay started by the end of
  // the drop is cancelled as well.
  if (engine::RectTransform* r = rect(); r && Moving()) engine::Tweens::Complete(r);
  if (engine::Text* t = startTime.Get()) BaseT::CancelTweens(t->gameObject());
  BaseT::CancelTweens(gameObject());
  AssetsManager::Instance().ReleaseObj(gameObject());
}

}  // namespace Game::Hall
