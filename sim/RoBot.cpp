#include "sim/RoBot.h"

#include <cmath>

#include "sim/GameTypes.h"

const char* const botKindPrefix[7] = {
    "", "Bursar ", "Wrangler ", "Lecturer ", "Chair ", "Dean ", "Archchancellor ",
};

RoBot::RoBot() : moves() { kind = notABot; }

RoBot::~RoBot() { moves.destroy(); }

void RoBot::createBot(int botKind) {
    kind = botKind;
    wanderDir = 0;
    target = noTarget;
    wander = false;
    aimDirection = 0;
    aimPitch = 0;
}

namespace {
// A bolt's launch speed squared times gravity, and the values the aim derives from it.
constexpr float launchK = 519.875244140625f;
constexpr float twiceLaunchK = 1039.7505f;
constexpr float launchKSquared = 270270.28f;

// An angle in radians as a pitch or direction step of 48 to the turn, offset by 48.
int angleSteps(float angle) { return static_cast<int>(angle * 24 / pi + 48.5); }
}  // namespace

void RoBot::duelingShot(float x1, float y1, int z1, float x2, float y2, int z2) {
    float a = std::atan2((y2 - y1) / 9, (x2 - x1) / 17);
    aimDirection = angleSteps(a) % 48;

    // Ground distances from the map's origin, not from each other: the shot
    // solves for their difference only.
    float r1 = std::sqrt(x1 * x1 / xFactor2 + y1 * y1 / yFactor2);
    float r2 = std::sqrt(x2 * x2 / xFactor2 + y2 * y2 / yFactor2);
    float w1 = z1 / zFactor;
    float w2 = z2 / zFactor;
    float disc = (w2 - w1) * twiceLaunchK - (r2 - r1) * zFactor2 * (r2 - r1) + launchKSquared;
    if (disc < 0) {
        aimPitch = 0;
        return;
    }
    float root = std::sqrt(disc);
    float A = -launchK - root;
    float B = (r2 - r1) * zFactor;
    if (B < 0) {
        A = -A;
        B = -B;
    }
    int p = angleSteps(std::atan2(A, B)) - 48;
    if (p >= -6 && p <= 6) {
        aimPitch = p;
        return;
    }
    // The flatter of the two trajectories.
    A = root - launchK;
    p = angleSteps(std::atan2(A, B)) - 48;
    aimPitch = (p >= -6 && p <= 6) ? p : 0;
}

void RoBot::directionInput(int& dx, int& dy) {
    // Once around the ring of running moves, starting down the screen.
    static const int ring[16][2] = {
        {0, 2},   {1, 2},   {2, 2},   {2, 1},   {2, 0},  {2, -1},  {2, -2},  {1, -2},
        {0, -2},  {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1},  {-2, 2},  {-1, 2},
    };
    const int* move = ring[wanderDir & 15];
    dx = move[0];
    dy = move[1];
}
