/*
 * Drives small hand-built worlds through runTick, arrangeQueue1 and checkCollisions and checks the
 * powerup slots and queues they leave behind. A tick clears both queues, asks for the input of the
 * wizards still playing, moves them and ends with a sorted draw queue. Exact powerup checks rely
 * on the shared rand sequence, so the seed is set before a tick and again before its draws are
 * replayed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sim/TickDriver.h"
#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {
// Shortens an entry to its tag and index, such as w0, so that a whole drawing order compares as
// one list.
std::vector<std::string> drawOrder(const ServerLevel& level) {
    std::vector<std::string> order;
    for (int k = 0; k < level.drawQueueSize; k++) {
        order.push_back(std::string(1, level.drawQueue[k].tag) + std::to_string(level.drawQueue[k].index));
    }
    return order;
}

void idleTicks(ServerLevel& level, int ticks) {
    const InputTuple none[maxPlayers] = {};
    for (int t = 0; t < ticks; t++) runTick(level, none);
}
}  // namespace

TEST(PowerupPlacement, FirstPlacementsThenJumpsEvery375Ticks) {
    TestWorld world(flatMap(12, 8));
    const int firstTick[4] = {94, 188, 282, 376};
    // 844 ticks cover the first placement of each slot and at least one jump: slot 0 at 94, 469
    // and 844, slot 3 at 376 and 751. Modulo 375 the first ticks are 94, 188, 282 and 1, so two
    // slots never share a tick.
    for (int t = 1; t <= 94 + 375 * 2; t++) {
        std::srand(t);
        runTick(*world, InputSource());
        for (int p = 0; p < 4; p++) {
            const Powerup& pu = world->powerups[p];
            const bool placedNow = t >= firstTick[p] && (t - firstTick[p]) % 375 == 0;
            EXPECT_EQ(pu.type != noPowerup, t >= firstTick[p]) << p << " at " << t;
            if (!placedNow) continue;
            EXPECT_EQ(pu.timer, 375);
            std::srand(t);  // the only placement of this tick: kind, then column and row per try
            EXPECT_EQ(pu.type, 1 + std::rand() % 5);
            int col, row;
            // Void tiles have pixel 0 and are drawn again, so the number of rand calls varies, and
            // the replay must redraw by the same rule to end on the same tile.
            do {
                col = std::rand() % 16;
                row = std::rand() % 10;
            } while (tilePixel(*world, col, row) == 0);
            EXPECT_EQ(pu.col, col);
            EXPECT_EQ(pu.row, row);
            EXPECT_EQ(pu.height, 1);
            EXPECT_EQ(pu.x, 34 * col + 34);
            // Odd columns sit half a tile lower: tile (3, 2) gives x = 34 * 3 + 34 = 136 and y =
            // 72 + 18 + 17 = 107.
            EXPECT_EQ(pu.y, 36 * row + 18 * (col % 2) + 17);
        }
    }
}

TEST(PowerupPlacement, ATakenPowerupReturns625TicksLaterAndMayBeTakenAtOnce) {
    // One usable cell: the powerup lands under the wizard standing there.
    TestWorld world({"....", ".1..", "...."});
    addWizards(*world, 1, 3, 2);
    idleTicks(*world, 93);
    EXPECT_EQ(world->powerups[0].type, noPowerup);
    idleTicks(*world, 1);
    EXPECT_EQ(world->powerups[0].type, noPowerup) << "taken in the tick it came";
    EXPECT_EQ(world->powerups[0].timer, 625);
    EXPECT_EQ(eventTexts(*world), std::vector<std::string>{"s10@(136,107)"});
    for (const std::string& entry : drawOrder(*world)) EXPECT_NE(entry[0], 'p');
    world->wizards[0].quit = 1;  // nobody takes it when it comes back
    idleTicks(*world, 624);
    EXPECT_EQ(world->powerups[0].type, noPowerup);
    idleTicks(*world, 1);
    EXPECT_NE(world->powerups[0].type, noPowerup);
}

TEST(DrawQueue, EmptyAndSingle) {
    TestWorld world(flatMap(4, 2), teamChickenFight);
    world->arrangeQueue1();
    EXPECT_EQ(world->drawQueueSize, 0);
    addWizards(*world, 1, 3, 1);
    world->drawQueueSize = 0;
    world->arrangeQueue1();
    EXPECT_EQ(drawOrder(*world), std::vector<std::string>{"w0"});
}

TEST(DrawQueue, SortsByDepthAndKeepsTheOrderOfEqualDepths) {
    TestWorld world(flatMap(10, 6), captureTheFlag);
    addWizards(*world, 5, 3, 2);
    // Rows 3 and 4 of even columns give y 125 and 161. Wizards 1 and 3, both flags and powerup
    // slot 1 tie at 125, and so does the first bolt, whose 124.6 rounds up.
    const float y = 36 * 3 + 17;
    for (int i = 0; i < 5; i++) {
        placeWizard(*world, i, 2 + 2 * i, i % 2 == 1 ? 3 : 4);  // 1 and 3 at depth y
    }
    // A dead wizard leaves the queue but its bolt stays, while a wizard that quit, like number 2
    // below, loses both.
    world->wizards[4].state = dead;
    Magic& bolt = world->wizards[0].magic[3];
    bolt.life = 5;
    bolt.x = 100;
    bolt.y = y - 0.4f;
    bolt.z = -2.7f;
    bolt.angle = 17;
    bolt.flippedAngle = -111;
    Magic& deadsBolt = world->wizards[4].magic[0];
    deadsBolt = bolt;
    deadsBolt.y = 1;
    for (Team& team : world->teams) team.flagY = static_cast<int>(y);
    world->powerups[1].type = speedPowerup;
    world->powerups[1].y = static_cast<int>(y);
    world->powerups[3].type = healthPowerup;
    world->powerups[3].y = 2;
    world->wizards[2].quit = 1;
    world->wizards[2].magic[0] = bolt;
    world->arrangeQueue1();
    // Equal depths keep the order wizards, bolts, flags, powerups. The number after m is the
    // bolt's owner, and the one after p is not the slot, since slot 3 shows as p2.
    EXPECT_EQ(drawOrder(*world), (std::vector<std::string>{"m4", "p2", "w1", "w3", "m0", "f0", "f1", "p1", "w0"}));
    const QueueEntry& m = world->drawQueue[4];
    EXPECT_EQ(m.y, static_cast<int>(y));
    EXPECT_EQ(m.z, -2);
    EXPECT_EQ(m.facing, 17);
    EXPECT_EQ(m.flippedAngle, -111);
}

TEST(DrawQueue, WizardEntriesCarryTheDrawnFields) {
    TestWorld world(flatMap(6, 4));
    addWizards(*world, 2, 4, 2);
    ServerWizard& w = world->wizards[1];
    w.x = 150.5f;
    w.y = 120.49f;
    w.z = -30;
    w.state = chicken;
    w.facing = 8;
    w.frame = 3;
    w.fire = 1;
    w.hitBy = 0;
    w.hitTimer = 4;
    w.direction = 40;
    w.pitch = -5;
    w.invisibleTimer = 1;
    world->arrangeQueue1();
    ASSERT_EQ(world->drawQueueSize, 2);
    const QueueEntry& e = world->drawQueue[1];
    EXPECT_EQ(e.tag, 'w');
    EXPECT_EQ(e.index, 1);
    EXPECT_EQ(e.x, 151);
    EXPECT_EQ(e.y, 120);
    EXPECT_EQ(e.col, w.col);
    EXPECT_EQ(e.height, w.height);
    EXPECT_EQ(e.z, -30);
    EXPECT_EQ(e.facing, 8);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.fire, 1);
    EXPECT_EQ(e.hitBy, 0);
    EXPECT_EQ(e.hitTimer, 4);
    EXPECT_EQ(e.direction, 40);
    EXPECT_EQ(e.pitch, -5);
    EXPECT_EQ(e.invisible, 1);
    EXPECT_EQ(world->drawQueue[0].invisible, 0);
}

TEST(EventQueue, KeepsTheFirst550EventsOfATick) {
    TestWorld world(flatMap(8, 4), captureTheFlag);
    addWizards(*world, 2, 3, 2);
    // Filler up to 548 leaves two free places, and its tag shows whether a later event overwrote
    // an earlier one.
    for (int k = 0; k < 548; k++) world->eventQueue[k].tag = 'x';
    world->eventQueueSize = 548;
    world->wizards[1].health = 1;
    // Wizard 1 plays for team 1 and carries the flag of team 0, so the hit that takes its last
    // health also makes it drop the flag.
    world->teams[0].carrier = 1;
    Magic& m = world->wizards[0].magic[0];
    m.life = 9;
    m.x = world->wizards[1].x;
    m.y = world->wizards[1].y;
    m.z = -19;
    m.height = world->wizards[1].height;
    world->checkCollisions();  // four events: chicken, kill, dropped flag, return
    EXPECT_EQ(world->eventQueueSize, eventQueueCapacity);
    EXPECT_EQ(world->eventQueue[547].tag, 'x');
    EXPECT_EQ(world->eventQueue[548].tag, 's');
    EXPECT_EQ(world->eventQueue[548].index, soundChicken);
    EXPECT_EQ(world->eventQueue[549].tag, 'g');
    EXPECT_EQ(world->teams[0].carrier, noTarget) << "the rules still apply";
}

TEST(TickDriver, RunsTheTickInTheHostLoopsOrder) {
    TestWorld world(flatMap(10, 6));
    addWizards(*world, 3, 4, 3);
    world->wizards[2].quit = 1;
    world->eventQueueSize = 300;
    world->drawQueueSize = 100;
    std::vector<int> asked;
    float xOfZeroWhenOneAsked = 0;
    const float x0 = world->wizards[0].x;
    // The source is asked just before each wizard moves: wizard 0 has already gone 5 pixels when
    // wizard 1 is asked. Wizard 2 has quit and is skipped.
    runTick(*world, [&](ServerLevel& level, int i, InputTuple& input) {
        EXPECT_EQ(input.dx, 0);
        EXPECT_FALSE(input.fire);
        asked.push_back(i);
        if (i == 0) input.dx = 1;
        if (i == 1) {
            xOfZeroWhenOneAsked = level.wizards[0].x;
            level.wizards[1].quit = 1;  // quits, but still moves this once
            input.dx = -1;
        }
    });
    EXPECT_EQ(world->tick, 0);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(xOfZeroWhenOneAsked, x0 + 5);
    EXPECT_EQ(world->wizards[1].state, walking);
    EXPECT_EQ(world->eventQueueSize, 0);
    EXPECT_EQ(drawOrder(*world), std::vector<std::string>{"w0"});
    EXPECT_TRUE(world->reverseOrder);
    asked.clear();
    for (int t = 1; t < 64; t++) runTick(*world, [&](ServerLevel&, int i, InputTuple&) { asked.push_back(i); });
    EXPECT_EQ(world->tick, 63);
    EXPECT_EQ(asked, std::vector<int>(63, 0));
    // An empty source is accepted, and this 64th tick takes the counter from 63 back to 0.
    runTick(*world, nullptr);
    EXPECT_EQ(world->tick, 0);
}
