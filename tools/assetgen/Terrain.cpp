// The terrain: the tile template of the host, the brick silhouette of the
// occlusion cut, the three brick styles, and the three backdrops.
#include <cmath>
#include <cstdlib>

#include "Assets.h"
#include "Canvas.h"
#include "Maths.h"

namespace gen {

namespace {

// The tile template: a 68 x 36 diamond, |x - 33.5|/34 + |y - 17.5|/18 <= 1,
// in integers. Stamped at every tile it covers the map without gaps.
bool inTile(int x, int y) { return 18 * std::abs(2 * x - 67) + 34 * std::abs(2 * y - 35) <= 1224; }

// A brick is that diamond moved by (1, 1) as its top face, 16 pixels deep:
// the face a wizard stands on is exactly the tile the host gives him.
constexpr int brickW = 70, brickH = 53, depth = 16;
// The diamond equation multiplied by 2 * 34 * 18 = 1224, so the test stays in integers and no
// rounding can differ between machines. This is what column x leaves for the vertical term: 1206
// at x = 34, 18 at x = 1, and negative outside columns 1 to 68.
int halfWidth(int x) { return 1224 - 18 * std::abs(2 * x - 69); }
bool inTop(int x, int y) { return 34 * std::abs(2 * y - 37) <= halfWidth(x); }
// The top diamond swept down by depth: the first test is its upper edge, the second its lower edge
// moved 16 rows down. Column 34 runs from row 1 to row 52, which is why brickH is 53.
bool inBrick(int x, int y) {
    // Needed because the two edge tests alone do not close the sides: at x = 0 they would still
    // accept rows 19 to 34.
    if (x < 1 || x > 68) return false;
    return 34 * (37 - 2 * y) <= halfWidth(x) && 34 * (2 * y - 37 - 2 * depth) <= halfWidth(x);
}

void writeTileTemplate(const std::string& dir) {
    BITMAP* b = newPicture(68, 36, pink);
    if (b == nullptr) return;
    // Grey lies above every tile number (row * 2048 + col of any map).
    for (int y = 0; y < 36; y++)
        for (int x = 0; x < 68; x++)
            if (inTile(x, y)) plot(b, x, y, 0x808080);
    savePicture(b, dir + "/panel.bmp");
}

// Shares inBrick and the picture size with writeBrick, so the mask matches every brick style pixel
// for pixel. Change the shape there, not here.
void writeBrickMask(const std::string& dir) {
    BITMAP* b = newPicture(brickW, brickH, pink);
    if (b == nullptr) return;
    for (int y = 0; y < brickH; y++)
        for (int x = 0; x < brickW; x++)
            if (inBrick(x, y)) plot(b, x, y, white);
    savePicture(b, dir + "/brick3.bmp");
}

enum Face { top, left, right };

// One look for writeBrick. The name includes the extension, and the painters add small offsets to
// the seed to get further patterns from it. They are pure functions of their arguments, so the
// order in which pixels are painted does not matter.
struct BrickStyle {
    const char* name;
    int seed;
    // Colour of a top-face pixel at diamond coordinates u, v in [-1, 1].
    int (*topColour)(double u, double v, int x, int y, int seed);
    // Colour of a side pixel: s across the face 0..1, d down from the edge 0..depth.
    int (*sideColour)(Face f, double s, double d, int x, int y, int seed);
};

// Scaling y by 1.6 squashes the noise patches to suit the flattened diamond. One value r picks
// both dark (12%) and light (7%) blades, so a pixel is never both.
int grassTop(double u, double v, int x, int y, int seed) {
    double n = fractalNoise(x, y * 1.6, 9, 3, seed);
    int c = blend(0x4E9A38, 0x78BC48, n);
    double r = unit(x, y, seed + 1);
    if (r < 0.12) c = shade(c, 0.82);
    else if (r > 0.93) c = blend(c, 0xB0E070, 0.5);
    // About 0.6% of the pixels become flowers, some seven on a top face of roughly 1224 pixels.
    if (unit(x, y, seed + 2) > 0.994) c = (x + y) % 2 ? 0xE0D060 : 0xD8E0E0;
    (void)u;
    (void)v;
    return c;
}

int grassSide(Face f, double s, double d, int x, int y, int seed) {
    // The hash takes 0 instead of y, so a whole column shares one lip depth between 2 and 3.5
    // pixels. That gives a ragged fringe rather than scattered green dots.
    double lip = 2.0 + 1.5 * unit(x, 0, seed + 3);
    if (d < lip) return shade(0x4A8C34, f == left ? 0.95 : 0.75);
    double n = fractalNoise(x, y, 6, 2, seed + 4);
    int c = blend(0x7A5434, 0x946842, n);
    if (unit(x, y, seed + 5) < 0.06) c = 0xA89078;
    c = shade(c, (f == left ? 0.95 : 0.72) * (1.0 - 0.18 * d / depth));
    (void)s;
    return c;
}

int stoneTop(double u, double v, int x, int y, int seed) {
    // Four slabs split along the diamond's axes, with mortar between.
    double n = fractalNoise(x, y * 1.7, 8, 3, seed);
    // The signs of u and v number the quarters 0 to 3, giving brightness factors 0.94, 0.99, 1.04
    // and 1.09.
    int slab = (u > 0 ? 1 : 0) + (v > 0 ? 2 : 0);
    int c = blend(0x8C8E98, 0xA8AAB2, n);
    c = shade(c, 0.94 + 0.05 * slab);
    if (std::fabs(u) < 0.04 || std::fabs(v) < 0.06) c = 0x5E6068;
    if (unit(x, y, seed + 1) < 0.05) c = shade(c, 0.85);
    return c;
}

// Two courses of stones, the lower shifted by half a stone. With s in steps of 1/34, the vertical
// joints land on pixels 0 and 17 of the upper course and 4, 13, 21 and 30 of the lower.
int stoneSide(Face f, double s, double d, int x, int y, int seed) {
    int course = d < 8 ? 0 : 1;
    double joint = s * 4 + course * 0.5;
    bool mortar = d < 1 || (d >= 7.5 && d < 8.5) || std::fabs(joint - std::floor(joint + 0.5)) < 0.035;
    double n = fractalNoise(x, y, 5, 2, seed + 7);
    int c = mortar ? 0x50525A : blend(0x7E808A, 0x9A9CA4, n);
    return shade(c, f == left ? 0.92 : 0.68);
}

int sandTop(double u, double v, int x, int y, int seed) {
    double n = fractalNoise(x, y * 1.6, 10, 3, seed);
    // The noise shifts the phase by up to 3 radians, which bends the otherwise straight ripples.
    // Only crests above 0.75, about 23% of each wave, are darkened.
    double ripple = sine((u * 2.6 + v * 1.2) * pi * 2 + 3 * n);
    int c = blend(0xD8B878, 0xEAD098, n);
    if (ripple > 0.75) c = shade(c, 0.93);
    if (unit(x, y, seed + 1) < 0.05) c = blend(c, 0xB89860, 0.6);
    return c;
}

int sandSide(Face f, double s, double d, int x, int y, int seed) {
    // Strata 4 pixels thick, made wavy by up to 1.5 pixels. The cast truncates toward zero, so a
    // slightly negative band still falls in the first stratum; d = 6 with no wave gives 6 / 4 = 1,
    // the odd colour.
    double band = d + 1.5 * sine(s * 9 + seed);
    int c = static_cast<int>(band / 4) % 2 ? 0xC89C62 : 0xB88A54;
    c = blend(c, 0xD8B078, fractalNoise(x, y, 4, 2, seed + 3) * 0.4);
    return shade(c, (f == left ? 0.95 : 0.72) * (1.0 - 0.12 * d / depth));
}

void writeBrick(const std::string& dir, const BrickStyle& style) {
    BITMAP* b = newPicture(brickW, brickH, pink);
    if (b == nullptr) return;
    for (int y = 0; y < brickH; y++)
        for (int x = 0; x < brickW; x++) {
            if (!inBrick(x, y)) continue;
            // p and q scale the diamond to unit half-axes; p + q and q - p then turn it into a
            // square whose sides follow the tile's edges. For x = 51, y = 18: p = 0.5, q = 0, so u
            // = 0.5 and v = -0.5.
            double p = (x + 0.5 - 34.5) / 34, q = (y + 0.5 - 18.5) / 18;
            int c;
            if (inTop(x, y)) {
                c = style.topColour(p + q, q - p, x, y, style.seed);
                // A light rim on the front edges, a dark one at the back:
                // the tiles read as separate blocks.
                bool front = !inTop(x, y + 1);
                // Pixels on the lower edges can also lack a side neighbour, so front has to be
                // tested first or they would turn dark.
                bool back = !inTop(x, y - 1) || !inTop(x - 1, y) || !inTop(x + 1, y);
                if (front) c = blend(c, 0xFFFFF0, 0.28);
                else if (back) c = shade(c, 0.8);
            } else {
                Face f = x <= 34 ? left : right;
                // Distance below the top face's lower edge at this column.
                double edge = 18.5 + 18 * (1 - std::fabs(x + 0.5 - 34.5) / 34);
                // At x = 34 the edge is 36.5, so the side's first row, 37, has d = 1 and its last,
                // 52, has d = 16.
                double d = y + 0.5 - edge;
                // On both faces s grows from left to right, from 0 to 33/34, so the side pattern
                // is repeated rather than mirrored at the corner.
                double s = f == left ? (x - 1) / 34.0 : (x - 35) / 34.0;
                c = style.sideColour(f, s, d < 0 ? 0 : d, x, y, style.seed);
                if (!inBrick(x, y + 1)) c = shade(c, 0.6);
                if (x == 34 || x == 35) c = shade(c, x == 34 ? 1.08 : 0.9);
            }
            // Pink marks the pixels outside the brick, so a painted pixel must not end up with
            // that colour. This has to follow all the shading, which could produce it.
            if (c == pink) c ^= 1;
            plot(b, x, y, c);
        }
    savePicture(b, dir + "/bricks/" + style.name);
}

// Backdrops: opaque, 1024 x 728, calmer than the sprites.
void writeSky(const std::string& dir) {
    BITMAP* b = newPicture(1024, 728, 0);
    if (b == nullptr) return;
    for (int y = 0; y < 728; y++)
        for (int x = 0; x < 1024; x++) {
            double t = y / 727.0;
            int c = blend(0x3C78C8, 0xB4D4EC, t);
            double n = fractalNoise(x, y * 2.2, 180, 5, 11);
            // Noise below 0.55 leaves clear sky and 0.75 or more gives full cloud; 0.65 gives 0.5,
            // hence a weight of 0.425 below.
            double cloud = clamp01((n - 0.55) * 5);
            c = blend(c, blend(0xF4F6FA, 0xC8D2E0, clamp01((n - 0.6) * 3)), cloud * 0.85);
            // Far blue hills along the bottom.
            double hill = 600 + 50 * fractalNoise(x, 0, 160, 3, 12);
            if (y > hill) c = blend(0x6A8AB0, 0x5A7A9C, clamp01((y - hill) / 120));
            plot(b, x, y, c);
        }
    savePicture(b, dir + "/backgrounds/sky.bmp");
}

// Painted in layers: sky, stars, moon. The moon must come last, since its disc covers stars and
// its halo reads back what is already there.
void writeNight(const std::string& dir) {
    BITMAP* b = newPicture(1024, 728, 0);
    if (b == nullptr) return;
    for (int y = 0; y < 728; y++)
        for (int x = 0; x < 1024; x++) {
            double t = y / 727.0;
            int c = blend(0x060818, 0x1C2448, t);
            double n = fractalNoise(x + 300, y * 1.5, 220, 4, 21);
            c = blend(c, 0x3A2A60, clamp01((n - 0.55) * 2) * 0.5);
            plot(b, x, y, c);
        }
    Random rnd(777);
    for (int i = 0; i < 700; i++) {
        // Each star takes its x, y and brightness from one sequence, in that order. An extra draw
        // anywhere in the loop would move every later star.
        int x = rnd.below(1024), y = rnd.below(640);
        double bright = rnd.unit();
        int c = blend(0x404868, 0xE8ECFF, bright);
        plot(b, x, y, c);
        if (bright > 0.93) {
            int dim = blend(0x202840, c, 0.5);
            plot(b, x - 1, y, dim);
            plot(b, x + 1, y, dim);
            plot(b, x, y - 1, dim);
            plot(b, x, y + 1, dim);
        }
    }
    // The moon with a few craters.
    for (int y = 60; y < 200; y++)
        for (int x = 770; x < 900; x++) {
            double dx = x + 0.5 - 830, dy = y + 0.5 - 128;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d > 54) continue;
            if (d > 42) {
                // The halo's weight falls from 0.5 at the disc's rim (d = 42) to 0 at d = 54, so
                // it has no visible outer edge.
                plot(b, x, y, blend(pixel(b, x, y), 0x5A6088, (54 - d) / 24));
                continue;
            }
            double n = fractalNoise(x, y, 14, 3, 23);
            int c = blend(0xD8D8C4, 0xB0B0A0, n);
            c = shade(c, 1.0 - 0.25 * clamp01((dx + dy * 0.5) / 42));
            plot(b, x, y, c);
        }
    savePicture(b, dir + "/backgrounds/night.bmp");
}

void writeDusk(const std::string& dir) {
    BITMAP* b = newPicture(1024, 728, 0);
    if (b == nullptr) return;
    for (int y = 0; y < 728; y++)
        for (int x = 0; x < 1024; x++) {
            double t = y / 727.0;
            // Both ramps share the colour at t = 0.6, so there is no seam where they meet.
            int c = t < 0.6 ? blend(0x2A2050, 0xB85A5A, t / 0.6) : blend(0xB85A5A, 0xF0A060, (t - 0.6) / 0.4);
            double sx = x + 0.5 - 260, sy = y + 0.5 - 610;
            double d = std::sqrt(sx * sx + sy * sy);
            if (d < 70) c = blend(0xFFD890, 0xF8B070, d / 70);
            else if (d < 160) c = blend(c, 0xF8B070, (160 - d) / 90 * 0.5);
            double n = fractalNoise(x, y * 4, 200, 4, 31);
            double streak = clamp01((n - 0.6) * 4) * (t < 0.75 ? 1 : 0);
            c = blend(c, 0x5A3060, streak * 0.6);
            // Sampled at a fixed y, so the ridge depends on x alone and stays between rows 620 and
            // 680. The hills are painted last and hide the part of the sun below the ridge.
            double hill = 620 + 60 * fractalNoise(x, 0, 140, 3, 32);
            if (y > hill) c = blend(0x3A2040, 0x281830, clamp01((y - hill) / 80));
            plot(b, x, y, c);
        }
    savePicture(b, dir + "/backgrounds/dusk.bmp");
}

}  // namespace

// Each call writes its own file and seeds its own noise, so reordering or adding calls leaves the
// other pictures unchanged.
void writeTerrain(const std::string& dir) {
    writeTileTemplate(dir);
    writeBrickMask(dir);
    writeBrick(dir, {"grass.bmp", 100, grassTop, grassSide});
    writeBrick(dir, {"stone.bmp", 200, stoneTop, stoneSide});
    writeBrick(dir, {"sand.bmp", 300, sandTop, sandSide});
    writeSky(dir);
    writeNight(dir);
    writeDusk(dir);
}

}  // namespace gen
