#pragma once
// The carry-bets panel of a QiuQiu table: the player picks how many chips to bring (within the
// room's range and the player's coins) and whether the stake is topped up automatically, then
// asks the server for it; it also leads to the coin shop. While the table animates the request
// waits as the pending seat request. Main thread only.
#include <cstdint>
#include <optional>

#include "engine/object.h"
#include "games/qiuqiu/qiuqiu_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace Game::QiuQiu {

class UIQiuQiuAddBetView;

class UIQiuQiuAddBetViewDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> totalTextPro;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> ReduceButton;
  engine::Weak<Trelm::UGUIPro::TextPro> MinTextPro;
  engine::Weak<engine::Slider> SliderSlider;
  engine::Weak<engine::Button> AddButton;
  engine::Weak<Trelm::UGUIPro::TextPro> MaxTextPro;
  engine::Weak<Trelm::UGUIPro::TextPro> NumTextPro;
  engine::Weak<engine::Toggle> ChoiceToggle;
  engine::Weak<engine::Button> TokoButton;
  engine::Weak<engine::Button> TukarButton;
  void GeneratorListener(UIQiuQiuAddBetView* window);
};

class UIQiuQiuAddBetView : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr int64_t kStep = 1000000;
  // The pending seat request of a carry change.
  static constexpr int32_t kPendingCarry = 5;

  void OnAwake() override;
  void OnShow() override;

  void RefreshPanel();
  void OnCarrySliderChanged(float value);
  void OnAddClick();
  void OnReduceClick();
  void OnAutoAddToggle(bool isOn);
  void OnTukarButtonClick();
  void OnTokoClick();
  void OnCloseClick();

  // Single precision, halves to the even neighbour.
  static int64_t AmountOf(float value, int64_t lowest, int64_t highest);
  float SliderValueOf(int64_t amount) const;

  QiuQiuRoomInfo carryRoom;
  int64_t carryCoins = 0;
  float carrySliderMax = 1;
  int64_t carryAmount = 0;
  bool carryAutoAdd = false;

  UIQiuQiuAddBetViewDataComponent* dataComponent() const { return mData.Get(); }

 private:
  void ShowAmount();
  void MoveSliderTo(int64_t amount);
  engine::Weak<UIQiuQiuAddBetViewDataComponent> mData;
};

// Registers the QiuQiu windows by class name and their data components' template readers.
// Safe to call again.
void RegisterQiuQiuWindows();

}  // namespace Game::QiuQiu
