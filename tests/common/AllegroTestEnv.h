// Every test executable starts Allegro once, without a display.
#pragma once

#include <string>

// Called by the shared test main before any test runs.
void startAllegroForTests();

// The generated data folder, and a scratch folder made once per test binary
// and removed with everything in it when that binary exits.
std::string dataDir();
std::string scratchDir();
