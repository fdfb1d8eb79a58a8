// Points, tiles and levels of the bordered map, and random places on it.
#pragma once

#include "sim/MapBound.h"

class ServerLevel;
struct Team;

// The tile whose diamond covers the rounded point; (2047, 8191) outside the lookup.
void tileUnderPoint(const ServerLevel& level, float x, float y, int& col, int& row);

// The level 0..7 of a tile; 0 (void) outside the bordered map.
int tileLevel(const ServerLevel& level, int col, int row);

// The bordered map's pixel 0x00RRGGBB of a tile; 0 outside.
int tilePixel(const ServerLevel& level, int col, int row);

// Draws col = rand() % W, then row = rand() % H, until the cell's pixel is not 0.
// False, with no rand() call, when there is no map to draw on.
bool drawRandomPlace(ServerLevel& level, int& col, int& row);

// The wizard slots in use, never beyond the 32 slots.
int wizardCount(const ServerLevel& level);

// Centre of a tile in world pixels.
inline int tileCentreX(int col) { return 34 * col + 34; }
inline int tileCentreY(int col, int row) { return 36 * row + 18 * (col % 2) + 17; }

// The flag of `team` back on its base, lying there.
void sendFlagHome(Team& team);
