// The staggered isometric preview of 41 x 30 cells from the view corner.
#pragma once

#include <allegro.h>

// Composes the preview in page and copies it to target (the screen).
void updateScreen(BITMAP* target = screen);
