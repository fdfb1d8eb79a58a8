// Finding the map cell under the mouse through the pick map.
#pragma once

struct Pick {
    bool found;
    int x, y;            // the map cell, when found
    int mouseX, mouseY;  // the mouse position the pick sampled
};

// The cell whose top at the click height lies under the point (mouseX, mouseY).
Pick pickCellAt(int mouseX, int mouseY);

// The same for the mouse's current position.
Pick pickCell();
