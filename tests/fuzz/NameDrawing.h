// What the fuzz targets of the message readers share: Allegro without a
// display, and a name drawn the way the game draws every name.
#pragma once

// Starts Allegro and makes the picture the names are drawn on.
void startNameDrawing();

// Aborts unless the name is at most 20 bytes of printable ASCII, then draws
// it with the library's text routine as plain text.
void drawName(const char* name);
