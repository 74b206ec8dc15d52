#pragma once
// The component of the UI root object: when it is destroyed the window manager lets go of
// every window.
#include "engine/component.h"

class TrelmUIMain : public engine::MonoBehaviour {
 protected:
  void OnDestroy() override;
};
