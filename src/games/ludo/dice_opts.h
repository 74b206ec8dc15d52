#pragma once
// The strip of up to six small dice pictures at a head: the values its player still has to
// use. Moves and team-mate points use them up, a re-throw drops the last. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
}

namespace Game::Ludo {

struct diceShowNum {
  int32_t value = 0;
  bool flag = false;
};

class DiceOpts : public engine::MonoBehaviour {
 public:
  void SetBasicInfo(int32_t colour, int32_t playerId);
  void ShowResults(int32_t value, bool flag);
  void CloseResults(int32_t colour, int32_t value);
  void CloseTeamMateResults(int32_t playerId, int32_t value);
  void HideLastDice(int32_t playerId);
  void HideAll();
  bool IsShowing() const { return !m_results.empty(); }
  const std::vector<diceShowNum>& results() const { return m_results; }
  engine::Image* picture(int i) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  void RefreshResults();
  void RemoveFirst(int32_t value);

  std::array<engine::Weak<engine::Image>, 6> m_resultImages;
  int32_t m_ownerArea = 0;
  int32_t m_ownerId = 0;
  std::vector<diceShowNum> m_results;
  bool m_inited = false;
};

}  // namespace Game::Ludo
