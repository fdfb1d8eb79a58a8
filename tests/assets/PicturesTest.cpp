// The pictures of the game: each loads, has the size and grid the programs
// cut it by, and keeps the colour rules they rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AssetFiles.h"

namespace {

struct Expected {
    const char* name;
    int w, h;
    bool noWhite;  // passes through a scratch picture: white would vanish
    bool opaque;   // no pink at all
};

const Expected pictures[] = {
    {"logo.bmp", 720, 240, false, false},      {"options.bmp", 480, 280, false, false},
    {"sliders.bmp", 32, 160, false, false},    {"wizlg.bmp", 160, 240, true, false},
    {"wizsm.bmp", 240, 540, true, false},      {"magic.bmp", 55, 21, true, false},
    {"magic2.bmp", 80, 60, true, false},       {"flag.bmp", 40, 60, true, false},
    {"beacon.bmp", 58, 39, true, false},       {"brick3.bmp", 70, 53, false, false},
    {"arrow.bmp", 48, 7, true, false},         {"powerups.bmp", 175, 35, true, false},
    {"panel.bmp", 68, 36, false, false},       {"bricks/grass.bmp", 70, 53, false, false},
    {"bricks/stone.bmp", 70, 53, false, false}, {"bricks/sand.bmp", 70, 53, false, false},
    {"backgrounds/sky.bmp", 1024, 728, false, true},   {"backgrounds/night.bmp", 1024, 728, false, true},
    {"backgrounds/dusk.bmp", 1024, 728, false, true},  {"brick.bmp", 49, 35, false, false},
    {"basefloor.bmp", 1024, 768, false, true}, {"basefloor2.bmp", 1024, 768, false, false},
    {"basefloor3.bmp", 1024, 768, false, true},
};

TEST(Pictures, EachLoadsWithItsSizeAndColourRules) {
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.name);
        Picture b = loadData(e.name);
        ASSERT_TRUE(b) << "does not load";
        EXPECT_EQ(bitmap_color_depth(b.get()), 32);
        EXPECT_EQ(b->w, e.w);
        EXPECT_EQ(b->h, e.h);
        int whites = 0, pinks = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = px(b.get(), x, y);
                whites += c == whiteColour;
                pinks += c == pinkColour;
            }
        if (e.noWhite) {
            EXPECT_EQ(whites, 0);
        }
        if (e.opaque) {
            EXPECT_EQ(pinks, 0);
        }
        // A 24-bit file on disk: a paletted one would lose the low bits.
        std::string bytes = readFile(dataDir() + "/" + e.name);
        ASSERT_GT(bytes.size(), 30u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);
    }
}

// Every one of the 54 frames of the sheet shows something, standing on the
// anchor: opaque pixels in the rows just above (20, 48).
TEST(Pictures, SheetFramesAreFilledAndStandOnTheAnchor) {
    Picture sheet = loadData("wizsm.bmp");
    ASSERT_TRUE(sheet);
    for (int col = 0; col < 6; col++)
        for (int row = 0; row < 9; row++) {
            SCOPED_TRACE(testing::Message() << "frame " << col << ", " << row);
            int opaque = 0, nearFeet = 0, lowest = -1;
            for (int y = 0; y < 60; y++)
                for (int x = 0; x < 40; x++) {
                    if (px(sheet.get(), 40 * col + x, 60 * row + y) == pinkColour) continue;
                    opaque++;
                    lowest = std::max(lowest, y);
                    if (std::abs(x - 20) <= 8 && y >= 40 && y <= 49) nearFeet++;
                }
            EXPECT_GT(opaque, row < 8 ? 250 : 100);
            EXPECT_GT(nearFeet, 10);
            EXPECT_GE(lowest, 47);
            EXPECT_LE(lowest, 50);
        }
    // Walking frames differ from each other, casting frames from walking.
    auto differs = [&](int c0, int c1, int row) {
        int n = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 40; x++)
                n += px(sheet.get(), 40 * c0 + x, 60 * row + y) != px(sheet.get(), 40 * c1 + x, 60 * row + y);
        return n;
    };
    for (int row = 0; row < 9; row++) {
        EXPECT_GT(differs(0, 2, row), 5) << row;
        EXPECT_GT(differs(1, 4, row), 5) << row;
    }
}

// Turning the view swaps the chicken's pose: pose 1 (columns 3..5) is pose
// 0 mirrored about the anchor column.
TEST(Pictures, ChickenPosesAreMirrorImages) {
    Picture sheet = loadData("wizsm.bmp");
    ASSERT_TRUE(sheet);
    for (int f = 0; f < 3; f++)
        for (int y = 0; y < 60; y++)
            for (int x = 1; x < 40; x++)
                ASSERT_EQ(px(sheet.get(), 40 * f + x, 480 + y), px(sheet.get(), 40 * (f + 3) + 40 - x, 480 + y))
                    << f << ": " << x << "," << y;
}

TEST(Pictures, TextColourPixelIsMidGreyRobe) {
    Picture sheet = loadData("wizsm.bmp");
    ASSERT_TRUE(sheet);
    int c = px(sheet.get(), 17, 37);
    EXPECT_TRUE(grey(c)) << std::hex << c;
    EXPECT_GE(c & 0xFF, 100);
    EXPECT_LE(c & 0xFF, 160);
}

// Robes, bolts, glow, flag cloth and beacon take the colour: each of those
// pictures holds plenty of greys (other than black), and the sheet also
// keeps colours (skin, beard, wand) that dyeing must leave alone.
TEST(Pictures, DyedPicturesHaveGreysAndKeptColours) {
    for (const char* name : {"wizsm.bmp", "magic.bmp", "magic2.bmp", "flag.bmp", "beacon.bmp", "wizlg.bmp"}) {
        SCOPED_TRACE(name);
        Picture b = loadData(name);
        ASSERT_TRUE(b);
        int greys = 0, kept = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = px(b.get(), x, y);
                if (c == pinkColour || c == 0) continue;
                (grey(c) ? greys : kept)++;
            }
        EXPECT_GT(greys, 100);
        if (std::string(name) == "wizsm.bmp" || std::string(name) == "flag.bmp") {
            EXPECT_GT(kept, 30);
        }
    }
}

// Turned about (27, 10) by any angle, no opaque pixel of the bolt may leave
// the 55 x 55 scratch picture: all lie within 27 pixels of the pivot.
TEST(Pictures, BoltFitsEveryTurn) {
    Picture b = loadData("magic.bmp");
    ASSERT_TRUE(b);
    int opaque = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            if (px(b.get(), x, y) == pinkColour) continue;
            opaque++;
            EXPECT_LE(std::hypot(x - 27, y - 10), 27.0) << x << "," << y;
        }
    EXPECT_GT(opaque, 100);
    EXPECT_NE(px(b.get(), 27, 10), pinkColour);
}

TEST(Pictures, FlagBeaconAndArrowsHaveTheirAnchors) {
    Picture flag = loadData("flag.bmp");
    Picture beacon = loadData("beacon.bmp");
    Picture arrow = loadData("arrow.bmp");
    ASSERT_TRUE(flag && beacon && arrow);
    EXPECT_NE(px(flag.get(), 20, 57), pinkColour);  // the foot of the pole
    EXPECT_NE(px(beacon.get(), 57, 19), pinkColour);  // the tip
    // The tip is the rightmost point, in the middle row.
    for (int y = 0; y < beacon->h; y++)
        if (y != 19) {
            EXPECT_EQ(px(beacon.get(), 57, y), pinkColour) << y;
        }
    // Both arrows point right: their rightmost pixels sit on row 3, and the
    // two differ in colour (free and locked).
    for (int k = 0; k < 2; k++) {
        int right = -1, rightRow = -1;
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 24; x++)
                if (px(arrow.get(), 24 * k + x, y) != pinkColour && x > right) right = x, rightRow = y;
        EXPECT_GE(right, 20) << k;
        EXPECT_EQ(rightRow, 3) << k;
        EXPECT_NE(px(arrow.get(), 24 * k + 3, 3), pinkColour) << k;  // the pivot
    }
    EXPECT_NE(px(arrow.get(), 10, 3), px(arrow.get(), 34, 3));
}

TEST(Pictures, PowerupIconsAreCentredAndDistinct) {
    Picture b = loadData("powerups.bmp");
    ASSERT_TRUE(b);
    std::vector<long> sums;
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        EXPECT_NE(px(b.get(), 35 * k + 17, 17), pinkColour);
        // Opaque pixels balanced about the centre (17, 17) within a pixel.
        double sx = 0, sy = 0;
        int n = 0;
        long sum = 0;
        for (int y = 0; y < 35; y++)
            for (int x = 0; x < 35; x++) {
                int c = px(b.get(), 35 * k + x, y);
                if (c == pinkColour) continue;
                sx += x, sy += y, n++;
                sum += c;
            }
        EXPECT_NEAR(sx / n, 17, 1.0);
        EXPECT_NEAR(sy / n, 17, 1.0);
        for (long s : sums) EXPECT_NE(s, sum);
        sums.push_back(sum);
    }
}

// The white of brick3 is exactly where every brick style is opaque, with
// no pink inside: the occlusion cut matches whatever brick is chosen.
TEST(Pictures, BrickMaskMatchesEveryBrick) {
    Picture mask = loadData("brick3.bmp");
    ASSERT_TRUE(mask);
    int whites = 0;
    for (int y = 0; y < mask->h; y++)
        for (int x = 0; x < mask->w; x++) {
            int c = px(mask.get(), x, y);
            EXPECT_TRUE(c == whiteColour || c == pinkColour);
            whites += c == whiteColour;
        }
    EXPECT_GT(whites, 1500);
    std::string list = readFile(dataDir() + "/bricks/bricks.txt");
    ASSERT_FALSE(list.empty());
    for (const char* name : {"grass.bmp", "stone.bmp", "sand.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(list.find(name), std::string::npos);
        Picture brick = loadData(std::string("bricks/") + name);
        ASSERT_TRUE(brick);
        ASSERT_EQ(brick->w, mask->w);
        ASSERT_EQ(brick->h, mask->h);
        for (int y = 0; y < mask->h; y++)
            for (int x = 0; x < mask->w; x++)
                ASSERT_EQ(px(mask.get(), x, y) == whiteColour, px(brick.get(), x, y) != pinkColour) << x << "," << y;
    }
}

// Bricks stacked at the game's placement leave no hole: a column of
// levels and a row of neighbours cover their tiles' faces completely.
TEST(Pictures, BricksStackWithoutGaps) {
    Picture mask = loadData("brick3.bmp");
    ASSERT_TRUE(mask);
    const int W = 6, H = 5, maxLevel = 3;
    BITMAP* t = create_bitmap(34 * W + 80, 36 * H + 120);
    clear_to_color(t, pinkColour);
    for (int r = 0; r < H; r++)
        for (int odd = 0; odd < 2; odd++)
            for (int c = odd; c < W; c += 2)
                for (int L = 1; L <= maxLevel; L++)
                    draw_sprite(t, mask.get(), 34 * c - 1 + 20, 36 * r + 18 * (c % 2) - 16 * L - 1 + 80);
    // Inside the block of tiles every pixel is covered.
    for (int y = 80 + 36 - 16 * maxLevel + 4; y < 80 + 36 * (H - 1); y++)
        for (int x = 20 + 34; x < 20 + 34 * (W - 1); x++) ASSERT_EQ(px(t, x, y), whiteColour) << x << "," << y;
    destroy_bitmap(t);
}

// The tile template, flood-filled with each tile number and stamped at each
// tile, covers the map without gaps and puts every tile centre on its tile.
TEST(Pictures, TileTemplateCoversTheMap) {
    Picture panel = loadData("panel.bmp");
    ASSERT_TRUE(panel);
    EXPECT_NE(px(panel.get(), 34, 18), pinkColour);
    const int W = 14, H = 7;  // the smallest map, 10 x 5, with its border
    BITMAP* lookup = create_bitmap(34 * W + 34, 36 * H + 17);
    BITMAP* stampPic = create_bitmap(panel->w, panel->h);
    clear_to_color(lookup, pinkColour);
    for (int r = 0; r < H; r++)
        for (int c = 0; c < W; c++) {
            blit(panel.get(), stampPic, 0, 0, 0, 0, panel->w, panel->h);
            floodfill(stampPic, 34, 18, r * 2048 + c);
            draw_sprite(lookup, stampPic, 34 * c, 36 * r + 18 * (c % 2));
        }
    for (int y = 36; y < 36 * (H - 1); y++)
        for (int x = 34; x < 34 * (W - 1); x++) ASSERT_NE(px(lookup, x, y), pinkColour) << x << "," << y;
    for (int r = 0; r < H; r++)
        for (int c = 0; c < W; c++)
            EXPECT_EQ(px(lookup, 34 * c + 34, 36 * r + 18 * (c % 2) + 17), r * 2048 + c) << c << "," << r;
    destroy_bitmap(stampPic);
    destroy_bitmap(lookup);
}

TEST(Pictures, MenuPicturesFitTheMenu) {
    Picture options = loadData("options.bmp");
    Picture sliders = loadData("sliders.bmp");
    ASSERT_TRUE(options && sliders);
    // Column 0 is blank: the cursor's black square reaches it.
    for (int y = 0; y < options->h; y++) EXPECT_EQ(px(options.get(), 0, y), pinkColour) << y;
    // Each label lies in the band of its cursor row, 6 + 79k .. 37 + 79k.
    for (int y = 0; y < options->h; y++) {
        int lit = 0;
        for (int x = 0; x < options->w; x++) lit += px(options.get(), x, y) != pinkColour;
        bool inBand = false;
        for (int k = 0; k < 4; k++) inBand = inBand || (y >= 4 + 79 * k && y <= 40 + 79 * k);
        if (!inBand) {
            EXPECT_EQ(lit, 0) << y;
        }
    }
    for (int k = 0; k < 4; k++) {
        int lit = 0;
        for (int y = 6 + 79 * k; y <= 37 + 79 * k; y++)
            for (int x = 0; x < options->w; x++) lit += px(options.get(), x, y) != pinkColour;
        EXPECT_GT(lit, 300) << k;
    }
    // The cursor tile is lit (the menu finds it by its non-black pixels).
    int bright = 0;
    for (int y = 128; y < 160; y++)
        for (int x = 0; x < 32; x++) {
            int c = px(sliders.get(), x, y);
            if (c != pinkColour && c != 0) bright++;
        }
    EXPECT_GT(bright, 40);
    // The track is opaque and the same in every column.
    for (int y = 96; y < 128; y++)
        for (int x = 0; x < 32; x++) {
            ASSERT_NE(px(sliders.get(), x, y), pinkColour);
            ASSERT_EQ(px(sliders.get(), x, y), px(sliders.get(), 0, y));
        }
    // Three knobs of three different colours.
    EXPECT_NE(px(sliders.get(), 16, 16), px(sliders.get(), 16, 48));
    EXPECT_NE(px(sliders.get(), 16, 48), px(sliders.get(), 16, 80));
}

}  // namespace
