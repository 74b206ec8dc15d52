#pragma once
// The Domino entry of a table's jackpot panel: it shows the shell tasks through the base, opens
// the Domino jackpot rules and closes its explanation bubble. Domino pays no jackpot reward of
// its own.
#include <cstdint>
#include <functional>

#include "hall/jackpot/jack_pot_base_item.h"

namespace engine {
class GameObject;
}
namespace Trelm::UGUIPro {
class ButtonProBase;
}

namespace Game::Domino {

class DominoJackpotItem : public Game::Jackpot::JackPotBaseItem {
 public:
  // The explanation bubble, the rules button and the bubble's close button.
  engine::GameObject* Explain = nullptr;
  Trelm::UGUIPro::ButtonProBase* Btn = nullptr;
  Trelm::UGUIPro::ButtonProBase* PaoBtn = nullptr;

  void InitSkin(const Game::Jackpot::pb::PurpleShellTaskPub& pub) override;
  void UpdateData(const Game::Jackpot::pb::PurpleShellTaskPub& pub, std::function<void()> callback,
                  bool immediate) override;
  void ResetExplain() override;
  void JackpotReward(int64_t amount, int64_t limit) override;

  void BtnClick();
  void PaoBtnClick();

 protected:
  // "Explain", "Btn", "PaoBtn" of the template.
  void BindOwn() override;
};

// The template reader "DominoJackpotItem": its settings are the child paths of the members.
void RegisterDominoJackpotItemReader();

}  // namespace Game::Domino
