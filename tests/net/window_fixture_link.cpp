// The window and asset frameworks' test fixtures, built into this test program too: the
// connection's overlay and dialogs open through the real window manager over packed bundles.
#include "assets/assets_fixture.cpp"
#include "ui/window_fixture.cpp"
