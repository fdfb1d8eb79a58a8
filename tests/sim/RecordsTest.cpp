/*
 * Checks the bots' list of moves, the state of a new bot and the sizes of five plain records. The
 * list tests push and remove nodes and then follow the next pointers from the head, so they see
 * the real links and not a stored count. The size checks are static_asserts: a changed field width
 * stops the build.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sim/MoveList.h"
#include "sim/RoBot.h"
#include "sim/ServerLevel.h"

namespace {
int length(const MoveList& list) {
    int n = 0;
    for (MoveNode* node = list.head; node != nullptr; node = node->next) n++;
    return n;
}
}  // namespace

TEST(MoveList, IsLastInFirstOut) {
    MoveList list;
    list.addNode(1, 1, 0);
    list.addNode(2, 2, 1);
    list.addNode(3, 3, 2);
    // deleteNode drops the newest node, so pushes of 1, 2, 3 leave 2, 1.
    list.deleteNode();
    ASSERT_EQ(length(list), 2);
    EXPECT_EQ(list.head->col, 2);
    EXPECT_EQ(list.head->step, 1);
    EXPECT_EQ(list.head->next->col, 1);
    EXPECT_EQ(list.head->next->next, nullptr);
}

TEST(MoveList, DestroyEmptiesAnyLengthAndDeleteOnEmptyIsHarmless) {
    for (int n : {0, 1, 2, 50}) {
        MoveList list;
        for (int i = 0; i < n; i++) list.addNode(i, i, i % 4);
        list.destroy();
        EXPECT_EQ(list.head, nullptr) << n;
        list.deleteNode();
        EXPECT_EQ(list.head, nullptr);
    }
}

TEST(RoBot, ConstructedEmptyAndCreateBotKeepsAnOldPath) {
    auto level = std::make_unique<ServerLevel>();
    for (const RoBot& bot : level->bots) {
        EXPECT_EQ(bot.kind, notABot);
        EXPECT_EQ(bot.moves.head, nullptr);
    }
    RoBot& bot = level->bots[3];
    // Queued before createBot, which resets the aim, target and walk but must leave this node at
    // the head.
    bot.moves.addNode(4, 5, 2);
    bot.createBot(chair);
    EXPECT_EQ(bot.kind, chair);
    EXPECT_EQ(bot.wanderDir, 0);
    EXPECT_EQ(bot.target, noTarget);
    EXPECT_FALSE(bot.wander);
    EXPECT_EQ(bot.aimDirection, 0);
    EXPECT_EQ(bot.aimPitch, 0);
    ASSERT_NE(bot.moves.head, nullptr);
    EXPECT_EQ(bot.moves.head->col, 4);
}

TEST(Records, KeepTheirFieldWidths) {
    static_assert(sizeof(QueueEntry) == 4 * 19, "tag padded to 32 bits, then eighteen ints");
    static_assert(sizeof(Team) == 16 * 4, "sixteen ints");
    static_assert(sizeof(Powerup) == 7 * 4, "seven ints");
    static_assert(sizeof(Magic) == 21 * 4, "every field 32 bits");
    static_assert(sizeof(Color) == 12, "three ints");
}
