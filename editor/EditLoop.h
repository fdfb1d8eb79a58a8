// One pass of the edit loop, and the map's save and reload.
#pragma once

#include <allegro.h>

#include <string>

#include "sim/PictureCheck.h"

// Reads the wheel and, when no cooldown holds, every input in turn; draws
// straight on display. False when ESC is held: the user leaves.
bool editPass(BITMAP* display = screen);

// The map file at mapPath as a 32-bit picture, checked before it is read;
// null, with the reason in `fault`, when it is refused or cannot be read.
BITMAP* readMapFile(PictureFault& fault);

// True while the last reload of a file still there failed: a file the editor
// could not read is never overwritten.
bool saveRefused();

// Writes the map to mapPath; false when the file could not be written whole,
// which leaves the file there as it was, or when saving is refused.
bool saveMap();

// The line that says why saveMap failed, `refused` being saveRefused() before it.
std::string saveFailureText(bool refused);

// Replaces the map with the file at mapPath; a file that does not load
// leaves the map as it is (false, the reason in `fault`).
bool reloadMap(PictureFault& fault);

// A short line at the bottom left, white on black, until the next redraw.
void showFailure(BITMAP* display, const char* text);
