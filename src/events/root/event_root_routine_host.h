#pragma once
// The scene object that runs the activity root's refresh routine. Made on first use and kept
// across scene loads, so a refresh started by the hall finishes whatever window is open. Main
// thread.
#include "core/mono_singleton.h"

namespace Game::Hall {

class EventRootRoutineHost : public MonoSingleton<EventRootRoutineHost> {
 public:
  void Init() override;
};

}  // namespace Game::Hall
