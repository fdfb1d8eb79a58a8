#include "editor/Pick.h"

#include <allegro.h>

#include "editor/Editor.h"

Pick pickCellAt(int mouseX, int mouseY) {
    Pick pick{false, 0, 0, mouseX, mouseY};
    // The pick map holds the ground of each cell; a stack's top at the click
    // height lies 10 pixels higher per level.
    int px = mouseX;
    int py = mouseY + 10 * clickhi;
    if (underlay == nullptr || px < 0 || py < 0 || px >= underlay->w || py >= underlay->h) return pick;
    if (py > screenHeight) return pick;
    int c = getpixel(underlay, px, py);
    if (c == makecol(255, 255, 255)) return pick;
    int pickCol = (c & 0x3F0000) >> 16;
    int pickRow = (c & 0x001F00) >> 8;
    int x = viewx + pickCol;
    int y = viewy + pickRow;
    if (x < 0 || x >= mapWidth || y < 0 || y >= mapHeight) return pick;
    pick.found = true;
    pick.x = x;
    pick.y = y;
    return pick;
}

Pick pickCell() { return pickCellAt(mouse_x, mouse_y); }
