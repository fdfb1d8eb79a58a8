/*
 * Does the arithmetic of one wizard's aiming, walking and firing. getDirection folds the turn and
 * tilt input into the aim, calculateSpeed proposes a next position without moving the wizard, and
 * fireMagic launches a bolt along the current aim, so the aim has to be updated before the shot.
 */
#include "sim/ServerWizard.h"

#include <cmath>
#include <cstdint>

#include "sim/Geometry.h"

namespace {
constexpr int directions = 48;
constexpr int maxPitch = 6;
constexpr float walkSpeed = 5;
constexpr double ySquash = 0.5294117647058824;  // 9/17: ground distances along y
constexpr double launchZSpeed = 20.795009613037109;  // magicSpeed * zFactor in single precision
constexpr int launchLife = 63;
constexpr int launchHeight = 28;
constexpr int fireDelayAfterShot = 13;

// Sprite direction 0..7 of an aim direction, tested from the top.
int facingOf(int direction) {
    // The sectors alternate between 5 and 7 steps; the one for 2 wraps round zero, covering 46, 47
    // and 0 to 2.
    if (direction > 45) return 2;
    if (direction > 38) return 3;
    if (direction > 33) return 4;
    if (direction > 26) return 5;
    if (direction > 21) return 6;
    if (direction > 14) return 7;
    if (direction > 9) return 0;
    if (direction > 2) return 1;
    return 2;
}
}  // namespace

void ServerWizard::getDirection() {
    // 64-bit and a true modulo: unbounded input from the network can neither
    // overflow nor leave the aim outside 0..47.
    int64_t turned = (static_cast<int64_t>(direction) + turn + directions) % directions;
    // The remainder keeps the sign of a negative sum: direction 5 with turn -60 gives -7, which
    // becomes 41.
    if (turned < 0) turned += directions;
    direction = static_cast<int>(turned);
    int64_t tilted = static_cast<int64_t>(pitch) + tilt;
    if (tilted > maxPitch) tilted = maxPitch;
    if (tilted < -maxPitch) tilted = -maxPitch;
    pitch = static_cast<int>(tilted);
    facing = facingOf(direction);
}

void ServerWizard::calculateSpeed(float factor) {
    float vx = static_cast<float>(dx);
    float vy = static_cast<float>(dy);
    // Taken before the doubling below, so that the doubling survives the division by len: with
    // factor 1, dx = 1 moves 5 units and dx = 2 moves 10. The input must not be 0, 0, or len would
    // be zero; moveWizard calls step only for a nonzero input.
    const float len = std::sqrt(vx * vx + vy * vy);
    if (dx == 2 || dx == -2 || dy == 2 || dy == -2) {
        vx *= 2;
        vy *= 2;
    }
    const double scale = static_cast<double>(factor) * walkSpeed / len;
    vx = static_cast<float>(vx * scale);
    vy = static_cast<float>(vy * scale);
    if (speedTimer > 0) {
        vx = static_cast<float>(vx * 1.5);
        vy = static_cast<float>(vy * 1.5);
    }
    vy = static_cast<float>(vy * ySquash);
    nextX = x + vx;
    nextY = y + vy;
}

bool ServerWizard::fireMagic() {
    Magic* bolt = nullptr;
    for (Magic& slot : magic) {
        // A life of 0 marks a free slot. With none free nothing changes, not even fireDelay.
        if (slot.life == 0) {
            bolt = &slot;
            break;
        }
    }
    if (bolt == nullptr) return false;
    fireDelay = fireDelayAfterShot;
    bolt->x = x;
    bolt->y = y;
    bolt->col = col;
    bolt->row = row;
    bolt->height = height;
    // z grows downward, so the bolt starts 28 units above the wizard's z.
    bolt->z = static_cast<float>(z - launchHeight);
    bolt->direction = direction;
    bolt->pitch = pitch;
    bolt->life = launchLife;
    bolt->speed = static_cast<float>(std::cos(fortyEight2Radian(pitch)) * magicSpeed);
    const double heading = fortyEight2Radian(direction);
    bolt->vx = static_cast<float>(std::cos(heading) * (static_cast<double>(bolt->speed) * xFactor));
    bolt->vy = static_cast<float>(std::sin(heading) * (static_cast<double>(bolt->speed) * yFactor));
    bolt->vz = static_cast<float>(std::sin(fortyEight2Radian(pitch)) * launchZSpeed);
    return true;
}
