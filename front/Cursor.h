// The selection cursor of the menu and the setup screens.
#pragma once

#include <allegro.h>

struct CursorSpot {
    int x, y;
};

// Blacks out the cursor at its spot, steps `selection` by `step` (mod
// `count`), draws the cursor at the new spot and shows the frame.
void moveCursor(BITMAP* menuCursor, const CursorSpot* spots, int count, int& selection, int step);
