// Long games of 32 bots in a live world: every kind, every game type, two maps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>

#include "sim/PathSearch.h"
#include "sim/TickDriver.h"
#include "tests/sim/SimFixture.h"

namespace {

// Rolling hills with pools of void and two flag bases.
MapRows hillsMap() {
    // Column and row are drawn in character units, so rows[y][x] holds tile column x of picture
    // row y.
    const int w = 60, h = 40;
    MapRows rows(h, std::string(w, '1'));
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            double wave = 3.5 + 2.2 * std::sin(x * 0.31) + 1.6 * std::cos(y * 0.43 + x * 0.07);
            int level = static_cast<int>(wave);
            // The two waves add up to between -0.3 and 7.3, so the cast gives 0 to 7. The lower
            // clamp keeps 0 out of the hills and leaves it to the pools on the next line.
            level = level < 1 ? 1 : (level > 7 ? 7 : level);
            // As 7 and 23 share no factor, the first test picks one column in 23 of a row; the
            // second digs a pool of 4 x 4 cells.
            if ((x * 7 + y * 13) % 23 == 0 || (x > 25 && x < 30 && y > 15 && y < 20)) level = 0;
            rows[y][x] = static_cast<char>('0' + level);
        }
    }
    rows[4][4] = 'B';
    rows[35][55] = 'C';
    return rows;
}

// Flat islands joined by narrow bridges, cliffs, one island that no bridge
// reaches, and a single flag mark (the second base is drawn at random).
MapRows islandsMap() {
    const int w = 40, h = 24;
    MapRows rows(h, std::string(w, '2'));
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // Columns 9, 19, 29 and 39 are the gaps, and rows 3, 11 and 19 keep their ground there
            // as bridges.
            if (x % 10 == 9 && y % 8 != 3) rows[y][x] = '.';
            if (x % 10 == 9 && x > 30) rows[y][x] = '.';
            // Lone tiles three levels above the ground. Their columns (3, 10, 17, 24, 31, 38) miss
            // the gap columns, so no gap is filled.
            if (x % 7 == 3 && y % 5 == 1) rows[y][x] = '5';
        }
    }
    rows[12][2] = 'A';
    return rows;
}

bool inRange(int v, int low, int high) { return v >= low && v <= high; }

class BotSoak : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BotSoak, ThirtyTwoBotsPlayTwentyThousandTicks) {
    const int gameType = std::get<0>(GetParam());
    const bool hills = std::get<1>(GetParam()) == 0;
    // A seed for each pair of game type and map, set before the world is built because set-up may
    // draw too.
    srand(static_cast<unsigned>(1000 + gameType * 10 + std::get<1>(GetParam())));
    TestWorld world(hills ? hillsMap() : islandsMap(), gameType, true, 99);
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    ServerLevel& level = *world;
    for (int i = 0; i < maxPlayers; i++) {
        char name[] = "Bot";
        level.createWizard(Color{200, 100, 50}, name);
        level.wizards[i].isBot = 1;
        level.bots[i].createBot(1 + i % 6);
    }
    ASSERT_EQ(level.numWizards, maxPlayers);

    const int W = level.heightMap->w, H = level.heightMap->h;
    int planned = 0, fired = 0, moved = 0, messages = 0;
    bool badInput = false;
    InputSource bots = [&](ServerLevel& l, int i, InputTuple& in) {
        if (l.wizards[i].isBot == 0) return;
        l.botInput(i, in.dx, in.dy, in.turn, in.tilt, in.fire);
        // An ASSERT in here would leave just the lambda, so a bad value raises a flag that the
        // tick loop asserts on.
        if (!inRange(in.dx, -2, 2) || !inRange(in.dy, -2, 2) || !inRange(in.turn, -1, 1) ||
            !inRange(in.tilt, -1, 1))
            badInput = true;
        fired += in.fire;
        moved += in.dx != 0 || in.dy != 0;
        // Bot i is counted on tick 2 * i if it holds a path. More than 100 from 32 bots needs tick
        // to come round again.
        if (l.tick == 2 * i && l.bots[i].moves.head != nullptr) planned++;
    };
    for (int t = 0; t < 20000; t++) {
        runTick(level, bots);
        ASSERT_FALSE(badInput) << "tick " << t;
        for (int k = 0; k < level.eventQueueSize; k++) messages += level.eventQueue[k].tag == 'g';
        if (t % 64 != 63) continue;
        // Once a cycle: every bot's record is in range and every path a chain of steps.
        for (int i = 0; i < maxPlayers; i++) {
            const RoBot& bot = level.bots[i];
            ASSERT_TRUE(inRange(bot.wanderDir, 0, 15));
            // The upper bound is inclusive because noTarget itself is a legal value.
            ASSERT_TRUE(inRange(bot.target, 0, noTarget));
            ASSERT_TRUE(inRange(bot.aimDirection, 0, 47));
            ASSERT_TRUE(inRange(bot.aimPitch, -6, 6));
            for (const MoveNode* n = bot.moves.head; n != nullptr; n = n->next) {
                ASSERT_TRUE(inRange(n->col, 0, W - 1) && inRange(n->row, 0, H - 1) && inRange(n->step, 0, 3));
                if (n->next == nullptr) continue;
                int col, row;
                // A node's step is the direction taken to reach it, so the next node's step must
                // lead from this tile to the next.
                neighbourTile(n->col, n->row, n->next->step, col, row);
                ASSERT_EQ(col, n->next->col);
                ASSERT_EQ(row, n->next->row);
            }
        }
    }
    // These floors keep the range checks from passing with idle bots: 20000 ticks of 32 bots give
    // 640000 inputs, of which over 100000 must move.
    EXPECT_GT(planned, 100);
    EXPECT_GT(fired, 1000);
    EXPECT_GT(moved, 100000);
    EXPECT_GT(messages, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryGameTypeOnTwoMaps, BotSoak,
                         ::testing::Combine(::testing::Values(chickenFight, teamChickenFight, captureTheFlag),
                                            ::testing::Values(0, 1)));

}  // namespace
