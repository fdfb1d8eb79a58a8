// Every test executable starts Allegro once, without a display.
#pragma once

#include <string>

// Called by the shared test main before any test runs.
void startAllegroForTests();

// The tests' own copy of the generated data folder (never the one a player
// adds maps to), and a scratch folder made once per test binary and removed
// with everything in it when that binary exits.
std::string dataDir();
std::string scratchDir();
