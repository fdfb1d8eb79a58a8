/*
 * Decides on plain numbers what a frame shows and sounds, without drawing anything. The sorts
 * rearrange the caller's rows in place, so an index from findRow holds only until the next sort;
 * drawQueues and endWindow therefore look up the local player's row after sorting.
 */
#include "view/FrameRules.h"

#include <cmath>
#include <cstdlib>

#include "sim/GameTypes.h"
#include "sim/Geometry.h"
#include "view/ClientLevel.h"

namespace {

// Half the play view, less the beacon's reach: inside this box the flag
// itself is on screen and the beacon hangs over it.
constexpr int64_t hangingReachX = 491;
constexpr int64_t hangingReachY = 333;
constexpr int64_t hearingReachX = 427;
constexpr int64_t hearingReachY = 343;
// Far enough outside the play view that no part of a beacon can reach in,
// near enough that Allegro's fixed-point pivot cannot overflow.
constexpr int64_t offViewLimit = 4096;

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

// Rows swap only when the later one is strictly ahead. An ordering that also accepted equal rows
// would keep swapping them and lose their order.
template <typename Ahead>
void bubbleSort(ScoreRow* rows, int count, Ahead ahead) {
    for (int pass = 0; pass < count - 1; ++pass) {
        for (int j = 0; j < count - 1; ++j) {
            if (ahead(rows[j + 1], rows[j])) {
                ScoreRow t = rows[j];
                rows[j] = rows[j + 1];
                rows[j + 1] = t;
            }
        }
    }
}

}  // namespace

bool soundHeard(int64_t dx, int64_t dy, int32_t soundY) {
    if (soundY == 0) return true;
    return magnitude(dx) <= hearingReachX && magnitude(dy) <= hearingReachY;
}

bool placeBeacon(int64_t dx, int64_t dy, int32_t height, int32_t z, bool flipped, BeaconPlacement* out) {
    const int64_t sign = flipped ? -1 : 1;
    if (magnitude(dx) <= hangingReachX && magnitude(dy) <= hangingReachY) {
        // The flipped view turns the ground offset but not the lift, as height always points up
        // the screen. With dy = 100, height 2 and z = 0 the tip is at 364 + 100 - 32 - 60 = 372,
        // flipped at 172.
        const int64_t y = 364 + sign * dy - 16 * int64_t{height} + z - 60;
        // Only y needs this check: x stays within 512 - 491 = 21 and 512 + 491 = 1003.
        if (magnitude(y) > offViewLimit) return false;
        out->x = static_cast<int>(512 + sign * dx);
        out->y = static_cast<int>(y);
        out->angle = itofix(64);
        return true;
    }
    const double ddx = static_cast<double>(dx);
    const double ddy = static_cast<double>(dy);
    const float a = static_cast<float>(std::atan2(ddy, ddx));
    const float absA = std::fabs(a);
    const double s = static_cast<double>(sign);
    // Steep directions end on the top or bottom edge, the others on a side. For dx = 1000, dy =
    // 100 the side branch gives x = 512 + 512 = 1024 and y = 364 + 51 = 415.
    if (rightCorners < absA && absA < leftCorners) {
        const double ady = std::fabs(ddy);
        out->x = 512 + static_cast<int>(s * ddx * 364.0 / ady);
        out->y = 364 + static_cast<int>(s * ddy * 364.0 / ady);
    } else {
        const double adx = std::fabs(ddx);
        out->x = 512 + static_cast<int>(s * ddx * 512.0 / adx);
        out->y = 364 + static_cast<int>(s * ddy * 512.0 / adx);
    }
    // Turning the view reverses both offsets, so the angle needs half a turn more.
    out->angle = flipped ? radian2Fixed(a + pi) : radian2Fixed(a);
    return true;
}

// The remainder of a negative number is negative, hence the second step: -1 gives 47, and 50 gives
// 2.
int directionStep(int64_t direction) { return static_cast<int>((direction % 48 + 48) % 48); }

int clampCount(int n, int limit) { return n < 0 ? 0 : (n > limit ? limit : n); }

bool isTeamGame(int gameType) { return gameType == teamChickenFight || gameType == captureTheFlag; }

void sortByScore(ScoreRow* rows, int count) {
    bubbleSort(rows, count, [](const ScoreRow& a, const ScoreRow& b) { return a.score > b.score; });
}

void sortByScoreThenKills(ScoreRow* rows, int count) {
    bubbleSort(rows, count, [](const ScoreRow& a, const ScoreRow& b) {
        return a.score > b.score || (a.score == b.score && a.kills > b.kills);
    });
}

int findRow(const ScoreRow* rows, int count, int who) {
    for (int r = 0; r < count; ++r) {
        if (rows[r].who == who) return r;
    }
    return -1;
}
