// The editor's pictures agree with its preview: 41 x 30 cells, pitch 24,
// odd columns 12 lower, ground diamonds 49 x 25 at (24i + 7, 24j + 36 or 48).
#include <gtest/gtest.h>

#include "AssetFiles.h"

namespace {

constexpr int columns = 41, rows = 30;
int groundX(int i) { return 24 * i + 7; }
int groundY(int i, int j) { return 24 * j + (i % 2 ? 48 : 36); }

TEST(EditorPictures, PickMapDecodesEveryCellCentre) {
    Picture pick = loadData("basefloor3.bmp");
    ASSERT_TRUE(pick);
    for (int i = 0; i < columns; i++)
        for (int j = 0; j < rows; j++) {
            int c = px(pick.get(), groundX(i) + 24, groundY(i, j) + 12);
            ASSERT_NE(c, whiteColour) << i << "," << j;
            EXPECT_EQ((c >> 16) & 0x3F, i) << i << "," << j;
            EXPECT_EQ((c >> 8) & 0x1F, j) << i << "," << j;
        }
    // No gaps inside the grid; white all round it.
    for (int y = groundY(1, 0) + 12; y <= groundY(0, rows - 1) + 12; y++)
        for (int x = groundX(1); x <= groundX(columns - 1) + 24; x++)
            ASSERT_NE(px(pick.get(), x, y), whiteColour) << x << "," << y;
    EXPECT_EQ(px(pick.get(), 0, 0), whiteColour);
    EXPECT_EQ(px(pick.get(), 1023, 767), whiteColour);
    EXPECT_EQ(px(pick.get(), 3, 400), whiteColour);
}

// The grid lines fall on the outlines of the same diamonds: the top and
// bottom corners of every cell are drawn, its centre is not.
TEST(EditorPictures, GridOutlinesTheGroundCells) {
    Picture grid = loadData("basefloor2.bmp");
    ASSERT_TRUE(grid);
    for (int i = 0; i < columns; i++)
        for (int j = 0; j < rows; j++) {
            EXPECT_NE(px(grid.get(), groundX(i) + 24, groundY(i, j)), pinkColour) << i << "," << j;
            EXPECT_NE(px(grid.get(), groundX(i), groundY(i, j) + 12), pinkColour) << i << "," << j;
            EXPECT_EQ(px(grid.get(), groundX(i) + 24, groundY(i, j) + 12), pinkColour) << i << "," << j;
        }
}

// A flagged cell's block is flooded yellow from (24, 2): the fill must
// stay inside the top face, which is a closed region of one colour.
TEST(EditorPictures, BlockFaceFloodsYellowInsideItsOutline) {
    Picture block = loadData("brick.bmp");
    ASSERT_TRUE(block);
    BITMAP* b = create_bitmap(block->w, block->h);
    blit(block.get(), b, 0, 0, 0, 0, b->w, b->h);
    int face = px(b, 24, 2);
    ASSERT_NE(face, pinkColour);
    ASSERT_NE(face, 0xFFFF00);
    floodfill(b, 24, 2, 0xFFFF00);
    int yellow = 0, lowest = 0, pinks = 0, pinksBefore = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int c = px(b, x, y);
            pinks += c == pinkColour;
            pinksBefore += px(block.get(), x, y) == pinkColour;
            if (c != 0xFFFF00) continue;
            yellow++;
            lowest = std::max(lowest, y);
            EXPECT_EQ(px(block.get(), x, y), face);
        }
    EXPECT_EQ(pinks, pinksBefore);
    EXPECT_GT(yellow, 400);
    EXPECT_LE(lowest, 24);  // the top face only, never the sides
    // Sides reach down 10 pixels below the face.
    EXPECT_NE(px(b, 24, 34), pinkColour);
    EXPECT_NE(px(b, 0, 12), pinkColour);
    EXPECT_EQ(px(b, 0, 0), pinkColour);
    destroy_bitmap(b);
}

}  // namespace
