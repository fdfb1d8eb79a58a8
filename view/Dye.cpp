#include "view/Dye.h"

#include "sim/GameTypes.h"

namespace {

constexpr double greyScale = 0.9;

int channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

void dyeRobe(BITMAP* picture, int red, int green, int blue) {
    if (picture == nullptr || bitmap_color_depth(picture) != 32) {
        return;
    }
    // A colour from the network may lie outside 0..255.
    red = channel(red);
    green = channel(green);
    blue = channel(blue);
    // Luminance summed in double, kept in single precision like 1 - L.
    const float lum =
        static_cast<float>(red / 255.0 * redValue + green / 255.0 * greenValue + blue / 255.0 * blueValue);
    const float dark = 1 - lum;
    const int robe[3] = {red, green, blue};
    for (int x = 0; x < picture->w; x++) {
        for (int y = 0; y < picture->h; y++) {
            const int p = _getpixel32(picture, x, y);
            const int pr = p / 65536;
            const int pg = (p / 256) % 256;
            const int pb = p % 256;
            if (pr != pg || pg != pb) {
                continue;
            }
            const float s = static_cast<float>(pr / 255.0 * greyScale);
            int out[3];
            for (int k = 0; k < 3; k++) {
                // The blend runs in double on the single-precision L, 1 - L and s.
                const double v = robe[k];
                if (lum > s) {
                    out[k] = static_cast<int>(v * s / lum + 0.5);
                } else if (s > lum) {
                    out[k] = static_cast<int>(v + (255 - v) * (static_cast<double>(s) - lum) / dark + 0.5);
                } else {
                    out[k] = robe[k];
                }
            }
            // A tinted pixel must never become transparent.
            if (out[0] == 255 && out[1] == 0 && out[2] == 255) {
                out[1] = 1;
            }
            _putpixel32(picture, x, y, makecol32(out[0], out[1], out[2]));
        }
    }
}
