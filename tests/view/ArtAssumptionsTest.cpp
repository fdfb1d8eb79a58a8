// The drawing places sprites by fixed anchors and cuts them with the brick
// silhouette; the generated art must agree with both.
#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "sim/GameTypes.h"
#include "tests/common/AllegroTestEnv.h"

namespace {

BITMAP* loadData(const std::string& name) {
    return load_bitmap((dataDir() + "/" + name).c_str(), nullptr);
}

TEST(ArtAssumptions, TheBrickMaskIsWhiteExactlyWhereEveryBrickCovers) {
    BITMAP* mask = loadData("brick3.bmp");
    ASSERT_NE(mask, nullptr);
    std::ifstream list(dataDir() + "/bricks/bricks.txt");
    int count = 0;
    ASSERT_TRUE(list >> count);
    for (int k = 0; k < count; ++k) {
        std::string name;
        ASSERT_TRUE(list >> name);
        BITMAP* brick = loadData("bricks/" + name);
        ASSERT_NE(brick, nullptr) << name;
        int mismatches = 0;
        for (int y = 0; y < std::max(brick->h, mask->h); ++y) {
            for (int x = 0; x < std::max(brick->w, mask->w); ++x) {
                const bool covered = x < brick->w && y < brick->h && getpixel(brick, x, y) != pinkInt;
                const bool white = x < mask->w && y < mask->h && getpixel(mask, x, y) == whiteInt;
                if (covered != white) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
        destroy_bitmap(brick);
    }
    destroy_bitmap(mask);
}

TEST(ArtAssumptions, SpritesHoldTheirAnchorsAndAvoidPureWhite) {
    struct Anchor {
        const char* file;
        int x, y;
    };
    // The pixels the drawing turns about or stands on must be part of the art.
    const Anchor anchors[] = {{"magic.bmp", 27, 10}, {"beacon.bmp", 57, 19}, {"powerups.bmp", 17, 17}};
    for (const Anchor& a : anchors) {
        BITMAP* b = loadData(a.file);
        ASSERT_NE(b, nullptr) << a.file;
        EXPECT_NE(getpixel(b, a.x, a.y), pinkInt) << a.file;
        destroy_bitmap(b);
    }
    // Pure white is cut out of every sprite, so no sprite may use it.
    for (const char* file : {"wizsm.bmp", "magic.bmp", "magic2.bmp", "flag.bmp", "beacon.bmp", "powerups.bmp"}) {
        BITMAP* b = loadData(file);
        ASSERT_NE(b, nullptr) << file;
        int white = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) white += getpixel(b, x, y) == whiteInt;
        EXPECT_EQ(white, 0) << file;
        destroy_bitmap(b);
    }
}

}  // namespace
