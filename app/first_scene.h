#pragma once
// The first scene of the client, built from code.
#include "engine/scene.h"

namespace app {

inline constexpr const char* kFirstScene = "Main";

// Registers the first scene's builder with the scene manager.
void RegisterFirstScene();

}  // namespace app
