#include <allegro.h>
#include <gtest/gtest.h>

#include "view/Dye.h"

namespace {

struct DyeCase {
    int robe[3];
    int pixel;
    int expected;
};

int dyedPixel(const int robe[3], int pixel) {
    BITMAP* b = create_bitmap_ex(32, 3, 2);
    clear_to_color(b, pixel);
    dyeRobe(b, robe[0], robe[1], robe[2]);
    const int out = _getpixel32(b, 2, 1);
    destroy_bitmap(b);
    return out;
}

TEST(DyeRobe, GreysTakeTheRobeColourToTheBit) {
    const DyeCase cases[] = {
        {{255, 0, 0}, 0x808080, 0xFF3434},  // lighter than the robe: blended towards white
        {{255, 0, 0}, 0xFFFFFF, 0xFFDADA},     {{255, 0, 0}, 0x000000, 0x000000},  // black stays black
        {{255, 255, 255}, 0xFFFFFF, 0xE5E5E5},                                     // L = 1: never pure white
        {{255, 255, 255}, 0x000000, 0x000000}, {{0, 0, 0}, 0xFFFFFF, 0xE5E5E5},    // L = 0
        {{0, 0, 0}, 0x808080, 0x737373},       {{0, 0, 0}, 0x000000, 0x000000},
        {{255, 0, 255}, 0x8B8B8B, 0xFF01FF},  // would be the mask colour
        {{255, 0, 255}, 0x8A8A8A, 0xFD00FD},  // darker than the robe: scaled down
        {{300, -5, 0}, 0x808080, 0xFF3434},   // channels out of range are bounded
        {{255, 0, 0}, 0x0A0A0B, 0x0A0A0B},    // not grey: untouched
        {{255, 0, 0}, 0xFF00FF, 0xFF00FF},    // the mask colour: untouched
        {{0, 0, 0}, 0xFF00FF, 0xFF00FF},
    };
    for (const DyeCase& c : cases) {
        EXPECT_EQ(dyedPixel(c.robe, c.pixel), c.expected)
            << std::hex << "robe " << c.robe[0] << "," << c.robe[1] << "," << c.robe[2] << " pixel " << c.pixel;
    }
}

TEST(DyeRobe, EveryPixelIsVisitedAndNoGreyTurnsIntoTheMask) {
    // Every grey level on one picture, under the robe whose luminance lies between two shades.
    BITMAP* b = create_bitmap_ex(32, 16, 16);
    for (int g = 0; g < 256; g++) {
        _putpixel32(b, g % 16, g / 16, makecol32(g, g, g));
    }
    dyeRobe(b, 255, 0, 255);
    for (int g = 0; g < 256; g++) {
        const int p = _getpixel32(b, g % 16, g / 16);
        EXPECT_NE(p, 0xFF00FF) << "grey " << g;
        if (g > 0) {
            EXPECT_NE(p, makecol32(g, g, g)) << "grey " << g << " was not dyed";
        }
    }
    destroy_bitmap(b);
}

TEST(DyeRobe, PicturesOfAnotherDepthAreLeftAlone) {
    BITMAP* b = create_bitmap_ex(16, 4, 4);
    clear_to_color(b, makecol16(128, 128, 128));
    const int before = _getpixel16(b, 1, 1);
    dyeRobe(b, 255, 0, 0);
    EXPECT_EQ(_getpixel16(b, 1, 1), before);
    destroy_bitmap(b);
    dyeRobe(nullptr, 255, 0, 0);
}

}  // namespace
