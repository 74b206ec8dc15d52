/*
 * Flies the rocket and the magic dice over the board and places the smoke and head effects at
 * their ends. MoveRocket and MoveRocket2 turn server places into board points and then layer
 * points for FlyRocket, whose tween ends in Land; Land puts the piece down, runs the caller's
 * action and starts the next waiting request. There is one rocket object, which is why MoveRocket2
 * goes by m_isRocketFlying and m_rocketQueue. Dice flights keep their finish actions in
 * m_diceFlights, from where either DiceLanded or LudoBack takes them. Tween callbacks hold weak
 * references, since the manager or the piece can go away in flight.
 */
#include "games/ludo/magic_effect_manager.h"

#include <utility>

#include "core/log/debuger.h"
#include "core/event_manager.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/anim/particle_system.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "games/ludo/dice.h"
#include "games/ludo/dice_manager.h"
#include "games/ludo/ld_config.h"
#include "games/ludo/piece.h"
#include "games/ludo/piece_manager.h"
#include "ui/framework/ui_hooks.h"

namespace Game::Ludo {

namespace {

// An empty handle is passed over, so callers need no check for a part the layer does not have.
void Show(const engine::Weak<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

void PlaySoundByPath(const std::string& path) {
  if (Trelm::UIFramwork::UIHooks::playSound) Trelm::UIFramwork::UIHooks::playSound(path, 5, 1.0f);
}

}  // namespace

MagicEffectManager::~MagicEffectManager() {
  // A newer manager may have taken Inst over by now, and the comparison keeps this one from
  // clearing it.
  if (Inst == this) Inst = nullptr;
}

void MagicEffectManager::Awake() {
  Inst = this;
  FindParts();
}

void MagicEffectManager::FindParts() {
  // The flag is set before the search, so a missing child is logged once and not looked for again.
  // Without a game object the flag stays clear and a later call tries again.
  if (m_found || !gameObject()) return;
  m_found = true;
  engine::Transform* root = transform();
  auto find = [&](const char* name, engine::Weak<engine::GameObject>& into) {
    engine::Transform* t = root->Find(name);
    if (!t) {
      Debuger::Error("MagicEffectManager: the effect layer has no \"{0}\"", name);
      return;
    }
    into = t->gameObject();
  };
  find("dice", m_diceIcon);
  find("rocket", m_rocket);
  find("smoke", m_smoke);
  find("headbang", m_headBang);
  if (auto* smoke = m_smoke.Get())
    if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) ps->main.stopAction = engine::ParticleSystemStopAction::Callback;
}

void MagicEffectManager::OnEnable() {
  Inst = this;
  if (m_listening) return;
  m_listening = true;
  EventManager::Instance().LudoBack.AddListener(this, &MagicEffectManager::LudoBack);
}

void MagicEffectManager::OnDisable() {
  // m_listening keeps the listener registered once and lets OnDestroy call this again after a
  // normal disable.
  if (!m_listening) return;
  m_listening = false;
  EventManager::Instance().LudoBack.RemoveListener(this, &MagicEffectManager::LudoBack);
}

void MagicEffectManager::OnDestroy() {
  OnDisable();
  m_rocketTween.Kill();
  // Unlike LudoBack, this drops the waiting finish actions without running them.
  for (auto& f : m_diceFlights) f->tween.Kill();
  m_diceFlights.clear();
  if (Inst == this) Inst = nullptr;
}

// A quarter turn anticlockwise: board point (3, 1) stands on the layer at (-1, 3), and ToBoard
// turns (-1, 3) back into (3, 1).
engine::Vector3 MagicEffectManager::ToLayer(const engine::Vector3& p) { return {-p.y, p.x, p.z}; }

engine::Vector3 MagicEffectManager::ToBoard(const engine::Vector3& p) { return {p.y, -p.x, p.z}; }

bool MagicEffectManager::BoardPoint(const MoveInfo& place, int32_t pieceIndex, engine::Vector3& out) {
  if (LDConfig::ViewArea(place.area) < 0) return false;
  // The finish has a slot for each piece, so pieceIndex matters here and nowhere else in this
  // method.
  if (place.gridPos == LDConfig::FinishPos) {
    out = LDConfig::GetFinishSlot(place.area, pieceIndex);
    return true;
  }
  // A grid inside the range can still lack a cell in this area, which the kNoCell test catches. On
  // false, out keeps the value it had.
  if (place.gridPos < LDConfig::FinishPos || place.gridPos > PieceManager::kMaxGrid) return false;
  const int32_t cell = LDConfig::GetCellIndex(place.gridPos, place.area);
  if (cell == LDConfig::kNoCell) return false;
  out = LDConfig::CellPosition(cell);
  return true;
}

// ---------------------------------------------------------------- rockets

void MagicEffectManager::MoveRocket(float timeMs, const MoveInfo& from, const MoveInfo& to, Piece* piece,
                                    std::function<void()> onLanded, std::function<void()> onStart) {
  const int32_t index = piece ? piece->m_pieceIndex : 0;
  engine::Vector3 start, end;
  if (!BoardPoint(to, index, end)) {
    Debuger::Error("MagicEffectManager: a rocket to grid {0} of area {1}, which the board does not have; it lands at once",
                   to.gridPos, static_cast<int32_t>(to.area));
    // Start before landing, the order of a real flight: Piece::OnRocketMove takes over the new
    // place in onStart and finishes the move in onLanded.
    if (onStart) onStart();
    if (onLanded) onLanded();
    return;
  }
  // A piece in its yard (or an unknown start) takes off where it stands.
  if (!BoardPoint(from, index, start)) start = piece && piece->m_rect.Get() ? piece->m_rect->localPosition() : end;
  PlaySoundByPath(kRocketSound);
  FlyRocket(piece, ToLayer(start), ToLayer(end), timeMs / 1000.0f, true, std::move(onStart), std::move(onLanded));
}

void MagicEffectManager::MoveRocket2(const MoveInfo& from, const MoveInfo& to, Piece* piece) {
  // A waiting request holds its piece weakly, as the piece may be gone when the turn comes.
  if (m_isRocketFlying) {
    m_rocketQueue.push_back({from, to, engine::Weak<Piece>(piece)});
    return;
  }
  const int32_t index = piece ? piece->m_pieceIndex : 0;
  engine::Vector3 start, end;
  // An unknown start is refused here as well, where MoveRocket falls back to the piece's own
  // position.
  if (!BoardPoint(to, index, end) || !BoardPoint(from, index, start)) {
    Debuger::Error("MagicEffectManager: a rocket between places the board does not have (grid {0} -> {1}) is not flown",
                   from.gridPos, to.gridPos);
    return;
  }
  const engine::Vector3 a = ToLayer(start), b = ToLayer(end);
  // At 0.0015 s per unit a distance of 1000 units takes 1.5 s.
  FlyRocket(piece, a, b, engine::Vector3::Distance(a, b) * kRocket2TimePerUnit, false, nullptr, nullptr);
}

void MagicEffectManager::FlyRocket(Piece* piece, const engine::Vector3& start, const engine::Vector3& end, float seconds,
                                   bool linear, std::function<void()> onStart, std::function<void()> onLanded) {
  FindParts();
  // The piece stays hidden during the flight and Land shows it again. The smoke may still mark an
  // earlier landing, so it goes too.
  if (piece && piece->gameObject()) piece->gameObject()->SetActive(false);
  Show(m_smoke, false);
  engine::GameObject* rocket = m_rocket.Get();
  if (!rocket) {
    // No layer to fly on: the piece lands at once.
    if (onStart) onStart();
    // The end is a layer point on this way as well, because Land turns it back with ToBoard.
    Land(piece, end, onLanded);
    return;
  }
  // Marked from the request on: a request made in the same frame already finds the flight.
  m_isRocketFlying = true;
  engine::Transform* rt = rocket->transform();
  rt->SetLocalPosition(start);
  rocket->SetActive(true);
  rt->SetLocalEulerAngles({0, 0, -45.0f - VantHelper::calculateAngle(start, end)});
  // The old tween is stopped before its handle is overwritten, so two tweens do not pull at the
  // one rocket.
  m_rocketTween.Kill();
  m_rocketTween = engine::TweenLocalMove(rt, end, seconds);
  if (linear) m_rocketTween.SetEase(engine::Ease::Linear);
  engine::Weak<MagicEffectManager> self(this);
  engine::Weak<Piece> flown(piece);
  // A null piece at the landing can mean two things: a flight that had none, which lands as usual,
  // or a piece destroyed on the way. This flag tells them apart.
  const bool hasPiece = piece != nullptr;
  m_rocketTween.OnStart([self, onStart = std::move(onStart)] {
    if (onStart) onStart();
    if (auto* m = self.Get()) m->m_isRocketFlying = true;
  });
  m_rocketTween.OnComplete([self, flown, hasPiece, end, onLanded = std::move(onLanded)] {
    auto* m = self.Get();
    if (!m) return;
    Piece* p = flown.Get();
    if (hasPiece && !p) {
      // The piece went away in flight (the board was torn down): nothing to place.
      m->m_isRocketFlying = false;
      Show(m->m_rocket, false);
      return;
    }
    m->Land(p, end, onLanded);
  });
  // A flight of no time still starts and lands through the tween, on the next frame.
  m_rocketTween.Play();
}

void MagicEffectManager::Land(Piece* piece, const engine::Vector3& end, const std::function<void()>& onLanded) {
  Show(m_rocket, false);
  if (piece) {
    // Placed and given its smoke while still hidden, so the piece does not show up at its old cell
    // first.
    piece->SetPos(ToBoard(end));
    if (auto* smoke = m_smoke.Get()) {
      // As a child of the piece the smoke goes along with its later moves, until ResetEffect or
      // another landing takes it away.
      smoke->transform()->SetParent(piece->transform(), false);
      smoke->transform()->SetLocalPosition(engine::Vector3::zero());
      smoke->SetActive(true);
      if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (piece->gameObject()) piece->gameObject()->SetActive(true);
  }
  // Cleared before onLanded, because that action may start another rocket, as a piece with a
  // waiting rocket move does. The flag is then set again and the test below leaves the queue to
  // that flight's landing.
  m_isRocketFlying = false;
  if (onLanded) onLanded();
  if (!m_isRocketFlying && !m_rocketQueue.empty()) {
    RocketRequest next = std::move(m_rocketQueue.front());
    m_rocketQueue.pop_front();
    // If the piece is gone by now, the rocket flies the route without one.
    MoveRocket2(next.from, next.to, next.piece.Get());
  }
}

// ---------------------------------------------------------------- magic dice and head effect

void MagicEffectManager::GetMagicDice(const engine::Vector3& from, const engine::Vector3& to,
                                      std::function<void()> landed) {
  FindParts();
  // kDiceSound lacks the asset folder that kRocketSound already contains.
  PlaySoundByPath(std::string("Assets/GameData/") + kDiceSound);
  engine::GameObject* icon = m_diceIcon.Get();
  Show(m_headBang, false);
  auto flight = std::make_shared<DiceFlight>();
  flight->landed = std::move(landed);
  // Without an icon the landing, with the caller's action, happens inside this call.
  if (!icon) {
    DiceLanded(flight, to);
    return;
  }
  icon->transform()->SetPosition(from);
  icon->SetActive(true);
  engine::Weak<MagicEffectManager> self(this);
  flight->tween = engine::TweenMove(icon->transform(), to, kDiceFlightTime);
  flight->tween.SetEase(engine::Ease::Linear);
  // Weak, because the flight holds the tween and the tween holds this callback: a shared pointer
  // here would let the flight keep itself alive.
  std::weak_ptr<DiceFlight> weak = flight;
  flight->tween.OnComplete([self, weak, to] {
    auto* m = self.Get();
    auto f = weak.lock();
    if (m && f) m->DiceLanded(f, to);
  });
  m_diceTween = flight->tween;
  m_diceFlights.push_back(flight);
}

void MagicEffectManager::DiceLanded(const std::shared_ptr<DiceFlight>& flight, const engine::Vector3& to) {
  std::erase(m_diceFlights, flight);
  // m_diceTween follows the latest flight, so an older one that lands leaves it alone.
  if (m_diceTween == flight->tween) m_diceTween = engine::Tween();
  if (auto* hb = m_headBang.Get()) hb->transform()->SetPosition(to);
  Show(m_diceIcon, false);
  Show(m_headBang, true);
  // Taken out first: a finish action runs exactly once.
  auto landed = std::move(flight->landed);
  flight->landed = nullptr;
  if (landed) landed();
}

void MagicEffectManager::FlyMagicDice(int32_t chessId, int32_t seat, std::function<void()> landed) {
  Piece* piece = PieceManager::Inst ? PieceManager::Inst->GetPieceByChessid(chessId) : nullptr;
  Dice* die = DiceManager::Inst ? DiceManager::Inst->GetDice(seat) : nullptr;
  // The head is found as the parent of the seat's die, and its world position is the target.
  engine::Transform* head = die && die->transform() ? die->transform()->parent() : nullptr;
  if (!piece || !head) {
    Debuger::Error("MagicEffectManager: a magic dice of piece {0} to seat {1}, which the table does not show; it lands at once",
                   chessId, seat);
    if (landed) landed();
    return;
  }
  GetMagicDice(piece->GetPiecePos(), head->position(), std::move(landed));
}

void MagicEffectManager::ShowHeadBang(const engine::Vector3& worldPoint) {
  FindParts();
  engine::GameObject* hb = m_headBang.Get();
  if (!hb) return;
  // Switched off first so that switching on starts the effect anew; the move in between is not
  // seen.
  hb->SetActive(false);
  hb->transform()->SetPosition(worldPoint);
  hb->SetActive(true);
}

void MagicEffectManager::ResetEffect() {
  FindParts();
  engine::GameObject* smoke = m_smoke.Get();
  if (!smoke) return;
  // Back under the layer, the smoke no longer shares the piece's movement, visibility or
  // destruction.
  smoke->transform()->SetParent(transform(), false);
  smoke->transform()->SetLocalPosition(engine::Vector3::zero());
  smoke->SetActive(false);
}

void MagicEffectManager::LudoBack() {
  Show(m_diceIcon, false);
  // The flights end at once: their finish actions show the seats' gold-dice marks, which the
  // players hold whether or not the icon was seen landing.
  auto flights = std::move(m_diceFlights);
  m_diceFlights.clear();
  m_diceTween = engine::Tween();
  for (auto& f : flights) {
    f->tween.Kill();
    auto landed = std::move(f->landed);
    f->landed = nullptr;
    if (landed) landed();
  }
}

}  // namespace Game::Ludo
