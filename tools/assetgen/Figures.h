// The wizard and the chicken, drawn from a small 3-D model so that the
// eight facings agree with each other. Robe, sleeves and hat are grey (they
// take the player's colour); skin, beard, boots, belt, wand and trim are off
// grey and keep theirs. Drawn on pink, without the outline.
#pragma once

#include <allegro.h>

namespace gen {

// facing: sheet row 0..7 (0 toward the viewer, then anticlockwise on
// screen in steps of 45 degrees); step: 0 and 2 the strides, 1 standing.
void drawWizard(BITMAP* b, double feetX, double feetY, double scale, int facing, int step,
                bool casting);

// The chicken in animation phase 0..2 (standing, pecking, flapping),
// facing left or right (the two are mirror images about feetX).
void drawChicken(BITMAP* b, int feetX, int feetY, int phase, bool facingRight);

// The outline every figure gets: nearly black, kept black by dyeing.
constexpr int figureOutline = 0x000000;

}  // namespace gen
