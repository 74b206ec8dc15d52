// The asset, window and hall test fixtures, built into this program too: the hall is signed in
// against the loopback service as the executable signs in.
#include "assets/assets_fixture.cpp"
#include "hall/hall_fixture.cpp"
#include "ui/window_fixture.cpp"
