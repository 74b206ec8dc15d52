// The asset framework's test fixture, built into this test program too: window tests load
// their templates through the real facade over packed bundles.
#include "assets/assets_fixture.cpp"
