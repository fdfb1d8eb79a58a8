/*
 * Moves every live bolt by one tick. moveMagic counts life down and hands the bolt to fly, which
 * adds gravity, tries the point ahead and then lets the bolt pass, bounce off the floor or turn at
 * the side of a higher tile. z is measured from the surface of the bolt's own tile and grows
 * downward, so a negative z is above the ground.
 */
#include <cmath>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "sim/WorldSetup.h"

namespace {
constexpr int tenthsPerTick = 10;
constexpr int maxAttempts = 3;
constexpr double bounceFactor = -0.8;

// The heading after striking the side of wall tile (wc, wr) from tile (bc, br).
int reflect(int d, int bc, int br, int wc, int wr) {
    // Headings run 0..47. A wall in the same column flips the vertical part, and one two columns
    // away in the same row flips the horizontal part. The third case is a wall down-right or
    // up-left: heading 6 gives (84 - 6) % 48 = 30, straight back.
    if (wc == bc) return (48 - d) % 48;
    if (wr == br && bc % 2 == wc % 2) return (72 - d) % 48;
    if ((wc - 1 == bc && wr - (wc + 1) % 2 == br) || (wc + 1 == bc && wc % 2 + wr == br)) return (84 - d) % 48;
    return (60 - d) % 48;
}

void aimHorizontal(Magic& m) {
    const double heading = fortyEight2Radian(m.direction);
    m.vx = static_cast<float>(std::cos(heading) * (static_cast<double>(m.speed) * xFactor));
    m.vy = static_cast<float>(std::sin(heading) * (static_cast<double>(m.speed) * yFactor));
}

// The point `tenths` tenths of this tick's move ahead.
void tryPoint(Magic& m, int tenths) {
    m.nextX = static_cast<float>(m.x + tenths * static_cast<double>(m.vx) / tenthsPerTick);
    m.nextY = static_cast<float>(m.y + tenths * static_cast<double>(m.vy) / tenthsPerTick);
}

void acceptTriedTile(Magic& m) {
    m.x = m.nextX;
    m.y = m.nextY;
    m.col = m.nextCol;
    m.row = m.nextRow;
    m.height = m.nextHeight;
}

void fly(const ServerLevel& level, Magic& m) {
    m.vz = static_cast<float>(static_cast<double>(m.vz) + gravity);
    int tenths = tenthsPerTick;
    int attempts = 0;
    while (tenths > 0) {
        attempts++;
        // Each turn at a wall may use up no tenths at all, so this limit is what guarantees that
        // the loop ends.
        if (attempts > maxAttempts) {
            tenths = 0;
            m.life = 0;
        }
        tryPoint(m, tenths);
        tileUnderPoint(level, m.nextX, m.nextY, m.nextCol, m.nextRow);
        m.nextHeight = tileLevel(level, m.nextCol, m.nextRow);
        // Rebases z on the next tile's surface: from level 2 to level 1 with z = -10 and vz = 3 it
        // is -10 - 32 + 16 + 3 = -23.
        m.nextZ = static_cast<float>(static_cast<double>(m.z) - 16 * m.height + 16 * m.nextHeight + m.vz);
        if (m.nextHeight > m.height && tenths != 0) {
            // The bolt is high enough to clear the edge of the higher tile.
            if (m.nextZ <= 0) {
                m.z = m.nextZ;
                acceptTriedTile(m);
                tenths = 0;
            } else {
                // Back off to the last point still in the bolt's own tile and turn there.
                int k = tenths - 1;
                int bc = 0;
                int br = 0;
                for (;; k--) {
                    tryPoint(m, k);
                    tileUnderPoint(level, m.nextX, m.nextY, bc, br);
                    if ((bc == m.col && br == m.row) || k == 0) break;
                }
                m.direction = reflect(m.direction, bc, br, m.nextCol, m.nextRow);
                m.x = m.nextX;
                m.y = m.nextY;
                aimHorizontal(m);
                // The k tenths up to the turning point are spent, and the rest is flown on the new
                // heading.
                tenths -= k;
            }
        } else {
            // Level 0 has no floor to bounce on, so there the bolt keeps falling.
            if (m.nextZ > 0 && m.nextHeight >= 1) {
                m.z = -m.nextZ;
                m.vz = static_cast<float>(m.vz * bounceFactor);
                m.pitch = -m.pitch;
            } else {
                m.z = m.nextZ;
            }
            acceptTriedTile(m);
            tenths = 0;
        }
    }
}
}  // namespace

void ServerLevel::moveMagic() {
    if (heightMap == nullptr) return;
    const int w = heightMap->w;
    const int h = heightMap->h;
    for (int i = 0; i < wizardCount(*this); i++) {
        for (Magic& m : wizards[i].magic) {
            if (m.life <= 0) continue;
            if (--m.life == 0) continue;
            fly(*this, m);
            // A life of 1 keeps the slot in use until the next call's countdown frees it.
            if (m.z - 16 * m.height > 0 || m.col < 2 || m.col > w - 3 || m.row < 1 || m.row > h - 2) m.life = 1;
            m.angle = magicAngleCombo(m.vx, m.vy, m.vz);
            m.flippedAngle = magicAngleCombo(-m.vx, -m.vy, m.vz);
        }
    }
}
