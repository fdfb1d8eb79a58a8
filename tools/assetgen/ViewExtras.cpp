// The compass arrows and the five powerup icons: they keep their colours.
#include <cmath>

#include "Assets.h"
#include "Canvas.h"
#include "Lettering.h"
#include "Maths.h"

namespace gen {

namespace {

// Two 24 x 7 arrows pointing right, turned about (3, 3) near the tail:
// the free one dark, the locked one red. The panel under them is white.
void writeArrows(const std::string& dir) {
    BITMAP* b = newPicture(48, 7, pink);
    if (b == nullptr) return;
    const int colours[2] = {0x182038, 0xD02020};
    for (int k = 0; k < 2; k++) {
        int x0 = 24 * k;
        int c = colours[k];
        for (int x = 1; x <= 17; x++) plot(b, x0 + x, 3, c);
        for (int x = 1; x <= 15; x++) plot(b, x0 + x, 2 + (x > 3 ? 0 : 2), x > 3 ? shade(c, 0.6) : c);
        for (int i = 0; i <= 6; i++)
            for (int y = 3 - (6 - i) / 2; y <= 3 + (6 - i) / 2; y++) plot(b, x0 + 17 + i, y, c);
        plot(b, x0 + 1, 1, c);
        plot(b, x0 + 1, 5, c);
        plot(b, x0 + 2, 2, c);
        plot(b, x0 + 2, 4, c);
    }
    savePicture(b, dir + "/arrow.bmp");
}

// An orb of colour c with a dark rim and a highlight, centred on (17, 17).
void drawOrb(BITMAP* b, int x0, int c) {
    for (int y = 0; y < 35; y++)
        for (int x = 0; x < 35; x++) {
            double dx = (x + 0.5 - 17.5) / 15.5, dy = (y + 0.5 - 17.5) / 15.5;
            double d = dx * dx + dy * dy;
            if (d > 1) continue;
            int col;
            if (d > 0.86) col = shade(c, 0.35);
            else col = shade(c, 0.62 + 0.42 * (-0.45 * dx - 0.55 * dy) + 0.15 * (1 - d));
            plot(b, x0 + x, y, col);
        }
    fillEllipse(b, x0 + 12.5, 10.5, 4.5, 2.6, blend(c, 0xFFFFF0, 0.55));
}

void drawStar(BITMAP* b, double cx, double cy, double r0, double r1, int points, int c) {
    double pts[40];
    for (int k = 0; k < 2 * points; k++) {
        double r = k % 2 ? r1 : r0;
        pts[2 * k] = cx + r * sine(k * pi / points);
        pts[2 * k + 1] = cy - r * cosine(k * pi / points);
    }
    fillPolygon(b, pts, 2 * points, c);
}

void writePowerups(const std::string& dir) {
    BITMAP* b = newPicture(175, 35, pink);
    if (b == nullptr) return;
    const int ink = 0x201018;

    // 0 invisibility: a ghost in a dotted veil on violet.
    drawOrb(b, 0, 0x7A48C8);
    for (int y = 7; y < 29; y++)
        for (int x = 8; x < 27; x++) {
            double px = x + 0.5, py = y + 0.5;
            double dx = px - 17.5, dy = py - 14.5;
            bool head = dx * dx + dy * dy <= 49 && py < 14.5;
            bool body = std::fabs(dx) <= 7 && py >= 14.5 && py <= 25 + 1.8 * sine(px * 1.3);
            if (!(head || body)) continue;
            plot(b, x, y, (x + y) % 2 ? 0xE8E0F8 : 0xB8A8E8);
        }
    fillEllipse(b, 15, 13.5, 1.3, 1.8, ink);
    fillEllipse(b, 20.5, 13.5, 1.3, 1.8, ink);

    // 1 speed: a lightning bolt on green-gold.
    drawOrb(b, 35, 0x38A048);
    double bolt[] = {35 + 20, 5, 35 + 10, 19, 35 + 16.5, 19, 35 + 13, 30, 35 + 25, 14, 35 + 18.5, 14, 35 + 22, 5};
    double boltShadow[14];
    for (int i = 0; i < 14; i++) boltShadow[i] = bolt[i] + 1.2;
    fillPolygon(b, boltShadow, 7, 0x103010);
    fillPolygon(b, bolt, 7, 0xFFF070);

    // 2 health: a red heart on a pale orb.
    drawOrb(b, 70, 0xE8E0D0);
    for (int y = 0; y < 35; y++)
        for (int x = 0; x < 35; x++) {
            double px = (x + 0.5 - 17.5) / 9.0, py = -(y + 0.5 - 18.5) / 9.0;
            double q = px * px + py * py - 1;
            if (q * q * q - px * px * py * py * py > 0) continue;
            double l = 0.75 + 0.3 * (-px * 0.4 + py * 0.5);
            plot(b, 70 + x, y, shade(0xD82030, l));
        }
    fillEllipse(b, 70 + 13.5, 14.5, 2.0, 1.4, 0xF8A0A0);

    // 3 double damage: "x2" on fiery orange.
    drawOrb(b, 105, 0xE86818);
    LetterStyle two{1, 0xFFF4C0, 0xF8C040, 0x401000, 1, -1};
    drawLettering(b, "x2", 105 + 2, 10, two);

    // 4 rapid fire: three bolts in a row on cyan.
    drawOrb(b, 140, 0x2890C8);
    for (int k = 0; k < 3; k++) {
        double x = 140 + 9 + 7.5 * k;
        double chevron[] = {x, 10, x + 6, 17.5, x, 25, x + 3, 25, x + 9, 17.5, x + 3, 10};
        fillPolygon(b, chevron, 6, k == 2 ? 0xFFF8D0 : 0xA8E8FF);
    }
    drawStar(b, 140 + 28.5, 17.5, 2.5, 1.0, 4, 0xFFF8D0);

    // None of it may be pure white: the occlusion cut treats white as hole.
    for (int y = 0; y < 35; y++)
        for (int x = 0; x < 175; x++)
            if (pixel(b, x, y) == white) plot(b, x, y, 0xFEFEFE);
    savePicture(b, dir + "/powerups.bmp");
}

}  // namespace

void writeViewExtras(const std::string& dir) {
    writeArrows(dir);
    writePowerups(dir);
}

}  // namespace gen
