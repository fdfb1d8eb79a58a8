#include "editor/Clipboard.h"

#include <allegro.h>

#include <algorithm>

#include "editor/Editor.h"
#include "editor/MapRules.h"

void copyCell(int x, int y) {
    // After a reload to a larger map a cell may lie beyond the clipboard;
    // putpixel then writes nothing.
    putpixel(clipboard, x, y, getpixel(wip, x, y));
    pastex = std::min(pastex, x);
    pastey = std::min(pastey, y);
}

void pasteAt(int x, int y) { masked_blit(clipboard, wip, pastex, pastey, x, y, mapWidth, mapHeight); }

void emptyClipboard() {
    clear_to_color(clipboard, pinkInt);
    pastex = mapWidth - 1;
    pastey = mapHeight - 1;
}
