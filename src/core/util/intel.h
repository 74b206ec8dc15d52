#pragma once
// Watches the device's network reachability and raises the event bus's network events
// when it changes.
#include <cstdint>

#include "engine/application.h"
#include "engine/component.h"

class Intel : public engine::MonoBehaviour {
 public:
  Intel();

  // 0 no network, 1 local network (Wi-Fi), 2 mobile network.
  std::int32_t state = 0;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Refresh();

  static std::int32_t StateOf(engine::NetworkReachability reachability);
};
