/*
 * Holds the rules for cell colours, new map sizes and whole-map changes. Raising, lowering and
 * standardising a cell all reduce its pixel to a level with color2Height and rebuild it with h2c,
 * so nothing but the level survives, and a flag mark is lost.
 */
#include "editor/MapRules.h"

#include "sim/Geometry.h"
#include "sim/MapBound.h"

// A map the editor makes is one the game takes.
static_assert(mapFits(maxMapWidth, maxMapHeight), "new maps must fit the map bound");

// Each bit of the level switches one colour channel: level 5 is red and blue at 254, green at 0.
int h2c(int level) {
    int red = (level & 4) ? 254 : 0;
    int green = (level & 2) ? 254 : 0;
    int blue = (level & 1) ? 254 : 0;
    return makecol(red, green, blue);
}

int newMapWidth(long long answer) {
    // Anything above the bound ends there whether it was odd or not.
    if (answer > maxMapWidth) return maxMapWidth;
    // Rounding up comes first, so 9 becomes 10 and passes the next test, while 8 becomes
    // minMapWidth.
    if (answer % 2 != 0) answer += 1;
    if (answer <= 9) answer = minMapWidth;
    return static_cast<int>(answer);
}

int newMapHeight(long long answer) {
    if (answer <= 4) answer = minMapHeight;
    if (answer > maxMapHeight) answer = maxMapHeight;
    return static_cast<int>(answer);
}

int raiseLevel(int pixel) { return h2c((color2Height(pixel) + 1) % 8); }

// Adding 7 modulo 8 steps down without going negative: 0 becomes 7.
int lowerLevel(int pixel) { return h2c((color2Height(pixel) + 7) % 8); }

int toggleFlag(int pixel) { return pixel == 0 ? 0 : pixel ^ flagMark; }

int wrapClickHeight(int z) {
    if (z < 0) return 7;
    if (z > 7) return 0;
    return z;
}

void makeStandard(BITMAP* map, int width, int height) {
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++) putpixel(map, x, y, h2c(color2Height(getpixel(map, x, y))));
}

namespace {
void swapPixels(BITMAP* map, int x1, int y1, int x2, int y2) {
    int a = getpixel(map, x1, y1);
    putpixel(map, x1, y1, getpixel(map, x2, y2));
    putpixel(map, x2, y2, a);
}
}  // namespace

bool turnMap(BITMAP* map, int width, int height) {
    if (width % 2 != 0) return false;
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height / 2; y++) swapPixels(map, x, y, width - 1 - x, height - 1 - y);
    if (height % 2 != 0) {
        int m = height / 2;
        // The middle row mirrors onto itself, so half the width suffices; going across it all
        // would swap each pair back.
        for (int x = 0; x < width / 2; x++) swapPixels(map, x, m, width - 1 - x, m);
    }
    return true;
}
