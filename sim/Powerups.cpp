/*
 * Counts each powerup down once per call and, when its timer runs out, gives it a new random type
 * and place.
 */
#include <cstdlib>

#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

namespace {
constexpr int ticksOnMap = 375;
constexpr int powerupKinds = 5;
}  // namespace

void ServerLevel::movePowerups() {
    for (Powerup& p : powerups) {
        p.timer--;
        if (p.timer >= 1) continue;
        p.timer = ticksOnMap;
        // Gives 1 to 5, so noPowerup (0) is never drawn.
        p.type = 1 + std::rand() % powerupKinds;
        int col = 0;
        int row = 0;
        drawRandomPlace(*this, col, row);
        p.col = col;
        p.row = row;
        p.height = tileLevel(*this, col, row);
        p.x = tileCentreX(col);
        p.y = tileCentreY(col, row);
    }
}
