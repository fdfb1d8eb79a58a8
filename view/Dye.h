// Tinting the grey pixels of a picture with a robe colour.
#pragma once

#include <allegro.h>

// Grey pixels (red = green = blue) of a 32-bit picture take the robe colour,
// darker or lighter by their shade; every other pixel, the mask colour
// included, stays. Pictures of another depth are left alone.
void dyeRobe(BITMAP* picture, int red, int green, int blue);
