/*
 * Measures what updateScreen draws by comparing the screen with one of an all-void map under the
 * same view and click height, so that what differs is the blocks and their flag fills. Box and
 * changedBox give the extent of the difference, and counting yellow pixels against the face area
 * of the fixture block shows whether a fill leaked or was cut short. Positions follow from the
 * block's 49 x 35 pixels, 24 pixels per column and row, 12 more for odd columns and 10 up per
 * level.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "editor/Preview.h"
#include "tests/editor/EditorSession.h"

namespace {
struct Box {
    // The limits start inverted so that the first differing pixel sets all four; a box never
    // touched keeps left above right and counts as empty.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

// The bounding box of the pixels in which two screens differ.
Box changedBox(BITMAP* a, BITMAP* b) {
    // The loops follow the size of a, so both screens must be equally large.
    Box box;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// Counts the face colour in a fresh fixture block, which leaves out the outline that bounds a flag
// fill.
int faceInteriorArea() {
    BITMAP* b = drawFixtureBrick();
    int n = countColour(b, fixtureFaceColour);
    destroy_bitmap(b);
    return n;
}

constexpr int yellow = 0xFFFF00;
}  // namespace

class Preview : public EditorSession {
   protected:
    // The screen of an all-void map: background and the corner numbers.
    BITMAP* voidScreen() {
        // wip is swapped for a zeroed map of the same size while drawing, then put back. Call it
        // after setting the view and click height, or the corner numbers will differ too. The
        // caller destroys the returned bitmap.
        BITMAP* s = create_bitmap(screenWidth, screenHeight);
        BITMAP* kept = wip;
        wip = create_bitmap(kept->w, kept->h);
        clear_to_color(wip, 0);
        updateScreen(s);
        destroy_bitmap(wip);
        wip = kept;
        return s;
    }
};

TEST_F(Preview, AStackStandsOnItsCellWithTenPixelsPerLevel) {
    const struct {
        int i, j, level;
    } cases[] = {{0, 0, 1},   {1, 0, 1}, {2, 3, 1}, {3, 3, 1},  {40, 29, 1},
                 {39, 29, 1}, {6, 5, 7}, {7, 5, 7}, {10, 10, 3}};
    for (const auto& c : cases) {
        startEditor(60, 40, 0);
        putpixel(wip, c.i, c.j, h2c(c.level));
        BITMAP* base = voidScreen();
        updateScreen(display);
        Box box = changedBox(base, display);
        // Top row of a level 1 block: 26 for cell (0, 0), 38 for (1, 0). Cell (39, 29) starts at
        // 734 and would end at 768, so its bottom is cut at the last screen row, 767. At level 7,
        // cell (6, 5) starts at 146 - 60 = 86.
        int top = 24 * c.j + (c.i % 2 ? 38 : 26);
        EXPECT_EQ(box.left, 24 * c.i + 7) << c.i << "," << c.j;
        EXPECT_EQ(box.right, 24 * c.i + 7 + 48) << c.i << "," << c.j;
        EXPECT_EQ(box.bottom, std::min(top + 34, screenHeight - 1)) << c.i << "," << c.j;
        EXPECT_EQ(box.top, top - 10 * (c.level - 1)) << c.i << "," << c.j << " level " << c.level;
        destroy_bitmap(base);
        // Frees this case's bitmaps before startEditor overwrites the pointers. They are left
        // null, so the final TearDown by the framework frees nothing twice.
        TearDown();
    }
}

TEST_F(Preview, ALevelSevenStackHasNoGapBetweenItsBlocks) {
    startEditor(20, 10, 0);
    putpixel(wip, 2, 5, h2c(7));
    updateScreen(display);
    // The middle column of the stack is x 79. Its lowest block starts at row 146 and its seventh
    // at 86, so rows 86 to 180 must be covered and row 85 must not.
    const int centre = 24 * 2 + 7 + 24;
    const int lowest = 24 * 5 + 26;
    for (int y = lowest - 60; y <= lowest + 34; y++)
        ASSERT_NE(getpixel(display, centre, y), fixtureHudColour) << "row " << y;
    EXPECT_EQ(getpixel(display, centre, lowest - 60 + 12), fixtureFaceColour) << "the top face shows";
    EXPECT_EQ(getpixel(display, centre, lowest - 61), fixtureHudColour) << "nothing above the seventh block";
}

TEST_F(Preview, AFlaggedTopFaceIsFilledYellowFromItsFillPoint) {
    // The fill starts 24 pixels right of and 2 below the top block's corner. At level 2 that
    // corner is (7, 16) for column 0 and (31, 28) for column 1, giving (31, 18) and (55, 30).
    const struct { int i, fillX, fillY; } cases[] = {{0, 31, 18}, {1, 55, 30}};
    for (const auto& c : cases) {
        startEditor(20, 10, 0);
        putpixel(wip, c.i, 0, h2c(2) | 0x100);
        updateScreen(display);
        EXPECT_EQ(getpixel(display, c.fillX, c.fillY), yellow) << "offset " << c.i;
        EXPECT_EQ(getpixel(display, c.fillX - 24, c.fillY + 10), getpixel(brick, 0, 12))
            << "the outline stays";
        EXPECT_EQ(countColour(display, yellow), faceInteriorArea()) << "exactly the top face";
        TearDown();
    }
}

TEST_F(Preview, MarkedCellsWithoutAFaceOnScreenFillNothing) {
    // A tall stack in the top row has its face above the screen; a marked
    // level-0 pixel has no face at all, and must not flood the background.
    startEditor(20, 10, 0);
    // At level 7 the fill points of these two stacks lie at y -32 and y -20, above the screen.
    putpixel(wip, 0, 0, h2c(7) | 0x100);
    putpixel(wip, 1, 0, h2c(7) | 0x100);
    putpixel(wip, 4, 4, 0x000100);
    // 0x7F7F7F has the flag bit set but no top bits, so it is also a marked level 0.
    putpixel(wip, 6, 4, 0x7F7F7F);
    updateScreen(display);
    EXPECT_EQ(countColour(display, yellow), 0);
    EXPECT_EQ(getpixel(display, 24 * 4 + 31, 24 * 4 + 38), fixtureHudColour);
}

TEST_F(Preview, ANearerCellIsDrawnOverAFilledFace) {
    startEditor(20, 10, 0);
    putpixel(wip, 2, 2, h2c(1) | 0x100);
    // The face of the flagged block spans rows 74 to 98, and this nearer stack starts at row 88.
    // It can hide part of the yellow just because the fill is done before it is drawn.
    putpixel(wip, 2, 3, h2c(2));
    updateScreen(display);
    EXPECT_LT(countColour(display, yellow), faceInteriorArea());
    EXPECT_GT(countColour(display, yellow), 0);
}

TEST_F(Preview, CellsBeyondTheMapAreVoidInBothPasses) {
    // Every cell of the 10 x 5 map is a flagged level 1; the rest is void.
    startEditor(10, 5, h2c(1) | 0x100);
    for (auto [vx, vy] :
         {std::pair{0, 0}, std::pair{-14, -10}, std::pair{-28, 0}, std::pair{8, 2}, std::pair{14, 10}}) {
        viewx = vx;
        viewy = vy;
        updateScreen(display);
        BITMAP* base = voidScreen();
        Box box = changedBox(base, display);
        // Screen column i shows map column vx + i, so the map is visible from i = -vx to 9 - vx.
        // View (8, 2) shows columns 0 to 1 and rows 0 to 2, or 6 cells, while (14, 10) shows none.
        int firstI = std::max(0, -vx), lastI = std::min(40, 9 - vx);
        int firstJ = std::max(0, -vy), lastJ = std::min(29, 4 - vy);
        int shown = std::max(0, lastI - firstI + 1) * std::max(0, lastJ - firstJ + 1);
        if (shown == 0) {
            EXPECT_TRUE(box.empty()) << vx << "," << vy;
        } else {
            EXPECT_EQ(box.left, 24 * firstI + 7) << vx << "," << vy;
            EXPECT_EQ(box.right, 24 * lastI + 7 + 48) << vx << "," << vy;
            EXPECT_EQ(box.top, 24 * firstJ + (firstI == lastI && firstI % 2 ? 38 : 26)) << vx << "," << vy;
        }
        EXPECT_EQ(countColour(display, yellow), shown * faceInteriorArea()) << "no fill beyond the map";
        destroy_bitmap(base);
    }
}

TEST_F(Preview, CornerNumbersShowTheClickHeightAndTheView) {
    const struct {
        int clickhi, viewx, viewy;
        int widths[2];  // text widths in pixels: one column per character
    } cases[] = {{1, 0, 0, {8, 24}}, {1, -14, 0, {8, 40}}, {7, 28, -10, {8, 48}}};
    for (const auto& c : cases) {
        startEditor(20, 10);
        clickhi = c.clickhi;
        viewx = c.viewx;
        viewy = c.viewy;
        updateScreen(display);
        BITMAP* expected = create_bitmap(64, 20);
        textprintf_ex(expected, font, 0, 0, 0xFFFFFF, 0, "%i", c.clickhi);
        textprintf_ex(expected, font, 0, 10, 0xFFFFFF, 0, "%i %i", c.viewx, c.viewy);
        // Just the area under the text is compared, since the rest of expected was never cleared.
        // The font is 8 pixels wide and high, so "-14 0" takes 40 columns.
        for (int line = 0; line < 2; line++)
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < c.widths[line]; x++)
                    ASSERT_EQ(getpixel(display, 1 + x, 748 + 10 * line + y),
                              getpixel(expected, x, 10 * line + y))
                        << "line " << line << " at " << x << "," << y << " for " << c.viewx << " " << c.viewy;
        destroy_bitmap(expected);
        TearDown();
    }
}
