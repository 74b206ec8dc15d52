// The asset framework's and the window framework's test fixtures, built into this program too:
// the account record reads the country table, and the account windows and toasts open, through
// the real facade over packed bundles.
#include "assets/assets_fixture.cpp"
#include "ui/window_fixture.cpp"
