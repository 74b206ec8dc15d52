#pragma once
// The QiuQiu entry of a table's jackpot panel: the jackpot amount on a row of digit wheels that
// roll to each new value, a three-stage effect following how full the jackpot is against its
// limit, a title in the user's language, the rules buttons, and a bubble explaining a reset.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "hall/jackpot/jack_pot_base_item.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
class ButtonProBase;
}  // namespace Trelm::UGUIPro

namespace Game::QiuQiu {

class QQJackpotItem : public Game::Jackpot::JackPotBaseItem {
 public:
  static constexpr int32_t kShellGoods = 1004;
  static constexpr int32_t kOtherGoods = 3;
  static constexpr float kBubbleSeconds = 3;
  static constexpr float kRollSeconds = 0.25f;
  static constexpr float kDigitRestY = 2;
  static constexpr float kDigitRollY = 40;

  Trelm::UGUIPro::TextPro* QQTitle = nullptr;
  engine::GameObject* ShellIcon = nullptr;
  engine::GameObject* RpIcon = nullptr;
  // Index 0 the units.
  std::vector<Trelm::UGUIPro::TextPro*> BetsNum;
  std::vector<Trelm::UGUIPro::TextPro*> BetsText;
  engine::GameObject* TopExplain = nullptr;
  Trelm::UGUIPro::TextPro* TopExplainTxt = nullptr;
  engine::GameObject* BotExplain = nullptr;
  Trelm::UGUIPro::ButtonProBase* TopBtn = nullptr;
  Trelm::UGUIPro::ButtonProBase* BotBtn = nullptr;
  Trelm::UGUIPro::ButtonProBase* TopPaoBtn = nullptr;
  Trelm::UGUIPro::ButtonProBase* BotPaoBtn = nullptr;
  engine::Animator* Ani = nullptr;
  engine::Animator* RpAni = nullptr;
  std::array<engine::Image*, 3> ShellEffect{};
  std::array<engine::Image*, 3> RpEffect{};

  int32_t stage = 0;

  void InitSkin(const Game::Jackpot::pb::PurpleShellTaskPub& pub) override;
  void UpdateData(const Game::Jackpot::pb::PurpleShellTaskPub& pub, std::function<void()> callback,
                  bool immediate) override;
  void ResetExplain() override;
  void JackpotReward(int64_t amount, int64_t limit) override;

  static int32_t StageOf(int64_t amount, int64_t limit);
  void ChangeStage(bool immediate, int64_t amount, int64_t limit, bool reset);
  void RollDigits(int64_t amount, std::function<void()> callback);
  void ShowTopExplain(const std::string& key);

 protected:
  // "QQTitle", "ShellIcon", "RpIcon", "BetsNum", "BetsText" (containers, units first),
  // "TopExplain", "TopExplainTxt", "BotExplain", "TopBtn", "BotBtn", "TopPaoBtn", "BotPaoBtn".
  void BindOwn() override;

 private:
  void OpenRules();
  void CloseTop();
  void CloseBottom();

  std::array<engine::Image*, 3>* effects_ = &ShellEffect;
  engine::Animator* animation_ = nullptr;
  // The callback of a roll still under way; a newer roll runs it before starting.
  std::function<void()> pendingRoll_;
};

// The template reader "QQJackpotItem": its settings are the child paths of the members.
void RegisterQQJackpotItemReader();

}  // namespace Game::QiuQiu
