#pragma once
// State that modules keep in statics but that belongs to one Runtime. ~Runtime clears all of
// it (ResetRunState), so the next Runtime - a test's, or the client after a restart - starts
// as a fresh process would. Internal to src/engine.
namespace engine::detail {

// Every part below, in one place; called by ~Runtime once every object is gone.
void ResetRunState();

void ResetCanvasUpdates();  // ui/canvas_update.cpp: dirty lists, draw order, frame mark
void ResetEventSystems();   // ui/event_system.cpp: event systems and raycasters
void ResetRenderCache();    // ui/ui_renderer.cpp: the last frame drawn

}  // namespace engine::detail
