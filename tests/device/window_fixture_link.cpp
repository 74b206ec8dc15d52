// The asset and window frameworks' test fixtures, built into this program too: sounds load
// through the real facade over packed bundles, and pages reach real windows and toasts.
#include "assets/assets_fixture.cpp"
#include "ui/window_fixture.cpp"
