/*
 * Holds the values a player has yet to use, in the order they were shown, and switches on as many
 * child pictures, from child 0 up, as there are values. Event listeners, registered while the
 * component is enabled, take values out again; each first compares the area or player id given by
 * SetBasicInfo, because events for other heads arrive too. The face on a picture is not set here.
 */
#include "games/ludo/dice_opts.h"

#include <string>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Game::Ludo {

void DiceOpts::Init() {
  // The methods that touch the pictures call this themselves, so no caller has to set the strip up
  // first.
  if (m_inited) return;
  m_inited = true;
  for (int i = 0; i < 6; ++i) {
    engine::Transform* t = transform()->Find(std::to_string(i));
    m_resultImages[i] = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
  }
}

engine::Image* DiceOpts::picture(int i) const { return i >= 0 && i < 6 ? m_resultImages[i].Get() : nullptr; }

void DiceOpts::OnEnable() {
  auto& ev = EventManager::Instance();
  ev.PieceMoveFinishEvent.AddListener(this, &DiceOpts::CloseResults);
  ev.TeammatePointsEvent.AddListener(this, &DiceOpts::CloseTeamMateResults);
  ev.RethrowEvent.AddListener(this, &DiceOpts::HideLastDice);
}

void DiceOpts::OnDisable() {
  auto& ev = EventManager::Instance();
  ev.PieceMoveFinishEvent.RemoveListener(this, &DiceOpts::CloseResults);
  ev.TeammatePointsEvent.RemoveListener(this, &DiceOpts::CloseTeamMateResults);
  ev.RethrowEvent.RemoveListener(this, &DiceOpts::HideLastDice);
}

void DiceOpts::SetBasicInfo(int32_t colour, int32_t playerId) {
  m_ownerArea = colour;
  m_ownerId = playerId;
}

void DiceOpts::ShowResults(int32_t value, bool flag) {
  Init();
  m_results.push_back({value, flag});
  RefreshResults();
  EventManager::Instance().DiceResultsShownEvent.Invoke(m_ownerId, true);
}

// Only the first match goes, so equal throws are used up one at a time: 6, 6, 3 less a 6 leaves 6,
// 3. A value that is not held changes nothing.
void DiceOpts::RemoveFirst(int32_t value) {
  for (auto it = m_results.begin(); it != m_results.end(); ++it)
    if (it->value == value) {
      m_results.erase(it);
      return;
    }
}

void DiceOpts::CloseResults(int32_t colour, int32_t value) {
  if (colour != m_ownerArea) return;
  RemoveFirst(value);
  RefreshResults();
}

void DiceOpts::CloseTeamMateResults(int32_t playerId, int32_t value) {
  if (playerId != m_ownerId) return;
  RemoveFirst(value);
  RefreshResults();
}

void DiceOpts::HideLastDice(int32_t playerId) {
  if (playerId != m_ownerId || m_results.empty()) return;
  Init();
  // The list may outgrow the six pictures: with seven values last is 6 and there is no picture to
  // switch off.
  const size_t last = m_results.size() - 1;
  if (last < 6)
    if (auto* img = m_resultImages[last].Get()) img->gameObject()->SetActive(false);
  m_results.pop_back();
}

void DiceOpts::HideAll() {
  Init();
  for (auto& w : m_resultImages)
    if (auto* img = w.Get(); img && img->gameObject()->activeSelf()) img->gameObject()->SetActive(false);
  EventManager::Instance().DiceResultsShownEvent.Invoke(m_ownerId, false);
  m_results.clear();
}

void DiceOpts::RefreshResults() {
  Init();
  if (m_results.empty()) {
    HideAll();
    return;
  }
  for (size_t i = 0; i < m_resultImages.size(); ++i)
    if (auto* img = m_resultImages[i].Get()) img->gameObject()->SetActive(i < m_results.size());
}

}  // namespace Game::Ludo
