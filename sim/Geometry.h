// Terrain colours, tile distances and angles, to the bit.
#pragma once

#include <allegro.h>

// v + 0.5 in double precision, truncated toward zero.
int roundPosition(double v);

// Inline: the bots' path search calls these for every tile it looks at.
inline int color2Height(int pixel) {
    return ((pixel & 0x000080) ? 1 : 0) + ((pixel & 0x008000) ? 2 : 0) + ((pixel & 0x800000) ? 4 : 0);
}

inline int manhattan(int col1, int row1, int col2, int row2) {
    int dc = col2 - col1;
    int dh = (2 * row2 + col2 % 2) - (2 * row1 + col1 % 2);
    dc = dc < 0 ? -dc : dc;
    dh = dh < 0 ? -dh : dh;
    return dc > dh ? dc : dh;
}
double fortyEight2Radian(int direction);
fixed fortyEight2Fixed(int direction);
fixed fortyEight2SquashedFixed(int direction);
fixed radian2Fixed(float radians);
int magicAngleCombo(float vx, float vy, float vz);
