#pragma once
// The modal overlay shown while the game connection reconnects inside a game, and while
// sign-in or account screens wait for a long operation. It shows one line; for a reconnect
// the line ends in a countdown of seconds, and when the countdown reaches 0 the overlay tells
// the connection manager to give up the current cycle. Main thread.
#include <array>
#include <any>
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"
#include "ui/text/text_pro.h"

class ReconnectWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<Trelm::UGUIPro::TextPro> ReconectText;
  void GeneratorListener(Trelm::UIFramwork::WindowBase* window);
};

class ReconnectWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kReconnectTip = "d_reconnecting";
  static constexpr std::int32_t kCountdownSeconds = 30;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The tip becomes the localised text of `key`; only the reconnect tip counts down.
  void SetTip(const std::string& key);

  std::int32_t countdown() const { return countdown_; }
  bool isCounting() const { return isCounting_; }
  // What the text element shows.
  std::string ShownText() const;
  ReconnectWindowDataComponent* dataComponent() const { return mDataComponent.Get(); }

 private:
  void OnCountdownTick();
  void OnReConnectFialed(const std::any&);
  void StopCountdown();
  void Refresh();

  std::array<std::string, 3> tips_;
  std::int32_t countdown_ = kCountdownSeconds;
  bool isCounting_ = false;
  engine::Tween countdownCall_;
  engine::Weak<ReconnectWindowDataComponent> mDataComponent;
};

// Registers the overlay's class and its data component's template reader; registering again
// replaces both with the same.
void RegisterReconnectWindow();
