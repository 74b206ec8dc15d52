// The asset, window and hall test fixtures, built into this program too: the QiuQiu world runs
// above the real hall world and game connection against the loopback service.
#include "assets/assets_fixture.cpp"
#include "hall/hall_fixture.cpp"
#include "ui/window_fixture.cpp"
