/*
 * Fires bolts in small worlds, steps them with moveMagic and checks how they fly, bounce, reflect
 * and end. In most tests launch fires the bolt from a chosen point, and the test may then change
 * its speed. z is measured from the top of the tile below, negative when above it, so it shifts
 * when the bolt enters a tile of another level. A new bolt has life 63 and normally loses one a
 * tick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {
// Wizard 0 at a point of tile (col, row) fires one bolt there; the bolt then
// sits `z` pixels above (negative) the tile's top.
Magic& launch(ServerLevel& level, int col, int row, float dx, float dy, int direction, int pitch, float z) {
    ServerWizard& w = level.wizards[0];
    placeWizard(level, 0, col, row);
    w.x += dx;
    w.y += dy;
    w.direction = direction;
    w.pitch = pitch;
    // Emptying the slots makes the new bolt land in slot 0, the first free one, which the caller
    // gets by reference.
    for (Magic& m : w.magic) m.life = 0;
    EXPECT_TRUE(w.fireMagic());
    w.magic[0].z = z;
    return w.magic[0];
}
}  // namespace

// A step of direction or pitch is 7.5 degrees. Pitch 3 is 22.5 degrees, so the speed along the
// ground is 25 * cos(22.5) = 23.097, and vx and vy are then scaled down by different factors.
TEST(Magic, LaunchValues) {
    struct Launch {
        int direction, pitch;
        float speed, vx, vy, vz;
    } cases[] = {
        {0, 0, 25, 22.079548f, 0, 0},
        {12, 3, 23.096989f, 0, 10.806798f, 7.957906f},
        {24, -6, 17.677670f, -15.612598f, 0, -14.704292f},
        {36, 6, 17.677670f, 0, -8.271165f, 14.704292f},
        {6, 0, 25, 15.612598f, 8.271165f, 0},
    };
    for (const Launch& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.pitch);
        TestWorld world(flatMap(8, 6));
        addWizards(*world, 1, 5, 3);
        ServerWizard& w = world->wizards[0];
        w.z = -5;
        w.direction = c.direction;
        w.pitch = c.pitch;
        w.magic[0].life = 4;  // the first free slot is taken
        world->moveWizard(0, 0, 0, 0, 0, true);
        const Magic& m = w.magic[1];
        EXPECT_EQ(m.life, 63);
        EXPECT_EQ(w.fireDelay, 13);
        EXPECT_EQ(m.z, -33);
        EXPECT_EQ(m.x, w.x);
        EXPECT_EQ(m.col, w.col);
        EXPECT_EQ(m.height, 1);
        EXPECT_EQ(m.direction, c.direction);
        EXPECT_EQ(m.pitch, c.pitch);
        EXPECT_NEAR(m.speed, c.speed, 1e-5);
        EXPECT_NEAR(m.vx, c.vx, 1e-5);
        EXPECT_NEAR(m.vy, c.vy, 1e-5);
        EXPECT_NEAR(m.vz, c.vz, 1e-5);
        EXPECT_EQ(eventTexts(*world), std::vector<std::string>{"s4@(204,143)"});
    }
}

TEST(Magic, FireDelayAndFiveLiveBolts) {
    for (bool rapid : {false, true}) {
        SCOPED_TRACE(rapid);
        TestWorld world(flatMap(8, 6));
        addWizards(*world, 1, 5, 3);
        ServerWizard& w = world->wizards[0];
        w.direction = 12;
        w.rapidFireTimer = rapid ? 1000 : 0;
        // Shots are due at 0, 13, 26, 39 and 52, or at 0, 7, 14, 21 and 28 with rapid fire. The
        // sixth would come at 65 or 35, inside the 80 ticks, so its refusal is seen.
        std::vector<int> shots;
        for (int t = 0; t < 80; t++) {
            // With the queue emptied first, a shot shows up as its sound event.
            world->eventQueueSize = 0;
            world->moveWizard(0, 0, 0, 0, 0, true);
            if (world->eventQueueSize > 0) shots.push_back(t);
        }
        // Bolts live long enough that the sixth shot finds every slot taken.
        const int gap = rapid ? 7 : 13;
        ASSERT_EQ(shots.size(), 5u);
        for (int k = 0; k < 5; k++) EXPECT_EQ(shots[k], k * gap);
        EXPECT_EQ(w.fireDelay, 0) << "a refused shot sets no delay";
    }
}

TEST(Magic, BouncesOnLevelGround) {
    TestWorld world(flatMap(20, 4));
    addWizards(*world, 1, 3, 2);
    Magic& m = launch(*world, 3, 2, 0, 0, 0, 0, -28);
    for (int t = 1; t < 8; t++) {
        world->moveMagic();
        // Gravity is added to the speed before the bolt moves, so after t ticks z has gained
        // gravity times the sum of 1 to t.
        EXPECT_NEAR(m.z, -28 + gravity * t * (t + 1) / 2, 1e-4) << t;
        EXPECT_EQ(m.pitch, 0);
    }
    world->moveMagic();
    // The eighth step would end below the ground, so z is mirrored and the speed turns upward at
    // 0.8 of its size.
    EXPECT_NEAR(m.z, -(-28 + gravity * 36), 1e-4);
    EXPECT_NEAR(m.vz, -0.8 * 8 * gravity, 1e-4);
    EXPECT_EQ(m.life, 55);
    EXPECT_EQ(m.height, 1);
}

// Turned directions mirror the flight in the struck edge, modulo 48. For an edge along direction
// 18 a flight of 0 becomes 2 * 18 - 0 = 36, and along 30 a flight of 42 becomes 60 - 42 = 18.
TEST(Magic, ReflectsOffTheSidesOfHigherTiles) {
    struct Reflection {
        const char* what;
        MapRows rows;  // the bolt starts on tile (4, 3), picture cell (2, 2)
        float dx, dy;
        int direction, turned;
    } cases[] = {
        {"east into the lower-right neighbour", {"1111", "1111", "1112", "1111"}, 10, 10, 0, 36},
        {"down into the same column", {"1111", "1111", "1111", "1121"}, 0, 13, 12, 36},
        {"up-right into the upper-right neighbour", {"1111", "1112", "1111", "1111"}, 15, -7, 42, 18},
    };
    for (const Reflection& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(c.rows);
        addWizards(*world, 1, 4, 3);
        // At 4 pixels above its own tile the bolt is below the neighbour's top, which is 16
        // higher, so it meets the side.
        Magic& m = launch(*world, 4, 3, c.dx, c.dy, c.direction, 0, -4);
        const float startX = m.x;
        const float startY = m.y;
        world->moveMagic();
        EXPECT_EQ(m.direction, c.turned);
        EXPECT_EQ(m.col, 4);
        EXPECT_EQ(m.row, 3);
        EXPECT_EQ(m.height, 1);
        EXPECT_TRUE(m.x != startX || m.y != startY);
        EXPECT_EQ(m.life, 62);
        EXPECT_NEAR(m.vx, std::cos(c.turned * M_PI / 24) * 25 * xFactor, 1e-4);
    }
}

TEST(Magic, FliesOverAWallBelowIt) {
    TestWorld world({"1111", "1111", "1112", "1111"});
    addWizards(*world, 1, 4, 3);
    Magic& m = launch(*world, 4, 3, 10, 10, 0, 0, -40);
    world->moveMagic();
    EXPECT_EQ(m.direction, 0);
    EXPECT_EQ(m.col, 5);
    EXPECT_EQ(m.row, 3);
    EXPECT_EQ(m.height, 2);
    EXPECT_NEAR(m.z, -40 + 16 + gravity, 1e-4);  // now above the higher top
}

TEST(Magic, EndsOverTheVoidAndAtTheBorder) {
    struct End {
        const char* what;
        MapRows rows;
        int col, row;
        float dx, dy;
        int direction;
        float z, vz;
        bool still;  // no horizontal motion
        int ticksToLifeOne;
    } cases[] = {
        {"sinks below the void", {"1111", "11.1", "1111"}, 4, 2, 0, 0, 0, -1, 0, true, 2},
        {"west into the border", flatMap(4, 3), 2, 2, -25, 3, 24, -30, 0, false, 1},
        {"east into the border", flatMap(4, 3), 5, 2, 25, 3, 0, -30, 0, false, 1},
        {"up into the top row", flatMap(4, 3), 3, 1, 0, -12, 36, -30, 0, false, 1},
        {"down into the bottom row", flatMap(4, 3), 3, 3, 0, 12, 12, -30, 0, false, 1},
    };
    for (const End& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(c.rows);
        addWizards(*world, 1, 3, 2);
        Magic& m = launch(*world, c.col, c.row, c.dx, c.dy, c.direction, 0, c.z);
        if (c.still) {
            m.vx = 0;
            m.vy = 0;
        }
        m.vz = c.vz;
        // Over the void z runs from -1 to -1 + gravity and then -1 + 3 * gravity, so that bolt
        // lasts one tick more than those at the border.
        for (int t = 1; t < c.ticksToLifeOne; t++) {
            world->moveMagic();
            EXPECT_EQ(m.life, 63 - t);
        }
        world->moveMagic();
        EXPECT_EQ(m.life, 1);
        if (c.still) {
            EXPECT_GT(m.z, 0) << "no bounce over the void";
        }
        world->moveMagic();
        EXPECT_EQ(m.life, 0);
    }
}

TEST(Magic, AFourthAttemptEndsTheBolt) {
    // The bolt sits in a pit of level 1 between tiles of level 7, so no turn leads out. Its life
    // drops straight to 0 without the closing tick at 1.
    TestWorld world({"777777", "777777", "771777", "777777", "777777"});
    addWizards(*world, 1, 4, 3);
    Magic& m = launch(*world, 4, 3, 8, -13, 6, 0, -4);
    world->moveMagic();
    EXPECT_EQ(m.life, 0);
    world->arrangeQueue1();
    for (int k = 0; k < world->drawQueueSize; k++) EXPECT_NE(world->drawQueue[k].tag, 'm');
}

// moveMagic moves a bolt whether or not its owner quit, though arrangeQueue1 leaves such bolts out
// of the drawing.
TEST(Magic, BoltsOfAQuitWizardKeepFlying) {
    TestWorld world(flatMap(20, 4));
    addWizards(*world, 1, 3, 2);
    Magic& m = launch(*world, 3, 2, 0, 0, 0, 0, -28);
    world->wizards[0].quit = 1;
    const float x = m.x;
    world->moveMagic();
    EXPECT_GT(m.x, x);
    EXPECT_EQ(m.life, 62);
}
