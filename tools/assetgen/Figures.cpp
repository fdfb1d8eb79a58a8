/*
 * Paints the wizard and the chicken into an Allegro bitmap. The wizard is modelled in body units:
 * a view turns them by the facing and projects them to pixels, and the body parts are queued as
 * closures with a depth. The queue is then sorted and run from back to front, so nearer parts
 * cover farther ones. The chicken is a flat drawing, built and outlined in a scratch picture, then
 * copied over, mirrored if needed.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Canvas.h"
#include "Maths.h"

namespace gen {

namespace {

// Colours that keep themselves under dyeing.
const int skin = offGrey(236, 188, 150);
const int beard = offGrey(232, 230, 221);
const int boot = offGrey(74, 50, 36);
const int belt = offGrey(104, 64, 34);
const int gold = offGrey(226, 182, 70);
const int wood = offGrey(116, 74, 42);
const int spark = offGrey(252, 236, 150);
const int eye = offGrey(30, 22, 40);

// Body space: a to the figure's right, h up, b forward. Ground space: gx to
// the screen's right, gz toward the viewer (down the screen).
struct View {
    double fx, fz;  // forward on the ground
    double rx, rz;  // the figure's right on the ground
    double cx, cy, s;
    double gx(double a, double b) const { return a * rx + b * fx; }
    double gz(double a, double b) const { return a * rz + b * fz; }
    double sx(double a, double b) const { return cx + s * gx(a, b); }
    // Seen from slightly above: at s = 2 a point 10 units up lies 19 pixels above the feet, and
    // one 5 units toward the viewer lies 3.2 pixels below them.
    double sy(double a, double h, double b) const { return cy + s * (-h * 0.95 + gz(a, b) * 0.32); }
};

// A tube from p0 to p1 lit from the left: each pixel shaded by where it lies
// across the tube; greys stay grey, colours stay off grey.
void shadedTube(BITMAP* bmp, double x0, double y0, double x1, double y1, double r0, double r1,
                int base, double light = 0.28, double maxY = 1e9) {
    double dx = x1 - x0, dy = y1 - y0;
    double len2 = dx * dx + dy * dy;
    double rmax = std::max(r0, r1);
    int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - rmax)));
    int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - rmax)));
    int ix1 = std::min(bmp->w - 1, static_cast<int>(std::ceil(std::max(x0, x1) + rmax)));
    int iy1 = std::min(bmp->h - 1, static_cast<int>(std::ceil(std::max(y0, y1) + rmax)));
    for (int y = iy0; y <= iy1; y++)
        for (int x = ix0; x <= ix1; x++) {
            double px = x + 0.5, py = y + 0.5;
            if (py > maxY) continue;
            // Position of the nearest axis point, 0 at p0 and 1 at p1; the clamp below gives both
            // ends round caps. If the ends coincide, t stays 0 and the tube becomes a disc of
            // radius r0.
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            t = clamp01(t);
            double qx = px - (x0 + dx * t), qy = py - (y0 + dy * t);
            double r = r0 + (r1 - r0) * t;
            if (qx * qx + qy * qy > r * r) continue;
            double across = qx / r - 0.4 * qy / r;
            // With light at 0.28, an upright tube gets 0.92 + 0.28 = 1.2 at its left rim and 0.64
            // at its right.
            plot(bmp, x, y, shadeKeep(base, 0.92 - light * across));
        }
}

// The callback gets the surface normal, with ny down the screen and nz toward the viewer, and
// returns the pixel's colour.
void shadedBall(BITMAP* bmp, double cx, double cy, double r, const std::function<int(double, double, double)>& colour) {
    int ix0 = std::max(0, static_cast<int>(std::floor(cx - r)));
    int iy0 = std::max(0, static_cast<int>(std::floor(cy - r)));
    int ix1 = std::min(bmp->w - 1, static_cast<int>(std::ceil(cx + r)));
    int iy1 = std::min(bmp->h - 1, static_cast<int>(std::ceil(cy + r)));
    for (int y = iy0; y <= iy1; y++)
        for (int x = ix0; x <= ix1; x++) {
            double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
            double d = nx * nx + ny * ny;
            if (d > 1) continue;
            plot(bmp, x, y, colour(nx, ny, std::sqrt(1 - d)));
        }
}

// The light vector has a length of almost exactly 1, so a unit normal yields 0 to 1; surfaces
// turned away are held at 0.
double lambert(double nx, double ny, double nz) {
    // Light from the upper left, in front.
    double l = -0.5 * nx - 0.45 * ny + 0.74 * nz;
    return l < 0 ? 0 : l;
}

// One queued layer of the wizard. The closures refer to locals of drawWizard, so they must run
// before it returns.
struct Part {
    double depth;
    std::function<void()> draw;
};

}  // namespace

// The scale s is in pixels per body unit and must be above zero, since the robe divides by it.
void drawWizard(BITMAP* bmp, double feetX, double feetY, double s, int facing, int step, bool casting) {
    double phi = facing * pi / 4;
    // At facing 0 forward is (0, 1), down the screen, and the figure's right is (-1, 0), the
    // screen's left, as with a person facing you.
    View v{sine(phi), cosine(phi), -cosine(phi), sine(phi), feetX, feetY, s};
    int swing = step == 0 ? 1 : (step == 2 ? -1 : 0);
    double bob = swing != 0 ? 0.9 : 0.0;  // strides sit a little lower
    // Parts above the boots are placed with u, which takes the bob; the boots keep v, so the feet
    // stay on their ground line.
    View u = v;
    u.cy += bob * s;

    std::vector<Part> parts;

    // Boots: the stride shows in them.
    parts.push_back({-100, [&, swing] {
        for (int side = -1; side <= 1; side += 2) {
            // At step 0 the left boot goes to b = 3.8 and the right one to -2.2; step 2 swaps
            // them.
            double b = 3.0 * swing * (side < 0 ? 1 : -1) + 0.8;
            double a = 2.0 * side;
            double x = v.sx(a, b), y = v.sy(a, 0.7, b);
            fillEllipse(bmp, x, y, 1.9 * s, 1.2 * s, boot);
            fillEllipse(bmp, x - 0.5 * s, y - 0.4 * s, 0.8 * s, 0.4 * s, shade(boot, 1.4));
        }
    }});

    // The robe: a cone with folds that turn with the figure, gold trim down
    // the front and round the hem, and a belt.
    parts.push_back({0, [&] {
        const double top = 20.5, hem = 1.3;
        auto radius = [](double h) {
            double r = 7.9 - h * 0.17 + (h < 4 ? (4 - h) * 0.25 : 0);
            // At the top, 20.5, the factor is about 0.34 and pulls the radius in from 4.4 to 1.5.
            if (h > 18.2) r *= std::sqrt(std::max(0.0, 1 - (h - 18.2) * (h - 18.2) / 6.0));  // shoulders
            return r;
        };
        double cx = u.cx;
        for (int y = 0; y < bmp->h; y++)
            for (int x = 0; x < bmp->w; x++) {
                double px = x + 0.5, py = y + 0.5;
                // The projection run backward: from a pixel row to a height on the robe's axis.
                double h = (u.cy - py) / (0.95 * s);
                if (h > top) continue;
                double r = radius(std::max(h, 0.0));
                double dx = (px - cx) / s;
                if (std::fabs(dx) > r) continue;
                double nx = dx / r;
                double nz = std::sqrt(std::max(0.0, 1 - nx * nx));
                // The hem curves like a circle seen from above: 1.3 at the sides, but about -1.5
                // in the middle, where the cloth is nearest the viewer. So h may be negative here,
                // and is raised to 0 only for the radius.
                double bottom = hem - 0.32 * nz * radius(hem) / 0.95;
                if (h < bottom) continue;
                double fwd = nx * v.fx + nz * v.fz;  // cosine of the angle from the front
                double dif = lambert(nx, -0.15, nz);
                double value = 52 + 112 * dif;
                double f2 = fwd * fwd;
                double t6 = ((32 * f2 - 48) * f2 + 18) * f2 - 1;  // cos(6 angle): folds
                // The fold factor runs from 0.86 to 1. It depends on the angle from the front,
                // which is what makes the folds turn with the figure.
                value *= 0.93 + 0.07 * t6;
                if (h > top - 1.2) value *= 0.85;  // the shoulder line
                int c = grey(value);
                double lit = 0.55 + 0.6 * dif;
                // The front trim reaches about 10 degrees to either side. The belt is tested
                // afterwards so that it replaces the trim, with a gold buckle about 30 degrees to
                // either side.
                if (h < bottom + 1.0 || fwd > 0.985) c = shade(gold, lit * 0.9);
                if (h > 12.2 && h < 13.6) c = fwd > 0.86 ? shade(gold, lit + 0.1) : shade(belt, lit);
                // Pink marks empty background, so a colour that happens to equal it is changed by
                // one bit.
                plot(bmp, x, y, c == pink ? c ^ 1 : c);
            }
    }});

    // Arms: sleeves widening to the cuff, a hand, the wand in the right.
    for (int side = -1; side <= 1; side += 2) {
        double sa = 3.9 * side, sh = 19.3;
        double ha, hh, hb;
        bool wandArm = side > 0;
        if (casting && wandArm) {
            ha = 2.6, hh = 19.6, hb = 5.6;
        } else if (casting) {
            ha = -5.6, hh = 14.5, hb = 1.8;
        } else {
            // Arms swing against the legs: at step 0 the right hand goes to 2.8 while the left
            // boot is forward.
            ha = 5.0 * side, hh = 11.8, hb = 2.2 * swing * side + 0.6;
        }
        // Mean ground depth of shoulder and hand. Standing at facing 2, the near arm sorts at
        // about 4.65, over robe and hat, and the far one at about -14.45, behind the robe but
        // still over the boots.
        double depth = (v.gz(sa, 0) + v.gz(ha, hb)) / 2;
        // The pose is captured by value because these variables end with each pass of the loop,
        // before the closure runs.
        parts.push_back({depth > -0.6 ? depth + 0.2 : depth - 10, [&, sa, sh, ha, hh, hb, wandArm, side] {
            double x0 = u.sx(sa, 0), y0 = u.sy(sa, sh, 0);
            double x1 = u.sx(ha, hb), y1 = u.sy(ha, hh, hb);
            double near = v.gz(ha, hb);
            int sleeve = grey(near >= 0 ? 142 : 100);
            auto wand = [&] {
                if (!wandArm) return;
                double ta, th, tb;
                if (casting) {
                    ta = 2.4, th = 27.0, tb = 9.0;
                } else {
                    ta = ha + 0.4, th = hh - 2.5, tb = hb + 5.5;
                }
                double tx = u.sx(ta, tb), ty = u.sy(ta, th, tb);
                shadedTube(bmp, x1, y1, tx, ty, 0.55 * s, 0.45 * s, wood, 0.4);
                // At s = 1 the tip's radius is 0.45 pixel, which can slip between pixel centres;
                // the line keeps the wand unbroken.
                if (s < 2) drawLine(bmp, x1, y1, tx, ty, wood);
                if (casting) {
                    fillCircle(bmp, tx, ty, 1.1 * s, spark);
                    for (int k = -2; k <= 2; k++) {
                        plot(bmp, static_cast<int>(tx) + k, static_cast<int>(ty), spark);
                        plot(bmp, static_cast<int>(tx), static_cast<int>(ty) + k, spark);
                    }
                } else {
                    fillCircle(bmp, tx, ty, 0.7 * s, gold);
                }
            };
            // When the figure faces away, the wand points away from the viewer too, and is painted
            // first so that sleeve and hand cover it.
            bool wandBehind = v.gz(ha, hb + 5) < v.gz(ha, hb);
            if (wandBehind) wand();
            shadedTube(bmp, x0, y0, x1, y1, 1.7 * s, 2.2 * s, sleeve);
            double cuffX = u.sx(ha, hb), cuffY = u.sy(ha, hh - 1.4, hb);
            fillCircle(bmp, cuffX, cuffY + 0.3 * s, 1.2 * s, shade(skin, side < 0 ? 1.0 : 0.9));
            if (!wandBehind) wand();
        }});
    }

    // Head: skin in front, white hair behind, eyes and nose where they face us.
    const double headH = 24.3, headR = 3.5;
    parts.push_back({0.5, [&] {
        double hx = u.sx(0, 0.2), hy = u.sy(0, headH, 0.2);
        shadedBall(bmp, hx, hy, headR * s, [&](double nx, double ny, double nz) {
            // Measured from the front as on the robe, so the hairline turns with the facing; at
            // facing 4 nearly the whole ball is hair.
            double fwd = nx * v.fx + nz * v.fz;
            double lit = 0.62 + 0.5 * lambert(nx, ny, nz);
            return fwd < -0.15 ? shade(beard, 0.75 + 0.3 * lit) : shade(skin, lit);
        });
        for (int side = -1; side <= 1; side += 2) {
            double a = 1.25 * side, b = 3.0;
            // Hides an eye on the far side, with more allowance near the rim. At facing 2 the
            // limit is 0.2 - 0.9 = -0.7: the near eye at 1.25 shows, the far one at -1.25 does
            // not.
            if (v.gz(a, b) < 0.2 - 0.3 * std::fabs(v.gx(a, b) - v.gx(0, 0))) continue;
            double ex = u.sx(a, b), ey = u.sy(a, headH + 0.2, b);
            if (s < 2)
                plot(bmp, static_cast<int>(ex), static_cast<int>(ey), eye);
            else
                fillEllipse(bmp, ex, ey, 0.45 * s, 0.6 * s, eye);
        }
        double nb = 3.4;
        // The limit lies below 0 so that the nose still shows in profile, where its depth is about
        // 0.
        if (v.gz(0, nb) > -0.5) fillCircle(bmp, u.sx(0, nb), u.sy(0, headH - 0.6, nb), 0.65 * s, shade(skin, 0.82));
    }});

    // Beard: a tapering tube from the chin forward and down.
    double beardDepth = v.gz(0, 2.6);
    // Seen from the front or side, the beard goes between head (0.5) and hat (1.0); from behind it
    // goes under the robe.
    parts.push_back({beardDepth > -1 ? 0.6 : -20, [&] {
        double x0 = u.sx(0, 2.2), y0 = u.sy(0, 21.4, 2.2);
        double x1 = u.sx(0, 3.2), y1 = u.sy(0, 15.6, 3.2);
        shadedTube(bmp, x0, y0, x1, y1, 2.4 * s, 0.6 * s, beard, 0.22);
    }});

    // Hat: a brim, a cone bent backward, a gold band and a star in front.
    parts.push_back({1.0, [&] {
        double bx = u.sx(0, -0.2), by = u.sy(0, 27.6, -0.2);
        fillEllipse(bmp, bx, by, 6.4 * s, 2.2 * s, grey(92));
        fillEllipse(bmp, bx - 0.6 * s, by - 0.3 * s, 5.2 * s, 1.4 * s, grey(118));
        struct Pt { double b, h, r; };
        // Neighbouring tubes share an end point and a radius, so the bent cone has no steps at its
        // joints.
        const Pt spine[] = {{-0.2, 27.6, 4.1}, {-0.9, 34.0, 2.8}, {-2.2, 39.0, 1.7}, {-4.4, 42.8, 0.7}};
        // Passed as maxY, this cuts off the lowest tube's round cap, which would otherwise bulge
        // down over the brim.
        double brimY = u.sy(0, 28.1, -0.2);  // the cone stands on the brim
        for (int i = 0; i < 3; i++)
            shadedTube(bmp, u.sx(0, spine[i].b), u.sy(0, spine[i].h, spine[i].b), u.sx(0, spine[i + 1].b),
                       u.sy(0, spine[i + 1].h, spine[i + 1].b), spine[i].r * s, spine[i + 1].r * s, grey(104),
                       0.35, brimY);
        // The band: a strip round the front of the cone's foot.
        double bandX = u.sx(0, -0.2), rx = 4.0 * s, ry = 1.1 * s;
        for (int x = static_cast<int>(bandX - rx); x <= static_cast<int>(bandX + rx); x++) {
            double dx = (x + 0.5 - bandX) / rx;
            if (dx * dx > 1) continue;
            double low = brimY + ry * std::sqrt(1 - dx * dx) - 0.3 * s;
            for (int y = static_cast<int>(low - 1.4 * s); y < static_cast<int>(low); y++)
                plot(bmp, x, y, shade(gold, 0.8 + 0.2 * (1 - dx)));
        }
        double starB = 2.4;
        if (v.gz(0, starB) > 0.6) {
            double x = u.sx(0, starB), y = u.sy(0, 33.0, starB);
            if (s < 2) {
                plot(bmp, static_cast<int>(x), static_cast<int>(y), spark);
            } else {
                double pts[20];
                for (int k = 0; k < 10; k++) {
                    double r = (k % 2 ? 0.55 : 1.4) * s;
                    pts[2 * k] = x + r * sine(k * pi / 5);
                    pts[2 * k + 1] = y - r * cosine(k * pi / 5);
                }
                fillPolygon(bmp, pts, 10, spark);
            }
        }
    }});

    // Stable, so parts of equal depth keep the order in which they were queued.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
    for (const Part& p : parts) p.draw();
}

void drawChicken(BITMAP* bmp, int feetX, int feetY, int phase, bool facingRight) {
    // Drawn facing left into a scratch picture, then mirrored about feetX.
    BITMAP* tmp = newPicture(bmp->w, bmp->h, pink);
    if (tmp == nullptr) return;
    const int comb = offGrey(214, 40, 36);
    const int beak = offGrey(240, 164, 40);
    const int leg = offGrey(226, 140, 36);
    double fx = feetX, fy = feetY;
    // Flapping lifts the body by one pixel; the legs start from bodyY and end at the feet, so they
    // stretch with it.
    double bodyY = fy - 8 - (phase == 2 ? 1 : 0);

    // Legs and toes.
    for (int side = 0; side < 2; side++) {
        double lx = fx - 1 + 3 * side;
        drawLine(tmp, lx, bodyY + 3, lx, fy - 0.5, leg);
        drawLine(tmp, lx - 2, fy - 0.5, lx + 1, fy - 0.5, leg);
    }
    // Tail feathers, then the body.
    double tail[] = {fx + 4, bodyY - 1, fx + 9.5, bodyY - 8, fx + 8.5, bodyY + 1, fx + 4, bodyY + 3};
    fillPolygon(tmp, tail, 4, grey(170));
    drawLine(tmp, fx + 8.5, bodyY - 7, fx + 6, bodyY - 1, grey(140));
    for (int y = 0; y < tmp->h; y++)
        for (int x = 0; x < tmp->w; x++) {
            double dx = (x + 0.5 - (fx + 1)) / 7.0, dy = (y + 0.5 - bodyY) / 5.2;
            double d = dx * dx + dy * dy;
            if (d > 1) continue;
            double lit = 0.7 + 0.35 * (-0.6 * dx - 0.7 * dy);
            plot(tmp, x, y, grey(205 * lit));
        }
    // Wing: folded, or raised when flapping.
    if (phase == 2) {
        double wing[] = {fx - 1, bodyY - 1, fx + 6, bodyY - 8, fx + 7.5, bodyY - 3, fx + 4, bodyY + 1};
        fillPolygon(tmp, wing, 4, grey(150));
        drawLine(tmp, fx + 1, bodyY - 2, fx + 6, bodyY - 7, grey(196));
    } else {
        fillEllipse(tmp, fx + 2.2, bodyY + 0.3, 4.0, 2.6, grey(152));
        drawLine(tmp, fx + 0, bodyY + 0.5, fx + 5, bodyY + 1.5, grey(126));
    }
    // Neck and head: up, or down pecking.
    double hx = phase == 1 ? fx - 8 : fx - 5.5;
    double hy = phase == 1 ? bodyY - 0.5 : bodyY - 6.5;
    fillCapsule(tmp, fx - 3, bodyY - 1, hx + 0.5, hy + 1, 2.6, 2.4, grey(200));
    fillCircle(tmp, hx, hy, 3.0, grey(210));
    fillCircle(tmp, hx + 0.6, hy - 3.0, 1.1, comb);
    fillCircle(tmp, hx - 0.9, hy - 2.8, 1.0, comb);
    fillCircle(tmp, hx + 1.8, hy - 2.4, 0.9, comb);
    double b[] = {hx - 2.5, hy - 1.2, hx - 6.0, hy + 0.2, hx - 2.5, hy + 1.2};
    fillPolygon(tmp, b, 3, beak);
    fillEllipse(tmp, hx - 1.8, hy + 2.4, 0.8, 1.2, comb);
    plot(tmp, static_cast<int>(hx - 1), static_cast<int>(hy - 1), eye);

    // Outlined before copying, so the outline is mirrored too and what bmp already holds is not
    // outlined.
    outline(tmp, figureOutline);
    for (int y = 0; y < tmp->h; y++)
        for (int x = 0; x < tmp->w; x++) {
            int c = pixel(tmp, x, y);
            if (c == pink) continue;
            // With feetX = 20, column 14 lands on 26 and column 20 stays where it is.
            plot(bmp, facingRight ? 2 * feetX - x : x, y, c);
        }
    destroy_bitmap(tmp);
}

}  // namespace gen
