/*
 * Keeps a position on one of four fixed stake ladders and shows the stake found there. A caller
 * sets the ladder and stake through ChangeToBet or SetProperMatchBets, and the latter lets the
 * player's gold decide when the stake is 0. From then on the two buttons move the position, redraw
 * the text and pass the new stake to the callback. The text colour and button states are worked
 * out again from the gold and the position.
 */
#include "hall/choose_bet.h"

#include <algorithm>

#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_world.h"

namespace Game::Hall {

namespace {

const std::array<std::vector<int64_t>, ChooseBet::kLadders> kLadderStakes = {{
    {300000, 1000000},   // Normal
    {300000, 1000000},   // Master
    {500000, 1500000},   // Quick
    {2000, 10000},       // Fire (night mode)
}};

int64_t Gold() { return HallWorld::UserData ? HallWorld::UserData->gold() : 0; }

int32_t Clamp(int32_t ladder) { return std::clamp(ladder, 0, ChooseBet::kLadders - 1); }

}  // namespace

const std::vector<int64_t>& ChooseBet::Ladder(int32_t ladder) { return kLadderStakes[static_cast<size_t>(Clamp(ladder))]; }

void ChooseBet::Awake() { Init(); }

void ChooseBet::Init() {
  // The public setters call this too, as they may run before Awake; the flag keeps the buttons
  // from getting their listeners twice.
  if (m_inited) return;
  m_inited = true;
  // A stake proposed by a rule has to stand on the same ladder in kLadderStakes. Otherwise Show
  // finds no position for it and GetCurrentSetting returns 0.
  m_rules[0] = {MatchRule(-1, 6000000, 300000), MatchRule(6000000, -1, 1000000)};
  m_rules[1] = {MatchRule(-1, 6000000, 300000), MatchRule(6000000, -1, 1000000)};
  m_rules[2] = {MatchRule(-1, 5000000, 500000), MatchRule(5000000, -1, 1500000)};
  m_rules[3] = {MatchRule(-1, 20000, 2000), MatchRule(20000, -1, 10000)};
  if (!m_add) m_add = Bound<engine::Button>("m_add");
  if (!m_reduce) m_reduce = Bound<engine::Button>("m_reduce");
  if (!m_gold) m_gold = Bound<engine::Text>("m_gold");
  engine::Weak<ChooseBet> self(this);
  if (engine::Button* add = m_add.Get()) add->onClick.AddListener([self] {
      if (ChooseBet* c = self.Get()) c->StepUp();
    });
  if (engine::Button* reduce = m_reduce.Get()) reduce->onClick.AddListener([self] {
      if (ChooseBet* c = self.Get()) c->StepDown();
    });
}

int32_t ChooseBet::Last() const { return static_cast<int32_t>(Ladder(m_ladder).size()) - 1; }

void ChooseBet::ShowStake(int64_t bet) {
  if (engine::Text* t = m_gold.Get()) {
    t->SetText(VantHelper::OptimizeMoney(bet));
    m_warning = Gold() < bet;
    t->SetColor(m_warning ? m_warningColor : m_normalColor);
  }
}

void ChooseBet::Show(int64_t bet) {
  ShowStake(bet);
  const auto& stakes = Ladder(m_ladder);
  auto it = std::find(stakes.begin(), stakes.end(), bet);
  // A stake that is not on the ladder is still shown, at position -1: the reduce button is off,
  // and the first step up lands on position 0.
  m_index = it == stakes.end() ? -1 : static_cast<int32_t>(it - stakes.begin());
  if (engine::Button* add = m_add.Get()) add->SetInteractable(m_index < Last());
  if (engine::Button* reduce = m_reduce.Get()) reduce->SetInteractable(m_index > 0);
}

void ChooseBet::ChangeToBet(int32_t ladder, int64_t bet) {
  Init();
  m_ladder = Clamp(ladder);
  Show(bet);
}

void ChooseBet::SetProperMatchBets(int32_t ladder, int64_t bet) {
  Init();
  m_ladder = Clamp(ladder);
  Show(bet == 0 ? MatchBets(m_ladder) : bet);
}

void ChooseBet::SetNightModeBets(int64_t bet) { SetProperMatchBets(3, bet); }

int64_t ChooseBet::MatchBets(int32_t ladder) {
  Init();
  const int64_t gold = Gold();
  // The first rule that holds for the gold decides, so the order of the rules matters.
  for (const MatchRule& rule : m_rules[static_cast<size_t>(Clamp(ladder))])
    if (rule.Holds(gold)) return rule.bet();
  return kFallbackBet;
}

int64_t ChooseBet::GetCurrentSetting() const {
  const auto& stakes = Ladder(m_ladder);
  if (m_index < 0 || m_index >= static_cast<int32_t>(stakes.size())) return 0;
  return stakes[static_cast<size_t>(m_index)];
}

void ChooseBet::Refress() { ShowStake(GetCurrentSetting()); }

void ChooseBet::OnChooseBetMoneyChanged(int64_t bet) {
  if (m_callback) m_callback(bet);
}

void ChooseBet::StepUp() {
  if (engine::Button* reduce = m_reduce.Get()) reduce->SetInteractable(true);
  // On a ladder of two stakes a step from 0 reaches 1, the last position, and the add button goes
  // off. The clamp keeps a further call on the last stake.
  m_index = std::min(m_index + 1, Last());
  const int64_t bet = GetCurrentSetting();
  ShowStake(bet);
  if (engine::Button* add = m_add.Get()) add->SetInteractable(m_index < Last());
  OnChooseBetMoneyChanged(bet);
}

void ChooseBet::StepDown() {
  if (engine::Button* add = m_add.Get()) add->SetInteractable(true);
  m_index = std::max(m_index - 1, 0);
  const int64_t bet = GetCurrentSetting();
  ShowStake(bet);
  if (engine::Button* reduce = m_reduce.Get()) reduce->SetInteractable(m_index > 0);
  OnChooseBetMoneyChanged(bet);
}

}  // namespace Game::Hall
