/*
 * Drives the task bar through its life on the table: cached child references, text and icon
 * updates, the refresh click, the bubble and two tweened entrances. Entry points call Lookup
 * first, so they also work before Awake has run. The refresh icon follows intendType in
 * DominoDataMgr, which the bar both reads and changes, so InitSelectBtnStatus has to run after a
 * change. The entrances share one sequence and the rest position in home; the centre one ends by
 * asking the hall to enter a room.
 */
#include "games/domino/free_task/free_task_bar.h"

#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/timer_manager.h"
#include "core/util/vant_helper.h"
#include "core/world.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_manager.h"
#include "games/domino/domino_msg_mgr.h"
#include "games/domino/domino_world.h"
#include "hall/hall_msg_mgr.h"
#include "ui/framework/ui_event_control.h"
#include "ui/widgets/screen_adaptation.h"

namespace Game::Domino {

namespace {

constexpr int32_t kGaming = 2;
constexpr int32_t kSettlementResult = 3;
constexpr int32_t kFreeGrade = 5;

// Yields null for a null root, an unknown path or a missing component, so a template lacking a
// child leaves its field empty. That is why the fields are tested before use.
template <class T>
T* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Looked up by name before the typed getter is called; callers get null when the manager isn't
// registered and must test for it.
DominoDataMgr* Data() { return World::FindData("DominoDataMgr") ? World::GetExitsDataCtrl<DominoDataMgr>() : nullptr; }
DominoMsgMgr* Msg() { return World::FindMsg("DominoMsgMgr") ? World::GetExitsMsg<DominoMsgMgr>() : nullptr; }

}  // namespace

void FreeTaskBar::Awake() { Lookup(); }

// Runs its body once. The guard also protects home: a second pass during an entrance would record
// a position halfway through the tween as the rest position.
void FreeTaskBar::Lookup() {
  if (lookedUp_) return;
  lookedUp_ = true;
  engine::Transform* root = transform();
  desText = Child<engine::Text>(root, "FreeTask/taskDes");
  numText = Child<engine::Text>(root, "FreeTask/num");
  refreshButton = Child<engine::Button>(root, "FreeTask/refresh");
  refreshImage = Child<engine::Image>(root, "FreeTask/refresh");
  refreshGroup = Child<engine::CanvasGroup>(root, "FreeTask/refresh");
  bubbleButton = Child<engine::Button>(root, "FreeTask/bubble");
  if (engine::Button* b = bubbleButton.Get()) b->gameObject()->SetActive(false);
  bodyGroup = Child<engine::CanvasGroup>(root, "FreeTask");
  if (engine::Transform* t = root->Find("FreeTask")) body = t->gameObject()->rectTransform();
  animator = gameObject()->GetComponent<engine::Animator>();
  // The bar's art drives its guide state from this one switch; a template animator without a
  // controller gets one that holds it.
  if (engine::Animator* a = animator.Get(); a && !a->runtimeAnimatorController()) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "FreeTaskBar";
    controller->AddParameter(kGuideBool, engine::AnimatorControllerParameterType::Bool);
    controller->AddState("Idle");
    a->SetRuntimeAnimatorController(controller);
  }
  mask = Child<engine::CanvasGroup>(root, "UIMask");
  // Mask and body start transparent so nothing shows before an entrance fades the body in.
  if (engine::CanvasGroup* m = mask.Get()) m->alpha = 0;
  if (engine::CanvasGroup* g = bodyGroup.Get()) g->alpha = 0;
  // Both entrances end here, so it has to be read before the first tween moves the body.
  if (engine::RectTransform* r = body.Get()) home = r->anchoredPosition;
}

// The listening_ flag keeps adding and removing paired: a repeated call adds no second listener,
// which would run a click twice. The button listeners need Lookup to have filled the fields
// beforehand.
void FreeTaskBar::OnEnable() {
  if (listening_) return;
  listening_ = true;
  if (engine::Button* b = refreshButton.Get()) b->onClick.AddListener({this, &FreeTaskBar::OnRefreshClick});
  if (engine::Button* b = bubbleButton.Get()) b->onClick.AddListener({this, &FreeTaskBar::OnBubbleClick});
  UIEventControl::AddListener(UIEventEnum::DominoAutoChange, this, &FreeTaskBar::ChangeMyAutoStatus);
}

void FreeTaskBar::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (engine::Button* b = refreshButton.Get()) b->onClick.RemoveListener({this, &FreeTaskBar::OnRefreshClick});
  if (engine::Button* b = bubbleButton.Get()) b->onClick.RemoveListener({this, &FreeTaskBar::OnBubbleClick});
  UIEventControl::RemoveListener(UIEventEnum::DominoAutoChange, this, &FreeTaskBar::ChangeMyAutoStatus);
}

// The delayed calls hang on two objects, the bubble's hiding on the bubble and the entrance delay
// on the bar, so both are cancelled. Calling OnDisable again is harmless because of its flag.
void FreeTaskBar::OnDestroy() {
  OnDisable();
  sequence.Kill();
  if (engine::Button* b = bubbleButton.Get()) TimerManager::CancelTweens(b->gameObject());
  TimerManager::CancelTweens(gameObject());
}

// Stores the task for later click reports and picks its text for the current language; langDes
// then serves later progress updates, which carry numbers only. Just the first reward is
// displayed.
void FreeTaskBar::SetBasicInfo(const KorvelDomino::Task::GameTaskInfo& info, int64_t progress, int64_t target) {
  Lookup();
  taskInfo = info;
  Debuger::Log("FreeTaskBar: task {0} of difficulty {1}", info.id(), info.type());
  const int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  bool found = false;
  for (const auto& name : info.displayname())
    if (name.languageid() == language) {
      langDes = name.content();
      found = true;
      break;
    }
  if (!found) Debuger::Warn("FreeTaskBar: task {0} has no text in language {1}; the last one is kept", info.id(), language);
  if (engine::Text* t = desText.Get()) t->SetText("");
  WriteDescription(progress, target);
  if (info.reward_size() > 0) {
    if (engine::Text* n = numText.Get()) n->SetText(VantHelper::OptimizeMoney(info.reward(0).count()));
  } else {
    Debuger::Warn("FreeTaskBar: task {0} has no rewards; the reward text is kept", info.id());
  }
}

void FreeTaskBar::UpdateTaskPromote(int64_t progress, int64_t target) { WriteDescription(progress, target); }

// Rebuilds the whole line from langDes instead of editing the shown text, so old counters never
// pile up. With langDes "Win games", progress 1 and target 3 it reads "Win games (1/3)", the
// bracket in green.
void FreeTaskBar::WriteDescription(int64_t progress, int64_t target) {
  if (engine::Text* t = desText.Get())
    t->SetText(langDes + "<color=#54eb49ff> (" + std::to_string(progress) + "/" + std::to_string(target) + ")</color>");
}

// Without a data manager the intent counts as not set and the "off" sprite is used. If the sprite
// fails to load, the present image stays.
void FreeTaskBar::InitSelectBtnStatus() {
  Lookup();
  DominoDataMgr* data = Data();
  const bool reselect = data && data->intendType == kIntendReselectGameTask;
  if (engine::Image* image = refreshImage.Get())
    if (auto sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlas, reselect ? kRefreshOn : kRefreshOff))
      image->SetSprite(sprite);
}

void FreeTaskBar::OnRefreshClick() {
  Game::Hall::HallMsgMgr::ExtraPairs extra;
  // Before SetBasicInfo there is no task, extra stays empty and the report goes out with a null
  // pointer instead of pairs.
  if (taskInfo)
    extra = {{"taskId", std::to_string(taskInfo->id())}, {"difficulty", std::to_string(taskInfo->type())}, {"des", langDes}};
  auto report = [&extra] {
    if (auto* hall = World::FindMsg("HallMsgMgr") ? World::GetExitsMsg<Game::Hall::HallMsgMgr>() : nullptr)
      hall->ReportEvent(kRefreshReport, 1, extra.empty() ? nullptr : &extra);
  };
  DominoManager* table = DominoManager::Inst;
  const int32_t status = table ? table->m_gameStatus : 0;
  const bool watching = table && table->isMe_Stand;
  // Outside a running game or its settlement, or for a standing player, the swap is requested at
  // once. Status 2 while seated goes on to the intent below; status 2 while standing is sent
  // immediately. With no table the status is 0, which also takes the immediate path.
  if (watching || (status != kGaming && status != kSettlementResult)) {
    if (DominoMsgMgr* msg = Msg()) msg->SendReselectGameTaskReq();
    report();
    return;
  }
  DominoDataMgr* data = Data();
  if (!data) return;
  // The click is a toggle: a pending intent is withdrawn with true, a new one announced with
  // false. Only the announcing side shows the bubble and sends a report, so withdrawing isn't
  // counted as a refresh.
  if (data->intendType == kIntendReselectGameTask) {
    data->intendType = kIntendNone;
    if (DominoMsgMgr* msg = Msg()) msg->SendIntendOperateReq(true);
    InitBubbleStatus(false);
  } else {
    data->intendType = kIntendReselectGameTask;
    if (DominoMsgMgr* msg = Msg()) msg->SendIntendOperateReq(false);
    InitBubbleStatus(true);
    report();
  }
  UIEventControl::Dispatch(UIEventEnum::DominoAutoDone);
  // Comes last because the icon is chosen from the intendType just written.
  InitSelectBtnStatus();
}

void FreeTaskBar::InitBubbleStatus(bool show) {
  Lookup();
  engine::Button* bubble = bubbleButton.Get();
  if (!bubble) return;
  engine::GameObject* obj = bubble->gameObject();
  // Hiding is handled before the played key is checked, so it works even after the one showing has
  // been used up. The pending timer is dropped with it.
  if (!show) {
    obj->SetActive(false);
    TimerManager::CancelTweens(obj);
    return;
  }
  if (engine::PlayerPrefs::GetInt(kBubblePlayedKey, 0) == 1) return;
  obj->SetActive(true);
  // Written on showing, not on closing, so the bubble counts as seen even if the player leaves
  // before the three seconds pass.
  engine::PlayerPrefs::SetInt(kBubblePlayedKey, 1);
  engine::PlayerPrefs::Save();
  engine::Weak<engine::GameObject> weak(obj);
  TimerManager::DelayCall(obj, kBubbleSeconds, [weak] {
    if (engine::GameObject* o = weak.Get()) o->SetActive(false);
  });
}

void FreeTaskBar::ChangeMyAutoStatus(const std::any&) {
  InitSelectBtnStatus();
  InitBubbleStatus(false);
}

void FreeTaskBar::OnBubbleClick() { InitBubbleStatus(false); }

// Safe to call repeatedly: a bar already active just gets its icon refreshed, and the entrance
// plays only on the change from inactive to active. The state must therefore be read before
// SetActive.
void FreeTaskBar::Show(bool center, int32_t taskId) {
  Lookup();
  const bool wasActive = gameObject()->activeSelf();
  gameObject()->SetActive(true);
  InitSelectBtnStatus();
  if (wasActive) return;
  Debuger::Log("FreeTaskBar: shown for task {0}", taskId);
  if (center) {
    PlayCenterAnimation();
  } else {
    TimerManager::DelayCall(gameObject(), kEnterDelay, [this, weak = engine::Weak<FreeTaskBar>(this)] {
      // The weak reference is tested before this is used, as the bar may be gone when the delay
      // ends.
      if (weak.Get()) PlayEnterAnimation();
    });
  }
  engine::PlayerPrefs::SetInt(kBarPlayedKey, 1);
  engine::PlayerPrefs::Save();
}

void FreeTaskBar::Hide() { gameObject()->SetActive(false); }

void FreeTaskBar::SetGuide(bool on) {
  if (engine::Animator* a = animator.Get()) a->SetBool(kGuideBool, on);
}

void FreeTaskBar::PlayEnterAnimation() {
  gameObject()->SetActive(true);
  SetGuide(false);
  if (engine::CanvasGroup* m = mask.Get()) m->alpha = 0;
  engine::RectTransform* r = body.Get();
  if (!r) return;
  // The start height is fixed while the tweens aim relative to home. With home.y at -40 the body
  // goes from 31 to -55 in 0.5 s, then back up to -40 in 0.1 s.
  r->SetAnchoredPosition(engine::Vector2(home.x, 31));
  r->SetLocalScale(engine::Vector3(1, 1, 1));
  if (engine::CanvasGroup* g = bodyGroup.Get()) g->alpha = 0;
  engine::Transform* refresh = refreshButton.Get() ? refreshButton->transform() : nullptr;
  if (engine::CanvasGroup* g = refreshGroup.Get()) g->alpha = 0;
  if (refresh) refresh->SetLocalEulerAngles(engine::Vector3(0, 0, 250));
  sequence.Kill();
  sequence = engine::Tweens::CreateSequence();
  sequence.Append(engine::TweenAnchorPosY(r, home.y - 15, kEnterDip));
  // The guide state starts once the body rests, at 0.6 s; the refresh button is still turning and
  // fading in until 1.0 s.
  sequence.Append(engine::TweenAnchorPosY(r, home.y, kEnterBack).OnComplete([this, weak = engine::Weak<FreeTaskBar>(this)] {
    if (weak.Get()) SetGuide(true);
  }));
  if (engine::CanvasGroup* g = bodyGroup.Get()) sequence.Insert(0, engine::TweenFade(g, 1, 0.4f));
  if (refresh) sequence.Insert(0.3f, engine::TweenLocalRotate(refresh, engine::Vector3(0, 0, 0), 0.7f));
  if (engine::CanvasGroup* g = refreshGroup.Get()) sequence.Insert(0.3f, engine::TweenFade(g, 1, 0.7f));
}

void FreeTaskBar::PlayCenterAnimation() {
  gameObject()->SetActive(true);
  SetGuide(false);
  if (engine::CanvasGroup* m = mask.Get()) m->alpha = 0.7f;
  engine::RectTransform* r = body.Get();
  if (!r) return;
  engine::RectTransform* table = transform()->parent() ? transform()->parent()->gameObject()->rectTransform() : nullptr;
  const engine::Rect size = table ? table->rect() : engine::Rect();
  // Aims at the middle of the parent in the body's anchored coordinates, less the status bar
  // height. A 1920 by 1080 parent with no status bar gives x 960 and y -540; the body then starts
  // at -510, drops to -555 and settles at -540.
  const float x = size.width * 0.5f - AdaptationBangs::statusBarHeight;
  const float y = size.height * -0.5f;
  Debuger::Log("FreeTaskBar: the centre entrance starts at {0}, {1}", x, y);
  r->SetAnchoredPosition(engine::Vector2(x, y + 30));
  r->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1));
  if (engine::CanvasGroup* g = bodyGroup.Get()) g->alpha = 0;
  // Stays disabled until the sequence completes, so no swap can be clicked while the bar is still
  // travelling.
  if (engine::Button* b = refreshButton.Get()) b->SetInteractable(false);
  sequence.Kill();
  sequence = engine::Tweens::CreateSequence();
  sequence.Append(engine::TweenAnchorPosY(r, y - 15, kCenterDrop));
  sequence.Append(engine::TweenAnchorPosY(r, y, kCenterSettle));
  sequence.AppendInterval(0.3f);
  sequence.Append(engine::TweenAnchorPos(r, home, kCenterFly));
  if (engine::CanvasGroup* g = bodyGroup.Get()) sequence.Insert(0, engine::TweenFade(g, 1, 0.3f));
  // Drop, settle and pause add up to 0.8 s, so the mask fade and the shrink to normal size start
  // with the flight home and end with it at 1.6 s. Changing one of those durations means moving
  // these offsets too.
  if (engine::CanvasGroup* m = mask.Get()) sequence.Insert(0.8f, engine::TweenFade(m, 0, 0.8f));
  sequence.Insert(0.8f, engine::TweenScale(r, 1.0f, 0.8f));
  sequence.OnComplete([this, weak = engine::Weak<FreeTaskBar>(this)] {
    if (!weak.Get()) return;
    // The room is requested when the bar has landed, not when it appears, so the entrance plays
    // out first.
    if (auto* hall = World::FindMsg("HallMsgMgr") ? World::GetExitsMsg<Game::Hall::HallMsgMgr>() : nullptr)
      hall->EnterDominoRoomReq(kFreeGrade, 0);
    SetGuide(true);
    if (engine::Button* b = refreshButton.Get()) b->SetInteractable(true);
  });
}

}  // namespace Game::Domino
