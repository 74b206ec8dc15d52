/*
 * Binds a jackpot entry's task slots, fills them from the server push and animates reward tokens
 * flying to a target. Awake resolves the slots from the template paths, and TaskShow records which
 * task id sits in which slot, which ShellMove later uses to pick the start icon. A flying token
 * has a path tween, a spin and a speed ramp, kept together in flyingShells. A flight ends through
 * OnShellArrived, KillShellMove or StopShellMove, which differ in what happens to the tokens and
 * the callbacks.
 */
#include "hall/jackpot/jack_pot_base_item.h"

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "ui/text/text_pro.h"

namespace Game::Jackpot {

namespace {

// The slots are raw pointers, so a non-null one may still refer to a destroyed object; both tests
// are needed.
bool Alive(const engine::Object* o) { return o && engine::Object::IsAlive(o); }

void Show(engine::GameObject* go, bool on) {
  if (Alive(go)) go->SetActive(on);
}

}  // namespace

// ---- template paths ----

std::map<std::string, std::string> JackPotBaseItem::ReadPaths(const nlohmann::json& settings) {
  std::map<std::string, std::string> out;
  if (!settings.is_object()) return out;
  // Settings {"type": "X", "Name": "a/b", "n": 3} yield only Name -> a/b: the type entry and
  // values that are not strings are left out.
  for (auto it = settings.begin(); it != settings.end(); ++it)
    if (it.key() != "type" && it->is_string()) out[it.key()] = it->get<std::string>();
  return out;
}

engine::GameObject* JackPotBaseItem::PathObject(const std::string& key) const {
  auto it = paths.find(key);
  if (it == paths.end() || !transform()) return nullptr;
  // An empty path stands for the item's own object.
  engine::Transform* t = it->second.empty() ? transform() : transform()->Find(it->second);
  return t ? t->gameObject() : nullptr;
}

std::vector<engine::GameObject*> JackPotBaseItem::PathChildObjects(const std::string& key) const {
  std::vector<engine::GameObject*> out;
  engine::GameObject* container = PathObject(key);
  if (!container) return out;
  engine::Transform* t = container->transform();
  for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
  return out;
}

std::vector<Trelm::UGUIPro::TextPro*> JackPotBaseItem::PathChildTexts(const std::string& key) const {
  std::vector<Trelm::UGUIPro::TextPro*> out;
  // A child without a label still adds a null, so that index i means the same slot here as in the
  // icon lists.
  for (engine::GameObject* go : PathChildObjects(key)) out.push_back(go->GetComponentInChildren<Trelm::UGUIPro::TextPro>(true));
  return out;
}

void JackPotBaseItem::Awake() {
  // An item without paths keeps the slot members it already has; BindOwn runs in either case.
  if (!paths.empty()) {
    Name = PathChildTexts("Name");
    Num = PathChildTexts("Num");
    TaskIcon = PathChildObjects("TaskIcon");
    TRpIcon = PathChildObjects("TRpIcon");
    ShellPar = PathObject("ShellPar");
    JackIcon = PathObject("JackIcon");
  }
  BindOwn();
}

void JackPotBaseItem::OnDestroy() { StopShellMove(); }

void JackPotBaseItem::StopShellMove() {
  for (auto& s : flyingShells) {
    s->flight.Kill();
    s->spin.Kill();
    s->ramp.Kill();
  }
  flyingShells.clear();
  // Both callbacks are dropped unrun, which also frees whatever they captured.
  allArrived_ = nullptr;
  eachArrived_ = nullptr;
}

// ---- tasks ----

void JackPotBaseItem::TaskShow(const pb::PurpleShellTaskPub& pub) {
  taskIds.clear();
  if (pub.taskinfos_size() == 0) Debuger::Log("jackpot state of game {0} has no tasks", pub.gameid());
  const int32_t language = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  // Collected over the whole loop so that a push logs each problem once, not once per task.
  bool shortArrays = false, noRewards = false;
  // Stops at the shorter side: 5 tasks and 3 name slots fill three slots and record three ids.
  for (int i = 0; i < pub.taskinfos_size() && i < static_cast<int>(Name.size()); ++i) {
    const pb::PurpleShellTaskInfo& task = pub.taskinfos(i);
    // Added for every slot visited, even one whose label is gone, because ShellMove takes the
    // position in taskIds as the slot number.
    taskIds.push_back(task.id());
    if (Trelm::UGUIPro::TextPro* name = Name[i]; Alive(name))
      for (const auto& text : task.displayname())
        if (text.languageid() == language) {
          // Server text: shown as it reads, never as markup.
          name->SetSupportRichText(false);
          name->SetText(text.content());
        }
    if (task.reward_size() == 0) noRewards = true;
    const size_t slot = static_cast<size_t>(i);
    shortArrays = shortArrays || slot >= Num.size() || slot >= TaskIcon.size() || slot >= TRpIcon.size();
    // A slot shows one reward, so with several the last one decides the amount and the icons.
    for (const auto& reward : task.reward()) {
      if (slot < Num.size() && Alive(Num[slot])) Num[slot]->SetText(VantHelper::OptimizeMoney(reward.count()));
      if (slot < TaskIcon.size()) Show(TaskIcon[slot], reward.goodsid() == kShellGoods);
      if (slot < TRpIcon.size()) Show(TRpIcon[slot], reward.goodsid() == kRpGoods);
    }
  }
  if (noRewards) Debuger::Log("jackpot state of game {0} has a task without rewards", pub.gameid());
  if (shortArrays)
    Debuger::Error("jackpot panel: the amount or icon slots are fewer than the name slots ({0}); those are left out",
                   Name.size());
}

// ---- flights ----

void JackPotBaseItem::ShellMove(int count, int32_t taskId, const engine::Vector3& target, int32_t goodsId,
                                std::function<void()> allArrived, std::function<void()> eachArrived) {
  engine::GameObject* from = nullptr;
  if (taskId < 1) {
    from = JackIcon;
  } else {
    // Slot 0 is the fallback. With taskIds {11, 12, 13}, task 12 starts from slot 1 and the
    // unknown task 99 from slot 0, as does a task whose slot has no icon.
    size_t slot = 0;
    for (size_t i = 0; i < taskIds.size(); ++i)
      if (taskIds[i] == taskId) {
        slot = i;
        break;
      }
    const std::vector<engine::GameObject*>& icons = goodsId == kShellGoods ? TaskIcon : TRpIcon;
    if (slot >= icons.size()) slot = 0;
    if (!icons.empty()) from = icons[slot];
  }
  const char* path = goodsId == kShellGoods ? kShellTemplate : kRpTemplate;
  if (goodsId != kShellGoods && goodsId != kRpGoods)
    Debuger::Log("jackpot panel: goods {0} is neither shells nor RP; RP tokens fly", goodsId);
  if (!Alive(ShellPar) || !Alive(from) || count <= 0) {
    Debuger::Error("jackpot panel: no shell parent or start icon (task {0}); no flight", taskId);
    // Called directly so that a caller waiting for the end of the flight still continues. The
    // stored callbacks are not touched.
    if (allArrived) allArrived();
    return;
  }
  const engine::Vector3 start = from->transform()->position();
  // The control point is the midpoint moved by 1 in x and y, which bends the path: from (0, 0, 0)
  // to (4, 2, 0) it is (3, 2, 0).
  const engine::Vector3 control((start.x + target.x) / 2 + 1, (start.y + target.y) / 2 + 1, (start.z + target.z) / 2);
  lastPath = VantHelper::GetBeizrList(start, control, target, kPathPoints);
  // Held per item, not per flight: starting another flight replaces them.
  allArrived_ = std::move(allArrived);
  eachArrived_ = std::move(eachArrived);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(path, ShellPar->transform(), false, true, false);
    if (!go) {
      Debuger::Error("jackpot panel: no shell template '{0}'; no flight", path);
      KillShellMove(nullptr);
      if (auto done = std::move(allArrived_)) done();
      return;
    }
    // Stays hidden through its delay; OnStart shows it when it begins to move.
    go->SetActive(false);
    // A pooled object may still carry tweens from an earlier use, which would compete with the new
    // ones.
    engine::Tweens::Kill(go->transform());
    engine::Transform* t = go->transform();
    t->SetPosition(start);
    auto shell = std::make_shared<FlyingShell>();
    shell->shell = go;
    shell->index = i;
    flyingShells.push_back(shell);
    // With the default values shell 0 leaves after 1.0 s and shell 3 after 1.3 s.
    const float delay = firstDelay + delayStep * static_cast<float>(i);
    // With the default gap shell 0 turns 360 degrees and shell 2 turns 270. FastBeyond360 is
    // needed because a full turn would otherwise count as no rotation.
    shell->spin = engine::TweenRotate(t, engine::Vector3(0, 0, 360.0f - angle_gap * static_cast<float>(i)), spinSeconds,
                                      engine::RotateMode::FastBeyond360)
                      .SetEase(engine::Ease::Linear)
                      .SetDelay(delay);
    const float ramp = speedChangeTime + speedChangeStep * static_cast<float>(i);
    // The shell owns the tweens that own these callbacks, so capturing it strongly would form a
    // cycle that keeps it alive.
    std::weak_ptr<FlyingShell> weak = shell;
    engine::Weak<JackPotBaseItem> self(this);
    shell->flight =
        engine::TweenPath(t, lastPath, flightSeconds, engine::PathType::CatmullRom, engine::PathMode::Full3D)
            .SetEase(engine::Ease::Linear)
            .SetDelay(delay)
            .OnStart([go] { Show(go, true); })
            .OnWaypointChange([this, self, weak, ramp, go](int index) {
              auto s = weak.lock();
              if (!s || !self.Get()) return;
              s->waypoints.push_back(index);
              float a = 0, b = 0;
              // With the defaults the flight slows from 2.0 to 0.2 after the start and speeds up
              // again from waypoint 5. The other waypoints are recorded but leave the speed alone.
              if (index == 0) {
                a = fast, b = slow;
              } else if (index == kMiddlePoint) {
                a = slow, b = fast;
              } else {
                return;
              }
              // Ends the previous ramp first, or two ramps would set the same time scale in turn.
              s->ramp.Kill();
              // The new speed holds from this point on, not from the ramp's first step.
              s->flight.SetTimeScale(a);
              s->ramp = engine::Tweens::Value<float>(a, b, ramp, [weak](float v) {
                          if (auto c = weak.lock()) c->flight.SetTimeScale(v);
                        })
                            .SetEase(engine::Ease::Linear)
                            .SetTarget(go);
            })
            .OnComplete([this, self, weak, count] {
              if (auto s = weak.lock(); s && self.Get()) OnShellArrived(s, count);
            });
  }
}

void JackPotBaseItem::OnShellArrived(const std::shared_ptr<FlyingShell>& shell, int count) {
  shell->ramp.Kill();
  shell->spin.Kill();
  engine::GameObject* go = shell->shell;
  // The reference is to the completion handler's own shared pointer, not to the vector's element,
  // so the shell and its index stay valid after the erase.
  std::erase(flyingShells, shell);
  if (Alive(go)) {
    go->SetActive(false);
    AssetsManager::Instance().ReleaseObj(go);
  }
  if (eachArrived_) eachArrived_();
  // The end hangs on the shell created last, not on a tally of landings: with count 5, shell 4
  // finishes the flight and cuts off those still in the air.
  if (shell->index == count - 1) {
    for (auto& s : flyingShells) {
      // A shell that lands after the last one has no callbacks left to run.
      s->flight.Kill();
      s->spin.Kill();
      s->ramp.Kill();
      if (Alive(s->shell)) AssetsManager::Instance().ReleaseObj(s->shell);
    }
    flyingShells.clear();
    eachArrived_ = nullptr;
    // Moved out and cleared before the call, with flyingShells already empty, so the callback may
    // start a new ShellMove without its state being wiped afterwards.
    if (auto done = std::move(allArrived_)) {
      allArrived_ = nullptr;
      done();
    }
  }
}

void JackPotBaseItem::KillShellMove(const std::function<void()>& callback) {
  if (flyingShells.empty()) return;
  // The list is taken over first and the callback runs last, once the members are reset, so it too
  // can start a new flight.
  auto shells = std::move(flyingShells);
  flyingShells.clear();
  for (auto& s : shells) {
    s->flight.Kill();
    s->spin.Kill();
    s->ramp.Kill();
    if (Alive(s->shell)) {
      s->shell->SetActive(false);
      AssetsManager::Instance().ReleaseObj(s->shell);
    }
  }
  // The stopped flight's own callbacks are discarded, not run; only the one passed in is called.
  allArrived_ = nullptr;
  eachArrived_ = nullptr;
  if (callback) callback();
}

}  // namespace Game::Jackpot
