/*
 * Checks the rules that turn numbers and pixels into valid map contents: size limits, level
 * colours, the flag bit, click height, standard colours and the half turn. Apart from the flag, a
 * pixel's level comes from the top bit of each channel, with blue worth 1, green 2 and red 4, and
 * the clicks and makeStandard rest on that reading. makeStandard and turnMap change the bitmap in
 * place, so their tests keep the expected cells separately.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "editor/MapRules.h"
#include "sim/Geometry.h"
#include "tests/editor/EditorSession.h"

TEST(MapSize, NewWidthIsEvenWithinTenToFourHundred) {
    // Odd answers round up and the result stays within 10 to 400, so 11 gives 12 but 401 gives
    // 400, not 402. The largest long long would overflow if it were rounded before being limited.
    const struct {
        long long answer;
        int width;
    } cases[] = {{7, 10},
                 {9, 10},
                 {10, 10},
                 {11, 12},
                 {12, 12},
                 {0, 10},
                 {-1, 10},
                 {-400, 10},
                 {399, 400},
                 {400, 400},
                 {401, 400},
                 {402, 400},
                 {1000000000LL, 400},
                 {-1000000000LL, 10},
                 {9223372036854775807LL, 400}};
    for (const auto& c : cases) EXPECT_EQ(newMapWidth(c.answer), c.width) << "answer " << c.answer;
}

TEST(MapSize, NewHeightIsFiveToTwoHundred) {
    // Unlike the width, the height may be odd: 7 stays 7.
    const struct {
        long long answer;
        int height;
    } cases[] = {
        {4, 5}, {5, 5}, {6, 6}, {7, 7}, {0, 5}, {-3, 5}, {200, 200}, {201, 200}, {1000000000LL, 200}};
    for (const auto& c : cases) EXPECT_EQ(newMapHeight(c.answer), c.height) << "answer " << c.answer;
}

TEST(LevelColour, StandardColoursReadBackAsTheirLevel) {
    const int colours[8] = {0x000000, 0x0000FE, 0x00FE00, 0x00FEFE, 0xFE0000, 0xFE00FE, 0xFEFE00, 0xFEFEFE};
    for (int level = 0; level < 8; level++) {
        EXPECT_EQ(h2c(level), colours[level]) << "level " << level;
        // 0xFE leaves the lowest bit of each channel clear. The flag uses that bit in green, so
        // level 3 with a flag is 0x00FFFE and still reads as 3.
        EXPECT_EQ(color2Height(h2c(level)), level);
        // Neither plain nor marked may be mistaken for the mask colour or white.
        for (int pixel : {h2c(level), h2c(level) | flagMark}) {
            EXPECT_NE(pixel, pinkInt);
            EXPECT_NE(pixel, 0xFFFFFF);
            EXPECT_EQ(color2Height(pixel), level);
        }
    }
    EXPECT_EQ(h2c(9), h2c(1)) << "bits above bit 2 are ignored";
}

TEST(LevelClick, RaiseAndLowerWrapAndDropTheMark) {
    // The pixel is first reduced to its level, so the results are standard colours without a flag.
    // 0x00FFFE is a flagged level 3, giving 4 as 0xFE0000 and 2 as 0x00FE00.
    const struct {
        int pixel, raised, lowered;
    } cases[] = {
        {0x000000, 0x0000FE, 0xFEFEFE},  // void: up to 1, down wraps to 7
        {0xFEFEFE, 0x000000, 0xFEFE00},  // level 7: up wraps to void
        {0x00FFFE, 0xFE0000, 0x00FE00},  // flagged level 3: plain 4 and plain 2
        {0x808080, 0x000000, 0xFEFE00},  // non-standard level 7
        {0x7F7F7F, 0x0000FE, 0xFEFEFE},  // non-standard level 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(raiseLevel(c.pixel), c.raised) << std::hex << c.pixel;
        EXPECT_EQ(lowerLevel(c.pixel), c.lowered) << std::hex << c.pixel;
    }
}

TEST(FlagMark, TogglesOnAnyNonZeroPixelAndTwiceRestores) {
    EXPECT_EQ(toggleFlag(0), 0);
    EXPECT_EQ(toggleFlag(0x0000FE), 0x0001FE);
    EXPECT_EQ(toggleFlag(0x0001FE), 0x0000FE);
    EXPECT_EQ(toggleFlag(0x000100), 0x000000) << "a marked level-0 pixel loses its mark";
    for (int pixel : {0x0000FE, 0x00FFFE, 0xFEFEFE, 0x7F7F7F, 0x123456})
        EXPECT_EQ(toggleFlag(toggleFlag(pixel)), pixel);
}

TEST(Wheel, ClickHeightWrapsAtBothEnds) {
    // Going past an end jumps to the opposite end however far it goes: 9 gives 0 and -5 gives 7,
    // where a remainder by 8 would give 1 and 3.
    const int cases[][2] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {9, 0}, {-1, 7}, {-5, 7}};
    for (const auto& c : cases) EXPECT_EQ(wrapClickHeight(c[0]), c[1]) << "wheel " << c[0];
}

namespace {
// Every cell a different colour, so that any misplaced cell shows.
BITMAP* numberedMap(int w, int h) {
    BITMAP* b = create_bitmap(w, h);
    // The row stays below 256 and so cannot run into the column's bits. The final 1 keeps cell (0,
    // 0) from being void.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) putpixel(b, x, y, (x << 16) | (y << 8) | 1);
    return b;
}
}  // namespace

TEST(Standardize, EveryCellBecomesItsLevelsStandardColour) {
    BITMAP* map = create_bitmap(4, 2);
    const int before[8] = {0x808080, 0x7F7F7F, 0x0001FE, 0xFF00FF, 0x000100, 0x00FFFE, 0xFEFEFE, 0x000000};
    const int after[8] = {0xFEFEFE, 0x000000, 0x0000FE, 0xFE00FE, 0x000000, 0x00FEFE, 0xFEFEFE, 0x000000};
    // Cells are laid out four to a row, so index 5 is column 1, row 1. Flags are lost here:
    // 0x0001FE becomes 0x0000FE, and the marked level 0 at index 4 becomes void.
    for (int k = 0; k < 8; k++) putpixel(map, k % 4, k / 4, before[k]);
    makeStandard(map, 4, 2);
    for (int k = 0; k < 8; k++) EXPECT_EQ(getpixel(map, k % 4, k / 4), after[k]) << "cell " << k;
    destroy_bitmap(map);
}

TEST(Turn, EveryCellMovesToTheOppositeCorner) {
    for (auto [w, h] : {std::pair{10, 5}, std::pair{10, 6}, std::pair{12, 1}, std::pair{400, 200}}) {
        BITMAP* map = numberedMap(w, h);
        // A second copy is needed because turnMap works in place. The sizes include odd heights,
        // whose middle row must be reversed within itself.
        BITMAP* original = numberedMap(w, h);
        ASSERT_TRUE(turnMap(map, w, h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                ASSERT_EQ(getpixel(map, x, y), getpixel(original, w - 1 - x, h - 1 - y))
                    << w << " x " << h << " cell " << x << "," << y;
        ASSERT_TRUE(turnMap(map, w, h));
        EXPECT_EQ(pixelsOf(map), pixelsOf(original)) << "turning twice restores " << w << " x " << h;
        destroy_bitmap(map);
        destroy_bitmap(original);
    }
}

TEST(Turn, TenByFiveMovesTheNamedCells) {
    BITMAP* map = create_bitmap(10, 5);
    clear_to_color(map, 0x0000FE);
    putpixel(map, 0, 0, 0xFE0000);
    // Row 2 is the middle of five rows, so this cell changes column but keeps its row: (0, 2) goes
    // to (9, 2).
    putpixel(map, 0, 2, 0x00FE00);
    turnMap(map, 10, 5);
    EXPECT_EQ(getpixel(map, 9, 4), 0xFE0000);
    EXPECT_EQ(getpixel(map, 9, 2), 0x00FE00);
    EXPECT_EQ(getpixel(map, 0, 0), 0x0000FE);
    EXPECT_EQ(getpixel(map, 0, 2), 0x0000FE);
    destroy_bitmap(map);
}

TEST(Turn, OddWidthIsLeftAlone) {
    // A half turn makes the lower-standing odd columns the higher ones, so each column must change
    // between odd and even. In a width of 10, column 0 goes to 9, but in 11 it would go to 10 and
    // stay even.
    BITMAP* map = numberedMap(11, 5);
    std::vector<int> before = pixelsOf(map);
    EXPECT_FALSE(turnMap(map, 11, 5));
    EXPECT_EQ(pixelsOf(map), before);
    destroy_bitmap(map);
}
