/*
 * Moves the menu cursor by repainting only its old and new spots.
 */
#include "front/Cursor.h"

#include "view/Frame.h"

void moveCursor(BITMAP* menuCursor, const CursorSpot* spots, int count, int& selection, int step) {
    const CursorSpot& old = spots[selection];
    rectfill(unstretchedBuffer, old.x, old.y, old.x + 32, old.y + 32, 0);
    // The sum must not be negative, as % keeps the sign; with 4 spots a step of 3 moves back one.
    selection = (selection + step) % count;
    draw_sprite(unstretchedBuffer, menuCursor, spots[selection].x, spots[selection].y);
    showFrame();
}
