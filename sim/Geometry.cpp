/*
 * Converts positions, 48-step directions and radians into rounded integers and Allegro angles,
 * where 256 is a full turn.
 */
#include "sim/Geometry.h"

#include <cmath>

#include "sim/GameTypes.h"

namespace {
// The single-precision pi widened to double, the divisor of every angle conversion.
constexpr double widePi = 3.1415927410125732;
}  // namespace

// Truncation makes -1.2 come out as 0, not -1.
int roundPosition(double v) { return static_cast<int>(v + 0.5); }

double fortyEight2Radian(int direction) {
    return static_cast<double>(direction) * static_cast<double>(pi) / 24.0;
}

fixed fortyEight2Fixed(int direction) {
    fixed a = ftofix(direction * 256.0 / 48.0);
    // The arctangent brings the angle into the signed half-turn range: direction 36 becomes 192
    // and returns as -64.
    return fixatan2(fixsin(a), fixcos(a));
}

fixed fortyEight2SquashedFixed(int direction) {
    fixed a = ftofix(direction * 256.0 / 48.0);
    return fixatan2(9 * fixsin(a), 17 * fixcos(a));
}

fixed radian2Fixed(float radians) {
    return ftofix(static_cast<double>(radians) * 128.0 / widePi);
}

int magicAngleCombo(float vx, float vy, float vz) {
    double t = std::atan2(static_cast<double>(vy) + static_cast<double>(vz), static_cast<double>(vx));
    return static_cast<int>(t * 128.0 / widePi + 0.5);
}
