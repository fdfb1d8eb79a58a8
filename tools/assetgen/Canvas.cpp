/*
 * Draws on 32-bit memory pictures and writes them, or plain bytes, to disk. Pink stands for an
 * empty pixel throughout: outline() and stamp() test for it, and pixel() returns it outside the
 * picture. The shapes reach the picture through plot(), which drops whatever falls outside, so
 * they may overhang the edges. Failures do not stop the run; they are printed and set one flag
 * that stays set, for anyFailure() to report.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gen {

namespace {
bool failures = false;

// Rounds halves up before clamping, so 127.5 becomes 128 and 300 becomes 255.
int channel(double v) {
    int i = static_cast<int>(std::floor(v + 0.5));
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}
}  // namespace

int rgb(double r, double g, double b) { return (channel(r) << 16) | (channel(g) << 8) | channel(b); }

int grey(double v) {
    int g = std::min(channel(v), 254);
    return (g << 16) | (g << 8) | g;
}

int offGrey(double r, double g, double b) {
    int c = rgb(r, g, b);
    // Flipping the lowest bit cannot overflow a channel: 0x808080 becomes 0x818080 and white
    // becomes 0xFEFFFF. Black has no red to change, so it becomes 0x000001.
    if (isGrey(c)) c ^= (red(c) > 0 ? 0x010000 : 0x000001);
    // A colour that comes out as exact pink would count as empty, so it moves one step away.
    if (c == pink) c = 0xFE00FF;
    return c;
}

int red(int c) { return (c >> 16) & 0xFF; }
int green(int c) { return (c >> 8) & 0xFF; }
int blue(int c) { return c & 0xFF; }
bool isGrey(int c) { return red(c) == green(c) && green(c) == blue(c); }

int shade(int c, double f) { return rgb(red(c) * f, green(c) * f, blue(c) * f); }

// t is not limited to 0..1; values beyond run past a or b until rgb() clamps them.
int blend(int a, int b, double t) {
    return rgb(red(a) + (red(b) - red(a)) * t, green(a) + (green(b) - green(a)) * t,
               blue(a) + (blue(b) - blue(a)) * t);
}

int shadeKeep(int c, double f) {
    if (isGrey(c)) return grey(red(c) * f);
    return offGrey(red(c) * f, green(c) * f, blue(c) * f);
}

// Returns null when memory runs out, with the failure already noted. Callers must check before
// drawing, because plot() reads the picture's size; savePicture() accepts null.
BITMAP* newPicture(int w, int h, int fill) {
    BITMAP* b = create_bitmap_ex(32, w, h);
    if (b == nullptr) {
        noteFailure("out of memory for a picture");
        return nullptr;
    }
    clear_to_color(b, fill);
    return b;
}

int pixel(BITMAP* b, int x, int y) {
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) return pink;
    // The mask drops the unused top byte, so the result compares directly with pink. The cast
    // relies on 32-bit pixels, as newPicture() makes them.
    return static_cast<int>(reinterpret_cast<uint32_t*>(b->line[y])[x] & 0xFFFFFF);
}

void plot(BITMAP* b, int x, int y, int c) {
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) return;
    reinterpret_cast<uint32_t*>(b->line[y])[x] = static_cast<uint32_t>(c);
}

void savePicture(BITMAP* b, const std::string& path) {
    if (b == nullptr) return;
    if (save_bitmap(path.c_str(), b, nullptr) != 0) noteFailure("cannot write " + path);
    // Freed even when the write failed, so the caller must not use b afterwards.
    destroy_bitmap(b);
}

void saveFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        noteFailure("cannot write " + path);
        return;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes the buffer, so a full disk may only show up here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) noteFailure("cannot write " + path);
}

void noteFailure(const std::string& what) {
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    failures = true;
}

bool anyFailure() { return failures; }

void fillWhere(BITMAP* b, const std::function<bool(double, double)>& inside,
               const std::function<int(int, int)>& colour) {
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (inside(x + 0.5, y + 0.5)) plot(b, x, y, colour(x, y));
}

namespace {
// Visits the pixels of a bounding box only, for the small shapes.
template <typename Inside>
void fillBox(BITMAP* b, double x0, double y0, double x1, double y1, Inside inside, int c) {
    // The box is rounded outwards and cut to the picture; the inside test settles the extra
    // pixels. A shape wholly outside leaves an empty range.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(b->w - 1, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(b->h - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; y++)
        for (int x = ix0; x <= ix1; x++)
            if (inside(x + 0.5, y + 0.5)) plot(b, x, y, c);
}
}  // namespace

void fillCircle(BITMAP* b, double cx, double cy, double r, int c) { fillEllipse(b, cx, cy, r, r, c); }

void fillEllipse(BITMAP* b, double cx, double cy, double rx, double ry, int c) {
    // Also keeps the divisions by the radii below away from zero.
    if (rx <= 0 || ry <= 0) return;
    fillBox(
        b, cx - rx, cy - ry, cx + rx, cy + ry,
        [&](double x, double y) {
            double dx = (x - cx) / rx;
            double dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        c);
}

void fillCapsule(BITMAP* b, double x0, double y0, double x1, double y1, double r0, double r1, int c) {
    double rmax = std::max(r0, r1);
    double dx = x1 - x0;
    double dy = y1 - y0;
    double len2 = dx * dx + dy * dy;
    fillBox(
        b, std::min(x0, x1) - rmax, std::min(y0, y1) - rmax, std::max(x0, x1) + rmax,
        std::max(y0, y1) + rmax,
        [&](double x, double y) {
            // t is the place along the line nearest the pixel, held to 0..1 so that the ends come
            // out round. From (0, 0) to (10, 0) with radii 2 and 4, a point at x = 5 has t = 0.5
            // and is inside up to 3 away. A line of no length becomes a circle of radius r0.
            double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            double px = x0 + dx * t - x;
            double py = y0 + dy * t - y;
            double r = r0 + (r1 - r0) * t;
            return px * px + py * py <= r * r;
        },
        c);
}

// xy holds x, y pairs, 2 * points values in all, with at least one point. The last point joins
// back to the first.
void fillPolygon(BITMAP* b, const double* xy, int points, int c) {
    double x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (int i = 1; i < points; i++) {
        x0 = std::min(x0, xy[2 * i]);
        x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]);
        y1 = std::max(y1, xy[2 * i + 1]);
    }
    fillBox(
        b, x0, y0, x1, y1,
        [&](double x, double y) {
            bool in = false;
            for (int i = 0, j = points - 1; i < points; j = i++) {
                double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                // Counts the edges crossed to the right of the pixel centre; an odd count is
                // inside, so areas overlapped twice stay empty. The first test skips level edges,
                // which would divide by zero, and counts a shared corner once.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        },
        c);
}

void drawLine(BITMAP* b, double x0, double y0, double x1, double y1, int c) {
    // One step per pixel of the longer axis leaves no gaps: (0, 0) to (4, 2) takes 4 steps, with y
    // at 0, 0, 1, 1, 2. Equal ends plot a single pixel.
    double steps = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    int n = static_cast<int>(std::ceil(steps));
    for (int i = 0; i <= n; i++) {
        double t = n > 0 ? static_cast<double>(i) / n : 0;
        plot(b, static_cast<int>(std::floor(x0 + (x1 - x0) * t)),
             static_cast<int>(std::floor(y0 + (y1 - y0) * t)), c);
    }
}

void outline(BITMAP* b, int c) {
    // Neighbours are read from an untouched copy. Read from b itself, freshly coloured pixels
    // would count as part of the shape and the outline would spread right and down.
    BITMAP* copy = newPicture(b->w, b->h, pink);
    if (copy == nullptr) return;
    blit(b, copy, 0, 0, 0, 0, b->w, b->h);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            if (pixel(copy, x, y) != pink) continue;
            if (pixel(copy, x - 1, y) != pink || pixel(copy, x + 1, y) != pink ||
                pixel(copy, x, y - 1) != pink || pixel(copy, x, y + 1) != pink)
                plot(b, x, y, c);
        }
    destroy_bitmap(copy);
}

// src may overhang dst on any side, also with negative x or y, as plot() drops the excess.
void stamp(BITMAP* dst, BITMAP* src, int x, int y) {
    for (int j = 0; j < src->h; j++)
        for (int i = 0; i < src->w; i++) {
            int c = pixel(src, i, j);
            if (c != pink) plot(dst, x + i, y + j, c);
        }
}

}  // namespace gen

