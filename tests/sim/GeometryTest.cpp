/*
 * Checks the tile and angle arithmetic against small tables of inputs and expected results. Many
 * cases sit where truncation, sign or column parity changes the answer.
 */
#include <gtest/gtest.h>

#include "sim/Geometry.h"

// Blue counts 1, green 2 and red 4, so 0xFEFE00 gives 6. Bits above the 24 colour bits are
// ignored.
TEST(ColorToHeight, ReadsTheTopBitOfEachChannel) {
    struct Case {
        int pixel;
        int level;
    } cases[] = {
        {0x000000, 0}, {0xFF00FF, 5}, {0x000100, 0}, {0x808080, 7}, {0x7F7F7F, 0},
        {0x0000FE, 1}, {0x00FE00, 2}, {0x00FEFE, 3}, {0xFE0000, 4}, {0xFE00FE, 5},
        {0xFEFE00, 6}, {0xFEFEFE, 7}, {0x0001FE, 1}, {0xFEFFFE, 7}, {0x7F000080, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(color2Height(c.pixel), c.level) << std::hex << c.pixel;
}

// A step always changes the column, so going down one row within a column costs two steps.
TEST(Manhattan, CountsDiagonalStepsOnTheStaggeredGrid) {
    struct Case {
        int c1, r1, c2, r2, steps;
    } cases[] = {
        {4, 3, 4, 3, 0}, {4, 3, 4, 4, 2}, {4, 3, 5, 3, 1}, {4, 3, 5, 2, 1},
        {5, 3, 4, 3, 1}, {5, 3, 4, 4, 1}, {5, 3, 6, 4, 1}, {0, 0, 10, 0, 10}, {2, 1, 2, 6, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manhattan(c.c1, c.r1, c.c2, c.r2), c.steps)
            << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2;
}

// -2.7 + 0.5 = -2.2 becomes -2, and -1.4 + 0.5 = -0.9 becomes 0.
TEST(RoundPosition, AddsAHalfAndTruncatesTowardZero) {
    struct Case {
        double v;
        int rounded;
    } cases[] = {{-2.5, -2}, {-2.7, -2}, {-1.6, -1}, {-1.4, 0}, {0.49, 0}, {0.5, 1}, {17.5, 18}, {3.2, 3}};
    for (const Case& c : cases) EXPECT_EQ(roundPosition(c.v), c.rounded) << c.v;
}

// vy and vz are added before the angle is taken, so -3 and 3 cancel to 0. An angle just above -64
// loses its fraction and becomes -63.
TEST(MagicAngleCombo, TruncatesNegativeAnglesTowardZero) {
    struct Case {
        float vx, vy, vz;
        int angle;
    } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {-1, 0, 0, 128}, {0, 1, 0, 64}, {0, -1, 0, -63},
        {0, -3, 3, 0}, {1, 1, 0, 32}, {1, -1, 0, -31}, {-1, -0.0001f, 0, -127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(magicAngleCombo(c.vx, c.vy, c.vz), c.angle) << c.vx << "," << c.vy << "," << c.vz;
}

// A full turn is 48 directions or 256 fixed-point units, so 12 gives 64, and 36 gives -64 rather
// than 192.
TEST(AngleConversions, MatchTheLibraryTables) {
    EXPECT_EQ(fortyEight2Fixed(0), 0);
    EXPECT_NEAR(fixtof(fortyEight2Fixed(12)), 64.0, 0.01);
    EXPECT_NEAR(fixtof(fortyEight2Fixed(36)), -64.0, 0.01);
    EXPECT_NEAR(fixtof(fortyEight2Fixed(24)), 128.0, 0.01);
    EXPECT_EQ(fortyEight2SquashedFixed(0), 0);
    EXPECT_NEAR(fixtof(fortyEight2SquashedFixed(12)), 64.0, 0.01);
    // Half a quarter turn on the ground is flatter on the screen: atan(9/17).
    EXPECT_NEAR(fixtof(fortyEight2SquashedFixed(6)), 19.84, 0.2);
    EXPECT_EQ(radian2Fixed(0.0f), 0);
    EXPECT_EQ(radian2Fixed(3.1415927f), 128 << 16);
    EXPECT_EQ(radian2Fixed(-3.1415927f / 2), -64 * 65536);
    EXPECT_NEAR(fortyEight2Radian(12), 1.5707963705062866, 1e-15);
}
