// The asset, window and hall test fixtures, built into this program too: the activity windows
// open through the real window manager over packed bundles, and the hall is signed in against
// the loopback service.
#include "assets/assets_fixture.cpp"
#include "hall/hall_fixture.cpp"
#include "ui/window_fixture.cpp"
