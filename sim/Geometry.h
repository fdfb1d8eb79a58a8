// Terrain colours, tile distances and angles, to the bit.
#pragma once

#include <allegro.h>

// v + 0.5 in double precision, truncated toward zero.
int roundPosition(double v);

int color2Height(int pixel);
int manhattan(int col1, int row1, int col2, int row2);
double fortyEight2Radian(int direction);
fixed fortyEight2Fixed(int direction);
fixed fortyEight2SquashedFixed(int direction);
fixed radian2Fixed(float radians);
int magicAngleCombo(float vx, float vy, float vz);
