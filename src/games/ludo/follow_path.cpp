/*
 * Moves the object's local position one step a frame towards m_target and picks the next point on
 * arrival. StartMove or ReStart sets the index, direction and target that Step then advances;
 * LudoBack and Resume only switch isMove, so the place on the path is kept. repeatType decides
 * what follows the last point, and OnMoveEnd is called each time the walk gets past it.
 */
#include "games/ludo/follow_path.h"

#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Ludo {

using engine::Vector2;
using engine::Vector3;

void FollowPath::Awake() {
  m_delay = delayTime;
  m_index = -1;
  m_direction = 1;
  isMove = false;
}

void FollowPath::OnEnable() { EventManager::Instance().LudoBackEvent.AddListener(this, &FollowPath::LudoBack); }

void FollowPath::OnDisable() { EventManager::Instance().LudoBackEvent.RemoveListener(this, &FollowPath::LudoBack); }

void FollowPath::StartMove(std::vector<Vector2> points, std::function<void()> onEnd, bool fast) {
  m_points = std::move(points);
  // The two speeds are units a second, which suits MoveTowards; Lerp would take dt * m_speed as a
  // fraction of the way.
  moveType = MoveType::MoveTowards;
  m_index = 0;
  m_direction = 1;
  // The object walks to the first point from where it stands. With an empty list Update returns at
  // once, so onEnd is not called.
  if (!m_points.empty()) m_target = m_points.front();
  OnMoveEnd = std::move(onEnd);
  m_speed = fast ? kFastSpeed : kSpeed;
  isMove = true;
}

void FollowPath::ReStart() {
  m_delay = delayTime;
  m_direction = 1;
  if (!m_points.empty()) {
    m_index = 0;
    m_target = m_points.front();
    Vector3 world = transform()->position();
    transform()->SetPosition({m_target.x, m_target.y, world.z});
  }
  isMove = true;
}

void FollowPath::Update() {
  if (m_points.empty() || !isMove) return;
  Step(engine::Time::deltaTime());
}

void FollowPath::Step(float dt) {
  engine::Transform* t = transform();
  const Vector3 at = t->localPosition();
  const Vector2 here{at.x, at.y};
  Vector2 next = moveType == MoveType::MoveTowards ? Vector2::MoveTowards(here, m_target, dt * m_speed)
                                                   : Vector2::Lerp(here, m_target, dt * m_speed);
  t->SetLocalPosition({next.x, next.y, 0.0f});
  m_distance = Vector2::Distance(next, m_target);
  Debuger::Log("FollowPath distance {0} at ({1}, {2})", m_distance, next.x, next.y);
  if (m_distance > JudgeDistance) return;

  m_index += m_direction;
  const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
  if (m_index > last) {
    switch (repeatType) {
      case RepeatType::SimpleRepeat:
        m_index = 0;
        m_direction = 1;
        break;
      case RepeatType::PingPong:
        // The last point is the target once more before the way back: three points are visited as
        // 0, 1, 2, 2, 1, 0, 1.
        m_index = last;
        m_direction = -1;
        break;
      case RepeatType::Single:
        m_index = 0;
        m_direction = 1;
        // Cleared before the callback, which may call StartMove; clearing it afterwards would stop
        // the new follow.
        isMove = false;
        break;
    }
    if (OnMoveEnd) {
      // A copy: the callback may start a new follow with a callback of its own.
      auto onEnd = OnMoveEnd;
      onEnd();
    }
  } else if (m_index < 1 && m_direction < 0) {
    m_direction = 1;
    m_index = 0;
  }
  if (m_index < 0 || m_index > last) return;
  m_target = m_points[static_cast<size_t>(m_index)];
  // A finished Single path has isMove false by now, so its last point makes no sound.
  if (isMove && Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(kStepSound, 5, 1.0f);
}

}  // namespace Game::Ludo
