#pragma once
// The first scene of the client, built from code.
#include "engine/scene.h"

namespace app {

inline constexpr const char* kFirstScene = "Main";

// Builds the first scene into the active scene: "GameMain" (children "UIRoot" with
// "ChatPanel", and "UICamera") and the entry object "Main" with its roots "SceneRoot",
// "RecyclePool" and "UIRoot", the frame-rate overlay and the pause broadcast.
void BuildFirstScene(engine::Scene scene);

// Registers the first scene's builder with the scene manager.
void RegisterFirstScene();

}  // namespace app
