/*
 * Turns a short text into large lettering on a bitmap. The text is printed in Allegro's current
 * font and read back as an ink mask, which is doubled the requested number of times. Pixels in and
 * around the mask then become fill, edge or shadow, or stay untouched.
 */
#include "Lettering.h"

#include <cstring>
#include <vector>

#include "Canvas.h"

namespace gen {

namespace {

// Reading outside the mask gives false, so the neighbour tests need no edge checks.
struct Mask {
    int w, h;
    std::vector<unsigned char> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
};

// A corner of the 2 x 2 block takes its two adjoining neighbours' value when they agree and each
// differs from the one opposite. A blank pixel with ink only above and to the left gets an inked
// top left corner, which smooths the stair.
Mask epx(const Mask& m) {
    Mask out{2 * m.w, 2 * m.h, std::vector<unsigned char>(4 * m.w * m.h)};
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            bool p = m.at(x, y), a = m.at(x, y - 1), b = m.at(x + 1, y), c = m.at(x - 1, y), d = m.at(x, y + 1);
            bool q1 = p, q2 = p, q3 = p, q4 = p;
            if (c == a && c != d && a != b) q1 = a;
            if (a == b && a != c && b != d) q2 = b;
            if (d == c && d != b && c != a) q3 = c;
            if (b == d && b != a && d != c) q4 = d;
            out.on[(2 * y) * out.w + 2 * x] = q1;
            out.on[(2 * y) * out.w + 2 * x + 1] = q2;
            out.on[(2 * y + 1) * out.w + 2 * x] = q3;
            out.on[(2 * y + 1) * out.w + 2 * x + 1] = q4;
        }
    return out;
}

Mask textMask(const char* text, int doublings) {
    int w = text_length(font, text), h = text_height(font);
    BITMAP* b = newPicture(w, h, 0);
    Mask m{w, h, std::vector<unsigned char>(w * h)};
    // The mask is still blank here, so nothing gets drawn.
    if (b == nullptr) return m;
    textout_ex(b, font, text, 0, 0, 0xFFFFFF, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) m.on[y * w + x] = pixel(b, x, y) != 0;
    destroy_bitmap(b);
    for (int i = 0; i < doublings; i++) m = epx(m);
    return m;
}

}  // namespace

int letteringWidth(const char* text, int doublings) { return text_length(font, text) << doublings; }
int letteringHeight(int doublings) { return text_height(font) << doublings; }

void drawLettering(BITMAP* b, const char* text, int x, int y, const LetterStyle& style) {
    Mask m = textMask(text, style.doublings);
    int e = style.edgeWidth;
    // The added r rounds the disc: at r = 2 the limit is 6, which admits (1, 2) but not (2, 2).
    auto near = [&](int i, int j, int r) {
        for (int dy = -r; dy <= r; dy++)
            for (int dx = -r; dx <= r; dx++)
                if (dx * dx + dy * dy <= r * r + r && m.at(i + dx, j + dy)) return true;
        return false;
    };
    // Three doublings give 8 >> 2 = 2 pixels, two give 1, and one gives 0, which is raised to 1.
    int shadowOffset = 1 << style.doublings >> 2;
    if (shadowOffset < 1) shadowOffset = 1;
    for (int j = -e - shadowOffset; j < m.h + e + shadowOffset; j++)
        for (int i = -e - shadowOffset; i < m.w + e + shadowOffset; i++) {
            int c = -1;
            if (m.at(i, j)) {
                double t = static_cast<double>(j) / (m.h > 1 ? m.h - 1 : 1);
                c = blend(style.top, style.bottom, t);
                // A thin light line along each stroke's top edge.
                if (!m.at(i, j - 1) || !m.at(i, j - 2)) c = blend(c, 0xFFFFF0, 0.35);
            } else if (e > 0 && near(i, j, e)) {
                c = style.edge;
            } else if (style.shadow >= 0 && near(i - shadowOffset, j - shadowOffset, e)) {
                c = style.shadow;
            }
            if (c >= 0) plot(b, x + i, y + j, c == pink ? c ^ 1 : c);
        }
}

}  // namespace gen
