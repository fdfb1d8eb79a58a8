// Bots that guard their flag and bots that fetch the enemy's play Capture the
// Flag on the shipped maps that have two bases, and one of them carries a
// flag home: the paths they plan lead across the map and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "sim/TickDriver.h"
#include "tests/sim/SimFixture.h"

namespace {

class FlagBots : public ::testing::TestWithParam<const char*> {};

TEST_P(FlagBots, CaptureTheEnemyFlag) {
    // Over eight minutes of play; with other seeds these games capture
    // within a few thousand ticks.
    const int tickLimit = 10000;
    std::srand(14);
    auto level = std::make_unique<ServerLevel>();
    {
        ShippedData data;
        ASSERT_EQ(level->initialize(GetParam(), 1, captureTheFlag, true), WorldSetupResult::ok);
    }
    level->tick = -1;
    // A guard and a fetcher on each team (wizard i plays for team i % 2).
    const int kinds[] = {dean, dean, archchancellor, archchancellor};
    for (int kind : kinds) {
        char name[] = "Bot";
        level->createWizard(Color{90, 90, 90}, name);
        level->wizards[level->numWizards - 1].isBot = 1;
        level->bots[level->numWizards - 1].createBot(kind);
    }
    const InputSource bots = [](ServerLevel& l, int i, InputTuple& in) {
        l.botInput(i, in.dx, in.dy, in.turn, in.tilt, in.fire);
    };
    int captures = 0, taken = 0;
    int t = 0;
    for (; t < tickLimit && level->gameOver() == 0; t++) {
        runTick(*level, bots);
        for (int k = 0; k < level->eventQueueSize; k++) {
            const QueueEntry& e = level->eventQueue[k];
            if (e.tag != 'g') continue;
            taken += e.message == messageFlagTaken;
            captures += e.message == messageFlagCaptured;
        }
    }
    RecordProperty("ticks", t);
    EXPECT_EQ(captures, 1) << "after " << t << " ticks, " << taken << " flags taken";
    EXPECT_EQ(level->gameOver(), 1);
    EXPECT_EQ(level->teams[0].score + level->teams[1].score, 1);
    level->destroy();
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, FlagBots,
                         ::testing::Values("islands.bmp", "arena.bmp", "towers.bmp", "tiny.bmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
