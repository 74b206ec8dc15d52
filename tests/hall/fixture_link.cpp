// The asset framework's and the window framework's test fixtures, built into this program too:
// the hall's windows, dialogs and toasts open through the real window manager over packed
// bundles.
#include "assets/assets_fixture.cpp"
#include "ui/window_fixture.cpp"
