// The asset, window and hall test fixtures, built into this program too: the decorations are
// read over the loopback service by the signed-in hall, and their windows open through the real
// window manager over packed bundles.
#include "assets/assets_fixture.cpp"
#include "hall/hall_fixture.cpp"
#include "ui/window_fixture.cpp"
