#pragma once
// Fills the entry object's hooks with the services of the layers above it (game connection,
// Facebook wrapper, account requests). The entry library reaches every layer, the layers do not
// reach it, so the filling lives here. Called once by the client before the first scene loads;
// tests call it to boot the real thing. Main thread.
namespace app {

void WireServices();

}  // namespace app
