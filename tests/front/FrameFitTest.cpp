/*
 * Checks how the 4:3 frame is fitted to a screen and how status messages are stacked on the
 * unstretched frame. fitFrame is compared with worked sizes, while printStatus is judged by the
 * white pixels it leaves in a bitmap put in place of the global buffer.
 */
#include <gtest/gtest.h>

#include "view/Frame.h"

TEST(FrameFit, TakesTheLargestCentredFourByThreeRectangle) {
    struct Case {
        int w, h;
        FrameFit fit;
    } cases[] = {
        {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
        {1366, 768, {171, 0, 1024, 768}},   {2560, 1600, {213, 0, 2133, 1600}},
        {1024, 768, {0, 0, 1024, 768}},     {1600, 1200, {0, 0, 1600, 1200}},
        {800, 1280, {0, 340, 800, 600}},
    };
    for (const Case& c : cases) {
        FrameFit f = fitFrame(c.w, c.h);
        EXPECT_EQ(f.marginWidth, c.fit.marginWidth) << c.w << "x" << c.h;
        EXPECT_EQ(f.marginHeight, c.fit.marginHeight) << c.w << "x" << c.h;
        EXPECT_EQ(f.stretchWidth, c.fit.stretchWidth) << c.w << "x" << c.h;
        EXPECT_EQ(f.stretchHeight, c.fit.stretchHeight) << c.w << "x" << c.h;
    }
}

TEST(StatusLines, PileUpTwelvePixelsApartAndNeverUseANameAsFormat) {
    BITMAP* frame = create_bitmap(frameWidth, frameHeight);
    BITMAP* saved = unstretchedBuffer;
    unstretchedBuffer = frame;
    clear_bitmap(frame);
    // Message n starts at row 10 + 12 * n, so the counter must begin at 0 for the rows checked
    // below.
    statusLine = 0;
    printStatus("%s", "%s%s%n");  // a player's name full of conversions
    printStatus("Second");
    EXPECT_EQ(statusLine, 2);
    auto litRow = [&](int y) {
        for (int x = 10; x < 200; x++)
            if (getpixel(frame, x, y) == 0xFFFFFF) return true;
        return false;
    };
    bool first = false, second = false;
    for (int y = 10; y < 18; y++) first |= litRow(y);
    for (int y = 22; y < 30; y++) second |= litRow(y);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // The global buffer is restored before the test's own bitmap is destroyed, so it never points
    // at freed memory.
    unstretchedBuffer = saved;
    destroy_bitmap(frame);
}
