/*
 * Shows the jackpot messages of one table on its panel, one after another. Awake finds the shell
 * counter, subscribes the handlers and then opens the message queue. A handler reads its payload
 * or the state stored in the data manager, then starts a slide, a panel update or a shell flight.
 * When that work ends, Release asks the queue for the next message; a handler with nothing to show
 * releases at once. Callbacks hold the component weakly, because a tween or flight may finish
 * after the table has gone.
 */
#include "competition/jackpot/jackpot_ctrl.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "competition/jackpot/jackpot_mgrs.h"
#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "hall/jackpot/jack_pot_base_item.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

namespace {

engine::RectTransform* Rect(engine::GameObject* go) {
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// The listeners must be in place before StartMessage at the end: a message handed out earlier
// would reach no handler here, and nothing would release the queue after it.
void JackpotCtrl::Awake() {
  dataMgr = World::GetExitsDataCtrl<JackpotDataMgr>();
  msgMgr = World::GetExitsMsg<JackpotMsgMgr>();
  if (dataMgr) dataLife_ = dataMgr->LifeToken();
  if (msgMgr) msgLife_ = msgMgr->LifeToken();
  // The data manager outlives the table, so a flag set for an earlier table's panel is dropped
  // before this table's first state arrives.
  if (dataMgr) dataMgr->InitSkin = false;
  panelPath = std::string(kPanelRoot) + "Jackpot_" + (WorldManager::IsQiuQiuWorld() ? "QiuQiuWorld" : "DominoWorld");
  // The nearest parent holding the path's first element.
  const std::string first = targetPath.substr(0, targetPath.find('/'));
  for (engine::Transform* t = transform()->parent(); t && !first.empty() && !TargetPos.Get(); t = t->parent())
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->name() == first) {
        TargetPos = t->Find(targetPath);
        // Leaves only the child loop. For "A/B/C" this parent has a child "A"; if Find did not
        // reach "C", TargetPos is still null and the outer loop goes on one parent higher.
        break;
      }
  // Not fatal: Fly passes the new total on without a flight when there is no target.
  if (!TargetPos.Get()) Debuger::Error("JackpotCtrl: no shell counter '{0}' in the table", targetPath);
  UIEventControl::AddListener(UIEventEnum::JackPotInitUpdate, this, &JackpotCtrl::JackPotInitUpdate);
  UIEventControl::AddListener(UIEventEnum::JackPotTaskReward, this, &JackpotCtrl::JackPotTaskReward);
  UIEventControl::AddListener(UIEventEnum::JackpotReward, this, &JackpotCtrl::JackpotReward);
  UIEventControl::AddListener(UIEventEnum::KillJackPotTween, this, &JackpotCtrl::OnKillJackPotTween);
  // Opens the queue: what arrived before the table shows now, one message at a time.
  if (msgMgr) msgMgr->StartMessage();
}

// A manager that was not found in Awake leaves its token empty, and an empty weak_ptr counts as
// expired, so both getters return null in that case too.
JackpotDataMgr* JackpotCtrl::Data() const { return dataLife_.expired() ? nullptr : dataMgr; }
JackpotMsgMgr* JackpotCtrl::Msg() const { return msgLife_.expired() ? nullptr : msgMgr; }

void JackpotCtrl::OnDestroy() {
  // Slides and flights die here without their callbacks: a release after the table is gone
  // would open the queue with no panel to show the next table's first state.
  slide_.Kill();
  if (auto* it = item_.Get()) it->StopShellMove();
  // Also closes the queue, so pushes that come before the next table's Awake are stored and not
  // handed out.
  if (JackpotMsgMgr* m = Msg()) m->ClearMessage();
  if (JackpotDataMgr* d = Data()) {
    d->InitSkin = false;
    // No flight is left for the result display to wait for.
    d->IsShellMovePlayed = false;
  }
  UIEventControl::RemoveListener(UIEventEnum::JackPotInitUpdate, this, &JackpotCtrl::JackPotInitUpdate);
  UIEventControl::RemoveListener(UIEventEnum::JackPotTaskReward, this, &JackpotCtrl::JackPotTaskReward);
  UIEventControl::RemoveListener(UIEventEnum::JackpotReward, this, &JackpotCtrl::JackpotReward);
  UIEventControl::RemoveListener(UIEventEnum::KillJackPotTween, this, &JackpotCtrl::OnKillJackPotTween);
  // The panel is a child of this element and goes with it; moving it to the pool while the table
  // is being taken down would change the hierarchy under the destruction.
  if (engine::GameObject* p = panel_.Get()) engine::Tweens::Kill(p->transform());
  panel_ = nullptr;
  item_ = nullptr;
}

// Slide turns this on when an opening starts and off when a closing completes, so it stays true
// during the whole closing slide.
bool JackpotCtrl::containerShown() const { return gameObject() && gameObject()->activeSelf(); }

void JackpotCtrl::Release() {
  if (JackpotMsgMgr* m = Msg()) m->StartMessage();
}

// On false no panel or item is kept and InitSkin is left unset, so a later initial open state
// tries to build again.
bool JackpotCtrl::Build() {
  if (engine::GameObject* old = panel_.Get()) AssetsManager::Instance().ReleaseObj(old);
  panel_ = nullptr;
  item_ = nullptr;
  engine::GameObject* go = AssetsManager::Instance().InstansObj(panelPath, transform(), false, true, false);
  if (!go) {
    Debuger::Error("JackpotCtrl: no jackpot panel '{0}'; nothing shown", panelPath);
    return false;
  }
  auto* it = go->GetComponent<Game::Jackpot::JackPotBaseItem>();
  if (!it) {
    Debuger::Error("JackpotCtrl: the panel '{0}' has no jackpot item; nothing shown", panelPath);
    AssetsManager::Instance().ReleaseObj(go);
    return false;
  }
  panel_ = go;
  item_ = it;
  // Read before any slide moves the panel. Slide uses it as the open position and adds the
  // container's height for the closed one.
  if (engine::RectTransform* rt = Rect(go)) panelRestY_ = rt->anchoredPosition.y;
  return true;
}

void JackpotCtrl::Slide(bool in, bool firstBuild) {
  engine::RectTransform* rt = Rect(panel_.Get());
  engine::RectTransform* container = Rect(gameObject());
  const float height = container ? container->rect().height : 0;
  slide_.Kill();
  // Without a rect no tween starts, so no completion would come to release the queue.
  if (!rt) {
    Release();
    return;
  }
  // A new panel starts in the closed position: with a rest height of 0 and a container 200 high it
  // is put at 200 and slides to 0. Later slides start from where the panel stands.
  if (firstBuild) {
    engine::Tweens::Kill(rt);
    rt->SetAnchoredPosition(engine::Vector2(rt->anchoredPosition.x, panelRestY_ + height));
  }
  engine::Weak<JackpotCtrl> self(this);
  slide_ = engine::TweenAnchorPosY(rt, in ? panelRestY_ : panelRestY_ + height, kSlideSeconds)
               .SetDelay(kSlideDelay)
               .SetEase(in ? engine::Ease::OutBack : engine::Ease::InBack)
               .OnStart([self, in, firstBuild] {
                 JackpotCtrl* c = self.Get();
                 if (!c) return;
                 if (!firstBuild)
                   if (auto* it = c->item_.Get()) it->ResetExplain();
                 if (in) c->gameObject()->SetActive(true);
               })
               .OnComplete([self, in] {
                 JackpotCtrl* c = self.Get();
                 if (!c) return;
                 // Hidden before the release, because the next message may be handled inside
                 // Release and its handler asks containerShown().
                 if (!in) c->gameObject()->SetActive(false);
                 c->Release();
               });
}

// The argument is false for an initial state and true for an update; a payload of another type
// counts as false. The state itself comes from BaseInfo, which the logic controller stores before
// it sends the event.
void JackpotCtrl::JackPotInitUpdate(const std::any& arg) {
  const bool* flag = std::any_cast<bool>(&arg);
  const bool update = flag && *flag;
  JackpotDataMgr* data = Data();
  if (!data || !data->BaseInfo) {
    Release();
    return;
  }
  const jpb::PurpleShellTaskPub info = *data->BaseInfo;
  const jpb::JackpotStatus status = info.status();
  const bool built = data->InitSkin && item_.Get();
  // A closed state has nothing to slide out when no panel was built, or, in the next check, when
  // the container is already hidden.
  if (!update && !built && status == jpb::AllClosed) {
    Release();
    return;
  }
  if (built && !containerShown() && status == jpb::AllClosed) {
    Release();
    return;
  }
  bool slid = false;
  // Only an initial state builds the panel. An update that arrives with no panel falls through to
  // the release at the end.
  if (!update && !built && status == jpb::AllOpen) {
    if (!Build()) {
      Release();
      return;
    }
    item_.Get()->InitSkin(info);
    data->InitSkin = true;
    Slide(true, true);
    slid = true;
  } else if (built && containerShown() && status == jpb::AllClosed) {
    Slide(false, false);
    slid = true;
  } else if (built && !containerShown() && status == jpb::AllOpen) {
    Slide(true, false);
    slid = true;
  }
  if (auto* it = item_.Get(); it && data->InitSkin && status == jpb::AllOpen) {
    std::function<void()> done;
    // A slide's end releases the queue; otherwise the panel's report of its display does.
    if (!slid) {
      engine::Weak<JackpotCtrl> self(this);
      done = [self] {
        if (JackpotCtrl* c = self.Get()) c->Release();
      };
    }
    // After a slide the callback passed here is empty, so the message is released once, by the
    // slide. For a first open state the order is Build, InitSkin, Slide, UpdateData, then the
    // release when the slide completes.
    it->UpdateData(info, std::move(done), slid);
    return;
  }
  // Reached by a closing slide, which releases by itself, and by states that changed nothing,
  // which are released here.
  if (!slid) Release();
}

// Callers must have checked item_, which is used below without a test.
void JackpotCtrl::Fly(int32_t taskId, int32_t goodsId, int64_t delta, int64_t total) {
  engine::Weak<JackpotCtrl> self(this);
  auto all = [self, delta, total] {
    JackpotCtrl* c = self.Get();
    if (!c) return;
    // Sent before the release, so this message's total is announced before the next message is
    // handled.
    UIEventControl::Dispatch(UIEventEnum::AddShellCount, std::any(Game::Jackpot::JackPotShell{delta, total}));
    c->Release();
  };
  auto each = [] { UIEventControl::Dispatch(UIEventEnum::ShellMoving); };
  engine::Transform* target = TargetPos.Get();
  if (!target) {
    Debuger::Error("JackpotCtrl: no shell counter to fly to; the total is shown without a flight");
    // Called directly, so the total is still announced and the queue still released.
    all();
    return;
  }
  item_.Get()->ShellMove(kShellCount, taskId, target->position(), goodsId, std::move(all), std::move(each));
}

void JackpotCtrl::JackPotTaskReward(const std::any& arg) {
  const auto* m = std::any_cast<jpb::PurpleShellTaskRewardPub>(&arg);
  if (!m || !item_.Get() || !containerShown()) {
    Release();
    return;
  }
  // Raised for a task reward only; JackpotReward starts its flight without it.
  if (JackpotDataMgr* d = Data()) d->IsShellMovePlayed = true;
  Fly(m->taskid(), m->goodsid(), m->purpleshelldelta(), m->purpleshelltotal());
}

void JackpotCtrl::JackpotReward(const std::any& arg) {
  const auto* m = std::any_cast<jpb::PurpleShellJackpotPub>(&arg);
  if (!m || !item_.Get() || !containerShown()) {
    Release();
    return;
  }
  item_.Get()->JackpotReward(m->jackpotamount(), m->jackpotlimit());
  Fly(-1, m->goodsid(), m->purpleshelldelta(), m->purpleshelltotal());
}

// This event does not come from the queue, so with no shown panel it returns without a release,
// unlike the other handlers.
void JackpotCtrl::OnKillJackPotTween(const std::any&) {
  if (JackpotDataMgr* d = Data()) d->IsShellMovePlayed = false;
  auto* it = item_.Get();
  if (!it || !containerShown()) return;
  engine::Weak<JackpotCtrl> self(this);
  it->KillShellMove([self] {
    if (JackpotCtrl* c = self.Get()) c->Release();
  });
}

// The path is taken from the settings once and copied into the setup function. A missing or
// non-string "TargetPos" gives an empty path, for which Awake skips the search and logs an error.
void RegisterJackpotCtrlReader() {
  engine::ComponentRegistry::RegisterIfAbsent("JackpotCtrl", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const nlohmann::json& j = s.json();
    const auto it = j.find("TargetPos");
    const std::string target = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    return [target](engine::GameObject& go) {
      if (auto* c = go.AddComponent<JackpotCtrl>()) c->targetPath = target;
    };
  });
}

}  // namespace Game::Hall
