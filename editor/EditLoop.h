// One pass of the edit loop, and the map's save and reload.
#pragma once

#include <allegro.h>

// Reads the wheel and, when no cooldown holds, every input in turn; draws
// straight on display. False when ESC is held: the user leaves.
bool editPass(BITMAP* display = screen);

// Writes the map to mapPath; false when the file could not be written.
bool saveMap();

// Replaces the map with the file at mapPath; a file that does not load
// leaves the map as it is (false).
bool reloadMap();

// A short line at the bottom left, white on black, until the next redraw.
void showFailure(BITMAP* display, const char* text);
