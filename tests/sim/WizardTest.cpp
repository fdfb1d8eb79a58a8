/*
 * Drives single wizards through moveWizard, one call per tick, and checks position, state, timers
 * and queued events after the calls. Worlds are small fixture maps: flat fields where the ground
 * should not matter, and a strip of terraces where a step east or west means a climb, a wall, a
 * drop or a fall. Tests put a wizard in place, overwrite the fields they care about and then tick.
 * The event queue keeps growing until a test clears it, so counts of events cover the ticks since
 * the last clearing. Where chance is involved, the random generator is seeded again to foresee the
 * draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {
// Every row alike, so a step east or west meets the next column's level
// whichever of the two neighbours it enters. Picture column k is tile k + 2.
//                              01234567890123456789
const MapRows terraces(6, std::string("22335522443..uu..111"));

// Wizard i near the east (or west) edge of tile (col, 3), so that one step
// of 5 pixels crosses into the next column.
void standAtEdge(ServerLevel& level, int i, int col, int side) {
    // Placing comes first because the offsets count from the tile's centre. The 3 pixels down keep
    // the wizard off the corner where neighbouring diamonds meet.
    placeWizard(level, i, col, 3);
    level.wizards[i].x += 30.0f * side;
    level.wizards[i].y += 3.0f;
}

// A tick without input: no step, turn, tilt or fire. Timers, falls and respawns still advance.
void idle(ServerLevel& level, int i) { level.moveWizard(i, 0, 0, 0, 0, false); }
}  // namespace

TEST(Wizards, CreateDropsInAtARandomUsablePlace) {
    TestWorld world({"....", ".1..", "...."});
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    // Seeded after the world is set up, since choosing random flag bases draws numbers as well.
    std::srand(42);
    char name[] = "A wizard name of 23 chars and more";
    world->createWizard(Color{10, 20, 30}, name);
    std::srand(42);
    int col, row;
    // Repeats the search for a place: column first, then row, over the map with its border, 4 + 4
    // by 3 + 2 cells. The map has one usable cell, picture cell (1, 1), so the search ends on tile
    // (3, 2).
    do {
        col = std::rand() % 8;
        row = std::rand() % 5;
    } while (tilePixel(*world, col, row) == 0);
    ASSERT_EQ(col, 3);
    ASSERT_EQ(row, 2);
    const ServerWizard& w = world->wizards[0];
    EXPECT_EQ(world->numWizards, 1);
    // The name is cut to its first 23 characters.
    EXPECT_STREQ(w.name, "A wizard name of 23 cha");
    EXPECT_EQ(w.color.blue, 30);
    EXPECT_EQ(w.state, spawning);
    EXPECT_EQ(w.z, -364);
    EXPECT_EQ(w.col, 3);
    EXPECT_EQ(w.row, 2);
    EXPECT_EQ(w.height, 1);
    EXPECT_FLOAT_EQ(w.x, 34 * 3 + 33.5f);
    EXPECT_FLOAT_EQ(w.y, 36 * 2 + 18 + 17);
    EXPECT_EQ(w.health, 4);
    EXPECT_EQ(w.hitBy, noTarget);
    EXPECT_EQ(w.facing, 2);
    EXPECT_EQ(w.frame, 1);
    // Event positions are rounded: x is 135.5 and is reported as 136.
    EXPECT_EQ(eventTexts(*world), std::vector<std::string>{"s0@(136,107)"});
    // The wizard comes down 15 a tick from -364. After 24 ticks z is -4; the next step would pass
    // the ground, so z is set to 0 and the wizard stands.
    for (int t = 1; t <= 25; t++) {
        world->eventQueueSize = 0;
        idle(*world, 0);
        EXPECT_EQ(w.state, t < 25 ? spawning : standing) << t;
        EXPECT_EQ(w.z, t < 25 ? -364 + 15 * t : 0) << t;
        EXPECT_EQ(world->eventQueueSize, 0);
    }
}

TEST(Wizards, ThirtyThirdWizardIsRefused) {
    TestWorld world(flatMap(4, 2));
    // One more than the world takes: the extra call leaves the count at maxPlayers.
    addWizards(*world, 33, 3, 1);
    EXPECT_EQ(world->numWizards, maxPlayers);
}

TEST(Wizards, StepSpeeds) {
    struct Speed {
        // The longer of dx and dy gives the length of the step, 5 pixels a unit, and the direction
        // is normalised: (2, 1) moves 10 pixels, split into 8.94 and 4.47. The vertical part is
        // then scaled by 9/17, the shape of a tile. The speed powerup multiplies by 1.5 and
        // carrying a flag by 0.8, so both together give 5 * 1.2 = 6.
        int dx, dy;
        bool speedPowerup, carrier;
        float moveX, moveY;
    } cases[] = {
        {1, 0, false, false, 5, 0},          {-1, 0, false, false, -5, 0},
        {0, 1, false, false, 0, 2.6470588f}, {2, 0, false, false, 10, 0},
        {2, 1, false, false, 8.944272f, 4.472136f * 9 / 17},
        {1, 0, true, false, 7.5f, 0},        {2, 0, true, false, 15, 0},
        {1, 0, false, true, 4, 0},           {-2, 0, false, true, -8, 0},
        {1, 0, true, true, 6, 0},            {0, -2, true, true, 0, -12.0f * 9 / 17},
        {1, 1, false, false, 3.5355339f, 3.5355339f * 9 / 17},
    };
    for (const Speed& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " speed " << c.speedPowerup << " carrier "
                                        << c.carrier);
        TestWorld world(flatMap(12, 8), captureTheFlag);
        addWizards(*world, 2, 7, 4);
        ServerWizard& w = world->wizards[0];
        if (c.speedPowerup) w.speedTimer = 10;
        // A team's carrier is the index of the wizard who holds that team's flag, so wizard 0 now
        // carries the flag of team 1.
        if (c.carrier) world->teams[1].carrier = 0;
        world->teams[0].carrier = 1;  // the other team's flag does not slow wizard 0
        const float x = w.x;
        const float y = w.y;
        world->moveWizard(0, c.dx, c.dy, 0, 0, false);
        EXPECT_EQ(w.state, walking);
        EXPECT_NEAR(w.x - x, c.moveX, 1e-4);
        EXPECT_NEAR(w.y - y, c.moveY, 1e-4);
    }
}

TEST(Wizards, ClimbsOneLevelInThreeTicks) {
    TestWorld world(terraces);
    addWizards(*world, 1, 3, 3);
    standAtEdge(*world, 0, 3, 1);
    ServerWizard& w = world->wizards[0];
    // An odd frame to start with, so that the even frame checked below must come from the climb.
    w.frame = 1;
    const float x = w.x;
    // Column 3 has level 2 and column 4 level 3. The first tick begins the climb and leaves x as
    // it was.
    world->moveWizard(0, 1, 0, 0, 0, false);
    EXPECT_EQ(w.state, climbing);
    EXPECT_EQ(w.z, -12);
    EXPECT_EQ(w.frame % 2, 0);
    EXPECT_EQ(w.x, x);
    EXPECT_EQ(eventTexts(*world), std::vector<std::string>{"s1@(166,146)"});
    struct Tick {
        // The wizard changes column in the middle of the climb. From then on z counts from the
        // higher ground, 16 more than before, so -24 turns into -8 though the wizard has not sunk.
        int z, state, col, height;
    } after[] = {{-24, climbing, 3, 2}, {-8, climbing, 4, 3}, {0, standing, 4, 3}};
    for (const Tick& t : after) {
        world->moveWizard(0, 1, 0, 0, 0, false);  // input is ignored while climbing
        EXPECT_EQ(w.z, t.z);
        EXPECT_EQ(w.state, t.state);
        EXPECT_EQ(w.col, t.col);
        EXPECT_EQ(w.height, t.height);
    }
    EXPECT_EQ(w.frame % 2, 1);
    // Still the one sound from the start of the climb: its end adds no event.
    EXPECT_EQ(world->eventQueueSize, 1);
}

TEST(Wizards, WallsStopPersonsAndTurnBotsAround) {
    struct Wall {
        // Directions of a wandering bot go round in 16 steps, so turning back adds 8 and wraps: 3
        // becomes 11, 12 becomes 4. A difference of two levels is a wall for persons and bots
        // alike, while one level is climbed. The edge to the void stops a bot here, but a person
        // walks over it and falls.
        int col, side, wanderDir, turnedDir;
        bool bot;
    } cases[] = {
        {9, 1, 0, 0, false},   // level 2 to 4
        {9, 1, 3, 11, true},   // a bot reverses its walk
        {9, 1, 12, 4, true},
        {12, 1, 5, 13, true},  // level 3 to the void: a bot stops at the edge
    };
    for (const Wall& c : cases) {
        SCOPED_TRACE(c.col);
        TestWorld world(terraces);
        addWizards(*world, 1, 3, 3);
        ServerWizard& w = world->wizards[0];
        if (c.bot) {
            w.isBot = 1;
            world->bots[0].createBot(bursar);
            // Set after createBot, so that the direction is the one of the test case whatever
            // createBot chose.
            world->bots[0].wanderDir = c.wanderDir;
        }
        standAtEdge(*world, 0, c.col, c.side);
        w.frame = 2;
        const float x = w.x;
        world->moveWizard(0, 1, 0, 0, 0, false);
        EXPECT_EQ(w.state, standing);
        // A wizard that is stopped gets an odd, standing frame: 2 becomes 3.
        EXPECT_EQ(w.frame, 3);
        EXPECT_EQ(w.x, x);
        EXPECT_EQ(w.col, c.col);
        if (c.bot) {
            EXPECT_EQ(world->bots[0].wanderDir, c.turnedDir);
            EXPECT_TRUE(world->bots[0].wander);
        }
        EXPECT_EQ(world->eventQueueSize, 0);
    }
}

TEST(Wizards, DropsLandWithASound) {
    struct Drop {
        // The starting z is 16 for each level dropped plus 8, upwards: three levels give -56, one
        // gives -24. At 15 a tick the first lands on the fourth tick (-41, -26, -11, 0) and the
        // second on the second (-9, 0).
        int col, side, startZ, landingTick, landedHeight;
    } cases[] = {
        {7, 1, -56, 4, 2},   // level 5 to 2
        {4, -1, -24, 2, 2},  // level 3 to 2
    };
    for (const Drop& c : cases) {
        SCOPED_TRACE(c.col);
        TestWorld world(terraces);
        addWizards(*world, 1, 3, 3);
        standAtEdge(*world, 0, c.col, c.side);
        ServerWizard& w = world->wizards[0];
        world->moveWizard(0, c.side, 0, 0, 0, false);
        EXPECT_EQ(w.state, dropping);
        EXPECT_EQ(w.z, c.startZ);
        // Column and height change with the step itself; only z still has to come down. No sound
        // is queued until the landing.
        EXPECT_EQ(w.col, c.col + c.side);
        EXPECT_EQ(w.height, c.landedHeight);
        EXPECT_EQ(world->eventQueueSize, 0);
        for (int t = 1; t <= c.landingTick; t++) {
            idle(*world, 0);
            EXPECT_EQ(w.state, t < c.landingTick ? dropping : standing) << t;
            EXPECT_EQ(w.z, t < c.landingTick ? c.startZ + 15 * t : 0) << t;
        }
        ASSERT_EQ(world->eventQueueSize, 1);
        EXPECT_EQ(world->eventQueue[0].tag, 's');
        EXPECT_EQ(world->eventQueue[0].index, soundOof);
        EXPECT_EQ(world->eventQueue[0].x, static_cast<int>(w.x + 0.5));
    }
}

TEST(Wizards, AFallIntoTheVoidIsScoredByGameType) {
    struct Fall {
        int gameType;
        bool carrier;
        // A fall costs the wizard a point in both chicken fights and the team a point in the team
        // game. Capture the Flag takes no points, but the team's suicides still count.
        int wizardScore, teamScore, teamSuicides;
        std::vector<std::string> after;  // events after the death message
    } cases[] = {
        {chickenFight, false, -1, 0, 0, {"c0=-1"}},
        {teamChickenFight, false, -1, -1, 1, {"c0=-1"}},
        {captureTheFlag, false, 0, 0, 1, {}},
        {captureTheFlag, true, 0, 0, 1, {"g0,0:15", "s8@(0,0)"}},
    };
    for (const Fall& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << " carrier " << c.carrier);
        TestWorld world(terraces, c.gameType);
        addWizards(*world, 2, 3, 3);
        standAtEdge(*world, 0, 12, 1);
        ServerWizard& w = world->wizards[0];
        Team& enemy = world->teams[1];
        if (c.carrier) {
            // The flag's place is filled with values that differ from the base, so that its return
            // on the carrier's death can be seen.
            enemy.carrier = 0;
            enemy.flagX = 1;
            enemy.flagCol = 12;
            enemy.flagZ = -5;
        }
        world->moveWizard(0, 1, 0, 0, 0, false);
        EXPECT_EQ(w.state, falling);
        EXPECT_EQ(w.z, -56);
        EXPECT_EQ(w.height, 0);
        EXPECT_EQ(w.col, 13);
        EXPECT_EQ(eventTexts(*world)[0], "s3@(" + std::to_string(static_cast<int>(w.x + 0.5)) + "," + std::to_string(static_cast<int>(w.y + 0.5)) + ")");
        // Unlike a drop, a fall does not end at z 0: the seventh tick reaches 49 with the wizard
        // still falling, and the eighth kills it.
        for (int t = 1; t < 8; t++) {
            idle(*world, 0);
            EXPECT_EQ(w.z, -56 + 15 * t);
            EXPECT_EQ(w.state, falling);
        }
        // Clears the scream of the fall, so that the list compared below holds the events of the
        // fatal tick alone.
        world->eventQueueSize = 0;
        std::srand(99);
        const int code = 6 + (std::srand(99), std::rand() % 5);
        // Seeds again right before the fatal tick, so that its first draw picks the message
        // computed above, one of the five codes 6 to 10.
        std::srand(99);
        idle(*world, 0);
        EXPECT_EQ(w.state, dead);
        EXPECT_EQ(w.suicides, 1);
        EXPECT_EQ(w.score, c.wizardScore);
        EXPECT_EQ(world->teams[0].score, c.teamScore);
        EXPECT_EQ(world->teams[0].suicides, c.teamSuicides);
        std::vector<std::string> expected{"g0,0:" + std::to_string(code)};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(eventTexts(*world), expected);
        if (c.carrier) {
            EXPECT_EQ(enemy.carrier, noTarget);
            EXPECT_EQ(enemy.flagX, enemy.baseX);
            EXPECT_EQ(enemy.flagCol, enemy.baseCol);
            EXPECT_EQ(enemy.flagZ, 0);
        }
        // Death lasts 130 ticks: 129 change nothing, and the next one spawns the wizard again.
        for (int t = 1; t < 130; t++) idle(*world, 0);
        EXPECT_EQ(w.state, dead);
        world->eventQueueSize = 0;
        idle(*world, 0);
        EXPECT_EQ(w.state, spawning);
        EXPECT_EQ(world->eventQueue[0].index, soundWhee);
    }
}

TEST(Wizards, ABotOnLevelZeroWalksOverTheVoid) {
    TestWorld world(terraces);
    addWizards(*world, 1, 3, 3);
    ServerWizard& w = world->wizards[0];
    w.isBot = 1;
    world->bots[0].createBot(bursar);
    // Column 16 is usable ground of level 0 and column 17 is void. Both have level 0, so there is
    // no drop and the bot walks on, where the edge from level 3 made it turn.
    standAtEdge(*world, 0, 16, 1);
    world->moveWizard(0, 1, 0, 0, 0, false);
    EXPECT_EQ(w.state, walking);
    EXPECT_EQ(w.col, 17);
    EXPECT_EQ(w.height, 0);
    EXPECT_FALSE(world->bots[0].wander);
}

TEST(Wizards, AimTurnsAndTilts) {
    struct Aim {
        // Directions run from 0 to 47 and wrap; pitch stops at -6 and 6. Facing changes between 2
        // and 3, 9 and 10, 14 and 15 and so on, and the rows sit on those borders. A turn of -100
        // from 5 gives -95, which wraps to 1. A facing of -1 means that just the range is checked.
        int direction, pitch, turn, tilt, newDirection, newPitch, facing;
    } cases[] = {
        {47, 0, 1, 0, 0, 0, 2},     {0, 0, -1, 0, 47, 0, 2},      {2, 6, 0, 1, 2, 6, 2},
        {3, -6, 0, -1, 3, -6, 1},   {9, 0, 0, 0, 9, 0, 1},        {10, 0, 0, 0, 10, 0, 0},
        {14, 0, 1, 0, 15, 0, 7},    {21, 0, 0, 0, 21, 0, 7},      {22, 0, 0, 0, 22, 0, 6},
        {26, 0, 1, 0, 27, 0, 5},    {33, 0, 0, 0, 33, 0, 5},      {34, 0, 0, 0, 34, 0, 4},
        {38, 0, 1, 0, 39, 0, 3},    {45, 0, 0, 0, 45, 0, 3},      {45, 0, 1, 0, 46, 0, 2},
        // Unbounded network values neither overflow nor leave the ranges.
        {40, 3, INT_MAX, INT_MAX, (40 + INT_MAX % 48) % 48, 6, -1},
        {40, 3, INT_MIN, INT_MIN, ((40 + INT_MIN % 48) % 48 + 48) % 48, -6, -1},
        {5, 0, -100, 0, 1, 0, 2},
    };
    for (const Aim& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " + " << c.turn);
        TestWorld world(flatMap(4, 2));
        addWizards(*world, 1, 3, 1);
        ServerWizard& w = world->wizards[0];
        w.direction = c.direction;
        w.pitch = c.pitch;
        world->moveWizard(0, 0, 0, c.turn, c.tilt, false);
        EXPECT_EQ(w.direction, c.newDirection);
        EXPECT_EQ(w.pitch, c.newPitch);
        if (c.facing >= 0) {
            EXPECT_EQ(w.facing, c.facing);
        }
        EXPECT_GE(w.facing, 0);
        EXPECT_LE(w.facing, 7);
    }
}

TEST(Wizards, FrameParity) {
    TestWorld world(flatMap(12, 4));
    addWizards(*world, 1, 7, 2);
    ServerWizard& w = world->wizards[0];
    w.frame = 2;
    w.frameTick = 0;
    for (int t = 0; t < 5; t++) idle(*world, 0);
    EXPECT_EQ(w.frame, 2) << "standing still does not animate";
    EXPECT_EQ(w.state, standing);
    // Starting from frameTick 0, the third step moves 2 to 3 and the sixth wraps 3 to 0.
    const int frames[] = {2, 2, 3, 3, 3, 0};  // every third step advances
    for (int f : frames) {
        world->moveWizard(0, 1, 0, 0, 0, false);
        EXPECT_EQ(w.frame, f);
    }
    idle(*world, 0);
    EXPECT_EQ(w.state, standing);
    // Stopping changes an even walking frame to the odd one after it, 0 to 1. An odd frame stays
    // as it is, which the case below checks with 3.
    EXPECT_EQ(w.frame, 1);
    w.state = walking;
    w.frame = 3;
    idle(*world, 0);
    EXPECT_EQ(w.frame, 3);
}

TEST(Wizards, TimersRunDown) {
    TestWorld world(flatMap(4, 2));
    addWizards(*world, 1, 3, 1);
    ServerWizard& w = world->wizards[0];
    w.hitBy = 5;
    w.hitTimer = 9;
    w.fireDelay = 13;
    w.rapidFireTimer = 3;
    w.invisibleTimer = 2;
    for (int t = 1; t <= 9; t++) {
        idle(*world, 0);
        EXPECT_EQ(w.hitBy, t < 9 ? 5 : noTarget) << t;
    }
    EXPECT_EQ(w.hitTimer, 0);
    EXPECT_EQ(w.rapidFireTimer, 0);
    EXPECT_EQ(w.invisibleTimer, 0);
    // The delay falls by one a tick, and by one more while rapid fire lasts: 13 - 9 - 3 = 1. The
    // shorter timers stop at 0 through the remaining ticks.
    EXPECT_EQ(w.fireDelay, 13 - 9 - 3);
}

TEST(Wizards, AChickenCannotFireAndRespawnsAfter130Ticks) {
    TestWorld world(flatMap(4, 2));
    addWizards(*world, 1, 3, 1);
    ServerWizard& w = world->wizards[0];
    w.state = chicken;
    w.stateTick = 0;
    w.chickenPose = 1;
    for (int t = 1; t < 130; t++) {
        world->moveWizard(0, 1, 1, 0, 0, true);
        // The button is recorded, yet no magic appears and no event is queued. Respawning clears
        // it even though it is still held.
        EXPECT_EQ(w.fire, 1);
        EXPECT_EQ(w.facing, 8);
        EXPECT_EQ(w.state, chicken);
    }
    EXPECT_EQ(world->eventQueueSize, 0);
    for (const Magic& m : w.magic) EXPECT_EQ(m.life, 0);
    world->moveWizard(0, 0, 0, 0, 0, true);
    EXPECT_EQ(w.state, spawning);
    EXPECT_EQ(w.fire, 0);
    EXPECT_EQ(world->eventQueueSize, 1);
}

TEST(Wizards, SpawnClearsAWranglersTarget) {
    TestWorld world(flatMap(4, 2));
    addWizards(*world, 2, 3, 1);
    for (int i = 0; i < 2; i++) {
        world->wizards[i].isBot = 1;
        // Both bots have each other as target before the spawn. The wrangler forgets its target
        // and the lecturer keeps it, so the clearing depends on the kind of bot.
        world->bots[i].createBot(i == 0 ? wrangler : lecturer);
        world->bots[i].target = 1 - i;
        world->spawn(i);
    }
    EXPECT_EQ(world->bots[0].target, noTarget);
    EXPECT_EQ(world->bots[1].target, 0);
}
