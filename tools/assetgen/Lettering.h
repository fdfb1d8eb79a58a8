// Large lettering from the built-in 8 x 8 font, smoothed by repeated
// pixel-art doubling (EPX), filled with a vertical gradient and outlined.
#pragma once

#include <allegro.h>

namespace gen {

struct LetterStyle {
    int doublings;  // 1: 16 px letters, 2: 32 px, 3: 64 px
    int top, bottom;  // gradient of the fill
    int edge;         // outline colour
    int edgeWidth;    // outline thickness in pixels
    int shadow;       // drop shadow colour, or -1 for none
};

// Width and height the text takes with that style (without outline).
int letteringWidth(const char* text, int doublings);
int letteringHeight(int doublings);

// Draws the text with its top left at (x, y).
void drawLettering(BITMAP* b, const char* text, int x, int y, const LetterStyle& style);

}  // namespace gen
