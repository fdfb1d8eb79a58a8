/*
 * Paints the window of cells starting at viewx, viewy over a copy of hud in page, then copies the
 * finished page to the target so that no half-drawn state shows. A cell is a stack of brick
 * pictures as high as its level.
 */
#include "editor/Preview.h"

#include "editor/Editor.h"
#include "editor/MapRules.h"
#include "sim/Geometry.h"

namespace {
constexpr int visibleColumns = 41;
constexpr int visibleRows = 30;

void drawCell(int x, int y) {
    int colour = 0;
    int level = 0;
    // The window may reach past the map; cells out there keep level 0 and draw nothing.
    if (x >= 0 && x < wip->w && y >= 0 && y < wip->h) {
        colour = getpixel(wip, x, y);
        level = color2Height(colour);
    }
    int i = x - viewx;
    int j = y - viewy;
    bool odd = i % 2 != 0;
    int base = odd ? 38 : 26;
    for (int k = 0; k < level; k++)
        masked_blit(brick, page, 0, 0, 24 * i + 7, 24 * j + base - 10 * k, 49, 35);
    // A marked cell of level 0 has no top face; a fill there would flood the background.
    if ((colour & flagMark) && level > 0) {
        // The seed lies 2 pixels below the top brick's upper edge: at level 2 in an even column
        // that brick starts at 24 * j + 16 and the fill at 24 * j + 18.
        int fill = odd ? 50 : 38;
        floodfill(page, 24 * i + 31, 24 * j + fill - 10 * level, makecol(255, 255, 0));
    }
}
}  // namespace

void updateScreen(BITMAP* target) {
    blit(hud, page, 0, 0, 0, 0, screenWidth, screenHeight);
    for (int y = viewy; y < viewy + visibleRows; y++) {
        // Odd columns sit 12 pixels lower, so they come second and overlap their even neighbours.
        for (int x = viewx; x < viewx + visibleColumns; x += 2) drawCell(x, y);
        for (int x = viewx + 1; x < viewx + visibleColumns; x += 2) drawCell(x, y);
    }
    scare_mouse();
    int white = makecol(255, 255, 255);
    int black = makecol(0, 0, 0);
    textprintf_ex(page, font, 1, 748, white, black, "%i", clickhi);
    textprintf_ex(page, font, 1, 758, white, black, "%i %i", viewx, viewy);
    blit(page, target, 0, 0, 0, 0, screenWidth, screenHeight);
    unscare_mouse();
}
