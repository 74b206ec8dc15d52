#pragma once
// The stake chooser of the Domino and Ludo select windows: a stake text between a step-down
// and a step-up button, walking one of four fixed stake ladders (by game type), proposing a
// stake for the player's gold and turning the text to its warning colour when the player's
// gold is below the stake. Its parts are child paths of its template ("m_add", "m_reduce",
// "m_gold"). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "hall/match_rule.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::Hall {

class ChooseBet : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr int kLadders = 4;
  // The stake MatchBets proposes when no rule fits.
  static constexpr int64_t kFallbackBet = 500;

  engine::Weak<engine::Button> m_add;
  engine::Weak<engine::Button> m_reduce;
  engine::Weak<engine::Text> m_gold;
  // The stake text's colours; the warning one shows while the player's gold is below it.
  engine::Color m_normalColor = engine::Color(1, 1, 1, 1);
  engine::Color m_warningColor = engine::Color(1, 0.25f, 0.25f, 1);

  void Awake() override;

  void SetChooseBet(std::function<void(int64_t)> callback) { m_callback = std::move(callback); }
  void ChangeToBet(int32_t ladder, int64_t bet);
  void SetProperMatchBets(int32_t ladder, int64_t bet);
  void SetNightModeBets(int64_t bet);
  int64_t MatchBets(int32_t ladder);
  int64_t GetCurrentSetting() const;
  void Refress();
  void OnChooseBetMoneyChanged(int64_t bet);
  void StepUp();
  void StepDown();

  int32_t ladder() const { return m_ladder; }
  int32_t index() const { return m_index; }
  bool warning() const { return m_warning; }
  static const std::vector<int64_t>& Ladder(int32_t ladder);

 private:
  void Init();
  void Show(int64_t bet);
  void ShowStake(int64_t bet);
  int32_t Last() const;

  std::array<std::vector<MatchRule>, kLadders> m_rules;
  int32_t m_ladder = 0;
  int32_t m_index = 0;
  bool m_inited = false;
  bool m_warning = false;
  std::function<void(int64_t)> m_callback;
};

}  // namespace Game::Hall
