// The per-wizard pictures of the game view, all in greys that take the
// robe colour: the sprite sheet, the bolt, the hit glow, the flag and the
// beacon. Never pure white (the occlusion cut would eat it).
#include <cmath>

#include "Assets.h"
#include "Canvas.h"
#include "Figures.h"
#include "Maths.h"

namespace gen {

namespace {

constexpr int frameW = 40, frameH = 60, feetX = 20, feetY = 48;

void writeSheet(const std::string& dir) {
    BITMAP* sheet = newPicture(6 * frameW, 9 * frameH, pink);
    if (sheet == nullptr) return;
    for (int col = 0; col < 6; col++)
        for (int row = 0; row < 9; row++) {
            BITMAP* f = newPicture(frameW, frameH, pink);
            if (f == nullptr) continue;
            if (row < 8) {
                drawWizard(f, feetX, feetY, 1.0, row, col % 3, col >= 3);
                outline(f, figureOutline);
            } else {
                drawChicken(f, feetX, feetY, col % 3, col >= 3);
            }
            blit(f, sheet, 0, 0, col * frameW, row * frameH, frameW, frameH);
            destroy_bitmap(f);
        }
    // The texts of the panels take the dyed colour of this robe pixel: a
    // mid grey gives the robe colour itself, readable on white and black.
    if (!isGrey(pixel(sheet, 17, 37)) || pixel(sheet, 17, 37) == 0)
        noteFailure("wizsm.bmp: (17, 37) is not on the robe");
    plot(sheet, 17, 37, grey(136));
    savePicture(sheet, dir + "/wizsm.bmp");
}

// The bolt flies right: a glowing head on (27, 10), a trail to the left.
void writeBolt(const std::string& dir) {
    BITMAP* b = newPicture(55, 21, pink);
    if (b == nullptr) return;
    const double hx = 27.5, hy = 10.5;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            double px = x + 0.5, py = y + 0.5;
            double dx = px - hx, dy = py - hy;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d > 26.5) continue;
            // Trail: a tapering flame behind the head, flickering at its edges.
            double along = -dx;
            double width = along > 0 ? 4.6 * (1 - along / 27) + 0.4 : 0;
            double flicker = 1.3 * (valueNoise(px, py, 2.5, 7) - 0.5);
            double value = -1;
            if (along > 0 && std::fabs(dy) < width + flicker) {
                double core = 1 - std::fabs(dy) / (width + 1);
                value = 100 + 110 * core * (1 - along / 32);
            }
            double head = d - 0.8 * (valueNoise(px * 2, py * 2, 3, 9) - 0.5);
            if (head < 6.0) value = head < 2.6 ? 236 : (head < 4.3 ? 196 : 140);
            if (value < 0 && unit(x, y, 31) < 0.05 && along > 2 && std::fabs(dy) < width + 3) value = 170;
            if (value >= 0) plot(b, x, y, grey(value));
        }
    savePicture(b, dir + "/magic.bmp");
}

// The glow behind a wizard who was hit: two frames of a sparkling ring.
void writeHitGlow(const std::string& dir) {
    BITMAP* b = newPicture(80, 60, pink);
    if (b == nullptr) return;
    for (int frame = 0; frame < 2; frame++)
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 40; x++) {
                double dx = (x + 0.5 - 20) / (15.5 + frame), dy = (y + 0.5 - 29) / (25.0 + frame);
                double d = std::sqrt(dx * dx + dy * dy);
                double ring = std::fabs(d - 0.86);
                double n = valueNoise(x, y + 13 * frame, 2.2, 40 + frame);
                double value = -1;
                if (ring < 0.07 + 0.07 * n) value = 150 + 70 * n;
                else if (d < 0.84 && n > 0.78) value = 120;
                else if (d < 0.8 && unit(x, y, 50 + frame) < 0.05) value = 200;
                if (value >= 0) plot(b, 40 * frame + x, y, grey(value));
            }
    savePicture(b, dir + "/magic2.bmp");
}

// A lying flag: a pole with its foot on (20, 57), grey cloth, a gold emblem.
void writeFlag(const std::string& dir) {
    BITMAP* b = newPicture(40, 60, pink);
    if (b == nullptr) return;
    const int wood = offGrey(120, 78, 44);
    const int stone = offGrey(96, 90, 84);
    fillEllipse(b, 20.5, 57.0, 5.0, 2.0, stone);
    fillEllipse(b, 20.0, 56.5, 3.2, 1.0, shade(stone, 1.3));
    for (int y = 12; y <= 57; y++) {
        plot(b, 20, y, shade(wood, 1.25));
        plot(b, 21, y, wood);
    }
    fillCircle(b, 20.8, 11.0, 1.8, offGrey(236, 190, 70));
    const int emblem = offGrey(240, 200, 80);
    for (int y = 8; y < 36; y++)
        for (int x = 22; x < 39; x++) {
            double t = (x - 22) / 16.0;
            double wave = 1.8 * sine(t * 2 * pi + 0.5);
            double top = 13 + wave + t * 1.5, bottom = 28 + wave + t * 2.5 - (x > 35 ? (x - 35) * 0.8 : 0);
            double py = y + 0.5;
            if (py < top || py > bottom) continue;
            double slope = cosine(t * 2 * pi + 0.5);
            int c = grey(150 + 45 * slope - 12 * (py - top) / (bottom - top));
            plot(b, x, y, c);
        }
    // A star on the cloth, in gold.
    double star[20];
    for (int k = 0; k < 10; k++) {
        double r = k % 2 ? 1.9 : 4.4;
        star[2 * k] = 29.6 + r * sine(k * pi / 5);
        star[2 * k + 1] = 21.6 - r * cosine(k * pi / 5);
    }
    fillPolygon(b, star, 10, emblem);
    outline(b, figureOutline);
    savePicture(b, dir + "/flag.bmp");
}

// An arrow pointing right with its tip on (57, 19), outlined in black.
void writeBeacon(const std::string& dir) {
    BITMAP* b = newPicture(58, 39, pink);
    if (b == nullptr) return;
    auto inside = [](double x, double y) {
        double dy = std::fabs(y - 19.5);
        if (x >= 2 && x <= 33 && dy <= 6.5) return true;
        if (x >= 31 && x <= 58 && dy <= 18.5 * (58 - x) / 27) return true;
        return false;
    };
    for (int y = 0; y < 39; y++)
        for (int x = 0; x < 58; x++) {
            double px = x + 0.5, py = y + 0.5;
            if (!inside(px, py)) continue;
            bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
            double light = 0.5 - (py - 19.5) / 40 + 0.25 * (px / 58);
            plot(b, x, y, edge ? 0 : grey(110 + 110 * light));
        }
    plot(b, 57, 19, 0);
    savePicture(b, dir + "/beacon.bmp");
}

}  // namespace

void writeViewSprites(const std::string& dir) {
    writeSheet(dir);
    writeBolt(dir);
    writeHitGlow(dir);
    writeFlag(dir);
    writeBeacon(dir);
}

}  // namespace gen
