/*
 * Runs one player's die in two modes. Online, a tap starts the spin and sends the throw, and the
 * value arrives by DiceThrownEvent, waits in m_pendingValue and is revealed once the minimum spin
 * time is over. In a local game RevealDice picks the value itself, collects it in m_throws and
 * lets a six throw again, until SendResults publishes the list. Turn and act events of other
 * players switch the die off and fade it out unless it is the user's own.
 */
#include "games/ludo/dice.h"

#include "chat/quick/spine_ctrl.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ui_ludo.h"

namespace Game::Ludo {

namespace {
constexpr const char* kReveal = "RevealDice";
constexpr const char* kFake = "Fake";
constexpr const char* kSend = "SendResults";

template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) return t->gameObject();
  else return t->gameObject()->GetComponent<T>();
}
}  // namespace

void Dice::Awake() {
  // Invoke finds the delayed steps by these names, so they are registered before anything can be
  // scheduled.
  RegisterMethod(kReveal, &Dice::RevealDice);
  RegisterMethod(kFake, &Dice::Fake);
  RegisterMethod(kSend, &Dice::SendResults);
  Init();
}

void Dice::Init() {
  // Many methods call Init first, because a die may be used before its Awake has run; the flag
  // keeps the click listener and the fades from being set up twice.
  if (m_inited) return;
  engine::Transform* t = transform();
  m_faceImage = At<engine::Image>(t, "Btns/Image");
  m_bgImage = At<engine::Image>(t, "Btns/Bg");
  m_button = At<engine::Button>(t, "Btns/Bg");
  m_glow = At<engine::GameObject>(t, "Btns/Bg/Bg1");
  m_arrow = At<engine::GameObject>(t, "Btns/Arrow");
  m_spinRoot = At<engine::GameObject>(t, "Btns/Dice");
  m_spine = At<Trelm::Chat::SpineCtrl>(t, "Btns/Dice/Dice");
  if (engine::Transform* parent = t->parent()) m_goldMark = At<engine::GameObject>(parent, "golden");
  if (!m_button || !m_spine)
    Debuger::Error("Dice {0}: the template has no throw button or no skeleton; the die cannot throw", gameObject()->name());
  if (auto* b = m_button.Get()) b->onClick.AddListener([this] { OnThrowClick(); });
  if (auto* a = m_arrow.Get()) a->SetActive(false);
  if (auto* g = m_glow.Get()) g->SetActive(false);
  // Must be set before DisActiveDice, which calls Init itself and would otherwise recurse without
  // end.
  m_inited = true;
  DisActiveDice();
  // The fades are built once and restarted on each use.
  if (auto* bg = m_bgImage.Get()) {
    m_fadeBg = engine::TweenFade(bg, 0.0f, kFadeTime);
    // Only the background fade reports its end, so the die is hidden once per fade-out, not once
    // per image.
    m_fadeBg.SetAutoKill(false).OnComplete([this] { OnFadeFinish(); });
    m_fadeBg.Pause();
  }
  if (auto* face = m_faceImage.Get()) {
    m_fadeFace = engine::TweenFade(face, 0.0f, kFadeTime);
    m_fadeFace.SetAutoKill(false);
    m_fadeFace.Pause();
  }
}

void Dice::OnEnable() {
  // The flag keeps listeners paired: none is added twice, and the OnDisable call from OnDestroy
  // does nothing if they are already gone.
  if (m_listening) return;
  m_listening = true;
  auto& ev = EventManager::Instance();
  ev.DiceThrownEvent.AddListener(this, &Dice::OnDiceThrown);
  ev.TurnStartEvent.AddListener(this, &Dice::OnTurnStart);
  ev.PlayerActEvent.AddListener(this, &Dice::OnPlayerAct);
  ev.LudoAreaMoveFinished.AddListener(this, &Dice::OnAreaMoveFinish);
  ev.LudoDiceRestoreEvent.AddListener(this, &Dice::OnDiceRestore);
  ev.LudoBack.AddListener(this, &Dice::LudoBack);
}

void Dice::OnDisable() {
  if (!m_listening) return;
  m_listening = false;
  auto& ev = EventManager::Instance();
  ev.DiceThrownEvent.RemoveListener(this, &Dice::OnDiceThrown);
  ev.TurnStartEvent.RemoveListener(this, &Dice::OnTurnStart);
  ev.PlayerActEvent.RemoveListener(this, &Dice::OnPlayerAct);
  ev.LudoAreaMoveFinished.RemoveListener(this, &Dice::OnAreaMoveFinish);
  ev.LudoDiceRestoreEvent.RemoveListener(this, &Dice::OnDiceRestore);
  ev.LudoBack.RemoveListener(this, &Dice::LudoBack);
}

void Dice::OnDestroy() {
  OnDisable();
  CancelInvoke();
  // With auto-kill off the fades do not end by themselves, and the background one calls back into
  // this object.
  if (m_fadeBg) m_fadeBg.Kill();
  if (m_fadeFace) m_fadeFace.Kill();
}

engine::Button* Dice::button() const { return m_button.Get(); }
engine::GameObject* Dice::goldMark() const { return m_goldMark.Get(); }
Trelm::Chat::SpineCtrl* Dice::spine() const { return m_spine.Get(); }

void Dice::SetDiceInfo(int32_t colour, int32_t playerId, bool mine) {
  Init();
  m_area = colour;
  m_playerId = playerId;
  m_isMine = mine;
  // Another online player's die stays hidden until that player's turn.
  if (!mine && !localGame) gameObject()->SetActive(false);
}

void Dice::SetOpaque() {
  if (auto* i = m_bgImage.Get()) i->SetColor(engine::Color::white());
  if (auto* i = m_faceImage.Get()) i->SetColor(engine::Color::white());
}

void Dice::ActiveDice() {
  Init();
  if (!m_isMine && !localGame) {
    // A fade-out still running would finish by hiding the die in the middle of its player's turn,
    // so it is paused and the images get their full opacity back.
    if (m_fadeBg) m_fadeBg.Pause();
    if (m_fadeFace) m_fadeFace.Pause();
    SetOpaque();
    gameObject()->SetActive(true);
    return;
  }
  if (auto* b = m_button.Get()) b->SetInteractable(true);
  const LDGameManager* gm = LDGameManager::Inst;
  // During online auto-play the button can still be pressed, but the arrow and the glow do not
  // invite a tap.
  if (localGame || !gm || !gm->m_isAuto) {
    if (auto* a = m_arrow.Get()) a->SetActive(true);
    if (auto* g = m_glow.Get()) g->SetActive(true);
  }
}

void Dice::DisActiveDice() {
  Init();
  if (auto* b = m_button.Get()) b->SetInteractable(false);
  if (auto* a = m_arrow.Get()) a->SetActive(false);
  if (auto* g = m_glow.Get()) g->SetActive(false);
}

void Dice::OnThrowClick() {
  // A tap while the die already spins would reveal at once and add a second value.
  if (auto* b = m_button.Get(); b && !b->interactable()) return;
  if (localGame) {
    // Inactive through the spin; a six makes it active again for the next throw.
    DisActiveDice();
    RollDice();
    return;
  }
  // The spin starts before the server answers. RollDice then finds the die rotating and waits only
  // for what is left of the minimum time, counted from m_throwTime.
  StartSpin();
  if (UILudo* ui = UILudo::Inst)
    if (LudoHead* head = ui->GetHead(m_seat)) head->CancelCount();
  if (LudoNet* net = LudoNet::Existing()) net->SendThrow(false, nullptr);
  m_throwTime = engine::Time::timeAsDouble();
  DisActiveDice();
}

void Dice::StartSpin() {
  if (auto* s = m_spine.Get()) {
    s->ShowDiceRotate();
    s->SetRayCast(true);
  }
}

void Dice::OnDiceThrown(int32_t playerId, int32_t value) {
  if (playerId != m_playerId) return;
  // Stored before RollDice, which may reveal the value within the same call.
  m_pendingValue = value;
  RollDice();
  EventManager::Instance().PlayerActEvent.Invoke(playerId);
  if (value == 6) {
    if (LDGameManager* gm = LDGameManager::Inst) gm->AddLDMvp(playerId, MvpType::SixThrow);
    RevertGold(0);
  }
}

void Dice::RollDice() {
  Trelm::Chat::SpineCtrl* s = m_spine.Get();
  if (s && s->IsRotate()) {
    // If the minimum were 1.0 s, a value arriving 0.3 s after the tap would be revealed 0.7 s
    // later, and one arriving after 1.2 s at once.
    const double elapsed = engine::Time::timeAsDouble() - m_throwTime;
    if (m_minRollTime > elapsed) Invoke(kReveal, static_cast<float>(m_minRollTime - elapsed));
    else RevealDice();
    return;
  }
  // A die that is not spinning yet, as in a local throw, starts here and spins for the full
  // minimum time.
  StartSpin();
  Invoke(kReveal, m_minRollTime);
}

void Dice::RevealDice() {
  if (!localGame) {
    // Zero means that no value is waiting, so a reveal that fires after LudoBack has cleared it
    // shows nothing.
    if (m_pendingValue != 0) {
      const int32_t v = m_pendingValue;
      // Cleared before ShowFace, which asks for the next network message; a value arriving through
      // that call is then not wiped.
      m_pendingValue = 0;
      ShowFace(v);
      ShowDiceNum();
    }
    return;
  }
  int32_t value = localValue ? localValue() : 0;
  // A value from localValue is used only within 1-6; otherwise one is drawn, with the upper bound
  // 7 excluded.
  if (value < 1 || value > 6) value = engine::Random::Range(1, 7);
  if (auto* s = m_spine.Get()) {
    s->ShowDice(value);
    s->SetRayCast(false);
  }
  ShowDiceNum();
  m_throws.push_back(value);
  if (value == 6) {
    m_lastWasSix = true;
    // The button is freed before the check, because three sixes must be able to switch it off
    // again.
    if (auto* b = m_button.Get()) b->SetInteractable(true);
    CheckThreeSixes();
    return;
  }
  if (m_lastWasSix) CheckThreeSixes();
  m_lastWasSix = false;
  OnDiceFinish();
}

void Dice::ShowFace(int32_t value) {
  if (auto* s = m_spine.Get()) {
    s->ShowDice(value);
    s->SetRayCast(false);
  }
  // The next message is requested only now, so the messages behind a throw wait until its face is
  // shown. This happens without a skeleton too, or the queue would stall.
  if (LudoNet* net = LudoNet::Existing()) net->NextMsg();
}

void Dice::CheckThreeSixes() {
  const std::vector<int32_t> t = m_throws;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != 6) continue;
    // Only a run beginning at the first six counts. 6, 6, 6 passes the turn after half a second;
    // 6, 6, 3 does not, and the size test keeps a list of two from being read past its end.
    if (i + 2 < t.size() && t[i + 1] == 6 && t[i + 2] == 6) {
      DisActiveDice();
      Invoke(kFake, 0.5f);
    }
    return;
  }
}

void Dice::Fake() {
  // The throws are dropped before the turn passes, so three sixes are never sent as results.
  ClearThrows();
  EventManager::Instance().NextPlayerEvent.Invoke();
  DisActiveDice();
}

void Dice::OnDiceFinish() {
  Invoke(kSend, m_minRollTime);
  DisActiveDice();
  RevertGold(0);
}

void Dice::SendResults() {
  // The listeners get a copy: the first of them may pass the turn, which clears this die's throws
  // while the later ones still read the values.
  const std::vector<int32_t> values = std::move(m_throws);
  m_throws.clear();
  EventManager::Instance().LudoAreaNumbersChanged.Invoke(static_cast<KorvelDomino::Ludo::ChessMapArea>(m_area), values);
}

void Dice::ClearThrows() {
  m_throws.clear();
  m_lastWasSix = false;
}

void Dice::OnAreaMoveFinish(KorvelDomino::Ludo::ChessMapArea colour) {
  if (static_cast<int32_t>(colour) == m_area) ClearThrows();
}

void Dice::OnTurnStart(int32_t playerId) {
  // The player whose turn starts keeps the die as it is; the other dice reset.
  if (playerId == m_playerId) return;
  if (auto* s = m_spine.Get()) s->ShowDefaultDice();
  ClearThrows();
  DisActiveDice();
  if (!m_isMine) HideDiceObj();
}

void Dice::OnPlayerAct(int32_t playerId) {
  if (playerId == m_playerId) return;
  DisActiveDice();
  if (!m_isMine) HideDiceObj();
}

void Dice::OnDiceRestore(int32_t) {
  if (auto* s = m_spine.Get(); s && s->IsRotate()) s->ShowDefaultDice();
}

void Dice::LudoBack() {
  DisActiveDice();
  // Turns an online reveal that is still scheduled into a no-op.
  m_pendingValue = 0;
  if (auto* s = m_spine.Get()) s->ShowDefaultDice();
}

void Dice::HideAllDices() {
  Init();
  ClearThrows();
  if (auto* s = m_spine.Get()) s->ShowDefaultDice();
}

void Dice::HideDiceObj() {
  Init();
  if (!gameObject()->activeSelf()) return;
  if (m_fadeBg) m_fadeBg.Restart();
  if (auto* s = m_spine.Get()) s->CrossFade();
  if (m_fadeFace) m_fadeFace.Restart();
  // Without a background image there is no fade to report its end, so the die is hidden directly.
  if (!m_fadeBg) OnFadeFinish();
}

void Dice::OnFadeFinish() { gameObject()->SetActive(false); }

void Dice::ShowDiceNum() {
  Init();
  if (gameObject()->activeSelf()) return;
  // A faded-out die has transparent images; they are restored before it becomes visible.
  SetOpaque();
  gameObject()->SetActive(true);
}

void Dice::RevertGold(int32_t n) {
  Init();
  m_goldCount = n;
  if (auto* g = m_goldMark.Get()) g->SetActive(n > 0);
}

void Dice::ShowGold() { RevertGold(m_goldCount); }
// Only records the mark; it appears with the next ShowGold, and RevertGold(0) takes back both.
void Dice::AddGold() { m_goldCount = 1; }

void Dice::SetDiceAnglePos() {
  Init();
  // Negative x and y scales together turn the die by half a turn; the skeleton is moved along with
  // it.
  if (auto* r = m_spinRoot.Get()) r->transform()->SetLocalScale(engine::Vector3(-1, -1, 1));
  if (auto* s = m_spine.Get()) s->transform()->SetLocalPosition(engine::Vector3(-102, -6, 0));
}

void Dice::SetDiceAsset(int32_t skinId) {
  Init();
  // Skin 0 keeps the skeleton that is already loaded.
  if (skinId != 0)
    if (auto* s = m_spine.Get()) s->LoadAsset(skinId);
}

}  // namespace Game::Ludo
