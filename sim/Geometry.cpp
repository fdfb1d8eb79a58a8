#include "sim/Geometry.h"

#include <cmath>
#include <cstdlib>

#include "sim/GameTypes.h"

namespace {
// The single-precision pi widened to double, the divisor of every angle conversion.
constexpr double widePi = 3.1415927410125732;
}  // namespace

int roundPosition(double v) { return static_cast<int>(v + 0.5); }

int color2Height(int pixel) {
    int level = 0;
    if (pixel & 0x000080) level += 1;
    if (pixel & 0x008000) level += 2;
    if (pixel & 0x800000) level += 4;
    return level;
}

int manhattan(int col1, int row1, int col2, int row2) {
    int dc = std::abs(col2 - col1);
    int dh = std::abs((2 * row2 + col2 % 2) - (2 * row1 + col1 % 2));
    return dc > dh ? dc : dh;
}

double fortyEight2Radian(int direction) {
    return static_cast<double>(direction) * static_cast<double>(pi) / 24.0;
}

fixed fortyEight2Fixed(int direction) {
    fixed a = ftofix(direction * 256.0 / 48.0);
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
