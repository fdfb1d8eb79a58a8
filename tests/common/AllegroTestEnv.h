// Every test executable starts Allegro once, without a display.
#pragma once

#include <string>

// Called by the shared test main before any test runs.
void startAllegroForTests();

// The generated data folder, and a scratch folder made once per test binary.
std::string dataDir();
std::string scratchDir();
