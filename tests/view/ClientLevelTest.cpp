/*
 * These tests set up a ClientLevel from small generated maps and pictures and check its pixels,
 * its sizes and the result it reports. Each test starts on a fresh level, and the fixture compares
 * the ledger's count of live objects with the count before that level existed, so a leak on a
 * success or failure path fails the test that caused it. Most tests run in the fixture's folder,
 * whose files they hide, replace or add and must put back, because later tests read the same
 * folder. The expected pixel positions follow from the layout of ten.bmp, so changing that map,
 * the brick size or the tile step means working them out again.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "sim/Geometry.h"
#include "sim/ServerLevel.h"
#include "tests/common/AllegroTestEnv.h"
#include "tests/common/CraftedPictures.h"
#include "tests/view/Ledger.h"
#include "tests/view/ViewFixture.h"
#include "view/ClientLevel.h"

namespace {

// A 10 x 5 map: a masked cell and a level-1 cell in the top row, a level-3
// cell with a level-1 cell to its right (which lies 18 pixels lower).
const std::vector<std::string> tenByFive = {
    "#100000000", "0000000000", "0000310000", "0000000000", "0000000000",
};

class ClientLevelTest : public ::testing::Test {
protected:
    // The map files are written once per process and then shared, so a test that changes or
    // removes one would break those after it. The baseline is taken after the files are saved and
    // before the level is created, which leaves only the level's own objects to be counted against
    // it.
    void SetUp() override {
        fixture::enter();
        static bool maps = false;
        if (!maps) {
            fixture::saveMap("ten.bmp", tenByFive);
            fixture::saveMap("mixed.bmp", {"1234567F#0", "F7#6543210", "0000000000", "7777777777", "#2#4#6#F#1"});
            fixture::saveMap("odd.bmp", {"11111111111", "11111111111", "11111111111", "11111111111", "11111111111"});
            fixture::save("maps/huge.bmp", fixture::solid(1400, 1000, 0x0000FE));
            std::FILE* f = std::fopen("maps/garbage.bmp", "wb");
            std::fputs("not a picture", f);
            std::fclose(f);
            maps = true;
        }
        baseline = ledger::live();
        level = new ClientLevel();
    }
    // Runs even when an ASSERT ended the test early, so a half-used level is still destroyed
    // before the count is compared. A picture failure that was armed but never used is dropped
    // here and cannot hit the next test. Allegro sub-bitmaps share their parent's pixels, hence
    // the check that no parent was freed before its parts.
    void TearDown() override {
        level->destroy();
        delete level;
        ledger::clearFailure();
        EXPECT_EQ(ledger::live(), baseline) << "pictures, samples or tunes left behind";
        EXPECT_EQ(ledger::parentsFreedFirst(), 0);
    }
    // Unlike SetUp, which gtest calls itself, this is called by the tests, often several times on
    // one level, with only the map varying.
    ViewSetupResult setUp(const char* map = "ten.bmp") { return level->initialize(map, "test.bmp", "test.bmp"); }
    void expectReleased() { EXPECT_EQ(ledger::live(), baseline); }

    int baseline = 0;
    ClientLevel* level = nullptr;
};

// Counts the pixels that were drawn on. _getpixel32 checks neither depth nor bounds, so the bitmap
// must be a 32-bit memory bitmap.
int countNotMask(BITMAP* b) {
    int n = 0;
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            n += _getpixel32(b, x, y) != 0xFF00FF;
        }
    }
    return n;
}

// The height map has two void columns at each side and one void row above and below, so 10 x 5
// cells become 14 x 7.
TEST_F(ClientLevelTest, TenByFiveMapSetUp) {
    // Cleared first so that the check near the end shows that initialize leaves this flag alone,
    // while it does raise messagesChanged.
    level->scoreChanged = false;
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    for (BITMAP* h : level->heightMap) {
        EXPECT_EQ(h->w, 14);
        EXPECT_EQ(h->h, 7);
    }
    // The mirror offsets equal the terrain size less the play view: 1534 - 1024 = 510 and 997 -
    // 728 = 269.
    EXPECT_EQ(level->mirrorX, 510);
    EXPECT_EQ(level->mirrorY, 269);
    for (BITMAP* t : level->terrain) {
        EXPECT_EQ(t->w, 1534);
        EXPECT_EQ(t->h, 997);
    }
    const struct {
        BITMAP* picture;
        int w, h;
    } sizes[] = {
        {level->playView, 1024, 728},   {level->spriteBuffer, 40, 60}, {level->magicBuffer, 55, 55},
        {level->powerupBuffer, 35, 35}, {level->arrows[0], 24, 7},     {level->arrows[1], 24, 7},
        {level->compassPanel, 130, 40}, {level->scorePanel, 184, 40},  {level->messagePanel, 710, 40},
    };
    for (const auto& s : sizes) {
        ASSERT_NE(s.picture, nullptr);
        EXPECT_EQ(s.picture->w, s.w);
        EXPECT_EQ(s.picture->h, s.h);
        EXPECT_EQ(bitmap_color_depth(s.picture), 32);
    }
    // Both arrows are cut from one sheet, the second starting right after the first one's 24
    // columns.
    EXPECT_EQ(level->arrows[1]->x_ofs, 24);
    for (int k = 0; k < powerupKinds; k++) {
        ASSERT_TRUE(is_sub_bitmap(level->powerupFrames[k]));
        EXPECT_EQ(level->powerupFrames[k]->x_ofs, 35 * k);
        EXPECT_EQ(level->powerupFrames[k]->w, 35);
    }
    EXPECT_NE(level->brickMask, nullptr);
    EXPECT_NE(level->background, nullptr);
    EXPECT_NE(level->sounds.music, nullptr);
    for (int id = 0; id < soundCount; id++) {
        EXPECT_NE(level->sounds.sample(id), nullptr) << id;
    }
    EXPECT_EQ(level->sounds.sample(soundChicken), level->sounds.chicken);
    // soundCount is one past the last id, so the lookup has to answer null instead of reading
    // beyond the samples.
    EXPECT_EQ(level->sounds.sample(soundCount), nullptr);
    EXPECT_EQ(level->numWizards, 0);
    EXPECT_EQ(level->drawQueueSize, 0);
    EXPECT_EQ(level->eventQueueSize, 0);
    for (const MessageLine& line : level->messages) {
        EXPECT_EQ(line.message, 0);
    }
    EXPECT_TRUE(level->messagesChanged);
    EXPECT_FALSE(level->scoreChanged);
    EXPECT_EQ(level->wizards[1].robeColor, 0);
    // The teams need separate pictures, because dyeing one flag must not colour the other.
    EXPECT_NE(level->flags[0].flag, level->flags[1].flag);
}

// Turning by 180 degrees sends cell (c, r) to (w - 1 - c, h - 1 - r); with a 14 x 7 map, (2, 1)
// goes to (11, 5). Only the normal map's border is tested for zero, since the border is symmetric
// and the equality carries the result over to the turned map.
TEST_F(ClientLevelTest, FlippedHeightMapIsTheTurnOfTheNormalOne) {
    ASSERT_EQ(setUp("mixed.bmp"), ViewSetupResult::ok);
    BITMAP* normal = level->heightMap[0];
    BITMAP* turned = level->heightMap[1];
    const int w = normal->w, h = normal->h;
    for (int r = 0; r < h; r++) {
        for (int c = 0; c < w; c++) {
            EXPECT_EQ(_getpixel32(turned, c, r), _getpixel32(normal, w - 1 - c, h - 1 - r)) << c << "," << r;
            const bool border = c < 2 || c >= w - 2 || r == 0 || r == h - 1;
            if (border) {
                EXPECT_EQ(_getpixel32(normal, c, r), 0) << c << "," << r;
            }
        }
    }
    // The map lies at (2, 1); its masked cells stay void, its flag bit stays.
    EXPECT_EQ(_getpixel32(normal, 2, 1), 0x0000FE);
    // Map column 7 of the top row, the F cell, lands at column 9 because of the two border
    // columns.
    EXPECT_EQ(_getpixel32(normal, 9, 1), 0x0001FE);
    EXPECT_EQ(_getpixel32(normal, 10, 1), 0);
    EXPECT_EQ(_getpixel32(normal, 2, 5), 0);
}

// Tiles step 34 pixels per column and 36 per row, odd columns lie 18 lower, and each level rises
// 16. Tile (6, 3) is 4 columns and 2 rows from (2, 1), so its lowest brick is at (579 + 136, 383 +
// 72) = (715, 455). Bricks are 40 x 20, the upper four rows in the top colour, so a wrong drawing
// order shows as brickTop where brickBody is expected.
TEST_F(ClientLevelTest, StacksAreDrawnBottomFirstAndBackToFront) {
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    BITMAP* t = level->terrain[0];
    // Tile (6, 3), level 3: bricks with top left (715, 455), (715, 439), (715, 423).
    EXPECT_EQ(_getpixel32(t, 720, 422), 0xFF00FF);
    EXPECT_EQ(_getpixel32(t, 720, 423), fixture::brickTop);  // only the top brick shows its top
    EXPECT_EQ(_getpixel32(t, 720, 426), fixture::brickTop);
    EXPECT_EQ(_getpixel32(t, 720, 427), fixture::brickBody);
    EXPECT_EQ(_getpixel32(t, 720, 439), fixture::brickBody);  // level 2's top under level 3
    EXPECT_EQ(_getpixel32(t, 720, 455), fixture::brickBody);  // level 1's top under level 2
    EXPECT_EQ(_getpixel32(t, 720, 474), fixture::brickBody);
    // The lowest brick starts at row 455 and is 20 high, so row 474 is its last and 475 must be
    // untouched.
    EXPECT_EQ(_getpixel32(t, 720, 475), 0xFF00FF);
    EXPECT_EQ(_getpixel32(t, 714, 440), 0xFF00FF);
    EXPECT_EQ(_getpixel32(t, 754, 440), fixture::brickBody);
    // Tile (7, 3), level 1, at (749, 473): its half-row comes later and covers the stack's foot.
    EXPECT_EQ(_getpixel32(t, 750, 473), fixture::brickTop);
    // The brick's bottom right pixel: 749 + 39 and 473 + 19.
    EXPECT_EQ(_getpixel32(t, 788, 492), fixture::brickBody);
    // Tile (3, 1), level 1, at (613, 401).
    EXPECT_EQ(_getpixel32(t, 613, 401), fixture::brickTop);
    EXPECT_EQ(_getpixel32(t, 652, 420), fixture::brickBody);

    // The turned view: tile (6, 3) becomes (7, 3), whose level-3 brick lies at (749, 441).
    BITMAP* f = level->terrain[1];
    EXPECT_EQ(_getpixel32(f, 750, 440), 0xFF00FF);
    EXPECT_EQ(_getpixel32(f, 750, 441), fixture::brickTop);
    EXPECT_EQ(_getpixel32(f, 750, 445), fixture::brickBody);
    // Row 457 lies in the top colour of both the stack's level-2 brick and the neighbour at (715,
    // 455). Body colour here shows that the level-3 brick was drawn after both.
    EXPECT_EQ(_getpixel32(f, 750, 457), fixture::brickBody);
}

// Compares the total of drawn pixels, so a stray brick anywhere in the terrain is noticed, not
// just one at the masked cell. The three piles give 800 + 2080 + 800 = 3680 pixels; less the
// overlaps, that is 3668 in the normal view and 3560 in the turned one.
TEST_F(ClientLevelTest, BorderAndMaskCellsDrawNoBrick) {
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    // Two single bricks and a stack of three, 40 x 20 each; where the stack
    // meets its neighbour they overlap in 6 x 2 pixels, in the turned view in 6 x 20.
    const int bricks = 40 * 20 + 40 * (20 + 32) + 40 * 20;
    EXPECT_EQ(countNotMask(level->terrain[0]), bricks - 12);
    EXPECT_EQ(countNotMask(level->terrain[1]), bricks - 120);
    // The masked cell (2, 1) would put its brick at (579, 383).
    for (int y = 383; y < 401; y++) {
        for (int x = 579; x < 613; x++) {
            ASSERT_EQ(_getpixel32(level->terrain[0], x, y), 0xFF00FF) << x << "," << y;
        }
    }
    // The masked cell is at (2, 1) in the normal map and at (11, 5) in the turned one. Adding both
    // heights lets one check serve either map, as the opposite cell is flat.
    for (BITMAP* h : level->heightMap) {
        EXPECT_EQ(color2Height(_getpixel32(h, 2, 1)) + color2Height(_getpixel32(h, 11, 5)), 0);
    }
}

// Every case runs on the same level object, so a refused set-up must also leave it fit for the
// next attempt.
TEST_F(ClientLevelTest, RefusedMapsReleaseEverything) {
    const struct {
        const char* map;
        ViewSetupResult result;
    } cases[] = {
        {"absent.bmp", ViewSetupResult::mapNotLoaded},
        {"garbage.bmp", ViewSetupResult::mapNotLoaded},
        {"../view/maps/ten.bmp", ViewSetupResult::mapNotLoaded},  // names stay inside their folder
        {"", ViewSetupResult::mapNotLoaded},
        {"odd.bmp", ViewSetupResult::oddMapWidth},
        {"huge.bmp", ViewSetupResult::mapNotLoaded},  // more cells than a terrain of 2 GB holds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setUp(c.map), c.result) << c.map;
        expectReleased();
    }
    // The path leads back to a file that does exist in the backgrounds folder, so the refusal
    // comes from the form of the name and not from a missing file.
    EXPECT_EQ(level->initialize("ten.bmp", "../backgrounds/test.bmp", "test.bmp"),
              ViewSetupResult::backgroundNotLoaded);
    EXPECT_EQ(level->initialize("ten.bmp", "test.bmp", "/etc/passwd"), ViewSetupResult::brickNotLoaded);
    expectReleased();
}

// Each crafted file is tried as a map and, unless it is faulty only as a map, as a backdrop. The
// result alone cannot tell the causes apart, so pictureFault is compared too. Repeating the set-up
// after scribbling on the stack shows that neither answer depends on what memory held before.
TEST_F(ClientLevelTest, HostileAndDamagedFilesAreRefusedWithTheirReasonOnEveryRun) {
    for (const crafted::Refusal& c : crafted::refusals()) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("crafted") + c.extension;
        ASSERT_TRUE(crafted::writeFile("maps/" + name, c.bytes));
        ASSERT_TRUE(crafted::writeFile("backgrounds/" + name, c.bytes));
        // The view reads a map of odd width, then refuses it for that.
        const bool odd = c.fault == PictureFault::oddWidth;
        for (int run = 0; run < 3; run++) {
            crafted::scribbleStack();
            EXPECT_EQ(setUp(name.c_str()), odd ? ViewSetupResult::oddMapWidth : ViewSetupResult::mapNotLoaded);
            // An odd width is no fault to the picture reader here, so pictureFault stays none and
            // only the set-up result names the reason.
            EXPECT_EQ(level->pictureFault, odd ? PictureFault::none : c.fault);
            expectReleased();
        }
        if (!c.mapOnly) {
            EXPECT_EQ(level->initialize("ten.bmp", name.c_str(), "test.bmp"), ViewSetupResult::backgroundNotLoaded);
            EXPECT_EQ(level->pictureFault, c.fault);
        }
        expectReleased();
        std::remove(("maps/" + name).c_str());
        std::remove(("backgrounds/" + name).c_str());
    }
    // A good set-up after all the refusals must also clear the fault left by the last one.
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    EXPECT_EQ(level->pictureFault, PictureFault::none);
}

// A map the host's world takes is one every player's view can set up: at each
// edge of the map bound both take it, one step past it both refuse it as too large.
TEST_F(ClientLevelTest, TheWorldAndTheViewTakeTheSameMapsAtTheEdgesOfTheBound) {
    ASSERT_TRUE(crafted::writeFile("panel.bmp", crafted::readFile(dataDir() + "/panel.bmp")));
    // Widths step by two, since an odd width would be refused for its own reason and say nothing
    // about the size bound.
    const struct {
        int width, height;
        bool fits;
    } cases[] = {
        {2042, 188, true}, {2042, 189, false}, {2044, 1, false},   // the widest
        {18, 8158, true},  {18, 8159, false},  {20, 8158, false},  // the tallest
        {804, 500, true},  {804, 501, false},  {806, 500, false},  // the most cells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(crafted::writeFile("maps/edge.bmp", crafted::voidMap(c.width, c.height)));
        const PictureFault fault = c.fits ? PictureFault::none : PictureFault::tooLarge;
        auto world = std::make_unique<ServerLevel>();
        EXPECT_EQ(world->initialize("edge.bmp", 1, captureTheFlag, true),
                  c.fits ? WorldSetupResult::ok : WorldSetupResult::mapNotLoaded);
        EXPECT_EQ(world->pictureFault, fault);
        world->destroy();
        EXPECT_EQ(setUp("edge.bmp"), c.fits ? ViewSetupResult::ok : ViewSetupResult::mapNotLoaded);
        EXPECT_EQ(level->pictureFault, fault);
        // Terrains at the bound are huge, so each case frees its own before the next is set up.
        level->destroy();
        expectReleased();
    }
    std::remove("maps/edge.bmp");
    std::remove("panel.bmp");
}

// Colours that the file does not supply must read as void cells, not as whatever was in memory, so
// six runs have to give the same zeros. The 8 x 4 map becomes 12 x 6 with its border.
TEST_F(ClientLevelTest, AMapWithoutItsPaletteIsAllVoidOnEveryRun) {
    ASSERT_TRUE(crafted::writeFile("maps/no-palette.bmp", crafted::bmpWithoutPalette()));
    for (int run = 0; run < 6; run++) {
        SCOPED_TRACE(run);
        crafted::scribbleStack();
        ASSERT_EQ(setUp("no-palette.bmp"), ViewSetupResult::ok);
        BITMAP* cells = level->heightMap[0];
        ASSERT_EQ(cells->w, 8 + 4);
        ASSERT_EQ(cells->h, 4 + 2);
        int nonZero = 0;
        for (int y = 0; y < cells->h; y++)
            for (int x = 0; x < cells->w; x++) nonZero += _getpixel32(cells, x, y) != 0;
        EXPECT_EQ(nonZero, 0);
        level->destroy();
    }
    std::remove("maps/no-palette.bmp");
}

// The last argument of failPicture counts pictures of that size from zero. Failing the second
// terrain is the harder case, as the first already exists and has to be released. The sizes belong
// to ten.bmp and must match exactly, or nothing fails.
TEST_F(ClientLevelTest, TerrainThatCannotBeCreatedIsReported) {
    for (int which = 0; which < 2; which++) {
        ledger::failPicture(1534, 997, which);
        EXPECT_EQ(setUp(), ViewSetupResult::outOfMemory) << "terrain " << which;
        expectReleased();
    }
    // The first 1024 x 728 picture is the backdrop's 32-bit copy, the second the play view.
    ledger::failPicture(1024, 728, 0);
    EXPECT_EQ(setUp(), ViewSetupResult::backgroundNotLoaded);
    expectReleased();
    ledger::failPicture(1024, 728, 1);
    EXPECT_EQ(setUp(), ViewSetupResult::outOfMemory);
    expectReleased();
    // Succeeds without clearing anything, so an armed failure is spent once it has struck.
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
}

// Hides one file at a time and restores it before the next, so each result can be blamed on a
// single file. Pictures are the default expectation; sounds, bricks and backdrops are told apart
// by extension or folder.
TEST_F(ClientLevelTest, EveryMissingFileIsReportedAndReleased) {
    for (const std::string& file : fixture::dataFiles()) {
        const std::string hidden = file + ".hidden";
        ASSERT_EQ(std::rename(file.c_str(), hidden.c_str()), 0) << file;
        ViewSetupResult expected = ViewSetupResult::pictureNotLoaded;
        if (file.find(".wav") != std::string::npos || file == "jazz.mid") expected = ViewSetupResult::soundNotLoaded;
        if (file.rfind("bricks/", 0) == 0) expected = ViewSetupResult::brickNotLoaded;
        if (file.rfind("backgrounds/", 0) == 0) expected = ViewSetupResult::backgroundNotLoaded;
        EXPECT_EQ(setUp(), expected) << file;
        expectReleased();
        std::rename(hidden.c_str(), file.c_str());
    }
    // A sheet too small for its grid is as good as missing.
    std::rename("arrow.bmp", "arrow.bmp.hidden");
    // Two arrows of 24 columns need a sheet 48 wide, so 47 is one column short.
    fixture::save("arrow.bmp", fixture::solid(47, 7, 0x202020));
    EXPECT_EQ(setUp(), ViewSetupResult::pictureNotLoaded);
    expectReleased();
    // On POSIX, rename replaces an existing file, so this puts the good sheet back over the narrow
    // one.
    std::rename("arrow.bmp.hidden", "arrow.bmp");
    EXPECT_EQ(setUp(), ViewSetupResult::ok);
}

TEST_F(ClientLevelTest, DestroyAfterInitializeFreesEverything) {
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    level->createMyWizard(keyboard);
    // Guards against an empty success: if set-up had created next to nothing, the release check
    // below would prove little.
    EXPECT_GT(ledger::live(), baseline + 30);
    level->destroy();
    expectReleased();
    // Cleared pointers are what let the second destroy pass over objects already freed.
    EXPECT_EQ(level->terrain[0], nullptr);
    EXPECT_EQ(level->sounds.music, nullptr);
    level->destroy();  // twice is harmless

    // A second game on the same object, with wizards this time.
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    level->numWizards = 3;
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(level->createWizard(Color{17 * i, 0, 255}, i));
    }
    level->destroy();
    expectReleased();
}

// Dyeing recolours greys towards the robe colour and leaves other colours alone, so the tests look
// at a grey, an off-grey and the mask colour. Wizards 0 and 1 also dye the flag and beacon of the
// team with the same number; later wizards must not touch them.
TEST_F(ClientLevelTest, WizardsAreDyedAndTeamOneKeepsItsFlagAlone) {
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    level->numWizards = 1;
    ASSERT_TRUE(level->createWizard(Color{255, 0, 0}, 0));
    const ClientWizard& w = level->wizards[0];
    // The text colour is read after dyeing: grey 128 in red is (255, 52, 52).
    EXPECT_EQ(w.robeColor, 0xFF3434);
    EXPECT_EQ(_getpixel32(w.sheet, 25, 15), 0xE0B090);  // off-grey keeps its colour
    EXPECT_EQ(_getpixel32(w.sheet, 5, 5), 0xFF00FF);
    EXPECT_NE(_getpixel32(w.magicSprite, 3, 3), 0x646464);
    EXPECT_NE(_getpixel32(w.hitFrames[1], 3, 3), 0x5A5A5A);
    for (int col = 0; col < 6; col++) {
        for (int row = 0; row < 9; row++) {
            // Frames are stored column by column, nine rows to a column: column 2, row 3 is frame
            // 21, cut at (80, 180).
            BITMAP* frame = w.frames[col * 9 + row];
            ASSERT_TRUE(is_sub_bitmap(frame));
            EXPECT_EQ(frame->x_ofs, 40 * col);
            EXPECT_EQ(frame->y_ofs, 60 * row);
            // Packs width and height into one number: 40 * 1000 + 60 = 40060.
            EXPECT_EQ(frame->w * 1000 + frame->h, 40060);
        }
    }
    EXPECT_EQ(w.hitFrames[1]->x_ofs, 40);
    // Team 0's flag takes wizard 0's colour, the pole keeps its own.
    EXPECT_EQ(_getpixel32(level->flags[0].flag, 5, 5), 0xFF3434);
    EXPECT_EQ(_getpixel32(level->flags[0].flag, 19, 5), 0x64401E);
    EXPECT_NE(_getpixel32(level->flags[0].beacon, 5, 5), 0xA0A0A0);
    // With one wizard team 1's flag and beacon stay undyed.
    EXPECT_EQ(_getpixel32(level->flags[1].flag, 5, 5), 0x808080);
    EXPECT_EQ(_getpixel32(level->flags[1].beacon, 5, 5), 0xA0A0A0);

    ASSERT_TRUE(level->createWizard(Color{0, 0, 255}, 1));
    EXPECT_EQ(_getpixel32(level->flags[1].flag, 5, 5), level->wizards[1].robeColor);
    // Wizard 2 dyes no flag.
    ASSERT_TRUE(level->createWizard(Color{0, 255, 0}, 2));
    EXPECT_EQ(_getpixel32(level->flags[0].flag, 5, 5), 0xFF3434);
    // One past the end and one before the start: an index outside the wizard table is turned down
    // with false.
    EXPECT_FALSE(level->createWizard(Color{0, 0, 0}, 32));
    EXPECT_FALSE(level->createWizard(Color{0, 0, 0}, -1));
}

// Hiding the three files in turn makes the load fail at different stages, and each time the
// pictures already loaded must be given back. The count is taken after set-up, so the level's own
// pictures are not mistaken for leftovers.
TEST_F(ClientLevelTest, MissingWizardPictureIsReported) {
    ASSERT_EQ(setUp(), ViewSetupResult::ok);
    const int before = ledger::live();
    for (const char* file : {"wizsm.bmp", "magic.bmp", "magic2.bmp"}) {
        const std::string hidden = std::string(file) + ".hidden";
        std::rename(file, hidden.c_str());
        EXPECT_FALSE(level->createWizard(Color{255, 0, 0}, 0)) << file;
        EXPECT_EQ(ledger::live(), before) << file;
        std::rename(hidden.c_str(), file);
    }
    // The flag is not dyed by a wizard whose pictures failed.
    EXPECT_EQ(_getpixel32(level->flags[0].flag, 5, 5), 0x808080);
}

// Needs no set-up, since the score board uses no pictures. The rows are filled with marker values
// first, so a field that still holds its marker shows that createScoreBoard did not write it.
TEST_F(ClientLevelTest, ScoreBoardByGameType) {
    for (int type : {chickenFight, teamChickenFight, captureTheFlag}) {
        for (ScoreRow& row : level->scoreBoard) row = ScoreRow{9, 9, 4, 5, 6};
        level->teamBoard[0] = ScoreRow{7, 7, 7, 7, 7};
        level->teamBoard[1] = ScoreRow{8, 8, 8, 8, 8};
        level->numWizards = 3;
        level->me.index = 2;
        level->gameType = type;
        level->scoreChanged = false;
        level->createScoreBoard();
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(level->scoreBoard[i].who, i);
            EXPECT_EQ(level->scoreBoard[i].score, 0);
            EXPECT_EQ(level->scoreBoard[i].kills, 4);  // written later from the final scores
        }
        // With three wizards, row 3 is beyond the game and keeps its marker.
        EXPECT_EQ(level->scoreBoard[3].who, 9);
        if (type == chickenFight) {
            EXPECT_EQ(level->teamBoard[0].who, 7);
            EXPECT_EQ(level->teamBoard[1].score, 8);
        } else {
            // One number covers two fields: 0 means who 0 with score 0, and the 10 below means who
            // 1 with score 0.
            EXPECT_EQ(level->teamBoard[0].who * 10 + level->teamBoard[0].score, 0);
            EXPECT_EQ(level->teamBoard[1].who * 10 + level->teamBoard[1].score, 10);
            EXPECT_EQ(level->teamBoard[1].kills, 8);
        }
        // The rows start in wizard order, so before any score the player's rank equals the
        // player's index.
        EXPECT_EQ(level->myRank, 2);
        EXPECT_TRUE(level->scoreChanged);
    }
}

// The generated data folder: every listed map sets up with the first backdrop
// and brick, and a wizard's pictures load and dye.
TEST_F(ClientLevelTest, GeneratedDataSetsUpEveryMap) {
    ASSERT_EQ(chdir(dataDir().c_str()), 0);
    // The lists begin with a count followed by the names; the count is read only to reach the
    // first name.
    const auto first = [](const char* list) {
        std::ifstream in(list);
        int count = 0;
        std::string name;
        in >> count >> name;
        return name;
    };
    const std::string background = first("backgrounds/backgrounds.txt");
    const std::string brick = first("bricks/bricks.txt");
    std::ifstream maps("maps/maps.txt");
    int count = 0;
    ASSERT_TRUE(maps >> count);
    std::string map;
    for (int i = 0; i < count && maps >> map; i++) {
        ASSERT_EQ(level->initialize(map.c_str(), background.c_str(), brick.c_str()), ViewSetupResult::ok) << map;
        level->numWizards = 1;
        ASSERT_TRUE(level->createWizard(Color{255, 0, 0}, 0));
        const int text = level->wizards[0].robeColor;
        // Dyeing a grey red leaves green and blue equal, as in (255, 52, 52). A skin tone such as
        // 0xE0B090 has unequal green and blue, so the equality below would catch the text colour
        // being read from the wrong spot.
        EXPECT_GT(getr32(text), getg32(text)) << "the text colour point is not a robe grey";
        EXPECT_EQ(getg32(text), getb32(text));
        level->destroy();
        expectReleased();
    }
    // Without this, an empty list would skip the loop and pass.
    EXPECT_GE(count, 1);
}

}  // namespace
