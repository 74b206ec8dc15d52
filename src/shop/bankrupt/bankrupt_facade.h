#pragma once
// Bankrupt help: whether the player may ask for the gift (the account record's one rule), the
// request, the service's answers and pushes, and the pop-up with its collect button. The gift
// is credited by the service; the collect action only refreshes what the client shows. Main
// thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/world.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "engine/tween/tween.h"

struct BankruptCache;

namespace engine {
class Button;
}
namespace Trelm::UGUIPro {
class TextPro;
}

namespace Game::Hall {

class BankruptWindow;

class BankruptFacade {
 public:
  // Keeps both actions; when the record allows help at that balance the request goes out and
  // the answer is true; otherwise onNotNeeded runs (when given) and the answer is false.
  static bool TryBankruptProtect(int64_t gold, std::function<void()> onCollect, std::function<void()> onNotNeeded);
  // Every answer of the request: success refills the record and queues the window.
  static void PopBankrupt(const KorvelDomino::Hall::BankruptProtectResponse& answer);
  static void PopUpBankruptWindow(int32_t recCnt, int32_t recMax, int64_t gold, int64_t triggerNum,
                                  std::function<void()> clickAction, int32_t time);
  // Every push of the counts.
  static void OnBankruptCache(const KorvelDomino::Hall::BankruptProtectInfoPub& push);
  // Whether the bankrupt pop-up is on screen (the tables hold their coin dialogs back then).
  static bool IsWindowOpen();
  static void Reset();

 private:
  static inline std::function<void()> onCollect_;
  static inline std::function<void()> onNotNeeded_;
};

class BankruptWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> SureButton;
  engine::Weak<Trelm::UGUIPro::TextPro> CountText;
  engine::Weak<Trelm::UGUIPro::TextPro> numText;
  engine::Weak<Trelm::UGUIPro::TextPro> SureTextPro;
  void GeneratorListener(BankruptWindow* window);
};

class BankruptWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kCollectKey = "CollectBtn";

  void OnAwake() override;
  void OnHide() override;

  // Shows the record's gift and counts; with time of 1 s or more the collect button counts down
  // and the window collects by itself at 0.
  BankruptWindow* SetBankrupt(const BankruptCache& cache, std::function<void()> collectAction, int32_t time);
  void Collect();
  void OnCloseClick() { Collect(); }

  BankruptWindowDataComponent* dataComponent() const { return dataComponent_.Get(); }
  bool CountingDown() const { return countdownTween_.has_value(); }

 private:
  engine::Weak<BankruptWindowDataComponent> dataComponent_;
  std::function<void()> collectAction_;
  std::optional<engine::Tween> countdownTween_;
};

// Registers the window by class name and its data component's template reader. Safe to call
// again.
void RegisterBankruptWindow();

}  // namespace Game::Hall
