/*
 * Plays games of 32 wizards for 20000 ticks and checks after each tick that the level's state is
 * still consistent. Even wizards follow generated inputs, one of them with arbitrary integers, and
 * odd ones are marked as bots. rand and the generator behind the inputs both get fixed seeds, so a
 * failing run can be repeated. At the end, counters show that fighting, and on the sample map the
 * flag rules, really took place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "sim/TickDriver.h"
#include "sim/WorldSetup.h"
#include "tests/sim/SimFixture.h"

namespace {
// Rolling hills with holes into the void and two flag bases.
MapRows sampleMap() {
    MapRows rows;
    for (int y = 0; y < 30; y++) {
        std::string row;
        for (int x = 0; x < 40; x++) {
            // The waves reach from about -2 to 8 before the 1 is added, so the clamp is needed to
            // stay within levels 1 to 7. At x = 0, y = 0 the sum 3 + 0 + 2.5 truncates to 5,
            // giving level 6.
            int level = 1 + static_cast<int>(3 + 2.5 * std::sin(x / 5.0) + 2.5 * std::cos(y / 4.0));
            level = level < 1 ? 1 : (level > 7 ? 7 : level);
            const bool hole = (x / 6 + y / 5) % 4 == 3 && x % 6 < 2;
            char cell = hole ? '.' : static_cast<char>('0' + level);
            // A letter marks a flag base and still holds the level, with A for level 1. Both bases
            // lie outside the holes.
            if ((x == 18 && y == 14) || (x == 21 && y == 15)) cell = static_cast<char>('A' + level - 1);
            row += cell;
        }
        rows.push_back(row);
    }
    return rows;
}

// Everything that must hold after any tick, whatever the inputs were.
void checkInvariants(ServerLevel& level, int tick) {
    const int w = level.heightMap->w;
    const int h = level.heightMap->h;
    ASSERT_GE(level.drawQueueSize, 0);
    ASSERT_LE(level.drawQueueSize, drawQueueCapacity);
    ASSERT_GE(level.eventQueueSize, 0);
    ASSERT_LE(level.eventQueueSize, eventQueueCapacity);
    for (int i = 0; i < level.numWizards; i++) {
        const ServerWizard& wz = level.wizards[i];
        SCOPED_TRACE(testing::Message() << "tick " << tick << " wizard " << i << " state " << wz.state);
        ASSERT_GE(wz.direction, 0);
        ASSERT_LE(wz.direction, 47);
        ASSERT_GE(wz.pitch, -6);
        ASSERT_LE(wz.pitch, 6);
        ASSERT_LE(wz.health, 5);
        ASSERT_GE(wz.state, standing);
        ASSERT_LE(wz.state, spawning);
        ASSERT_GE(wz.facing, 0);
        ASSERT_LE(wz.facing, 8);
        ASSERT_GE(wz.frame, 0);
        ASSERT_LE(wz.frame, 3);
        ASSERT_TRUE(wz.col >= 0 && wz.col < w && wz.row >= 0 && wz.row < h) << wz.col << "," << wz.row;
        // In these states the height is tied to the tile under the wizard, which must not be void.
        if (wz.state == standing || wz.state == walking || wz.state == climbing || wz.state == dropping ||
            wz.state == spawning) {
            ASSERT_GE(wz.height, 1);
            ASSERT_EQ(wz.height, tileLevel(level, wz.col, wz.row));
        }
        if (wz.state == falling) {
            ASSERT_EQ(wz.height, 0);
            ASSERT_EQ(wz.isBot, 0) << "bots never step into the void";
        }
        for (const Magic& m : wz.magic) {
            ASSERT_GE(m.life, 0);
            ASSERT_LE(m.life, 63);
            // Life 1 marks a bolt that is ending and may have reached the border, so only
            // longer-lived bolts are held to the area two columns and one row in from the edge.
            if (m.life > 1) {
                ASSERT_TRUE(m.col >= 2 && m.col <= w - 3 && m.row >= 1 && m.row <= h - 2);
                ASSERT_GE(m.direction, 0);
                ASSERT_LE(m.direction, 47);
            }
        }
    }
    for (int k = 0; k < 2; k++) {
        const Team& team = level.teams[k];
        ASSERT_TRUE(team.carrier == noTarget || (team.carrier >= 0 && team.carrier < level.numWizards));
        // Wizard i plays for team i % 2, so the flag of team 0 can be carried only by an odd
        // wizard and that of team 1 only by an even one.
        if (team.carrier != noTarget) {
            ASSERT_NE(team.carrier % 2, k);
            ASSERT_EQ(level.wizards[team.carrier].quit, 0);
        }
        ASSERT_TRUE(team.flagCol >= 0 && team.flagCol < w && team.flagRow >= 0 && team.flagRow < h);
    }
    for (const Powerup& p : level.powerups) {
        ASSERT_GE(p.type, 0);
        ASSERT_LE(p.type, 5);
        if (p.type > 0) {
            ASSERT_NE(tilePixel(level, p.col, p.row), 0);
        }
    }
    for (int k = 0; k < level.eventQueueSize; k++) {
        const QueueEntry& e = level.eventQueue[k];
        if (e.tag == 's') {
            ASSERT_TRUE(e.index >= 0 && e.index <= 11 && e.index != soundWinner) << e.index;
        } else if (e.tag == 'g') {
            ASSERT_TRUE(e.message >= 1 && e.message <= 18) << e.message;
            ASSERT_TRUE(e.index >= 0 && e.index < level.numWizards);
        } else {
            ASSERT_EQ(e.tag, 'c');
        }
    }
    for (int k = 0; k < level.drawQueueSize; k++) {
        const QueueEntry& e = level.drawQueue[k];
        ASSERT_TRUE(e.tag == 'w' || e.tag == 'm' || e.tag == 'f' || e.tag == 'p');
        if (k > 0) {
            ASSERT_LE(level.drawQueue[k - 1].y, e.y);
        }
    }
}
}  // namespace

struct Run {
    int gameType;
    const char* shippedMap;  // a map of the generated data folder, or null for the sample map
};

// Builds a name such as CaptureTheFlagOnArena. The game type indexes the array, so its values must
// stay within 0 to 2.
std::string runName(const testing::TestParamInfo<Run>& info) {
    static const char* const types[] = {"ChickenFight", "TeamChickenFight", "CaptureTheFlag"};
    return std::string(types[info.param.gameType]) + (info.param.shippedMap != nullptr ? "OnArena" : "OnSampleMap");
}

class LongRun : public testing::TestWithParam<Run> {};

TEST_P(LongRun, ThirtyTwoWizardsForTwentyThousandTicks) {
    const int gameType = GetParam().gameType;
    std::srand(2024 + gameType);
    TestWorld world(sampleMap(), gameType, gameType != teamChickenFight, 99);
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    // The sample world is torn down first because the same level object is set up again.
    if (GetParam().shippedMap != nullptr) {
        ShippedData data;
        world->destroy();
        ASSERT_EQ(world->initialize(GetParam().shippedMap, 99, gameType, true), WorldSetupResult::ok);
    }
    const int kinds = gameType == captureTheFlag ? 6 : 4;
    for (int i = 0; i < maxPlayers; i++) {
        char name[] = "Soak";
        world->createWizard(Color{i * 8, 255 - i * 8, 100}, name);
        if (i % 2 == 1) {
            world->wizards[i].isBot = 1;
            // Kinds start at 1: in Capture the Flag wizard 1 gets 1, wizard 11 gets 6 and wizard
            // 13 wraps to 1.
            world->bots[i].createBot(1 + i / 2 % kinds);
        }
    }
    std::mt19937 random(7 + gameType);
    std::uniform_int_distribution<int> move(-2, 2);
    std::uniform_int_distribution<int> aim(-1, 1);
    std::uniform_int_distribution<int> wild(INT_MIN, INT_MAX);
    // Each wizard holds an input for a while, as players do.
    InputTuple held[maxPlayers] = {};
    const InputSource players = [&](ServerLevel&, int i, InputTuple& input) {
        if (i == 28) {  // a hostile peer sends anything
            // Braces evaluate the draws from left to right, so the order in which the fields take
            // them is fixed.
            input = InputTuple{wild(random), wild(random), wild(random), wild(random), (random() & 1) != 0};
            return;
        }
        // A new input is picked about once in eight calls.
        if (random() % 8 == 0) {
            held[i] = InputTuple{move(random), move(random), aim(random), aim(random), random() % 3 == 0};
        }
        input = held[i];
    };
    int flagEvents[5] = {};  // taken, dropped, returned, captured, gone home with its carrier
    for (int t = 0; t < 20000; t++) {
        if (t == 5000) world->wizards[31].quit = 1;
        if (t == 12000) world->wizards[30].quit = 1;
        runTick(*world, players);
        // The result is ignored: play goes on past the end of a game, and the checks must still
        // hold.
        world->gameOver();
        checkInvariants(*world, t);
        for (int k = 0; k < world->eventQueueSize; k++) {
            const QueueEntry& e = world->eventQueue[k];
            if (e.tag == 'g' && e.message >= messageFlagTaken && e.message <= messageCarrierVoid) {
                // The flag messages are taken as consecutive, so messageFlagTaken counts at index
                // 0 and messageCarrierVoid at the end of the array.
                flagEvents[e.message - messageFlagTaken]++;
            }
        }
        // A failed ASSERT leaves only checkInvariants, so the test has to stop itself here.
        if (HasFatalFailure()) return;
    }
    int kills = 0;
    for (int i = 0; i < maxPlayers; i++) kills += world->wizards[i].kills;
    EXPECT_GT(kills, 0) << "the run saw fighting";
    if (gameType == captureTheFlag && GetParam().shippedMap == nullptr) {
        for (int count : flagEvents) EXPECT_GT(count, 0) << "the run saw every flag rule";
    }
}

const Run runs[] = {
    {chickenFight, nullptr},     {teamChickenFight, nullptr},     {captureTheFlag, nullptr},
    {chickenFight, "arena.bmp"}, {teamChickenFight, "arena.bmp"}, {captureTheFlag, "arena.bmp"},
};
INSTANTIATE_TEST_SUITE_P(EachGameType, LongRun, testing::ValuesIn(runs), runName);
