// The asset framework's test fixture, built into this test program too: the account record
// reads the country table through the real facade over packed bundles.
#include "assets/assets_fixture.cpp"
