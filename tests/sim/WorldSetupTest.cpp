/*
 * Sets worlds up from map pictures and checks what initialize leaves behind: bases, borders, tile
 * lookup, starting values, or a refusal with its pictures released. Maps are drawn from text rows
 * in a scratch folder, copied from the generated data or written as crafted bytes. Picture cell
 * (col, row) becomes tile (col + 2, row + 1), since the set-up puts a border of void around the
 * picture; the expected numbers depend on this shift. The folder object has to outlive the calls
 * that load from it, because file names are relative to the working directory. Worlds made without
 * TestWorld are destroyed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "sim/Geometry.h"
#include "sim/PictureFile.h"
#include "sim/WorldSetup.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/common/CraftedPictures.h"
#include "tests/sim/SimFixture.h"

namespace {
// One map with the bases it should give. Teams from `marks` on have no mark, so their entries in
// col and row are not used.
struct BaseCase {
    const char* what;
    MapRows rows;
    int marks;             // marked bases expected, in reading order below
    int col[2], row[2];    // picture cells of the marks
};

// Random bases as initialize draws them: column first, then row, until usable.
void expectedRandomPlace(const ServerLevel& level, int& col, int& row) {
    // The order of the two draws matters: swapped, the same seed would give other tiles. The sizes
    // include the border, so void cells are drawn too and drawn again.
    do {
        col = std::rand() % level.heightMap->w;
        row = std::rand() % level.heightMap->h;
    } while (tilePixel(level, col, row) == 0);
}
}  // namespace

TEST(WorldSetup, BasesComeFromTheFirstTwoMarksInReadingOrder) {
    const BaseCase cases[] = {
        {"no mark", {"1111", "1..1", "1111"}, 0, {0, 0}, {0, 0}},
        {"one mark", {"1111", "1.31", "11C1"}, 1, {2, 0}, {2, 0}},
        {"three marks", {"111111", "111111", "111111", "11111A", "A11A11"}, 2, {5, 0}, {3, 4}},
    };
    for (const BaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same seed is used twice: once for the set-up and once to repeat its draws. The
        // number that follows the set-up is kept, and meeting it again at the end shows that both
        // made equally many draws.
        std::srand(1234);
        TestWorld world(c.rows, captureTheFlag);
        ASSERT_EQ(world.result, WorldSetupResult::ok);
        const int next = std::rand();
        std::srand(1234);
        for (int k = 0; k < 2; k++) {
            int col = 0;
            int row = 0;
            if (k < c.marks) {
                // From picture cell to tile. In the third case the mark in row 3 comes before
                // those in row 4 although it lies further right: (5, 3) is tile (7, 4), (0, 4) is
                // tile (2, 5), and the third mark is ignored.
                col = c.col[k] + 2;
                row = c.row[k] + 1;
            } else {
                expectedRandomPlace(*world, col, row);
            }
            const Team& team = world->teams[k];
            EXPECT_EQ(team.baseCol, col) << k;
            EXPECT_EQ(team.baseRow, row) << k;
            EXPECT_EQ(team.baseX, 34 * col + 34);
            // Odd columns lie half a tile lower. Tile (7, 4) has its centre at x 34 * 7 + 34 = 272
            // and y 36 * 4 + 18 + 17 = 179.
            EXPECT_EQ(team.baseY, 36 * row + 18 * (col % 2) + 17);
            EXPECT_EQ(team.baseHeight, tileLevel(*world, col, row));
            EXPECT_GE(team.baseHeight, 1);
            EXPECT_EQ(team.flagX, team.baseX);
            EXPECT_EQ(team.flagY, team.baseY);
            EXPECT_EQ(team.flagCol, col);
            EXPECT_EQ(team.flagRow, row);
            EXPECT_EQ(team.flagHeight, team.baseHeight);
            EXPECT_EQ(team.flagZ, 0);
            EXPECT_EQ(team.carrier, noTarget);
            EXPECT_EQ(team.score + team.kills + team.deaths + team.suicides, 0);
        }
        // initialize made no other rand() call.
        EXPECT_EQ(std::rand(), next);
    }
}

TEST(WorldSetup, StartsWithNoWizardsPowerupsOrEvents) {
    TestWorld world(flatMap(6, 4), teamChickenFight, false, 7);
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    EXPECT_EQ(world->pointsToWin, 7);
    EXPECT_EQ(world->gameType, teamChickenFight);
    EXPECT_FALSE(world->friendlyFire);
    // The four powerups start 94 ticks apart, so their timers do not run out together.
    const int timers[4] = {94, 188, 282, 376};
    for (int p = 0; p < 4; p++) {
        EXPECT_EQ(world->powerups[p].type, noPowerup);
        EXPECT_EQ(world->powerups[p].timer, timers[p]);
    }
    EXPECT_EQ(world->numWizards, 0);
    EXPECT_EQ(world->eventQueueSize, 0);
    EXPECT_FALSE(world->finished);
    EXPECT_FALSE(world->reverseOrder);
}

TEST(WorldSetup, BorderedMapKeepsColoursAndMakesMaskAndBorderVoid) {
    TestWorld world({"1m7.", "u.A."});
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    // A picture of 4 x 2 gains two columns on either side and one row above and below.
    ASSERT_EQ(world->heightMap->w, 8);
    ASSERT_EQ(world->heightMap->h, 4);
    struct Cell {
        // Pixel and level are separate questions: 0x000001 has level 0 but is not void, as its
        // pixel is not 0. The flag mark changes the pixel of a cell and not its level. Places
        // outside the map read as void, negative ones included.
        int col, row, pixel, level;
    } cells[] = {
        {2, 1, 0x0000FE, 1}, {3, 1, 0, 0},        {4, 1, 0xFEFEFE, 7},
        {2, 2, 0x000001, 0}, {3, 2, 0, 0},        {4, 2, 0x0001FE, 1},
        {-1, 0, 0, 0},       {8, 1, 0, 0},        {2, 4, 0, 0},
        {2047, 8191, 0, 0},  {-5, -5, 0, 0},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(tilePixel(*world, c.col, c.row), c.pixel) << c.col << "," << c.row;
        EXPECT_EQ(tileLevel(*world, c.col, c.row), c.level) << c.col << "," << c.row;
    }
    for (int col = 0; col < 8; col++) {
        EXPECT_EQ(tilePixel(*world, col, 0), 0);
        EXPECT_EQ(tilePixel(*world, col, 3), 0);
    }
    for (int row = 0; row < 4; row++) {
        for (int col : {0, 1, 6, 7}) EXPECT_EQ(tilePixel(*world, col, row), 0);
    }
}

TEST(WorldSetup, EveryPointOfATileDiamondLiesOnThatTile) {
    // Two colours for the tile template, black among them: the lookup must not depend on the
    // colour of the panel.
    for (int colour : {0x3366CC, 0x000000}) {
        SCOPED_TRACE(colour);
        std::unique_ptr<WorldFolder> folder = std::make_unique<WorldFolder>(true, colour);
        folder->saveMap("m.bmp", flatMap(6, 3));
        auto level = std::make_unique<ServerLevel>();
        char name[] = "m.bmp";
        ASSERT_EQ(level->initialize(name, 1, 0, true), WorldSetupResult::ok);
        // The lookup covers the map with its border, 10 x 5 tiles. The extra 34 and 17 pixels make
        // room for the half tile by which neighbouring columns overlap.
        ASSERT_EQ(level->tileLookup->w, 34 * 10 + 34);
        ASSERT_EQ(level->tileLookup->h, 36 * 5 + 17);
        for (int row = 0; row < 5; row++) {
            for (int col = 0; col < 10; col++) {
                const float cx = 34 * col + 34;
                const float cy = 36 * row + 18 * (col % 2) + 17;
                // The inner diamond, a pixel away from the shared edges.
                for (int dy = -16; dy <= 16; dy++) {
                    for (int dx = -32; dx <= 32; dx++) {
                        // Keeps the points of a diamond 32 wide and 16 high on each side of the
                        // centre and skips the corners of the rectangle, which belong to
                        // neighbouring tiles.
                        if (std::abs(dx) / 32.0 + std::abs(dy) / 16.0 > 1) continue;
                        // Starts with numbers no tile has, so a call that wrote nothing would
                        // fail.
                        int c = -1;
                        int r = -1;
                        tileUnderPoint(*level, cx + dx, cy + dy, c, r);
                        ASSERT_EQ(c, col) << dx << "," << dy;
                        ASSERT_EQ(r, row) << dx << "," << dy;
                    }
                }
            }
        }
        level->destroy();
    }
}

TEST(WorldSetup, PointsOutsideTheLookupLieOnTheOutsideTile) {
    TestWorld world(flatMap(4, 2));
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    const float big = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float width = static_cast<float>(world->tileLookup->w);
    const float height = static_cast<float>(world->tileLookup->h);
    // Points beyond the picture, and (0, 0), which lies in the picture but in no diamond. -1.5
    // rounds to pixel -1 and width - 0.5 to pixel width, both just outside. Not-a-number, infinity
    // and 1e12 have no int value, and converting them would be undefined, so the range has to be
    // tested on the float.
    struct Point {
        float x, y;
    } outside[] = {{0, 0},     {-1.5f, 40},      {40, -1.6f},  {width - 0.5f, 40}, {40, height},
                   {big, big}, {-big, -big},     {nan, 40},    {40, nan},          {1e12f, 40},
                   {std::numeric_limits<float>::infinity(), 40}};
    for (const Point& p : outside) {
        int col = 0;
        int row = 0;
        tileUnderPoint(*world, p.x, p.y, col, row);
        // Column 2047, row 8191 stands for no tile at all. Its level is 0, so callers can look it
        // up like any other.
        EXPECT_EQ(col, 2047) << p.x << "," << p.y;
        EXPECT_EQ(row, 8191) << p.x << "," << p.y;
        EXPECT_EQ(tileLevel(*world, col, row), 0);
    }
    // Rounding adds 0.5 and truncates: -1.4 lands on pixel 0, a tile-less corner.
    int col = 0;
    int row = 0;
    tileUnderPoint(*world, 34, -1.4f, col, row);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST(WorldSetup, SecondGameAfterDestroyStartsFresh) {
    WorldFolder folder;
    folder.saveMap("big.bmp", flatMap(10, 6, '3'));
    folder.saveMap("small.bmp", {"2B", "22"});
    auto level = std::make_unique<ServerLevel>();
    char big[] = "big.bmp";
    char small[] = "small.bmp";
    ASSERT_EQ(level->initialize(big, 1, captureTheFlag, true), WorldSetupResult::ok);
    char name[] = "W";
    level->createWizard(Color{1, 2, 3}, name);
    // Nodes for the first and the last bot, though just one wizard was created: destroy has to
    // empty the lists of all bots, not just those in play.
    level->bots[0].moves.addNode(3, 3, 1);
    level->bots[31].moves.addNode(3, 3, 1);
    level->destroy();
    EXPECT_EQ(level->heightMap, nullptr);
    EXPECT_EQ(level->tileLookup, nullptr);
    EXPECT_EQ(level->bots[0].moves.head, nullptr);
    EXPECT_EQ(level->bots[31].moves.head, nullptr);
    ASSERT_EQ(level->initialize(small, 1, captureTheFlag, true), WorldSetupResult::ok);
    EXPECT_EQ(level->heightMap->w, 6);
    EXPECT_EQ(level->heightMap->h, 4);
    // The wizard of the first game is gone. The size, level and base checked around this line come
    // from the small map, whose mark at picture cell (1, 0) is tile (3, 1).
    EXPECT_EQ(level->numWizards, 0);
    EXPECT_EQ(tileLevel(*level, 2, 1), 2);
    EXPECT_EQ(level->teams[0].baseCol, 3);
    EXPECT_EQ(level->teams[0].baseRow, 1);
    EXPECT_EQ(level->teams[0].baseHeight, 2);
    // A set-up over a live world releases the old pictures first (LSan checks).
    ASSERT_EQ(level->initialize(big, 1, chickenFight, true), WorldSetupResult::ok);
    // 10 columns and the border of 4.
    EXPECT_EQ(level->heightMap->w, 14);
    level->destroy();
}

TEST(WorldSetup, RefusesWhatCannotBePlayedAndLeavesTheWorldReleased) {
    struct Refusal {
        const char* what;
        // Whether panel.bmp exists. The map of that case is fine, so the refusal comes from the
        // panel alone.
        bool panel;
        const char* mapName;
        // 2044 columns become 2048 with the border, and the last would be 2047, the number of the
        // outside tile. For 1000 x 1000 cells the lookup would need 34170 x 36089 pixels, over
        // twice what pictureFits allows. A map without a usable cell has to be refused before
        // bases are drawn, as that search ends only on a usable one.
        MapRows rows;  // saved as "m.bmp" when not empty
        const char* rawFile;  // saved as "m.bmp" when set
        WorldSetupResult expected;
    } cases[] = {
        {"no such map", true, "missing.bmp", {}, nullptr, WorldSetupResult::mapNotLoaded},
        {"no map name", true, nullptr, {}, nullptr, WorldSetupResult::mapNotLoaded},
        {"not a picture", true, "m.bmp", {}, "not a picture at all", WorldSetupResult::mapNotLoaded},
        {"no panel", false, "m.bmp", flatMap(4, 2), nullptr, WorldSetupResult::panelNotLoaded},
        {"all void", true, "m.bmp", flatMap(4, 2, '.'), nullptr, WorldSetupResult::noUsableCell},
        {"all mask", true, "m.bmp", flatMap(4, 2, 'm'), nullptr, WorldSetupResult::noUsableCell},
        {"too wide for tile numbers", true, "m.bmp", flatMap(2044, 1), nullptr, WorldSetupResult::mapNotLoaded},
        {"lookup beyond a picture's size", true, "m.bmp", flatMap(1000, 1000), nullptr,
         WorldSetupResult::mapNotLoaded},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        WorldFolder folder(c.panel);
        if (!c.rows.empty()) folder.saveMap("m.bmp", c.rows);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is loaded.
        if (c.rawFile != nullptr) std::ofstream("maps/m.bmp") << c.rawFile;
        auto level = std::make_unique<ServerLevel>();
        std::srand(5);
        EXPECT_EQ(level->initialize(c.mapName, 1, captureTheFlag, true), c.expected);
        EXPECT_EQ(level->heightMap, nullptr);
        EXPECT_EQ(level->tileLookup, nullptr);
        // A refused set-up may still be destroyed: there are no pictures left to release.
        level->destroy();
    }
    // A usable cell of level 0 is still a place to stand.
    TestWorld world({"...u", "...."});
    EXPECT_EQ(world.result, WorldSetupResult::ok);
    // The single usable cell, picture cell (3, 0), is tile (5, 1), so the random search for a base
    // must end there.
    EXPECT_EQ(world->teams[0].baseCol, 5);
    EXPECT_EQ(world->teams[0].baseRow, 1);
}

TEST(WorldSetup, LargestEditorMapGetsItsWholeLookup) {
    TestWorld world(flatMap(400, 200, '2'));
    // The lookup has 13770 x 7289 pixels of 4 bytes. Running out of memory is a result of its own
    // and no failure of the test.
    if (world.result == WorldSetupResult::outOfMemory) GTEST_SKIP() << "no room for a 400 MB picture here";
    ASSERT_EQ(world.result, WorldSetupResult::ok);
    EXPECT_EQ(world->tileLookup->w, 34 * 404 + 34);
    EXPECT_EQ(world->tileLookup->h, 36 * 202 + 17);
    // First, middle and last columns and rows of the picture: tiles 2 to 401 and 1 to 200, inside
    // the border.
    for (int col : {2, 200, 401}) {
        for (int row : {1, 100, 200}) {
            int c = 0;
            int r = 0;
            tileUnderPoint(*world, 34 * col + 34, 36 * row + 18 * (col % 2) + 17, c, r);
            EXPECT_EQ(c, col);
            EXPECT_EQ(r, row);
            EXPECT_EQ(tileLevel(*world, c, r), 2);
        }
    }
}

TEST(WorldSetup, ColoursAreExactWhateverTheProgramsColourDepth) {
    for (int depth : {8, 16, 24}) {
        SCOPED_TRACE(depth);
        WorldFolder folder;
        folder.saveMap("m.bmp", {"1mC7", "u..3"});
        // Set after the map is saved, so the depth affects the loading and not the fixture. In 16
        // bits a colour such as 0x000001 would lose its lowest bit and become void.
        set_color_depth(depth);
        auto level = std::make_unique<ServerLevel>();
        const WorldSetupResult result = level->initialize("m.bmp", 1, chickenFight, true);
        // The depth is global to Allegro. It is put back before the first assertion, which would
        // leave the test at once and hand the depth on to later tests.
        set_color_depth(32);
        ASSERT_EQ(result, WorldSetupResult::ok);
        EXPECT_EQ(tilePixel(*level, 2, 1), 0x0000FE);
        EXPECT_EQ(tilePixel(*level, 3, 1), 0);
        EXPECT_EQ(tilePixel(*level, 4, 1), 0x00FFFE);
        EXPECT_EQ(tilePixel(*level, 5, 1), 0xFEFEFE);
        EXPECT_EQ(tilePixel(*level, 2, 2), 0x000001);
        EXPECT_EQ(level->teams[0].baseCol, 4);
        int col = 0;
        int row = 0;
        tileUnderPoint(*level, 34 * 5 + 34, 36 * 2 + 18 + 17, col, row);
        EXPECT_EQ(col, 5);
        EXPECT_EQ(row, 2);
        level->destroy();
    }
}

TEST(WorldSetup, ShippedMapsAndTemplateCoverEveryTile) {
    const std::vector<std::string> names = shippedMapNames();
    ASSERT_FALSE(names.empty());
    ShippedData data;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto level = std::make_unique<ServerLevel>();
        ASSERT_EQ(level->initialize(name.c_str(), 1, captureTheFlag, true), WorldSetupResult::ok);
        // Goes over the border as well: void tiles need a place in the lookup too.
        for (int row = 0; row < level->heightMap->h; row++) {
            for (int col = 0; col < level->heightMap->w; col++) {
                int c = -1;
                int r = -1;
                tileUnderPoint(*level, 34 * col + 34, 36 * row + 18 * (col % 2) + 17, c, r);
                ASSERT_EQ(c, col);
                ASSERT_EQ(r, row);
            }
        }
        // A base drawn at random must also be on a usable cell, so this holds for maps without
        // marks.
        for (const Team& team : level->teams) EXPECT_NE(tilePixel(*level, team.baseCol, team.baseRow), 0);
        level->destroy();
    }
}

TEST(WorldSetup, RefusesHostileAndDamagedMapFilesWithTheirReasonOnEveryRun) {
    for (const crafted::Refusal& c : crafted::refusals()) {
        SCOPED_TRACE(c.what);
        WorldFolder folder;
        const std::string name = std::string("m") + c.extension;
        ASSERT_TRUE(crafted::writeFile("maps/" + name, c.bytes));
        // Several runs, with scribbleStack before each, so that a verdict resting on leftover
        // memory would change from run to run.
        for (int run = 0; run < 3; run++) {
            crafted::scribbleStack();
            auto level = std::make_unique<ServerLevel>();
            EXPECT_EQ(level->initialize(name.c_str(), 1, captureTheFlag, true), WorldSetupResult::mapNotLoaded);
            // The set-up result is the same for all these files; the reason for the refusal is
            // found in pictureFault.
            EXPECT_EQ(level->pictureFault, c.fault);
            EXPECT_EQ(level->heightMap, nullptr);
            EXPECT_EQ(level->tileLookup, nullptr);
            level->destroy();
        }
        // Loading must leave the map file on disk as it was, byte for byte.
        EXPECT_EQ(crafted::readFile("maps/" + name), c.bytes);
    }
}

TEST(WorldSetup, AMapWithoutItsPaletteIsAllVoidOnEveryRun) {
    WorldFolder folder;
    ASSERT_TRUE(crafted::writeFile("maps/no-palette.bmp", crafted::bmpWithoutPalette()));
    for (int run = 0; run < 6; run++) {
        SCOPED_TRACE(run);
        crafted::scribbleStack();
        auto level = std::make_unique<ServerLevel>();
        // The picture itself reads well, with colour 0 everywhere, so there is no picture fault.
        // The set-up fails one step later, because colour 0 is void and no cell is left to stand
        // on.
        EXPECT_EQ(level->initialize("no-palette.bmp", 1, captureTheFlag, true), WorldSetupResult::noUsableCell);
        EXPECT_EQ(level->pictureFault, PictureFault::none);
        level->destroy();
    }
}

TEST(WorldSetup, PalettedMapsGiveTheLevelsAndFlagsOfTheirTwin) {
    WorldFolder folder;
    // Every level with and without its flag mark, the mask colour and a usable void cell.
    folder.saveMap("fixture.bmp", {"1234567m", "ABCDEFGu", ".1A.2B.3"});
    // The scratch folder is now the working directory, so the generated map has to be copied into
    // it.
    ASSERT_TRUE(crafted::writeFile("maps/arena.bmp", crafted::readFile(dataDir() + "/maps/arena.bmp")));
    for (const char* twin : {"fixture.bmp", "arena.bmp"}) {
        SCOPED_TRACE(twin);
        BITMAP* picture = loadPicture32((std::string("maps/") + twin).c_str(), mapPictureBound);
        ASSERT_NE(picture, nullptr);
        // The copies are made from the picture, so it can be destroyed only after them.
        const crafted::Bytes copies[] = {crafted::palettedBmp(picture), crafted::palettedPcx(picture),
                                         crafted::palettedTga(picture)};
        destroy_bitmap(picture);
        auto expected = std::make_unique<ServerLevel>();
        ASSERT_EQ(expected->initialize(twin, 1, captureTheFlag, true), WorldSetupResult::ok);
        const char* names[] = {"paletted.bmp", "paletted.pcx", "paletted.tga"};
        for (int k = 0; k < 3; k++) {
            SCOPED_TRACE(names[k]);
            ASSERT_FALSE(copies[k].empty());
            ASSERT_TRUE(crafted::writeFile(std::string("maps/") + names[k], copies[k]));
            auto level = std::make_unique<ServerLevel>();
            ASSERT_EQ(level->initialize(names[k], 1, captureTheFlag, true), WorldSetupResult::ok);
            ASSERT_EQ(level->heightMap->w, expected->heightMap->w);
            ASSERT_EQ(level->heightMap->h, expected->heightMap->h);
            // Counts the cells that differ, so a wrong palette gives one failure with a number and
            // not one for each cell.
            int differing = 0;
            for (int row = 0; row < level->heightMap->h; row++) {
                for (int col = 0; col < level->heightMap->w; col++)
                    differing += tilePixel(*level, col, row) != tilePixel(*expected, col, row);
            }
            EXPECT_EQ(differing, 0);
            for (int t = 0; t < 2; t++) {
                // Comparable without a seed because both maps have at least two marks, so no base
                // is drawn at random. In the fixture they are A and B, tiles (2, 2) and (3, 2).
                EXPECT_EQ(level->teams[t].baseCol, expected->teams[t].baseCol);
                EXPECT_EQ(level->teams[t].baseRow, expected->teams[t].baseRow);
            }
            level->destroy();
        }
        expected->destroy();
    }
}
