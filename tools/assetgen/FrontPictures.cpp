// The front end's pictures: the title logo, the menu labels, the slider
// sheet with the menu cursor, and the large wizard of the player setup.
#include "Assets.h"
#include "Canvas.h"
#include "Figures.h"
#include "Lettering.h"
#include "Maths.h"
#include "view/Dye.h"

namespace gen {

namespace {

// A streak of magic from (x0, y) to (x1, y) ending in a burst, in colour c.
void drawStreak(BITMAP* b, double x0, double x1, double y, int c) {
    double dir = x1 > x0 ? 1 : -1;
    double len = (x1 - x0) * dir;
    for (int i = 0; i <= static_cast<int>(len); i++) {
        double x = x0 + dir * i;
        double t = i / len;
        double w = 1.0 + 5.0 * t * t;
        double wob = 2.0 * sine(i * 0.21) * t;
        fillCircle(b, x, y + wob, w, blend(shade(c, 0.6), c, t));
        if (t > 0.3) fillCircle(b, x, y + wob, w * 0.45, blend(c, 0xFFF8E0, 0.7));
    }
}

void writeLogo(const std::string& dir) {
    BITMAP* b = newPicture(720, 240, pink);
    if (b == nullptr) return;
    // Sparkles behind everything.
    Random rnd(1234);
    for (int i = 0; i < 90; i++) {
        int x = 20 + rnd.below(680), y = 8 + rnd.below(224);
        int c = blend(0x6070C0, 0xF0E0A0, rnd.unit());
        plot(b, x, y, c);
        if (rnd.below(4) == 0) {
            plot(b, x - 1, y, shade(c, 0.6));
            plot(b, x + 1, y, shade(c, 0.6));
            plot(b, x, y - 1, shade(c, 0.6));
            plot(b, x, y + 1, shade(c, 0.6));
        }
    }
    // Two wizards duel under the title, their bolts meeting in the middle.
    const double scale = 3.4;
    BITMAP* left = newPicture(200, 240, pink);
    BITMAP* right = newPicture(200, 240, pink);
    if (left != nullptr && right != nullptr) {
        drawWizard(left, 90, 232, scale, 2, 1, true);
        drawWizard(right, 110, 232, scale, 6, 1, true);
        outline(left, figureOutline);
        outline(left, figureOutline);
        outline(right, figureOutline);
        outline(right, figureOutline);
        dyeRobe(left, 200, 40, 40);
        dyeRobe(right, 40, 80, 220);
        drawStreak(b, 125, 352, 141, 0xF05030);
        drawStreak(b, 595, 368, 141, 0x4090F8);
        for (int k = 0; k < 16; k++) {
            double a = k * pi / 8;
            double r = k % 2 ? 14 : 26;
            drawLine(b, 360, 141, 360 + r * cosine(a), 141 + r * sine(a) * 0.8, k % 4 ? 0xF8E8A0 : 0xF0B040);
        }
        fillCircle(b, 360, 141, 8, 0xFFF4D0);
        stamp(b, left, -10, 0);
        stamp(b, right, 530, 0);
    }
    if (left != nullptr) destroy_bitmap(left);
    if (right != nullptr) destroy_bitmap(right);

    LetterStyle title{3, 0xFFE890, 0xD87818, 0x301008, 4, 0x180804};
    int w = letteringWidth("TAMBREL", 3);
    drawLettering(b, "TAMBREL", (720 - w) / 2, 14, title);
    LetterStyle sub{1, 0xC8D8FF, 0x8090E0, 0x101030, 2, -1};
    const char* line = "A BATTLE OF WIZARDS";
    drawLettering(b, line, (720 - letteringWidth(line, 1)) / 2, 96, sub);
    savePicture(b, dir + "/logo.bmp");
}

void writeOptions(const std::string& dir) {
    BITMAP* b = newPicture(480, 280, pink);
    if (b == nullptr) return;
    const char* labels[4] = {"Host Game", "Join Game", "Host and Play", "Quit"};
    LetterStyle style{2, 0xFFF0C0, 0xE0A040, 0x3A1A08, 2, -1};
    // Each label in the band of its cursor row: y 6 + 79k .. 37 + 79k.
    for (int k = 0; k < 4; k++) drawLettering(b, labels[k], 16, 6 + 79 * k, style);
    savePicture(b, dir + "/options.bmp");
}

void drawKnob(BITMAP* b, int top, int colour) {
    fillCircle(b, 16, top + 16, 10.5, 0x101010);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            double dx = (x + 0.5 - 16) / 9.5, dy = (y + 0.5 - 16) / 9.5;
            double d = dx * dx + dy * dy;
            if (d > 1) continue;
            double l = 0.55 + 0.5 * (-0.5 * dx - 0.6 * dy) + 0.2 * (1 - d);
            plot(b, x, top + y, shade(colour, l));
        }
    fillEllipse(b, 12.5, top + 11.5, 3.0, 2.0, blend(colour, 0xFFFFF0, 0.7));
}

void writeSliders(const std::string& dir) {
    BITMAP* b = newPicture(32, 160, pink);
    if (b == nullptr) return;
    drawKnob(b, 0, 0xE03828);
    drawKnob(b, 32, 0x30C040);
    drawKnob(b, 64, 0x3060E8);
    // The track: opaque and the same in every column, because it is
    // redrawn over the knob at places off the 32-pixel grid.
    for (int y = 0; y < 32; y++) {
        int c = 0x000000;
        if (y == 12) c = 0x202428;
        if (y >= 13 && y <= 18) c = blend(0x303840, 0x586470, (y - 13) / 5.0);
        if (y == 19) c = 0x8A96A0;
        for (int x = 0; x < 32; x++) plot(b, x, 96 + y, c);
    }
    // The menu cursor: a gold star with a short trail, pointing right.
    const int top = 128;
    for (int i = 0; i < 14; i++)
        fillCircle(b, 3 + i, top + 16, 0.6 + i * 0.12, blend(0x805010, 0xF0B040, i / 13.0));
    double star[20];
    for (int k = 0; k < 10; k++) {
        double r = k % 2 ? 4.5 : 11;
        star[2 * k] = 20 + r * sine(k * pi / 5 + pi / 2);
        star[2 * k + 1] = top + 16 - r * cosine(k * pi / 5 + pi / 2);
    }
    fillPolygon(b, star, 10, 0x402008);
    for (int k = 0; k < 10; k++) {
        star[2 * k] = 20 + (star[2 * k] - 20) * 0.78;
        star[2 * k + 1] = top + 16 + (star[2 * k + 1] - top - 16) * 0.78;
    }
    fillPolygon(b, star, 10, 0xF8C840);
    fillCircle(b, 19, top + 15, 2.2, 0xFFF0B0);
    savePicture(b, dir + "/sliders.bmp");
}

void writeLargeWizard(const std::string& dir) {
    BITMAP* b = newPicture(160, 240, pink);
    if (b == nullptr) return;
    drawWizard(b, 80, 233, 5.0, 1, 1, false);
    outline(b, figureOutline);
    outline(b, figureOutline);
    savePicture(b, dir + "/wizlg.bmp");
}

}  // namespace

void writeFrontPictures(const std::string& dir) {
    writeLogo(dir);
    writeOptions(dir);
    writeSliders(dir);
    writeLargeWizard(dir);
}

}  // namespace gen
