#pragma once
// The settings window's logic: the logout request and its outcome as the window event
// LoginOutCallBack ([1] after the move to the login world, [2, code] on failure). While it
// exists it is the logout answer's completion. Main thread only.
#include <cstdint>

#include "core/world.h"

namespace Game::Hall {

class GameSettingLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void LoginOutRequest();
  void OnLoginOutSuccessCallBack();
  void OnLoginOutErrorCallBack(int32_t errorCode);
};

}  // namespace Game::Hall
