/*
 * Runs the bots' aStar on hand-made and random maps and compares the planned moves with expected
 * paths. A search draws two flags from rand that set its scan order and so decide between equally
 * short paths, which is why the tests seed rand first. The plan lands in bots[0].moves, and pathOf
 * turns it into a vector. On random maps the result is held against reference::aStar, including
 * the number of draws used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sim/Geometry.h"
#include "sim/PathSearch.h"
#include "tests/sim/BotWorld.h"
#include "tests/sim/ReferencePathSearch.h"

using botworld::Node;
using botworld::pathOf;
using botworld::randAfter;
using botworld::seedForFlags;
using botworld::World;

namespace {

// Runs the bot's search from (col, row) of wizard 0 with the given flags.
std::vector<Node> search(World& world, int fromCol, int fromRow, int toCol, int toRow, bool rows = false,
                         bool cols = false) {
    // The search starts where wizard 0 stands, and the seed is set last so that the search's own
    // two draws yield the flags.
    world.place(0, fromCol, fromRow);
    srand(seedForFlags(rows, cols));
    world.level->aStar(0, toCol, toRow);
    return pathOf(world.level->bots[0].moves);
}

// Odd columns lie half a tile lower, so steps 0 and 1 go up a row from an even column but stay in
// the row from an odd one. Steps 2 and 3 stay in the row from an even column and go down one from
// an odd.
TEST(PathSearch, StepsToEachNeighbourOnEvenAndOddColumns) {
    struct Case {
        int col, row, step, toCol, toRow;
    } cases[] = {
        {4, 3, 0, 3, 2}, {4, 3, 1, 5, 2}, {4, 3, 2, 5, 3}, {4, 3, 3, 3, 3},
        {5, 3, 0, 4, 3}, {5, 3, 1, 6, 3}, {5, 3, 2, 6, 4}, {5, 3, 3, 4, 4},
    };
    World world(12, 8);
    for (const Case& c : cases) {
        int ncol, nrow;
        neighbourTile(c.col, c.row, c.step, ncol, nrow);
        EXPECT_EQ(ncol, c.toCol);
        EXPECT_EQ(nrow, c.toRow);
        std::vector<Node> expected = {{c.toCol, c.toRow, c.step}};
        EXPECT_EQ(search(world, c.col, c.row, c.toCol, c.toRow), expected) << c.col << " step " << c.step;
    }
}

// Going from 1 to 3 is refused although 1 to 2 is allowed, while the drop from 7 to 1 is taken in
// one step.
TEST(PathSearch, ClimbsOneLevelAndDropsAnyDepth) {
    struct Case {
        int from, to;
        bool entered;
    } cases[] = {{1, 2, true}, {1, 3, false}, {3, 4, true}, {5, 7, false}, {7, 1, true}, {4, 4, true}};
    for (const Case& c : cases) {
        // A strip one tile wide: the only way on is the neighbour itself.
        World world(8, 3, 0);
        world.setLevel(2, 1, c.from);
        world.setLevel(3, 1, c.to);
        std::vector<Node> path = search(world, 2, 1, 3, 1);
        EXPECT_EQ(path.size(), c.entered ? 1u : 0u) << c.from << " to " << c.to;
    }
}

TEST(PathSearch, UnreachableTargetsGiveAnEmptyPathAfterTwoDraws) {
    World world(20, 10);
    // An island: a ring of void around column 14..16.
    for (int c = 12; c <= 18; c++)
        for (int r = 1; r <= 8; r++) world.setLevel(c, r, 0);
    world.setLevel(15, 4, 2);
    // A plateau reachable only by a climb of two.
    world.setLevel(6, 4, 3);
    world.setLevel(3, 1, 0);  // void inside the map
    struct Case {
        int col, row;
        const char* what;
    } cases[] = {
        {15, 4, "island"}, {6, 4, "plateau"},      {3, 1, "void"},        {0, 0, "border"},
        {4, 4, "own tile"}, {2047, 8191, "off map"}, {-1, 3, "left of map"}, {20, 3, "right of map"},
    };
    for (const Case& c : cases) {
        world.place(0, 4, 4);
        world.level->bots[0].moves.addNode(9, 9, 1);  // an old path is replaced
        unsigned seed = 77;
        srand(seed);
        world.level->aStar(0, c.col, c.row);
        // The next value must be the third of the seed's sequence: a search that finds nothing
        // still uses both draws, so later random choices do not depend on its success.
        int next = rand();
        EXPECT_EQ(world.level->bots[0].moves.head, nullptr) << c.what;
        EXPECT_EQ(next, randAfter(seed, 2)) << c.what;
    }
    // A bot standing off the map plans nothing either.
    world.place(0, 2047, 8191);
    srand(5);
    world.level->aStar(0, 4, 4);
    int next = rand();
    EXPECT_EQ(world.level->bots[0].moves.head, nullptr);
    EXPECT_EQ(next, randAfter(5, 2));
}

// The paths here have equally short rivals. From (4, 3) to (4, 4) it takes two steps through
// column 3 or column 5, and the column flag decides between them.
TEST(PathSearch, TiesGoToTheFirstTileInTheFlaggedScanOrder) {
    struct Case {
        bool rows, cols;
        int fromCol, fromRow, toCol, toRow;
        std::vector<Node> path;
    } cases[] = {
        // Two ways round below a tile: lowest column first unless columns run backwards.
        {false, false, 4, 3, 4, 4, {{3, 3, 3}, {4, 4, 2}}},
        {true, false, 4, 3, 4, 4, {{3, 3, 3}, {4, 4, 2}}},
        {false, true, 4, 3, 4, 4, {{5, 3, 2}, {4, 4, 3}}},
        // Straight along a row: upper rows first, or lower ones with both flags set.
        {false, false, 4, 4, 8, 4, {{5, 3, 1}, {6, 3, 1}, {7, 3, 2}, {8, 4, 2}}},
        {true, true, 4, 4, 8, 4, {{5, 4, 2}, {6, 5, 2}, {7, 4, 1}, {8, 4, 1}}},
    };
    World world(14, 9);
    for (const Case& c : cases) {
        EXPECT_EQ(search(world, c.fromCol, c.fromRow, c.toCol, c.toRow, c.rows, c.cols), c.path)
            << c.rows << c.cols << " to " << c.toCol << "," << c.toRow;
    }
}

TEST(PathSearch, FindsTheWayRoundAWall) {
    World world(16, 12);
    for (int r = 1; r <= 8; r++) world.setLevel(8, r, 0);
    std::vector<Node> path = search(world, 5, 5, 11, 5);
    // The wall forces a detour below it, longer than the open-map distance.
    ASSERT_FALSE(path.empty());
    EXPECT_GT(static_cast<int>(path.size()), manhattan(5, 5, 11, 5));
    EXPECT_EQ(path.back(), (Node{11, 5, path.back().step}));
    int col = 5, row = 5;
    // Replaying the steps from the start checks that each node's tile and step number agree and
    // that the path crosses no void.
    for (const Node& n : path) {
        int ncol, nrow;
        neighbourTile(col, row, n.step, ncol, nrow);
        ASSERT_EQ(ncol, n.col);
        ASSERT_EQ(nrow, n.row);
        EXPECT_NE(world.levelAt(n.col, n.row), 0);
        col = ncol;
        row = nrow;
    }
}

// Random terrain: pure noise, smooth hills, or flat ground with walls and holes.
void randomTerrain(World& world, std::mt19937& rng, int W, int H) {
    int style = static_cast<int>(rng() % 3);
    int hill = 1 + static_cast<int>(rng() % 7);
    int voidPercent = static_cast<int>(rng() % 30);
    // The loops skip two columns and one row at each edge, so the border stays as the World
    // constructor made it.
    for (int c = 2; c < W - 2; c++) {
        for (int r = 1; r < H - 1; r++) {
            int level;
            if (style == 0) {
                level = static_cast<int>(rng() % 8);
            } else if (style == 1) {
                // The hill changes by at most one per tile and carries on from one column to the
                // next, so levels vary gently down a column.
                hill += static_cast<int>(rng() % 3) - 1;
                hill = hill < 1 ? 1 : (hill > 7 ? 7 : hill);
                level = hill;
            } else {
                level = rng() % 10 == 0 ? 3 + static_cast<int>(rng() % 5) : 1;
            }
            if (static_cast<int>(rng() % 100) < voidPercent) level = 0;
            world.setLevel(c, r, level);
        }
    }
}

// Mostly a tile with ground, sometimes any tile, rarely one off the map.
void randomTile(const World& world, std::mt19937& rng, int W, int H, int& col, int& row) {
    if (rng() % 40 == 0) {
        col = 2047;
        row = 8191;
        return;
    }
    bool wantGround = rng() % 5 != 0;
    // After 20 tries the last tile drawn is kept even if it is void, so the loop ends on maps with
    // hardly any ground.
    for (int tries = 0; tries < 20; tries++) {
        col = static_cast<int>(rng() % W);
        row = static_cast<int>(rng() % H);
        if (!wantGround || world.levelAt(col, row) != 0) return;
    }
}

TEST(PathSearch, MatchesTheFullScanOnRandomMaps) {
    std::mt19937 rng(20261221);
    int flagCombos[4] = {0, 0, 0, 0};
    int found = 0, empty = 0, longest = 0;
    for (int round = 0; round < 300; round++) {
        int w = 2 * (1 + static_cast<int>(rng() % 30));
        int h = 1 + static_cast<int>(rng() % 40);
        World world(w + 4, h + 2);
        randomTerrain(world, rng, w + 4, h + 2);
        for (int trial = 0; trial < 3; trial++) {
            int fromCol, fromRow, toCol, toRow;
            randomTile(world, rng, w + 4, h + 2, fromCol, fromRow);
            randomTile(world, rng, w + 4, h + 2, toCol, toRow);
            if (rng() % 10 == 0) {
                toCol = fromCol;
                toRow = fromRow;
            }
            world.place(0, fromCol, fromRow);
            unsigned seed = static_cast<unsigned>(rng());
            srand(seed);
            // These draws repeat what the search will do with this seed, so the flags can be
            // counted. Neither search is affected, as the seed is set again before each.
            bool rows = rand() % 2 != 0;
            bool cols = rand() % 2 != 0;
            flagCombos[rows * 2 + cols]++;

            srand(seed);
            // Both searches write into the same moves list, so the reference path is copied out
            // before the second run replaces it.
            reference::aStar(*world.level, 0, toCol, toRow);
            int afterReference = rand();
            std::vector<Node> expected = pathOf(world.level->bots[0].moves);

            srand(seed);
            world.level->aStar(0, toCol, toRow);
            int afterHeap = rand();
            std::vector<Node> actual = pathOf(world.level->bots[0].moves);

            ASSERT_EQ(actual, expected) << "round " << round << " map " << w << "x" << h << " from " << fromCol << ","
                                        << fromRow << " to " << toCol << "," << toRow;
            // Equal next values show that both searches used the same number of draws.
            ASSERT_EQ(afterHeap, afterReference);
            (actual.empty() ? empty : found)++;
            longest = std::max(longest, static_cast<int>(actual.size()));
        }
    }
    // These bounds guard the test itself: its 900 trials must include long paths, empty ones and,
    // at about 225 each, the four flag pairs, or a match would prove little.
    EXPECT_GT(longest, 40);
    for (int combo : flagCombos) EXPECT_GT(combo, 50);
    EXPECT_GT(found, 150);
    EXPECT_GT(empty, 100);
}

TEST(PathSearch, ScratchFollowsTheMapSizeFromOneGameToTheNext) {
    // One level, as across games: a large map, then a small one, then a large one again.
    auto level = std::make_unique<ServerLevel>();
    for (ServerWizard& w : level->wizards) std::memset(&w, 0, sizeof w);
    // The maps are 44 by 22, 14 by 7 and 64 by 32 tiles, so the same level meets a smaller and
    // then a larger map. On flat ground the path must be as long as the grid distance between the
    // corners.
    for (int size : {40, 10, 60}) {
        BITMAP* map = create_bitmap(size + 4, size / 2 + 2);
        clear_to_color(map, 0);
        rectfill(map, 2, 1, size + 1, size / 2, botworld::levelColour(2));
        level->heightMap = map;
        level->wizards[0].col = 2;
        level->wizards[0].row = 1;
        level->aStar(0, size + 1, size / 2);
        std::vector<Node> path = pathOf(level->bots[0].moves);
        EXPECT_EQ(static_cast<int>(path.size()), manhattan(2, 1, size + 1, size / 2)) << size;
        // The level must let go of the bitmap before it is freed.
        level->heightMap = nullptr;
        destroy_bitmap(map);
    }
}

}  // namespace
