// The asset and window frameworks' test fixtures, built into this program too: quick chat
// reads the packed item and phrase tables and opens real windows.
#include "assets/assets_fixture.cpp"
#include "ui/window_fixture.cpp"
